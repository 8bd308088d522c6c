#pragma once
// One running copy per folder. While it runs, a copy keeps a lock file in its
// program folder (for kestro.ini) and one in its data folder (for the books):
// a second copy on either folder would save over the first one's work. A
// lock left by a copy that is gone is taken over without a word when it was
// made on this computer; whether a copy on another computer still runs cannot
// be seen from here, so the teacher decides (default: not to take it over).
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

enum class Sperrort { Programmverzeichnis, Datenverzeichnis };
// What a refusal stops: this copy's start, or the change of its data folder.
enum class Sperranlass { Start, Wechsel };

// Shows a box as u_msgbox does and gives its answer.
using Sperrmeldung = std::function<qint32(const QString &text, qint32 stil, const QString &titel)>;

struct Ordnersperre {
    enum class Stand {
        Neu,           // taken: datei holds it
        Ungeschuetzt,  // no lock file can be made there; a folder nothing can be written to guards nothing
        Schongehalten, // this copy holds that very file already (its folder under another name)
        Besetzt,       // another running copy holds it, or the teacher left another computer's lock alone
    };
    Stand stand = Stand::Ungeschuetzt;
    std::unique_ptr<QLockFile> datei;
};

// Takes the lock of ordner (with a trailing "/"). Besetzt: a box has said so,
// or asked and was answered "Nein".
Ordnersperre ordnersperren(Sperrort ort, const QString &ordner, Sperranlass anlass, const Sperrmeldung &melden);

// Keeps sperre as the data folder's lock while the copy runs; the data
// folder's lock held so far is released, unless sperre is that same file.
void datenordnersperrehalten(Ordnersperre sperre);
