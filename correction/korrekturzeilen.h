#pragma once
// The pupil rows of a correction book in name order, as the rename leaves them.
#include "core/buchdaten.h"

// Sorts the pupil rows ascending by the sort keys of their names
// (schuelersortierschluessel, core/hilfsroutinen.h), so capitals come before
// small letters; equal keys keep their order. A row moves whole: name, key,
// entries and portal mark. Entry 0 stays where it is, since that of the
// first row holds the book's kind and no pupil's data.
void korrekturzeilensortieren(Korrekturbuchdaten &kb);
