/*
 * Checks how a kernel TCP table text is read into addresses and how lokaleipsbilden picks from
 * that table and an interface list the addresses a device could reach. It also checks the address
 * stem that adressstamm cuts from such a list, the validity test for typed addresses and the live
 * lookup on this machine. The fixture text feeds tcptabellelesen, whose list feeds
 * lokaleipsbilden, whose comma-joined string feeds adressstamm.
 */
#include "exchange/netzwerk.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>

namespace {

QString fixtur(const QString &name)
{
    // Read as Latin-1; a file that cannot be opened yields an empty string, which tcptabellelesen
    // rejects, so the test fails at QVERIFY(ok) rather than passing on no data.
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
        // 10.0.0.7, 127.0.0.2 and a DNS stub on 127.0.0.53, in the kernel's order.
        bool ok = false;
        const QList<quint32> tabelle = tcptabellelesen(fixtur(QStringLiteral("tcp.txt")), &ok);
        QVERIFY(ok);
        QCOMPARE(tabelle.size(), 8);
        // No loopback address: a device cannot reach any of them.
        QCOMPARE(lokaleipsbilden(tabelle, {}), QStringLiteral("10.0.0.7,192.168.1.20"));
        QCOMPARE(adressstamm(lokaleipsbilden(tabelle, {})), QStringLiteral("10.0.0."));
        // Interface addresses come first, each address once.
        QCOMPARE(lokaleipsbilden(tabelle, {"192.168.1.20", "172.16.0.3", "127.0.0.1"}),
                 QStringLiteral("192.168.1.20,172.16.0.3,10.0.0.7"));
        // The usual Linux case: only the DNS stub listens, the network is the interface's.
        const QString stummel = lokaleipsbilden({tabelle.last()}, {"192.168.1.20"});
        QCOMPARE(stummel, QStringLiteral("192.168.1.20"));
        QCOMPARE(adressstamm(stummel), QStringLiteral("192.168.1."));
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
        // ok starts true so the test proves the parser clears it; each malformed text also returns
        // an empty list.
        bool ok = true;
        QVERIFY(tcptabellelesen(text, &ok).isEmpty());
        QVERIFY(!ok);
    }

    void nurlisteneradressen()
    {
        // An interface list of only the wildcard and loopback addresses gives an empty string, and
        // adressstamm passes the empty string through.
        QCOMPARE(lokaleipsbilden({}, {"0.0.0.0", "127.0.0.1", "127.0.0.2", "127.255.255.254"}), QString());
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
        // A last number of 255 or 0 is rejected, as is 0 or 255 in the first place, while 0 and
        // 255 are allowed in the middle places.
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
        // A trailing CR/LF is not trimmed and fails, while leading zeros are accepted.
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
        // Whatever this machine has, with a listener on 127.0.0.2 besides:
        // never the wildcard or a loopback address, each once.
        QTcpServer zweite;
        QVERIFY(zweite.listen(QHostAddress(QStringLiteral("127.0.0.2"))));
        QString fehler;
        // SkipEmptyParts keeps an empty result from turning into one empty entry.
        const QStringList liste = lokaleipsholen(&fehler).split(u',', Qt::SkipEmptyParts);
        QVERIFY(fehler.isEmpty());
        for (const QString &a : liste)
            QVERIFY2(!a.startsWith(QStringLiteral("127.")) && !a.startsWith(u'0'), qPrintable(a));
        // Building a set and comparing sizes proves no address appears twice.
        QCOMPARE(QSet<QString>(liste.begin(), liste.end()).size(), liste.size());
    }
};

QTEST_GUILESS_MAIN(TstNetzwerk)
#include "tst_netzwerk.moc"
