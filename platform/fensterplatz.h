#pragma once
// Centring a window by the desktop's work area (the screen less its panels).
class QWidget;

// Centres innen over aussen, or over the screen's work area when aussen is
// null. A control inside aussen is centred in aussen's own coordinates.
void fensterzentrieren(QWidget *aussen, QWidget *innen);

class QRect;

// The rectangle fenster moved (and, where it is larger, shrunk) into flaeche.
QRect inflaeche(const QRect &fenster, const QRect &flaeche);
// Keeps a top-level window, frame included, inside its screen's work area.
void fensterinarbeitsflaeche(QWidget *fenster);
