#pragma once
// The key tables of the exam record: the grading key of the book in
// kbuebergabe with the number of pupils per points value or grade and the
// averages. teil picks results and key: 0 points correction, 1 grade
// correction, -1 a book corrected by units or errors (whole exam), 2 to 7 a
// part of a unit book, 8 to 13 a part of an error book. Each draws on the
// current page of ziel with the frame's top at y (its heading one line
// above), begins no page and returns the height the caller moves on by.
class Druckziel;

// Points 0 to 15; returns 3.8.
float punkteschluesseldrucken(float y, Druckziel &ziel, int teil);
// Grades 6 to 1; returns 2.5.
float notenschluesseldrucken(float y, Druckziel &ziel, int teil);

// The key table of the whole exam for a hand-in list: by the book's kind
// ("0" -> 0, "1" -> 1, "2"/"3" -> -1) and by points or grades. Returns the
// height, 0 when the kind has no table.
float kbschluesseldrucken(float y, Druckziel &ziel);
