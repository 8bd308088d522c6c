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

// The last index from von to bis - 1 up to which passt holds at every index,
// von - 1 where it fails at von. Where stetig, passt stays false once false
// (a longer piece of text is never narrower), and the index is found with a
// few measurements, so that a long path is not measured once per character
// (each measurement lays out its whole piece): from the guess vermutung
// outwards in doubling steps, then by halves. Otherwise every index is tried
// in turn.
qsizetype letzteDiePasst(qsizetype von, qsizetype bis, qsizetype vermutung, bool stetig,
                         const std::function<bool(qsizetype)> &passt)
{
    qsizetype gut = von - 1; // passt holds here (or it lies before von)
    if (!stetig) {
        while (gut + 1 < bis && passt(gut + 1))
            ++gut;
        return gut;
    }
    qsizetype schlecht = bis; // passt fails here (or it lies past the end)
    if (von >= bis)
        return gut;
    qsizetype probe = std::clamp(vermutung, von, bis - 1);
    if (passt(probe)) {
        gut = probe;
        for (qsizetype schritt = 1; gut + 1 < schlecht; schritt *= 2) {
            probe = std::min(gut + schritt, schlecht - 1);
            if (!passt(probe)) {
                schlecht = probe;
                break;
            }
            gut = probe;
        }
    } else {
        schlecht = probe;
        for (qsizetype schritt = 1; schlecht - 1 > gut; schritt *= 2) {
            probe = std::max(schlecht - schritt, gut + 1);
            if (passt(probe)) {
                gut = probe;
                break;
            }
            schlecht = probe;
        }
    }
    while (schlecht - gut > 1) {
        const qsizetype mitte = gut + (schlecht - gut) / 2;
        (passt(mitte) ? gut : schlecht) = mitte;
    }
    return gut;
}

// Whether a word's letters all keep their shape whatever follows them, as
// those of the scripts of Europe and the signs common to all scripts do. In
// others a letter takes another form at a piece's end (Arabic joins its
// letters, and a letter cut off from the next one takes its wider end form;
// Indic scripts build clusters): a piece of such a word may be wider than a
// longer one. A blank ends every such form, so whole words never shrink a line.
bool formfest(QStringView wort)
{
    for (const uint z : wort.toUcs4()) {
        switch (QChar::script(z)) {
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
            break;
        default:
            return false;
        }
    }
    return true;
}

// Splits rest between characters (a letter with its combining marks is one)
// into pieces of at most raum; each full piece goes to zeilen, the last one
// is returned, since more text may join it. A piece holds at least one
// character, so that a room narrower than one still makes progress, and
// ends before the first character that does not fit.
// zeichenzahl: how many characters a piece likely holds.
QString zeichenweise(QStringView rest, int raum, const std::function<int(QStringView)> &breite, QStringList &zeilen,
                     qsizetype zeichenzahl)
{
    if (rest.isEmpty())
        return {};
    const bool stetig = formfest(rest);
    // Where each character ends.
    QList<qsizetype> enden;
    QTextBoundaryFinder zeichen(QTextBoundaryFinder::Grapheme, rest.data(), rest.size());
    for (qsizetype ende = zeichen.toNextBoundary(); ende != -1; ende = zeichen.toNextBoundary())
        enden.append(ende);
    qsizetype anfang = 0;
    qsizetype erstes = 0; // the first character of the piece, by its index in enden
    for (;;) {
        const qsizetype letztes = std::max(
            erstes, letzteDiePasst(erstes + 1, enden.size(), erstes + zeichenzahl - 1, stetig, [&](qsizetype i) {
                return breite(rest.sliced(anfang, enden[i] - anfang)) <= raum;
            }));
        const qsizetype ende = enden[letztes];
        if (ende >= rest.size())
            return rest.sliced(anfang).toString();
        zeilen.append(rest.sliced(anfang, ende - anfang).toString());
        // The next piece is likely as long as this one.
        zeichenzahl = letztes - erstes + 1;
        anfang = ende;
        erstes = letztes + 1;
    }
}

} // namespace

QString zeilenumbrechen(const QString &text, int raum, const std::function<int(QStringView)> &breite)
{
    // A word with the blanks before it, as positions in its line.
    struct Wort {
        qsizetype luecke, anfang, ende;
    };
    QStringList zeilen;
    QList<Wort> woerter;
    for (const QStringView zeile : QStringView(text).split(u'\n')) {
        const int ganz = zeile.isEmpty() ? 0 : breite(zeile);
        if (zeile.isEmpty() || ganz <= raum) {
            zeilen.append(zeile.toString());
            continue;
        }
        // How many characters of this line fill the room, as a first guess.
        const qsizetype schaetzung = ganz > 0 ? std::max<qsizetype>(1, zeile.size() * qint64(raum) / ganz) : 1;
        woerter.clear();
        for (qsizetype i = 0; i < zeile.size();) {
            Wort w{i, i, i};
            while (w.anfang < zeile.size() && zeile[w.anfang] == u' ')
                ++w.anfang;
            w.ende = w.anfang;
            while (w.ende < zeile.size() && zeile[w.ende] != u' ')
                ++w.ende;
            woerter.append(w);
            i = w.ende;
        }
        qsizetype offen = 0; // where the line being filled starts
        for (qsizetype k = 0; k < woerter.size(); ++k) {
            // As many words as fit join the line; k is then the first that does not.
            k = 1 + letzteDiePasst(k, woerter.size(), k, true, [&](qsizetype j) {
                return breite(zeile.sliced(offen, woerter[j].ende - offen)) <= raum;
            });
            if (k == woerter.size())
                break;
            const Wort &w = woerter[k];
            // Only blanks that start the line (an indent) go with the word.
            QStringView rest = zeile.sliced(w.anfang, w.ende - w.anfang);
            if (offen == w.luecke)
                rest = zeile.sliced(w.luecke, w.ende - w.luecke);
            else
                zeilen.append(zeile.sliced(offen, w.luecke - offen).toString());
            offen = w.ende - zeichenweise(rest, raum, breite, zeilen, schaetzung).size();
        }
        if (offen < zeile.size())
            zeilen.append(zeile.sliced(offen).toString());
    }
    return zeilen.join(u'\n');
}
