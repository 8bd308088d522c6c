#pragma once
// The queue "KestroPDF" of the private CUPS server that druck_cups.sh starts
// for a print test: the program's printer set up on it, and a printer dialog
// that the user confirms as it was primed.
#include "core/globals.h"
#include "platform/druckerdialog.h"
#include "printing/druckereinstellen.h"
#include "printing/druckerziel.h"

#include <QString>

inline const QString cupswarteschlange = QStringLiteral("KestroPDF");

class Bestaetigen : public Druckerdialog {
public:
    int aufrufe = 0;
    bool zeigen(QWidget *, Druckdialogwerte &) override
    {
        ++aufrufe;
        return true;
    }
};

// DejaVu Sans at 10 points on A4 portrait, offsets 1 cm and 0,5 cm; the jobs
// carry the title the script waits for.
inline void cupsdruckereinrichten()
{
    Druckereinstellung d;
    d.Name = cupswarteschlange;
    d.Font = QStringLiteral("DejaVu Sans");
    d.Size = 10;
    d.Orientation = 1;
    d.Linienbreite = 1;
    d.Papier = 9;
    druckereinstellen(d);
    einstellungen.drucker = d;
    einstellungen.drucker.Links = 1;
    einstellungen.drucker.Oben = 0.5f;
    Printer().DocName = qEnvironmentVariable("KESTRO_CUPS_TITEL");
}
