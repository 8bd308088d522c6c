/*
 * Registers lambdas in the shared services that build a grade-book window and ask for a pupil
 * name.
 */
#include "gradebook/anmelden.h"

#include "core/dienste.h"
#include "gradebook/notenbuch.h"
#include "gradebook/schuelername.h"

void notenbuchanmelden()
{
    dienste().notenbuchErzeugen = []() -> QWidget * { return Notenbuch::erzeugen(); };
    dienste().Schuelername = [](const QString &modus) { return Schuelername::abfragen(modus); };
}
