#pragma once
// The cover sheet of a Schulaufgabe: the A5 layout on the right half of a
// landscape sheet, or with the cover size DIN A4 a full portrait sheet.
// On the printer it ends the document itself (the cover sheet is the last
// sheet of its job); on a preview page it only draws.
class Druckziel;
struct Deckblattangaben;

void deckblattdrucken(Druckziel &ziel, const Deckblattangaben &angaben);
