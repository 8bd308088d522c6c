#pragma once
// Small grade books for the printout tests, and the grid texts the
// grade-book window would show for them.
#include "core/buchdaten.h"
#include "gradebook/drucktexte.h"

#include <QMap>
#include <QPair>
#include <QStringList>

// A book with the pupils' names and the grade columns given as
// "<s|m><weight>:<heading>" ("s2:SA1" a written column of weight 2).
// noten holds one text per pupil, the grades of its columns separated by
// "|" ("2 |3-|  ").
inline Notenbuchdaten testbuch(const QStringList &namen, const QStringList &spalten, const QStringList &noten = {})
{
    Notenbuchdaten nb;
    nb.schuelerzahl = qint16(namen.size());
    nb.aufbau.spaltenzahl = qint16(spalten.size());
    for (int k = 0; k < spalten.size(); ++k) {
        Notenspalte &s = nb.aufbau.spalten[size_t(k)];
        s.art = spalten[k].startsWith(u's') ? 2 : 1;
        s.gewicht = quint8(spalten[k].at(1).digitValue());
        s.ueberschrift = spalten[k].mid(3);
    }
    for (int r = 0; r < namen.size(); ++r) {
        nb.schueler[size_t(r)].name = namen[r];
        const QStringList zeile = noten.value(r).split(u'|');
        for (int k = 0; k < spalten.size(); ++k)
            nb.schueler[size_t(r)].zellen[size_t(k)].note = zeile.value(k);
    }
    return nb;
}

// The grid texts of a book: the averages of pupil r in row r + 1 (columns
// 2 to 5 from schnitte[r], separated by "|") and the grades in columns 6 on,
// as the window shows them.
class Testgitter {
public:
    Testgitter(const Notenbuchdaten &nb, const QStringList &schnitte)
    {
        for (int r = 0; r < nb.schuelerzahl; ++r) {
            const QStringList s = schnitte.value(r).split(u'|');
            for (int k = 0; k < 4; ++k)
                texte[{r + 1, 2 + k}] = s.value(k);
            for (int k = 0; k < nb.aufbau.spaltenzahl; ++k)
                texte[{r + 1, 6 + k}] = nb.schueler[size_t(r)].zellen[size_t(k)].note;
        }
    }
    Gittertext text() const
    {
        return [this](int zeile, int spalte) { return texte.value({zeile, spalte}); };
    }
    QMap<QPair<int, int>, QString> texte;
};
