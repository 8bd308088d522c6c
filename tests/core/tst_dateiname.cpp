#include "core/dateiname.h"

#include <QTest>

class TstDateiname : public QObject {
    Q_OBJECT
private slots:
    void buchdatei_data()
    {
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("fach");
        QTest::addColumn<QString>("pfad"); // "" = refused
        QTest::newRow("gewoehnlich") << "7a" << "Mathematik" << "/daten/7a-Mathematik.dat";
        QTest::newRow("Umlaut und Blank") << "Q11 Kurs" << "Französisch" << "/daten/Q11 Kurs-Französisch.dat";
        QTest::newRow("Platzhalterzeichen bleiben") << "7*?" << "[M]" << "/daten/7*?-[M].dat";
        QTest::newRow("Punkte im Namen") << "..7a" << "M." << "/daten/..7a-M..dat";
        QTest::newRow("hinauf") << "../x" << "Mathematik" << "";
        QTest::newRow("zwei Punkte allein") << ".." << "Mathematik" << "";
        QTest::newRow("ein Punkt allein") << "7a" << "." << "";
        QTest::newRow("Schraegstrich") << "7a/b" << "M" << "";
        QTest::newRow("Rueckstrich") << "7a" << "..\\..\\M" << "";
        QTest::newRow("absolut") << "/etc/x" << "M" << "";
        QTest::newRow("Zeilenumbruch") << "7a\n" << "M" << "";
        QTest::newRow("NUL") << QString("7a") + QChar(0) << "M" << "";
        QTest::newRow("C1-Steuerzeichen") << "7a" << QString(QChar(0x85)) << "";
    }
    void buchdatei()
    {
        QFETCH(QString, bezeichnung);
        QFETCH(QString, fach);
        QFETCH(QString, pfad);
        QString fehler;
        QCOMPARE(buchdateipfad(QStringLiteral("/daten/"), bezeichnung, fach, QStringLiteral(".dat"), &fehler), pfad);
        QCOMPARE(fehler.isEmpty(), !pfad.isEmpty());
    }

    void dateiname_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("zulaessig");
        QTest::newRow("Buch") << "7a-Mathematik.dat" << true;
        QTest::newRow("Punkte vorn") << "..dat" << true;
        QTest::newRow("leer") << "" << false;
        QTest::newRow("Punkt") << "." << false;
        QTest::newRow("zwei Punkte") << ".." << false;
        QTest::newRow("hinauf") << "../7a-Mathematik.dat" << false;
        QTest::newRow("Unterordner") << "a/b.dat" << false;
        QTest::newRow("Windows-Pfad") << "C:\\x.dat" << false;
        QTest::newRow("Tabulator") << "a\tb.dat" << false;
        QTest::newRow("DEL") << QString("a") + QChar(0x7F) << false;
    }
    void dateiname()
    {
        QFETCH(QString, name);
        QFETCH(bool, zulaessig);
        QCOMPARE(dateinameZulaessig(name), zulaessig);
        const QString pfad = dateipfadImOrdner(QStringLiteral("/tmp/daten"), name);
        QCOMPARE(pfad, zulaessig ? QStringLiteral("/tmp/daten/") + name : QString());
    }
};

QTEST_GUILESS_MAIN(TstDateiname)
#include "tst_dateiname.moc"
