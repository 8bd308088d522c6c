/*
 * Draws the list a course hands in onto a print target. It draws three header lines, a heading row
 * of four titles, one row per pupil with up to three values from the grade book grid, and a
 * signature line. kursart picks the course kind from the book's course name; abgabekoepfe and
 * abgabewerte both switch on it, so titles and values fall into the same columns.
 * abgabezeilenhoehe shrinks the rows when the pupils would not fit the page.
 */
#include "gradebook/abgabeliste.h"

#include "core/globals.h"
#include "core/notenbuchgitter.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "printing/druckziel.h"
#include "printing/textimrechteck.h"

#include <algorithm>
#include <cmath>

namespace {

// Alignment codes: 0 left/top, 1 left/middle, 3 centred/top, 4 centred/middle, 6 right/top.
constexpr int linksOben = 0;
constexpr int linksMitte = 1;
constexpr int mitteOben = 3;
constexpr int mitte = 4;
constexpr int rechtsOben = 6;

constexpr float rechterRand = 19; // absolute right edge of the header's centred and right texts

// Shown wherever a value cannot be formed.
const QString fehlt = QStringLiteral("---");

enum class Art { Grundkurs, Kurzarbeit, LkAbschluss, Lk, Kurs, NurGesamt, Andere };

// Exact, case-sensitive match; any other name gives Andere, which has no titles and no values.
Art kursart(const Notenbuchdaten &nb)
{
    const QString &k = nb.kursart;
    if (k == QStringLiteral("Grundkurs"))
        return Art::Grundkurs;
    if (k == QStringLiteral("GK mit Kurzarbeit"))
        return Art::Kurzarbeit;
    if (k == QStringLiteral("Leistungskurs"))
        return nb.abschnitt == 3 ? Art::LkAbschluss : Art::Lk;
    if (k == QStringLiteral("Kurs"))
        return Art::Kurs;
    if (k == QStringLiteral("Kurs mit pr. Leist.") || k == QStringLiteral("W-Seminar"))
        return Art::NurGesamt;
    return Art::Andere;
}

// The grid text of grade column k (from 0) of the pupil; a column the book
// does not have has no grid column either.
QString note(const Notenbuchdaten &nb, const Gittertext &nf, int schueler, int k)
{
    // Pupil j is grid row j + 1; a column index past the book's spaltenzahl gives "---".
    return k < nb.aufbau.spaltenzahl ? nf(schueler + 1, nfspalte::ErsteNote + k) : fehlt;
}

// "FA": three times the second written grade plus the first.
QString fachabitur(const Notenbuchdaten &nb, const Gittertext &nf, int schueler)
{
    // Fewer than two grade columns, an empty cell or an unreadable number all give "---". Example:
    // first 10, second 12 → 3 × 12 + 10 = 46.
    if (nb.aufbau.spaltenzahl < 2)
        return fehlt;
    const QString erste = blanksEntfernen(nf(schueler + 1, 6));
    const QString zweite = blanksEntfernen(nf(schueler + 1, 7));
    if (erste.isEmpty() || zweite.isEmpty())
        return fehlt;
    const Gewandelt<qint16> a = integerLesen(erste);
    const Gewandelt<qint16> b = integerLesen(zweite);
    if (!a || !b)
        return fehlt;
    return QString::number(3 * int(b.wert) + int(a.wert));
}

// "mdl." of a course: the oral result and its whole points.
QString muendlichgekappt(const QString &muend)
{
    // Truncated toward zero with two digits: a value of 7.5 gives its text followed by " = 07".
    const Gewandelt<double> wert = doubleLesen(muend);
    if (!wert)
        return fehlt;
    return muend + QStringLiteral(" = ") + formatieren(std::trunc(wert.wert), QStringLiteral("00"));
}

void text(Druckziel &ziel, const QString &t, float x, float breite, float x2, float y, float hoehe, int ausrichtung)
{
    textimrechteckausgeben(ziel, t, x, breite, x2, y, hoehe, 0, ausrichtung);
}

} // namespace

float abgabezeilenhoehe(int schuelerzahl, float skalenhoehe)
{
    // 0.8 per row unless rows × 0.8 + 4.5 exceeds the page. With 30 pupils and height 27: 34 × 0.8
    // + 4.5 = 31.7 > 27, so (27 − 4.5) / 34 ≈ 0.66.
    const float zeilen = float(schuelerzahl + 4);
    if (zeilen * 0.8f + 4.5f > skalenhoehe)
        return (skalenhoehe - 4.5f) / zeilen;
    return 0.8f;
}

std::array<QString, 4> abgabekoepfe(const Notenbuchdaten &nb)
{
    // Title k sits over value k; the fourth title has no value, which leaves its column blank for
    // remarks.
    switch (kursart(nb)) {
    case Art::Grundkurs:
    case Art::Kurzarbeit:
        return {QStringLiteral("KL/KA"), QStringLiteral("mdl."), QStringLiteral("Ges."), QStringLiteral("Bem")};
    case Art::LkAbschluss: return {QStringLiteral("AA 13/2"), QStringLiteral("FA"), QString(), QStringLiteral("Bem")};
    case Art::Lk:
        return {QStringLiteral("1. KL"), QStringLiteral("2. KL"), QStringLiteral("mdl."), QStringLiteral("Bem")};
    case Art::Kurs:
        return {QStringLiteral("schr."), QStringLiteral("mdl."), QStringLiteral("Ges."), QStringLiteral("Bem.")};
    case Art::NurGesamt: return {QString(), QString(), QStringLiteral("Ges."), QStringLiteral("Bem.")};
    case Art::Andere: break;
    }
    return {};
}

std::array<QString, 3> abgabewerte(const Notenbuchdaten &nb, const Gittertext &nf, int schueler)
{
    const int z = schueler + 1;
    switch (kursart(nb)) {
    // Columns 2 to 4 of the grid are read as they stand, without checking.
    case Art::Grundkurs: return {nf(z, 2), nf(z, 3), nf(z, 4)};
    case Art::Kurzarbeit:
        return {note(nb, nf, schueler, 0) + QStringLiteral("/") + note(nb, nf, schueler, 1), nf(z, 3), nf(z, 4)};
    case Art::LkAbschluss: return {nf(z, 3), fachabitur(nb, nf, schueler), QString()};
    case Art::Lk: return {note(nb, nf, schueler, 0), note(nb, nf, schueler, 1), nf(z, 3)};
    case Art::Kurs: return {nf(z, 2), muendlichgekappt(nf(z, 3)), nf(z, 4)};
    case Art::NurGesamt: return {QString(), QString(), nf(z, 4)};
    case Art::Andere: break;
    }
    return {};
}

void abgabelistezeichnen(Druckziel &ziel, const Notenbuchdaten &nb, const Gittertext &nf)
{
    const float L = einstellungen.drucker.Links;
    const QString &lehrer = einstellungen.Name;
    // Clamped, so that the rows read from nb.schueler stay within 0 to hoechstSchueler.
    const int n = std::clamp<int>(nb.schuelerzahl, 0, hoechstSchueler);
    const float zh = abgabezeilenhoehe(n, ziel.ScaleHeight());
    const QDate heute = ::heute();
    float y = einstellungen.drucker.Oben + 0.2f;

    text(ziel, einstellungen.Schule, L, 0, 0, y, 0, linksOben);
    text(ziel, schuljahrtext(heute), L, 0, rechterRand, y, 0, rechtsOben);
    y += zh;
    text(ziel, heute.toString(QStringLiteral("dd.MM.yyyy")), L, 0, 0, y, 0, linksOben);
    text(ziel, QStringLiteral("Ausbildungsabschnitt: ") + abschnittbenennen(nb.abschnitt), L, 0, rechterRand, y, 0,
         mitteOben);
    text(ziel, QStringLiteral("Jahrgang: ") + nb.jahrgang, L, 0, rechterRand, y, 0, rechtsOben);
    y += zh;
    text(ziel, nb.kursart + QStringLiteral(" ") + nb.fach, L, 0, 0, y, 0, linksOben);
    text(ziel, QStringLiteral("Leiter: ") + lehrer, L, 0, rechterRand, y, 0, mitteOben);
    text(ziel, QStringLiteral("Kurs: ") + buchtitel(nb.bezeichnung), L, 0, rechterRand, y, 0, rechtsOben);
    y += zh;

    // Heading row; a "Leistungskurs" outside 13/2 ends its heading boxes at
    // fixed positions on the page.
    text(ziel, QStringLiteral("LNr."), L, 1.5f, 0, y, zh, mitte);
    text(ziel, QStringLiteral("Kollegiat"), L + 1.7f, 0, 0, y, zh, linksMitte);
    const std::array<QString, 4> koepfe = abgabekoepfe(nb);
    // Only a Leistungskurs outside section 3 uses the fixed ends; every other title is centred in
    // a box 2 wide.
    const bool festeEnden = kursart(nb) == Art::Lk;
    for (int k = 0; k < 4; ++k) {
        const float x = L + 10 + 2 * float(k);
        if (festeEnden)
            text(ziel, koepfe[k], x, 0, 13 + 2 * float(k), y, zh, mitte);
        else
            text(ziel, koepfe[k], x, 2, 0, y, zh, mitte);
    }
    // Vertical rules after the number column and around the four 2-wide columns, running down the
    // heading row and all n pupil rows.
    for (const float dx : {1.5f, 10.f, 12.f, 14.f, 16.f, 18.f})
        ziel.LineSchritt(L + dx, y, 0, float(n + 1) * zh);
    y += zh;
    // A full-width rule from L to L + 18 under the headings.
    ziel.Line(L, y, L + 18, y);

    for (int r = 0; r < n; ++r) {
        text(ziel, QString::number(r + 1), L, 1.5f, 0, y, zh, mitte);
        text(ziel, nb.schueler[r].name, L + 1.7f, 0, 0, y, zh, linksMitte);
        const std::array<QString, 3> werte = abgabewerte(nb, nf, r);
        // Only three values; the fourth column stays empty.
        for (int k = 0; k < 3; ++k)
            text(ziel, werte[k], L + 10 + 2 * float(k), 2, 0, y, zh, mitte);
        y += zh;
        // Drawn relative to L, y: 18 across and 0 down, a rule under each pupil's row.
        ziel.LineSchritt(L, y, 18, 0);
    }

    // Signature.
    y += 2 * zh;
    ziel.LineSchritt(L + 13, y, 5, 0);
    // The height of "M" spaces the two lines under the signature rule.
    const float M = ziel.TextHeight(QStringLiteral("M"));
    text(ziel, QStringLiteral("Unterschrift des Kursleiters"), L + 13, 5, 0, y + 0.4f * M, 0, mitteOben);
    text(ziel, QStringLiteral("( ") + lehrer + QStringLiteral(" )"), L + 13, 5, 0, y + 1.4f * M, 0, mitteOben);

    // On the way out, the font size goes back to the printer setting.
    ziel.setFontSize(einstellungen.drucker.Size);
}
