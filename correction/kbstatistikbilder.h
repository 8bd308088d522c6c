#pragma once
// The three bar charts of the correction statistics, drawn in twips on any
// print target whose scale starts 300 twips above its top edge: the grade
// distribution, the maximum and mean of every task, and the frequency of the
// sums in quarter points with the bounds of part 0; and the axis captions,
// small pictures of text laid over the charts.
#include "correction/kbstatistikwerte.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

class Druckziel;

namespace kbdiagramm {
constexpr float breite = 9135;
constexpr float hoehe1 = 4995; // grade distribution
constexpr float hoehe2 = 5055; // tasks
constexpr float hoehe3 = 5295; // frequencies
constexpr float skalaoben = -300;
inline const QColor grenzfarbe(192, 64, 0); // the bound markers and lines
} // namespace kbdiagramm

// A caption picture and its place, in twips from the chart's top left corner.
struct Achsentitel {
    QString text;
    bool senkrecht = false; // read from bottom to top
    float links = 0;
    float oben = 0;
};
// The captions of chart 1 to 3; the task chart's "Fehler" only for error
// counts, in place of "Punkte".
std::vector<Achsentitel> achsentitel(int diagramm, bool fehler);
// The caption as a picture of screen pixels, with pixelverhaeltnis device
// pixels to each (the screen's pixel ratio).
QImage achsentitelbild(const Achsentitel &titel, qreal pixelverhaeltnis = 1);

void bild1zeichnen(Druckziel &bild, const Korrekturbuchdaten &kb, const Texttabelle &noten);
void bild2zeichnen(Druckziel &bild, const Korrekturbuchdaten &kb, const std::vector<Texttabelle> &aufgaben);
void bild3zeichnen(Druckziel &bild, const Korrekturbuchdaten &kb, const Texttabelle &haeufigkeiten);

// The band numbers between the bounds of part 0. On the label strip (a
// target whose x starts at the value 0) they stand at its top; in the chart
// itself they stand above the scale, with a line at every bound.
void grenzenstreifenzeichnen(Druckziel &streifen, const Korrekturbuchdaten &kb);
void grenzenindiagrammzeichnen(Druckziel &bild, const Korrekturbuchdaten &kb);
