/*
 * Builds the modal options dialog, loads it from the global settings and reacts to the user's
 * edits until the dialog closes. The constructor builds every page through seitenbauen and the
 * page builders, then Form_Load copies the settings into the controls, and only then is m_laedt
 * cleared. Signals fired while loading are ignored because the printer handlers check m_laedt. The
 * dialog keeps its state in the widgets: per-button "Tag" and "Index" properties, the style
 * previews' "vordergrund"/"hintergrund" properties, their palettes and fonts, and the combo items'
 * data. The printer page briefly makes the chosen printer current, reads its fonts and papers, and
 * restores the previous printer before returning.
 */
#include "settings/optionen.h"

#include "core/globals.h"
#include "core/meldung.h"
#include "core/olefarbe.h"
#include "core/passwortspeicher.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "platform/druckerkatalog.h"
#include "platform/fensterplatz.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "printing/druckereinstellen.h"
#include "printing/druckerziel.h"
#include "settings/handheldinstallation.h"
#include "settings/optionenwerte.h"
#include "settings/schriftprobe.h"
#include "widgets/animation.h"
#include "widgets/fensterhilfen.h"
#include "widgets/hilfetaste.h"
#include "widgets/reiterwechsel.h"
#include "widgets/updown.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Help context numbers of the pages.
namespace hilfe {
// seitenbauen sets one of these numbers as each page's help context. hilfekontextaktualisieren
// also puts the number of the current page on the outer tabs and on the Ok and Abbruch buttons.
constexpr int Benutzer = 1101;
constexpr int Daten = 1102;
constexpr int Sicherheit = 1103;
constexpr int Druck = 1104;
constexpr int Notenbuch = 1105;
constexpr int Korrekturbuch = 1106;
constexpr int Allgemeines = 1107;
constexpr int Schluessel = 1108;
// PdaFrage applies while the safety question (Frame3) is visible to the dialog; PdaInstallation
// applies once it is hidden.
constexpr int PdaFrage = 1109;
constexpr int PdaInstallation = 1110;
} // namespace hilfe

// Shown in the password boxes while a password of the user's own is set:
// the stored password itself never is.
const QString passwortplatzhalter(8, u'*');

// Falls back to an empty icon when rahmen() gives null, so the buttons then show no picture
// instead of failing.
QIcon bild(int nummer) { return rahmen() ? rahmen()->IL(nummer) : QIcon(); }
// Same as bild, but takes the picture by its key name, which is converted from Latin-1.
QIcon symbol(const char *schluessel) { return rahmen() ? rahmen()->IC(QString::fromLatin1(schluessel)) : QIcon(); }

// The label belongs to eltern through Qt's parent ownership. The object name is only a tag:
// several builders give the same name to more than one widget.
QLabel *beschriftung(const QString &text, const char *name, QWidget *eltern)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Creates a T owned by eltern, names it and sets the tooltip only when one is given. Names are not
// unique: every radio of a group shares one (for example "Option5"), and so do both Combo4 boxes.
template <class T>
T *element(const char *name, QWidget *eltern, const QString &tipp = {})
{
    auto *w = new T(eltern);
    w->setObjectName(QString::fromLatin1(name));
    if (!tipp.isEmpty())
        w->setToolTip(tipp);
    return w;
}

QCheckBox *kontrollkaestchen(const char *name, const QString &text, QWidget *eltern)
{
    auto *c = element<QCheckBox>(name, eltern);
    c->setText(text);
    return c;
}

// setAutoDefault(false) keeps a focused push button from becoming the dialog's default, so Enter
// in a box does not press a button; the event filter handles Enter instead.
QPushButton *knopf(const char *name, const QString &text, const QString &tipp, QWidget *eltern)
{
    auto *k = element<QPushButton>(name, eltern, tipp);
    k->setText(text);
    k->setAutoDefault(false);
    return k;
}

// Number boxes are capped at 60 px wide, so they do not stretch across their grid column.
QLineEdit *zahlfeld(const char *name, QWidget *eltern, const QString &tipp = {})
{
    auto *t = element<QLineEdit>(name, eltern, tipp);
    t->setMaximumWidth(60);
    return t;
}

// The arrows beside a number box, sized for a form row; the focus stays in the box.
UpDown *zahlpfeile(QLineEdit *box, int min, int max, QWidget *eltern)
{
    auto *u = new UpDown(box, eltern);
    u->setMin(min);
    u->setMax(max);
    // Without focus, clicking an arrow never takes the focus from the box. The box's lost-focus
    // clamping (Text7_LostFocus, Text8_LostFocus) therefore does not run on each click.
    u->setFocusPolicy(Qt::NoFocus);
    u->setFixedSize(16, 22);
    return u;
}

// Turns the numbers into list texts in the same order, for example {8, 9, 10} into "8", "9", "10".
QStringList zahlentexte(std::initializer_list<int> zahlen)
{
    QStringList liste;
    for (int z : zahlen)
        liste << QString::number(z);
    return liste;
}

// findText gives -1 for a text the list lacks, so a stored value not on offer clears the
// selection. For example, size 15 against the 6 to 18 list leaves Combo4 with no current item.
void auswaehlen(QComboBox *box, const QString &text) { box->setCurrentIndex(box->findText(text, Qt::MatchExactly)); }

// The key grids are as wide as the design made them, or wider where the font
// needs it: each points column must show a bound such as "88,8" whole beside
// the room a cell keeps around its text.
int schluesselgitterbreite(const FlexGrid *g, const QFontMetrics &dialogschrift)
{
    // Room around a cell's text, in pixels, added to each points column.
    constexpr int zellrand = 7;
    const int spalte = QFontMetrics(g->font()).horizontalAdvance(QStringLiteral("88,8")) + zellrand;
    // The fixed first column is sized by the dialog font's "Punktee"; the other punktespalten - 1
    // columns each take spalte; every column adds one grid line, and the frame counts twice.
    // Example: frame 1, "Punktee" 50 px, spalte 31, 5 columns, lines of 1 px give 2 + 50 + 4*31 +
    // 5 = 181.
    const int noetig = 2 * g->frameWidth() + dialogschrift.horizontalAdvance(QStringLiteral("Punktee"))
                       + (punktespalten - 1) * spalte + punktespalten * g->GridLineWidth();
    // The wider of the design width (7815 twips converted to pixels) and the computed width wins,
    // so a grid never becomes narrower than designed.
    return std::max(twipsZuPixel(7815), noetig);
}

} // namespace

// The three function members hold the beep, the colour choice and the folder choice that the
// handlers call. farbdialog returns false and leaves the colour untouched when QColorDialog gives
// an invalid colour, which is what it returns on cancel.
Optionen::Optionen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , piepen([] { QApplication::beep(); })
    , farbdialog([](QWidget *owner, QColor &farbe) {
        const QColor gewaehlt = QColorDialog::getColor(farbe, owner);
        if (!gewaehlt.isValid())
            return false;
        farbe = gewaehlt;
        return true;
    })
    , ordnerdialog([](QWidget *owner, const QString &titel, const QString &start) {
        // The dialog starts at start. The result is whatever ordnerwaehlen leaves in pfad, and
        // Speicherort_Click treats a blank result as no choice.
        QString pfad = start;
        ordnerwaehlen(owner, titel, 1, pfad);
        return pfad;
    })
{
    setObjectName(QStringLiteral("Optionen"));
    setWindowTitle(QStringLiteral("Optionen"));
    setModal(true);
    // The pages must exist before Form_Load fills them. formliste::anmelden registers the dialog
    // under its name in between.
    seitenbauen();
    formliste::anmelden(this, QStringLiteral("Optionen"));
    Form_Load();
    // Combo1_Click and List1_Click act only from here on. The index changes that Form_Load causes
    // by filling the printer and font lists happen while m_laedt is still set, so those handlers
    // ignore them.
    m_laedt = false;
}

Optionen::~Optionen()
{
    Animation1->oeffnen(0);
    // Closing hands the focus on: no handler may run on a dialog half taken down.
    removeEventFilter(this);
    // findChildren is recursive, so the pages, the key editor inside Frame8 and every box in them
    // lose the filter, and their signals are blocked.
    for (QObject *o : findChildren<QObject *>()) {
        o->removeEventFilter(this);
        o->blockSignals(true);
    }
}

// ---- pages ---------------------------------------------------------------------

void Optionen::seitenbauen()
{
    auto *haupt = new QVBoxLayout(this);
    // A progress bar above the tabs, without text and hidden when built.
    pgb = element<QProgressBar>("pgb", this);
    pgb->setTextVisible(false);
    pgb->hide();
    haupt->addWidget(pgb);

    SSTab1 = element<QTabWidget>("SSTab1", this);
    // The order of addTab fixes the indexes that optionenseite names: Benutzer, Daten, Sicherheit,
    // Druck, then Allgemein and Pda on the outer tabs, and Notenbuch, Korrekturbuch, Allgemeines
    // on the inner ones. Reordering these calls without changing optionenseite would put help
    // numbers and setCurrentIndex on the wrong pages.
    SSTab1->addTab(benutzerseite(), QStringLiteral(" Benutzer"));
    SSTab1->addTab(datenseite(), QStringLiteral("   Daten Pfad"));
    SSTab1->addTab(sicherheitsseite(), QStringLiteral(" Sicherheit"));
    SSTab1->addTab(druckseite(), QStringLiteral("  Druck"));

    SSTab2 = element<QTabWidget>("SSTab2", this);
    SSTab2->addTab(notenbuchseite(), QStringLiteral("  Notenbuch"));
    SSTab2->addTab(korrekturbuchseite(), QStringLiteral("  Korrekturbuch"));
    SSTab2->addTab(allgemeinseite(), QStringLiteral("  Allgemeines"));
    // The inner tab widget is wrapped in a plain widget with its own margins and becomes the outer
    // page "Allgemein".
    auto *allgemein = new QWidget;
    auto *rand = new QVBoxLayout(allgemein);
    rand->addWidget(SSTab2);
    SSTab1->addTab(allgemein, QStringLiteral(" Allgemein"));
    SSTab1->addTab(handheldseite(), QStringLiteral("PDA"));
    haupt->addWidget(SSTab1, 1);

    auto *knoepfe = new QHBoxLayout;
    // Command3 is built hidden and never takes the focus; its click still goes to Command3_Click.
    Command3 = knopf("Command3", QStringLiteral("weiter"), {}, this);
    Command3->setFocusPolicy(Qt::NoFocus);
    Command3->hide();
    Ok = knopf("Ok", QStringLiteral("Fertig"), QStringLiteral("Eingaben speichern"), this);
    Abbruch = knopf("Abbruch", QStringLiteral("Abbruch"), QStringLiteral("Vorgang abbrechen"), this);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Ok);
    knoepfe->addWidget(Abbruch);
    haupt->addLayout(knoepfe);

    connect(Ok, &QPushButton::clicked, this, &Optionen::Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &Optionen::Abbruch_Click);
    connect(Command3, &QPushButton::clicked, this, &Optionen::Command3_Click);
    // The tab index is not used by SSTab1_Click or SSTab2_Click, so 0 is passed; both only refresh
    // the help context.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(0); });
    connect(SSTab2, &QTabWidget::currentChanged, this, [this] { SSTab2_Click(0); });

    // The pages carry their help topics; F1 finds the page around the focus.
    ::hilfekontextsetzen(SSTab1->widget(optionenseite::Benutzer), hilfe::Benutzer);
    ::hilfekontextsetzen(SSTab1->widget(optionenseite::Daten), hilfe::Daten);
    ::hilfekontextsetzen(SSTab1->widget(optionenseite::Sicherheit), hilfe::Sicherheit);
    ::hilfekontextsetzen(SSTab1->widget(optionenseite::Druck), hilfe::Druck);
    ::hilfekontextsetzen(SSTab2->widget(optionenseite::Notenbuch), hilfe::Notenbuch);
    ::hilfekontextsetzen(SSTab2->widget(optionenseite::Korrekturbuch), hilfe::Korrekturbuch);
    ::hilfekontextsetzen(SSTab2->widget(optionenseite::Allgemeines), hilfe::Allgemeines);
    ::hilfekontextsetzen(Frame8, hilfe::Schluessel);
    ::hilfekontextsetzen(pdaseite, hilfe::PdaFrage);

    // Every page by Ctrl+Tab, the inner ones of "Allgemein" on the way.
    reiterwechsel(SSTab1);

    // The style names of a page as wide as the widest of them, so that the
    // samples line up below each other; no name is cut.
    for (int i : {optionenseite::Notenbuch, optionenseite::Korrekturbuch}) {
        // All style-name labels of one inner page take the widest label's hint, with 90 px as the
        // least. Example: names 70, 84 and 110 px wide all become 110.
        const QList<QLabel *> namen = SSTab2->widget(i)->findChildren<QLabel *>(QStringLiteral("stilname"));
        int breite = 90;
        for (const QLabel *n : namen)
            breite = std::max(breite, n->sizeHint().width());
        for (QLabel *n : namen)
            n->setMinimumWidth(breite);
    }

    // Enter and the focus changes that the pages act on.
    installEventFilter(this);
    // Only widgets that exist at this moment get the filter, so every control of every page is
    // covered because all pages are built above.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // Its full size before it is centred over the main window, within the
    // work area: the pages may need more than the design's at a large font.
    QSize groesse = QSize(760, 600).expandedTo(minimumSizeHint());
    // Example: a minimum size hint of 820x580 expands 760x600 to 820x600. A work area of 1366x728
    // then leaves it unchanged, while one 700 px high cuts it to 820x700... bounded to 700 only if
    // the height exceeds it; a smaller screen shrinks the dialog to the work area.
    if (const QScreen *schirm = parentWidget() ? parentWidget()->screen() : screen())
        groesse = groesse.boundedTo(schirm->availableGeometry().size());
    resize(groesse);
}

QWidget *Optionen::benutzerseite()
{
    auto *s = new QWidget;
    auto *g = new QGridLayout(s);
    Label1 = beschriftung(QStringLiteral("Schule"), "Label1", s);
    text1 = element<QLineEdit>("text1", s, QStringLiteral("Name der Schule"));
    Label2 = beschriftung(QStringLiteral("Lehrkraft"), "Label2", s);
    Text2 = element<QLineEdit>("Text2", s, QStringLiteral("Name der Lehrkraft"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(text1, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Text2, 1, 1);
    // The stretch in the empty row 2 keeps both rows at the top; column 1 lets the boxes take the
    // width.
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);
    return s;
}

QWidget *Optionen::datenseite()
{
    auto *s = new QWidget;
    auto *v = new QVBoxLayout(s);
    Label4 = beschriftung(QStringLiteral("Eingestelltest Datenverzeichnis"), "Label4", s);
    Label5 = element<QLabel>("Label5", s, QStringLiteral("Eingestellter Datenpfad"));
    // Plain text shows a path containing '<' or '&' exactly as it is, and word wrap keeps a long
    // path inside the page.
    Label5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label5->setTextFormat(Qt::PlainText);
    Label5->setWordWrap(true);
    Speicherort = knopf("Speicherort", QStringLiteral("Speicherort wählen"),
                        QStringLiteral("Ordner für die Noten- und Korrekturbücher wählen"), s);
    v->addWidget(Label4);
    v->addWidget(Label5);
    v->addWidget(Speicherort, 0, Qt::AlignLeft);
    v->addStretch(1);
    connect(Speicherort, &QPushButton::clicked, this, &Optionen::Speicherort_Click);
    return s;
}

QWidget *Optionen::sicherheitsseite()
{
    auto *s = new QWidget;
    auto *g = new QGridLayout(s);
    Label6 = beschriftung(QStringLiteral("Passwort"), "Label6", s);
    Text5 = element<QLineEdit>("Text5", s, QStringLiteral("Passwort eingeben"));
    Label7 = beschriftung(QStringLiteral("Passwort wiederholen"), "Label7", s);
    Text6 = element<QLineEdit>("Text6", s, QStringLiteral("Passwort wiederholen"));
    for (QLineEdit *t : {Text5, Text6}) {
        t->setEchoMode(QLineEdit::Password);
        // A star for every character, whatever the style draws by default.
        t->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        // textEdited fires only on the user's typing, not on setText. The stars that Form_Load
        // puts in the boxes therefore do not count as a change of password.
        connect(t, &QLineEdit::textEdited, this, [this] { m_passwortgeaendert = true; });
    }
    g->addWidget(Label6, 0, 0);
    g->addWidget(Text5, 0, 1);
    g->addWidget(Label7, 1, 0);
    g->addWidget(Text6, 1, 1);
    g->setRowStretch(2, 1);
    // The stretch goes to the empty column 2, so the two password boxes keep their natural width.
    g->setColumnStretch(2, 1);
    return s;
}

QWidget *Optionen::druckseite()
{
    auto *s = new QWidget;
    auto *g = new QGridLayout(s);
    Combo1 = element<QComboBox>("Combo1", s, QStringLiteral("Drucker auswählen"));
    List1 = element<QListWidget>("List1", s, QStringLiteral("Druckerschrift auswählen"));
    Combo2 = element<QComboBox>("Combo2", s, QStringLiteral("Schriftgröße auswählen"));
    // Typed sizes are not added to the list; Combo2_LostFocus checks them against the printer
    // instead.
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->addItems(zahlentexte({8, 9, 10, 11, 12, 14, 16}));
    Combo5 = element<QComboBox>("Combo5", s);
    Combo5->addItems(zahlentexte({1, 2, 3, 4}));
    Combo6 = element<QComboBox>("Combo6", s);

    Frame1 = element<QGroupBox>("Frame1", s);
    Frame1->setTitle(QStringLiteral("Orientierung"));
    senkrecht = element<QToolButton>("senkrecht", Frame1, QStringLiteral("Hochformat"));
    waagrecht = element<QToolButton>("waagrecht", Frame1, QStringLiteral("Querformat"));
    senkrecht->setText(QStringLiteral("Hoch"));
    waagrecht->setText(QStringLiteral("Quer"));
    // The group's ids are 1 for portrait and 2 for landscape, and each button's "Tag" holds the
    // same number as text. Loading maps Orientation() == 1 to senkrecht and any other value to
    // waagrecht.
    m_orientierung = new QButtonGroup(this);
    auto *fl = new QHBoxLayout(Frame1);
    int id = 1;
    for (QToolButton *k : {senkrecht, waagrecht}) {
        k->setCheckable(true);
        k->setProperty("Tag", QString::number(id));
        m_orientierung->addButton(k, id++);
        fl->addWidget(k);
    }

    Frame10 = element<QGroupBox>("Frame10", s);
    Frame10->setTitle(QStringLiteral("Umschlaggröße"));
    // The ids 0 (A5) and 1 (A4) are the values of einstellungen.Umschlag that druckerseitefuellen
    // checks.
    m_option5 = new QButtonGroup(this);
    auto *ul = new QVBoxLayout(Frame10);
    const QStringList umschlaege{QStringLiteral("DIN A5"), QStringLiteral("DIN A4")};
    for (int i = 0; i < 2; ++i) {
        Option5[size_t(i)] = element<QRadioButton>("Option5", Frame10);
        Option5[size_t(i)]->setText(umschlaege[i]);
        m_option5->addButton(Option5[size_t(i)], i);
        ul->addWidget(Option5[size_t(i)]);
    }

    Frame6 = element<QGroupBox>("Frame6", s);
    Frame6->setTitle(QStringLiteral("Offset in cm"));
    // The offsets in cm; each edit runs through kommazahlfiltern, connected below.
    Text11 = zahlfeld("Text11", Frame6);
    Text12 = zahlfeld("Text12", Frame6);
    Command1 = knopf("Command1", QStringLiteral("Default"), {}, Frame6);
    auto *ol = new QGridLayout(Frame6);
    ol->addWidget(beschriftung(QStringLiteral("Links"), "Label41", Frame6), 0, 0);
    ol->addWidget(Text11, 0, 1);
    ol->addWidget(beschriftung(QStringLiteral("Oben"), "Label42", Frame6), 1, 0);
    ol->addWidget(Text12, 1, 1);
    ol->addWidget(Command1, 2, 0, 1, 2);

    Picture1 = element<Schriftprobe>("Picture1", s, QStringLiteral("Schriftvorschau"));
    Picture1->setMinimumHeight(90);

    g->addWidget(beschriftung(QStringLiteral("Drucker"), "Label8", s), 0, 0);
    g->addWidget(Combo1, 0, 1, 1, 3);
    g->addWidget(beschriftung(QStringLiteral("Druckerschriftart"), "Label9", s), 1, 0, Qt::AlignTop);
    // The font list spans rows 1 to 4 of column 1. Size, line width and paper sit in columns 2 and
    // 3 beside it, the three frames in row 4 below them, and the sample across the full width in
    // row 5.
    g->addWidget(List1, 1, 1, 4, 1);
    g->addWidget(beschriftung(QStringLiteral("Schriftgrösse"), "Label10", s), 1, 2);
    g->addWidget(Combo2, 1, 3);
    g->addWidget(beschriftung(QStringLiteral("Linienbreite"), "Label40", s), 2, 2);
    g->addWidget(Combo5, 2, 3);
    g->addWidget(beschriftung(QStringLiteral("Papiergröße"), "Label43", s), 3, 2);
    g->addWidget(Combo6, 3, 3);
    auto *rahmenzeile = new QHBoxLayout;
    rahmenzeile->addWidget(Frame1);
    rahmenzeile->addWidget(Frame10);
    rahmenzeile->addWidget(Frame6);
    g->addLayout(rahmenzeile, 4, 2, 1, 2);
    g->addWidget(Picture1, 5, 0, 1, 4);
    g->setColumnStretch(1, 1);

    // currentIndexChanged also fires on programmatic changes such as loading, which Combo1_Click
    // filters out. activated on Combo2 and Combo5 fires only when the user picks an item.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Optionen::Combo1_Click);
    connect(List1, &QListWidget::currentRowChanged, this, &Optionen::List1_Click);
    connect(Combo2, &QComboBox::activated, this, &Optionen::Combo2_Click);
    connect(Combo5, &QComboBox::activated, this, &Optionen::Combo5_Click);
    connect(Command1, &QPushButton::clicked, this, &Optionen::Command1_Click);
    for (QLineEdit *t : {Text11, Text12})
        connect(t, &QLineEdit::textEdited, this, [t] { eingabefiltern(t, kommazahlfiltern); });
    return s;
}

// Builds the row for display style i: a name label, a read-only "Muster" preview and five buttons.
// It stores the preview and buttons at index i of the 14-element arrays, so i must be 0 to 13. The
// pages use every index exactly once: 0 to 5 on Notenbuch, 6 to 8 on Korrekturbuch, 9 to 13 on
// Allgemeines.
QWidget *Optionen::stilzeile(int i, const QString &text)
{
    auto *z = new QWidget;
    auto *l = new QHBoxLayout(z);
    l->setContentsMargins(0, 0, 0, 0);
    auto *name = new QLabel(text, z);
    // As wide as the page's other style names (set once the page is built).
    name->setObjectName(QStringLiteral("stilname"));
    l->addWidget(name);
    QLineEdit *v = element<QLineEdit>("fvorschau", z, QStringLiteral("Beispiel für die Anzeige"));
    v->setText(QStringLiteral("Muster"));
    v->setReadOnly(true);
    v->setAlignment(Qt::AlignCenter);
    v->setFocusPolicy(Qt::NoFocus);
    v->setFixedWidth(80);
    // The preview carries its style index, as the buttons do below.
    v->setProperty("Index", i);
    fvorschau[size_t(i)] = v;
    l->addWidget(v);
    // One entry per button kind: the array slot to fill, the object name, the tooltip and the
    // handler taking the style index.
    struct Art {
        std::array<QToolButton *, 14> *feld;
        const char *name;
        QString tipp;
        void (Optionen::*handler)(int);
    };
    const std::array<Art, 5> arten{{
        {&bfarbe, "bfarbe", QStringLiteral("Hintergrundfarbe wählen"), &Optionen::bfarbe_Click},
        {&ffarbe, "ffarbe", QStringLiteral("Schriftfarbe wählen"), &Optionen::ffarbe_Click},
        {&bold, "bold", QStringLiteral("Fett ein/aus"), &Optionen::bold_Click},
        {&italic, "italic", QStringLiteral("Italic ein/aus"), &Optionen::italic_Click},
        {&underline, "underline", QStringLiteral("Unterstrichen ein/aus"), &Optionen::underline_Click},
    }};
    for (const Art &a : arten) {
        QToolButton *k = element<QToolButton>(a.name, z, a.tipp);
        k->setProperty("Index", i);
        (*a.feld)[size_t(i)] = k;
        l->addWidget(k);
        // i and the handler pointer are captured by value, so each button calls its own handler
        // with its own row's index, for example bold_Click(7) for the bold button of row 7.
        connect(k, &QToolButton::clicked, this, [this, i, h = a.handler] { (this->*h)(i); });
    }
    l->addStretch(1);
    return z;
}

QWidget *Optionen::notenbuchseite()
{
    auto *s = new QWidget;
    auto *h = new QHBoxLayout(s);
    auto *links = new QVBoxLayout;
    Check5 = kontrollkaestchen("Check5", QStringLiteral("Spaltenbreite automatisch anpassen"), s);
    links->addWidget(Check5);
    auto *richtung = new QHBoxLayout;
    richtung->addWidget(beschriftung(QStringLiteral("Standard Eingabe-\nrichtung"), "Label11", s));
    NBR = element<QToolButton>("NBR", s, QStringLiteral("Standardeingaberichtung einstellen"));
    NBR->setIconSize(QSize(24, 24));
    richtung->addWidget(NBR);
    richtung->addStretch(1);
    links->addLayout(richtung);
    auto *groesse = new QHBoxLayout;
    groesse->addWidget(beschriftung(QStringLiteral("Schriftgröße"), "Label22", s));
    // Filled with sizes only in Form_Load, where both Combo4 boxes get the same list.
    Combo4[0] = element<QComboBox>("Combo4", s);
    groesse->addWidget(Combo4[0]);
    groesse->addStretch(1);
    links->addLayout(groesse);

    Frame7 = element<QGroupBox>("Frame7", s);
    Frame7->setTitle(QStringLiteral("Notenberechnung"));
    auto *f7 = new QGridLayout(Frame7);
    Combo7 = element<QComboBox>("Combo7", Frame7);
    // The item index is the number of decimal places minus 1, for example "2" at index 1.
    Combo7->addItems(zahlentexte({1, 2, 3}));
    f7->addWidget(beschriftung(QStringLiteral("Nachkommastellen"), "Label44", Frame7), 0, 0);
    f7->addWidget(Combo7, 0, 1);
    // The ids 0 (runden) and 1 (abschneiden) are the values of NBRunden that Form_Load checks.
    m_option4 = new QButtonGroup(this);
    const QStringList runden{QStringLiteral("runden"), QStringLiteral("abschneiden")};
    for (int i = 0; i < 2; ++i) {
        Option4[size_t(i)] = element<QRadioButton>("Option4", Frame7);
        Option4[size_t(i)]->setText(runden[i]);
        m_option4->addButton(Option4[size_t(i)], i);
        f7->addWidget(Option4[size_t(i)], 1 + i, 0, 1, 2);
    }
    links->addWidget(Frame7);

    Frame2 = element<QGroupBox>("Frame2", s);
    Frame2->setTitle(QStringLiteral("Vorlesen"));
    auto *f2 = new QHBoxLayout(Frame2);
    m_option2 = new QButtonGroup(this);
    const QStringList stimmen{QStringLiteral("Vorleserin"), QStringLiteral("Vorleser")};
    for (int i = 0; i < 2; ++i) {
        Option2[size_t(i)] = element<QToolButton>("Option2", Frame2, stimmen[i]);
        Option2[size_t(i)]->setText(stimmen[i]);
        Option2[size_t(i)]->setCheckable(true);
        m_option2->addButton(Option2[size_t(i)], i);
        f2->addWidget(Option2[size_t(i)]);
    }
    // Hidden; Option2_Click keeps it checked exactly while the second voice (id 1) is chosen.
    Check9 = kontrollkaestchen("Check9", QString(), Frame2);
    Check9->hide();
    // idToggled fires for the button turned off as well as the one turned on, so only the one
    // turned on reaches Option2_Click.
    connect(m_option2, &QButtonGroup::idToggled, this, [this](int i, bool an) {
        if (an)
            Option2_Click(i);
    });
    links->addWidget(Frame2);
    Check16 = kontrollkaestchen("Check16", QStringLiteral("Noten ohne Frage überschreiben"), s);
    links->addWidget(Check16);
    links->addStretch(1);
    h->addLayout(links);

    auto *rechts = new QVBoxLayout;
    // Adds a bold heading and then one stilzeile per (style index, caption) pair.
    const auto gruppe = [&](const QString &titel, std::initializer_list<std::pair<int, QString>> zeilen) {
        auto *titelzeile = new QLabel(titel, s);
        QFont f = titelzeile->font();
        f.setBold(true);
        titelzeile->setFont(f);
        rechts->addWidget(titelzeile);
        for (const auto &[i, text] : zeilen)
            rechts->addWidget(stilzeile(i, text));
    };
    gruppe(QStringLiteral("Schriftlich und mündlich hervorheben"),
           {{0, QStringLiteral("Schriftlich")}, {1, QStringLiteral("Mündlich")}});
    // Indexes are not in page order: the poor oral grade uses style 5, and the overall grades use
    // 3 and 4.
    gruppe(QStringLiteral("Schlechte Noten hervorheben"),
           {{2, QStringLiteral("Schriftlich")}, {5, QStringLiteral("Mündlich")}});
    gruppe(QStringLiteral("Schlechte Gesamtnoten hervorheben"),
           {{3, QStringLiteral("schlecht")}, {4, QStringLiteral("sehr schlecht")}});
    rechts->addStretch(1);
    h->addLayout(rechts);

    connect(NBR, &QToolButton::clicked, this, &Optionen::NBR_Click);
    return s;
}

QWidget *Optionen::korrekturbuchseite()
{
    auto *s = new QWidget;
    auto *v = new QVBoxLayout(s);
    auto *oben = new QHBoxLayout;
    auto *g = new QGridLayout;
    Text7 = zahlfeld("Text7", s);
    // The arrows bound tasks to 1 to 50 and points and BE to 1 to 40. Text9 gets no arrows, so it
    // can hold -1, which means no tendency marks.
    UpDown1 = zahlpfeile(Text7, 1, 50, s);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    Text8 = zahlfeld("Text8", s);
    UpDown2 = zahlpfeile(Text8, 1, 40, s);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    Text10 = zahlfeld("Text10", s);
    UpDown3 = zahlpfeile(Text10, 1, 40, s);
    UpDown3->setObjectName(QStringLiteral("UpDown3"));
    Text9 = zahlfeld("Text9", s, QStringLiteral("Tendenzgrenze; -1 = keine Tendenzzeichen"));
    g->addWidget(beschriftung(QStringLiteral("Standardaufgabenzahl"), "Label17", s), 0, 0);
    g->addWidget(Text7, 0, 1);
    g->addWidget(UpDown1, 0, 2);
    g->addWidget(beschriftung(QStringLiteral("Standardpunktezahl"), "Label14", s), 1, 0);
    g->addWidget(Text8, 1, 1);
    g->addWidget(UpDown2, 1, 2);
    g->addWidget(beschriftung(QStringLiteral("StandardBE"), "Label35", s), 2, 0);
    g->addWidget(Text10, 2, 1);
    g->addWidget(UpDown3, 2, 2);
    g->addWidget(beschriftung(QStringLiteral("Tendenzgrenze "), "Label31", s), 3, 0);
    g->addWidget(Text9, 3, 1);
    g->addWidget(beschriftung(QStringLiteral("Standard Eingaberichtung"), "Label13", s), 4, 0);
    KBR = element<QToolButton>("KBR", s, QStringLiteral("Standardeingaberichtung einstellen"));
    KBR->setIconSize(QSize(24, 24));
    g->addWidget(KBR, 4, 1);
    g->addWidget(beschriftung(QStringLiteral("Schriftgröße"), "Label24", s), 5, 0);
    Combo4[1] = element<QComboBox>("Combo4", s);
    g->addWidget(Combo4[1], 5, 1, 1, 2);
    oben->addLayout(g);

    auto *checks = new QVBoxLayout;
    Check2 = kontrollkaestchen("Check2", QStringLiteral("Verteilung auch auf Notenliste"), s);
    Check3 = kontrollkaestchen("Check3", QStringLiteral("Spaltenbreite automatisch anpassen"), s);
    Check4 = kontrollkaestchen("Check4", QStringLiteral("Notentrenngrenze zur besseren Note"), s);
    Check10 = kontrollkaestchen("Check10", QStringLiteral("schlechte Noten im Schlüsseldruck rechts"), s);
    Check11 = kontrollkaestchen("Check11", QStringLiteral("Korrekturbuchauswahl alphabetisch sortiert"), s);
    Check12 = kontrollkaestchen("Check12", QStringLiteral("spezial aktiviert"), s);
    Check14 = kontrollkaestchen("Check14", QStringLiteral("realer Notenschnitt Kollegstufe"), s);
    for (QCheckBox *c : {Check2, Check3, Check4, Check10, Check11, Check12, Check14})
        checks->addWidget(c);
    nsch = knopf("nsch", QStringLiteral("Schlüssel"), QStringLiteral("Eigene Schlüssel bearbeiten"), s);
    checks->addWidget(nsch, 0, Qt::AlignLeft);
    checks->addStretch(1);
    oben->addLayout(checks);

    auto *stile = new QVBoxLayout;
    const auto titel = [&](const QString &text) {
        auto *l = new QLabel(text, s);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        stile->addWidget(l);
    };
    titel(QStringLiteral("Eingabefläche farbig strukturieren"));
    stile->addWidget(stilzeile(6, QStringLiteral("Eingabefeld")));
    titel(QStringLiteral("Schlechte Noten farbig markieren"));
    stile->addWidget(stilzeile(7, QStringLiteral("schlechte Note")));
    stile->addWidget(stilzeile(8, QStringLiteral("sehr schlechte Note")));
    // The styles below the boxes, not beside them: three columns side by
    // side would make the dialog wider than the main window at a large font.
    v->addLayout(oben);
    v->addLayout(stile);
    // The key editor takes the stretch only while visible; the hidden Frame8 hands it to the
    // addStretch below.
    v->addWidget(schluesseleditor(), 1);
    // While the editor is closed the boxes keep their places at the top.
    v->addStretch(1);

    connect(KBR, &QToolButton::clicked, this, &Optionen::KBR_Click);
    connect(nsch, &QPushButton::clicked, this, &Optionen::nsch_Click);
    return s;
}

QWidget *Optionen::schluesseleditor()
{
    // Frame8 is built without a parent and is owned by the Korrekturbuch page once
    // korrekturbuchseite adds it to that page's layout.
    Frame8 = element<QGroupBox>("Frame8", nullptr);
    auto *v = new QVBoxLayout(Frame8);
    auto *kopf = new QHBoxLayout;
    Label47 = beschriftung(QStringLiteral("eigene Schlüssel"), "Label47", Frame8);
    Combo9 = element<QComboBox>("Combo9", Frame8, QStringLiteral("Eigene Schlüssel"));
    Combo9->setEditable(true);
    Combo9->setInsertPolicy(QComboBox::NoInsert);
    // The box is also the name box of a new key: what is typed stays as typed.
    // Neither a completion nor leaving the box may switch to a key of a name
    // that begins alike or differs only in case; only choosing from the list does.
    Combo9->setCompleter(nullptr);
    disconnect(Combo9->lineEdit(), &QLineEdit::editingFinished, Combo9, nullptr);
    Combo9->setMinimumWidth(180);
    Label46 = beschriftung(QStringLiteral("Bewertungsgrenzen in Prozentwerten eingeben"), "Label46", Frame8);
    kopf->addWidget(Label47);
    kopf->addWidget(Combo9);
    kopf->addSpacing(20);
    kopf->addWidget(Label46);
    kopf->addStretch(1);
    v->addLayout(kopf);
    // Grid 0 has notenspalten columns and grid 1 punktespalten, each with 3 rows; the first row
    // and column are fixed headings.
    for (int i = 0; i < 2; ++i) {
        FlexGrid *g = element<FlexGrid>("ns", Frame8, QStringLiteral("Prozentuale Verteilung"));
        g->setProperty("Index", i);
        g->setRows(3);
        g->setFixedRows(1);
        g->setCols(i == 0 ? notenspalten : punktespalten);
        g->setFixedCols(1);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The height is both frame widths plus each row (converted from twips) and its grid line,
        // plus 1. Example: frame 1 and three rows of 17 px with 1-px lines give 2 + 3*18 + 1 = 57.
        int hoehe = 2 * g->frameWidth();
        for (int r = 0; r < 3; ++r)
            hoehe += twipsZuPixel(g->RowHeight(r)) + g->GridLineWidth();
        g->setFixedSize(schluesselgitterbreite(g, QFontMetrics(font())), hoehe + 1);
        g->hide();
        ns[size_t(i)] = g;
        v->addWidget(g);
        // A hidden, frameless cell editor owned by its grid, tagged with the same "Index" as the
        // grid, with a fixed OLE colour as its background.
        QLineEdit *t = element<QLineEdit>("Text4", g, QStringLiteral("Prozentwert eingeben"));
        t->setProperty("Index", i);
        t->setAlignment(Qt::AlignCenter);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, olefarbe(0x00C0FFFF));
        t->setPalette(p);
        t->setFrame(false);
        t->hide();
        Text4[size_t(i)] = t;
        // Each lambda passes the grid's index, so the ns_* handlers know which of the two grids
        // sent the signal.
        connect(g, &FlexGrid::Click, this, [this, i] { ns_Click(i); });
        connect(g, &FlexGrid::GotFocus, this, [this, i] { ns_GotFocus(i); });
        connect(g, &FlexGrid::KeyPress, this, [this, i](int zeichen) { ns_KeyPress(i, zeichen); });
        connect(g, &FlexGrid::RowColChange, this, [this, i] { ns_RowColChange(i); });
    }
    auto *fuss = new QHBoxLayout;
    Label45 = beschriftung(QStringLiteral("Letzte Änderung:"), "Label45", Frame8);
    Label48 = beschriftung(QString(), "Label48", Frame8);
    neu = knopf("neu", QStringLiteral("Neu"), QStringLiteral("Neuen Schlüssel anlegen"), Frame8);
    OK2 = knopf("OK2", QStringLiteral("Ändern"), QStringLiteral("Schlüssel hinzufügen oder ändern"), Frame8);
    // Changing and deleting start disabled; Form_Load enables OK2 once at least one own key was
    // loaded.
    OK2->setEnabled(false);
    raus = knopf("raus", QStringLiteral("Löschen"), QStringLiteral("Gewählten Schlüssel löschen"), Frame8);
    raus->setEnabled(false);
    Abbruch1 = knopf("Abbruch1", QStringLiteral("Abbruch"), QStringLiteral("Vorgang abbrechen"), Frame8);
    fuss->addWidget(Label45);
    fuss->addWidget(Label48);
    fuss->addStretch(1);
    for (QPushButton *k : {neu, OK2, raus, Abbruch1})
        fuss->addWidget(k);
    v->addLayout(fuss);
    v->addStretch(1);
    Frame8->hide();

    // Index -1 (a cleared box) is skipped, so only a real key is loaded.
    connect(Combo9, &QComboBox::currentIndexChanged, this, [this](int k) {
        if (k >= 0)
            Combo9_Click();
    });
    // Choosing the key already shown changes no index, yet drops the edits too.
    connect(Combo9, &QComboBox::activated, this, [this](int k) {
        if (k >= 0)
            Combo9_Click();
    });
    connect(neu, &QPushButton::clicked, this, &Optionen::neu_Click);
    connect(OK2, &QPushButton::clicked, this, &Optionen::OK2_Click);
    connect(raus, &QPushButton::clicked, this, &Optionen::raus_Click);
    connect(Abbruch1, &QPushButton::clicked, this, &Optionen::Abbruch1_Click);
    return Frame8;
}

QWidget *Optionen::allgemeinseite()
{
    auto *s = new QWidget;
    auto *h = new QHBoxLayout(s);
    auto *links = new QVBoxLayout;
    Check1 = kontrollkaestchen("Check1", QStringLiteral("Startmusik"), s);
    Check7 = kontrollkaestchen("Check7", QStringLiteral("Druckvorschau"), s);
    Check6 = kontrollkaestchen("Check6", QStringLiteral("Aktuellen Schülernamen markieren"), s);
    Check8 = kontrollkaestchen("Check8", QStringLiteral("Letzte Bücher automatisch laden"), s);
    Check15 = kontrollkaestchen("Check15", QStringLiteral("Updateprüfen"), s);
    for (QCheckBox *c : {Check1, Check7, Check6, Check8, Check15})
        links->addWidget(c);

    Frame9 = element<QGroupBox>("Frame9", s);
    Frame9->setTitle(QStringLiteral("Autospeichern"));
    auto *f9 = new QHBoxLayout(Frame9);
    Check13 = kontrollkaestchen("Check13", QStringLiteral("aktivieren"), Frame9);
    Text13 = zahlfeld("Text13", Frame9);
    // Read-only, so the autosave interval changes only through the arrows, between 1 and 60
    // minutes.
    Text13->setReadOnly(true);
    UpDown4 = zahlpfeile(Text13, 1, 60, Frame9);
    UpDown4->setObjectName(QStringLiteral("UpDown4"));
    f9->addWidget(Check13);
    f9->addWidget(beschriftung(QStringLiteral("Intervall"), "Label50", Frame9));
    f9->addWidget(Text13);
    f9->addWidget(UpDown4);
    f9->addWidget(beschriftung(QStringLiteral("Min"), "Label49", Frame9));
    f9->addStretch(1);
    links->addWidget(Frame9);

    auto *fachzeile = new QHBoxLayout;
    fachzeile->addWidget(beschriftung(QStringLiteral("Fächerkanon"), "Label16", s));
    Combo3 = element<QComboBox>("Combo3", s, QStringLiteral("Verfügbare Fächer"));
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Combo3->setMaxVisibleItems(20);
    fachzeile->addWidget(Combo3, 1);
    links->addLayout(fachzeile);
    Frame4 = element<QGroupBox>("Frame4", s);
    auto *f4 = new QVBoxLayout(Frame4);
    m_option1 = new QButtonGroup(this);
    // The checked id 0 to 2 becomes the item data of a subject added by Hinzu_Click, the same
    // field Form_Load fills from each subject's wertung.
    const QStringList wertungen{QStringLiteral("alle Noten gleich"), QStringLiteral("schriftlich/mündlich 1:1"),
                                QStringLiteral("schriftlich/mündlich 2:1")};
    const QStringList tipps{QStringLiteral("Fach hat nur mündliche Noten"),
                            QStringLiteral("Hauptfach mit nur zwei Schulaufgaben"),
                            QStringLiteral("Hauptfach mit mehr als zwei Schulaufgaben")};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = element<QRadioButton>("Option1", Frame4, tipps[i]);
        Option1[size_t(i)]->setText(wertungen[i]);
        m_option1->addButton(Option1[size_t(i)], i);
        f4->addWidget(Option1[size_t(i)]);
    }
    Hinzu = knopf("Hinzu", QStringLiteral("Hinzufügen"), QStringLiteral("Neues Fach in den Fächerkanon aufnehmen"), Frame4);
    f4->addWidget(Hinzu, 0, Qt::AlignLeft);
    links->addWidget(Frame4);
    links->addStretch(1);
    h->addLayout(links);

    auto *rechts = new QVBoxLayout;
    // Styles 9 to 13 are captioned "Wertung 2x" to "Wertung 6x" (i - 7).
    for (int i = 9; i <= 13; ++i) {
        QWidget *z = stilzeile(i, QStringLiteral("Wertung %1x").arg(i - 7));
        // The row's only QLabel is its name, which is renamed "Label34" here. This page is not
        // among those whose "stilname" labels seitenbauen widens.
        z->findChild<QLabel *>()->setObjectName(QStringLiteral("Label34"));
        rechts->addWidget(z);
    }
    rechts->addStretch(1);
    h->addLayout(rechts);

    connect(Combo3, &QComboBox::editTextChanged, this, &Optionen::Combo3_Change);
    connect(Hinzu, &QPushButton::clicked, this, &Optionen::Hinzu_Click);
    return s;
}

QWidget *Optionen::handheldseite()
{
    pdaseite = new QWidget;
    QWidget *s = pdaseite;
    auto *v = new QVBoxLayout(s);
    auto *zeile = new QHBoxLayout;
    Label36 = beschriftung(QStringLiteral("Programmverzeichnis auf dem PDA"), "Label36", s);
    Label38 = element<QLabel>("Label38", s, QStringLiteral("Programmverzeichnis"));
    Label38->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label38->setTextFormat(Qt::PlainText);
    Label38->setMinimumWidth(220);
    zeile->addWidget(Label36);
    zeile->addWidget(Label38);
    zeile->addStretch(1);
    v->addLayout(zeile);

    Frame3 = element<QGroupBox>("Frame3", s);
    Frame3->setTitle(QStringLiteral("Sicherheitsabfrage"));
    auto *f3 = new QHBoxLayout(Frame3);
    Label37 = beschriftung(
        QStringLiteral("Bitte diesen Vorgang nur starten, wenn der PDA mit dem Desktop verbunden ist und das "
                       "Aktualisieren der Daten mit Microsoft ActiveSync erfolgreich abgeschlossen wurde! Ein "
                       "Übertragungsversuch ohne diese Voraussetzungen kann zu einem Systemabsturz führen."),
        "Label37", Frame3);
    Label37->setWordWrap(true);
    OK1 = knopf("OK1", QStringLiteral("Beginnen"), QStringLiteral("Vorgang einleiten"), Frame3);
    f3->addWidget(Label37, 1);
    f3->addWidget(OK1, 0, Qt::AlignBottom);
    v->addWidget(Frame3);

    Frame5 = element<QGroupBox>("Frame5", s);
    Frame5->setTitle(QStringLiteral("Typ des PDAs auswählen - nur wichtig für Framework Installation"));
    // The device types stay disabled until something enables the frame; the two setup buttons
    // below are also built disabled.
    Frame5->setEnabled(false);
    auto *f5 = new QGridLayout(Frame5);
    m_option3 = new QButtonGroup(this);
    // Seven radios in columns of four, row i % 4 and column i / 4: type 5, for example, sits in
    // row 1 of column 1. The id is the type index into geraetetypen().
    for (int i = 0; i < 7; ++i) {
        Option3[size_t(i)] = element<QRadioButton>("Option3", Frame5, QStringLiteral("PDA Prozessortyp wählen"));
        Option3[size_t(i)]->setText(geraetetypen()[size_t(i)].name);
        m_option3->addButton(Option3[size_t(i)], i);
        f5->addWidget(Option3[size_t(i)], i % 4, i / 4);
    }
    v->addWidget(Frame5);

    auto *setup = new QHBoxLayout;
    const QStringList schritte{QStringLiteral("1. Schritt"), QStringLiteral("2. Schritt")};
    const QStringList tipps{QStringLiteral("Programm auf em PDA installieren"), QStringLiteral("Framework 3.5 installieren")};
    // Step 1 (the framework, PDA_Setup(1)) stands before step 2 (the program).
    for (int i : {1, 0}) {
        auto *spalte = new QVBoxLayout;
        Label39[size_t(1 - i)] = beschriftung(schritte[1 - i], "Label39", s);
        PDA_Setup[size_t(i)] = element<QToolButton>("PDA_Setup", s, tipps[i]);
        PDA_Setup[size_t(i)]->setEnabled(false);
        PDA_Setup[size_t(i)]->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        PDA_Setup[size_t(i)]->setIconSize(QSize(32, 32));
        PDA_Setup[size_t(i)]->setMinimumWidth(170);
        spalte->addWidget(Label39[size_t(1 - i)]);
        spalte->addWidget(PDA_Setup[size_t(i)]);
        spalte->addStretch(1);
        setup->addLayout(spalte);
    }
    Animation1 = element<Animation>("Animation1", s);
    Animation1->hide();
    setup->addWidget(Animation1);
    setup->addStretch(1);
    // Only there to take the focus after the search: not to be seen.
    dummy = knopf("dummy", QString(), {}, s);
    dummy->setFlat(true);
    dummy->setFixedSize(1, 1);
    dummy->setFocusPolicy(Qt::NoFocus);
    setup->addWidget(dummy, 0, Qt::AlignBottom);
    v->addLayout(setup);
    v->addStretch(1);

    connect(OK1, &QPushButton::clicked, this, &Optionen::OK1_Click);
    connect(m_option3, &QButtonGroup::idToggled, this, [this](int i, bool an) {
        if (an)
            Option3_Click(i);
    });
    // Each setup button passes its own index, which is the step number of setupschritt.
    for (int i : {0, 1})
        connect(PDA_Setup[size_t(i)], &QToolButton::clicked, this, [this, i] { PDA_Setup_Click(i); });
    return s;
}

// ---- loading -------------------------------------------------------------------

void Optionen::Form_Load()
{
    const Einstellungen &e = einstellungen;
    // Centred over the main frame window before any content is set.
    fensterzentrieren(rahmenfenster(), this);

    // The printer page is filled only when there is a standard printer; without one its tab is
    // disabled and stays empty.
    if (!standarddrucker.isEmpty())
        druckerseitefuellen();
    SSTab1->setTabEnabled(optionenseite::Druck, !standarddrucker.isEmpty());

    text1->setText(e.Schule);
    Text2->setText(e.Name);
    Label5->setText(e.Daten);
    Label38->setText(e.Programmverzeichnis);

    // The stored password stays unseen: a set one shows as a row of stars,
    // which "Fertig" keeps unless the user types into a box.
    m_standardpasswort = standardpasswort();
    const bool gesetzt = passwortgesetzt(e.Passwort, m_standardpasswort);
    Text5->setText(gesetzt ? passwortplatzhalter : QString());
    Text6->setText(Text5->text());
    // Reset after the setText calls as well, so loading never counts as editing.
    m_passwortgeaendert = false;

    // The stored flags are integers: only 1 checks a box, so any other value leaves it unchecked.
    Check1->setChecked(e.Startmusik == 1);
    Check7->setChecked(e.Druckvorschau == 1);
    Check2->setChecked(e.KBuchverteilung == 1);
    Check3->setChecked(e.KBuchSpaltenbreite == 1);
    Check4->setChecked(e.KTrenngrenze == 1);
    Check14->setChecked(e.KBRealerNotenschnitt == 1);
    Check15->setChecked(e.Updatepruefen);

    Text7->setText(zahlText(qint64(e.KBuchAufgabenzahl)));
    Text8->setText(zahlText(qint64(e.KBuchStandardpunkte)));
    Text9->setText(zahlText(e.KBuchTendenz));

    Check13->setChecked(e.Autospeichern);
    Check16->setChecked(e.Ueberschreiben);
    Text13->setText(zahlText(qint64(e.Speicherintervall)));

    Text10->setText(zahlText(qint64(e.KBuchStandardBE)));
    // The direction travels as text in "Tag"; richtungsbild shows its picture.
    KBR->setProperty("Tag", QString::number(e.KBuchEingaberichtung));
    richtungsbild(KBR);

    Check5->setChecked(e.NBuchSpaltenbreite == 1);
    Check6->setChecked(e.NBZeilemarkieren == 1);
    Check8->setChecked(e.NBuchAutoload == 1);
    Check10->setChecked(e.KBuchSchlechteNotenRechts == 1);
    Check11->setChecked(e.KBSortierung == 1);
    Check12->setChecked(e.KBEingabespezial == 1);

    NBR->setProperty("Tag", QString::number(e.NBuchEingaberichtung));
    richtungsbild(NBR);

    // Values outside what a control offers leave it without a selection.
    Combo7->setCurrentIndex(e.NBNachkommastellen >= 1 && e.NBNachkommastellen <= 3 ? e.NBNachkommastellen - 1 : -1);
    // 0 checks "runden" and 1 "abschneiden"; a larger value checks neither.
    if (e.NBRunden <= 1)
        Option4[e.NBRunden]->setChecked(true);

    // Both font-size boxes get 6 to 18, missing 15 and 17. A stored size outside the list leaves
    // the box with no selection, via auswaehlen.
    for (QComboBox *c : Combo4)
        c->addItems(zahlentexte({6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18}));
    auswaehlen(Combo4[0], zahlText(qint64(e.NBuchSchriftgr)));
    auswaehlen(Combo4[1], zahlText(qint64(e.KBuchSchriftgr)));

    // Bounded both by the stored count and by the array's size, so a count larger than the array
    // reads no further. Each item keeps its wertung as data.
    for (int i = 0; i < e.faecher.anzahl && i < int(e.faecher.faecher.size()); ++i)
        Combo3->addItem(e.faecher.faecher[size_t(i)].fach, int(e.faecher.faecher[size_t(i)].wertung));
    // No subject is current and the edit text is empty, so typing starts a new name.
    Combo3->setCurrentIndex(-1);
    Combo3->setEditText(QString());

    // The stored OLE colour values go into the preview's properties as well as its palette; the
    // colour handlers update both together.
    for (int i = 0; i < 14; ++i) {
        const Zellstil &z = e.farben[size_t(i)];
        QLineEdit *v = fvorschau[size_t(i)];
        v->setProperty("vordergrund", z.vordergrund);
        v->setProperty("hintergrund", z.hintergrund);
        QPalette p = v->palette();
        p.setColor(QPalette::Base, olefarbe(z.hintergrund));
        p.setColor(QPalette::Text, olefarbe(z.vordergrund));
        v->setPalette(p);
        QFont f = v->font();
        f.setBold(z.fett);
        f.setItalic(z.kursiv);
        f.setUnderline(z.unterstrichen);
        v->setFont(f);
        bfarbe[size_t(i)]->setIcon(bild(knopfbild::Hintergrundfarbe));
        ffarbe[size_t(i)]->setIcon(bild(knopfbild::Schriftfarbe));
        bold[size_t(i)]->setIcon(bild(knopfbild::Fett));
        italic[size_t(i)]->setIcon(bild(knopfbild::Kursiv));
        underline[size_t(i)]->setIcon(bild(knopfbild::Unterstrichen));
    }

    // The own keys up to the first without a name.
    for (int i = 6; i <= 15; ++i) {
        const Schluesselvorlage &v = e.schluesselvorlagen[size_t(i)];
        if (v.name.isEmpty())
            break;
        eigeneschluessel[size_t(i - 6)] = v;
        Combo9->addItem(v.name);
    }
    // The first addItem on an empty QComboBox already made item 0 current, so setCurrentIndex(0)
    // may change nothing; the direct call makes sure the first key is shown.
    if (Combo9->count() > 0) {
        Combo9->setCurrentIndex(0);
        Combo9_Click();
        OK2->setEnabled(true);
    } else {
        // With no own keys the box is disabled and OK2 stays disabled.
        Combo9->setEnabled(false);
    }

    // Adding a subject waits for a name: Combo3_Change enables the button and the weightings while
    // the box has text; "alle Noten gleich" is the default.
    Hinzu->setEnabled(false);
    for (QRadioButton *o : Option1)
        o->setEnabled(false);
    Option1[0]->setChecked(true);

    if (e.NBuchLeser <= 1)
        Option2[e.NBuchLeser]->setChecked(true);

    // The animation plays only if it could be opened.
    if (Animation1->oeffnen(Animation::download))
        Animation1->abspielen();

    Ok->setIcon(bild(knopfbild::Ok));
    OK1->setIcon(bild(knopfbild::Ok));
    OK2->setIcon(bild(knopfbild::Ok));
    Abbruch->setIcon(bild(knopfbild::Abbruch));
    Abbruch1->setIcon(bild(knopfbild::Abbruch));
    Hinzu->setIcon(bild(knopfbild::Hinzufuegen));
    nsch->setIcon(bild(knopfbild::Schluessel));
    raus->setIcon(bild(knopfbild::Loeschen));
    neu->setIcon(bild(knopfbild::Neu));
    Speicherort->setIcon(symbol(symbolbild::Speicherort));
    for (QToolButton *k : PDA_Setup) {
        QIcon bild;
        // A separate Disabled pixmap, so a disabled step shows the grey picture.
        bild.addPixmap(symbol(symbolbild::Pda).pixmap(32, 32), QIcon::Normal);
        bild.addPixmap(symbol(symbolbild::PdaGrau).pixmap(32, 32), QIcon::Disabled);
        k->setIcon(bild);
    }
    PDA_Setup[0]->setText(QStringLiteral("Programm Setup\n "));
    PDA_Setup[1]->setText(QStringLiteral("Compact Framework 3.5 Setup"));
    // Both steps look alike, side by side.
    const QSize setupgroesse = PDA_Setup[0]->sizeHint().expandedTo(PDA_Setup[1]->sizeHint());
    for (QToolButton *k : PDA_Setup)
        k->setMinimumSize(setupgroesse);

    // Opening always starts on "Benutzer" and "Notenbuch"; the help context is then set for them
    // before the focus goes to the school box.
    SSTab1->setCurrentIndex(optionenseite::Benutzer);
    SSTab2->setCurrentIndex(optionenseite::Notenbuch);
    hilfekontextaktualisieren();
    text1->setFocus();
}

void Optionen::druckerseitefuellen()
{
    Druckerziel &p = Printer();
    // The printer that was current on opening; its name is the one looked for in the printer list,
    // and its font list is read.
    startdrucker = p.DeviceName();
    const Einstellungen &e = einstellungen;

    int treffer = -1;
    // If the current printer is not in the catalogue, treffer stays -1 and the box shows no
    // printer.
    for (const QString &name : druckerkatalog().druckernamen()) {
        Combo1->addItem(name);
        if (name == startdrucker)
            treffer = Combo1->count() - 1;
    }
    Combo1->setCurrentIndex(treffer);

    // A font the printer lacks selects none, so that "Fertig" keeps the stored
    // one instead of the printer's first.
    const QStringList schriften = druckerkatalog().schriften(startdrucker);
    int gemerkt = -1;
    for (int i = 0; i < schriften.size(); ++i) {
        List1->addItem(schriften[i]);
        if (schriften[i] == p.FontName())
            gemerkt = i;
    }
    List1->setCurrentRow(gemerkt);

    // 0 checks A5 and 1 checks A4; a larger value checks neither.
    if (e.Umschlag <= 1)
        Option5[e.Umschlag]->setChecked(true);

    papierlistefuellen();

    // Line widths 1 to 4 map to indexes 0 to 3; any other width selects none.
    Combo5->setCurrentIndex(p.DrawWidth >= 1 && p.DrawWidth <= 4 ? p.DrawWidth - 1 : -1);
    // A size that cint cannot convert leaves the size box empty.
    const Gewandelt<qint16> groesse = cint(p.FontSize());
    Combo2->setEditText(groesse ? zahlText(qint64(groesse.wert)) : QString());
    (p.Orientation() == 1 ? senkrecht : waagrecht)->setChecked(true);
    macheschriftprobe();
    // The offsets are shown with one decimal place, from the stored settings rather than the
    // printer.
    Text11->setText(formatieren(e.drucker.Links, QStringLiteral("0.0")));
    Text12->setText(formatieren(e.drucker.Oben, QStringLiteral("0.0")));
}

void Optionen::papierlistefuellen()
{
    // The list is cleared first, so a refill for another printer replaces the papers instead of
    // adding to them. Each item's data is its paper code.
    Papierliste papiere;
    papierlisteholen(papiere);
    Combo6->clear();
    for (int i = 0; i < papiere.anzahl; ++i)
        Combo6->addItem(papiere.papiere[size_t(i)].name, int(papiere.papiere[size_t(i)].code));
    // The saved code stands for its plain size, not for a variant of it.
    Combo6->setCurrentIndex(papiereintrag(papiere, einstellungen.drucker.Papier));
}

void Optionen::macheschriftprobe()
{
    // A size text that does not read as a positive number gives 0. The line width is the index
    // plus 1, so no selection (-1) gives 0.
    const Gewandelt<float> groesse = singleLesen(Combo2->currentText());
    Picture1->zeichnen(List1->currentItem() ? List1->currentItem()->text() : QString(),
                       groesse && groesse.wert > 0 ? groesse.wert : 0, Combo5->currentIndex() + 1);
}

void Optionen::richtungsbild(QToolButton *knopf)
{
    // "1" shows the right arrow and "2" the down arrow.
    const QString tag = knopf->property("Tag").toString();
    // Another stored direction shows no picture until the user chooses one.
    knopf->setIcon(tag == u"1"   ? symbol(symbolbild::Rechts)
                   : tag == u"2" ? symbol(symbolbild::Unten)
                                 : QIcon());
}

// ---- help context --------------------------------------------------------------

void Optionen::SSTab1_Click(int) { hilfekontextaktualisieren(); }

void Optionen::SSTab2_Click(int) { hilfekontextaktualisieren(); }

// Finds the help number of the visible page, puts it on the outer tabs, Ok and Abbruch, and also
// on the inner tabs when "Allgemein" is shown. An index with no case returns without changing
// anything. The Korrekturbuch page gives the key help while Frame8 is visible.
void Optionen::hilfekontextaktualisieren()
{
    int nummer = 0;
    switch (SSTab1->currentIndex()) {
    case optionenseite::Benutzer: nummer = hilfe::Benutzer; break;
    case optionenseite::Daten: nummer = hilfe::Daten; break;
    case optionenseite::Sicherheit: nummer = hilfe::Sicherheit; break;
    case optionenseite::Druck: nummer = hilfe::Druck; break;
    case optionenseite::Allgemein:
        switch (SSTab2->currentIndex()) {
        case optionenseite::Notenbuch: nummer = hilfe::Notenbuch; break;
        case optionenseite::Korrekturbuch: nummer = Frame8->isVisibleTo(this) ? hilfe::Schluessel : hilfe::Korrekturbuch; break;
        case optionenseite::Allgemeines: nummer = hilfe::Allgemeines; break;
        default: return;
        }
        ::hilfekontextsetzen(SSTab2, nummer);
        break;
    case optionenseite::Pda: nummer = Frame3->isVisibleTo(this) ? hilfe::PdaFrage : hilfe::PdaInstallation; break;
    default: return;
    }
    ::hilfekontextsetzen(SSTab1, nummer);
    ::hilfekontextsetzen(Ok, nummer);
    ::hilfekontextsetzen(Abbruch, nummer);
}

// ---- printer page --------------------------------------------------------------

void Optionen::Combo1_Click()
{
    // Ignored while loading, while the printer page is not shown, and when no printer is selected.
    if (m_laedt || !Combo1->isVisible() || Combo1->currentIndex() < 0)
        return;
    // The wait cursor stays for the whole switch and ends when sanduhr goes out of scope.
    Sanduhr sanduhr;
    const Einstellungen &e = einstellungen;
    Druckerziel &p = Printer();
    // Orientation and line width stay those of the printer the program prints
    // on; read before the switch, which would hand the job's paper to the
    // chosen printer.
    (p.Orientation() == 1 ? senkrecht : waagrecht)->setChecked(true);
    Combo5->setCurrentIndex(p.DrawWidth >= 1 && p.DrawWidth <= 4 ? p.DrawWidth - 1 : -1);
    // The current printer as it was chosen, also one not installed now.
    const QString vorher = aktuellerdrucker();
    const QString gewaehlt = druckerkatalog().druckernamen().value(Combo1->currentIndex());
    aktuellendruckersetzen(gewaehlt);

    List1->clear();
    // The loop keeps overwriting treffer, so if the name occurs twice the later row is chosen; no
    // match selects no font.
    int treffer = -1; // the last font of the saved name
    const QStringList schriften = druckerkatalog().schriften(gewaehlt);
    for (int i = 0; i < schriften.size(); ++i) {
        List1->addItem(schriften[i]);
        if (schriften[i] == e.drucker.Font)
            treffer = i;
    }
    List1->setCurrentRow(treffer);
    // The catalogue gives the size for the chosen printer and font, starting from the current
    // printer's size; cint failing empties the box.
    const Gewandelt<qint16> groesse =
        cint(druckerkatalog().schriftgroesse(gewaehlt, List1->currentItem() ? List1->currentItem()->text() : QString(),
                                             p.FontSize()));
    Combo2->setEditText(groesse ? zahlText(qint64(groesse.wert)) : QString());

    papierlistefuellen();

    aktuellendruckersetzen(vorher);
    macheschriftprobe();
}

void Optionen::List1_Click()
{
    if (!m_laedt && List1->isVisible())
        macheschriftprobe();
}

void Optionen::Combo2_Click()
{
    // Handing the focus to the preview ends editing in the size box.
    if (Combo2->isVisible())
        Picture1->setFocus();
}

void Optionen::Combo2_LostFocus()
{
    // Example: "abc" or "0" puts back m_groessevorher. "11" is passed through the catalogue for
    // the selected printer and font, and the size it gives, rounded by cint, is shown and
    // remembered for the next bad entry.
    const Gewandelt<float> wunsch = singleLesen(Combo2->currentText());
    if (!wunsch || wunsch.wert <= 0) {
        // Not a size: the box shows the one it had before.
        Combo2->setEditText(m_groessevorher);
        return;
    }
    const QString drucker = druckerkatalog().druckernamen().value(Combo1->currentIndex());
    const QString schrift = List1->currentItem() ? List1->currentItem()->text() : QString();
    const Gewandelt<qint16> genommen = cint(druckerkatalog().schriftgroesse(drucker, schrift, wunsch.wert));
    if (genommen)
        Combo2->setEditText(zahlText(qint64(genommen.wert)));
    m_groessevorher = Combo2->currentText();
    macheschriftprobe();
}

void Optionen::Combo5_Click()
{
    // Only when the printer page is shown; the focus leaves the box before the sample is redrawn.
    if (!Combo5->isVisible())
        return;
    Picture1->setFocus();
    macheschriftprobe();
}

void Optionen::Command1_Click()
{
    // The default offsets, written with a decimal comma.
    Text11->setText(QStringLiteral("1,0"));
    Text12->setText(QStringLiteral("0,7"));
}

// ---- entry directions and bounded boxes -------------------------------------------

void Optionen::NBR_Click()
{
    // (Tag & 1) + 1 flips between the two directions: 1 gives 2, 2 gives 1, and an unset or 0 Tag
    // gives 1.
    NBR->setProperty("Tag", QString::number((NBR->property("Tag").toInt() & 1) + 1));
    richtungsbild(NBR);
}

void Optionen::KBR_Click()
{
    KBR->setProperty("Tag", QString::number((KBR->property("Tag").toInt() & 1) + 1));
    richtungsbild(KBR);
}

// An emptied box that is left reads 30 tasks or 6 points; only a box still
// empty when the settings are stored falls back to 6 tasks and 30 points.
void Optionen::Text7_LostFocus() { Text7->setText(zahlbegrenzen(Text7->text(), 30, UpDown1->Max())); }

// The upper bound comes from UpDown2's maximum, 40 as built.
void Optionen::Text8_LostFocus() { Text8->setText(zahlbegrenzen(Text8->text(), 6, UpDown2->Max())); }

// ---- display styles ------------------------------------------------------------

void Optionen::bfarbe_Click(int index)
{
    // The dialog starts at the preview's current background. On cancel neither the palette nor the
    // "hintergrund" property changes; on a choice both do, the property as an OLE value.
    QLineEdit *v = fvorschau[size_t(index)];
    QColor farbe = v->palette().color(QPalette::Base);
    if (!farbdialog(this, farbe))
        return;
    QPalette p = v->palette();
    p.setColor(QPalette::Base, farbe);
    v->setPalette(p);
    v->setProperty("hintergrund", olewert(farbe));
}

void Optionen::ffarbe_Click(int index)
{
    QLineEdit *v = fvorschau[size_t(index)];
    // As bfarbe_Click, for the text colour and the "vordergrund" property.
    QColor farbe = v->palette().color(QPalette::Text);
    if (!farbdialog(this, farbe))
        return;
    QPalette p = v->palette();
    p.setColor(QPalette::Text, farbe);
    v->setPalette(p);
    v->setProperty("vordergrund", olewert(farbe));
}

void Optionen::bold_Click(int index)
{
    // The bold state is kept only in the preview's font, which Form_Load set from the stored
    // style; each click toggles it.
    QFont f = fvorschau[size_t(index)]->font();
    f.setBold(!f.bold());
    fvorschau[size_t(index)]->setFont(f);
}

void Optionen::italic_Click(int index)
{
    QFont f = fvorschau[size_t(index)]->font();
    f.setItalic(!f.italic());
    fvorschau[size_t(index)]->setFont(f);
}

void Optionen::underline_Click(int index)
{
    QFont f = fvorschau[size_t(index)]->font();
    f.setUnderline(!f.underline());
    fvorschau[size_t(index)]->setFont(f);
}

// Index 1 (Vorleser) checks the hidden Check9, and index 0 clears it.
void Optionen::Option2_Click(int index) { Check9->setChecked(index == 1); }

// ---- subjects and data folder ----------------------------------------------------

void Optionen::Combo3_Change()
{
    QLineEdit *feld = Combo3->lineEdit();
    // Adding and the weightings are enabled only while the box holds text.
    const bool name = !Combo3->currentText().isEmpty();
    Hinzu->setEnabled(name);
    for (QRadioButton *o : Option1)
        o->setEnabled(name);
    // Subject names become part of book file names.
    const Gefiltert g = dateinamefiltern(feld->text(), feld->cursorPosition());
    // The text is rewritten only when the filter changed it. The blocker keeps setText from
    // re-entering this handler, and the cursor goes where the filter puts it.
    if (g.text != feld->text()) {
        const QSignalBlocker sperre(Combo3);
        feld->setText(g.text);
        feld->setCursorPosition(g.cursor);
    }
    // One beep for each beep the filter counted.
    for (int i = 0; i < g.beeps; ++i)
        piepen();
}

void Optionen::Hinzu_Click()
{
    // The capacity is the size of the subject array in a Faecherliste, so the box can never hold
    // more subjects than can be stored.
    if (Combo3->count() >= int(Faecherliste{}.faecher.size())) {
        u_msgbox(QStringLiteral("Der Fächerkanon ist voll: er fasst höchstens %1 Fächer.")
                     .arg(Faecherliste{}.faecher.size()),
                 meldung::Info, QStringLiteral("Hinweis"), rahmenfenster());
        Combo3->setFocus();
        return;
    }
    Hinzu->setEnabled(false);
    for (QRadioButton *o : Option1)
        o->setEnabled(false);
    // No checked weighting (-1) counts as 0, "alle Noten gleich".
    const int w = std::max(0, m_option1->checkedId());
    const QString fach = Combo3->currentText();
    {
        // Blocked so that clearing the text does not run Combo3_Change; the buttons were disabled
        // explicitly above instead.
        const QSignalBlocker sperre(Combo3);
        Combo3->addItem(fach, w);
        Combo3->setCurrentIndex(-1);
        Combo3->setEditText(QString());
    }
    Combo3->setFocus();
}

void Optionen::Speicherort_Click()
{
    // A blank or all-space result shows the stored data folder again, not the last one picked.
    // Example: cancelling after picking another folder restores the label to einstellungen.Daten.
    const QString pfad = ordnerdialog(this, QStringLiteral("Bitte wählen Sie das Datenverzeichnis"), einstellungen.Daten);
    Label5->setText(blanksEntfernen(pfad).isEmpty() ? einstellungen.Daten : pfad);
}
