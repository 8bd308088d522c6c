#pragma once
// Centring a window by the desktop's work area (the screen less its panels).
class QWidget;

class QRect;

// Centres innen over aussen, or over the screen's work area when aussen is
// null. A control inside aussen is centred in aussen's own coordinates; a
// window's outer frame is centred over aussen's.
void fensterzentrieren(QWidget *aussen, QWidget *innen);
// Centres the outer frame of the window innen in flaeche. A window the window
// manager has not framed yet is placed with the frame of vorbild (when given
// and framed) and moved once its own frame is there.
void rahmenzentrieren(QWidget *innen, const QRect &flaeche, const QWidget *vorbild = nullptr);
// The same, with the outer frame kept inside bereich (where it is larger, its
// top left corner), also the frame that arrives later.
void rahmenzentrierenimbereich(QWidget *innen, const QRect &flaeche, const QRect &bereich,
                               const QWidget *vorbild = nullptr);

// The rectangle fenster moved (and, where it is larger, shrunk) into flaeche.
QRect inflaeche(const QRect &fenster, const QRect &flaeche);
// Keeps a top-level window, frame included, inside its screen's work area.
void fensterinarbeitsflaeche(QWidget *fenster);
