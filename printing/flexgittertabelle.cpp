/*
 * Adapts a FlexGrid to the Tabellengitter interface that the table drawing reads, passing each
 * query on to the grid and converting the widget width from pixels to twips. The adapter holds a
 * reference, so in gittertabellezeichnen it lives only for that one drawing call.
 */
#include "printing/flexgittertabelle.h"

#include "core/twips.h"
#include "platform/flexgrid.h"

int FlexGridTabelle::Rows() const { return m_gitter.Rows(); }

int FlexGridTabelle::Cols() const { return m_gitter.Cols(); }

double FlexGridTabelle::ColWidth(int spalte) const { return m_gitter.ColWidth(spalte); }

double FlexGridTabelle::Width() const { return pixelZuTwips(m_gitter.width()); }

QString FlexGridTabelle::TextMatrix(int zeile, int spalte) const { return m_gitter.TextMatrix(zeile, spalte); }

int FlexGridTabelle::ColAlignmentFixed(int spalte) const { return m_gitter.ColAlignmentFixed(spalte); }

void gittertabellezeichnen(Druckziel &ziel, const FlexGrid &gitter, float x, float y)
{
    gittertabellezeichnen(ziel, FlexGridTabelle(gitter), x, y);
}
