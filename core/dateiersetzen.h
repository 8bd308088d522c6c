#pragma once
// Replacing files so that a crash or a full disk never leaves a half-written
// file, and several files that belong together (a grade book and its portal
// marks) change as close to one moment as the file system allows.
#include "core/dateiname.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A replacement that a check (or a person) has cleared for the target as it
// was then: between the check and the write lie a temporary file, its sync
// and, on a stick, seconds, in which a sync client may put another file there.
struct Ersetzpruefung {
    // The target as the check saw it (also: nothing there); it is replaced
    // only while it is still so at the last look before the rename, by what
    // it holds where the check read that (gleichgeblieben). Unset: whatever
    // lies there.
    std::optional<Dateiort> bisher;
    // The target had changed by then: nothing of the call was replaced.
    bool veraendert = false;
    // Once the target is replaced: the file written, under the path it took,
    // with the device and inode its own descriptor showed, the size and time
    // of last change the file system gives it once it is closed, and the
    // bytes written (selbstgeschrieben).
    Dateiort geschrieben;
};

// Writes all of inhalt to fd, again where a write was interrupted; false
// with errno set (ENOSPC where the system took nothing).
bool allesSchreiben(int fd, const QByteArray &inhalt);

struct Neuedatei {
    QString pfad;
    QByteArray inhalt;
    QDateTime geaendert = {}; // the time of last change to give it; invalid: now
    // For a copy, the permission bits of its source: it gets their read and
    // write bits, never more than a file it replaces granted, never an
    // execute bit, and its owner may read and write it; the umask narrows
    // only a new copy. It keeps the access list of a file it replaces as a
    // save does (or has none where that had none), named entries and mask as
    // they were, its owning group and others bound by the source; a new copy
    // takes its folder's default list the same way. -1: a replaced file keeps
    // its own and its access list, but its owner may always read it; a new
    // one gets what the umask allows.
    int rechte = -1;
    Ersetzpruefung *pruefung = nullptr; // optional; see above
};

// Writes every file completely into a temporary file beside its target,
// syncs it to disk and closes it before the first target is replaced; then
// the targets are replaced one right after the other. A target that is a
// symbolic link is replaced by the new file, never written through. False
// with a German reason in *fehler; the targets then stay as they were and
// nothing is left beside them, unless the system refuses a replacement after
// an earlier one of the same call succeeded (the earlier ones' pruefung tells
// it); errno then holds the system's reason.
bool dateienersetzen(const std::vector<Neuedatei> &dateien, QString *fehler = nullptr);

// Where a replacement stands when a watch set for tests is told.
enum class Ersetzstand {
    Geschrieben, // every new file lies complete beside its target; the last look at the targets comes next
    Ersetzt,     // every target is replaced
};
// For tests: beobachter is told of each target at each of these moments, so
// that a test can do there what a sync client or a full stick may do. Empty:
// nobody is told.
void ersetzenbeobachten(std::function<void(const QString &ziel, Ersetzstand stand)> beobachter);

// The German reason for a system error number ("Der Datenträger ist voll.").
QString systemfehlerText(int fehlernummer);

// Removes what an interrupted replacement of ziel left beside it (the
// temporary "name.kestro-XXXXXX" files). Only plain files of that form are touched.
void zwischendateienentfernen(const QString &ziel);

// True when pfad itself is a symbolic link (also one that leads nowhere).
bool istverknuepfung(const QString &pfad);

// The access list of the file at pfad (a link is followed) as the system
// stores it ("system.posix_acl_access"); empty where it has none or the file
// system keeps none.
QByteArray zugriffsliste(const QString &pfad);

// The permission bits (07777) that a file with the mode modus and the access
// list liste grants its owner, its owning group and others. Where the list
// has a mask, the mode's group bits show that mask, the most any entry gets:
// here they are the owning group's own entry as far as the mask allows. A
// list that cannot be read (another version, cut short, no group entry)
// leaves the mode as it is: its group bits are the most a group may get.
int gewaehrterechte(unsigned modus, const QByteArray &liste);
