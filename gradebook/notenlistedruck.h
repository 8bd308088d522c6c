#pragma once
// The grade-book window's grade list, printed through the print protocol
// (preview or printer): menu items "Notenbild mit Berechnung drucken"
// (mitberechnung 1) and "Notenbild ohne Berechnung drucken" (0).
#include "core/buchdaten.h"

class FlexGrid;
class QWidget;

// Prints the list of nb; the averages are the texts the window's grid nf
// shows. Runs modally to its end, preview included. When the list does not
// fit the page, a message says so and nothing is printed.
void notenlistedrucken(QWidget *owner, const Notenbuchdaten &nb, const FlexGrid &nf, int mitberechnung);
