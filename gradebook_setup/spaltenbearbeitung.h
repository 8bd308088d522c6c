#pragma once
// The columns of a grade book changed in the grade-book dialog. Every change
// is made in the record at once, so that each grade stays with its column;
// a column that holds a grade is never removed, and the book never gets
// more than hoechstNotenspalten columns.
#include "core/buchdaten.h"

#include <QList>
#include <QString>

// True when a listed pupil has a grade other than two blanks in column spalte.
bool spaltehatnoten(const Notenbuchdaten &nb, int spalte);

// Makes column spalte empty: no heading, no comment, weight 1, and for every
// pupil no grade, no comment and no portal mark.
void spalteleeren(Notenbuchdaten &nb, int spalte);

// Inserts an empty column at spalte; the columns from spalte on move up by
// one place with their cells. False (nothing changed) outside 0 to 49 or
// when the last column still holds a grade.
bool spalteeinfuegen(Notenbuchdaten &nb, int spalte);

// Removes column spalte; the later columns move down by one place with
// their cells and the last column becomes empty. False outside 0 to 49.
bool spalteentfernen(Notenbuchdaten &nb, int spalte);

// How far a count could follow: the count reached, and whether it stopped
// at a column holding grades (otherwise at the limit of columns).
struct Nachfuehrung {
    int erreicht = 0;
    bool notenspalte = false;
};

// Brings the written columns (book columns 0 to alt - 1) to neu, one column
// at a time: a new one is inserted behind the last written column, the last
// written one is removed. Stops at a column holding a grade and where the
// book, with muendlich oral columns, would exceed its limit.
Nachfuehrung schriftlichnachfuehren(Notenbuchdaten &nb, int alt, int neu, int muendlich);

// Brings the oral columns (book columns schriftlich to schriftlich + alt - 1)
// to neu: a new column at the end is made empty, the last one is given up.
// Stops as above.
Nachfuehrung muendlichnachfuehren(Notenbuchdaten &nb, int schriftlich, int alt, int neu);

// One column of the column template: its data (100 x kind + weight) and
// its heading.
struct Musterspalte {
    int daten = 0;
    QString kopf;
};

// The book's columns from the template: count, kind, weight and heading;
// the columns keep their comments.
void spaltenuebernehmen(Notenbuchdaten &nb, const QList<Musterspalte> &muster);

// Grades of the listed pupils that hold no character yet become two blanks.
void leerenotenergaenzen(Notenbuchdaten &nb);
