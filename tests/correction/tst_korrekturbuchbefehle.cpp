// The widget-free parts of the correction window's commands: the pupil
// order after a rename, the grade transfer into the grade book and the list
// of a grade book's correction books.
#include "core/textdatei.h"
#include "core/zeileverwuerfeln.h"
#include "correction/korrekturbuchliste.h"
#include "correction/korrekturzeilen.h"
#include "correction/notenuebertrag.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testdateien.h"

#include <QTemporaryDir>
#include <QTest>

// Checks the pure helpers behind the correction window's commands: sorting a correction book's
// rows by name, padding a grade for transfer, spotting a free grade column, planning which
// grade-book rows receive which grades, laying out the column chooser and listing a grade book's
// correction books from the files in a folder. Each slot reads the rows of its `_data` twin
// through QFETCH and builds its own book or temporary folder, so no state is shared between slots
// or rows. Book data comes from `korrekturbuchbauen`; files are written with scrambled lines, as
// the lister expects to read them.
class TstKorrekturbuchbefehle : public QObject {
    Q_OBJECT
private slots:
    void sortieren_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("schon sortiert") << QStringList{"Adam", "Berg"} << QStringList{"Adam", "Berg"};
        QTest::newRow("neuer Name nach vorn") << QStringList{"Berg", "Cerny", "Aal"} << QStringList{"Aal", "Berg", "Cerny"};
        // The expected orders fold Ä to Ae, ß to ss and Ç to C. For example, "Strauß" compares as
        // "strauss", which sorts before "strausz" because s comes before z.
        QTest::newRow("Ä wie Ae vor Al") << QStringList{"Albert", "Ärmel"} << QStringList{"Ärmel", "Albert"};
        QTest::newRow("ß wie ss") << QStringList{"Strausz", "Strauß"} << QStringList{"Strauß", "Strausz"};
        QTest::newRow("Ç beim C") << QStringList{"Zahn", "Cerny", "Çelik"} << QStringList{"Çelik", "Cerny", "Zahn"};
        // A name starting in lower case sorts after every capitalised one, so the comparison is
        // not simply case-insensitive.
        QTest::newRow("klein nach allen großen") << QStringList{"von Bach", "Zahn", "Abel"}
                                                 << QStringList{"Abel", "Zahn", "von Bach"};
        QTest::newRow("gleiche bleiben in Reihe") << QStringList{"Huber", "Amann", "Huber"}
                                                  << QStringList{"Amann", "Huber", "Huber"};
    }
    void sortieren()
    {
        QFETCH(QStringList, namen);
        QFETCH(QStringList, erwartet);
        Korrekturbuchdaten kb = korrekturbuchbauen(1, 2, int(namen.size()));
        for (int i = 0; i < namen.size(); ++i) {
            kb.zeilen[size_t(i)].name = namen[i];
            // The original index goes into the key, index+1 into entry 1, and only original row 0
            // gets the portal mark, so each row can be traced after sorting. In "neuer Name nach
            // vorn", Aal moves from index 2 to 0 and must still carry key "2", entry "3" and no
            // mark.
            kb.zeilen[size_t(i)].schluessel = QString::number(i);
            kb.zeilen[size_t(i)].eintraege[1] = QString::number(i + 1);
            kb.zeilen[size_t(i)].portalmarke = i == 0;
        }
        korrekturzeilensortieren(kb);
        QStringList gelesen;
        for (int i = 0; i < namen.size(); ++i) {
            const Korrekturzeile &z = kb.zeilen[size_t(i)];
            gelesen << z.name;
            // The row moved whole.
            const int vorher = z.schluessel.toInt();
            QCOMPARE(z.eintraege[1], QString::number(vorher + 1));
            QCOMPARE(z.portalmarke, vorher == 0);
        }
        QCOMPARE(gelesen, erwartet);
        // Equal names keep their order: the earlier row first.
        if (QTest::currentDataTag() == QLatin1String("gleiche bleiben in Reihe"))
            QCOMPARE(kb.zeilen[1].schluessel + kb.zeilen[2].schluessel, QStringLiteral("02"));
        // The book's kind stays with the first row.
        QCOMPARE(kb.zeilen[0].eintraege[0], QStringLiteral("1"));
        // Entry 0 of every later row must be empty, so the "1" is not carried along with a row
        // that moves away from the top.
        for (int i = 1; i < namen.size(); ++i)
            QVERIFY(kb.zeilen[size_t(i)].eintraege[0].isEmpty());
    }

    void note_data()
    {
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("note");
        QTest::newRow("zwei Zeichen") << "13" << "13";
        // The grade is always two characters: one character gets a trailing blank, empty becomes
        // two blanks and a longer result keeps only its first two characters ("2-3" becomes "2-").
        QTest::newRow("ein Zeichen") << "2" << "2 ";
        QTest::newRow("Tendenz") << "+2" << "+2";
        QTest::newRow("leer") << "" << "  ";
        QTest::newRow("zu lang") << "2-3" << "2-";
    }
    void note()
    {
        QFETCH(QString, ergebnis);
        QFETCH(QString, note);
        QCOMPARE(uebertragsnote(ergebnis), note);
    }

    void spaltefrei_data()
    {
        QTest::addColumn<QStringList>("zellen");
        QTest::addColumn<bool>("frei");
        // A column counts as free only if every cell is exactly two blanks, and an empty list
        // counts as free. A single blank or an empty string marks a used cell.
        QTest::newRow("alle leer") << QStringList{"  ", "  "} << true;
        QTest::newRow("keine Schüler") << QStringList{} << true;
        QTest::newRow("eine Note") << QStringList{"  ", "3 "} << false;
        QTest::newRow("ein Blank ist nicht leer") << QStringList{"  ", " "} << false;
        QTest::newRow("ganz leer ist nicht leer") << QStringList{""} << false;
    }
    void spaltefrei()
    {
        QFETCH(QStringList, zellen);
        QFETCH(bool, frei);
        QCOMPARE(notenspaltefrei(zellen), frei);
    }

    void schreibliste_data()
    {
        QTest::addColumn<QStringList>("schluessel"); // of the correction book's pupils
        QTest::addColumn<QList<qint32>>("zeilen");   // keys of the grade book's rows
        QTest::addColumn<QString>("erwartet");       // row:grade:mark, in write order
        // Each output item is the 1-based position in `zeilen` whose key equals the pupil's key,
        // the padded grade and the portal mark, in the correction book's pupil order. In "andere
        // Reihe", pupil 11 is found at position 2 and pupil 22 at position 1.
        QTest::newRow("gleiche Reihe") << QStringList{"11", "22"} << QList<qint32>{11, 22} << "1:1 :0 2:2-:1";
        QTest::newRow("andere Reihe") << QStringList{"11", "22"} << QList<qint32>{22, 11} << "2:1 :0 1:2-:1";
        QTest::newRow("Schüler entfernt") << QStringList{"11", "22"} << QList<qint32>{22} << "1:2-:1";
        // A key that appears twice in the grade book gets a write for every position holding it. A
        // pupil whose key is absent gets none.
        QTest::newRow("Schlüssel doppelt") << QStringList{"11", "22"} << QList<qint32>{11, 7, 11} << "1:1 :0 3:1 :0";
        // "x" is not matched to grade-book key 0, even though QString::toInt gives 0 for it, so a
        // key that cannot be parsed matches nothing.
        QTest::newRow("Schlüssel kaputt") << QStringList{"x", "22"} << QList<qint32>{0, 22} << "2:2-:1";
    }
    void schreibliste()
    {
        QFETCH(QStringList, schluessel);
        QFETCH(QList<qint32>, zeilen);
        QFETCH(QString, erwartet);
        Korrekturbuchdaten kb = korrekturbuchbauen(1, 1, 2);
        // The result is taken from the last column of the book.
        const int ergebnis = kb.aufbau.spaltenzahl - 1;
        kb.zeilen[0].eintraege[size_t(ergebnis)] = QStringLiteral("1");
        kb.zeilen[1].eintraege[size_t(ergebnis)] = QStringLiteral("2-");
        kb.zeilen[1].portalmarke = true;
        for (int i = 0; i < 2; ++i)
            kb.zeilen[size_t(i)].schluessel = schluessel[i];
        QStringList gelesen;
        for (const Notenschreiben &s : uebertragsliste(kb, zeilen))
            gelesen << QStringLiteral("%1:%2:%3").arg(s.zeile).arg(s.note).arg(int(s.portalmarke));
        QCOMPARE(gelesen.join(u' '), erwartet);
    }

    void spaltenwahl_data()
    {
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("breite"); // in option widths x 2
        QTest::addColumn<QPoint>("letzte");
        QTest::newRow("keine") << 0 << 3 << QPoint();
        // Options fill columns of six from top to bottom, starting at (25, 240), stepping 375 down
        // and 100 across. So option 50, at index 49, lands in column 8, row 1: (825, 615).
        QTest::newRow("fünf") << 5 << 3 << QPoint(25, 240 + 4 * 375);
        QTest::newRow("sechs") << 6 << 5 << QPoint(25, 240 + 5 * 375);
        QTest::newRow("sieben") << 7 << 5 << QPoint(100 + 25, 240);
        QTest::newRow("fünfzig") << 50 << 19 << QPoint(800 + 25, 240 + 375);
    }
    void spaltenwahl()
    {
        QFETCH(int, spalten);
        QFETCH(int, breite);
        QFETCH(QPoint, letzte);
        const Spaltenwahl plan = spaltenwahlplanen(spalten, 100, 375, 240, 60);
        // The expected width is given in steps of 50, and the stop element of width 60 is centred
        // in it. For fifty columns that gives 950 and (950 - 60) / 2 = 445.
        QCOMPARE(plan.breite, breite * 50);
        QCOMPARE(plan.abbruchlinks, (breite * 50 - 60) / 2);
        QCOMPARE(plan.optionen.size(), spalten);
        if (spalten > 0)
            QCOMPARE(plan.optionen.last(), letzte);
    }

    void buecherliste_data()
    {
        QTest::addColumn<bool>("sortiert");
        QTest::addColumn<QStringList>("erwartet");
        // Without sorting, the books come in order of their two-digit number. The text is "title
        // (date)": a one-line file gives empty brackets, a third line is not shown, and an
        // unreadable file gets a placeholder title.
        QTest::newRow("nach Nummer") << false
                                     << QStringList{"Schulaufgabe 2 (12.03.2026)|7a-Mathe.k00",
                                                    "Schulaufgabe 1 (01.02.2026)|7a-Mathe.k01",
                                                    "Stegreifaufgabe (05.05.2026)|7a-Mathe.k03",
                                                    "kurz ()|7a-Mathe.k07",
                                                    "(ohne lesbaren Titel)|7a-Mathe.k08"};
        // When sorted by title, the placeholder comes first, "kurz" comes before the capitalised
        // titles, and "Schulaufgabe 1" comes before "Schulaufgabe 2" although their file numbers
        // run the other way.
        QTest::newRow("nach Titel") << true
                                    << QStringList{"(ohne lesbaren Titel)|7a-Mathe.k08", "kurz ()|7a-Mathe.k07",
                                                   "Schulaufgabe 1 (01.02.2026)|7a-Mathe.k01",
                                                   "Schulaufgabe 2 (12.03.2026)|7a-Mathe.k00",
                                                   "Stegreifaufgabe (05.05.2026)|7a-Mathe.k03"};
    }
    void buecherliste()
    {
        QFETCH(bool, sortiert);
        QFETCH(QStringList, erwartet);
        QTemporaryDir ordner;
        const auto ablegen = [&](const QString &name, const QStringList &zeilen) {
            QStringList verwuerfelt;
            for (const QString &z : zeilen)
                verwuerfelt << zeileverwuerfeln(z, true);
            // Every line is scrambled before it is written, which is the form the lister can read.
            QVERIFY(textzeilenSchreiben(ordner.filePath(name), verwuerfelt));
        };
        ablegen(QStringLiteral("7a-Mathe.k00"), {"Schulaufgabe 2", "12.03.2026", "28"});
        ablegen(QStringLiteral("7a-Mathe.k01"), {"Schulaufgabe 1", "01.02.2026"});
        ablegen(QStringLiteral("7a-Mathe.k03"), {"Stegreifaufgabe", "05.05.2026"});
        ablegen(QStringLiteral("7a-Mathe.k07"), {"kurz"});
        // This file is written raw, not scrambled, so no title can be read from it.
        schreiben(ordner.filePath(QStringLiteral("7a-Mathe.k08")), "nicht gespeichert\r\n");
        // Not this book's: another book, another ending, a name the pattern would have matched.
        ablegen(QStringLiteral("7b-Mathe.k02"), {"fremd", "01.01.2026"});
        ablegen(QStringLiteral("7a-Mathe.dat"), {"Mathe"});
        ablegen(QStringLiteral("7a-Mathe.kx1"), {"fremd", "01.01.2026"});
        // Only ".k" followed by exactly two digits counts, so a letter or a third digit after ".k"
        // excludes the file.
        ablegen(QStringLiteral("7a-Mathe.k100"), {"fremd", "01.01.2026"});
        QStringList gelesen;
        for (const Korrekturbucheintrag &e : korrekturbuecherlisten(ordner.path(), QStringLiteral("7a-Mathe"), sortiert)) {
            // Every path must lie directly in the folder that was searched.
            QCOMPARE(QFileInfo(e.pfad).absolutePath(), QFileInfo(ordner.path()).absoluteFilePath());
            gelesen << e.text + u'|' + QFileInfo(e.pfad).fileName();
        }
        QCOMPARE(gelesen, erwartet);
    }

    void buecherlisteWoertlich_data()
    {
        QTest::addColumn<QString>("stamm");
        QTest::addColumn<int>("anzahl");
        // The stem is matched literally: "7*-Mathe" finds only the file named with a star, not 7a
        // or 7b. "?" and brackets match nothing.
        QTest::newRow("Stern") << "7*-Mathe" << 1;
        QTest::newRow("Fragezeichen") << "7?-Mathe" << 0;
        QTest::newRow("Klammer") << "7[ab]-Mathe" << 0;
        // A stem that leads out of the folder does not reach the book lying one level up, and an
        // empty stem finds nothing.
        QTest::newRow("aus dem Ordner") << "../7a-Mathe" << 0;
        QTest::newRow("leer") << "" << 0;
    }
    void buecherlisteWoertlich()
    {
        QFETCH(QString, stamm);
        QFETCH(int, anzahl);
        QTemporaryDir oben;
        QDir(oben.path()).mkdir(QStringLiteral("Daten"));
        const QString ordner = oben.filePath(QStringLiteral("Daten"));
        // Three books go into Daten and one into the folder above it, so any match outside Daten
        // would change the count.
        for (const char *name : {"Daten/7*-Mathe.k00", "Daten/7a-Mathe.k00", "Daten/7b-Mathe.k01", "7a-Mathe.k02"})
            QVERIFY(textzeilenSchreiben(oben.filePath(QString::fromUtf8(name)), {zeileverwuerfeln(QStringLiteral("t"), true)}));
        QCOMPARE(korrekturbuecherlisten(ordner, stamm, false).size(), anzahl);
    }
};

// Runs the slots without creating a GUI application. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstKorrekturbuchbefehle)
#include "tst_korrekturbuchbefehle.moc"
