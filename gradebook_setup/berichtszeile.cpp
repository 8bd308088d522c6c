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

// Where a number runs on over the place of the bar behind the number field:
// whether it still holds at most three digits and no date ("12.05.2010").
bool kurzenummer(QStringView zeile)
{
    qsizetype von = 3;
    while (von > 1 && zahlzeichen(zeile[von - 1]))
        --von;
    qsizetype bis = 4;
    while (bis < zeile.size() && zahlzeichen(zeile[bis]))
        ++bis;
    int ziffern = 0;
    for (qsizetype i = von; i < bis; ++i) {
        if (ziffer(zeile[i]))
            ++ziffern;
        else if (zeile[i] == u'.' && i > von && ziffer(zeile[i - 1]) && i + 1 < bis && ziffer(zeile[i + 1]))
            return false;
    }
    return ziffern <= 3;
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

QString berichtsteil(const QString &zeile, int von, int laenge)
{
    return blanksAbschneiden(QStringView(zeile).mid(von - 1, laenge)).toString();
}

QString klassenname(const QString &zeile) { return randAbschneiden(QStringView(zeile).mid(7, 6)).toString(); }

bool mitbuchstabe(QStringView text) { return ersterbuchstabe(text) >= 0; }

Berichtsreihe berichtsreihe(const QString &zeile)
{
    Berichtsreihe s;
    const QStringView z(zeile);
    // A row begins with the bar before its number: a line that begins with
    // a letter is text ("S. 1 von 3").
    if (!zahlpruefen(z.mid(1, 3)) || QChar::isLetter(zeichenbei(z, 0)))
        return s;
    // One bar around the number may be damaged, not both: a date or a page
    // number at the edge of a page has neither.
    const bool vorn = z[0] == u'|';
    const bool hinten = z.size() > 4 && z[4] == u'|';
    if (!vorn && !hinten)
        return s;
    // The number does not run on over a bar's place into a longer number or
    // a date ("0815|", "|123456|", "|17.12.2026|").
    if (!vorn && zahlzeichen(z[0]) && zahlzeichen(z[1]))
        return s;
    if (!hinten && z.size() > 4 && zahlzeichen(z[3]) && zahlzeichen(z[4]) && !kurzenummer(z))
        return s;
    s.zeile = true;
    s.name = berichtsteil(zeile, 6, 30);
    s.schlussbalken = zeile.indexOf(u'|', 5);
    const qsizetype buchstabe = ersterbuchstabe(s.name);
    s.schueler = buchstabe >= 0;
    if (s.schueler) {
        s.ohneende = s.schlussbalken < 0;
        // A name begins with a letter, or with an apostrophe before one
        // ("'t Hooft", "’t Hooft").
        s.ohneanfang = buchstabe > 1 || (buchstabe == 1 && s.name[0] != u'\'' && s.name[0] != QChar(0x2019));
        s.ohnebalken = !hinten;
    }
    return s;
}

bool zeilenform(QStringView zeile)
{
    // The bars, the number and one stray character.
    constexpr qsizetype vornehoechstens = 6;
    const auto vorne = [](QStringView v) {
        return !v.isEmpty() && std::count_if(v.cbegin(), v.cend(), [](QChar z) {
                                   return !(z.isDigit() || z == u'|' || z == u' ' || z == u',' || z == u'.');
                               }) <= 1;
    };
    for (qsizetype vor = zeile.indexOf(u'|'); vor >= 0 && vor <= vornehoechstens;) {
        const qsizetype nach = zeile.indexOf(u'|', vor + 1);
        if (nach < 0)
            return false;
        const QStringView front = zeile.first(vor);
        const QStringView name = zeile.sliced(vor + 1, nach - vor - 1);
        if (vorne(front)) {
            // A name, or behind a number something that shows (a name without a letter).
            if (mitbuchstabe(name))
                return true;
            if (std::any_of(front.cbegin(), front.cend(), [](QChar z) { return z.isDigit(); })
                && !namenleer(name.toString()))
                return true;
        }
        vor = nach;
    }
    return false;
}

bool zeilenrest(QStringView zeile)
{
    if (zeile.size() < 2 || zeile.back() != u'|')
        return false;
    QStringView text = zeile.chopped(1);
    if (text.front() == u'|')
        text = text.sliced(1);
    return !text.contains(u'|') && mitbuchstabe(text);
}

bool fastklassenzeile(QStringView zeile)
{
    const auto gilt = [](QChar z) {
        return !keintext(z) && !steuerzeichen(z.unicode()) && z != QChar::ReplacementCharacter;
    };
    const auto klein = [](QChar z) {
        return z >= u'A' && z <= u'Z' ? char16_t(z.unicode() + (u'a' - u'A')) : z.unicode();
    };
    static constexpr char16_t wort[] = u"klasse";
    constexpr qsizetype wortlaenge = std::size(wort) - 1;
    qsizetype n = 0;
    bool wortgleich = true;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar z = zeile[i];
        if (!gilt(z))
            continue;
        if (n == wortlaenge) {
            wortgleich = !QChar::isLetter(zeichenbei(zeile, i));
            break;
        }
        if (klein(z) != wort[n]) {
            wortgleich = false;
            break;
        }
        ++n;
    }
    if (wortgleich && n == wortlaenge)
        return true;
    if (!zeile.contains(u':'))
        return false;
    // No letter of it begins it again but its first: on a letter that does
    // not fit, only an "a" may begin the next try.
    static constexpr char16_t ende[] = u"asse:";
    qsizetype gleich = 0;
    for (const QChar z : zeile) {
        if (!gilt(z))
            continue;
        const char16_t c = klein(z);
        gleich = c == ende[gleich] ? gleich + 1 : c == ende[0] ? 1 : 0;
        if (gleich == qsizetype(std::size(ende)) - 1)
            return true;
    }
    return false;
}

bool nenntklasse(QStringView zeile, const QString &klasse)
{
    if (klasse.isEmpty())
        return false;
    const auto wortzeichen = [](QStringView text, qsizetype i) {
        return i < text.size() && QChar::isLetterOrNumber(zeichenbei(text, i));
    };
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
        while (i < zeile.size()
               && (keintext(zeile[i]) || zeile[i] == u':' || zeile[i] == u'-' || zeile[i] == QChar(0x2013)))
            ++i;
        const QStringView name = zeile.sliced(i);
        if (!name.startsWith(klasse) || wortzeichen(name, klasse.size()))
            return false;
        genannt = true;
    }
    return genannt;
}
