#pragma once
// Typing into other programs' windows: key presses injected into the X
// display (XTest), so that they reach whichever window has the keyboard
// focus, a look at which window that is and whether it is one of this
// program's, a watch for the user's own key presses and clicks meanwhile,
// and a look at the titles of the display's top-level windows. Tests put a
// fake in place of the display.
#include "platform/tastensprache.h"

#include <QList>
#include <QString>

// What the user pressed while the watch for presses was on: a key, a mouse
// button, or the mouse wheel turned.
enum class Eingriff { Keiner, Taste, Maustaste, Mausrad };

class Fernsteuerung {
public:
    virtual ~Fernsteuerung() = default;
    // Empty when keys can be sent; else why not, as a German message.
    virtual QString bereit() = 0;
    // The keyboard layout in use (call after bereit() answered empty).
    virtual const Tastenbelegung &belegung() = 0;
    // Sends the events one after the other and returns when the last one is
    // out. While the watch for presses is on, it sends none once a press of
    // the user's is noted, looked for right before they go out, with other
    // programs' input held back meanwhile, so that none lands between the
    // look and the events; false then.
    virtual bool senden(const QList<Tastenereignis> &ereignisse) = 0;
    // Whether a shown top-level window's title contains titelteil, compared
    // without regard to case. An empty titelteil finds nothing.
    virtual bool fenstermittitel(const QString &titelteil) = 0;
    // The top-level window that holds the keyboard focus; 0 when none does,
    // also when the focus follows the pointer (no window manager) and when a
    // window manager keeps it on a window of its own because no program has
    // it. A program may move its focus between inner windows of its own: they
    // all answer with their top-level window, so two answers are equal as
    // long as the focus stayed with the same window.
    virtual quint64 fokusfenster() = 0;
    // On: from now on the user's own presses of a key or a mouse button and
    // turns of the wheel are noted: every button press, from any device
    // (senden() sends keys only; a wheel that the server hands on as its
    // buttons 4 to 7 among them), and every key press but those that
    // senden() sends, in the order it sent them, so that a key another
    // program types through the display (an on-screen keyboard, a remote
    // desktop) counts as the user's. Off: nothing is noted any more.
    virtual void eingriffebeobachten(bool an) = 0;
    // The first press noted since the watching began; Keiner when none was.
    // A click may move the focus inside a window, which fokusfenster() does
    // not see.
    virtual Eingriff eingegriffen() = 0;
    // Whether that press came before the last key press that senden() sent
    // or held back while watching: it went where the focus was before that
    // key. False when none was noted or it came after.
    virtual bool vordemletzten() = 0;
    // Whether fenster, an answer of fokusfenster(), belongs to this process:
    // it is one of eigene (this process's windows) or a window that carries
    // this process's id, or a window manager's frame around one of them.
    virtual bool eigenesfenster(quint64 fenster, const QList<quint64> &eigene) = 0;
};

// The X display's (the module libkestrofernsteuerung.so, loaded on first
// use), or the one set for tests.
Fernsteuerung &fernsteuerung();
// nullptr puts the X display's back.
void fernsteuerungsetzen(Fernsteuerung *ersatz);

// Whether fenster, an answer of fokusfenster(), is one of this program's
// windows (its dialogs and message boxes included).
bool eigenesfenster(quint64 fenster);

// What became of a text given to tastensenden(): sent when both are empty
// and false.
struct Tastenausgang {
    QString fehler;               // it cannot be typed: why; nothing was sent
    bool zurueckgehalten = false; // held back for a press of the user's (Fernsteuerung::senden)
};

// Types text into the window that has the focus, without pauses between the
// keys.
[[nodiscard]] Tastenausgang tastensenden(const QString &text);

inline constexpr char fernsteuerungsmodulname[] = "kestrofernsteuerung";
// extern "C" Fernsteuerung *kestrofernsteuerung(): one object for the process.
inline constexpr char fernsteuerungsmoduleinstieg[] = "kestrofernsteuerung";
