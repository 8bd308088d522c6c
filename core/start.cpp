/*
 * Creates the main frame after a preload, marks it to delete itself on close, loads it and shows
 * its state.
 */
#include "core/start.h"

#include "core/hauptframe.h"
#include "core/werbung.h"

Hauptframe *Main()
{
    werbung::bildvorladen();
    auto *frame = new Hauptframe;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->Hauptframe_MDIForm_Load();
    frame->zustandanzeigen();
    return frame;
}
