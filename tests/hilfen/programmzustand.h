#pragma once
// The program's shared state as a fresh start has it: default settings, the
// globals at rest, an empty service table, the system's clock and random
// source. Tests call it before each case so that no case sees another's.
#include "core/buchdaten.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/uhr.h"

inline void programmzustandzuruecksetzen()
{
    einstellungen = Einstellungen{};
    notenbuchleeren(nbuebergabe);
    korrekturbuchleeren(kbuebergabe);
    standarddrucker.clear();
    beendenabgebrochen = false;
    uebertragaktiv = false;
    exportoffen = false;
    buchfensterindex = -1;
    dienste() = Dienste{};
    uhrsetzen({});
    zufallsquellesetzen({});
}
