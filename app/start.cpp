#include "app/start.h"

#include "app/hauptframe.h"

Hauptframe *Main()
{
    auto *frame = new Hauptframe;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->Hauptframe_MDIForm_Load();
    frame->zustandanzeigen();
    return frame;
}
