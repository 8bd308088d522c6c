#include "gradebook/durchschnitte.h"

#include "core/werteformate.h"

#include <algorithm>

namespace {

constexpr qint64 hoechstpunkte = 15;

// Whole-number quotients of non-negative numbers (nenner > 0).
qint64 haelftenGerade(qint64 zaehler, qint64 nenner)
{
    const qint64 q = zaehler / nenner;
    const qint64 rest2 = 2 * (zaehler % nenner);
    return rest2 > nenner || (rest2 == nenner && q % 2 != 0) ? q + 1 : q;
}

// Halves upwards: the old program's Round(x + 0.00001), exact.
qint64 haelftenAufwaerts(qint64 zaehler, qint64 nenner)
{
    return (2 * zaehler + nenner) / (2 * nenner);
}

// Halves downwards: Round(x - 0.00001), so that 2,50 gives the better grade 2.
qint64 haelftenAbwaerts(qint64 zaehler, qint64 nenner)
{
    return (2 * zaehler + nenner - 1) / (2 * nenner);
}

qint64 zehnHoch(int stellen)
{
    qint64 p = 1;
    for (int i = 0; i < stellen; ++i)
        p *= 10;
    return p;
}

// A value of einheiten / 10^stellen with the decimal comma and at least
// `vorkomma` digits before it ("0,00" or "00,00").
QString dezimaltext(qint64 einheiten, int stellen, int vorkomma)
{
    const qint64 p = zehnHoch(stellen);
    return QString::number(einheiten / p).rightJustified(vorkomma, u'0') + u','
           + QString::number(einheiten % p).rightJustified(stellen, u'0');
}

QString punktetext(qint64 punkte)
{
    return QString::number(punkte).rightJustified(2, u'0');
}

struct Summen {
    qint64 schriftlich = 0;
    qint64 schriftgewicht = 0;
    qint64 muendlich = 0;
    qint64 muendgewicht = 0;
};

Summen summenbilden(const Notenbuchdaten &nb, const Schuelerzeile &schueler)
{
    Summen s;
    const int spalten = std::clamp<int>(nb.aufbau.spaltenzahl, 0, hoechstNotenspalten);
    for (int k = 0; k < spalten; ++k) {
        const Notenspalte &spalte = nb.aufbau.spalten[size_t(k)];
        const std::optional<int> wert = notenwert(schueler.zellen[size_t(k)].note);
        if (!wert)
            continue;
        if (spalte.art == spaltenart::Schriftlich) {
            s.schriftlich += qint64(*wert) * spalte.gewicht;
            s.schriftgewicht += spalte.gewicht;
        } else if (spalte.art == spaltenart::Muendlich) {
            s.muendlich += qint64(*wert) * spalte.gewicht;
            s.muendgewicht += spalte.gewicht;
        }
    }
    return s;
}

Zeilenschnitt klassenschnitt(const Summen &s, quint8 berechnung, int stellen, int NBRunden)
{
    Zeilenschnitt z;
    z.ergebnisspalte = 5;
    const qint64 p = zehnHoch(stellen);
    std::optional<qint64> gesamt; // in units of 10^-stellen
    if (berechnung == 0) {
        if (s.muendgewicht > 0) {
            const qint64 m = schnittrunden(p * s.muendlich, s.muendgewicht, NBRunden);
            z.muend = dezimaltext(m, stellen, 1);
            gesamt = m;
        }
    } else if (berechnung == 1 || berechnung == 2) {
        std::optional<qint64> w, m;
        if (s.schriftgewicht > 0) {
            w = schnittrunden(p * s.schriftlich, s.schriftgewicht, NBRunden);
            z.schr = dezimaltext(*w, stellen, 1);
        }
        if (s.muendgewicht > 0) {
            m = schnittrunden(p * s.muendlich, s.muendgewicht, NBRunden);
            z.muend = dezimaltext(*m, stellen, 1);
        }
        // The total is taken from the averages as shown, not from the sums.
        if (w && m)
            gesamt = berechnung == 1 ? schnittrunden(*m + *w, 2, NBRunden)
                                     : schnittrunden(2 * *w + *m, 3, NBRunden);
    }
    if (gesamt) {
        z.ges = dezimaltext(*gesamt, stellen, 1);
        // Grades run from 1 to 6: an average outside them (a damaged file's
        // grades, "0" or "99") gives no grade.
        if (*gesamt >= p && *gesamt <= 6 * p) {
            const qint64 note = haelftenAbwaerts(*gesamt, p);
            z.no = QString::number(note);
            z.ergebnisstil = note == 5 ? 3 : note == 6 ? 4 : -1;
        }
    }
    return z;
}

// The raw course total as a fraction zaehler / nenner; nenner 0: no total.
struct Bruch {
    qint64 zaehler = 0;
    qint64 nenner = 0;
};

Zeilenschnitt kursschnitt(Summen s, int abschnitt, const QString &kursart)
{
    Zeilenschnitt z;
    z.ergebnisspalte = 4;
    const bool qphase = abschnitt >= 4 && abschnitt <= 7;
    // A Leistungskurs of the last term has no written grades of its own; its
    // total is the oral average.
    const bool lkLetzterAbschnitt = abschnitt == 3 && kursart == QLatin1String("Leistungskurs");

    // Points run from 0 to 15: an average above them (a damaged file's grades,
    // "99") is no point value; it shows nothing, and the row has no total.
    bool ausserhalb = false;
    qint64 w = 0;
    if (lkLetzterAbschnitt) {
        s.schriftlich = 0;
        s.schriftgewicht = 0;
    } else if (s.schriftgewicht > 0) {
        // A written average of at most half a point counts nothing at all.
        if (haelftenGerade(s.schriftlich, s.schriftgewicht) == 0)
            s.schriftlich = 0;
        w = haelftenAufwaerts(s.schriftlich, s.schriftgewicht);
        if (s.schriftlich <= hoechstpunkte * s.schriftgewicht)
            z.schr = punktetext(w);
        else
            ausserhalb = true;
    }

    // Oral average: whole points, in the Q terms cut to hundredths.
    qint64 mHundertstel = 0;
    if (s.muendgewicht > 0) {
        if (qphase)
            mHundertstel = 100 * s.muendlich / s.muendgewicht;
        else
            mHundertstel = 100 * haelftenAufwaerts(s.muendlich, s.muendgewicht);
        if (s.muendlich > hoechstpunkte * s.muendgewicht)
            ausserhalb = true;
        else
            z.muend = qphase ? dezimaltext(mHundertstel, 2, 2) : punktetext(mHundertstel / 100);
    }

    if (ausserhalb || s.muendgewicht == 0 || (s.schriftgewicht == 0 && !lkLetzterAbschnitt))
        return z;

    const qint64 m = mHundertstel / 100; // whole points outside the Q terms
    Bruch roh{0, 1};
    if (abschnitt <= 2 && kursart == QLatin1String("Grundkurs"))
        roh = {2 * s.schriftlich + m, 3};
    else if (abschnitt <= 2 && kursart == QLatin1String("GK mit Kurzarbeit"))
        roh = {s.schriftlich + m, 3};
    else if (abschnitt <= 2 && kursart == QLatin1String("Leistungskurs"))
        roh = {2 * (s.schriftlich + m), 3};
    else if (abschnitt == 3 && kursart == QLatin1String("Grundkurs"))
        roh = {2 * s.schriftlich + m, 3};
    else if (abschnitt == 3 && kursart == QLatin1String("GK mit Kurzarbeit"))
        roh = {s.schriftlich + m, 3};
    else if (lkLetzterAbschnitt)
        roh = {m, 1};
    else if (qphase && kursart == QLatin1String("Kurs"))
        roh = {s.muendlich + w * s.muendgewicht, 2 * s.muendgewicht}; // the oral part unrounded
    else if (qphase && (kursart == QLatin1String("Kurs mit pr. Leist.") || kursart == QLatin1String("W-Seminar")))
        roh = {mHundertstel, 100};

    // Below one point the total is 0.
    const qint64 gesamt = roh.zaehler < roh.nenner ? 0 : haelftenAufwaerts(roh.zaehler, roh.nenner);
    z.ges = punktetext(gesamt);
    z.ergebnisstil = gesamt == 0 ? 4 : gesamt <= 3 ? 3 : -1;
    return z;
}

} // namespace

std::optional<int> notenwert(const QString &note)
{
    QString text = blanksEntfernen(note);
    if (text.contains(u'-'))
        text = text.left(1);
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int wert = 0;
    for (QChar z : text) {
        if (z < u'0' || z > u'9')
            return std::nullopt;
        wert = 10 * wert + (z.unicode() - u'0');
    }
    return wert;
}

int nachkommastellen(int NBNachkommastellen)
{
    return std::clamp(NBNachkommastellen, 1, 3);
}

qint64 schnittrunden(qint64 summe, qint64 anzahl, int NBRunden)
{
    return NBRunden == 0 ? haelftenGerade(summe, anzahl) : summe / anzahl;
}

Zeilenschnitt NBR(const Notenbuchdaten &nb, int zeile, int NBNachkommastellen, int NBRunden)
{
    const int schuelerzahl = std::clamp<int>(nb.schuelerzahl, 0, hoechstSchueler);
    if (zeile < 1 || zeile > schuelerzahl)
        return Zeilenschnitt{QString(), QString(), QString(), QString(), nb.kurs ? 4 : 5, -1};
    const Summen s = summenbilden(nb, nb.schueler[size_t(zeile - 1)]);
    return nb.kurs ? kursschnitt(s, nb.abschnitt, nb.kursart)
                   : klassenschnitt(s, nb.aufbau.berechnung, nachkommastellen(NBNachkommastellen), NBRunden);
}
