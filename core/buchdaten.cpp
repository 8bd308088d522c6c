/*
 * Empties the book records by assigning default ones, and makes pupil keys, term names and task
 * counts. A pupil key is the sum of the name's Windows-1252 codes times the row number plus a
 * random factor from 55 to 99. Factors are tried until the key is unique among earlier rows and
 * fits 32 bits.
 */
#include "core/buchdaten.h"

#include "core/cp1252.h"
#include "core/uhr.h"


#include <algorithm>
#include <cmath>
#include <limits>

QDateTime nulldatum()
{
    // A plain calendar value, like every date read from a book file.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

// The default member values are the emptied record.
void notenbuchleeren(Notenbuchdaten &nb)
{
    nb = Notenbuchdaten{};
}

void korrekturbuchleeren(Korrekturbuchdaten &kb)
{
    kb = Korrekturbuchdaten{};
}

QString schuelerschluesselbilden(const Notenbuchdaten &nb, int zeile, QString *fehler, const Zufallsquelle &zufall)
{
    Q_ASSERT(zeile >= 0 && zeile < hoechstSchueler);
    if (zeile < 0 || zeile >= hoechstSchueler) {
        if (fehler)
            *fehler = QStringLiteral("Die Zeile %1 gibt es nicht.").arg(zeile + 1);
        return QString();
    }
    qint64 summe = 0;
    // Characters without a Windows-1252 code count as '?', so the sum matches the bytes the file
    // stores.
    for (const QChar z : nb.schueler[size_t(zeile)].name) {
        const int code = cp1252Code(z);
        summe += code < 0 ? '?' : code;
    }

    // The factor r comes from 55 to 99. Each is drawn at most once, so a
    // name whose keys all collide ends the search instead of looping.
    constexpr int kleinster = 55, anzahl = 45;
    std::array<int, anzahl> offen{};
    for (int i = 0; i < anzahl; ++i)
        offen[size_t(i)] = kleinster + i;
    int uebrig = anzahl;
    bool zuGross = false;
    while (uebrig > 0) {
        const double zahl = zufall ? zufall() : zufallszahl();
        const int index = std::clamp(int(std::floor(zahl * uebrig)), 0, uebrig - 1);
        const int r = offen[size_t(index)];
        // Shifting the rest down removes the drawn factor, so the first uebrig entries stay the
        // undrawn ones.
        std::copy(offen.begin() + index + 1, offen.begin() + uebrig, offen.begin() + index);
        --uebrig;

        // For example row 0, factor 55 and a name summing to 300 give 56 * 300 = 16800; an empty
        // name always gives 0.
        const qint64 schluessel = qint64(zeile + 1 + r) * summe;
        // A key past the Long range is skipped, not taken; a smaller factor drawn later may still
        // fit.
        if (schluessel > std::numeric_limits<qint32>::max()) {
            zuGross = true;
            continue;
        }
        bool vergeben = false;
        for (int z = 0; z < zeile && !vergeben; ++z)
            vergeben = nb.schueler[size_t(z)].schluessel == schluessel;
        if (!vergeben)
            return QString::number(schluessel);
    }
    // zuGross is set once any factor overflowed, even if others collided, and the message then
    // blames the name's length.
    if (fehler)
        *fehler = QStringLiteral("Für den Schüler in Zeile %1 lässt sich kein %2")
                      .arg(zeile + 1)
                      .arg(zuGross ? QStringLiteral("Schlüssel bilden: sein Name ist zu lang.")
                                   : QStringLiteral("eindeutiger Schlüssel bilden."));
    return QString();
}

QString abschnittbenennen(int abschnitt)
{
    static const char *const namen[] = {"12/1", "12/2", "13/1", "13/2", "Q11/1", "Q11/2", "Q12/1", "Q12/2"};
    return abschnitt >= 0 && abschnitt < 8 ? QString::fromLatin1(namen[abschnitt]) : QStringLiteral("---");
}

QString abschnittdateibenennen(int abschnitt)
{
    QString name = abschnittbenennen(abschnitt);
    name.replace(u'/', u'-');
    return name;
}

int aufgabeermitteln(int spaltenzahl, int art)
{
    switch (art) {
    case 0:
    case 1:
        return spaltenzahl - 3;
    case 2:
    case 3:
        // With 2t + 3 columns this is t; otherwise 8 columns give 2.5, which becomes 2, and 10
        // give 3.5, which becomes 4.
        return int(std::nearbyint((spaltenzahl - 3) / 2.0)); // halves to even
    default:
        return 0;
    }
}
