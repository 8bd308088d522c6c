/*
 * Tests Ftpclient against two kinds of local peers. One is an Ftpserver serving a temporary
 * folder, used for transfers whose bytes can be checked on disk. The other is a scripted
 * Gegenstelle: its antwort callback reacts to each command line, and its befehle list records
 * every command the client sent. Each slot logs in through anmelden and then calls the client's
 * waiting methods in turn. Results are read from return values (false or an empty string), from
 * verbunden() and getrennt, and from the peer's command list. Short zeitlimitMs values and
 * QTimer::singleShot callbacks that fire while a client call is still waiting drive the time-out
 * and reentrancy cases.
 */
#include "exchange/ftpclient.h"
#include "exchange/ftpdatenport.h"
#include "tests/exchange/endlos.h"
#include "tests/exchange/ftppeers.h"
#include "tests/hilfen/testdateien.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TstFtpclient : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString geraet, ordner, lokal;

    // Anonymous log-in with an empty password; this is why every expected command list shows "PASS
    // " with nothing after the space.
    bool anmelden(Ftpclient &c, quint16 port)
    {
        return c.ftpanmelden(QStringLiteral("127.0.0.1"), port, QStringLiteral("anonymous"), QString());
    }

private slots:
    void init()
    {
        // Wiping the whole temporary folder before each slot means files and timestamps from one
        // test never show up in another test's listing.
        QDir(tmp.path()).removeRecursively();
        geraet = tmp.path() + QStringLiteral("/geraet");
        // The folder path is relative to the server root geraet, so the client sees it as an
        // absolute path while the files land under geraet + ordner.
        ordner = QStringLiteral("/Android/data/de.kestro.android/files/Kestro");
        lokal = tmp.path() + QStringLiteral("/Daten");
        QVERIFY(QDir().mkpath(geraet + ordner));
        QVERIFY(QDir().mkpath(lokal));
    }

    void sendenlistenloeschen()
    {
        Ftpserver server(geraet);
        QVERIFY(server.port != 0);
        QByteArray a;
        // char(i * 7) wraps around, so the content holds every byte value, including CR and LF,
        // and any text-mode conversion would change it.
        for (int i = 0; i < 2500; ++i) // 1024 + 1024 + 452 bytes
            a += char(i * 7);
        // Line ends inside the content must arrive unchanged: 12 bytes are sent, and the listing
        // later reports exactly 12.
        const QByteArray b = "1F2E\r\n3D4C\r\n";
        schreiben(lokal + "/8a-Mathematik.dat", a);
        schreiben(lokal + "/Q11 Kurs-Französisch.dat", b);
        schreiben(lokal + "/leer.dat", {});
        schreiben(geraet + ordner + "/7b-Deutsch.dat", "alt");
        QFile alt(geraet + ordner + "/7b-Deutsch.dat");
        QVERIFY(alt.open(QIODevice::ReadWrite));
        // Backdating the remote file lets the listing date be converted against the fixed day
        // 2026-01-01, so the expected "28.08.2019" does not depend on when the test runs.
        QVERIFY(alt.setFileTime(QDateTime(QDate(2019, 8, 28), QTime(10, 0), Qt::UTC), QFileDevice::FileModificationTime));
        alt.close();

        Ftpclient c;
        QVERIFY(anmelden(c, server.port));
        // On success the call returns the folder it changed to; an unknown folder gives an empty
        // string, as checked further down.
        QCOMPARE(c.ftpordnerwechseln(ordner), ordner);
        Ftpliste liste;
        QVERIFY(c.ftplisteholen(liste));
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste[0].name, QStringLiteral("7b-Deutsch.dat"));
        QCOMPARE(liste[0].groesse, QStringLiteral("3"));
        QCOMPARE(ftpdatumumwandeln(liste[0].datum, QDate(2026, 1, 1)), QStringLiteral("28.08.2019"));

        for (const char *name : {"8a-Mathematik.dat", "Q11 Kurs-Französisch.dat", "leer.dat"})
            QVERIFY2(c.ftpdateisenden(lokal + u'/' + QString::fromUtf8(name), QString::fromUtf8(name)), name);
        QCOMPARE(lesen(geraet + ordner + "/8a-Mathematik.dat"), a);
        QCOMPARE(lesen(geraet + ordner + "/Q11 Kurs-Französisch.dat"), b);
        QCOMPARE(lesen(geraet + ordner + "/leer.dat"), QByteArray());

        // The listing is fetched again on the same connection, so a finished transfer must leave
        // the control connection usable.
        QVERIFY(c.ftplisteholen(liste));
        QStringList namen;
        for (const Ftplistenzeile &z : liste)
            namen << z.name + u'|' + z.groesse;
        // Sorting makes the check independent of the order in which the server lists its files.
        namen.sort();
        QCOMPARE(namen, (QStringList{"7b-Deutsch.dat|3", "8a-Mathematik.dat|2500", "Q11 Kurs-Französisch.dat|12",
                                     "leer.dat|0"}));

        // Deleting returns the deleted name; a name the server cannot delete returns an empty
        // string and the session stays usable for the next command.
        QCOMPARE(c.ftpdateiloeschen(QStringLiteral("7b-Deutsch.dat")), QStringLiteral("7b-Deutsch.dat"));
        QVERIFY(!QFile::exists(geraet + ordner + "/7b-Deutsch.dat"));
        QCOMPARE(c.ftpdateiloeschen(QStringLiteral("fehlt.dat")), QString());
        QCOMPARE(c.ftpordnerwechseln(QStringLiteral("/gibtesnicht")), QString());
        c.ftptrennen();
        // After ftptrennen both the connection state and the getrennt flag must show the session
        // as ended.
        QVERIFY(!c.verbunden());
        QVERIFY(c.getrennt);
    }

    void abbruchwaehrendupload()
    {
        // With these arguments the server breaks off during the upload. The checks below expect
        // the send to fail and the client to count as disconnected.
        Ftpserver server(geraet, {QStringLiteral("--abbruch-nach"), QStringLiteral("1024")});
        QVERIFY(server.port != 0);
        const QByteArray inhalt(5000, 'x');
        schreiben(lokal + "/8a-Mathematik.dat", inhalt);
        // The local folder is recorded before the attempt, so the test can prove that a failed
        // upload neither removes nor changes the source file.
        const auto vorher = bestand(lokal);
        Ftpclient c;
        QVERIFY(anmelden(c, server.port));
        QVERIFY(!c.ftpordnerwechseln(ordner).isEmpty());
        QVERIFY(!c.ftpdateisenden(lokal + "/8a-Mathematik.dat", QStringLiteral("8a-Mathematik.dat")));
        QVERIFY(!c.verbunden());
        QCOMPARE(bestand(lokal), vorher);
        // Nothing further goes out on the lost connection.
        Ftpliste liste;
        QVERIFY(!c.ftplisteholen(liste));
    }

    void anmeldung_data()
    {
        // gruss is sent when the client connects, aufuser is the extra reply to USER (empty leaves
        // the peer's default), and befehle is every command the peer must have received.
        QTest::addColumn<QByteArray>("gruss");
        QTest::addColumn<QByteArray>("aufuser");
        QTest::addColumn<bool>("angemeldet");
        QTest::addColumn<QStringList>("befehle");
        QTest::newRow("USER und PASS") << QByteArray("220 Bereit\r\n") << QByteArray() << true
                                       << QStringList{"USER anonymous", "PASS "};
        QTest::newRow("230 auf USER, kein PASS")
            << QByteArray("220 Bereit\r\n") << QByteArray("230 Willkommen\r\n") << true << QStringList{"USER anonymous"};
        QTest::newRow("mehrzeiliger Gruss") << QByteArray("220-Hallo\r\n220-vom Geraet\r\n220 Bereit\r\n") << QByteArray()
                                            << true << QStringList{"USER anonymous", "PASS "};
        // A greeting that is not 220 is answered with QUIT, while a 421 greeting gets no command
        // at all.
        QTest::newRow("falscher Gruss") << QByteArray("500 Nein\r\n") << QByteArray() << false << QStringList{"QUIT"};
        QTest::newRow("421 als Gruss") << QByteArray("421 Zu viele\r\n") << QByteArray() << false << QStringList{};
        QTest::newRow("USER abgelehnt")
            << QByteArray("220 Bereit\r\n") << QByteArray("530 Nein\r\n") << false << QStringList{"USER anonymous", "QUIT"};
        // An unasked-for second reply after USER makes the log-in fail even though it reads 230;
        // the client still sends PASS and then gives up with QUIT.
        QTest::newRow("zwei Antworten auf USER")
            << QByteArray("220 Bereit\r\n") << QByteArray("331 Passwort\r\n230 Angemeldet\r\n") << false
            << QStringList{"USER anonymous", "PASS ", "QUIT"};
    }
    void anmeldung()
    {
        QFETCH(QByteArray, gruss);
        QFETCH(QByteArray, aufuser);
        QFETCH(bool, angemeldet);
        QFETCH(QStringList, befehle);
        Gegenstelle g;
        g.gruss = gruss;
        g.antwort = [&](const QString &z) {
            if (z.startsWith(u"USER") && !aufuser.isEmpty())
                g.schreiben(aufuser);
        };
        Ftpclient c;
        // Two seconds bound every wait, so a row in which the client hangs fails quickly.
        c.zeitlimitMs = 2000;
        QCOMPARE(anmelden(c, g.port()), angemeldet);
        QCOMPARE(c.verbunden(), angemeldet);
        // QUIT may reach the peer only after anmelden has returned, so that case polls the event
        // loop until it arrives; the other rows must match at once.
        if (!befehle.isEmpty() && befehle.last() == u"QUIT")
            QTRY_COMPARE(g.befehle, befehle);
        else
            QCOMPARE(g.befehle, befehle);
    }

    void grussinstuecken()
    {
        // The continuation lines come first; only the final line completes the greeting.
        Gegenstelle g;
        g.gruss = "220-Hallo\r\n220-";
        Ftpclient c;
        // The callback runs while anmelden is already waiting for the greeting. It first waits for
        // the control connection, then sends the rest split inside a line ("22" / "0 Bereit") to
        // check that pieces are joined before parsing.
        QTimer::singleShot(0, &g, [&] {
            QTRY_VERIFY(g.steuer);
            g.schreiben("noch\r\n22");
            g.schreiben("0 Bereit\r\n");
        });
        QVERIFY(anmelden(c, g.port()));
    }

    void zeitueberschreitung()
    {
        Gegenstelle g;
        g.antwort = [&](const QString &z) {
            // PWD gets no reply here; the marker only records that the command arrived.
            if (z == u"PWD")
                g.befehle << QStringLiteral("(stumm)");
        };
        Ftpclient c;
        QVERIFY(anmelden(c, g.port()));
        // The short limit is set only after the log-in, so that only the unanswered PWD runs out
        // of time.
        c.zeitlimitMs = 100;
        // A log-in asked for while the wait runs is refused, not nested.
        bool zweite = true;
        // This fires during ftpordnerholen's wait below; zweite starts as true, so the check after
        // the call proves the nested log-in really returned false.
        QTimer::singleShot(0, &c, [&] { zweite = anmelden(c, g.port()); });
        QCOMPARE(c.ftpordnerholen(), QString());
        QVERIFY(!zweite);
        QVERIFY(c.verbunden()); // a time-out leaves the connection open
        // The late reply is not taken for the answer to the next command.
        g.schreiben("257 \"/spaet\"\r\n");
        // Clearing the callback brings back the peer's default replies, under which PWD is
        // answered with "/x", so "/spaet" showing up would mean the stale reply was taken.
        g.antwort = {};
        QCOMPARE(c.ftpordnerholen(), QStringLiteral("/x"));
    }

    void dienstende()
    {
        Gegenstelle g;
        g.antwort = [&](const QString &z) {
            // A 421 reply means the service is ending; the client must treat it as a disconnect,
            // not just a failed command.
            if (z.startsWith(u"CWD"))
                g.schreiben("421 Dienst endet\r\n");
        };
        Ftpclient c;
        QVERIFY(anmelden(c, g.port()));
        QCOMPARE(c.ftpordnerwechseln(QStringLiteral("/a")), QString());
        QVERIFY(!c.verbunden());
        QVERIFY(c.getrennt);
    }

    void zeilenendeimnamen()
    {
        Gegenstelle g;
        Ftpclient c;
        QVERIFY(anmelden(c, g.port()));
        schreiben(lokal + "/a.dat", "x");
        // Names with CR or LF are refused before anything is sent, so none of the three calls adds
        // a command to the peer's list.
        QCOMPARE(c.ftpdateiloeschen(QStringLiteral("a.dat\r\nDELE b.dat")), QString());
        QVERIFY(!c.ftpdateisenden(lokal + "/a.dat", QStringLiteral("a.dat\nDELE b.dat")));
        QCOMPARE(c.ftpordnerwechseln(QStringLiteral("/a\r\nDELE b.dat")), QString());
        QCOMPARE(c.ftpordnerholen(), QStringLiteral("/x")); // the connection is still fine
        QCOMPARE(g.befehle, (QStringList{"USER anonymous", "PASS ", "PWD"}));
    }

    void pwdohneschluss()
    {
        Gegenstelle g;
        g.antwort = [&](const QString &z) {
            // The reply lacks the closing quote, and the rest of the line up to its end is
            // expected to be taken as the folder.
            if (z == u"PWD")
                g.schreiben("257 \"/a b\r\n");
        };
        Ftpclient c;
        QVERIFY(anmelden(c, g.port()));
        QCOMPARE(c.ftpordnerholen(), QStringLiteral("/a b"));
    }

    // How the peer answers LIST -> the listing fetched, and how often LIST was sent.
    void liste_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("geholt");
        QTest::addColumn<int>("listen");
        QTest::newRow("150 und 226 in einem Stueck") << "gut" << true << 1;
        QTest::newRow("125 statt 150") << "125" << true << 1;
        QTest::newRow("fremde Datenverbindung zuerst") << "fremd" << true << 1;
        QTest::newRow("425, dann gut") << "425 einmal" << true << 2;
        QTest::newRow("immer 425") << "425 immer" << false << 3;
        QTest::newRow("550") << "550" << false << 1;
    }
    void liste()
    {
        QFETCH(QString, art);
        QFETCH(bool, geholt);
        QFETCH(int, listen);
        // A single entry, so the check on the listing size also shows that a planted extra line is
        // not counted.
        const QByteArray text = "-rw-r--r-- 1 u g 12 Dec  3 18:51 8a-Mathematik.dat\r\n";
        Gegenstelle g;
        int lists = 0;
        g.antwort = [&](const QString &z) {
            if (z != u"LIST")
                return;
            ++lists;
            // "425 einmal" refuses only the first LIST. The expected counts show that the client
            // sends LIST again after a 425, up to three times in all, but never after a 550.
            if (art == u"550" || art == u"425 immer" || (art == u"425 einmal" && lists == 1)) {
                g.schreiben(art == u"550" ? "550 Nein\r\n" : "425 Keine Verbindung\r\n");
                return;
            }
            if (art == u"fremd") // a third party may not slip in a listing
                QVERIFY(g.daten("-rw-r--r-- 1 u g 1 Jan 1 00:00 untergeschoben.dat\r\n", QHostAddress("127.0.0.2")));
            QVERIFY(g.daten(text));
            // Both replies arrive in one piece; "125" checks that the client accepts 125 in place
            // of 150 as the start of the transfer.
            g.schreiben(art == u"125" ? "125 Los\r\n226 Fertig\r\n" : "150 Los\r\n226 Fertig\r\n");
        };
        Ftpclient c;
        QVERIFY(anmelden(c, g.port()));
        Ftpliste liste;
        QCOMPARE(c.ftplisteholen(liste), geholt);
        QCOMPARE(lists, listen);
        QCOMPARE(liste.size(), geholt ? 1 : 0);
        if (geholt)
            QCOMPARE(liste[0].name, QStringLiteral("8a-Mathematik.dat"));
    }

    // A listing without end is read up to its limit and no further: the
    // client drops it, leaves the peer and says why, long before its time-out.
    void listeohneende()
    {
        Gegenstelle g;
        g.antwort = [&](const QString &z) {
            if (z != u"LIST")
                return;
            g.schreiben("150 Los\r\n");
            // The data connection is taken only after the 150 has been written, and then endless
            // data is pushed through it.
            QTcpSocket *daten = g.datenverbindung();
            QVERIFY(daten);
            ohneEndeSenden(daten);
        };
        Ftpclient c;
        QVERIFY(anmelden(c, g.port()));
        // A limit of one minute makes sure that the size limit ends the transfer, not the
        // time-out; the 30 s check below asserts that.
        c.zeitlimitMs = 60000;
        QElapsedTimer uhr;
        uhr.start();
        Ftpliste liste;
        QVERIFY(!c.ftplisteholen(liste));
        QVERIFY(uhr.elapsed() < 30000);
        QVERIFY(liste.isEmpty());
        // The part already received must be freed as well, not just kept out of the result.
        QVERIFY(c.listenpuffer.isEmpty());
        QCOMPARE(c.fehlertext, QStringLiteral("Die Liste des Androidgeräts ist größer als 4 MB und wurde verworfen."));
        QVERIFY(!c.verbunden());
        // QUIT is sent while leaving the peer and may arrive after the call has returned, hence
        // the polling compare.
        QTRY_COMPARE(g.befehle.constLast(), QStringLiteral("QUIT"));
        // A listing dropped for size is not asked for again, unlike the 425 case.
        QCOMPARE(g.befehle.count(QStringLiteral("LIST")), 1);
    }

    void besetzterdatenport()
    {
        // Resetting the shared port counter makes the first port 2128, which is 8 * 256 + 80 and
        // is announced as ",8,80".
        ftpportzuruecksetzen();
        QTcpServer besetzt;
        // listen fails if another program already holds 2128; either way the client must not
        // announce that port.
        const bool belegt = besetzt.listen(QHostAddress::LocalHost, 2128);
        Gegenstelle g;
        g.antwort = [&](const QString &z) {
            if (z == u"LIST") {
                // An empty listing: the data connection opens and closes with no bytes sent, and
                // the fetch still succeeds.
                QVERIFY(g.daten({}));
                g.schreiben("150 Los\r\n226 Fertig\r\n");
            }
        };
        Ftpclient c;
        QVERIFY(anmelden(c, g.port()));
        Ftpliste liste;
        QVERIFY(c.ftplisteholen(liste));
        // 2128 is held (by this test or another program): the next port is announced.
        if (belegt)
            QCOMPARE(g.portargument, QStringLiteral("127,0,0,1,8,81"));
        QVERIFY(!g.portargument.endsWith(QStringLiteral(",8,80")));
    }

    void uploadohnebestaetigung()
    {
        // The device takes the data but never confirms it: the upload ends with false.
        Gegenstelle g;
        QTcpSocket *daten = nullptr;
        g.antwort = [&](const QString &z) {
            if (z.startsWith(u"STOR")) {
                // The PORT argument is "h1,h2,h3,h4,p1,p2"; the port is p1 * 256 + p2, so "8,80"
                // gives 2128.
                const QStringList p = g.portargument.split(u',');
                daten = new QTcpSocket(&g);
                daten->connectToHost(QHostAddress::LocalHost, quint16(p[4].toInt() * 256 + p[5].toInt()));
                // The data connection is opened, so the client can write its 3000 bytes, but no
                // 226 ever follows the 150.
                QVERIFY(daten->waitForConnected(5000));
                g.schreiben("150 Los\r\n");
            }
        };
        Ftpclient c;
        QVERIFY(anmelden(c, g.port()));
        // 300 ms bound the wait for the missing confirmation, so the send returns false quickly.
        c.zeitlimitMs = 300;
        schreiben(lokal + "/a.dat", QByteArray(3000, 'a'));
        QVERIFY(!c.ftpdateisenden(lokal + "/a.dat", QStringLiteral("a.dat")));
        // Shows that STOR really reached the peer, so the false comes from the missing
        // confirmation, not from an earlier refusal.
        QVERIFY(daten);
    }
};

QTEST_GUILESS_MAIN(TstFtpclient)
#include "tst_ftpclient.moc"
