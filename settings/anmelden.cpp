/*
 * Registers a callback that runs the settings dialog modally over the main window.
 */
#include "settings/anmelden.h"

#include "core/dienste.h"
#include "core/rahmen.h"
#include "settings/optionen.h"

void einstellungenanmelden()
{
    dienste().Optionen = [] {
        Optionen dialog(rahmenfenster());
        dialog.exec();
    };
}
