#pragma once
// The printer dialog shown before every run of a print job on the printer:
// primed with the current printer and its settings, it answers OK or cancel
// and returns the chosen printer and settings. Tests put a fake in its place.
#include <QPageSize>
#include <QString>

class QWidget;

struct Druckdialogwerte {
    QString druckername;       // device name
    int orientation = 1;       // 1 portrait, 2 landscape
    qint16 papier = 9;         // Windows paper code
    // The paper itself, also one without a code: in, the printer's; out, the
    // one to print on. A dialog that answers with a code only leaves it
    // invalid.
    QPageSize seite;
    int kopien = 1;
    QString ausgabedatei;      // not empty: the job goes into this PDF file
    bool seitenbereich = false; // offer a page range von..bis
    int von = 0;
    int bis = 0;
};

class Druckerdialog {
public:
    virtual ~Druckerdialog() = default;
    // Modal over owner; false when cancelled (werte then as they were).
    virtual bool zeigen(QWidget *owner, Druckdialogwerte &werte) = 0;
};

// The dialog in use: Qt's printer dialog unless a test set another.
Druckerdialog &druckerdialog();
void druckerdialogsetzen(Druckerdialog *dialog); // nullptr: Qt's again
