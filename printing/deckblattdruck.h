#pragma once
// Steps the cover sheets share: telling the printer from a preview page,
// texts that keep to their boxes, and the closing steps that end the
// printer's document and turn the printer back.
#include <QString>

class Druckziel;

// The target is the printer (not a preview page).
bool deckblattaufdrucker(const Druckziel &ziel);

// Only size and weight change on a cover sheet; the face stays the target's.
void deckblattschrift(Druckziel &ziel, float groesse, bool fett);

// A text as textimrechteckausgeben prints it (first line only, trimmed, set
// smaller to fit the width), but never lost to the box's height: in a face
// whose line is taller than the box, which would print "..." in its place,
// the text gets smaller a point at a time (down to 6 points) until its line
// fits. The font size is as before afterwards.
void deckblatttext(Druckziel &ziel, const QString &text, float x, float breite, float x2, float y, float hoehe,
                   float y2, int code);

// A label to the sheet's right edge, left-aligned (code 0 to 2), in the
// target's current size and weight, that shares its line with a value:
// deckblattwert prints the two.
struct Deckblattbeschriftung {
    QString text;
    float x, y, hoehe;
    int code;
    float groesse;
    bool fett;
    float ende; // where it ends, printed whole
};
Deckblattbeschriftung deckblattbeschriftung(const Druckziel &ziel, const QString &text, float x, float y,
                                            float hoehe = 0, int code = 0);

// A label and its value on one line, each as deckblatttext prints it; the
// target's font is the value's before and after. The label stands where the
// layout puts it, whole, also where it reaches into the value's rule; the
// value stands in its box, unless it would begin before the label's end (a
// wide face, a long value): then it begins a small gap after the label, in
// the rest of its box, set smaller to fit there. Only where even the
// smallest size leaves the value no room there does the label give way and
// end before the value, set smaller itself.
void deckblattwert(Druckziel &ziel, const Deckblattbeschriftung &beschriftung, const QString &wert, float x,
                   float breite, float y, float hoehe, int code);

// The orientation the printer goes back to after a sheet: the one of the
// printer settings, or the printer's own when the setting holds neither
// portrait nor landscape. Read before the sheet turns the printer.
int deckblattausrichtung(const Druckziel &ziel);

// The cover sheet is the job's last sheet: on the printer the document is
// ended and sent and the printer turned back to danach, even when sending
// fails. On every target the font size of the printer settings comes back.
void deckblattabschliessen(Druckziel &ziel, int danach);
