/*
 * Keeps one process-wide Rahmen pointer that is stored but not owned; the helpers read or write
 * through it and give an empty text or null while none is set.
 */
#include "core/rahmen.h"

namespace {
Rahmen *aktuellerRahmen = nullptr;
}

Rahmen *rahmen() { return aktuellerRahmen; }

void rahmensetzen(Rahmen *r) { aktuellerRahmen = r; }

QString rahmentag() { return aktuellerRahmen ? aktuellerRahmen->tag() : QString(); }

void rahmentagsetzen(const QString &wert)
{
    if (aktuellerRahmen)
        aktuellerRahmen->tag() = wert;
}

QWidget *rahmenfenster() { return aktuellerRahmen ? aktuellerRahmen->fenster() : nullptr; }
