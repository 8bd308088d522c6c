// Signatures of downloaded setups: only the maker's key over exactly these
// bytes passes; every other case says why.
#include "platform/signatur.h"
#include "tests/hilfen/testsignatur.h"

#include <QTest>

class TstSignatur : public QObject {
    Q_OBJECT
private slots:
    void pruefen_data()
    {
        QTest::addColumn<QByteArray>("art");    // the maker's key
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("fehler"); // "" = valid
        const QString falsch = QStringLiteral("stimmt nicht");
        const QString ungueltig = QStringLiteral("ist ungültig");
        QTest::newRow("Ed25519 echt") << QByteArray("ED25519") << "echt" << "";
        QTest::newRow("RSA echt") << QByteArray("RSA") << "echt" << "";
        QTest::newRow("EC echt") << QByteArray("EC") << "echt" << "";
        QTest::newRow("ein Byte geaendert") << QByteArray("ED25519") << "geaendert" << falsch;
        QTest::newRow("abgeschnitten") << QByteArray("ED25519") << "abgeschnitten" << falsch;
        QTest::newRow("RSA abgeschnitten") << QByteArray("RSA") << "abgeschnitten" << falsch;
        QTest::newRow("fremder Schluessel") << QByteArray("ED25519") << "fremd" << falsch;
        QTest::newRow("Signatur leer") << QByteArray("ED25519") << "ohne Signatur" << "ist leer";
        QTest::newRow("kein Schluessel eingestellt") << QByteArray("ED25519") << "ohne Schluessel"
                                                     << "kein Prüfschlüssel";
        QTest::newRow("Schluessel kein Hex") << QByteArray("ED25519") << "kein Hex" << ungueltig;
        QTest::newRow("Schluessel mit Anhang") << QByteArray("ED25519") << "Anhang" << ungueltig;
        QTest::newRow("Schluessel gekuerzt") << QByteArray("ED25519") << "gekuerzt" << ungueltig;
    }
    void pruefen()
    {
        QFETCH(QByteArray, art);
        QFETCH(QString, fall);
        QFETCH(QString, fehler);
        const Testschluessel hersteller(art);
        const Testschluessel anderer;
        QByteArray setup(70000, '\0');
        for (int i = 0; i < setup.size(); ++i)
            setup[i] = char(i * 7 % 251);
        QByteArray signatur = (fall == u"fremd" ? anderer : hersteller).signieren(setup);
        QVERIFY(!signatur.isEmpty());
        QString schluessel = hersteller.oeffentlich();
        if (fall == u"geaendert")
            setup[1234] = char(setup[1234] ^ 1);
        else if (fall == u"abgeschnitten")
            setup.chop(2048);
        else if (fall == u"ohne Signatur")
            signatur.clear();
        else if (fall == u"ohne Schluessel")
            schluessel = QStringLiteral("  ");
        else if (fall == u"kein Hex")
            schluessel.replace(0, 2, QStringLiteral("zz"));
        else if (fall == u"Anhang")
            schluessel += QStringLiteral("00");
        else if (fall == u"gekuerzt")
            schluessel.chop(2);
        QString grund;
        QCOMPARE(signaturpruefen(setup, signatur, schluessel, &grund), fehler.isEmpty());
        QVERIFY2(grund.contains(fehler), qPrintable(grund));
    }
};

QTEST_GUILESS_MAIN(TstSignatur)
#include "tst_signatur.moc"
