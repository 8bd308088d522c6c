#include "exchange/anmelden.h"

#include "core/dienste.h"
#include "exchange/download.h"
#include "exchange/nb_von_android.h"
#include "exchange/updatestarten.h"

void austauschanmelden()
{
    dienste().NB_von_Android = [] {
        NB_von_Android dialog;
        dialog.exec();
    };
    dienste().neueversionsuchen = neueversionsuchen;
    dienste().updatestarten = updatestarten;
}
