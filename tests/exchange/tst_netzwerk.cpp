#include "exchange/netzwerk.h"

#include <QFile>
#include <QTest>

namespace {

QString fixtur(const QString &name)
{
    QFile f(QStringLiteral(KESTRO_FIXTURES "/netz/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

class TstNetzwerk : public QObject {
    Q_OBJECT
private slots:
    void tabelle()
    {
        // Rows on 0.0.0.0, three connections on 192.168.1.20, 127.0.0.1,
        // 10.0.0.7 and 127.0.0.2, in the kernel's order.
        bool ok = false;
        const QList<quint32> tabelle = tcptabellelesen(fixtur(QStringLiteral("tcp.txt")), &ok);
        QVERIFY(ok);
        QCOMPARE(tabelle.size(), 7);
        QCOMPARE(lokaleipsbilden(tabelle, {}), QStringLiteral("10.0.0.7,127.0.0.2,192.168.1.20"));
        // Interface addresses follow those of the table, each address once.
        QCOMPARE(lokaleipsbilden(tabelle, {"192.168.1.20", "172.16.0.3", "127.0.0.1"}),
                 QStringLiteral("10.0.0.7,127.0.0.2,192.168.1.20,172.16.0.3"));
        QCOMPARE(adressstamm(lokaleipsbilden(tabelle, {})), QStringLiteral("10.0.0."));
    }

    void tabellefehler_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("leer") << QString();
        QTest::newRow("kein Kopf") << QStringLiteral("   0: 0100007F:0CEA 00000000:0000 0A\n");
        QTest::newRow("Adresse kaputt") << QStringLiteral("  sl  local_address rem_address\n   0: 0100Z07F:0CEA 0:0 0A\n");
    }
    void tabellefehler()
    {
        QFETCH(QString, text);
        bool ok = true;
        QVERIFY(tcptabellelesen(text, &ok).isEmpty());
        QVERIFY(!ok);
    }

    void nurlisteneradressen()
    {
        QCOMPARE(lokaleipsbilden({}, {"0.0.0.0", "127.0.0.1"}), QString());
        QCOMPARE(adressstamm(QString()), QString());
        QCOMPARE(adressstamm(QStringLiteral("192.168.1.20,10.0.0.7")), QStringLiteral("192.168.1."));
    }

    void adresse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("gewoehnlich") << "192.168.1.20" << true;
        QTest::newRow("Null in der Mitte") << "10.0.0.5" << true;
        QTest::newRow("255 in der Mitte") << "10.255.1.1" << true;
        QTest::newRow("Rundruf") << "192.168.1.255" << false;
        QTest::newRow("Netz") << "192.168.1.0" << false;
        QTest::newRow("erste Null") << "0.1.2.3" << false;
        QTest::newRow("erste 255") << "255.1.2.3" << false;
        QTest::newRow("Mitte zu gross") << "10.256.1.1" << false;
        QTest::newRow("Stamm allein") << "192.168.1." << false;
        QTest::newRow("drei Zahlen") << "1.2.3" << false;
        QTest::newRow("fuenf Zahlen") << "1.2.3.4.5" << false;
        QTest::newRow("leer") << "" << false;
        QTest::newRow("Vorzeichen") << "1.2.3.+4" << false;
        QTest::newRow("Blank") << "1.2.3. 4" << false;
        QTest::newRow("Buchstabe") << "1.2.3.x" << false;
        QTest::newRow("Zeilenumbruch") << "1.2.3.4\r\n" << false;
        QTest::newRow("fuehrende Null") << "192.168.001.020" << true;
    }
    void adresse()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QCOMPARE(adressegueltig(text), gueltig);
    }

    void dieserrechner()
    {
        // Whatever this machine has: never the wildcard or loopback address, each once.
        QString fehler;
        const QStringList liste = lokaleipsholen(&fehler).split(u',', Qt::SkipEmptyParts);
        QVERIFY(fehler.isEmpty());
        QVERIFY(!liste.contains(QStringLiteral("127.0.0.1")));
        QCOMPARE(QSet<QString>(liste.begin(), liste.end()).size(), liste.size());
    }
};

QTEST_GUILESS_MAIN(TstNetzwerk)
#include "tst_netzwerk.moc"
