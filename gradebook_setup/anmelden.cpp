/*
 * Fills the service table's entries for the grade-book setup dialogs with lambdas, so other
 * windows can open these dialogs through the table without including their headers. Callers can
 * reach the dialogs through the table only after this has filled the entries.
 */
#include "gradebook_setup/anmelden.h"

#include "core/dienste.h"
#include "gradebook_setup/nb_import.h"
#include "gradebook_setup/nb_laden.h"
#include "gradebook_setup/nb_mix_fremd.h"
#include "gradebook_setup/nb_selbstanlegen.h"
#include "gradebook_setup/nb_vondisk.h"
#include "gradebook_setup/nb_vondisk_info.h"
#include "gradebook_setup/showeinfuegen.h"

void notenbuchaufbauanmelden()
{
    Dienste &d = dienste();
    d.NB_Laden = [] { NB_Laden::zeigen(); };
    d.NB_Import = [] { NB_Import::zeigen(); };
    d.NB_mix_fremd = [] {
        // The two hint dialogs are built on the stack and run modally on each call; the others
        // open through their static zeigen.
        NB_mix_fremd hinweis;
        hinweis.exec();
    };
    d.NB_Selbstanlegen = [] { NB_Selbstanlegen::zeigen(); };
    d.NB_VonDisk_Info = [] { NB_VonDisk_Info::zeigen(); };
    d.NB_Vondisk = [] { NB_Vondisk::zeigen(); };
    d.showeinfuegen = [] {
        showeinfuegen hinweis;
        hinweis.exec();
    };
}
