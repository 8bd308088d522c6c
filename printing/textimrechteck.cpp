/*
 * Puts a value as text into a rectangle of a print target. The text is trimmed and split at CR-LF,
 * then either cut to its first line and shrunk to fit, or wrapped line by line. Each line is then
 * placed by the alignment code's column and row. The font size is the target's original size again
 * on return.
 */
#include "printing/textimrechteck.h"

#include "core/werteformate.h"
#include "printing/druckziel.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <cstdlib>

namespace {

// A line is set no smaller than this to fit its box (points).
constexpr float kleinsteSchrift = 6;

// Only the space character counts as blank; tabs and other white space stay.
QString blanksRechtsEntfernen(const QString &text)
{
    qsizetype ende = text.size();
    while (ende > 0 && text.at(ende - 1) == u' ')
        --ende;
    return text.left(ende);
}

QString blanksLinksEntfernen(const QString &text)
{
    qsizetype anfang = 0;
    while (anfang < text.size() && text.at(anfang) == u' ')
        ++anfang;
    return text.mid(anfang);
}

QString blanksBeidseitig(const QString &text) { return blanksLinksEntfernen(blanksRechtsEntfernen(text)); }

// The position (1-based) at which a too wide line breaks, or 0 when it fits.
qsizetype umbruchstelle(const Druckziel &ziel, const QString &zeile, float breite, int modus)
{
    // k is the length of the shortest prefix wider than breite. For "abc" where "ab" fits and
    // "abc" does not, k is 3, and the caller splits into "ab" and "c".
    qsizetype k = 0;
    for (qsizetype i = 1; i <= zeile.size(); ++i) {
        if (ziel.TextWidth(zeile.left(i)) > breite) {
            k = i;
            break;
        }
    }
    if (k == 0)
        return 0;
    qsizetype p = k;
    if (modus == 2) {
        // Mode 2 walks back from the overflowing character to the nearest blank. The caller splits
        // before it and trims, so the blank is dropped.
        for (qsizetype j = k; j >= 1; --j) {
            if (zeile.at(j - 1) == u' ')
                return j; // a blank, even the first character: the line still gets shorter
        }
    }
    // Narrower than the first character: keep one character per line, else
    // the same line would move down for ever.
    if (p < 2)
        p = 2;
    // A one-character line that is still too wide gets p = 2, which is beyond its length and so
    // returns 0: the line prints as it is.
    return p > zeile.size() ? 0 : p;
}

} // namespace

QString druckText(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return QString();
    switch (wert.typeId()) {
    case QMetaType::Double: return zahlText(wert.toDouble());
    case QMetaType::Float: return zahlText(wert.toFloat());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::UChar:
        return zahlText(wert.toLongLong());
    case QMetaType::Bool: return wahrheitText(wert.toBool());
    case QMetaType::QDateTime: return datumText(wert.toDateTime());
    case QMetaType::QDate: return datumText(wert.toDate());
    default: return wert.toString();
    }
}

float passendsetzen(Druckziel &ziel, const QString &zeile, float breite)
{
    float w = ziel.TextWidth(zeile);
    // Starts one point below the current size. At 10 points, with a line that fits at 8, it sets
    // 9, then 8, and stops. A font already at 6 points or less is left alone.
    for (float g = ziel.FontSize() - 1; g >= kleinsteSchrift && w > breite; g -= 1) {
        ziel.setFontSize(g);
        w = ziel.TextWidth(zeile);
    }
    return w;
}

void textimrechteckausgeben(Druckziel &ziel, const QVariant &text, float x, float breite, float x2, float y,
                            float hoehe, float y2, int ausrichtung, int *umbruch, std::optional<int> trimmen)
{
    QString t = druckText(text);
    // A text made only of blanks prints nothing, whatever trimmen says.
    if (blanksBeidseitig(t).isEmpty())
        return;

    float zh = ziel.TextHeight(QStringLiteral("Mg")) * 1.1f;
    if (umbruch && *umbruch < 0)
        zh = -zh;

    // Trimming runs before the split, so only the outer ends of the whole text are trimmed, not
    // each line.
    switch (trimmen.value_or(-1)) {
    case -1: t = blanksBeidseitig(t); break;
    case 0: break;
    case 1: t = blanksRechtsEntfernen(t); break;
    case 2: t = blanksLinksEntfernen(t); break;
    default: return;
    }

    QStringList zeilen = t.split(QStringLiteral("\r\n"));

    if (breite < 0)
        breite = 0;
    if (breite == 0)
        breite = (x2 == 0 ? ziel.ScaleWidth() : x2) - x;
    if (hoehe < 0)
        hoehe = 0;
    if (hoehe == 0)
        hoehe = (y2 == 0 ? ziel.ScaleHeight() : y2) - y;

    // Without umbruch, everything after the first CR-LF is dropped.
    if (!umbruch)
        zeilen = QStringList{zeilen.first()};
    const int modus = umbruch ? std::abs(*umbruch) : 0;

    // A single line too wide for its box is set smaller until it fits; only
    // what is too wide even at the smallest size is cut. The size is the
    // target's again afterwards. Its width, measured once, places it.
    const float groesse = ziel.FontSize();
    std::optional<float> einzelbreite;
    if (!umbruch && !zeilen.first().isEmpty()) {
        QString &zeile = zeilen.first();
        float w = passendsetzen(ziel, zeile, breite);
        if (ziel.FontSize() != groesse)
            zh = ziel.TextHeight(QStringLiteral("Mg")) * 1.1f; // centred by the smaller line
        while (!zeile.isEmpty() && w > breite) {
            zeile.chop(1);
            w = ziel.TextWidth(zeile);
        }
        einzelbreite = w;
    }

    // The rest of a broken line is inserted right after it and examined next, so a long line
    // breaks as often as needed.
    for (qsizetype i = 0; (modus == 1 || modus == 2) && i < zeilen.size(); ++i) {
        QString &zeile = zeilen[i];
        if (zeile.isEmpty())
            continue;
        const qsizetype p = umbruchstelle(ziel, zeile, breite, modus);
        if (p > 0) {
            const QString rest = blanksBeidseitig(zeile.mid(p - 1));
            zeile = blanksBeidseitig(zeile.left(p - 1));
            zeilen.insert(i + 1, rest);
        }
    }

    const int n = int(zeilen.size()) - 1;
    const int code = std::abs(ausrichtung);
    // The height of all lines together, used to centre the block for the middle rows.
    const float block = std::abs(zh) * float(n + 1);
    for (int i = 0; i <= n; ++i) {
        QString zeile = zeilen.at(i);
        const float w = einzelbreite ? *einzelbreite : ziel.TextWidth(zeile);
        const float h = ziel.TextHeight(zeile);
        if (h > hoehe)
            zeile = QStringLiteral("...");
        if (code <= 8) {
            // code / 3 picks the column and code % 3 the row: code 4 is centred both ways, and
            // code 6 is right-aligned at the top.
            switch (code / 3) {
            case 0: ziel.CurrentX = x; break;
            case 1: ziel.CurrentX = x + (breite - w) / 2; break;
            default: ziel.CurrentX = x + breite - w; break;
            }
            switch (code % 3) {
            case 0: ziel.CurrentY = y + zh * float(i); break;
            case 1: ziel.CurrentY = y + (hoehe - block) / 2 + zh * float(i); break;
            // Bottom rows count back from the last line, which sits on the box's lower edge.
            default: ziel.CurrentY = y + hoehe - h - zh * float(n - i); break;
            }
        }
        // With a code above 8 the position is never set, so each line prints wherever the target's
        // current position stands.
        ziel.Print(zeile);
    }
    ziel.setFontSize(groesse);
    if (umbruch)
        *umbruch = n + 1;

    if (ausrichtung < 0) {
        // The outline is drawn by relative steps from the top-left corner around the box.
        ziel.LineSchritt(x, y, breite, 0);
        ziel.LineBisSchritt(0, hoehe);
        ziel.LineBisSchritt(-breite, 0);
        ziel.LineBisSchritt(0, -hoehe);
    }
}
