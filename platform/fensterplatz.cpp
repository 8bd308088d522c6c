#include "platform/fensterplatz.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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

QRect inflaeche(const QRect &fenster, const QRect &flaeche)
{
    if (flaeche.isEmpty())
        return fenster;
    QRect r(fenster.topLeft(), fenster.size().boundedTo(flaeche.size()));
    r.moveLeft(std::clamp(r.left(), flaeche.left(), flaeche.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), flaeche.top(), flaeche.bottom() + 1 - r.height()));
    return r;
}

void fensterinarbeitsflaeche(QWidget *fenster)
{
    if (!fenster)
        return;
    const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect aussen = fenster->frameGeometry();
    const QRect ziel = inflaeche(aussen, s->availableGeometry());
    if (ziel == aussen)
        return;
    if (ziel.size() != aussen.size())
        fenster->resize(fenster->size() - (aussen.size() - ziel.size()));
    fenster->move(ziel.topLeft());
}
