#include "gradebook_setup/berichtszeile.h"

#include "core/hilfsroutinen.h"
#include "core/werteformate.h"

#include <algorithm>
#include <iterator>

namespace {

// The character at i, by code point: a pair of surrogates is one.
char32_t zeichenbei(QStringView text, qsizetype i)
{
    const char16_t z = text[i].unicode();
    if (QChar::isHighSurrogate(z) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
        return QChar::surrogateToUcs4(z, text[i + 1].unicode());
    return z;
}

bool ziffer(QChar z) { return z >= u'0' && z <= u'9'; }
// What positions 2 to 4 may hold besides blanks.
bool zahlzeichen(QChar z) { return ziffer(z) || z == u'.' || z == u','; }

// Where the first letter of text stands, by code point; -1: it holds none.
qsizetype ersterbuchstabe(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t z = zeichenbei(text, i);
        if (QChar::isLetter(z))
            return i;
        if (QChar::requiresSurrogates(z))
            ++i;
    }
    return -1;
}

bool mitbuchstabe(QStringView text) { return ersterbuchstabe(text) >= 0; }

const QLatin1String klassenwort("Klasse:");
// The length of a class line's name field (positions 8 to 13).
constexpr qsizetype klassenfeld = 6;

// What people type for an apostrophe before a name ("'t Hooft", "’t Hooft",
// "‘t Hooft", "´t Hooft", "`t Hooft").
bool apostroph(QChar z)
{
    switch (z.unicode()) {
    case u'\'':
    case u'`':
    case 0x00B4:
    case 0x2018:
    case 0x2019:
        return true;
    default:
        return false;
    }
}

// Where the character c first stands in text from von on; -1: nowhere. (A
// view looks for a character as for a text, at a text's cost.)
qsizetype suchen(QStringView text, char16_t c, qsizetype von = 0)
{
    const auto z = std::find(text.cbegin() + std::min(von, text.size()), text.cend(), QChar(c));
    return z == text.cend() ? -1 : z - text.cbegin();
}

// Positions von to von + laenge - 1 of a line, stripped of blanks.
QString berichtsteil(QStringView zeile, int von, int laenge)
{
    return blanksAbschneiden(zeile.mid(von - 1, laenge)).toString();
}

// The number of positions 2 to 4 as far as it runs on, over the places of the
// bars too: its digits, and whether it is a date ("17.12.2026", "1.3.26").
struct Zahl {
    int ziffern = 0;
    bool datum = false;
};
Zahl zahlbei(QStringView z)
{
    // Its last character within positions 2 to 4 (the number test found one).
    qsizetype k = std::min<qsizetype>(3, z.size() - 1);
    while (!zahlzeichen(z[k]))
        --k;
    qsizetype von = k;
    while (von > 0 && zahlzeichen(z[von - 1]))
        --von;
    Zahl n;
    int punkte = 0;
    for (qsizetype i = von; i < z.size() && zahlzeichen(z[i]); ++i) {
        if (ziffer(z[i]))
            ++n.ziffern;
        else if (z[i] == u'.' && i > von && ziffer(z[i - 1]))
            ++punkte;
    }
    n.datum = punkte >= 2;
    return n;
}

// The number of a pupil row (positions 2 to 4) where they hold only digits
// and blanks; else -1.
int reihennummer(QStringView zeile)
{
    int nummer = -1;
    for (const QChar z : blanksAbschneiden(zeile.mid(1, 3))) {
        if (!ziffer(z))
            return -1;
        nummer = 10 * std::max(nummer, 0) + (z.unicode() - u'0');
    }
    return nummer;
}

// A line that positions 2 to 4 make a row (they hold a number, as the
// format reads a row) and whose name part (positions 6 to 35) holds a
// letter: a pupil, where a bar stands in its place at position 1 or 5 (the
// other may be another sign) or the same other sign at both. A line that a
// later rule turns down is a row shape named (b gets Zeilenform) unless it is
// plainly a page line. False: no row, no name, or a page line.
bool reihe(const QString &zeile, Berichtszeile &b)
{
    const QStringView z(zeile);
    if (z.size() < 2 || !zahlpruefen(z.mid(1, 3)))
        return false;
    const QChar erstes = z[0];
    const bool vorn = erstes == u'|';
    const bool hinten = z.size() > 4 && z[4] == u'|';
    // A name part without a letter gives no pupil (a page number between
    // dashes); a row's shape around it is named as such (zeilenform), and so
    // is a row's front that a line break cut before its name (reihenfront).
    const QStringView name = blanksAbschneiden(z.mid(5, 30));
    const qsizetype buchstabe = ersterbuchstabe(name);
    if (buchstabe < 0)
        return false;
    // A number that runs on over the first bar's place: "0815|", a date.
    const bool ueberersten = zahlzeichen(erstes) && zahlzeichen(z[1]);
    // (The name's letter stands behind position 5.)
    const bool anders = !vorn && !hinten && z[4] == erstes && !zahlzeichen(erstes);
    bool gilt = anders || (vorn && hinten);
    if (hinten && !vorn) {
        // A letter ("x  5|Jäger Jan") or another sign in the first bar's place.
        gilt = !ueberersten;
    } else if (vorn && !hinten) {
        // The second bar lost or another sign in its place, unless the number
        // runs on over it into a longer one or a date ("|1230|", "|17.12.2026|").
        gilt = !(zahlzeichen(z[3]) && zahlzeichen(z[4])) || [&z] {
            const Zahl n = zahlbei(z);
            return n.ziffern <= 3 && !n.datum;
        }();
    }
    if (!gilt) {
        // Plainly a page line: a date, a number longer than two characters
        // added to a row's could make it (a school number), or neither bar
        // in place and no bar in the line or a number over the first bar's
        // place ("S. 1 von 3", "0815 Gymnasium Würmtal", "17. Dezember 2026").
        const Zahl n = zahlbei(z);
        if (n.datum || n.ziffern > 5 || (!vorn && !hinten && (ueberersten || suchen(z, u'|') < 0)))
            return false;
        b.art = Zeilenart::Zeilenform;
        return true;
    }
    b.art = Zeilenart::Schueler;
    b.feld = name.toString();
    b.nummer = reihennummer(z);
    b.ohneanfang = buchstabe > 1 || (buchstabe == 1 && !apostroph(name[0]));
    b.ohnebalken = !hinten && !anders;
    b.andererbalken = anders;
    if (anders) {
        // The sign may stand in a name ("l", "I"): the row closes with it at
        // its end (or with a bar).
        b.ohneende = z.back() != erstes && z.back() != u'|';
    } else {
        // Every row's: the string's own search.
        const qsizetype schluss = zeile.indexOf(u'|', 5);
        b.ohneende = schluss < 0;
        b.mehr = schluss >= 0 && std::any_of(z.cbegin() + schluss + 1, z.cend(), [](QChar c) { return !keintext(c); });
    }
    return true;
}

// Whether a line is the front of a row that a line break cut before its
// name: its first bar (or another sign with the second bar behind), blanks
// and a number up to where the break fell ("|", "| 1", "|  2", "|  2|",
// "x  2|"). A page number in a box ("| 1 |") stands apart from its bars.
bool reihenfront(QStringView z)
{
    if (z.size() == 5 && z[4] == u'|')
        z.chop(1);
    else if (z.isEmpty() || z[0] != u'|')
        return false;
    if (z.size() > 4)
        return false;
    qsizetype i = 1;
    while (i < z.size() && z[i] == u' ')
        ++i;
    while (i < z.size() && ziffer(z[i]))
        ++i;
    return i == z.size();
}

// Whether a line that is no row has a row's shape all the same: a short
// number field between bars (the first perhaps lost), then a name and a bar,
// or the name cut by a line break where a bar or a digit ends the front. Of
// the front part one character may be another, gained or lost, two beside a
// digit. A heading ("|Nr.|Schüler|") and a ruler of bars hold neither number
// nor name there.
bool zeilenform(QStringView zeile)
{
    // The bars, the number and a stray character.
    constexpr qsizetype vornehoechstens = 6;
    const auto vorne = [](QStringView v) {
        const auto fremd = std::count_if(v.cbegin(), v.cend(), [](QChar z) {
            return !(z.isDigit() || z == u'|' || z == u' ' || z == u',' || z == u'.');
        });
        return !v.isEmpty() && (fremd <= 1 || (fremd == 2 && std::any_of(v.cbegin(), v.cend(), ziffer)));
    };
    for (qsizetype vor = suchen(zeile, u'|'); vor >= 0 && vor <= vornehoechstens;) {
        const qsizetype nach = suchen(zeile, u'|', vor + 1);
        const QStringView front = zeile.first(vor);
        const QStringView name = nach < 0 ? zeile.sliced(vor + 1) : zeile.sliced(vor + 1, nach - vor - 1);
        // A name, or behind a number something that shows (a name without a letter).
        const bool zahl = std::any_of(front.cbegin(), front.cend(), ziffer);
        if (vorne(front) && (nach >= 0 || suchen(front, u'|') >= 0 || ziffer(front.back()))
            && (mitbuchstabe(name) || (zahl && !namenleer(name.toString()))))
            return true;
        if (nach < 0)
            return false;
        vor = nach;
    }
    return false;
}

// Whether a line is the rest of a row that a line break cut: text with a
// letter up to the row's closing bar, and no other bar but one that opens it
// where the break fell just before the bar behind the number (or the number
// was lost): then the field is as wide as a row's name field, 32 characters
// with two more or less. Another field in bars is a boxed title
// ("|Gymnasium Hintertupfing |").
bool zeilenrest(QStringView zeile)
{
    constexpr qsizetype namenfeld = 32;
    if (zeile.size() < 2 || zeile.back() != u'|')
        return false;
    QStringView text = zeile.chopped(1);
    if (text.front() == u'|') {
        text = text.sliced(1);
        if (text.size() < namenfeld - 1 || text.size() > namenfeld + 3)
            return false;
    }
    return suchen(text, u'|') < 0 && mitbuchstabe(text);
}

char16_t klein(QChar z) { return z >= u'A' && z <= u'Z' ? char16_t(z.unicode() + (u'a' - u'A')) : z.unicode(); }

// What a damaged byte leaves in a line: a control character, or what could
// not be read.
bool schaden(QChar z) { return steuerzeichen(z.unicode()) || z == QChar::ReplacementCharacter; }

// Whether text begins with a class name: a word of at most six characters
// (a class line's name field) with a digit, alone or before a blank ("Q12").
bool klassenname(QStringView text)
{
    qsizetype ende = 0;
    bool ziffern = false;
    for (; ende < text.size() && QChar(text[ende]).isLetterOrNumber(); ++ende)
        ziffern = ziffern || ziffer(text[ende]);
    return ziffern && ende <= klassenfeld && (ende == text.size() || text[ende] == u' ');
}

// Two pieces of text read as one: a line, or the short lines before it and
// the line.
struct Zweiteile {
    QStringView vorn;
    QStringView hinten;
    qsizetype size() const { return vorn.size() + hinten.size(); }
    QChar operator[](qsizetype i) const { return i < vorn.size() ? vorn[i] : hinten[i - vorn.size()]; }
    // From i on, as a view: the rest of the piece i falls in (enough for a word).
    QStringView ab(qsizetype i) const { return i < vorn.size() ? vorn.sliced(i) : hinten.sliced(i - vorn.size()); }
};

// Whether a line reads almost like a class line: case and damaged bytes
// aside, it begins with "Klasse:" at most two characters off and no letter
// follows but one that begins a class name ("Klase: 6a", "KLASSE 8b",
// "Klasse Q12", "KlasseQ12"; "Klassenleitung" is another word), or it holds
// the end of "Klasse:" (a heading "Schüler der Klasse: 5A", or a damaged
// byte took its first letters).
bool fastklassenzeile(const Zweiteile &zeile)
{
    static constexpr char16_t wort[] = u"klasse:";
    constexpr qsizetype wortlaenge = std::size(wort) - 1;
    constexpr int hoechstens = 2;
    constexpr qsizetype laenge = wortlaenge + hoechstens;
    // Two characters off, one of its first three characters ("kla") is one
    // of the line's first three: before the first that is in its place,
    // each character costs one. Most lines fail there.
    bool anfang = false;
    for (qsizetype i = 0, gelesen = 0; !anfang && i < zeile.size() && gelesen <= hoechstens; ++i) {
        if (schaden(zeile[i]))
            continue;
        ++gelesen;
        const char16_t c = klein(zeile[i]);
        anfang = c == wort[0] || c == wort[1] || c == wort[2];
    }
    if (anfang) {
        // Edit distances of the start read so far to each start of the word.
        int abstand[wortlaenge + 1];
        for (qsizetype j = 0; j <= wortlaenge; ++j)
            abstand[j] = int(j);
        int gelesen = 0;
        for (qsizetype i = 0; i < zeile.size() && gelesen < laenge; ++i) {
            if (schaden(zeile[i]))
                continue;
            const char16_t c = klein(zeile[i]);
            int diagonal = abstand[0];
            abstand[0] = ++gelesen;
            for (qsizetype j = 1; j <= wortlaenge; ++j) {
                const int oben = abstand[j];
                abstand[j] = std::min({oben + 1, abstand[j - 1] + 1, diagonal + int(c != wort[j - 1])});
                diagonal = oben;
            }
            if (abstand[wortlaenge] <= hoechstens) {
                qsizetype n = i + 1;
                while (n < zeile.size() && schaden(zeile[n]))
                    ++n;
                if (n == zeile.size() || !QChar::isLetter(zeichenbei(zeile.ab(n), 0)) || klassenname(zeile.ab(n)))
                    return true;
            }
        }
    }
    // "asse" before a colon, white space and damaged bytes aside.
    static constexpr char16_t ende[] = u"asse";
    const auto vordoppelpunkt = [&zeile](qsizetype doppelpunkt) {
        qsizetype n = std::size(ende) - 1;
        for (qsizetype i = doppelpunkt - 1; n > 0 && i >= 0; --i)
            if (!keintext(zeile[i]) && !schaden(zeile[i]) && klein(zeile[i]) != ende[--n])
                return false;
        return n == 0;
    };
    for (const auto &[teil, von] : {std::pair{zeile.vorn, qsizetype(0)}, std::pair{zeile.hinten, zeile.vorn.size()}})
        for (qsizetype i = suchen(teil, u':'); i >= 0; i = suchen(teil, u':', i + 1))
            if (vordoppelpunkt(von + i))
                return true;
    return false;
}

bool wortzeichen(QStringView text, qsizetype i)
{
    return i < text.size() && QChar::isLetterOrNumber(zeichenbei(text, i));
}

// Whether a class name goes on at position i of name: with a letter or
// digit there, or behind signs (one blank at most, as a class line's name
// field holds it: "7 C", "10.1", "7. C") a word that the six characters of
// that field would hold with it. Two blanks end it ("12   Stand: …").
bool namegehtweiter(QStringView name, qsizetype i)
{
    qsizetype j = i;
    while (j < name.size() && !wortzeichen(name, j))
        ++j;
    if (j == name.size())
        return false;
    if (j == i)
        return true;
    if (name.sliced(i, j - i).contains(u"  "))
        return false;
    while (wortzeichen(name, j))
        ++j;
    return j <= klassenfeld;
}

// Whether a heading names the class klasse whole, and only it: behind each of
// its words "Klasse" (any case; a "/Kurs" and any signs but letters and digits
// after it: colons, dashes, brackets, quotes) stands that class, and its name
// does not go on there ("Klasse 5A:", "Klasse (5a)", "Klasse „5a“", "Schüler
// der Klasse: 7 C"; not "Klasse 7 C" under 7 nor "Klasse 10.1" under 10). A
// date or a former class further on is no class it names ("Klasse 13  Stand:
// 12.03.2026" names 13, not 12).
bool nenntklasse(QStringView zeile, QStringView klasse)
{
    if (klasse.isEmpty())
        return false;
    const QLatin1String wort("klasse");
    bool genannt = false;
    for (qsizetype von = zeile.indexOf(wort, 0, Qt::CaseInsensitive); von >= 0;
         von = zeile.indexOf(wort, von + 1, Qt::CaseInsensitive)) {
        qsizetype i = von + wort.size();
        // "Klassenleitung", "Klassenliste": another word.
        if (wortzeichen(zeile, i))
            continue;
        if (i < zeile.size() && zeile[i] == u'/') // "Klasse/Kurs"
            for (++i; wortzeichen(zeile, i); ++i) {
            }
        while (i < zeile.size() && !wortzeichen(zeile, i))
            ++i;
        const QStringView name = zeile.sliced(i);
        if (!name.startsWith(klasse) || namegehtweiter(name, klasse.size()))
            return false;
        genannt = true;
    }
    return genannt;
}

// Whether a line is as wide as a row, two characters more or less, ends in
// the row's closing bar and holds a letter.
bool fastreihe(QStringView zeile)
{
    constexpr qsizetype breite = 38;
    return zeile.size() >= breite - 2 && zeile.size() <= breite + 2 && zeile.back() == u'|' && mitbuchstabe(zeile);
}

// What reads almost like a class line: the line, or the short lines before
// with it where line breaks in a class line left its front there ("Kla",
// then "sse: 6a"; a line that is a class line or reads like one alone is
// judged alone). Null where neither does.
QString klassenaehnlich(const QString &zeile, QStringView vorher)
{
    if (fastklassenzeile({{}, zeile}))
        return zeile;
    if (!vorher.isEmpty() && vorher.size() <= klassenfront && !vorher.startsWith(klassenwort)
        && !fastklassenzeile({{}, vorher}) && fastklassenzeile({vorher, zeile}))
        return vorher.toString() + zeile;
    return {};
}

} // namespace

QStringView randAbschneiden(QStringView text)
{
    while (!text.isEmpty() && keintext(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && keintext(text.back()))
        text.chop(1);
    return text;
}

Berichtszeile berichtszeile(const QString &zeile, const Berichtslage &lage)
{
    Berichtszeile b;
    const QStringView z(zeile);
    if (z.startsWith(klassenwort)) {
        b.art = Zeilenart::Klasse;
        b.feld = randAbschneiden(z.mid(7, 6)).toString();
    } else if (reihe(zeile, b)) {
        // b is filled.
    } else if (zeilenform(z)) {
        b.art = Zeilenart::Zeilenform;
    } else if (reihenfront(z) || (!lage.leiterplatz && zeilenrest(z))) {
        // A rest follows its row's front: behind a class line it is the
        // leader line run together with the rest of a row.
        b.art = Zeilenart::Geteilt;
    } else if (const QString klasse = klassenaehnlich(zeile, lage.vorher); !klasse.isNull()) {
        b.art = nenntklasse(klasse, lage.klasse) ? Zeilenart::Ueberschrift : Zeilenart::Fastklasse;
    } else if (lage.leiterplatz) {
        // A row, a row's shape or a line like a class line is no leader.
        b.art = Zeilenart::Leiter;
        b.feld = berichtsteil(z, 16, 20);
    } else if (fastreihe(z)) {
        b.art = Zeilenart::Fastreihe;
    }
    return b;
}
