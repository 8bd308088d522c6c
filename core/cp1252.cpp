#include "core/cp1252.h"

#include <array>

namespace {

// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1.
// Undefined codes (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value.
constexpr std::array<char16_t, 32> obererBereich = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QChar cp1252Zeichen(quint8 code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(obererBereich[code - 0x80]);
    return QChar(char16_t(code));
}

int cp1252Code(QChar zeichen)
{
    const char16_t u = zeichen.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(obererBereich.size()); ++i)
        if (obererBereich[i] == u)
            return 0x80 + i;
    return -1;
}

QString cp1252Dekodieren(QByteArrayView bytes)
{
    if (!bytes.data())
        return QString(); // none, as against an empty text
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *ziel = text.data();
    for (const char b : bytes) {
        // Latin-1 but for the 32 codes where Windows-1252 differs.
        const auto code = quint8(b);
        *ziel++ = QChar(code >= 0x80 && code <= 0x9F ? obererBereich[code - 0x80] : char16_t(code));
    }
    return text;
}

char *cp1252Kodieren(QStringView text, char *ziel)
{
    for (const QChar z : text) {
        // Most text is ASCII: its code is its byte.
        const int code = z.unicode() < 0x80 ? int(z.unicode()) : cp1252Code(z);
        *ziel++ = char(code < 0 ? '?' : code);
    }
    return ziel;
}

QByteArray cp1252Kodieren(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    cp1252Kodieren(text, bytes.data());
    return bytes;
}
