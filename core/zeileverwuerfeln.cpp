#include "core/zeileverwuerfeln.h"

#include "core/cp1252.h"

namespace {

constexpr char16_t hexZiffern[] = u"0123456789ABCDEF";

int hexWert(QChar z)
{
    const char16_t c = z.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

QString zeileverwuerfeln(const QString &text, bool verwuerfeln, bool *ok)
{
    if (ok)
        *ok = true;
    const qsizetype n = text.size();
    if (verwuerfeln) {
        QString ergebnis(2 * n, Qt::Uninitialized);
        QChar *ziel = ergebnis.data();
        for (qsizetype i = n; i >= 1; --i) {
            // The Windows-1252 code, which the reading side decodes: for every
            // character below 128 and from 160 to 255 it is the Unicode value.
            const int code = cp1252Code(text[i - 1]);
            const unsigned v = (unsigned(code < 0 ? '?' : code) + unsigned(i - 1)) & 0xFFu;
            *ziel++ = QChar(hexZiffern[v >> 4]);
            *ziel++ = QChar(hexZiffern[v & 0xF]);
        }
        return ergebnis;
    }
    // Odd length: the first character belongs to no pair and is ignored.
    const qsizetype paare = n / 2;
    QString ergebnis(paare, Qt::Uninitialized);
    QChar *ziel = ergebnis.data();
    for (qsizetype j = 0; j < paare; ++j) {
        const qsizetype pos = n - 2 * (j + 1);
        const int hoch = hexWert(text[pos]);
        const int tief = hexWert(text[pos + 1]);
        if (hoch < 0 || tief < 0) {
            if (ok)
                *ok = false;
            return QString();
        }
        const unsigned c = (unsigned(hoch * 16 + tief) - unsigned(j)) & 0xFFu;
        // Only 0x80 to 0x9F differ from the Unicode value.
        ziel[j] = c < 0x80 || c > 0x9F ? QChar(char16_t(c)) : cp1252Zeichen(quint8(c));
    }
    return ergebnis;
}
