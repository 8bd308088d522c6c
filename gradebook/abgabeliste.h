#pragma once
// The hand-in list of an upper-school course on a print target: one page
// with the school, the school year, the term, the course, one row per pupil
// with the results the school office collects for the course's kind, a
// remarks column and the teacher's signature. Lengths in centimetres.
#include "core/buchdaten.h"
#include "gradebook/drucktexte.h"

#include <array>

class Druckziel;

// 0.8 cm, or lower when the pupils and the four other rows would not fit
// the page otherwise: the list never needs a second page.
float abgabezeilenhoehe(int schuelerzahl, float skalenhoehe);

// The headings of the four result columns (at Links + 10, 12, 14, 16) by
// the course's kind and term; "" where nothing is printed.
std::array<QString, 4> abgabekoepfe(const Notenbuchdaten &nb);

// The three result values of pupil schueler (from 0) under the first three
// headings, read from the grid texts. A grade column the book does not have
// shows "---".
std::array<QString, 3> abgabewerte(const Notenbuchdaten &nb, const Gittertext &nf, int schueler);

// The whole list on ziel; at the end the font size goes back to the printer
// setting's.
void abgabelistezeichnen(Druckziel &ziel, const Notenbuchdaten &nb, const Gittertext &nf);
