// The program update against an HTTP server on loopback: the download and
// its failures, the quiet check at start-up, the update window and the start
// of a setup only after its signature verified and the program closed.
#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "exchange/anmelden.h"
#include "exchange/download.h"
#include "exchange/showcopy.h"
#include "exchange/updatestarten.h"
#include "platform/systemmeldung.h"
#include "platform/ulmexbindung.h"
#include "tests/exchange/httppeer.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testrahmen.h"
#include "tests/hilfen/testsignatur.h"
#include "widgets/animation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Request paths on the loopback server. anbieten maps all three, and server->anfragen is compared
// against them to show which requests were made and in which order.
const QString liste = QStringLiteral("/vlistneu.dat");
const QString setup = QStringLiteral("/software/kestro-setup.sh");
const QString signatur = QStringLiteral("/software/kestro-setup.sh.sig");
// Two lines of the form product*version*file*size, separated by CRLF. Only the second names
// Kestro, and its 5.11.0 is newer than the 5.10.0 set in initTestCase. The start-up check data
// shows that the KestroPDA line alone triggers nothing.
const QString neuer = QStringLiteral("KestroPDA*9.0.0*pda.exe*1 MB\r\nKestro*5.11.0*kestro-setup.sh*50 KB\r\n");
// An expected entry in the text|stil|titel|placement form that systemmeldungen builds; "frei"
// marks a box shown without placement.
const QString keineliste =
    QStringLiteral("Keine Versionsinformationen vorhanden\r\nUpdate kann nicht durchgeführt werden!|-16|Fehler|frei");

// The main window as far as the update needs it: it closes, unless a book's
// save question is answered with "Abbrechen".
class Schliessrahmen : public Testrahmen {
public:
    // When true, closeEvent asks the save question through u_msgbox. The answer comes from the
    // script given to meldungstest::starten.
    bool speicherfrage = false;
    // Counts accepted close events only. Tests expect 0 after a refused or skipped close and 1
    // after the update closed the window.
    int geschlossen = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Only Abbrechen keeps the window open. Ja and Nein both fall through to the accepted
        // close.
        if (speicherfrage && u_msgbox(QStringLiteral("jetzt speichern?"), meldung::JaNeinAbbrechen,
                                      QStringLiteral("Sicherheitsabfrage"), this) == antwort::Abbrechen) {
            event->ignore();
            return;
        }
        ++geschlossen;
        event->accept();
    }
};

// Flattens the systemmeldungtest log into one string per entry, so a whole run is checked with a
// single QStringList comparison. The two-argument arg fills %3 with the title and %4 with
// "platziert" or "frei".
QStringList systemmeldungen()
{
    QStringList liste;
    for (const systemmeldungtest::Eintrag &e : systemmeldungtest::protokoll())
        liste << QStringLiteral("%1|%2|%3|%4")
                     .arg(e.meldung.text)
                     .arg(e.meldung.stil)
                     .arg(e.meldung.titel, e.platziert ? QStringLiteral("platziert") : QStringLiteral("frei"));
    return liste;
}

// Same flattening for the meldungstest log, with three fields and no placement. Its entries
// therefore end in "|<titel>", as falscheSignatur checks with endsWith.
QStringList meldungen()
{
    QStringList liste;
    for (const Meldung &m : meldungstest::protokoll())
        liste << QStringLiteral("%1|%2|%3").arg(m.text).arg(m.stil).arg(m.titel);
    return liste;
}

// Returns the first top-level showcopy, or nullptr. Timers use it to reach the window's labels and
// buttons while updatestarten runs, and cleanup uses it to require that no update window outlives
// a test.
showcopy *updatefenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<showcopy *>(w))
            return f;
    return nullptr;
}

} // namespace

// Each slot runs between init and cleanup. Every test therefore gets a fresh server, an empty
// temporary folder, the default limits and empty answer scripts for both kinds of dialog.
class TstUpdate : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // cache is the update folder handed to updateordnerSetzen, with a trailing slash so file names
    // can be appended. marker is the file the setup script writes when it is run.
    QString cache, marker;
    // Created once in initTestCase and reused by every test; init resets its fields and shows it
    // again.
    std::unique_ptr<Schliessrahmen> rahmen;
    std::unique_ptr<Httppeer> server;
    std::unique_ptr<Testschluessel> hersteller;
    // Counts calls of the updateprogrammende hook installed in init, in place of really ending the
    // program.
    int beendet = 0;

    // A setup that leaves a marker when it runs, padded to 25 blocks of 2048 bytes.
    QByteArray setupinhalt() const
    {
        // The script writes "gestartet" into the marker file and exits 0. encodeName turns the
        // path into local 8-bit bytes for the shell.
        QByteArray s = "#!/bin/sh\necho gestartet > '" + QFile::encodeName(marker) + "'\nexit 0\n";
        // Appends the bytes 0, 1, 2, … one at a time until the size reaches 25 * 2048 = 51200
        // exactly. Progress in blocks of 2048 is then reported at 10 and 20 blocks only, since 30
        // would exceed the total of 25.
        for (int i = 0; s.size() < 25 * 2048; ++i)
            s += char(i % 256);
        return s;
    }
    // Serves the given list text, the setup and a signature that hersteller made over the same
    // bytes. tropfenMs applies to the setup answer only and slows its blocks, so the list and
    // signature arrive at once.
    void anbieten(const QString &text, int tropfenMs = 0)
    {
        server->pfade[liste] = {200, text.toLatin1()};
        server->pfade[setup] = {200, setupinhalt(), -1, tropfenMs};
        server->pfade[signatur] = {200, hersteller->signieren(setupinhalt())};
    }
    // The setup starts apart from updatestarten's return, so tests that expect it wait with
    // QTRY_VERIFY rather than checking once.
    bool gestartet() const { return QFileInfo::exists(marker); }

private slots:
    void initTestCase()
    {
        // Version 5.10.0 is what the version numbers in the served lists are compared against.
        QCoreApplication::setApplicationName(QStringLiteral("Kestro"));
        QCoreApplication::setApplicationVersion(QStringLiteral("5.10.0"));
        // Without this, hiding or closing rahmen, the only window, could quit the test
        // application.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        rahmen = std::make_unique<Schliessrahmen>();
        hersteller = std::make_unique<Testschluessel>();
    }
    void cleanupTestCase()
    {
        rahmen.reset();
        updateordnerSetzen(QString());
    }
    void init()
    {
        // removeRecursively also removes tmp's own folder, so mkpath recreates it. The cache
        // folder is not created here; the update code has to make it itself, which the "Ordner
        // kaputt" row relies on.
        programmzustandzuruecksetzen();
        QDir(tmp.path()).removeRecursively();
        QVERIFY(QDir().mkpath(tmp.path()));
        cache = tmp.path() + QStringLiteral("/cache/");
        marker = tmp.path() + QStringLiteral("/marker");
        updateordnerSetzen(cache);
        // A new server per test starts with empty pfade and anfragen. Its address and the public
        // key of hersteller become the program's settings, so the update reaches this server and
        // checks against this key.
        server = std::make_unique<Httppeer>();
        einstellungen.Server = server->adresse();
        einstellungen.Schluessel = hersteller->oeffentlich();
        // Each triple is {bytes, silence ms, total ms}, as the laden rows use them. The start-up
        // check gets much shorter times than the update window. The byte limits appear in the
        // messages as 64 KB, 4 KB and 1 MB.
        updategrenzen::startpruefung = {64 * 1024, 300, 600};
        updategrenzen::liste = {64 * 1024, 3000, 10000};
        updategrenzen::signatur = {4 * 1024, 3000, 10000};
        updategrenzen::setup = {1024 * 1024, 3000, 20000};
        beendet = 0;
        // Ending the program is replaced by a counter, so the test run goes on after a successful
        // update.
        updateprogrammende = [this] { ++beendet; };
        rahmen->Tag.clear();
        rahmen->speicherfrage = false;
        rahmen->geschlossen = 0;
        rahmen->show();
        downloadabbruch = false;
        // Empty answer scripts. A test that expects a box starts the matching logger again with
        // its answers.
        meldungstest::starten({});
        systemmeldungtest::starten({});
    }
    void cleanup()
    {
        meldungstest::beenden();
        systemmeldungtest::beenden();
        // The server is dropped after the loggers stop, and no update window may still exist at
        // this point.
        server.reset();
        QVERIFY(!updatefenster());
    }

    // ---- the download ------------------------------------------------------

    void laden_data()
    {
        // fall picks the server's behaviour, and grenze is the byte limit. fehler must be
        // contained in the error text, and "" requires an empty one. fortschritt lists the block
        // counts passed to the progress callback.
        QTest::addColumn<QString>("fall");
        QTest::addColumn<qint64>("grenze"); // bytes
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QList<int>>("fortschritt");
        using A = Ladeergebnis::Art;
        const qint64 mb = 1024 * 1024;
        QTest::newRow("ganz, langsam") << "ganz" << mb << int(A::Ok) << "" << QList<int>{10, 20};
        QTest::newRow("ganz auf einmal") << "auf einmal" << mb << int(A::Ok) << "" << QList<int>{10, 20};
        // A body of exactly 51200 bytes against a 51200-byte limit is still Ok, so the limit
        // itself is allowed.
        QTest::newRow("genau an der Grenze") << "auf einmal" << qint64(25 * 2048) << int(A::Ok) << ""
                                             << QList<int>{10, 20};
        QTest::newRow("Fehlerseite 404") << "404" << mb << int(A::Serverfehler)
                                         << "Der Server antwortet mit dem Fehler 404 Not Found." << QList<int>{};
        // An error status with a body is not taken as data, even though that body is a valid
        // version list.
        QTest::newRow("Fehlerseite 500 mit Inhalt") << "500" << mb << int(A::Serverfehler) << "Fehler 500"
                                                    << QList<int>{};
        QTest::newRow("abgebrochen") << "abgebrochen" << mb << int(A::Unvollstaendig)
                                     << "Die Übertragung brach nach 30000 Bytes ab." << QList<int>{10};
        QTest::newRow("leer") << "leer" << mb << int(A::Leer) << "leere Datei" << QList<int>{};
        QTest::newRow("keine Antwort") << "stumm" << mb << int(A::Netzfehler) << "antwortet nicht." << QList<int>{};
        QTest::newRow("kein Server") << "kein Server" << mb << int(A::Netzfehler) << "lehnt die Verbindung ab."
                                     << QList<int>{};
        // Larger than the limit: refused by its announced length before any of it is read.
        QTest::newRow("groesser angekuendigt") << "auf einmal" << qint64(40 * 1024) << int(A::ZuGross)
                                               << "Der Server 127.0.0.1 sendet mehr als 40 KB: die Übertragung wurde "
                                                  "abgebrochen."
                                               << QList<int>{};
        // Without a length: read up to the limit and stopped there.
        QList<int> bisEinMegabyte;
        // With the 1 MB limit at 512 blocks, the progress reports run 10, 20, … 510 before the
        // limit stops the transfer.
        for (int b = 10; b <= 512; b += 10)
            bisEinMegabyte << b;
        QTest::newRow("ohne Ende") << "endlos" << mb << int(A::ZuGross) << "sendet mehr als 1 MB" << bisEinMegabyte;
        // A block every 250 ms never lets the silence limit run out; the total limit does.
        QTest::newRow("troepfelnd") << "troepfelnd" << mb << int(A::Netzfehler)
                                    << "Der Server 127.0.0.1 sendet zu langsam: die Übertragung dauerte zu lange und "
                                       "wurde abgebrochen."
                                    << QList<int>{};
        QTest::newRow("umgeleitet auf denselben Server") << "umgeleitet" << mb << int(A::Ok) << "" << QList<int>{10, 20};
        QTest::newRow("umgeleitet auf einen anderen Server") << "fremd umgeleitet" << mb << int(A::Netzfehler)
                                                             << "Der Server 127.0.0.1 leitet unzulässig weiter."
                                                             << QList<int>{};
    }
    // Each row changes one aspect of a 200 answer with the full setup. fremd serves the same setup
    // on another port, and its empty request list at the end shows that a foreign redirect was
    // never followed.
    void laden()
    {
        QFETCH(QString, fall);
        QFETCH(qint64, grenze);
        QFETCH(int, art);
        QFETCH(QString, fehler);
        QFETCH(QList<int>, fortschritt);
        const QByteArray inhalt = setupinhalt();
        Httppeer fremd;
        fremd.pfade[setup] = {200, inhalt};
        Httppeer::Antwort a{200, inhalt};
        if (fall == u"ganz")
            a.tropfenMs = 2;
        else if (fall == u"404")
            a = {404, "<html>404 Not Found</html>"};
        else if (fall == u"500")
            a = {500, neuer.toLatin1()};
        else if (fall == u"abgebrochen")
            a.abbruchNach = 30000;
        else if (fall == u"leer")
            a.inhalt.clear();
        else if (fall == u"stumm")
            a.stumm = true;
        else if (fall == u"endlos")
            a.endlos = true;
        else if (fall == u"troepfelnd")
            a.tropfenMs = 250;
        else if (fall == u"umgeleitet")
            a.weiter = (server->adresse() + QStringLiteral("software/anders.sh")).toLatin1();
        else if (fall == u"fremd umgeleitet")
            a.weiter = QStringLiteral("http://localhost:%1%2").arg(QUrl(fremd.adresse()).port()).arg(setup).toLatin1();
        // The server address ends in "/", as the redirect URL built above shows. The same-server
        // redirect target serves identical bytes, so a followed redirect yields Ok with equal
        // data.
        server->pfade[setup] = a;
        server->pfade[QStringLiteral("/software/anders.sh")] = {200, inhalt};
        QString adresse = server->adresse();
        // Binds a free port and closes it again, so nothing listens there and the connection is
        // refused.
        if (fall == u"kein Server") {
            QTcpServer frei;
            QVERIFY(frei.listen(QHostAddress::LocalHost));
            adresse = QStringLiteral("http://127.0.0.1:%1/").arg(frei.serverPort());
            frei.close();
        }
        // Only the silent and the trickling server are to meet the time limits; the
        // others get time enough for a loaded machine.
        const bool zeitgrenzen = fall == u"stumm" || fall == u"troepfelnd";
        // A 1000 ms silence limit and a 2000 ms total limit. A block every 250 ms keeps the
        // silence limit from running out while the total limit does.
        const Ladegrenzen grenzen{grenze, zeitgrenzen ? 1000 : 30000, zeitgrenzen ? 2000 : 60000};
        QList<int> gemeldet;
        // The leading slash of setup is dropped because the address already ends in one.
        const Ladeergebnis e = urlladen(QUrl(adresse + setup.mid(1)), grenzen, [&](int bloecke) { gemeldet << bloecke; });
        QCOMPARE(int(e.art), art);
        QVERIFY2(fehler.isEmpty() ? e.fehler.isEmpty() : e.fehler.contains(fehler), qPrintable(e.fehler));
        QCOMPARE(gemeldet, fortschritt);
        // On failure the partial data may still be kept, but never more than the byte limit.
        if (e.ok())
            QVERIFY(e.daten == inhalt);
        else
            QVERIFY(e.daten.size() <= grenze);
        QCOMPARE(fremd.anfragen, QStringList{});
    }

    // Identical content must leave the file untouched: its modification time, set back by hand,
    // survives a second write of "abc". Different content ("abd") is written.
    void unveraendertNichtNeuGeschrieben()
    {
        const QString pfad = cache + QStringLiteral("Update.exe");
        QVERIFY(QDir().mkpath(cache));
        QVERIFY(dateiaktualisieren(pfad, "abc"));
        const QDateTime alt(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(alt, QFileDevice::FileModificationTime));
        }
        QVERIFY(dateiaktualisieren(pfad, "abc"));
        QCOMPARE(QFileInfo(pfad).lastModified().toUTC(), alt);
        QVERIFY(dateiaktualisieren(pfad, "abd"));
        QCOMPARE(dateiinhaltlesen(pfad), QByteArray("abd"));
        // A folder where the file should go: the write is refused and says so.
        QString fehler;
        // cache is itself a folder, so writing a file at that path fails. The failure is reported
        // through the optional error string.
        QVERIFY(!dateiaktualisieren(cache, "x", &fehler));
        QVERIFY(!fehler.isEmpty());
    }

    // ---- the check at start-up ---------------------------------------------

    void startpruefung_data()
    {
        // meldung says whether the "new version" box is expected, which also decides whether the
        // hidden main window becomes visible.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("neuer") << 200 << neuer << true;
        QTest::newRow("gleich") << 200 << "Kestro*5.10.0*k.sh*1 MB\r\n" << false;
        QTest::newRow("aelter") << 200 << "Kestro*5.9.99*k.sh*1 MB\r\n" << false;
        QTest::newRow("nur das Handheld-Programm neuer") << 200 << "KestroPDA*9.0.0*pda.exe*1 MB\r\n" << false;
        QTest::newRow("Version keine Zahl") << 200 << "Kestro*6.x.0*k.sh*1 MB\r\n" << false;
        // Any Kestro line newer than 5.10.0 counts, not just the first one.
        QTest::newRow("zweite Zeile neuer") << 200 << "Kestro*5.0.0*a*1\r\nKestro*6.0.0*b*1\r\n" << true;
        // A newer product line inside an error page is ignored; only a 200 answer is read as a
        // list.
        QTest::newRow("Fehlerseite mit Produktzeile") << 500 << neuer << false;
        QTest::newRow("keine Liste") << 404 << "<h1>404 Not Found</h1>" << false;
    }
    void startpruefung()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(bool, meldung);
        server->pfade[liste] = {status, text.toLatin1()};
        // One Ok answer is scripted only when the box is expected, so an unexpected box has no
        // answer to take.
        if (meldung)
            meldungstest::starten({antwort::Ok});
        // Hidden first, so the visibility check afterwards shows whether the box brought the main
        // window back.
        rahmen->hide();
        neueversionsuchen(rahmen.get());
        // It returned before the server was even asked.
        QVERIFY(server->anfragen.isEmpty());
        QVERIFY(meldungstest::protokoll().isEmpty());
        // The check runs as a child object named Versionssuche on the main window. QTRY waits
        // until that child is gone, that is, until the check has finished.
        QTRY_VERIFY(!rahmen->findChild<QObject *>(QStringLiteral("Versionssuche")));
        QCOMPARE(server->anfragen, QStringList{liste});
        QCOMPARE(meldungen(), meldung ? QStringList{"Es steht eine neue Version zum Download bereit!|-64|Information"}
                                      : QStringList{});
        QCOMPARE(rahmen->isVisible(), meldung);
        QVERIFY(systemmeldungen().isEmpty());
        // The start-up check keeps no copy of the list in the cache.
        QVERIFY(!QFileInfo::exists(cache + QStringLiteral("versionsliste.dat")));
    }

    void startpruefungOhneAntwort()
    {
        // stumm makes the server accept the request without ever answering. With the start-up
        // limits of 300/600 ms, the check drops the connection, which the server counts in
        // getrennt.
        server->pfade[liste].stumm = true;
        neueversionsuchen(rahmen.get());
        QVERIFY(meldungstest::protokoll().isEmpty());
        QTRY_COMPARE(server->anfragen, QStringList{liste});
        // After the time-out the check gives up, silently.
        QTRY_COMPARE(server->getrennt, 1);
        QVERIFY(!rahmen->findChild<QObject *>(QStringLiteral("Versionssuche")));
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(systemmeldungen().isEmpty());
    }

    // A list that trickles in, a block every 100 ms: never silent for long, but
    // the check gives up at its total limit and says nothing, although the
    // list offers a newer version.
    void startpruefungTroepfelt()
    {
        // 20 * 2048 / 11 = 3723 comment lines of 11 bytes, about 40 KB, stay below the 64 KB
        // limit. At one 2048-byte block per 100 ms they take about 2 s, well past the 600 ms total
        // limit of the start-up check.
        server->pfade[liste] = {200, (neuer + QStringLiteral("Kommentar\r\n").repeated(20 * 2048 / 11)).toLatin1(), -1,
                                100};
        neueversionsuchen(rahmen.get());
        QTRY_VERIFY(!rahmen->findChild<QObject *>(QStringLiteral("Versionssuche")));
        // Until the server would have sent it all.
        QTest::qWait(2500);
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(systemmeldungen().isEmpty());
    }

    // The box about the new version stays open past every limit of the check:
    // nothing of the finished download runs while it is open.
    void startpruefungMeldungBleibtOffen()
    {
        server->pfade[liste] = {200, neuer.toLatin1()};
        // The box stays open 3000 ms, longer than this 2000 ms total limit.
        updategrenzen::startpruefung = {64 * 1024, 1000, 2000};
        meldungstest::starten({antwort::Ok});
        bool ladungweg = false;
        // The callback runs when the box appears. It records whether the Versionssuche child was
        // already gone, meaning the download had finished and was cleaned up before the box
        // opened.
        meldungstest::mitEreignisschleife(3000, [&](const Meldung &) {
            ladungweg = !rahmen->findChild<QObject *>(QStringLiteral("Versionssuche"));
        });
        neueversionsuchen(rahmen.get());
        QTRY_COMPARE(meldungen(), QStringList{"Es steht eine neue Version zum Download bereit!|-64|Information"});
        QVERIFY(ladungweg);
        QTest::qWait(100);
        // Still one entry after the box closed, so no second box came from a limit running out
        // while it was open.
        QCOMPARE(meldungen().size(), 1);
    }

    // ---- the update window -------------------------------------------------

    // Each way the window ends without a setup: what it says, what it asked for.
    void ohneSetup_data()
    {
        // An empty text removes the list from the server, which then answers 404. An empty fall
        // leaves the served files as anbieten set them.
        QTest::addColumn<QString>("text"); // the list; "" = none on the server
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("gesagt");
        QTest::addColumn<QStringList>("angefragt");
        const QString aktuell = QStringLiteral("Das Programm ist auf dem neusten Stand!|-64|Kestro|platziert");
        QTest::newRow("gleiche Version") << "Kestro*5.10.0*kestro-setup.sh*50 KB\r\n" << ""
                                         << QStringList{aktuell} << QStringList{liste};
        QTest::newRow("aeltere Version") << "Kestro*5.9.99*kestro-setup.sh*50 KB\r\n" << ""
                                         << QStringList{aktuell} << QStringList{liste};
        QTest::newRow("keine Liste (404)") << "" << "" << QStringList{keineliste} << QStringList{liste};
        QTest::newRow("nur das Handheld-Programm") << "KestroPDA*9.0.0*pda.exe*1 MB\r\n" << ""
                                                   << QStringList{keineliste} << QStringList{liste};
        QTest::newRow("Version keine Zahl") << "Kestro*5.x.0*kestro-setup.sh*50 KB\r\n" << ""
                                            << QStringList{keineliste} << QStringList{liste};
        // A setup name containing "/" is refused before the setup is requested.
        QTest::newRow("Setup-Name mit Pfad")
            << "Kestro*5.11.0*../kestro-setup.sh*50 KB\r\n" << ""
            << QStringList{"Die Versionsliste nennt keine gültige Setup-Datei. Der Name \"../kestro-setup.sh\" kann "
                           "nicht als Dateiname verwendet werden: er enthält \"/\".|-16|Fehler|frei"}
            << QStringList{liste};
        QTest::newRow("Setup fehlt") << neuer << "kein Setup"
                                     << QStringList{"Das Update konnte nicht heruntergeladen werden.\r\nDer Server "
                                                    "antwortet mit dem Fehler 404 Not Found.|-16|Fehler|frei"}
                                     << QStringList{liste, setup};
        QTest::newRow("Setup abgebrochen") << neuer << "abgebrochen"
                                           << QStringList{"Das Update konnte nicht heruntergeladen werden.\r\nDie "
                                                          "Übertragung brach nach 30000 Bytes ab.|-16|Fehler|frei"}
                                           << QStringList{liste, setup};
        QTest::newRow("Signatur fehlt")
            << neuer << "keine Signatur"
            << QStringList{"Die Signatur des Updates konnte nicht geladen werden.\r\nDer Server antwortet mit dem "
                           "Fehler 404 Not Found.|-16|Fehler|frei"}
            << QStringList{liste, setup, signatur};
        const QString abgebrochen = QStringLiteral(": die Übertragung wurde abgebrochen.");
        // An endless list is cut at the 64 KB limit of updategrenzen::liste.
        QTest::newRow("Liste ohne Ende")
            << neuer << "Liste endlos"
            << QStringList{"Die Versionsliste ist zu groß.\r\nDer Server 127.0.0.1 sendet mehr als 64 KB" + abgebrochen
                           + "\r\nUpdate kann nicht durchgeführt werden!|-16|Fehler|frei"}
            << QStringList{liste};
        QTest::newRow("Liste troepfelt")
            << neuer << "Liste troepfelt"
            << QStringList{"Keine Verbindung zum Update-Server.\r\nDer Server 127.0.0.1 sendet zu langsam: die "
                           "Übertragung dauerte zu lange und wurde abgebrochen.\r\nUpdate kann nicht durchgeführt "
                           "werden!|-16|Fehler|frei"}
            << QStringList{liste};
        QTest::newRow("Setup ohne Ende")
            << neuer << "Setup endlos"
            << QStringList{"Das Update konnte nicht heruntergeladen werden.\r\nDer Server 127.0.0.1 sendet mehr als 1 MB"
                           + abgebrochen + "|-16|Fehler|frei"}
            << QStringList{liste, setup};
        QTest::newRow("Signatur zu gross")
            << neuer << "Signatur zu gross"
            << QStringList{"Die Signatur des Updates konnte nicht geladen werden.\r\nDer Server 127.0.0.1 sendet mehr "
                           "als 4 KB" + abgebrochen + "|-16|Fehler|frei"}
            << QStringList{liste, setup, signatur};
        QTest::newRow("Setup auf anderen Server umgeleitet")
            << neuer << "Setup umgeleitet"
            << QStringList{"Das Update konnte nicht heruntergeladen werden.\r\nDer Server 127.0.0.1 leitet unzulässig "
                           "weiter.|-16|Fehler|frei"}
            << QStringList{liste, setup};
        // %1 is filled in by ohneSetup with the folder path in native separators.
        QTest::newRow("Zwischenspeicher nicht anlegbar")
            << neuer << "Ordner kaputt"
            << QStringList{"Die Versionsliste kann nicht gespeichert werden.\r\nDer Ordner %1 kann nicht angelegt "
                           "werden.|-16|Fehler|frei"}
            << QStringList{liste};
    }
    void ohneSetup()
    {
        QFETCH(QString, text);
        QFETCH(QString, fall);
        QFETCH(QStringList, gesagt);
        QFETCH(QStringList, angefragt);
        if (!text.isEmpty())
            anbieten(text);
        else
            server->pfade.remove(liste);
        Httppeer fremd;
        // fremd is given the setup answer before the row changes it, so a redirect to it would
        // succeed if it were followed; the later check shows it never is. With no list, setup was
        // never served, and value() yields a default answer.
        fremd.pfade[setup] = server->pfade.value(setup);
        if (fall == u"kein Setup") {
            server->pfade.remove(setup);
        } else if (fall == u"abgebrochen") {
            server->pfade[setup].abbruchNach = 30000;
        } else if (fall == u"keine Signatur") {
            server->pfade.remove(signatur);
        } else if (fall == u"Liste endlos") {
            server->pfade[liste].endlos = true;
        } else if (fall == u"Liste troepfelt") {
            // Twenty blocks, one every 100 ms: never silent for long, but longer than the total limit.
            server->pfade[liste].inhalt += QByteArray("Kommentar\r\n").repeated(20 * 2048 / 11);
            server->pfade[liste].tropfenMs = 100;
            // The total limit is cut to 500 ms, below the roughly 2 s the trickling list needs.
            updategrenzen::liste.gesamtMs = 500;
        } else if (fall == u"Setup endlos") {
            server->pfade[setup].endlos = true;
        } else if (fall == u"Signatur zu gross") {
            server->pfade[signatur].inhalt = QByteArray(5000, 's');
        } else if (fall == u"Setup umgeleitet") {
            server->pfade[setup].weiter =
                QStringLiteral("http://localhost:%1%2").arg(QUrl(fremd.adresse()).port()).arg(setup).toLatin1();
        }
        // A plain file named "datei" blocks creating the folder datei/Update beneath it.
        if (fall == u"Ordner kaputt") {
            // A file stands where the folder should be made.
            QVERIFY(QFile(tmp.filePath(QStringLiteral("datei"))).open(QIODevice::WriteOnly));
            updateordnerSetzen(tmp.filePath(QStringLiteral("datei/Update")));
            gesagt[0] = gesagt[0].arg(QDir::toNativeSeparators(tmp.filePath(QStringLiteral("datei/Update/"))));
        }
        // One Ok answer covers the single system box each row expects.
        systemmeldungtest::starten({antwort::Ok});
        updatestarten(rahmen.get());
        QCOMPARE(systemmeldungen(), gesagt);
        QCOMPARE(server->anfragen, angefragt);
        QCOMPARE(fremd.anfragen, QStringList{});
        QCOMPARE(rahmen->Tag, QString());
        QVERIFY(meldungen().isEmpty());
        // Whatever went wrong, no setup and no list remain in the cache, the main window stays
        // open, the program is not ended and the script never runs.
        QVERIFY(!QFileInfo::exists(cache + QStringLiteral("Update.exe")));
        QVERIFY(!QFileInfo::exists(cache + QStringLiteral("versionsliste.dat")));
        QCOMPARE(rahmen->geschlossen, 0);
        QCOMPARE(beendet, 0);
        QVERIFY(!gestartet());
    }

    // The main window reaches the update through the service table; a second
    // "&Update" starts again from the version list.
    void zweitesUpdateFaengtNeuAn()
    {
        // Fills the dienste() table through which the main window reaches the update functions.
        austauschanmelden();
        QVERIFY(dienste().neueversionsuchen);
        anbieten(QStringLiteral("Kestro*5.10.0*kestro-setup.sh*50 KB\r\n"));
        // Two answers for two "up to date" boxes. The list is requested twice, so the second run
        // does not reuse the first run's result.
        systemmeldungtest::starten({antwort::Ok, antwort::Ok});
        dienste().updatestarten(rahmen.get());
        dienste().updatestarten(rahmen.get());
        QCOMPARE(server->anfragen, (QStringList{liste, liste}));
        QCOMPARE(systemmeldungen().size(), 2);
    }

    // A newer version: downloaded byte for byte with its progress, checked,
    // and started once the main window has closed; then the program ends.
    void neueVersionGestartet()
    {
        // The setup arrives at one block per 10 ms, slow enough for the 2 ms observer to catch
        // each progress text.
        anbieten(neuer, 10);
        QStringList texte;
        int stehend = 0; // samples in which the animation stood still
        QTimer beobachter;
        // Records the visible status text each time it differs from the last one recorded; value()
        // on an empty list gives an empty string, so the first text is always taken. It also
        // counts samples where Animation1 was not running.
        connect(&beobachter, &QTimer::timeout, this, [&] {
            if (showcopy *f = updatefenster()) {
                const QString t = f->labelstatus2->isHidden() ? f->lblStatus->text() : f->labelstatus2->text();
                if (texte.value(texte.size() - 1) != t)
                    texte << t;
                stehend += f->Animation1->laeuft() ? 0 : 1;
            }
        });
        beobachter.start(2);
        // updatestarten returns only after the whole run, so the observer is stopped right after
        // it.
        updatestarten(rahmen.get());
        beobachter.stop();
        QCOMPARE(stehend, 0);
        QCOMPARE(texte, (QStringList{"Bitte warten - Download startet", "Lade Versionsinformationen",
                                     "Update wird heruntergeladen!",
                                     "20,48 kByte von 50 KB geladen", "40,96 kByte von 50 KB geladen"}));
        QCOMPARE(server->anfragen, (QStringList{liste, setup, signatur}));
        QVERIFY(dateiinhaltlesen(cache + QStringLiteral("Update.exe")) == setupinhalt());
        // The window was closed once and is hidden, and the end hook was called once; the script
        // then runs on its own.
        QCOMPARE(rahmen->geschlossen, 1);
        QVERIFY(rahmen->isHidden());
        QCOMPARE(beendet, 1);
        QTRY_VERIFY(gestartet());
        QVERIFY(systemmeldungen().isEmpty());
        QVERIFY(meldungen().isEmpty());
    }

    // A setup whose signature does not verify is not started; the program goes on.
    void falscheSignatur_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("grund");
        QTest::newRow("fremder Schluessel") << "fremd" << "Die Signatur des Updates stimmt nicht";
        QTest::newRow("Setup veraendert") << "veraendert" << "Die Signatur des Updates stimmt nicht";
        // With an empty key setting, the setup is refused even though its signature was made by
        // hersteller.
        QTest::newRow("kein Schluessel eingestellt") << "ohne Schluessel" << "Es ist kein Prüfschlüssel";
    }
    void falscheSignatur()
    {
        QFETCH(QString, fall);
        QFETCH(QString, grund);
        anbieten(neuer);
        const Testschluessel fremd;
        if (fall == u"fremd")
            server->pfade[signatur].inhalt = fremd.signieren(setupinhalt());
        else if (fall == u"veraendert")
            server->pfade[setup].inhalt[100] = 'X';
        else
            einstellungen.Schluessel.clear();
        meldungstest::starten({antwort::Ok});
        updatestarten(rahmen.get());
        const QStringList m = meldungen();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].startsWith("Das heruntergeladene Update wird nicht gestartet.\r\n" + grund), qPrintable(m[0]));
        QVERIFY(m[0].endsWith("|-16|Fehler"));
        QCOMPARE(rahmen->geschlossen, 0);
        QVERIFY(rahmen->isVisible());
        QCOMPARE(beendet, 0);
        QCOMPARE(rahmen->Tag, QString());
        // A setup that failed the check is not left in the cache.
        QVERIFY(!QFileInfo::exists(cache + QStringLiteral("Update.exe")));
        // Gives a wrongly started script time to write the marker before the check.
        QTest::qWait(200);
        QVERIFY(!gestartet());
    }

    // The save question while the program closes: "Abbrechen" keeps the program and skips the update.
    void schliessenVorDemStart_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("start");
        QTest::newRow("Abbrechen") << int(antwort::Abbrechen) << false;
        // Nein closes without saving, so the update goes on; Abbrechen refuses the close, and the
        // program neither ends nor starts the setup.
        QTest::newRow("Nein") << int(antwort::Nein) << true;
    }
    void schliessenVorDemStart()
    {
        QFETCH(int, antwort);
        QFETCH(bool, start);
        anbieten(neuer);
        rahmen->speicherfrage = true;
        meldungstest::starten({antwort});
        updatestarten(rahmen.get());
        // The save question is the only box in both rows.
        QCOMPARE(meldungen(), QStringList{"jetzt speichern?|-35|Sicherheitsabfrage"});
        QCOMPARE(rahmen->geschlossen, start ? 1 : 0);
        QCOMPARE(beendet, start ? 1 : 0);
        if (start)
            QTRY_VERIFY(gestartet());
        QTest::qWait(200);
        QCOMPARE(gestartet(), start);
    }

    // Cancelling during the download: "Ja" ends it without a setup, "Nein" lets
    // it go on; also when the question stays open while the download ends and
    // past every time-out of it.
    void abbrechenWaehrendDownload_data()
    {
        // offenMs > 0 keeps the cancel question open 3000 ms with an event loop, longer than the
        // 2000 ms total limit set for the setup in that case.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("bild"); // pressed through the picture on the button
        QTest::addColumn<int>("offenMs"); // how long the question stays open; 0: answered at once
        QTest::newRow("Ja") << int(antwort::Ja) << false << 0;
        QTest::newRow("Ja ueber das Bild") << int(antwort::Ja) << true << 0;
        QTest::newRow("Nein") << int(antwort::Nein) << false << 0;
        QTest::newRow("Ja, Frage bleibt offen") << int(antwort::Ja) << false << 3000;
        QTest::newRow("Nein, Frage bleibt offen") << int(antwort::Nein) << false << 3000;
    }
    void abbrechenWaehrendDownload()
    {
        QFETCH(int, antwort);
        QFETCH(bool, bild);
        QFETCH(int, offenMs);
        // 20 ms per block leaves time for the click while the setup is still loading.
        anbieten(neuer, 20);
        systemmeldungtest::starten({antwort});
        bool offen = false;
        if (offenMs > 0) {
            updategrenzen::setup = {1024 * 1024, 1000, 2000};
            meldungstest::mitEreignisschleife(offenMs, [&](const Meldung &) { offen = true; });
        }
        QTimer druecker;
        // Clicks once the status shows a progress text containing "kByte", that is, once the setup
        // download is under way. The click goes through either the cancel button or the picture on
        // it.
        connect(&druecker, &QTimer::timeout, this, [&] {
            showcopy *f = updatefenster();
            if (!f || !f->labelstatus2->text().contains(QStringLiteral("kByte")))
                return;
            druecker.stop();
            if (bild)
                QTest::mouseClick(f->Picture1, Qt::LeftButton);
            else
                f->Abbruch->click();
        });
        druecker.start(2);
        updatestarten(rahmen.get());
        // The question's callback ran only in the rows that keep it open.
        QCOMPARE(offen, offenMs > 0);
        QCOMPARE(systemmeldungen(), QStringList{"Download wirklich abbrechen?|-292|Download|platziert"});
        // After Nein the download finishes and the setup runs. After Ja only the list and the
        // setup were requested, so the signature is never loaded and nothing is left in the cache.
        const bool weiter = antwort == antwort::Nein;
        QCOMPARE(QFileInfo::exists(cache + QStringLiteral("Update.exe")), weiter);
        QCOMPARE(beendet, weiter ? 1 : 0);
        QCOMPARE(rahmen->Tag, QString());
        QVERIFY(meldungen().isEmpty());
        if (weiter)
            QTRY_VERIFY(gestartet());
        else
            QCOMPARE(server->anfragen, (QStringList{liste, setup}));
    }

    // The list request never gets an answer, and Abbruch is clicked once the server has seen it
    // and the window exists. After Ja the connection is dropped, which the server counts in
    // getrennt.
    void abbrechenWaehrendListe()
    {
        server->pfade[liste].stumm = true;
        systemmeldungtest::starten({antwort::Ja});
        QTimer druecker;
        connect(&druecker, &QTimer::timeout, this, [&] {
            if (server->anfragen.isEmpty() || !updatefenster())
                return;
            druecker.stop();
            updatefenster()->Abbruch->click();
        });
        druecker.start(2);
        updatestarten(rahmen.get());
        QCOMPARE(systemmeldungen(), QStringList{"Download wirklich abbrechen?|-292|Download|platziert"});
        QCOMPARE(rahmen->Tag, QString());
        QTRY_COMPARE(server->getrennt, 1);
        QVERIFY(meldungen().isEmpty());
    }
};

// Creates the application object and runs the private slots in order, each data-driven slot once
// per row, with init and cleanup around each.
QTEST_MAIN(TstUpdate)
#include "tst_update.moc"
