#pragma once
// The pupils of a grade book changed in its window: add at the end, delete,
// rename, and the sort by name that follows each change. A pupil's key never
// changes here, so a renamed pupil keeps its rows in the correction books;
// a new pupil gets a fresh key.
#include "core/buchdaten.h"

#include <QByteArray>
#include <QString>

// The hint when a book already holds hoechstSchueler pupils.
QString schuelerlistevoll();

// False when the book has no room for another pupil.
bool schuelerplatzfrei(const Notenbuchdaten &nb);

// Adds a pupil named name at the end with a new key and empty cells, then
// sorts. False (nb unchanged, fehler says why) when the book is full, the
// name is blank or no key can be drawn.
bool schuelerhinzufuegen(Notenbuchdaten &nb, const QString &name, QString *fehler = nullptr,
                         const Zufallsquelle &zufall = {});

// Takes pupil zeile (0-based) out with its key, grades, comments and portal
// marks, then sorts the others. False (nb unchanged) for a row outside the
// book or for the book's only pupil.
bool schuelerloeschen(Notenbuchdaten &nb, int zeile);

// Gives pupil zeile a new name, keeping its key and cells, then sorts.
// False (nb unchanged) for a row outside the book or a blank name.
bool schuelerumbenennen(Notenbuchdaten &nb, int zeile, const QString &name);

// Sorts the pupils by the sort key of their names, byte by byte; pupils of
// equal key keep their order. Every pupil's key and cells move with it.
void schuelersortieren(Notenbuchdaten &nb);
