/*
 * Edits the grade columns of a book. Inserting shifts columns right and removing shifts them left,
 * each time moving a column's header data and every pupil row's cell together. The two catch-up
 * functions step the written or oral column count toward a new value one column at a time. They
 * stop at the column limit or at a column that still holds grades, and return where they stopped.
 */
#include "gradebook_setup/spaltenbearbeitung.h"

#include <algorithm>

namespace {

constexpr int letzte = hoechstNotenspalten - 1;

bool gueltig(int spalte) { return spalte >= 0 && spalte < hoechstNotenspalten; }

// Clamps the pupil count so loops over listed pupils never run past hoechstSchueler, even when
// schuelerzahl is negative or too large.
int gelistet(const Notenbuchdaten &nb) { return std::clamp(int(nb.schuelerzahl), 0, hoechstSchueler); }

bool belegt(const Notenbuchdaten &nb, int spalte)
{
    // Any pupil row counts here, listed or not: nothing may be pushed out.
    for (const Schuelerzeile &z : nb.schueler)
        if (z.zellen[size_t(spalte)].note != Zweizeichentext())
            return true;
    return false;
}

void verschieben(Notenbuchdaten &nb, int von, int nach)
{
    nb.aufbau.spalten[size_t(nach)] = nb.aufbau.spalten[size_t(von)];
    for (Schuelerzeile &z : nb.schueler)
        z.zellen[size_t(nach)] = z.zellen[size_t(von)];
}

} // namespace

bool spaltehatnoten(const Notenbuchdaten &nb, int spalte)
{
    // Only listed pupils count here, unlike belegt, which checks every row.
    if (!gueltig(spalte))
        return false;
    for (int i = 0; i < gelistet(nb); ++i)
        if (nb.schueler[size_t(i)].zellen[size_t(spalte)].note != Zweizeichentext())
            return true;
    return false;
}

void spalteleeren(Notenbuchdaten &nb, int spalte)
{
    if (!gueltig(spalte))
        return;
    Notenspalte &s = nb.aufbau.spalten[size_t(spalte)];
    s.ueberschrift.clear();
    s.kommentar.clear();
    s.gewicht = 1;
    for (Schuelerzeile &z : nb.schueler)
        z.zellen[size_t(spalte)] = Notenzelle{};
}

bool spalteeinfuegen(Notenbuchdaten &nb, int spalte)
{
    // Insertion is refused when the last column holds a grade in any row, since the shift would
    // drop it.
    if (!gueltig(spalte) || belegt(nb, letzte))
        return false;
    // Copies from the end backwards so each column is moved before it is overwritten; the freed
    // column is then reset with weight 1.
    for (int k = letzte; k > spalte; --k)
        verschieben(nb, k - 1, k);
    spalteleeren(nb, spalte);
    return true;
}

bool spalteentfernen(Notenbuchdaten &nb, int spalte)
{
    if (!gueltig(spalte))
        return false;
    for (int k = spalte; k < letzte; ++k)
        verschieben(nb, k + 1, k);
    spalteleeren(nb, letzte);
    return true;
}

Nachfuehrung schriftlichnachfuehren(Notenbuchdaten &nb, int alt, int neu, int muendlich)
{
    int p = alt;
    while (p < neu) {
        // Written columns are inserted at p, ahead of the oral ones. For alt 3, neu 5 and
        // muendlich 2, columns 3 and 4 are inserted if the limit is at least 7; the result is {5,
        // false}.
        if (p + 1 + muendlich > hoechstNotenspalten || !spalteeinfuegen(nb, p))
            return {p, false};
        ++p;
    }
    while (p > neu) {
        // Shrinking stops at the first column from the end that has grades; true tells the caller
        // why the count stayed at p.
        if (spaltehatnoten(nb, p - 1))
            return {p, true};
        spalteentfernen(nb, p - 1);
        --p;
    }
    return {p, false};
}

Nachfuehrung muendlichnachfuehren(Notenbuchdaten &nb, int schriftlich, int alt, int neu)
{
    int p = alt;
    while (p < neu) {
        if (schriftlich + p + 1 > hoechstNotenspalten)
            return {p, false};
        // Oral columns follow the written ones, so growing only clears the next slot, without
        // shifting anything.
        spalteleeren(nb, schriftlich + p);
        ++p;
    }
    while (p > neu) {
        // Shrinking removes nothing; it only checks for grades, stopping at the first column that
        // has some.
        if (spaltehatnoten(nb, schriftlich + p - 1))
            return {p, true};
        --p;
    }
    return {p, false};
}

void spaltenuebernehmen(Notenbuchdaten &nb, const QList<Musterspalte> &muster)
{
    const int n = std::min(int(muster.size()), hoechstNotenspalten);
    nb.aufbau.spaltenzahl = qint16(n);
    for (int j = 0; j < n; ++j) {
        Notenspalte &s = nb.aufbau.spalten[size_t(j)];
        // daten packs the kind into the hundreds and the weight into the rest: 305 gives kind 3
        // and weight 5.
        const int daten = muster[j].daten;
        s.art = quint8(daten / 100);
        s.gewicht = quint8(daten - 100 * s.art);
        s.ueberschrift = muster[j].kopf;
    }
}

void leerenotenergaenzen(Notenbuchdaten &nb)
{
    // A grade of two zero characters counts as unfilled and becomes an empty text, for listed
    // pupils and counted columns only.
    const QString ungefuellt(2, QChar(0));
    const int spalten = std::clamp(int(nb.aufbau.spaltenzahl), 0, hoechstNotenspalten);
    for (int i = 0; i < gelistet(nb); ++i)
        for (int k = 0; k < spalten; ++k) {
            Zweizeichentext &note = nb.schueler[size_t(i)].zellen[size_t(k)].note;
            if (note == ungefuellt)
                note = Zweizeichentext();
        }
}
