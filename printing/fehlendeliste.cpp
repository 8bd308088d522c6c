#include "printing/fehlendeliste.h"

#include "printing/druckziel.h"

namespace {

const QString trenner = QStringLiteral(", ");

// The last line of a list that was cut short: its names and the mark, the
// names dropped from the end (the last one shortened) until the line fits.
QString gekuerzt(const Druckziel &ziel, QStringList namen, float breite)
{
    static const QString marke = QStringLiteral(" . . .");
    for (;;) {
        const QString zeile = namen.isEmpty() ? marke : namen.join(trenner) + trenner + marke;
        if (namen.isEmpty() || ziel.TextWidth(zeile) <= breite)
            return zeile;
        if (namen.size() > 1)
            namen.removeLast();
        else if (namen.first().size() > 1)
            namen.first().chop(1);
        else
            namen.clear();
    }
}

} // namespace

QStringList fehlendezeilen(const Druckziel &ziel, const QStringList &namen, float breite, float letztebreite,
                           int zeilen)
{
    QStringList fertig;
    QStringList aufZeile;
    QString zeile;
    for (const QString &name : namen) {
        if (ziel.TextWidth(zeile + name) <= breite) {
            zeile += name + trenner;
            aufZeile.append(name);
            continue;
        }
        if (fertig.size() >= zeilen - 1) {
            fertig.append(gekuerzt(ziel, aufZeile, letztebreite));
            return fertig;
        }
        fertig.append(zeile.trimmed());
        zeile = name + trenner;
        aufZeile = {name};
    }
    fertig.append(zeile.isEmpty() ? QStringLiteral("keine") : zeile.chopped(trenner.size()));
    return fertig;
}
