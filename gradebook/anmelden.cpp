#include "gradebook/anmelden.h"

#include "core/dienste.h"
#include "gradebook/notenbuch.h"

void notenbuchanmelden()
{
    dienste().notenbuchErzeugen = []() -> QWidget * { return Notenbuch::erzeugen(); };
}
