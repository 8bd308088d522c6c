#include "app/start.h"

#include "app/hauptframe.h"
#include "app/werbung.h"

Hauptframe *Main()
{
    werbung::bildvorladen();
    auto *frame = new Hauptframe;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->Hauptframe_MDIForm_Load();
    frame->zustandanzeigen();
    return frame;
}
