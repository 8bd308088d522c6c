/*
 * Tests zeileverwuerfeln, which turns a line into a string of two-digit hex codes when its second
 * argument is true and back into text when it is false. When reading back, it reports through the
 * optional bool pointer whether the hex could be read. Each data function fills a table of named
 * rows for the slot of the same name, which fetches the columns and checks both directions.
 */
#include "core/zeileverwuerfeln.h"

#include <QTest>

class TstZeileverwuerfeln : public QObject {
    Q_OBJECT
private slots:
    void verwuerfeln_data()
    {
        QTest::addColumn<QString>("klar");
        QTest::addColumn<QString>("verwuerfelt");
        QTest::newRow("leer") << "" << "";
        // Every row here fits one pattern: the pairs come out in reverse character order, and each
        // code is raised by the character's position. So "abc" gives 61, 62+1 and 63+2, written 65
        // 63 61.
        QTest::newRow("A") << "A" << "41";
        QTest::newRow("AA") << "AA" << "4241";
        QTest::newRow("abc") << "abc" << "656361";
        QTest::newRow("ein Blank") << " " << "20";
        QTest::newRow("zwei Blanks") << "  " << "2120";
        // ÿ is 0xFF, and raised by its position 1 it wraps to 00, while x at position 0 stays 78.
        QTest::newRow("ÿ an Stelle 2") << "xÿ" << "0078";
        // Ä, the blank and ß give C4, 21 and E1: their Latin-1 codes plus 0, 1 and 2.
        QTest::newRow("Umlaute") << "Ä ß" << "E121C4";
    }
    void verwuerfeln()
    {
        QFETCH(QString, klar);
        QFETCH(QString, verwuerfelt);
        QCOMPARE(zeileverwuerfeln(klar, true), verwuerfelt);
        // Starts false, so the check below only passes if the call sets it on success.
        bool ok = false;
        QCOMPARE(zeileverwuerfeln(verwuerfelt, false, &ok), klar);
        QVERIFY(ok);
    }

    void entwuerfeln_data()
    {
        QTest::addColumn<QString>("verwuerfelt");
        QTest::addColumn<QString>("klar");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("Kleinbuchstaben") << "656361" << "abc" << true;
        QTest::newRow("klein gemischt") << "6f" << "o" << true;
        // An odd count leaves the first character out: "Z41" is read as 41, and a lone "5" yields
        // an empty line that still counts as valid.
        QTest::newRow("ungerade, ein Zeichen") << "5" << "" << true;
        QTest::newRow("ungerade, erstes Zeichen zaehlt nicht") << "Z41" << "A" << true;
        QTest::newRow("kein Hex") << "4G41" << "" << false;
        QTest::newRow("Blank im Paar") << "4 " << "" << false;
        // 0x80 read back is the euro sign of Windows-1252, 0x81 is undefined.
        QTest::newRow("Euro") << "80" << "€" << true;
        QTest::newRow("undefinierter Code") << "81" << QString(QChar(0x81)) << true;
    }
    void entwuerfeln()
    {
        QFETCH(QString, verwuerfelt);
        QFETCH(QString, klar);
        QFETCH(bool, gueltig);
        // Starts as the opposite of the expected flag, so the comparison only passes if the call
        // writes the flag itself.
        bool ok = !gueltig;
        QCOMPARE(zeileverwuerfeln(verwuerfelt, false, &ok), klar);
        QCOMPARE(ok, gueltig);
    }

    // Characters of Windows-1252 beyond Latin-1 are stored with their
    // Windows-1252 code and come back unchanged.
    void windows1252Zeichen_data()
    {
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("verwuerfelt");
        QTest::newRow("„") << QStringLiteral("„") << "84";
        QTest::newRow("“") << QStringLiteral("“") << "93";
        QTest::newRow("–") << QStringLiteral("–") << "96";
        QTest::newRow("’") << QStringLiteral("’") << "92";
        QTest::newRow("€") << QStringLiteral("€") << "80";
        QTest::newRow("Š") << QStringLiteral("Š") << "8A";
        QTest::newRow("…") << QStringLiteral("…") << "85";
    }
    void windows1252Zeichen()
    {
        QFETCH(QString, zeichen);
        QFETCH(QString, verwuerfelt);
        QCOMPARE(zeileverwuerfeln(zeichen, true), verwuerfelt);
        QCOMPARE(zeileverwuerfeln(verwuerfelt, false), zeichen);
        // Repeats the round trip with the character at an inner position of a longer line.
        const QString satz = QStringLiteral("Test ") + zeichen + QStringLiteral(" Ende");
        QCOMPARE(zeileverwuerfeln(zeileverwuerfeln(satz, true), false), satz);
    }

    // A character Windows-1252 lacks is stored as "?", never as the
    // character of its low byte ("Ł" U+0141 would come back as "A").
    void fremdeZeichenWerdenFragezeichen()
    {
        QCOMPARE(zeileverwuerfeln(QStringLiteral("Łx"), true), QStringLiteral("793F"));
        // Compared with the output for "?x" to show that the unmappable character gets exactly the
        // code of "?".
        QCOMPARE(zeileverwuerfeln(QStringLiteral("Łx"), true), zeileverwuerfeln(QStringLiteral("?x"), true));
    }

    void langeDeutscheZeileBleibtGleich()
    {
        // 300 characters with umlauts, ß and à, cut mid-phrase, must come back unchanged.
        QString zeile;
        while (zeile.size() < 300)
            zeile += QStringLiteral("Größere Übungsaufgabe für Schüler, à la carte; ");
        zeile.truncate(300);
        QCOMPARE(zeileverwuerfeln(zeileverwuerfeln(zeile, true), false), zeile);
    }
};

QTEST_GUILESS_MAIN(TstZeileverwuerfeln)
#include "tst_zeileverwuerfeln.moc"
