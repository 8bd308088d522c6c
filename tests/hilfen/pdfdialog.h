#pragma once
// The printer dialog of the print tests: it confirms at once and sends the
// job into the PDF file datei.
#include "platform/druckerdialog.h"

#include <QString>

class Pdfdialog : public Druckerdialog {
public:
    QString datei;
    int aufrufe = 0; // times the dialog was shown
    bool zeigen(QWidget *, Druckdialogwerte &werte) override
    {
        ++aufrufe;
        werte.ausgabedatei = datei;
        return true;
    }
};
