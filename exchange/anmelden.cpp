#include "exchange/anmelden.h"

#include "core/dienste.h"
#include "core/globals.h"
#include "core/rahmen.h"
#include "exchange/download.h"
#include "exchange/nb_export.h"
#include "exchange/nb_von_android.h"
#include "exchange/nb_von_pda.h"
#include "exchange/portalexport.h"
#include "exchange/updatestarten.h"

void austauschanmelden()
{
    dienste().NB_von_Android = [] {
        NB_von_Android dialog;
        dialog.exec();
    };
    dienste().NB_von_PDA = [] {
        NB_von_PDA dialog(rahmenfenster());
        // Without a device or books the messages have said all.
        if (!dialog.nichtsgefunden)
            dialog.exec();
    };
    dienste().NB_Export = [](QWidget *buchfenster, Notenbuchdaten &nb, Korrekturbuchdaten &kb) {
        nbuebergabe = nb;
        kbuebergabe = kb;
        exportoffen = true;
        {
            NB_Export dialog(rahmenfenster());
            dialog.buchfenster = buchfenster;
            dialog.exec();
        }
        // Marked in the handed-over books is what reached the portal, however the window was left.
        return portalmarkenuebernehmen(nb, kb, nbuebergabe, kbuebergabe);
    };
    dienste().neueversionsuchen = neueversionsuchen;
    dienste().updatestarten = updatestarten;
}
