#include "core/sperrdatei.h"

#include "core/dateiersetzen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <initializer_list>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The lines QLockFile writes, of this process.
QByteArray eigenezeilen()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
           + QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()) + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
           + QSysInfo::bootUniqueId() + '\n';
}

void schliessen(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Removes name while it still names the file k. A server that refuses to
// remove a file somebody holds open (a share whose clients open files
// without share-delete) says EBUSY: the descriptors offen are closed then,
// and the path looked at again before the second try.
Entfernung loeschen(const QByteArray &name, const Kennung &k, std::initializer_list<int *> offen)
{
    for (bool erster = true;; erster = false) {
        struct stat st;
        if (::lstat(name.constData(), &st) != 0)
            return errno == ENOENT ? Entfernung{Entfernt::Weg} : Entfernung{Entfernt::Verweigert, errno};
        if (kennung(st) != k)
            return {Entfernt::Anders};
        if (::unlink(name.constData()) == 0)
            return {Entfernt::Ja};
        if (errno == ENOENT)
            return {Entfernt::Weg};
        if (errno != EBUSY || !erster)
            return {Entfernt::Verweigert, errno};
        for (int *fd : offen)
            schliessen(*fd);
    }
}

} // namespace

Sperrdatei::Sperrdatei(QString pfad, int fd, QByteArray zeilen)
    : m_pfad(std::move(pfad)), m_fd(fd), m_zeilen(std::move(zeilen)), m_ort(dateiortvon(fd, m_pfad))
{
}

std::unique_ptr<Sperrdatei> Sperrdatei::anlegen(const QString &pfad, int &fehler)
{
    const QByteArray name = QFile::encodeName(pfad);
    // Made here or not at all: whatever lies there (a link too) is left to the judgement.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        fehler = errno;
        return {};
    }
    const QByteArray zeilen = eigenezeilen();
    bool beschrieben = false;
    // Gone again with the reason grund, removed while its path still names it.
    const auto aufgeben = [&](int grund) {
        struct stat st;
        if (::fstat(fd, &st) == 0)
            loeschen(name, kennung(st), {&fd});
        schliessen(fd);
        fehler = grund;
        return std::unique_ptr<Sperrdatei>();
    };
    // Another copy may be looking at it just now under a shared file lock,
    // held for an instant. No copy goes on without its own: one held longer
    // is waited for, a few seconds at most. A file system without file locks
    // is used as it is.
    const QDeadlineTimer frist(sperrwartezeitMs);
    for (;;) {
        const bool gesperrt = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int grund = errno;
        if (!gesperrt && grund == EINTR)
            continue;
        // The path must still name this file, also once its lock is had:
        // another copy may have taken it for a dead one's and removed it (and
        // put its own there) during a pause, and a lock on a file no path
        // names guards nothing. What lies there now is judged.
        struct stat offen;
        struct stat dort;
        if (::fstat(fd, &offen) != 0 || ::lstat(name.constData(), &dort) != 0 || kennung(dort) != kennung(offen)) {
            schliessen(fd);
            fehler = EEXIST;
            return {};
        }
        if (gesperrt || grund != EWOULDBLOCK)
            break;
        // Its lines stand in it while it waits: where a share will not remove
        // a file another program holds open, the file this copy leaves names
        // a copy that has ended, which the next start clears without a word.
        if (!beschrieben) {
            if (!allesSchreiben(fd, zeilen))
                return aufgeben(errno);
            beschrieben = true;
        }
        if (frist.hasExpired())
            return aufgeben(EWOULDBLOCK);
        ::usleep(20000);
    }
    if (!beschrieben && !allesSchreiben(fd, zeilen))
        return aufgeben(errno);
    ::fdatasync(fd);
    return std::unique_ptr<Sperrdatei>(new Sperrdatei(pfad, fd, zeilen));
}

Sperrdatei::~Sperrdatei()
{
    // Removed while it is still held: no copy finds it free meanwhile.
    struct stat st;
    if (::fstat(m_fd, &st) == 0)
        loeschen(QFile::encodeName(m_pfad), kennung(st), {&m_fd});
    schliessen(m_fd);
}

Entfernung entfernen(const QString &pfad, const Kennung &erwartet)
{
    const QByteArray name = QFile::encodeName(pfad);
    struct stat st;
    int fest = festhalten(name, st);
    if (fest < 0) {
        const int fehler = errno;
        if (fehler == ENOENT)
            return {Entfernt::Weg};
        // Something else in its place by now; else it may not be touched.
        if (::lstat(name.constData(), &st) == 0 && kennung(st) != erwartet)
            return {Entfernt::Anders};
        return {Entfernt::Verweigert, fehler};
    }
    if (kennung(st) != erwartet) {
        schliessen(fest);
        return {Entfernt::Anders};
    }
    // Open for writing where it may be: a share passes an exclusive file lock
    // on only for such a file. One this user may not even read stays pinned,
    // its file lock looked up in the kernel's list.
    int fd = oeffnen(fest, st, O_WRONLY);
    if (fd < 0)
        fd = oeffnen(fest, st, O_RDONLY);
    Entfernung e;
    if (fd < 0 && errno != EACCES)
        e = {Entfernt::Verweigert, errno};
    else if (fd >= 0 ? ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK
                     : inSperrliste(fest) == Halter::Ja)
        e = {Entfernt::Gehalten};
    else
        e = loeschen(name, erwartet, {&fd, &fest});
    schliessen(fd);
    schliessen(fest);
    return e;
}

int schreibfehler(const QString &ordner, QDateTime *zeit)
{
    // Asked of the file system itself (a read-only mount says no even to
    // root, whom modes do not stop), with a lock's few lines written: a
    // folder full to its last byte still makes empty files. The probe is
    // made new (never through a link) and goes again at once.
    QByteArray muster = QFile::encodeName(ordner + QStringLiteral(".kestro-probe-XXXXXX"));
    const int fd = ::mkostemp(muster.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    const char zeilen[128] = {};
    const ssize_t n = ::write(fd, zeilen, sizeof zeilen);
    const int fehler = n == ssize_t(sizeof zeilen) ? 0 : n < 0 ? errno : ENOSPC;
    struct stat offen;
    const bool gesehen = ::fstat(fd, &offen) == 0;
    ::close(fd);
    // Its time as the file system gives it once it is closed (a share sets
    // it at the close), while the name still names the probe.
    struct stat st;
    if (zeit && gesehen && ::lstat(muster.constData(), &st) == 0 && kennung(st) == kennung(offen))
        *zeit = geaendertzeit(st);
    ::unlink(muster.constData());
    return fehler;
}

bool unbeschreibbar(int fehler)
{
    return fehler == EROFS || fehler == EACCES || fehler == EPERM || fehler == ENOENT || fehler == ENOTDIR;
}

bool loeschbar(const QString &ordner, uid_t besitzer)
{
    // A folder with the sticky bit (mode 1777, as /tmp has) lets only the
    // file's owner, the folder's or root remove a file.
    const QByteArray name = QFile::encodeName(ordner);
    struct stat st;
    if (::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) != 0 || ::stat(name.constData(), &st) != 0)
        return false;
    const uid_t ich = ::geteuid();
    return !(st.st_mode & S_ISVTX) || ich == 0 || ich == st.st_uid || ich == besitzer;
}
