#include "app/start.h"

#include "app/hauptframe.h"
#include "core/meldung.h"
#include "core/programmordner.h"
#include "platform/ulmexbindung.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace {

// One running copy per program folder: two copies would open the same books
// and each save over the other's grades. The lock file lives as long as the
// process; one left by a copy that was killed names a process that is gone,
// and the next start takes it over.
bool programmordnersperren()
{
    static std::unique_ptr<QLockFile> sperre;
    if (sperre)
        return true;
    auto neu = std::make_unique<QLockFile>(programmordner() + QStringLiteral("kestro.lock"));
    // Held for hours: only a holder that is gone makes it stale, never its age.
    neu->setStaleLockTime(0);
    if (neu->tryLock(0)) {
        sperre = std::move(neu);
        return true;
    }
    // A folder the lock cannot be made in guards nothing; the start-up reports
    // what it cannot write there.
    if (neu->error() != QLockFile::LockFailedError)
        return true;
    u_msgbox(QStringLiteral("Kestro ist mit diesem Programmverzeichnis bereits geöffnet:\r\n")
                 + QDir::toNativeSeparators(programmordner())
                 + QStringLiteral("\r\nBitte arbeiten Sie dort weiter. Ein zweites Kestro würde dieselben Bücher "
                                  "bearbeiten und wird deshalb beendet."),
             meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, Lage::Bildschirmmitte),
             QStringLiteral("Hinweis"));
    return false;
}

} // namespace

Hauptframe *Main()
{
    // Before the settings or any book is read.
    if (!programmordnersperren())
        return nullptr;
    auto *frame = new Hauptframe;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->Hauptframe_MDIForm_Load();
    frame->zustandanzeigen();
    return frame;
}
