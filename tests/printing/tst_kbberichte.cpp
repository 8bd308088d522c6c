// The exam-record reports on recording pages with fixed text metrics (every
// character 0,2 cm wide, 0,05 cm of line height a point, page 20 x 28 cm):
// the hand-in lists, the result labels, the key supplement sheet and the page
// order of a whole job.
#include "core/globals.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "printing/druckziel.h"
#include "printing/kbabgabelisten.h"
#include "printing/kbdruckablauf.h"
#include "printing/kbetikett.h"
#include "printing/kbzusatzblatt.h"
#include "printing/textimrechteck.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testseiten.h"

#include <QtTest>

namespace {

// Tests the report functions on recording targets: a Kbziel records every draw command, and
// Testseiten collects the pages of a job. Each test fills kbuebergabe through buchsetzen, calls
// one report function or a whole job through kbdruckdurchlauf, and then finds text and line
// commands by content and position. Positions are stored in twips and converted to cm through
// twipsJeCm before comparison. init resets the settings and fixes the clock at 20.03.2026, and
// cleanup clears the clock again.
constexpr double genau = 0.0015; // cm

// Both coordinates must lie within genau of (x, y).
bool bei(QPointF ort, double x, double y) { return std::abs(ort.x() - x) < genau && std::abs(ort.y() - y) < genau; }

// Formats a place for failure messages.
QString ort(QPointF p) { return QStringLiteral("%1|%2").arg(p.x()).arg(p.y()); }

// A graded book of the kind with its results, or a points book.
void buchsetzen(int art, int aufgaben, const QStringList &ergebnisse, bool punkte = false)
{
    kbuebergabe = korrekturbuchbauen(art, aufgaben, int(ergebnisse.size()), punkte);
    const int letzte = kbuebergabe.aufbau.spaltenzahl - 1;
    for (int p = 0; p < ergebnisse.size(); ++p) {
        kbuebergabe.zeilen[size_t(p)].eintraege[size_t(letzte)] = ergebnisse[p];
        // Every task cell gets its own column number; column 0 is left untouched.
        for (int c = 1; c < letzte; ++c)
            kbuebergabe.zeilen[size_t(p)].eintraege[size_t(c)] = QString::number(c);
    }
    kbuebergabe.datum = kalenderzeit(QDate(2026, 3, 12));
    kbuebergabe.schnitt = QStringLiteral("2,50");
    kbuebergabe.anteil = QStringLiteral("0,0 %");
}

// The lines of the page that run from (x1, y1) to (x2, y2).
bool linie(const Aufzeichnungsziel &ziel, double x1, double y1, double x2, double y2)
{
    // The direction counts: a line drawn from (x2, y2) to (x1, y1) does not match.
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Linie && bei(b.a / twipsJeCm, x1, y1) && bei(b.b / twipsJeCm, x2, y2))
            return true;
    return false;
}

// Some text t has its top left corner at (x, y).
bool an(const Aufzeichnungsziel &ziel, const QString &t, double x, double y)
{
    // Checks every occurrence of t, so a text that appears several times, such as a single digit,
    // still matches at any one of its places.
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text && b.text == t && bei(b.a / twipsJeCm, x, y))
            return true;
    return false;
}

const Zeichenbefehl *textbefehl(const Aufzeichnungsziel &ziel, const QString &t)
{
    // Returns the first matching command, or nullptr if none matches.
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text && b.text == t)
            return &b;
    return nullptr;
}

// A page of a job by what it shows: E individual results (with its page
// number), G overall results, Z key supplement sheet, L labels, D cover sheet.
QString seitenart(const Aufzeichnungsziel &ziel)
{
    // The codes are appended in a fixed order: G, then E with its page number, then Z, then L,
    // once per "Nr.", only when nothing else matched, and finally D.
    const QStringList t = seitentexte(ziel);
    QString art;
    if (t.contains(QStringLiteral("Gesamtschülerzahl:")))
        art += u'G';
    for (const QString &s : t)
        if (s.startsWith(QStringLiteral("Seite: ")))
            art += u'E' + s.mid(7);
    if (t.contains(QStringLiteral("Schlüssel für Teilaufgabe 1")))
        art += u'Z';
    if (art.isEmpty())
        art += QString(u'L').repeated(int(t.count(QStringLiteral("Nr."))));
    if (t.contains(QStringLiteral("Deckblatt")))
        art += u'D';
    return art.isEmpty() ? QStringLiteral("-") : art;
}

} // namespace

class TstKbberichte : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gesamtliste_data();
    void gesamtliste();
    void gesamtlistenlage();
    void zeilenhoehe_data();
    void zeilenhoehe();
    void einzelliste_data();
    void einzelliste();
    void breiteSpalte();
    void etiketten_data();
    void etiketten();
    void etikettenfolge();
    void zusatzblatt_data();
    void zusatzblatt();
    void zusatzblattWeiter();
    void auftrag_data();
    void auftrag();
};

void TstKbberichte::init()
{
    einstellungen = Einstellungen{};
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    einstellungen.Name = QStringLiteral("Herr Lehrer");
    einstellungen.drucker.Links = 1;
    einstellungen.drucker.Oben = 0.5f;
    einstellungen.drucker.Size = 10;
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 20), QTime(10, 0)); });
}

void TstKbberichte::cleanup() { uhrsetzen({}); }

void TstKbberichte::gesamtliste_data()
{
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("arbeit");
    QTest::addColumn<int>("muster");
    QTest::addColumn<QStringList>("da");
    QTest::addColumn<QStringList>("fehlt");
    QTest::addColumn<bool>("gestrichen");
    const QString eingetragen = QStringLiteral("Ergebnisse in die Notenlisten eingetragen:");
    QTest::newRow("Schulaufgabe") << false << "1. Schulaufgabe" << 1
                                  << QStringList{"Klassenleiter: Frau Huber", "Klasse: 7a", eingetragen,
                                                 "Bewertungsschlüssel - Noten - Schülerzahl", "---"}
                                  << QStringList{"Punkte", "Ausbildungsabschnitt: 12/1"} << false;
    // Without a sample solution, "und Lösungsvorschläge" is struck out.
    QTest::newRow("ohne Musterlösung") << false << "1. Schulaufgabe" << 0 << QStringList{eingetragen}
                                       << QStringList{} << true;
    // "Stegreifaufgabe" and "Ex" titles drop the line about the grade lists; the lower-case "ex"
    // in the next row keeps it.
    QTest::newRow("Stegreifaufgabe") << false << "Stegreifaufgabe" << 1 << QStringList{}
                                     << QStringList{eingetragen} << false;
    QTest::newRow("Ex") << false << "2. Ex" << 1 << QStringList{} << QStringList{eingetragen} << false;
    QTest::newRow("ex klein") << false << "2. ex" << 1 << QStringList{eingetragen} << QStringList{} << false;
    // A points book shows the course leader, the training section, and a points key with a "+2"
    // column.
    QTest::newRow("Punkte") << true << "1. Klausur" << 1
                            << QStringList{"Kursleiter: Herr Lehrer", "Punkte", "Note", "+2", "---",
                                           "Ausbildungsabschnitt: 12/1", "Bewertungsschlüssel - Punkte - Schülerzahl"}
                            << QStringList{eingetragen} << false;
}

void TstKbberichte::gesamtliste()
{
    QFETCH(bool, punkte);
    QFETCH(QString, arbeit);
    QFETCH(int, muster);
    QFETCH(QStringList, da);
    QFETCH(QStringList, fehlt);
    QFETCH(bool, gestrichen);
    // Kind 0 is the points book; the second pupil has no result.
    buchsetzen(punkte ? 0 : 1, 2, punkte ? QStringList{"12", ""} : QStringList{"2", ""}, punkte);
    kbuebergabe.arbeit = arbeit;
    kbuebergabe.musterloesung = quint8(muster);
    Kbziel ziel;
    // The report is handed font size 12 and leaves the target at the settings' size of 10.
    ziel.setFontSize(12);
    gesamtnotenlistedrucken(ziel);
    const QStringList t = seitentexte(ziel);
    for (const QString &s : da)
        QVERIFY2(t.contains(s), qPrintable(s + u'|' + t.join(u'|')));
    for (const QString &s : fehlt)
        QVERIFY2(!t.contains(s), qPrintable(s));
    QVERIFY(t.contains(arbeit));
    QVERIFY(t.contains(QStringLiteral("Schuljahr 2025 / 26")));
    // The "Stand" date comes from the clock, not from the book's date.
    QVERIFY(t.contains(QStringLiteral("Stand: 20. März 2026")));
    QVERIFY(t.contains(QStringLiteral("( Herr Lehrer )")));
    const Zeichenbefehl *loesung = textbefehl(ziel, QStringLiteral("und Lösungsvorschläge"));
    QVERIFY(loesung);
    QCOMPARE(loesung->schrift.strikeOut(), gestrichen);
    // Only the solutions line is struck out; this line's command is dereferenced without a null
    // check.
    QVERIFY(!textbefehl(ziel, QStringLiteral("liegen bei:"))->schrift.strikeOut());
    // One missing work, two pupils.
    const QPointF fehlend = textort(ziel, QStringLiteral("Zahl der fehlenden Arbeiten:"));
    QVERIFY(fehlend.x() > 0);
    QCOMPARE(ziel.FontSize(), 10.0f);
}

void TstKbberichte::gesamtlistenlage()
{
    buchsetzen(1, 2, {"2", "", "3"});
    Kbziel ziel;
    ziel.setFontSize(10);
    gesamtnotenlistedrucken(ziel);
    // At 10 pt a line is 0.5 cm high and its text box 0.55 cm; h = 1.2 × 0.5 = 0.6, and mitte
    // centres text in a row.
    const double L = 1, O = 0.5, h = 0.6, y0 = O + 3.3, mitte = (h - 0.55) / 2;
    QVERIFY2(bei(textort(ziel, QStringLiteral("Gymnasium Musterstadt")), L, O + 0.3), "Schule");
    // Right ends 1 cm before the page edge.
    QVERIFY(bei(textort(ziel, QStringLiteral("Schuljahr 2025 / 26")), 20 - 1 - 19 * 0.2, O + 0.3));
    QVERIFY(bei(textort(ziel, QStringLiteral("Klassenleiter: Frau Huber")), 20 - 1 - 25 * 0.2, O + 1.0 + h));
    // Ten characters (2 cm) centred in the 18 cm between the margins.
    QVERIFY(bei(textort(ziel, QStringLiteral("12.03.2026")), L + (18 - 2.0) / 2, O + 2.3));
    QVERIFY2(bei(textort(ziel, QStringLiteral("Schüler 02, Vorname")), L + 1.0, y0 + h + mitte),
             qPrintable(ort(textort(ziel, QStringLiteral("Schüler 02, Vorname")))));
    // The missing result of pupil 2 shows "---" in the first cell.
    QVERIFY(bei(textort(ziel, QStringLiteral("---")), L + 6 + (1.5 - 0.6) / 2, y0 + h + mitte));
    // The table's bottom line below the third row.
    QVERIFY(linie(ziel, L + 6, y0 + 3 * h, L + 18, y0 + 3 * h));
    // A diagonal in the last 0.0 cm cell of row 3, from 0.2 h to 0.8 h.
    QVERIFY(linie(ziel, L + 6 + 12, y0 + 2 * h + 0.2 * h, L + 18, y0 + 2 * h + 0.8 * h));
    // The thick rule 0.3 cm below the table, across the full width.
    QVERIFY(linie(ziel, L, y0 + 3 * h + 0.3, L + 18, y0 + 3 * h + 0.3));
    // The key table below the rule, its height added: totals, then the
    // boxes right after their labels.
    const double y = y0 + 3 * h + 0.9 + 2.5;
    QVERIFY(bei(textort(ziel, QStringLiteral("Gesamtschülerzahl:")), L + 0.5, y));
    // The total of 3 pupils, centred in a 1.2 cm box that follows a 20-character label.
    QVERIFY(an(ziel, QStringLiteral("3"), L + 0.5 + 20 * 0.2 + (1.2 - 0.2) / 2, y + mitte));
    // The one missing work, in a box after a 30-character label in the right half.
    QVERIFY(an(ziel, QStringLiteral("1"), L + 10 + 30 * 0.2 + (1.2 - 0.2) / 2, y + mitte));
    QVERIFY(bei(textort(ziel, QStringLiteral("Angaben")), L + 0.5, y + 0.8));
    QVERIFY(bei(textort(ziel, QStringLiteral("liegen bei:")), L + 0.5 + 30 * 0.2, y + 0.8));
    QVERIFY(bei(textort(ziel, QStringLiteral("Unterschrift des Fachlehrers")), L + 10 + (7.5 - 28 * 0.2) / 2,
                y + 3.6));
    // The signature line under the 7.5 cm signature box.
    QVERIFY(linie(ziel, L + 10, y + 3.6, L + 17.5, y + 3.6));
}

void TstKbberichte::zeilenhoehe_data()
{
    QTest::addColumn<int>("schueler");
    QTest::addColumn<float>("schrift");
    QTest::addColumn<double>("hoehe");
    // 10 pupils at 10 pt fit with the normal 0.6 cm rows.
    QTest::newRow("passt") << 10 << 10.0f << 0.6;
    // 40 x 1,2 + 0,5 + 12 > 28: the rows share what is left.
    QTest::newRow("40 große") << 40 << 20.0f << (28 - 12 - 0.5) / 40;
    // With no pupils the rule sits 0.3 cm below the table top; the row height is not used.
    QTest::newRow("keine Schüler") << 0 << 20.0f << 1.2;
}

void TstKbberichte::zeilenhoehe()
{
    QFETCH(int, schueler);
    QFETCH(float, schrift);
    QFETCH(double, hoehe);
    // Every pupil gets the result "3".
    buchsetzen(1, 2, QStringList(schueler, QStringLiteral("3")));
    Kbziel ziel;
    ziel.setFontSize(schrift);
    gesamtnotenlistedrucken(ziel);
    const double y0 = 0.5 + 3.3;
    // The thick rule 0,3 below the last row.
    QVERIFY(linie(ziel, 1, y0 + schueler * hoehe + 0.3, 19, y0 + schueler * hoehe + 0.3));
}

void TstKbberichte::einzelliste_data()
{
    QTest::addColumn<int>("aufgaben");
    QTest::addColumn<int>("verteilung");
    QTest::addColumn<QStringList>("seiten"); // the last task column of each page
    // Name column 21 x 0,2 + 0,2 = 4,4; a task column "nAufg.n" 1,6;
    // (20 - 1,5 - 4,4) / 1,6: eight columns a page.
    QTest::newRow("eine Seite") << 4 << 0 << QStringList{"Note"};
    // Ten tasks: page 1 ends with column 8 and page 2 with the result column; verteilung 1 adds
    // the key table.
    QTest::newRow("zwei Seiten") << 10 << 1 << QStringList{"8", "Note"};
}

void TstKbberichte::einzelliste()
{
    QFETCH(int, aufgaben);
    QFETCH(int, verteilung);
    QFETCH(QStringList, seiten);
    buchsetzen(1, aufgaben, {"2", "3", ""});
    // A non-zero value adds the key table to each page.
    einstellungen.KBuchverteilung = quint8(verteilung);
    Testseiten folge;
    einzelergebnislistedrucken(folge);
    QCOMPARE(int(folge.seiten.size()), int(seiten.size()));
    for (size_t i = 0; i < folge.seiten.size(); ++i) {
        const Kbziel &s = folge.seite(i);
        const QStringList t = seitentexte(s);
        QVERIFY(t.contains(QStringLiteral("Seite: %1").arg(i + 1)));
        QVERIFY(t.contains(QStringLiteral("1. Schulaufgabe")));
        QVERIFY(t.contains(QStringLiteral("vom 12.03.2026")));
        QVERIFY(t.contains(QStringLiteral("Klasse 7a")));
        QVERIFY(t.contains(QStringLiteral("Lehrkraft: Herr Lehrer")));
        QVERIFY(t.contains(QStringLiteral("Schüler 03, Vorname")));
        QCOMPARE(t.contains(QStringLiteral("Bewertungsschlüssel - Noten - Schülerzahl")), verteilung != 0);
        // The heading row 1 of the page's last column.
        QCOMPARE(t.contains(seiten[int(i)]), true);
    }
    // Places: the table from O + 2,3, H = 0,55.
    const Kbziel &s = folge.seite(0);
    const double L = 1, O = 0.5, H = 0.55, T = O + 2.3;
    // "Nr." (0.6 cm) centred in a 0.9 cm column starting at L + 0.4, in the third heading row.
    QVERIFY(bei(textort(s, QStringLiteral("Nr.")), L + 0.4 + (0.9 - 0.6) / 2, T + 2 * H));
    // The first pupil's row follows the three heading rows.
    QVERIFY(bei(textort(s, QStringLiteral("Schüler 01, Vorname")), L + 1.5, T + 3 * H));
    QVERIFY(bei(textort(s, QStringLiteral("Name")), L + 1.5, T));
    QVERIFY(bei(textort(s, QStringLiteral("Lehrkraft: Herr Lehrer")), L + 0.5, O + 0.3 + H));
    // Right-aligned 0.5 cm from the page edge: eight characters at 0.2 cm.
    QVERIFY(bei(textort(s, QStringLiteral("Seite: 1")), 20 - 0.5 - 8 * 0.2, O + 0.3 + 2 * H));
    QVERIFY(linie(s, L + 1.3, T, L + 1.3, T + 6 * H));
    QCOMPARE(folge.ziel->FontSize(), 10.0f);
}

void TstKbberichte::breiteSpalte()
{
    // A column wider than the page gets a page of its own; the list ends.
    buchsetzen(1, 3, {"2"});
    // 120 characters at 0.2 cm make 24 cm, wider than the 20 cm page.
    kbuebergabe.aufbau.ueberschrift1[2] = QString(120, u'W');
    Testseiten folge;
    einzelergebnislistedrucken(folge);
    QCOMPARE(int(folge.seiten.size()), 3);
    QVERIFY(seitentexte(folge.seite(1)).contains(QStringLiteral("Seite: 2")));
}

void TstKbberichte::etiketten_data()
{
    QTest::addColumn<int>("aufgaben");
    QTest::addColumn<int>("bloecke");
    // Widths: Nr. 0,8; name 4,2; a task "Aufg." 1,2; the result "Note" 1,0.
    QTest::newRow("ein Block") << 4 << 1;
    // 5 + 1,5 + 12 x 1,2 ... : every block as wide as the page allows.
    QTest::newRow("zwei Blöcke") << 14 << 2;
    // 52 columns of 1,6: 8 beside the name, then 11 a block.
    QTest::newRow("mehr als vier") << 70 << 5;
}

void TstKbberichte::etiketten()
{
    QFETCH(int, aufgaben);
    QFETCH(int, bloecke);
    // The book is built with at most 50 tasks.
    buchsetzen(0, std::min(aufgaben, 50), {"2", "3"});
    if (aufgaben > 50) {
        // Longer headings widen every column to 1.6 cm, which the row "mehr als vier" relies on.
        for (int c = 1; c < kbuebergabe.aufbau.spaltenzahl; ++c)
            kbuebergabe.aufbau.ueberschrift1[size_t(c)] = QStringLiteral("Aufgabe");
    }
    Testseiten folge;
    // The start value of 7 is ignored: the first label of a job starts at the top margin.
    Etikettenlage lage{7};
    etikettdrucken(folge, 1, true, lage);
    // Each block is 5 rows of 0.6 cm.
    const double h = 0.6, L = 1, O = 0.5, H = 5 * bloecke * h;
    // After the label, the next label's place lies right below it.
    QCOMPARE(lage.y, float(O + H));
    const Kbziel &s = folge.seite(0);
    // Number and name in row 3 of the first block; the cut line under the label.
    QVERIFY2(bei(textort(s, QStringLiteral("2")), L + (0.8 - 0.2) / 2, O + 0.5 * h + 3 * h + 0.025),
             qPrintable(ort(textort(s, QStringLiteral("2")))));
    QVERIFY(bei(textort(s, QStringLiteral("Schüler 02, Vorname")), L + 0.1 + 0.8, O + 0.5 * h + 3 * h + 0.025));
    QVERIFY(linie(s, L, O + H, 19, O + H));
    // Only one "Nr." appears, so the heading row is not repeated in later blocks.
    QCOMPARE(int(seitentexte(s).count(QStringLiteral("Nr."))), 1);
    // Each block's frame begins 5 rows below the one before.
    for (int b = 0; b < bloecke; ++b) {
        bool rahmen = false;
        for (const Zeichenbefehl &z : s.befehle())
            rahmen = rahmen || (z.art == Zeichenbefehl::Linie && bei(z.a / twipsJeCm, L, O + 5 * b * h + 0.5 * h)
                                && std::abs(z.b.y() / twipsJeCm - (O + 5 * b * h + 0.5 * h)) < genau);
        QVERIFY2(rahmen, qPrintable(QString::number(b)));
    }
}

void TstKbberichte::etikettenfolge()
{
    // Labels 3 cm high: nine fit from 0,5 down to 27,5 (0,5 above the page
    // end); the tenth begins a page at the top margin; the first label of the
    // next job starts at the top again.
    buchsetzen(1, 3, QStringList(11, QStringLiteral("2")));
    Testseiten folge;
    Etikettenlage lage;
    for (int p = 0; p < 11; ++p)
        etikettdrucken(folge, p, p == 0, lage);
    QCOMPARE(int(folge.seiten.size()), 2);
    QCOMPARE(int(seitentexte(folge.seite(0)).count(QStringLiteral("Nr."))), 9);
    QVERIFY(textort(folge.seite(1), QStringLiteral("Schüler 10, Vorname")).y() < 3);
    // Labels 10 and 11 take 6 cm on page 2, from the top margin down.
    QCOMPARE(lage.y, 0.5f + 2 * 3.0f);
    etikettdrucken(folge, 0, true, lage);
    // The first label of a new job starts at the top margin again and adds no page here.
    QCOMPARE(int(folge.seiten.size()), 2);
    QCOMPARE(lage.y, 3.5f);
}

void TstKbberichte::zusatzblatt_data()
{
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("teile");
    QTest::addColumn<QStringList>("da");
    QTest::addColumn<QStringList>("fehlt");
    QTest::newRow("Klasse BE") << false << 2 << 3
                               << QStringList{"Klassenleiter: Frau Huber", "Schlüssel für Teilaufgabe 3", "BE-Schlüssel"}
                               << QStringList{"Ausbildungsabschnitt: 12/1", "Schlüssel für Teilaufgabe 4"};
    QTest::newRow("Kurs Fehler") << true << 3 << 2
                                 << QStringList{"Kursleiter: Herr Lehrer", "Ausbildungsabschnitt: 12/1", "Fehler",
                                                "Schlüssel für Teilaufgabe 2"}
                                 << QStringList{"Schlüssel für Teilaufgabe 3"};
}

void TstKbberichte::zusatzblatt()
{
    QFETCH(bool, punkte);
    QFETCH(int, art);
    QFETCH(int, teile);
    QFETCH(QStringList, da);
    QFETCH(QStringList, fehlt);
    buchsetzen(art, teile, {"2", "3"}, punkte);
    Testseiten folge;
    folge.ziel->setFontSize(12);
    zusatzblattdrucken(folge);
    QCOMPARE(int(folge.seiten.size()), 1);
    const Kbziel &s = folge.seite(0);
    const QStringList t = seitentexte(s);
    for (const QString &x : da)
        QVERIFY2(t.contains(x), qPrintable(x + u'|' + t.join(u'|')));
    for (const QString &x : fehlt)
        QVERIFY2(!t.contains(x), qPrintable(x));
    // Pitch 1,2 x 0,6 = 0,72; every part takes p + 0,6 + the table + p.
    const double p = 0.72, tabelle = punkte ? 3.8 : 2.5;
    // The school's name stands at (1, 1) on this sheet, not at the list's O + 0.3.
    QVERIFY(bei(textort(s, QStringLiteral("Gymnasium Musterstadt")), 1, 1));
    QVERIFY(bei(textort(s, QStringLiteral("Schuljahr 2025 / 26")), 20 - 1 - 19 * 0.2, 1));
    // The title's line at 14,4 points is 0,72 cm here: the date follows it
    // instead of standing at 3 cm inside it.
    QVERIFY(bei(textort(s, QStringLiteral("12.03.2026")), 1 + (18 - 2.0) / 2, 2.4 + 0.72));
    for (int n = 1; n <= teile; ++n) {
        // Part 1 starts at 4 cm, and each later part one part's height further down.
        const double y = 4 + (n - 1) * (2 * p + 0.6 + tabelle);
        QVERIFY2(bei(textort(s, QStringLiteral("Schlüssel für Teilaufgabe %1").arg(n)), 1, y),
                 qPrintable(ort(textort(s, QStringLiteral("Schlüssel für Teilaufgabe %1").arg(n)))));
        // The lines above and below each part's table.
        QVERIFY(linie(s, 1, y + p, 19, y + p));
        QVERIFY(linie(s, 1, y + p + 0.6 + tabelle, 19, y + p + 0.6 + tabelle));
    }
    const double unterschrift = 4 + teile * (2 * p + 0.6 + tabelle) + 2;
    QVERIFY(linie(s, 8, unterschrift, 15.5, unterschrift));
    QCOMPARE(s.FontSize(), 10.0f);
}

void TstKbberichte::zusatzblattWeiter()
{
    // Six points tables do not fit one page: the parts go on on the next
    // page, the signature after the last one.
    buchsetzen(3, 6, {"2"}, true);
    Testseiten folge;
    zusatzblattdrucken(folge);
    QCOMPARE(int(folge.seiten.size()), 2);
    const QStringList zweite = seitentexte(folge.seite(1));
    QVERIFY(zweite.contains(QStringLiteral("Schlüssel für Teilaufgabe 6")));
    QVERIFY(zweite.contains(QStringLiteral("Unterschrift des Fachlehrers")));
    // The second page starts at the same top left place as the first.
    QVERIFY(bei(textort(folge.seite(1), zweite.first()), 1, 1));
}

void TstKbberichte::auftrag_data()
{
    QTest::addColumn<int>("einzeln");
    QTest::addColumn<int>("gesamt");
    QTest::addColumn<bool>("beiblatt");
    QTest::addColumn<int>("etiketten");
    QTest::addColumn<bool>("deckblatt");
    QTest::addColumn<QString>("seiten");
    // Each letter group is one page, as seitenart names it, and the groups are separated by
    // spaces.
    QTest::newRow("nur Deckblatt") << 0 << 0 << false << 0 << true << "D";
    // Two one-page individual lists, one overall list, the supplement sheet, both labels on one
    // page, then the cover sheet last.
    QTest::newRow("alles") << 2 << 1 << true << 2 << true << "E1 E1 G Z LL D";
    // Two copies of the overall list give two G pages; without beiblatt there is no Z page.
    QTest::newRow("ohne Beiblatt") << 1 << 2 << false << 0 << false << "E1 G G";
    QTest::newRow("nur Etiketten") << 0 << 0 << false << 3 << true << "LLL D";
    QTest::newRow("Gesamtliste und Etiketten") << 0 << 1 << false << 1 << false << "G L";
}

void TstKbberichte::auftrag()
{
    QFETCH(QString, seiten);
    buchsetzen(2, 2, {"2", "3", "4"});
    Kbdruckwahl wahl;
    QFETCH(int, einzeln);
    QFETCH(int, gesamt);
    QFETCH(bool, beiblatt);
    QFETCH(int, etiketten);
    QFETCH(bool, deckblatt);
    wahl.einzeln = einzeln;
    wahl.gesamt = gesamt;
    wahl.beiblatt = beiblatt;
    wahl.deckblatt = deckblatt;
    for (int p = 0; p < etiketten; ++p)
        wahl.etiketten.append(p);
    Testseiten folge;
    // The start value 12 is ignored, because the job's first label starts at the top.
    Etikettenlage lage{12};
    kbdruckdurchlauf(folge, wahl, lage, [](Seitenfolge &f) {
        // The cover-sheet callback draws only "Deckblatt", so seitenart tags its page D.
        textimrechteckausgeben(*f.ziel, QStringLiteral("Deckblatt"), 1, 0, 0, 1, 0, 0, 0);
    });
    QStringList arten;
    for (size_t i = 0; i < folge.seiten.size(); ++i)
        arten << seitenart(folge.seite(i));
    QCOMPARE(arten.join(u' '), seiten);
}

QTEST_GUILESS_MAIN(TstKbberichte)
#include "tst_kbberichte.moc"
