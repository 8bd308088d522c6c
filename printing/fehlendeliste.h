#pragma once
// The pupils whose work is missing, as the cover sheets list them in the
// target's current font: the names joined by ", ", a new line before a name
// that would make its line wider than breite, at most zeilen lines. When the
// names do not fit, the rest is left out and the last line ends with
// " . . ." - always whole, within letztebreite, so it never runs past its
// box. Without names the one line reads "keine". A first name that alone is
// wider than breite leaves the line before it empty.
#include <QStringList>

class Druckziel;

QStringList fehlendezeilen(const Druckziel &ziel, const QStringList &namen, float breite, float letztebreite,
                           int zeilen);
