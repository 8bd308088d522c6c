#include "correction/anmelden.h"

#include "core/dienste.h"
#include "correction/korrekturbuch.h"

void korrekturbuchanmelden()
{
    dienste().korrekturbuchErzeugen = []() -> QWidget * { return Korrekturbuch::erzeugen(); };
}
