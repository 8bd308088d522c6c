/*
 * Prints the grade list inside a print job: the grid's texts reach notenlistezeichnen through
 * nf.TextMatrix, and each new page advances the job. If the list doesn't fit, the stop message
 * appears and the callback returns false.
 */
#include "gradebook/notenlistedruck.h"

#include "core/meldung.h"
#include "core/rahmen.h"
#include "gradebook/notenliste.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "printing/druckauftrag.h"

void notenlistedrucken(QWidget *owner, const Notenbuchdaten &nb, const FlexGrid &nf, int mitberechnung)
{
    const Gittertext texte = [&nf](int zeile, int spalte) { return nf.TextMatrix(zeile, spalte); };
    druckauftragausfuehren(owner, [&](Druckauftrag &auftrag) {
        const auto neueSeite = [&auftrag]() -> Druckziel & {
            auftrag.neueSeite();
            return *auftrag.ziel;
        };
        if (notenlistezeichnen(*auftrag.ziel, neueSeite, nb, texte, mitberechnung != 0))
            return true;
        u_msgbox(notenlistefehlertext(), meldung::Stopp, QStringLiteral("Hinweis"), rahmenfenster());
        return false;
    });
}
