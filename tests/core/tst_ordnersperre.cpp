// A folder's lock judged by the lock files this copy holds and by whether a
// copy holds a lock file at all, not by the process id in it alone: another
// copy in a process namespace of its own writes the same one, and a copy
// restarted there finds its dead predecessor's lock naming it. Where nobody
// holds a lock, its process tells whether its copy may still run.
#include "core/meldung.h"
#include "core/ordnersperre.h"
#include "core/sperrhalter.h"
#include "tests/hilfen/pipewache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

using Stand = Ordnersperre::Stand;

namespace {

struct Box {
    QString text;
    qint32 stil;
    QString titel;
};

// The notice that another program kept welche, the lock file datei of the
// data folder daten, held for seconds.
QString gehaltenText(const QString &daten, const char *welche, const QString &datei, Sperranlass anlass)
{
    return QStringLiteral("Kestro kann das Datenverzeichnis nicht sperren:\r\n") + daten
           + QStringLiteral("\r\nEin anderes Programm hielt ") + QString::fromUtf8(welche) + QStringLiteral("\r\n")
           + datei
           + QStringLiteral("\r\nmehrere Sekunden lang gesperrt.\r\n\r\nOhne Sperre bliebe ein zweites "
                            "Kestro mit diesem Datenverzeichnis\r\nunbemerkt, und zwei Kestro könnten "
                            "dieselben Bücher bearbeiten.\r\n")
           + (anlass == Sperranlass::Start
                  ? QStringLiteral("Kestro wird deshalb beendet.\r\nBitte starten Sie Kestro noch einmal.")
                  : QStringLiteral("Das bisherige Datenverzeichnis bleibt deshalb eingestellt.\r\nBitte "
                                   "wählen Sie dieses Verzeichnis noch einmal."));
}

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

// Whether a process holds the lock file, as flock -n asks.
bool gehalten(const QString &sperrdatei)
{
    const int fd = ::open(QFile::encodeName(sperrdatei).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !frei;
}

QString letzteZeile(Sperranlass anlass)
{
    return anlass == Sperranlass::Start ? QStringLiteral("Kestro trotzdem starten?")
                                        : QStringLiteral("Dieses Datenverzeichnis trotzdem verwenden?");
}

// A lock file as QLockFile writes it on this computer for the process prozess of programm.
QByteArray hiesigeSperre(qint64 prozess, const QByteArray &programm)
{
    return QByteArray::number(prozess) + '\n' + programm + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
           + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// Dates a lock file back to 14.03.2025, 08:12: made long before the moment in
// which a lock that nobody holds counts as one still being made.
void fruehdatieren(const QString &datei)
{
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.setFileTime(QDateTime(QDate(2025, 3, 14), QTime(8, 12)), QFileDevice::FileModificationTime));
}

// The notice of a lock that nobody holds yet, made a moment ago, whose lines
// can be read. It says what a later try does where the copy that made the
// lock has ended: it takes the lock over without a question.
QString ebenangelegt(const QString &datei, Sperranlass anlass)
{
    return QStringLiteral("Die Sperrdatei dieses Datenverzeichnisses\r\n") + datei
           + QStringLiteral("\r\nwurde eben erst angelegt: Vielleicht startet gerade ein Kestro mit\r\ndiesem "
                            "Datenverzeichnis. ")
           + (anlass == Sperranlass::Start
                  ? QStringLiteral("Kestro wird deshalb beendet.\r\nBitte starten Sie Kestro in einigen Sekunden noch "
                                   "einmal: Ist das Kestro,\r\ndas die Sperrdatei angelegt hat, dann beendet, wird "
                                   "die Sperre ohne\r\nRückfrage übernommen.")
                  : QStringLiteral("Das bisherige Datenverzeichnis bleibt deshalb eingestellt.\r\nBitte wählen Sie "
                                   "dieses Verzeichnis in einigen Sekunden noch einmal: Ist\r\ndas Kestro, das die "
                                   "Sperrdatei angelegt hat, dann beendet, wird die\r\nSperre ohne Rückfrage "
                                   "übernommen."));
}

// A /proc made up by the test, standing in for the real one wherever it holds
// an entry (tests/hilfen/dateisperrenhaken.cpp, preloaded): a process of
// another user, a mount table, a list of locks.
class ErfundenesProc {
public:
    ErfundenesProc()
    {
        // Readable to all: a look with another file-system identity reads it too.
        QFile::setPermissions(m_ordner.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                   | QFile::ExeOther);
        qputenv("KESTRO_PROC", QFile::encodeName(m_ordner.path()));
    }
    ~ErfundenesProc() { qunsetenv("KESTRO_PROC"); }
    ErfundenesProc(const ErfundenesProc &) = delete;
    ErfundenesProc &operator=(const ErfundenesProc &) = delete;
    // Whether it stands in for /proc: false where the test program was started without the shim.
    bool wirkt()
    {
        schreiben(QStringLiteral("kestro-probe"), "ja");
        QFile f(QStringLiteral("/proc/kestro-probe"));
        return f.open(QIODevice::ReadOnly) && f.readAll() == "ja";
    }
    // The entry eintrag ("locks", "42/stat") with inhalt.
    void schreiben(const QString &eintrag, const QByteArray &inhalt)
    {
        QDir().mkpath(QFileInfo(m_ordner.filePath(eintrag)).path());
        QFile f(m_ordner.filePath(eintrag));
        if (f.open(QIODevice::WriteOnly))
            f.write(inhalt);
    }

private:
    QTemporaryDir m_ordner;
};

// The mount a file lies on, as statx numbers it; 0 where it cannot tell.
quint64 einhaengungvon(const QString &pfad)
{
    struct statx sx;
    if (::statx(AT_FDCWD, QFile::encodeName(pfad).constData(), 0, STATX_MNT_ID, &sx) != 0
        || !(sx.stx_mask & STATX_MNT_ID))
        return 0;
    return sx.stx_mnt_id;
}

// A mount table's line for the mount numbered nummer: on device geraet
// ("0:40"), of the file system typ.
QByteArray einhaengezeile(quint64 nummer, const QByteArray &geraet, const QByteArray &typ)
{
    return QByteArray::number(nummer) + " 1 " + geraet + " / /tmp rw,relatime shared:1 - " + typ + " quelle rw\n";
}

// While it lives, this thread opens files as a user that may not open a
// file of mode 0: this one, or for root, whom modes do not stop, root without
// the capabilities that override them. It stays the owner of its folders, so
// it still reaches a temporary folder inside one only root may enter.
class OhneLeserecht {
public:
    OhneLeserecht()
    {
        if (m_root)
            uebergehen(false);
    }
    ~OhneLeserecht()
    {
        if (m_root)
            uebergehen(true);
    }
    OhneLeserecht(const OhneLeserecht &) = delete;
    OhneLeserecht &operator=(const OhneLeserecht &) = delete;

private:
    // Whether modes are overridden, for this thread alone (the raw system
    // call: capabilities belong to a thread).
    static void uebergehen(bool ja)
    {
        __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct daten[2]{};
        QVERIFY(::syscall(SYS_capget, &kopf, daten) == 0);
        constexpr quint32 rechte = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        daten[0].effective = ja ? daten[0].effective | (daten[0].permitted & rechte) : daten[0].effective & ~rechte;
        QVERIFY(::syscall(SYS_capset, &kopf, daten) == 0);
    }
    bool m_root = ::geteuid() == 0;
};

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
            fruehdatieren(kopie);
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
            QVERIFY(s.datei && gehalten(s.datei->pfad()));
    }

    // A lock of this computer that nobody holds, by what became of the
    // process it names: one that ended, or whose number another program has
    // taken since, is a dead copy's and goes without a word. One that still
    // runs the program that made the lock may use the folder by another path,
    // whose file locks do not meet ours: asked about, "Nein" the default and
    // the lock left as it is. Either only once it is no longer new: a copy
    // writes its lines before it waits for its file lock, so a lock made a
    // moment ago may be a copy's that is starting, whatever its process
    // looks like from here (a process of another namespace is not seen). That
    // ends the start (or keeps the old data folder) with a notice that says
    // so, and leaves the lock as it is.
    void prozessDerSperre_data()
    {
        QTest::addColumn<QString>("prozess");
        QTest::addColumn<QByteArray>("programm");
        QTest::addColumn<bool>("eben"); // the lock made a moment ago
        QTest::addColumn<Sperranlass>("anlass");
        QTest::addColumn<qint32>("antwort");
        QTest::addColumn<Stand>("erwartet");
        QTest::newRow("beendet") << QStringLiteral("beendet") << QByteArray("sleep") << false << Sperranlass::Start
                                 << antwort::Ok << Stand::Neu;
        QTest::newRow("Nummer eines anderen Programms") << QStringLiteral("laeuft") << QByteArray("kestro") << false
                                                        << Sperranlass::Start << antwort::Ok << Stand::Neu;
        QTest::newRow("läuft, Nein") << QStringLiteral("laeuft") << QByteArray("sleep") << false << Sperranlass::Start
                                     << antwort::Nein << Stand::Besetzt;
        QTest::newRow("läuft, Wechsel, Ja") << QStringLiteral("laeuft") << QByteArray("sleep") << false
                                            << Sperranlass::Wechsel << antwort::Ja << Stand::Neu;
        QTest::newRow("eben angelegt, läuft") << QStringLiteral("laeuft") << QByteArray("sleep") << true
                                              << Sperranlass::Start << antwort::Ja << Stand::Besetzt;
        QTest::newRow("eben angelegt, beendet, Wechsel") << QStringLiteral("beendet") << QByteArray("sleep") << true
                                                         << Sperranlass::Wechsel << antwort::Ja << Stand::Besetzt;
    }
    void prozessDerSperre()
    {
        QFETCH(QString, prozess);
        QFETCH(QByteArray, programm);
        QFETCH(bool, eben);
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
        if (!eben)
            fruehdatieren(datei);
        const QByteArray vorher = inhalt(datei);
        QList<Box> boxen;
        const Ordnersperre s =
            ordnersperren(Sperrort::Datenverzeichnis, daten, anlass, aufzeichnen(boxen, antwort));
        QCOMPARE(s.stand, erwartet);
        if (eben) {
            QCOMPARE(boxen.size(), 1);
            QCOMPARE(boxen[0].text, ebenangelegt(datei, anlass));
            QCOMPARE(boxen[0].stil, meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster,
                                                 anlass == Sperranlass::Start ? Lage::Bildschirmmitte
                                                                              : Lage::UeberBesitzer));
            QCOMPARE(boxen[0].titel, QStringLiteral("Hinweis"));
            QCOMPARE(inhalt(datei), vorher);
            return;
        }
        if (prozess == u"beendet" || programm == "kestro") {
            QCOMPARE(boxen.size(), 0);
            QVERIFY(s.datei && gehalten(datei));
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
            QVERIFY(s.datei && gehalten(datei));
    }

    // A lock's age is told by the folder's own time, which on a share is its
    // server's and may be far from this computer's clock (here made to run
    // ahead or behind, tests/hilfen/dateisperrenhaken.cpp). A lock written a
    // moment ago by the folder's time is new however far off this computer's
    // clock is; one dated a minute before or after it is not, and is judged
    // by its process: a dead copy's is taken over without a word, a running
    // one's asked about ("Nein").
    void uhrDesOrdners_data()
    {
        QTest::addColumn<int>("uhr");     // seconds this computer's clock runs ahead of the folder's
        QTest::addColumn<int>("datiert"); // the lock's time in seconds from the folder's now
        QTest::addColumn<bool>("laeuft"); // its process runs
        QTest::addColumn<QString>("box"); // "eben", "anderer Pfad"; "": none
        QTest::newRow("Uhr eine Stunde vor, eben angelegt, läuft") << 3600 << 0 << true << "eben";
        QTest::newRow("Uhr eine Minute nach, eben angelegt, beendet") << -60 << 0 << false << "eben";
        QTest::newRow("Uhr eine Minute nach, eine Minute alt, beendet") << -60 << -60 << false << "";
        QTest::newRow("Uhr eine Minute vor, eine Minute voraus datiert, läuft")
            << 60 << 60 << true << "anderer Pfad";
        QTest::newRow("eine Minute voraus datiert, beendet") << 0 << 60 << false << "";
    }
    void uhrDesOrdners()
    {
        QFETCH(int, uhr);
        QFETCH(int, datiert);
        QFETCH(bool, laeuft);
        QFETCH(QString, box);
        const qint64 vorher = QDateTime::currentSecsSinceEpoch();
        qputenv("KESTRO_UHR_VERSATZ", QByteArray::number(3600));
        const qint64 versetzt = QDateTime::currentSecsSinceEpoch();
        qunsetenv("KESTRO_UHR_VERSATZ");
        if (versetzt - vorher < 3000)
            QSKIP("Ohne tests/hilfen/dateisperrenhaken.cpp (LD_PRELOAD) gestartet.");
        QProcess p;
        p.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(p.waitForStarted());
        const auto beenden = qScopeGuard([&p] {
            p.kill();
            p.waitForFinished();
        });
        const qint64 nummer = p.processId();
        if (!laeuft) {
            p.kill();
            QVERIFY(p.waitForFinished());
        }
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(hiesigeSperre(nummer, "sleep"));
            QVERIFY(f.flush());
            // By the folder's time: the kernel's, as this computer's clock is before it is set off.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(datiert), QFileDevice::FileModificationTime));
        }
        const QByteArray zeilen = inhalt(datei);
        QList<Box> boxen;
        Ordnersperre s;
        {
            qputenv("KESTRO_UHR_VERSATZ", QByteArray::number(uhr));
            const auto zurueck = qScopeGuard([] { qunsetenv("KESTRO_UHR_VERSATZ"); });
            s = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, aufzeichnen(boxen, antwort::Nein));
        }
        // The file written to ask the folder's time has gone again.
        QCOMPARE(QDir(daten).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("kestro-daten.lock")});
        if (box.isEmpty()) {
            QCOMPARE(boxen.size(), 0);
            QCOMPARE(s.stand, Stand::Neu);
            QVERIFY(s.datei && gehalten(datei));
            return;
        }
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(s.stand, Stand::Besetzt);
        if (box == u"eben")
            QCOMPARE(boxen[0].text, ebenangelegt(datei, Sperranlass::Start));
        else
            QVERIFY(boxen[0].text.startsWith(QStringLiteral("Die Sperrdatei dieses Datenverzeichnisses\r\n") + datei
                                             + QStringLiteral("\r\nnennt das Kestro mit der Prozessnummer ")
                                             + QString::number(nummer)));
        QCOMPARE(inhalt(datei), zeilen);
    }

    // Something other than a file in the lock's place (made by hand, or left
    // by a copy of a backup): no lock can be made there. The teacher is told
    // what stands there and asked whether to go on without a lock; "Nein",
    // the default, leaves it. A named pipe or a device there is never opened:
    // an open of a pipe waits for a writer, and the start would hang.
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
        const QString besondere = QStringLiteral("eine besondere Datei (keine gewöhnliche Datei)");
        QTest::newRow("benannte Pipe, Nein") << QStringLiteral("pipe") << Sperranlass::Start << antwort::Nein
                                             << besondere;
        QTest::newRow("benannte Pipe, Wechsel, Ja") << QStringLiteral("pipe") << Sperranlass::Wechsel << antwort::Ja
                                                    << besondere;
        QTest::newRow("Gerätedatei, Nein") << QStringLiteral("geraet") << Sperranlass::Start << antwort::Nein
                                           << besondere;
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
        std::optional<Pipewache> pipe;
        if (art == u"ordner") {
            QVERIFY(QDir(t.path()).mkdir(QStringLiteral("kestro-daten.lock")));
        } else if (art == u"verweis") {
            QVERIFY(QFile::link(daten + QStringLiteral("nirgends"), datei));
        } else if (art == u"pipe") {
            pipe.emplace(datei, std::chrono::seconds(10));
            QVERIFY(pipe->angelegt());
        } else if (::mknod(QFile::encodeName(datei).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QSKIP("Hier kann keine Gerätedatei angelegt werden (nur mit CAP_MKNOD).");
        }
        struct stat vorher;
        QCOMPARE(::lstat(QFile::encodeName(datei).constData(), &vorher), 0);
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
        if (pipe)
            QVERIFY2(!pipe->geweckt(), "Die Pipe an der Stelle der Sperrdatei wurde geöffnet.");
        struct stat nachher;
        QCOMPARE(::lstat(QFile::encodeName(datei).constData(), &nachher), 0);
        QCOMPARE(nachher.st_ino, vorher.st_ino);
        QCOMPARE(nachher.st_mode, vorher.st_mode);
    }

    // The mount's device as the kernel's list of locks names a file by it,
    // from the mount's line in /proc/self/mountinfo (a btrfs subvolume's own
    // device, which stat gives, differs from it), and its file system. A
    // line the kernel does not write so (a field missing, a number with a
    // sign or a leading zero) names no mount.
    void einhaengung_data()
    {
        QTest::addColumn<QByteArray>("mountinfo");
        QTest::addColumn<quint64>("nummer");
        QTest::addColumn<std::optional<Einhaengung>>("erwartet");
        const QByteArray liste = "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
                                 "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
                                 "67 27 0:40 /@home /home rw,relatime shared:31 - btrfs /dev/loop0 rw,subvol=/@home\n"
                                 "68 67 259:1048575 / /mnt/mit\\040Leerzeichen rw - xfs /dev/nvme0n1p9 rw\n"
                                 "70 27 0:55 / /home/lehrer/Freigabe rw,nosuid,nodev master:4 propagate_from:2 - "
                                 "fuse.bindfs /srv/freigabe rw,user_id=0,group_id=0,allow_other\n";
        const auto mit = [](uint haupt, uint neben, const char *typ) {
            return std::optional<Einhaengung>(Einhaengung{makedev(haupt, neben), typ});
        };
        const std::optional<Einhaengung> keine;
        QTest::newRow("ext4") << liste << quint64(27) << mit(254, 0, "ext4");
        QTest::newRow("btrfs-Subvolume") << liste << quint64(67) << mit(0, 40, "btrfs");
        QTest::newRow("große Nummern, Leerzeichen im Pfad") << liste << quint64(68) << mit(259, 1048575, "xfs");
        QTest::newRow("FUSE-Sicht, zwei freie Felder") << liste << quint64(70) << mit(0, 55, "fuse.bindfs");
        QTest::newRow("nur als Elternteil genannt") << liste.left(liste.indexOf("68 ")) << quint64(1) << keine;
        QTest::newRow("keine Zeile") << liste << quint64(6) << keine;
        QTest::newRow("beschädigte Zeile")
            << QByteArray("67 27 0-40 / /home rw - btrfs x rw\n") << quint64(67) << keine;
        QTest::newRow("leer") << QByteArray() << quint64(0) << keine;
        QTest::newRow("nur drei Felder") << QByteArray("27 1 254:0\n") << quint64(27) << keine;
        QTest::newRow("ohne Trennstrich") << QByteArray("27 1 254:0 / / rw ext4 /dev/vda rw\n") << quint64(27) << keine;
        QTest::newRow("Trennstrich ohne die drei Felder danach")
            << QByteArray("27 1 254:0 / / rw - ext4\n") << quint64(27) << keine;
        QTest::newRow("Nummer mit Vorzeichen")
            << QByteArray("+27 1 254:0 / / rw - ext4 /dev/vda rw\n") << quint64(27) << keine;
        QTest::newRow("Nummer mit führender Null")
            << QByteArray("027 1 254:0 / / rw - ext4 /dev/vda rw\n") << quint64(27) << keine;
        QTest::newRow("Gerätenummer mit führender Null")
            << QByteArray("27 1 254:00 / / rw - ext4 /dev/vda rw\n") << quint64(27) << keine;
        QTest::newRow("doppeltes Leerzeichen")
            << QByteArray("27 1 254:0 /  / rw - ext4 /dev/vda rw\n") << quint64(27) << keine;
        // A mount made without a device name has an empty source.
        QTest::newRow("ohne Quelle") << QByteArray("28 27 0:30 / /run rw,nosuid - tmpfs  rw,mode=755\n")
                                     << quint64(28) << mit(0, 30, "tmpfs");
        QTest::newRow("ohne Quelle und ohne Optionen")
            << QByteArray("28 27 0:30 / /run rw - tmpfs  \n") << quint64(28) << keine;
        QTest::newRow("ein Feld zu viel hinter dem Trennstrich")
            << QByteArray("27 1 254:0 / / rw - ext4 /dev/vda rw mehr\n") << quint64(27) << keine;
    }
    void einhaengung()
    {
        QFETCH(QByteArray, mountinfo);
        QFETCH(quint64, nummer);
        QFETCH(std::optional<Einhaengung>, erwartet);
        QCOMPARE(::einhaengung(mountinfo, nummer), erwartet);
    }

    // Whether a copy of this computer holds a lock file, from the kernel's
    // list of locks, as for a file this user cannot open: a lock listed under
    // the device stat gives, or under its mount's device (a btrfs subvolume
    // has one of its own), is held; a lock still waiting is not. Where the
    // list names none, nobody holds it only on a mount that keeps the locks
    // of its files itself: not on a FUSE view or another stacked mount (a
    // lock taken on the file system below shows under that one), nor where
    // the mount cannot be found. The mount table and the list are made up
    // where a row says so.
    void sperrliste_data()
    {
        QTest::addColumn<QByteArray>("typ");   // the mount's file system; "": the real mount table, "-": none
        QTest::addColumn<QByteArray>("liste"); // the list of locks, "%1" the file's inode; "": the real one
        QTest::addColumn<bool>("halten");      // a second descriptor holds the lock file
        QTest::addColumn<Halter>("erwartet");
        QTest::newRow("von niemandem gehalten") << QByteArray() << QByteArray() << false << Halter::Nein;
        QTest::newRow("gehalten") << QByteArray() << QByteArray() << true << Halter::Ja;
        const QByteArray subvolume = "1: FLOCK  ADVISORY  WRITE 4711 00:28:%1 0 EOF\n";
        QTest::newRow("btrfs-Subvolume, unter dem Gerät der Einhängung gehalten")
            << QByteArray("btrfs") << subvolume << false << Halter::Ja;
        QTest::newRow("btrfs-Subvolume, eine wartende Sperre")
            << QByteArray("btrfs") << QByteArray("1: -> FLOCK  ADVISORY  WRITE 4712 00:28:%1 0 EOF\n") << false
            << Halter::Nein;
        QTest::newRow("FUSE-Sicht, von niemandem gehalten")
            << QByteArray("fuse.bindfs") << QByteArray() << false << Halter::Unbekannt;
        QTest::newRow("FUSE-Sicht, durch sie gehalten")
            << QByteArray("fuse.bindfs") << QByteArray() << true << Halter::Ja;
        QTest::newRow("overlay, von niemandem gehalten")
            << QByteArray("overlay") << QByteArray() << false << Halter::Unbekannt;
        QTest::newRow("Einhängung nicht zu finden") << QByteArray("-") << QByteArray() << false << Halter::Unbekannt;
    }
    void sperrliste()
    {
        QFETCH(QByteArray, typ);
        QFETCH(QByteArray, liste);
        QFETCH(bool, halten);
        QFETCH(Halter, erwartet);
        QTemporaryDir t;
        const QString datei = t.filePath(QStringLiteral("kestro-daten.lock"));
        const int fd = ::open(QFile::encodeName(datei).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const auto schliessen = qScopeGuard([fd] { ::close(fd); });
        if (halten)
            QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        struct stat st;
        const int fest = festhalten(QFile::encodeName(datei), st);
        QVERIFY(fest >= 0);
        const auto loslassen = qScopeGuard([fest] { ::close(fest); });
        const quint64 nummer = einhaengungvon(datei);
        QVERIFY2(nummer, "statx gibt keine Nummer der Einhängung (vor Linux 5.8).");

        ErfundenesProc proc;
        if (!proc.wirkt())
            QSKIP("Ohne tests/hilfen/dateisperrenhaken.cpp (LD_PRELOAD) gestartet.");
        if (typ == "-")
            proc.schreiben(QStringLiteral("self/mountinfo"), einhaengezeile(nummer + 1, "0:40", "btrfs"));
        else if (!typ.isEmpty())
            proc.schreiben(QStringLiteral("self/mountinfo"), einhaengezeile(nummer, "0:40", typ));
        if (!liste.isEmpty())
            proc.schreiben(QStringLiteral("locks"), QByteArray(liste).replace("%1", QByteArray::number(st.st_ino)));
        QCOMPARE(inSperrliste(fest), erwartet);
    }

    // A dead copy's lock that this user may not open, which the folder lets
    // it remove: the start names the file's owner and asks whether to take it
    // over. It says that no copy here holds it where the kernel's list of
    // locks tells so; on a FUSE view (a mount table made up to show one), a
    // copy that holds it through the file system below is not listed under
    // the view, so the question says that this cannot be seen. "Nein", the
    // default, leaves the lock.
    void unlesbareSperre_data()
    {
        QTest::addColumn<QByteArray>("typ"); // the lock folder's file system: "" as it is
        QTest::addColumn<QString>("halter");
        QTest::newRow("hier gemounteter Ordner")
            << QByteArray() << QStringLiteral("auf diesem Computer hält sie kein Kestro.\r\n");
        QTest::newRow("FUSE-Sicht") << QByteArray("fuse.bindfs")
                                    << QStringLiteral("ob ein Kestro auf diesem Computer sie hält, ist nicht zu "
                                                      "erkennen.\r\n");
    }
    void unlesbareSperre()
    {
        QFETCH(QByteArray, typ);
        QFETCH(QString, halter);
        QTemporaryDir t;
        QVERIFY(QFile::setPermissions(t.path(), QFile::Permissions(0x7777)));
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("4711\nkestro\nrechner-im-lehrerzimmer\n");
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(QDateTime(QDate(2025, 3, 14), QTime(8, 12)), QFileDevice::FileModificationTime));
        }
        QVERIFY(QFile::setPermissions(datei, {}));
        const QString besitzer = QFileInfo(datei).owner();
        const QByteArray vorher = [&datei] {
            QFile::setPermissions(datei, QFile::ReadOwner);
            const QByteArray b = inhalt(datei);
            QFile::setPermissions(datei, {});
            return b;
        }();
        ErfundenesProc proc;
        if (!proc.wirkt())
            QSKIP("Ohne tests/hilfen/dateisperrenhaken.cpp (LD_PRELOAD) gestartet.");
        if (!typ.isEmpty()) {
            const quint64 nummer = einhaengungvon(datei);
            QVERIFY2(nummer, "statx gibt keine Nummer der Einhängung (vor Linux 5.8).");
            proc.schreiben(QStringLiteral("self/mountinfo"), einhaengezeile(nummer, "0:55", typ));
        }
        QList<Box> boxen;
        Ordnersperre s;
        {
            const OhneLeserecht fremd;
            QVERIFY(!QFile(datei).open(QIODevice::ReadOnly));
            s = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, aufzeichnen(boxen, antwort::Nein));
        }
        QCOMPARE(s.stand, Stand::Besetzt);
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text,
                 QStringLiteral("Kestro ist auf einem unbekannten Computer seit 14.03.2025, 08:12 Uhr\r\nmit diesem "
                                "Datenverzeichnis geöffnet:\r\n")
                     + daten + QStringLiteral("\r\nDie Sperre steht in der Datei:\r\n") + datei
                     + QStringLiteral("\r\nDie Datei gehört dem Benutzer \"") + besitzer
                     + QStringLiteral("\" und kann nicht gelesen werden;\r\n") + halter
                     + QStringLiteral("\r\nTrotzdem zu starten ist nur dann sicher,\r\nwenn kein Kestro mehr damit "
                                      "läuft, etwa nach einem Absturz oder\r\nwenn der USB-Stick im laufenden Betrieb "
                                      "abgezogen wurde.\r\nSonst würden zwei Kestro dieselben Bücher bearbeiten."
                                      "\r\n\r\nKestro trotzdem starten?"));
        QCOMPARE(boxen[0].stil,
                 meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, Lage::Bildschirmmitte));
        QFile::setPermissions(datei, QFile::ReadOwner);
        QCOMPARE(inhalt(datei), vorher);
    }

    // A lock of this computer that nobody holds, naming a process of another
    // user, whose program this user may not read (a process list made up
    // here, for a process that runs): one that has ended and waits to be
    // collected by its parent (a zombie) has ended, and its lock goes without
    // a word. One that runs the program that made the lock, or whose program
    // cannot be told, may use the folder by another path: asked about.
    void prozessEinesAnderenBenutzers_data()
    {
        QTest::addColumn<QByteArray>("zustand"); // as /proc/<pid>/stat gives it
        QTest::addColumn<QByteArray>("befehl");  // its /proc/<pid>/cmdline
        QTest::addColumn<Stand>("erwartet");
        QTest::newRow("beendet, noch nicht abgeholt") << QByteArray("Z") << QByteArray() << Stand::Neu;
        QTest::newRow("läuft, ein Kestro") << QByteArray("S") << QByteArray("/opt/kestro/kestro\0", 19)
                                           << Stand::Besetzt;
        QTest::newRow("läuft, Programm nicht zu erkennen") << QByteArray("S") << QByteArray() << Stand::Besetzt;
    }
    void prozessEinesAnderenBenutzers()
    {
        QFETCH(QByteArray, zustand);
        QFETCH(QByteArray, befehl);
        QFETCH(Stand, erwartet);
        QProcess p;
        p.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(p.waitForStarted());
        const auto beenden = qScopeGuard([&p] {
            p.kill();
            p.waitForFinished();
        });
        const QByteArray nummer = QByteArray::number(p.processId());
        ErfundenesProc proc;
        if (!proc.wirkt())
            QSKIP("Ohne tests/hilfen/dateisperrenhaken.cpp (LD_PRELOAD) gestartet.");
        proc.schreiben(QString::fromLatin1(nummer + "/stat"),
                       nummer + " (kestro) " + zustand + " 1 " + nummer + ' ' + nummer + " 0 -1 4194560 0 0 0 0\n");
        proc.schreiben(QString::fromLatin1(nummer + "/exe"), QByteArray()); // a link this user may not read
        proc.schreiben(QString::fromLatin1(nummer + "/cmdline"), befehl);
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(hiesigeSperre(p.processId(), "kestro"));
        }
        fruehdatieren(datei);
        const QByteArray vorher = inhalt(datei);
        QList<Box> boxen;
        const Ordnersperre s =
            ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, aufzeichnen(boxen, antwort::Nein));
        QCOMPARE(s.stand, erwartet);
        if (erwartet == Stand::Neu) {
            QCOMPARE(boxen.size(), 0);
            QVERIFY(s.datei && gehalten(datei));
            return;
        }
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].text.startsWith(QStringLiteral("Die Sperrdatei dieses Datenverzeichnisses\r\n") + datei
                                         + QStringLiteral("\r\nnennt das Kestro mit der Prozessnummer ")
                                         + QString::number(p.processId())
                                         + QStringLiteral(", das auf diesem Computer läuft.")));
        QCOMPARE(inhalt(datei), vorher);
    }

    // A copy that has made its lock file but finds a shared file lock on it
    // (another copy's look at it, held for an instant, or another program's,
    // held on) waits for its own file lock: it never goes on without it. A
    // shared lock let go within seconds is waited for, and the lock is then
    // held. One held longer ends the start (or keeps the old data folder)
    // with a notice that says why, and the file made goes again. Where the
    // lock file is replaced meanwhile (another copy took it for a dead one's
    // and made its own), what lies there is judged: here a running copy's.
    void aufgehalteneSperre_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<Sperranlass>("anlass");
        QTest::newRow("kurz gehalten") << QStringLiteral("kurz") << Sperranlass::Start;
        QTest::newRow("zu lange gehalten") << QStringLiteral("lange") << Sperranlass::Start;
        QTest::newRow("zu lange gehalten, Wechsel") << QStringLiteral("lange") << Sperranlass::Wechsel;
        QTest::newRow("ersetzt, während es wartet") << QStringLiteral("ersetzt") << Sperranlass::Start;
        QTest::newRow("zu lange gehalten, Löschen verweigert") << QStringLiteral("bleibt") << Sperranlass::Start;
    }
    void aufgehalteneSperre()
    {
        QFETCH(QString, fall);
        QFETCH(Sperranlass, anlass);
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        const QString halt = t.filePath(QStringLiteral("flock-angehalten"));
        // Its first file lock held up until the shared one below is taken (dateisperrenhaken.cpp).
        qputenv("KESTRO_FLOCK_DATEI",
                QFile::encodeName(QFileInfo(t.path()).canonicalFilePath() + QStringLiteral("/kestro-daten.lock")));
        qputenv("KESTRO_FLOCK_HALT", QFile::encodeName(halt));
        // A share that will not remove a file another program holds open
        // (here: the shared lock below, held by this process).
        if (fall == u"bleibt")
            qputenv("KESTRO_UNLINK_BELEGT", "offen");
        QList<Box> boxen;
        Ordnersperre s;
        std::thread sperrend([&] {
            s = ordnersperren(Sperrort::Datenverzeichnis, daten, anlass, aufzeichnen(boxen, antwort::Ok));
        });
        int leser = -1;
        int anderer = -1;
        const auto aufraeumen = [&] {
            QFile::remove(halt);
            for (int *fd : {&leser, &anderer})
                if (*fd >= 0) {
                    ::close(*fd);
                    *fd = -1;
                }
            if (sperrend.joinable())
                sperrend.join();
            qunsetenv("KESTRO_FLOCK_DATEI");
            qunsetenv("KESTRO_FLOCK_HALT");
            qunsetenv("KESTRO_UNLINK_BELEGT");
        };
        auto zuletzt = qScopeGuard(aufraeumen);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(halt), 20000);
        if (!QFileInfo::exists(datei))
            QSKIP("Ohne tests/hilfen/dateisperrenhaken.cpp (LD_PRELOAD) gestartet.");
        leser = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(leser >= 0);
        QCOMPARE(::flock(leser, LOCK_SH | LOCK_NB), 0);
        const QByteArray laufend = "4711\nkestro\nrechner-im-lehrerzimmer\n";
        if (fall == u"ersetzt") {
            QVERIFY(QFile::remove(datei));
            anderer = ::open(QFile::encodeName(datei).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            QVERIFY(anderer >= 0);
            QCOMPARE(::flock(anderer, LOCK_EX | LOCK_NB), 0);
            QCOMPARE(::write(anderer, laufend.constData(), size_t(laufend.size())), ssize_t(laufend.size()));
            // The file it made, which no path names now, is free: its lock
            // there would guard nothing.
            ::close(leser);
            leser = -1;
        }
        QVERIFY(QFile::remove(halt));
        // Longer than a second, well within the wait.
        if (fall == u"kurz") {
            QTest::qSleep(1800);
            ::close(leser);
            leser = -1;
        }
        sperrend.join();
        if (fall == u"kurz") {
            QCOMPARE(s.stand, Stand::Neu);
            QCOMPARE(boxen.size(), 0);
            QVERIFY(s.datei && gehalten(datei));
            QCOMPARE(inhalt(datei), s.datei->zeilen());
            return;
        }
        QCOMPARE(s.stand, Stand::Besetzt);
        QVERIFY(!s.datei);
        QCOMPARE(boxen.size(), 1);
        if (fall == u"ersetzt") {
            QVERIFY(
                boxen[0].text.startsWith(QStringLiteral("Kestro ist mit diesem Datenverzeichnis bereits geöffnet")));
            QCOMPARE(inhalt(datei), laufend);
            return;
        }
        const bool start = anlass == Sperranlass::Start;
        QCOMPARE(boxen[0].text, gehaltenText(daten, "die eben angelegte Sperrdatei", datei, anlass));
        QCOMPARE(boxen[0].stil, meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster,
                                             start ? Lage::Bildschirmmitte : Lage::UeberBesitzer));
        QCOMPARE(boxen[0].titel, QStringLiteral("Hinweis"));
        if (fall != u"bleibt") {
            QVERIFY(!QFileInfo::exists(datei));
            return;
        }
        // Left behind, it names this copy, not an unknown computer: once
        // nobody holds it and it is no longer new, it is taken over without a
        // word.
        QCOMPARE(inhalt(datei), hiesigeSperre(QCoreApplication::applicationPid(),
                                              QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8()));
        aufraeumen();
        fruehdatieren(datei);
        boxen.clear();
        const Ordnersperre danach =
            ordnersperren(Sperrort::Datenverzeichnis, daten, anlass, aufzeichnen(boxen, antwort::Nein));
        QCOMPARE(boxen.size(), 0);
        QCOMPARE(danach.stand, Stand::Neu);
        QVERIFY(gehalten(datei));
    }

    // A copy that waits for its own file lock (another program's look at the
    // new file holds it up) has written its lines already. A second start in
    // that wait finds a lock of this computer that nobody holds yet, naming
    // this process, as a copy in another process namespace finds it: it says
    // that the lock was just made and ends, and the waiting copy takes its
    // lock once the look is over.
    void startWaehrendDesWartens()
    {
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        const QString halt = t.filePath(QStringLiteral("flock-angehalten"));
        // Its first file lock held up until the shared one below is taken (dateisperrenhaken.cpp).
        qputenv("KESTRO_FLOCK_DATEI",
                QFile::encodeName(QFileInfo(t.path()).canonicalFilePath() + QStringLiteral("/kestro-daten.lock")));
        qputenv("KESTRO_FLOCK_HALT", QFile::encodeName(halt));
        QList<Box> boxen;
        QList<Box> zweite;
        Ordnersperre s;
        Ordnersperre z;
        std::atomic<bool> fertig = false;
        std::thread wartend([&] {
            s = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, aufzeichnen(boxen, antwort::Ok));
        });
        std::thread zweiter;
        int leser = -1;
        const auto aufraeumen = qScopeGuard([&] {
            QFile::remove(halt);
            if (leser >= 0)
                ::close(leser);
            for (std::thread *x : {&wartend, &zweiter})
                if (x->joinable())
                    x->join();
            qunsetenv("KESTRO_FLOCK_DATEI");
            qunsetenv("KESTRO_FLOCK_HALT");
        });
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(halt), 20000);
        leser = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(leser >= 0);
        QCOMPARE(::flock(leser, LOCK_SH | LOCK_NB), 0);
        QVERIFY(QFile::remove(halt));
        const QByteArray zeilen = hiesigeSperre(QCoreApplication::applicationPid(),
                                                QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(inhalt(datei), zeilen, sperrwartezeitMs / 2);

        zweiter = std::thread([&] {
            z = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, aufzeichnen(zweite, antwort::Ja));
            fertig = true;
        });
        // Well within the first one's wait.
        QTRY_VERIFY_WITH_TIMEOUT(fertig, sperrwartezeitMs / 2);
        QCOMPARE(z.stand, Stand::Besetzt);
        QCOMPARE(zweite.size(), 1);
        QCOMPARE(zweite[0].text, ebenangelegt(datei, Sperranlass::Start));
        QCOMPARE(inhalt(datei), zeilen);

        ::close(leser);
        leser = -1;
        wartend.join();
        QCOMPARE(boxen.size(), 0);
        QCOMPARE(s.stand, Stand::Neu);
        QVERIFY(s.datei && gehalten(datei));
    }

    // A dead copy's lock on which another process keeps a shared file lock
    // (a program that looks at it and stays) cannot be removed, and no copy
    // goes on without its lock: it is tried again for a few seconds, not for
    // as long as that lock is held, and then the start (or the change of the
    // data folder) ends with a notice that names the file. The dead lock
    // stays as it was; the program folder's lock made meanwhile goes again.
    void festgehalteneSperre_data()
    {
        QTest::addColumn<Sperranlass>("anlass");
        QTest::newRow("Start, beide Ordner") << Sperranlass::Start;
        QTest::newRow("Wechsel") << Sperranlass::Wechsel;
    }
    void festgehalteneSperre()
    {
        QFETCH(Sperranlass, anlass);
        QProcess p;
        p.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(p.waitForStarted());
        const qint64 nummer = p.processId();
        p.kill();
        QVERIFY(p.waitForFinished());
        QTemporaryDir t;
        const QString programm = t.filePath(QStringLiteral("programm/"));
        const QString daten = t.filePath(QStringLiteral("daten/"));
        QVERIFY(QDir(t.path()).mkdir(QStringLiteral("programm")) && QDir(t.path()).mkdir(QStringLiteral("daten")));
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(hiesigeSperre(nummer, "sleep"));
        }
        fruehdatieren(datei);
        const QByteArray vorher = inhalt(datei);
        struct stat vorherSt;
        QCOMPARE(::lstat(QFile::encodeName(datei).constData(), &vorherSt), 0);
        int leser = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(leser >= 0);
        QCOMPARE(::flock(leser, LOCK_SH | LOCK_NB), 0);

        QList<Sperrziel> ziele{{Sperrort::Datenverzeichnis, daten}};
        if (anlass == Sperranlass::Start)
            ziele.prepend({Sperrort::Programmverzeichnis, programm});
        QList<Box> boxen;
        std::vector<Ordnersperre> sperren;
        bool gesperrt = true;
        std::atomic<bool> fertig = false;
        std::thread sperrend([&] {
            gesperrt = ordnersperren(ziele, anlass, aufzeichnen(boxen, antwort::Ok), sperren);
            fertig = true;
        });
        // Let go at the latest here, so that a judge that waits on does end.
        const auto aufraeumen = qScopeGuard([&] {
            ::close(leser);
            sperrend.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(fertig, sperrwartezeitMs + 10000);
        QVERIFY(!gesperrt);
        QVERIFY(sperren.empty());
        QCOMPARE(boxen.size(), 1);
        const bool start = anlass == Sperranlass::Start;
        QCOMPARE(boxen[0].text, gehaltenText(daten, "die Sperrdatei eines beendeten Kestro", datei, anlass));
        QCOMPARE(boxen[0].stil, meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster,
                                             start ? Lage::Bildschirmmitte : Lage::UeberBesitzer));
        QCOMPARE(boxen[0].titel, QStringLiteral("Hinweis"));
        struct stat nachherSt;
        QCOMPARE(::lstat(QFile::encodeName(datei).constData(), &nachherSt), 0);
        QCOMPARE(nachherSt.st_ino, vorherSt.st_ino);
        QCOMPARE(inhalt(datei), vorher);
        QVERIFY(!QFileInfo::exists(programm + QStringLiteral("kestro.lock")));
    }

    // A lock is taken over only as it was when the teacher was asked about
    // it: one that another computer puts in its place just before it is
    // taken over (here while its file lock is had, dateisperrenhaken.cpp) is
    // asked about anew. "Ja" takes that one over, "Nein" leaves it as that
    // computer wrote it.
    void ersetztVorDerUebernahme_data()
    {
        QTest::addColumn<qint32>("zweiteAntwort");
        QTest::addColumn<Stand>("erwartet");
        QTest::newRow("Ja") << antwort::Ja << Stand::Neu;
        QTest::newRow("Nein") << antwort::Nein << Stand::Besetzt;
    }
    void ersetztVorDerUebernahme()
    {
        QFETCH(qint32, zweiteAntwort);
        QFETCH(Stand, erwartet);
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        const QString halt = t.filePath(QStringLiteral("flock-angehalten"));
        const auto fremd = [](const QByteArray &rechner) {
            return "4711\nkestro\n" + rechner
                   + "\n0123456789abcdef0123456789abcdef\n01234567-89ab-cdef-0123-456789abcdef\n";
        };
        const auto schreiben = [&datei](const QByteArray &zeilen) {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::NewOnly));
            f.write(zeilen);
        };
        schreiben(fremd("rechner-im-lehrerzimmer"));
        qputenv("KESTRO_FLOCK_DATEI",
                QFile::encodeName(QFileInfo(t.path()).canonicalFilePath() + QStringLiteral("/kestro-daten.lock")));
        qputenv("KESTRO_FLOCK_HALT", QFile::encodeName(halt));
        QList<Box> boxen;
        const Sperrmeldung melden = [&boxen, zweiteAntwort](const QString &text, qint32 stil, const QString &titel) {
            boxen.append({text, stil, titel});
            return boxen.size() == 1 ? antwort::Ja : zweiteAntwort;
        };
        Ordnersperre s;
        std::atomic<bool> fertig = false;
        std::thread sperrend([&] {
            s = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, melden);
            fertig = true;
        });
        const auto aufraeumen = qScopeGuard([&] {
            QFile::remove(halt);
            if (sperrend.joinable())
                sperrend.join();
            qunsetenv("KESTRO_FLOCK_DATEI");
            qunsetenv("KESTRO_FLOCK_HALT");
        });
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(halt) || fertig, 20000);
        if (!QFileInfo::exists(halt))
            QSKIP("Ohne tests/hilfen/dateisperrenhaken.cpp (LD_PRELOAD) gestartet.");
        // Asked about, and held up in the file lock taken to remove it:
        // another computer's lock takes its place.
        QCOMPARE(boxen.size(), 1);
        QVERIFY(QFile::remove(datei));
        const QByteArray altbau = fremd("rechner-im-altbau");
        schreiben(altbau);
        QVERIFY(QFile::remove(halt));
        sperrend.join();

        QCOMPARE(boxen.size(), 2);
        QVERIFY(boxen[0].text.startsWith(QStringLiteral("Kestro ist auf dem Computer \"rechner-im-lehrerzimmer\"")));
        QVERIFY(boxen[1].text.startsWith(QStringLiteral("Kestro ist auf dem Computer \"rechner-im-altbau\"")));
        QCOMPARE(s.stand, erwartet);
        if (erwartet == Stand::Besetzt) {
            QCOMPARE(inhalt(datei), altbau);
            return;
        }
        QVERIFY(s.datei && gehalten(datei));
        QCOMPARE(inhalt(datei), s.datei->zeilen());
    }

    // The lock file holds the lines QLockFile writes, so that a copy of an
    // older version reads it and does not take it for a dead one; it is held
    // while the copy runs and goes when the copy lets it go.
    void wieQLockFile()
    {
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        const mode_t maske = ::umask(022);
        const auto zurueck = qScopeGuard([maske] { ::umask(maske); });
        QList<Box> boxen;
        sperrehalten(Sperrort::Datenverzeichnis, ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start,
                                                               aufzeichnen(boxen, antwort::Ok)));
        auto loslassen = qScopeGuard([] { sperrehalten(Sperrort::Datenverzeichnis, {}); });
        QCOMPARE(boxen.size(), 0);
        QCOMPARE(inhalt(datei), QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                    + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
                                    + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
                                    + QSysInfo::bootUniqueId() + '\n');
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(datei).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0644)); // as QLockFile makes it: 0666 less the umask
        QVERIFY(gehalten(datei));
        qint64 pid = 0;
        QString rechner;
        QString programm;
        QLockFile aelter(datei);
        QVERIFY(aelter.getLockInfo(&pid, &rechner, &programm));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        QCOMPARE(rechner, QSysInfo::machineHostName());
        QCOMPARE(programm, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        aelter.setStaleLockTime(0);
        QVERIFY(!aelter.tryLock(0));
        QCOMPARE(aelter.error(), QLockFile::LockFailedError);
        loslassen.dismiss();
        sperrehalten(Sperrort::Datenverzeichnis, {});
        QVERIFY(!QFileInfo::exists(datei));
    }

    // A share whose clients open files without share-delete refuses to
    // remove a file that is open (EBUSY; tests/hilfen/dateisperrenhaken.cpp,
    // preloaded): the lock let go is closed first and then removed, while its
    // path still names it.
    void freigebenAufFreigabe()
    {
        QTemporaryDir t;
        const QString daten = t.path() + u'/';
        const QString datei = daten + QStringLiteral("kestro-daten.lock");
        qputenv("KESTRO_UNLINK_BELEGT", "offen");
        const auto zurueck = qScopeGuard([] { qunsetenv("KESTRO_UNLINK_BELEGT"); });
        {
            QFile probe(daten + QStringLiteral("probe"));
            QVERIFY(probe.open(QIODevice::WriteOnly));
            if (::unlink(QFile::encodeName(probe.fileName()).constData()) == 0 || errno != EBUSY)
                QSKIP("Ohne tests/hilfen/dateisperrenhaken.cpp (LD_PRELOAD) gestartet.");
        }
        QList<Box> boxen;
        sperrehalten(Sperrort::Datenverzeichnis, ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start,
                                                               aufzeichnen(boxen, antwort::Ok)));
        auto loslassen = qScopeGuard([] { sperrehalten(Sperrort::Datenverzeichnis, {}); });
        QCOMPARE(boxen.size(), 0);
        QVERIFY(gehalten(datei));
        loslassen.dismiss();
        sperrehalten(Sperrort::Datenverzeichnis, {});
        QVERIFY(!QFileInfo::exists(datei));
    }
};

QTEST_GUILESS_MAIN(TstOrdnersperre)
#include "tst_ordnersperre.moc"
