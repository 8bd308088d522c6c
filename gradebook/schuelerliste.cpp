/*
 * Adds, deletes and renames pupils in the fixed-size pupil array of a grade book. The array is
 * sorted by name again after each change, and schuelerzahl marks how many leading slots are in
 * use.
 */
#include "gradebook/schuelerliste.h"

#include "core/hilfsroutinen.h"

#include <utility>

namespace {

bool zeileimbuch(const Notenbuchdaten &nb, int zeile)
{
    // Both the count and the array's capacity bound the row, so a count beyond hoechstSchueler
    // cannot index past the array.
    return zeile >= 0 && zeile < nb.schuelerzahl && zeile < hoechstSchueler;
}

} // namespace

QString schuelerlistevoll()
{
    return QStringLiteral("Ein Notenbuch kann höchstens %1 Schüler haben.\r\n"
                          "Es ist kein weiterer Schüler möglich!")
        .arg(hoechstSchueler);
}

// A negative count counts as full.
bool schuelerplatzfrei(const Notenbuchdaten &nb) { return nb.schuelerzahl >= 0 && nb.schuelerzahl < hoechstSchueler; }

bool schuelerhinzufuegen(Notenbuchdaten &nb, const QString &name, QString *fehler, const Zufallsquelle &zufall)
{
    if (!schuelerplatzfrei(nb)) {
        if (fehler)
            *fehler = schuelerlistevoll();
        return false;
    }
    if (namenleer(name)) {
        if (fehler)
            *fehler = QStringLiteral("Name darf nicht leer sein!");
        return false;
    }
    const int n = nb.schuelerzahl;
    Schuelerzeile &zeile = nb.schueler[size_t(n)];
    // The slot is cleared for the new pupil and its old contents are kept, so a failed key puts
    // the book back exactly as it was.
    const Schuelerzeile vorher = std::exchange(zeile, Schuelerzeile{});
    // The key is drawn from the name, so the name goes in first.
    zeile.name = name;
    QString grund;
    const QString schluessel = schuelerschluesselbilden(nb, n, &grund, zufall);
    if (schluessel.isEmpty()) {
        zeile = vorher;
        if (fehler)
            *fehler = QStringLiteral("Für den Schüler %1 lässt sich kein Schlüssel bilden.\r\n%2").arg(name, grund);
        return false;
    }
    zeile.schluessel = schluessel.toInt();
    // The count rises only after the key is set; the sort that follows may move the new pupil away
    // from index n.
    nb.schuelerzahl = qint16(n + 1);
    schuelersortieren(nb);
    return true;
}

bool schuelerloeschen(Notenbuchdaten &nb, int zeile)
{
    // The last remaining pupil cannot be deleted, so a book keeps at least one.
    if (!zeileimbuch(nb, zeile) || nb.schuelerzahl <= 1)
        return false;
    const int n = nb.schuelerzahl;
    // Rows after zeile shift up by one: deleting row 2 of 5 moves rows 3 and 4 to 2 and 3.
    for (int i = zeile; i < n - 1; ++i)
        nb.schueler[size_t(i)] = std::move(nb.schueler[size_t(i + 1)]);
    // The freed row must not hand its grades to a pupil added later.
    nb.schueler[size_t(n - 1)] = Schuelerzeile{};
    nb.schuelerzahl = qint16(n - 1);
    schuelersortieren(nb);
    return true;
}

bool schuelerumbenennen(Notenbuchdaten &nb, int zeile, const QString &name)
{
    if (!zeileimbuch(nb, zeile) || namenleer(name))
        return false;
    nb.schueler[size_t(zeile)].name = name;
    schuelersortieren(nb);
    return true;
}

void schuelersortieren(Notenbuchdaten &nb)
{
    const int n = qBound(0, int(nb.schuelerzahl), hoechstSchueler);
    std::array<QByteArray, hoechstSchueler> form;
    // Each sort key is computed once and swapped along with its pupil, so names are not
    // reprocessed on every comparison.
    for (int i = 0; i < n; ++i)
        form[size_t(i)] = schuelersortierschluessel(nb.schueler[size_t(i)].name);
    // A bubble sort with early exit: stable, and n is at most 45.
    for (int i = 0; i < n - 1; ++i) {
        bool sortiert = true;
        for (int j = 0; j < n - i - 1; ++j) {
            // QByteArray compares its bytes unsigned, as the code page's codes.
            if (form[size_t(j)] > form[size_t(j + 1)]) {
                std::swap(form[size_t(j)], form[size_t(j + 1)]);
                std::swap(nb.schueler[size_t(j)], nb.schueler[size_t(j + 1)]);
                sortiert = false;
            }
        }
        if (sortiert)
            break;
    }
}
