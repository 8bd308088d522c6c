/*
 * Checks the book data module: fixed two-character grade text, resetting note books and correction
 * books to their empty state, the globals nbuebergabe and kbuebergabe, student key generation, and
 * the naming and task-count helpers. Key generation draws its randomness from a Zufallsquelle,
 * which the tests replace with Folge so that each draw is known in advance and the number of draws
 * can be counted. Each slot builds its own Notenbuchdaten or Korrekturbuchdaten, so the only state
 * shared between slots is the two globals, and those are only read.
 */
#include "core/buchdaten.h"
#include "core/globals.h"
#include "core/werteformate.h"

#include <QTest>

#include <limits>

namespace {

// A source that returns the given numbers in turn (the last one repeated)
// and counts how often it was asked.
struct Folge {
    QList<double> zahlen;
    // Counts every call of the source, including calls that get the last number again; the tests
    // expect 1 for a key found at once and 45 for a full search.
    int gefragt = 0;
    Zufallsquelle quelle()
    {
        // The lambda captures this, so the Folge must outlive every call of the returned source;
        // qMin holds the index at the last element once the list is used up, so {0.0} yields 0.0
        // on every call.
        return [this] { return zahlen[qMin(gefragt++, int(zahlen.size()) - 1)]; };
    }
};

} // namespace

class TstBuchdaten : public QObject {
    Q_OBJECT
private slots:
    void zweizeichentext_data()
    {
        QTest::addColumn<QString>("zugewiesen");
        QTest::addColumn<QString>("note");
        QTest::newRow("kurz wird aufgefuellt") << "3" << "3 ";
        QTest::newRow("lang wird gekuerzt") << "123" << "12";
        QTest::newRow("leer sind zwei Blanks") << "" << "  ";
        QTest::newRow("zwei Zeichen bleiben") << "+3" << "+3";
        QTest::newRow("Punkte") << "15" << "15";
    }
    void zweizeichentext()
    {
        QFETCH(QString, zugewiesen);
        QFETCH(QString, note);
        Notenzelle zelle;
        // A fresh cell holds two blanks, not an empty string, and the emptied books below return
        // every cell to that same value.
        QCOMPARE(zelle.note, QStringLiteral("  "));
        zelle.note = zugewiesen;
        QCOMPARE(zelle.note, note);
        // Construction from a string must normalise exactly as assignment does, so both results
        // are compared with the same expected note.
        Zweizeichentext kopie(zugewiesen);
        QCOMPARE(kopie, note);
    }

    void notenbuchleerenLeertAlles()
    {
        Notenbuchdaten nb;
        nb.kurs = true;
        nb.abschnitt = 5;
        nb.fach = QStringLiteral("Physik");
        nb.schuelerzahl = 45;
        nb.fensterhoehe = 3.5f;
        nb.exportspalte = 50;
        nb.aufbau.spaltenzahl = 50;
        nb.aufbau.berechnung = 2;
        // The last column (49) and the last row (44) are filled so that the loops below prove the
        // reset reaches the ends of the fixed arrays, not just the counts.
        nb.aufbau.spalten[49] = {2, 6, QStringLiteral("SA"), QStringLiteral("k")};
        nb.schueler[44].schluessel = 99;
        nb.schueler[44].name = QStringLiteral("Zoë");
        nb.schueler[44].zellen[49] = {QStringLiteral("1-"), QStringLiteral("gut"), true};
        notenbuchleeren(nb);
        QCOMPARE(nb.kurs, false);
        QCOMPARE(nb.abschnitt, 0);
        QVERIFY(nb.fach.isEmpty());
        QCOMPARE(nb.schuelerzahl, 0);
        QCOMPARE(nb.fensterhoehe, 0.0f);
        QCOMPARE(nb.exportspalte, 0);
        QCOMPARE(nb.aufbau.spaltenzahl, 0);
        QCOMPARE(nb.aufbau.berechnung, 0);
        for (const Notenspalte &s : nb.aufbau.spalten)
            QVERIFY(s.art == 0 && s.gewicht == 0 && s.ueberschrift.isEmpty() && s.kommentar.isEmpty());
        for (const Schuelerzeile &z : nb.schueler) {
            QVERIFY(z.schluessel == 0 && z.name.isEmpty());
            for (const Notenzelle &zelle : z.zellen)
                QVERIFY(zelle.note == QStringLiteral("  ") && zelle.kommentar.isEmpty() && !zelle.portalmarke);
        }
    }

    void korrekturbuchleerenLeertAlles()
    {
        Korrekturbuchdaten kb;
        kb.punkte = true;
        kb.schuelerzahl = 3;
        kb.arbeit = QStringLiteral("SA");
        kb.datum = QDateTime(QDate(2026, 12, 13), QTime(8, 0));
        kb.offen = 4;
        kb.aufbau.spaltenzahl = 53;
        kb.aufbau.gewicht[52] = -1;
        kb.aufbau.maxpunkte[52] = QStringLiteral("10");
        kb.aufbau.teilzahl = 6;
        kb.aufbau.grenzenzahl = 16;
        // Index 5 of teile and 15 of grenzen are the highest slots that teilzahl 6 and grenzenzahl
        // 16 cover.
        kb.aufbau.teile[5].grenzen[15] = -1;
        kb.aufbau.teile[5].schluesselnr = 7;
        kb.aufbau.tendenz = 0.5f;
        kb.zeilen[0].eintraege[0] = QStringLiteral("2");
        kb.zeilen[44].portalmarke = true;
        kb.zeilen[44].schluessel = QStringLiteral("3640");
        korrekturbuchleeren(kb);
        QCOMPARE(kb.punkte, false);
        QCOMPARE(kb.schuelerzahl, 0);
        QVERIFY(kb.arbeit.isEmpty());
        // The reset date is what kalenderzeit gives for 1899-12-30 at midnight, not a null
        // QDateTime.
        QCOMPARE(kb.datum, kalenderzeit(QDate(1899, 12, 30), QTime(0, 0)));
        QCOMPARE(kb.offen, 0);
        QCOMPARE(kb.aufbau.spaltenzahl, 0);
        QCOMPARE(kb.aufbau.gewicht[52], 0);
        QVERIFY(kb.aufbau.maxpunkte[52].isEmpty());
        QCOMPARE(kb.aufbau.teilzahl, 0);
        QCOMPARE(kb.aufbau.grenzenzahl, 0);
        QCOMPARE(kb.aufbau.teile[5].grenzen[15], 0.0f);
        QCOMPARE(kb.aufbau.teile[5].schluesselnr, 0);
        QCOMPARE(kb.aufbau.tendenz, 0.0f);
        QVERIFY(kb.zeilen[0].eintraege[0].isEmpty()); // the kind is empty too
        QVERIFY(!kb.zeilen[44].portalmarke);
        QVERIFY(kb.zeilen[44].schluessel.isEmpty());
    }

    void uebergabeplaetzeSindLeer()
    {
        // The globals start out emptied without any call of the reset functions: a cell holds two
        // blanks, and the date is the reset date.
        QCOMPARE(nbuebergabe.schueler[0].zellen[0].note, QStringLiteral("  "));
        QCOMPARE(kbuebergabe.datum, kalenderzeit(QDate(1899, 12, 30), QTime(0, 0)));
    }

    void schuelerschluessel_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("zufall");
        QTest::addColumn<QString>("schluessel");
        // "A" = 65: (row + 1 + r) * 65 with r from 55 to 99.
        QTest::newRow("kleinstes r") << 0 << "A" << 0.0 << "3640";
        // The rows fit r = 55 + the integer part of zufall × 45 (0 gives 55, 0.5 gives 77, 0.9999
        // gives 99), so row 0 here gives (1 + 99) × 65 = 6500.
        QTest::newRow("groesstes r") << 0 << "A" << 0.9999 << "6500";
        QTest::newRow("Mitte") << 0 << "A" << 0.5 << "5070"; // r = 22 + 55
        // Row 44 with r = 55 gives the same 6500 as row 0 with r = 99, so keys of different rows
        // can coincide.
        QTest::newRow("letzte Zeile") << 44 << "A" << 0.0 << "6500";
        // Windows-1252 codes: Ä 196, € 128.
        QTest::newRow("Umlaut und Euro") << 0 << "Ä€" << 0.0 << QString::number(56 * (196 + 128));
    }
    void schuelerschluessel()
    {
        QFETCH(int, zeile);
        QFETCH(QString, name);
        QFETCH(double, zufall);
        QFETCH(QString, schluessel);
        Notenbuchdaten nb;
        nb.schueler[size_t(zeile)].name = name;
        Folge folge{{zufall}};
        QCOMPARE(schuelerschluesselbilden(nb, zeile, nullptr, folge.quelle()), schluessel);
        // With no clash, the key costs exactly one draw.
        QCOMPARE(folge.gefragt, 1);
    }

    void gleicheNamenBekommenVerschiedeneSchluessel()
    {
        for (const double zufall : {0.0, 0.3, 0.9999}) {
            Notenbuchdaten nb;
            nb.schueler[0].name = nb.schueler[1].name = QStringLiteral("Anna");
            Folge folge{{zufall}};
            // Row 0's key is stored before row 1 is keyed, because stored keys of earlier rows are
            // what the new key is compared against.
            nb.schueler[0].schluessel = schuelerschluesselbilden(nb, 0, nullptr, folge.quelle()).toInt();
            const QString zweiter = schuelerschluesselbilden(nb, 1, nullptr, folge.quelle());
            QVERIFY(!zweiter.isEmpty());
            QVERIFY(zweiter.toInt() != nb.schueler[0].schluessel);
        }
    }

    void spaetereZeilenZaehlenNicht()
    {
        Notenbuchdaten nb;
        nb.schueler[0].name = QStringLiteral("A");
        nb.schueler[1].schluessel = 3640; // after row 0: not compared
        Folge folge{{0.0}};
        QCOMPARE(schuelerschluesselbilden(nb, 0, nullptr, folge.quelle()), QStringLiteral("3640"));
    }

    void ohneEindeutigenSchluesselEndetDieSuche()
    {
        // An empty name gives the key 0 for every r, and row 0 has it.
        Notenbuchdaten nb;
        nb.schueler[0].schluessel = 0;
        Folge folge{{0.0}};
        QString fehler;
        // With no free key, the result is an empty string and the reason goes to the error text.
        QCOMPARE(schuelerschluesselbilden(nb, 1, &fehler, folge.quelle()), QString());
        // That is 45 draws, as many as there are values of r from 55 to 99, before the search
        // gives up.
        QCOMPARE(folge.gefragt, 45);
        QVERIFY(fehler.contains(QStringLiteral("eindeutiger Schlüssel")));
    }

    void schluesselPasstInEinenLong()
    {
        // s = 107,000 * 200 = 21,400,000: for row 44 only r = 55 fits
        // ((45 + 55) * s = 2.14e9); larger ones overflow a Long and are skipped.
        Notenbuchdaten nb;
        nb.schueler[44].name = QString(107'000, QChar(200));
        Folge folge{{0.9999}};
        const QString schluessel = schuelerschluesselbilden(nb, 44, nullptr, folge.quelle());
        // 2,140,000,000 stays below 2,147,483,647, the largest 32-bit signed value; r = 56 would
        // give 101 × 21,400,000 = 2,161,400,000.
        QCOMPARE(schluessel, QStringLiteral("2140000000"));
        // Reaching the one r that fits uses all 45 draws.
        QCOMPARE(folge.gefragt, 45);

        nb.schueler[0].name = QString(200'000, QChar(u'ÿ')); // every key overflows
        QString fehler;
        // 'ÿ' counts 255, so s = 51,000,000, and even the smallest factor, 56, gives
        // 2,856,000,000; the key is empty and the reason calls the name too long.
        QCOMPARE(schuelerschluesselbilden(nb, 0, &fehler, folge.quelle()), QString());
        QVERIFY(fehler.contains(QStringLiteral("zu lang")));
    }

    void abschnitt_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dateiname");
        // Only the ends of each group are checked; the file name swaps the slash for a hyphen, and
        // the codes 8 and -1, just outside the range, give "---" for both.
        QTest::newRow("0") << 0 << "12/1" << "12-1";
        QTest::newRow("3") << 3 << "13/2" << "13-2";
        QTest::newRow("4") << 4 << "Q11/1" << "Q11-1";
        QTest::newRow("7") << 7 << "Q12/2" << "Q12-2";
        QTest::newRow("8") << 8 << "---" << "---";
        QTest::newRow("-1") << -1 << "---" << "---";
    }
    void abschnitt()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, dateiname);
        QCOMPARE(abschnittbenennen(code), name);
        QCOMPARE(abschnittdateibenennen(code), dateiname);
    }

    void aufgaben_data()
    {
        QTest::addColumn<int>("spaltenzahl");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("aufgaben");
        // In the "Haelfte" rows the result falls exactly on a half and must go to the even
        // neighbour: 8 columns of art 3 give 2, and 10 columns of art 2 give 4. Art 4 gives no
        // tasks.
        QTest::newRow("Punkte") << 9 << 0 << 6;
        QTest::newRow("Noten") << 4 << 1 << 1;
        QTest::newRow("BE") << 9 << 2 << 3;
        QTest::newRow("Fehler, Haelfte abwaerts gerade") << 8 << 3 << 2;
        QTest::newRow("BE, Haelfte aufwaerts gerade") << 10 << 2 << 4;
        QTest::newRow("andere Art") << 9 << 4 << 0;
    }
    void aufgaben()
    {
        QFETCH(int, spaltenzahl);
        QFETCH(int, art);
        QFETCH(int, aufgaben);
        QCOMPARE(aufgabeermitteln(spaltenzahl, art), aufgaben);
    }
};

// Runs the slots without a GUI application object; the moc include supplies the Q_OBJECT code for
// a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TstBuchdaten)
#include "tst_buchdaten.moc"
