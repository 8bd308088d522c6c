#include "app/start.h"

#include "app/einstellungenladen.h"
#include "app/hauptframe.h"
#include "core/einstellungsleser.h"
#include "core/meldung.h"
#include "core/ordnersperre.h"
#include "core/programmordner.h"
#include "core/startfehler.h"
#include "platform/ulmexbindung.h"

#include <QDir>

#include <vector>

namespace {

// No window is up yet: the boxes have no owner.
qint32 startmeldung(const QString &text, qint32 stil, const QString &titel) { return u_msgbox(text, stil, titel); }

// One running copy per folder: the program folder, for kestro.ini, and the
// data folder, for the books (a program folder that refuses writes guards
// nothing, and two program folders may name one data folder). Both are
// judged and asked about before either is taken over: a start that ends
// leaves every lock as it was. Taken before the settings are loaded and the
// password is asked for: a start that is refused changes and asks for nothing.
bool ordnerbelegen(const Einstellungsleser &leser)
{
    const QString daten = datenordner(leser);
    // The loader makes a missing data folder anyway; the lock needs it now.
    QDir().mkdir(daten);
    std::vector<Ordnersperre> sperren;
    if (!ordnersperren({{Sperrort::Programmverzeichnis, programmordner()}, {Sperrort::Datenverzeichnis, daten}},
                       Sperranlass::Start, startmeldung, sperren))
        return false;
    sperrehalten(Sperrort::Programmverzeichnis, std::move(sperren[0]));
    sperrehalten(Sperrort::Datenverzeichnis, std::move(sperren[1]));
    return true;
}

} // namespace

Hauptframe *Main()
{
    // kestro.ini is read once: for the data folder to lock, and for the start.
    Einstellungsleser leser(einstellungsdatei());
    // Before the settings are loaded or any book is read: a refused start leaves them as they are.
    try {
        if (!ordnerbelegen(leser))
            return nullptr;
    } catch (const Startfehler &f) {
        // A settings file that cannot be read ends the start as it would during the load.
        startmeldung(startfehlertext(f), meldung::Stopp, QStringLiteral("Fehler"));
        return nullptr;
    }
    // Another copy's exit may have written it while the locks were judged.
    leser.auffrischen();
    auto *frame = new Hauptframe;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->Hauptframe_MDIForm_Load(leser);
    frame->zustandanzeigen();
    return frame;
}
