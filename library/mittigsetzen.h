#pragma once
// Centres one object over another, as the library's methods do it.
class QObject;
class QWidget;

// aussen a QScreen (or nullptr: innen's screen): innen is centred on the whole
// screen, panels not allowed for. A control inside aussen is centred in
// aussen's own coordinates; a window over aussen's frame. The result is not
// kept on the screen. Anything else for aussen leaves innen where it is.
void mittigsetzen(QObject *aussen, QWidget *innen);
// The message box's placement: the window innen centred as mittigsetzen
// centres it, its outer frame then kept inside the free area of the screen
// it lands on (its top left corner first where it is larger), also once the
// window manager's frame has arrived.
void mittigaufdembildschirm(QObject *aussen, QWidget *innen);
