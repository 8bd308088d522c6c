/*
 * Checks that texts and book names fit Windows-1252, the encoding of book files, and builds the
 * German message naming the first character that does not. The name check also requires that a
 * book path can be built from the name and subject.
 */
#include "core/buchtext.h"

#include "core/cp1252.h"
#include "core/dateiname.h"

#include <QList>

QString nichtspeicherbaresZeichen(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cp1252Code(text[i]) >= 0)
            continue;
        // A refused high surrogate followed by its low half comes back as both, so the message
        // shows the whole character.
        const bool paar = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.mid(i, paar ? 2 : 1);
    }
    return QString();
}

QString zeichenmeldung(const QString &zeichen)
{
    // The code of the first code point, 0 for an empty text, written with at least four hex
    // digits, as in U+0142.
    const char32_t code = zeichen.isEmpty() ? 0 : zeichen.toUcs4().value(0);
    return QStringLiteral("Das Zeichen \"%1\" (U+%2) kann in Notenbüchern und Korrekturbüchern nicht gespeichert "
                          "werden.\r\nBitte ersetzen Sie es durch ein anderes Zeichen.")
        .arg(zeichen, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

bool buchtextZulaessig(const QString &text, QString *meldung)
{
    const QString zeichen = nichtspeicherbaresZeichen(text);
    if (zeichen.isEmpty())
        return true;
    if (meldung)
        *meldung = zeichenmeldung(zeichen);
    return false;
}

bool buchnameZulaessig(const QString &bezeichnung, const QString &fach, QString *meldung)
{
    if (!buchtextZulaessig(bezeichnung, meldung) || !buchtextZulaessig(fach, meldung))
        return false;
    // Every file of the book has a four-character ending (".dat", ".ueb", ".k00").
    return !buchdateipfad(QStringLiteral("."), bezeichnung, fach, QStringLiteral(".k00"), meldung).isEmpty();
}
