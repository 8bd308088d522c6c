#include "app/anmelden.h"

#include "app/hauptframe.h"
#include "app/jahresab.h"
#include "app/webimport.h"
#include "core/dienste.h"

void kernanmelden()
{
    Dienste &d = dienste();
    d.webimport = [] { webimport(hauptfenster()); };
    d.Jahresab = [] {
        Jahresab dialog(hauptfenster());
        dialog.exec();
    };
}
