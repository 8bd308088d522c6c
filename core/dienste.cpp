/*
 * Keeps one Dienste table for the whole program and chains the dialogs that build a grade book
 * from a pupil list on a data carrier.
 */
#include "core/dienste.h"

#include "core/rahmen.h"
#include "core/tagcodes.h"

Dienste &dienste()
{
    static Dienste d;
    return d;
}

bool notenbuchvondatentraeger()
{
    const Dienste &d = dienste();
    if (!d.NB_VonDisk_Info || !d.NB_Vondisk || !d.NB_Selbstanlegen)
        return false;
    d.NB_VonDisk_Info();
    if (rahmentag() == tagcode::Abgebrochen)
        return false;
    d.NB_Vondisk();
    if (rahmentag() == tagcode::VonDatentraeger)
        d.NB_Selbstanlegen();
    return true;
}
