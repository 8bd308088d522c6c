/*
 * Registers the web import and the Jahresab dialog in the shared Dienste table, each opened over
 * the main window.
 */
#include "core/anmelden.h"

#include "core/dienste.h"
#include "core/hauptframe.h"
#include "core/jahresab.h"
#include "core/webimport.h"

void kernanmelden()
{
    Dienste &d = dienste();
    d.webimport = [] { webimport(hauptfenster()); };
    d.Jahresab = [] {
        Jahresab dialog(hauptfenster());
        dialog.exec();
    };
}
