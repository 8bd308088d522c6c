#pragma once
// A FlexGrid printed as a ruled table (core/diagramme.h).
#include "printing/diagramme.h"

class FlexGrid;

// The grid as the table drawing reads it: widths in twips, the grid's own
// width its widget width in twips.
class FlexGridTabelle : public Tabellengitter {
public:
    explicit FlexGridTabelle(const FlexGrid &gitter) : m_gitter(gitter) {}
    int Rows() const override;
    int Cols() const override;
    double ColWidth(int spalte) const override;
    double Width() const override;
    QString TextMatrix(int zeile, int spalte) const override;
    int ColAlignmentFixed(int spalte) const override;

private:
    const FlexGrid &m_gitter;
};

void gittertabellezeichnen(Druckziel &ziel, const FlexGrid &gitter, float x, float y);
