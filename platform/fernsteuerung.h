#pragma once
// Typing into other programs' windows: key presses injected into the X
// display (XTest), so that they reach whichever window has the keyboard
// focus, a look at which window that is, and a look at the titles of the
// display's top-level windows. Tests put a fake in place of the display.
#include "platform/tastensprache.h"

#include <QString>

class Fernsteuerung {
public:
    virtual ~Fernsteuerung() = default;
    // Empty when keys can be sent; else why not, as a German message.
    virtual QString bereit() = 0;
    // The keyboard layout in use (call after bereit() answered empty).
    virtual const Tastenbelegung &belegung() = 0;
    // Sends the events one after the other and returns when the last one is out.
    virtual void senden(const QList<Tastenereignis> &ereignisse) = 0;
    // Whether a shown top-level window's title contains titelteil, compared
    // without regard to case. An empty titelteil finds nothing.
    virtual bool fenstermittitel(const QString &titelteil) = 0;
    // The top-level window that holds the keyboard focus; 0 when none does,
    // also when the focus follows the pointer (no window manager). A program
    // may move its focus between inner windows of its own: they all answer
    // with their top-level window, so two answers are equal as long as the
    // focus stayed with the same window.
    virtual quint64 fokusfenster() = 0;
};

// The X display's (the module libkestrofernsteuerung.so, loaded on first
// use), or the one set for tests.
Fernsteuerung &fernsteuerung();
// nullptr puts the X display's back.
void fernsteuerungsetzen(Fernsteuerung *ersatz);

// Types text into the window that has the focus, without pauses between the
// keys. Empty when sent; else the message, and nothing was sent.
QString tastensenden(const QString &text);

inline constexpr char fernsteuerungsmodulname[] = "kestrofernsteuerung";
// extern "C" Fernsteuerung *kestrofernsteuerung(): one object for the process.
inline constexpr char fernsteuerungsmoduleinstieg[] = "kestrofernsteuerung";
