#include "printing/deckblattdruck.h"

#include "core/globals.h"
#include "printing/druckerziel.h"
#include "printing/druckziel.h"
#include "printing/textimrechteck.h"

#include <QCoreApplication>
#include <QString>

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
    for (float g = groesse - 1; g >= 6 && !zeile.isEmpty() && ziel.TextHeight(zeile) > h; --g)
        ziel.setFontSize(g);
    textimrechteckausgeben(ziel, text, x, breite, x2, y, hoehe, y2, code);
    ziel.setFontSize(groesse);
}

int deckblattausrichtung(const Druckziel &ziel)
{
    const int gespeichert = einstellungen.drucker.Orientation;
    return gespeichert == 1 || gespeichert == 2 ? gespeichert : ziel.Orientation();
}

void deckblattabschliessen(Druckziel &ziel, int danach)
{
    if (deckblattaufdrucker(ziel)) {
        try {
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
