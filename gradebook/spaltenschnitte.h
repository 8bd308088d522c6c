#pragma once
// The figures of the grade-book statistics: the mean of every grade column
// across all pupils, the written, oral and overall means weighted by the
// columns' weights, the list of written and oral columns, and the bar chart
// of the column means. Everything after the column means works on their
// two-decimal texts, as they are shown.
#include "core/buchdaten.h"

#include <QImage>
#include <QStringList>

#include <optional>
#include <vector>

class Druckziel;

// One text per grade column: the plain mean of the digits of its grades
// ("+3", "3" and "3-" count 3) with two decimals ("3,00"), or "-" when the
// column has no grade. A cell without any digit does not count.
QStringList spaltenschnitte(const Notenbuchdaten &nb);

// The weighted mean of the column means: art "s" over the written columns
// (art 2), "m" over the oral ones (art 1), "g" over all. Columns without
// grades take no part; "-" when none does; "" for any other art. It ignores
// the book's calculation mode and the rounding settings.
QString schnittberechnen(const Notenbuchdaten &nb, const QStringList &schnitte, const QString &art);

// One row of the list: a written column and an oral column side by side
// (heading and mean); a half with fewer columns leaves its cells empty.
// A column counts as oral when its art is 1, as written otherwise.
struct Schnittlistenzeile {
    QString schrSpalte;
    QString schrSchnitt;
    QString muendSpalte;
    QString muendSchnitt;
    bool operator==(const Schnittlistenzeile &) const = default;
};
std::vector<Schnittlistenzeile> schnittliste(const Notenbuchdaten &nb, const QStringList &schnitte);

// The chart, in twips on a picture of 8775 x 4455 twips.
namespace schnittdiagramm {
constexpr float breite = 8775;
constexpr float hoehe = 4455;
constexpr float grundlinie = 3600;  // y of the x axis
constexpr float achse = 600;        // x of the value axis
constexpr float nutzhoehe = 3120;   // from the base line up to the top tick
constexpr float schwelle = 2040;    // y of 7.5 points and of the grade 3.5 alike
} // namespace schnittdiagramm

// Bar j (from 1) of n columns for a column mean text: front bottom-left x,
// height, width and depth in twips, and the palette colour: 2 (green) for a
// mean better than the threshold (above 7.5 points, below grade 3.5), else 4
// (red). None for a column without grades ("-").
struct Schnittbalken {
    float x = 0;
    float hoehe = 0;
    float breite = 0;
    float tiefe = 0;
    int farbe = 0;
};
std::optional<Schnittbalken> schnittbalken(bool kurs, const QString &schnitt, int j, int n);

// The vertical axis title "Schnitte", read from bottom to top, 17 x 65
// pixels, with pixelverhaeltnis device pixels to each (the screen's ratio).
QImage achsentitelbild(qreal pixelverhaeltnis = 1);

// Draws the chart on bild (scale in twips): scale labels, one bar per column
// with a mean and its heading below it, the axis title (drawn for a screen of
// pixelverhaeltnis), the axes with their arrow heads and the dash-dot
// threshold line.
void schnittdiagrammzeichnen(Druckziel &bild, bool kurs, const QStringList &koepfe, const QStringList &schnitte,
                             qreal pixelverhaeltnis = 1);
