#pragma once
// The figures of a correction book's statistics, without widgets: average,
// share of poor results and pupils without a result over every result the
// book holds (finished rows or not), the header texts, the texts of the grade
// table, the task tables and the frequency table, the geometry of the
// frequency chart with its bound markers, key templates and the regrading of
// every pupil after the bounds of part 0 changed.
#include "core/buchdaten.h"

#include <QList>
#include <QStringList>

#include <array>
#include <vector>

struct Schluesselvorlage;

// A table of cell texts, row by row.
using Texttabelle = QList<QStringList>;

// kb.schnitt, kb.anteil and kb.offen over every pupil with a result.
// Results whose digits lie off the book's scale (a damaged file) do not count.
void statistikwerteberechnen(Korrekturbuchdaten &kb);

// Error-count books: while the statistics are open, the maximum of each
// error column is the largest count made; afterwards it is "---" again.
void fehlermaximasetzen(Korrekturbuchdaten &kb);
void fehlermaximaloeschen(Korrekturbuchdaten &kb);

// The six header texts, left column then right column: title, date, course;
// average, share of poor results, pupils without result.
std::array<QString, 6> kopftexte(const Korrekturbuchdaten &kb);

// The grade table: a heading row of points 0 to 15 or grades 6 to 1, the
// number of pupils and their share of all results ("---" without results).
Texttabelle notenverteilung(const Korrekturbuchdaten &kb);

// The tasks shown (parts in assessment-unit and error-count books).
int aufgabenzahl(const Korrekturbuchdaten &kb);
constexpr int aufgabenJeBlock = 13;
constexpr int hoechstAufgabenbloecke = 4;
// The task tables, one per block of 13 tasks (at least one): two heading
// rows, the maximum, the mean ("##0.0") and its share of the maximum.
std::vector<Texttabelle> aufgabentabellen(const Korrekturbuchdaten &kb);

// The highest bound of part 0: the maximum score.
float hoechstgrenze(const Korrekturbuchdaten &kb);
// The frequency table: six column pairs of a quarter-point interval and the
// number of pupils whose sum lies in it, filled down each pair in turn.
Texttabelle haeufigkeitstabelle(const Korrekturbuchdaten &kb);

// Geometry of the frequency chart in twips.
namespace haeufigkeitsbild {
constexpr float achse = 600;        // x of the value axis
constexpr float grundlinie = 3840;  // y of the x axis
constexpr float skala = 3360;       // from the x axis up to the top tick
constexpr float markerbreite = 37;
} // namespace haeufigkeitsbild

// Width of one quarter point for the maximum top, and the x of value v.
float viertelbreite(float top);
float wertx(float v, float q);
// The band number shown between bound k - 1 and bound k.
QString bandnummer(const Korrekturbuchdaten &kb, int k);

// Dragging marker i (0 to grenzenzahl) to x: allowed for the inner markers
// strictly between the left edges of their neighbours.
bool ablageerlaubt(int i, int grenzenzahl, float x, float linksVorher, float linksNachher);
// The bound a drop at x sets (half points, halves away from zero) and the
// text the value box shows meanwhile (halves to even, "###.0").
float ablagegrenze(float x, float q);
QString ablagetext(float x, float q);
// The left edge of a marker standing exactly on bound grenze.
float markerlinks(float grenze, float q);

// The key chooser's items: "Manuelle Verteilung", then the templates' names
// up to the first empty one.
QStringList schluesselliste(const std::array<Schluesselvorlage, 16> &vorlagen);
// The bounds of part 0 below the highest from template v, one decimal at
// most; schluesselnr = nummer.
void vorlageanwenden(Korrekturbuchdaten &kb, const Schluesselvorlage &v, int nummer);
// Every pupil with a sum gets the result its sum reaches over part 0's
// bounds; the others keep theirs.
void notenberechnen(Korrekturbuchdaten &kb);
