#include "library/meldungsstil.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdlib>

Meldungsstil meldungsstilLesen(qint32 schalter)
{
    // In 64 bits, so that the smallest code has an absolute value too.
    const qint64 betrag = std::llabs(qint64(schalter));
    Meldungsstil stil;
    stil.ueberFenster = schalter < 0;
    stil.knopfsatz = int(betrag % 16);
    stil.symbol = int(betrag / 16 % 16);
    stil.vorgabe = int(betrag / 256 % 16);
    if (stil.knopfsatz > 6)
        stil.knopfsatz = 0;
    if (stil.symbol > 4)
        stil.symbol = 0;
    if (stil.vorgabe >= meldungsknoepfe(stil.knopfsatz).size())
        stil.vorgabe = 0;
    return stil;
}

QList<Meldungsknopf> meldungsknoepfe(int knopfsatz)
{
    const Meldungsknopf ok{QStringLiteral("Ok"), 1};
    const Meldungsknopf abbrechen{QStringLiteral("Abbrechen"), 2};
    const Meldungsknopf abbruch{QStringLiteral("Abbruch"), 3};
    const Meldungsknopf wiederholen{QStringLiteral("Wiederholen"), 4};
    const Meldungsknopf ignorieren{QStringLiteral("Ignorieren"), 5};
    const Meldungsknopf ja{QStringLiteral("Ja"), 6};
    const Meldungsknopf nein{QStringLiteral("Nein"), 7};
    const Meldungsknopf jaFuerAlle{QStringLiteral("Ja für alle"), 8};
    switch (knopfsatz) {
    case 1: return {ok, abbrechen};
    case 2: return {abbruch, wiederholen, ignorieren};
    case 3: return {ja, nein, abbrechen};
    case 4: return {ja, nein};
    case 5: return {wiederholen, abbrechen};
    case 6: return {ja, nein, abbrechen, jaFuerAlle};
    default: return {ok};
    }
}

qint32 meldungsantwort(const QString &beschriftung)
{
    for (int satz = 0; satz <= 6; ++satz)
        for (const Meldungsknopf &k : meldungsknoepfe(satz))
            if (k.beschriftung == beschriftung)
                return k.antwort;
    return 0;
}

Meldungsmasse meldungsmasseBerechnen(double Lw, double Lh, double Bw, double Bh, int n, double I, double T)
{
    Meldungsmasse m;
    m.innenHoehe = Lh + 750 + Bh;
    m.innenBreite = Lw + 600 + I;
    const double knopfreihe = (Bw + 100) * n;
    if (knopfreihe + 500 > m.innenBreite)
        m.innenBreite = knopfreihe + 500;
    m.innenBreite = std::max(m.innenBreite, T);
    // The text is centred in the room right of the icon.
    m.textLinks = (m.innenBreite - I - Lw) / 2 + I;
    m.knopfOben = Lh + 600;
    for (int k = 0; k < n; ++k)
        m.knopfLinks.append((m.innenBreite - (knopfreihe - 100)) / 2 + (Bw + 100) * k);
    return m;
}

namespace {

// Splits rest between characters (a letter with its combining marks is one)
// into pieces of at most raum; each full piece goes to zeilen, the last one
// is returned, since more text may join it. A piece holds at least one
// character, so that a room narrower than one still makes progress.
QString zeichenweise(QStringView rest, int raum, const std::function<int(QStringView)> &breite, QStringList &zeilen)
{
    if (rest.isEmpty())
        return {};
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, rest.data(), rest.size());
    qsizetype anfang = 0;
    for (;;) {
        zeichen.setPosition(anfang);
        qsizetype ende = zeichen.toNextBoundary();
        for (qsizetype weiter = zeichen.toNextBoundary();
             weiter != -1 && breite(rest.sliced(anfang, weiter - anfang)) <= raum; weiter = zeichen.toNextBoundary())
            ende = weiter;
        if (ende >= rest.size())
            return rest.sliced(anfang).toString();
        zeilen.append(rest.sliced(anfang, ende - anfang).toString());
        anfang = ende;
    }
}

} // namespace

QString zeilenumbrechen(const QString &text, int raum, const std::function<int(QStringView)> &breite)
{
    QStringList zeilen;
    for (const QStringView zeile : QStringView(text).split(u'\n')) {
        if (zeile.isEmpty() || breite(zeile) <= raum) {
            zeilen.append(zeile.toString());
            continue;
        }
        QString offen; // the line being filled
        qsizetype i = 0;
        while (i < zeile.size()) {
            const qsizetype luecke = i;
            qsizetype wort = i;
            while (wort < zeile.size() && zeile[wort] == u' ')
                ++wort;
            qsizetype ende = wort;
            while (ende < zeile.size() && zeile[ende] != u' ')
                ++ende;
            i = ende;
            QString mit = offen;
            mit += zeile.sliced(luecke, ende - luecke);
            if (breite(mit) <= raum) {
                offen = mit;
                continue;
            }
            // Only blanks that start the line (an indent) go with the word.
            QStringView rest = zeile.sliced(wort, ende - wort);
            if (offen.isEmpty())
                rest = zeile.sliced(luecke, ende - luecke);
            else
                zeilen.append(offen);
            offen = zeichenweise(rest, raum, breite, zeilen);
        }
        if (!offen.isEmpty())
            zeilen.append(offen);
    }
    return zeilen.join(u'\n');
}
