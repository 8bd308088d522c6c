#pragma once
// Steps the cover sheets share: telling the printer from a preview page,
// texts that keep to their boxes, and the closing steps that end the
// printer's document and turn the printer back.
class Druckziel;
class QString;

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

// The orientation the printer goes back to after a sheet: the one of the
// printer settings, or the printer's own when the setting holds neither
// portrait nor landscape. Read before the sheet turns the printer.
int deckblattausrichtung(const Druckziel &ziel);

// The cover sheet is the job's last sheet: on the printer the document is
// ended and sent and the printer turned back to danach, even when sending
// fails. On every target the font size of the printer settings comes back.
void deckblattabschliessen(Druckziel &ziel, int danach);
