#pragma once
// What a cover sheet takes from the print dialog besides the book in
// kbuebergabe and the settings: the working time and the two dates as typed,
// the pupils whose work is missing and the day of printing, which decides the
// school year.
#include <QDate>
#include <QString>
#include <QStringList>

struct Deckblattangaben {
    QString arbeitszeitvon; // start of the working time, free text
    QString arbeitszeitbis; // its end
    QString rueckgabe;      // day the work goes back to the pupils
    QString respizienz;     // day it goes to the Respizienz
    QStringList fehlende;   // names of the pupils without a result, in book order
    QDate heute;
};
