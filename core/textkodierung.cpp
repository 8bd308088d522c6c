#include "core/textkodierung.h"

#include "core/cp1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

struct Marke {
    QByteArrayView bytes;
    Textkodierung kodierung;
};

// A UTF-32 mark before the UTF-16 one it starts with: U+FEFF followed by
// U+0000 is no text.
constexpr std::array marken = {
    Marke{QByteArrayView("\xFF\xFE\0\0", 4), Textkodierung::Utf32Le},
    Marke{QByteArrayView("\0\0\xFE\xFF", 4), Textkodierung::Utf32Be},
    Marke{QByteArrayView("\xFF\xFE", 2), Textkodierung::Utf16Le},
    Marke{QByteArrayView("\xFE\xFF", 2), Textkodierung::Utf16Be},
    Marke{QByteArrayView("\xEF\xBB\xBF", 3), Textkodierung::Utf8},
};

const Marke *markeAm(QByteArrayView bytes)
{
    // Looked for at every byte: most bytes begin no mark, and in wide text
    // every other byte is a zero, which begins a mark only before another.
    if (bytes.size() < 2)
        return nullptr;
    switch (quint8(bytes[0])) {
    case 0xFF:
    case 0xFE:
    case 0xEF: break;
    case 0x00:
        if (bytes[1] != '\0')
            return nullptr;
        break;
    default: return nullptr;
    }
    const auto m = std::find_if(marken.begin(), marken.end(),
                                [bytes](const Marke &marke) { return bytes.startsWith(marke.bytes); });
    return m == marken.end() ? nullptr : &*m;
}

qsizetype einheitbreite(Textkodierung k)
{
    switch (k) {
    case Textkodierung::Utf16Le:
    case Textkodierung::Utf16Be: return 2;
    case Textkodierung::Utf32Le:
    case Textkodierung::Utf32Be: return 4;
    default: return 1;
    }
}

// The code unit at bytes[i] (einheitbreite(k) bytes).
char32_t einheit(QByteArrayView bytes, qsizetype i, Textkodierung k)
{
    const auto b = [bytes, i](qsizetype j) { return char32_t(quint8(bytes[i + j])); };
    switch (k) {
    case Textkodierung::Utf16Le: return b(0) | b(1) << 8;
    case Textkodierung::Utf16Be: return b(0) << 8 | b(1);
    case Textkodierung::Utf32Le: return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    case Textkodierung::Utf32Be: return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    default: return b(0);
    }
}

bool zeilenende(char b) { return b == '\n' || b == '\r'; }

// Whether a line of the text in k ends with the unit at bytes[i].
bool breiteszeilenende(QByteArrayView bytes, qsizetype i, Textkodierung k)
{
    if (i + einheitbreite(k) > bytes.size())
        return false;
    const char32_t z = einheit(bytes, i, k);
    return z == u'\n' || z == u'\r';
}

// Whether a line of the text in k begins at bytes[i].
bool zeilenanfang(QByteArrayView bytes, qsizetype i, Textkodierung k)
{
    return i == 0 || breiteszeilenende(bytes, i - einheitbreite(k), k);
}

// Where the text of 8 bits that begins bytes ends: where a mark begins
// another list. A list that had no final line end leaves the next one's mark
// within a line; no name holds the bytes of a mark.
qsizetype achtbitende(QByteArrayView bytes)
{
    for (qsizetype i = 1; i < bytes.size(); ++i)
        if (markeAm(bytes.sliced(i)))
            return i;
    return bytes.size();
}

// Where the text in k (UTF-16 or UTF-32) that begins bytes ends: where a
// mark of those code pages begins another list, at any unit (a list that had
// no final line end leaves it within a line), or a UTF-8 mark at a line
// start (within a line of wide text its bytes may be characters).
qsizetype breitende(QByteArrayView bytes, Textkodierung k)
{
    const qsizetype breite = einheitbreite(k);
    for (qsizetype i = breite; i + breite <= bytes.size(); i += breite)
        if (const Marke *m = markeAm(bytes.sliced(i));
            m && (einheitbreite(m->kodierung) > 1 || zeilenanfang(bytes, i, k)))
            return i;
    return bytes.size();
}

bool nurAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) < 0x80; });
}

bool gueltigesUtf8(QByteArrayView bytes)
{
    // Stateless: a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString probe = utf8.decode(bytes);
    return !utf8.hasError();
}

Textkodierung ohneMarkeErkennen(QByteArrayView bytes)
{
    return !nurAscii(bytes) && gueltigesUtf8(bytes) ? Textkodierung::Utf8 : Textkodierung::Windows1252;
}

// Whether bytes hold a whole UTF-8 character of more than one byte.
bool utf8zeichen(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes[i]);
        const qsizetype laenge = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (laenge > 0 && i + laenge <= bytes.size() && gueltigesUtf8(bytes.sliced(i, laenge)))
            return true;
    }
    return false;
}

// Whether bytes hold a code that Windows-1252 leaves undefined.
bool cp1252luecke(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) {
        const quint8 c = quint8(b);
        return c >= 0x80 && c < 0xA0 && cp1252Zeichen(c).unicode() == c;
    });
}

// The text read so far, where in it lies something that could not be read
// for sure, and the line ends put between two lists where the earlier one
// had no final line end (they are no lines of the file).
struct Lesung {
    QString text;
    QList<qsizetype> unklar;
    QList<qsizetype> eingefuegt;

    // Another list begins: it begins a line, as its first line did in its own file.
    void listebeginnen()
    {
        if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r')) {
            eingefuegt.append(text.size());
            text += u'\n';
        }
    }
};

// Text of 8 bits, line by line: a line that is valid UTF-8 is read as UTF-8,
// any other as Windows-1252, so that lists of both code pages joined into
// one file each read right (pure ASCII reads the same either way). A line
// that holds a UTF-8 character among bytes that are no UTF-8, or a code
// Windows-1252 leaves undefined, fits neither: it is read as Windows-1252
// and noted. A zero byte is no character of such text (wide text read in
// the wrong place has them): it cannot be read.
void achtbitLesen(QByteArrayView bytes, Lesung &l)
{
    for (qsizetype anfang = 0; anfang < bytes.size();) {
        qsizetype ende = anfang;
        while (ende < bytes.size() && !zeilenende(bytes[ende]))
            ++ende;
        const QByteArrayView zeile = bytes.sliced(anfang, ende - anfang);
        QString text;
        if (gueltigesUtf8(zeile)) {
            text = QString::fromUtf8(zeile);
        } else {
            if (utf8zeichen(zeile) || cp1252luecke(zeile))
                l.unklar.append(l.text.size());
            text = cp1252Dekodieren(zeile);
        }
        l.text += text.replace(QChar(0), QChar::ReplacementCharacter);
        if (ende < bytes.size())
            l.text += QLatin1Char(bytes[ende]);
        anfang = ende + 1;
    }
}

// Whether text of 8 bits may hold the byte: no zero byte, and of the control
// codes only tab, the line ends, the page break (form feed) of a report and
// the end-of-file code (Ctrl-Z) of older programs.
bool achtbitbyte(quint8 b)
{
    return b >= 0x20 || b == '\t' || b == '\n' || b == '\r' || b == '\f' || b == 0x1A;
}

bool nulleinheit(QByteArrayView bytes, qsizetype i, qsizetype breite)
{
    if (i < 0 || i + breite > bytes.size())
        return false;
    for (qsizetype j = i; j < i + breite; ++j)
        if (bytes[j] == '\0')
            return true;
    return false;
}

// Whether the zero byte at bytes[p] stands alone among the units of k:
// neither the unit before its own nor the one after holds one. Wide text has
// zero bytes in a row (every unit of UTF-32, every letter of Latin-1 in
// UTF-16); one alone is a damaged byte of text of 8 bits. Where that text
// would begin at von, a line end of the wide text before it does not count
// (it always holds zeros), unless the zero's own unit is a control code of
// the wide text, as the page break or the end-of-file code that ends it.
bool nullallein(QByteArrayView bytes, qsizetype p, Textkodierung k, qsizetype von)
{
    const qsizetype breite = einheitbreite(k);
    const qsizetype e = p - p % breite;
    const bool zeilenendedavor = e >= breite && e - breite < von && breiteszeilenende(bytes, e - breite, k)
                                 && (e + breite > bytes.size() || einheit(bytes, e, k) >= 0x20);
    return (zeilenendedavor || !nulleinheit(bytes, e - breite, breite)) && !nulleinheit(bytes, e + breite, breite);
}

// Where text of 8 bits begins in bytes, text in k (UTF-16 or UTF-32) up to
// the next list's mark: a list joined behind it without a mark of its own
// (or with a UTF-8 one). Its first line holds only bytes such text may hold,
// or a zero byte that stands alone, and ends with a line end of one byte or
// with the mark of another list, and no line of wide text follows it: every
// line of wide text ends with a unit that holds zero bytes (one that holds
// a zero alone is a line end of one byte followed by a damaged byte), and
// most of its characters hold one or a control code. It begins at the first
// unit from which that holds; bytes.size() when no such text follows.
qsizetype achtbitanfang(QByteArrayView bytes, Textkodierung k)
{
    const qsizetype breite = einheitbreite(k);
    for (qsizetype i = 0; i < bytes.size();) {
        bool zeile = false;
        qsizetype weiter = -1;
        qsizetype p = i;
        for (; p < bytes.size(); ++p) {
            if (p % breite == 0 && breiteszeilenende(bytes, p, k) && !(zeile && nullallein(bytes, p, k, i))) {
                weiter = p + breite;
                break;
            }
            // A list of 8 bits ends at the next one's mark (one of UTF-8
            // may begin it, so not at its start).
            if (p > i && markeAm(bytes.sliced(p)))
                break;
            const quint8 b = quint8(bytes[p]);
            if (zeilenende(char(b))) {
                zeile = true;
            } else if (!zeile && !achtbitbyte(b) && !(b == 0 && nullallein(bytes, p, k, i))) {
                // Only its first line must be clean: a later one with a
                // zero byte is one that cannot be read.
                weiter = (p / breite + 1) * breite;
                break;
            }
        }
        if (weiter >= 0) {
            i = weiter;
            continue;
        }
        // A mark between units follows text of an odd length; one at a unit
        // within a line (UTF-8: the others end bytes) may begin the text.
        if (zeile || (p < bytes.size() && p % breite != 0))
            return i;
        if (p == bytes.size())
            return bytes.size();
        i = p;
    }
    return bytes.size();
}

// Whether the wide text that ends at bytes[s] within a line, where text of
// 8 bits goes on, surely ends there. Its part of that line holds only
// characters of Latin-1 (U+0001 to U+00FF), as wide text of a Latin script
// does: a character beyond, whose bytes hold no zero or one where a Latin
// letter has none, or U+0000 may have been the first bytes of the other
// text with a damaged zero. One or two letters may be such bytes too; a
// lone control code is the end of a report (page break, end-of-file code).
bool breitesendesicher(QByteArrayView bytes, qsizetype s, Textkodierung k)
{
    const qsizetype breite = einheitbreite(k);
    qsizetype zeichen = 0;
    bool nursteuerzeichen = true;
    for (qsizetype e = s - breite; e >= 0 && !breiteszeilenende(bytes, e, k); e -= breite) {
        const char32_t c = einheit(bytes, e, k);
        if (c == 0 || c > 0xFF)
            return false;
        ++zeichen;
        nursteuerzeichen = nursteuerzeichen && c < 0x20;
    }
    return nursteuerzeichen || zeichen > 2;
}

// Whether the line of wide text that ends right before bytes[s], where text
// of 8 bits begins, may end with that text's first line with damaged zeros:
// a line end of one byte beside a zero (or a CR LF beside two) looks like a
// line end of wide text. Such a part of the line, up to its line end, holds
// only bytes that text may hold and zeros in at most half its units; a
// line of a Latin script holds them in every unit.
bool nullvordemanfang(QByteArrayView bytes, qsizetype s, Textkodierung k)
{
    const qsizetype breite = einheitbreite(k);
    const qsizetype u = s - breite;
    // Where its line end begins: a CR LF is one.
    const qsizetype zeilenende =
        u >= breite && einheit(bytes, u, k) == u'\n' && einheit(bytes, u - breite, k) == u'\r' ? u - breite : u;
    qsizetype einheiten = 0;
    qsizetype mitnull = 0;
    for (qsizetype e = u; e >= 0 && (e >= zeilenende || !breiteszeilenende(bytes, e, k)); e -= breite) {
        ++einheiten;
        bool null = false;
        for (qsizetype j = e; j < e + breite; ++j) {
            if (bytes[j] == '\0')
                null = true;
            else if (!achtbitbyte(quint8(bytes[j])))
                return false;
        }
        mitnull += null;
        if (e < zeilenende && 2 * mitnull <= einheiten)
            return true;
    }
    return false;
}

// Whether the last line of the wide text in k that bytes hold, without a
// line end, may end in text of 8 bits joined behind it without a mark (a
// list of one line without its line end, perhaps with a damaged zero byte):
// of its last four units or more, at least half are made of bytes such text
// holds, none of them zero. In a list of a Latin script each letter, digit
// and sign holds a zero byte or a byte below the blank (U+0100 to U+017F:
// 0x01).
bool letztezeileachtbit(QByteArrayView bytes, Textkodierung k)
{
    constexpr qsizetype wenigstens = 4;
    const qsizetype breite = einheitbreite(k);
    qsizetype einheiten = 0;
    qsizetype achtbit = 0;
    for (qsizetype e = bytes.size() - bytes.size() % breite - breite; e >= 0 && !breiteszeilenende(bytes, e, k);
         e -= breite) {
        ++einheiten;
        achtbit += std::all_of(bytes.begin() + e, bytes.begin() + e + breite,
                               [](char b) { return b != '\0' && achtbitbyte(quint8(b)); });
        if (einheiten >= wenigstens && 2 * achtbit >= einheiten)
            return true;
    }
    return false;
}

// Whether a zero byte stands right behind the first line end of the text of
// 8 bits that begins bytes (before another list's mark).
bool nullnachzeilenende(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0 && markeAm(bytes.sliced(i)))
            return false;
        if (zeilenende(bytes[i])) {
            const qsizetype n = i + (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1);
            return n < bytes.size() && bytes[n] == '\0';
        }
    }
    return false;
}

// A surrogate without its partner (from UTF-16) cannot stay: no name may
// keep half a character.
void einzelneSurrogateErsetzen(QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

// Whether a UTF-16 unit may be a character of ASCII (a tab, a line end, a
// sign, a letter) read a byte out of step: its code in the high byte, a zero
// in the low one. Wide text read so (a byte lost or added) shows such units
// in a row, its line ends too, so that the lines after it run into one.
bool versetzteeinheit(char16_t c) { return (c & 0xFF) == 0 && c >= 0x0900 && c <= 0x7E00; }

// Whether such a unit is one that no text holds as it reads: a tab, a line
// end or a blank read out of step (U+0900, U+0A00, U+0D00, U+2000), a code
// of no character, a space but the ideographic one, a sign of mathematics
// (a quote or a bracket read out of step). Many such units are letters as
// they read (letters read out of step are ideographs: 0x4100 to 0x7A00), as
// are the names of a list in Chinese or Japanese ("堀紀" is U+5800 U+7D00);
// every line of a list read out of step holds a blank, a quote or a tab, or
// its line end.
bool versetztfremd(char16_t c)
{
    if (c == 0x0900 || c == 0x0A00 || c == 0x0D00)
        return true;
    switch (QChar::category(char32_t(c))) {
    case QChar::Other_NotAssigned:
    case QChar::Symbol_Math: return true;
    case QChar::Separator_Space: return c != 0x3000;
    default: return false;
    }
}

// versetzt gets the positions in the text of UTF-16 units read out of step,
// each the second of two in a row.
QString breitDekodieren(QByteArrayView bytes, Textkodierung k, QList<qsizetype> &versetzt)
{
    const qsizetype breite = einheitbreite(k);
    const qsizetype ganz = bytes.size() - bytes.size() % breite;
    // A character beyond U+FFFF takes two; a byte or two left over, one more.
    QString text(ganz / breite * (breite == 4 ? 2 : 1) + 1, Qt::Uninitialized);
    QChar *z = text.data();
    qsizetype n = 0;
    if (breite == 2) {
        // Each unit a character; surrogates are paired below. A run of units
        // that may be read out of step is so where one of them is a unit no
        // text holds: text of any script that reads cleanly is no such run.
        qsizetype lauf = 0; // where the run that ends before n began
        bool fremd = false;
        const auto laufende = [&] {
            if (fremd)
                for (qsizetype p = lauf + 1; p < n; ++p)
                    versetzt.append(p);
            fremd = false;
        };
        for (qsizetype i = 0; i < ganz; i += breite) {
            const char16_t c = char16_t(einheit(bytes, i, k));
            if (!versetzteeinheit(c)) {
                laufende();
                lauf = n + 1;
            } else {
                fremd = fremd || versetztfremd(c);
            }
            z[n++] = QChar(c);
        }
        laufende();
    } else {
        for (qsizetype i = 0; i < ganz; i += breite) {
            const char32_t c = einheit(bytes, i, k);
            // A surrogate is no character of UTF-32.
            if (c > 0x10FFFF || QChar::isSurrogate(c)) {
                z[n++] = QChar::ReplacementCharacter;
            } else if (QChar::requiresSurrogates(c)) {
                z[n++] = QChar(QChar::highSurrogate(c));
                z[n++] = QChar(QChar::lowSurrogate(c));
            } else {
                z[n++] = QChar(char16_t(c));
            }
        }
    }
    // A byte or two left over at the end are half a character.
    if (ganz < bytes.size())
        z[n++] = QChar::ReplacementCharacter;
    text.truncate(n);
    einzelneSurrogateErsetzen(text);
    return text;
}

// The line of the file (from 1) of each position in l.unklar and of each
// character that could not be read, each line once and in order. CR LF, LF
// and CR end a line; a line end put between two lists does not.
QList<qsizetype> zeilennummern(const Lesung &l)
{
    QList<qsizetype> positionen = l.unklar;
    for (qsizetype i = l.text.indexOf(QChar::ReplacementCharacter); i >= 0;
         i = l.text.indexOf(QChar::ReplacementCharacter, i + 1))
        positionen.append(i);
    std::sort(positionen.begin(), positionen.end());
    QList<qsizetype> zeilen;
    qsizetype zeile = 1;
    qsizetype i = 0;
    qsizetype eingefuegt = 0;
    const QString &text = l.text;
    for (const qsizetype p : std::as_const(positionen)) {
        for (; i < p; ++i) {
            if (eingefuegt < l.eingefuegt.size() && l.eingefuegt[eingefuegt] == i) {
                ++eingefuegt;
                continue;
            }
            if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
                ++zeile;
        }
        if (zeilen.isEmpty() || zeilen.last() != zeile)
            zeilen.append(zeile);
    }
    return zeilen;
}

// The lines of the text (from 1, each line end counted) that begin behind
// a line end put between two lists.
QList<qsizetype> zusatzzeilen(const Lesung &l)
{
    QList<qsizetype> zeilen;
    const QString &text = l.text;
    qsizetype zeile = 1;
    for (qsizetype i = 0, k = 0; i < text.size() && k < l.eingefuegt.size(); ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
            ++zeile;
            if (l.eingefuegt[k] == i) {
                zeilen.append(zeile);
                ++k;
            }
        }
    }
    return zeilen;
}

} // namespace

Textkodierung textkodierungerkennen(QByteArrayView bytes)
{
    if (const Marke *m = markeAm(bytes))
        return m->kodierung;
    return ohneMarkeErkennen(bytes.first(achtbitende(bytes)));
}

QString fremdtextDekodieren(QByteArrayView bytes, QList<qsizetype> *unklar, QList<qsizetype> *zusatz)
{
    Lesung l;
    while (!bytes.isEmpty()) {
        // The last of marks in a row counts; none is part of the text.
        const Marke *marke = nullptr;
        while (const Marke *m = markeAm(bytes)) {
            marke = m;
            bytes = bytes.sliced(m->bytes.size());
        }
        const Textkodierung k = marke ? marke->kodierung : Textkodierung::Windows1252;
        qsizetype ende = 0;
        if (einheitbreite(k) == 1) {
            // Behind a UTF-8 mark too: a list without one may follow it.
            ende = achtbitende(bytes);
            if (ende > 0)
                l.listebeginnen();
            achtbitLesen(bytes.first(ende), l);
        } else {
            const QByteArrayView teil = bytes.first(breitende(bytes, k));
            ende = achtbitanfang(teil, k);
            if (ende > 0) {
                l.listebeginnen();
                QList<qsizetype> versetzt;
                const qsizetype basis = l.text.size();
                l.text += breitDekodieren(teil.first(ende), k, versetzt);
                for (const qsizetype v : std::as_const(versetzt))
                    l.unklar.append(basis + v);
                if (ende == teil.size() && letztezeileachtbit(teil, k))
                    l.unklar.append(l.text.size() - 1);
            }
            // Where text of 8 bits without a mark begins, its bytes tell; they
            // may tell wrong where a zero stands near it. Unsure, and named:
            // the line where it goes on wide text that may hold its first
            // bytes; the line of wide text before it that may be its own
            // first line; its first line where a zero stands beside that
            // line's end (one within it cannot be read anyway).
            if (ende < teil.size() && !markeAm(teil.sliced(ende))) {
                if (ende > 0 && !zeilenanfang(teil, ende, k) && !breitesendesicher(teil, ende, k))
                    l.unklar.append(l.text.size());
                if (ende > 0 && zeilenanfang(teil, ende, k) && nullvordemanfang(teil, ende, k))
                    l.unklar.append(l.text.size() - 1);
                if (nullnachzeilenende(bytes.sliced(ende)))
                    l.unklar.append(l.text.size());
            }
        }
        bytes = bytes.sliced(ende);
    }
    if (unklar)
        *unklar = zeilennummern(l);
    if (zusatz)
        *zusatz = zusatzzeilen(l);
    return l.text;
}
