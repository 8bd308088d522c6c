#include "gradebook_setup/anmelden.h"

#include "core/dienste.h"
#include "gradebook_setup/nb_import.h"
#include "gradebook_setup/nb_laden.h"
#include "gradebook_setup/nb_mix_fremd.h"
#include "gradebook_setup/nb_selbstanlegen.h"
#include "gradebook_setup/showeinfuegen.h"

void notenbuchaufbauanmelden()
{
    Dienste &d = dienste();
    d.NB_Laden = [] { NB_Laden::zeigen(); };
    d.NB_Import = [] { NB_Import::zeigen(); };
    d.NB_mix_fremd = [] {
        NB_mix_fremd hinweis;
        hinweis.exec();
    };
    d.NB_Selbstanlegen = [] { NB_Selbstanlegen::zeigen(); };
    d.showeinfuegen = [] {
        showeinfuegen hinweis;
        hinweis.exec();
    };
}
