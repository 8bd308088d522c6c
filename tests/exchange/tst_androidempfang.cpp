#include "core/cp1252.h"
#include "core/zeileverwuerfeln.h"
#include "exchange/androidempfaenger.h"
#include "exchange/androidempfang.h"
#include "tests/hilfen/testdateien.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A book file as the app sends it: every line scrambled, the subject in
// line 1 and the name in line 9, zeilen lines each ended by CR LF.
QByteArray buchtext(const QString &bezeichnung, const QString &fach, int zeilen = 30)
{
    QByteArray text;
    for (int i = 0; i < zeilen; ++i) {
        const QString klar = i == 0 ? fach : i == 8 ? bezeichnung : QString::number(i);
        text += zeileverwuerfeln(klar, true).toLatin1() + "\r\n";
    }
    return text;
}

QByteArray zeilen(int n, bool schlusszeilenende)
{
    QByteArray text;
    for (int i = 0; i < n; ++i)
        text += "41" + QByteArray(i + 1 < n || schlusszeilenende ? "\r\n" : "");
    return text;
}

} // namespace

class TstAndroidempfang : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString daten, import;

    // Opens a connection to the receiver, sends text and closes it.
    void senden(const Androidempfaenger &e, const QByteArray &text)
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, e.port());
        QVERIFY(s.waitForConnected(5000));
        if (!text.isEmpty()) {
            s.write(text);
            QVERIFY(s.waitForBytesWritten(5000));
        }
        s.disconnectFromHost();
    }

private slots:
    void init()
    {
        daten = tmp.path() + QStringLiteral("/Daten");
        import = daten + QStringLiteral("/Androidimport");
        QDir(tmp.path()).removeRecursively();
        QVERIFY(QDir().mkpath(import));
    }

    void einteilung_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("index");
        QTest::newRow("25 Zeilen mit Zeilenende") << zeilen(25, true) << false;
        QTest::newRow("24 Zeilen mit Zeilenende") << zeilen(24, true) << true;
        QTest::newRow("26 Zeilen ohne Zeilenende") << zeilen(26, false) << false;
        QTest::newRow("25 Zeilen ohne Zeilenende") << zeilen(25, false) << true;
        QTest::newRow("LF zaehlt nicht") << QByteArray(40, '\n') << true;
    }
    void einteilung()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, index);
        QCOMPARE(empfangistindex(text), index);
    }

    void ziel_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name"); // "" = refused
        QTest::newRow("Buch") << buchtext("8a", "Mathematik") << "8a-Mathematik.dat";
        QTest::newRow("Umlaut") << buchtext("Q11 Kurs", "Französisch") << "Q11 Kurs-Französisch.dat";
        QTest::newRow("hinauf") << buchtext("../x", "Mathematik") << "";
        QTest::newRow("Unterordner") << buchtext("8a", "a/b") << "";
        QTest::newRow("Zeilenumbruch") << buchtext("8a\r\n", "M") << "";
        QTest::newRow("leere Bezeichnung") << buchtext("", "M") << "";
        QByteArray kaputt = buchtext("8a", "M");
        kaputt.replace(0, 2, "ZZ");
        QTest::newRow("kein Hex") << kaputt << "";
    }
    void ziel()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QString fehler;
        const QString pfad = empfangsziel(import, text, &fehler);
        QCOMPARE(pfad, name.isEmpty() ? QString() : import + u'/' + name);
        QCOMPARE(fehler.isEmpty(), !name.isEmpty());
    }

    void datum_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("datum");
        QTest::newRow("genau, nicht das laengere") << "8a-Mathematik" << "03.04.2026";
        QTest::newRow("mit Endung") << "8a-Mathematik.dat" << "03.04.2026";
        QTest::newRow("Index ohne Endung") << "7b-Deutsch" << "05.06.2026";
        QTest::newRow("Teil eines Namens") << "Mathematik" << "---";
        QTest::newRow("fehlt") << "9c-Physik" << "---";
    }
    void datum()
    {
        QFETCH(QString, name);
        QFETCH(QString, datum);
        const QString index = "18a-Mathematik.dat|01.02.2026\r\n8a-Mathematik.dat|03.04.2026\r\n7b-Deutsch|05.06.2026\r\n";
        QCOMPARE(filedatumgeben(index, name), datum);
    }

    void buecherdannindex()
    {
        Androidempfaenger e(import);
        QVERIFY(e.starten(0));
        QSignalSpy buecher(&e, &Androidempfaenger::buchempfangen);
        QSignalSpy index(&e, &Androidempfaenger::indexempfangen);
        QSignalSpy abgelehnt(&e, &Androidempfaenger::buchabgelehnt);
        const QByteArray a = buchtext("8a", "Mathematik");
        const QByteArray b = buchtext("Q11 Kurs", "Französisch", 26).chopped(2); // no final line end
        senden(e, {}); // an empty connection is no index
        senden(e, a);
        QVERIFY(buecher.wait(5000));
        senden(e, b);
        QVERIFY(buecher.wait(5000));
        senden(e, cp1252Kodieren(QStringLiteral("8a-Mathematik.dat|03.04.2026\r\nQ11 Kurs-Französisch.dat|05.06.2026\r\n")));
        QVERIFY(index.wait(5000));
        QCOMPARE(abgelehnt.size(), 0);
        QCOMPARE(index.first().first().toString(),
                 QStringLiteral("8a-Mathematik.dat|03.04.2026\r\nQ11 Kurs-Französisch.dat|05.06.2026\r\n"));
        // Stored exactly as received.
        QCOMPARE(bestand(import), (QMap<QString, QByteArray>{{import + "/8a-Mathematik.dat", a},
                                                            {import + "/Q11 Kurs-Französisch.dat", b}}));
        // After the index the receiver no longer listens.
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, e.port());
        QVERIFY(!s.waitForConnected(5000));
    }

    void abgelehnt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("hinauf") << buchtext("../x", "Mathematik");
        QTest::newRow("zu gross") << buchtext("8a", "Mathematik", 400);
        QTest::newRow("kaputt") << QByteArray("ZZ\r\n").repeated(30);
    }
    void abgelehnt()
    {
        QFETCH(QByteArray, text);
        Androidempfaenger e(import);
        e.hoechstgroesse = 1000;
        QVERIFY(e.starten(0));
        QSignalSpy buecher(&e, &Androidempfaenger::buchempfangen);
        QSignalSpy abgelehnt(&e, &Androidempfaenger::buchabgelehnt);
        senden(e, text);
        QVERIFY(abgelehnt.wait(5000));
        QVERIFY(!abgelehnt.first().first().toString().isEmpty());
        // Nothing written anywhere, and the receiver goes on listening.
        QCOMPARE(bestand(tmp.path()), (QMap<QString, QByteArray>{{daten, "<ordner>"}, {import, "<ordner>"}}));
        const QByteArray gut = buchtext("8a", "Mathematik");
        senden(e, gut);
        QVERIFY(buecher.wait(5000));
        QCOMPARE(lesen(import + "/8a-Mathematik.dat"), gut);
    }

    void eineverbindungzurzeit()
    {
        // A second connection during a transfer waits its turn and cuts nothing short.
        Androidempfaenger e(import);
        QVERIFY(e.starten(0));
        QSignalSpy buecher(&e, &Androidempfaenger::buchempfangen);
        const QByteArray a = buchtext("8a", "Mathematik");
        const QByteArray b = buchtext("7b", "Deutsch");
        QTcpSocket erste;
        erste.connectToHost(QHostAddress::LocalHost, e.port());
        QVERIFY(erste.waitForConnected(5000));
        erste.write(a.left(100));
        QVERIFY(erste.waitForBytesWritten(5000));
        senden(e, b);
        erste.write(a.mid(100));
        erste.disconnectFromHost();
        QVERIFY(buecher.wait(5000));
        if (buecher.size() < 2)
            QVERIFY(buecher.wait(5000));
        QCOMPARE(bestand(import), (QMap<QString, QByteArray>{{import + "/8a-Mathematik.dat", a},
                                                            {import + "/7b-Deutsch.dat", b}}));
    }

    void stehengebliebeneverbindung()
    {
        Androidempfaenger e(import);
        e.ruhezeitMs = 50;
        QVERIFY(e.starten(0));
        QSignalSpy abgelehnt(&e, &Androidempfaenger::buchabgelehnt);
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, e.port());
        QVERIFY(s.waitForConnected(5000));
        s.write(buchtext("8a", "Mathematik").left(100));
        QVERIFY(abgelehnt.wait(5000));
        QCOMPARE(bestand(import), (QMap<QString, QByteArray>{}));
    }
};

QTEST_GUILESS_MAIN(TstAndroidempfang)
#include "tst_androidempfang.moc"
