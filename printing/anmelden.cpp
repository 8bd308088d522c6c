/*
 * Registers two service handlers, each building a printing dialog over the frame window and
 * running it modally.
 */
#include "printing/anmelden.h"

#include "core/dienste.h"
#include "core/rahmen.h"
#include "printing/kb_druck.h"
#include "printing/lelidruck.h"

void druckanmelden()
{
    dienste().LeLiDruck = [] {
        LeLiDruck dialog(rahmenfenster());
        dialog.exec();
    };
    dienste().KB_Druck = [] {
        KB_Druck dialog(rahmenfenster());
        dialog.exec();
    };
}
