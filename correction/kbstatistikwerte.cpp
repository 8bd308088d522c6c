/*
 * Derives the correction book's statistics and chart data from the pupil rows of a
 * Korrekturbuchdaten. Each row holds task entries from index 1, the sum at spaltenzahl-2 and the
 * result at spaltenzahl-1. notenberechnen writes results from the sums and the bounds of part 0,
 * and statistikwerteberechnen and notenverteilung read them back. Bands are numbered from the
 * lowest: band k means k points or grade 6-k. viertelbreite, wertx and markerlinks map values to x
 * in twips on the frequency chart, and ablagegrenze and ablagetext map a dropped x back to a
 * half-point bound.
 */
#include "correction/kbstatistikwerte.h"

#include "core/bewertung.h"
#include "core/einstellungen.h"
#include "core/hilfsroutinen.h"
#include "core/werteformate.h"

#include <algorithm>
#include <cmath>

namespace {

int schuelerzahl(const Korrekturbuchdaten &kb) { return std::clamp<int>(kb.schuelerzahl, 0, hoechstSchueler); }

int grenzenzahl(const Korrekturbuchdaten &kb) { return std::clamp<int>(kb.aufbau.grenzenzahl, 0, hoechstGrenzen); }

// Entry index of the result and of the sum; -1 in a book too narrow for them.
int ergebniseintrag(const Korrekturbuchdaten &kb)
{
    // With 10 columns the result sits at 9 and the sum at 8; fewer than 3 or more than
    // hoechstKorrekturspalten columns give -1 for both.
    const int sp = kb.aufbau.spaltenzahl;
    return sp >= 3 && sp <= hoechstKorrekturspalten ? sp - 1 : -1;
}

int summeneintrag(const Korrekturbuchdaten &kb)
{
    const int e = ergebniseintrag(kb);
    return e < 0 ? -1 : e - 1;
}

const QString &eintrag(const Korrekturbuchdaten &kb, int schueler, int index)
{
    // The row and entry must exist; callers keep the pupil below schuelerzahl.
    return kb.zeilen[size_t(schueler)].eintraege[size_t(index)];
}

// The grade or point value of a result ("+2" and "2-" give 2); none for an
// empty result and for digits off the book's scale.
std::optional<int> ergebniswert(const Korrekturbuchdaten &kb, const QString &ergebnis)
{
    const QString ziffern = ziffernfiltern(ergebnis);
    // More than two digits is rejected before conversion, so "123" never becomes a value.
    if (ziffern.isEmpty() || ziffern.size() > 2)
        return std::nullopt;
    const int v = ziffern.toInt();
    // Points accept 0 to 15 and grades 1 to 6.
    if (kb.punkte ? v > 15 : (v < 1 || v > 6))
        return std::nullopt;
    return v;
}

// Counts of the results by their value (0 to 15); m = how many were counted.
std::array<int, 16> ergebnisse(const Korrekturbuchdaten &kb, int &m)
{
    // Counts are indexed by the raw value, not by band: grade 2 counts at c[2].
    std::array<int, 16> c{};
    m = 0;
    const int e = ergebniseintrag(kb);
    if (e < 0)
        return c;
    for (int i = 0; i < schuelerzahl(kb); ++i) {
        const QString &r = eintrag(kb, i, e);
        if (blanksEntfernen(r).isEmpty())
            continue;
        if (const std::optional<int> v = ergebniswert(kb, r)) {
            ++c[size_t(*v)];
            ++m;
        }
    }
    return c;
}

QString viertel(double v) { return formatieren(v, QStringLiteral("0.00")); }

} // namespace

void statistikwerteberechnen(Korrekturbuchdaten &kb)
{
    std::array<int, 16> c{};
    const int e = ergebniseintrag(kb);
    // Here c is indexed by band: points keep their value, and grade v goes to 6-v, so grade 1
    // lands at 5 and grade 6 at 0.
    for (int i = 0; e >= 0 && i < schuelerzahl(kb); ++i)
        if (const std::optional<int> v = ergebniswert(kb, eintrag(kb, i, e)))
            ++c[size_t(kb.punkte ? *v : 6 - *v)];
    int n = 0;
    int summe = 0;
    // Only the first grenzenzahl bands are counted and summed; results in higher bands count as
    // missing. 20 pupils with 18 counted give offen 2.
    for (int k = 0; k < grenzenzahl(kb); ++k) {
        n += c[size_t(k)];
        summe += c[size_t(k)] * (kb.punkte ? k : 6 - k);
    }
    kb.offen = qint16(schuelerzahl(kb) - n);
    if (n < 1) {
        kb.schnitt = kb.anteil = QStringLiteral("---");
        return;
    }
    // Poor means bands 0 to 3 for points (under 4 points) or bands 0 and 1 for grades (5 and 6),
    // matching the labels in kopftexte. 3 poor of 18 give "16.7 %", and a value sum of 54 gives
    // "3.00".
    const int schlecht = kb.punkte ? c[0] + c[1] + c[2] + c[3] : c[0] + c[1];
    const float p = float(schlecht) / float(n) * 100.0f;
    kb.schnitt = formatieren(float(summe) / float(n), QStringLiteral("0.00"));
    kb.anteil = formatieren(p, QStringLiteral("0.0")) + QStringLiteral(" %");
}

void fehlermaximasetzen(Korrekturbuchdaten &kb)
{
    const int teile = std::clamp<int>(kb.aufbau.teilzahl, 0, hoechstKorrekturspalten - 1);
    for (int j = 1; j <= teile; ++j) {
        // The maximum starts at 0, so a column with no numeric entry, or only negative ones, gets
        // 0.
        float m = 0;
        for (int i = 0; i < schuelerzahl(kb); ++i) {
            const QString &t = eintrag(kb, i, j);
            if (blanksEntfernen(t).isEmpty())
                continue;
            if (const std::optional<float> v = eintragzahl(t); v && *v > m)
                m = *v;
        }
        kb.aufbau.maxpunkte[size_t(j)] = zahlText(m);
    }
}

void fehlermaximaloeschen(Korrekturbuchdaten &kb)
{
    const int teile = std::clamp<int>(kb.aufbau.teilzahl, 0, hoechstKorrekturspalten - 1);
    for (int j = 1; j <= teile; ++j)
        kb.aufbau.maxpunkte[size_t(j)] = QStringLiteral("---");
}

std::array<QString, 6> kopftexte(const Korrekturbuchdaten &kb)
{
    return {kb.arbeit,
            QStringLiteral("vom: ") + datumText(kb.datum),
            kb.kursart + QStringLiteral(" ") + kb.bezeichnung,
            QStringLiteral("Schnitt: ") + kb.schnitt,
            (kb.punkte ? QStringLiteral("Unter 4 Punkte: ") : QStringLiteral("Noten 5 und 6: ")) + kb.anteil,
            QStringLiteral("Fehlende: ") + QString::number(kb.offen)};
}

Texttabelle notenverteilung(const Korrekturbuchdaten &kb)
{
    // One column per bound, plus the label column.
    const int spalten = grenzenzahl(kb) + 1;
    Texttabelle t(3, QStringList(spalten));
    t[0][0] = kb.punkte ? QStringLiteral("Punkte:") : QStringLiteral("Noten:");
    t[1][0] = QStringLiteral("Schüler:");
    t[2][0] = QStringLiteral("Anteil:");
    int m = 0;
    const std::array<int, 16> c = ergebnisse(kb, m);
    for (int col = 1; col < spalten; ++col) {
        // Columns run as bands do: points 0, 1, 2 …, grades 6, 5, 4 …. With many bounds v can
        // leave 0 to 15, and such a column gets 0.
        const int v = kb.punkte ? col - 1 : 7 - col;
        t[0][col] = QString::number(v);
        // Without any valid result every column shows "---", which bild1zeichnen skips.
        if (m < 1) {
            t[1][col] = t[2][col] = QStringLiteral("---");
            continue;
        }
        const int anzahl = v >= 0 && v <= 15 ? c[size_t(v)] : 0;
        t[1][col] = QString::number(anzahl);
        // The share is taken of the m valid results, not of all pupils.
        t[2][col] = formatieren(double(anzahl) / m, QStringLiteral("#0%"));
    }
    return t;
}

int aufgabenzahl(const Korrekturbuchdaten &kb)
{
    const int art = korrekturartlesen(kb);
    // BE and error books count their parts, the others spaltenzahl minus 3, clamped to what the
    // blocks and entries can hold.
    const int n = art == korrekturart::BE || art == korrekturart::Fehler ? kb.aufbau.teilzahl : kb.aufbau.spaltenzahl - 3;
    return std::clamp(n, 0, std::min(aufgabenJeBlock * hoechstAufgabenbloecke, hoechstKorrekturspalten - 1));
}

std::vector<Texttabelle> aufgabentabellen(const Korrekturbuchdaten &kb)
{
    const Aufgabenaufbau &a = kb.aufbau;
    const int n = aufgabenzahl(kb);
    // There is at least one block even with no tasks. With B = aufgabenJeBlock, n = B gives one
    // block and n = B+1 gives two, the second holding the label column and one task.
    const int bloecke = std::max(n - 1, 0) / aufgabenJeBlock + 1;
    std::vector<Texttabelle> tabellen;
    for (int b = 0; b < bloecke; ++b) {
        const int spalten = n >= aufgabenJeBlock * (b + 1) ? aufgabenJeBlock + 1 : n - aufgabenJeBlock * b + 1;
        Texttabelle t(5, QStringList(spalten));
        t[0][0] = a.ueberschrift1[0];
        t[1][0] = a.ueberschrift2[0];
        t[2][0] = korrekturartlesen(kb) == korrekturart::Fehler ? QStringLiteral("Maximale Fehler") : a.maxpunkte[0];
        t[3][0] = QStringLiteral("Punkteschnitt:");
        t[4][0] = QStringLiteral("Prozent Anteil:");
        tabellen.push_back(t);
    }
    for (int j = 1; j <= n; ++j) {
        Texttabelle &t = tabellen[size_t((j - 1) / aufgabenJeBlock)];
        // Task j goes to block (j-1)/B, column (j-1)%B+1.
        const int col = (j - 1) % aufgabenJeBlock + 1;
        t[0][col] = a.ueberschrift1[size_t(j)];
        t[1][col] = a.ueberschrift2[size_t(j)];
        t[2][col] = a.maxpunkte[size_t(j)];
        float summe = 0;
        int k = 0;
        // The mean uses only the entries that eintragzahl reads as numbers.
        for (int i = 0; i < schuelerzahl(kb); ++i)
            if (const std::optional<float> v = eintragzahl(eintrag(kb, i, j))) {
                summe += *v;
                ++k;
            }
        if (k == 0) {
            t[3][col] = t[4][col] = QStringLiteral("---");
            continue;
        }
        const float mittel = summe / float(k);
        t[3][col] = formatieren(mittel, QStringLiteral("##0.0"));
        // A task without a maximum (an error column without errors) has no share.
        const std::optional<float> hoechst = eintragzahl(a.maxpunkte[size_t(j)]);
        t[4][col] = hoechst && *hoechst != 0 ? formatieren(mittel / *hoechst, QStringLiteral("#0.0%"))
                                             : QStringLiteral("---");
    }
    return tabellen;
}

float hoechstgrenze(const Korrekturbuchdaten &kb)
{
    const int n = grenzenzahl(kb);
    // The last bound of part 0 is the scale's top; without bounds it is 0.
    return n > 0 ? kb.aufbau.teile[0].grenzen[size_t(n - 1)] : 0.0f;
}

Texttabelle haeufigkeitstabelle(const Korrekturbuchdaten &kb)
{
    const float top = hoechstgrenze(kb);
    // A damaged maximum must not make the table endless.
    constexpr int hoechstZeilen = 2001;
    // Enough rows that six column pairs hold every quarter from 0 to top: top 15 gives
    // round(16·4/6 + 1) = 12 rows, and 11 data rows × 6 = 66 quarters, up to 16.25. Under 1 or
    // non-finite leaves only the header row.
    const double z = std::nearbyint((double(top) + 1) * 4 / 6 + 1);
    const int zeilen = z < 1 || !std::isfinite(z) ? 1 : int(std::min<double>(z, hoechstZeilen));
    Texttabelle t(zeilen, QStringList(12));
    for (int c = 0; c < 12; ++c)
        t[0][c] = c % 2 ? QStringLiteral("Anz.") : QStringLiteral("Punkte");
    // Mode 1 uses bands [v, v+0.25[ with the top value alone; any other mode uses ]v-0.25, v] with
    // 0 alone. Labels and counting follow the same rule: a sum of 7.3 counts at 7.25 in mode 1 and
    // at 7.5 otherwise.
    const bool abUnter = kb.aufbau.grenzmodus == 1;
    const int e = summeneintrag(kb);
    std::vector<float> summen;
    for (int i = 0; e >= 0 && i < schuelerzahl(kb); ++i)
        if (const std::optional<float> s = eintragzahl(eintrag(kb, i, e)))
            summen.push_back(*s);
    double v = 0;
    for (int c = 0; c < 12; c += 2)
        for (int r = 1; r < zeilen; ++r, v += 0.25) {
            // v keeps running through cells past top, which stay empty.
            if (v > top)
                continue;
            QString &wert = t[r][c];
            if (abUnter)
                wert = v < top ? u'[' + viertel(v) + u'|' + viertel(v + 0.25) + u'[' : u'[' + viertel(v) + u']';
            else
                wert = v > 0 ? u']' + viertel(v - 0.25) + u'|' + viertel(v) + u']' : u'[' + viertel(v) + u']';
            int k = 0;
            for (float s : summen) {
                const bool drin = abUnter ? (v < top ? v <= s && s < v + 0.25 : s == v)
                                          : (v > 0 ? v - 0.25 < s && s <= v : s == v);
                k += drin;
            }
            t[r][c + 1] = QString::number(k);
        }
    return t;
}

float viertelbreite(float top)
{
    // The 8160 twips split into (top+1)·4 quarters, one point more than the top: top 15 gives 64
    // quarters of 127.5. A top of -1 or lower gives 0.
    const float viertel = (top + 1) * 4;
    return viertel > 0 ? 8160.0f / viertel : 0.0f;
}

// Value 0 sits one quarter right of the axis; top 15 at q 127.5 lands at achse + 7777.5, inside
// the 8160.
float wertx(float v, float q) { return haeufigkeitsbild::achse + q + 4 * v * q; }

QString bandnummer(const Korrekturbuchdaten &kb, int k) { return QString::number(kb.punkte ? k : 6 - k); }

bool ablageerlaubt(int i, int grenzenzahl, float x, float linksVorher, float linksNachher)
{
    // A drop is never allowed for marker 0 or marker grenzenzahl, and x must lie strictly between
    // the neighbours' left edges.
    return i != 0 && i != grenzenzahl && x > linksVorher && x < linksNachher;
}

namespace {

// Twice the value at x less a quarter point: the drop's half-point count.
double halbpunkte(float x, float q) { return q > 0 ? ((double(x) - haeufigkeitsbild::achse) / q - 1.5) / 2 : 0.0; }

} // namespace

float ablagegrenze(float x, float q)
{
    // Halves away from zero; h / 2 falls on a half point, so the pattern
    // "###.#" keeps it exactly.
    return float(std::round(halbpunkte(x, q))) / 2;
}

QString ablagetext(float x, float q)
{
    // The box shows the half-point value with one decimal, e.g. "2.0" for x at value 2.
    return formatieren(std::nearbyint(halbpunkte(x, q)) / 2, QStringLiteral("###.0"));
}

// The same x as wertx(grenze, q).
float markerlinks(float grenze, float q) { return float(grenze * 4) * q + q + haeufigkeitsbild::achse; }

QStringList schluesselliste(const std::array<Schluesselvorlage, 16> &vorlagen)
{
    QStringList liste{QStringLiteral("Manuelle Verteilung")};
    for (const Schluesselvorlage &v : vorlagen) {
        // Names stop at the first empty one, so list entry j is template j-1, after the manual
        // entry.
        if (v.name.isEmpty())
            break;
        liste << v.name;
    }
    return liste;
}

void vorlageanwenden(Korrekturbuchdaten &kb, const Schluesselvorlage &v, int nummer)
{
    const float top = hoechstgrenze(kb);
    Teilbewertung &teil = kb.aufbau.teile[0];
    // Every bound but the last becomes the template's share of the top, and the top itself stays;
    // shares past the template's list give 0.
    for (int k = 0; k <= grenzenzahl(kb) - 2; ++k) {
        float s = 0;
        if (kb.punkte && k < int(v.punktanteile.size()))
            s = v.punktanteile[size_t(k)];
        else if (!kb.punkte && k < int(v.notenanteile.size()))
            s = v.notenanteile[size_t(k)];
        // The round trip through "#0.#" keeps one decimal: share 0.5 of top 15 gives 7.5.
        const std::optional<float> g = eintragzahl(formatieren(float(s * top), QStringLiteral("#0.#")));
        teil.grenzen[size_t(k)] = g.value_or(0.0f);
    }
    teil.schluesselnr = qint16(nummer);
}

void notenberechnen(Korrekturbuchdaten &kb)
{
    const int e = summeneintrag(kb);
    // Without a sum entry or bounds nothing changes.
    if (e < 0 || grenzenzahl(kb) == 0)
        return;
    Bewertungsregel regel;
    regel.punkte = kb.punkte;
    regel.grenzmodus = kb.aufbau.grenzmodus;
    regel.tendenz = kb.aufbau.tendenz;
    const float *grenzen = kb.aufbau.teile[0].grenzen.data();
    for (int i = 0; i < schuelerzahl(kb); ++i) {
        const std::optional<float> s = eintragzahl(eintrag(kb, i, e));
        // Pupils whose sum is not a number keep their old result.
        if (!s)
            continue;
        // e+1 is the result entry.
        kb.zeilen[size_t(i)].eintraege[size_t(e + 1)] = notefinden(grenzen, grenzenzahl(kb), *s, regel);
    }
}
