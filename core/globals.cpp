/*
 * Defines the program-wide globals; every flag starts false and buchfensterindex starts at -1.
 */
#include "core/globals.h"

Notenbuchdaten nbuebergabe;
Korrekturbuchdaten kbuebergabe;
Einstellungen einstellungen;
QString standarddrucker;
bool beendenabgebrochen = false;
bool uebertragaktiv = false;
bool exportoffen = false;
qint32 buchfensterindex = -1;
