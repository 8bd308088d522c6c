/*
 * Keeps pupil names in schuelersortierschluessel order while they are added or sorted, and splits
 * clipboard text into names.
 */
#include "gradebook_setup/schuelereingabe.h"

#include "core/hilfsroutinen.h"

#include <QRegularExpression>

#include <utility>

int einfuegestelle(const QStringList &liste, const QString &name)
{
    // The new name's key is built once; each entry's key is rebuilt on every comparison during the
    // linear scan.
    const QByteArray schluessel = schuelersortierschluessel(name);
    for (int i = 0; i < liste.size(); ++i)
        // QByteArray compares its bytes unsigned, as the code page's codes.
        if (schuelersortierschluessel(liste[i]) > schluessel)
            return i;
    return int(liste.size());
}

void schuelerlistesortieren(QStringList &liste)
{
    QStringList sortiert;
    sortiert.reserve(liste.size());
    // schuelerreihenfolge gives the source indices in sorted order, and the list is rebuilt from
    // them.
    for (const qsizetype i : schuelerreihenfolge(liste))
        sortiert << liste[i];
    liste = std::move(sortiert);
}

QStringList zwischenablagenamen(const QString &text)
{
    // Built once. Because "\r\n" comes first in the pattern, CR LF is one break and not an empty
    // line.
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\n|\r"));
    return text.split(zeilenende, Qt::SkipEmptyParts);
}
