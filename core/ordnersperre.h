#pragma once
// One running copy per folder. While it runs, a copy keeps a lock file in its
// program folder (for kestro.ini) and one in its data folder (for the books):
// a second copy on either folder would save over the first one's work. A lock
// counts as live while a copy holds it: its holder keeps a file lock on it as
// long as it runs (core/sperrdatei.h), and a copy that cannot take that file
// lock on the lock file it made (another process keeps one on it for seconds)
// says so and does not go on. That file lock is seen only where it reaches:
// not through another path to the folder whose files are numbered anew (a
// FUSE view, a second network mount), not where the file system keeps no file
// locks, and not by trying where this user cannot open the file (the kernel's
// list of locks tells then, core/sperrhalter.h, but not under a FUSE view or
// another stacked mount). So a lock of this computer that nobody holds is
// taken over without a word only where its process confirms that its copy
// has ended: it names this very process, one that no longer runs (or has
// ended and waits to be collected), or one of another program. One that names
// a running copy of this program is asked about, and refused where the file
// system keeps no file locks. The computer a lock names is told by its
// machine id (its host name only where it has none). Whether a copy on
// another computer still runs cannot be seen from here (its file lock need
// not reach this computer), nor who made a lock that cannot be read, so the
// teacher decides (default: not to take it over). A folder that refuses
// writes (read-only, no permission) guards nothing; one whose lock cannot be
// taken otherwise (full, a dead lock of another user that may not be removed,
// something other than a file in the lock's place) is used without one only
// when the teacher says so. Nothing but this judgement removes a lock file,
// and only while its path still names the file that was judged.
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
// that one is too new to be read), or a question was answered "Nein": then
// every lock file is as it was (but for dead copies' locks, cleared), and
// sperren is empty. So too where another process kept its file lock on a lock
// file this copy made. Otherwise sperren holds one entry per ziel, in order.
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
