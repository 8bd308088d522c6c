#pragma once
// A file written in place from outside, as a share's client, a stick or a
// copy tool that keeps times leaves it: the same file, with its old time of
// last change or one a stick's step later.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Writes inhalt into datei in place, as a share's client or a copy tool that
// keeps times does: the same file, and its time of last change set back to
// what it was, or with neueZeit moved on by two seconds, as a stick's times
// step. True once size and time are as meant.
inline bool imPlatzSchreiben(const QString &datei, const QByteArray &inhalt, bool neueZeit = false)
{
    const QByteArray name = QFile::encodeName(datei);
    struct stat alt {};
    if (::stat(name.constData(), &alt) != 0)
        return false;
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct timespec zeiten[2] = {{0, UTIME_OMIT}, alt.st_mtim};
    if (neueZeit)
        zeiten[1].tv_sec += 2;
    const bool geschrieben = ::pwrite(fd, inhalt.constData(), size_t(inhalt.size()), 0) == inhalt.size()
                             && ::ftruncate(fd, inhalt.size()) == 0 && ::futimens(fd, zeiten) == 0;
    struct stat neu {};
    const bool gelesen = ::fstat(fd, &neu) == 0;
    ::close(fd);
    return geschrieben && gelesen && neu.st_ino == alt.st_ino && neu.st_size == inhalt.size()
           && neu.st_mtim.tv_sec == zeiten[1].tv_sec && neu.st_mtim.tv_nsec == zeiten[1].tv_nsec;
}
