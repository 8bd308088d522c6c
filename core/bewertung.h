#pragma once
// The grading rules of correction books: finding the grade of a score by a
// part's bounds (both bound conventions, points and errors), the tendency
// marks, the grade of a mean, and the computed entries of one pupil's row
// (sum or mean, part grades, result). The correction window, its statistics
// and the exam record all grade through these routines.
#include "core/buchdaten.h"

#include <QString>

#include <optional>

// The kind of a correction book, stored as the text of pupil 0's entry 0.
namespace korrekturart {
inline constexpr int Unbekannt = -1;
inline constexpr int Punkte = 0;
inline constexpr int Noten = 1;
inline constexpr int BE = 2;
inline constexpr int Fehler = 3;
} // namespace korrekturart

// The kind of kb: 0 to 3, or korrekturart::Unbekannt for any other text.
int korrekturartlesen(const Korrekturbuchdaten &kb);

// An entry read as a number (decimal comma; "7," reads as 7); none for an
// empty text or one that is no number.
std::optional<float> eintragzahl(const QString &text);

// How a part is graded.
struct Bewertungsregel {
    bool fehler = false;    // error counts: the bounds fall from the worst grade to the best
    bool punkte = false;    // upper-school points 0 to 15 (no tendency marks)
    quint8 grenzmodus = 0;  // 1: a bound is the first score of the next better grade
    float tendenz = 0;      // tendency margin; -1 gives no marks
};

// The index of the grade that score v reaches over the bounds b[0..n-1]
// (from the worst grade to the best). A score past every bound (above the top
// bound, or fewer errors than the lowest bound) gets the best band, n - 1.
int grenzesuchen(const float *b, int n, float v, const Bewertungsregel &regel);

// The grade text for index i found for score v: in points the index itself
// ("0" to "15"), in grades 6 - i with its tendency ("+2", "2", "2-").
QString notebilden(const float *b, int n, int i, float v, const Bewertungsregel &regel);

// Both steps together: the grade text of score v.
QString notefinden(const float *b, int n, float v, const Bewertungsregel &regel);

// The grade of a mean m of grades or points (kinds 1 to 3); none ("") for a
// mean off the book's scale (below 1 or above 6 in grades, below 0 or above
// 15 in points) and for one that is no finite number.
QString mittelnote(float m, bool punkte);

// Recomputes the computed entries of pupil z (0-based) from its input
// entries: the sum (kind 0) or mean (kinds 1 to 3), the part grades (kinds 2
// and 3) and the result in entry spaltenzahl - 1. A book of unknown kind, or
// a pupil outside the book, is left as it is. Entries that are no numbers
// count as empty.
void summeberechnen(Korrekturbuchdaten &kb, int z);

// Display style of a result cell showing the text ergebnis: 6 plain, 7 weak,
// 8 failing (points from 4 / 1 to 3 / 0; grades up to 4 / 5 / 6).
int ergebnisstil(bool punkte, const QString &ergebnis);
