// The cover sheets of an Ex and of an upper-school exam: grade counts,
// course, phase and cohort lines; both sheets on recording pages whose text
// metrics follow the font size (exact places of texts and rules, the missing
// list and its rules), and on the printer as PDFs (paper, orientation and the
// places of the words within 0,1 cm). With KESTRO_BILDER set, pictures of the
// print preview of each sheet go there.
#include "core/globals.h"
#include "core/startfehler.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "platform/druckerkatalog.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"
#include "printing/kb_druck.h"
#include "printing/kbdeckblatt.h"
#include "printing/kbdeckblattangaben.h"
#include "printing/kbdeckblattwerte.h"
#include "printing/kbergebnisse.h"
#include "printing/kbexdeckblatt.h"
#include "printing/kbkursdeckblatt.h"
#include "tests/hilfen/druckhilfe.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/pdfwoerter.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Positions on a recording page count as equal when each coordinate differs by less than this. It
// is small enough that every expected position must follow exactly from the Blatt metrics, yet it
// absorbs the rounding from twips back to cm.
constexpr double genau = 0.0015; // cm, on recording pages
// Word positions read back from a PDF are compared with this looser limit on each coordinate,
// because they come from the real face and from the PDF's own coordinates, not from the fixed
// Blatt metrics.
constexpr double toleranz = 0.1;  // cm, in a PDF

// A recording page measured in cm whose text metrics follow the font: a
// character 0,015 cm wide and a line 0,04 cm high per point.
class Blatt : public Aufzeichnungsziel {
public:
    // Page size is given in cm and stored in twips. The default 20 x 28 cm is the portrait page
    // that the layout tests take as R = 20; Blatt(28, 20) gives the page laid across.
    explicit Blatt(double breite = 20, double hoehe = 28)
        : Aufzeichnungsziel(QSizeF(breite * twipsJeCm, hoehe * twipsJeCm))
    {
        // Uses the same scale mode that init gives the printer, so positions on this page read in
        // the same units as on the printer.
        setScaleMode(7);
        // Size 10 matches the settings size from init, so the FontSize checks after drawing show
        // that the sheet set the page back to it.
        setFontSize(10);
    }
    // Width depends only on the character count and the point size, never on the face or on bold.
    // For example, "MM7a" at 16 pt is 4 × 0.015 × 16 = 0.96 cm.
    static double breite(const QString &t, double punkte) { return double(t.size()) * 0.015 * punkte; }
    // Line height in cm grows linearly with the point size: 0.36 at 9 pt, 0.48 at 12 pt, 0.52 at
    // 13 pt, 0.64 at 16 pt and 0.8 at 20 pt. These are the literal heights that appear in the
    // expectations below.
    static double hoehe(double punkte) { return 0.04 * punkte; }

protected:
    // Every text measurement the sheet code asks of this page returns these fixed metrics,
    // converted to twips. This is what makes exact expected positions possible.
    QSizeF textmass(const QString &zeile, const QFont &schrift) const override
    {
        return QSizeF(breite(zeile, schrift.pointSizeF()) * twipsJeCm, hoehe(schrift.pointSizeF()) * twipsJeCm);
    }
};

// Where text t begins (top left, cm); (-1, -1) when it is not on the page.
QPointF ort(const Aufzeichnungsziel &ziel, const QString &t)
{
    // Scans the recorded commands in order and returns the first text command whose string
    // matches. A text drawn twice is found only at its first place.
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text && b.text == t)
            return b.a / twipsJeCm;
    // The sentinel lies outside any page, so bei fails on it and the failure message shows -1|-1.
    return QPointF(-1, -1);
}

// True only when both coordinates lie within genau of the expected point.
bool bei(QPointF p, double x, double y) { return std::abs(p.x() - x) < genau && std::abs(p.y() - y) < genau; }

// Formats a point as "x|y" for the failure messages.
QString ortstext(QPointF p) { return QStringLiteral("%1|%2").arg(p.x()).arg(p.y()); }

// The page has a line from (x1, y1) to (x2, y2).
bool linie(const Aufzeichnungsziel &ziel, double x1, double y1, double x2, double y2)
{
    // Direction matters: a must match (x1, y1) and b must match (x2, y2), so the same line
    // recorded end to start is not found.
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Linie && bei(b.a / twipsJeCm, x1, y1) && bei(b.b / twipsJeCm, x2, y2))
            return true;
    return false;
}

// The tops of the horizontal lines from x over 10 cm, in order.
QList<double> regeln(const Aufzeichnungsziel &ziel, double x)
{
    // Collects the y values of every horizontal line that starts at x and ends exactly 10 cm
    // further right. These are the writing rules under a list of names.
    QList<double> y;
    for (const Zeichenbefehl &b : ziel.befehle()) {
        // a and e are the start and end of the command in cm. They are read for every command, but
        // they are used only for line commands.
        const QPointF a = b.a / twipsJeCm, e = b.b / twipsJeCm;
        // All three conditions are needed: the start lies at x, the end lies at x + 10, and both
        // ends have the same height. Without them, vertical lines or rules from other fields would
        // slip in.
        if (b.art == Zeichenbefehl::Linie && std::abs(a.x() - x) < genau && std::abs(e.x() - x - 10) < genau &&
            std::abs(a.y() - e.y()) < genau)
            y << std::round(a.y() * 1000) / 1000;
    }
    // The values are rounded to thousandths and kept in recording order, so QCOMPARE can match
    // them against short literal lists such as 11.4, 12.2, 12.9.
    return y;
}

// Lists every text string in recording order. It is used for contains checks and to show the whole
// page in failure messages.
QStringList texte(const Aufzeichnungsziel &ziel)
{
    QStringList t;
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text)
            t << b.text;
    return t;
}

// Produces Name01 to NameNN, zero-padded to two digits, so that every name is exactly six
// characters. The line-filling arithmetic in the missing-list tables depends on this; n = 0 gives
// an empty list.
QStringList namen(int n)
{
    QStringList liste;
    for (int i = 1; i <= n; ++i)
        liste << QStringLiteral("Name%1").arg(i, 2, 10, QChar(u'0'));
    return liste;
}

// The fixed times and dates that the layout tests expect on the sheets. By default no work is
// missing.
Deckblattangaben angabensetzen(const QStringList &fehlende = {})
{
    Deckblattangaben a;
    a.arbeitszeitvon = QStringLiteral("8:00");
    a.arbeitszeitbis = QStringLiteral("8:20");
    a.rueckgabe = QStringLiteral("27.03.2026");
    a.respizienz = QStringLiteral("30.03.2026");
    a.fehlende = fehlende;
    // Takes the day from the clock set by uhrsetzen, so exSchuljahr can move the school year by
    // replacing the clock.
    a.heute = heute();
    return a;
}

// A graded book of the kind grades, with these results.
void notenbuch(const QStringList &ergebnisse)
{
    // Builds the book into the global kbuebergabe, which the sheet functions read. The number of
    // results fixes the pupil count printed on the sheet.
    kbuebergabe = korrekturbuchbauen(1, 2, int(ergebnisse.size()));
    kbuebergabe.arbeit = QStringLiteral("1. Ex");
    // Results go into the last column, one per row, in the order given.
    const int letzte = kbuebergabe.aufbau.spaltenzahl - 1;
    for (int p = 0; p < ergebnisse.size(); ++p)
        kbuebergabe.zeilen[size_t(p)].eintraege[size_t(letzte)] = ergebnisse[p];
    // This date is the one printed on the sheet as the date the work was held.
    kbuebergabe.datum = kalenderzeit(QDate(2026, 3, 12));
}

// A points book of an upper-school course of the term, written on datum.
void punktebuch(int abschnitt, QDate datum, const QStringList &ergebnisse = {"12", "9", "15"})
{
    // The same pattern as notenbuch, but with the builder's last argument set. The default three
    // results make the course pupil count "3" in kursKopf.
    kbuebergabe = korrekturbuchbauen(0, 2, int(ergebnisse.size()), true);
    kbuebergabe.arbeit = QStringLiteral("1. Klausur");
    // The part in parentheses is removed by kursbezeichnung, so this label prints as course
    // "Q11m1".
    kbuebergabe.bezeichnung = QStringLiteral("Q11m1 (Q11-1)");
    // The section number is stored as a quint8. Section 4 is the one the tests print as Q11/1.
    kbuebergabe.abschnitt = quint8(abschnitt);
    const int letzte = kbuebergabe.aufbau.spaltenzahl - 1;
    for (int p = 0; p < ergebnisse.size(); ++p)
        kbuebergabe.zeilen[size_t(p)].eintraege[size_t(letzte)] = ergebnisse[p];
    kbuebergabe.datum = kalenderzeit(datum);
}

// The printer's text measures in a font of the sheet.
double breite(const QString &t, float punkte, bool fett)
{
    // Measures on the global printer after setting its size and bold flag. These settings stay
    // changed until init resets them before the next test, so the PDF tests read the printer's own
    // state before they measure.
    Druckerziel &p = Printer();
    p.setFontSize(punkte);
    p.setFontBold(fett);
    // The result is in the printer's scale units, which the PDF checks compare directly with word
    // positions in cm.
    return p.TextWidth(t);
}

double hoehe(const QString &t, float punkte, bool fett)
{
    Druckerziel &p = Printer();
    p.setFontSize(punkte);
    p.setFontBold(fett);
    return p.TextHeight(t);
}

// One expected word and the top-left place in cm where it must begin on page 1.
struct Sollwort {
    QString wort;
    double x, y;
};

// For each expected word, finds it on page 1 and checks both coordinates within toleranz. A word
// that is not found keeps a negative x and so fails with its reported place.
void woerterpruefen(const QList<Pdfwort> &woerter, const QList<Sollwort> &soll)
{
    for (const Sollwort &s : soll) {
        // The check on w.x below treats a negative x as "not found".
        Pdfwort w = pdfwort(woerter, 1, s.wort);
        // The PDF may set "fi" as one ligature.
        for (const Pdfwort &p : woerter)
            if (w.x < 0 && p.seite == 1 && QString(p.text).replace(QChar(0xFB01), QStringLiteral("fi")) == s.wort)
                w = p;
        // The message shows the found place and the expected place, so a shift can be read off
        // directly.
        QVERIFY2(std::abs(w.x - s.x) < toleranz && std::abs(w.y - s.y) < toleranz,
                 qPrintable(QStringLiteral("%1 at %2|%3, expected %4|%5").arg(s.wort).arg(w.x).arg(w.y).arg(s.x).arg(s.y)));
    }
}

// One sheet ("A5", "A4", "Ex" or "Kurs") of a small book, one missing work
// and typed times, on ziel.
Deckblattangaben blattdrucken(Druckziel &ziel, const QString &blatt)
{
    // One missing name and times written with a leading zero. These times are one character wider
    // than those from angabensetzen, which puts more strain on the fitting code.
    Deckblattangaben a = angabensetzen({QStringLiteral("Bauer, Anna")});
    a.arbeitszeitvon = QStringLiteral("08:00");
    a.arbeitszeitbis = QStringLiteral("09:30");
    // Course sheet: a points book of section 4 with four results, and a longer course label than
    // punktebuch's default.
    if (blatt == u"Kurs") {
        punktebuch(4, QDate(2026, 3, 12), {"12", "9", "15", "7"});
        kbuebergabe.bezeichnung = QStringLiteral("Q11ph12 (Q11-1)");
        kursdeckblattdrucken(ziel, a);
    } else if (blatt == u"Ex") {
        // Ex sheet: the same four grades as the A5/A4 branch, printed through the Ex sheet
        // function.
        notenbuch({"2", "3-", "1", "5"});
        exdeckblattdrucken(ziel, a);
    } else {
        // "A5" and "A4" both use the general sheet function, with its own work title and a preset
        // average. The Umschlag setting chooses the layout: 1 for A4, anything else gives 0 for
        // A5.
        notenbuch({"2", "3-", "1", "5"});
        kbuebergabe.arbeit = QStringLiteral("2. Schulaufgabe");
        kbuebergabe.schnitt = QStringLiteral("2,85");
        einstellungen.Umschlag = blatt == u"A4" ? 1 : 0;
        deckblattdrucken(ziel, a);
    }
    // Returns the details so that callers can list the dates the sheet printed.
    return a;
}

} // namespace

// Qt Test runs initTestCase once, then init and cleanup around each slot. A slot's _data companion
// supplies its rows.
class TstKbdeckblaetter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void notenzahlen();
    void kursname_data();
    void kursname();
    void jahrgang_data();
    void jahrgang();
    void exLage();
    void exSchuljahr_data();
    void exSchuljahr();
    void exFehlende_data();
    void exFehlende();
    void exVorschauQuer();
    void exNoten();
    void kursKopf_data();
    void kursKopf();
    void kursFehlende_data();
    void kursFehlende();
    void kursRaster();
    void exPdf_data();
    void exPdf();
    void kursPdf_data();
    void kursPdf();
    void abschluss_data();
    void abschluss();
    void alleTexteGanz_data();
    void alleTexteGanz();
    void standardschrift_data();
    void standardschrift();
    void bildschirmfotos();

private:
    // Every PDF the tests write goes into the temporary folder, named after the given stem.
    QString pdf(const QString &name) const { return ordner.filePath(name + QStringLiteral(".pdf")); }

    // The printer catalogue is handed to druckerkatalogsetzen by address, so it must live as long
    // as the test object.
    Testkatalog katalog;
    QTemporaryDir ordner;
};

void TstKbdeckblaetter::initTestCase()
{
    // Without a usable temporary folder no PDF test can write its file.
    QVERIFY(ordner.isValid());
    // With KESTRO_PDFORDNER set the PDFs stay for a look.
    ordner.setAutoRemove(qEnvironmentVariableIsEmpty("KESTRO_PDFORDNER"));
    // Prints the folder path only when the files are kept.
    if (!ordner.autoRemove())
        qInfo("PDFs bleiben in %s", qPrintable(ordner.path()));
    // Installs the test catalogue before the global printer gets its device name. Every PDF test
    // then prints through that device.
    druckerkatalogsetzen(&katalog);
    Printer().setDeviceName(QStringLiteral("Laser"));
}

void TstKbdeckblaetter::init()
{
    // Each test starts from default settings, with a fixed school, teacher, font, size 10,
    // orientation 1 and line width 1. Changes made by earlier tests therefore never leak into
    // later ones.
    einstellungen = Einstellungen{};
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    einstellungen.Name = QStringLiteral("Herr Lehrer");
    einstellungen.drucker.Font = QStringLiteral("DejaVu Sans");
    einstellungen.drucker.Size = 10;
    einstellungen.drucker.Orientation = 1;
    einstellungen.drucker.Linienbreite = 1;
    // A fixed clock keeps the school year and the heute() dates stable. cleanup removes it again.
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 20), QTime(10, 0)); });
    Druckerziel &p = Printer();
    // An empty output file name; each printing test sets its own file.
    p.setAusgabedatei(QString());
    // The PDF tests treat orientation 1 as portrait and 2 as landscape. The course sheet's
    // expected page is 595x842 and the Ex sheet's is 842x595.
    p.setOrientation(1);
    p.setScaleMode(7);
    p.setFontName(einstellungen.drucker.Font);
    p.setFontSize(10);
    p.setFontBold(false);
    // Matches Linienbreite = 1, so the DrawWidth checks show that the sheets restore the width
    // they found.
    p.DrawWidth = 1;
}

// An empty function removes the clock override set in init or exSchuljahr.
void TstKbdeckblaetter::cleanup() { uhrsetzen({}); }

void TstKbdeckblaetter::notenzahlen()
{
    // Tendencies count for their grade; no digits, no grade or an empty cell
    // count for none.
    notenbuch({"2", "2-", "+2", "", "x", "1", "6", "12", " 3 ", "0"});
    // Traced by grade: "1" gives 1; "2", "2-" and "+2" give 3 for grade 2; " 3 " with spaces still
    // counts for 3; "6" gives 1. "12" and "0" lie outside 1 to 6 and count for none, like "" and
    // "x".
    QCOMPARE(notenanzahlen(), (std::array<int, 6>{1, 3, 1, 0, 0, 1}));
}

void TstKbdeckblaetter::kursname_data()
{
    // kursbezeichnung cuts the label at its opening parenthesis and keeps what comes before it,
    // trailing space included. A label without a parenthesis stays whole; one that starts with a
    // parenthesis gives an empty name.
    QTest::addColumn<QString>("bezeichnung");
    QTest::addColumn<QString>("kurs");
    QTest::newRow("mit Abschnitt") << "Q11m1 (Q11-1)" << "Q11m1 ";
    QTest::newRow("ohne Klammer") << "Mathe Q11" << "Mathe Q11";
    QTest::newRow("Klammer vorn") << "(Q11)" << "";
}

void TstKbdeckblaetter::kursname()
{
    QFETCH(QString, bezeichnung);
    QFETCH(QString, kurs);
    QCOMPARE(kursbezeichnung(bezeichnung), kurs);
}

void TstKbdeckblaetter::jahrgang_data()
{
    // Each row gives a section number and a date, with the expected phase digit and cohort text.
    // The cohort's end year has two digits, as in "2098 / 00". Dates before August count for the
    // previous school year. Section 8 gives neither phase nor cohort, sections 0 and 3 give a
    // cohort but no phase, and an invalid date keeps the phase but empties the cohort.
    QTest::addColumn<int>("abschnitt");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("jahrgang");
    QTest::newRow("Q11/1 Oktober") << 4 << QDate(2018, 10, 15) << "11" << "2018 / 20";
    QTest::newRow("Q11/1 Januar") << 4 << QDate(2019, 1, 20) << "11" << "2018 / 20";
    QTest::newRow("Q11/1 31. Juli") << 4 << QDate(2018, 7, 31) << "11" << "2017 / 19";
    QTest::newRow("Q11/1 1. August") << 4 << QDate(2018, 8, 1) << "11" << "2018 / 20";
    QTest::newRow("Q11/2 März") << 5 << QDate(2019, 3, 15) << "11" << "2018 / 20";
    QTest::newRow("Q11/2 September") << 5 << QDate(2019, 9, 15) << "11" << "2018 / 20";
    QTest::newRow("Q12/1 September") << 6 << QDate(2019, 9, 20) << "12" << "2018 / 20";
    QTest::newRow("Q12/1 Januar") << 6 << QDate(2020, 1, 20) << "12" << "2018 / 20";
    QTest::newRow("Q12/2 März") << 7 << QDate(2020, 3, 15) << "12" << "2018 / 20";
    QTest::newRow("12/1") << 0 << QDate(2018, 10, 15) << "" << "2018 / 20";
    QTest::newRow("13/2") << 3 << QDate(2020, 3, 15) << "" << "2018 / 20";
    QTest::newRow("Jahrhundert") << 4 << QDate(2098, 10, 1) << "11" << "2098 / 00";
    QTest::newRow("unbekannter Abschnitt") << 8 << QDate(2018, 10, 15) << "" << "";
    QTest::newRow("ohne Datum") << 4 << QDate() << "11" << "";
}

void TstKbdeckblaetter::jahrgang()
{
    QFETCH(int, abschnitt);
    QFETCH(QDate, datum);
    QFETCH(QString, phase);
    QFETCH(QString, jahrgang);
    // Both functions are checked on every row: the phase depends only on the section, the cohort
    // on the section and the date.
    QCOMPARE(qualifikationsphase(abschnitt), phase);
    QCOMPARE(jahrgangtext(abschnitt, datum), jahrgang);
}

void TstKbdeckblaetter::exLage()
{
    // A preview page 20 x 28 cm: the A5 area is the strip 14 cm wide at the
    // right edge, 20 cm high, with the fold line down its left edge.
    notenbuch({"2", "3"});
    Blatt blatt;
    exdeckblattdrucken(blatt, angabensetzen({QStringLiteral("Name01")}));
    // L = 6 is the left edge of the 14 cm A5 strip on the 20 cm page, and R is the right page
    // edge.
    const double L = 6, R = 20;
    // The fold line runs down the strip's left edge, from y = 1 to y = 19.
    QVERIFY(linie(blatt, L, 1, L, 19));
    // The class box is sized to "MM" plus the class, here 0.96 cm wide. The pupil box uses "MM"
    // plus the count, 0.72 cm.
    const double w1 = Blatt::breite(QStringLiteral("MM7a"), 16);
    const double w3 = Blatt::breite(QStringLiteral("MM2"), 16);
    // Vertically centres 16 pt text, with a line height of 1.1 times its height, in a band 1.2 cm
    // high: (1.2 − 0.704) / 2 = 0.248 cm below the band's top.
    const double mitte = (1.2 - Blatt::hoehe(16) * 1.1) / 2;
    struct Soll {
        QString text;
        double x, y;
    };
    // A label beside a box ends one "M" short of it. For "Klasse:" that is R − 2 − w1 −
    // width("MKlasse:"), so a gap of 0.18 cm at 12 pt. Values in a field are centred in its width:
    // a date is centred in the 6.5 cm starting at L + 5.5, and a time in 2.75 cm.
    const QList<Soll> soll{
        {"7a", R - 2 - w1 + (w1 - Blatt::breite(QStringLiteral("7a"), 16)) / 2, 3 + mitte},
        {"Klasse:", R - 2 - w1 - Blatt::breite(QStringLiteral("MKlasse:"), 12), 3 + (1.2 - Blatt::hoehe(12) * 1.1) / 2},
        {"2", R - 2 - w3 + (w3 - Blatt::breite(QStringLiteral("2"), 16)) / 2, 4.8},
        {"Schülerzahl:", R - 2 - w3 - Blatt::breite(QStringLiteral("MSchülerzahl:"), 12), 5.0},
        {"1. Ex", L + (14 - Blatt::breite(QStringLiteral("1. Ex"), 16)) / 2, 6.5},
        {"Gehalten am:", L + 2, 7.5},
        {"12.03.2026", L + 5.5 + (6.5 - Blatt::breite(QStringLiteral("12.03.2026"), 13)) / 2, 7.4},
        {"Arbeitszeit von:", L + 2, 8.2},
        {"bis:", L + 8.25 + (1 - Blatt::breite(QStringLiteral("bis:"), 12)) / 2, 8.2},
        {"8:00 Uhr", L + 5.5 + (2.75 - Blatt::breite(QStringLiteral("8:00 Uhr"), 13)) / 2, 8.1},
        {"8:20 Uhr", L + 9.25 + (2.75 - Blatt::breite(QStringLiteral("8:20 Uhr"), 13)) / 2, 8.1},
        {"Zurückgegeben am:", L + 2, 8.9},
        {"27.03.2026", L + 5.5 + (6.5 - Blatt::breite(QStringLiteral("27.03.2026"), 13)) / 2, 8.8},
        {"Zur Respizienz am:", L + 2, 9.6},
        {"30.03.2026", L + 5.5 + (6.5 - Blatt::breite(QStringLiteral("30.03.2026"), 13)) / 2, 9.5},
        {"Fehlende Schüler:", L + 2, 10.3},
        {"Name01", L + 2, 10.9},
        {"Name des Fachlehrers:", L + 2, 13.7},
        {"Herr Lehrer", L + 6 + (5 - Blatt::breite(QStringLiteral("Herr Lehrer"), 12)) / 2, 14.0},
        {"Note 1", L + 2.5 + (1.3 - Blatt::breite(QStringLiteral("Note 1"), 9)) / 2, 15 + (0.5 - 0.36 * 1.1) / 2},
        {"Note 6", L + 2.5 + 6.5 + (1.3 - Blatt::breite(QStringLiteral("Note 6"), 9)) / 2, 15 + (0.5 - 0.36 * 1.1) / 2},
        {"2,50", L + 10.3 + (1.95 - Blatt::breite(QStringLiteral("2,50"), 13)) / 2, 15 + (1.5 - 0.52 * 1.1) / 2},
        {"durchschnitt", L + 10.3 + (1.95 - Blatt::breite(QStringLiteral("durchschnitt"), 9)) / 2, 14.6},
        {"verteilung", L + 1 + 1.4 - Blatt::breite(QStringLiteral("verteilung"), 9), 16.0},
        {"Sekretariat I/II", L + 5.75 + (3.25 - Blatt::breite(QStringLiteral("Sekretariat I/II"), 9)) / 2,
         17 + (0.5 - 0.36 * 1.1) / 2},
        {"Datum +", L + 1 + 1.4 - Blatt::breite(QStringLiteral("Datum +"), 9), 18 - 0.36},
        {"Signum", L + 1 + 1.4 - Blatt::breite(QStringLiteral("Signum"), 9), 18 + (0.5 - 0.36 * 1.1) / 2},
    };
    // Each expected text must begin exactly at its computed place. The message shows where it was
    // found instead.
    for (const Soll &s : soll)
        QVERIFY2(bei(ort(blatt, s.text), s.x, s.y),
                 qPrintable(s.text + u' ' + ortstext(ort(blatt, s.text)) + QStringLiteral(" expected %1|%2").arg(s.x).arg(s.y)));
    // The class box, the lines of the fields, grade table and grid.
    QVERIFY(linie(blatt, R - 2 - w1, 3, R - 2, 3));
    QVERIFY(linie(blatt, R - 2 - w3, 5.4, R - 2, 5.4));
    // The date rule spans the 6.5 cm field, from L + 5.5 to L + 12, at y = 7.9.
    QVERIFY(linie(blatt, L + 5.5, 7.9, L + 12, 7.9));
    QVERIFY(linie(blatt, L + 9.25, 8.6, L + 12, 8.6));
    QVERIFY(linie(blatt, L + 6, 14, L + 12, 14));
    // The grade table is six columns of 1.3 cm from L + 2.5: 6 × 1.3 = 7.8, so it ends at L +
    // 10.3, where the average box begins.
    QVERIFY(linie(blatt, L + 2.5, 15.5, L + 10.3, 15.5));
    // The divider between the grade 5 and grade 6 columns lies at L + 2.5 + 5 × 1.3 = L + 9, from
    // y = 15 to 16.5.
    QVERIFY(linie(blatt, L + 2.5 + 6.5, 15, L + 9, 16.5));
    // Two vertical lines of the grid at the bottom of the strip, from y = 17 or 17.5 down to 18.5.
    QVERIFY(linie(blatt, L + 2.5 + 9.75, 17, L + 12.25, 18.5));
    QVERIFY(linie(blatt, L + 4.775 + 6.5, 17.5, L + 11.275, 18.5));
    // The page is as it was: font size of the settings, line width as on entry.
    QCOMPARE(blatt.FontSize(), 10.0f);
    QCOMPARE(blatt.DrawWidth, qint16(1));
    // The page width in twips is also unchanged after drawing.
    QCOMPARE(blatt.Width(), float(20 * twipsJeCm));
}

void TstKbdeckblaetter::exSchuljahr_data()
{
    // The heading joins the school and the school year. The year changes between the end of July
    // and the start of August.
    QTest::addColumn<QDate>("heute");
    QTest::addColumn<QString>("text");
    QTest::newRow("März") << QDate(2026, 3, 20) << "Gymnasium Musterstadt 2025/2026";
    QTest::newRow("31. Juli") << QDate(2026, 7, 31) << "Gymnasium Musterstadt 2025/2026";
    QTest::newRow("1. August") << QDate(2026, 8, 1) << "Gymnasium Musterstadt 2026/2027";
    QTest::newRow("Dezember") << QDate(2026, 12, 31) << "Gymnasium Musterstadt 2026/2027";
}

void TstKbdeckblaetter::exSchuljahr()
{
    QFETCH(QDate, heute);
    QFETCH(QString, text);
    // The replacement clock captures this row's day. heute() and the school year then follow it.
    uhrsetzen([heute] { return QDateTime(heute, QTime(10, 0)); });
    notenbuch({"2"});
    Blatt blatt;
    exdeckblattdrucken(blatt, angabensetzen());
    // The heading is centred in the 14 cm strip at 22 pt, with its top at y = 2. On a mismatch,
    // every text on the page is listed.
    QVERIFY2(bei(ort(blatt, text), 6 + (14 - Blatt::breite(text, 22)) / 2, 2.0), qPrintable(texte(blatt).join(u'|')));
}

void TstKbdeckblaetter::exFehlende_data()
{
    // Names of 6 characters at 13 points: six to a line of 10 cm.
    QTest::addColumn<int>("anzahl");
    // Traced: six names with five ", " and a trailing comma make 47 characters. At 13 pt that is
    // 47 × 0.195 = 9.165 cm, which fits in 10 cm; seven names would take 55 × 0.195 = 10.725 cm.
    // The rules below the list shift up as the list takes more lines.
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QList<double>>("regeln");
    QTest::newRow("niemand") << 0 << QStringList{"keine"} << QList<double>{11.4, 12.2, 12.9};
    QTest::newRow("drei") << 3 << QStringList{"Name01, Name02, Name03"} << QList<double>{11.4, 12.2, 12.9};
    QTest::newRow("zwei Zeilen") << 8
                                 << QStringList{"Name01, Name02, Name03, Name04, Name05, Name06,", "Name07, Name08"}
                                 << QList<double>{11.4, 12.1, 12.9};
    QTest::newRow("voll") << 18
                          << QStringList{"Name01, Name02, Name03, Name04, Name05, Name06,",
                                         "Name07, Name08, Name09, Name10, Name11, Name12,",
                                         "Name13, Name14, Name15, Name16, Name17, Name18"}
                          << QList<double>{11.4, 12.1, 12.8};
    // Name18 would push the mark out of the 10,5 cm box: it goes too.
    QTest::newRow("zu viele") << 19
                              << QStringList{"Name01, Name02, Name03, Name04, Name05, Name06,",
                                             "Name07, Name08, Name09, Name10, Name11, Name12,",
                                             "Name13, Name14, Name15, Name16, Name17,  . . ."}
                              << QList<double>{11.4, 12.1, 12.8};
}

void TstKbdeckblaetter::exFehlende()
{
    QFETCH(int, anzahl);
    QFETCH(QStringList, zeilen);
    QFETCH(QList<double>, regeln);
    notenbuch({"2"});
    Blatt blatt;
    exdeckblattdrucken(blatt, angabensetzen(namen(anzahl)));
    const double L = 6;
    // Line i begins at L + 2, 0.7 cm below the previous line, starting at y = 10.9. Every line
    // must also fit within 10.5 cm at 13 pt.
    for (int i = 0; i < zeilen.size(); ++i) {
        QVERIFY2(bei(ort(blatt, zeilen[i]), L + 2, 10.9 + 0.7 * i), qPrintable(texte(blatt).join(u'|')));
        QVERIFY(Blatt::breite(zeilen[i], 13) <= 10.5);
    }
    // The scope operator calls the file's regeln function, because the local list of the same name
    // hides it.
    QCOMPARE(::regeln(blatt, L + 2), regeln);
}

void TstKbdeckblaetter::exVorschauQuer()
{
    // A preview page laid across (the printer set to landscape): the A5 area
    // is still the right half of the long side and the fold line stays on
    // the page.
    notenbuch({"2"});
    // A 28 x 20 cm page: the strip is its right half, so the fold lies at 14 and the fields start
    // at 14 + 2 = 16.
    Blatt blatt(28, 20);
    exdeckblattdrucken(blatt, angabensetzen());
    QVERIFY(linie(blatt, 14, 1, 14, 19));
    QVERIFY(bei(ort(blatt, QStringLiteral("Gehalten am:")), 16, 7.5));
}

void TstKbdeckblaetter::exNoten()
{
    // Counts per grade under "Note 1" to "Note 6"; a result without digits
    // counts for none and not in the average.
    notenbuch({"2", "2-", "+2", "", "x", "5", "1"});
    Blatt blatt;
    exdeckblattdrucken(blatt, angabensetzen());
    // Counts stand 13 pt high, centred in the 1 cm band below y = 15.5: 15.5 + (1 − 0.572) / 2 =
    // 15.714. Each count is centred in its 1.3 cm column, starting at L + 2.5 + 1.3 × g.
    const double L = 6, y = 15.5 + (1.0 - 0.52 * 1.1) / 2;
    // Traced: grade 1 from "1"; 3 for grade 2 from "2", "2-" and "+2"; 1 for grade 5 from "5". ""
    // and "x" count for none.
    const QStringList soll{"1", "3", "0", "0", "1", "0"};
    for (int g = 0; g < 6; ++g) {
        bool gefunden = false;
        // Every text command is searched, not just the first match, because the same count text
        // such as "0" stands in several columns.
        for (const Zeichenbefehl &b : blatt.befehle())
            if (b.art == Zeichenbefehl::Text && b.text == soll[g] &&
                bei(b.a / twipsJeCm, L + 2.5 + 1.3 * g + (1.3 - Blatt::breite(soll[g], 13)) / 2, y))
                gefunden = true;
        QVERIFY2(gefunden, qPrintable(QStringLiteral("Note %1").arg(g + 1)));
    }
    // The average takes tendencies as their bare grade and leaves out cells without digits: (2 + 2
    // + 2 + 5 + 1) / 5 = 2.4.
    QVERIFY(texte(blatt).contains(QStringLiteral("2,40")));

    // A book with only empty cells: no average can be formed.
    notenbuch({"", ""});
    Blatt leer;
    exdeckblattdrucken(leer, angabensetzen());
    QVERIFY(texte(leer).contains(QStringLiteral("---")));
    // There must be exactly six zero counts, one per grade, and no other "0" text.
    QCOMPARE(texte(leer).count(QStringLiteral("0")), 6);
}

void TstKbdeckblaetter::kursKopf_data()
{
    // Each row gives section, date and course label, with the expected phase heading, cohort text
    // and course name on the sheet. The course name never keeps the trailing space that
    // kursbezeichnung leaves.
    QTest::addColumn<int>("abschnitt");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("bezeichnung");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("jahrgang");
    QTest::addColumn<QString>("kurs");
    QTest::newRow("Q11/1") << 4 << QDate(2018, 10, 15) << "Q11m1 (Q11-1)" << "Qualifikationsphase 11" << "2018 / 20"
                           << "Q11m1";
    QTest::newRow("Q12/2") << 7 << QDate(2020, 3, 15) << "Q11m1 (Q12-2)" << "Qualifikationsphase 12" << "2018 / 20"
                           << "Q11m1";
    QTest::newRow("Q12/1 Januar") << 6 << QDate(2020, 1, 15) << "Q11m1 (Q12-1)" << "Qualifikationsphase 12"
                                  << "2018 / 20" << "Q11m1";
    QTest::newRow("12/1 ohne Phase") << 0 << QDate(2018, 10, 15) << "Mk1 (12-1)" << "" << "2018 / 20" << "Mk1";
    QTest::newRow("ohne Klammer") << 5 << QDate(2019, 3, 15) << "Mathe Q11" << "Qualifikationsphase 11" << "2018 / 20"
                                  << "Mathe Q11";
}

void TstKbdeckblaetter::kursKopf()
{
    QFETCH(int, abschnitt);
    QFETCH(QDate, datum);
    QFETCH(QString, bezeichnung);
    QFETCH(QString, phase);
    QFETCH(QString, jahrgang);
    QFETCH(QString, kurs);
    punktebuch(abschnitt, datum);
    kbuebergabe.bezeichnung = bezeichnung;
    Blatt blatt;
    kursdeckblattdrucken(blatt, angabensetzen());
    const double R = 20;
    // The school name is centred across the whole 20 cm page at 32 pt, with its top at y = 2.
    QVERIFY(bei(ort(blatt, QStringLiteral("Gymnasium Musterstadt")), (R - Blatt::breite(einstellungen.Schule, 32)) / 2, 2));
    // The rule under the heading runs across the page, 0.5 cm in from each edge.
    QVERIFY(linie(blatt, 0.5, 3.2, R - 0.5, 3.2));
    if (phase.isEmpty())
        QVERIFY(!texte(blatt).join(u'|').contains(QStringLiteral("Qualifikationsphase")));
    else
        QVERIFY2(bei(ort(blatt, phase), (R - Blatt::breite(phase, 14)) / 2, 3.8), qPrintable(texte(blatt).join(u'|')));
    // Labels end 7 cm before the right edge on the bottom of their band;
    // values stand centred on their line, their bottom on it.
    const QStringList beschriftung{"Jahrgang:", "Ausbildungsabschnitt:", "Kurs:", "Schülerzahl des Kurses:"};
    // Section 4 prints as its name from abschnittbenennen. "3" is the pupil count from
    // punktebuch's default three results.
    const QStringList werte{jahrgang, abschnittbenennen(abschnitt), kurs, "3"};
    // The top of each field's band. Its line lies 0.8 cm lower.
    const QList<double> band{4.5, 5.5, 6.5, 7.7};
    for (int i = 0; i < 4; ++i) {
        const double y = band[i] + 0.8;
        // Traced for the first band: the line is at 5.3, so the 12 pt label's top is at 5.3 − 0.48
        // = 4.82. Its right end lies 7 cm from the right edge.
        QVERIFY2(bei(ort(blatt, beschriftung[i]), R - 7 - Blatt::breite(beschriftung[i], 12), y - Blatt::hoehe(12)),
                 qPrintable(beschriftung[i] + u' ' + ortstext(ort(blatt, beschriftung[i]))));
        // Values are 18 pt, centred in the 2.5 cm line from R − 6, with their top 0.72 cm above
        // the line.
        QVERIFY2(bei(ort(blatt, werte[i]), R - 6 + (2.5 - Blatt::breite(werte[i], 18)) / 2, y - Blatt::hoehe(18)),
                 qPrintable(werte[i] + u' ' + ortstext(ort(blatt, werte[i])) + u' ' + texte(blatt).join(u'|')));
        QVERIFY(linie(blatt, R - 6, y, R - 3.5, y));
    }
    // The hint under the course field: 10 pt, centred in the same 2.5 cm, at y = 7.3.
    QVERIFY(bei(ort(blatt, QStringLiteral("(Fach/Nr.)")), R - 6 + (2.5 - Blatt::breite(QStringLiteral("(Fach/Nr.)"), 10)) / 2, 7.3));
}

void TstKbdeckblaetter::kursFehlende_data()
{
    // Names of 6 characters at 13 points: six to a line of 9,5 cm.
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QList<double>>("regeln");
    // Whatever the count, there are five rules, 1 cm apart, from y = 17 to y = 21.
    const QList<double> fuenf{17, 18, 19, 20, 21};
    QStringList voll;
    for (int z = 0; z < 5; ++z)
        voll << namen(6 * z + 6).mid(6 * z).join(QStringLiteral(", ")) + QStringLiteral(",");
    QTest::newRow("niemand") << 0 << QStringList{"keine"} << fuenf;
    QTest::newRow("zwei Zeilen") << 8 << QStringList{voll[0], "Name07, Name08"} << fuenf;
    // Thirty names fill five lines exactly. The last of them drops the trailing comma.
    QTest::newRow("voll") << 30 << voll.mid(0, 4) + QStringList{voll[4].chopped(1)} << fuenf;
    // Traced: five names plus "  . . ." make 46 characters, 8.97 cm; a sixth name would give 10.53
    // cm, beyond 9.5.
    QTest::newRow("zu viele") << 33
                              << voll.mid(0, 4) + QStringList{"Name25, Name26, Name27, Name28, Name29,  . . ."}
                              << fuenf;
}

void TstKbdeckblaetter::kursFehlende()
{
    QFETCH(int, anzahl);
    QFETCH(QStringList, zeilen);
    QFETCH(QList<double>, regeln);
    punktebuch(4, QDate(2018, 10, 15));
    Blatt blatt;
    kursdeckblattdrucken(blatt, angabensetzen(namen(anzahl)));
    // The 9.5 cm block is centred on the 20 cm page: B = 5.25.
    const double B = (20 - 9.5) / 2;
    QVERIFY(bei(ort(blatt, QStringLiteral("Fehlende Arbeiten:")), B, 15.5));
    // Name lines begin at B, 1 cm apart, from y = 16.5.
    for (int i = 0; i < zeilen.size(); ++i)
        QVERIFY2(bei(ort(blatt, zeilen[i]), B, 16.5 + i), qPrintable(texte(blatt).join(u'|')));
    QCOMPARE(::regeln(blatt, B), regeln);
}

void TstKbdeckblaetter::kursRaster()
{
    // Dates block, teacher line, grid, the averages in points and as a grade.
    punktebuch(4, QDate(2018, 10, 15), {"14", "", "11"});
    Blatt blatt;
    kursdeckblattdrucken(blatt, angabensetzen());
    const double B = (20 - 9.5) / 2;
    QVERIFY(bei(ort(blatt, QStringLiteral("Gehalten am:")), B, 11));
    // Dates are 16 pt, centred in the 6 cm field from B + 3.5, with their rule 0.6 cm below their
    // top.
    QVERIFY(bei(ort(blatt, QStringLiteral("15.10.2018")), B + 3.5 + (6 - Blatt::breite(QStringLiteral("15.10.2018"), 16)) / 2, 10.9));
    QVERIFY(linie(blatt, B + 3.5, 11.5, B + 9.5, 11.5));
    QVERIFY(bei(ort(blatt, QStringLiteral("bis:")), B + 6 + (1 - Blatt::breite(QStringLiteral("bis:"), 12)) / 2, 12));
    QVERIFY(bei(ort(blatt, QStringLiteral("8:20 Uhr")), B + 7 + (2.5 - Blatt::breite(QStringLiteral("8:20 Uhr"), 16)) / 2, 11.9));
    QVERIFY(linie(blatt, B + 7, 12.5, B + 9.5, 12.5));
    QVERIFY(bei(ort(blatt, QStringLiteral("30.03.2026")), B + 3.5 + (6 - Blatt::breite(QStringLiteral("30.03.2026"), 16)) / 2, 13.9));
    QVERIFY(linie(blatt, B + 3.5, 14.5, B + 9.5, 14.5));
    // The teacher's line begins after the label and one space: 12 characters × 0.18 = 2.16 cm, so
    // x = 5.25 + 3 + 2.16 = 10.41.
    const double x = B + 3 + Blatt::breite(QStringLiteral("Kursleiter: "), 12);
    QVERIFY(bei(ort(blatt, QStringLiteral("Kursleiter:")), B + 3, 22.5));
    QVERIFY(bei(ort(blatt, QStringLiteral("Herr Lehrer")), x + (5.5 - Blatt::breite(QStringLiteral("Herr Lehrer"), 12)) / 2, 23));
    QVERIFY(linie(blatt, x, 22.9, x + 5.5, 22.9));
    // The signature columns of the grid are 2 cm wide and start at y = 25.5. The three average
    // columns reach up to y = 25.
    for (double xs : {2.5, 4.5, 6.5, 8.5, 10.5})
        QVERIFY(linie(blatt, xs, 25.5, xs, 27));
    for (double xs : {12.5, 14.5, 16.5})
        QVERIFY(linie(blatt, xs, 25, xs, 27));
    QVERIFY(linie(blatt, 12.5, 27, 16.5, 27));
    // The frame's bottom edge lies on the page bottom of the default 28 cm Blatt.
    QVERIFY(linie(blatt, 0.5, 28, 19.5, 28));
    QVERIFY(bei(ort(blatt, QStringLiteral("Sekr. II")), 8.5 + (2 - Blatt::breite(QStringLiteral("Sekr. II"), 11)) / 2, 25));
    QVERIFY(bei(ort(blatt, QStringLiteral("Signum")), 1 + 1.4 - Blatt::breite(QStringLiteral("Signum"), 11), 26 + (1 - 0.44 * 1.1) / 2));
    QVERIFY(bei(ort(blatt, QStringLiteral("Durchschnitt:")), 12.5 + (4 - Blatt::breite(QStringLiteral("Durchschnitt:"), 11)) / 2, 24.5));
    // The 20 pt averages are centred in the 2 cm high cells: 25 + (2 − 0.88) / 2 = 25.56.
    const double mitte = 25 + (2 - 0.8 * 1.1) / 2;
    QVERIFY(bei(ort(blatt, QStringLiteral("12,50")), 12.5 + (2 - Blatt::breite(QStringLiteral("12,50"), 20)) / 2, mitte));
    QVERIFY(bei(ort(blatt, QStringLiteral("1,50")), 14.5 + (2 - Blatt::breite(QStringLiteral("1,50"), 20)) / 2, mitte));
    QCOMPARE(blatt.FontSize(), 10.0f);
    QCOMPARE(blatt.DrawWidth, qint16(1));
}

void TstKbdeckblaetter::exPdf_data()
{
    // A face with wide letters, and one with tall lines (the system's
    // stand-in for Arial).
    QTest::addColumn<QString>("schrift");
    // The rows differ only in the font name given to the printer.
    QTest::newRow("DejaVu Sans") << "DejaVu Sans";
    QTest::newRow("Arial") << "Arial";
}

void TstKbdeckblaetter::exPdf()
{
    QFETCH(QString, schrift);
    // The face is set on the printer only; init resets it to the settings font before the next
    // test.
    Printer().setFontName(schrift);
    // On the printer the Ex fills the right half of a landscape A4 sheet,
    // ends the document itself and turns the printer back. The school's
    // name fits the A5 width in both faces.
    einstellungen.Schule = QStringLiteral("Gymnasium Nord");
    notenbuch({"2", "", "3-"});
    Druckerziel &p = Printer();
    p.setAusgabedatei(pdf(QStringLiteral("ex ") + schrift));
    exdeckblattdrucken(p, angabensetzen({QStringLiteral("Schüler 02, Vorname")}));
    // The sheet must have ended its own document before returning.
    QVERIFY(!p.druckt());
    QCOMPARE(p.Orientation(), 1);
    QCOMPARE(p.FontSize(), 10.0f);
    // One page of 842 x 595 points: A4 landscape.
    QCOMPARE(pdfseiten(pdf(QStringLiteral("ex ") + schrift)), QStringList{"842x595"});

    // Places as on the landscape page the printer drew on.
    p.setOrientation(2);
    const QList<Pdfwort> w = pdfwoerter(pdf(QStringLiteral("ex ") + schrift));
    // The Ex strip is the right half of the landscape page: L = R / 2.
    const double R = p.ScaleWidth(), L = R / 2;
    const QString kopf = QStringLiteral("Gymnasium Nord 2025/2026");
    const double w1 = breite(QStringLiteral("MM7a"), 16, true);
    // Expectations use the printer's own metrics for each size and weight. A word after the first
    // in a text is placed by the width of the text before it, as with the school year after the
    // school name and a space.
    const QList<Sollwort> soll{
        {"Gymnasium", L + (R - L - breite(kopf, 22, true)) / 2, 2.0},
        {"2025/2026", L + (R - L - breite(kopf, 22, true)) / 2 + breite(QStringLiteral("Gymnasium Nord "), 22, true), 2.0},
        {"7a", R - 2 - w1 + (w1 - breite(QStringLiteral("7a"), 16, true)) / 2, 3 + (1.2 - hoehe("Mg", 16, true) * 1.1) / 2},
        {"Klasse:", R - 2 - w1 - breite(QStringLiteral("MKlasse:"), 12, false), 3 + (1.2 - hoehe("Mg", 12, false) * 1.1) / 2},
        {"Schülerzahl:", R - 2 - breite(QStringLiteral("MM3"), 16, true) - breite(QStringLiteral("MSchülerzahl:"), 12, false), 5},
        {"Gehalten", L + 2, 7.5},
        {"12.03.2026", L + 5.5 + (6.5 - breite(QStringLiteral("12.03.2026"), 13, true)) / 2, 7.4},
        {"bis:", L + 8.25 + (1 - breite(QStringLiteral("bis:"), 12, false)) / 2, 8.2},
        {"27.03.2026", L + 5.5 + (6.5 - breite(QStringLiteral("27.03.2026"), 13, true)) / 2, 8.8},
        {"Fehlende", L + 2, 10.3},
        {"Schüler", L + 2, 10.9},
        {"Fachlehrers:", L + 2 + breite(QStringLiteral("Name des "), 12, false), 13.7},
        {"Direktorat", L + 9 + (3.25 - breite(QStringLiteral("Direktorat"), 9, true)) / 2, 17 + (0.5 - hoehe("Mg", 9, true) * 1.1) / 2},
        {"Sekretariat", L + 5.75 + (3.25 - breite(QStringLiteral("Sekretariat I/II"), 9, true)) / 2, 17 + (0.5 - hoehe("Mg", 9, true) * 1.1) / 2},
    };
    // The school name must fit the strip; no word may be cut off with "...".
    woerterpruefen(w, soll);
    QVERIFY(!pdfseitentext(w, 1).join(u' ').contains(QStringLiteral("...")));
    p.setOrientation(1);
}

void TstKbdeckblaetter::kursPdf_data() { exPdf_data(); }

void TstKbdeckblaetter::kursPdf()
{
    QFETCH(QString, schrift);
    Printer().setFontName(schrift);
    // The upper-school sheet on a portrait A4 sheet, even when the printer
    // was set to landscape; the printer goes back to the setting afterwards.
    punktebuch(4, QDate(2018, 10, 15), {"12", "", "7"});
    // Setup and printer both say landscape. The sheet still prints portrait and leaves the printer
    // at 2 afterwards.
    einstellungen.drucker.Orientation = 2;
    Druckerziel &p = Printer();
    p.setOrientation(2);
    p.setAusgabedatei(pdf(QStringLiteral("kurs ") + schrift));
    kursdeckblattdrucken(p, angabensetzen({QStringLiteral("Schüler 02, Vorname")}));
    QVERIFY(!p.druckt());
    QCOMPARE(p.Orientation(), 2);
    // One page of 595 x 842 points: A4 portrait.
    QCOMPARE(pdfseiten(pdf(QStringLiteral("kurs ") + schrift)), QStringList{"595x842"});

    // Portrait again, so ScaleWidth gives the width of the page the sheet drew on.
    p.setOrientation(1);
    const QList<Pdfwort> w = pdfwoerter(pdf(QStringLiteral("kurs ") + schrift));
    const double R = p.ScaleWidth(), B = (R - 9.5) / 2;
    const QString phase = QStringLiteral("Qualifikationsphase 11");
    const double unten = 0.8 - hoehe("Mg", 12, false);
    const QList<Sollwort> soll{
        {"Gymnasium", (R - breite(einstellungen.Schule, 32, true)) / 2, 2},
        {"Qualifikationsphase", (R - breite(phase, 14, true)) / 2, 3.8},
        {"Jahrgang:", R - 7 - breite(QStringLiteral("Jahrgang:"), 12, false), 4.5 + unten},
        {"(Fach/Nr.)", R - 6 + (2.5 - breite(QStringLiteral("(Fach/Nr.)"), 10, false)) / 2, 7.3},
        {"Kurses:", R - 7 - breite(QStringLiteral("Kurses:"), 12, false), 7.7 + unten},
        {"Klausur", (R - breite(QStringLiteral("1. Klausur"), 22, true)) / 2 + breite(QStringLiteral("1. "), 22, true), 9.5},
        {"Gehalten", B, 11},
        {"15.10.2018", B + 3.5 + (6 - breite(QStringLiteral("15.10.2018"), 16, true)) / 2, 10.9},
        {"Arbeiten:", B + breite(QStringLiteral("Fehlende "), 12, false), 15.5},
        {"Schüler", B, 16.5},
        {"Kursleiter:", B + 3, 22.5},
        {"9,50", 12.5 + (2 - breite(QStringLiteral("9,50"), 20, true)) / 2, 25 + (2 - hoehe("Mg", 20, true) * 1.1) / 2},
        {"2,50", 14.5 + (2 - breite(QStringLiteral("2,50"), 20, true)) / 2, 25 + (2 - hoehe("Mg", 20, true) * 1.1) / 2},
    };
    woerterpruefen(w, soll);
    // The values and the cohort show whole, the labels of the grid are
    // there: smaller where the face is too tall or too wide for the box.
    const QString t = pdfseitentext(w, 1).join(u' ');
    // Each phrase must appear in the page text exactly as written, its words joined by single
    // spaces in this order. This shows the values are whole and in reading order next to their
    // labels.
    for (const char *soll : {"Jahrgang: 2018 / 20 Ausbildungsabschnitt: Q11/1 Kurs:", "Schülerzahl des Kurses: 3",
                             "Sekr. I", "Dir.", "Sekr. II", "Punkte- Noten- Durchschnitt:"})
        QVERIFY2(t.contains(QString::fromUtf8(soll)), qPrintable(t));
    QVERIFY(!t.contains(QStringLiteral("...")));
}

void TstKbdeckblaetter::abschluss_data()
{
    // Each row gives the sheet, whether the output fails, the printer's orientation before, the
    // orientation in the settings (0 for none) and the orientation expected after.
    QTest::addColumn<bool>("kurs");
    QTest::addColumn<bool>("fehler");
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("einstellung");
    QTest::addColumn<int>("danach");
    QTest::newRow("Ex") << false << false << 1 << 1 << 1;
    QTest::newRow("Ex Drucker kann nicht") << false << true << 1 << 1 << 1;
    QTest::newRow("Ex ohne Einstellung") << false << false << 1 << 0 << 1;
    // The set-up orientation wins over the one the printer had, so the printer goes from 1 to 2.
    // With setting 0 the earlier orientation stays.
    QTest::newRow("Kurs quer eingestellt") << true << false << 1 << 2 << 2;
    QTest::newRow("Kurs Drucker kann nicht") << true << true << 2 << 2 << 2;
    QTest::newRow("Kurs ohne Einstellung") << true << false << 2 << 0 << 2;
}

void TstKbdeckblaetter::abschluss()
{
    // On the printer the sheet ends the document and gives the printer its
    // set-up orientation (without one: the one it had) and font size back,
    // even when printing fails.
    QFETCH(bool, kurs);
    QFETCH(bool, fehler);
    QFETCH(int, vorher);
    QFETCH(int, einstellung);
    QFETCH(int, danach);
    einstellungen.drucker.Orientation = quint8(einstellung);
    // Size 11 differs from the printer's 10 set in init. The check below therefore shows that the
    // sheet restores the settings size, not the size it found.
    einstellungen.drucker.Size = 11;
    Druckerziel &p = Printer();
    p.setOrientation(vorher);
    // A file inside a folder that does not exist; for these rows the test expects a Druckerfehler.
    const QString datei = ordner.filePath(fehler ? QStringLiteral("fehlt/x.pdf") : QStringLiteral("abschluss.pdf"));
    p.setAusgabedatei(datei);
    bool geworfen = false;
    try {
        if (kurs) {
            punktebuch(4, QDate(2018, 10, 15));
            kursdeckblattdrucken(p, angabensetzen());
        } else {
            notenbuch({"2"});
            exdeckblattdrucken(p, angabensetzen());
        }
    } catch (const Druckerfehler &) {
        geworfen = true;
        // After the error the document is killed, and the checks below expect the printer not to
        // be printing.
        p.KillDoc();
    }
    // A throw must happen exactly when the output is meant to fail.
    QCOMPARE(geworfen, fehler);
    QVERIFY(!p.druckt());
    QCOMPARE(p.Orientation(), danach);
    QCOMPARE(p.FontSize(), 11.0f);
    QCOMPARE(p.DrawWidth, qint16(1));
    if (!fehler)
        QCOMPARE(pdfseiten(datei), QStringList{kurs ? "595x842" : "842x595"});
}

void TstKbdeckblaetter::alleTexteGanz_data()
{
    QTest::addColumn<QString>("blatt");
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<float>("groesse");
    // Every sheet kind in two faces and sizes; each row's name doubles as its PDF name.
    for (const char *blatt : {"A5", "A4", "Ex", "Kurs"}) {
        QTest::addRow("%s DejaVu Sans 11", blatt) << blatt << "DejaVu Sans" << 11.0f;
        QTest::addRow("%s Arial 10", blatt) << blatt << "Arial" << 10.0f;
    }
}

void TstKbdeckblaetter::alleTexteGanz()
{
    // Every text of every cover sheet prints whole and apart from the others
    // in a face wider than the sheet was laid out for: a typed time, the
    // teacher's name or a course name too wide for its box gets smaller
    // instead of losing its end, and a value on the line of its label begins
    // after the label where the label reaches into the value's rule.
    QFETCH(QString, blatt);
    QFETCH(QString, schrift);
    QFETCH(float, groesse);
    // Settings and printer both get the face and size, because the sheet reads the settings and
    // draws on the printer.
    einstellungen.drucker.Font = schrift;
    einstellungen.drucker.Size = groesse;
    // A long teacher name that must shrink to fit its line instead of losing its end.
    einstellungen.Name = QStringLiteral("StRin Dr. Oberhuber-Schmid");
    Druckerziel &p = Printer();
    p.setFontName(schrift);
    p.setFontSize(groesse);
    // The data tag goes into the file name, so each row keeps its own PDF when the folder is kept.
    const QString datei = pdf(QStringLiteral("ganz ") + QString::fromLatin1(QTest::currentDataTag()));
    p.setAusgabedatei(datei);
    const Deckblattangaben a = blattdrucken(p, blatt);
    const QString zeiten[] = {QStringLiteral("08:00 Uhr"), QStringLiteral("09:30 Uhr")};
    // The return and review dates come from the details blattdrucken returned, not from fresh
    // literals.
    const QString daten[] = {QStringLiteral("12.03.2026"), a.rueckgabe, a.respizienz};
    QStringList soll{einstellungen.Name, QStringLiteral("Bauer, Anna"), QStringLiteral("Gehalten am:"),
                     QStringLiteral("Zurückgegeben am:"), QStringLiteral("Zur Respizienz am:")};
    soll << daten[0] << daten[1] << daten[2];
    if (blatt == u"Kurs") {
        // Every text the course sheet prints. The cohort comes from jahrgangtext for section 4 at
        // the book's date, and the two averages from ergebnisschnittberechnen.
        soll << einstellungen.Schule << QStringLiteral("Qualifikationsphase 11") << QStringLiteral("Jahrgang:")
             << jahrgangtext(4, QDate(2026, 3, 12)) << QStringLiteral("Ausbildungsabschnitt:") << QStringLiteral("Q11/1")
             << QStringLiteral("Kurs:") << QStringLiteral("Q11ph12") << QStringLiteral("(Fach/Nr.)")
             << QStringLiteral("Schülerzahl des Kurses:") << QStringLiteral("4") << kbuebergabe.arbeit
             << QStringLiteral("Arbeitszeit von:") << QStringLiteral("bis:") << zeiten[0] << zeiten[1]
             << QStringLiteral("Fehlende Arbeiten:") << QStringLiteral("Kursleiter:") << QStringLiteral("Datum")
             << QStringLiteral("Signum") << QStringLiteral("Respizienz") << QStringLiteral("Sekr. I")
             << QStringLiteral("Dir.") << QStringLiteral("Sekr. II") << QStringLiteral("Punkte-")
             << QStringLiteral("Noten-") << QStringLiteral("Durchschnitt:") << ergebnisschnittberechnen(0)
             << ergebnisschnittberechnen(1);
    } else if (blatt == u"Ex") {
        // The Ex heading is one text, the school name followed by its school year. Later it is
        // split into words, like every other text.
        soll << einstellungen.Schule + QStringLiteral(" 2025/2026") << kbuebergabe.bezeichnung
             << QStringLiteral("Klasse:") << QStringLiteral("4") << QStringLiteral("Schülerzahl:") << kbuebergabe.arbeit
             << QStringLiteral("Arbeitszeit von:") << QStringLiteral("bis:") << zeiten[0] << zeiten[1]
             << QStringLiteral("Fehlende Schüler:") << QStringLiteral("Name des Fachlehrers:")
             << QStringLiteral("Noten- verteilung") << QStringLiteral("Noten- durchschnitt")
             << ergebnisschnittberechnen(0) << QStringLiteral("Respizienz") << QStringLiteral("Sekretariat I/II")
             << QStringLiteral("Direktorat") << QStringLiteral("Datum +") << QStringLiteral("Signum");
        // The counts come from notenanzahlen, so every "0" expected here matches a zero printed on
        // the sheet.
        const std::array<int, 6> anzahl = notenanzahlen();
        for (int g = 1; g <= 6; ++g)
            soll << QStringLiteral("Note %1").arg(g) << QString::number(anzahl[size_t(g - 1)]);
    } else {
        soll << einstellungen.Schule << QStringLiteral("Schuljahr") << QStringLiteral("2025") << QStringLiteral("2026")
             << kbuebergabe.bezeichnung << QStringLiteral("Klasse:") << QStringLiteral("Schülerzahl:")
             << QStringLiteral("4") << kbuebergabe.arbeit << QStringLiteral("Fehlende Arbeiten:")
             << QStringLiteral("Name des Fachlehrers:") << QStringLiteral("Datum:") << QStringLiteral("Signum:")
             << QStringLiteral("Noten-") << QStringLiteral("durchschnitt:") << QStringLiteral("R K R S S K S R")
             << kbuebergabe.schnitt;
        // The A4 layout prints both times in one text and its signature labels without colons; the
        // A5 layout prints "von:" and "bis:" apart and its labels with colons.
        if (blatt == u"A4")
            soll << QStringLiteral("Arbeitszeit:") << zeiten[0] + QStringLiteral(" - ") + zeiten[1]
                 << QStringLiteral("Respizienz") << QStringLiteral("Sekretariat I") << QStringLiteral("Direktorat")
                 << QStringLiteral("Sekretariat II");
        else
            soll << QStringLiteral("Arbeitszeit von:") << QStringLiteral("bis:") << zeiten[0] << zeiten[1]
                 << QStringLiteral("Respizienz:") << QStringLiteral("Sekretariat I:") << QStringLiteral("Direktorat:")
                 << QStringLiteral("Sekretariat II:");
    }
    // The sheet ends its own document, so the file is complete before it is read.
    QVERIFY(!p.druckt());

    // The printed words against the words of every text the sheet prints.
    QStringList gedruckt;
    // Ligatures are written out so that the words compare with plain text.
    for (const Pdfwort &w : pdfwoerter(datei))
        gedruckt << QString(w.text).replace(QChar(0xFB01), QStringLiteral("fi"));
    QStringList fehlt;
    // removeOne uses up one printed word per expected word. Repeated words such as "0" or "Note"
    // must therefore be printed at least as often as expected; extra printed words are ignored.
    QStringList uebrig = gedruckt;
    for (const QString &text : std::as_const(soll))
        for (const QString &wort : text.split(u' ', Qt::SkipEmptyParts))
            if (!uebrig.removeOne(wort))
                fehlt << wort;
    QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(u' ') + QStringLiteral(" | ") + gedruckt.join(u' ')));
    QVERIFY(!gedruckt.join(u' ').contains(QStringLiteral("...")));
    // pdfueberdeckungen lists words whose places overlap. None may overlap.
    const QStringList uebereinander = pdfueberdeckungen(pdfwoerter(datei));
    QVERIFY2(uebereinander.isEmpty(), qPrintable(uebereinander.join(u'\n')));
    // The printer's size is back at this row's size.
    QCOMPARE(p.FontSize(), groesse);
}

void TstKbdeckblaetter::standardschrift_data()
{
    QTest::addColumn<QString>("blatt");
    QTest::addColumn<QString>("pruefsumme");
    // Each row pairs a sheet kind with the fingerprint its recording must produce.
    QTest::newRow("A5") << "A5" << "b8d36cd3bd19965e";
    QTest::newRow("A4") << "A4" << "28b971b4e658d0f7";
    QTest::newRow("Ex") << "Ex" << "dd6eacabff418f36";
    QTest::newRow("Kurs") << "Kurs" << "bb4e92cf2998f81a";
}

// At the default printer font (Arial 10, here its metric twin Nimbus Sans)
// every sheet's preview page is the picture it was before values learned to
// keep clear of their labels: the fingerprint of its drawing was taken then.
// Labels that reach into their rules in this face stay where they are.
void TstKbdeckblaetter::standardschrift()
{
    QFETCH(QString, blatt);
    QFETCH(QString, pruefsumme);
    // The fingerprints depend on real glyph metrics, so the test is skipped where Arial resolves
    // to another family.
    if (!QFontInfo(QFont(QStringLiteral("Arial"))).family().startsWith(u"Nimbus Sans"))
        QSKIP("Arial is not Nimbus Sans here: the fingerprints were taken with that face");
    einstellungen.drucker.Font = QStringLiteral("Arial");
    einstellungen.Name = QStringLiteral("StR Huber");
    // The base recording page with its own text metrics, not Blatt's fixed ones, so the real face
    // decides the layout.
    Aufzeichnungsziel seite;
    seite.setScaleMode(7);
    seite.setFontName(QStringLiteral("Arial"));
    seite.setFontSize(10);
    blattdrucken(seite, blatt);
    // On a mismatch, every recorded command is written out for comparison before the test fails.
    if (seitenpruefsumme(seite) != pruefsumme)
        qInfo().noquote() << seitenbefehle(seite).join(u'\n');
    QCOMPARE(seitenpruefsumme(seite), pruefsumme);
}

void TstKbdeckblaetter::bildschirmfotos()
{
    // The print preview of each sheet as the dialog shows it.
    const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
    // Pictures are made only when a target folder is given.
    if (ziel.isEmpty())
        QSKIP("KESTRO_BILDER not set");
    // Extra seconds to keep each preview open, from the environment; unset gives 0.
    const int warten = qEnvironmentVariableIntValue("KESTRO_ANSICHT_SEKUNDEN") * 1000;
    Testrahmen haupt;
    haupt.resize(1000, 800);
    // With the preview on, OK opens the print preview dialog instead of printing.
    einstellungen.Druckvorschau = 1;
    struct Fall {
        QString name;
        bool punkte;
    };
    // One grades book for the Ex sheet and one points book for the course sheet.
    for (const Fall &f : {Fall{QStringLiteral("ex"), false}, Fall{QStringLiteral("kurs"), true}}) {
        if (f.punkte)
            punktebuch(4, QDate(2026, 3, 12), {"12", "", "7", "", "9"});
        else
            notenbuch({"2", "", "3-", "", "1"});
        // Fills in pupil names so that the preview shows a list of missing work.
        for (int i = 0; i < kbuebergabe.schuelerzahl; ++i)
            kbuebergabe.zeilen[size_t(i)].name = QStringLiteral("Schüler %1, Vorname").arg(i + 1);
        // The dialog's Check2 is always ticked; Option2 is ticked only for the grades book.
        KB_Druck d;
        d.Check2->setChecked(true);
        if (!f.punkte)
            d.Option2->setChecked(true);
        // The zero timer fires once the event loop runs, which happens while the preview opened by
        // the click below is shown. It looks for a visible preview among the top-level windows,
        // sets the whole-page view, waits, saves the picture and closes the preview with Abbruch.
        // If no visible preview is found, nothing is saved.
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *v = qobject_cast<Druckvorschau *>(w); v && v->isVisible()) {
                    v->resize(900, 1000);
                    v->Combo1->setCurrentIndex(v->Combo1->findText(QStringLiteral("Ganze Seite")));
                    // The wait lets the preview draw before it is grabbed, plus any extra time
                    // from the environment.
                    QTest::qWait(300 + warten);
                    v->grab().save(ziel + QStringLiteral("/deckblatt_%1.png").arg(f.name));
                    v->Abbruch->click();
                }
        });
        d.Ok->click();
    }
}

// The test's main creates the application the widgets and the printer need, then runs every slot.
QTEST_MAIN(TstKbdeckblaetter)
#include "tst_kbdeckblaetter.moc"
