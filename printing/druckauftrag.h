#pragma once
// The print-preview protocol that every print job follows: centimetres
// first; the preview's first page or the printer as target; the printer
// dialog before every run on the printer (cancel ends the job silently);
// "P" from the preview runs the whole job again on the printer.
#include "printing/seitenfolge.h"

#include <QString>
#include <functional>

class Druckvorschau;
class Druckziel;
class QWidget;

// ziel: where the job draws now, the printer or the current preview page.
class Druckauftrag : public Seitenfolge {
public:
    // The preview during a preview run, else nullptr.
    Druckvorschau *vorschau = nullptr;

    bool aufDrucker() const;
    // A new page: on the printer NewPage, in the preview the next page,
    // which becomes ziel.
    void neueSeite() override;
};

// Runs a print job. zeichnen draws every page of one run on auftrag.ziel in
// centimetres (measuring on ziel), calling neueSeite() between pages; it
// returns false to end the job at once (nothing is printed). owner is the
// window that starts the job. A printer that fails during the run is
// reported and its document abandoned. True when the job went to the printer.
bool druckauftragausfuehren(QWidget *owner, const std::function<bool(Druckauftrag &)> &zeichnen);
