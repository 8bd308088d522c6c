/*
 * Prints cover-sheet texts on the printer or a preview page. deckblattbeschriftung records a label
 * with its font and where it ends. From that end, deckblattwert decides whether the value keeps
 * its box, moves just past the label, or shortens the label. deckblattabschliessen ends the
 * printer's document and restores orientation and font size.
 */
#include "printing/deckblattdruck.h"

#include "core/globals.h"
#include "printing/druckerziel.h"
#include "printing/druckziel.h"
#include "printing/textimrechteck.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cstdlib>

bool deckblattaufdrucker(const Druckziel &ziel) { return ziel.hDC() == Printer().hDC(); }

void deckblattschrift(Druckziel &ziel, float groesse, bool fett)
{
    ziel.setFontSize(groesse);
    ziel.setFontBold(fett);
}

void deckblatttext(Druckziel &ziel, const QString &text, float x, float breite, float x2, float y, float hoehe,
                   float y2, int code)
{
    // The box's height as the text routine reckons it; the width is its own.
    const float h = hoehe > 0 ? hoehe : (y2 == 0 ? ziel.ScaleHeight() : y2) - y;
    const QString zeile = text.trimmed();
    const float groesse = ziel.FontSize();
    // Starting one point down, a line that already fits keeps its size; size 10 in a box that fits
    // only 8-point lines goes to 9, then 8, and stops.
    for (float g = groesse - 1; g >= 6 && !zeile.isEmpty() && ziel.TextHeight(zeile) > h; --g)
        ziel.setFontSize(g);
    textimrechteckausgeben(ziel, text, x, breite, x2, y, hoehe, y2, code);
    ziel.setFontSize(groesse);
}

Deckblattbeschriftung deckblattbeschriftung(const Druckziel &ziel, const QString &text, float x, float y,
                                            float hoehe, int code)
{
    // ende comes from the trimmed text at the current font, measured from x.
    return {text, x, y, hoehe, code, ziel.FontSize(), ziel.FontBold(), x + ziel.TextWidth(text.trimmed())};
}

namespace {

// Where a line of width w begins in the box from x, breite wide.
float anfang(float x, float breite, float w, int code)
{
    // Codes 0 to 2 align left, 3 to 5 centre, higher ones right; -4 centres like 4.
    switch (std::abs(code) / 3) {
    case 0: return x;
    case 1: return x + (breite - w) / 2;
    default: return x + breite - w;
    }
}

} // namespace

void deckblattwert(Druckziel &ziel, const Deckblattbeschriftung &beschriftung, const QString &wert, float x,
                   float breite, float y, float hoehe, int code)
{
    const float groesse = ziel.FontSize();
    const bool fett = ziel.FontBold();
    const QString zeile = wert.trimmed();
    // Where the value begins in its own box, at the size it fits at there.
    const float eigen = anfang(x, breite, passendsetzen(ziel, zeile, breite), code);
    ziel.setFontSize(groesse);
    const float frei = beschriftung.ende + textabstand;
    float beschriftungsbreite = 0; // to the edge
    if (eigen < frei) {
        const float rest = x + breite - frei;
        // The value moves to the label's end only if it fits the rest at a fitted size; otherwise
        // the label is cut to end a gap before the value's own start, and is at least textabstand
        // wide.
        if (rest > 0 && passendsetzen(ziel, zeile, rest) <= rest) {
            x = frei;
            breite = rest;
        } else {
            beschriftungsbreite = std::max(eigen - textabstand - beschriftung.x, textabstand);
        }
        ziel.setFontSize(groesse);
    }
    deckblattschrift(ziel, beschriftung.groesse, beschriftung.fett);
    deckblatttext(ziel, beschriftung.text, beschriftung.x, beschriftungsbreite, 0, beschriftung.y, beschriftung.hoehe,
                  0, beschriftung.code);
    deckblattschrift(ziel, groesse, fett);
    deckblatttext(ziel, wert, x, breite, 0, y, hoehe, 0, code);
}

int deckblattausrichtung(const Druckziel &ziel)
{
    const int gespeichert = einstellungen.drucker.Orientation;
    // Any stored value other than 1 or 2 defers to the target's current orientation.
    return gespeichert == 1 || gespeichert == 2 ? gespeichert : ziel.Orientation();
}

void deckblattabschliessen(Druckziel &ziel, int danach)
{
    if (deckblattaufdrucker(ziel)) {
        try {
            // A failing EndDoc still gets orientation and font size restored before the exception
            // propagates.
            ziel.EndDoc();
        } catch (...) {
            ziel.setOrientation(danach);
            ziel.setFontSize(einstellungen.drucker.Size);
            throw;
        }
        QCoreApplication::processEvents();
        ziel.setOrientation(danach);
    }
    ziel.setFontSize(einstellungen.drucker.Size);
}
