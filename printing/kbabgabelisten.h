#pragma once
// The two hand-in lists of the exam record, drawn from the book in
// kbuebergabe: the overall results on one page, and the individual results,
// which take as many pages as the task columns need. Both leave the target's
// font size at the printer settings' size.
class Druckziel;
class Seitenfolge;

// One page on ziel: heading, one line per pupil, the key table, totals,
// confirmations and the signature line.
void gesamtnotenlistedrucken(Druckziel &ziel);
// From the current page of seiten on; begins further pages itself.
void einzelergebnislistedrucken(Seitenfolge &seiten);
