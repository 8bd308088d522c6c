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

Textkodierung ohneMarkeErkennen(QByteArrayView bytes)
{
    if (nurAscii(bytes))
        return Textkodierung::Windows1252;
    // Stateless: a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString probe = utf8.decode(bytes);
    return utf8.hasError() ? Textkodierung::Windows1252 : Textkodierung::Utf8;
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

QString dekodieren(QByteArrayView bytes, Textkodierung k)
{
    switch (k) {
    case Textkodierung::Windows1252: return cp1252Dekodieren(bytes);
    case Textkodierung::Utf8: return QString::fromUtf8(bytes);
    default: return breitDekodieren(bytes, k);
    }
}

} // namespace

Textkodierung textkodierungerkennen(QByteArrayView bytes)
{
    if (const Marke *m = markeAm(bytes))
        return m->kodierung;
    return ohneMarkeErkennen(bytes.first(abschnittsende(bytes, Textkodierung::Windows1252)));
}

QString fremdtextDekodieren(QByteArrayView bytes)
{
    QString text;
    while (!bytes.isEmpty()) {
        // The last of marks in a row counts; none is part of the text.
        const Marke *marke = nullptr;
        while (const Marke *m = markeAm(bytes)) {
            marke = m;
            bytes = bytes.sliced(m->bytes.size());
        }
        // Without a mark the part is scanned byte by byte (line ends are the
        // same bytes in UTF-8 and Windows-1252); its bytes then tell which.
        const Textkodierung k = marke ? marke->kodierung : Textkodierung::Windows1252;
        const QByteArrayView abschnitt = bytes.first(abschnittsende(bytes, k));
        text += dekodieren(abschnitt, marke ? k : ohneMarkeErkennen(abschnitt));
        bytes = bytes.sliced(abschnitt.size());
    }
    return text;
}
