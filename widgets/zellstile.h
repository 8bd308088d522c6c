#pragma once
// Cell styles of the flexible grids: the display styles of the settings
// (written, oral, poor grades, column weights) put on grid cells, and the
// column-pattern grid G1 of the grade-book creation dialogs.
#include <QString>

class FlexGrid;
class QWidget;
struct Zellstil;

// Bold, italic, underline, background and foreground of a display style on
// cell (row, col), in this order; the current cell does not move.
void zellstilsetzen(FlexGrid &gitter, int row, int col, const Zellstil &stil);

// Styles the current cell by the column weight |stil|: 1 gives the grid's
// normal background (art "b") or its fixed-cell background (any other art);
// 2 to 6 the display style weight + 7; other values change nothing.
void zellefaerben(FlexGrid &gitter, int stil, const QString &art);
// The same for cell (row, col), leaving the current cell where it is.
void zellefaerben(FlexGrid &gitter, int row, int col, int stil, const QString &art);

// Brings the grid G1 of the dialog frm to schriftlich written columns
// followed by muendlich oral ones (ColData 100 x kind + weight), keeps the
// names of the columns that stay, names new ones "S1", "M1", ..., writes the
// weights and colours, and places the grid at the dialog's foot (a little
// further left and higher in NB_Vondisk). The current cell stays.
void spaltenmusteraufbauen(QWidget *frm, int schriftlich, int muendlich);
