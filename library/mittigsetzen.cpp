#include "library/mittigsetzen.h"

#include "platform/fensterplatz.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void mittigsetzen(QObject *aussen, QWidget *innen)
{
    if (!innen)
        return;
    if (QWidget *fenster = qobject_cast<QWidget *>(aussen)) {
        // The same as the program's centring over a window or control.
        fensterzentrieren(fenster, innen);
        return;
    }
    QScreen *bildschirm = aussen ? qobject_cast<QScreen *>(aussen) : innen->screen();
    if (!bildschirm)
        return;
    rahmenzentrieren(innen, bildschirm->geometry());
}
