/*
 * Builds the preview dialog by hand: a tool strip with print, cancel, four navigation buttons, a
 * page number field and a zoom list; a view widget that replays the shown page's recording; two
 * scroll bars; and a corner square. All layout is computed in twips and turned into pixels. The
 * zoom sets the view size in m_ansicht, rolleranpassen fits the bars to that size, and
 * ansichtsetzen places the view from the bar values, one bar unit being 10 twips. The page number
 * field decides which page is shown, and the navigation buttons only rewrite that field. An
 * application-wide event filter turns wheel events in the window into vroller steps, and the print
 * or cancel answer goes into the main frame's tag before the dialog closes.
 */
#include "printing/druckvorschau.h"

#include "core/hilfsroutinen.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/werteformate.h"
#include "platform/fensterplatz.h"
#include "printing/druckerziel.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

namespace {

constexpr double leiste = 615; // height of the tool strip, twips
constexpr double balken = 255; // thickness of the scroll bars and the corner square, twips

// Rounds to the nearest pixel using the global twipsProPixel; e.g. 615 twips at 15 twips per pixel
// gives 41 pixels.
int pixel(double twips) { return int(std::lround(twips / twipsProPixel())); }

// Whole number, halves to the even neighbour.
int gerundet(double wert) { return int(std::nearbyint(wert)); }

// The first nine texts match zoomwerte index for index and become percentages as item data; the
// last two have no data and are computed from the window size.
const char *const zoomtexte[11] = {"600 %", "400 %", "200 %", "150 %", "100 %", "75 %",
                                   "50 %",  "25 %",  "10 %",  "Seitenbreite", "Ganze Seite"};
const int zoomwerte[9] = {600, 400, 200, 150, 100, 75, 50, 25, 10};

// The view: shows the page's recorded drawing stretched to its own size.
class Seitenansicht : public QWidget {
public:
    explicit Seitenansicht(QWidget *eltern) : QWidget(eltern) {}
    // Not owned; it points at one of the preview's pages, and while it is null the view paints
    // only white.
    const Aufzeichnungsziel *seite = nullptr;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter maler(this);
        maler.fillRect(e->rect(), Qt::white);
        if (!seite)
            return;
        maler.setClipRect(e->rect());
        // The recording is stretched to the widget's whole size, so the zoom is set by the
        // widget's size alone.
        seite->abspielen(maler, QSizeF(size()));
    }
};

QIcon bild(const QString &schluessel)
{
    // Without a main frame the buttons show no icon.
    return rahmen() ? rahmen()->IC(schluessel) : QIcon();
}

QIcon knopf(int nummer)
{
    return rahmen() ? rahmen()->IL(nummer) : QIcon();
}

} // namespace

// ---- pages ------------------------------------------------------------------

Aufzeichnungsziel *Druckvorschau::Seitenfeld::operator()(int index) const
{
    // An index out of range gives null instead of failing.
    return index >= 0 && index < Count() ? m_seiten[size_t(index)].get() : nullptr;
}

Aufzeichnungsziel *Druckvorschau::Seitenfeld::laden()
{
    // Page 1 serves as the template: a new page copies its size, pixel ratio, scale, font and line
    // width as they stand now.
    const Aufzeichnungsziel &erste = *m_seiten.front();
    auto neu = std::make_unique<Aufzeichnungsziel>(QSizeF(erste.Width(), erste.Height()), erste.pixelTwips());
    // For a user scale only its width and height are copied; for any other mode only the mode is
    // copied.
    if (erste.ScaleMode() == massstab::Benutzer) {
        neu->setScaleWidth(erste.ScaleWidth());
        neu->setScaleHeight(erste.ScaleHeight());
    } else {
        neu->setScaleMode(erste.ScaleMode());
    }
    neu->setFontName(erste.FontName());
    neu->setFontSize(erste.FontSize());
    neu->DrawWidth = erste.DrawWidth;
    m_seiten.push_back(std::move(neu));
    return m_seiten.back().get();
}

// ---- loading ----------------------------------------------------------------

Druckvorschau::Druckvorschau(QWidget *parent) : Druckvorschau(Printer(), parent) {}

Druckvorschau::Druckvorschau(const Druckziel &drucker, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Druckvorschau"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The controls must exist before loading, because loading selects a zoom and lays out the
    // bars.
    steuerelementeanlegen();
    Druckvorschau_Form_Load(drucker);
}

// Removes the application-wide event filter if it is still installed.
Druckvorschau::~Druckvorschau() { radaushaengen(); }

void Druckvorschau::steuerelementeanlegen()
{
    Anzeige = new Seitenansicht(this);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));

    hroller = new QScrollBar(Qt::Horizontal, this);
    hroller->setObjectName(QStringLiteral("hroller"));
    vroller = new QScrollBar(Qt::Vertical, this);
    vroller->setObjectName(QStringLiteral("vroller"));
    for (QScrollBar *r : {hroller, vroller}) {
        r->setTracking(false); // the view moves when the thumb is let go
        r->setMinimum(0);
        r->hide();
    }
    connect(hroller, &QScrollBar::valueChanged, this, &Druckvorschau::Druckvorschau_hroller_Change);
    connect(vroller, &QScrollBar::valueChanged, this, &Druckvorschau::Druckvorschau_vroller_Change);

    fueller = new QPushButton(this);
    fueller->setObjectName(QStringLiteral("füller"));
    fueller->setFocusPolicy(Qt::NoFocus);
    fueller->hide();
    connect(fueller, &QPushButton::clicked, this, &Druckvorschau::Druckvorschau_fueller_Click);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    // Buttons are 8 pixels lower than the strip, leaving 4 pixels above and below; e.g. a 41-pixel
    // strip gives 33-pixel buttons.
    const int h = pixel(leiste);
    const int knopf = h - 8;

    Drucken = new QPushButton(Picture1);
    Drucken->setObjectName(QStringLiteral("Drucken"));
    Drucken->setToolTip(QStringLiteral("Druck beginnen"));
    connect(Drucken, &QPushButton::clicked, this, &Druckvorschau::Druckvorschau_Drucken_Click);

    for (int i = 0; i < 4; ++i) {
        Image1[size_t(i)] = new QToolButton(Picture1);
        Image1[size_t(i)]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[size_t(i)]->setAutoRaise(true);
        Image1[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        Image1[size_t(i)]->setFixedSize(knopf, knopf);
        // i is captured by value, so each button passes its own index.
        connect(Image1[size_t(i)], &QToolButton::clicked, this, [this, i] { Druckvorschau_Image1_Click(i); });
    }

    text1 = new QLineEdit(Picture1);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setAlignment(Qt::AlignCenter);
    text1->setFixedWidth(pixel(600));
    connect(text1, &QLineEdit::textChanged, this, &Druckvorschau::Druckvorschau_text1_Change);

    Combo1 = new QComboBox(Picture1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (int i = 0; i < 11; ++i)
        Combo1->addItem(QString::fromUtf8(zoomtexte[i]), i < 9 ? QVariant(zoomwerte[i]) : QVariant());
    // Starting at -1 makes the later zoomwaehlen(4) a real change, which runs the zoom through the
    // signal.
    Combo1->setCurrentIndex(-1);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Druckvorschau::Druckvorschau_Combo1_Click);

    Abbruch = new QPushButton(Picture1);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Druck abbrechen"));
    connect(Abbruch, &QPushButton::clicked, this, &Druckvorschau::Druckvorschau_Abbruch_Click);

    // Tool strip, left to right in this order.
    int x = 4;
    // Each widget goes at x, centred vertically in the strip, and x moves past it plus a 4-pixel
    // gap; the final x becomes the strip's minimum width.
    auto setzen = [&](QWidget *w, int breite) {
        w->setGeometry(x, (h - knopf) / 2, breite, knopf);
        x += breite + 4;
    };
    // The captions are set before sizeHint is read, so the button widths fit them.
    Drucken->setText(QStringLiteral("Drucken"));
    Abbruch->setText(QStringLiteral("Abbruch"));
    setzen(Drucken, Drucken->sizeHint().width() + 8);
    setzen(Image1[0], knopf);
    setzen(Image1[1], knopf);
    setzen(text1, text1->width());
    setzen(Image1[2], knopf);
    setzen(Image1[3], knopf);
    setzen(Combo1, Combo1->sizeHint().width());
    setzen(Abbruch, Abbruch->sizeHint().width() + 8);
    Picture1->setMinimumWidth(x);
}

void Druckvorschau::Druckvorschau_Form_Load(const Druckziel &drucker)
{
    // Page 1 takes the printer's page size, rounded to whole units.
    auto erste = std::make_unique<Aufzeichnungsziel>(
        QSizeF(std::round(drucker.Width()), std::round(drucker.Height())));
    // The mode is set first, then origin and extent are overwritten with the printer's scale width
    // and height, starting at 0,0.
    erste->setScaleMode(massstab::Zentimeter);
    erste->setScaleLeft(0);
    erste->setScaleTop(0);
    erste->setScaleWidth(drucker.ScaleWidth());
    erste->setScaleHeight(drucker.ScaleHeight());
    erste->setFontName(drucker.FontName());
    erste->setFontSize(drucker.FontSize());
    erste->DrawWidth = drucker.DrawWidth;
    Seite.m_seiten.push_back(std::move(erste));
    static_cast<Seitenansicht *>(Anzeige)->seite = Seite(0);

    // The view starts just under the strip, at y = leiste twips; its size comes from the zoom.
    m_ansicht = QRectF(0, leiste, 0, 0);
    const QScreen *schirm = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all a size of 1024×768 is assumed.
    const QSize gesamt = schirm ? schirm->geometry().size() : QSize(1024, 768);
    resize(int(gesamt.width() * 0.85), int(gesamt.height() * 0.9));
    // Index 4 is 100 %.
    zoomwaehlen(4);
    fensterzentrieren(nullptr, this);
    Abbruch->setIcon(knopf(knopfbild::Abbruch));
    Drucken->setIcon(knopf(knopfbild::Drucken));
    radeinhaengen();
}

// ---- layout -----------------------------------------------------------------

double Druckvorschau::innenbreite() const { return width() * twipsProPixel(); }

// Window size in twips, including strip and scroll bars; callers subtract those themselves.
double Druckvorschau::innenhoehe() const { return height() * twipsProPixel(); }

void Druckvorschau::zoomwaehlen(int index)
{
    // Choosing the same index again emits no signal, so the zoom is then run directly, e.g. when
    // activation reapplies the current zoom.
    if (Combo1->currentIndex() != index)
        Combo1->setCurrentIndex(index); // runs the zoom through its signal
    else
        Druckvorschau_Combo1_Click();
}

void Druckvorschau::Druckvorschau_Combo1_Click()
{
    const Aufzeichnungsziel *erste = Seite(0);
    const double w = erste->Width();
    const double h = erste->Height();
    const int index = Combo1->currentIndex();
    if (index >= 0 && index <= 8) {
        const int p = Combo1->itemData(index).toInt();
        // A fixed zoom; e.g. an 11906×16838 twip page at 75 % gives a view of 8929.5×12628.5
        // twips.
        m_ansicht.setSize(QSizeF(w * p / 100, h * p / 100));
    } else if (index == 9 && w > 0) {
        const double f = (innenbreite() - balken) / w;
        m_ansicht.setSize(QSizeF(w * f, h * f));
    } else if (index == 10 && h > 0) {
        const double f = (innenhoehe() - balken - leiste) / h;
        m_ansicht.setSize(QSizeF(w * f, h * f));
    }
    rolleranpassen();
}

void Druckvorschau::rolleranpassen()
{
    const double W = innenbreite();
    const double H = innenhoehe();
    const double T = leiste;
    const double vw = m_ansicht.width();
    const double vh = m_ansicht.height();
    Picture1->setGeometry(0, 0, width(), pixel(T));

    double vlinks = W - balken, voben = T, vhoehe = H - T;
    double hlinks = 0, hoben = H - balken, hbreite = W;
    // A bar shows when the view plus one bar's thickness exceeds the room: the window's width for
    // hroller, and the height below the strip for vroller.
    const bool hsichtbar = float(vw) + float(balken) > float(W);
    const bool vsichtbar = float(vh) + float(balken) > float(H) - float(T);
    // With both bars shown, the corner square fills the bottom right square and each bar is
    // shortened by its size.
    const bool ecke = hsichtbar && vsichtbar;
    fueller->setGeometry(pixel(W - balken), pixel(H - balken), pixel(balken), pixel(balken));
    fueller->setVisible(ecke);
    if (ecke) {
        hbreite -= balken;
        vhoehe -= balken;
    }
    vroller->setGeometry(pixel(vlinks), pixel(voben), pixel(balken), std::max(0, pixel(vhoehe)));
    hroller->setGeometry(pixel(hlinks), pixel(hoben), std::max(0, pixel(hbreite)), pixel(balken));
    hroller->setVisible(hsichtbar);
    vroller->setVisible(vsichtbar);

    auto schritte = [](QScrollBar *r, double spanne) {
        // Range in units of 10 twips; e.g. a view 3000 twips too wide gives maximum 300, page step
        // 100 and single step 25.
        const int max = gerundet(std::abs(spanne) / 10);
        r->setMaximum(max);
        r->setPageStep(max >= 3 ? gerundet(max / 3.0) : 1);
        r->setSingleStep(max >= 12 ? gerundet(max / 12.0) : 1);
    };
    if (hsichtbar)
        schritte(hroller, W - balken - vw);
    if (vsichtbar)
        schritte(vroller, H - T - balken - vh);
    // Back to the top left corner, also for a bar that has just been hidden.
    hroller->setValue(0);
    vroller->setValue(0);
    ansichtsetzen();
}

void Druckvorschau::ansichtsetzen()
{
    // Bar value v moves the view 10·v twips left or up, matching the units above; the top stays
    // below the strip.
    m_ansicht.moveTo(-(hroller->value() * 10.0), leiste - vroller->value() * 10.0);
    // At least one pixel each way, even for a view of zero size.
    Anzeige->setGeometry(pixel(m_ansicht.left()), pixel(m_ansicht.top()), std::max(1, pixel(m_ansicht.width())),
                         std::max(1, pixel(m_ansicht.height())));
    Anzeige->update();
}

void Druckvorschau::Druckvorschau_hroller_Change() { ansichtsetzen(); }

void Druckvorschau::Druckvorschau_vroller_Change() { ansichtsetzen(); }

void Druckvorschau::Druckvorschau_Form_Resize() { rolleranpassen(); }

void Druckvorschau::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Until page 1 is loaded there is nothing to lay out.
    if (Seite.Count() > 0)
        Druckvorschau_Form_Resize();
}

void Druckvorschau::Druckvorschau_fueller_Click()
{
    // Clicking the corner square returns to 100 % and to the top left corner.
    zoomwaehlen(4);
    rolleranpassen();
}

void Druckvorschau::Druckvorschau_Form_Activate()
{
    // Reapplies the current zoom, so Seitenbreite and Ganze Seite follow the window's size each
    // time it is activated.
    zoomwaehlen(Combo1->currentIndex());
    hroller->setValue(0);
    vroller->setValue(0);
    // The captions again, so that the buttons repaint.
    Drucken->setText(QStringLiteral("Drucken"));
    Abbruch->setText(QStringLiteral("Abbruch"));
}

bool Druckvorschau::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && Seite.Count() > 0)
        Druckvorschau_Form_Activate();
    return QDialog::event(e);
}

// ---- pages and navigation ---------------------------------------------------

void Druckvorschau::bildsetzen(int index, const QString &schluessel)
{
    // The key is kept in m_bilder for bildschluessel and as a widget property, and the icon shows
    // it.
    m_bilder[size_t(index)] = schluessel;
    Image1[size_t(index)]->setIcon(bild(schluessel));
    Image1[size_t(index)]->setProperty("Bild", schluessel);
}

QString Druckvorschau::bildschluessel(int index) const
{
    return index >= 0 && index < 4 ? m_bilder[size_t(index)] : QString();
}

void Druckvorschau::Druckvorschau_text1_Change()
{
    const QString text = text1->text();
    // Text that zahlpruefen rejects counts as a failed conversion, and doubleLesen is not called.
    const Gewandelt<double> zahl =
        zahlpruefen(text) ? doubleLesen(text) : Gewandelt<double>{0, Wandelfehler::Typ};
    // Invalid text, a number below 1 or one above the page count is replaced by the nearest valid
    // value; that change comes back here through textChanged, which then shows the page, e.g. "7"
    // with 5 pages becomes "5".
    if (!zahl) {
        text1->setText(QStringLiteral("1"));
        return;
    }
    const double n = std::nearbyint(zahl.wert);
    if (n < 1) {
        text1->setText(QStringLiteral("1"));
        return;
    }
    if (n > Seite.Count()) {
        text1->setText(zahlText(qint64(Seite.Count())));
        return;
    }
    m_seite = int(n) - 1;
    const bool erste = m_seite == 0;
    const bool letzte = m_seite == Seite.Count() - 1;
    // Both ends are greyed when there is only one page.
    bildsetzen(0, erste ? QStringLiteral("FIRSTGREY") : QStringLiteral("FIRST"));
    bildsetzen(1, erste ? QStringLiteral("BACKGREY") : QStringLiteral("BACK"));
    bildsetzen(2, letzte ? QStringLiteral("VORGREY") : QStringLiteral("VOR"));
    bildsetzen(3, letzte ? QStringLiteral("LASTGREY") : QStringLiteral("LAST"));
    static_cast<Seitenansicht *>(Anzeige)->seite = Seite(m_seite);
    Anzeige->update();
}

void Druckvorschau::Druckvorschau_Image1_Click(int index)
{
    const Gewandelt<double> zahl = doubleLesen(text1->text());
    // An unreadable field counts as page 1.
    const int n = zahl ? int(std::nearbyint(zahl.wert)) : 1;
    switch (index) {
    case 0: text1->setText(QStringLiteral("1")); break;
    case 1:
        // Every change goes through text1, whose handler shows the page and sets the pictures.
        if (n >= 2)
            text1->setText(zahlText(qint64(n - 1)));
        break;
    case 2:
        if (n < Seite.Count())
            text1->setText(zahlText(qint64(n + 1)));
        break;
    case 3: text1->setText(zahlText(qint64(Seite.Count()))); break;
    default: break;
    }
}

// ---- mouse wheel ------------------------------------------------------------

// Every wheel event anywhere in the window is one step of vroller, however
// far the wheel was turned.
void Druckvorschau::radeinhaengen()
{
    // Installed at most once; m_rad records it, so the destructor and QueryUnload remove the
    // filter only once.
    if (m_rad)
        return;
    qApp->installEventFilter(this);
    m_rad = true;
}

void Druckvorschau::radaushaengen()
{
    if (!m_rad)
        return;
    qApp->removeEventFilter(this);
    m_rad = false;
}

bool Druckvorschau::eventFilter(QObject *objekt, QEvent *e)
{
    if (e->type() == QEvent::Wheel) {
        auto *w = qobject_cast<QWidget *>(objekt);
        // The filter sees events for every object in the application; only widgets inside this
        // window are handled.
        if (w && w->window() == this) {
            const auto *rad = static_cast<QWheelEvent *>(e);
            // angleDelta is used first, and pixelDelta only when the wheel gives no angle.
            const int dreh = rad->angleDelta().y() != 0 ? rad->angleDelta().y() : rad->pixelDelta().y();
            if (dreh == 0 && (rad->angleDelta().x() != 0 || rad->pixelDelta().x() != 0))
                return false; // a sideways turn is no wheel step here
            // Zero counts as up; returning true consumes the event, so the widget under the cursor
            // does not scroll as well.
            if (dreh >= 0)
                aufwaertsrollen();
            else
                abwaertsrollen();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, e);
}

void Druckvorschau::aufwaertsrollen()
{
    const int wert = vroller->value();
    // Clamped at 0.
    vroller->setValue(wert >= vroller->singleStep() ? wert - vroller->singleStep() : 0);
}

void Druckvorschau::abwaertsrollen()
{
    const int wert = vroller->value();
    // Clamped at the maximum.
    vroller->setValue(wert <= vroller->maximum() - vroller->singleStep() ? wert + vroller->singleStep()
                                                                          : vroller->maximum());
}

// ---- answers ----------------------------------------------------------------

void Druckvorschau::antworten(const QString &antwort)
{
    // Without a main frame, only m_beantwortet is set.
    if (Rahmen *h = rahmen())
        h->tag() = antwort;
    m_beantwortet = true;
}

void Druckvorschau::Druckvorschau_Drucken_Click()
{
    // accept and reject both end in done, whose QueryUnload sees m_beantwortet already set and
    // keeps this answer.
    antworten(tagcode::Drucken);
    accept();
}

void Druckvorschau::Druckvorschau_Abbruch_Click()
{
    antworten(QString());
    reject();
}

void Druckvorschau::Druckvorschau_Form_QueryUnload()
{
    // The filter is removed first, so the closing dialog no longer takes wheel events.
    radaushaengen();
    // The close box, Escape or the end of the program answer like Abbruch.
    if (!m_beantwortet)
        antworten(QString());
}

void Druckvorschau::done(int ergebnis)
{
    // Every way out of the dialog passes through done, so an answer is set whatever closed it.
    Druckvorschau_Form_QueryUnload();
    QDialog::done(ergebnis);
}
