/*
 * Tests the receiver for grade books sent by the companion app over TCP: deciding whether a
 * received text is the index or a book, deriving a book's file name, looking up dates in the
 * index, and the Androidempfaenger server itself. The server tests start a receiver on a free port
 * over an import folder that init has just created, send data through loopback sockets, and watch
 * the buchempfangen, indexempfangen and buchabgelehnt signals and the files left on disk. Books
 * are expected to be stored byte for byte, and the index is expected to end listening. Refused,
 * cut-off, stalled or linked transfers are expected to write nothing and leave the receiver
 * listening.
 */
#include "core/cp1252.h"
#include "exchange/androidempfaenger.h"
#include "exchange/androidempfang.h"
#include "tests/exchange/androidbuch.h"
#include "tests/hilfen/testdateien.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>

class TstAndroidempfang : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Rebuilt by init for each test: the data folder and the import folder inside it.
    QString daten, import;

    // Opens a connection to the receiver, sends text and closes it.
    void senden(const Androidempfaenger &e, const QByteArray &text)
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, e.port());
        QVERIFY(s.waitForConnected(5000));
        // An empty text only connects and closes, which the receiver must not take for an index.
        if (!text.isEmpty()) {
            s.write(text);
            // Waits until the bytes have left the socket, so the disconnect cannot come before the
            // data.
            QVERIFY(s.waitForBytesWritten(5000));
        }
        s.disconnectFromHost();
    }

private slots:
    void init()
    {
        daten = tmp.path() + QStringLiteral("/Daten");
        import = daten + QStringLiteral("/Androidimport");
        // Empties the shared temporary folder so no test sees files from an earlier one.
        QDir(tmp.path()).removeRecursively();
        QVERIFY(QDir().mkpath(import));
    }

    // Only a text of index lines is the index, however many or few lines it has.
    void einteilung_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("index");
        const QByteArray buch = buchtext("8a", "Mathematik");
        QString dreissig;
        // 30 index lines, "0a-Mathematik.dat" up to "29a-Mathematik.dat": fewer lines than a whole
        // book, yet still an index, while 20 lines of a book are not.
        for (int i = 0; i < 30; ++i)
            dreissig += QStringLiteral("%1a-Mathematik.dat|01.02.2026\r\n").arg(i);
        QTest::newRow("ein Buch") << QByteArray("8a-Mathematik.dat|03.04.2026\r\n") << true;
        QTest::newRow("ohne Zeilenende am Schluss") << QByteArray("8a-Mathematik.dat|03.04.2026") << true;
        QTest::newRow("30 Buecher") << dreissig.toLatin1() << true;
        QTest::newRow("ganzes Buch") << buch << false;
        QTest::newRow("20 Zeilen eines Buchs") << ersteZeilen(buch, 20) << false;
        QTest::newRow("zehn Bytes eines Buchs") << buch.left(10) << false;
        // One good index line followed by a line without "|" makes the whole text no index.
        QTest::newRow("eine Zeile ohne Trennstrich")
            << QByteArray("8a-Mathematik.dat|03.04.2026\r\n3A3037\r\n") << false;
        QTest::newRow("ohne Namen") << QByteArray("|03.04.2026\r\n") << false;
        QTest::newRow("nur Zeilenenden") << QByteArray("\r\n\r\n") << false;
        // Bare LF bytes without CR do not count as index lines.
        QTest::newRow("LF zaehlt nicht") << QByteArray(40, '\n') << false;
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
        // A non-ASCII subject is kept in the file name; a name reaching up, into a subfolder, with
        // a line break or empty is refused.
        QTest::newRow("Umlaut") << buchtext("Q11 Kurs", "Französisch") << "Q11 Kurs-Französisch.dat";
        QTest::newRow("hinauf") << buchtext("../x", "Mathematik") << "";
        QTest::newRow("Unterordner") << buchtext("8a", "a/b") << "";
        QTest::newRow("Zeilenumbruch") << buchtext("8a\r\n", "M") << "";
        QTest::newRow("leere Bezeichnung") << buchtext("", "M") << "";
        QByteArray kaputt = buchtext("8a", "M");
        // Replacing the first two characters with "ZZ" makes the scrambled first line unreadable
        // as hex.
        kaputt.replace(0, 2, "ZZ");
        QTest::newRow("kein Hex") << kaputt << "";
    }
    void ziel()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QString fehler;
        const QString pfad = empfangsziel(import, text, &fehler);
        // An accepted book gives import plus "/" plus its name and no error, and a refused one
        // gives an empty path and a non-empty error.
        QCOMPARE(pfad, name.isEmpty() ? QString() : import + u'/' + name);
        QCOMPARE(fehler.isEmpty(), !name.isEmpty());
    }

    void datum_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("datum");
        // The index holds "18a-Mathematik.dat" before "8a-Mathematik.dat", so the lookup must
        // match a whole name rather than its end; "---" stands for no matching entry.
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
        // starten(0) lets the system choose the port, which e.port() then reports.
        QVERIFY(e.starten(0));
        QSignalSpy buecher(&e, &Androidempfaenger::buchempfangen);
        QSignalSpy index(&e, &Androidempfaenger::indexempfangen);
        QSignalSpy abgelehnt(&e, &Androidempfaenger::buchabgelehnt);
        const QByteArray a = buchtext("8a", "Mathematik");
        const QByteArray b = buchtext("Q11 Kurs", "Französisch");
        senden(e, {}); // an empty connection is no index
        senden(e, a);
        // Each book is awaited before the next connection, so the books arrive in order.
        QVERIFY(buecher.wait(5000));
        senden(e, b);
        QVERIFY(buecher.wait(5000));
        // The index goes out as CP1252 bytes, and the signal is expected to carry it decoded, with
        // "ö" intact.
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
        // The index ended listening, so this connection must fail.
        QVERIFY(!s.waitForConnected(5000));
    }

    void abgelehnt_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray buch = buchtext("8d", "Mathematik");
        QTest::newRow("hinauf") << buchtext("../x", "Mathematik");
        // Three books in a row exceed the hoechstgroesse of 1000 that abgelehnt sets, while one
        // book passes it.
        QTest::newRow("zu gross") << buch.repeated(3);
        // Thirty lines of "ZZ" that are not hex.
        QTest::newRow("kaputt") << QByteArray("ZZ\r\n").repeated(30);
        // Cut off: every line it has is fine, but the book is not whole.
        QTest::newRow("30 von 42 Zeilen") << ersteZeilen(buch, 30);
        QTest::newRow("mitten in der letzten Zeile") << buch.chopped(3);
        QTest::newRow("ohne das letzte Zeilenende") << buch.chopped(2);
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
        // The first 100 bytes open a transfer that is still running when the second connection
        // arrives.
        erste.write(a.left(100));
        QVERIFY(erste.waitForBytesWritten(5000));
        senden(e, b);
        erste.write(a.mid(100));
        erste.disconnectFromHost();
        QVERIFY(buecher.wait(5000));
        // Both books may be reported within the first wait or one after the other.
        if (buecher.size() < 2)
            QVERIFY(buecher.wait(5000));
        QCOMPARE(bestand(import), (QMap<QString, QByteArray>{{import + "/8a-Mathematik.dat", a},
                                                            {import + "/7b-Deutsch.dat", b}}));
    }

    // A connection that is not the index ends nothing: the book queued behind
    // it is stored, and the receiver goes on listening.
    void keinindex_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("pauseMs"); // between single bytes; 0 = all at once
        QTest::addColumn<bool>("reset");  // ends with a connection reset instead of a close
        const QByteArray buch = buchtext("8d", "Mathematik");
        QTest::newRow("20 Zeilen eines Buchs") << ersteZeilen(buch, 20) << 0 << false;
        QTest::newRow("zehn langsame Bytes") << buch.left(10) << 20 << false;
        QTest::newRow("30 von 42 Zeilen, dann Reset") << ersteZeilen(buch, 30) << 0 << true;
    }
    void keinindex()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, pauseMs);
        QFETCH(bool, reset);
        Androidempfaenger e(import);
        QVERIFY(e.starten(0));
        QSignalSpy buecher(&e, &Androidempfaenger::buchempfangen);
        QSignalSpy index(&e, &Androidempfaenger::indexempfangen);
        QSignalSpy abgelehnt(&e, &Androidempfaenger::buchabgelehnt);
        QTcpSocket kurz;
        kurz.connectToHost(QHostAddress::LocalHost, e.port());
        QVERIFY(kurz.waitForConnected(5000));
        // With a pause the loop sends one byte per step, otherwise the whole text in a single
        // step.
        for (qsizetype i = 0; i < text.size(); i += pauseMs > 0 ? 1 : text.size()) {
            kurz.write(text.mid(i, pauseMs > 0 ? 1 : text.size()));
            QVERIFY(kurz.waitForBytesWritten(5000));
            QTest::qWait(pauseMs);
        }
        QTest::qWait(100); // the receiver has taken what came
        // Meanwhile the app's next book waits in the queue.
        const QByteArray gut = buchtext("8a", "Mathematik");
        senden(e, gut);
        if (reset) {
            // SO_LINGER switched on with a zero timeout makes the close send a reset instead of a
            // normal end.
            const linger sofort{1, 0};
            QCOMPARE(::setsockopt(int(kurz.socketDescriptor()), SOL_SOCKET, SO_LINGER, &sofort, sizeof sofort), 0);
            kurz.abort();
        } else {
            kurz.disconnectFromHost();
        }
        // Polls until the queued book is stored; the cut connection counts as exactly one refusal
        // and never as the index.
        QTRY_COMPARE(buecher.size(), 1);
        QCOMPARE(abgelehnt.size(), 1);
        QCOMPARE(index.size(), 0);
        QCOMPARE(bestand(import), (QMap<QString, QByteArray>{{import + "/8a-Mathematik.dat", gut}}));
        QTcpSocket weiter;
        weiter.connectToHost(QHostAddress::LocalHost, e.port());
        QVERIFY(weiter.waitForConnected(5000));
    }

    // A link in the import folder, or the folder itself as a link: nothing is
    // written through it, and it stays as it is.
    void verknuepfung_data()
    {
        QTest::addColumn<bool>("ordner");
        QTest::newRow("Buchdatei als Verknuepfung") << false;
        QTest::newRow("Importordner als Verknuepfung") << true;
    }
    void verknuepfung()
    {
        QFETCH(bool, ordner);
        // A folder outside the import folder with an existing file that must survive untouched.
        const QString fremd = tmp.path() + QStringLiteral("/fremd");
        QVERIFY(QDir().mkpath(fremd));
        schreiben(fremd + "/8a-Mathematik.dat", "fremd");
        // Either the book's own path is a link to that file, or the whole import folder is
        // replaced by a link to the folder.
        const QString link = ordner ? import : import + QStringLiteral("/8a-Mathematik.dat");
        if (ordner)
            QVERIFY(QDir(import).removeRecursively());
        QVERIFY(QFile::link(ordner ? fremd : fremd + "/8a-Mathematik.dat", link));
        Androidempfaenger e(import);
        QVERIFY(e.starten(0));
        QSignalSpy buecher(&e, &Androidempfaenger::buchempfangen);
        QSignalSpy abgelehnt(&e, &Androidempfaenger::buchabgelehnt);
        senden(e, buchtext("8a", "Mathematik"));
        QVERIFY(abgelehnt.wait(5000));
        // The reason must name the link; on failure the actual reason is printed.
        QVERIFY2(abgelehnt.first().first().toString().contains(QStringLiteral("ist eine Verknüpfung")),
                 qPrintable(abgelehnt.first().first().toString()));
        QCOMPARE(buecher.size(), 0);
        QCOMPARE(bestand(fremd), (QMap<QString, QByteArray>{{fremd + "/8a-Mathematik.dat", "fremd"}}));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A transfer that stands still is dropped, and so is one that sends a
    // byte now and then: never silent for long, but it cannot hold the receiver.
    void stehengebliebeneverbindung_data()
    {
        // With trickling, one byte of the book per tick of this many milliseconds.
        QTest::addColumn<int>("tropfenMs"); // 0: 100 bytes, then nothing
        QTest::addColumn<QString>("grund");
        QTest::newRow("steht") << 0 << "Eine Übertragung blieb stehen und wurde verworfen.";
        QTest::newRow("troepfelt") << 100 << "Eine Übertragung dauerte zu lange und wurde verworfen.";
    }
    void stehengebliebeneverbindung()
    {
        QFETCH(int, tropfenMs);
        QFETCH(QString, grund);
        Androidempfaenger e(import);
        // Silence of 50 ms drops a transfer that stands still; when trickling, a byte comes every
        // 100 ms, well within 1000 ms of quiet, so only the 1500 ms total limit can end it, after
        // about 15 bytes.
        e.ruhezeitMs = tropfenMs > 0 ? 1000 : 50;
        e.gesamtzeitMs = 1500;
        QVERIFY(e.starten(0));
        QSignalSpy abgelehnt(&e, &Androidempfaenger::buchabgelehnt);
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, e.port());
        QVERIFY(s.waitForConnected(5000));
        const QByteArray buch = buchtext("8a", "Mathematik");
        // Bytes of the book sent so far: 100 at once, or none before the trickle starts.
        qsizetype gesendet = tropfenMs > 0 ? 0 : 100;
        s.write(buch.left(gesendet));
        QTimer tropfen;
        connect(&tropfen, &QTimer::timeout, this, [&] {
            if (s.state() == QAbstractSocket::ConnectedState && gesendet < buch.size())
                s.write(buch.mid(gesendet++, 1));
        });
        if (tropfenMs > 0)
            tropfen.start(tropfenMs);
        QVERIFY(abgelehnt.wait(5000));
        tropfen.stop();
        QCOMPARE(abgelehnt.first().first().toString(), grund);
        // The transfer never finished, so the book was cut off and nothing may be stored.
        QVERIFY(gesendet < buch.size());
        QCOMPARE(bestand(import), (QMap<QString, QByteArray>{}));
    }
};

QTEST_GUILESS_MAIN(TstAndroidempfang)
#include "tst_androidempfang.moc"
