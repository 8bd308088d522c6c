#pragma once
// Puts a picture beside one item of a menu bar's drop-down menus.
class QMenuBar;
class QPixmap;

// untermenue and eintrag count from 0, separators included; a position that
// does not exist leaves everything as it is.
void menuebildsetzen(QMenuBar *leiste, const QPixmap &bild, int untermenue, int eintrag);
