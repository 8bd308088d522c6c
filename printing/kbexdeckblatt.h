#pragma once
// The cover sheet of an Ex: an A5 area on the right half of a landscape sheet,
// with the grade distribution and the average.
// On the printer it ends the document itself (the cover sheet is the last
// sheet of its job); on a preview page it only draws.
class Druckziel;
struct Deckblattangaben;

void exdeckblattdrucken(Druckziel &ziel, const Deckblattangaben &angaben);
