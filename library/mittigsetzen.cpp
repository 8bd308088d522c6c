/*
 * Centres a widget over a window, a control or a screen by passing the geometry on to the
 * platform's centring routines. mittigsetzen works with the whole screen rectangle.
 * mittigaufdembildschirm also finds the screen under the target area and hands on that screen's
 * free area.
 */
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

void mittigaufdembildschirm(QObject *aussen, QWidget *innen)
{
    if (!innen)
        return;
    QRect flaeche;
    const QWidget *vorbild = nullptr;
    if (QWidget *fenster = qobject_cast<QWidget *>(aussen)) {
        flaeche = fenster->frameGeometry();
        vorbild = fenster->window();
    } else if (const QScreen *ganz = aussen ? qobject_cast<QScreen *>(aussen) : innen->screen()) {
        flaeche = ganz->geometry();
    } else {
        return;
    }
    // The screen that contains the centre of the target area bounds the box, not the one innen is
    // on now. innen's own screen is used only when that point lies on no screen.
    QScreen *bildschirm = QGuiApplication::screenAt(flaeche.center());
    if (!bildschirm)
        bildschirm = innen->screen();
    if (!bildschirm)
        return;
    rahmenzentrierenimbereich(innen, flaeche, bildschirm->availableGeometry(), vorbild);
}
