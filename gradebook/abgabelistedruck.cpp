/*
 * Wraps the window's grid in a Gittertext and runs one print job whose single page is the hand-in
 * list drawn from it.
 */
#include "gradebook/abgabelistedruck.h"

#include "gradebook/abgabeliste.h"
#include "platform/flexgrid.h"
#include "printing/druckauftrag.h"

void abgabelistedrucken(QWidget *owner, const Notenbuchdaten &nb, const FlexGrid &nf)
{
    const Gittertext texte = [&nf](int zeile, int spalte) { return nf.TextMatrix(zeile, spalte); };
    druckauftragausfuehren(owner, [&](Druckauftrag &auftrag) {
        abgabelistezeichnen(*auftrag.ziel, nb, texte);
        return true;
    });
}
