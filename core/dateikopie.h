#pragma once
// Copying a book file so that the target is either the old file or a
// complete, checked copy, never something in between.
#include <QString>

// Copies quelle onto ziel (replacing ziel only when the copy is complete),
// reads the copy back to compare it with the original, and gives it the
// original's time of last change. False with a German reason in *fehler when
// the source cannot be read, the target cannot be written or the copy differs.
bool dateikopieren(const QString &quelle, const QString &ziel, QString *fehler = nullptr);
