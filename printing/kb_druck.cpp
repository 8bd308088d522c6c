/*
 * Builds and runs the modal correction-book print dialog. It offers copy counts for two lists, a
 * key-sheet box, a cover-sheet box, a tree of the class and its pupils for labels, printer lines
 * and extra cover-sheet fields. The constructor creates the icons, places the widgets in twips,
 * lets passendmachen grow frames to fit the font, then fills everything from kbuebergabe and the
 * printer. On OK the widget states are read into Kbdruckwahl and Deckblattangaben and handed to
 * druckauftragausfuehren and kbdruckdurchlauf. A tick in the tree goes through auswahl,
 * hakengeaendert or knotengeklickt, and auswahlsetzen, with m_setzt keeping the tree's own change
 * signals from running the handler again.
 */
#include "printing/kb_druck.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "platform/fensterplatz.h"
#include "platform/textplatz.h"
#include "printing/druckauftrag.h"
#include "printing/druckereinstellen.h"
#include "printing/druckerziel.h"
#include "printing/kbdeckblatt.h"
#include "printing/kbexdeckblatt.h"
#include "printing/kbkursdeckblatt.h"
#include "printing/kbergebnisse.h"

#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Item data roles: Schluessel holds "r" for the class node or "schuelerN" for a pupil, and
// Knotentag holds the pupil's index as text.
enum Rolle { Schluessel = Qt::UserRole, Knotentag };

// Marks pupils whose work is missing; rot() compares a node's colour with exactly this value.
const QColor rotefarbe(255, 0, 0);

void platz(QWidget *w, int links, int oben, int breite, int hoehe)
{
    w->setGeometry(twipsRechteck(links, oben, breite, hoehe));
}

QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite, int hoehe = 255)
{
    auto *l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    // At least one line of the font high.
    const QRect r = twipsRechteck(links, oben, breite, hoehe);
    // The label is never lower than one line of its font, so a large font is not clipped at the
    // bottom.
    l->setGeometry(r.x(), r.y(), r.width(), std::max(r.height(), l->fontMetrics().height() + 1));
    return l;
}

// A check box whose caption wraps onto further lines inside its box.
class Umbruchkasten : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    // The height the whole caption needs at the given width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        // The caption's width is the box minus the indicator and a 6-pixel gap; the 10000-pixel
        // height keeps the measuring rectangle from cutting off any lines.
        const int text = fontMetrics().boundingRect(textfeld(breite), Qt::TextWordWrap, this->text()).height();
        // The height is at least the indicator plus the 2-pixel offset it is painted at.
        return std::max(text, kasten() + 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        // The style draws only the indicator; the caption is drawn below, wrapped, in the window
        // text colour.
        o.text.clear();
        o.rect = QRect(0, 2, kasten(), kasten());
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &maler, this);
        maler.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        maler.drawText(textfeld(width()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());
    }
    // The whole widget responds to clicks, including wrapped caption lines far from the indicator.
    bool hitButton(const QPoint &punkt) const override { return rect().contains(punkt); }

private:
    int kasten() const { return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this); }
    // max(1, …) keeps the text rectangle at least one pixel wide when the widget is narrower than
    // the indicator.
    QRect textfeld(int breite) const { return QRect(kasten() + 6, 0, std::max(1, breite - kasten() - 6), 10000); }
};

// A 20 × 16 icon showing the text in bold 12-pixel type, used for the copy-count buttons.
QIcon textbild(const QString &text)
{
    QPixmap bild(20, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    QFont f = maler.font();
    f.setPixelSize(12);
    f.setBold(true);
    maler.setFont(f);
    maler.setPen(Qt::black);
    maler.drawText(bild.rect(), Qt::AlignCenter, text);
    return QIcon(bild);
}

} // namespace

// Without a parent, rahmenfenster() becomes the parent.
KB_Druck::KB_Druck(QWidget *parent) : QDialog(parent ? parent : rahmenfenster())
{
    setObjectName(QStringLiteral("KB_Druck"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(QStringLiteral("  Korrekturbuch Druck"));
    piepen = [] { QApplication::beep(); };
    // The icons must exist before KB_Druck_Form_Load looks them up, and the widgets before it
    // fills them.
    bilderanlegen();
    steuerelementeanlegen();
    KB_Druck_Form_Load();
}

KB_Druck::~KB_Druck() = default;

void KB_Druck::bilderanlegen()
{
    // The keys "0x" to "4x" are the ones KB_Druck_Form_Load looks up for the copy buttons.
    for (int k = 0; k < 5; ++k)
        ImageList1.insert(QStringLiteral("%1x").arg(k), textbild(QStringLiteral("%1x").arg(k)));
    ImageList1.insert(QStringLiteral("KLASSE"), style()->standardIcon(QStyle::SP_DirHomeIcon));
    ImageList1.insert(QStringLiteral("SCHULER"), style()->standardIcon(QStyle::SP_FileIcon));
}

void KB_Druck::steuerelementeanlegen()
{
    // Starting size 6855 × 5415 twips; passendmachen and the cover-sheet box later change it.
    setFixedSize(twipsRechteck(0, 0, 6855, 5415).size());

    const std::array<QString, 3> rahmentitel{QStringLiteral("Abgabeliste der Einzelergebnisse"),
                                             QStringLiteral("Abgabeliste der Gesamtnoten"),
                                             QStringLiteral("Etiketten drucken")};
    for (size_t i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(rahmentitel[i], this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    }
    platz(Frame1[0], 240, 120, 2895, 1215);
    platz(Frame1[1], 240, 1440, 2895, 1575);
    platz(Frame1[2], 3360, 240, 3255, 3015);

    for (int t = 0; t < 2; ++t) {
        QGroupBox *rahmen = Frame1[size_t(t)];
        Label1[size_t(t)] = beschriftung(rahmen, QStringLiteral("Anzahl"), 360, 300, 1500);
        auto *leiste = new QToolBar(rahmen);
        leiste->setObjectName(QStringLiteral("Toolbar1_%1").arg(t));
        leiste->setToolTip(QStringLiteral("Exemplaranzahl"));
        leiste->setIconSize(QSize(20, 16));
        // Fixed in its frame: no grip, and all five buttons at once (no
        // overflow arrow).
        leiste->setMovable(false);
        leiste->setFloatable(false);
        auto *gruppe = new QActionGroup(leiste);
        gruppe->setExclusive(true);
        for (int k = 0; k < 5; ++k) {
            QAction *knopf = leiste->addAction(QStringLiteral("%1x").arg(k));
            knopf->setCheckable(true);
            knopf->setToolTip(QStringLiteral("Exemplaranzahl"));
            gruppe->addAction(knopf);
            Knoepfe[size_t(t)][size_t(k)] = knopf;
            // Button k is labelled "kx" and reports k + 1, so the buttons are numbered from 1.
            connect(knopf, &QAction::triggered, this, [this, t, k] { KB_Druck_Toolbar1_ButtonClick(t, k + 1); });
        }
        // "0x" is chosen at the start, so neither list prints until a count is picked.
        Knoepfe[size_t(t)][0]->setChecked(true);
        // The count by keyboard as among option buttons: the row is one stop
        // of the Tab key, on the chosen count, and the arrow keys choose.
        const auto tabstop = [this, leiste, t] {
            for (QAction *knopf : Knoepfe[size_t(t)])
                if (auto *k = qobject_cast<QToolButton *>(leiste->widgetForAction(knopf))) {
                    k->setAutoExclusive(true);
                    // Only the chosen button takes Tab focus, and auto-exclusive tool buttons let
                    // the arrow keys move the choice.
                    k->setFocusPolicy(knopf->isChecked() ? Qt::TabFocus : Qt::NoFocus);
                }
        };
        // Runs once now, and then on every toggle, so the Tab stop follows the chosen count.
        tabstop();
        for (QAction *knopf : Knoepfe[size_t(t)])
            connect(knopf, &QAction::toggled, this, tabstop);
        platz(leiste, 360, 600, 1935, 390);
        Toolbar1[size_t(t)] = leiste;
    }

    Check1 = new Umbruchkasten(QStringLiteral("Beiblatt mit Schlüsseln der Teilaufgaben drucken"), Frame1[1]);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Teilaufgabenschlüssel, nur für Fehlerkorrektur"));

    Check2 = new QCheckBox(QStringLiteral("Deckblatt drucken"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setToolTip(QStringLiteral("Druck eines Abgabedeckblatts für die Arbeit"));
    platz(Check2, 360, 3120, 2700, 300);
    connect(Check2, &QCheckBox::toggled, this, &KB_Druck::KB_Druck_Check2_Click);

    Frame2 = new QGroupBox(QStringLiteral("Druckerinfo"), this);
    platz(Frame2, 240, 3480, 3735, 1695);
    // The five printer lines are filled in one loop, 270 twips apart; Label20 gets an empty
    // tooltip.
    const std::array<QLabel **, 5> infos{&Label2, &Label3, &Label4, &Label5, &Label20};
    const std::array<QString, 5> infotipps{QStringLiteral("Druckername"), QStringLiteral("Seitengröße"),
                                           QStringLiteral("Schriftart / Größe"), QStringLiteral("Seitenorientierung"),
                                           QString()};
    for (size_t i = 0; i < infos.size(); ++i) {
        *infos[i] = beschriftung(Frame2, QString(), 120, 300 + int(i) * 270, 3500);
        (*infos[i])->setToolTip(infotipps[i]);
    }

    TreeView1 = new QTreeWidget(Frame1[2]);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setToolTip(QStringLiteral("Etiketten auswählen"));
    // Whole names, with a scroll bar when they are wider than the tree.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    platz(TreeView1, 120, 300, 3015, 2595);
    // The filter sees mouse presses on the tree's viewport, where the click flag is cleared.
    TreeView1->viewport()->installEventFilter(this);
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *knoten, int) {
        // m_setzt is set while the code itself changes check states; those changes must not run
        // the tick handler again.
        if (m_setzt)
            return;
        // Tells the following itemClicked handler that this press ticked a box; the viewport
        // filter clears the flag on the next press, so a leftover flag cannot swallow a later
        // click.
        m_hakenklick = true;
        KB_Druck_TreeView1_NodeCheck(knoten);
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *knoten, int) {
        // The click that ticked a box is no click on the node's text.
        if (std::exchange(m_hakenklick, false))
            return;
        KB_Druck_TreeView1_NodeClick(knoten);
    });

    Ok = new QPushButton(QStringLiteral("Drucken"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Druck beginnen"));
    // No button becomes the default when it gets focus, so Enter in a text box does not start a
    // print or close the dialog.
    Ok->setAutoDefault(false);
    platz(Ok, 4680, 3720, 1455, 525);
    connect(Ok, &QPushButton::clicked, this, &KB_Druck::KB_Druck_Ok_Click);
    Abbruch = new QPushButton(this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setAutoDefault(false);
    platz(Abbruch, 4680, 4440, 1455, 525);
    connect(Abbruch, &QPushButton::clicked, this, &KB_Druck::KB_Druck_Abbruch_Click);

    Frame3 = new QGroupBox(QStringLiteral("Zusatzangaben zum Deckblattdruck"), this);
    Frame3->setToolTip(QStringLiteral("Zusatzangaben zum Deckblattdruck"));
    // The frame's top (5520 twips) lies below the dialog's starting height; it becomes visible
    // only when the cover-sheet box grows the dialog.
    platz(Frame3, 240, 5520, 6375, 1335);
    Option1 = new QRadioButton(QStringLiteral("Schulaufgabe"), Frame3);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Ex"), Frame3);
    Option2->setObjectName(QStringLiteral("Option2"));
    const auto feld = [this](const QString &name, const QString &tipp, int breite) {
        auto *f = new QLineEdit(Frame3);
        f->setObjectName(name);
        f->setToolTip(tipp);
        f->setFixedWidth(breite);
        return f;
    };
    const auto text = [this](const QString &t) {
        auto *l = new QLabel(t, Frame3);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    Label6 = text(QStringLiteral("Arbeitszeit von: "));
    text1 = feld(QStringLiteral("text1"), QStringLiteral("Arbeitszeit eingeben"), twipsZuPixel(700));
    Label7 = text(QStringLiteral("Uhr"));
    Label10 = text(QStringLiteral("bis:"));
    Text2 = feld(QStringLiteral("Text2"), QStringLiteral("Arbeitszeit eingeben"), twipsZuPixel(700));
    Label11 = text(QStringLiteral("Uhr"));
    Label8 = text(QStringLiteral("Zurückgegeben am:"));
    Label9 = text(QStringLiteral("Zur Respizienz am:"));
    const std::array<QString, 2> datumtipps{QStringLiteral("Wann wird die Arbeit herausgegeben"),
                                            QStringLiteral("Wann wird die Arbeit zur Respizienz abgegeben")};
    // Wide enough for a whole date in the dialog's font.
    const int datumbreite =
        std::max(twipsZuPixel(1100), fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    for (int i = 0; i < 2; ++i) {
        Text3[size_t(i)] = feld(QStringLiteral("Text3_%1").arg(i), datumtipps[size_t(i)], datumbreite);
        auto *knopf = new QPushButton(Frame3);
        knopf->setObjectName(QStringLiteral("Datum_%1").arg(i));
        knopf->setToolTip(QStringLiteral("Kalender zeigen"));
        knopf->setAutoDefault(false);
        knopf->setFixedSize(twipsRechteck(0, 0, 345, 330).size());
        connect(knopf, &QPushButton::clicked, this, [this, i] { KB_Druck_Datum_Click(i); });
        Datum[size_t(i)] = knopf;
    }
    // The boxes in three rows, laid out by the font's measures so that no
    // caption is cut: the kind of exam, the working time, then one date a row.
    auto *gitter = new QGridLayout(Frame3);
    gitter->setContentsMargins(twipsZuPixel(120), 0, twipsZuPixel(120), twipsZuPixel(45));
    gitter->setHorizontalSpacing(twipsZuPixel(75));
    gitter->setVerticalSpacing(twipsZuPixel(30));
    const auto reihe = [gitter](int zeile, int spalte, std::initializer_list<QWidget *> teile) {
        auto *r = new QHBoxLayout;
        r->setSpacing(twipsZuPixel(60));
        for (QWidget *t : teile)
            r->addWidget(t);
        r->addStretch();
        // A row spans from its column to column 2; for example, row 0 starts at column 1 and spans
        // two columns, and the date rows start at column 2 and span one.
        gitter->addLayout(r, zeile, spalte, 1, 3 - spalte);
    };
    gitter->addWidget(Option1, 0, 0);
    gitter->addWidget(Option2, 1, 0);
    gitter->addWidget(Label8, 1, 1);
    gitter->addWidget(Label9, 2, 1);
    reihe(0, 1, {Label6, text1, Label7, Label10, Text2, Label11});
    reihe(1, 2, {Text3[0], Datum[0]});
    reihe(2, 2, {Text3[1], Datum[1]});
    // Extra width goes to the last column, and the stretch in each row keeps its widgets at the
    // left.
    gitter->setColumnStretch(2, 1);

    Kalender = new QCalendarWidget(this);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    Kalender->setGridVisible(true);
    // German month and day names, whatever the system's language (the
    // short ones fit the calendar's columns).
    Kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // 3600 × 2700 twips; KB_Druck_Datum_Click moves it beside the date button it belongs to.
    Kalender->setGeometry(twipsRechteck(0, 0, 3600, 2700));
    Kalender->hide();
    connect(Kalender, &QCalendarWidget::clicked, this, &KB_Druck::KB_Druck_Kalender_DateClick);

    // Runs after every widget exists, because it reads their sizes and positions.
    passendmachen();
    // Out of sight until the box is ticked, and out of the Tab key's way.
    Frame3->hide();
}

// Grows w by mehr and moves down every direct child of the dialog whose top lies below w's old
// bottom; the dialog grows by the same amount. A zero or negative mehr changes nothing, so this
// only ever grows.
void KB_Druck::platzschaffen(QWidget *w, int mehr)
{
    if (mehr <= 0)
        return;
    const int unten = w->geometry().bottom();
    // Widgets beside w, whose top is not below w's bottom, keep their place.
    for (QWidget *k : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (k != w && k->y() > unten)
            k->move(k->x(), k->y() + mehr);
    w->resize(w->width(), w->height() + mehr);
    setFixedSize(width(), height() + mehr);
}

void KB_Druck::passendmachen()
{
    const int rand = twipsZuPixel(120);

    // The frames of both lists as wide as their titles need; when the label
    // frame beside them is in the way, it moves right with the buttons below
    // it, and the dialog and the cover-sheet frame grow.
    int breite = Frame1[0]->width();
    for (size_t i = 0; i < 2; ++i)
        breite = std::max(breite, rahmentitelbreite(Frame1[i]));
    const int rechts = Frame1[2]->x();
    // Example: frame 0 at x 16, a needed width of 220, a 2-pixel gap and the label frame at x 224
    // give mehr = 14, so everything starting at x 224 or further right moves 14 pixels.
    const int mehr = Frame1[0]->x() + breite + twipsZuPixel(30) - rechts;
    if (mehr > 0) {
        for (QWidget *k : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (k->x() >= rechts)
                k->move(k->x() + mehr, k->y());
        // The hidden cover-sheet frame spans the dialog, so it widens by the same amount.
        Frame3->resize(Frame3->width() + mehr, Frame3->height());
        setFixedSize(width() + mehr, height());
    }
    for (size_t i = 0; i < 2; ++i)
        Frame1[i]->resize(breite, Frame1[i]->height());

    // The label tree below its frame's title.
    platzschaffen(Frame1[2], rahmentitel(Frame1[2]).bottom() + 1 - TreeView1->y());
    TreeView1->move(TreeView1->x(), std::max(TreeView1->y(), rahmentitel(Frame1[2]).bottom() + 1));

    // "Anzahl" below the frame's title, each copy toolbar below it and as
    // large as its five buttons need.
    for (size_t t = 0; t < 2; ++t) {
        QGroupBox *rahmen = Frame1[t];
        QLabel *anzahl = Label1[t];
        QToolBar *leiste = Toolbar1[t];
        // contentsRect starts below the group box title.
        anzahl->move(anzahl->x(), std::max(anzahl->y(), rahmen->contentsRect().top()));
        const QSize noetig = leiste->sizeHint();
        const int hoechstens = rahmen->width() - rand - leiste->x();
        // The width is the toolbar's size hint, but never less than its current width and at most
        // what fits in the frame before the right margin; the height is never below the hint.
        leiste->setGeometry(leiste->x(), std::max(leiste->y(), anzahl->geometry().bottom() + 1),
                            std::clamp(noetig.width(), leiste->width(), std::max(leiste->width(), hoechstens)),
                            std::max(noetig.height(), leiste->height()));
        // Only the upper frame grows here; through platzschaffen this pushes the second frame
        // down, and the second frame's height follows from the key-sheet box below.
        if (t == 0)
            platzschaffen(rahmen, leiste->geometry().bottom() + 1 + twipsZuPixel(60) - rahmen->height());
    }

    // The key-sheet box below the toolbar, as tall as its wrapped caption;
    // the frame grows when the caption needs more lines than it has room for.
    const QRect leiste = Toolbar1[1]->geometry();
    const int kastenbreite = Frame1[1]->width() - 2 * rand;
    // Umbruchkasten reports the height of its wrapped caption at this width.
    const int kastenhoehe = Check1->heightForWidth(kastenbreite);
    Check1->setGeometry(rand, leiste.bottom() + 1 + twipsZuPixel(30), kastenbreite, kastenhoehe);
    platzschaffen(Frame1[1], Check1->geometry().bottom() + twipsZuPixel(60) - Frame1[1]->height());

    // The cover-sheet box as tall as its caption needs.
    platzschaffen(Check2, Check2->sizeHint().height() - Check2->height());
    Check2->resize(std::max(Check2->width(), Check2->sizeHint().width()), Check2->height());

    // The printer lines one above the other at the font's line pitch, below
    // the frame's title.
    const int zeile = std::max(twipsZuPixel(270), fontMetrics().height() + 2);
    const int oben = std::max(twipsZuPixel(300), Frame2->contentsRect().top());
    for (size_t i = 0; i < druckerzeilen().size(); ++i) {
        QLabel *l = druckerzeilen()[i];
        l->setGeometry(l->x(), oben + int(i) * zeile, l->width(), fontMetrics().height() + 1);
    }
    // The printer frame ends 60 twips below its last line, Label20.
    platzschaffen(Frame2, Label20->geometry().bottom() + 1 + twipsZuPixel(60) - Frame2->height());

    // The cover-sheet frame as large as its rows need; a wider frame widens
    // the dialog with it.
    const QSize frame3 = Frame3->minimumSizeHint().expandedTo(Frame3->size());
    Frame3->resize(frame3);
    // The frame's right margin is made equal to its left x.
    if (Frame3->geometry().right() + 1 + Frame3->x() > width())
        setFixedSize(Frame3->geometry().right() + 1 + Frame3->x(), height());
    Frame3->layout()->activate();
    // The height the cover-sheet box adds: enough to show Frame3 below the present bottom with a
    // margin, and at least 1600 twips. It is worked out here, while the dialog has its final size
    // without the frame.
    m_zusatzhoehe = std::max(twipsZuPixel(1600), Frame3->geometry().bottom() + 1 + twipsZuPixel(60) - height());
}

void KB_Druck::KB_Druck_Form_Load()
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    // Building items with check states fires itemChanged; m_setzt makes the handler ignore those
    // signals.
    m_setzt = true;
    TreeView1->clear();
    auto *wurzel = new QTreeWidgetItem(TreeView1, {kb.kursart + kb.bezeichnung});
    // The key "r" is how every later pass tells the class node from the pupils.
    wurzel->setData(0, Schluessel, QStringLiteral("r"));
    wurzel->setIcon(0, ImageList1.value(QStringLiteral("KLASSE")));
    wurzel->setCheckState(0, Qt::Unchecked);
    // At most hoechstSchueler pupils, even if schuelerzahl is larger; a count of 0 or less adds
    // none.
    for (int i = 0; i < std::min<int>(kb.schuelerzahl, hoechstSchueler); ++i) {
        auto *knoten = new QTreeWidgetItem(wurzel, {kb.zeilen[size_t(i)].name});
        knoten->setData(0, Schluessel, QStringLiteral("schueler%1").arg(i));
        // The tag is the pupil's index in kb.zeilen; druckwahl turns it back into a number for the
        // labels.
        knoten->setData(0, Knotentag, QString::number(i));
        knoten->setIcon(0, ImageList1.value(QStringLiteral("SCHULER")));
        knoten->setCheckState(0, Qt::Unchecked);
        // The red colour also decides which names deckblattangaben lists as missing.
        if (kbarbeitfehlt(i))
            knoten->setForeground(0, rotefarbe);
    }
    m_setzt = false;

    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 5; ++k)
            Knoepfe[size_t(t)][size_t(k)]->setIcon(ImageList1.value(QStringLiteral("%1x").arg(k)));

    fensterzentrieren(rahmenfenster(), this);
    TreeView1->expandAll();

    // The key sheet is offered only when the first entry of the first row reads as a number of at
    // least 2; an entry that does not read as a number counts as 0.
    Check1->setEnabled(ziffernwert(kb.zeilen[0].eintraege[0]).value_or(0) >= 2);

    // An exception from Printer() or from any query leaves the lines not yet set empty.
    try {
        Druckerziel &p = Printer();
        Label2->setText(QStringLiteral("Drucker: ") + p.benutzterdrucker());
        Label3->setText(QStringLiteral("auf: ") + papiernameholen(p.Papier()));
        Label4->setText(QStringLiteral("Schrift: ") + p.FontName() + QStringLiteral(" / Schriftgröße: ") +
                        zahlText(p.FontSize()));
        Label5->setText(QStringLiteral("Orientierung: ") + ausrichtungbenennen(p.Orientation()));
        Label20->setText(QStringLiteral("Papiergröße: ") + aktpapiernameholen());
    } catch (...) {
        // Without a printer the lines stay empty; the job reports it.
    }
    // The printer frame as wide as its longest line needs, up to the buttons
    // beside it.
    const int rand = twipsZuPixel(120);
    int textbreite = 0;
    for (const QLabel *l : druckerzeilen())
        textbreite = std::max(textbreite, l->fontMetrics().horizontalAdvance(l->text()));
    // Never narrower than now, and never wider than the room up to the Ok button minus the margin
    // (or the current width, if that is larger).
    const int rahmenbreite =
        std::clamp(textbreite + 2 * rand + 2, Frame2->width(), std::max(Frame2->width(), Ok->x() - rand - Frame2->x()));
    Frame2->resize(rahmenbreite, Frame2->height());
    for (QLabel *l : druckerzeilen())
        l->resize(rahmenbreite - 2 * rand, l->height());

    // Both date boxes start with today, in the same dd.MM.yyyy format the calendar reads and
    // writes.
    const QString datum = heute().toString(QStringLiteral("dd.MM.yyyy"));
    Text3[0]->setText(datum);
    Text3[1]->setText(datum);

    if (Rahmen *r = rahmen()) {
        Abbruch->setIcon(r->IL(knopfbild::Abbruch));
        Ok->setIcon(r->IL(knopfbild::Drucken));
        Datum[0]->setIcon(r->IL(knopfbild::Kalender));
        Datum[1]->setIcon(r->IL(knopfbild::Kalender));
    }
    // The buttons at least as large as caption and picture need.
    for (QPushButton *k : {Ok, Abbruch})
        k->resize(k->size().expandedTo(k->sizeHint()));

    // A points-based book always uses the course cover sheet, so the two kind-of-exam options are
    // hidden.
    if (kb.punkte) {
        Option1->setChecked(true);
        Option1->hide();
        Option2->hide();
    } else if (kb.arbeit.contains(QStringLiteral("Schul"))) {
        Option1->setChecked(true);
    } else {
        Option2->setChecked(true);
    }
}

void KB_Druck::KB_Druck_Form_Activate()
{
    Ok->setText(Ok->text());
    Abbruch->setText(Abbruch->text());
}

bool KB_Druck::event(QEvent *e)
{
    // Every activation of the window runs KB_Druck_Form_Activate.
    if (e->type() == QEvent::WindowActivate)
        KB_Druck_Form_Activate();
    return QDialog::event(e);
}

bool KB_Druck::eventFilter(QObject *objekt, QEvent *e)
{
    // A new press clears the flag, so only an itemChanged caused by this press can set it again.
    if (objekt == TreeView1->viewport() && e->type() == QEvent::MouseButtonPress)
        m_hakenklick = false;
    return QDialog::eventFilter(objekt, e);
}

void KB_Druck::KB_Druck_Check2_Click()
{
    const int zusatz = m_zusatzhoehe;
    // Moving up by half the added height keeps the dialog's centre in place; for example, 120 more
    // pixels moves it up by 60.
    const int versatz = m_zusatzhoehe / 2;
    if (Check2->isChecked()) {
        setFixedSize(width(), height() + zusatz);
        move(pos().x(), pos().y() - versatz);
        Frame3->show();
        text1->setFocus();
    } else {
        Frame3->hide();
        // Unticking undoes the same height and offset, so the dialog returns to its former size
        // and place.
        setFixedSize(width(), height() - zusatz);
        move(pos().x(), pos().y() + versatz);
    }
}

void KB_Druck::KB_Druck_Datum_Click(int index)
{
    const QPushButton *knopf = Datum[size_t(index)];
    // The calendar is a child of the dialog; its bottom right corner goes to the button's bottom
    // right corner, taken in dialog coordinates through Frame3's position.
    const QPoint ecke = Frame3->pos() + knopf->geometry().bottomRight() + QPoint(1, 1);
    Kalender->move(ecke.x() - Kalender->width(), ecke.y() - Kalender->height());
    Kalender->show();
    Kalender->raise();
    // A box without a valid date opens the calendar on today.
    const QDate datum = QDate::fromString(Text3[size_t(index)]->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    Kalender->setSelectedDate(datum.isValid() ? datum : heute());
    // Remembers which date box the chosen day goes into.
    KalenderTag = index;
}

void KB_Druck::KB_Druck_Kalender_DateClick(const QDate &datum)
{
    QLineEdit *feld = Text3[size_t(KalenderTag)];
    feld->setText(datum.toString(QStringLiteral("dd.MM.yyyy")));
    Kalender->hide();
    // The cursor goes after the new date, so typing continues at the end.
    feld->setCursorPosition(int(feld->text().size()));
    feld->setFocus();
}

QString KB_Druck::knotenschluessel(const QTreeWidgetItem *knoten) { return knoten->data(0, Schluessel).toString(); }

QString KB_Druck::knotentag(const QTreeWidgetItem *knoten) { return knoten->data(0, Knotentag).toString(); }

// Only this exact red counts; any other colour reads as not missing.
bool KB_Druck::rot(const QTreeWidgetItem *knoten) { return knoten->foreground(0).color() == rotefarbe; }

// Lists the nodes in pre-order: the class node first, then the pupils in order, so an index means
// the same node in auswahl, auswahlsetzen and indexOf.
QList<QTreeWidgetItem *> KB_Druck::knoten() const
{
    QList<QTreeWidgetItem *> liste;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        liste.append(*it);
    return liste;
}

// Returns 1 to 5 for the buttons "0x" to "4x", and 0 when none is checked.
int KB_Druck::gedrueckt(int index) const
{
    for (int k = 0; k < 5; ++k)
        if (Knoepfe[size_t(index)][size_t(k)]->isChecked())
            return k + 1;
    return 0;
}

Kbdruckwahl KB_Druck::druckwahl() const
{
    Kbdruckwahl wahl;
    // Button number minus one is the copy count, so "0x" and no choice both give 0.
    wahl.einzeln = std::max(0, gedrueckt(0) - 1);
    wahl.gesamt = std::max(0, gedrueckt(1) - 1);
    wahl.beiblatt = Check1->isChecked();
    wahl.deckblatt = Check2->isChecked();
    // Only ticked pupils are added, by their index in kbuebergabe; the class node never is.
    for (const QTreeWidgetItem *k : knoten())
        if (knotenschluessel(k) != QStringLiteral("r") && k->checkState(0) == Qt::Checked)
            wahl.etiketten.append(knotentag(k).toInt());
    return wahl;
}

Deckblattangaben KB_Druck::deckblattangaben() const
{
    Deckblattangaben angaben;
    angaben.arbeitszeitvon = text1->text();
    angaben.arbeitszeitbis = Text2->text();
    angaben.rueckgabe = Text3[0]->text();
    angaben.respizienz = Text3[1]->text();
    // Missing means red, whether or not the pupil is ticked.
    for (const QTreeWidgetItem *k : knoten())
        if (knotenschluessel(k) != QStringLiteral("r") && rot(k))
            angaben.fehlende.append(k->text(0));
    angaben.heute = heute();
    return angaben;
}

QList<Auswahlknoten> KB_Druck::auswahl() const
{
    QList<Auswahlknoten> liste;
    for (const QTreeWidgetItem *k : knoten())
        liste.append({knotenschluessel(k) == QStringLiteral("r"), rot(k), k->checkState(0) == Qt::Checked});
    return liste;
}

void KB_Druck::auswahlsetzen(const QList<Auswahlknoten> &liste)
{
    Beschaeftigt setzen(m_setzt);
    const QList<QTreeWidgetItem *> alle = knoten();
    // The list and the nodes are matched by position; surplus entries on either side are ignored.
    for (qsizetype i = 0; i < alle.size() && i < liste.size(); ++i)
        alle[i]->setCheckState(0, liste[i].angehakt ? Qt::Checked : Qt::Unchecked);
}

void KB_Druck::KB_Druck_TreeView1_NodeCheck(QTreeWidgetItem *knoten)
{
    QList<Auswahlknoten> liste = auswahl();
    // The ticked node's position in the same order tells hakengeaendert which entry changed; the
    // changed list is then written back to the tree.
    hakengeaendert(liste, int(this->knoten().indexOf(knoten)));
    auswahlsetzen(liste);
}

void KB_Druck::KB_Druck_TreeView1_NodeClick(QTreeWidgetItem *knoten)
{
    QList<Auswahlknoten> liste = auswahl();
    knotengeklickt(liste, int(this->knoten().indexOf(knoten)));
    auswahlsetzen(liste);
}

void KB_Druck::KB_Druck_Toolbar1_ButtonClick(int index, int knopf)
{
    // Choosing "0x" for the list of overall grades clears the key-sheet box, which sits in that
    // list's frame.
    if (index == 1 && knopf == 1)
        Check1->setChecked(false);
}

void KB_Druck::zuruecksetzen()
{
    // Both counts go back to "0x", and every tick is cleared.
    Knoepfe[0][0]->setChecked(true);
    Knoepfe[1][0]->setChecked(true);
    Beschaeftigt setzen(m_setzt);
    for (QTreeWidgetItem *k : knoten())
        k->setCheckState(0, Qt::Unchecked);
}

void KB_Druck::KB_Druck_Ok_Click()
{
    // Events run during the job (printer dialog, preview, end of the
    // document): no second job may start meanwhile.
    if (m_druckt)
        return;
    const Kbdruckwahl wahl = druckwahl();
    // When nothing is chosen, the dialog beeps and no job starts.
    if (wahl.leer()) {
        piepen();
        return;
    }
    Beschaeftigt laeuft(m_druckt);
    // The buttons stay disabled until the job has returned.
    Ok->setEnabled(false);
    Abbruch->setEnabled(false);
    const auto deckblatt = [this](Seitenfolge &seiten) {
        // The cover-sheet fields are read when the sheet prints, so they reflect the dialog at
        // that moment.
        const Deckblattangaben angaben = deckblattangaben();
        if (kbuebergabe.punkte)
            kursdeckblattdrucken(*seiten.ziel, angaben);
        else if (Option1->isChecked())
            deckblattdrucken(*seiten.ziel, angaben);
        else
            exdeckblattdrucken(*seiten.ziel, angaben);
    };
    // gedruckt is what druckauftragausfuehren returns; only when it is true is the dialog reset.
    const bool gedruckt = druckauftragausfuehren(this, [&](Druckauftrag &auftrag) {
        kbdruckdurchlauf(auftrag, wahl, m_etikett, deckblatt);
        return true;
    });
    Ok->setEnabled(true);
    Abbruch->setEnabled(true);
    // The cover sheet leaves the printer bold; a job the printer refused must
    // not hand that on to the next printout either.
    Druckerziel &p = Printer();
    // The printer's font size, weight and line width are restored whatever the outcome.
    p.setFontSize(einstellungen.drucker.Size);
    p.setFontBold(false);
    p.DrawWidth = einstellungen.drucker.Linienbreite;
    if (gedruckt)
        zuruecksetzen();
}

void KB_Druck::KB_Druck_Abbruch_Click() { reject(); }

void KB_Druck::reject()
{
    // The close box during a job would pull the dialog from under it.
    if (m_druckt)
        return;
    // Escape, the close box and Abbruch all end here, so the check above covers each of them.
    QDialog::reject();
}
