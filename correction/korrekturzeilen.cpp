/*
 * Sorts the pupil rows in place. The names go to schuelerreihenfolge, whose reihe[i] gives the old
 * index of the row that belongs at place i. The rows are moved out and back in that order, while
 * each entry 0 is set aside and put back at its old place.
 */
#include "correction/korrekturzeilen.h"

#include "core/hilfsroutinen.h"

#include <algorithm>
#include <iterator>
#include <vector>

void korrekturzeilensortieren(Korrekturbuchdaten &kb)
{
    const int n = std::clamp<int>(kb.schuelerzahl, 0, hoechstSchueler);
    QStringList namen;
    namen.reserve(n);
    for (int i = 0; i < n; ++i)
        namen << kb.zeilen[size_t(i)].name;
    const std::vector<qsizetype> reihe = schuelerreihenfolge(namen);
    // An order that is already ascending means no row moves.
    if (std::is_sorted(reihe.cbegin(), reihe.cend()))
        return;
    // Entry 0 stays with its place: the first row's holds the book's kind.
    std::vector<QString> eintrag0;
    eintrag0.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        eintrag0.push_back(std::move(kb.zeilen[size_t(i)].eintraege[0]));
    std::vector<Korrekturzeile> alt(std::make_move_iterator(kb.zeilen.begin()),
                                    std::make_move_iterator(kb.zeilen.begin() + n));
    for (int i = 0; i < n; ++i) {
        kb.zeilen[size_t(i)] = std::move(alt[size_t(reihe[size_t(i)])]);
        kb.zeilen[size_t(i)].eintraege[0] = std::move(eintrag0[size_t(i)]);
    }
}
