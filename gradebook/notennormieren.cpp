/*
 * Normalises one pasted grade after blanksEntfernen: empty stays empty, single digits are padded,
 * two-character numbers are checked against the book's range, and anything else becomes two
 * blanks.
 */
#include "gradebook/notennormieren.h"

#include "core/werteformate.h"

namespace {

bool ziffer(QChar z) { return z >= u'0' && z <= u'9'; }
bool vorzeichen(QChar z) { return z == u'+' || z == u'-'; }

} // namespace

QString notennormieren(const QString &roh, bool kurs)
{
    const QString text = blanksEntfernen(roh);
    const QString leer2 = QStringLiteral("  ");
    if (text.isEmpty())
        return {};
    if (text.size() == 1) {
        if (!ziffer(text[0]))
            return leer2;
        const int d = text[0].digitValue();
        // Course points get a leading zero ("7" → "07"); class grades 1 to 6 get a trailing blank
        // ("4" → "4 ").
        if (kurs)
            return u'0' + text;
        return d >= 1 && d <= 6 ? text + u' ' : leer2;
    }
    if (text.size() > 2)
        return leer2;

    // Two characters: a number is two digits or a digit with a sign before or after it.
    const QChar a = text[0];
    const QChar b = text[1];
    const bool zweiZiffern = ziffer(a) && ziffer(b);
    const bool vorn = vorzeichen(a) && ziffer(b);
    const bool hinten = ziffer(a) && vorzeichen(b);
    if (!zweiZiffern && !vorn && !hinten)
        return leer2;

    if (kurs) {
        int wert = zweiZiffern ? text.toInt() : (vorn ? b.digitValue() : a.digitValue());
        // The sign counts in the range test: "-3" is −3 and becomes two blanks, while "3+" and
        // "12" stay as typed.
        if ((vorn && a == u'-') || (hinten && b == u'-'))
            wert = -wert;
        return wert >= 0 && wert <= 15 ? text : leer2;
    }
    if (zweiZiffern)
        return {};
    const QChar d = vorn ? b : a;
    const int wert = d.digitValue();
    // A class digit outside 1 to 6 gives one blank.
    if (wert < 1 || wert > 6)
        return QStringLiteral(" ");
    // Class grades keep a plus before and a minus after the digit: "-3" → "3-", "3+" → "+3".
    if (vorn)
        return a == u'+' ? text : QString(d) + u'-';
    return b == u'+' ? u'+' + QString(d) : text;
}
