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
    const qsizetype breite = einheitbreite(k);
    const bool gross = k == Textkodierung::Utf16Be || k == Textkodierung::Utf32Be;
    char32_t wert = 0;
    for (qsizetype j = 0; j < breite; ++j)
        wert = wert << 8 | quint8(bytes[i + (gross ? j : breite - 1 - j)]);
    return wert;
}

// Where the text written in k that begins bytes ends: at the first line
// start where a mark begins another list, else at the end.
qsizetype abschnittsende(QByteArrayView bytes, Textkodierung k)
{
    const qsizetype breite = einheitbreite(k);
    for (qsizetype i = 0; i + breite <= bytes.size(); i += breite) {
        const char32_t z = einheit(bytes, i, k);
        if ((z == u'\n' || z == u'\r') && markeAm(bytes.sliced(i + breite)))
            return i + breite;
    }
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

bool zeilenende(char b) { return b == '\n' || b == '\r'; }

// The text read so far, and where in it the lines begin whose code page
// the bytes did not tell.
struct Lesung {
    QString text;
    QList<qsizetype> unklar;
};

// Text of 8 bits, line by line: a line that is valid UTF-8 is read as UTF-8,
// any other as Windows-1252, so that lists of both code pages joined into
// one file each read right (pure ASCII reads the same either way). A line
// that holds a UTF-8 character among bytes that are no UTF-8, or a code
// Windows-1252 leaves undefined, fits neither: it is read as Windows-1252
// and noted.
void achtbitLesen(QByteArrayView bytes, Lesung &l)
{
    for (qsizetype anfang = 0; anfang < bytes.size();) {
        qsizetype ende = anfang;
        while (ende < bytes.size() && !zeilenende(bytes[ende]))
            ++ende;
        const QByteArrayView zeile = bytes.sliced(anfang, ende - anfang);
        if (gueltigesUtf8(zeile)) {
            l.text += QString::fromUtf8(zeile);
        } else {
            if (utf8zeichen(zeile) || cp1252luecke(zeile))
                l.unklar.append(l.text.size());
            l.text += cp1252Dekodieren(zeile);
        }
        if (ende < bytes.size())
            l.text += QLatin1Char(bytes[ende]);
        anfang = ende + 1;
    }
}

// Where text of 8 bits begins in bytes, text in units of breite bytes: a
// list joined behind a UTF-16 or UTF-32 one without a mark of its own. Such
// text holds no zero byte, no control code but tab and line ends, and at
// least one line end, up to the next list's mark; every line of a list in
// wide units holds a zero byte (its line end has one). bytes.size() when no
// such text follows.
qsizetype achtbitanfang(QByteArrayView bytes, qsizetype breite)
{
    for (qsizetype i = 0; i < bytes.size();) {
        bool zeile = false;
        qsizetype p = i;
        for (; p < bytes.size(); ++p) {
            const quint8 b = quint8(bytes[p]);
            if (zeilenende(char(b))) {
                zeile = true;
                if (markeAm(bytes.sliced(p + 1)))
                    return i;
            } else if (b == 0 || (b < 0x20 && b != '\t')) {
                break;
            }
        }
        if (p == bytes.size())
            return zeile ? i : bytes.size();
        // No text of 8 bits holds bytes[p]: it can begin only behind it.
        i = (p / breite + 1) * breite;
    }
    return bytes.size();
}

// Whether a line of the text in k begins at bytes[i].
bool zeilenanfang(QByteArrayView bytes, qsizetype i, Textkodierung k)
{
    if (i == 0)
        return true;
    const char32_t z = einheit(bytes, i - einheitbreite(k), k);
    return z == u'\n' || z == u'\r';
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

QString breitDekodieren(QByteArrayView bytes, Textkodierung k)
{
    const qsizetype breite = einheitbreite(k);
    const qsizetype ganz = bytes.size() - bytes.size() % breite;
    QString text;
    text.reserve(ganz / breite + 1);
    for (qsizetype i = 0; i < ganz; i += breite) {
        const char32_t z = einheit(bytes, i, k);
        // UTF-16 surrogates are paired below; in UTF-32 a surrogate is no character.
        if (z > 0x10FFFF || (breite == 4 && QChar::isSurrogate(z)))
            text += QChar::ReplacementCharacter;
        else
            text += QChar::fromUcs4(z);
    }
    // A byte or two left over at the end are half a character.
    if (ganz < bytes.size())
        text += QChar::ReplacementCharacter;
    einzelneSurrogateErsetzen(text);
    return text;
}

// The line (from 1) of each position in text, given in ascending order; each
// line once. CR LF, LF and CR end a line.
QList<qsizetype> zeilennummern(const QString &text, const QList<qsizetype> &positionen)
{
    QList<qsizetype> zeilen;
    qsizetype zeile = 1;
    qsizetype i = 0;
    for (const qsizetype p : positionen) {
        for (; i < p; ++i)
            if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
                ++zeile;
        if (zeilen.isEmpty() || zeilen.last() != zeile)
            zeilen.append(zeile);
    }
    return zeilen;
}

} // namespace

Textkodierung textkodierungerkennen(QByteArrayView bytes)
{
    if (const Marke *m = markeAm(bytes))
        return m->kodierung;
    return ohneMarkeErkennen(bytes.first(abschnittsende(bytes, Textkodierung::Windows1252)));
}

QString fremdtextDekodieren(QByteArrayView bytes, QList<qsizetype> *unklar)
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
            ende = abschnittsende(bytes, Textkodierung::Windows1252);
            achtbitLesen(bytes.first(ende), l);
        } else {
            const QByteArrayView teil = bytes.first(abschnittsende(bytes, k));
            ende = achtbitanfang(teil, einheitbreite(k));
            l.text += breitDekodieren(teil.first(ende), k);
            // Text of 8 bits that goes on a line of wide text: where the one
            // ends and the other begins is not for sure.
            if (ende < teil.size() && !zeilenanfang(teil, ende, k))
                l.unklar.append(l.text.size());
        }
        bytes = bytes.sliced(ende);
    }
    if (unklar)
        *unklar = zeilennummern(l.text, l.unklar);
    return l.text;
}
