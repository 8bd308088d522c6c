#pragma once
// Where the desktop's panel (taskbar) takes room from the screen. Linux has no
// single taskbar window: the panel is what the screen's work area leaves out.
#include <QRect>
#include <QtGlobal>

// The panel's rectangle in pixels from the whole screen and its work area;
// an empty rectangle when the work area is the whole screen.
QRect taskleistenrechteck(const QRect &bildschirm, const QRect &arbeitsbereich);
// The value of one art (0 top, 1 left, 2 height, 3 width in twips, 4 docked edge).
qint32 taskleistenwert(qint32 art, const QRect &leiste, double twipsX, double twipsY);
// The same for the primary screen.
qint32 taskleistemessen(qint32 art);
