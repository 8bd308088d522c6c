#pragma once
// One run of the exam-record print job on a run of pages: the reports the
// dialog's choice asks for, in their fixed order, each after the first on a
// new page, the labels sharing pages.
#include "printing/kbetikett.h"

#include <QList>
#include <functional>

class Seitenfolge;

struct Kbdruckwahl {
    int einzeln = 0;        // copies of the list of individual results, 0 to 4
    int gesamt = 0;         // copies of the list of overall results, 0 to 4
    bool beiblatt = false;  // the key supplement sheet after each overall list
    bool deckblatt = false; // the cover sheet at the end
    QList<int> etiketten;   // pupil rows that get a label, in tree order

    // Nothing would be printed.
    bool leer() const { return !deckblatt && etiketten.isEmpty() && einzeln == 0 && gesamt == 0; }
};

// Draws one run from the current page of seiten. deckblatt draws the cover
// sheet on the page it is given (it may be empty: no cover sheet).
void kbdruckdurchlauf(Seitenfolge &seiten, const Kbdruckwahl &wahl, Etikettenlage &lage,
                      const std::function<void(Seitenfolge &)> &deckblatt);
