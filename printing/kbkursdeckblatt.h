#pragma once
// The cover sheet of an upper-school exam (a points book): one portrait page
// with the average in points and in grades.
// On the printer it ends the document itself (the cover sheet is the last
// sheet of its job); on a preview page it only draws.
class Druckziel;
struct Deckblattangaben;

void kursdeckblattdrucken(Druckziel &ziel, const Deckblattangaben &angaben);
