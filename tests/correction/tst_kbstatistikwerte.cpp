// The figures of the correction statistics without widgets: average, share
// and missing results; the grade, task and frequency tables; the frequency
// chart's drop rounding; key templates and regrading; the charts' bars.
#include "core/bewertung.h"
#include "core/einstellungen.h"
#include "core/korrekturstand.h"
#include "core/olefarbe.h"
#include "correction/kbstatistikbilder.h"
#include "correction/kbstatistikwerte.h"
#include "printing/aufzeichnungsziel.h"
#include "tests/hilfen/korrekturbuecher.h"

#include <QTest>

namespace {

// A book of kind art whose results (and, where given, sums) are set pupil by pupil.
Korrekturbuchdaten mitErgebnissen(int art, int schueler, bool punkte, const QStringList &ergebnisse,
                                  const QStringList &summen = {})
{
    // The builder's second argument is the task count, so every book made here has three tasks.
    // Results go into the last column and sums into the one before it, starting at the first
    // pupil. Rows past the end of either list keep what the builder put there.
    Korrekturbuchdaten kb = korrekturbuchbauen(art, 3, schueler, punkte);
    // sp - 1 indexes a row's result column and sp - 2 its sum column.
    const int sp = kb.aufbau.spaltenzahl;
    for (int i = 0; i < ergebnisse.size(); ++i)
        kb.zeilen[size_t(i)].eintraege[size_t(sp - 1)] = ergebnisse[i];
    for (int i = 0; i < summen.size(); ++i)
        kb.zeilen[size_t(i)].eintraege[size_t(sp - 2)] = summen[i];
    return kb;
}

// Collects column c from every row of a table. QStringList::value yields an empty string for a row
// that is too short, so a ragged table still compares row for row.
QStringList spalte(const Texttabelle &t, int c)
{
    QStringList s;
    for (const QStringList &z : t)
        s << z.value(c);
    return s;
}

// The filled boxes of the bar fronts: x, height and the palette colour index.
struct Front {
    // x is the box's first corner's x; hoehe is that corner's y minus the other corner's y.
    float x, hoehe;
    // Index into the palette, 0 to 15, whose colour equals the box's colour.
    int farbe;
};
// Keeps only filled-area commands and tries each of the 16 palette colours against the command's
// colour. Areas in a colour outside the palette yield nothing, and the boxes come out in drawing
// order.
QList<Front> fronten(const Aufzeichnungsziel &bild)
{
    QList<Front> f;
    for (const Zeichenbefehl &b : bild.befehle())
        if (b.art == Zeichenbefehl::Flaeche)
            for (int farbe = 0; farbe < 16; ++farbe)
                if (palettenfarbe(farbe) == b.farbe)
                    f << Front{float(b.a.x()), float(b.a.y() - b.b.y()), farbe};
    return f;
}

} // namespace

// Each slot is one QtTest case. A slot ending in _data fills the rows that its namesake runs one
// by one, reading them with QFETCH and comparing by column name with QTEST.
class TstKbstatistikwerte : public QObject {
    Q_OBJECT
private slots:
    void werte_data();
    void werte();
    void statusleisteZaehltNurFertige();
    void fehlermaxima();
    void kopftexte_data();
    void kopftexte();
    void notenverteilung_data();
    void notenverteilung();
    void aufgaben();
    void haeufigkeit_data();
    void haeufigkeit();
    void ablage_data();
    void ablage();
    void ablageerlaubt_data();
    void ablageerlaubt();
    void vorlage();
    void notenberechnen_data();
    void notenberechnen();
    void notenbalken();
    void aufgabenbalken();
    void haeufigkeitsbalken();
    void haeufigkeitsstriche_data();
    void haeufigkeitsstriche();
};

void TstKbstatistikwerte::werte_data()
{
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QStringList>("ergebnisse");
    QTest::addColumn<QString>("schnitt");
    QTest::addColumn<QString>("anteil");
    QTest::addColumn<int>("offen");
    // Grades 2, 3-, +1, 5, 6 give (2+3+1+5+6)/5 = 3,40, with the signs ignored. Two of the five
    // are 5 or 6, so 40,0 %, and 20 pupils less 5 results leave 15 open.
    QTest::newRow("Noten") << false << QStringList{"2", "3-", "+1", "5", "6"} << "3,40" << "40,0 %" << 15;
    // Points (13+3+0)/3 = 5,33; two of three lie under 4 points, 66,7 %; 20 - 3 = 17 open.
    QTest::newRow("Punkte") << true << QStringList{"13", "3", "0"} << "5,33" << "66,7 %" << 17;
    // Without any result, mean and share read "---" and all 20 pupils are open.
    QTest::newRow("keine") << false << QStringList{} << "---" << "---" << 20;
    // A damaged file: digits off the scale count as no result.
    QTest::newRow("Noten beschädigt") << false << QStringList{"2", "9", "0", "x", "12"} << "2,00" << "0,0 %" << 19;
    // Only 15 lies on the 0 to 15 scale, so the mean is 15,00 over one result and 19 stay open. In
    // the grades row above, likewise, only "2" counts.
    QTest::newRow("Punkte beschädigt") << true << QStringList{"15", "16", "99"} << "15,00" << "0,0 %" << 19;
}

void TstKbstatistikwerte::werte()
{
    QFETCH(bool, punkte);
    QFETCH(QStringList, ergebnisse);
    // The book kind stays Noten; the punkte flag alone switches between the grade and the point
    // scale. There are 20 pupils, and the listed results fill the rows from the first on.
    Korrekturbuchdaten kb = mitErgebnissen(korrekturart::Noten, 20, punkte, ergebnisse);
    // Writes schnitt, anteil and offen into the book itself, which the three checks then read.
    statistikwerteberechnen(kb);
    QTEST(kb.schnitt, "schnitt");
    QTEST(kb.anteil, "anteil");
    // Cast to int so QTEST compares it with the int column.
    QTEST(int(kb.offen), "offen");
}

// The status bar counts finished rows only; the statistics every result.
void TstKbstatistikwerte::statusleisteZaehltNurFertige()
{
    // Four pupils on the grade scale with results 2 and 4 and sums 25 and 12, in a book of three
    // tasks.
    Korrekturbuchdaten kb = mitErgebnissen(korrekturart::Punkte, 4, false, {"2", "4"}, {"25", "12"});
    // Pupil 1 fills all three tasks and is finished; pupil 2 leaves the third one empty.
    eintraegesetzen(kb, 0, {"9", "8", "8"});
    eintraegesetzen(kb, 1, {"4", "4"}); // task 3 still open
    // The status figures count pupil 1 alone: mean 2,00 and 4 - 1 = 3 open.
    const Korrekturstand st = korrekturstandberechnen(kb);
    QCOMPARE(st.schnitt, QStringLiteral("2,00"));
    QCOMPARE(st.offen, 3);
    // The statistics count both results: (2 + 4) / 2 = 3,00 and 4 - 2 = 2 open.
    statistikwerteberechnen(kb);
    QCOMPARE(kb.schnitt, QStringLiteral("3,00"));
    QCOMPARE(int(kb.offen), 2);
}

void TstKbstatistikwerte::fehlermaxima()
{
    // Error book with two tasks and three pupils, built without the punkte argument.
    Korrekturbuchdaten kb = korrekturbuchbauen(korrekturart::Fehler, 2, 3);
    eintraegesetzen(kb, 0, {"4", "2"});
    eintraegesetzen(kb, 1, {"1", "7"});
    eintraegesetzen(kb, 2, {" ", ""});
    // Each task's maximum becomes its largest entry: task 1 takes max(4, 1) = 4 and task 2 takes
    // max(2, 7) = 7. They are stored as text in maxpunkte from index 1.
    fehlermaximasetzen(kb);
    QCOMPARE(kb.aufbau.maxpunkte[1], QStringLiteral("4"));
    // A blank and an empty entry take no part in the maxima.
    QCOMPARE(kb.aufbau.maxpunkte[2], QStringLiteral("7"));
    // The third row of the first task table shows these maxima under its label.
    QCOMPARE(aufgabentabellen(kb)[0][2], (QStringList{"Maximale Fehler", "4", "7"}));
    fehlermaximaloeschen(kb);
    QCOMPARE(kb.aufbau.maxpunkte[1], QStringLiteral("---"));
    QCOMPARE(kb.aufbau.maxpunkte[2], QStringLiteral("---"));
}

void TstKbstatistikwerte::kopftexte_data()
{
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QStringList>("texte");
    // Results 2 and 5 give mean 3,50, and one of two is 5 or 6, 50,0 %. Four pupils less 2 results
    // leave 2 missing.
    QTest::newRow("Klasse") << false
                            << QStringList{"1. Schulaufgabe", "vom: 12.03.2026", "Klasse 7a", "Schnitt: 3,50",
                                           "Noten 5 und 6: 50,0 %", "Fehlende: 2"};
    // Results 12 and 3 give mean 7,50, and one of two lies under 4 points, 50,0 %. The third text
    // names the course instead of the class.
    QTest::newRow("Kurs") << true
                          << QStringList{"1. Schulaufgabe", "vom: 12.03.2026", "Grundkurs Q11m1", "Schnitt: 7,50",
                                         "Unter 4 Punkte: 50,0 %", "Fehlende: 2"};
}

void TstKbstatistikwerte::kopftexte()
{
    QFETCH(bool, punkte);
    // Four pupils; the row's scale picks which pair of results is set.
    Korrekturbuchdaten kb = mitErgebnissen(korrekturart::Punkte, 4, punkte, punkte ? QStringList{"12", "3"} : QStringList{"2", "5"});
    // A fixed day makes the second text predictable.
    kb.datum = QDateTime(QDate(2026, 3, 12), QTime(0, 0));
    statistikwerteberechnen(kb);
    // The leading :: reaches the free function that the slot of the same name hides. The same
    // holds for the other ::-qualified calls in this file.
    const std::array<QString, 6> t = ::kopftexte(kb);
    QTEST(QStringList(t.begin(), t.end()), "texte");
}

void TstKbstatistikwerte::notenverteilung_data()
{
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QStringList>("ergebnisse");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QStringList>("erwartet");
    // 16 results among 20 pupils: four 12s, eight 5s and four 0s. Shares are taken of the 16
    // results, not of the 20 pupils.
    const QStringList zwoelf = QStringList{"12", "12", "12", "12", "5", "5", "5", "5", "5", "5", "5", "5", "0", "0", "0", "0"};
    // Points p sit in table column p + 1, since column 0 holds the labels. 12 is column 13, and
    // four of 16 is 25%.
    QTest::newRow("Punkte 12") << true << zwoelf << 13 << QStringList{"12", "4", "25%"};
    QTest::newRow("Punkte 0") << true << zwoelf << 1 << QStringList{"0", "4", "25%"};
    // 15 points, column 16, has no result: count 0 and 0%.
    QTest::newRow("Punkte 15") << true << zwoelf << 16 << QStringList{"15", "0", "0%"};
    // Grades run backwards: grade g sits in column 7 - g, so 6 is column 1 and 2 is column 5.
    QTest::newRow("Note 6") << false << QStringList{"6", "2-", "+2"} << 1 << QStringList{"6", "1", "33%"};
    // "2-" and "+2" both count as grade 2. The 7 off the scale counts nowhere, so the share is 2
    // of 3, 67%.
    QTest::newRow("Note 2") << false << QStringList{"6", "2-", "+2", "7"} << 5 << QStringList{"2", "2", "67%"};
    // With no result, both count and share read "---" for grade 4 in column 3.
    QTest::newRow("ohne Ergebnis") << false << QStringList{} << 3 << QStringList{"4", "---", "---"};
}

void TstKbstatistikwerte::notenverteilung()
{
    QFETCH(bool, punkte);
    QFETCH(QStringList, ergebnisse);
    QFETCH(int, spalte);
    const Texttabelle t = ::notenverteilung(mitErgebnissen(korrekturart::Punkte, 20, punkte, ergebnisse));
    QCOMPARE(t.size(), 3);
    // The label column plus 16 points, 0 to 15, or plus six grades.
    QCOMPARE(t[0].size(), punkte ? 17 : 7);
    QCOMPARE(::spalte(t, 0), (QStringList{punkte ? "Punkte:" : "Noten:", "Schüler:", "Anteil:"}));
    // ::spalte is needed because the fetched int named spalte hides the helper.
    QTEST(::spalte(t, spalte), "erwartet");
}

// 28 tasks in blocks of 13; a task without entries; an error book without
// errors has no share.
void TstKbstatistikwerte::aufgaben()
{
    // 28 tasks, each with the maximum 10 shown in the tables, and three pupils.
    Korrekturbuchdaten kb = korrekturbuchbauen(korrekturart::Punkte, 28, 3, true);
    eintraegesetzen(kb, 0, {"7", "2,5"});
    eintraegesetzen(kb, 1, {"8", "3"});
    // The third pupil's entries, an empty one and "x", are no numbers and stay out of the means.
    eintraegesetzen(kb, 2, {"", "x"});
    const std::vector<Texttabelle> b = aufgabentabellen(kb);
    // Each table holds at most 13 task columns after the label column. 28 = 13 + 13 + 2, so the
    // tables have 14, 14 and 3 columns.
    QCOMPARE(int(b.size()), 3);
    QCOMPARE(b[0][0].size(), 14);
    QCOMPARE(b[1][0].size(), 14);
    QCOMPARE(b[2][0].size(), 3);
    // Rows: heading, task number, maximum, mean, and percent of the maximum.
    QCOMPARE(spalte(b[0], 0), (QStringList{"Name", "", "", "Punkteschnitt:", "Prozent Anteil:"}));
    // Task 1: (7 + 8) / 2 = 7,5 of 10, 75,0%.
    QCOMPARE(spalte(b[0], 1), (QStringList{"Aufg.", "1", "10", "7,5", "75,0%"}));
    // Task 2: (2,5 + 3) / 2 = 2,75 is shown to one place as 2,8, while the percent keeps the exact
    // 27,5%.
    QCOMPARE(spalte(b[0], 2), (QStringList{"Aufg.", "2", "10", "2,8", "27,5%"}));
    // Task 28 has no entry at all, so mean and percent read "---".
    QCOMPARE(spalte(b[2], 2), (QStringList{"Aufg.", "28", "10", "---", "---"}));

    // The only task has 0 as its largest entry, so its maximum becomes 0. The mean 0,0 shows, but
    // the percent of a zero maximum reads "---".
    Korrekturbuchdaten fehler = korrekturbuchbauen(korrekturart::Fehler, 1, 2);
    eintraegesetzen(fehler, 0, {"0"});
    fehlermaximasetzen(fehler);
    QCOMPARE(spalte(aufgabentabellen(fehler)[0], 1), (QStringList{"Teil", "1", "0", "0,0", "---"}));

    // With no task there is still one table, holding only the label column.
    Korrekturbuchdaten leer = korrekturbuchbauen(korrekturart::Noten, 0, 2);
    QCOMPARE(int(aufgabentabellen(leer).size()), 1);
    QCOMPARE(aufgabentabellen(leer)[0][0].size(), 1);
}

void TstKbstatistikwerte::haeufigkeit_data()
{
    QTest::addColumn<int>("grenzmodus");
    QTest::addColumn<QString>("erste");
    QTest::addColumn<QString>("letzte");
    // Counts by interval: 17,5 twice, 17,6 once, 30 once; 31 lies above the top.
    QTest::addColumn<QStringList>("anzahlen");
    // Mode 1 closes each quarter interval on the left. 17,5, 17,5 and 17,6 all fall in
    // [17,50|17,75[, and the top value 30 gets the one-value interval [30,00].
    QTest::newRow("ab-unter") << 1 << "[0,00|0,25[" << "[30,00]"
                              << QStringList{"[17,50|17,75[", "3", "[30,00]", "1"};
    // Mode 0 closes them on the right. The two 17,5 fall in ]17,25|17,50], 17,6 in the next
    // interval and 30 in ]29,75|30,00]. The first row is the one-value [0,00].
    QTest::newRow("über-bis") << 0 << "[0,00]" << "]29,75|30,00]"
                              << QStringList{"]17,25|17,50]", "2", "]17,50|17,75]", "1", "]29,75|30,00]", "1"};
}

void TstKbstatistikwerte::haeufigkeit()
{
    QFETCH(int, grenzmodus);
    // Five sums and no results; the top of the scale is 30, as hoechstgrenze confirms.
    Korrekturbuchdaten kb = mitErgebnissen(korrekturart::Punkte, 5, true, {}, {"17,5", "17,5", "30", "31", "17,6"});
    kb.aufbau.grenzmodus = quint8(grenzmodus);
    QCOMPARE(hoechstgrenze(kb), 30.0f);
    const Texttabelle t = haeufigkeitstabelle(kb);
    // A heading row, then 21 rows of six label and count pairs.
    QCOMPARE(t.size(), 22);
    QCOMPARE(t[0], (QStringList{"Punkte", "Anz.", "Punkte", "Anz.", "Punkte", "Anz.", "Punkte", "Anz.", "Punkte",
                                "Anz.", "Punkte", "Anz."}));
    QTEST(t[1][0], "erste");
    QMap<QString, QString> anzahl;
    int werte = 0;
    // Walks each label column and maps interval text to its count. A row without a label must
    // leave its count empty too.
    for (int c = 0; c < 12; c += 2)
        for (int r = 1; r < t.size(); ++r)
            if (!t[r][c].isEmpty()) {
                anzahl[t[r][c]] = t[r][c + 1];
                ++werte;
            } else {
                QVERIFY(t[r][c + 1].isEmpty());
            }
    // Quarter steps from 0 to 30 make 4 × 30 + 1 = 121 labels: five full pairs of 21 and 16 in the
    // last pair.
    QCOMPARE(werte, 121);
    QTEST(t[16][10], "letzte"); // value 30: 120 quarter points after 0
    // The last pair ends after its 16th row.
    QVERIFY(t[17][10].isEmpty());
    QFETCH(QStringList, anzahlen);
    for (int i = 0; i < anzahlen.size(); i += 2)
        QCOMPARE(anzahl.value(anzahlen[i]), anzahlen[i + 1]);
    // The counts add up to 4 because 31 lies above the top and is counted nowhere.
    int summe = 0;
    for (const QString &k : anzahl)
        summe += k.toInt();
    QCOMPARE(summe, 4);
}

void TstKbstatistikwerte::ablage_data()
{
    QTest::addColumn<float>("wert"); // where the pointer stands, as a value on the chart
    QTest::addColumn<float>("grenze");
    QTest::addColumn<QString>("kasten");
    // In these rows the bound is a multiple of 0,5, though not always the nearest one: 10,3 goes
    // down to 10,0, 10,4 up to 10,5 and 9,85 down to 9,5.
    QTest::newRow("10,3") << 10.3f << 10.0f << "10,0";
    QTest::newRow("10,4") << 10.4f << 10.5f << "10,5";
    QTest::newRow("9,85") << 9.85f << 9.5f << "9,5";
    // At zero the box text leaves out the leading zero and reads ",0".
    QTest::newRow("0,2") << 0.2f << 0.0f << ",0";
}

void TstKbstatistikwerte::ablage()
{
    QFETCH(float, wert);
    // Width of one quarter point on a chart topped at 30; the check pins it to 8160 / 124.
    const float q = viertelbreite(30);
    QVERIFY(qAbs(q - 8160.0f / 124) < 1e-4f);
    // The pointer's x on the chart. Bound and box text are both derived from this x, not from the
    // value.
    const float x = wertx(wert, q);
    QTEST(ablagegrenze(x, q), "grenze");
    QTEST(ablagetext(x, q), "kasten");
    // A marker dropped at the bound draws its left edge exactly at the x of the bound's value.
    QCOMPARE(::markerlinks(ablagegrenze(x, q), q), wertx(ablagegrenze(x, q), q));
}

void TstKbstatistikwerte::ablageerlaubt_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<float>("x");
    QTest::addColumn<bool>("erlaubt");
    // Marker 3's neighbours stand at x 1000 and 2000. A drop strictly between them is allowed; one
    // on either neighbour is refused.
    QTest::newRow("dazwischen") << 3 << 1500.0f << true;
    QTest::newRow("auf dem linken") << 3 << 1000.0f << false;
    QTest::newRow("auf dem rechten") << 3 << 2000.0f << false;
    // Marker 0 and the top marker, 16 of 16, are refused even between their neighbours.
    QTest::newRow("Marker 0") << 0 << 1500.0f << false;
    QTest::newRow("oberster Marker") << 16 << 1500.0f << false;
}

void TstKbstatistikwerte::ablageerlaubt()
{
    QFETCH(int, marker);
    QFETCH(float, x);
    QTEST(::ablageerlaubt(marker, 16, x, 1000, 2000), "erlaubt");
}

// A share of 0,8 for 13 points on a maximum of 37 gives 29,6, as a Single.
void TstKbstatistikwerte::vorlage()
{
    // One task and one pupil on the point scale. The top bound, index 15, is set to 37.
    Korrekturbuchdaten kb = korrekturbuchbauen(korrekturart::Punkte, 1, 1, true);
    kb.aufbau.teile[0].grenzen[15] = 37;
    Schluesselvorlage v;
    v.name = QStringLiteral("Test");
    // Shares 1/16 to 15/16 for the bounds below the top, with index 12 replaced by 0,8.
    for (int k = 0; k < 15; ++k)
        v.punktanteile[size_t(k)] = float(k + 1) / 16;
    v.punktanteile[12] = 0.8f;
    // Applies the template as number 3. Each bound becomes its share of the top, rounded to one
    // place.
    vorlageanwenden(kb, v, 3);
    QCOMPARE(kb.aufbau.teile[0].grenzen[12], 29.6f);
    QCOMPARE(kb.aufbau.teile[0].grenzen[0], 2.3f); // 37 / 16 = 2,3125 to one decimal
    QCOMPARE(kb.aufbau.teile[0].grenzen[15], 37.0f);
    QCOMPARE(kb.aufbau.teile[0].schluesselnr, qint16(3));

    // Three tasks without the punkte flag: six grade bounds, where index 5 is the top, 30 here.
    Korrekturbuchdaten noten = korrekturbuchbauen(korrekturart::Punkte, 3, 1);
    // Five grade shares for the bounds below the top: 0,55 × 30 = 16,5 and 0,85 × 30 = 25,5.
    v.notenanteile = {0.2f, 0.4f, 0.55f, 0.7f, 0.85f};
    vorlageanwenden(noten, v, 1);
    QCOMPARE(noten.aufbau.teile[0].grenzen[2], 16.5f);
    QCOMPARE(noten.aufbau.teile[0].grenzen[4], 25.5f);
    QCOMPARE(noten.aufbau.teile[0].grenzen[5], 30.0f);

    // A value-initialised array in which every name is empty except three.
    std::array<Schluesselvorlage, 16> vorlagen{};
    vorlagen[0].name = QStringLiteral("Bayern");
    vorlagen[1].name = QStringLiteral("Streng");
    vorlagen[3].name = QStringLiteral("hinter einer Lücke");
    // The list opens with the manual entry and stops at the first empty name. The name behind the
    // gap at index 2 is therefore not listed.
    QCOMPARE(schluesselliste(vorlagen), (QStringList{"Manuelle Verteilung", "Bayern", "Streng"}));
}

void TstKbstatistikwerte::notenberechnen_data()
{
    QTest::addColumn<int>("grenzmodus");
    QTest::addColumn<float>("tendenz");
    QTest::addColumn<QStringList>("summen");
    QTest::addColumn<QStringList>("ergebnisse");
    // Sums on and next to the bounds 15 and 20, an empty sum, and 31 above the top.
    const QStringList summen{"19,5", "19", "16", "15,5", "15", "20", "", "31"};
    // Mode 1 with tendency 1: 19,5 gives "+3", 19 and 16 give a plain "3", 15,5 and 15 give "3-",
    // and 20 opens grade 2 as "2-".
    QTest::newRow("ab-unter") << 1 << 1.0f << summen << QStringList{"+3", "3", "3", "3-", "3-", "2-", "alt", "+1"};
    // Mode 0: 20 and 19,5 give "+3", 19 a plain "3", 16 and 15,5 give "3-", and 15 falls to grade
    // 4 as "+4".
    QTest::newRow("über-bis") << 0 << 1.0f << summen << QStringList{"+3", "3", "3-", "3-", "+4", "+3", "alt", "+1"};
    // A negative tendency gives plain grades only.
    QTest::newRow("ohne Tendenz") << 1 << -1.0f << summen << QStringList{"3", "3", "3", "3", "3", "2", "alt", "1"};
}

// Bounds 5, 10, 15, 20, 25, 30 for the grades 6 to 1; a pupil without a sum
// keeps his result; a sum above the top gets the best grade, as the
// correction window grades it.
void TstKbstatistikwerte::notenberechnen()
{
    QFETCH(int, grenzmodus);
    QFETCH(float, tendenz);
    QFETCH(QStringList, summen);
    // Every result starts as "alt", so a row that notenberechnen leaves alone can still be
    // recognised.
    Korrekturbuchdaten kb = mitErgebnissen(korrekturart::Punkte, int(summen.size()), false,
                                           QStringList(summen.size(), QStringLiteral("alt")), summen);
    for (int k = 0; k < 6; ++k)
        kb.aufbau.teile[0].grenzen[size_t(k)] = float(5 * (k + 1));
    kb.aufbau.grenzmodus = quint8(grenzmodus);
    kb.aufbau.tendenz = tendenz;
    ::notenberechnen(kb);
    QStringList ergebnisse;
    for (int i = 0; i < summen.size(); ++i)
        ergebnisse << kb.zeilen[size_t(i)].eintraege[size_t(kb.aufbau.spaltenzahl - 1)];
    QTEST(ergebnisse, "ergebnisse");
}

// 20 pupils, 16 results, 4 of them 12 points: that bar is 4 x 3360 / 20 high;
// 0 to 3 points red, the others green; no bar without results.
void TstKbstatistikwerte::notenbalken()
{
    // Four 12s, then 0, 1, 2 and 3 three times each: 16 results among 20 pupils.
    QStringList ergebnisse{"12", "12", "12", "12"};
    for (int i = 0; i < 12; ++i)
        ergebnisse << QString::number(i % 4);
    Korrekturbuchdaten kb = mitErgebnissen(korrekturart::Punkte, 20, true, ergebnisse);
    // A target the size of the grade chart, with its scale top set before drawing.
    Aufzeichnungsziel bild(QSizeF(kbdiagramm::breite, kbdiagramm::hoehe1));
    bild.setScaleTop(kbdiagramm::skalaoben);
    bild1zeichnen(bild, kb, ::notenverteilung(kb));
    const QList<Front> f = fronten(bild);
    QCOMPARE(f.size(), 16); // every column has a count, 0 included
    const float w = 8160.0f / 16;
    for (const Front &b : f) {
        // Maps the box's x back to its table column: 1 for 0 points up to 16 for 15 points.
        const int col = qRound((b.x - 600) / w + 0.7f);
        // Columns up to 4, which hold 0 to 3 points, use palette colour 12; all others use 10.
        QCOMPARE(b.farbe, col <= 4 ? 12 : 10);
        // The 12-point bar is 4 × 3360 / 20 = 672, scaled by the number of pupils, not of results.
        if (col == 13)
            QVERIFY(qAbs(b.hoehe - 672) < 0.01f);
    }
    // A book with no pupils at all.
    Korrekturbuchdaten leer = mitErgebnissen(korrekturart::Punkte, 0, true, {});
    Aufzeichnungsziel ohne(QSizeF(kbdiagramm::breite, kbdiagramm::hoehe1));
    bild1zeichnen(ohne, leer, ::notenverteilung(leer));
    QVERIFY(fronten(ohne).isEmpty());
    QVERIFY(!ohne.befehle().isEmpty()); // the axes
}

// Maximum bars in cyan scaled to the largest maximum, mean bars in magenta;
// no bar at all when every maximum is 0.
void TstKbstatistikwerte::aufgabenbalken()
{
    // Two tasks and two pupils. Task 2's maximum is lowered to 5, and only pupil 1 enters 4 on
    // task 1.
    Korrekturbuchdaten kb = korrekturbuchbauen(korrekturart::Punkte, 2, 2, true);
    kb.aufbau.maxpunkte[2] = QStringLiteral("5");
    eintraegesetzen(kb, 0, {"4"});
    Aufzeichnungsziel bild(QSizeF(kbdiagramm::breite, kbdiagramm::hoehe2));
    bild2zeichnen(bild, kb, aufgabentabellen(kb));
    const QList<Front> f = fronten(bild);
    // Task 1's maximum and mean bars, then task 2's maximum bar. Task 2 has no entry and so no
    // mean bar.
    QCOMPARE(f.size(), 3);
    QCOMPARE(f[0].farbe, 11);
    // The largest maximum, 10, takes the full height 3360.
    QVERIFY(qAbs(f[0].hoehe - 3360) < 0.01f);
    QCOMPARE(f[1].farbe, 13);
    // Task 1's mean of 4, taken over its one entry, at 336 per point.
    QVERIFY(qAbs(f[1].hoehe - 4 * 336) < 0.01f);
    QCOMPARE(f[2].farbe, 11);
    // Task 2's maximum, 5, is half of 10: 1680.
    QVERIFY(qAbs(f[2].hoehe - 1680) < 0.01f);

    Korrekturbuchdaten fehler = korrekturbuchbauen(korrekturart::Fehler, 2, 2);
    // With no entries, every error maximum becomes 0.
    fehlermaximasetzen(fehler);
    Aufzeichnungsziel leer(QSizeF(kbdiagramm::breite, kbdiagramm::hoehe2));
    bild2zeichnen(leer, fehler, aufgabentabellen(fehler));
    QVERIFY(fronten(leer).isEmpty());
}

// Whole points blue, quarters brown; the scale is one above the largest count.
void TstKbstatistikwerte::haeufigkeitsbalken()
{
    // Three sums: 10 twice and 10,25 once.
    Korrekturbuchdaten kb = mitErgebnissen(korrekturart::Punkte, 3, true, {}, {"10", "10", "10,25"});
    Aufzeichnungsziel bild(QSizeF(kbdiagramm::breite, kbdiagramm::hoehe3));
    bild3zeichnen(bild, kb, haeufigkeitstabelle(kb));
    const QList<Front> f = fronten(bild);
    QCOMPARE(f.size(), 2);
    const float q = viertelbreite(30);
    // The first box stands at the x of the value 10.
    QVERIFY(qAbs(f[0].x - wertx(10, q)) < 0.01f);
    QCOMPARE(f[0].farbe, 9);
    // The largest count is 2, so the scale runs to 3: 2 × 3360 / 3.
    QVERIFY(qAbs(f[0].hoehe - 2 * 3360.0f / 3) < 0.01f);
    QCOMPARE(f[1].farbe, 14);
    // 10,25 occurs once: 3360 / 3.
    QVERIFY(qAbs(f[1].hoehe - 3360.0f / 3) < 0.01f);
}

// A tick under the x axis for every point up to the sum column's maximum,
// rounded; a damaged maximum, as large as a Single goes, draws no more than
// 1001 ticks, a negative one none.
void TstKbstatistikwerte::haeufigkeitsstriche_data()
{
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<int>("striche");
    // 0 to 30 gives 31 ticks.
    QTest::newRow("30") << "30" << 31;
    // 29,5 is rounded half to even, to 30.
    QTest::newRow("29,5 zur geraden 30") << "29,5" << 31;
    // Text that is no number draws only the tick at 0.
    QTest::newRow("keine Zahl") << "x" << 1;
    QTest::newRow("1000") << "1000" << 1001;
    // Maxima past 1000 draw the same 1001 ticks as 1000 does.
    QTest::newRow("3E+9") << "3E+9" << 1001;
    QTest::newRow("3E+38") << "3E+38" << 1001;
    // A negative maximum draws none.
    QTest::newRow("-5") << "-5" << 0;
    QTest::newRow("-3E+38") << "-3E+38" << 0;
}

void TstKbstatistikwerte::haeufigkeitsstriche()
{
    QFETCH(QString, maximum);
    // The same three sums as in haeufigkeitsbalken; only the sum column's maximum varies.
    Korrekturbuchdaten kb = mitErgebnissen(korrekturart::Punkte, 3, true, {}, {"10", "10", "10,25"});
    // spaltenzahl - 2 indexes the sum column.
    kb.aufbau.maxpunkte[size_t(kb.aufbau.spaltenzahl - 2)] = maximum;
    Aufzeichnungsziel bild(QSizeF(kbdiagramm::breite, kbdiagramm::hoehe3));
    bild3zeichnen(bild, kb, haeufigkeitstabelle(kb));
    // Lines from the axis down, on the page whose top is the scale's -300.
    const double achse = haeufigkeitsbild::grundlinie - kbdiagramm::skalaoben;
    // Counts vertical lines that start on the axis and run down to a larger y.
    int striche = 0;
    for (const Zeichenbefehl &b : bild.befehle())
        striche += b.art == Zeichenbefehl::Linie && b.a.x() == b.b.x() && b.a.y() == achse && b.b.y() > achse;
    QTEST(striche, "striche");
}

QTEST_MAIN(TstKbstatistikwerte)
#include "tst_kbstatistikwerte.moc"
