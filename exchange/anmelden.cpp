#include "exchange/anmelden.h"

#include "core/dienste.h"
#include "exchange/nb_von_android.h"

void austauschanmelden()
{
    dienste().NB_von_Android = [] {
        NB_von_Android dialog;
        dialog.exec();
    };
}
