#include "core/bewertung.h"

#include "core/hilfsroutinen.h"
#include "core/werteformate.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves away from zero, as the format patterns round.
double runden(double x) { return std::round(x); }

// The digits of a text as a number; none without a digit.
std::optional<float> ziffernzahl(const QString &text)
{
    const QString ziffern = ziffernfiltern(text);
    if (ziffern.isEmpty())
        return std::nullopt;
    return float(ziffern.toDouble());
}

} // namespace

int korrekturartlesen(const Korrekturbuchdaten &kb)
{
    const QString &art = kb.zeilen[0].eintraege[0];
    if (art.size() == 1 && art[0] >= u'0' && art[0] <= u'3')
        return art[0].unicode() - u'0';
    return korrekturart::Unbekannt;
}

std::optional<float> eintragzahl(const QString &text)
{
    const Gewandelt<float> z = singleLesen(text);
    if (!z)
        return std::nullopt;
    return z.wert;
}

int grenzesuchen(const float *b, int n, float v, const Bewertungsregel &regel)
{
    for (int j = 0; j < n; ++j) {
        bool trifft;
        if (regel.fehler)
            trifft = regel.grenzmodus == 1 ? b[j] < v : b[j] <= v;
        else if (regel.grenzmodus == 1)
            trifft = j < n - 1 ? b[j] > v : b[j] >= v;
        else
            trifft = b[j] >= v;
        if (trifft)
            return j;
    }
    return std::max(n - 1, 0);
}

QString notebilden(const float *b, int n, int i, float v, const Bewertungsregel &regel)
{
    if (n <= 0 || i < 0 || i >= n)
        return QString();
    if (regel.punkte)
        return QString::number(i);
    const int g = 6 - i;
    const float u = b[i];
    float l = 0;
    if (i > 0)
        l = b[i - 1];
    else if (regel.fehler)
        l = n > 1 ? 2 * b[0] - b[1] : b[0];
    const float t = regel.tendenz;
    // Every bound sum is a Single before it is compared.
    const auto single = [](double x) { return float(x); };
    bool hoch;
    bool runter;
    if (!regel.fehler && regel.grenzmodus == 1) {
        hoch = v >= single(double(u - t) + 0.0001);
        runter = v < single(l + t);
    } else if (!regel.fehler) {
        hoch = v > single(u - t);
        runter = v <= single(double(l + t) + 0.0001);
    } else if (regel.grenzmodus == 1) {
        hoch = single(v - u) <= t;
        runter = single(l - v) < t;
    } else {
        hoch = single(v - u) < t;
        runter = single(l - v) <= t;
    }
    if (hoch)
        return u'+' + QString::number(g);
    if (runter)
        return QString::number(g) + u'-';
    return QString::number(g);
}

QString notefinden(const float *b, int n, float v, const Bewertungsregel &regel)
{
    return notebilden(b, n, grenzesuchen(b, n, v, regel), v, regel);
}

QString mittelnote(float m, bool punkte)
{
    // Only a mean on the book's scale (grades 1 to 6, points 0 to 15) has a
    // grade. A damaged file's entries give others, up to the largest Single
    // and past every whole number; a NaN fails the test as well.
    const float tiefste = punkte ? 0.0f : 1.0f;
    const float hoechste = punkte ? 15.0f : 6.0f;
    if (!(m >= tiefste && m <= hoechste))
        return QString();
    if (punkte) {
        // A mean below 1 never gives a point.
        if (std::trunc(m) == 0)
            return QStringLiteral("0");
        return QString::number(int(runden(double(m) + 0.00000001)));
    }
    // Halfway between two grades gets the better one.
    const double r = runden(double(m) - 0.00000001);
    const float rs = float(r);
    const double unten = double(float(rs + 0.5f) - m);
    const double oben = double(float(m - rs) + 0.5f);
    const QString g = QString::number(int(r));
    if (unten >= 0 && unten <= 0.1)
        return g + u'-';
    if (oben > 0 && oben <= 0.1)
        return u'+' + g;
    return g;
}

void summeberechnen(Korrekturbuchdaten &kb, int z)
{
    const int art = korrekturartlesen(kb);
    const Aufgabenaufbau &a = kb.aufbau;
    const int sp = a.spaltenzahl;
    if (art == korrekturart::Unbekannt || z < 0 || z >= kb.schuelerzahl || z >= hoechstSchueler || sp < 3
        || sp > hoechstKorrekturspalten)
        return;
    auto &e = kb.zeilen[size_t(z)].eintraege;
    const int mittel = sp - 2;   // the sum or mean
    const int ergebnis = sp - 1; // the result
    const int n = std::clamp<int>(a.grenzenzahl, 0, hoechstGrenzen);
    Bewertungsregel regel;
    regel.punkte = kb.punkte;
    regel.grenzmodus = a.grenzmodus;
    regel.tendenz = a.tendenz;

    if (art == korrekturart::Punkte) {
        float s = 0;
        int gewichte = 0;
        bool gefuellt = false;
        for (int k = 1; k <= sp - 3; ++k) {
            const std::optional<float> wert = eintragzahl(e[size_t(k)]);
            if (!wert)
                continue;
            gefuellt = true;
            gewichte += a.gewicht[size_t(k)];
            s += *wert * float(a.gewicht[size_t(k)]);
        }
        // Entries near the largest number of a damaged file add up to infinity: no result.
        if (!gefuellt || gewichte == 0 || !std::isfinite(s)) {
            e[size_t(mittel)].clear();
            e[size_t(ergebnis)].clear();
            return;
        }
        // At most two decimals, rounded as the pattern "0.##" rounds.
        s = eintragzahl(formatieren(s, QStringLiteral("0.##"))).value_or(s);
        e[size_t(mittel)] = zahlText(s);
        e[size_t(ergebnis)] = notefinden(a.teile[0].grenzen.data(), n, s, regel);
        return;
    }

    if (art == korrekturart::Noten) {
        float s = 0;
        int gewichte = 0;
        for (int k = 1; k <= sp - 3; ++k) {
            const std::optional<float> x = ziffernzahl(e[size_t(k)]);
            if (!x)
                continue;
            gewichte += a.gewicht[size_t(k)];
            s += *x * float(a.gewicht[size_t(k)]);
        }
        // A damaged entry of 39 digits makes the mean infinite or NaN: no result.
        const float m = gewichte == 0 ? 0 : s / float(gewichte);
        if (gewichte == 0 || !std::isfinite(m)) {
            e[size_t(mittel)].clear();
            e[size_t(ergebnis)].clear();
        } else {
            e[size_t(mittel)] = formatieren(m, QStringLiteral("#0.00"));
            e[size_t(ergebnis)] = mittelnote(m, kb.punkte);
        }
        // One task: its grade as typed is the result.
        if (aufgabeermitteln(sp, art) == 1)
            e[size_t(ergebnis)] = e[1];
        return;
    }

    // Assessment units and error counts: a grade per part, then their mean.
    const int t = a.teilzahl;
    if (t < 1 || t > hoechstTeile || sp != 2 * t + 3)
        return;
    regel.fehler = art == korrekturart::Fehler;
    float summe = 0;
    int gewichte = 0;
    for (int p = 0; p < t; ++p) {
        QString &note = e[size_t(t + p + 1)];
        const int w = std::abs(int(a.gewicht[size_t(t + p + 1)]));
        const std::optional<float> v = eintragzahl(e[size_t(p + 1)]);
        if (!v) {
            note.clear();
            continue;
        }
        const float *b = a.teile[size_t(p)].grenzen.data();
        const int i = grenzesuchen(b, n, *v, regel);
        note = notebilden(b, n, i, *v, regel);
        if (note.isEmpty())
            continue;
        summe += float(w) * float(kb.punkte ? i : 6 - i);
        gewichte += w;
    }
    if (gewichte == 0) {
        e[size_t(mittel)].clear();
        e[size_t(ergebnis)].clear();
        return;
    }
    const float m = summe / float(gewichte);
    e[size_t(mittel)] = formatieren(m, QStringLiteral("#0.00"));
    e[size_t(ergebnis)] = mittelnote(m, kb.punkte);
    // One part: its grade with the tendency from the bounds is the result.
    if (aufgabeermitteln(sp, art) == 1)
        e[size_t(ergebnis)] = e[size_t(sp - 3)];
}

int ergebnisstil(bool punkte, const QString &ergebnis)
{
    const std::optional<float> g = ziffernzahl(ergebnis);
    if (punkte) {
        const float v = g.value_or(15);
        return v >= 4 ? 6 : v >= 1 ? 7 : 8;
    }
    const float v = g.value_or(1);
    return v < 5 ? 6 : v == 5 ? 7 : 8;
}
