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
        QTest::newRow("A") << "A" << "41";
        QTest::newRow("AA") << "AA" << "4241";
        QTest::newRow("abc") << "abc" << "656361";
        QTest::newRow("ein Blank") << " " << "20";
        QTest::newRow("zwei Blanks") << "  " << "2120";
        QTest::newRow("ÿ an Stelle 2") << "xÿ" << "0078";
        QTest::newRow("Umlaute") << "Ä ß" << "E121C4";
    }
    void verwuerfeln()
    {
        QFETCH(QString, klar);
        QFETCH(QString, verwuerfelt);
        QCOMPARE(zeileverwuerfeln(klar, true), verwuerfelt);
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
        bool ok = !gueltig;
        QCOMPARE(zeileverwuerfeln(verwuerfelt, false, &ok), klar);
        QCOMPARE(ok, gueltig);
    }

    void nichtLatein1ZeichenKommenAlsNiedrigesByteZurueck()
    {
        // The euro sign U+20AC keeps its low byte 0xAC, the not sign.
        QCOMPARE(zeileverwuerfeln(QStringLiteral("€"), true), QStringLiteral("AC"));
        QCOMPARE(zeileverwuerfeln(zeileverwuerfeln(QStringLiteral("€"), true), false), QStringLiteral("¬"));
    }

    void langeDeutscheZeileBleibtGleich()
    {
        QString zeile;
        while (zeile.size() < 300)
            zeile += QStringLiteral("Größere Übungsaufgabe für Schüler, à la carte; ");
        zeile.truncate(300);
        QCOMPARE(zeileverwuerfeln(zeileverwuerfeln(zeile, true), false), zeile);
    }
};

QTEST_GUILESS_MAIN(TstZeileverwuerfeln)
#include "tst_zeileverwuerfeln.moc"
