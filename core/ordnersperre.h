#pragma once
// One running copy per folder. While it runs, a copy keeps a lock file in its
// program folder (kestro.lock, for kestro.ini) and one in its data folder
// (kestro-daten.lock, for the books): a second copy on either folder would
// save over the first one's work.
//
// A lock is live while a copy holds it: its holder keeps an exclusive file
// lock (flock) on it as long as it runs (core/sperrdatei.h). A copy writes
// its lines (QLockFile's: process, program, host, machine id, boot id) into
// the file it has made and takes that file lock; where another process keeps
// a file lock on the new file for seconds, the copy says so and does not go
// on, and the file it leaves names a copy that has ended.
//
// A file lock is seen only where it reaches: not through another path to the
// folder whose files are numbered anew (a FUSE view, as desktop file managers
// mount shares; a second network mount), not where the file system keeps no
// file locks, and not by trying where this user cannot open the file. There
// the kernel's list of locks (/proc/locks, core/sperrhalter.h) tells, for
// this computer only and by the device of the file's mount: a held file of
// another btrfs subvolume with the same inode counts as held, and without a
// mount id (before Linux 5.8), under a FUSE view or another stacked mount, a
// lock not found there is told as not to be seen.
//
// So a lock of this computer that nobody holds is taken over without a word
// only where its process confirms that its copy has ended: it names this very
// process (a sandbox that starts each copy as process 1), one that no longer
// runs (or has ended and waits to be collected), or one of another program.
// One that names a running copy of this program is asked about (that copy
// may use the folder by another path), and refused where the file system
// keeps no file locks. A copy writes its lines before it waits for its file
// lock, so such a lock made only sperraugenblickMs ago may belong to a copy
// still starting, whatever its process looks like from here (one in another
// process namespace cannot be seen): it is neither taken over nor asked
// about, and ends the start with a notice that says so. A dead copy's lock on
// which another process keeps a file lock (a shared one, to look at it)
// cannot be removed: it is tried again for sperrwartezeitMs, then the start
// ends with a notice that names the file. The computer a lock names is told
// by its machine id, as Qt does (its host name only where it has none);
// computers cloned with one machine id count as one. Whether a copy on
// another computer still runs cannot be seen from here (its file lock need
// not reach this computer), nor who made a lock that cannot be read (empty,
// damaged, another user's), so the teacher decides (default: not to take it
// over); an empty or damaged lock made only sperraugenblickMs ago belongs to
// a copy that may be starting and ends the start. A lock's age is told by the
// folder's own time (that of a file written there to ask), which on a share
// need not be this computer's.
//
// A folder that refuses writes (read-only, no permission) guards nothing; one
// whose lock cannot be taken otherwise (full, a dead lock of another user
// that may not be removed, something other than a file in the lock's place,
// which is never opened) is used without one only when the teacher says so.
// Nothing but this judgement removes a lock file, and only while its path
// still names the file that was judged.
//
// Unseen: a copy in a container of its own that uses the folder by another
// path, or on a file system without file locks, whose process number means
// another process here; without file locks, two copies that clear the same
// dead lock in the same instant; on a share that refuses to remove an open
// file (a dead lock is closed first, then removed), a copy that takes the
// lock in that instant.
#include "core/sperrdatei.h"
#include "core/sperrziel.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

struct Ordnersperre {
    enum class Stand {
        Neu,           // taken: datei holds it
        Ungeschuetzt,  // no lock guards it: a folder nothing can be written to, or the teacher's choice
        Schongehalten, // this copy holds that very file already (its folder under another name)
        Besetzt,       // another running copy holds it (or may be starting), or the teacher said "Nein"
    };
    Stand stand = Stand::Ungeschuetzt;
    std::unique_ptr<Sperrdatei> datei;
};

// Takes the locks of all ziele together, or none. Every question is asked
// before any lock is taken over, and a lock is taken over only as it was when
// the teacher was asked about it: one that changed meanwhile is asked about
// anew. False when a box has said that a running copy holds one of them (or
// that one is too new to be judged), or a question was answered "Nein": then
// every lock file is as it was (but for dead copies' locks, cleared), and
// sperren is empty. So too where another process kept its file lock on a lock
// file this copy made, or on a dead copy's that it would clear. Otherwise
// sperren holds one entry per ziel, in order.
bool ordnersperren(const QList<Sperrziel> &ziele, Sperranlass anlass, const Sperrmeldung &melden,
                   std::vector<Ordnersperre> &sperren);
// The same for one folder; Besetzt where the above gives false.
Ordnersperre ordnersperren(Sperrort ort, const QString &ordner, Sperranlass anlass, const Sperrmeldung &melden);

// Keeps sperre as ort's lock while the copy runs; the lock of ort held so far
// is released, unless sperre is that same file. Held locks are the files this
// copy counts as its own when it meets them again.
void sperrehalten(Sperrort ort, Ordnersperre sperre);
inline void datenordnersperrehalten(Ordnersperre sperre)
{
    sperrehalten(Sperrort::Datenverzeichnis, std::move(sperre));
}
