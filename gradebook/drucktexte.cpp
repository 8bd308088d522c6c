/*
 * Builds date texts for printouts from a QDate: the weekday name from its ISO day number, and the
 * school year that starts in August.
 */
#include "gradebook/drucktexte.h"

#include "core/titeltexte.h"

namespace {

QString wochentagname(int tag)
{
    static const char *const namen[7] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                         "Freitag", "Samstag",  "Sonntag"};
    // dayOfWeek gives 1 for Monday to 7 for Sunday; an invalid date gives 0 and so an empty name.
    return tag >= 1 && tag <= 7 ? QString::fromUtf8(namen[tag - 1]) : QString();
}

} // namespace

QString langesdatum(const QDate &datum)
{
    return QStringLiteral("%1, %2. %3 %4")
        .arg(wochentagname(datum.dayOfWeek()))
        .arg(datum.day())
        .arg(monatsname(datum.month()))
        .arg(datum.year());
}

QString schuljahrtext(const QDate &datum)
{
    const int jahr = datum.year();
    const int kurz = jahr % 100;
    if (datum.month() >= 8)
        return QStringLiteral("Schuljahr: %1/%2").arg(jahr).arg(kurz + 1);
    return QStringLiteral("Schuljahr: %1/%2").arg(jahr - 1).arg(kurz);
}

