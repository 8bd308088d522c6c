/*
 * Applies the tick rules to the flat node list after a tick-box change or a text click; an index
 * outside the list changes nothing.
 */
#include "printing/schuelerauswahl.h"

void hakengeaendert(QList<Auswahlknoten> &knoten, int index)
{
    if (index < 0 || index >= knoten.size())
        return;
    if (knoten[index].wurzel) {
        for (Auswahlknoten &k : knoten)
            if (!k.rot)
                k.angehakt = !k.angehakt;
    } else if (knoten[index].rot) {
        // A red pupil's new tick is taken back at once.
        knoten[index].angehakt = false;
    }
}

void knotengeklickt(QList<Auswahlknoten> &knoten, int index)
{
    if (index < 0 || index >= knoten.size())
        return;
    if (knoten[index].wurzel) {
        for (Auswahlknoten &k : knoten)
            k.angehakt = k.rot ? false : !k.angehakt;
    } else {
        Auswahlknoten &k = knoten[index];
        k.angehakt = k.rot ? false : !k.angehakt;
    }
}
