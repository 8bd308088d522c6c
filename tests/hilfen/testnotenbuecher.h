#pragma once
// Small grade books for the tests of the windows that open, find and fill
// grade-book windows.
#include "core/buchdaten.h"

#include <QStringList>

// A class book with a written and an oral column; noten fills the written
// column row by row.
inline Notenbuchdaten kleinesnotenbuch(const QString &bezeichnung, const QString &fach, const QStringList &namen,
                                       const QStringList &noten = {})
{
    Notenbuchdaten nb;
    nb.bezeichnung = bezeichnung;
    nb.fach = fach;
    nb.kursart = QStringLiteral("Klasse");
    nb.fensterbreite = 9000;
    nb.fensterhoehe = 5000;
    nb.aufbau.spaltenzahl = 2;
    nb.aufbau.spalten[0] = {2, 2, QStringLiteral("SA 1"), QString()};
    nb.aufbau.spalten[1] = {1, 1, QStringLiteral("Ex 1"), QString()};
    nb.schuelerzahl = qint16(namen.size());
    for (int r = 0; r < namen.size(); ++r) {
        nb.schueler[size_t(r)].name = namen[r];
        nb.schueler[size_t(r)].schluessel = 1000 + r;
        nb.schueler[size_t(r)].zellen[0].note = noten.value(r, QStringLiteral("  "));
    }
    return nb;
}
