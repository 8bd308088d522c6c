/*
 * Builds and loads the modal dialog that creates or changes a correction book. The constructor
 * first lays out four pages, one per kind (points, grades, BE parts, error parts), each with
 * title, date, count box, weighting panel and task grid. It then adds the fourteen key controls by
 * key index, sets the tab order, and only then loads, because loading fills and selects those
 * widgets. Loading reads the frame's Tag once and either starts a new book from the settings or
 * copies the handed-over book and locks the dialog to its kind. The event filter tracks the
 * focused field, takes a typed count when it is committed and sends Enter to a hidden default
 * button.
 */
#include "correction/kb_anlegen.h"

#include "core/bewertung.h"
#include "core/einstellungen.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/hilfsroutinen.h"
#include "core/werteformate.h"
#include "core/uhr.h"
#include "platform/fensterplatz.h"
#include "platform/flexgrid.h"
#include "platform/textplatz.h"
#include "platform/ulmexbindung.h"
#include "widgets/hilfetaste.h"
#include "widgets/reiterzeilen.h"
#include "widgets/updown.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// All geometry is given in twips and converted by twipsRechteck.
void platz(QWidget *w, int links, int oben, int breite, int hoehe)
{
    w->setGeometry(twipsRechteck(links, oben, breite, hoehe));
}

// Plain-text labels, so a caption is never read as rich text; their height is fixed at 240 twips.
QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite = 2400)
{
    auto *l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    platz(l, links, oben, breite, 240);
    return l;
}

// A spinner beside its box: only the arrows, and it leaves the focus where it is.
QSpinBox *aufab(QWidget *eltern, int links, int oben, int von, int bis)
{
    auto *s = new QSpinBox(eltern);
    // The range bounds the steps; its valueChanged is wired to write the number into the box
    // beside it.
    s->setRange(von, bis);
    s->setFocusPolicy(Qt::NoFocus);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    s->setKeyboardTracking(false);
    platz(s, links, oben, 300, 315);
    // The number stands in the box beside it.
    s->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; selection-color: transparent; }"));
    // A refused step shows a box; the press must not repeat behind it.
    druckbeisperrebeenden(s);
    return s;
}

// No button is auto-default, so Return never presses a visible button; Enter reaches Command3
// through the event filter instead. The icon is set only when a frame exists.
QPushButton *knopf(QWidget *eltern, const QString &text, const QString &tipp, int bild, int links, int oben,
                   int breite = 1100, int hoehe = 500)
{
    auto *k = new QPushButton(text, eltern);
    k->setToolTip(tipp);
    if (Rahmen *r = rahmen())
        k->setIcon(r->IL(bild));
    k->setAutoDefault(false);
    platz(k, links, oben, breite, hoehe);
    return k;
}

// Three rows, no fixed row and one fixed column, the label column of the task and key grids.
FlexGrid *gitterbauen(QWidget *eltern, int links, int oben, int breite, int hoehe)
{
    auto *g = new FlexGrid(eltern);
    g->setRows(3);
    g->setFixedRows(0);
    g->setFixedCols(1);
    platz(g, links, oben, breite, hoehe);
    return g;
}

} // namespace

// The order matters: the pages first, then the key controls placed on them, then the tab order
// over both, then loading, which needs every widget in place.
KB_Anlegen::KB_Anlegen(QWidget *parent) : QDialog(parent ? parent : rahmenfenster())
{
    setObjectName(QStringLiteral("KB_Anlegen"));
    // A title bar with a close button only, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(twipsRechteck(0, 0, 8580, 6360).size());
    seitenbauen();
    schluesselbauen();
    tabfolgesetzen();
    KB_Anlegen_Form_Load();
    // Every caption whole at the user's font; the grids keep their rows in
    // sight with room for a scroll bar below them, as they have at design.
    // The points and grades grids show the columns of six tasks whole, as
    // at design (the BE and error grids scroll their part columns); a date
    // shows whole as well, and so do the fixed entries of the part tabs' key
    // lists, as they do at design; the points page's narrower list shows its
    // hand entry whole (the built-in keys' names are cut there at design too;
    // its open list shows them whole).
    QHash<const QWidget *, QSize> mindestens;
    // The points and grades grids stay wide enough for six task columns, every grid stays tall
    // enough for all its rows, and each date box stays wide enough for a full date.
    for (int p = 0; p < seiten; ++p) {
        const FlexGrid *g = ue[size_t(p)];
        mindestens.insert(g, QSize(p < 2 ? rasterbreite(p, 6) : 0, g->ganzeHoehe(true)));
        mindestens.insert(Text4[size_t(p)], QSize(textfeldbreite(Text4[size_t(p)], QStringLiteral("00.00.0000")), 0));
    }
    for (const FlexGrid *g : nschema)
        mindestens.insert(g, QSize(0, g->ganzeHoehe(true)));
    // List widths are measured on the built-in key names, read into a separate Einstellungen with
    // empty names skipped, and headed by the hand entry.
    Einstellungen eingebaut;
    eingebauteschluesselladen(eingebaut);
    QStringList schluessel{QStringLiteral("Manuelle Verteilung")};
    for (const Schluesselvorlage &v : eingebaut.schluesselvorlagen)
        if (!v.name.isEmpty())
            schluessel << v.name;
    // The points and grades lists are measured on the hand entry alone, the BE part lists on all
    // keys, and the error part lists on the error steps.
    for (int i = 0; i < schluesselzahl; ++i) {
        const QStringList eintraege = i < 2 ? schluessel.mid(0, 1)
                                      : i < ersterFehlerschluessel ? schluessel : fehlerschritte();
        mindestens.insert(Combo1[size_t(i)], QSize(listenbreite(Combo1[size_t(i)], eintraege), 0));
    }
    QList<const QWidget *> fest{Kalender, Command3};
    for (const QLineEdit *e : Text5)
        fest << e;
    for (const QLineEdit *e : Text6)
        fest << e;
    textplatzschaffen(this, fest, mindestens);
    // Part tab rows exist only where reiterzeilenwonoetig made them; each is aligned again after
    // the text resize.
    for (Reiterzeilen *kopf : {SSTab2Kopf, SSTab3Kopf})
        if (kopf)
            kopf->angleichen();
    // Centred once more after textplatzschaffen has given the captions their room.
    fensterzentrieren(rahmenfenster(), this);
}

void KB_Anlegen::seitenbauen()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    platz(SSTab1, 60, 60, 8460, 6240);
    const std::array<QString, seiten> reiter{QStringLiteral("Punktekorrektur"), QStringLiteral("   Notenkorrektur"),
                                             QStringLiteral("  BE-Korrektur"), QStringLiteral("Fehlerkorrektur")};
    // Each page's finish button is stored through a pointer to its own member (Ok, OK2, OK3, OK4)
    // and wired to its own handler, so one loop builds all four pages.
    const std::array<QPushButton **, seiten> fertigknopf{&Ok, &OK2, &OK3, &OK4};
    const std::array<void (KB_Anlegen::*)(), seiten> fertigklick{
        &KB_Anlegen::KB_Anlegen_Ok_Click, &KB_Anlegen::KB_Anlegen_OK2_Click, &KB_Anlegen::KB_Anlegen_OK3_Click,
        &KB_Anlegen::KB_Anlegen_OK4_Click};
    for (int p = 0; p < seiten; ++p) {
        auto *seite = new QWidget;
        SSTab1->addTab(seite, reiter[size_t(p)]);
        beschriftung(seite, QStringLiteral("Bezeichnung der Arbeit"), 120, 100);
        text1[size_t(p)] = new QLineEdit(seite);
        text1[size_t(p)]->setToolTip(QStringLiteral("Bsp: 1. Schulaufgabe Physik"));
        platz(text1[size_t(p)], 120, 340, 4000, 315);
        beschriftung(seite, QStringLiteral("Datum"), 4300, 100, 1300);
        Text4[size_t(p)] = new QLineEdit(seite);
        Text4[size_t(p)]->setToolTip(QStringLiteral("Wann wurde die Arbeit geschrieben"));
        platz(Text4[size_t(p)], 4300, 340, 1300, 315);
        Datum[size_t(p)] = new QToolButton(seite);
        Datum[size_t(p)]->setToolTip(QStringLiteral("Kalender zeigen"));
        Datum[size_t(p)]->setFocusPolicy(Qt::NoFocus);
        platz(Datum[size_t(p)], 5620, 340, 330, 315);
        beschriftung(seite, QStringLiteral("Aufgabenzahl"), 6100, 100, 1500);
        Text2[size_t(p)] = new QLineEdit(seite);
        // Typed digits wait in the box until they are taken (Return, the
        // arrow keys, leaving the box): a count of two digits is no step.
        Text2[size_t(p)]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), Text2[size_t(p)]));
        Text2[size_t(p)]->setToolTip(QStringLiteral("Anzahl der Aufgaben eingeben"));
        platz(Text2[size_t(p)], 6100, 340, 600, 315);
        // The count spinner spans 1 to the kind's highest count.
        UpDown2[size_t(p)] = aufab(seite, 6700, 340, 1, hoechstanzahl(p));
        Check1[size_t(p)] = new QCheckBox(QStringLiteral("Musterlösung liegt bei"), seite);
        Check1[size_t(p)]->setToolTip(QStringLiteral("Wird eine Musterlösung mit abgegeben"));
        platz(Check1[size_t(p)], 120, 760, 3000, 300);
        Zwertung[size_t(p)] = knopf(seite, QStringLiteral("Zusatz"), QStringLiteral("Zusatzwertung eingeben"),
                                    knopfbild::Gewichte, 4300, 720, 1300, 400);
        beschriftung(seite, QStringLiteral("Spaltenüberschriften"), 120, 1150);
        ue[size_t(p)] = gitterbauen(seite, 120, 1390, 8100, 1060);
        // The task grid's cell editor starts hidden; when it loses the focus, the event filter
        // closes it through editorschliessen.
        Text5[size_t(p)] = new QLineEdit(seite);
        Text5[size_t(p)]->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(253, 250, 204); border: 0; }"));
        Text5[size_t(p)]->hide();

        // The weighting panel starts hidden. Its column box and weight box are read-only, so only
        // their spinners change them.
        QFrame *f = Frame4[size_t(p)] = new QFrame(seite);
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Raised);
        f->setAutoFillBackground(true);
        platz(f, 120, 850, 5600, 1000);
        beschriftung(f, QStringLiteral("Spalte"), 120, 120, 700);
        Text7[size_t(p)] = new QLineEdit(f);
        Text7[size_t(p)]->setReadOnly(true);
        Text7[size_t(p)]->setToolTip(QStringLiteral("Spalte wählen"));
        platz(Text7[size_t(p)], 120, 400, 500, 315);
        UpDown6[size_t(p)] = aufab(f, 620, 400, 1, hoechstanzahl(p));
        beschriftung(f, QStringLiteral("<- hat ->"), 1050, 430, 900);
        beschriftung(f, QStringLiteral("Wertung"), 2000, 120, 900);
        Text10[size_t(p)] = new QLineEdit(f);
        Text10[size_t(p)]->setReadOnly(true);
        Text10[size_t(p)]->setToolTip(QStringLiteral("Spaltenwertung"));
        platz(Text10[size_t(p)], 2000, 400, 500, 315);
        // Weights run from 1 to 6.
        UpDown5[size_t(p)] = aufab(f, 2500, 400, 1, 6);
        beschriftung(f, QStringLiteral("fach"), 2900, 430, 600);
        OK1[size_t(p)] = knopf(f, QStringLiteral("Fertig"), QStringLiteral("Mehrfachwertung beenden"), knopfbild::Ok,
                               3900, 300, 1400, 500);
        f->hide();

        Abbruch[size_t(p)] = knopf(seite, QString(), QStringLiteral("Vorgang abbrechen"), knopfbild::Abbruch, 5900, 5150);
        *fertigknopf[size_t(p)] = knopf(seite, QStringLiteral("Fertig"), QStringLiteral("Korrekturbuch anlegen"),
                                        knopfbild::Ok, 7100, 5150);

        connect(Abbruch[size_t(p)], &QPushButton::clicked, this, &KB_Anlegen::KB_Anlegen_Abbruch_Click);
        connect(*fertigknopf[size_t(p)], &QPushButton::clicked, this, fertigklick[size_t(p)]);
        connect(Datum[size_t(p)], &QToolButton::clicked, this, [this, p] { KB_Anlegen_Datum_Click(p); });
        // QLineEdit::setText clears isModified and typing sets it. Spinner steps and texts set by
        // the program therefore reach KB_Anlegen_Text2_Change at once, while typed digits do not.
        connect(Text2[size_t(p)], &QLineEdit::textChanged, this, [this, p] {
            if (!Text2[size_t(p)]->isModified())
                KB_Anlegen_Text2_Change(p);
        });
        // A spinner step writes the box with setText, so it counts as a program change under the
        // test above.
        connect(UpDown2[size_t(p)], &QSpinBox::valueChanged, this,
                [this, p](int wert) { Text2[size_t(p)]->setText(QString::number(wert)); });
        connect(Zwertung[size_t(p)], &QPushButton::clicked, this, [this, p] { KB_Anlegen_Zwertung_Click(p); });
        connect(OK1[size_t(p)], &QPushButton::clicked, this, [this, p] { KB_Anlegen_OK1_Click(p); });
        connect(Text7[size_t(p)], &QLineEdit::textChanged, this, [this, p] { KB_Anlegen_Text7_Change(p); });
        connect(Text10[size_t(p)], &QLineEdit::textChanged, this, [this, p] { KB_Anlegen_Text10_Change(p); });
        connect(UpDown6[size_t(p)], &QSpinBox::valueChanged, this,
                [this, p](int wert) { Text7[size_t(p)]->setText(QString::number(wert)); });
        connect(UpDown5[size_t(p)], &QSpinBox::valueChanged, this,
                [this, p](int wert) { Text10[size_t(p)]->setText(QString::number(wert)); });
        connect(ue[size_t(p)], &FlexGrid::KeyPress, this, [this, p](int taste) { KB_Anlegen_ue_KeyPress(p, taste); });
        connect(ue[size_t(p)], &FlexGrid::EnterCell, this, [this, p] { KB_Anlegen_ue_EnterCell(p); });
        connect(ue[size_t(p)], &FlexGrid::Click, this, [this, p] { KB_Anlegen_ue_Click(p); });
        // Moving the cursor by keys runs the same handler as a click.
        connect(ue[size_t(p)], &FlexGrid::RowColChange, this, [this, p] { KB_Anlegen_ue_Click(p); });
        connect(ue[size_t(p)], &FlexGrid::GotFocus, this, [this, p] { KB_Anlegen_ue_GotFocus(p); });
        // Only the points grid checks its sum when it loses the focus.
        connect(ue[size_t(p)], &FlexGrid::LostFocus, this, [this, p] {
            if (p == 0)
                summepruefen(0);
        });
        connect(Text5[size_t(p)], &QLineEdit::textChanged, this, [this, p] { KB_Anlegen_Text5_Change(p); });

        // Focus codes are 30 for the title, 40 the date, 70 the count, 10 the cell editor and 15
        // the task grid, each plus the page; on FocusIn the filter stores the code in fokuscode.
        fokusbeobachten(text1[size_t(p)], 30 + p);
        fokusbeobachten(Text4[size_t(p)], 40 + p);
        fokusbeobachten(Text2[size_t(p)], 70 + p);
        fokusbeobachten(Text5[size_t(p)], 10 + p);
        fokusbeobachten(ue[size_t(p)], 15 + p);
        // These two carry no focus code; the filter sees them only for Enter and Escape.
        for (QWidget *w : std::initializer_list<QWidget *>{Check1[size_t(p)], Zwertung[size_t(p)]})
            w->installEventFilter(this);
    }
    // The sum warning exists on the points page only and starts hidden.
    summe = new QLabel(QStringLiteral("Punktesumme und maximale Punktzahl stimmen nicht überein !"), SSTab1->widget(0));
    summe->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    platz(summe, 120, 4350, 8100, 300);
    summe->hide();

    // One hidden calendar serves all pages; KB_Anlegen_Datum_Click moves it beside the pressed
    // button.
    Kalender = new QCalendarWidget(this);
    Kalender->setGridVisible(true);
    Kalender->setGeometry(twipsRechteck(0, 0, 4000, 2900));
    Kalender->hide();
    connect(Kalender, &QCalendarWidget::clicked, this, &KB_Anlegen::KB_Anlegen_Kalender_DateClick);

    // The default button the user does not see: Enter reaches it through the event filter.
    Command3 = new QPushButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->hide();
    connect(Command3, &QPushButton::clicked, this, &KB_Anlegen::KB_Anlegen_Command3_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &KB_Anlegen::KB_Anlegen_SSTab1_Click);
    // The dialog filters its own events too, so Enter and Escape pressed anywhere in it pass the
    // same checks.
    installEventFilter(this);
}

void KB_Anlegen::schluesselbauen()
{
    // Points page and the hidden fields of the grades page.
    for (int i = 0; i < 2; ++i) {
        // The grades page gets the same maximum, key and grid controls, hidden, so indexes 0 to 7
        // of Text3, UpDown3 and Check2 all exist for the loops below.
        QWidget *seite = SSTab1->widget(i);
        Text3Label[size_t(i)] = beschriftung(seite, QStringLiteral("maximale Punktzahl"), 120, 2580, 1950);
        Text3[size_t(i)] = new QLineEdit(seite);
        Text3[size_t(i)]->setToolTip(QStringLiteral("Wieviele Punkte gibt es maximal"));
        platz(Text3[size_t(i)], 120, 2820, 800, 315);
        UpDown3[size_t(i)] = aufab(seite, 920, 2820, 0, 9999);
        auto *l = beschriftung(seite, QStringLiteral("Schlüssel"), 2200, 2580, 1500);
        if (i == 0)
            Label4 = l;
        else
            l->hide();
        Combo1[size_t(i)] = new QComboBox(seite);
        platz(Combo1[size_t(i)], 2200, 2820, 2800, 315);
        Check2[size_t(i)] = new QCheckBox(QStringLiteral("Nur ganzzahlige Notengrenzen"), seite);
        platz(Check2[size_t(i)], 5150, 2820, 3150, 315);
        nschema[size_t(i)] = gitterbauen(seite, 120, 3250, 8100, 1000);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Text3Label[1], Text3[1], UpDown3[1], Combo1[1], Check2[1],
                                                       nschema[1]})
        w->hide();
    Text3Label[1]->setObjectName(QStringLiteral("Text3Label1"));

    // BE parts and error parts on their inner tabs.
    for (int art = 2; art <= 3; ++art) {
        QTabWidget *&tabs = art == 2 ? SSTab2 : SSTab3;
        tabs = new QTabWidget(SSTab1->widget(art));
        tabs->setObjectName(art == 2 ? QStringLiteral("SSTab2") : QStringLiteral("SSTab3"));
        tabs->setToolTip(QStringLiteral("Teilaufgaben bearbeiten"));
        platz(tabs, 120, 2530, 8150, 2550);
        for (int p = 0; p < hoechstTeile; ++p) {
            auto *seite = new QWidget;
            tabs->addTab(seite, QStringLiteral("Teilaufgabe %1").arg(p + 1));
            // Part p maps to key index p + 2 on BE and p + ersterFehlerschluessel on errors.
            const int i = art == 2 ? p + 2 : p + ersterFehlerschluessel;
            int links = 120;
            // Only BE parts have a maximum box and a whole-number box, and their key label and
            // list move right to make room.
            if (art == 2) {
                Text3Label[size_t(i)] = beschriftung(seite, QStringLiteral("Maximale BE "), 120, 100, 1200);
                Text3[size_t(i)] = new QLineEdit(seite);
                platz(Text3[size_t(i)], 120, 340, 800, 315);
                UpDown3[size_t(i)] = aufab(seite, 920, 340, 0, 9999);
                Check2[size_t(i)] = new QCheckBox(QStringLiteral("Nur ganze BEs"), seite);
                platz(Check2[size_t(i)], 5100, 340, 2800, 315);
                links = 1400;
            }
            beschriftung(seite, QStringLiteral("Schlüssel"), links, 100, 1500);
            Combo1[size_t(i)] = new QComboBox(seite);
            platz(Combo1[size_t(i)], links, 340, 3500, 315);
            nschema[size_t(i)] = gitterbauen(seite, 120, 760, 7850, 1000);
        }
        (art == 2 ? SSTab2Kopf : SSTab3Kopf) = reiterzeilenwonoetig(tabs, 3);
    }

    for (int i = 0; i < schluesselzahl; ++i) {
        Combo1[size_t(i)]->setToolTip(QStringLiteral("Notenschlüssel auswählen"));
        connect(Combo1[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { KB_Anlegen_Combo1_Click(i); });
        // Each key grid gets a hidden cell editor on the grid's parent; schemapruefen checks it
        // when it loses the focus while shown.
        Text6[size_t(i)] = new QLineEdit(nschema[size_t(i)]->parentWidget());
        Text6[size_t(i)]->hide();
        connect(nschema[size_t(i)], &FlexGrid::Click, this, [this, i] { KB_Anlegen_nschema_Click(i); });
        connect(nschema[size_t(i)], &FlexGrid::GotFocus, this, [this, i] { KB_Anlegen_nschema_GotFocus(i); });
        connect(nschema[size_t(i)], &FlexGrid::KeyPress, this,
                [this, i](int taste) { KB_Anlegen_nschema_KeyPress(i, taste); });
        fokusbeobachten(nschema[size_t(i)], 200 + i);
        fokusbeobachten(Text6[size_t(i)], 100 + i);
        Combo1[size_t(i)]->installEventFilter(this);
        // The error lists get their steps once, here, each item holding its tenths as item data;
        // lists 0 to 7 are filled on load from the settings.
        if (i >= ersterFehlerschluessel) {
            const QStringList schritte = fehlerschritte();
            for (int s = 0; s < schritte.size(); ++s)
                Combo1[size_t(i)]->addItem(schritte[s], fehlerschrittzehntel(s));
        }
    }
    // Indexes 0 to 7 are the points, grades and BE keys, the only ones with a maximum box, spinner
    // and whole-number box.
    for (int i = 0; i < 8; ++i) {
        Check2[size_t(i)]->setToolTip(QStringLiteral("Notengrenzen sind ganzzahlig"));
        connect(Check2[size_t(i)], &QCheckBox::toggled, this, [this, i] { KB_Anlegen_Check2_Click(i); });
        connect(Text3[size_t(i)], &QLineEdit::textChanged, this, [this, i] { KB_Anlegen_Text3_Change(i); });
        connect(UpDown3[size_t(i)], &QSpinBox::valueChanged, this,
                [this, i](int wert) { Text3[size_t(i)]->setText(QString::number(wert)); });
        fokusbeobachten(Text3[size_t(i)], 60 + i);
        Check2[size_t(i)]->installEventFilter(this);
    }
}

void KB_Anlegen::tabfolgesetzen()
{
    // Each page from its top left down to its buttons; the key controls were
    // made after the buttons and would otherwise follow them.
    const std::array<QPushButton *, seiten> fertig{Ok, OK2, OK3, OK4};
    // Per key: the maximum box and the whole-number box only below the error keys, then the list,
    // the grid and its cell editor.
    const auto schluesselfelder = [this](QList<QWidget *> &folge, int i) {
        if (i < ersterFehlerschluessel)
            folge << Text3[size_t(i)];
        folge << Combo1[size_t(i)];
        if (i < ersterFehlerschluessel)
            folge << Check2[size_t(i)];
        folge << nschema[size_t(i)] << Text6[size_t(i)];
    };
    for (int p = 0; p < seiten; ++p) {
        QList<QWidget *> folge{text1[size_t(p)], Text4[size_t(p)], Text2[size_t(p)], Check1[size_t(p)],
                               Zwertung[size_t(p)], Text7[size_t(p)], Text10[size_t(p)], OK1[size_t(p)],
                               ue[size_t(p)], Text5[size_t(p)]};
        if (p < 2) {
            schluesselfelder(folge, p);
        } else {
            QTabWidget *teile = p == 2 ? SSTab2 : SSTab3;
            // Part tabs are reached through the row buttons where reiterzeilenwonoetig made them,
            // and otherwise through the tab widget's own bar.
            if (Reiterzeilen *kopf = p == 2 ? SSTab2Kopf : SSTab3Kopf)
                for (int t = 0; t < hoechstTeile; ++t)
                    folge << kopf->knopf(t);
            else
                folge << teile->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
            for (int t = 0; t < hoechstTeile; ++t)
                schluesselfelder(folge, (p == 2 ? 2 : ersterFehlerschluessel) + t);
        }
        folge << Abbruch[size_t(p)] << fertig[size_t(p)];
        // Chaining pairs sets the whole order: each call places folge[k] right after folge[k - 1].
        for (qsizetype k = 1; k < folge.size(); ++k)
            QWidget::setTabOrder(folge[k - 1], folge[k]);
    }
}

void KB_Anlegen::fokusbeobachten(QWidget *feld, int code)
{
    // Read back in eventFilter on FocusIn; fields without this property leave fokuscode unchanged.
    feld->setProperty("fokuscode", code);
    feld->installEventFilter(this);
}

void KB_Anlegen::KB_Anlegen_Form_Load()
{
    // ladend keeps KB_Anlegen_SSTab1_Click from moving the focus while the pages are filled.
    ladend = true;
    fensterzentrieren(rahmenfenster(), this);
    setWindowTitle(QStringLiteral("Korrekturbuch anlegen: ") + nbuebergabe.bezeichnung + QStringLiteral(" (") +
                   nbuebergabe.fach + u')');
    // Lists 0 to 7 start with the hand entry at position 0, followed by the settings' keys up to
    // the first nameless one, so position k means template k - 1, as grenzenberechnen expects.
    for (int i = 0; i < 8; ++i) {
        QComboBox *c = Combo1[size_t(i)];
        c->clear();
        c->addItem(QStringLiteral("Manuelle Verteilung"));
        for (const Schluesselvorlage &v : einstellungen.schluesselvorlagen) {
            if (v.name.isEmpty())
                break;
            c->addItem(v.name);
        }
    }
    // The mode is read once: another window's autosave may use the Tag while
    // the dialog is open.
    modus = rahmentag();
    // Any other Tag leaves the pages as they were built.
    if (modus == tagcode::NeuesBuch)
        neuladen();
    else if (modus == tagcode::KorrekturbuchAendern)
        aendernladen();
    // Built at 850 twips, the weighting panels sit at 720 from here on.
    for (int p = 0; p < seiten; ++p)
        platz(Frame4[size_t(p)], 120, 720, 5600, 1000);
    if (Rahmen *r = rahmen()) {
        for (int p = 0; p < seiten; ++p)
            Datum[size_t(p)]->setIcon(r->IL(knopfbild::Kalender));
    }
    // Help topics are 3125 plus the page index; KB_Anlegen_SSTab1_Click updates them on each page
    // change.
    hilfekontextsetzen(SSTab1, 3125 + SSTab1->currentIndex());
    hilfekontextsetzen(Kalender, 3125 + SSTab1->currentIndex());
    ladend = false;
}

void KB_Anlegen::neuladen()
{
    const Einstellungen &e = einstellungen;
    kb = neuesanlegebuch(nbuebergabe, e);
    const QString zahl = QString::number(e.KBuchAufgabenzahl);
    // Pages 0 to 3 each get a title, count, today's date and a first key; the part loops below set
    // keys 2 and 3 again as BE part keys.
    for (int i = 0; i < seiten; ++i) {
        Text3[size_t(i)]->setText(QString::number(e.KBuchStandardpunkte));
        text1[size_t(i)]->setText(QStringLiteral(" - ") + nbuebergabe.fach);
        boxsetzen(Text2[size_t(i)], zahl);
        Text4[size_t(i)]->setText(heute().toString(QStringLiteral("dd.MM.yyyy")));
        // Position 2 selects template 1 for point books, and position 1 selects template 0
        // otherwise.
        Combo1[size_t(i)]->setCurrentIndex(kb.punkte ? 2 : 1);
        if (i < 2)
            ueberschriften(i);
        grenzenberechnen(i);
        nschema[size_t(i)]->setRowCol(2, 1);
    }
    for (int k = 2; k <= 3; ++k) {
        // Part pages start with at most 6 parts; the enabled part tabs follow the count.
        boxsetzen(Text2[size_t(k)], e.KBuchAufgabenzahl >= 7 ? QStringLiteral("6") : zahl);
        teiltabssetzen(k, Text2[size_t(k)]->text().toInt());
    }
    for (int k = 2; k <= 7; ++k) {
        // BE parts start on position 3, that is template 2.
        Combo1[size_t(k)]->setCurrentIndex(3);
        Text3[size_t(k)]->setText(QString::number(e.KBuchStandardBE));
        grenzenberechnen(k);
    }
    for (int k = ersterFehlerschluessel; k < schluesselzahl; ++k) {
        // Error parts start on position 3, a step of 20 tenths, that is 2 errors.
        Combo1[size_t(k)]->setCurrentIndex(3);
        grenzenberechnen(k);
    }
    // The part grids are laid out only after their counts are set.
    ueberschriften(2);
    ueberschriften(3);
    SSTab1->setCurrentIndex(0);
}

void KB_Anlegen::aendernladen()
{
    // Changes are made on a copy of the handed-over book.
    kb = kbuebergabe;
    setWindowTitle(QStringLiteral("Korrekturbuch anlegen: ") + kb.bezeichnung + QStringLiteral(" (") + kb.fach +
                   u')');
    const int art = korrekturartlesen(kb);
    if (art == korrekturart::Unbekannt) {
        melden(QStringLiteral("Dieses Korrekturbuch hat eine unbekannte Art und kann nicht geändert werden."),
               QStringLiteral("Fehlermeldung"), meldung::Stopp);
        // A refused dialog clears its mode, marks itself refused and disables every page.
        modus.clear();
        m_abgewiesen = true;
        for (int p = 0; p < seiten; ++p)
            SSTab1->setTabEnabled(p, false);
        return;
    }
    const Aufgabenaufbau &a = kb.aufbau;
    text1[size_t(art)]->setText(kb.arbeit);
    Check1[size_t(art)]->setChecked(kb.musterloesung == 1);
    // A key that is used as it was stored; hand entry takes the stored bounds.
    auto schluessel = [this](int i, int teil) {
        // The stored key number is matched to a list position for index i and the book's date. Any
        // warning is shown before the list moves, and schema[i] is cleared before the grid is
        // built again.
        const Schluesselwahl w = schluesselzuordnen(kb.aufbau.teile[size_t(teil)].schluesselnr, i,
                                                    Combo1[size_t(i)]->count(), einstellungen.schluesselvorlagen,
                                                    kbuebergabe.datum);
        if (!w.warnung.isEmpty())
            melden(w.warnung, QStringLiteral("Warnung"), meldung::Stopp);
        Combo1[size_t(i)]->setCurrentIndex(w.position);
        schema[size_t(i)] = {};
        grenzenberechnen(i);
    };
    switch (art) {
    case 0:
        // Kinds 0 and 1 store count + 3 columns.
        boxsetzen(Text2[0], QString::number(a.spaltenzahl - 3));
        // The maximum box takes row 2 of the sum column at count - 2: 5 tasks give 8 columns and
        // the maximum of column 6. qMax keeps the index from going negative.
        Text3[0]->setText(a.maxpunkte[size_t(qMax(0, a.spaltenzahl - 2))]);
        schluessel(0, 0);
        break;
    case 1:
        boxsetzen(Text2[1], QString::number(a.spaltenzahl - 3));
        Text3[1]->setText(QStringLiteral("0"));
        // The grades page always uses position 1 with a maximum of 0.
        Combo1[1]->setCurrentIndex(1);
        grenzenberechnen(1);
        break;
    default: {
        boxsetzen(Text2[size_t(art)], QString::number(a.teilzahl));
        const int basis = art == 2 ? 2 : ersterFehlerschluessel;
        for (int k = 0; k < hoechstTeile; ++k) {
            const int i = basis + k;
            if (k < a.teilzahl) {
                if (art == 2) {
                    // Part k's maximum stands in column k + 1, and its whole-number box follows
                    // bit k of the sum column's weight.
                    Text3[size_t(i)]->setText(a.maxpunkte[size_t(k + 1)]);
                    Check2[size_t(i)]->setChecked(bitgesetzt(a.gewicht[size_t(qMax(0, a.spaltenzahl - 2))], k) != 0);
                }
                schluessel(i, k);
            } else {
                // Parts beyond the stored count get defaults: the standard BE with template 2 on
                // BE pages, or step position 2 (1.5 errors) on error pages.
                if (art == 2)
                    Text3[size_t(i)]->setText(QString::number(einstellungen.KBuchStandardBE));
                Combo1[size_t(i)]->setCurrentIndex(art == 2 ? 3 : 2);
                grenzenberechnen(i);
            }
        }
        teiltabssetzen(art, a.teilzahl);
        break;
    }
    }
    Text4[size_t(art)]->setText(datumText(kb.datum.date()));
    ueberschriften(art);
    kopfzeilenfuellen(art);
    // Only the book's own kind stays enabled, so the kind cannot change while editing.
    for (int p = 0; p < seiten; ++p)
        SSTab1->setTabEnabled(p, p == art);
    SSTab1->setCurrentIndex(art);
}

void KB_Anlegen::teiltabssetzen(int k, int n)
{
    // Tab t is enabled for t < n, so a count of 0 disables every part tab.
    QTabWidget *tabs = k == 2 ? SSTab2 : SSTab3;
    for (int t = 0; t < hoechstTeile; ++t)
        tabs->setTabEnabled(t, t <= n - 1);
    if (Reiterzeilen *kopf = k == 2 ? SSTab2Kopf : SSTab3Kopf)
        kopf->aktualisieren();
}

void KB_Anlegen::boxsetzen(QLineEdit *box, const QString &text)
{
    // The dialog sets the box without a step: its change handler does not
    // run. The box stays where it is, and keeps the keyboard when it has it.
    {
        const QSignalBlocker sperre(box);
        box->setText(text);
    }
    // The matching count spinner is set silently too, so its next step starts from the new count.
    for (int p = 0; p < seiten; ++p)
        if (box == Text2[size_t(p)]) {
            const QSignalBlocker sperre(UpDown2[size_t(p)]);
            UpDown2[size_t(p)]->setValue(text.toInt());
        }
}

void KB_Anlegen::kopfzeilenfuellen(int p)
{
    // Headings and maxima come column by column from kb.aufbau, never past
    // hoechstKorrekturspalten.
    Aufgabenraster &r = raster[size_t(p)];
    for (int c = 0; c < r.spaltenzahl() && c < hoechstKorrekturspalten; ++c) {
        r.spalten[c].text = {kb.aufbau.ueberschrift1[size_t(c)], kb.aufbau.ueberschrift2[size_t(c)],
                             kb.aufbau.maxpunkte[size_t(c)]};
    }
    rasterzeichnen(p);
    if (p == 0)
        summepruefen(0);
}

void KB_Anlegen::KB_Anlegen_Abbruch_Click() { beenden(tagcode::Abgebrochen); }

void KB_Anlegen::beenden(const QString &antwort)
{
    // The answer goes back through the frame's Tag; the dialog is accepted even on cancel.
    rahmentagsetzen(antwort);
    accept();
}

void KB_Anlegen::melden(const QString &text, const QString &titel, qint32 stil)
{
    // Message boxes are parented to the main frame window, not to the dialog.
    u_msgbox(text, stil, titel, rahmenfenster());
}

void KB_Anlegen::KB_Anlegen_Datum_Click(int p)
{
    // The calendar opens at the top left of the page's date button, mapped into dialog
    // coordinates.
    const QPoint ort = Datum[size_t(p)]->mapTo(this, QPoint(0, 0));
    Kalender->move(ort);
    const Gewandelt<QDateTime> d = datumLesen(Text4[size_t(p)]->text());
    // A box that holds no date opens the calendar on today.
    Kalender->setSelectedDate(d ? d.wert.date() : heute());
    Kalender->show();
    Kalender->raise();
    Kalender->setFocus();
}

void KB_Anlegen::KB_Anlegen_Kalender_DateClick()
{
    const int t = SSTab1->currentIndex();
    // The chosen date goes into the current page's date box, followed by a space, and the focus
    // moves on to the count box.
    Text4[size_t(t)]->setText(Kalender->selectedDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ');
    Kalender->hide();
    Text2[size_t(t)]->setFocus();
}

void KB_Anlegen::KB_Anlegen_SSTab1_Click()
{
    const int t = SSTab1->currentIndex();
    hilfekontextsetzen(SSTab1, 3125 + t);
    hilfekontextsetzen(Kalender, 3125 + t);
    // During loading, page changes leave the focus alone; a title box that is not visible is
    // skipped.
    if (!ladend && text1[size_t(t)]->isVisibleTo(this))
        text1[size_t(t)]->setFocus();
}

void KB_Anlegen::KB_Anlegen_Text2_LostFocus(int k)
{
    // A weight set meanwhile changes the sum of the maxima.
    if (k == 0)
        summepruefen(0);
}

void KB_Anlegen::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // Page 0 starts with the focus on its title box.
    if (SSTab1->currentIndex() == 0 && text1[0]->isVisibleTo(this))
        text1[0]->setFocus();
}

bool KB_Anlegen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    auto *feld = qobject_cast<QWidget *>(objekt);
    // FocusIn only records the field's code; a field without one keeps the last code.
    if (ereignis->type() == QEvent::FocusIn && feld) {
        const QVariant code = feld->property("fokuscode");
        if (code.isValid())
            fokuscode = quint8(code.toInt());
    } else if (ereignis->type() == QEvent::FocusOut && feld) {
        const auto grund = static_cast<QFocusEvent *>(ereignis)->reason();
        // Losing the focus to another window or a popup does not count as leaving: the cell
        // editors stay open and the count is not taken.
        const bool wechsel = grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason;
        for (int k = 0; k < seiten; ++k) {
            if (feld == Text5[size_t(k)] && wechsel)
                editorschliessen(k);
            if (feld == Text2[size_t(k)] && wechsel) {
                aufgabenzahluebernehmen(k);
                KB_Anlegen_Text2_LostFocus(k);
            }
        }
        // A key cell editor is checked only while it is shown.
        for (int i = 0; i < schluesselzahl; ++i)
            if (feld == Text6[size_t(i)] && wechsel && !Text6[size_t(i)]->isHidden())
                schemapruefen(i);
    } else if (ereignis->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        const bool eingabe = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
        const bool pfeil = taste->key() == Qt::Key_Up || taste->key() == Qt::Key_Down;
        for (int k = 0; k < seiten; ++k)
            if (feld == Text2[size_t(k)] && (eingabe || pfeil)) {
                aufgabenzahluebernehmen(k);
                // The arrow keys step the count as the spinner's arrows do.
                if (pfeil) {
                    UpDown2[size_t(k)]->stepBy(taste->key() == Qt::Key_Up ? 1 : -1);
                    return true;
                }
            }
        if (eingabe) {
            // The calendar keeps Return for itself.
            if (objekt == Kalender || (feld && Kalender->isAncestorOf(feld)))
                return false;
            // Any other Enter clicks the hidden Command3 and is consumed there.
            Command3->click();
            return true;
        }
        // Escape has no effect here: only the cancel buttons cancel.
        if (taste->key() == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}
