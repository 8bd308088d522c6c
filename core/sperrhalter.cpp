#include "core/sperrhalter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Five short lines; anything longer is not read whole.
constexpr qint64 hoechstlaenge = 4096;

QByteArray proclesen(const QString &pfad, qint64 hoechstens)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.read(hoechstens) : QByteArray();
}

// dev:inode as /proc/locks writes a file.
QByteArray sperrlistenname(dev_t geraet, quint64 knoten)
{
    return QByteArray::number(major(geraet), 16).rightJustified(2, '0') + ':'
           + QByteArray::number(minor(geraet), 16).rightJustified(2, '0') + ':' + QByteArray::number(knoten);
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
        pfad = proclesen(QString::fromLatin1(ort + "/cmdline"), PATH_MAX);
        const qsizetype ende = pfad.indexOf('\0');
        if (ende >= 0)
            pfad.truncate(ende);
        if (pfad.isEmpty())
            return std::nullopt;
    }
    return pfad.mid(pfad.lastIndexOf('/') + 1);
}

// A process that has ended but whose parent has not yet collected it (a
// zombie) keeps its number; /proc/<pid>/stat, readable by every user,
// tells its state after the command in brackets.
bool beendet(qint64 prozess)
{
    const QByteArray stat = proclesen(QStringLiteral("/proc/%1/stat").arg(prozess), 1024);
    const qsizetype klammer = stat.lastIndexOf(')');
    const QByteArray rest = klammer >= 0 ? stat.mid(klammer + 1).trimmed() : QByteArray();
    const char zustand = rest.isEmpty() ? '\0' : rest.front();
    return zustand == 'Z' || zustand == 'X';
}

} // namespace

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

int festhalten(const QByteArray &pfad, struct stat &st)
{
    const int fest = ::open(pfad.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fest < 0)
        return -1;
    if (::fstat(fest, &st) != 0) {
        const int fehler = errno;
        ::close(fest);
        errno = fehler;
        return -1;
    }
    return fest;
}

int oeffnen(int fest, const struct stat &st, int art)
{
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // Opened anew through the descriptor that pins it: the very file looked at.
    const QByteArray name = "/proc/self/fd/" + QByteArray::number(fest);
    return ::open(name.constData(), art | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

int dateioeffnen(const QByteArray &pfad, int art, struct stat &st)
{
    const int fest = festhalten(pfad, st);
    if (fest < 0)
        return -1;
    const int fd = oeffnen(fest, st, art);
    const int fehler = errno;
    ::close(fest);
    errno = fehler;
    return fd;
}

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
    s.geaendert = geaendertzeit(st);
    if (!S_ISREG(st.st_mode))
        return s;
    struct stat offen;
    const int fd = dateioeffnen(name, O_RDONLY, offen);
    s.unlesbar = fd < 0 && errno == EACCES;
    QFile f;
    // Another file by now: the next look tells.
    if (fd >= 0 && kennung(offen) == s.kennung && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        s.inhalt = f.read(hoechstlaenge);
    else if (fd >= 0)
        ::close(fd);
    return s;
}

namespace {

// A number as the kernel writes it in its lists (decimal digits, no sign, no
// leading zero), up to hoechstens; nothing for anything else.
std::optional<quint64> kernelzahl(const QByteArray &text, quint64 hoechstens)
{
    if (text.isEmpty() || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    quint64 n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const quint64 ziffer = quint64(c - '0');
        if (n > (hoechstens - ziffer) / 10)
            return std::nullopt;
        n = n * 10 + ziffer;
    }
    return n;
}

} // namespace

std::optional<Einhaengung> einhaengung(const QByteArray &mountinfo, quint64 nummer)
{
    // "36 35 98:0 /wurzel /einhaengepunkt rw,noatime master:1 - ext4 /dev/sda1 rw": mount id,
    // its parent's, major:minor, root, mount point, options, optional fields, "-", file system
    // type, source, the file system's options; a blank within a field is written "\040". The
    // source alone may be empty: a mount made without a device name ("- tmpfs  rw").
    for (const QByteArray &zeile : mountinfo.split('\n')) {
        QList<QByteArray> teile = zeile.split(' ');
        if (kernelzahl(teile[0], INT_MAX) != nummer)
            continue;
        const qsizetype trenner = teile.indexOf(QByteArrayLiteral("-"), 6);
        if (trenner < 0 || teile.size() != trenner + 4)
            return std::nullopt;
        teile.removeAt(trenner + 2);
        if (teile.contains(QByteArray()) || !kernelzahl(teile[1], INT_MAX))
            return std::nullopt;
        const QList<QByteArray> nummern = teile[2].split(':');
        const std::optional<quint64> haupt = kernelzahl(nummern[0], UINT_MAX);
        const std::optional<quint64> neben = kernelzahl(nummern.value(1), UINT_MAX);
        if (nummern.size() != 2 || !haupt || !neben)
            return std::nullopt;
        return Einhaengung{makedev(uint(*haupt), uint(*neben)), teile[trenner + 1]};
    }
    return std::nullopt;
}

bool gestapelt(const QByteArray &typ)
{
    // FUSE hands every call to a program (bindfs, sshfs, a desktop's view of
    // a share) that reaches the files wherever they lie; overlay, ecryptfs,
    // aufs and shiftfs lay themselves over another file system's files.
    return typ == "fuse" || typ == "fuseblk" || typ.startsWith("fuse.") || typ == "overlay" || typ == "ecryptfs"
           || typ == "aufs" || typ == "shiftfs";
}

Halter inSperrliste(int fest)
{
    struct statx sx;
    if (::statx(fest, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &sx) != 0)
        return Halter::Unbekannt;
    std::optional<Einhaengung> e;
    if (sx.stx_mask & STATX_MNT_ID)
        e = einhaengung(proclesen(QStringLiteral("/proc/self/mountinfo"), 1 << 24), sx.stx_mnt_id);
    // The device stat gives is tried too: a lock found under it is one.
    QList<QByteArray> gesucht{sperrlistenname(makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino)};
    if (e)
        gesucht << sperrlistenname(e->geraet, sx.stx_ino);
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly))
        return Halter::Unbekannt;
    // A line is short: a list longer than this many is not read on. A line
    // marked "->" is a lock still waiting.
    for (int i = 0; i < 1000000; ++i) {
        const QByteArray zeile = f.readLine(512);
        if (zeile.isEmpty())
            break;
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        if (teile.value(1) == "->")
            continue;
        for (const QByteArray &g : gesucht)
            if (teile.contains(g))
                return Halter::Ja;
    }
    // Listed nowhere: nobody holds it only where its mount lists every lock on its files.
    return e && !gestapelt(e->typ) ? Halter::Nein : Halter::Unbekannt;
}

Blick ansehen(const QString &pfad, const Kennung &erwartet)
{
    Blick b;
    struct stat st;
    const int fest = festhalten(QFile::encodeName(pfad), st);
    if (fest < 0) {
        b.anders = errno == ENOENT; // gone meanwhile
        return b;
    }
    if (kennung(st) != erwartet || !S_ISREG(st.st_mode)) {
        b.anders = true;
    } else if (const int fd = oeffnen(fest, st, O_RDONLY); fd >= 0) {
        // Shared: all a file opened for reading may take on a network share;
        // it still meets the holder's exclusive lock.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
            b.halter = Halter::Nein;
        else if (errno == EWOULDBLOCK)
            b.halter = Halter::Ja;
        ::close(fd);
    } else if (errno == EACCES) {
        b.unlesbar = true;
        b.halter = inSperrliste(fest);
    }
    ::close(fest);
    return b;
}

bool dieserRechner(const Sperrangaben &a)
{
    const QByteArray unsere = QSysInfo::machineUniqueId();
    if (!a.maschine.isEmpty() && !unsere.isEmpty())
        return a.maschine == unsere;
    return a.rechner.isEmpty() || a.rechner == QSysInfo::machineHostName();
}

Prozess prozessart(const Sperrangaben &a)
{
    if (a.prozess == QCoreApplication::applicationPid())
        return Prozess::Dieser;
    const QByteArray start = QSysInfo::bootUniqueId();
    if (!a.systemstart.isEmpty() && !start.isEmpty() && a.systemstart != start)
        return Prozess::Beendet;
    if (a.prozess > INT_MAX || (::kill(pid_t(a.prozess), 0) != 0 && errno == ESRCH) || beendet(a.prozess))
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
