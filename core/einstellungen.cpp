/*
 * Fills the built-in grading keys from the string table: entry 498 gives their count, capped at
 * the templates there are, and key i reads entries from 499 + 10i and 100 + 20i.
 */
#include "core/einstellungen.h"

#include "core/werteformate.h"
#include "core/zeichenkettentabelle.h"

namespace {

float anteil(int nummer)
{
    const Gewandelt<float> g = singleLesen(zeichenkettelesen(nummer));
    // An entry that does not convert counts as share 0.
    return g ? g.wert : 0.0f;
}

} // namespace

void eingebauteschluesselladen(Einstellungen &e)
{
    const int n = integerLesen(zeichenkettelesen(498)).wert;
    for (int i = 0; i < n && i < int(e.schluesselvorlagen.size()); ++i) {
        Schluesselvorlage &s = e.schluesselvorlagen[size_t(i)];
        s.name = zeichenkettelesen(499 + 10 * i);
        for (int j = 0; j < 5; ++j)
            s.notenanteile[size_t(j)] = anteil(500 + 10 * i + j);
        for (int j = 0; j < 15; ++j)
            s.punktanteile[size_t(j)] = anteil(100 + 20 * i + j);
    }
}
