/*
 * Builds the title and date texts of printouts from a class name and a QDate.
 */
#include "core/titeltexte.h"

#include "core/werteformate.h"

QString buchtitel(const QString &bezeichnung)
{
    const qsizetype klammer = bezeichnung.indexOf(u'(');
    // Without "(" indexOf gives -1, so the whole name is used; a "(" at the start leaves an empty
    // title.
    return blanksEntfernen(klammer < 0 ? bezeichnung : bezeichnung.left(klammer));
}

QString monatsname(int monat)
{
    static const char *const namen[12] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // The range check keeps namen[monat - 1] within its twelve entries.
    return monat >= 1 && monat <= 12 ? QString::fromUtf8(namen[monat - 1]) : QString();
}

QString standdatum(const QDate &datum)
{
    return QStringLiteral("%1. %2 %3")
        .arg(datum.day(), 2, 10, QChar(u'0'))
        .arg(monatsname(datum.month()))
        .arg(datum.year());
}
