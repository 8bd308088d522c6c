#pragma once
// Centring a window by the desktop's work area (the screen less its panels).
class QWidget;

// Centres innen over aussen, or over the screen's work area when aussen is
// null. A control inside aussen is centred in aussen's own coordinates.
void fensterzentrieren(QWidget *aussen, QWidget *innen);
