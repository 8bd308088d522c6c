// The grading rules of correction books: bounds and tendency, means, the
// computed entries of a row, the running figures and the damaged-book check.
#include "core/bewertung.h"
#include "core/korrekturbuchdatei.h"
#include "core/korrekturstand.h"
#include "tests/hilfen/korrekturbuecher.h"

#include <QTest>

#include <limits>

using Grenzen = QList<float>;
// QTest can keep a type in a data column and hand it back through QFETCH only once it is
// registered with the meta-type system.
Q_DECLARE_METATYPE(Korrekturbuchdaten)

namespace {

// Six ascending point bounds, one per step from grade 6 up to grade 1; the BE books below use them
// halved.
const Grenzen klassengrenzen = {20, 30, 40, 50, 55, 60};
// Error bounds fall, since fewer errors give the better grade.
const Grenzen fehlergrenzen = {10, 8, 6, 4, 2, 0};
// Sixteen bounds, 5 to 80 in steps of 5, for the 0 to 15 point scale.
const Grenzen kursgrenzen = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};

// Collects entries 1 to spaltenzahl - 1 of row z; entry 0 is left out of every comparison.
QStringList eintraege(const Korrekturbuchdaten &kb, int z)
{
    QStringList liste;
    for (int k = 1; k < kb.aufbau.spaltenzahl; ++k)
        liste << kb.zeilen[size_t(z)].eintraege[size_t(k)];
    return liste;
}

} // namespace

class TstBewertung : public QObject {
    Q_OBJECT
private slots:
    void notefinden_data()
    {
        QTest::addColumn<bool>("fehler");
        QTest::addColumn<bool>("punkte");
        QTest::addColumn<int>("grenzmodus");
        QTest::addColumn<float>("tendenz");
        QTest::addColumn<Grenzen>("grenzen");
        QTest::addColumn<float>("wert");
        QTest::addColumn<QString>("note");
        const auto zeile = [](const char *name, bool fehler, bool punkte, int modus, float tendenz, const Grenzen &g,
                              float wert, const char *note) {
            QTest::newRow(name) << fehler << punkte << modus << tendenz << g << wert << QString::fromLatin1(note);
        };
        // Points in grades, the bound the first score of the next better grade.
        zeile("[ab 0,5", false, false, 1, 1, klassengrenzen, 0.5f, "6-");
        zeile("[ab 19", false, false, 1, 1, klassengrenzen, 19, "6");
        zeile("[ab 19,5", false, false, 1, 1, klassengrenzen, 19.5f, "+6");
        zeile("[ab 20", false, false, 1, 1, klassengrenzen, 20, "5-");
        zeile("[ab 21", false, false, 1, 1, klassengrenzen, 21, "5");
        zeile("[ab 59", false, false, 1, 1, klassengrenzen, 59, "1");
        zeile("[ab 59,5", false, false, 1, 1, klassengrenzen, 59.5f, "+1");
        zeile("[ab 60", false, false, 1, 1, klassengrenzen, 60, "+1");
        zeile("[ab ueber dem Hoechsten", false, false, 1, 1, klassengrenzen, 61, "+1");
        // The bound the last score of its own grade.
        zeile("]bis 19", false, false, 2, 1, klassengrenzen, 19, "6");
        // With ]bis a score on a bound falls to the worse grade: 20 gives +6 instead of 5-, and 21
        // takes the - that 20 had.
        zeile("]bis 20", false, false, 2, 1, klassengrenzen, 20, "+6");
        zeile("]bis 21", false, false, 2, 1, klassengrenzen, 21, "5-");
        zeile("]bis 60", false, false, 2, 1, klassengrenzen, 60, "+1");
        zeile("]bis ueber dem Hoechsten", false, false, 2, 1, klassengrenzen, 75, "+1");
        // Without tendency marks.
        zeile("ohne Tendenz 19,5", false, false, 1, -1, klassengrenzen, 19.5f, "6");
        zeile("ohne Tendenz 20", false, false, 1, -1, klassengrenzen, 20, "5");
        zeile("ohne Tendenz ]bis 20", false, false, 2, -1, klassengrenzen, 20, "6");
        zeile("ohne Tendenz 60", false, false, 1, -1, klassengrenzen, 60, "1");
        // Error counts.
        zeile("Fehler 13", true, false, 1, 1, fehlergrenzen, 13, "6-");
        zeile("Fehler 11", true, false, 1, 1, fehlergrenzen, 11, "+6");
        zeile("Fehler 10", true, false, 1, 1, fehlergrenzen, 10, "5-");
        zeile("Fehler 9", true, false, 1, 1, fehlergrenzen, 9, "+5");
        zeile("Fehler 2", true, false, 1, 1, fehlergrenzen, 2, "1-");
        zeile("Fehler 0", true, false, 1, 1, fehlergrenzen, 0, "+1");
        // With ]bis, 10 errors fall to the worse grade, +6 instead of 5-.
        zeile("Fehler ]bis 10", true, false, 2, 1, fehlergrenzen, 10, "+6");
        zeile("Fehler ohne Tendenz 11", true, false, 1, -1, fehlergrenzen, 11, "6");
        // Upper-school points: the index of the bound, never a tendency.
        zeile("Kurs unter der ersten Grenze", false, true, 1, 1, kursgrenzen, 4, "0");
        // 42 has passed the eight bounds 5 to 40 and gives 8; 80 and anything above give 15; with
        // ]bis, 40 on a bound gives only 7.
        zeile("Kurs 42", false, true, 1, 1, kursgrenzen, 42, "8");
        zeile("Kurs Hoechstwert", false, true, 1, 1, kursgrenzen, 80, "15");
        zeile("Kurs ueber dem Hoechsten", false, true, 2, 1, kursgrenzen, 90, "15");
        zeile("Kurs ]bis auf der Grenze", false, true, 2, 1, kursgrenzen, 40, "7");
        // An error book in points: fewer errors than every bound give the best points.
        Grenzen fehlerkurs;
        // Sixteen falling bounds, 30, 28 and so on down to 0: 31 errors lie above the first and
        // give 0 points, 0 errors give 15.
        for (int j = 0; j < 16; ++j)
            fehlerkurs << float(30 - 2 * j);
        zeile("Kurs Fehler unter jeder Grenze", true, true, 1, 1, fehlerkurs, 0, "15");
        zeile("Kurs Fehler 31", true, true, 1, 1, fehlerkurs, 31, "0");
    }
    void notefinden()
    {
        QFETCH(bool, fehler);
        QFETCH(bool, punkte);
        QFETCH(int, grenzmodus);
        QFETCH(float, tendenz);
        QFETCH(Grenzen, grenzen);
        QFETCH(float, wert);
        QFETCH(QString, note);
        const Bewertungsregel regel{fehler, punkte, quint8(grenzmodus), tendenz};
        QCOMPARE(::notefinden(grenzen.constData(), int(grenzen.size()), wert, regel), note);
    }

    void mittelnote_data()
    {
        QTest::addColumn<float>("mittel");
        QTest::addColumn<bool>("punkte");
        QTest::addColumn<QString>("note");
        const auto zeile = [](float m, bool punkte, const char *note) {
            QTest::addRow("%s %g", punkte ? "Kurs" : "Klasse", double(m)) << m << punkte << QString::fromLatin1(note);
        };
        // Class means with a sign: 2,4, 2,45 and 2,5 give 2-, 2,55 and 2,6 give +3, while 2,39
        // stays 2 and 2,61 and 2,75 are a plain 3.
        zeile(2.75f, false, "3");
        zeile(2.4f, false, "2-");
        zeile(2.45f, false, "2-");
        zeile(2.5f, false, "2-");
        zeile(2.39f, false, "2");
        zeile(2.55f, false, "+3");
        zeile(2.6f, false, "+3");
        zeile(2.61f, false, "3");
        zeile(1.0f, false, "1");
        // On the point scale 0,6 gives 0, though the same mean on the class scale gives nothing
        // further down.
        zeile(0.6f, true, "0");
        zeile(1.5f, true, "2");
        zeile(14.5f, true, "15");
        zeile(7.49f, true, "7");
        // The ends of each scale.
        zeile(6.0f, false, "6");
        zeile(0.0f, true, "0");
        zeile(15.0f, true, "15");
        // A mean that is no finite number, or lies off the scale (damaged
        // entries, up to the largest Single), has no grade.
        for (bool punkte : {false, true}) {
            zeile(std::numeric_limits<float>::infinity(), punkte, "");
            zeile(-std::numeric_limits<float>::infinity(), punkte, "");
            zeile(std::numeric_limits<float>::quiet_NaN(), punkte, "");
            // 3e9 lies beyond the 32-bit int range and 9,3e18 beyond the 64-bit one; both must
            // still give an empty grade.
            for (float m : {1e38f, -1e20f, 9.3e18f, 3e9f, std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max()})
                zeile(m, punkte, "");
        }
        // Values just off each scale: below 1 or above 6 for classes, below 0 or above 15 for
        // points.
        zeile(0.99f, false, "");
        zeile(6.01f, false, "");
        zeile(0.6f, false, "");
        zeile(-0.01f, true, "");
        zeile(15.01f, true, "");
        zeile(16.0f, true, "");
    }
    void mittelnote()
    {
        QFETCH(float, mittel);
        QFETCH(bool, punkte);
        QFETCH(QString, note);
        QCOMPARE(::mittelnote(mittel, punkte), note);
    }

    // One pupil's row of each kind: the input entries given, the computed
    // ones expected (entries 1 to spaltenzahl - 1).
    void summeberechnen_data()
    {
        QTest::addColumn<Korrekturbuchdaten>("buch");
        QTest::addColumn<QStringList>("erwartet");

        Korrekturbuchdaten punkte = korrekturbuchbauen(0, 3, 1);
        punkte.aufbau.gewicht[2] = 2;
        for (int j = 0; j < 6; ++j)
            punkte.aufbau.teile[0].grenzen[size_t(j)] = klassengrenzen[j];
        eintraegesetzen(punkte, 0, {"7,5", "12,25", "6"});
        // The sum uses the column weights, entry 2 counting twice: 7,5 + 2 × 12,25 + 6 = 38,
        // between the bounds 30 and 40, so grade 4.
        QTest::newRow("Punkte gewichtet") << punkte << QStringList{"7,5", "12,25", "6", "38", "4"};
        eintraegesetzen(punkte, 0, {"7,5", "", "abc"});
        // An empty or non-numeric entry adds nothing: the sum 7,5 lies below the first bound 20,
        // so grade 6.
        QTest::newRow("Punkte teilweise, Text zaehlt nicht") << punkte << QStringList{"7,5", "", "abc", "7,5", "6"};
        eintraegesetzen(punkte, 0, {"0,333", "0,333", ""});
        // 0,333 + 2 × 0,333 = 0,999, shown rounded to two places as 1.
        QTest::newRow("Punkte auf zwei Stellen") << punkte << QStringList{"0,333", "0,333", "", "1", "6"};
        eintraegesetzen(punkte, 0, {"", "", ""});
        // With no number at all, sum and grade both stay empty.
        QTest::newRow("Punkte leer") << punkte << QStringList{"", "", "", "", ""};
        // Two entries near the largest Single of a damaged file: the sum is infinite.
        const char *riesig = "300000000000000000000000000000000000000";
        eintraegesetzen(punkte, 0, {riesig, riesig, ""});
        // 3e38 + 2 × 3e38 overflows a float to infinity, so sum and grade are left empty rather
        // than printed.
        QTest::newRow("Punkte unendliche Summe") << punkte << QStringList{riesig, riesig, "", "", ""};

        Korrekturbuchdaten noten = korrekturbuchbauen(1, 3, 1);
        noten.aufbau.gewicht[3] = 2;
        eintraegesetzen(noten, 0, {"2", "3-", "+3"});
        // Signs do not change the mean: (2 + 3 + 2 × 3) / 4 = 2,75 with the third entry weighted
        // two, and 2,75 becomes 3 as in mittelnote.
        QTest::newRow("Noten gewichtet") << noten << QStringList{"2", "3-", "+3", "2,75", "3"};
        eintraegesetzen(noten, 0, {"-", "", "+"});
        // Entries without a digit count as empty, so there is neither mean nor grade.
        QTest::newRow("Noten nur Zeichen") << noten << QStringList{"-", "", "+", "", ""};

        Korrekturbuchdaten eine = korrekturbuchbauen(1, 1, 1);
        eintraegesetzen(eine, 0, {"+2"});
        // With a single task the result is the entry itself, sign included, while the mean shows
        // only 2,00.
        QTest::newRow("Noten eine Aufgabe") << eine << QStringList{"+2", "2,00", "+2"};

        Korrekturbuchdaten kursnoten = korrekturbuchbauen(1, 2, 1, true);
        eintraegesetzen(kursnoten, 0, {"09", "12"});
        // 09 is read as 9: (9 + 12) / 2 = 10,50, which gives 11 points.
        QTest::newRow("Kurs Noten") << kursnoten << QStringList{"09", "12", "10,50", "11"};

        Korrekturbuchdaten be = korrekturbuchbauen(2, 2, 1);
        be.aufbau.gewicht[4] = -2;
        for (int p = 0; p < 2; ++p)
            for (int j = 0; j < 6; ++j)
                be.aufbau.teile[size_t(p)].grenzen[size_t(j)] = klassengrenzen[j] / 2;
        // 24 of 30: grade 2, down; 16: grade 4.
        eintraegesetzen(be, 0, {"25", "16"});
        // Each part is graded on the halved bounds, then the part grades are averaged: 3,33
        // matches (2 + 2 × 4) / 3, with 2- counted as 2 and the second part's grade twice.
        QTest::newRow("BE zwei Teile") << be << QStringList{"25", "16", "2-", "4", "3,33", "3"};
        eintraegesetzen(be, 0, {"", "16"});
        // An empty part gets no grade and drops out of the mean, so 4 alone gives 4,00.
        QTest::newRow("BE ein Teil leer") << be << QStringList{"", "16", "", "4", "4,00", "4"};
        eintraegesetzen(be, 0, {"", ""});
        QTest::newRow("BE leer") << be << QStringList{"", "", "", "", "", ""};

        Korrekturbuchdaten einteil = korrekturbuchbauen(2, 1, 1);
        for (int j = 0; j < 6; ++j)
            einteil.aufbau.teile[0].grenzen[size_t(j)] = klassengrenzen[j] / 2;
        eintraegesetzen(einteil, 0, {"25"});
        // As with a single task, a single part passes its grade on unchanged, sign included.
        QTest::newRow("BE ein Teil") << einteil << QStringList{"25", "2-", "2,00", "2-"};

        Korrekturbuchdaten fehler = korrekturbuchbauen(3, 2, 1);
        eintraegesetzen(fehler, 0, {"13", "0"});
        // Each task is graded by its error count, then averaged: (6 + 1) / 2 = 3,50, which gives
        // 3-.
        QTest::newRow("Fehler") << fehler << QStringList{"13", "0", "6-", "+1", "3,50", "3-"};

        Korrekturbuchdaten unbekannt = korrekturbuchbauen(0, 1, 1);
        // With entry 0 set to 7, a value none of the books above carry, summeberechnen leaves
        // every entry as it was.
        unbekannt.zeilen[0].eintraege[0] = QStringLiteral("7");
        eintraegesetzen(unbekannt, 0, {"5", "alt", "alt"});
        QTest::newRow("unbekannte Art") << unbekannt << QStringList{"5", "alt", "alt"};
    }
    void summeberechnen()
    {
        QFETCH(Korrekturbuchdaten, buch);
        QFETCH(QStringList, erwartet);
        ::summeberechnen(buch, 0);
        QCOMPARE(eintraege(buch, 0), erwartet);
    }

    // Grades books of damaged files, with the garbage an earlier computation
    // stored. riesenzahl: a 39-digit entry, once in a column of weight 0 (the
    // mean is NaN) and once in one of weight 1 (infinite): no mean, no result.
    // ueberlauf: means of 1e38 and 3e9, finite but no grade: the mean as it
    // is, no result. Only results on the scale count for the class.
    void beschaedigteZahlen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QStringList>("mittel");
        QTest::addColumn<QStringList>("ergebnisse");
        QTest::addColumn<int>("fertig");
        QTest::addColumn<QString>("schnitt");
        // Neither pupil gets a result on the scale, so none counts as finished and the class mean
        // shows ---.
        QTest::newRow("riesenzahl") << "riesenzahl.k00" << QStringList{"", ""} << QStringList{"", ""} << 0 << "---";
        // The mean of 1e38 is written out in full, a 1 with 38 zeros and two decimals, not in
        // exponent form.
        QTest::newRow("ueberlauf") << "ueberlauf.k00"
                                   << QStringList{QStringLiteral("1") + QString(38, u'0') + QStringLiteral(",00"),
                                                  "3000000000,00", "2,50"}
                                   << QStringList{"", "", "2-"} << 1 << "2,00";
    }
    void beschaedigteZahlen()
    {
        QFETCH(QString, datei);
        QFETCH(QStringList, mittel);
        QFETCH(QStringList, ergebnisse);
        Korrekturbuchdaten kb;
        QString fehler;
        // The books come from the fixture folder named by KESTRO_FIXTURES; the load itself must
        // succeed, since the garbage lies only in the numbers.
        QVERIFY2(korrekturbuchladen(kb, QStringLiteral(KESTRO_FIXTURES "/buchdateien/") + datei, &fehler),
                 qPrintable(fehler));
        QCOMPARE(kb.schuelerzahl, ergebnisse.size());
        for (int z = 0; z < kb.schuelerzahl; ++z) {
            ::summeberechnen(kb, z);
            // In these books entries 3 and 4 hold the mean and the result, recomputed here from
            // the damaged inputs.
            QCOMPARE(kb.zeilen[size_t(z)].eintraege[3], mittel[z]);
            QCOMPARE(kb.zeilen[size_t(z)].eintraege[4], ergebnisse[z]);
        }
        const Korrekturstand st = korrekturstandberechnen(kb);
        // QTEST compares with the data column of the same name.
        QTEST(st.fertig, "fertig");
        QTEST(st.schnitt, "schnitt");
    }

    void ergebnisstil_data()
    {
        QTest::addColumn<bool>("punkte");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<int>("stil");
        // Among class grades 5- gets style 7 and +6 and 6 get 8; among points 3 gets 7 and 0 gets
        // 8; an empty result keeps 6 on both scales.
        QTest::newRow("4") << false << "4" << 6;
        QTest::newRow("5-") << false << "5-" << 7;
        QTest::newRow("+6") << false << "+6" << 8;
        QTest::newRow("6") << false << "6" << 8;
        QTest::newRow("leer") << false << "" << 6;
        QTest::newRow("Kurs 4") << true << "4" << 6;
        QTest::newRow("Kurs 3") << true << "3" << 7;
        QTest::newRow("Kurs 0") << true << "0" << 8;
        QTest::newRow("Kurs leer") << true << "" << 6;
    }
    void ergebnisstil()
    {
        QFETCH(bool, punkte);
        QFETCH(QString, ergebnis);
        QFETCH(int, stil);
        QCOMPARE(::ergebnisstil(punkte, ergebnis), stil);
    }

    // Results of finished rows (all inputs filled) and unfinished ones.
    void korrekturstand_data()
    {
        QTest::addColumn<bool>("punkte");
        QTest::addColumn<int>("schueler");
        QTest::addColumn<QStringList>("fertig");   // results of complete rows
        QTest::addColumn<QStringList>("halbfertig"); // results of rows with an empty input
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("schnitt");
        QTest::addColumn<QString>("anteil");
        // (2 + 3 + 1 + 5 + 6) / 5 = 3,40 with the signs dropped; 40,0 % matches two of the five
        // results, 5 and 6. The half-finished row's 1 counts for nothing.
        QTest::newRow("Klasse") << false << 20 << QStringList{"2", "3-", "+1", "5", "6"} << QStringList{"1"} << 5
                                << "3,40" << "40,0 %";
        // (13 + 3 + 0) / 3 = 5,33; 66,7 % matches two of three, the results 3 and 0.
        QTest::newRow("Kurs") << true << 5 << QStringList{"13", "3", "0"} << QStringList{} << 3 << "5,33" << "66,7 %";
        // A finished row whose result has no digit is not counted, leaving one finished row with
        // mean 2,00.
        QTest::newRow("ohne Ziffer") << false << 3 << QStringList{"", "2"} << QStringList{} << 1 << "2,00" << "0,0 %";
        // Results off the 1 to 6 scale, 7, 0 and 12, are left out; only 3 counts.
        QTest::newRow("ausserhalb") << false << 4 << QStringList{"7", "0", "12", "3"} << QStringList{} << 1 << "3,00"
                                    << "0,0 %";
        // With no finished row, mean and share both show ---.
        QTest::newRow("keiner") << false << 2 << QStringList{} << QStringList{"2"} << 0 << "---" << "---";
    }
    void korrekturstand()
    {
        QFETCH(bool, punkte);
        QFETCH(int, schueler);
        QFETCH(QStringList, fertig);
        QFETCH(QStringList, halbfertig);
        QFETCH(int, anzahl);
        QFETCH(QString, schnitt);
        QFETCH(QString, anteil);
        Korrekturbuchdaten kb = korrekturbuchbauen(1, 2, schueler, punkte);
        int z = 0;
        for (const QString &e : fertig) {
            // Two inputs plus the two computed entries; both inputs are filled, so the row counts
            // as finished.
            eintraegesetzen(kb, z, {"1", "1", "", ""});
            // The result goes straight into entry 4, so korrekturstandberechnen is checked without
            // summeberechnen in between.
            kb.zeilen[size_t(z++)].eintraege[4] = e;
        }
        for (const QString &e : halbfertig) {
            // The empty second input makes the row unfinished, whatever its result says.
            eintraegesetzen(kb, z, {"1", "", "", ""});
            kb.zeilen[size_t(z++)].eintraege[4] = e;
        }
        const Korrekturstand st = korrekturstandberechnen(kb);
        QCOMPARE(st.fertig, anzahl);
        // Each pupil not counted as finished counts as open, rows never filled included.
        QCOMPARE(st.offen, schueler - anzahl);
        QCOMPARE(st.schnitt, schnitt);
        QCOMPARE(st.anteil, anteil);
    }

    void aufbau_data()
    {
        QTest::addColumn<Korrekturbuchdaten>("buch");
        QTest::addColumn<QString>("fehler");
        // Two valid books give no message; each later row breaks one field of an otherwise valid
        // book.
        QTest::newRow("Punkte") << korrekturbuchbauen(0, 4, 3) << QString();
        QTest::newRow("BE") << korrekturbuchbauen(2, 3, 3) << QString();
        Korrekturbuchdaten kb = korrekturbuchbauen(0, 4, 3);
        kb.schuelerzahl = 0;
        QTest::newRow("keine Schueler") << kb << "Es enthält keine Schüler.";
        kb = korrekturbuchbauen(0, 4, 3);
        kb.aufbau.spaltenzahl = 2;
        QTest::newRow("zwei Spalten") << kb << "Es hat nur 2 Spalten.";
        kb = korrekturbuchbauen(0, 4, 3);
        kb.aufbau.teilzahl = 0;
        QTest::newRow("kein Teil") << kb << "Es hat keinen Bewertungsteil.";
        kb = korrekturbuchbauen(0, 4, 3);
        kb.aufbau.grenzenzahl = 5;
        // Only 6 or 16 grade bounds are accepted, the counts of the class and the course scale.
        QTest::newRow("fuenf Grenzen") << kb << "Es hat 5 Notengrenzen statt 6 oder 16.";
        kb = korrekturbuchbauen(3, 3, 3);
        kb.aufbau.spaltenzahl = 8;
        QTest::newRow("Spalten zu Teilen") << kb << "Seine 8 Spalten passen nicht zu 3 Teilen.";
    }
    void aufbau()
    {
        QFETCH(Korrekturbuchdaten, buch);
        QFETCH(QString, fehler);
        QString meldung;
        // The return value tells validity; the message is checked only when a fault is expected,
        // and it begins with the book's title.
        QCOMPARE(korrekturbuchaufbaupruefen(buch, &meldung), fehler.isEmpty());
        if (!fehler.isEmpty())
            QCOMPARE(meldung, QStringLiteral("Das Korrekturbuch \"1. Schulaufgabe\" ist beschädigt. ") + fehler);
    }
};

// No widgets are made, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstBewertung)
#include "tst_bewertung.moc"
