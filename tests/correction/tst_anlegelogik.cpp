// The creation dialog's logic without widgets: task grid plans per kind, the
// cursor rules, count steps with the pupils' entries, key-grid bounds, the
// test of a typed bound, the finish checks in order and the saved book.
#include "core/korrekturbuchdatei.h"
#include "core/werteformate.h"
#include "correction/anlegebuch.h"
#include "tests/hilfen/korrekturbuecher.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the weight array rasteranlegen takes: column 0 at 0 and every other entry at rest.
std::array<qint16, hoechstKorrekturspalten> gewichte(int rest = 1)
{
    std::array<qint16, hoechstKorrekturspalten> g{};
    g.fill(qint16(rest));
    g[0] = 0;
    return g;
}

// Joins the texts of row z across all grid columns with '|', so a row compares as one string such
// as "Aufgabe:||Summe|Punkte".
QString zeile(const Aufgabenraster &r, int z)
{
    QStringList t;
    for (const Rasterspalte &s : r.spalten)
        t << s.text[size_t(z)];
    return t.join(u'|');
}

// Maps each column's breite to the letter at that index of "ABSETs": value 0 gives A, 1 gives B
// and so on.
QString breiten(const Aufgabenraster &r)
{
    QString b;
    for (const Rasterspalte &s : r.spalten)
        b += QStringLiteral("ABSETs").at(int(s.breite));
    return b;
}

QString datenwerte(const Aufgabenraster &r)
{
    QStringList t;
    // Lists each column's weight in order, so part grade columns show their negative values.
    for (const Rasterspalte &s : r.spalten)
        t << QString::number(s.gewicht);
    return t.join(u' ');
}

// One pupil entry per column: "e<column>" in every column from 1 to bis.
void eintraegesetzen(Korrekturbuchdaten &kb, int schueler, int bis)
{
    // schuelerzahl is set to the number of rows filled; column 0 and the columns above bis are
    // left untouched.
    kb.schuelerzahl = quint8(schueler);
    for (int p = 0; p < schueler; ++p)
        for (int c = 1; c <= bis; ++c)
            kb.zeilen[size_t(p)].eintraege[size_t(c)] = QStringLiteral("e%1").arg(c);
}

// Reads back columns 1 to bis of pupil p; an empty entry shows as nothing between two bars.
QString eintraege(const Korrekturbuchdaten &kb, int p, int bis)
{
    QStringList t;
    for (int c = 1; c <= bis; ++c)
        t << kb.zeilen[size_t(p)].eintraege[size_t(c)];
    return t.join(u'|');
}

// Grading keys: key 1 has grade shares 0,45 / 0,25 / 0,3 / 0,5 / 0,9 and point
// shares j / 16.
std::array<Schluesselvorlage, 16> vorlagen()
{
    // Only entry 0 is filled; the other 15 keep empty names and zero shares.
    std::array<Schluesselvorlage, 16> v{};
    v[0].name = QStringLiteral("Eigen");
    v[0].notenanteile = {0.45f, 0.25f, 0.3f, 0.5f, 0.9f};
    // Point shares 1/16 to 15/16 for points 1 to 15.
    for (int j = 0; j < 15; ++j)
        v[0].punktanteile[size_t(j)] = float(j + 1) / 16.0f;
    return v;
}

Schluesselgitter gitter(const QString &obergrenzen)
{
    Schluesselgitter g;
    // The "Note|" prefix puts the first bound in column 1, as in key grids whose column 0 holds a
    // caption; all three rows get the same list.
    const QStringList t = (QStringLiteral("Note|") + obergrenzen).split(u'|');
    g.zeilen[0] = g.zeilen[1] = g.zeilen[2] = t;
    return g;
}

} // namespace

class TstAnlegelogik : public QObject {
    Q_OBJECT
private slots:
    void rasterJeArt_data();
    void rasterJeArt();
    void teilnotenspaltenNegativ();
    void zelleeinrasten_data();
    void zelleeinrasten();
    void enterweg_data();
    void enterweg();
    void aufgabeneinfuegenUndEntfernen();
    void aufgabeentfernbar_data();
    void aufgabeentfernbar();
    void teileAnhaengenUndEntfernen();
    void gewichtsetzen_data();
    void gewichtsetzen();
    void grenzen_data();
    void grenzen();
    void grenzepasst_data();
    void grenzepasst();
    void maximasumme_data();
    void maximasumme();
    void schluesselzuordnen_data();
    void schluesselzuordnen();
    void pruefreihenfolge_data();
    void pruefreihenfolge();
    void buchfuellen_data();
    void buchfuellen();
    void ersteFreieNummer();
    void alleNummernBelegt();
};

void TstAnlegelogik::rasterJeArt_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("z0");
    QTest::addColumn<QString>("z1");
    QTest::addColumn<QString>("z2");
    QTest::addColumn<QString>("breite");
    // Six tasks give nine columns (caption, six tasks, sum, grade) with widths B, six times A, S
    // and E.
    QTest::newRow("Punkte, Klasse") << 0 << 6 << false << "Aufgabe:|||||||Summe|Note"
                                    << "Teilaufgabe:|||||||-----|-----" << "Maximale Punkte:|||||||0|-----"
                                    << "BAAAAAASE";
    // With punkte set, the last column is headed "Punkte" instead of "Note".
    QTest::newRow("Punkte, Kurs") << 0 << 1 << true << "Aufgabe:||Summe|Punkte" << "Teilaufgabe:||-----|-----"
                                  << "Maximale Punkte:||0|-----" << "BASE";
    // On the grades kind, row 2 holds "---" per task; with one task the average column has width
    // s, with two tasks S.
    QTest::newRow("Noten, eine Aufgabe") << 1 << 1 << false << "Aufgabe:||Schnitt|Note"
                                         << "Teilaufgabe:||-----|-----" << "Teilnoten|---|-----|-----" << "BAsE";
    QTest::newRow("Noten, zwei Aufgaben") << 1 << 2 << false << "Aufgabe:|||Schnitt|Note"
                                          << "Teilaufgabe:|||-----|-----" << "Teilnoten|---|---|-----|-----"
                                          << "BAASE";
    // Only the BE kind uses the maxima list: its three parts show 20, 30 and 15 in row 2 and add
    // three part grade columns of width T.
    QTest::newRow("BE, drei Teile") << 2 << 3 << false
                                    << "Aufgabe:||||Teilnote 1|Teilnote 2|Teilnote 3|Schnitt|Note"
                                    << "-----|---|---|---|---|---|---|-----|-----"
                                    << "Bewertungs Einh.:|20|30|15|---|---|---|-----|-----" << "BAAATTTSE";
    QTest::newRow("Fehler, ein Teil") << 3 << 1 << false << "Aufgabe:||Teilnote 1|Schnitt|Note"
                                      << "-----|---|---|-----|-----" << "-----|---|---|-----|-----" << "BATsE";
}

void TstAnlegelogik::rasterJeArt()
{
    QFETCH(int, art);
    QFETCH(int, n);
    QFETCH(bool, punkte);
    // All six maxima are passed in every row; the kinds other than BE leave row 2 without them.
    const Aufgabenraster r = rasteranlegen(art, n, gewichte(), punkte, {"20", "30", "15", "9", "9", "9"});
    QTEST(zeile(r, 0), "z0");
    QTEST(zeile(r, 1), "z1");
    QTEST(zeile(r, 2), "z2");
    QTEST(breiten(r), "breite");
}

void TstAnlegelogik::teilnotenspaltenNegativ()
{
    auto g = gewichte();
    g[2] = 3;
    g[4] = 2; // the record's weight of a part grade column is positive
    const Aufgabenraster r = rasteranlegen(2, 2, g, false);
    // Part columns keep their record weight (g[2]=3 gives 3), while part grade columns show it
    // negated: g[3]=1 gives -1 and g[4]=2 gives -2.
    QCOMPARE(datenwerte(r), QStringLiteral("0 1 3 -1 -2 0 0"));
}

void TstAnlegelogik::zelleeinrasten_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("zielzeile");
    QTest::addColumn<int>("zielspalte");
    // Points, six tasks: the sum column 7 in row 1 snaps back to the last task column 6.
    QTest::newRow("Punkte: Summe in Zeile 1") << 0 << 1 << 7 << 1 << 6;
    QTest::newRow("Punkte: Aufgabe bleibt") << 0 << 2 << 3 << 2 << 3;
    // Grades: the "---" row 2 is not a target, so the cursor moves up to row 1 in the same column.
    QTest::newRow("Noten: --- in Zeile 2") << 1 << 2 << 3 << 1 << 3;
    // BE: a part's maximum in row 2 snaps to row 0, and row 1 column 8, the grade, goes to row 0
    // column 6, the last part grade.
    QTest::newRow("BE: Maximum eines Teils") << 2 << 2 << 2 << 0 << 2;
    QTest::newRow("BE: Ergebnis Zeile 1") << 2 << 1 << 8 << 0 << 6;
    QTest::newRow("Beschriftung Zeile 0") << 0 << 0 << 0 << 0 << 0;
}

void TstAnlegelogik::zelleeinrasten()
{
    QFETCH(int, art);
    // Points and grades get six tasks, BE and errors three parts.
    const Aufgabenraster r = rasteranlegen(art, art < 2 ? 6 : 3, gewichte(), false);
    QFETCH(int, zeile);
    QFETCH(int, spalte);
    const Rasterzelle z = ::zelleeinrasten(r, zeile, spalte);
    QTEST(z.zeile, "zielzeile");
    QTEST(z.spalte, "zielspalte");
}

void TstAnlegelogik::enterweg_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("schritte");
    QTest::addColumn<int>("letztezeile");
    // 17 steps are 3 rows of 6 cells minus the start cell. Grades have 2 rows (11 steps), and BE
    // with three parts walks only row 0, columns 1 to 6 (5 steps).
    QTest::newRow("Punkte: drei Zeilen") << 0 << 17 << 2;
    QTest::newRow("Noten: zwei Zeilen") << 1 << 11 << 1;
    QTest::newRow("BE: nur die erste Zeile") << 2 << 5 << 0;
}

void TstAnlegelogik::enterweg()
{
    QFETCH(int, art);
    const Aufgabenraster r = rasteranlegen(art, art < 2 ? 6 : 3, gewichte(), false);
    // Starts in row 0 at the first task column.
    Rasterzelle z{0, 1};
    int schritte = 0;
    // Loops until naechsteaufgabenzelle returns no cell; each step must advance one column,
    // wrapping from 6 back to 1.
    while (const auto weiter = naechsteaufgabenzelle(r, z)) {
        QCOMPARE(weiter->spalte, z.spalte == 6 ? 1 : z.spalte + 1);
        z = *weiter;
        ++schritte;
    }
    QTEST(schritte, "schritte");
    QTEST(z.zeile, "letztezeile");
    QCOMPARE(z.spalte, 6);
}

void TstAnlegelogik::aufgabeneinfuegenUndEntfernen()
{
    Korrekturbuchdaten kb = korrekturbuchbauen(0, 6, 45);
    // Fills columns 1 to 8 (six tasks, sum, grade) for all 45 pupils.
    eintraegesetzen(kb, 45, 8);
    Aufgabenraster r = rasteranlegen(0, 6, gewichte(), false);
    r.spalten[3].text[0] = QStringLiteral("A3");

    // Inserting at 3 adds one grid column and one book column; the old column 3 with its heading
    // "A3" moves to 4, and the new column 3 gets weight 1.
    aufgabeeinfuegen(r, kb, 3);
    QCOMPARE(r.spaltenzahl(), 10);
    QCOMPARE(int(kb.aufbau.spaltenzahl), 10);
    QCOMPARE(r.spalten[4].text[0], QStringLiteral("A3"));
    QCOMPARE(r.spalten[3].gewicht, 1);
    // First and last pupil alike: a blank entry at 3, e3 to e8 shifted one place right, column 10
    // empty.
    for (int p : {0, 44})
        QCOMPARE(eintraege(kb, p, 10), QStringLiteral("e1|e2||e3|e4|e5|e6|e7|e8|"));
    // Column 0 of row 0 holds the kind code and is not shifted.
    QCOMPARE(kb.zeilen[0].eintraege[0], QStringLiteral("0"));

    // Removing column 3 moves the later entries back and leaves columns 9 and 10 empty.
    aufgabeentfernen(r, kb, 3);
    QCOMPARE(r.spaltenzahl(), 9);
    QCOMPARE(int(kb.aufbau.spaltenzahl), 9);
    QCOMPARE(eintraege(kb, 44, 10), QStringLiteral("e1|e2|e3|e4|e5|e6|e7|e8||"));
}

void TstAnlegelogik::aufgabeentfernbar_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("eintrag");
    QTest::addColumn<bool>("leer");
    // Column 2 with no heading, no maximum and no pupil entry can be removed.
    QTest::newRow("leer") << 0 << 0 << "" << false << true;
    QTest::newRow("Überschrift Zeile 1") << 0 << 1 << "b" << false << false;
    QTest::newRow("Maximum") << 0 << 2 << "5" << false << false;
    // On the grades page "---" in row 2 counts as empty, while the other texts tested here, in
    // rows 1 and 2, block removal.
    QTest::newRow("Noten: --- zählt als leer") << 1 << 2 << "---" << false << true;
    QTest::newRow("Schülereintrag") << 0 << 0 << "" << true << false;
}

void TstAnlegelogik::aufgabeentfernbar()
{
    QFETCH(int, art);
    QFETCH(int, zeile);
    Aufgabenraster r = rasteranlegen(art, 4, gewichte(), false);
    Korrekturbuchdaten kb = korrekturbuchbauen(art, 4, 3);
    // Clears column 2 for every pupil, so only the row's own entry can block removal.
    for (auto &z : kb.zeilen)
        z.eintraege[2].clear();
    QFETCH(QString, text);
    QFETCH(bool, eintrag);
    // Writes the row's text into grid column 2; the row with empty text at row 0 leaves the grid
    // as built.
    if (!text.isEmpty() || zeile == 2)
        r.spalten[2].text[size_t(zeile)] = text;
    // Pupil 2 gets an entry in column 2, which alone makes the task count as not empty.
    if (eintrag)
        kb.zeilen[2].eintraege[2] = QStringLiteral("3");
    QTEST(aufgabeleer(r, kb, 2), "leer");
}

void TstAnlegelogik::teileAnhaengenUndEntfernen()
{
    Korrekturbuchdaten kb = korrekturbuchbauen(2, 2, 2);
    // Two parts fill columns 1 to 6: two parts, two part grades, average and grade.
    eintraegesetzen(kb, 2, 6);
    Aufgabenraster r = rasteranlegen(2, 2, gewichte(), false, {"20", "30"});

    // Appending a part "15" adds a part column at 3 and its part grade column at 6, with weight 1
    // for parts and -1 for part grades.
    teilanhaengen(r, kb, QStringLiteral("15"));
    QCOMPARE(zeile(r, 0), QStringLiteral("Aufgabe:||||Teilnote 1|Teilnote 2|Teilnote 3|Schnitt|Note"));
    QCOMPARE(zeile(r, 2), QStringLiteral("Bewertungs Einh.:|20|30|15|---|---|---|-----|-----"));
    QCOMPARE(datenwerte(r), QStringLiteral("0 1 1 1 -1 -1 -1 0 0"));
    QCOMPARE(int(kb.aufbau.spaltenzahl), 9);
    // The new columns 3 and 6 are blank; the old part grades and the last two columns move right.
    QCOMPARE(eintraege(kb, 1, 9), QStringLiteral("e1|e2||e3|e4||e5|e6|"));

    // An entry in the new part's column blocks removal, so the grid keeps nine columns.
    kb.zeilen[1].eintraege[3] = QStringLiteral("4");
    QVERIFY(!letzterteilleer(r, kb));
    letztenteilentfernen(r, kb);
    QCOMPARE(r.spaltenzahl(), 9);

    kb.zeilen[1].eintraege[3].clear();
    kb.zeilen[1].eintraege[6] = QStringLiteral("3"); // a part grade does not hold the part
    // With the part column empty, the part and its part grade column both go, leaving seven
    // columns and the entries as before.
    letztenteilentfernen(r, kb);
    QCOMPARE(r.spaltenzahl(), 7);
    QCOMPARE(eintraege(kb, 1, 7), QStringLiteral("e1|e2|e3|e4|e5|e6|"));
    QCOMPARE(breiten(r), QStringLiteral("BAATTSE"));
}

void TstAnlegelogik::gewichtsetzen_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("geaendert");
    QTest::addColumn<QString>("werte");
    // The call returns the column whose weight it changed, or 0 if none.
    QTest::newRow("Aufgabe") << 0 << 2 << 2 << "0 1 4 1 0 0";
    // Setting the sum column 4 changes nothing and returns 0.
    QTest::newRow("Summe bleibt") << 0 << 4 << 0 << "0 1 1 1 0 0";
    // Setting part 2 also sets its part grade column 5 to -4.
    QTest::newRow("Teil mit Teilnote") << 2 << 2 << 2 << "0 1 4 1 -1 -4 -1 0 0";
    // Setting part grade column 6 acts on part 3: column 3 becomes 4, column 6 becomes -4, and 3
    // is returned.
    QTest::newRow("Teilnote steht für ihren Teil") << 2 << 6 << 3 << "0 1 1 4 -1 -1 -4 0 0";
    QTest::newRow("Schnitt bleibt") << 2 << 7 << 0 << "0 1 1 1 -1 -1 -1 0 0";
}

void TstAnlegelogik::gewichtsetzen()
{
    QFETCH(int, art);
    QFETCH(int, spalte);
    // Three tasks or parts, all with weight 1.
    Aufgabenraster r = rasteranlegen(art, 3, gewichte(), false);
    QTEST(::gewichtsetzen(r, spalte, 4), "geaendert");
    QTEST(datenwerte(r), "werte");
}

void TstAnlegelogik::grenzen_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("ganz");
    QTest::addColumn<QString>("bisher");
    QTest::addColumn<QString>("z1");
    QTest::addColumn<QString>("z2");
    // Key 1 on maximum 30: shares 0,45, 0,25, 0,3, 0,5 and 0,9 give 13,5, 7,5, 9, 15 and 27. Row 2
    // lists each column's upper bound ending with the maximum; row 1 holds the bound of the column
    // before, starting at 0.
    QTest::newRow("Schlüssel, 30") << 0 << false << "30" << 1 << false << ""
                                   << "]über|0|13,5|7,5|9|15|27" << "bis]|13,5|7,5|9|15|27|30";
    // Whole numbers: 13,5 becomes 14 and 7,5 becomes 8.
    QTest::newRow("ganzzahlig, 30") << 0 << false << "30" << 1 << true << ""
                                    << "]über|0|14|8|9|15|27" << "bis]|14|8|9|15|27|30";
    // On 50, 22,5 becomes 22 and 12,5 becomes 12; together with 13,5 to 14 and 7,5 to 8, every
    // half in these rows goes to its even neighbour.
    QTest::newRow("50: 12,5 wird 12") << 2 << false << "50" << 1 << true << ""
                                      << "]über|0|22|12|15|25|45" << "bis]|22|12|15|25|45|50";
    // Without rounding, one decimal place is kept: 0,45 × 37 = 16,65 shows as 16,7.
    QTest::newRow("einfach genau") << 2 << false << "37" << 1 << false << ""
                                   << "]über|0|16,7|9,3|11,1|18,5|33,3" << "bis]|16,7|9,3|11,1|18,5|33,3|37";
    // The maximum stays as typed, "1,5", in the last column, while 0,45 × 1,5 = 0,675 shows as
    // 0,7.
    QTest::newRow("Maximum wie getippt") << 1 << false << "1,5" << 1 << false << ""
                                         << "]über|0|0,7|0,4|0,5|0,8|1,4" << "bis]|0,7|0,4|0,5|0,8|1,4|1,5";
    // Position 0 is the hand entry: a new book gets zeros, with only the maximum filled in.
    QTest::newRow("Hand, neues Buch") << 0 << false << "30" << 0 << false << ""
                                      << "]über|0|0|0|0|0|0" << "bis]|0|0|0|0|0|30";
    // Typed bounds are kept and the empty one becomes 0; the first entry of bisher stands for the
    // caption column.
    QTest::newRow("Hand, getippt bleibt") << 0 << false << "30" << 0 << false << "|5|12,5||20|25"
                                          << "]über|0|5|12,5|0|20|25" << "bis]|5|12,5|0|20|25|30";
    // Error keys run downward: steps of 2 from 10 to 0, with "oo" as the first lower bound.
    QTest::newRow("2 Fehlerschritt") << 8 << false << "" << 3 << false << ""
                                     << "]über|oo|10|8|6|4|2" << "bis]|10|8|6|4|2|0";
    // Index 9 gives its 0,5 steps even at position 0.
    QTest::newRow("0,5 Fehlerschritt") << 9 << false << "" << 0 << false << ""
                                       << "]über|oo|2,5|2|1,5|1|0,5" << "bis]|2,5|2|1,5|1|0,5|0";
    // At position 14 an error key takes the typed bounds.
    QTest::newRow("Hand-Fehlerschritt") << 8 << false << "" << 14 << false << "|9|7|5|3|1|0"
                                        << "]über|oo|9|7|5|3|1" << "bis]|9|7|5|3|1|0";
}

void TstAnlegelogik::grenzen()
{
    QFETCH(int, index);
    QFETCH(bool, punkte);
    QFETCH(QString, maximum);
    QFETCH(int, position);
    QFETCH(bool, ganz);
    QFETCH(QString, bisher);
    Grenzangaben a;
    a.index = index;
    a.punkte = punkte;
    a.maximum = maximum;
    a.position = position;
    a.ganzzahlig = ganz;
    // Without bisher the grid comes from the key alone.
    if (!bisher.isEmpty())
        a.bisher = bisher.split(u'|');
    const Schluesselgitter g = grenzenberechnen(a, vorlagen());
    // Row 0 holds the grades 6 to 1 for error keys and for class books; for points books on other
    // keys it stays empty.
    QCOMPARE(g.zeilen[0].join(u'|'), a.index >= 8 || !a.punkte ? QStringLiteral("Note|6|5|4|3|2|1") : QString());
    QTEST(g.zeilen[1].join(u'|'), "z1");
    QTEST(g.zeilen[2].join(u'|'), "z2");
}

void TstAnlegelogik::grenzepasst_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("obergrenzen");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passt");
    // The bounds rise from column 1 to 6, and a typed bound must lie strictly between its
    // neighbours, here 18 and 30 around column 3.
    const QString steigend = QStringLiteral("6|18|24|30|40|50");
    QTest::newRow("zwischen") << 0 << steigend << 3 << "25" << true;
    QTest::newRow("gleich links") << 0 << steigend << 3 << "18" << false;
    QTest::newRow("gleich rechts") << 0 << steigend << 3 << "30" << false;
    QTest::newRow("über rechts") << 0 << steigend << 3 << "31" << false;
    QTest::newRow("Komma") << 0 << steigend << 3 << "24,5" << true;
    // Column 1 has no left neighbour, so -3 passes as long as it stays below 18.
    QTest::newRow("Spalte 1 nur gegen rechts") << 2 << steigend << 1 << "-3" << true;
    QTest::newRow("keine Zahl") << 0 << steigend << 3 << "2x" << false;
    // A decimal comma is read, but a second comma makes the text no number.
    QTest::newRow("zwei Kommas") << 0 << steigend << 3 << "2,5,1" << false;
    // Error bounds fall, so column 3 must lie strictly between 8 and 4.
    const QString fallend = QStringLiteral("10|8|6|4|2|0");
    QTest::newRow("Fehler zwischen") << 8 << fallend << 3 << "7" << true;
    QTest::newRow("Fehler nicht unter links") << 8 << fallend << 3 << "8" << false;
    QTest::newRow("Fehler nicht über rechts") << 8 << fallend << 3 << "4" << false;
}

void TstAnlegelogik::grenzepasst()
{
    QFETCH(int, index);
    QFETCH(int, spalte);
    QFETCH(QString, obergrenzen);
    QFETCH(QString, text);
    QTEST(::grenzepasst(gitter(obergrenzen), index, spalte, text), "passt");
}

void TstAnlegelogik::maximasumme_data()
{
    QTest::addColumn<QStringList>("maxima");
    QTest::addColumn<float>("summe");
    QTest::addColumn<int>("fehlerspalte");
    // With weights 1, 1 and 2 for columns 1 to 3: 10 + 0 + 5 × 2 = 20; an empty maximum counts as
    // 0.
    QTest::newRow("gewichtet") << QStringList{"10", "", "5"} << 20.0f << 0;
    // 1,5 + 2 + 0,5 × 2 = 4,5.
    QTest::newRow("Komma") << QStringList{"1,5", "2", "0,5"} << 4.5f << 0;
    // fehlerspalte names the first column, counted from 1, whose maximum is no number; 0 means all
    // were read.
    QTest::newRow("Buchstabe") << QStringList{"10", "1a", "5"} << 0.0f << 2;
    QTest::newRow("drei Teile einer Zahl") << QStringList{"1,2,3", "", ""} << 0.0f << 1;
    // A lone comma is no number either.
    QTest::newRow("nur Komma") << QStringList{"2", "", ","} << 0.0f << 3;
}

void TstAnlegelogik::maximasumme()
{
    auto g = gewichte();
    g[3] = 2;
    Aufgabenraster r = rasteranlegen(0, 3, g, false);
    QFETCH(QStringList, maxima);
    for (int c = 1; c <= 3; ++c)
        r.spalten[c].text[2] = maxima[c - 1];
    const Maximasumme m = ::maximasumme(r);
    QTEST(m.fehlerspalte, "fehlerspalte");
    // The sum is only compared when no column failed.
    if (!m.fehlerspalte)
        QTEST(m.summe, "summe");
}

void TstAnlegelogik::schluesselzuordnen_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("listenlaenge");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("warnung");
    // Number 3 on list index 0 keeps its position without a warning.
    QTest::newRow("eingebaut") << 3 << 0 << 9 << 3 << "";
    // On list index 1, number 5 goes to position 0 without a warning.
    QTest::newRow("Notenseite") << 5 << 1 << 9 << 0 << "";
    QTest::newRow("Fehlerschritt") << 14 << 9 << 9 << 14 << "";
    // Number 9 on index 2 has no key left, so it falls back to 0 with a warning.
    QTest::newRow("nicht mehr da") << 9 << 2 << 9 << 0 << anlegemeldung::Schluesselfehlt;
    QTest::newRow("eigener, älter") << 7 << 0 << 9 << 7 << "";
    // Number 8 falls back to 0 with the changed-key warning, while number 7 in the row before
    // keeps its position.
    QTest::newRow("eigener, am Tag geändert") << 8 << 0 << 9 << 0 << anlegemeldung::Schluesselgeaendert;
}

void TstAnlegelogik::schluesselzuordnen()
{
    auto v = vorlagen();
    // v[6] is dated on an earlier day than the reference time passed below, and v[7] on that same
    // day at a later hour.
    v[6].datum = kalenderzeit(QDate(2024, 2, 1));
    v[7].datum = kalenderzeit(QDate(2024, 3, 5), QTime(18, 0));
    QFETCH(int, nummer);
    QFETCH(int, index);
    QFETCH(int, listenlaenge);
    const Schluesselwahl w = ::schluesselzuordnen(nummer, index, listenlaenge, v, kalenderzeit(QDate(2024, 3, 5)));
    QTEST(w.position, "position");
    QTEST(w.warnung, "warnung");
}

namespace {

// A finished points page with six tasks of 5 points each and maximum 30.
Anlegeseite punkteseite()
{
    Anlegeseite s;
    s.art = 0;
    s.titel = QStringLiteral("1. Schulaufgabe");
    // The trailing blank in the date text is accepted, as buchfuellen also shows.
    s.datum = QStringLiteral("05.03.2024 ");
    s.anzahl = QStringLiteral("6");
    s.raster = rasteranlegen(0, 6, gewichte(), false);
    for (int c = 1; c <= 6; ++c)
        s.raster.spalten[c].text[2] = QStringLiteral("5");
    Grenzangaben a;
    a.maximum = QStringLiteral("30");
    a.position = 1;
    // Key position 1 in the points page's slot 0, matching the grid computed from it.
    s.position[0] = 1;
    s.gitter[0] = grenzenberechnen(a, vorlagen());
    return s;
}

} // namespace

void TstAnlegelogik::pruefreihenfolge_data()
{
    QTest::addColumn<int>("fall");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("ziel");
    QTest::addColumn<int>("spalte");
    using Z = Anlegeziel;
    QTest::newRow("fertig") << 0 << "" << 0 << 0;
    // The checks run in a fixed order: a pupil value above its column's maximum is reported before
    // an empty title and before a differing sum.
    QTest::newRow("Maximum unter Wertung vor Titel")
        << 1 << "Maximale Punktzahl in Spalte 3 ist kleiner als eine vergebene Wertung" << int(Z::Rasterzelle) << 3;
    // Without a bad value, the empty title comes before the differing sum.
    QTest::newRow("leerer Titel vor Summe") << 2 << anlegemeldung::Titel << int(Z::Titel) << 0;
    QTest::newRow("Summe weicht ab") << 3 << anlegemeldung::Verteilung << int(Z::Raster) << 0;
    // A maximum of 0 points the cursor at a grid cell with spalte 1.
    QTest::newRow("Maximum 0") << 4 << anlegemeldung::Verteilung << int(Z::Rasterzelle) << 1;
    // A title made of one blank passes the check.
    QTest::newRow("Titel aus einem Blank") << 5 << "" << 0 << 0;
    QTest::newRow("kein Datum") << 6 << anlegemeldung::Datum << int(Z::Datum) << 0;
    QTest::newRow("Uhrzeit statt Datum") << 7 << anlegemeldung::Datum << int(Z::Datum) << 0;
    // Hand entry on a fresh grid, 0,0,0,0,0,30: the bounds do not rise, and column 2 is named.
    QTest::newRow("Hand-Verteilung 0,0,0,0,0,30") << 8 << anlegemeldung::Grenzen << int(Z::Schluessel) << 2;
    QTest::newRow("Grenze keine Zahl") << 9 << anlegemeldung::Grenzen << int(Z::Schluessel) << 4;
    QTest::newRow("BE: Teilmaximum unter Wertung")
        << 10 << "Maximale Punktzahl in Spalte 2 ist kleiner als eine vergebene Wertung" << int(Z::Teilmaximum) << 2;
    QTest::newRow("BE: Teilzahl keine Zahl") << 11 << anlegemeldung::Anzahl << int(Z::Anzahl) << 0;
}

void TstAnlegelogik::pruefreihenfolge()
{
    QFETCH(int, fall);
    Anlegeseite s = punkteseite();
    Korrekturbuchdaten kb = korrekturbuchbauen(0, 6, 3);
    // All entries are cleared, so only the case's own values can fail the checks.
    for (auto &z : kb.zeilen)
        for (auto &e : z.eintraege)
            e.clear();
    switch (fall) {
    case 1:
        // 5,5 in column 3 exceeds that task's maximum of 5.
        kb.zeilen[2].eintraege[3] = QStringLiteral("5,5");
        s.titel.clear();
        s.summeabweichend = true;
        break;
    case 2:
        s.titel.clear();
        s.summeabweichend = true;
        break;
    case 3:
        s.summeabweichend = true;
        // With column 2's maximum cleared and summeabweichend set, the distribution message names
        // the grid.
        s.raster.spalten[2].text[2].clear();
        break;
    case 4:
        s.raster.spalten[4].text[2] = QStringLiteral("0");
        break;
    case 5:
        s.titel = QStringLiteral(" ");
        break;
    case 6:
        // Month 13 is no date.
        s.datum = QStringLiteral("5.13.2024");
        break;
    case 7:
        s.datum = QStringLiteral("12:00:00");
        break;
    case 8: {
        Grenzangaben a;
        a.maximum = QStringLiteral("30");
        // Position 0 without bisher gives the hand-entry grid of zeros and the maximum.
        s.position[0] = 0;
        s.gitter[0] = grenzenberechnen(a, vorlagen());
        break;
    }
    case 9:
        // A lone comma as the bound in column 4.
        s.gitter[0].zeilen[2][4] = QStringLiteral(",");
        break;
    case 10:
    case 11: {
        // Cases 10 and 11 switch to a BE page with part maxima 20, 30 and 15; pupil 1 gets 31 in
        // part 2, above its maximum of 30.
        s.art = 2;
        s.anzahl = fall == 10 ? QStringLiteral("3") : QStringLiteral("3,,");
        s.raster = rasteranlegen(2, 3, gewichte(), false, {"20", "30", "15"});
        kb = korrekturbuchbauen(2, 3, 2);
        kb.zeilen[1].eintraege[2] = QStringLiteral("31");
        // Case 11 clears that value again, so the malformed count "3,," is the first failure.
        if (fall == 11)
            kb.zeilen[1].eintraege[2].clear();
        // Every part uses the points page's key grid, so the key checks pass for all three.
        for (int p = 0; p < 3; ++p)
            s.gitter[size_t(p)] = s.gitter[0];
        break;
    }
    default:
        break;
    }
    const auto f = anlegenpruefen(s, kb);
    // An empty message means the page passed every check.
    QTEST(f ? f->meldung : QString(), "meldung");
    if (f) {
        QTEST(int(f->ziel), "ziel");
        QTEST(f->spalte, "spalte");
    }
}

void TstAnlegelogik::buchfuellen_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("spaltenzahl");
    QTest::addColumn<int>("gewichtschnitt");
    QTest::addColumn<QString>("grenzen0");
    QTest::addColumn<int>("schluessel0");
    // Grades in a class book: 3 tasks give six columns, and part 0's bounds are six values of -1
    // followed by 0.
    QTest::newRow("Noten, Klasse") << 1 << false << 6 << 0 << "-1 -1 -1 -1 -1 -1 0" << 1;
    // A course book stores 16 bounds, all -1 here.
    QTest::newRow("Noten, Kurs") << 1 << true << 6 << 0
                                 << "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1" << 1;
    // BE key index 2 on 30 in whole numbers: 13,5 and 7,5 round to 14 and 8. The average column's
    // weight 5 stands for parts 1 and 3 being whole-number, as set in s.ganzzahlig.
    QTest::newRow("BE, Teile 1 und 3 ganz") << 2 << false << 9 << 5 << "14 8 9 15 27 30 0" << 1;
    // Error key 8 at position 3: steps of 2 from 10 down to 0, then a trailing 0, and key number
    // 3.
    QTest::newRow("Fehler, Schritte") << 3 << false << 9 << 0 << "10 8 6 4 2 0 0" << 3;
}

void TstAnlegelogik::buchfuellen()
{
    QFETCH(int, art);
    QFETCH(bool, punkte);
    Notenbuchdaten nb;
    nb.bezeichnung = QStringLiteral("7a");
    nb.fach = QStringLiteral("Physik");
    nb.kurs = punkte;
    nb.schuelerzahl = 2;
    nb.schueler[1].name = QStringLiteral("Zeller, Anna");
    nb.schueler[1].schluessel = 4711;
    Einstellungen e;
    // Three tasks for the new book, whose weights then feed the grid below.
    e.KBuchAufgabenzahl = 3;
    e.KTrenngrenze = 1;
    Korrekturbuchdaten kb = neuesanlegebuch(nb, e);

    Anlegeseite s;
    s.art = art;
    s.titel = QStringLiteral("Ex");
    s.datum = QStringLiteral("05.03.2024 ");
    s.musterloesung = true;
    s.anzahl = QStringLiteral("3");
    // A maximum of 30 for each task or part.
    s.raster = rasteranlegen(art, 3, kb.aufbau.gewicht, punkte, {"30", "30", "30"});
    s.ganzzahlig = {true, false, true, false, false, false};
    for (int p = 0; p < 3; ++p) {
        Grenzangaben a;
        // Key list index per part: error pages count from 8, BE pages from 2, and every other kind
        // uses 1.
        a.index = art == 3 ? 8 + p : art == 2 ? 2 + p : 1;
        a.punkte = punkte;
        a.maximum = QStringLiteral("30");
        a.position = art == 3 ? 3 : 1;
        // Only the first BE part uses whole-number bounds.
        a.ganzzahlig = art == 2 && p == 0;
        s.position[size_t(p)] = a.position;
        s.gitter[size_t(p)] = grenzenberechnen(a, vorlagen());
    }
    // The page must pass the checks before it is filled into the book.
    QVERIFY(!anlegenpruefen(s, kb));
    anlegenfuellen(s, kb);
    neuesbuchvervollstaendigen(kb, nb, QSizeF(1000, 500));

    const Aufgabenaufbau &a = kb.aufbau;
    QTEST(int(a.spaltenzahl), "spaltenzahl");
    QCOMPARE(kb.zeilen[0].eintraege[0], QString::number(art));
    QCOMPARE(int(a.teilzahl), art == 1 ? 1 : 3);
    QCOMPARE(int(a.grenzenzahl), punkte ? 16 : 6);
    // Weight of the column before the last, the average column.
    QTEST(int(a.gewicht[size_t(a.spaltenzahl - 2)]), "gewichtschnitt");
    QStringList g;
    // Class books compare seven values, one past the six bounds, so the trailing 0 is checked too.
    for (int j = 0; j < (punkte ? 16 : 7); ++j)
        g << QString::number(double(a.teile[0].grenzen[size_t(j)]));
    QTEST(g.join(u' '), "grenzen0");
    QTEST(int(a.teile[0].schluesselnr), "schluessel0");
    QCOMPARE(a.ueberschrift1[size_t(a.spaltenzahl - 1)], punkte ? QStringLiteral("Punkte") : QStringLiteral("Note"));
    QCOMPARE(kb.arbeit, QStringLiteral("Ex"));
    // The date text with its trailing blank is read as a date.
    QCOMPARE(kb.datum.date(), QDate(2024, 3, 5));
    QCOMPARE(int(kb.musterloesung), 1);
    QCOMPARE(int(a.grenzmodus), 1);
    QCOMPARE(kb.zeilen[1].name, QStringLiteral("Zeller, Anna"));
    QCOMPARE(kb.zeilen[1].schluessel, QStringLiteral("4711"));
    // Both sides come out at 80 % of the size passed: 1000 × 500 gives 800 × 400.
    QCOMPARE(kb.fensterbreite, 800.0f);
    QCOMPARE(kb.fensterhoehe, 400.0f);
}

void TstAnlegelogik::ersteFreieNummer()
{
    QTemporaryDir ordner;
    Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, 2);
    for (int n : {0, 2})
        QVERIFY(korrekturbuchspeichern(kb, false, korrekturbuchpfad(ordner.path(), kb.bezeichnung, kb.fach, n)) == 0);
    const Anlegeergebnis e = neuesbuchspeichern(kb, ordner.path());
    QCOMPARE(e.meldung, QString());
    QCOMPARE(e.pfad, korrekturbuchpfad(ordner.path(), kb.bezeichnung, kb.fach, 1));
    QVERIFY(QFileInfo::exists(e.pfad));
}

void TstAnlegelogik::alleNummernBelegt()
{
    QTemporaryDir ordner;
    Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, 2);
    // Empty files for all numbers 0 to 99.
    for (int n = 0; n < 100; ++n) {
        QFile f(korrekturbuchpfad(ordner.path(), kb.bezeichnung, kb.fach, n));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const Anlegeergebnis e = neuesbuchspeichern(kb, ordner.path());
    QCOMPARE(e.pfad, QString());
    QCOMPARE(e.meldung, anlegemeldung::Voll);
    // No file beyond the hundred is written.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files).size(), 100);
}

QTEST_GUILESS_MAIN(TstAnlegelogik)
#include "tst_anlegelogik.moc"
