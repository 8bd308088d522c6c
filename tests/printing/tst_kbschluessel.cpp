// The key tables on a recording page with fixed text metrics (every
// character 0.2 cm wide, lines 0.5 cm, page 20 x 28 cm): the texts of each
// kind of table, turned or not, both bound conventions, the counts and
// averages, their places in centimetres and the heights they return.
#include "core/globals.h"
#include "printing/kbschluessel.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testseiten.h"

#include <QtTest>

namespace {

// Positions are compared in centimetres after dividing the recorded twips by twipsJeCm. This
// tolerance absorbs the rounding of that conversion and of the fixed 0.2 cm character width.
constexpr double genau = 0.0015; // cm

// A book of the kind with two parts (or two tasks) and three pupils whose
// first part grades (kinds 2, 3) or results are given.
void buchsetzen(int art, bool punkte, const QStringList &werte)
{
    // The book has one row per value. Kinds 2 and 3 take their part values from column teilzahl +
    // 1, and all other kinds from the last column.
    kbuebergabe = korrekturbuchbauen(art, 2, int(werte.size()), punkte);
    const Aufgabenaufbau &a = kbuebergabe.aufbau;
    const int spalte = art >= 2 ? a.teilzahl + 1 : a.spaltenzahl - 1;
    for (int p = 0; p < werte.size(); ++p) {
        kbuebergabe.zeilen[size_t(p)].eintraege[size_t(spalte)] = werte[p];
        // The last column gets the same value in every case, so for kinds 0 and 1 both writes hit
        // the same cell.
        kbuebergabe.zeilen[size_t(p)].eintraege[size_t(a.spaltenzahl - 1)] = werte[p];
    }
    kbuebergabe.schnitt = QStringLiteral("2,67");
    // The share is fixed here, and noten expects exactly the text "5/6: 0,0 %" built from it.
    // punkte instead expects shares computed from the values, such as 66,7 %.
    kbuebergabe.anteil = QStringLiteral("0,0 %");
}

} // namespace

// Each slot builds its own book through buchsetzen and draws on its own Kbziel. Only what init
// resets carries from one data row to the next.
class TstKbschluessel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void noten_data();
    void noten();
    void notenlage_data();
    void notenlage();
    void schluesselzelle_data();
    void schluesselzelle();
    void punkte_data();
    void punkte();
    void punktelage_data();
    void punktelage();
    void ohneArt();
};

void TstKbschluessel::init()
{
    // Every row starts from default settings. The real-average switch is forced to 0 so the
    // printed average does not depend on a leftover value.
    einstellungen = Einstellungen{};
    einstellungen.KBRealerNotenschnitt = 0;
}

void TstKbschluessel::noten_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("teil");
    // gedreht mirrors the grade columns, modus is written into grenzmodus, and teil selects the
    // part (-1 for the whole work).
    QTest::addColumn<int>("gedreht");
    QTest::addColumn<int>("modus");
    QTest::addColumn<QStringList>("werte");
    // Key name and legend, the ranges under the 6 and under the 1, the
    // counts under 6, 4 and 2, the average.
    QTest::addColumn<QStringList>("erwartet");
    // With 2-, +2 and 4, no pupil has a 6, one has a 4 and two have a 2. That gives the expected
    // counts 0, 1, 2 and the average (2 + 2 + 4) / 3 = 2,67.
    const QStringList drei{"2-", "+2", "4"};
    QTest::newRow("P-Schlüssel") << 0 << 0 << 0 << 1 << drei
                                 << QStringList{"P-Schlüssel", "[ab-unter[", "0 - 3", "17 - 20", "0", "1", "2", "2,67"};
    // Turning the table reverses both the legend and each range, so "0 - 3" becomes "3 - 0".
    QTest::newRow("gedreht") << 0 << 0 << 1 << 1 << drei
                             << QStringList{"P-Schlüssel", "]unter-ab]", "3 - 0", "20 - 17", "0", "1", "2", "2,67"};
    QTest::newRow("andere Grenzen") << 0 << 0 << 0 << 0 << drei
                                    << QStringList{"P-Schlüssel", "]über-bis]", "0 - 3", "17 - 20", "0", "1", "2", "2,67"};
    // The legends per row: modus 1 unturned "[ab-unter[", turned "]unter-ab]"; modus 0 unturned
    // "]über-bis]"; modus 2 turned "[bis-über[".
    QTest::newRow("andere Grenzen gedreht") << 0 << 0 << 1 << 2 << drei
                                            << QStringList{"P-Schlüssel", "[bis-über[", "3 - 0", "20 - 17", "0", "1", "2", "2,67"};
    QTest::newRow("Noten") << 1 << 1 << 0 << 1 << drei
                           << QStringList{"---", "", "---", "---", "0", "1", "2", "2,67"};
    QTest::newRow("BE ganze Arbeit") << 2 << -1 << 0 << 1 << drei
                                     << QStringList{"---", "", "---", "---", "0", "1", "2", "2,67"};
    // Three pupils with 2-, +2 and 4 in part 1: (2 + 2 + 4) / 3.
    QTest::newRow("BE-Teil") << 2 << 2 << 0 << 1 << drei
                             << QStringList{"BE-Schlüssel", "[ab-unter[", "0 - 5", "25 - 30", "0", "1", "2", "2,67"};
    // With no grades at all, every count is 0 and the average is printed as "---".
    QTest::newRow("BE-Teil ohne Noten") << 2 << 2 << 0 << 1 << QStringList{"", ""}
                                        << QStringList{"BE-Schlüssel", "[ab-unter[", "0 - 5", "25 - 30", "0", "0", "0", "---"};
    // Values 1, 3 and 3- leave the 6, 4 and 2 columns empty, and the average is (1 + 3 + 3) / 3 =
    // 2,33.
    QTest::newRow("F-Teil") << 3 << 8 << 0 << 1 << QStringList{"1", "3", "3-"}
                            << QStringList{"F-Schlüssel", "[ab-unter[", "oo - 10", "2 - 0", "0", "0", "0", "2,33"};
    QTest::newRow("F-Teil gedreht") << 3 << 8 << 1 << 1 << QStringList{"1", "3", "3-"}
                                    << QStringList{"F-Schlüssel", "]unter-ab]", "10 - oo", "0 - 2", "0", "0", "0", "2,33"};
    // "x" has no digit, so only the 4 is counted: one pupil under the 4 and an average of 4,00.
    QTest::newRow("ohne Ziffern") << 2 << 2 << 0 << 1 << QStringList{"x", "4"}
                                  << QStringList{"BE-Schlüssel", "[ab-unter[", "0 - 5", "25 - 30", "0", "1", "0", "4,00"};
}

void TstKbschluessel::noten()
{
    QFETCH(int, art);
    QFETCH(int, teil);
    QFETCH(QStringList, erwartet);
    QFETCH(QStringList, werte);
    QFETCH(int, modus);
    QFETCH(int, gedreht);
    buchsetzen(art, false, werte);
    kbuebergabe.aufbau.grenzmodus = quint8(modus);
    einstellungen.KBuchSchlechteNotenRechts = quint8(gedreht);
    Kbziel ziel;
    ziel.setFontSize(10);
    // Every kind of grade table reports 2.5 as its height, including the rows without a key.
    QCOMPARE(notenschluesseldrucken(5, ziel, teil), 2.5f);
    const QStringList texte = seitentexte(ziel);
    QVERIFY2(texte.contains(erwartet[0]), qPrintable(texte.join(u'|')));
    if (!erwartet[1].isEmpty())
        QVERIFY(texte.contains(erwartet[1]));
    else
        QVERIFY(!texte.contains(QStringLiteral("[ab-unter[")));
    // Range of the 6 and of the 1 in their grade columns (grade 6 - j at j).
    const double w = 15.0 / 8;
    // Grade columns start after the 1.25 cm margin and the two-column key cell, each w = 1.875 cm
    // wide. Turned, column j moves to 5 - j, so the 6 goes from 5.0 cm to 14.375 cm.
    auto spalte = [&](int j) { return 1.25 + 2 * w + (gedreht ? 5 - j : j) * w; };
    const QPointF sechs = textort(ziel, erwartet[2]);
    const QPointF eins = textort(ziel, erwartet[3]);
    // Texts are centred in their column. For example, "0 - 3" is 1.0 cm wide and starts at 5.0 +
    // (1.875 - 1.0) / 2 = 5.4375 cm.
    QVERIFY2(std::abs(sechs.x() - (spalte(0) + (w - erwartet[2].size() * 0.2) / 2)) < genau, qPrintable(erwartet[2]));
    // Tables without a key print "---" for the 6 only, so the position of the 1 is checked only
    // when the table has a real key.
    if (erwartet[2] != QStringLiteral("---"))
        QVERIFY2(std::abs(eins.x() - (spalte(5) + (w - erwartet[3].size() * 0.2) / 2)) < genau, qPrintable(erwartet[3]));
    // Counts in row 2 under the grades 6, 4 and 2.
    QStringList zaehler;
    // This keeps texts from the first grade column up to the end of the eighth column (16.25 cm),
    // on the third row (5 + 2 · 2/3). Each is centred for a 0.55 cm line, which leaves out the
    // labels and the average column.
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text && b.a.x() / twipsJeCm > spalte(gedreht ? 5 : 0) - genau
            && b.a.x() / twipsJeCm < 1.25 + 8 * w
            && std::abs(b.a.y() / twipsJeCm - (5 + 4.0 / 3 + (2.0 / 3 - 0.55) / 2)) < genau)
            zaehler << b.text;
    // Drawn from the 6 on, wherever its column stands.
    QCOMPARE(zaehler.size(), 6);
    QCOMPARE(zaehler.value(0), erwartet[4]); // the 6
    QCOMPARE(zaehler.value(2), erwartet[5]); // the 4
    QCOMPARE(zaehler.value(4), erwartet[6]); // the 2
    // The average stands to the right of the grade columns, in the column that starts at 16.25 cm.
    QVERIFY(textort(ziel, erwartet[7]).x() > 1.25 + 8 * w);
    QVERIFY(texte.contains(QStringLiteral("5/6: 0,0 %")));
}

void TstKbschluessel::notenlage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // h is the row height of the grade table, and mitte centres a 0.55 cm line in it.
    const double w = 15.0 / 8, h = 2.0 / 3, mitte = (h - 0.55) / 2;
    // Heading one line above the frame, centred over the main box (1,25 to 16,25).
    QTest::newRow("Überschrift") << "Bewertungsschlüssel - Noten - Schülerzahl" << 1.25 + (15 - 41 * 0.2) / 2 << 4.5;
    // The heading's 41 characters take 8.2 cm, centred in 15 cm, so it starts at 4.65 cm, half a
    // centimetre above the frame at 5. "Note" takes 0.8 cm, centred in the 3.75 cm key cell.
    QTest::newRow("Zeilenkopf") << "Note" << 1.25 + (2 * w - 0.8) / 2 << 5 + h + mitte;
    QTest::newRow("Notenverteilung") << "Notenverteilung" << 1.25 + (2 * w - 3.0) / 2 << 5 + 2 * h + mitte;
    QTest::newRow("Durchschnitt") << "Durchschnitt" << 1.25 + 8 * w + (1.5 * w - 2.4) / 2 << 5 + mitte;
    // The key name is left-aligned 0.15 cm inside the frame rather than centred.
    QTest::newRow("Schlüsselname") << "P-Schlüssel" << 1.4 << 5 + mitte;
}

void TstKbschluessel::notenlage()
{
    buchsetzen(0, false, {"2", "3"});
    einstellungen.KBuchSchlechteNotenRechts = 0;
    Kbziel ziel;
    ziel.setFontSize(10);
    notenschluesseldrucken(5, ziel, 0);
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    const QPointF ort = textort(ziel, text);
    QVERIFY2(std::abs(ort.x() - x) < genau && std::abs(ort.y() - y) < genau,
             qPrintable(QStringLiteral("%1|%2").arg(ort.x()).arg(ort.y())));
    // Drawing may change the font, but the page must be back at 10 points afterwards.
    QCOMPARE(ziel.FontSize(), 10.0f);
}

void TstKbschluessel::schluesselzelle_data()
{
    QTest::addColumn<double>("breite");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // On a page 26 cm wide the key cell is 4,875 cm: room for the key name
    // (2,2 cm from 0,15) and beside it the 8-point legend (2,0 cm), which
    // ends 0,1 before the cell's right edge, both in the middle of the row.
    const double h = 2.0 / 3, breit = 26.0 / 16, w = 19.5 / 8;
    // The legend's 10 characters are 2.0 cm wide and end 0.1 cm before the cell's right edge. Its
    // 8-point line is centred at a pitch of 0.44 cm.
    QTest::newRow("Legende neben dem Namen") << 26.0 << false << "[ab-unter[" << breit + 2 * w - 0.1 - 2.0
                                             << 5 + (h - 0.44) / 2;
    QTest::newRow("Name vor der Legende") << 26.0 << false << "P-Schlüssel" << breit + 0.15 << 5 + (h - 0.55) / 2;
    // On 20 cm the cell is 3,75 cm: the legend stands on the heading's line,
    // above the key name; the name keeps its place.
    QTest::newRow("Legende über dem Namen") << 20.0 << false << "[ab-unter[" << 1.25 + 0.15 << 5 - 0.4;
    QTest::newRow("Name bleibt") << 20.0 << false << "P-Schlüssel" << 1.25 + 0.15 << 5 + (h - 0.55) / 2;
    // The points table: a kind word that runs into "[ab" moves above the
    // first column; the bound words keep their rows.
    const double x0 = 0.75, ph = 3.3 / 7;
    QTest::newRow("Art über der Tabelle") << 20.0 << true << "Rohpunkte" << x0 + 0.2 << 5 - 0.4;
    // "[ab" is 0.6 cm wide and ends at x0 + 2.4, 0.1 cm before the first grade column at x0 + 2.5.
    QTest::newRow("[ab bleibt") << 20.0 << true << "[ab" << x0 + 2.4 - 0.6 << 5 + ph + (ph - 0.44) / 2;
}

void TstKbschluessel::schluesselzelle()
{
    QFETCH(double, breite);
    QFETCH(bool, punkte);
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    buchsetzen(0, punkte, {"2", "3"});
    einstellungen.KBuchSchlechteNotenRechts = 0;
    // The constructor argument sets the page width, and with it the cell widths above.
    Kbziel ziel(breite);
    ziel.setFontSize(10);
    if (punkte)
        punkteschluesseldrucken(5, ziel, 0);
    else
        notenschluesseldrucken(5, ziel, 0);
    const QPointF ort = textort(ziel, text);
    QVERIFY2(std::abs(ort.x() - x) < genau && std::abs(ort.y() - y) < genau,
             qPrintable(QStringLiteral("%1|%2").arg(ort.x()).arg(ort.y())));
    QCOMPARE(ziel.FontSize(), 10.0f);
}

void TstKbschluessel::punkte_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("teil");
    QTest::addColumn<int>("modus");
    QTest::addColumn<QStringList>("werte");
    // Row 1 label, kind word, lower bound of 0 and of 1, upper of 0, the
    // averages and the share cell.
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("Rohpunkte") << 0 << 0 << 1 << QStringList{"15", "14", "13"}
                               << QStringList{"[ab", "Rohpunkte", "0", "1", "1", "14,00", "1,00", "0 bis 3: 0,0 %"};
    // Values 2, 3 and 12 average 17 / 3 = 5,67. Two of the three lie in 0 to 3, so the share is
    // 66,7 %.
    QTest::newRow("mehr als") << 0 << 0 << 0 << QStringList{"2", "3", "12"}
                              << QStringList{"]mehr als", "Rohpunkte", "0", "1", "1", "5,67", "3,78", "0 bis 3: 66,7 %"};
    QTest::newRow("Noten") << 1 << 1 << 1 << QStringList{"10"}
                           << QStringList{"", "-----", "---", "---", "---", "10,00", "2,33", "0 bis 3: 0,0 %"};
    // Values 0 and 5 average 2,50. One of the two lies in 0 to 3, so the share is 50,0 %.
    QTest::newRow("ganze Arbeit") << 2 << -1 << 1 << QStringList{"0", "5"}
                                  << QStringList{"", "", "---", "---", "---", "2,50", "4,83", "0 bis 3: 50,0 %"};
    // The kind word is cut to its 2,5 cm by the fixed metrics.
    QTest::newRow("BE-Teil") << 2 << 2 << 1 << QStringList{"3", "9"}
                             << QStringList{"[ab", "Bewertungsei", "0", "2", "2", "6,00", "3,67", "0 bis 3: 50,0 %"};
    QTest::newRow("F-Teil") << 3 << 8 << 1 << QStringList{"15"}
                            << QStringList{"[ab", "Fehler", "oo", "30", "30", "15,00", "0,67", "0 bis 3: 0,0 %"};
    // Without results, both averages and the share are printed as "---".
    QTest::newRow("keine Ergebnisse") << 0 << 0 << 1 << QStringList{"", ""}
                                      << QStringList{"[ab", "Rohpunkte", "0", "1", "1", "---", "---", "0 bis 3: ---"};
    // "abc" is not a number, so only the 4 is used: an average of 4,00 and no pupil in 0 to 3.
    QTest::newRow("keine Zahl") << 0 << 0 << 1 << QStringList{"abc", "4"}
                                << QStringList{"[ab", "Rohpunkte", "0", "1", "1", "4,00", "4,33", "0 bis 3: 0,0 %"};
}

void TstKbschluessel::punkte()
{
    QFETCH(int, art);
    QFETCH(int, teil);
    QFETCH(QStringList, erwartet);
    QFETCH(QStringList, werte);
    QFETCH(int, modus);
    buchsetzen(art, true, werte);
    kbuebergabe.aufbau.grenzmodus = quint8(modus);
    einstellungen.KBuchSchlechteNotenRechts = 0;
    Kbziel ziel;
    ziel.setFontSize(11);
    // The points table always reports 3.8 as its height and leaves the page at its 11-point font.
    QCOMPARE(punkteschluesseldrucken(5, ziel, teil), 3.8f);
    QCOMPARE(ziel.FontSize(), 11.0f);
    const double x0 = 0.75, h = 3.3 / 7, mitte = (h - 0.44) / 2;
    // This collects the texts whose left edge lies in grade column spalte, each 1 cm wide from x0
    // + 2.5, and on row zeile, centred for a 0.44 cm pitch. They are joined with "|", so several
    // texts in one cell show up together.
    auto zelle = [&](int spalte, int zeile) {
        QStringList t;
        for (const Zeichenbefehl &b : ziel.befehle()) {
            const QPointF p = b.a / twipsJeCm;
            if (b.art == Zeichenbefehl::Text && p.x() >= x0 + 2.5 + spalte - genau && p.x() < x0 + 3.5 + spalte
                && std::abs(p.y() - (5 + zeile * h + mitte)) < genau)
                t << b.text;
        }
        return t.join(u'|');
    };
    const QStringList texte = seitentexte(ziel);
    if (!erwartet[0].isEmpty())
        QVERIFY(texte.contains(erwartet[0]));
    if (!erwartet[1].isEmpty())
        QVERIFY2(texte.contains(erwartet[1]), qPrintable(texte.join(u'|')));
    // "weniger als[" may appear only in rows whose bound label is "[ab".
    QVERIFY(!texte.contains(QStringLiteral("weniger als[")) || erwartet[0] == QStringLiteral("[ab"));
    QCOMPARE(zelle(0, 1), erwartet[2]);
    QCOMPARE(zelle(1, 1), erwartet[3]);
    QCOMPARE(zelle(0, 2), erwartet[4]);
    // An average of "---" may be missing from the page text entirely.
    QVERIFY2(texte.contains(erwartet[5]) || erwartet[5] == QStringLiteral("---"), qPrintable(texte.join(u'|')));
    QVERIFY(texte.contains(erwartet[6]));
    QVERIFY2(texte.contains(erwartet[7]), qPrintable(texte.join(u'|')));
}

void TstKbschluessel::punktelage_data()
{
    QTest::addColumn<int>("gedreht");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // 8 points: lines of 0,4 cm, a pitch of 0,44.
    const double x0 = 0.75, h = 3.3 / 7, mitte = (h - 0.44) / 2;
    QTest::newRow("Überschrift") << 0 << "Bewertungsschlüssel - Punkte - Schülerzahl" << x0 + (18.5 - 42 * 0.2) / 2
                                 << 4.6;
    // A single character of 0.2 cm is centred in its 1 cm column, so it is offset by 0.4 cm.
    QTest::newRow("6 links") << 0 << "6" << x0 + 2.5 + 0.4 << 5 + 4 * h + mitte;
    QTest::newRow("6 rechts") << 1 << "6" << x0 + 2.5 + 15 + 0.4 << 5 + 4 * h + mitte;
    // The grade digit is centred over its three columns, offset by (3 - 0.2) / 2 = 1.4 cm.
    QTest::newRow("Note 5 links") << 0 << "5" << x0 + 3.5 + 1.4 << 5 + 4 * h + mitte;
    QTest::newRow("Note 5 rechts") << 1 << "5" << x0 + 2.5 + 12 + 1.4 << 5 + 4 * h + mitte;
    // The plus stands in the third column of grade 5 unturned, and the minus in that column when
    // turned.
    QTest::newRow("Plus links") << 0 << "+" << x0 + 3.5 + 2.4 << 5 + 4 * h + mitte;
    QTest::newRow("Minus rechts") << 1 << "-" << x0 + 2.5 + 12 + 2.4 << 5 + 4 * h + mitte;
    QTest::newRow("0 rechts gedreht") << 1 << "0" << x0 + 2.5 + 15 + 0.4 << 5 + mitte;
    QTest::newRow("in Punkten") << 0 << "in Punkten" << x0 + 9.6 << 5 + 5 * h + mitte;
    QTest::newRow("Durchschnitt") << 0 << "Durchschnitt" << x0 + 6.5 + (3 - 2.4) / 2 << 5 + 5 * h + (2 * h - 0.44) / 2;
}

void TstKbschluessel::punktelage()
{
    QFETCH(int, gedreht);
    buchsetzen(0, true, {"12"});
    einstellungen.KBuchSchlechteNotenRechts = quint8(gedreht);
    Kbziel ziel;
    ziel.setFontSize(10);
    punkteschluesseldrucken(5, ziel, 0);
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    const QPointF ort = textort(ziel, text);
    QVERIFY2(std::abs(ort.x() - x) < genau && std::abs(ort.y() - y) < genau,
             qPrintable(QStringLiteral("%1|%2").arg(ort.x()).arg(ort.y())));
}

void TstKbschluessel::ohneArt()
{
    // A kind other than "0" to "3" has no key table on the hand-in lists.
    buchsetzen(1, false, {"2"});
    // The recorded kind for this book is read from this cell.
    kbuebergabe.zeilen[0].eintraege[0] = QStringLiteral("7");
    Kbziel ziel;
    QCOMPARE(kbschluesseldrucken(5, ziel), 0.0f);
    QVERIFY(ziel.befehle().isEmpty());
    // The same recording page is reused for every call, so only the returned heights are checked
    // after the first call.
    kbuebergabe.zeilen[0].eintraege[0] = QStringLiteral("3");
    QCOMPARE(kbschluesseldrucken(5, ziel), 2.5f);
    kbuebergabe.punkte = true;
    // With points set, the points table is chosen, and its height of 3.8 is returned instead of
    // the grade table's 2.5.
    QCOMPARE(kbschluesseldrucken(5, ziel), 3.8f);
}

QTEST_GUILESS_MAIN(TstKbschluessel)
#include "tst_kbschluessel.moc"
