/*
 * Reads results from the last column of kbuebergabe's pupil rows and derives the values the
 * exam-record printouts share: a result's number, the grade text of a points result, the class
 * average, and school-year texts from a date. Averages and the missing-work test both go through
 * kbergebnis and ziffernwert, so an entry counts exactly when it has a digit.
 */
#include "printing/kbergebnisse.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/titeltexte.h"
#include "core/werteformate.h"

#include <array>

std::optional<double> ziffernwert(const QString &eintrag)
{
    const QString ziffern = ziffernfiltern(eintrag);
    if (ziffern.isEmpty())
        return std::nullopt;
    return ziffern.toDouble();
}

QString kbergebnis(int zeile)
{
    const int spalte = kbuebergabe.aufbau.spaltenzahl - 1;
    // A row beyond hoechstSchueler or a book with no columns gives an empty result, which
    // kbarbeitfehlt counts as missing.
    if (zeile < 0 || zeile >= hoechstSchueler || spalte < 0)
        return QString();
    return kbuebergabe.zeilen[size_t(zeile)].eintraege[size_t(spalte)].trimmed();
}

bool kbarbeitfehlt(int zeile) { return !ziffernwert(kbergebnis(zeile)); }

QString punktenotebenennen(const QString &punkte)
{
    static const std::array<const char *, 16> noten = {"6",  "5-", "5", "+5", "4-", "4", "+4", "3-",
                                                       "3",  "+3", "2-", "2", "+2", "1-", "1", "+1"};
    const QString t = punkte.trimmed();
    // The index is the points, so "10" gives "2-"; a padded "07" matches no QString::number and
    // gives "---".
    for (int p = 0; p < 16; ++p)
        if (t == QString::number(p))
            return QString::fromLatin1(noten[size_t(p)]);
    return QStringLiteral("---");
}

QString ergebnisschnittberechnen(int art)
{
    float summe = 0;
    int anzahl = 0;
    const int schueler = std::min<int>(kbuebergabe.schuelerzahl, hoechstSchueler);
    for (int p = 0; p < schueler; ++p) {
        const QString eintrag = kbergebnis(p);
        if (eintrag.isEmpty())
            continue;
        // A result without digits has no value: it counts as missing.
        const std::optional<double> wert = art != 0 && einstellungen.KBRealerNotenschnitt == 1
                                               ? ziffernwert(punktenotebenennen(eintrag))
                                               : ziffernwert(eintrag);
        if (!wert)
            continue;
        summe += float(*wert);
        ++anzahl;
    }
    if (anzahl == 0)
        return QStringLiteral("---");
    const float schnitt = summe / float(anzahl);
    if (art == 1 && einstellungen.KBRealerNotenschnitt == 0) {
        // The points average is rounded to two decimals before it becomes a grade.
        const double punkte = doubleLesen(formatieren(schnitt, QStringLiteral("0.00"))).wert;
        return formatieren((17.0 - punkte) / 3.0, QStringLiteral("0.00"));
    }
    return formatieren(schnitt, QStringLiteral("0.00"));
}

// 31 July 2025 gives 2024; 1 August 2025 gives 2025.
int kbschuljahresbeginn(const QDate &datum) { return datum.month() >= 8 ? datum.year() : datum.year() - 1; }

QString kbschuljahrtext(const QDate &datum)
{
    const int beginn = kbschuljahresbeginn(datum);
    return QStringLiteral("Schuljahr %1 / %2").arg(beginn).arg((beginn + 1) % 100, 2, 10, QChar(u'0'));
}

QString kbstandtext(const QDate &datum) { return QStringLiteral("Stand: ") + standdatum(datum); }
