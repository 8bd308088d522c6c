#pragma once
// Who holds a lock file, as far as this computer can see it: the file lock on
// it (flock), the kernel's list of locks (/proc/locks) for a file this user
// cannot open, and the process that a lock of this computer names
// (/proc/<pid>). What cannot be seen is told as such (Halter::Unbekannt),
// never as "nobody". Nothing but a regular file is ever opened to look, and
// never with a blocking open: a named pipe or a device in a lock's place is
// looked at, never opened.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

// A file as its file system numbers it. While a descriptor holds the file
// open, no other file gets its number.
struct Kennung {
    dev_t geraet = 0;
    ino_t knoten = 0;
    bool operator==(const Kennung &) const = default;
};
inline Kennung kennung(const struct stat &st) { return {st.st_dev, st.st_ino}; }
// A file's time of last change, to the millisecond.
inline QDateTime geaendertzeit(const struct stat &st)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

// The lines of a lock file.
struct Sperrangaben {
    bool lesbar = false; // a process id stands in the first line
    qint64 prozess = 0;
    QByteArray programm;
    QString rechner;
    QByteArray maschine;
    QByteArray systemstart;
};
Sperrangaben angabenlesen(const QByteArray &inhalt);

// The entry at pfad pinned without opening it, never following a link (a
// link, a pipe or a device is looked at, not opened): an O_PATH descriptor
// and in st what lies there; else -1 with errno.
int festhalten(const QByteArray &pfad, struct stat &st);
// Opens the file that fest pins (st: what festhalten saw) with art
// (O_RDONLY, O_WRONLY), never blocking, only where it is a regular file:
// its descriptor, else -1 with errno (EINVAL for anything but a file).
int oeffnen(int fest, const struct stat &st, int art);
// Both in one: the regular file at pfad opened with art, or -1 with errno.
int dateioeffnen(const QByteArray &pfad, int art, struct stat &st);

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
Sperrstand sperrstandlesen(const QString &pfad);

// Whether a copy holds the lock now. Unbekannt where its file system keeps no
// file locks, or where nothing can be seen.
enum class Halter { Ja, Nein, Unbekannt };

// The file lock on the file that fest pins (an O_PATH descriptor will do),
// looked up in the kernel's list of this computer's locks. That list names a
// file by the device of its mount, which need not be the one stat gives (a
// btrfs subvolume has a device of its own). Nein only where the mount was
// found and keeps the locks of its files itself: under a FUSE view or another
// stacked mount, a lock taken on the file system below does not show.
Halter inSperrliste(int fest);

// A mount as a line of /proc/self/mountinfo gives it.
struct Einhaengung {
    dev_t geraet = 0;
    QByteArray typ; // "ext4", "btrfs", "fuse.sshfs"
    bool operator==(const Einhaengung &) const = default;
};
// The mount numbered nummer in mountinfo (the text of /proc/self/mountinfo);
// nothing where no line names that mount, or where its line is not one the
// kernel writes.
std::optional<Einhaengung> einhaengung(const QByteArray &mountinfo, quint64 nummer);
// Whether a mount of the file system typ shows files of another file system
// (FUSE, overlay and their kind), whose locks taken there it does not list.
bool gestapelt(const QByteArray &typ);

// A look at the lock file judged (erwartet): whether a copy holds it;
// unlesbar where this user cannot open it; anders where its path names
// another file by now, or no file.
struct Blick {
    Halter halter = Halter::Unbekannt;
    bool unlesbar = false;
    bool anders = false;
};
Blick ansehen(const QString &pfad, const Kennung &erwartet);

// Whether the lock was made on this computer: told apart as QLockFile does,
// by the machine id where both have one (cloned school computers share a
// host name), else by the host name (empty in old locks: this one).
bool dieserRechner(const Sperrangaben &a);

// What became of the process a lock of this computer names.
enum class Prozess {
    Dieser,  // this very process: a copy started again as the first process of a namespace of its own
    Beendet, // none runs with that number (or ran before the computer was last started)
    Anderes, // its number now belongs to another program
    Kestro,  // a copy of this program, or of the one that made the lock, runs with it (or it cannot be told)
};
Prozess prozessart(const Sperrangaben &a);
