#include "correction/korrekturzeilen.h"

#include "core/hilfsroutinen.h"

#include <algorithm>
#include <utility>

void korrekturzeilensortieren(Korrekturbuchdaten &kb)
{
    const int n = std::clamp<int>(kb.schuelerzahl, 0, hoechstSchueler);
    // Bubble sort: stable, and the lists are at most 45 long.
    for (int p = 0; p + 1 < n; ++p)
        for (int j = 0; j + 1 < n - p; ++j) {
            Korrekturzeile &a = kb.zeilen[size_t(j)];
            Korrekturzeile &b = kb.zeilen[size_t(j + 1)];
            if (schuelersortierschluessel(a.name) > schuelersortierschluessel(b.name)) {
                std::swap(a, b);
                std::swap(a.eintraege[0], b.eintraege[0]);
            }
        }
}
