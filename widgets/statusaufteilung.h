#pragma once
// How a status bar shares its width among its panels, without widgets.
#include <QList>

struct Statusbedarf {
    int grund = 0;   // the panel's width when there is room for every panel
    int ganz = 0;    // the width that shows its whole text (a picture panel: its width)
    int minimum = 0; // the least width
};

// The panels' widths in `verfuegbar` pixels. With room for every panel's
// width, panel `dehnbar` (-1: none) takes what is left. With less, panels
// wider than their text give their spare room first; only then are texts
// cut, the longest first, down to the panels' minimum.
QList<int> statusbreiten(const QList<Statusbedarf> &felder, int verfuegbar, int dehnbar);
