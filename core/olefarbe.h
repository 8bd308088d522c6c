#pragma once
// Colours as the settings file and the display styles keep them: 0x00BBGGRR
// for a plain colour, or the top bit set and a system colour index in the
// low byte.
#include <QColor>
#include <QtGlobal>

// The colour a stored value stands for. System colours follow the
// application's palette when there is one, else the classic Windows values.
QColor olefarbe(qint32 wert);
// The stored value of a plain colour.
qint32 olewert(const QColor &farbe);

// The 16 colours of the classic text-mode palette; index k + 8 is the bright
// variant of k. Any index is taken modulo 16, so none falls outside.
QColor palettenfarbe(int index);
