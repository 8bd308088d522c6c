#include "library/mittigsetzen.h"

#include "widgets/fensterhilfen.h"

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
    const QRect ganz = bildschirm->geometry();
    const QRect eigen = innen->frameGeometry();
    innen->move(ganz.left() + (ganz.width() - eigen.width()) / 2, ganz.top() + (ganz.height() - eigen.height()) / 2);
}
