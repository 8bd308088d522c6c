/*
 * Typed-input filters: the comma-number filter judges only the character left of the cursor, while
 * the file-name filters strip their listed characters anywhere in the text.
 */
#include "core/eingabefilter.h"

#include "core/hilfsroutinen.h"

namespace {

Gefiltert zeichenlisteentfernen(const QString &text, int cursor, const QString &liste)
{
    Gefiltert g{text, cursor, 0};
    for (QChar z : liste) {
        if (g.text.contains(z)) {
            g.text = zeichenentfernen(g.text, QString(z), &g.beeps);
            // The cursor steps back once per listed character found, however often that character
            // occurs, and is then clamped into the shortened text.
            --g.cursor;
        }
    }
    if (g.cursor < 0)
        g.cursor = 0;
    if (g.cursor > g.text.size())
        g.cursor = int(g.text.size());
    return g;
}

} // namespace

Gefiltert kommazahlfiltern(const QString &text, int cursor)
{
    Gefiltert g{text, cursor, 0};
    if (cursor <= 0 || cursor > text.size())
        return g;
    const QChar c = text[cursor - 1];
    // A typed comma is refused once the text holds two, so only a single comma survives; any other
    // character but a digit is refused.
    const bool abgelehnt = c == u',' ? text.count(u',') >= 2 : !(c >= u'0' && c <= u'9');
    if (abgelehnt) {
        g.text = text.left(cursor - 1) + text.mid(cursor);
        g.cursor = cursor - 1;
    }
    return g;
}

Gefiltert dateinamefiltern(const QString &text, int cursor)
{
    return zeichenlisteentfernen(text, cursor, QStringLiteral(".,/\\:*?<>\""));
}

Gefiltert dateinameklammerfiltern(const QString &text, int cursor)
{
    return zeichenlisteentfernen(text, cursor, QStringLiteral("().,/\\:*?<>\""));
}
