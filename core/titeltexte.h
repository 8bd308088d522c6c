#pragma once
// Texts that the printouts of several subsystems share: the class name a
// title shows and the German date of the "Stand:" line.
#include <QDate>
#include <QString>

// bezeichnung up to, not including, its first "(", without blanks at either
// end; the whole bezeichnung when it has no "(" ("7a (Mathematik)" gives "7a").
QString buchtitel(const QString &bezeichnung);

// The German name of month 1 to 12; "" for any other number.
QString monatsname(int monat);

// "05. Mai 2018": two-digit day, full German month name, year.
QString standdatum(const QDate &datum);
