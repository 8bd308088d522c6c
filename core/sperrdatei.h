#pragma once
// A folder's lock file as this program makes, holds and removes it. The file
// holds the lines QLockFile writes (process id, program, host name, machine
// id, boot id), so that copies of older versions read it, and its holder
// keeps an exclusive file lock (flock) on it while it runs.
#include "core/dateiname.h"
#include "core/sperrhalter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

#include <sys/types.h>

// How long a new lock file's own file lock is waited for while another
// process holds one on it: far longer than another copy's look takes.
inline constexpr int sperrwartezeitMs = 3000;
// How long a lock that nobody holds counts as one just made, whose copy may
// still be starting (its lines not yet written, or written while it waits for
// its file lock): that copy, had it the file, would have had its file lock or
// given the file up by then. Older, it is judged by what it names.
inline constexpr qint64 sperraugenblickMs = 5000;
static_assert(sperrwartezeitMs < sperraugenblickMs,
              "a copy that waits for its file lock is done with its lock file before it counts as left behind");

// The lock file this copy made and holds. It goes when the object goes: it is
// removed only while its path still names this very file.
class Sperrdatei {
public:
    // Makes the file at pfad and takes its file lock (where its file system
    // keeps file locks), waiting up to sperrwartezeitMs for another process
    // that holds a file lock on the new file meanwhile; its lines are written
    // before it waits. Nothing where something lies there already, or comes
    // to lie there instead before its lock is had (fehler EEXIST), where that
    // process holds its file lock longer (EWOULDBLOCK), or where it cannot be
    // made or written; fehler is then the system's error number, and nothing
    // of it is left (but where the file system refuses to remove it).
    static std::unique_ptr<Sperrdatei> anlegen(const QString &pfad, int &fehler);
    ~Sperrdatei();
    Sperrdatei(const Sperrdatei &) = delete;
    Sperrdatei &operator=(const Sperrdatei &) = delete;

    QString pfad() const { return m_pfad; }
    const QByteArray &zeilen() const { return m_zeilen; }
    // The file as it lies, under its canonical path.
    const Dateiort &ort() const { return m_ort; }

private:
    Sperrdatei(QString pfad, int fd, QByteArray zeilen);
    QString m_pfad;
    int m_fd;
    QByteArray m_zeilen;
    Dateiort m_ort;
};

enum class Entfernt {
    Ja,         // removed
    Weg,        // gone already
    Gehalten,   // a copy holds it after all
    Anders,     // its path names another file by now, which stays
    Verweigert, // it may not be removed
};
struct Entfernung {
    Entfernt ergebnis = Entfernt::Ja;
    int fehler = 0; // Verweigert: the system's reason
};

// Removes the lock file judged (erwartet) from pfad: only while no copy holds
// it, and only while the path still names that very file. Where the file
// system keeps no file locks, the caller has judged by the lock's process.
Entfernung entfernen(const QString &pfad, const Kennung &erwartet);

// Why no lock file can be made in ordner: 0 when one can, else the system's
// error number. zeit, where given, becomes the folder's own time now: that of
// the small file written there to ask (left as it is where none could be
// made). A share's server may keep another time than this computer.
int schreibfehler(const QString &ordner, QDateTime *zeit = nullptr);
// A folder that refuses writes as such (read-only, no permission) or is not
// there: no copy can save anything in it, so no lock guards it. A full one
// is no such folder: a copy may work in it and free room.
bool unbeschreibbar(int fehler);
// Whether this user may remove the file of owner besitzer from ordner.
bool loeschbar(const QString &ordner, uid_t besitzer);
