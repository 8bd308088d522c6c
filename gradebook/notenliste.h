#pragma once
// The grade list of a grade book on a print target: one row per pupil with
// the grade columns and, with averages, the written, oral and overall
// averages (and the grade of a class book) as the grid shows them. The list
// is split into pages by pupil ranges and, within each, by grade-column
// ranges; all lengths are in the target's unit (centimetres).
#include "core/buchdaten.h"
#include "gradebook/drucktexte.h"

#include <array>
#include <optional>
#include <vector>

class Druckziel;

// Column widths and row measures of one run, taken with the target's font.
struct Notenlistenmasse {
    float zeilenhoehe = 0; // 1.1 x the height of "M"
    float kopfhoehe = 0;   // 3.9 x the height of "M"
    float nr = 0;
    float name = 0;
    std::array<float, 4> ergebnis{}; // Schr., Münd., Ges., No; 0 = not printed
    std::vector<float> spalten;      // one per grade column
    // Nr., Name and the four result columns together.
    float fest() const { return nr + name + ergebnis[0] + ergebnis[1] + ergebnis[2] + ergebnis[3]; }
};

Notenlistenmasse notenlistevermessen(const Druckziel &ziel, const Notenbuchdaten &nb, const Gittertext &nf,
                                     bool mitberechnung);

// The pupils and grade columns of one page (indexes from 0; a book without
// pupils has the pupil range 0 to -1) and the table's right edge.
struct Notenlistenseite {
    int ersterSchueler = 0;
    int letzterSchueler = -1;
    int ersteSpalte = 0;
    int letzteSpalte = -1;
    float rechterRand = 0;
};

// The last pupil of the range that starts at erster: the largest index, at
// most schuelerzahl - 1, whose row still ends above the page's foot (the
// header and the top margin taken twice). erster - 1 when not even one fits.
int schuelerbereichende(int erster, int schuelerzahl, float zeilenhoehe, float kopfhoehe, float oben,
                        float skalenhoehe);

// The grade columns from erste on that start left of grenze, the table
// starting at anfang: a column is placed whenever the ones before it end left
// of grenze, even if it then reaches past it. letzte is erste - 1 when none is.
struct Spaltenbereich {
    int letzte = -1;
    float rechterRand = 0;
};
Spaltenbereich spaltenbereichende(int erste, const std::vector<float> &breiten, float anfang, float grenze);

// Every page of one run in print order: for each pupil range, the grade
// column ranges from left to right. None when the list cannot be printed:
// no grade column fits beside the fixed columns, the book has no grade
// column, or not even one pupil row fits below the header.
std::optional<std::vector<Notenlistenseite>> notenlisteplanen(const Notenlistenmasse &masse, int schuelerzahl,
                                                              float links, float oben, float skalenbreite,
                                                              float skalenhoehe);

// One run of the list on ziel: measures, plans, then draws every page with
// its page number, calling neueSeite between pages (it returns the new page's
// target). At the end the font size goes back to the printer setting's.
// False, with nothing drawn, when the list cannot be printed (see above).
bool notenlistezeichnen(Druckziel &ziel, const std::function<Druckziel &()> &neueSeite, const Notenbuchdaten &nb,
                        const Gittertext &nf, bool mitberechnung);

// The message shown when the list cannot be printed.
QString notenlistefehlertext();
