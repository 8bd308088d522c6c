#include "app/anmelden.h"

#include "core/dienste.h"
#include "app/hauptframe.h"
#include "app/jahresab.h"
#include "app/webimport.h"

void kernanmelden()
{
    Dienste &d = dienste();
    d.webimport = [] { webimport(hauptfenster()); };
    d.Jahresab = [] {
        Jahresab dialog(hauptfenster());
        dialog.exec();
    };
}
