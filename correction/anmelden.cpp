/*
 * Fills the shared service slots with the correction-book windows; each call builds its window
 * anew.
 */
#include "correction/anmelden.h"

#include "core/dienste.h"
#include "core/rahmen.h"
#include "correction/kb_anlegen.h"
#include "correction/kb_laden.h"
#include "correction/kb_statistikform.h"
#include "correction/korrekturbuch.h"

void korrekturbuchanmelden()
{
    dienste().korrekturbuchErzeugen = []() -> QWidget * { return Korrekturbuch::erzeugen(); };
    // A dialog that refused itself while loading is not shown.
    dienste().KB_Anlegen = [] {
        KB_Anlegen dialog;
        if (!dialog.abgewiesen())
            dialog.exec();
    };
    dienste().KB_Laden = [] { KB_Laden::zeigen(); };
    dienste().KB_statistikform = [] {
        KB_statistikform dialog(rahmenfenster());
        dialog.exec();
    };
}
