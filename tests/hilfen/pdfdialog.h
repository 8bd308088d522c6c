#pragma once
// The printer dialog of the print tests: it confirms at once and sends the
// job into the PDF file datei. It stands in for Qt's dialog, which never runs
// here, so it cannot show what that dialog does to a job's paper on a real
// queue; tests/printing/tst_druckpapier works the real dialog for that.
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
