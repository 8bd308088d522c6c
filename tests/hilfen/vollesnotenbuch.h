#pragma once
// A full grade book (45 pupils x 50 columns, every grade, comment and portal
// mark filled): the largest grade book the files hold, about 4,800 + 2,250 lines.
#include "core/buchdaten.h"

inline Notenbuchdaten vollesNotenbuch()
{
    Notenbuchdaten nb;
    nb.fach = QStringLiteral("Mathematik");
    nb.bezeichnung = QStringLiteral("7a");
    nb.klassleiter = QStringLiteral("Frau Huber");
    nb.kursart = QStringLiteral("Klasse");
    nb.schuelerzahl = hoechstSchueler;
    nb.aufbau.spaltenzahl = hoechstNotenspalten;
    for (int k = 0; k < hoechstNotenspalten; ++k)
        nb.aufbau.spalten[size_t(k)] = {quint8(1 + k % 2), quint8(1 + k % 6), QStringLiteral("Schulaufgabe %1").arg(k),
                                       QStringLiteral("Bruchrechnung und Dreisatz")};
    for (int r = 0; r < hoechstSchueler; ++r) {
        Schuelerzeile &z = nb.schueler[size_t(r)];
        z.name = QStringLiteral("Müller-Lüdenscheidt, Maximilian %1").arg(r);
        z.schluessel = 123456 + r;
        for (Notenzelle &zelle : z.zellen)
            zelle = {QStringLiteral("2-"), QStringLiteral("Nachtermin wegen Krankheit"), true};
    }
    return nb;
}
