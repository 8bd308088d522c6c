#include "gradebook/drucktexte.h"

#include "core/werteformate.h"

namespace {

QString monatsname(int monat)
{
    static const char *const namen[12] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return monat >= 1 && monat <= 12 ? QString::fromUtf8(namen[monat - 1]) : QString();
}

QString wochentagname(int tag)
{
    static const char *const namen[7] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                         "Freitag", "Samstag",  "Sonntag"};
    return tag >= 1 && tag <= 7 ? QString::fromUtf8(namen[tag - 1]) : QString();
}

} // namespace

QString buchtitel(const QString &bezeichnung)
{
    const qsizetype klammer = bezeichnung.indexOf(u'(');
    return blanksEntfernen(klammer < 0 ? bezeichnung : bezeichnung.left(klammer));
}

QString standdatum(const QDate &datum)
{
    return QStringLiteral("%1. %2 %3")
        .arg(datum.day(), 2, 10, QChar(u'0'))
        .arg(monatsname(datum.month()))
        .arg(datum.year());
}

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

