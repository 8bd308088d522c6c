#include "core/ordnersperre.h"

#include "core/dateiersetzen.h"
#include "core/dateiname.h"
#include "core/meldung.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using Stand = Ordnersperre::Stand;

// QLockFile writes its lines right after it made the file: one that cannot be
// read this long after is no holder still writing, but one that never will.
constexpr qint64 augenblickMs = 5000;
// Five short lines; anything longer is not read whole.
constexpr qint64 hoechstlaenge = 4096;

// Two names: where the data folder is the program folder, each lock keeps its own file.
QString dateiname(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("kestro.lock") : QStringLiteral("kestro-daten.lock");
}

QString sperrdatei(const Sperrziel &ziel) { return ziel.ordner + dateiname(ziel.ort); }

QString verzeichnis(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("Programmverzeichnis")
                                                : QStringLiteral("Datenverzeichnis");
}

QString diesesVerzeichnisses(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("dieses Programmverzeichnisses")
                                                : QStringLiteral("dieses Datenverzeichnisses");
}

// At the start no window is up yet: the boxes stand in the middle of the screen.
Lage lage(Sperranlass anlass) { return anlass == Sperranlass::Start ? Lage::Bildschirmmitte : Lage::UeberBesitzer; }

// A file as its file system numbers it. While a descriptor holds the file
// open, no other file gets its number.
struct Kennung {
    dev_t geraet = 0;
    ino_t knoten = 0;
    bool operator==(const Kennung &) const = default;
};
Kennung kennung(const struct stat &st) { return {st.st_dev, st.st_ino}; }

// A lock file as it lies (the entry itself, never what a link points to):
// what the teacher is asked about, and what must still lie there when it is
// taken over.
struct Sperrstand {
    bool vorhanden = false;
    Kennung kennung;
    mode_t art = 0;
    uid_t besitzer = 0;
    bool unlesbar = false; // a file this user may not open
    QByteArray inhalt;
    QDateTime geaendert;
    bool operator==(const Sperrstand &) const = default;
};

Sperrstand sperrstandlesen(const QString &pfad)
{
    Sperrstand s;
    const QByteArray name = QFile::encodeName(pfad);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return s;
    s.vorhanden = true;
    s.kennung = kennung(st);
    s.art = st.st_mode & S_IFMT;
    s.besitzer = st.st_uid;
    s.geaendert = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    if (!S_ISREG(st.st_mode))
        return s;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    s.unlesbar = fd < 0 && errno == EACCES;
    QFile f;
    if (fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        s.inhalt = f.read(hoechstlaenge);
    else if (fd >= 0)
        ::close(fd);
    return s;
}

// The lines QLockFile writes: process id, program, host name, machine id, boot id.
struct Sperrangaben {
    bool lesbar = false;
    qint64 prozess = 0;
    QByteArray programm;
    QString rechner;
    QByteArray maschine;
    QByteArray systemstart;
};

Sperrangaben angabenlesen(const QByteArray &inhalt)
{
    QBuffer b;
    b.setData(inhalt);
    b.open(QIODevice::ReadOnly | QIODevice::Text);
    const auto zeile = [&b] {
        QByteArray z = b.readLine();
        z.chop(1);
        return z;
    };
    const QByteArray pid = zeile();
    Sperrangaben a;
    a.programm = zeile();
    a.rechner = QString::fromUtf8(zeile());
    a.maschine = zeile();
    a.systemstart = zeile();
    bool zahl = false;
    a.prozess = pid.toLongLong(&zahl);
    a.lesbar = zahl && a.prozess > 0;
    return a;
}

// The computer that made the lock, told apart as QLockFile does: by its
// machine id where both have one (cloned school computers share a host
// name), else by the host name (empty in old locks: this one).
bool dieserRechner(const Sperrangaben &a)
{
    const QByteArray unsere = QSysInfo::machineUniqueId();
    if (!a.maschine.isEmpty() && !unsere.isEmpty())
        return a.maschine == unsere;
    return a.rechner.isEmpty() || a.rechner == QSysInfo::machineHostName();
}

// The program a process of this computer runs: the file name of its
// executable, else (another user's process) that of its command's first
// word. Empty where it runs none (a kernel thread, a process ended
// meanwhile); nothing where that cannot be read.
std::optional<QByteArray> programmvon(const QByteArray &prozess)
{
    const QByteArray ort = "/proc/" + prozess;
    QByteArray pfad(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink((ort + "/exe").constData(), pfad.data(), pfad.size());
    if (n >= 0) {
        pfad.truncate(n);
        // An executable replaced by an update while it runs.
        if (pfad.endsWith(" (deleted)"))
            pfad.chop(10);
    } else if (errno == ENOENT) {
        return QByteArray();
    } else {
        QFile f(QString::fromLatin1(ort + "/cmdline"));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        pfad = f.read(PATH_MAX);
        const qsizetype ende = pfad.indexOf('\0');
        if (ende >= 0)
            pfad.truncate(ende);
        if (pfad.isEmpty())
            return std::nullopt;
    }
    return pfad.mid(pfad.lastIndexOf('/') + 1);
}

// What became of the process a lock of this computer names.
enum class Prozess {
    Dieser,  // this very process: a copy started again as the first process of a namespace of its own
    Beendet, // none runs with that number (or ran before the computer was last started)
    Anderes, // its number now belongs to another program
    Kestro,  // a copy of this program, or of the one that made the lock, runs with it (or it cannot be told)
};

Prozess prozessart(const Sperrangaben &a)
{
    if (a.prozess == QCoreApplication::applicationPid())
        return Prozess::Dieser;
    const QByteArray start = QSysInfo::bootUniqueId();
    if (!a.systemstart.isEmpty() && !start.isEmpty() && a.systemstart != start)
        return Prozess::Beendet;
    if (a.prozess > INT_MAX || (::kill(pid_t(a.prozess), 0) != 0 && errno == ESRCH))
        return Prozess::Beendet;
    const std::optional<QByteArray> programm = programmvon(QByteArray::number(a.prozess));
    const std::optional<QByteArray> unseres = programmvon("self");
    if (!programm || !unseres || unseres->isEmpty())
        return Prozess::Kestro;
    // The program the lock names too: this one under another name (another installation).
    const QByteArray eingetragen = a.programm.mid(a.programm.lastIndexOf('/') + 1);
    if (*programm == *unseres || (!eingetragen.isEmpty() && *programm == eingetragen))
        return Prozess::Kestro;
    return Prozess::Anderes;
}

// Why no lock file can be made in ordner: 0 when one can, else the system's
// error number. Asked of the file system itself (a read-only mount says no
// even to root, whom modes do not stop), with a lock's few lines written: a
// folder full to its last byte still makes empty files.
int schreibfehler(const QString &ordner)
{
    QByteArray muster = QFile::encodeName(ordner + QStringLiteral(".kestro-probe-XXXXXX"));
    const int fd = ::mkostemp(muster.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    const char zeilen[128] = {};
    const ssize_t n = ::write(fd, zeilen, sizeof zeilen);
    const int fehler = n == ssize_t(sizeof zeilen) ? 0 : n < 0 ? errno : ENOSPC;
    ::close(fd);
    ::unlink(muster.constData());
    return fehler;
}

// A folder that refuses writes as such (read-only, no permission) or is not
// there: no copy can save anything in it, so no lock guards it. A full one
// is no such folder: a copy may work in it and free room.
bool unbeschreibbar(int fehler)
{
    return fehler == EROFS || fehler == EACCES || fehler == EPERM || fehler == ENOENT || fehler == ENOTDIR;
}

// Whether a copy holds the lock now. QLockFile keeps a file lock (flock) on
// its lock file as long as its holder runs. Unbekannt where its file system
// keeps no file locks, or where nothing can be seen.
enum class Halter { Ja, Nein, Unbekannt };

// A file lock that this user cannot take to try: the kernel lists every
// lock of this computer with its file's device and inode in /proc/locks,
// readable by every user (a line marked "->" is one still waiting).
Halter inSperrliste(const Kennung &k)
{
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly))
        return Halter::Unbekannt;
    const QByteArray gesucht = QByteArray::number(major(k.geraet), 16).rightJustified(2, '0') + ':'
                               + QByteArray::number(minor(k.geraet), 16).rightJustified(2, '0') + ':'
                               + QByteArray::number(quint64(k.knoten));
    // A line is short: a list longer than this many is not read on.
    for (int i = 0; i < 1000000; ++i) {
        const QByteArray zeile = f.readLine(512);
        if (zeile.isEmpty())
            break;
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        if (teile.value(1) != "->" && teile.contains(gesucht))
            return Halter::Ja;
    }
    return Halter::Nein;
}

// A look at the lock file judged: whether a copy holds it; unlesbar where
// this user cannot open it; anders where its path names another file by now.
struct Blick {
    Halter halter = Halter::Unbekannt;
    bool unlesbar = false;
    bool anders = false;
};

Blick ansehen(const QString &pfad, const Kennung &erwartet)
{
    Blick b;
    const QByteArray name = QFile::encodeName(pfad);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        // Gone meanwhile, or a link put in its place.
        b.anders = errno == ENOENT || errno == ELOOP;
        b.unlesbar = errno == EACCES;
        if (b.unlesbar)
            b.halter = inSperrliste(erwartet);
        return b;
    }
    struct stat st;
    b.anders = ::fstat(fd, &st) != 0 || kennung(st) != erwartet;
    // Shared: all a file opened for reading may take on a network share; it
    // still meets the holder's exclusive lock.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
        b.halter = Halter::Nein;
    else if (errno == EWOULDBLOCK)
        b.halter = Halter::Ja;
    ::close(fd);
    return b;
}

enum class Entfernt { Ja, Weg, Gehalten, Anders, Verweigert };

// Removes the lock file judged (erwartet) from pfad: only while no copy holds
// it, and only while the path still names that very file, held open here
// under a file lock of this copy's own. Another copy may have removed it
// meanwhile and made its own lock there, which stays (Anders). Where the file
// system keeps no file locks, the caller has judged by the lock's process.
Entfernt entfernen(const QString &pfad, const Kennung &erwartet)
{
    const QByteArray name = QFile::encodeName(pfad);
    constexpr int art = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    // Open for writing where it may be: a share passes an exclusive file lock
    // on only for such a file.
    int fd = ::open(name.constData(), O_WRONLY | art);
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_RDONLY | art);
    // Not even readable: held open all the same, its lock looked up in the kernel's list.
    const bool sperrbar = fd >= 0 || errno != EACCES;
    if (!sperrbar)
        fd = ::open(name.constData(), O_PATH | O_CLOEXEC | O_NOFOLLOW);
    struct stat st;
    if (fd < 0) {
        // Gone, or something else in its place by now; else it may not be touched.
        if (::lstat(name.constData(), &st) != 0)
            return errno == ENOENT ? Entfernt::Weg : Entfernt::Verweigert;
        return kennung(st) != erwartet ? Entfernt::Anders : Entfernt::Verweigert;
    }
    Entfernt ergebnis = Entfernt::Ja;
    if (::fstat(fd, &st) != 0 || kennung(st) != erwartet)
        ergebnis = Entfernt::Anders;
    else if (sperrbar ? (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
                      : inSperrliste(erwartet) == Halter::Ja)
        ergebnis = Entfernt::Gehalten;
    else if (::lstat(name.constData(), &st) != 0)
        ergebnis = errno == ENOENT ? Entfernt::Weg : Entfernt::Anders;
    else if (kennung(st) != erwartet)
        ergebnis = Entfernt::Anders;
    else if (::unlink(name.constData()) != 0)
        ergebnis = errno == ENOENT ? Entfernt::Weg : Entfernt::Verweigert;
    ::close(fd);
    return ergebnis;
}

// Whether this user may remove the file of stand from ordner: a folder with
// the sticky bit (mode 1777, as /tmp has) lets only the file's owner, the
// folder's or root do so.
bool loeschbar(const QString &ordner, const Sperrstand &stand)
{
    const QByteArray name = QFile::encodeName(ordner);
    struct stat st;
    if (::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) != 0 || ::stat(name.constData(), &st) != 0)
        return false;
    const uid_t ich = ::geteuid();
    return !(st.st_mode & S_ISVTX) || ich == 0 || ich == st.st_uid || ich == stand.besitzer;
}

// The lock files this copy holds, known by the file (not by the process id,
// which a copy in another process namespace may share).
struct Gehalten {
    std::unique_ptr<QLockFile> datei;
    Dateiort ort;
};
Gehalten &gehalten(Sperrort ort)
{
    static std::array<Gehalten, 2> g;
    return g[ort == Sperrort::Programmverzeichnis ? 0 : 1];
}

bool eigene(const QString &pfad)
{
    const Dateiort da = dateiortbestimmen(pfad);
    for (Sperrort ort : {Sperrort::Programmverzeichnis, Sperrort::Datenverzeichnis}) {
        const Gehalten &g = gehalten(ort);
        if (!g.datei || !nochdort(g.ort))
            continue;
        if (derselbeort(g.ort, da))
            return true;
        // Through another view of its folder (a FUSE or second network mount
        // numbers its files anew): the file as it was written, with its lines.
        if (gleichgeblieben(g.ort, da)
            && sperrstandlesen(pfad).inhalt == sperrstandlesen(g.datei->fileName()).inhalt)
            return true;
    }
    return false;
}

enum class Befund { Genommen, Ungeschuetzt, Schongehalten, Laufend, Unklar, Fraglich, Unsperrbar };

struct Pruefung {
    Befund befund = Befund::Ungeschuetzt;
    std::unique_ptr<QLockFile> datei;
    Sperrstand stand; // Fraglich, Unsperrbar: the lock the teacher is asked about
    QString grund;    // Unsperrbar: why no lock can be taken
    // Fraglich: the running copy of this program the lock names, though
    // nobody holds it (0: none).
    qint64 prozess = 0;
};

Pruefung ergebnis(Befund befund, std::unique_ptr<QLockFile> datei = {}, Sperrstand stand = {}, QString grund = {})
{
    Pruefung p;
    p.befund = befund;
    p.datei = std::move(datei);
    p.stand = std::move(stand);
    p.grund = std::move(grund);
    return p;
}

// The owner of a file, to whom the teacher can turn.
QString besitzer(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.owner().isEmpty() ? QStringLiteral("mit der Nummer ") + QString::number(info.ownerId())
                                  : QStringLiteral("\"") + info.owner() + QStringLiteral("\"");
}

QString loeschbitte()
{
    return QStringLiteral("Bitte lassen Sie sie von diesem Benutzer\r\noder vom Administrator löschen.");
}

// Why a dead copy's lock cannot be taken: it may not be removed.
QString entfernegrund(const QString &pfad)
{
    return QStringLiteral("stammt von einem beendeten Kestro und kann nicht gelöscht werden:\r\nSie gehört dem "
                          "Benutzer ")
           + besitzer(pfad) + QStringLiteral(". ") + loeschbitte();
}

// Why a lock this user cannot open is not taken: who made it cannot be read,
// and it may not be removed.
QString unlesbargrund(const QString &pfad)
{
    return QStringLiteral("gehört dem Benutzer ") + besitzer(pfad)
           + QStringLiteral(" und kann weder gelesen noch gelöscht werden.\r\nAuf diesem Computer hält sie kein "
                            "Kestro; ob eines auf einem anderen Computer\r\ndamit läuft, ist von hier aus nicht zu "
                            "erkennen.\r\n")
           + loeschbitte();
}

QString anlegegrund(int fehler)
{
    return QStringLiteral("kann nicht angelegt werden") + (fehler ? QStringLiteral(": ") + systemfehlerText(fehler)
                                                                  : QStringLiteral("."));
}

// Something that no lock file can replace stands in the lock's place.
QString platzgrund(mode_t art)
{
    const QString was = art == S_IFDIR   ? QStringLiteral("ein Ordner")
                        : art == S_IFLNK ? QStringLiteral("ein symbolischer Verweis")
                                         : QStringLiteral("eine besondere Datei (keine gewöhnliche Datei)");
    return QStringLiteral("kann nicht angelegt werden: An ihrer Stelle steht ") + was + QStringLiteral(".");
}

Pruefung pruefen(const Sperrziel &ziel)
{
    const QString pfad = sperrdatei(ziel);
    auto datei = std::make_unique<QLockFile>(pfad);
    // Held for hours: only a holder that is gone makes it stale, never its age.
    datei->setStaleLockTime(0);
    const auto unsperrbar = [](Sperrstand stand, const QString &grund) {
        return ergebnis(Befund::Unsperrbar, nullptr, std::move(stand), grund);
    };
    for (int versuch = 0;; ++versuch) {
        if (datei->tryLock(0))
            return ergebnis(Befund::Genommen, std::move(datei));
        if (datei->error() != QLockFile::LockFailedError) {
            // No lock lies there, and none can be made.
            const int fehler = schreibfehler(ziel.ordner);
            if (unbeschreibbar(fehler))
                return {};
            return unsperrbar(sperrstandlesen(pfad), anlegegrund(fehler));
        }
        if (eigene(pfad))
            return ergebnis(Befund::Schongehalten);
        Sperrstand stand = sperrstandlesen(pfad);
        if (!stand.vorhanden)
            continue; // released meanwhile
        if (stand.art != S_IFREG) {
            if (unbeschreibbar(schreibfehler(ziel.ordner)))
                return {};
            return unsperrbar(std::move(stand), platzgrund(stand.art));
        }
        // A running holder first, whatever the folder's state.
        const Blick blick = ansehen(pfad, stand.kennung);
        if (blick.anders)
            continue;
        if (blick.halter == Halter::Ja)
            return ergebnis(Befund::Laufend);
        if (unbeschreibbar(schreibfehler(ziel.ordner)))
            return {};
        if (blick.unlesbar) {
            // No copy of this computer holds it, and who made it cannot be read:
            // a copy elsewhere may still run.
            if (loeschbar(ziel.ordner, stand))
                return ergebnis(Befund::Fraglich, std::move(datei), std::move(stand));
            return unsperrbar(std::move(stand), unlesbargrund(pfad));
        }
        const Sperrangaben a = angabenlesen(stand.inhalt);
        if (a.lesbar && dieserRechner(a)) {
            if (prozessart(a) == Prozess::Kestro) {
                // Without file locks the process is all there is to go by.
                if (blick.halter == Halter::Unbekannt)
                    return ergebnis(Befund::Laufend);
                // Nobody holds it here, yet its copy runs: it may use the
                // folder by another path, whose file locks do not meet ours.
                Pruefung p = ergebnis(Befund::Fraglich, std::move(datei), std::move(stand));
                p.prozess = a.prozess;
                return p;
            }
            // Its copy has ended. Another copy may clear it at the same
            // moment: tried again before it counts as stuck.
            if (entfernen(pfad, stand.kennung) != Entfernt::Verweigert || versuch < 2)
                continue;
            return unsperrbar(std::move(stand), entfernegrund(pfad));
        }
        // A lock just made is still being written, or damaged: a copy on
        // another computer may be starting, whose file lock need not reach here.
        if (!a.lesbar && qAbs(stand.geaendert.msecsTo(QDateTime::currentDateTime())) < augenblickMs)
            return ergebnis(Befund::Unklar);
        return ergebnis(Befund::Fraglich, std::move(datei), std::move(stand));
    }
}

void besetzt(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString folge = anlass == Sperranlass::Start
                              ? QStringLiteral("Bitte arbeiten Sie dort weiter. Ein zweites Kestro würde dieselben "
                                               "Bücher bearbeiten und wird deshalb beendet.")
                              : QStringLiteral("Zwei Kestro würden dieselben Bücher bearbeiten.\r\nDas bisherige "
                                               "Datenverzeichnis bleibt deshalb eingestellt.");
    melden(QStringLiteral("Kestro ist mit diesem ") + verzeichnis(ziel.ort) + QStringLiteral(" bereits geöffnet:\r\n")
               + QDir::toNativeSeparators(ziel.ordner) + QStringLiteral("\r\n") + folge,
           meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, lage(anlass)), QStringLiteral("Hinweis"));
}

// A lock just made that cannot be read names no holder yet: refused for
// now, without claiming that a copy runs.
void unklar(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString v = verzeichnis(ziel.ort);
    const QString folge =
        anlass == Sperranlass::Start
            ? QStringLiteral("Kestro wird deshalb beendet.\r\nBitte starten Sie Kestro in einigen Sekunden noch "
                             "einmal: Läuft dann kein\r\nKestro damit, fragt es, ob die Sperre übernommen werden soll.")
            : QStringLiteral("Das bisherige Datenverzeichnis bleibt deshalb eingestellt.\r\nBitte wählen Sie dieses "
                             "Verzeichnis in einigen Sekunden noch einmal: Läuft\r\ndann kein Kestro damit, fragt "
                             "Kestro, ob die Sperre übernommen werden soll.");
    melden(QStringLiteral("Die Sperrdatei ") + diesesVerzeichnisses(ziel.ort)
               + QStringLiteral(" ist leer oder unlesbar:\r\n") + QDir::toNativeSeparators(sperrdatei(ziel))
               + QStringLiteral("\r\nSie wurde eben erst angelegt: Vielleicht startet gerade ein Kestro mit\r\n"
                                "diesem ")
               + v + QStringLiteral(" und hat sie noch nicht beschrieben,\r\noder sie ist beschädigt. ") + folge,
           meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, lage(anlass)), QStringLiteral("Hinweis"));
}

// A question whose "Nein", the default, leaves the folder to the copy that
// may use it.
bool sicherheitsabfrage(const QString &text, Sperranlass anlass, const Sperrmeldung &melden)
{
    return melden(text, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, lage(anlass)),
                  QStringLiteral("Sicherheitsabfrage"))
           == antwort::Ja;
}

QString handlung(Sperranlass anlass)
{
    return anlass == Sperranlass::Start ? QStringLiteral("Trotzdem zu starten")
                                        : QStringLiteral("Dieses Datenverzeichnis trotzdem zu verwenden");
}

QString trotzdem(Sperranlass anlass)
{
    return anlass == Sperranlass::Start ? QStringLiteral("Kestro trotzdem starten?")
                                        : QStringLiteral("Dieses Datenverzeichnis trotzdem verwenden?");
}

// A folder whose lock cannot be taken, though no copy holds it: the teacher
// may go on without one, knowing that a second copy would go unnoticed.
bool ohnesperre(const Sperrziel &ziel, const QString &grund, Sperranlass anlass, const Sperrmeldung &melden)
{
    const bool start = anlass == Sperranlass::Start;
    const QString v = verzeichnis(ziel.ort);
    const QString text = QStringLiteral("Kestro kann das ") + v + QStringLiteral(" nicht sperren:\r\n")
                         + QDir::toNativeSeparators(ziel.ordner) + QStringLiteral("\r\nDie Sperrdatei\r\n")
                         + QDir::toNativeSeparators(sperrdatei(ziel)) + QStringLiteral("\r\n") + grund
                         + QStringLiteral("\r\n\r\nOhne Sperre bliebe ein zweites Kestro mit diesem ") + v
                         + QStringLiteral("\r\nunbemerkt, und zwei Kestro könnten dieselben Bücher bearbeiten.\r\n\r\n")
                         + (start ? QStringLiteral("Kestro trotzdem ohne Sperre starten?")
                                  : QStringLiteral("Dieses Datenverzeichnis trotzdem ohne Sperre verwenden?"));
    return sicherheitsabfrage(text, anlass, melden);
}

// A lock that names a copy of this program running on this computer, though
// nobody holds it: that copy may reach the folder through another path (a
// second mount of one share, a FUSE view), whose file locks do not meet ours.
bool andererPfad(const Sperrziel &ziel, qint64 prozess, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString v = verzeichnis(ziel.ort);
    const QString text =
        QStringLiteral("Die Sperrdatei ") + diesesVerzeichnisses(ziel.ort) + QStringLiteral("\r\n")
        + QDir::toNativeSeparators(sperrdatei(ziel)) + QStringLiteral("\r\nnennt das Kestro mit der Prozessnummer ")
        + QString::number(prozess)
        + QStringLiteral(", das auf diesem Computer läuft.\r\nEs hält die Sperre nicht. Es kann das ") + v
        + QStringLiteral(" aber über einen anderen\r\nPfad verwenden (etwa eine zweite Einbindung derselben "
                         "Netzwerkfreigabe),\r\nauf dem seine Sperre von hier aus nicht zu sehen ist.\r\n\r\n")
        + handlung(anlass) + QStringLiteral(" ist nur dann sicher,\r\nwenn dieses Kestro mit einem anderen ") + v
        + QStringLiteral(" arbeitet.\r\nSonst würden zwei Kestro dieselben Bücher bearbeiten.\r\n\r\n")
        + trotzdem(anlass);
    return sicherheitsabfrage(text, anlass, melden);
}

// A lock made on another computer, or one that names none: its copy may run
// there still, or may have gone with a crash or a stick pulled out. Only the
// teacher can tell.
bool uebernehmen(const Sperrziel &ziel, const Sperrstand &stand, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString pfad = sperrdatei(ziel);
    const Sperrangaben a = angabenlesen(stand.inhalt);
    const QString name = QStringLiteral("\"") + a.rechner + QStringLiteral("\"");
    QString wo = QStringLiteral("dem Computer ") + name;
    QString bedingung = QStringLiteral("wenn auf ") + name + QStringLiteral(" kein Kestro mehr läuft");
    QString zusatz;
    if (!a.lesbar || a.rechner.isEmpty()) {
        wo = QStringLiteral("einem unbekannten Computer");
        bedingung = QStringLiteral("wenn kein Kestro mehr damit läuft");
        if (stand.unlesbar)
            zusatz = QStringLiteral("Die Datei gehört dem Benutzer ") + besitzer(pfad)
                     + QStringLiteral(" und kann nicht gelesen werden;\r\nauf diesem Computer hält sie kein "
                                      "Kestro.\r\n");
        else if (!a.lesbar)
            zusatz = QStringLiteral("Die Datei ist leer oder unlesbar und nennt keinen Computer.\r\n");
    } else if (a.rechner == QSysInfo::machineHostName()) {
        // A second computer of that name, as computers cloned from one image are.
        wo = QStringLiteral("einem anderen Computer namens ") + name;
        bedingung =
            QStringLiteral("wenn auf dem anderen Computer ") + name + QStringLiteral(" kein Kestro mehr läuft");
    }
    const QString seit = stand.geaendert.toString(QStringLiteral("dd.MM.yyyy, hh:mm 'Uhr'"));
    const QString text = QStringLiteral("Kestro ist auf ") + wo + QStringLiteral(" seit ") + seit
                         + QStringLiteral("\r\nmit diesem ") + verzeichnis(ziel.ort) + QStringLiteral(" geöffnet:\r\n")
                         + QDir::toNativeSeparators(ziel.ordner)
                         + QStringLiteral("\r\nDie Sperre steht in der Datei:\r\n") + QDir::toNativeSeparators(pfad)
                         + QStringLiteral("\r\n") + zusatz + QStringLiteral("\r\n") + handlung(anlass)
                         + QStringLiteral(" ist nur dann sicher,\r\n") + bedingung
                         + QStringLiteral(", etwa nach einem Absturz oder\r\n"
                                          "wenn der USB-Stick im laufenden Betrieb abgezogen wurde.\r\n"
                                          "Sonst würden zwei Kestro dieselben Bücher bearbeiten.\r\n\r\n")
                         + trotzdem(anlass);
    return sicherheitsabfrage(text, anlass, melden);
}

} // namespace

bool ordnersperren(const QList<Sperrziel> &ziele, Sperranlass anlass, const Sperrmeldung &melden,
                   std::vector<Ordnersperre> &sperren)
{
    sperren.clear();
    // Locks taken so far go with p when the copy does not go on.
    std::vector<Pruefung> p(ziele.size());
    const auto beurteilen = [&](qsizetype i) {
        p[i] = pruefen(ziele[i]);
        if (p[i].befund == Befund::Laufend)
            besetzt(ziele[i], anlass, melden);
        else if (p[i].befund == Befund::Unklar)
            unklar(ziele[i], anlass, melden);
        else
            return true;
        return false;
    };
    const auto fragen = [&](qsizetype i) {
        switch (p[i].befund) {
        case Befund::Fraglich:
            return p[i].prozess ? andererPfad(ziele[i], p[i].prozess, anlass, melden)
                                : uebernehmen(ziele[i], p[i].stand, anlass, melden);
        case Befund::Unsperrbar: return ohnesperre(ziele[i], p[i].grund, anlass, melden);
        default: return true;
        }
    };
    const auto gefragt = [&](qsizetype i) {
        return p[i].befund == Befund::Fraglich || p[i].befund == Befund::Unsperrbar;
    };
    // A running copy ends it before anything is asked.
    for (qsizetype i = 0; i < ziele.size(); ++i)
        if (!beurteilen(i))
            return false;
    for (qsizetype i = 0; i < ziele.size(); ++i)
        if (!fragen(i))
            return false;
    for (bool erneut = true; erneut;) {
        erneut = false;
        // An answer holds for the lock it was given on: one that has changed
        // since is judged and asked about anew, and then all are read again.
        for (qsizetype i = 0; i < ziele.size(); ++i) {
            if (!gefragt(i) || sperrstandlesen(sperrdatei(ziele[i])) == p[i].stand)
                continue;
            erneut = true;
            if (!beurteilen(i) || !fragen(i))
                return false;
        }
        if (erneut)
            continue;
        for (qsizetype i = 0; i < ziele.size(); ++i) {
            if (p[i].befund != Befund::Fraglich)
                continue;
            const QString pfad = sperrdatei(ziele[i]);
            const Entfernt entfernt = entfernen(pfad, p[i].stand.kennung);
            // A holder whose lock the file system still keeps (a network share) runs after all.
            if (entfernt == Entfernt::Gehalten) {
                besetzt(ziele[i], anlass, melden);
                return false;
            }
            if (entfernt == Entfernt::Verweigert) {
                Sperrstand stand = sperrstandlesen(pfad);
                const QString grund = stand.unlesbar ? unlesbargrund(pfad) : entfernegrund(pfad);
                p[i] = ergebnis(Befund::Unsperrbar, nullptr, std::move(stand), grund);
                if (!fragen(i))
                    return false;
                erneut = true;
                continue;
            }
            if (entfernt != Entfernt::Anders && p[i].datei->tryLock(0)) {
                p[i].befund = Befund::Genommen;
                continue;
            }
            // Another copy came in between, or put its own lock there meanwhile.
            erneut = true;
            if (!beurteilen(i) || !fragen(i))
                return false;
        }
    }
    for (Pruefung &x : p) {
        const Stand stand = x.befund == Befund::Genommen        ? Stand::Neu
                            : x.befund == Befund::Schongehalten ? Stand::Schongehalten
                                                                : Stand::Ungeschuetzt;
        sperren.push_back({stand, std::move(x.datei)});
    }
    return true;
}

Ordnersperre ordnersperren(Sperrort ort, const QString &ordner, Sperranlass anlass, const Sperrmeldung &melden)
{
    std::vector<Ordnersperre> sperren;
    if (!ordnersperren({{ort, ordner}}, anlass, melden, sperren))
        return {Stand::Besetzt, nullptr};
    return std::move(sperren.front());
}

void sperrehalten(Sperrort ort, Ordnersperre sperre)
{
    if (sperre.stand == Stand::Schongehalten)
        return;
    Gehalten &g = gehalten(ort);
    g.datei = std::move(sperre.datei);
    g.ort = g.datei ? dateiortbestimmen(g.datei->fileName()) : Dateiort();
}
