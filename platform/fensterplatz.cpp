#include "platform/fensterplatz.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void fensterzentrieren(QWidget *aussen, QWidget *innen)
{
    if (!innen)
        return;
    if (aussen && !innen->isWindow() && innen->parentWidget() == aussen) {
        innen->move((aussen->width() - innen->width()) / 2, (aussen->height() - innen->height()) / 2);
        return;
    }
    QRect rahmen;
    if (aussen) {
        rahmen = aussen->frameGeometry();
    } else {
        const QScreen *s = innen->screen() ? innen->screen() : QGuiApplication::primaryScreen();
        if (!s)
            return;
        rahmen = s->availableGeometry();
    }
    const QRect eigen = innen->frameGeometry();
    innen->move(rahmen.left() + (rahmen.width() - eigen.width()) / 2,
                rahmen.top() + (rahmen.height() - eigen.height()) / 2);
}
