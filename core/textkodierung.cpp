#include "core/textkodierung.h"

#include "core/cp1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr QByteArrayView utf8Marke("\xEF\xBB\xBF");

bool nurAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return quint8(b) < 0x80; });
}

} // namespace

Textkodierung textkodierungerkennen(QByteArrayView bytes)
{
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
    if (textkodierungerkennen(bytes) == Textkodierung::Windows1252)
        return cp1252Dekodieren(bytes);
    if (bytes.startsWith(utf8Marke))
        bytes = bytes.sliced(utf8Marke.size());
    return QString::fromUtf8(bytes);
}
