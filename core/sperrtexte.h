#pragma once
// What the teacher is told and asked about a folder's lock: the notices that
// end a start (or keep the old data folder) and the questions whose "Nein",
// the default, leaves the folder to the copy that may use it.
#include "core/sperrhalter.h"
#include "core/sperrziel.h"

#include <QString>

// A running copy holds the lock.
void besetzt(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden);
// A lock just made that nobody holds yet: refused for now, without claiming
// that a copy runs. lesbar: its lines stand in it (its copy may still wait
// for its file lock); else it is empty or damaged.
void unklar(const Sperrziel &ziel, bool lesbar, Sperranlass anlass, const Sperrmeldung &melden);
// The lock file this copy has just made, on which another process kept a file
// lock too long for this copy to take its own: refused, as no copy goes on
// without one.
void aufgehalten(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden);
// A dead copy's lock file, on which another process kept a file lock too long
// for this copy to remove it: refused, as no copy goes on without a lock.
void festgehalten(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden);

// The questions; true for "Ja".
// A folder whose lock cannot be taken, though no copy of this computer is
// known to hold it, for the reason grund (one of the reasons below): the
// teacher may go on without one, knowing that a second copy would go unnoticed.
bool ohnesperre(const Sperrziel &ziel, const QString &grund, Sperranlass anlass, const Sperrmeldung &melden);
// A lock that names the running copy with the process number prozess, though
// nobody holds it: that copy may reach the folder through another path (a
// second mount of one share, a FUSE view), whose file locks do not meet ours.
bool andererPfad(const Sperrziel &ziel, qint64 prozess, Sperranlass anlass, const Sperrmeldung &melden);
// A lock made on another computer, or one that names none (empty, damaged, or
// one this user cannot read, whose holder on this computer halter tells): its
// copy may run there still, or may have gone with a crash or a stick pulled
// out. Only the teacher can tell.
bool uebernehmen(const Sperrziel &ziel, const Sperrstand &stand, Halter halter, Sperranlass anlass,
                 const Sperrmeldung &melden);

// The reasons a lock cannot be taken.
// No lock file can be made: the system's error number fehler.
QString anlegegrund(int fehler);
// Something other than a file of art stands in the lock's place.
QString platzgrund(mode_t art);
// A dead copy's lock at pfad that cannot be removed, for the system's reason fehler.
QString entfernegrund(const QString &pfad, int fehler);
// A lock at pfad that this user can neither open nor remove; halter: whether
// a copy of this computer is seen to hold it.
QString unlesbargrund(const QString &pfad, Halter halter);
