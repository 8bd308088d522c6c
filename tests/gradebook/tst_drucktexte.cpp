// Texts of the grade-book printouts: the book's title, the German date
// forms and the school year with its August switch.
#include "gradebook/drucktexte.h"

#include <QTest>

class TstDrucktexte : public QObject {
    Q_OBJECT
private slots:
    void buchtitel_data()
    {
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Klasse mit Fach") << "7a (Mathematik)" << "7a";
        QTest::newRow("ohne Klammer") << "  Q11 Ph1  " << "Q11 Ph1";
        QTest::newRow("Klammer am Anfang") << "(Mathematik)" << "";
        QTest::newRow("zwei Klammern") << "10b (M) (2)" << "10b";
        QTest::newRow("leer") << "" << "";
    }
    void buchtitel()
    {
        QFETCH(QString, bezeichnung);
        QFETCH(QString, titel);
        QCOMPARE(::buchtitel(bezeichnung), titel);
    }

    void datum_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("stand");
        QTest::addColumn<QString>("lang");
        QTest::newRow("Mai") << QDate(2018, 5, 5) << "05. Mai 2018" << "Samstag, 5. Mai 2018";
        QTest::newRow("März") << QDate(2026, 3, 2) << "02. März 2026" << "Montag, 2. März 2026";
        QTest::newRow("Dezember") << QDate(2024, 12, 31) << "31. Dezember 2024" << "Dienstag, 31. Dezember 2024";
        QTest::newRow("Januar") << QDate(2025, 1, 19) << "19. Januar 2025" << "Sonntag, 19. Januar 2025";
    }
    void datum()
    {
        QFETCH(QDate, datum);
        QFETCH(QString, stand);
        QFETCH(QString, lang);
        QCOMPARE(standdatum(datum), stand);
        QCOMPARE(langesdatum(datum), lang);
    }

    void schuljahr_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("text");
        QTest::newRow("Oktober") << QDate(2025, 10, 1) << "Schuljahr: 2025/26";
        QTest::newRow("März danach") << QDate(2026, 3, 15) << "Schuljahr: 2025/26";
        QTest::newRow("letzter Julitag") << QDate(2026, 7, 31) << "Schuljahr: 2025/26";
        QTest::newRow("erster Augusttag") << QDate(2026, 8, 1) << "Schuljahr: 2026/27";
        QTest::newRow("Jahreswechsel") << QDate(2000, 1, 10) << "Schuljahr: 1999/0";
        QTest::newRow("ohne führende Null") << QDate(2008, 9, 1) << "Schuljahr: 2008/9";
    }
    void schuljahr()
    {
        QFETCH(QDate, datum);
        QFETCH(QString, text);
        QCOMPARE(schuljahrtext(datum), text);
    }
};

QTEST_GUILESS_MAIN(TstDrucktexte)
#include "tst_drucktexte.moc"
