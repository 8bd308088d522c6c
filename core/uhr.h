#pragma once
// The program's one clock and one random source. Everything that reads the
// date, the time or a random number goes through here, so that tests can
// set a fixed day and a known sequence.
#include <QDate>
#include <QDateTime>

#include <functional>

// The local date and time now.
QDateTime jetzt();
QDate heute();
// Sets the clock; an empty function gives the system's clock back.
void uhrsetzen(std::function<QDateTime()> uhr);

// A random number from 0 (included) to 1 (excluded).
double zufallszahl();
// Sets the random source; an empty function gives the system's back.
void zufallsquellesetzen(std::function<double()> quelle);
