#pragma once
// Mouse-wheel scrolling of the book windows: once hooked, every vertical
// wheel step that reaches the window (over its status bar, its edges, or
// passed on by a child) scrolls its grid by one row; a grade-book window
// (caption "No...") scrolls nf, a correction-book window ("Ko...") kf.
// Horizontal wheel turns pass on unchanged.
class QWidget;

void radeinhaengen(QWidget *fenster);
void radaushaengen(QWidget *fenster);

// One row up (not above the first pupil row) or down (until the last row
// stands at the top); other windows stay as they are.
void aufwaertsrollen(QWidget *fenster);
void abwaertsrollen(QWidget *fenster);
