/*
 * Builds and reads the three-row key grids: row 0 holds the grades or points, row 1 the lower
 * bound and row 2 the upper bound of each column. grenzenberechnen fills a grid in one of three
 * ways: from a template share of the maximum, from a fixed error step, or from hand-typed texts.
 * grenzepasst checks one typed upper bound against its neighbours. grenzenlesen turns row 2 back
 * into floats for the book, and maximasumme adds up the weighted task maxima. Every number is read
 * through zahl, so the checks treat an unreadable text as no number.
 */
#include "correction/anlegegrenzen.h"

#include "core/hilfsroutinen.h"
#include "core/werteformate.h"

namespace {

// Drops one trailing comma, so "7," reads and shows as "7"; any other text comes back unchanged.
QString kommaabschneiden(QString t)
{
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

// Empty when singleLesen reports failure; only the maximum in grenzenberechnen falls back to 0 on
// that, every other caller treats it as no number.
std::optional<float> zahl(const QString &text)
{
    const Gewandelt<float> z = singleLesen(text);
    if (!z)
        return std::nullopt;
    return z.wert;
}

} // namespace

// Entry p is step (p + 1) / 2, so the steps run from 0.5 to 7 in halves, and the hand entry closes
// the list at index manuellerFehlerschritt; fehlerschrittzehntel relies on the same order.
QStringList fehlerschritte()
{
    QStringList liste;
    for (int p = 0; p < manuellerFehlerschritt; ++p)
        liste << kommaabschneiden(formatieren(double(p + 1) / 2.0, QStringLiteral("0.#"))) + QStringLiteral(" Fehlerschritt");
    liste << QStringLiteral("Manueller Fehlerschritt!");
    return liste;
}

// Tenths of an error per step at a list position: position 2 gives 15, that is 1.5 errors. The
// hand entry and any position outside the list give 0.
int fehlerschrittzehntel(int position)
{
    return position >= 0 && position < manuellerFehlerschritt ? (position + 1) * 5 : 0;
}

Schluesselgitter grenzenberechnen(const Grenzangaben &a, const std::array<Schluesselvorlage, 16> &vorlagen)
{
    Schluesselgitter g;
    // Point keys get hoechstGrenzen columns headed 0 upwards; grade keys get 6 columns headed 6
    // down to 1.
    const int n = a.punkte ? hoechstGrenzen : 6;
    auto &kopf = g.zeilen[0];
    auto &unten = g.zeilen[1];
    auto &oben = g.zeilen[2];
    kopf << (a.punkte ? QStringLiteral("Punkte") : QStringLiteral("Note"));
    for (int j = 1; j <= n; ++j)
        kopf << QString::number(a.punkte ? j - 1 : 7 - j);
    unten << (a.grenzmodus == 1 ? QStringLiteral("[ab") : QStringLiteral("]über"));
    oben << (a.grenzmodus == 1 ? QStringLiteral("unter[") : QStringLiteral("bis]"));
    for (int j = 1; j <= n; ++j) {
        unten << QString();
        oben << QString();
    }
    auto gespeichert = [&](int j) { return zahlText(a.gespeichert.grenzen[size_t(j - 1)]); };

    // Rising keys (points, grades, BE parts): column 1 starts at 0 and the last column ends at the
    // maximum. Each inner upper bound is written again as the next column's lower bound.
    if (a.index < ersterFehlerschluessel) {
        unten[1] = QStringLiteral("0");
        oben[n] = a.maximum;
        const float maximum = zahl(a.maximum).value_or(0.0f);
        // List position 0 is the hand entry, so position k uses template k - 1; a maximum of 60
        // with a share of 0.5 gives 30.
        const int vorlage = a.position - 1;
        for (int j = 1; j <= n - 1; ++j) {
            QString t;
            if (a.position >= 1 && vorlage < int(vorlagen.size())) {
                const Schluesselvorlage &v = vorlagen[size_t(vorlage)];
                const float anteil = a.punkte ? v.punktanteile[size_t(j - 1)] : v.notenanteile[size_t(j - 1)];
                const float wert = maximum * anteil;
                t = formatieren(wert, QStringLiteral("##0.#"));
            } else {
                // Hand entry keeps what row 2 already shows; only an empty cell falls back to the
                // stored bound of the edited book.
                t = a.bisher.value(j);
                if (t.isEmpty())
                    t = gespeichert(j);
            }
            // Whole-number bounds are rounded through clng; a text that is no number, or fails
            // that conversion, stays as it is.
            if (a.ganzzahlig) {
                if (const auto z = zahl(t)) {
                    if (const Gewandelt<qint32> ganz = clng(double(*z)))
                        t = QString::number(ganz.wert);
                }
            }
            t = kommaabschneiden(t);
            oben[j] = t;
            unten[j + 1] = t;
        }
    } else {
        // Error keys fall. Walking from the last column down, each column's upper bound is the
        // previous lower bound, and the lower bound grows by one step. With a step of 1.5 and 6
        // columns, column 6 spans 0 to 1.5 and column 1 has the upper bound 7.5.
        QString t = QStringLiteral("0");
        float fehler = 0;
        for (int j = n; j >= 1; --j) {
            if (a.position != manuellerFehlerschritt) {
                oben[j] = t;
                fehler += float(fehlerschrittzehntel(a.position)) / 10.0f;
                t = kommaabschneiden(formatieren(fehler, QStringLiteral("0.#")));
                unten[j] = t;
            } else {
                t = a.bisher.value(j);
                if (t.isEmpty())
                    t = gespeichert(j);
                oben[j] = t;
                if (j < n)
                    unten[j + 1] = t;
            }
        }
        // Whatever the walk wrote there, column 1's lower cell reads oo.
        unten[1] = QStringLiteral("oo");
    }
    return g;
}

bool grenzepasst(const Schluesselgitter &g, int index, int spalte, const QString &text)
{
    // The last column holds the fixed maximum or 0, so only columns 1 to n - 1 can pass. Rising
    // example: with neighbours 10 and 30, a typed 20 passes but 30 is refused.
    const int n = g.spaltenzahl() - 1;
    if (spalte < 1 || spalte >= n)
        return false;
    const auto v = zahl(text);
    if (!v)
        return false;
    const bool fallend = index >= ersterFehlerschluessel;
    // A neighbour that is no number cannot be checked against: the bound is refused.
    const auto rechts = zahl(g.obergrenze(spalte + 1));
    if (!rechts || (fallend ? *rechts >= *v : *rechts <= *v))
        return false;
    if (spalte > 1) {
        const auto links = zahl(g.obergrenze(spalte - 1));
        if (!links || (fallend ? *links <= *v : *links >= *v))
            return false;
    }
    return true;
}

Grenzwerte grenzenlesen(const Schluesselgitter &g, int index, bool streng)
{
    Grenzwerte w;
    // Reading stops at the first bad column, so the later entries of grenzen stay 0.
    const int n = qMin(g.spaltenzahl() - 1, hoechstGrenzen);
    const bool fallend = index >= ersterFehlerschluessel;
    for (int j = 1; j <= n; ++j) {
        const auto v = zahl(g.obergrenze(j));
        if (!v) {
            w.fehlerspalte = j;
            return w;
        }
        w.grenzen[size_t(j - 1)] = *v;
        if (streng && j > 1) {
            const float vorher = w.grenzen[size_t(j - 2)];
            if (fallend ? vorher <= *v : vorher >= *v) {
                w.fehlerspalte = j;
                return w;
            }
        }
    }
    return w;
}

Maximasumme maximasumme(const Aufgabenraster &raster)
{
    Maximasumme m;
    // Columns 1 to count - 3 leave out the label, sum and result columns. Maxima 10 and 5 with
    // weights 1 and 2 sum to 20; the first unreadable maximum ends the sum and names its column.
    for (int j = 1; j <= raster.spaltenzahl() - 3; ++j) {
        const QString &t = raster.spalten[j].text[2];
        if (t.isEmpty())
            continue;
        const auto v = zahlpruefen(t) ? zahl(t) : std::nullopt;
        if (!v) {
            m.fehlerspalte = j;
            return m;
        }
        m.summe += *v * float(raster.spalten[j].gewicht);
    }
    return m;
}
