#include "gradebook_setup/schuelereingabe.h"

#include "core/hilfsroutinen.h"

#include <QRegularExpression>

#include <algorithm>

int einfuegestelle(const QStringList &liste, const QString &name)
{
    const QByteArray schluessel = schuelersortierschluessel(name);
    for (int i = 0; i < liste.size(); ++i)
        // QByteArray compares its bytes unsigned, as the code page's codes.
        if (schuelersortierschluessel(liste[i]) > schluessel)
            return i;
    return int(liste.size());
}

void schuelerlistesortieren(QStringList &liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const QString &a, const QString &b) {
        return schuelersortierschluessel(a) < schuelersortierschluessel(b);
    });
}

QStringList zwischenablagenamen(const QString &text)
{
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\n|\r"));
    return text.split(zeilenende, Qt::SkipEmptyParts);
}
