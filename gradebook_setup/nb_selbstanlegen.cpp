/*
 * Creates a grade book, or changes one, in the mode the main window's Tag held at construction: a
 * new book, a book from a data carrier, a change of a book, another subject or the next term of a
 * course. Construction builds and connects the widgets, then fills them from the mode while
 * m_fuellen is held, so the count handlers only rebuild the column template G1 and leave the
 * record buch alone. Each G1 column holds kind and weight in its data: 101 to 106 is an oral
 * column weighted 1 to 6, and 201 to 206 a written one. Later count changes on an existing book go
 * through schriftlichnachfuehren and muendlichnachfuehren, which change buch and may stop short.
 * Fertig checks the entries, writes them into buch, then either hands it back in nbuebergabe or
 * saves it and asks for its window; the answer goes into the main window's Tag.
 */
#include "gradebook_setup/nb_selbstanlegen.h"

#include "core/dateiname.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "gradebook_setup/anlagepruefung.h"
#include "gradebook_setup/notenbuchvorgaben.h"
#include "gradebook_setup/schuelereingabe.h"
#include "gradebook_setup/spaltenbearbeitung.h"
#include "platform/fensterplatz.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/textplatz.h"
#include "platform/ulmexbindung.h"
#include "widgets/buchtextfeld.h"
#include "widgets/fensterhilfen.h"
#include "widgets/sperrliste.h"
#include "widgets/updown.h"
#include "widgets/zellstile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The one loaded dialog. QPointer turns null when the dialog is deleted, so laden builds a new one
// next time.
QPointer<NB_Selbstanlegen> &geladenerDialog()
{
    static QPointer<NB_Selbstanlegen> dialog;
    return dialog;
}

const QString fehlertitel = QStringLiteral("Fehlermeldung");
const QString nurleere = QStringLiteral("Es können nur leere Notenspalten gelöscht werden!");

// Every widget gets an object name. Ok_Click moves the focus by that name after a failed check.
template <class T>
T *neu(QWidget *eltern, const QString &name)
{
    auto *w = new T(eltern);
    w->setObjectName(name);
    return w;
}

// Plain text, so a caption is never read as rich text.
QLabel *beschriftung(QWidget *eltern, const QString &name, const QString &text, const QRect &ort)
{
    auto *l = neu<QLabel>(eltern, name);
    l->setText(text);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(ort);
    return l;
}

QLineEdit *textfeld(QWidget *eltern, const QString &name, const QString &tipp, const QRect &ort)
{
    auto *t = neu<QLineEdit>(eltern, name);
    t->setToolTip(tipp);
    t->setGeometry(ort);
    return t;
}

// List rows as high as the dots and accents of capital letters reach: some
// fonts draw them above their ascent, and a row of the font's height would
// cut them off ("Öz" would read "Oz"). The text stays centred in its row.
class Umlautzeilen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Adds the overshoot twice, above and below, so the text stays centred. With a tight top of
    // -14 and an ascent of 12 the overshoot is 2, and the row grows by 4 pixels.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize groesse = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QFontMetrics m(o.font);
        // The bounding rectangle's top is negative above the baseline. Its height above the
        // baseline less the ascent is how far the accents reach beyond the ascent.
        const int ueber = -m.tightBoundingRect(QStringLiteral("ÄÖÜÅ")).top() - m.ascent();
        if (ueber > 0)
            groesse.setHeight(groesse.height() + 2 * ueber);
        return groesse;
    }
};

// Without a main window the answer is dropped.
void antworten(const QString &text)
{
    if (Rahmen *haupt = rahmen())
        haupt->tag() = text;
}

} // namespace

// ---- loading ---------------------------------------------------------------------

NB_Selbstanlegen::NB_Selbstanlegen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("NB_Selbstanlegen"));
    setWindowTitle(QStringLiteral("Notenbuchdaten"));
    // Modal on its own, as well as under exec.
    setModal(true);
    setFixedSize(twipsZuPixel(9720), twipsZuPixel(7500));
    aufbauen();
    verbinden();

    // The mode is read once. m_modus keeps it for the dialog's life, even if the Tag changes
    // meanwhile.
    m_modus = rahmentag();
    // 0 means Enter moves nowhere until a watched field takes the focus.
    fokuscode = 0;
    {
        // While the dialog is filled, the count handlers leave the record alone.
        Beschaeftigt fuellen(m_fuellen);
        belegen(m_modus);
        // The counts after filling are the baseline for the first later count change on the book.
        schriftlichalt = Text8->text();
        muendlichalt = Text9->text();
    }
    // Runs after the guard has ended, so the count handlers act on the record again.
    folgeabschnittvorgaben();
    if (Rahmen *haupt = rahmen()) {
        spplus->setIcon(haupt->IL(knopfbild::SpalteEinfuegen));
        spminus->setIcon(haupt->IL(knopfbild::SpalteEntfernen));
        Ok->setIcon(haupt->IL(knopfbild::Ok));
        OK1->setIcon(haupt->IL(knopfbild::Ok));
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
        Zwertung->setIcon(haupt->IL(knopfbild::Gewichte));
    }
    // Every caption whole at the user's font, the column template's rows in sight.
    // The subject hint wraps in the place of the course fields, which it leaves to them.
    textplatzschaffen(this, {Command3, Fachhinweis}, {{G1, QSize(0, G1->ganzeHoehe(true))}});
    formliste::anmelden(this, QStringLiteral("NB_Selbstanlegen"));
    fensterzentrieren(rahmenfenster(), this);
}

NB_Selbstanlegen::~NB_Selbstanlegen() = default;

NB_Selbstanlegen *NB_Selbstanlegen::geladen() { return geladenerDialog(); }

// Builds the dialog only when none is loaded. Later calls return the same one.
NB_Selbstanlegen *NB_Selbstanlegen::laden()
{
    if (!geladenerDialog())
        geladenerDialog() = new NB_Selbstanlegen(rahmenfenster());
    return geladenerDialog();
}

void NB_Selbstanlegen::zeigen()
{
    NB_Selbstanlegen *dialog = laden();
    // Modal run, then deleted, so geladen returns null afterwards.
    dialog->exec();
    delete dialog;
}

void NB_Selbstanlegen::aufbauen()
{
    // All places are given in twips and converted to pixels.
    auto r = [](double x, double y, double b, double h) { return twipsRechteck(x, y, b, h); };

    Label2 = beschriftung(this, QStringLiteral("Label2"), QStringLiteral("Bezeichnung der Klasse /des Kurses"),
                          r(120, 120, 4200, 240));
    text1 = textfeld(this, QStringLiteral("text1"), QStringLiteral("Name des Notenbuchs (Klassenname) eingeben"),
                     r(120, 360, 3000, 315));
    Label3 = beschriftung(this, QStringLiteral("Label3"), QStringLiteral("Klassleiter"), r(120, 780, 3000, 240));
    Text3 = textfeld(this, QStringLiteral("Text3"), QStringLiteral("Klassleiter eingeben"), r(120, 1020, 3000, 315));
    Label4 = beschriftung(this, QStringLiteral("Label4"), QStringLiteral("Fach"), r(120, 1440, 3000, 240));
    Combo1 = neu<Sperrliste>(this, QStringLiteral("Combo1"));
    Combo1->setToolTip(QStringLiteral("Fach auswählen"));
    Combo1->setGeometry(r(120, 1680, 3000, 315));
    // One paragraph that wraps at the label's width.
    Fachhinweis = beschriftung(this, QStringLiteral("Fachhinweis"),
                               keinefaecherhinweis().replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                               r(120, 2520, 4200, 2640));
    Fachhinweis->setWordWrap(true);
    Fachhinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Fachhinweis->hide();
    Check1 = neu<QCheckBox>(this, QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("Zusatzeingaben für die Kursphase"));
    Check1->setToolTip(QStringLiteral("Zusatzeingaben Collegstufe"));
    Check1->setGeometry(r(120, 2100, 4200, 300));

    // The course box stays hidden until the course check box is ticked.
    Frame1 = neu<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setGeometry(r(120, 2460, 4200, 2760));
    Frame1->hide();
    Label17 = beschriftung(Frame1, QStringLiteral("Label17"), QStringLiteral("Kursart"), r(120, 270, 1200, 240));
    Label17->hide();
    Combo3 = neu<Sperrliste>(Frame1, QStringLiteral("Combo3"));
    Combo3->setToolTip(QStringLiteral("Kursart wählen"));
    Combo3->setGeometry(r(1320, 240, 2700, 315));
    // A placeholder until a term fills the list of course types.
    Combo3->fuellen({QStringLiteral("---")});
    Combo3->hide();
    Frame2 = neu<QGroupBox>(Frame1, QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Ausbildungsabschnitt"));
    Frame2->setToolTip(QStringLiteral("Ausbildungsabschnitt wählen"));
    Frame2->setGeometry(r(120, 660, 3960, 780));
    // Captions indexed by term code. Check1_Click, Combo3_Click and Ok_Click read the chosen term
    // by that index.
    const QStringList abschnitte = {QStringLiteral("K12/1"), QStringLiteral("K12/2"), QStringLiteral("K13/1"),
                                    QStringLiteral("K13/2"), QStringLiteral("Q11/1"), QStringLiteral("Q11/2"),
                                    QStringLiteral("Q12/1"), QStringLiteral("Q12/2")};
    for (int i = 0; i < abschnittcode::Anzahl; ++i) {
        QRadioButton *o = neu<QRadioButton>(Frame2, QStringLiteral("Option1_%1").arg(i));
        o->setText(abschnitte[i]);
        o->setToolTip(QStringLiteral("Ausbildungsabschnitt wählen"));
        // The old scheme's options lie under the new one's; only the program selects them.
        o->setGeometry(r(120 + (i % 4) * 960, 330, 930, 300));
        o->setHidden(i < abschnittcode::Q11_1);
        Option1[size_t(i)] = o;
    }
    Label6 = beschriftung(Frame1, QStringLiteral("Label6"), QStringLiteral("Kursnummer"), r(120, 1620, 1400, 240));
    Text5 = textfeld(Frame1, QStringLiteral("Text5"),
                     QStringLiteral("dreistellige Kursnummer aus dem Kollegstufenverwaltungsprogramm"),
                     r(1560, 1580, 2460, 315));
    Label7 = beschriftung(Frame1, QStringLiteral("Label7"), QStringLiteral("Jahrgang"), r(120, 2000, 1400, 240));
    Text6 = textfeld(Frame1, QStringLiteral("Text6"), QStringLiteral("Kollegstufenjahrgang (2 Jahre)"),
                     r(1560, 1960, 2460, 315));
    Label8 = beschriftung(Frame1, QStringLiteral("Label8"), QStringLiteral("Kursleiter"), r(120, 2380, 1400, 240));
    Text7 = textfeld(Frame1, QStringLiteral("Text7"), QStringLiteral("keine Änderung möglich"),
                     r(1560, 2340, 2460, 315));
    // Shows the user's name from the settings; it is not written into the record.
    Text7->setReadOnly(true);

    Label1 = beschriftung(this, QStringLiteral("Label1"), QStringLiteral("Schüler"), r(4560, 120, 2800, 240));
    Text2 = textfeld(this, QStringLiteral("Text2"), QStringLiteral("Schülernamen Nachname zuerst"),
                     r(4560, 360, 2800, 315));
    List1 = neu<QListWidget>(this, QStringLiteral("List1"));
    List1->setToolTip(QStringLiteral("Durch Doppelklick ermöglicht bearbeiten"));
    // Keeps accents on capital letters visible in the pupil list.
    List1->setItemDelegate(new Umlautzeilen(List1));
    List1->setGeometry(r(4560, 720, 2800, 3900));
    Command1 = neu<QPushButton>(this, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Schülerliste aus Zwischenablage füllen"));
    Command1->setToolTip(QStringLiteral("Schülerliste aus Zwischenablage füllen"));
    Command1->setGeometry(r(4560, 4680, 4920, 420));

    Ok = neu<QPushButton>(this, QStringLiteral("Ok"));
    Ok->setText(QStringLiteral("Fertig"));
    Ok->setToolTip(QStringLiteral("Notenbuch anlegen und öffnen"));
    Ok->setGeometry(r(7560, 360, 1920, 495));
    Abbruch = neu<QPushButton>(this, QStringLiteral("Abbruch"));
    Abbruch->setText(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setGeometry(r(7560, 960, 1920, 495));
    Command3 = neu<QPushButton>(this, QStringLiteral("Command3"));
    // Never shown or focused. keyPressEvent clicks it on Enter, and its handler moves on by
    // fokuscode.
    Command3->setFocusPolicy(Qt::NoFocus);
    Command3->setAutoDefault(false);
    Command3->hide();

    Frame3 = neu<QFrame>(this, QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::StyledPanel);
    Frame3->setGeometry(r(120, 5300, 9480, 1200));
    Label9 = beschriftung(Frame3, QStringLiteral("Label9"), QStringLiteral("Notenberechnung festlegen"),
                          r(120, 60, 4000, 240));
    Frame5 = neu<QFrame>(Frame3, QStringLiteral("Frame5"));
    Frame5->setGeometry(r(60, 330, 9360, 810));
    Label12 = beschriftung(Frame5, QStringLiteral("Label12"), QStringLiteral("Wertung schr. zu mündl."),
                           r(60, 0, 2400, 240));
    Combo2 = neu<Sperrliste>(Frame5, QStringLiteral("Combo2"));
    Combo2->setToolTip(QStringLiteral("Wertung schriftlich mündlich"));
    Combo2->setGeometry(r(60, 270, 2100, 315));
    // Items in the order of the berechnungsart values, which other methods use as indices into
    // this list.
    Combo2->fuellen({QStringLiteral("nur mündliche"), QStringLiteral("1 zu 1"), QStringLiteral("2 zu 1")});
    Label11 = beschriftung(Frame5, QStringLiteral("Label11"), QStringLiteral("Schriftlich"), r(2640, 0, 1000, 240));
    Text8 = textfeld(Frame5, QStringLiteral("Text8"), QStringLiteral("Anzahl der schriftlichen Noten"),
                     r(2640, 270, 540, 315));
    // Read-only: the count changes only through UpDown2 or by the program.
    Text8->setReadOnly(true);
    Text8->setText(QStringLiteral("0"));
    UpDown2 = new UpDown(Text8, Frame5);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    UpDown2->setGeometry(r(3180, 270, 255, 315));
    Label10 = beschriftung(Frame5, QStringLiteral("Label10"), QStringLiteral("Mündlich"), r(3720, 0, 1000, 240));
    Text9 = textfeld(Frame5, QStringLiteral("Text9"), QStringLiteral("Anzahl der mündlichen Noten"),
                     r(3720, 270, 540, 315));
    Text9->setReadOnly(true);
    Text9->setText(QStringLiteral("0"));
    UpDown3 = new UpDown(Text9, Frame5);
    UpDown3->setObjectName(QStringLiteral("UpDown3"));
    UpDown3->setGeometry(r(4260, 270, 255, 315));
    // At least one oral column; Text9_Change also turns 0 into 1.
    UpDown3->setMin(1);
    UpDown3->setMax(hoechstNotenspalten);
    Zwertung = neu<QPushButton>(Frame5, QStringLiteral("Zwertung"));
    Zwertung->setText(QStringLiteral("Zusätzliche Wertung"));
    Zwertung->setToolTip(QStringLiteral("Mehrfachwertung von Spalten ermöglichen"));
    Zwertung->setGeometry(r(4800, 195, 2160, 450));
    Label18 = beschriftung(Frame5, QStringLiteral("Label18"), QStringLiteral("Spalte:"), r(7200, 300, 700, 240));
    spplus = neu<QPushButton>(Frame5, QStringLiteral("spplus"));
    spplus->setToolTip(QStringLiteral("Neue Spalte einfügen"));
    spplus->setGeometry(r(7920, 195, 450, 450));
    spminus = neu<QPushButton>(Frame5, QStringLiteral("spminus"));
    spminus->setToolTip(QStringLiteral("Aktuelle Spalte löschen"));
    spminus->setGeometry(r(8460, 195, 450, 450));
    // The column buttons stay hidden until a column of the template is clicked.
    spaltenknoepfezeigen(false);
    // Lies over the calculation mode and the written count when a course fixes them.
    Frame6 = neu<QFrame>(Frame5, QStringLiteral("Frame6"));
    Frame6->setFrameShape(QFrame::Panel);
    Frame6->setFrameShadow(QFrame::Raised);
    Frame6->setAutoFillBackground(true);
    Frame6->setGeometry(r(30, 0, 3480, 630));
    Frame6->hide();

    // The weight editor takes the place of the counts panel. Zwertung and OK1 swap the two.
    Frame4 = neu<QFrame>(Frame3, QStringLiteral("Frame4"));
    Frame4->setGeometry(r(60, 330, 9360, 810));
    Frame4->hide();
    Label5 = beschriftung(Frame4, QStringLiteral("Label5"), QStringLiteral("Spalte"), r(60, 0, 1000, 240));
    Text4 = textfeld(Frame4, QStringLiteral("Text4"), QStringLiteral("Spalte wählen"), r(60, 270, 540, 315));
    UpDown1 = new UpDown(Text4, Frame4);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(r(600, 270, 255, 315));
    UpDown1->setMin(1);
    Label13 = beschriftung(Frame4, QStringLiteral("Label13"), QStringLiteral("Schriftlich"), r(1080, 300, 1200, 240));
    Label14 = beschriftung(Frame4, QStringLiteral("Label14"), QStringLiteral("Mündlich"), r(1080, 300, 1200, 240));
    // Label14 lies over Label13 and fills its background, so hiding Label14 shows "Schriftlich".
    for (QLabel *l : {Label13, Label14}) {
        l->setToolTip(QStringLiteral("Art der Notenspalte"));
        l->setAutoFillBackground(true);
    }
    Label15 = beschriftung(Frame4, QStringLiteral("Label15"), QStringLiteral("Wertung"), r(2460, 0, 1000, 240));
    Text10 = textfeld(Frame4, QStringLiteral("Text10"), QStringLiteral("Wertung eingeben (1x - 6x)"),
                      r(2460, 270, 540, 315));
    UpDown4 = new UpDown(Text10, Frame4);
    UpDown4->setObjectName(QStringLiteral("UpDown4"));
    UpDown4->setGeometry(r(3000, 270, 255, 315));
    UpDown4->setMin(1);
    // Weights 1 to 6, the same range Text10_Change accepts.
    UpDown4->setMax(6);
    Label16 = beschriftung(Frame4, QStringLiteral("Label16"), QStringLiteral("fach"), r(3360, 300, 600, 240));
    OK1 = neu<QPushButton>(Frame4, QStringLiteral("OK1"));
    OK1->setText(QStringLiteral("Fertig"));
    OK1->setToolTip(QStringLiteral("Eigabe der Mehrfachwertung beenden"));
    OK1->setGeometry(r(4140, 195, 2100, 450));

    G1 = neu<FlexGrid>(this, QStringLiteral("G1"));
    G1->setToolTip(QStringLiteral("Muster für Notenbuch"));
    // A heading row and a weight row; column 0 labels the rows and one column follows.
    G1->setRows(2);
    G1->setCols(2);

    for (QLineEdit *t : {text1, Text2, Text3, Text5, Text6})
        buchtextfeld(t);
}

void NB_Selbstanlegen::verbinden()
{
    connect(Ok, &QPushButton::clicked, this, &NB_Selbstanlegen::Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &NB_Selbstanlegen::Abbruch_Click);
    connect(Command3, &QPushButton::clicked, this, &NB_Selbstanlegen::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &NB_Selbstanlegen::Command1_Click);
    connect(Check1, &QCheckBox::toggled, this, &NB_Selbstanlegen::Check1_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &NB_Selbstanlegen::Combo1_Click);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &NB_Selbstanlegen::Combo2_Click);
    connect(Combo3, &QComboBox::currentIndexChanged, this, &NB_Selbstanlegen::Combo3_Click);
    for (int i = 0; i < abschnittcode::Anzahl; ++i)
        connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                Option1_Click(i);
        });
    // textChanged also fires on the program's setText. This is why filling holds m_fuellen and the
    // handlers check it.
    connect(Text8, &QLineEdit::textChanged, this, &NB_Selbstanlegen::Text8_Change);
    connect(Text9, &QLineEdit::textChanged, this, &NB_Selbstanlegen::Text9_Change);
    connect(Text4, &QLineEdit::textChanged, this, &NB_Selbstanlegen::Text4_Change);
    connect(Text10, &QLineEdit::textChanged, this, &NB_Selbstanlegen::Text10_Change);
    // Only what the user types is filtered: a stored name keeps its characters.
    connect(text1, &QLineEdit::textEdited, this, &NB_Selbstanlegen::text1_Change);
    connect(G1, &FlexGrid::Click, this, &NB_Selbstanlegen::G1_Click);
    connect(spplus, &QPushButton::clicked, this, &NB_Selbstanlegen::spplus_Click);
    connect(spminus, &QPushButton::clicked, this, &NB_Selbstanlegen::spminus_Click);
    connect(Zwertung, &QPushButton::clicked, this, &NB_Selbstanlegen::Zwertung_Click);
    connect(OK1, &QPushButton::clicked, this, &NB_Selbstanlegen::OK1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &NB_Selbstanlegen::List1_DblClick);
    // The filter records which field has focus for the Enter chain.
    for (QWidget *w : {static_cast<QWidget *>(List1), static_cast<QWidget *>(text1), static_cast<QWidget *>(Text2),
                       static_cast<QWidget *>(Text3), static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Check1),
                       static_cast<QWidget *>(Text8), static_cast<QWidget *>(Text9), static_cast<QWidget *>(Ok)})
        w->installEventFilter(this);
}

// ---- filling ---------------------------------------------------------------------

void NB_Selbstanlegen::belegen(const QString &modus)
{
    // Starts from an empty record. Every mode except a new book then copies in the handed-over
    // one.
    notenbuchleeren(buch);
    const bool na = modus == tagcode::BuchAendern;
    const bool nf = modus == tagcode::AnderesFach;
    const bool ns = modus == tagcode::NaechsterAbschnitt;

    // Rebuilds the template from the record: column j of the book becomes grid column j + 1, with
    // data 100 × kind + weight and the stored heading.
    const auto musterausbuch = [this] {
        const int n = std::clamp(int(buch.aufbau.spaltenzahl), 0, hoechstNotenspalten);
        G1->setCols(n + 1);
        for (int j = 0; j < n; ++j) {
            const Notenspalte &s = buch.aufbau.spalten[size_t(j)];
            G1->setColData(j + 1, 100 * s.art + s.gewicht);
            G1->setColAlignment(j + 1, FlexGrid::Mitte);
            G1->setColAlignmentFixed(j + 1, FlexGrid::Mitte);
            G1->setColWidth(j + 1, 1000);
            G1->setTextMatrix(0, j + 1, s.ueberschrift);
        }
    };
    const auto zaehlen = [this](quint8 art) {
        int anzahl = 0;
        for (int j = 0; j < std::clamp(int(buch.aufbau.spaltenzahl), 0, hoechstNotenspalten); ++j)
            anzahl += buch.aufbau.spalten[size_t(j)].art == art ? 1 : 0;
        return anzahl;
    };
    const auto faecherlisten = [this] {
        QStringList faecher;
        for (int i = 0; i < std::clamp(int(einstellungen.faecher.anzahl), 0, 256); ++i)
            faecher << einstellungen.faecher.faecher[size_t(i)].fach;
        Combo1->fuellen(faecher);
    };
    // Selects the stored type by exact, case-sensitive text. A type the list lacks leaves no
    // selection.
    const auto kursartenzeigen = [this] {
        Combo3->fuellen(kursarten(buch.abschnitt));
        Combo3->setCurrentIndex(int(Combo3->findText(buch.kursart, Qt::MatchExactly | Qt::MatchCaseSensitive)));
        Label17->show();
        Combo3->show();
    };

    if (na || nf || ns) {
        buch = nbuebergabe;
        // Cuts a course suffix: "Mathe 12 (X)" becomes "Mathe 12". Ok_Click appends it again for a
        // course.
        const qsizetype klammer = buch.bezeichnung.indexOf(u'(');
        if (klammer >= 0)
            buch.bezeichnung = buch.bezeichnung.left(klammer).trimmed();
        text1->setText(buch.bezeichnung);
        Text3->setText(buch.klassleiter);
        Text5->setText(buch.kursnummer);
        Text7->setText(einstellungen.Name);
        // A stored mode beyond ZweiZuEins leaves the list without a selection.
        Combo2->setCurrentIndex(buch.aufbau.berechnung <= berechnungsart::ZweiZuEins ? buch.aufbau.berechnung : -1);
        List1->clear();
        for (int i = 0; i < std::clamp(int(buch.schuelerzahl), 0, hoechstSchueler); ++i)
            List1->addItem(buch.schueler[size_t(i)].name);
    }

    if (na) {
        musterausbuch();
        // When a book changes, its own subject is the only entry offered.
        Combo1->fuellen({buch.fach});
        Combo1->setCurrentIndex(0);
        // A class keeps its stored year group too, although the box stays hidden.
        Text6->setText(buch.jahrgang);
        if (buch.kurs) {
            Check1->setChecked(true);
            kursartenzeigen();
            // A term code out of range leaves every term unselected.
            if (buch.abschnitt < abschnittcode::Anzahl)
                Option1[buch.abschnitt]->setChecked(true);
            // The course's columns stay editable as far as the course type allows.
            Frame3->show();
        } else {
            Check1->setChecked(false);
        }
        Text8->setText(QString::number(zaehlen(spaltenart::Schriftlich)));
        Text9->setText(QString::number(zaehlen(spaltenart::Muendlich)));
        // UpDown2 starts at the written count of the book.
        UpDown2->setValue(zahl(Text8));
        if (buch.kurs) {
            // A course's mode and type are fixed, and its written count cannot be changed here.
            Combo2->setLocked(true);
            Combo3->setLocked(true);
            UpDown2->setMax(2);
            UpDown2->setEnabled(false);
        } else {
            UpDown2->setMax(10);
            UpDown2->setMin(0);
        }
        // The name, subject, pupils, course flag and term of a changed book cannot be changed.
        text1->setReadOnly(true);
        Combo1->setLocked(true);
        for (QWidget *w : {static_cast<QWidget *>(Text2), static_cast<QWidget *>(Command1),
                           static_cast<QWidget *>(List1), static_cast<QWidget *>(Check1), static_cast<QWidget *>(Frame2)})
            w->setEnabled(false);
    } else if (nf) {
        // Another subject keeps the pupils but empties every column: heading, comment and grades.
        // Each weight goes back to 1 and each kind to 0.
        for (int j = 0; j < std::clamp(int(buch.aufbau.spaltenzahl), 0, hoechstNotenspalten); ++j) {
            Notenspalte &s = buch.aufbau.spalten[size_t(j)];
            s.ueberschrift.clear();
            s.kommentar.clear();
            s.gewicht = 1;
            s.art = 0;
            for (int i = 0; i < std::clamp(int(buch.schuelerzahl), 0, hoechstSchueler); ++i)
                buch.schueler[size_t(i)].zellen[size_t(j)] = Notenzelle{};
        }
        Text8->setText(QStringLiteral("0"));
        Text9->setText(QStringLiteral("1"));
        // The template starts with one oral column, matching the counts 0 and 1 just set.
        mustereinemuendliche();
        UpDown2->setMax(10);
        UpDown2->setMin(0);
        faecherlisten();
        Check1->setEnabled(false);
        text1->setReadOnly(true);
        Text3->setReadOnly(true);
        for (QWidget *w : {static_cast<QWidget *>(Text2), static_cast<QWidget *>(Command1), static_cast<QWidget *>(List1)})
            w->setEnabled(false);
    } else if (ns) {
        // The next term keeps each column's kind and weight but clears its heading, comment and
        // grades.
        for (int j = 0; j < std::clamp(int(buch.aufbau.spaltenzahl), 0, hoechstNotenspalten); ++j) {
            Notenspalte &s = buch.aufbau.spalten[size_t(j)];
            s.ueberschrift.clear();
            s.kommentar.clear();
            for (int i = 0; i < std::clamp(int(buch.schuelerzahl), 0, hoechstSchueler); ++i)
                buch.schueler[size_t(i)].zellen[size_t(j)] = Notenzelle{};
        }
        musterausbuch();
        Combo1->fuellen({buch.fach});
        Combo1->setCurrentIndex(0);
        Check1->setChecked(true);
        Text6->setText(buch.jahrgang);
        Text8->setText(QString::number(zaehlen(spaltenart::Schriftlich)));
        Text9->setText(QString::number(zaehlen(spaltenart::Muendlich)));
        kursartenzeigen();
        UpDown2->setValue(zahl(Text8));
        UpDown2->setMax(2);
        UpDown2->setMin(1);
        for (QWidget *w : {static_cast<QWidget *>(Text2), static_cast<QWidget *>(Command1),
                           static_cast<QWidget *>(List1), static_cast<QWidget *>(Check1)})
            w->setEnabled(false);
        Text3->setReadOnly(true);
        Text6->setReadOnly(true);
        for (Sperrliste *l : {Combo1, Combo3, Combo2})
            l->setLocked(true);
        // The table decides which term follows, which terms are blocked and whether Fertig stays
        // enabled.
        const Folgeabschnitt folge = folgeabschnitt(buch.abschnitt);
        if (folge.auswahl >= 0)
            Option1[size_t(folge.auswahl)]->setChecked(true);
        for (int i : folge.gesperrt)
            Option1[size_t(i)]->setEnabled(false);
        Ok->setEnabled(!folge.okGesperrt);
    } else {
        faecherlisten();
        Check1->setChecked(false);
        // A new book shows the year group that K12/1 would have today.
        Text6->setText(jahrganganzeigen(abschnittcode::K12_1, heute()));
        Combo3->setCurrentIndex(-1);
        Text7->setText(einstellungen.Name);
        Text8->setText(QStringLiteral("0"));
        Text9->setText(QStringLiteral("1"));
        mustereinemuendliche();
        UpDown2->setMax(10);
        UpDown2->setMin(0);
        // From a data carrier, the pupil entry is hidden and the list disabled.
        if (modus == tagcode::VonDatentraeger) {
            Text2->hide();
            Command1->hide();
            List1->setEnabled(false);
        }
    }
    // The template is built once all counts are set, then the subject hint is shown or hidden.
    musteraufbauen();
    fachhinweiszeigen();
}

// Shown only when no subjects are set up and the course box does not take the place.
void NB_Selbstanlegen::fachhinweiszeigen() { Fachhinweis->setVisible(Combo1->count() == 0 && Frame1->isHidden()); }

void NB_Selbstanlegen::folgeabschnittvorgaben()
{
    // The filling chose the course type before the new term; once the dialog
    // is filled, the type's presets for K13/2 apply with the record following
    // the counts. Only here: a later activation (a box closing over the
    // dialog, a look at another program) must not undo what the teacher did.
    if (m_modus != tagcode::NaechsterAbschnitt || !Option1[abschnittcode::K13_2]->isChecked())
        return;
    // Stepping to the first type and back emits currentIndexChanged when the current type is not
    // the first, which runs Combo3_Click with the type's presets.
    const int index = Combo3->currentIndex();
    Combo3->setCurrentIndex(0);
    Combo3->setCurrentIndex(index);
}

void NB_Selbstanlegen::Form_Activate()
{
    // The pupil count label is refreshed on every activation.
    schuelerzahlzeigen();
    for (QPushButton *k : {Ok, OK1, Abbruch, Zwertung})
        k->update();
}

bool NB_Selbstanlegen::event(QEvent *event)
{
    // Qt handles the event first; activations then refresh the count and the buttons.
    const bool ergebnis = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return ergebnis;
}

// ---- presets ---------------------------------------------------------------------

void NB_Selbstanlegen::Check1_Click()
{
    const bool kurs = Check1->isChecked();
    Frame1->setVisible(kurs);
    fachhinweiszeigen();
    // The spin box takes the current count before its range changes.
    UpDown2->setValue(zahl(Text8));
    if (kurs) {
        Combo3->setCurrentIndex(0);
        // A new course starts with no type shown and no term, so the teacher chooses the term
        // first.
        if (m_modus == tagcode::NeuesBuch) {
            Combo3->hide();
            abschnitteabwaehlen();
        }
        UpDown2->setMin(1);
        UpDown2->setMax(2);
        // The calculation panel stays hidden until a term is chosen; Option1_Click shows it.
        Frame3->hide();
    } else {
        Combo2->setEnabled(true);
        UpDown2->setMin(0);
        UpDown2->setMax(10);
        Frame3->show();
        Text8->setEnabled(true);
    }
}

void NB_Selbstanlegen::Combo1_Click()
{
    // In a course the term decides the mode, and filling must not overwrite the stored mode.
    if (Check1->isChecked() || wirdgefuellt())
        return;
    const int i = Combo1->currentIndex();
    // Guards against both the stored subject count and the size of the array.
    if (i < 0 || i >= einstellungen.faecher.anzahl || i >= int(einstellungen.faecher.faecher.size()))
        return;
    // Clearing first makes the next index emit currentIndexChanged even when it equals the current
    // one, so the counts are set again.
    Combo2->setCurrentIndex(-1);
    Combo2->setCurrentIndex(einstellungen.faecher.faecher[size_t(i)].wertung);
}

void NB_Selbstanlegen::Combo2_Click()
{
    // m_wertungstill is held while Text8_Change moves the mode, so the counts are not written back
    // into the field being typed.
    if (Combo2->isHidden() || m_wertungstill || Check1->isChecked())
        return;
    // A mode with no preset leaves the counts alone.
    const std::optional<Spaltenzahlen> zahlen = wertungsvorgabe(Combo2->currentIndex());
    if (!zahlen)
        return;
    zaehlersetzen(Text8, QString::number(zahlen->schriftlich));
    zaehlersetzen(Text9, QString::number(zahlen->muendlich));
}

void NB_Selbstanlegen::Option1_Click(int index)
{
    // The next term is fixed by the table in belegen; clicks change nothing else.
    if (m_modus == tagcode::NaechsterAbschnitt)
        return;
    // While an existing course is filled in, its own term is only selected:
    // its year group and course type stay as stored.
    if (m_modus == tagcode::BuchAendern && wirdgefuellt())
        return;
    // Year group and course types for the clicked term, then the first type, whose presets
    // Combo3_Click applies.
    Text6->setText(jahrganganzeigen(index, heute()));
    Combo3->fuellen(kursarten(index));
    Combo3->show();
    Label17->show();
    Frame3->show();
    Combo3->setCurrentIndex(0);
}

void NB_Selbstanlegen::Combo3_Click()
{
    if (Combo3->isHidden())
        return;
    if (m_modus == tagcode::BuchAendern && wirdgefuellt())
        return;
    // Field and cover are reset first, so a type without presets leaves the written count
    // editable.
    Text8->setEnabled(true);
    Frame6->hide();
    const int art = Combo3->currentIndex();
    if (art < 0)
        return;
    // With no term chosen, the presets of term 0 apply.
    const int abschnitt = std::max(gewaehlterabschnitt(), 0);
    // Clearing first makes the term's mode emit currentIndexChanged even when it is already
    // selected.
    Combo2->setCurrentIndex(-1);
    Combo2->setCurrentIndex(kursberechnung(abschnitt));
    Combo2->setEnabled(false);
    const std::optional<Kursvorgabe> v = kursvorgabe(abschnitt, art);
    if (!v)
        return;
    // With bereichZwischen the first written count is set under the old range and the second under
    // the new one; otherwise both under the new range.
    if (!v->bereichZwischen) {
        UpDown2->setMin(v->von);
        UpDown2->setMax(v->bis);
    }
    // Each setText runs Text8_Change, which moves the mode and the columns.
    Text8->setText(v->schriftlichErst);
    if (v->bereichZwischen) {
        UpDown2->setMin(v->von);
        UpDown2->setMax(v->bis);
    }
    Text8->setText(v->schriftlichDann);
    Text8->setEnabled(false);
    if (!v->kopfzeilen.isEmpty()) {
        for (int i = 0; i < v->kopfzeilen.size(); ++i)
            G1->setTextMatrix(0, i + 1, v->kopfzeilen[i]);
        Frame6->show();
    }
    // Two oral counts in turn, each run through Text9_Change.
    Text9->setText(v->muendlichErst);
    Text9->setText(v->muendlichDann);
}

// ---- column template ----------------------------------------------------------------

void NB_Selbstanlegen::musteraufbauen() { spaltenmusteraufbauen(this, zahl(Text8), zahl(Text9)); }

// Surrounding spaces are ignored; empty or non-numeric text counts as 0.
int NB_Selbstanlegen::zahl(const QLineEdit *feld) const { return feld->text().trimmed().toInt(); }

// Clearing first makes the second setText emit textChanged even when the count is unchanged.
// Text8_Change returns at once on the empty text, and Text9_Change turns it into 1 before the real
// count arrives.
void NB_Selbstanlegen::zaehlersetzen(QLineEdit *feld, const QString &text)
{
    feld->setText(QString());
    feld->setText(text);
}

void NB_Selbstanlegen::Text8_Change()
{
    // A hidden field is being set by spplus or spminus, which have already changed the record.
    if (Text8->isHidden() || Text8->text().isEmpty())
        return;
    {
        // The mode follows the count here; Combo2's handler must not write the counts back.
        Beschaeftigt still(m_wertungstill);
        // A count of 0 means oral grades only. A count above 0 while the mode is oral only picks 1
        // to 1 for a class or a Q11 term and 2 to 1 for the other course terms.
        if (Text8->text() == u"0") {
            Combo2->setCurrentIndex(berechnungsart::NurMuendlich);
        } else if (Combo2->currentIndex() == berechnungsart::NurMuendlich) {
            const bool q11 = Option1[abschnittcode::Q11_1]->isChecked() || Option1[abschnittcode::Q11_2]->isChecked();
            Combo2->setCurrentIndex(!Check1->isChecked() || q11 ? berechnungsart::EinsZuEins : berechnungsart::ZweiZuEins);
        }
    }
    if (wirdgefuellt())
        return;
    // A new book has no record to keep in step, so only the template is rebuilt.
    if (m_modus == tagcode::NeuesBuch) {
        musteraufbauen();
        return;
    }
    // Adds or removes written columns in buch, from the last count to the new one.
    const Nachfuehrung n = schriftlichnachfuehren(buch, schriftlichalt.toInt(), zahl(Text8), muendlichalt.toInt());
    schriftlichalt = QString::number(n.erreicht);
    // When a count other than the field's was reached, say 2 for a request of 1, the field goes
    // back to 2. That re-enters this handler with old and new both 2. A column with grades gets
    // the message; anything else gets a beep.
    if (n.erreicht != zahl(Text8)) {
        Text8->setText(schriftlichalt);
        if (n.notenspalte)
            fehlermelden(nurleere);
        else
            QApplication::beep();
        return;
    }
    schriftlichalt = Text8->text();
    musteraufbauen();
}

void NB_Selbstanlegen::Text9_Change()
{
    if (Text9->isHidden())
        return;
    // At least one oral column: an empty field or 0 becomes 1, and that setText runs this handler
    // again.
    if (Text9->text().isEmpty() || Text9->text() == u"0") {
        Text9->setText(QStringLiteral("1"));
        return;
    }
    if (wirdgefuellt())
        return;
    if (m_modus == tagcode::NeuesBuch) {
        musteraufbauen();
        return;
    }
    // Like the written count, oral columns follow from the last count to the new one.
    const Nachfuehrung n = muendlichnachfuehren(buch, zahl(Text8), muendlichalt.toInt(), zahl(Text9));
    muendlichalt = QString::number(n.erreicht);
    if (n.erreicht != zahl(Text9)) {
        Text9->setText(muendlichalt);
        if (n.notenspalte)
            fehlermelden(nurleere);
        else
            QApplication::beep();
        return;
    }
    muendlichalt = Text9->text();
    musteraufbauen();
}

void NB_Selbstanlegen::spaltenknoepfezeigen(bool zeigen)
{
    for (QWidget *w : {static_cast<QWidget *>(Label18), static_cast<QWidget *>(spplus), static_cast<QWidget *>(spminus)})
        w->setVisible(zeigen);
}

// Column 0 labels the rows; column 1 is one oral column of weight 1.
void NB_Selbstanlegen::mustereinemuendliche()
{
    G1->setCols(2);
    G1->setColData(0, 0);
    G1->setColData(1, 101);
    G1->setColAlignment(1, FlexGrid::Mitte);
    G1->setColAlignmentFixed(1, FlexGrid::Mitte);
}

void NB_Selbstanlegen::musterspaltewaehlen(int k)
{
    // Column 0 and columns beyond the grid are ignored.
    if (k < 1 || k >= G1->Cols())
        return;
    G1->setRowCol(1, k);
}

void NB_Selbstanlegen::G1_Click()
{
    // The column under the mouse, not the current one.
    const int k = G1->MouseCol();
    // The label column stands for no book column.
    if (k < 1) {
        spaltenknoepfezeigen(false);
        return;
    }
    // While the weights are edited, a click chooses the column by number through Text4_Change.
    if (!Frame4->isHidden()) {
        Text4->setText(QString::number(k));
        return;
    }
    if (m_modus == tagcode::BuchAendern) {
        // In a course being changed, columns up to the written count cannot be inserted before or
        // removed.
        const bool fest = buch.kurs && k <= zahl(Text8);
        spaltenknoepfezeigen(!fest);
        if (fest)
            return;
    }
    // Both rows stand for the column; the grid frames the current cell only
    // outside the heading row, so the weight row carries the mark.
    G1->setRowCol(1, k);
}

void NB_Selbstanlegen::spplus_Click()
{
    const int n = G1->Cols() - 1;
    const int k = G1->Col();
    // Refused at hoechstNotenspalten - 1 columns or more, and without a content column selected.
    if (n >= hoechstNotenspalten - 1 || k < 1 || k > n)
        return;
    spaltenknoepfezeigen(false);
    // The record is changed first. If it refuses, the template stays as it was.
    if (!spalteeinfuegen(buch, k - 1))
        return;
    // The new column takes the kind of the current one and weight 1.
    const bool schriftlich = G1->ColData(k) >= 201;
    QLineEdit *zaehler = schriftlich ? Text8 : Text9;
    // Hidden, the count handler returns at once, so the record is not changed a second time.
    zaehler->hide();
    zaehler->setText(QString::number(zahl(zaehler) + 1));
    zaehler->show();
    G1->setCols(G1->Cols() + 1);
    const int c = G1->Cols() - 1;
    G1->setColData(c, schriftlich ? 201 : 101);
    G1->setColWidth(c, 1000);
    G1->setTextMatrix(0, c, schriftlich ? QStringLiteral("Schr-Zus.") : QStringLiteral("Münd-Zus."));
    G1->setColAlignment(c, FlexGrid::Mitte);
    G1->setColAlignmentFixed(c, FlexGrid::Mitte);
    // Appended, then moved to place k: in three columns with column 2 current, the new one becomes
    // column 2 and the old one column 3.
    G1->setColPosition(c, k);
    (schriftlich ? schriftlichalt : muendlichalt) = zaehler->text();
    musteraufbauen();
}

void NB_Selbstanlegen::spminus_Click()
{
    const int n = G1->Cols() - 1;
    const int k = G1->Col();
    // At least one column always remains.
    if (n <= 1 || k < 1 || k > n)
        return;
    spaltenknoepfezeigen(false);
    // Only a column without grades may go; the record is checked before anything changes.
    if (spaltehatnoten(buch, k - 1)) {
        fehlermelden(nurleere);
        return;
    }
    const bool schriftlich = G1->ColData(k) > 200;
    QLineEdit *zaehler = schriftlich ? Text8 : Text9;
    zaehler->hide();
    zaehler->setText(QString::number(zahl(zaehler) - 1));
    zaehler->show();
    // The column is moved to the end and the last one dropped, so it leaves the grid from its
    // place.
    G1->setColPosition(k, G1->Cols() - 1);
    G1->setCols(G1->Cols() - 1);
    spalteentfernen(buch, k - 1);
    (schriftlich ? schriftlichalt : muendlichalt) = zaehler->text();
    musteraufbauen();
}

void NB_Selbstanlegen::Zwertung_Click()
{
    // Columns can be chosen from 1 up to the total count.
    UpDown1->setMax(zahl(Text8) + zahl(Text9));
    // Runs Text4_Change, which selects column 1 and shows its weight.
    Text4->setText(QStringLiteral("1"));
    Frame5->hide();
    Frame4->show();
    UpDown1->setFocus();
}

void NB_Selbstanlegen::Text4_Change()
{
    const QString text = Text4->text();
    if (text.isEmpty()) {
        m_text4gueltig.clear();
        return;
    }
    bool ok = false;
    const int k = text.toInt(&ok);
    // Only a plain number from 1 to the last column is accepted: "01" and "+1" fail the round
    // trip. A wrong entry beeps and the last valid one returns, with signals blocked so the
    // handler does not run again.
    if (!ok || k < 1 || k >= G1->Cols() || text != QString::number(k)) {
        QApplication::beep();
        const QSignalBlocker sperre(Text4);
        Text4->setText(m_text4gueltig);
        return;
    }
    m_text4gueltig = text;
    musterspaltewaehlen(k);
    // Written columns hide Label14, which shows the Label13 beneath it.
    Label14->setHidden(G1->ColData(k) >= 200);
    // Clearing first makes the weight emit textChanged even when it is unchanged.
    Text10->setText(QString());
    const int daten = G1->ColData(k);
    // The weight without the kind: 203 gives 3, 102 gives 2.
    Text10->setText(QString::number(daten > 200 ? daten - 200 : daten - 100));
    // The column is selected again after Text10's handler has rebuilt the template.
    musterspaltewaehlen(k);
}

void NB_Selbstanlegen::Text10_Change()
{
    const QString text = Text10->text();
    if (text.isEmpty()) {
        m_text10gueltig.clear();
        return;
    }
    bool ok = false;
    const int g = text.toInt(&ok);
    // Weights 1 to 6 in plain digits; anything else beeps and the last valid entry returns without
    // a signal.
    if (!ok || g < 1 || g > 6 || text != QString::number(g)) {
        QApplication::beep();
        const QSignalBlocker sperre(Text10);
        Text10->setText(m_text10gueltig);
        return;
    }
    m_text10gueltig = text;
    const int k = G1->Col();
    if (k < 1)
        return;
    // Keeps the kind: a written column 201 given weight 4 becomes 204.
    G1->setColData(k, G1->ColData(k) >= 201 ? g + 200 : g + 100);
    musteraufbauen();
    musterspaltewaehlen(zahl(Text4));
}

void NB_Selbstanlegen::OK1_Click()
{
    // Moves the current cell to the label corner, so no column stays marked.
    G1->setRowCol(0, 0);
    Text4->setText(QString());
    Frame4->hide();
    Frame5->show();
}

// ---- pupil list and Enter ----------------------------------------------------------

void NB_Selbstanlegen::schuelerzahlzeigen()
{
    Label1->setText(QStringLiteral("Schüler: ( %1 )").arg(List1->count()));
}

QStringList NB_Selbstanlegen::schuelerliste() const
{
    QStringList namen;
    for (int i = 0; i < List1->count(); ++i)
        namen << List1->item(i)->text();
    return namen;
}

// Inserts at the sorted place that einfuegestelle reports for the current list.
void NB_Selbstanlegen::schuelereinfuegen(const QString &name)
{
    const int stelle = einfuegestelle(schuelerliste(), name);
    List1->insertItem(stelle, name);
    schuelerzahlzeigen();
}

void NB_Selbstanlegen::schuelerlisteersetzen(const QStringList &namen)
{
    QStringList sortiert = namen;
    schuelerlistesortieren(sortiert);
    List1->clear();
    List1->addItems(sortiert);
    schuelerzahlzeigen();
}

bool NB_Selbstanlegen::kannfokus(const QWidget *ziel) const
{
    // isVisibleTo checks against the dialog, so the answer is right before it is shown.
    return ziel && ziel->isVisibleTo(this) && ziel->isEnabled();
}

void NB_Selbstanlegen::fokussetzen(QWidget *ziel)
{
    if (kannfokus(ziel))
        ziel->setFocus(Qt::OtherFocusReason);
}

void NB_Selbstanlegen::Command3_Click()
{
    // Enter moves along the entry fields: the name goes to Text2, then Text3, Combo1, Check1,
    // Text8, Text9 and Fertig. A hidden or disabled target leaves the focus where it is.
    switch (fokuscode) {
    case 1: fokussetzen(Text2); break;
    case 2: {
        const QString name = Text2->text();
        // An empty pupil field ends the entry of names and moves on to the class teacher.
        if (name.isEmpty()) {
            fokussetzen(Text3);
            break;
        }
        const int stelle = einfuegestelle(schuelerliste(), name);
        List1->insertItem(stelle, name);
        List1->setCurrentRow(stelle);
        List1->scrollToItem(List1->item(stelle), QAbstractItemView::PositionAtTop);
        // The name stays selected, so the next name typed replaces it.
        Text2->selectAll();
        schuelerzahlzeigen();
        break;
    }
    case 3: fokussetzen(Combo1); break;
    case 4: fokussetzen(Check1); break;
    case 5: fokussetzen(Text8); break;
    case 6: fokussetzen(Text9); break;
    case 7: fokussetzen(Ok); break;
    default: break;
    }
}

void NB_Selbstanlegen::List1_DblClick()
{
    QListWidgetItem *eintrag = List1->currentItem();
    // Only a selected item in an enabled list is taken.
    if (!eintrag || !eintrag->isSelected() || !List1->isEnabled())
        return;
    Text2->setText(eintrag->text());
    // The name leaves the list for editing; Enter puts it back in its sorted place.
    delete List1->takeItem(List1->row(eintrag));
    schuelerzahlzeigen();
    Text2->setFocus();
}

void NB_Selbstanlegen::Command1_Click()
{
    const qint32 antwort = u_msgbox(
        QStringLiteral("Öffenen sie die Fremdanwendung und kopieren sie die Namensliste in die Zwischenablage.\r\n"
                       "Verkleinern sie die Fremdanwendung um dieses Fenster wieder in den Vordergrund zu bringen.\r\n"
                       "Achten sie darauf, dass keine Leerzeilen zwischen den Namen sind.\r\n"
                       "Starten sie das Eintragen mit Klick auf <OK>!"),
        meldung::OkAbbrechenInfo, QStringLiteral("Hinweis"), this);
    // Anything but OK leaves the list as it is. OK replaces the whole list.
    if (antwort != antwort::Ok)
        return;
    // Each name in its place as if typed one after the other: sorted at once,
    // equal keys in the order of the text.
    schuelerlisteersetzen(zwischenablagenamen(buchtexteingabe(this, QGuiApplication::clipboard()->text())));
}

void NB_Selbstanlegen::text1_Change() { eingabefiltern(text1, dateinameklammerfiltern); }

bool NB_Selbstanlegen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Codes 1 to 7 tell Command3_Click where Enter goes next. The list and Fertig set 0, so
        // Enter there does nothing.
        if (watched == text1)
            fokuscode = 1;
        else if (watched == Text2)
            fokuscode = 2;
        else if (watched == Text3)
            fokuscode = 3;
        else if (watched == Combo1)
            fokuscode = 4;
        else if (watched == Check1)
            fokuscode = 5;
        else if (watched == Text8)
            fokuscode = 6;
        else if (watched == Text9)
            fokuscode = 7;
        else if (watched == List1 || watched == Ok)
            fokuscode = 0;
    }
    // Records only; the event goes on as normal.
    return QDialog::eventFilter(watched, event);
}

void NB_Selbstanlegen::keyPressEvent(QKeyEvent *event)
{
    // Keypad Enter counts as Enter without a modifier; Shift or Ctrl with Enter goes to QDialog.
    const bool ohne = !(event->modifiers() & ~Qt::KeypadModifier);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ohne) {
        // A focused button takes Enter itself; everywhere else it goes to the hidden default button.
        Command3->click();
        return;
    }
    // Escape has no effect here; Abbruch and the close box end the dialog.
    if (event->key() == Qt::Key_Escape && ohne)
        return;
    QDialog::keyPressEvent(event);
}

// ---- finishing ---------------------------------------------------------------------

bool NB_Selbstanlegen::neuesbuch() const
{
    return m_modus == tagcode::NeuesBuch || m_modus == tagcode::VonDatentraeger;
}

int NB_Selbstanlegen::gewaehlterabschnitt() const
{
    // The first checked term, or -1 with none.
    for (int i = 0; i < abschnittcode::Anzahl; ++i)
        if (Option1[size_t(i)]->isChecked())
            return i;
    return -1;
}

void NB_Selbstanlegen::abschnitteabwaehlen()
{
    // An auto-exclusive radio button cannot be unchecked directly, so exclusivity is switched off
    // around the reset.
    for (QRadioButton *o : Option1) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void NB_Selbstanlegen::fehlermelden(const QString &text) { u_msgbox(text, meldung::Stopp, fehlertitel, rahmenfenster()); }

void NB_Selbstanlegen::Ok_Click()
{
    // A double click would make the book twice, the second time against the first.
    if (m_fertiglaeuft)
        return;
    const Beschaeftigt laeuft(m_fertiglaeuft);
    // Optional, so the hourglass can end before each message box.
    std::optional<Sanduhr> sanduhr(std::in_place);
    // Only the repaint under the hourglass.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    Anlageeingaben e;
    e.bezeichnung = text1->text();
    e.schueler = schuelerliste();
    e.klassleiter = Text3->text();
    e.fachgewaehlt = Combo1->currentIndex() >= 0 && !Combo1->currentText().isEmpty();
    e.faecherleer = Combo1->count() == 0;
    // The larger of the counted columns and the template's columns.
    e.spalten = std::max(zahl(Text8) + zahl(Text9), G1->Cols() - 1);
    e.kurs = Check1->isChecked();
    e.kursnummer = Text5->text();
    e.jahrgang = Text6->text();
    e.abschnittgewaehlt = gewaehlterabschnitt() >= 0;
    e.neueschueler = neuesbuch();
    // A failed check shows its message, selects the named pupil row and focuses the field by its
    // object name.
    if (const std::optional<Pruefergebnis> fehler = anlagepruefen(e)) {
        sanduhr.reset();
        fehlermelden(fehler->meldung);
        if (fehler->zeile >= 0)
            List1->setCurrentRow(fehler->zeile);
        if (auto *ziel = findChild<QWidget *>(fehler->fokus))
            ziel->setFocus(Qt::OtherFocusReason);
        return;
    }

    // With no term chosen, the record keeps its stored term.
    if (gewaehlterabschnitt() >= 0)
        buch.abschnitt = quint8(gewaehlterabschnitt());
    buch.kurs = e.kurs;
    buch.jahrgang = Text6->text();
    buch.kursnummer = Text5->text();
    // A stored course type that the list does not offer stays as it is.
    if (!buch.kurs)
        buch.kursart = QStringLiteral("Klasse");
    else if (Combo3->currentIndex() >= 0)
        buch.kursart = Combo3->currentText();
    // The pupil count follows the list; names and keys are set below only for new books.
    buch.schuelerzahl = qint16(e.schueler.size());
    buch.klassleiter = Text3->text();
    // A course's name gets the term in parentheses, which belegen strips again when the book is
    // changed.
    buch.bezeichnung = buch.kurs
                           ? text1->text().trimmed() + QStringLiteral(" (") + abschnittdateibenennen(buch.abschnitt) + u')'
                           : text1->text();
    buch.fach = Combo1->currentText();
    if (Combo2->currentIndex() >= 0) {
        buch.aufbau.berechnung = quint8(Combo2->currentIndex());
    } else {
        // No mode chosen in the dialog: the subject's own.
        buch.aufbau.berechnung = 0;
        for (int i = 0; i < std::clamp(int(einstellungen.faecher.anzahl), 0, 256); ++i)
            if (einstellungen.faecher.faecher[size_t(i)].fach == buch.fach) {
                // The subject's stored mode, clamped to 0–2. A subject not in the settings gives
                // 0.
                buch.aufbau.berechnung = quint8(std::clamp(int(einstellungen.faecher.faecher[size_t(i)].wertung), 0, 2));
                break;
            }
    }
    // Grid columns 1 onward, in grid order, each with its data and heading.
    QList<Musterspalte> muster;
    for (int c = 1; c < G1->Cols(); ++c)
        muster.append({G1->ColData(c), G1->TextMatrix(0, c)});
    spaltenuebernehmen(buch, muster);
    leerenotenergaenzen(buch);

    // A changed book is not saved here: the caller takes it from nbuebergabe.
    if (m_modus == tagcode::BuchAendern) {
        nbuebergabe = buch;
        antworten(tagcode::BuchAendern);
        accept();
        return;
    }

    // Only new books take names and keys from the list. A name without a key stops the run and
    // selects that row.
    if (neuesbuch()) {
        for (int i = 0; i < buch.schuelerzahl; ++i) {
            Schuelerzeile &z = buch.schueler[size_t(i)];
            z.name = e.schueler[i];
            QString grund;
            const QString schluessel = schuelerschluesselbilden(buch, i, &grund);
            if (schluessel.isEmpty()) {
                sanduhr.reset();
                fehlermelden(QStringLiteral("Für \"%1\" kann kein Schülerschlüssel gebildet werden.\r\n%2")
                                 .arg(z.name, grund));
                List1->setCurrentRow(i);
                List1->setFocus();
                return;
            }
            z.schluessel = schluessel.toInt();
        }
        buch.fensteroben = 0;
        buch.fensterlinks = 0;
        QWidget *flaeche = rahmen() && rahmen()->arbeitsbereich() ? static_cast<QWidget *>(rahmen()->arbeitsbereich())
                                                                  : rahmenfenster();
        // A new window gets 80 % of the work area's size in twips, or 0 without one.
        buch.fensterbreite = flaeche ? float(pixelZuTwips(flaeche->width()) * 0.8) : 0;
        buch.fensterhoehe = flaeche ? float(pixelZuTwips(flaeche->height()) * 0.8) : 0;
        buch.fensterzustand = 0;
    }

    QString grund;
    const Speicherergebnis ergebnis = notenbuchspeichern(buch, false, einstellungen.Daten, &grund);
    // An existing file gets its own message; other failures show the reason returned.
    if (ergebnis != Speicherergebnis::Gespeichert) {
        sanduhr.reset();
        fehlermelden(ergebnis == Speicherergebnis::Vorhanden
                         ? QStringLiteral("Notenbuch mit gleichem Namen bereits vorhanden")
                         : grund);
        text1->setFocus();
        return;
    }
    // The path goes into the Tag before the book window is requested, as the chooser does when it
    // opens a book.
    antworten(buchdateipfad(einstellungen.Daten, buch.bezeichnung, buch.fach, QStringLiteral(".dat")));
    if (dienste().notenbuchErzeugen)
        dienste().notenbuchErzeugen();
    // Repaints before closing; user input is left out.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    accept();
}

void NB_Selbstanlegen::Abbruch_Click()
{
    // Abbruch always answers that the run was cancelled.
    antworten(tagcode::Abgebrochen);
    QDialog::reject();
}

void NB_Selbstanlegen::reject()
{
    // The close box answers only when a book was being changed; in the other modes it leaves the
    // Tag as it is.
    if (m_modus == tagcode::BuchAendern)
        antworten(tagcode::Abgebrochen);
    QDialog::reject();
}
