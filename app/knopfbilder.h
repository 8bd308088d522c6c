#pragma once
// The main window's button pictures (its image list IL by number) and the
// program's own icon. Pictures whose meaning the style has (Ok, cancel,
// help) come from the style; the others are drawn here.
#include <QIcon>

// The picture of image-list entry nummer; an empty icon for a number
// without a picture.
QIcon knopfbildholen(int nummer);
// The numbers that have a picture, ascending.
QList<int> knopfbildnummern();
// The program's icon: every window without one of its own shows it.
QIcon programmbild();
