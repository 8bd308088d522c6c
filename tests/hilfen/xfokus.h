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

// Waits until Qt and the server agree that w's window has the keyboard and
// still agree a quarter of a second later. A window manager on a loaded
// machine may move the focus once more after the window first got it (to a
// window the pointer lies over, and Qt hands it on to the modal box): a box
// closed while such a move is under way can leave the server's focus on a
// window that Qt never learns to be active again.
inline bool xfokusruhig(const QWidget *w, int geduld)
{
    QDeadlineTimer frist(geduld);
    for (int einig = 0; einig < 5;) {
        if (frist.hasExpired())
            return false;
        QTest::qWait(50);
        einig = w->isActiveWindow() && xfokusauf(w) ? einig + 1 : 0;
    }
    return true;
}
