/*
 * Resolves the program folder from a process-wide override, else the executable's folder, each
 * passed through backslashergaenzen; einstellungsdatei appends kestro.ini to that result.
 */
#include "core/programmordner.h"

#include "core/hilfsroutinen.h"

#include <QCoreApplication>

namespace {
QString &gesetzterOrdner()
{
    // A function-local static that stays empty until set; setting it empty again brings back the
    // executable's folder.
    static QString ordner;
    return ordner;
}
} // namespace

QString programmordner()
{
    if (!gesetzterOrdner().isEmpty())
        return backslashergaenzen(gesetzterOrdner());
    return backslashergaenzen(QCoreApplication::applicationDirPath());
}

void programmordnerSetzen(const QString &ordner) { gesetzterOrdner() = ordner; }

QString einstellungsdatei() { return programmordner() + QStringLiteral("kestro.ini"); }
