#pragma once
// The hand-in list of an upper-school course, printed through the print
// protocol (preview or printer): menu item "Abgabeliste drucken".
#include "core/buchdaten.h"

class FlexGrid;
class QWidget;

// Prints the list of nb on one page; the results are the texts the window's
// grid nf shows. Runs modally to its end, preview included.
void abgabelistedrucken(QWidget *owner, const Notenbuchdaten &nb, const FlexGrid &nf);
