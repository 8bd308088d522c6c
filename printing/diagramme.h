#pragma once
// Shared drawing routines of the charts, status lines and printed tables:
// a filled arrow at any angle, one bar of a three-dimensional bar chart, the
// arrow head of a chart axis, and a grid's cells as a ruled table. They draw
// on any print target in its own units; angles in degrees counter-clockwise.
#include "core/olefarbe.h"

#include <QColor>
#include <QString>
#include <QVariant>

class Druckziel;

// Arrow from its tail (x, y), laenge long towards winkel, shaft breite wide,
// head 3 x breite wide and 1.5 x breite long. rand != 0 adds a shadow and a
// highlight copy for a raised (rand > 0) or sunken (rand < 0) look. The
// target's colour is as before afterwards.
void pfeilzeichnen(Druckziel &ziel, float x, float y, float laenge, float breite, float winkel,
                   const QColor &farbe = Qt::black, float rand = 0);

// One bar: front face from its lower left corner (x, y), breite wide and
// hoehe high, top and side receding by tiefe at winkel; farbe is a palette
// index (taken modulo 8, the front in its bright variant); the label above
// the bar (textoben) or in its foot. Steps are screen pixels in twips.
void balkenzeichnen(Druckziel &ziel, float x, float y, float hoehe, float breite, float tiefe, float winkel,
                    qint32 farbe, const QVariant &text, bool textoben);

// The arrow head of an axis ending at (x, y): richtung "r" right, "o" up;
// anything else draws nothing.
void achsenpfeilzeichnen(Druckziel &ziel, float x, float y, const QString &richtung);

// What the table drawing reads of a grid: its counts, column widths and own
// width (in the same unit, twips for the program's grids), cell texts and the
// alignment codes (0 to 8) of its fixed cells.
class Tabellengitter {
public:
    virtual ~Tabellengitter() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual double ColWidth(int spalte) const = 0;
    virtual double Width() const = 0;
    virtual QString TextMatrix(int zeile, int spalte) const = 0;
    virtual int ColAlignmentFixed(int spalte) const = 0;
};

// The grid's cells as a ruled table with its top left corner at (x, y); the
// grid's width maps onto the target's width less x on both sides.
void gittertabellezeichnen(Druckziel &ziel, const Tabellengitter &gitter, float x, float y);
