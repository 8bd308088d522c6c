#pragma once
// Reading grades aloud as a grade-book window runs it: the shared stop window
// is shown, the grid and the reading commands are disabled while the sounds
// play from the program folder, and all of it is restored at the end. One
// reading runs at a time.
#include "gradebook/vorlesen.h"

#include <QList>
#include <functional>

class QAction;
class QWidget;

// Reads the grades of nb in the order of art (schueler and spalte 0-based,
// as in vorlesefolge) with the voice leser. gitter and befehle are disabled
// meanwhile; either may be destroyed during the reading. Returns false at once
// when another reading runs or there is nothing to read, otherwise whether the
// reading ran to its end.
bool notenvorlesen(QWidget *gitter, const QList<QAction *> &befehle, const Notenbuchdaten &nb, Vorleseart art,
                   int schueler, int spalte, quint8 leser);

bool vorleselaeuft();

// Hides the stop window, so that a running reading ends after the grade that
// is playing. A grade-book window that closes calls it first.
void vorlesenbeenden();

// The default sound in place of a sound that cannot be played (the system
// beep); tests put a counter in its place.
std::function<void()> &vorlesesignalton();
