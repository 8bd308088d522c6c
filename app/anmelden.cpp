/*
 * Fills the service table from dienste(): kernanmelden sets the core's web import and year-end
 * dialog, both shown over the main window, and alleanmelden runs each subsystem's registration in
 * turn.
 */
#include "app/anmelden.h"

#include "app/hauptframe.h"
#include "app/jahresab.h"
#include "app/webimport.h"
#include "core/dienste.h"
#include "correction/anmelden.h"
#include "exchange/anmelden.h"
#include "gradebook/anmelden.h"
#include "gradebook_setup/anmelden.h"
#include "printing/anmelden.h"
#include "settings/anmelden.h"

void kernanmelden()
{
    Dienste &d = dienste();
    d.webimport = [] { webimport(hauptfenster()); };
    d.Jahresab = [] {
        Jahresab dialog(hauptfenster());
        dialog.exec();
    };
}

void alleanmelden()
{
    notenbuchanmelden();
    notenbuchaufbauanmelden();
    korrekturbuchanmelden();
    kernanmelden();
    austauschanmelden();
    einstellungenanmelden();
    druckanmelden();
}
