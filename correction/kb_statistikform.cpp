/*
 * Shows the statistics of the handed-over correction book on six tabs: three tables (grade
 * distribution, per-task blocks and single-point frequencies) and three charts drawn from those
 * tables' texts. Loading first works out the statistics, fills the header lines, and fills each
 * table before its chart is drawn. Tabs the correction type has no data for are hidden. Every way
 * of closing passes through done, which writes exactly one answer to the main window's tag:
 * Erledigt after Ok with changed bounds, otherwise Abgebrochen. The pages are laid out in twips
 * and then grown to fit the user's font.
 */
#include "correction/kb_statistikform.h"

#include "core/bewertung.h"
#include "core/einstellungen.h"
#include "core/globals.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "correction/kbstatistikbilder.h"
#include "correction/zeichenflaeche.h"
#include "platform/fensterplatz.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/textplatz.h"
#include "printing/aufzeichnungsziel.h"
#include "widgets/hilfetaste.h"
#include "widgets/reiterwechsel.h"
#include "widgets/reiterzeilen.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

namespace {

// Places on a tab page, in twips.
constexpr int kopfoben = 240;      // first header line; the next ones 240 apart
constexpr int inhaltoben = 1080;   // headings and charts
constexpr int gitteroben = 1380;   // tables under their heading
constexpr int bildlinks = 120;
constexpr int knopfoben = 6900;
constexpr int knopfrechts = 480;   // the buttons' distance to the page's right edge
constexpr int seitenhoehe = 7440;
constexpr int seitenbreite = 9420;
constexpr int zeilenhoehe = 270;   // rows of the grade and task tables

// Plain text format keeps label texts from being read as rich text.
QLabel *beschriftung(QWidget *eltern, const QString &name, const QRect &ort)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(ort);
    return l;
}

// A chart's caption picture, placed from the chart's top left corner; it
// may reach below the chart, so it lies on the tab page beside it.
QLabel *titelbild(Zeichenflaeche *bild, const QString &name, const Achsentitel &titel)
{
    auto *l = new QLabel(bild->parentWidget());
    l->setObjectName(name);
    // The picture is rendered at the label's device pixel ratio and placed at its
    // device-independent size, so it stays sharp on high-density screens.
    const QPixmap p = QPixmap::fromImage(achsentitelbild(titel, l->devicePixelRatioF()));
    l->setPixmap(p);
    l->setGeometry(QRect(bild->pos() + QPoint(twipsZuPixel(titel.links), twipsZuPixel(titel.oben)),
                         p.deviceIndependentSize().toSize()));
    return l;
}

// The marker's drag picture: a thin bar in the marker's colour.
QCursor markercursor()
{
    // An 11 by 32 pixmap: the bar fills x 4 to 6, the black outline covers x 3 to 7, and the hot
    // spot (5, 16) is the bar's centre.
    QPixmap p(11, 32);
    p.fill(Qt::transparent);
    QPainter maler(&p);
    maler.fillRect(4, 0, 3, 32, kbdiagramm::grenzfarbe);
    maler.setPen(Qt::black);
    maler.drawRect(3, 0, 4, 31);
    return QCursor(p, 5, 16);
}

// Sizes a grid to all its rows and columns, each rounded to pixels on its own, plus both frames
// and one pixel, so nothing needs to scroll.
void gitterhoehesetzen(FlexGrid *g)
{
    int hoehe = 2 * g->frameWidth() + 1;
    for (int r = 0; r < g->Rows(); ++r)
        hoehe += twipsZuPixel(g->RowHeight(r));
    int breite = 2 * g->frameWidth() + 1;
    for (int c = 0; c < g->Cols(); ++c)
        breite += twipsZuPixel(g->ColWidth(c));
    g->resize(breite, hoehe);
}

} // namespace

// Modal dialog; the controls exist before the form list registration and the loading that fills
// them.
KB_statistikform::KB_statistikform(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("KB_statistikform"));
    setWindowTitle(QStringLiteral("Statistik - Korrekturbuch"));
    setModal(true);
    steuerelementeanlegen();
    formliste::anmelden(this, QStringLiteral("KB_statistikform"));
    KB_statistikform_Form_Load();
}

KB_statistikform::~KB_statistikform()
{
    // A marker drag still running when the dialog is destroyed is ended here.
    if (m_gezogen >= 0)
        ziehenbeenden();
}

void KB_statistikform::steuerelementeanlegen()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    static const char *const titel[6] = {"Notenverteilung numerisch",   "Punkteverteilung numerisch",
                                         "Häufigkeitsverteilung numerisch", "Notenverteilung graphisch",
                                         "Punkteverteilung graphisch",  "Häufigkeitsverteilung graphisch"};
    std::array<QWidget *, 6> seiten{};
    // Each tab gets its own header labels and buttons; its help context is 3110 plus the tab
    // index.
    for (int t = 0; t < 6; ++t) {
        seiten[size_t(t)] = new QWidget;
        hilfekontextsetzen(seiten[size_t(t)], 3110 + t);
        SSTab1->addTab(seiten[size_t(t)], QString::fromUtf8(titel[t]));
        kopfanlegen(seiten[size_t(t)], t);
        knoepfeanlegen(seiten[size_t(t)], t);
    }

    static const char *const ueberschriften[3] = {"Notenverteilung: ", "Durchschnittliche Verteilung bei den Aufgaben:",
                                                  "Häufigkeitsverteilung der Einzelpunkte:"};
    // Only the three table tabs get a bold heading.
    for (int t = 0; t < 3; ++t) {
        Ueberschrift[size_t(t)] = beschriftung(seiten[size_t(t)], QStringLiteral("Ueberschrift"),
                                               twipsRechteck(bildlinks, inhaltoben, 8000, 270));
        Ueberschrift[size_t(t)]->setText(QString::fromUtf8(ueberschriften[t]));
        QFont fett = Ueberschrift[size_t(t)]->font();
        fett.setBold(true);
        Ueberschrift[size_t(t)]->setFont(fett);
    }

    // Every table starts under its heading with no horizontal scroll bar; widths are set so that
    // none is needed.
    const auto gitter = [](QWidget *seite, const char *name) {
        auto *g = new FlexGrid(seite);
        g->setObjectName(QString::fromLatin1(name));
        g->move(twipsZuPixel(bildlinks), twipsZuPixel(gitteroben));
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return g;
    };
    Grid2 = gitter(seiten[0], "Grid2");
    Grid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The designed columns and rows hold "Schüler:" and "20%" in the small
    // font of the task tables, not in a larger desktop font.
    QFont kleinNoten = Grid2->font();
    kleinNoten.setPointSizeF(8);
    Grid2->setFont(kleinNoten);
    // Four task blocks share tab 1 and start in one place; gitter1aufbauen stacks and shows the
    // ones that have data.
    for (int b = 0; b < 4; ++b) {
        Grid1[size_t(b)] = gitter(seiten[1], "Grid1");
        Grid1[size_t(b)]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont klein = Grid1[size_t(b)]->font();
        klein.setPointSizeF(8);
        Grid1[size_t(b)]->setFont(klein);
        Grid1[size_t(b)]->hide();
    }
    Grid3 = gitter(seiten[2], "Grid3");
    // The designed column widths hold the interval texts in a small font only.
    QFont klein = Grid3->font();
    klein.setPointSizeF(7.5);
    Grid3->setFont(klein);
    // Grid3 may scroll vertically; gitter3aufbauen adds the scroll bar's width to the grid.
    Grid3->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // A chart surface of chart width and the given height, placed at the heading's height, with
    // its scale's top set.
    const auto bild = [](QWidget *seite, const char *name, float hoehe) {
        auto *b = new Zeichenflaeche(QSizeF(kbdiagramm::breite, hoehe), seite);
        b->setObjectName(QString::fromLatin1(name));
        b->move(twipsZuPixel(bildlinks), twipsZuPixel(inhaltoben));
        b->ziel().setScaleTop(kbdiagramm::skalaoben);
        return b;
    };
    Picture1 = bild(seiten[3], "Picture1", kbdiagramm::hoehe1);
    Picture3 = bild(seiten[4], "Picture3", kbdiagramm::hoehe2);
    Picture5 = bild(seiten[5], "Picture5", kbdiagramm::hoehe3);
    const std::vector<Achsentitel> t1 = achsentitel(1, false);
    Picture2 = titelbild(Picture1, QStringLiteral("Picture2"), t1[0]);
    Picture9 = titelbild(Picture1, QStringLiteral("Picture9"), t1[1]);
    const std::vector<Achsentitel> t2 = achsentitel(2, false);
    Picture4 = titelbild(Picture3, QStringLiteral("Picture4"), t2[0]);
    // The alternative caption for error-count books starts hidden; bild2aufbauen switches between
    // it and Picture4.
    Picture11 = titelbild(Picture3, QStringLiteral("Picture11"), achsentitel(2, true)[0]);
    Picture11->hide();
    Picture10 = titelbild(Picture3, QStringLiteral("Picture10"), t2[1]);
    const std::vector<Achsentitel> t3 = achsentitel(3, false);
    Schuelertextp5 = titelbild(Picture5, QStringLiteral("Schuelertextp5"), t3[0]);
    Picture8 = titelbild(Picture5, QStringLiteral("Picture8"), t3[1]);

    // Overlays on chart 3 (a transparent bold strip, the first marker and a light yellow box)
    // start hidden.
    Picture7 = new Zeichenflaeche(QSizeF(kbdiagramm::breite - haeufigkeitsbild::achse, 255), Picture5);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    Picture7->BackColor = Qt::transparent;
    Picture7->ziel().setFontBold(true);
    Picture7->hide();
    auto *marker = new QWidget(Picture5);
    marker->setObjectName(QStringLiteral("Picture6"));
    marker->setAutoFillBackground(true);
    marker->hide();
    marker->installEventFilter(this);
    // Picture6 and m_markerlinks grow together: each marker has its left position at the same
    // index.
    Picture6 << marker;
    m_markerlinks.push_back(0);
    markerfaerben(0, kbdiagramm::grenzfarbe);
    Picture12 = new Zeichenflaeche(QSizeF(615, 255), Picture5);
    Picture12->setObjectName(QStringLiteral("Picture12"));
    Picture12->BackColor = QColor(255, 255, 192);
    Picture12->hide();
    // The dialog filters chart 3's events as well as the marker's.
    Picture5->installEventFilter(this);

    // The key row lies 90 twips under chart 3.
    const int zeile = kbdiagramm::hoehe3 + inhaltoben + 90;
    Label5 = beschriftung(seiten[5], QStringLiteral("Label5"), twipsRechteck(bildlinks, zeile + 45, 900, 270));
    Label5->setText(QStringLiteral("Schlüssel:"));
    Combo1 = new QComboBox(seiten[5]);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(QStringLiteral("Notenschlüssel auswählen"));
    Combo1->setGeometry(twipsRechteck(1020, zeile, 3000, 330));
    Combo1->setEnabled(false);
    static const char *const optionen[2] = {"manuell", "fixiert"};
    for (int i = 0; i < 2; ++i) {
        Option1[size_t(i)] = new QRadioButton(QString::fromLatin1(optionen[i]), seiten[5]);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1"));
        Option1[size_t(i)]->setToolTip(QStringLiteral("Notenschlüssel einstellen"));
        Option1[size_t(i)]->setGeometry(twipsRechteck(4300 + 1200 * i, zeile, 1150, 330));
    }
    // "fixiert" starts checked.
    Option1[1]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                KB_statistikform_Option1_Click(i);
        });
    // activated fires only for a user's choice, so combo1setzen during loading does not start
    // KB_statistikform_Combo1_Click.
    connect(Combo1, &QComboBox::activated, this, [this] { KB_statistikform_Combo1_Click(); });

    // Cursors by index: forbidden, marker bar and horizontal resize.
    ImageList1 = {QCursor(Qt::ForbiddenCursor), markercursor(), QCursor(Qt::SizeHorCursor)};

    // Six long captions do not fit one row over the dialog's width.
    Reiterkoepfe = new Reiterzeilen(SSTab1, 3, this);
    Reiterkoepfe->setObjectName(QStringLiteral("Reiterkoepfe"));
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { KB_statistikform_SSTab1_Click(); });
    reiterwechsel(SSTab1);
    // Runs last, once every control and caption exists.
    schriftanpassen();
}

void KB_statistikform::schriftanpassen()
{
    // Every caption whole at the user's font, page by page (the tab control's
    // own strip is hidden and needs no room). The header labels get their
    // texts with the book: they are made a line of their font high. The
    // charts move as a whole and keep what lies on them; their caption
    // pictures go with them.
    const QList<QPair<Zeichenflaeche *, QList<QLabel *>>> bilder{
        {Picture1, {Picture2, Picture9}}, {Picture3, {Picture4, Picture11, Picture10}},
        {Picture5, {Schuelertextp5, Picture8}}};
    // Widgets textplatzschaffen must leave alone: chart overlays and caption pictures.
    QList<const QWidget *> fest{Picture7, Picture12};
    for (const QWidget *m : std::as_const(Picture6))
        fest << m;
    // The charts' positions before fitting, so their captions can be moved by the same offset.
    QList<QPoint> vorher;
    for (const auto &[bild, titel] : bilder) {
        vorher << bild->pos();
        for (const QLabel *t : titel)
            fest << t;
    }
    // Header labels get their texts later, so each is kept at least one line of its font high.
    QHash<const QWidget *, QSize> mindestens;
    for (const auto *reihe : {&Label6, &Label7, &Label8, &Label9, &Label10, &Label11})
        for (const QLabel *l : *reihe)
            mindestens.insert(l, QSize(0, l->fontMetrics().height()));
    const QSize entwurf(twipsZuPixel(seitenbreite), twipsZuPixel(seitenhoehe));
    QSize seite = entwurf;
    // Each page starts again from the design size and grows to fit its texts; seite ends as the
    // largest page.
    for (int t = 0; t < SSTab1->count(); ++t) {
        QWidget *s = SSTab1->widget(t);
        s->resize(entwurf);
        textplatzschaffen(s, fest, mindestens);
        seite = seite.expandedTo(s->size());
    }
    for (qsizetype b = 0; b < bilder.size(); ++b)
        for (QLabel *t : bilder[b].second)
            t->move(t->pos() + bilder[b].first->pos() - vorher[b]);

    // The tab headers as wide as their captions need, the tabs as wide as
    // their headers; the buttons keep their distance to the page's right edge.
    const int rand = twipsZuPixel(60);
    const int rahmen = 4;
    seite.setWidth(std::max(seite.width(), Reiterkoepfe->minimumSizeHint().width() - rahmen));
    for (int t = 0; t < 6; ++t) {
        // Buttons only move right: by however far Abbruch's right edge stays short of knopfrechts
        // from the page's edge.
        const int mehr = seite.width() - twipsZuPixel(knopfrechts) - Abbruch[size_t(t)]->geometry().right() - 1;
        if (mehr > 0)
            for (QPushButton *k : {Drucken[size_t(t)], Ok[size_t(t)], Abbruch[size_t(t)]})
                k->move(k->x() + mehr, k->y());
    }
    // The tab header rows sit above the tab control, and the dialog is fixed to both with a margin
    // of rand.
    Reiterkoepfe->setGeometry(rand, rand, seite.width() + rahmen, Reiterkoepfe->sizeHint().height());
    SSTab1->setGeometry(rand, rand + Reiterkoepfe->height(), seite.width() + rahmen, seite.height() + rahmen);
    setFixedSize(SSTab1->width() + 2 * rand, SSTab1->geometry().bottom() + 1 + rand);
}

void KB_statistikform::kopfanlegen(QWidget *seite, int t)
{
    std::array<std::array<QLabel *, 6> *, 6> reihen{&Label6, &Label7, &Label8, &Label9, &Label10, &Label11};
    for (int i = 0; i < 6; ++i) {
        const int links = i < 3 ? bildlinks : 4800;
        QLabel *l = beschriftung(seite, QStringLiteral("Label%1").arg(6 + i),
                                 twipsRechteck(links, kopfoben + 240 * (i % 3), 4500, 240));
        if (i == 0) {
            QFont fett = l->font();
            fett.setBold(true);
            l->setFont(fett);
        }
        (*reihen[size_t(i)])[size_t(t)] = l;
    }
}

void KB_statistikform::knoepfeanlegen(QWidget *seite, int t)
{
    Rahmen *haupt = rahmen();
    // Buttons on a tab. Auto-default is off, so Return presses none of them. Icons are used only
    // when the main frame exists.
    const auto knopf = [&](const char *name, const QString &text, const QString &hinweis, int bild, int links) {
        auto *k = new QPushButton(text, seite);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(hinweis);
        k->setGeometry(twipsRechteck(links, knopfoben, 1260, 420));
        k->setAutoDefault(false);
        if (haupt)
            k->setIcon(haupt->IL(bild));
        return k;
    };
    Drucken[size_t(t)] = knopf("Drucken", QStringLiteral("Drucken"), QStringLiteral("Druck beginnen"),
                               knopfbild::Drucken, 4920);
    Ok[size_t(t)] = knopf("Ok", QStringLiteral("Fertig"), QStringLiteral("Fenster schließen mit Übernahme der Änderungen"),
                          knopfbild::Ok, 6300);
    Abbruch[size_t(t)] = knopf("Abbruch", QStringLiteral("Abbruch"), QStringLiteral("Vorgang abbrechen"),
                               knopfbild::Abbruch, 7680);
    connect(Drucken[size_t(t)], &QPushButton::clicked, this, [this, t] { KB_statistikform_Drucken_Click(t); });
    connect(Ok[size_t(t)], &QPushButton::clicked, this, [this, t] { KB_statistikform_Ok_Click(t); });
    connect(Abbruch[size_t(t)], &QPushButton::clicked, this, [this, t] { KB_statistikform_Abbruch_Click(t); });
}

// ---- loading and answers --------------------------------------------------------------

void KB_statistikform::KB_statistikform_Form_Load()
{
    // The hourglass lasts for the whole load.
    const Sanduhr sanduhr;
    fensterzentrieren(rahmenfenster(), this);
    setWindowTitle(QStringLiteral("Statistik: ") + kbuebergabe.arbeit);
    grenzengeaendert = false;
    // The header shows the figures over every result, as the grade table
    // does, not those of the finished rows that the window handed over.
    statistikwerteberechnen();
    labelsfuellen();
    // Grid2 is filled before bild1aufbauen, which draws from Grid2's texts; the same order holds
    // for the other tables.
    gitter2aufbauen();
    gitter2ausfuellen();
    bild1aufbauen();
    const int art = korrekturartlesen(kbuebergabe);
    switch (art) {
    case korrekturart::Punkte: {
        gitter1aufbauen();
        gitter1ausfuellen();
        bild2aufbauen();
        gitter3aufbauen();
        gitter3ausfuellen();
        bild3aufbauen();
        grenzenzeichnen(Picture5);
        Combo1->clear();
        Combo1->addItems(schluesselliste(einstellungen.schluesselvorlagen));
        // Own keys deleted since the book was made: the list has no such place.
        const int nr = kbuebergabe.aufbau.teile[0].schluesselnr;
        combo1setzen(nr >= 0 && nr < Combo1->count() ? nr : 0);
        break;
    }
    case korrekturart::Noten:
        // Grade books have no task or frequency data; only the grade tabs stay.
        for (int t : {1, 2, 4, 5})
            SSTab1->setTabVisible(t, false);
        break;
    case korrekturart::BE:
    case korrekturart::Fehler:
        // Error books need their maxima set before the task tables are built;
        // KB_statistikform_Form_Unload removes them again.
        if (art == korrekturart::Fehler)
            fehlermaximasetzen(kbuebergabe);
        gitter1aufbauen();
        gitter1ausfuellen();
        bild2aufbauen();
        SSTab1->setTabVisible(5, false);
        SSTab1->setTabVisible(2, false);
        break;
    default:
        break;
    }
    // Printing is offered only when a standard printer is known.
    for (int t = 0; t < 6; ++t)
        Drucken[size_t(t)]->setEnabled(!standarddrucker.isEmpty());
    SSTab1->setCurrentIndex(0);
    Reiterkoepfe->aktualisieren();
    // Called directly because currentChanged may not fire when tab 0 was already current.
    KB_statistikform_SSTab1_Click();
}

void KB_statistikform::KB_statistikform_Form_Activate()
{
    // The buttons take their captions again, as the window's buttons repaint on it.
    for (const auto *reihe : {&Abbruch, &Ok, &Drucken})
        for (QPushButton *k : *reihe)
            k->setText(k->text());
}

void KB_statistikform::antworten(const QString &antwort)
{
    // m_beantwortet tells done that an answer has been given. The tag is written only when the
    // main frame exists.
    m_beantwortet = true;
    if (Rahmen *haupt = rahmen())
        haupt->tag() = antwort;
}

void KB_statistikform::KB_statistikform_Ok_Click(int)
{
    // Ok reports Erledigt only when bounds were changed.
    antworten(grenzengeaendert ? tagcode::Erledigt : tagcode::Abgebrochen);
    accept();
}

void KB_statistikform::KB_statistikform_Abbruch_Click(int)
{
    antworten(tagcode::Abgebrochen);
    reject();
}

void KB_statistikform::KB_statistikform_SSTab1_Click()
{
    hilfekontextsetzen(SSTab1, 3110 + SSTab1->currentIndex());
    // F1 where no control of a tab has the focus (the dialog just opened,
    // a tab head clicked) answers with the current tab as well.
    hilfekontextsetzen(this, 3110 + SSTab1->currentIndex());
}

// Returns the tab control's HelpContextID property as a number.
int KB_statistikform::hilfethema() const { return SSTab1->property("HelpContextID").toInt(); }

void KB_statistikform::KB_statistikform_Form_Unload()
{
    if (korrekturartlesen(kbuebergabe) == korrekturart::Fehler)
        fehlermaximaloeschen(kbuebergabe);
}

void KB_statistikform::done(int ergebnis)
{
    // accept, reject and closing the window all reach done; m_entladen makes the drag end, default
    // answer and unload run only once.
    if (!m_entladen) {
        m_entladen = true;
        if (m_gezogen >= 0)
            ziehenbeenden();
        // Closed through the title bar or Escape: nothing is taken back, and
        // an older answer in the Tag must not read as this dialog's.
        if (!m_beantwortet)
            antworten(tagcode::Abgebrochen);
        KB_statistikform_Form_Unload();
    }
    QDialog::done(ergebnis);
}

void KB_statistikform::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The activate step runs only when the dialog becomes the active window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        KB_statistikform_Form_Activate();
}

// ---- values, tables and charts --------------------------------------------------------

void KB_statistikform::statistikwerteberechnen() { ::statistikwerteberechnen(kbuebergabe); }

void KB_statistikform::notenberechnen() { ::notenberechnen(kbuebergabe); }

void KB_statistikform::labelsfuellen()
{
    const std::array<QString, 6> texte = kopftexte(kbuebergabe);
    std::array<std::array<QLabel *, 6> *, 6> reihen{&Label6, &Label7, &Label8, &Label9, &Label10, &Label11};
    // Every tab shows the same six header texts.
    for (int i = 0; i < 6; ++i)
        for (QLabel *l : *reihen[size_t(i)])
            l->setText(texte[size_t(i)]);
}

void KB_statistikform::gitter2aufbauen()
{
    const bool punkte = kbuebergabe.punkte;
    const Texttabelle t = notenverteilung(kbuebergabe);
    // The fixed counts are cleared before the sizes change and set again afterwards.
    Grid2->setFixedRows(0);
    Grid2->setFixedCols(0);
    Grid2->setRows(3);
    Grid2->setCols(int(t[0].size()));
    Grid2->setFixedRows(1);
    // One fixed column only when there are at least two columns.
    Grid2->setFixedCols(std::min(1, Grid2->Cols() - 1));
    for (int c = 0; c < Grid2->Cols(); ++c) {
        // Column widths in twips differ for points books and grade books.
        Grid2->setColWidth(c, c == 0 ? (punkte ? 790 : 2000) : (punkte ? 490 : 800));
        Grid2->setColAlignment(c, FlexGrid::Mitte);
        Grid2->setColAlignmentFixed(c, FlexGrid::Mitte);
        Grid2->setTextMatrix(0, c, t[0][c]);
    }
    for (int r = 0; r < 3; ++r)
        Grid2->setRowHeight(r, zeilenhoehe);
    // Only headers and row labels here; the values come from gitter2ausfuellen.
    Grid2->setTextMatrix(1, 0, t[1][0]);
    Grid2->setTextMatrix(2, 0, t[2][0]);
    gitterhoehesetzen(Grid2);
}

void KB_statistikform::gitter2ausfuellen()
{
    const Texttabelle t = notenverteilung(kbuebergabe);
    for (int r = 1; r < 3; ++r)
        for (int c = 1; c < std::min<int>(Grid2->Cols(), int(t[r].size())); ++c)
            Grid2->setTextMatrix(r, c, t[r][c]);
}

void KB_statistikform::gitter1aufbauen()
{
    const std::vector<Texttabelle> bloecke = aufgabentabellen(kbuebergabe);
    // Thirteen data columns plus the 1600-twip label column together fill the chart's width.
    const int breite = qRound((kbdiagramm::breite - 1600) / 13.0);
    // From where the first table lies under its heading at the user's font.
    int oben = Grid1[0]->y();
    for (size_t b = 0; b < bloecke.size() && b < Grid1.size(); ++b) {
        FlexGrid *g = Grid1[b];
        const Texttabelle &t = bloecke[b];
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setRows(5);
        g->setCols(int(t[0].size()));
        g->setFixedRows(3);
        g->setFixedCols(std::min(1, g->Cols() - 1));
        for (int c = 0; c < g->Cols(); ++c) {
            const int ausrichtung = c == 0 ? FlexGrid::LinksMitte : FlexGrid::Mitte;
            g->setColWidth(c, c == 0 ? 1600 : breite);
            g->setColAlignment(c, ausrichtung);
            g->setColAlignmentFixed(c, ausrichtung);
        }
        for (int r = 0; r < 5; ++r) {
            g->setRowHeight(r, zeilenhoehe);
            g->setTextMatrix(r, 0, t[r][0]);
        }
        gitterhoehesetzen(g);
        g->move(g->x(), oben);
        // Blocks are stacked 60 twips apart from the first block's position; at most four are
        // used.
        oben += g->height() + twipsZuPixel(60);
        g->show();
    }
}

void KB_statistikform::gitter1ausfuellen()
{
    const std::vector<Texttabelle> bloecke = aufgabentabellen(kbuebergabe);
    for (size_t b = 0; b < bloecke.size() && b < Grid1.size(); ++b)
        for (int r = 0; r < 5; ++r)
            for (int c = 1; c < std::min<int>(Grid1[b]->Cols(), int(bloecke[b][r].size())); ++c)
                Grid1[b]->setTextMatrix(r, c, bloecke[b][r][c]);
}

void KB_statistikform::gitter3aufbauen()
{
    const Texttabelle t = haeufigkeitstabelle(kbuebergabe);
    Grid3->setFixedRows(0);
    Grid3->setFixedCols(0);
    Grid3->setCols(12);
    Grid3->setRows(int(t.size()));
    Grid3->setFixedRows(std::min(1, Grid3->Rows() - 1));
    // Starts with the frames, one pixel and the scroll bar's width, then adds each column.
    int breite = 2 * Grid3->frameWidth() + 1 + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid3);
    for (int c = 0; c < 12; ++c) {
        // Even columns (1060 twips) hold the labels and odd columns (400) the counts. Together the
        // columns take 8760 twips.
        Grid3->setColWidth(c, c % 2 ? 400 : 1060);
        Grid3->setColAlignment(c, FlexGrid::Mitte);
        Grid3->setColAlignmentFixed(c, FlexGrid::Mitte);
        Grid3->setTextMatrix(0, c, t[0][c]);
        breite += twipsZuPixel(Grid3->ColWidth(c));
    }
    const QColor fest = Grid3->BackColorFixed();
    for (int c = 0; c < 12; c += 2)
        for (int r = 1; r < Grid3->Rows(); ++r) {
            Grid3->setCellBackColor(r, c, fest);
            Grid3->setTextMatrix(r, c, t[r][c]);
        }
    // The grid reaches down to 180 twips above the buttons.
    Grid3->resize(breite, twipsZuPixel(knopfoben - 180 - gitteroben));
    Grid3->setRowCol(0, 0);
}

void KB_statistikform::gitter3ausfuellen()
{
    const Texttabelle t = haeufigkeitstabelle(kbuebergabe);
    for (int c = 1; c < 12; c += 2)
        for (int r = 1; r < std::min<int>(Grid3->Rows(), int(t.size())); ++r) {
            const QString &k = t[r][c];
            // Non-zero counts are bold on an orange background; empty or "0" cells are left plain.
            if (!k.isEmpty() && k != QStringLiteral("0")) {
                Grid3->setCellFontBold(r, c, true);
                Grid3->setCellBackColor(r, c, QColor(250, 154, 107));
            }
            Grid3->setTextMatrix(r, c, k);
        }
}

namespace {

// Copies a grid's texts row by row, so the charts draw exactly what the tables show.
Texttabelle gittertexte(const FlexGrid &g)
{
    Texttabelle t;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList zeile;
        for (int c = 0; c < g.Cols(); ++c)
            zeile << g.TextMatrix(r, c);
        t << zeile;
    }
    return t;
}

} // namespace

void KB_statistikform::bild1aufbauen()
{
    Picture1->ziel().Cls();
    bild1zeichnen(Picture1->ziel(), kbuebergabe, gittertexte(*Grid2));
    Picture1->update();
}

void KB_statistikform::bild2aufbauen()
{
    // "Fehler" takes the place of "Punkte" in error-count books.
    const bool fehler = korrekturartlesen(kbuebergabe) == korrekturart::Fehler;
    Picture11->setVisible(fehler);
    Picture4->setVisible(!fehler);
    std::vector<Texttabelle> bloecke;
    // All four task blocks are passed, including hidden ones.
    for (FlexGrid *g : Grid1)
        bloecke.push_back(gittertexte(*g));
    Picture3->ziel().Cls();
    bild2zeichnen(Picture3->ziel(), kbuebergabe, bloecke);
    Picture3->update();
}

void KB_statistikform::bild3aufbauen()
{
    bild3zeichnen(Picture5->ziel(), kbuebergabe, gittertexte(*Grid3));
    Picture5->update();
    // The marker is set up only while the list holds just the one made in steuerelementeanlegen.
    if (Picture6.size() == 1)
        markeranlegen();
}
