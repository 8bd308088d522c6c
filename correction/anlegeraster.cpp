/*
 * Lays out and edits the task grid model. Column 0 holds the row labels. Then come the task
 * columns (kinds 0 and 1), or the part value columns followed by one grade column per part (kinds
 * 2 and 3). The grid ends with the sum or mean column and the result column. Every step that adds
 * or removes a column also shifts each pupil's entries in kb and stores the new column count in
 * kb.aufbau, so grid columns and entry indexes stay aligned; afterwards the mean column's width is
 * set again.
 */
#include "correction/anlegeraster.h"

#include <cstdlib>

namespace {

const QString strich3 = QStringLiteral("---");
const QString strich5 = QStringLiteral("-----");

// Column count - 2 is the sum or mean column in every kind's layout.
void summenbreitesetzen(Aufgabenraster &r)
{
    // A mean over one task or part says nothing, so it practically vanishes.
    r.spalten[r.spaltenzahl() - 2].breite =
        (r.anzahl() == 1 && r.art != 0) ? Rasterbreite::Schmal : Rasterbreite::Summe;
}

// A task column takes typing in all three rows, except that on the grades page row 2 shows a fixed
// --- instead of a maximum.
Rasterspalte aufgabenspalte(int art)
{
    Rasterspalte s;
    s.gewicht = 1;
    if (art == 1) {
        s.text[2] = strich3;
        s.fest[2] = true;
    }
    return s;
}

// Only row 0 of a part value column takes typing; row 2 shows the part maximum on a BE grid and
// --- on an error grid.
Rasterspalte teilspalte(int art, const QString &maximum)
{
    Rasterspalte s;
    s.gewicht = 1;
    s.text[1] = strich3;
    s.text[2] = art == 2 ? maximum : strich3;
    s.fest[1] = s.fest[2] = true;
    return s;
}

// The weight is forced to zero or below: weight 2 and weight -2 both give -2.
Rasterspalte teilnotenspalte(int teil, int gewicht)
{
    Rasterspalte s;
    s.gewicht = -std::abs(gewicht);
    s.breite = Rasterbreite::Teilnote;
    s.text = {QStringLiteral("Teilnote ") + QString::number(teil), strich3, strich3};
    s.fest[1] = s.fest[2] = true;
    return s;
}

// Pupil entries from pos on move one place right; entry pos becomes empty.
void eintraegeeinschieben(Korrekturbuchdaten &kb, int pos)
{
    // The entry in the last column falls off. The loops stop at schuelerzahl or hoechstSchueler,
    // whichever is lower.
    for (int p = 0; p < kb.schuelerzahl && p < hoechstSchueler; ++p) {
        auto &e = kb.zeilen[size_t(p)].eintraege;
        for (int c = hoechstKorrekturspalten - 1; c > pos; --c)
            e[size_t(c)] = e[size_t(c - 1)];
        e[size_t(pos)].clear();
    }
}

// Pupil entries after pos move one place left; the last entry becomes empty.
void eintraegeherausnehmen(Korrekturbuchdaten &kb, int pos)
{
    for (int p = 0; p < kb.schuelerzahl && p < hoechstSchueler; ++p) {
        auto &e = kb.zeilen[size_t(p)].eintraege;
        for (int c = pos; c < hoechstKorrekturspalten - 1; ++c)
            e[size_t(c)] = e[size_t(c + 1)];
        e[size_t(hoechstKorrekturspalten - 1)].clear();
    }
}

bool spaltehateintrag(const Korrekturbuchdaten &kb, int spalte)
{
    // Column 0 and columns out of range count as having no entry, so callers may pass any index.
    if (spalte < 1 || spalte >= hoechstKorrekturspalten)
        return false;
    for (int p = 0; p < kb.schuelerzahl && p < hoechstSchueler; ++p)
        if (!kb.zeilen[size_t(p)].eintraege[size_t(spalte)].isEmpty())
            return true;
    return false;
}

} // namespace

int Aufgabenraster::anzahl() const
{
    // Three columns are no tasks: labels, sum and result. A part grid with 3 parts has 9 columns,
    // of which 6 are free, and so 3 parts.
    const int frei = spaltenzahl() - 3;
    return art < 2 ? frei : frei / 2;
}

bool Aufgabenraster::eingebbar(int zeile, int spalte) const
{
    // The label, sum and result columns never take typing, whatever their fest flags say.
    if (zeile < 0 || zeile > 2 || spalte < 1 || spalte > spaltenzahl() - 3)
        return false;
    return !spalten[spalte].fest[size_t(zeile)];
}

int hoechstanzahl(int art) { return art < 2 ? hoechstKorrekturspalten - 3 : hoechstTeile; }

Aufgabenraster rasteranlegen(int art, int n, const std::array<qint16, hoechstKorrekturspalten> &gewicht, bool punkte,
                             const QStringList &teilmaxima)
{
    Aufgabenraster r;
    r.art = art;
    // The count is clamped, so 0 lays out one task and an over-large count lays out the kind's
    // highest.
    n = qBound(1, n, hoechstanzahl(art));
    // For kind 2 with n = 2: column 0 the labels, columns 1 and 2 the parts, 3 and 4 their grade
    // columns, 5 the mean, 6 the result, 7 in all.
    const int anzahl = art < 2 ? n + 3 : 2 * n + 3;

    Rasterspalte beschriftung;
    beschriftung.breite = Rasterbreite::Beschriftung;
    beschriftung.fest = {true, true, true};
    beschriftung.gewicht = gewicht[0];
    beschriftung.text = {QStringLiteral("Aufgabe:"), QStringLiteral("Teilaufgabe:"), QString()};
    r.spalten.append(beschriftung);

    for (int c = 1; c <= anzahl - 3; ++c) {
        Rasterspalte s;
        if (art < 2)
            s = aufgabenspalte(art);
        else if (c <= n)
            s = teilspalte(art, c - 1 < teilmaxima.size() ? teilmaxima[c - 1] : QString());
        else
            s = teilnotenspalte(c - n, gewicht[size_t(c)]);
        // Tasks and part value columns take the stored weight; part grade columns keep the negated
        // weight teilnotenspalte gave them.
        if (c <= n || art < 2)
            s.gewicht = gewicht[size_t(c)];
        r.spalten.append(s);
    }

    Rasterspalte summe;
    summe.fest = {true, true, true};
    summe.text = {art == 0 ? QStringLiteral("Summe") : QStringLiteral("Schnitt"), strich5,
                  art == 0 ? QStringLiteral("0") : strich5};
    r.spalten.append(summe);

    Rasterspalte ergebnis;
    ergebnis.breite = Rasterbreite::Ergebnis;
    ergebnis.fest = {true, true, true};
    ergebnis.text = {punkte ? QStringLiteral("Punkte") : QStringLiteral("Note"), strich5, strich5};
    r.spalten.append(ergebnis);

    switch (art) {
    case 0:
        r.spalten[0].text[2] = QStringLiteral("Maximale Punkte:");
        break;
    case 1:
        r.spalten[0].text[2] = QStringLiteral("Teilnoten");
        break;
    default:
        r.spalten[0].text[1] = strich5;
        r.spalten[0].text[2] = art == 2 ? QStringLiteral("Bewertungs Einh.:") : strich5;
        break;
    }
    summenbreitesetzen(r);
    return r;
}

Rasterzelle zelleeinrasten(const Aufgabenraster &raster, int zeile, int spalte)
{
    // Walks left from the column within the row; on reaching column 0 it climbs one row and walks
    // again from the same column. Row 0 always ends the search, even at column 0. A click on the
    // sum cell in row 2 of a points grid settles on the last task's maximum.
    int r = qBound(0, zeile, 2);
    const int c0 = qBound(0, spalte, raster.spaltenzahl() - 1);
    for (;;) {
        int c = c0;
        while (c > 0 && !raster.eingebbar(r, c))
            --c;
        if (c > 0 || r == 0)
            return {r, c};
        --r;
    }
}

std::optional<Rasterzelle> naechsteaufgabenzelle(const Aufgabenraster &raster, Rasterzelle von)
{
    const int letzte = raster.spaltenzahl() - 3;
    // The walk never passes column count - 3, so the sum and result columns are never entered; on
    // a part grid it includes the grade columns.
    if (von.spalte < letzte)
        return Rasterzelle{von.zeile, von.spalte + 1};
    if (von.zeile < raster.letzteeingabezeile())
        return Rasterzelle{von.zeile + 1, 1};
    return std::nullopt;
}

void aufgabeeinfuegen(Aufgabenraster &raster, Korrekturbuchdaten &kb, int pos)
{
    // Parts are not inserted here, and a full grid is left as it is.
    if (raster.art > 1 || raster.anzahl() >= hoechstanzahl(raster.art))
        return;
    // A pos of up to count - 2 lets a new task go right after the last one, in front of the sum
    // column.
    pos = qBound(1, pos, raster.spaltenzahl() - 2);
    raster.spalten.insert(pos, aufgabenspalte(raster.art));
    // kb keeps the grid's column count, and its entries shift at the same index as the grid
    // column, so both stay aligned.
    kb.aufbau.spaltenzahl = quint8(raster.spaltenzahl());
    eintraegeeinschieben(kb, pos);
    summenbreitesetzen(raster);
}

bool aufgabeleer(const Aufgabenraster &raster, const Korrekturbuchdaten &kb, int spalte)
{
    if (raster.art > 1 || spalte < 1 || spalte > raster.spaltenzahl() - 3)
        return false;
    const Rasterspalte &s = raster.spalten[spalte];
    if (!s.text[0].isEmpty() || !s.text[1].isEmpty())
        return false;
    if (!s.text[2].isEmpty() && s.text[2] != strich3)
        return false;
    return !spaltehateintrag(kb, spalte);
}

void aufgabeentfernen(Aufgabenraster &raster, Korrekturbuchdaten &kb, int spalte)
{
    // At least one task stays, and only a column that aufgabeleer passes is removed.
    if (raster.anzahl() <= 1 || !aufgabeleer(raster, kb, spalte))
        return;
    raster.spalten.removeAt(spalte);
    kb.aufbau.spaltenzahl = quint8(raster.spaltenzahl());
    eintraegeherausnehmen(kb, spalte);
    summenbreitesetzen(raster);
}

void teilanhaengen(Aufgabenraster &raster, Korrekturbuchdaten &kb, const QString &maximum)
{
    if (raster.art < 2 || raster.anzahl() >= hoechstTeile)
        return;
    // With 2 parts, the new value column goes in at 3, which pushes the grade columns to 4 and 5.
    // The new grade column then goes in at 6, in front of the mean column. Pupil entries shift at
    // 3 and then at 6, in the same order.
    const int neu = raster.anzahl() + 1;
    raster.spalten.insert(neu, teilspalte(raster.art, maximum));
    raster.spalten.insert(2 * neu, teilnotenspalte(neu, 1));
    kb.aufbau.spaltenzahl = quint8(raster.spaltenzahl());
    eintraegeeinschieben(kb, neu);
    eintraegeeinschieben(kb, 2 * neu);
    summenbreitesetzen(raster);
}

bool letzterteilleer(const Aufgabenraster &raster, const Korrekturbuchdaten &kb)
{
    // Only the value column's entries are checked, not those of the part's grade column.
    return raster.art >= 2 && !spaltehateintrag(kb, raster.anzahl());
}

void letztenteilentfernen(Aufgabenraster &raster, Korrekturbuchdaten &kb)
{
    const int n = raster.anzahl();
    if (n <= 1 || !letzterteilleer(raster, kb))
        return;
    // The grade column goes first, so index n still points at the value column. Entries then go at
    // n and at 2n - 1, where the grade column sits after the first removal. With n = 3: columns 6
    // and 3, entries 3 and 5.
    raster.spalten.removeAt(2 * n);
    raster.spalten.removeAt(n);
    kb.aufbau.spaltenzahl = quint8(raster.spaltenzahl());
    eintraegeherausnehmen(kb, n);
    eintraegeherausnehmen(kb, 2 * n - 1);
    summenbreitesetzen(raster);
}

int gewichtsetzen(Aufgabenraster &raster, int spalte, int w)
{
    const int n = raster.anzahl();
    // A part's grade column stands for its part: with 3 parts, column 5 maps to part 2.
    if (raster.art >= 2 && spalte > n && spalte <= 2 * n)
        spalte -= n;
    if (spalte < 1 || spalte > n)
        return 0;
    raster.spalten[spalte].gewicht = w;
    // The grade column follows with -w, so it stays at minus its part's weight.
    if (raster.art >= 2)
        raster.spalten[spalte + n].gewicht = -w;
    return spalte;
}
