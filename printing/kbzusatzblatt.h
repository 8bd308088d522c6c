#pragma once
// The key supplement sheet of a book in kbuebergabe corrected by units or by
// errors: the exam's heading, then the key table of every part between thick
// rules, then the signature line. Parts that would run past the page end go
// on on a new page.
class Seitenfolge;

// Draws from the top of the current page of seiten (the caller has begun it).
void zusatzblattdrucken(Seitenfolge &seiten);
