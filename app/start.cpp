#include "app/start.h"

#include "app/einstellungenladen.h"
#include "app/hauptframe.h"
#include "core/ordnersperre.h"
#include "core/programmordner.h"
#include "platform/ulmexbindung.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace {

// No window is up yet: the boxes have no owner.
qint32 startmeldung(const QString &text, qint32 stil, const QString &titel) { return u_msgbox(text, stil, titel); }

// One running copy per program folder, for kestro.ini. The lock file lives as
// long as the process.
bool programmordnersperren()
{
    static std::unique_ptr<QLockFile> sperre;
    if (sperre)
        return true;
    Ordnersperre neu = ordnersperren(Sperrort::Programmverzeichnis, programmordner(), Sperranlass::Start, startmeldung);
    sperre = std::move(neu.datei);
    return neu.stand != Ordnersperre::Stand::Besetzt;
}

// One running copy per data folder, for the books: a program folder that
// cannot be written guards nothing, and two program folders may name one data
// folder. Taken before the password prompt: a start that is refused asks for
// nothing.
bool datenordnersperren()
{
    const QString daten = datenordner();
    // The loader makes a missing data folder anyway; the lock needs it now.
    QDir().mkdir(daten);
    Ordnersperre neu = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, startmeldung);
    if (neu.stand == Ordnersperre::Stand::Besetzt)
        return false;
    datenordnersperrehalten(std::move(neu));
    return true;
}

} // namespace

Hauptframe *Main()
{
    // Before the settings or any book is read: a refused start leaves them as they are.
    if (!programmordnersperren() || !datenordnersperren())
        return nullptr;
    auto *frame = new Hauptframe;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->Hauptframe_MDIForm_Load();
    frame->zustandanzeigen();
    return frame;
}
