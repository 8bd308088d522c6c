#pragma once
// Window helpers: the folder chooser, centring, and the adaptor that runs a
// text filter on a line edit.
#include "core/eingabefilter.h"

#include <QString>

class QWidget;
class QLineEdit;

// The folder chooser. art 0-2: folders (pfad = the chosen folder); 3: printers
// (pfad = the printer's name); 4 and 5: network computers, which this system
// cannot browse (pfad = ""). A non-empty pfad on entry is the start folder.
// Cancel gives "".
void ordnerwaehlen(QWidget *besitzer, const QString &titel, int art, QString &pfad);

// Centres innen over aussen, or over the screen's work area when aussen is
// null. A control inside aussen is centred in aussen's own coordinates.
void fensterzentrieren(QWidget *aussen, QWidget *innen);

// Runs a filter on the line edit's text and cursor, with its beeps.
void eingabefiltern(QLineEdit *feld, Gefiltert (*filter)(const QString &, int));
