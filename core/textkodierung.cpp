#include "core/textkodierung.h"

#include "core/cp1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr QByteArrayView utf8Marke("\xEF\xBB\xBF");
constexpr QByteArrayView utf16LeMarke("\xFF\xFE");
constexpr QByteArrayView utf16BeMarke("\xFE\xFF");

bool nurAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) < 0x80; });
}

// The UTF-16 decoder passes a surrogate without its partner on; no name may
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

QString utf16Dekodieren(QByteArrayView bytes, QStringConverter::Encoding kodierung)
{
    // Stateless: an odd byte at the end becomes U+FFFD. The mark is dropped.
    QStringDecoder utf16(kodierung, QStringConverter::Flag::Stateless);
    QString text = utf16.decode(bytes.sliced(2));
    einzelneSurrogateErsetzen(text);
    return text;
}

} // namespace

Textkodierung textkodierungerkennen(QByteArrayView bytes)
{
    if (bytes.startsWith(utf16LeMarke))
        return Textkodierung::Utf16Le;
    if (bytes.startsWith(utf16BeMarke))
        return Textkodierung::Utf16Be;
    if (bytes.startsWith(utf8Marke))
        return Textkodierung::Utf8;
    if (nurAscii(bytes))
        return Textkodierung::Windows1252;
    // Stateless: a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString probe = utf8.decode(bytes);
    return utf8.hasError() ? Textkodierung::Windows1252 : Textkodierung::Utf8;
}

QString fremdtextDekodieren(QByteArrayView bytes)
{
    switch (textkodierungerkennen(bytes)) {
    case Textkodierung::Windows1252: return cp1252Dekodieren(bytes);
    case Textkodierung::Utf16Le: return utf16Dekodieren(bytes, QStringConverter::Utf16LE);
    case Textkodierung::Utf16Be: return utf16Dekodieren(bytes, QStringConverter::Utf16BE);
    case Textkodierung::Utf8: break;
    }
    if (bytes.startsWith(utf8Marke))
        bytes = bytes.sliced(utf8Marke.size());
    return QString::fromUtf8(bytes);
}
