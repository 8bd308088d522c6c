// A folder's lock judged by the lock files this copy holds and by whether a
// copy holds a lock file at all, not by the process id in it alone: another
// copy in a process namespace of its own writes the same one, and a copy
// restarted there finds its dead predecessor's lock naming it. Where nobody
// holds a lock, its process tells whether its copy may still run.
#include "core/meldung.h"
#include "core/ordnersperre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using Stand = Ordnersperre::Stand;

namespace {

struct Box {
    QString text;
    qint32 stil;
    QString titel;
};

// Records the boxes and gives them the answer antwort.
Sperrmeldung aufzeichnen(QList<Box> &boxen, qint32 antwort)
{
    return [&boxen, antwort](const QString &text, qint32 stil, const QString &titel) {
        boxen.append({text, stil, titel});
        return antwort;
    };
}

QByteArray inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString letzteZeile(Sperranlass anlass)
{
    return anlass == Sperranlass::Start ? QStringLiteral("Kestro trotzdem starten?")
                                        : QStringLiteral("Dieses Datenverzeichnis trotzdem verwenden?");
}

} // namespace

class TstOrdnersperre : public QObject {
    Q_OBJECT

private slots:
    void eigeneSperre_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<Stand>("erwartet");
        QTest::newRow("die gehaltene Datei, der Ordner unter zweitem Namen")
            << QStringLiteral("eigene") << Stand::Schongehalten;
        QTest::newRow("eine andere Datei mit den Angaben dieses Prozesses, gehalten")
            << QStringLiteral("gehalten") << Stand::Besetzt;
        QTest::newRow("eine andere Datei mit den Angaben dieses Prozesses, von niemandem gehalten")
            << QStringLiteral("frei") << Stand::Neu;
    }
    void eigeneSperre()
    {
        QFETCH(QString, fall);
        QFETCH(Stand, erwartet);
        QTemporaryDir t;
        QVERIFY(QDir(t.path()).mkdir(QStringLiteral("Daten")));
        QStringList boxen;
        const Sperrmeldung melden = [&boxen](const QString &text, qint32, const QString &) {
            boxen << text;
            return antwort::Ok;
        };
        const QString daten = t.filePath(QStringLiteral("Daten/"));
        Ordnersperre erste = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, melden);
        QCOMPARE(erste.stand, Stand::Neu);
        sperrehalten(Sperrort::Datenverzeichnis, std::move(erste));
        const auto loslassen = qScopeGuard([] { sperrehalten(Sperrort::Datenverzeichnis, {}); });

        const QString zweiter = t.filePath(QStringLiteral("zweiter/"));
        const QString kopie = zweiter + QStringLiteral("kestro-daten.lock");
        int halter = -1;
        const auto schliessen = qScopeGuard([&halter] {
            if (halter >= 0)
                ::close(halter);
        });
        if (fall == u"eigene") {
            QVERIFY(QFile::link(t.filePath(QStringLiteral("Daten")), t.filePath(QStringLiteral("zweiter"))));
        } else {
            QVERIFY(QDir(t.path()).mkdir(QStringLiteral("zweiter")));
            QVERIFY(QFile::copy(daten + QStringLiteral("kestro-daten.lock"), kopie));
            // Held as the other copy's QLockFile holds its file.
            if (fall == u"gehalten") {
                halter = ::open(QFile::encodeName(kopie).constData(), O_RDWR | O_CLOEXEC);
                QVERIFY(halter >= 0);
                QCOMPARE(::flock(halter, LOCK_EX | LOCK_NB), 0);
            }
        }
        const Ordnersperre s = ordnersperren(Sperrort::Datenverzeichnis, zweiter, Sperranlass::Start, melden);
        QCOMPARE(s.stand, erwartet);
        QCOMPARE(boxen.size(), erwartet == Stand::Besetzt ? 1 : 0);
        if (erwartet == Stand::Besetzt)
            QVERIFY(boxen[0].startsWith(QStringLiteral("Kestro ist mit diesem Datenverzeichnis bereits geöffnet")));
        if (erwartet == Stand::Neu)
            QVERIFY(s.datei && s.datei->isLocked());
    }

    // A lock of this computer that nobody holds, by what became of the
    // process it names: one that ended, or whose number another program has
    // taken since, is a dead copy's and goes without a word. One that still
    // runs the program that made the lock may use the folder by another path,
    // whose file locks do not meet ours: asked about, "Nein" the default and
    // the lock left as it is.
    void prozessDerSperre_data()
    {
        QTest::addColumn<QString>("prozess");
        QTest::addColumn<QByteArray>("programm");
        QTest::addColumn<Sperranlass>("anlass");
        QTest::addColumn<qint32>("antwort");
        QTest::addColumn<Stand>("erwartet");
        QTest::newRow("beendet") << QStringLiteral("beendet") << QByteArray("sleep") << Sperranlass::Start
                                 << antwort::Ok << Stand::Neu;
        QTest::newRow("Nummer eines anderen Programms") << QStringLiteral("laeuft") << QByteArray("kestro")
                                                        << Sperranlass::Start << antwort::Ok << Stand::Neu;
        QTest::newRow("läuft, Nein") << QStringLiteral("laeuft") << QByteArray("sleep") << Sperranlass::Start
                                     << antwort::Nein << Stand::Besetzt;
        QTest::newRow("läuft, Wechsel, Ja") << QStringLiteral("laeuft") << QByteArray("sleep")
                                            << Sperranlass::Wechsel << antwort::Ja << Stand::Neu;
    }
    void prozessDerSperre()
    {
        QFETCH(QString, prozess);
        QFETCH(QByteArray, programm);
        QFETCH(Sperranlass, anlass);
        QFETCH(qint32, antwort);
        QFETCH(Stand, erwartet);
        QProcess p;
        p.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(p.waitForStarted());
        const auto beenden = qScopeGuard([&p] {
            p.kill();
            p.waitForFinished();
        });
        const qint64 nummer = p.processId();
        if (prozess == u"beendet") {
            p.kill();
            QVERIFY(p.waitForFinished());
        }
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::number(nummer) + '\n' + programm + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
                    + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
        }
        const QByteArray vorher = inhalt(datei);
        QList<Box> boxen;
        const Ordnersperre s =
            ordnersperren(Sperrort::Datenverzeichnis, daten, anlass, aufzeichnen(boxen, antwort));
        QCOMPARE(s.stand, erwartet);
        if (prozess == u"beendet" || programm == "kestro") {
            QCOMPARE(boxen.size(), 0);
            QVERIFY(s.datei && s.datei->isLocked());
            return;
        }
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].text.startsWith(
            QStringLiteral("Die Sperrdatei dieses Datenverzeichnisses\r\n") + datei
            + QStringLiteral("\r\nnennt das Kestro mit der Prozessnummer ") + QString::number(nummer)
            + QStringLiteral(", das auf diesem Computer läuft.")));
        QVERIFY(boxen[0].text.endsWith(letzteZeile(anlass)));
        QCOMPARE(boxen[0].stil, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter,
                                             anlass == Sperranlass::Start ? Lage::Bildschirmmitte
                                                                          : Lage::UeberBesitzer));
        QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        if (erwartet == Stand::Besetzt)
            QCOMPARE(inhalt(datei), vorher);
        else
            QVERIFY(s.datei && s.datei->isLocked());
    }

    // Something other than a file in the lock's place (made by hand, or left
    // by a copy of a backup): no lock can be made there. The teacher is told
    // what stands there and asked whether to go on without a lock; "Nein",
    // the default, leaves it.
    void etwasAnDerStelle_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<Sperranlass>("anlass");
        QTest::addColumn<qint32>("antwort");
        QTest::addColumn<QString>("was");
        QTest::newRow("Ordner, Nein") << QStringLiteral("ordner") << Sperranlass::Start << antwort::Nein
                                      << QStringLiteral("ein Ordner");
        QTest::newRow("Ordner, Wechsel, Ja") << QStringLiteral("ordner") << Sperranlass::Wechsel << antwort::Ja
                                             << QStringLiteral("ein Ordner");
        QTest::newRow("Verweis ins Leere, Nein") << QStringLiteral("verweis") << Sperranlass::Start << antwort::Nein
                                                 << QStringLiteral("ein symbolischer Verweis");
    }
    void etwasAnDerStelle()
    {
        QFETCH(QString, art);
        QFETCH(Sperranlass, anlass);
        QFETCH(qint32, antwort);
        QFETCH(QString, was);
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        if (art == u"ordner")
            QVERIFY(QDir(t.path()).mkdir(QStringLiteral("kestro-daten.lock")));
        else
            QVERIFY(QFile::link(daten + QStringLiteral("nirgends"), datei));
        QList<Box> boxen;
        const Ordnersperre s =
            ordnersperren(Sperrort::Datenverzeichnis, daten, anlass, aufzeichnen(boxen, antwort));
        QCOMPARE(s.stand, antwort == antwort::Ja ? Stand::Ungeschuetzt : Stand::Besetzt);
        QVERIFY(!s.datei);
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].text.startsWith(QStringLiteral("Kestro kann das Datenverzeichnis nicht sperren:\r\n") + daten
                                         + QStringLiteral("\r\nDie Sperrdatei\r\n") + datei
                                         + QStringLiteral("\r\nkann nicht angelegt werden: An ihrer Stelle steht ")
                                         + was + QStringLiteral(".\r\n\r\n")));
        QCOMPARE(boxen[0].stil, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter,
                                             anlass == Sperranlass::Start ? Lage::Bildschirmmitte
                                                                          : Lage::UeberBesitzer));
        QCOMPARE(boxen[0].titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(QFileInfo(datei).isDir(), art == u"ordner");
        QCOMPARE(QFileInfo(datei).isSymLink(), art == u"verweis");
    }
};

QTEST_GUILESS_MAIN(TstOrdnersperre)
#include "tst_ordnersperre.moc"
