#pragma once
// Window helpers: the folder chooser, the maker's web site, and the adaptor
// that runs a text filter on a line edit.
#include "core/eingabefilter.h"
#include "platform/fensterplatz.h"

#include <QString>

#include <functional>

class QWidget;
class QLineEdit;
class QUrl;

// The folder chooser. art 0-2: folders (pfad = the chosen folder); 3: printers
// (pfad = the printer's name); 4 and 5: network computers, which this system
// cannot browse (pfad = ""). A non-empty pfad on entry is the start folder.
// Cancel gives "".
void ordnerwaehlen(QWidget *besitzer, const QString &titel, int art, QString &pfad);

// The maker's web site in the desktop's browser; false when no browser took it.
bool herstellerseiteoeffnen();
// The message for a maker's web site that no browser could show.
QString keinbrowsermeldung();
// How a web address is opened (the desktop's browser; tests replace it).
std::function<bool(const QUrl &)> &webseitenoeffner();

// Runs a filter on the line edit's text and cursor, with its beeps.
void eingabefiltern(QLineEdit *feld, Gefiltert (*filter)(const QString &, int));
