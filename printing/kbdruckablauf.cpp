/*
 * Emits the chosen reports in a fixed order: individual lists, then overall lists each with its
 * supplement, then labels, then the cover sheet. A page is turned only between two pieces, so a
 * run never opens on an empty page.
 */
#include "printing/kbdruckablauf.h"

#include "printing/kbabgabelisten.h"
#include "printing/kbzusatzblatt.h"
#include "printing/seitenfolge.h"

void kbdruckdurchlauf(Seitenfolge &seiten, const Kbdruckwahl &wahl, Etikettenlage &lage,
                      const std::function<void(Seitenfolge &)> &deckblatt)
{
    for (int k = 0; k < wahl.einzeln; ++k) {
        if (k > 0)
            seiten.neueSeite();
        einzelergebnislistedrucken(seiten);
    }
    if (wahl.einzeln > 0 && wahl.gesamt > 0)
        seiten.neueSeite();
    for (int k = 0; k < wahl.gesamt; ++k) {
        if (k > 0)
            seiten.neueSeite();
        gesamtnotenlistedrucken(*seiten.ziel);
        if (wahl.beiblatt) {
            seiten.neueSeite();
            zusatzblattdrucken(seiten);
        }
    }
    if (!wahl.etiketten.isEmpty() && (wahl.einzeln > 0 || wahl.gesamt > 0))
        seiten.neueSeite();
    // Labels turn pages themselves; only the first one gets erstes, which sends lage back to the
    // top.
    int gedruckt = 0;
    for (int schueler : wahl.etiketten) {
        etikettdrucken(seiten, schueler, gedruckt == 0, lage);
        ++gedruckt;
    }
    if (wahl.deckblatt) {
        // The cover sheet gets a page of its own unless nothing was printed before it.
        if (wahl.gesamt > 0 || gedruckt >= 1 || wahl.einzeln > 0)
            seiten.neueSeite();
        if (deckblatt)
            deckblatt(seiten);
    }
}
