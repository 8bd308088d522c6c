#pragma once
// How far the correcting of a book has come: which pupils' rows are
// complete, and the average and share of poor results over those pupils, as
// the correction window's status bar shows them and the statistics and the
// exam record read them from the record (schnitt, anteil, offen).
#include "core/buchdaten.h"

#include <QString>

// The grid column (entry + 1) of the last input of kb's kind: the last task
// for points and grades, the last part for assessment units and errors; 1
// for a book of unknown kind, which has no input column.
int letzteeingabespalte(const Korrekturbuchdaten &kb);

// Pupil z (0-based) has every input entry filled.
bool zeilekomplettpruefen(const Korrekturbuchdaten &kb, int z);

struct Korrekturstand {
    int fertig = 0;    // complete rows with a result on the book's scale
    int offen = 0;     // the others
    int summe = 0;     // the finished results' points, or their whole grades
    int schlecht = 0;  // finished results below 4 points, or grade 5 or 6
    QString schnitt;   // summe / fertig as "0.00", "---" without finished rows
    QString anteil;    // schlecht / fertig in percent as "0.0 %", or "---"
};

// The running figures of kb. A result whose digits lie off the book's scale
// (a damaged file) counts as not finished.
Korrekturstand korrekturstandberechnen(const Korrekturbuchdaten &kb);
