#pragma once
// The written, oral and overall averages of one pupil row of a grade book and
// the resulting class grade, by the class-book calculation modes and by the
// upper-school course rules. Averages are computed in exact decimal units, so
// that an exact half always rounds the way the rule says (binary floating
// point puts a total such as 1,265 on either side of the half).
#include "core/buchdaten.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The value a grade text counts with: blanks around it dropped, a text with
// "-" cut to its first character, a leading "+" ignored ("+3", "3-", "3 " all
// count 3; "12" counts 12). An empty text, and a text that holds no number,
// does not count at all (neither value nor weight).
std::optional<int> notenwert(const QString &note);

// NBNachkommastellen brought into the range the averages support (1 to 3).
int nachkommastellen(int NBNachkommastellen);

// summe / anzahl as a whole number, halves to the even neighbour (NBRunden 0)
// or cut (otherwise). Both summe and the result are in the same units, e.g.
// hundredths: a class-book average of whole grades to two decimals is
// schnittrunden(100 * summe, anzahl, NBRunden) hundredths. anzahl > 0, summe >= 0.
qint64 schnittrunden(qint64 summe, qint64 anzahl, int NBRunden);

// The averages of one row as the grid shows them (columns 2 to 5).
struct Zeilenschnitt {
    QString schr;  // "Schr"
    QString muend; // "Münd"
    QString ges;   // "Ges"
    QString no;    // "No" (class books only)
    // The result cell: "No" (grid column 5) in a class book, "Ges" (4) in a course.
    int ergebnisspalte = 5;
    // Display style of farben for the result cell: 3 (class grade 5, course
    // total 1 to 3), 4 (class grade 6, course total 0), or -1 for the grid's
    // fixed-cell colours without bold, italic or underline (also when empty).
    int ergebnisstil = -1;
};

// The averages of grid row zeile (1 = first pupil) of nb, from the record
// only. A row outside the book gives four empty cells. Grades of a damaged
// file can average off the scale: a class total outside 1 to 6 gives no
// grade, and a course's written or oral average above 15 points shows
// nothing and gives no total.
Zeilenschnitt NBR(const Notenbuchdaten &nb, int zeile, int NBNachkommastellen, int NBRunden);
