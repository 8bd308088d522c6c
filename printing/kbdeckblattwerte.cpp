/*
 * Derives cover-sheet values without drawing anything: grade counts from each pupil's result
 * through kbergebnis and ziffernwert, and the course, phase and cohort texts, the cohort's school
 * year coming from kbschuljahresbeginn.
 */
#include "printing/kbdeckblattwerte.h"

#include "core/buchdaten.h"
#include "core/globals.h"
#include "printing/kbergebnisse.h"

#include <algorithm>

std::array<int, 6> notenanzahlen()
{
    std::array<int, 6> anzahl{};
    const int schueler = std::min<int>(kbuebergabe.schuelerzahl, hoechstSchueler);
    for (int p = 0; p < schueler; ++p) {
        const std::optional<double> note = ziffernwert(kbergebnis(p));
        // A value outside 1 to 6 or with a fraction, such as 12 in a points book, counts for no
        // grade.
        if (note && *note >= 1 && *note <= 6 && *note == double(int(*note)))
            ++anzahl[size_t(int(*note) - 1)];
    }
    return anzahl;
}

QString kursbezeichnung(const QString &bezeichnung)
{
    const qsizetype klammer = bezeichnung.indexOf(u'(');
    return klammer < 0 ? bezeichnung : bezeichnung.left(klammer);
}

QString qualifikationsphase(int abschnitt)
{
    if (abschnitt == 4 || abschnitt == 5)
        return QStringLiteral("11");
    if (abschnitt == 6 || abschnitt == 7)
        return QStringLiteral("12");
    return QString();
}

QString jahrgangtext(int abschnitt, const QDate &datum)
{
    if (abschnitt < 0 || abschnitt > 7 || !datum.isValid())
        return QString();
    // The terms 4 to 7 repeat 0 to 3 for the two years of the phase; a
    // first half-year's term belongs to the school year of its day.
    const int jahr = datum.year();
    int beginn = jahr;
    // Terms 4 and 6 fall in a first half-year and 5 and 7 in a second. A phase begun in 2018 gives
    // 2018 for October 2018 (term 4), March 2019 (5), October 2019 (6, school year 2019 minus one)
    // and March 2020 (7).
    switch (abschnitt % 4) {
    case 0: beginn = kbschuljahresbeginn(datum); break;
    case 1: beginn = jahr - 1; break;
    case 2: beginn = kbschuljahresbeginn(datum) - 1; break;
    default: beginn = jahr - 2; break;
    }
    return QStringLiteral("%1 / %2").arg(beginn).arg((beginn + 2) % 100, 2, 10, QChar(u'0'));
}
