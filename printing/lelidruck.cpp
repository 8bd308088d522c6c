/*
 * Modal designer window for the blank class list. The constructor builds every control at fixed
 * twips positions. LeLiDruck_Form_Load fills the Leerlistenentwurf from the printer's width and
 * left offset and places the ruler numbers. Mouse events on the free surface and on the marker
 * labels become edits of the design. After each edit anzeigen mirrors the design onto the widget
 * lists Image3, text1 and Text2, which run parallel to the design's lists of the same names. The
 * Drucken button runs a print job that passes the design to leerlistezeichnen.
 */
#include "printing/lelidruck.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "platform/fensterplatz.h"
#include "platform/formliste.h"
#include "platform/textplatz.h"
#include "printing/druckauftrag.h"
#include "printing/druckereinstellen.h"
#include "printing/druckerziel.h"
#include "printing/leerliste.h"
#include "printing/papiernamen.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>

namespace {

// The sample row on the window (twips): the table's left end, the
// number/name boundary, the heading rows and the sample pupil row.
constexpr int tabellenanfang = 240;
constexpr int nummerngrenze = 720;
constexpr int zeilenhoehe = 370;
constexpr int kopfoben = lineal::obenEineZeile; // first heading row
// The sample pupil row lies directly under the first heading row, one row height below.
constexpr int musteroben = kopfoben + zeilenhoehe;
constexpr int musterunten = musteroben + zeilenhoehe;
constexpr int linealoben = musterunten + 60;
constexpr int linealbeschriftung = 520; // width of a ruler label
constexpr int markierungsbreite = 30;
// Property value that marks a heading box, so the alignment toolbar can tell it from other focused
// widgets.
constexpr char kopfboxtag[] = "111";

QLabel *beschriftung(QWidget *eltern, const QString &name, const QString &text, const QRect &ort)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(name);
    // Plain text, so captions and numbers never render as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(ort);
    return l;
}

// A ruler label centred under x (twips), as large as its number.
void linealsetzen(QLabel *l, double x)
{
    // A box 520 twips wide and 250 high, centred on x.
    const QRect ort = twipsRechteck(x - linealbeschriftung / 2.0, linealoben, linealbeschriftung, 250);
    // The width follows the label's size hint, so its number always shows whole.
    const QSize groesse(l->sizeHint().width(), std::max(ort.height(), l->sizeHint().height()));
    l->setGeometry(QRect(QPoint(ort.center().x() - (groesse.width() - 1) / 2, ort.top()), groesse));
}

// The pixels between two edges given in twips: rows that meet in twips meet
// on the screen too.
QRect zwischen(int links, int oben, int rechts, int unten)
{
    // The corner points of a QRect are inclusive, so one is taken off the right and bottom pixels;
    // the next row then starts where this one ends.
    return QRect(QPoint(twipsZuPixel(links), twipsZuPixel(oben)),
                 QPoint(twipsZuPixel(rechts) - 1, twipsZuPixel(unten) - 1));
}

// The sample's head keeps its place between the table start and the column
// start; a font too large for that place is made smaller.
void kopfeinpassen(QLabel *l)
{
    QFont f = l->font();
    // Shrinks in steps of half a point, but never below 6 points.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(l->text()) > l->contentsRect().width())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    l->setFont(f);
}

QFrame *strich(QWidget *eltern)
{
    auto *f = new QFrame(eltern);
    // The black window colour filled over the whole frame makes it a solid line.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::black);
    f->setPalette(p);
    // Lines are drawn on the surface: a click on them is a click on the ruler.
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

// A horizontal or vertical line of one pixel between two points in twips.
void strichsetzen(QFrame *f, int x1, int y1, int x2, int y2)
{
    const int l = twipsZuPixel(x1);
    const int o = twipsZuPixel(y1);
    // At least one pixel each way, so a line of zero length or height still shows.
    f->setGeometry(l, o, std::max(1, twipsZuPixel(x2) - l), std::max(1, twipsZuPixel(y2) - o));
}

// Arrows only: the value shows elsewhere on the window.
QSpinBox *pfeile(QWidget *eltern, const QString &name, const QRect &ort)
{
    auto *s = new QSpinBox(eltern);
    s->setObjectName(name);
    s->setGeometry(ort);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Hides the spin box's own text field, leaving only the arrows.
    s->findChild<QLineEdit *>()->setVisible(false);
    return s;
}

// A mouse with its left or right button marked, for the legend.
QPixmap mausbild(bool links)
{
    QPixmap bild(14, 20);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::black);
    maler.setBrush(Qt::white);
    maler.drawRoundedRect(QRectF(0.5, 0.5, 13, 19), 6, 6);
    maler.setBrush(QColor(200, 0, 0));
    // The marked button half is filled red; the two lines then draw the divider and the button
    // edge over it.
    maler.drawRect(QRectF(links ? 0.5 : 7, 0.5, 6.5, 8));
    maler.drawLine(QPointF(7, 0.5), QPointF(7, 8.5));
    maler.drawLine(QPointF(0.5, 8.5), QPointF(13.5, 8.5));
    return bild;
}

Qt::Alignment ausrichtung(qint16 wert)
{
    switch (wert) {
    case 0: return Qt::AlignLeft | Qt::AlignVCenter;
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    // Any value other than 0 and 1 centres the text.
    default: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

} // namespace

LeLiDruck::LeLiDruck(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("LeLiDruck"));
    setModal(true);
    // Tracking sends moves without a pressed button, so the position display follows the pointer.
    setMouseTracking(true);
    // The controls must exist before the load fills them with the design and the printer data.
    steuerelementeanlegen();
    formliste::anmelden(this, QStringLiteral("LeLiDruck"));
    LeLiDruck_Form_Load();
    // Every caption whole at the user's font. The sample row and the ruler
    // keep their places: positions on them stand for centimetres.
    QList<const QWidget *> fest{findChild<QLabel *>(QStringLiteral("Label2")),
                                findChild<QLabel *>(QStringLiteral("Label3")), Label5, Label6, Label9, hinweis};
    for (const QWidget *w : Label11)
        fest << w;
    for (const QList<QLineEdit *> *reihe : {&text1, &Text2})
        for (const QWidget *w : *reihe)
            fest << w;
    for (const QWidget *w : Image3)
        fest << w;
    for (const QWidget *w : waagrecht)
        fest << w;
    for (const QWidget *w : senkrecht)
        fest << w;
    textplatzschaffen(this, fest);
    fensterzentrieren(rahmenfenster(), this);
}

void LeLiDruck::steuerelementeanlegen()
{
    // A fixed window of 8760 × 5520 twips, so the ruler's twips never move.
    setFixedSize(twipsZuPixel(8760), twipsZuPixel(5520));
    beschriftung(this, QStringLiteral("Label1"), QStringLiteral("Muster für eine Listenzeile:"),
                 twipsRechteck(tabellenanfang, 360, 4000, 300));
    QLabel *kopf = beschriftung(this, QStringLiteral("Label2"), QStringLiteral("Nr.          Name"),
                                zwischen(tabellenanfang + 60, kopfoben, lineal::anfang - 60, musteroben));
    kopfeinpassen(kopf);
    QLabel *muster = beschriftung(this, QStringLiteral("Label3"), QStringLiteral("1"),
                                  zwischen(tabellenanfang, musteroben, nummerngrenze, musterunten));
    muster->setAlignment(Qt::AlignCenter);

    for (QFrame *&f : waagrecht)
        f = strich(this);
    for (QFrame *&f : senkrecht)
        f = strich(this);

    // These labels get their places later from linealsetzen, once their numbers are known.
    Label6 = beschriftung(this, QStringLiteral("Label6"), QString(), {});
    Label9 = beschriftung(this, QStringLiteral("Label9"), QString(), {});
    Label5 = beschriftung(this, QStringLiteral("Label5"), QString(), {});
    for (size_t i = 0; i < Label11.size(); ++i) {
        // Ruler numbers 10, 15, 20 … cm, hidden until the load places the ones that fit on the
        // page.
        Label11[i] = beschriftung(this, QStringLiteral("Label11"), QString::number(10 + 5 * int(i)), {});
        Label11[i]->hide();
    }
    for (QLabel *l : {Label6, Label9, Label5})
        l->setAlignment(Qt::AlignCenter);
    for (QLabel *l : Label11)
        l->setAlignment(Qt::AlignCenter);

    hinweis = beschriftung(this, QStringLiteral("hinweis"),
                           QStringLiteral("Das Papier lässt rechts der Namensspalte keinen Platz für Spalten."),
                           twipsRechteck(lineal::anfang + 60, lineal::obenZweiZeilen, lineal::breite - 60, 740));
    hinweis->setWordWrap(true);
    hinweis->hide();

    // The row of settings under the ruler.
    constexpr int reihe1 = 2460;
    constexpr int reihe2 = 2940;
    beschriftung(this, QStringLiteral("Label4"), QStringLiteral("Position:"), twipsRechteck(240, reihe1, 800, 300));
    Label10 = beschriftung(this, QStringLiteral("Label10"), QString::fromLatin1(lineal::keineAnzeige),
                           twipsRechteck(1040, reihe1, 700, 300));
    Label10->setToolTip(QStringLiteral("Aktuelle Position"));
    beschriftung(this, QStringLiteral("Label13"), QStringLiteral("Strichlänge:"), twipsRechteck(1900, reihe1, 1150, 300));
    Label14 = beschriftung(this, QStringLiteral("Label14"), QString(), twipsRechteck(3060, reihe1, 800, 300));
    Label14->setToolTip(QStringLiteral("Strichlänge"));
    UpDown2 = pfeile(this, QStringLiteral("UpDown2"), twipsRechteck(3870, reihe1 - 60, 300, 420));
    beschriftung(this, QStringLiteral("Label16"), QStringLiteral("Anzahl Kopien:"),
                 twipsRechteck(4500, reihe1, 1500, 300));
    Label17 = beschriftung(this, QStringLiteral("Label17"), QStringLiteral("1"), twipsRechteck(6000, reihe1, 360, 300));
    Label17->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpDown1 = pfeile(this, QStringLiteral("UpDown1"), twipsRechteck(6420, reihe1 - 60, 300, 420));
    // One to ten copies; Label17 mirrors the value, and the print job reads it from there.
    UpDown1->setRange(1, 10);
    UpDown1->setValue(1);

    Check1 = new QCheckBox(QStringLiteral("2. Überschriftzeile"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twipsRechteck(240, reihe2, 2000, 330));
    beschriftung(this, QStringLiteral("Label15"), QStringLiteral("Ausrichtung:"), twipsRechteck(2400, reihe2, 1300, 330));
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolTip(QStringLiteral("Ausrichtung der Überschriften wählen"));
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setGeometry(twipsRechteck(3700, reihe2 - 60, 1600, 420));
    auto *gruppe = new QActionGroup(this);
    // The action group makes the alignment buttons exclusive. Button b reports b + 1 to the click
    // handler.
    for (size_t b = 0; b < Ausrichtung.size(); ++b) {
        Ausrichtung[b] = Toolbar1->addAction(QString());
        Ausrichtung[b]->setCheckable(true);
        Ausrichtung[b]->setToolTip(Toolbar1->toolTip());
        gruppe->addAction(Ausrichtung[b]);
        connect(Ausrichtung[b], &QAction::triggered, this, [this, b] { LeLiDruck_Toolbar1_ButtonClick(int(b) + 1); });
    }

    // Legend, under the design buttons.
    auto legende = [this](const QString &name, bool links, const QString &text, int oben) {
        auto *bild = new QLabel(this);
        bild->setObjectName(name);
        bild->setPixmap(mausbild(links));
        bild->setGeometry(twipsRechteck(7200, oben, 240, 330));
        beschriftung(this, name + QStringLiteral("Text"), text, twipsRechteck(7500, oben, 1200, 330));
    };
    legende(QStringLiteral("Image1"), true, QStringLiteral("Linie setzen"), 2100);
    legende(QStringLiteral("Image2"), false, QStringLiteral("Linie löschen"), 2500);

    auto *druckerinfo = new QGroupBox(QStringLiteral("Druckerinfo"), this);
    druckerinfo->setObjectName(QStringLiteral("Frame1"));
    druckerinfo->setGeometry(twipsRechteck(120, 3480, 6780, 1920));
    Label19 = beschriftung(druckerinfo, QStringLiteral("Label19"), QString(), twipsRechteck(180, 300, 6480, 270));
    Label18 = beschriftung(druckerinfo, QStringLiteral("Label18"), QString(), twipsRechteck(180, 600, 6480, 270));
    Label12 = beschriftung(druckerinfo, QStringLiteral("Label12"), QString(), twipsRechteck(180, 900, 6480, 270));
    Label7 = beschriftung(druckerinfo, QStringLiteral("Label7"), QString(), twipsRechteck(180, 1200, 6480, 270));
    Label20 = beschriftung(druckerinfo, QStringLiteral("Label20"), QString(), twipsRechteck(180, 1500, 6480, 270));

    auto knopf = [this](const QString &name, const QString &text, const QString &tipp, int oben) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(name);
        k->setToolTip(tipp);
        k->setGeometry(twipsRechteck(7140, oben, 1500, 495));
        return k;
    };
    DEL = knopf(QStringLiteral("DEL"), QStringLiteral("Alles löschen"), QStringLiteral("Alle Unterteilungen löschen"), 780);
    STDLIST = knopf(QStringLiteral("STDLIST"), QStringLiteral("Standardliste"),
                    QStringLiteral("Eine Standardliste mit 1 cm Spaltabstabstand erzeugen"), 1380);
    Ok = knopf(QStringLiteral("Ok"), QStringLiteral("Drucken"), QStringLiteral("Drucken beginnen"), 4200);
    Abbruch = knopf(QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), QStringLiteral("Vorgang abbrechen"), 4860);
    Ok->setDefault(true);

    connect(Check1, &QCheckBox::toggled, this, [this] { LeLiDruck_Check1_Click(); });
    connect(UpDown2, &QSpinBox::valueChanged, this, [this] {
        // m_anzeigen is set while the code itself sets the spinner, so only a change by the user
        // edits the line length.
        if (!m_anzeigen)
            LeLiDruck_UpDown2_Change();
    });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int wert) { Label17->setText(QString::number(wert)); });
    connect(DEL, &QPushButton::clicked, this, &LeLiDruck::LeLiDruck_DEL_Click);
    connect(STDLIST, &QPushButton::clicked, this, &LeLiDruck::LeLiDruck_STDLIST_Click);
    connect(Ok, &QPushButton::clicked, this, &LeLiDruck::LeLiDruck_Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &LeLiDruck::LeLiDruck_Abbruch_Click);
}

void LeLiDruck::LeLiDruck_Form_Load()
{
    setWindowTitle(QStringLiteral("Leerlistendruck für ") + nbuebergabe.kursart + QStringLiteral(" ")
                   + nbuebergabe.bezeichnung + QStringLiteral(" (") + nbuebergabe.fach + QStringLiteral(")"));
    fensterzentrieren(rahmenfenster(), this);
    // With the centimetre scale, ScaleWidth gives the printable width in cm.
    Druckerziel &drucker = Printer();
    drucker.setScaleMode(massstab::Zentimeter);
    const float links = einstellungen.drucker.Links;
    m_entwurf.laden(links, drucker.ScaleWidth());

    // Range and value are set under the guard, so loading does not count as a change by the user.
    m_anzeigen = true;
    UpDown2->setRange(0, m_entwurf.spinnerMax());
    UpDown2->setValue(m_entwurf.spinnerWert());
    m_anzeigen = false;
    UpDown2->setEnabled(m_entwurf.nutzbar());
    hinweis->setVisible(!m_entwurf.nutzbar());

    // Each ruler number below the page end goes to its twips. The first one at or past the page
    // end shows the page end at the ruler end, and the rest stay hidden. Example: with page end
    // 18, 10 and 15 are placed and the third label shows 18 at 6500 twips. On an unusable page
    // none shows.
    for (size_t i = 0; i < Label11.size(); ++i) {
        if (!m_entwurf.nutzbar())
            break;
        QLabel *l = Label11[i];
        const float zahl = singleLesen(l->text()).wert;
        if (zahl < m_entwurf.seitenende()) {
            linealsetzen(l, m_entwurf.zuTwips(zahl));
            l->show();
            continue;
        }
        l->setText(zahlText(m_entwurf.seitenende()));
        linealsetzen(l, lineal::ende);
        l->show();
        break;
    }

    Label19->setText(QStringLiteral("Drucker: ") + drucker.benutzterdrucker());
    Label18->setText(QStringLiteral("auf: ") + papiernameholen(drucker.Papier()));
    Label12->setText(QStringLiteral("Schrift: ") + drucker.FontName() + QStringLiteral(" / Schriftgröße: ")
                     + zahlText(drucker.FontSize()));
    Label7->setText(QStringLiteral("Orientierung: ") + ausrichtungbenennen(drucker.Orientation()));
    Label20->setText(QStringLiteral("Papiergröße: ") + aktpapiernameholen());
    // Page positions for the table start, the number/name boundary and the column start; the
    // column start matches spaltenanfang.
    Label6->setText(formatieren(links + 0.5f, QStringLiteral("0.0")));
    Label9->setText(formatieren(links + 1.3f, QStringLiteral("0.0")));
    Label5->setText(formatieren(links + 6.0f, QStringLiteral("0.0")));
    linealsetzen(Label6, tabellenanfang);
    linealsetzen(Label9, nummerngrenze);
    linealsetzen(Label5, lineal::anfang);

    // Icons are set only when the main frame exists.
    if (Rahmen *haupt = rahmen()) {
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
        Ok->setIcon(haupt->IL(knopfbild::Drucken));
        DEL->setIcon(haupt->IL(knopfbild::Loeschen));
        STDLIST->setIcon(haupt->IL(knopfbild::Standardliste));
        Ausrichtung[0]->setIcon(haupt->IL(knopfbild::Linksbuendig));
        Ausrichtung[1]->setIcon(haupt->IL(knopfbild::Rechtsbuendig));
        Ausrichtung[2]->setIcon(haupt->IL(knopfbild::Zentriert));
    }
    anzeigen();
}

QLineEdit *LeLiDruck::kopfboxanlegen(int zeile, int index)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(zeile == 1 ? QStringLiteral("text1") : QStringLiteral("Text2"));
    box->setProperty("Tag", QString::fromLatin1(kopfboxtag));
    // The filter reports focus, so the toolbar shows the box's alignment.
    box->installEventFilter(this);
    // The index is fixed when the box is made. Boxes are only added and removed at the end, so it
    // stays that box's slot. The size check covers a design that shrank before anzeigen deleted
    // the widget.
    connect(box, &QLineEdit::textChanged, this, [this, zeile, index](const QString &text) {
        QList<Kopfbox> &reihe = zeile == 1 ? m_entwurf.text1 : m_entwurf.Text2;
        if (index < reihe.size())
            reihe[index].Text = text;
    });
    return box;
}

void LeLiDruck::kopfboxzeigen(QLineEdit *box, const Kopfbox &daten, int left, int oben)
{
    const int l = twipsZuPixel(left);
    // The width is the pixel distance between the left and right edges in twips, so neighbouring
    // boxes meet without gaps.
    box->setGeometry(l, twipsZuPixel(oben), std::max(0, twipsZuPixel(left + daten.Width) - l), twipsZuPixel(zeilenhoehe));
    box->setAlignment(ausrichtung(daten.Alignment));
    // Setting the text only when it differs leaves a box the user is typing in untouched.
    if (box->text() != daten.Text)
        box->setText(daten.Text);
    box->setVisible(daten.Visible);
}

void LeLiDruck::anzeigen()
{
    const int n = m_entwurf.anzahl();
    // Widgets beyond the design's count are deleted from the end, three at a time.
    while (Image3.size() > n) {
        delete Image3.takeLast();
        delete text1.takeLast();
        delete Text2.takeLast();
    }
    // New widgets are added for markers the design gained; each new marker is a blue label with
    // its two heading boxes.
    while (Image3.size() < n) {
        const int i = int(Image3.size());
        auto *marke = new QLabel(this);
        marke->setObjectName(QStringLiteral("Image3"));
        marke->setAutoFillBackground(true);
        QPalette p = marke->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 200));
        marke->setPalette(p);
        marke->installEventFilter(this);
        Image3.append(marke);
        text1.append(kopfboxanlegen(1, i));
        Text2.append(kopfboxanlegen(2, i));
    }
    const int oben = m_entwurf.linienoben();
    for (int i = 0; i < n; ++i) {
        const int left = m_entwurf.Image3.at(i).Left;
        const int l = twipsZuPixel(left);
        // A marker runs from the top of the lines to the bottom of the sample row and is at least
        // 2 pixels wide.
        Image3[i]->setGeometry(l, twipsZuPixel(oben), std::max(2, twipsZuPixel(left + markierungsbreite) - l),
                               twipsZuPixel(musterunten) - twipsZuPixel(oben));
        // Marker 0 stays hidden; the fixed vertical line at the column start stands in its place.
        Image3[i]->setVisible(i > 0);
        // Raised so the marker lies over the heading boxes and takes the right click.
        Image3[i]->raise();
        kopfboxzeigen(text1[i], m_entwurf.text1.at(i), left, kopfoben);
        kopfboxzeigen(Text2[i], m_entwurf.Text2.at(i), left, lineal::obenZweiZeilen);
    }
    const int ende = m_entwurf.linienende();
    strichsetzen(waagrecht[0], tabellenanfang, kopfoben, ende, kopfoben);
    strichsetzen(waagrecht[1], tabellenanfang, musteroben, ende, musteroben);
    strichsetzen(waagrecht[2], tabellenanfang, musterunten, ende, musterunten);
    // The line at the first heading row shows only with two rows, where it separates them.
    waagrecht[0]->setVisible(m_entwurf.zweiteZeile);
    strichsetzen(senkrecht[0], nummerngrenze, oben, nummerngrenze, musterunten);
    strichsetzen(senkrecht[1], lineal::anfang, oben, lineal::anfang, musterunten);
    for (QFrame *f : waagrecht)
        f->raise();
    Label14->setText(zahlText(m_entwurf.strichende()) + QStringLiteral(" cm"));
    // The spinner is set under the guard, so showing the design does not trigger a new change.
    m_anzeigen = true;
    UpDown2->setValue(m_entwurf.spinnerWert());
    m_anzeigen = false;
}

void LeLiDruck::strichhin(const QString &position)
{
    m_entwurf.strichhin(position);
    anzeigen();
    // Lets the window repaint the new marker before returning.
    QCoreApplication::processEvents();
}

void LeLiDruck::ueberan()
{
    m_entwurf.ueberan();
    anzeigen();
}

bool LeLiDruck::event(QEvent *e)
{
    // Every activation of the window refreshes the button captions.
    if (e->type() == QEvent::WindowActivate)
        LeLiDruck_Form_Activate();
    return QDialog::event(e);
}

void LeLiDruck::LeLiDruck_Form_Activate()
{
    // The buttons take their captions again, as the window's buttons repaint on it.
    for (QPushButton *knopf : {Ok, Abbruch, DEL, STDLIST})
        knopf->setText(knopf->text());
}

void LeLiDruck::mouseMoveEvent(QMouseEvent *e)
{
    // Only the free surface is the ruler, not the controls on it.
    if (!childAt(e->position().toPoint()))
        LeLiDruck_Form_MouseMove(float(e->position().x() * twipsProPixel()));
    QDialog::mouseMoveEvent(e);
}

void LeLiDruck::mousePressEvent(QMouseEvent *e)
{
    if (!childAt(e->position().toPoint())) {
        // The move to the pressed point comes first, as the pointer got there.
        const float x = float(e->position().x() * twipsProPixel());
        // The display must show the pressed point, as MouseDown reads the position from it.
        LeLiDruck_Form_MouseMove(x);
        LeLiDruck_Form_MouseDown(e->button(), x);
    }
    QDialog::mousePressEvent(e);
}

bool LeLiDruck::eventFilter(QObject *objekt, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        // A press on a marker label goes to the marker handler and is consumed there.
        const qsizetype marke = Image3.indexOf(static_cast<QLabel *>(objekt));
        if (marke >= 0) {
            LeLiDruck_Image3_MouseDown(int(marke), static_cast<QMouseEvent *>(e)->button());
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        // Focus on a heading box shows its alignment on the toolbar.
        if (const qsizetype i = text1.indexOf(static_cast<QLineEdit *>(objekt)); i >= 0)
            LeLiDruck_text1_GotFocus(int(i));
        else if (const qsizetype j = Text2.indexOf(static_cast<QLineEdit *>(objekt)); j >= 0)
            LeLiDruck_Text2_GotFocus(int(j));
    }
    return QDialog::eventFilter(objekt, e);
}

void LeLiDruck::LeLiDruck_Form_MouseMove(float x) { Label10->setText(m_entwurf.positionsanzeige(x)); }

void LeLiDruck::LeLiDruck_Form_MouseDown(Qt::MouseButton knopf, float)
{
    // Nothing happens unless the display shows a position on the line.
    if (!Leerlistenentwurf::istPosition(Label10->text()))
        return;
    // Only the left button adds a marker; the design then needs ueberan, which runs for any
    // button.
    if (knopf == Qt::LeftButton)
        strichhin(Label10->text());
    ueberan();
}

void LeLiDruck::LeLiDruck_Image3_MouseDown(int index, Qt::MouseButton knopf)
{
    // Only the right button deletes, and marker 0 is fixed.
    if (knopf != Qt::RightButton || index < 1)
        return;
    m_entwurf.markierungloeschen(int(index));
    anzeigen();
}

void LeLiDruck::LeLiDruck_UpDown2_Change()
{
    m_entwurf.strichlaengesetzen(UpDown2->value());
    anzeigen();
    QCoreApplication::processEvents();
}

void LeLiDruck::LeLiDruck_DEL_Click()
{
    m_entwurf.allesloeschen();
    anzeigen();
    // Focus moves to the print button.
    Ok->setFocus();
}

void LeLiDruck::LeLiDruck_STDLIST_Click()
{
    m_entwurf.standardliste();
    anzeigen();
    Ok->setFocus();
}

void LeLiDruck::LeLiDruck_Check1_Click()
{
    m_entwurf.zweitezeilesetzen(Check1->isChecked());
    anzeigen();
}

void LeLiDruck::ausrichtungzeigen(qint16 wert)
{
    // Values outside the three buttons check no button.
    if (wert >= 0 && wert < qint16(Ausrichtung.size()))
        Ausrichtung[size_t(wert)]->setChecked(true);
}

void LeLiDruck::LeLiDruck_text1_GotFocus(int index) { ausrichtungzeigen(m_entwurf.text1.at(index).Alignment); }

void LeLiDruck::LeLiDruck_Text2_GotFocus(int index) { ausrichtungzeigen(m_entwurf.Text2.at(index).Alignment); }

void LeLiDruck::LeLiDruck_Toolbar1_ButtonClick(int knopf)
{
    QWidget *fokus = focusWidget();
    // The toolbar acts only when a heading box has the focus, recognised by its tag.
    if (!fokus || fokus->property("Tag").toString() != QLatin1String(kopfboxtag))
        return;
    auto *box = static_cast<QLineEdit *>(fokus);
    // Buttons 1 … 3 become alignments 0 … 2, both in the design and on the focused box.
    if (const qsizetype i = text1.indexOf(box); i >= 0)
        m_entwurf.text1[i].Alignment = qint16(knopf - 1);
    else if (const qsizetype j = Text2.indexOf(box); j >= 0)
        m_entwurf.Text2[j].Alignment = qint16(knopf - 1);
    box->setAlignment(ausrichtung(qint16(knopf - 1)));
}

void LeLiDruck::LeLiDruck_Ok_Click()
{
    // The copy of the grade book data is taken before the print job starts.
    const Notenbuchdaten nb = nbuebergabe;
    const bool gedruckt = druckauftragausfuehren(this, [&](Druckauftrag &auftrag) {
        // The number of copies is read from the label at print time.
        m_entwurf.kopien = integerLesen(Label17->text()).wert;
        leerlistezeichnen(
            *auftrag.ziel,
            [&auftrag]() -> Druckziel & {
                auftrag.neueSeite();
                return *auftrag.ziel;
            },
            m_entwurf, nb, einstellungen, heute());
        return true;
    });
    // A run that the preview's "Drucken" started closes the designer.
    if (gedruckt && !rahmentag().isEmpty())
        accept();
}

// Cancelling closes the window without printing.
void LeLiDruck::LeLiDruck_Abbruch_Click() { reject(); }
