#pragma once
// The X server's own answer to which window has the keyboard focus. Qt may
// call a window active a moment before the server has moved the focus there,
// and keys sent through the server go by the server's focus: tests that type
// or look at the focus wait for both.
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

// Xlib after Qt: its macros would spoil Qt's headers.
#include <X11/Xlib.h>

// Whether the server's focus lies on w's top-level window itself (the
// window manager gives it to the program's window, not to its frame).
inline bool xfokusauf(const QWidget *w)
{
    static Display *const anzeige = XOpenDisplay(nullptr);
    if (!anzeige)
        return false;
    Window fokus = None;
    int rueckfall = 0;
    XGetInputFocus(anzeige, &fokus, &rueckfall);
    return fokus == Window(w->window()->winId());
}

// Makes w the active window and waits until Qt and the server agree on it.
inline bool xaktivieren(QWidget *w, int geduld)
{
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, geduld))
        return false;
    QDeadlineTimer frist(geduld);
    while (!xfokusauf(w)) {
        if (frist.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}
