#pragma once
// The program's globals, declared here and nowhere else.
#include "core/buchdaten.h"
#include "core/einstellungen.h"

#include <QString>

class _ulmex_class;

extern Notenbuchdaten nbuebergabe;     // grade book handed to or back from a dialog
extern Korrekturbuchdaten kbuebergabe; // correction book handed to or back from a dialog
// The settings record, filled at start and by the settings dialog.
extern Einstellungen einstellungen;
// Device name of the default printer at start; "" disables printing.
extern QString standarddrucker;
// A book window's save question was cancelled during the exit.
extern bool beendenabgebrochen;
// A grade transfer is running: no book window and not the main window may close.
extern bool uebertragaktiv;
// A web-portal export was not finished.
extern bool exportoffen;
// Index in the list of open windows of the book window a chooser opened; -1 when cancelled.
extern qint32 buchfensterindex;
// The one instance of the component class; empty until its first use (platform/ulmexbindung.h).
extern _ulmex_class *ulmexobjekt;
