/*
 * Reads a received text as CRLF-separated lines to tell an index from a grade book, to name a
 * book's file, and to look up a file's entry in an index. stuecke splits on CRLF and always yields
 * at least one piece, an empty one for empty input.
 */
#include "exchange/androidempfang.h"

#include "core/cp1252.h"
#include "core/dateiname.h"
#include "core/zeileverwuerfeln.h"

#include <QList>
#include <QStringList>

namespace {

QList<QByteArray> stuecke(const QByteArray &text)
{
    QList<QByteArray> teile;
    qsizetype anfang = 0;
    for (;;) {
        const qsizetype ende = text.indexOf("\r\n", anfang);
        if (ende < 0)
            break;
        teile.append(text.mid(anfang, ende - anfang));
        anfang = ende + 2;
    }
    teile.append(text.mid(anfang));
    return teile;
}

} // namespace

// An index needs at least one non-empty line, and each non-empty line needs a '|' after its first
// byte. "a|b\r\n" passes; "|b", or a book line without '|', does not.
bool empfangistindex(const QByteArray &text)
{
    QList<QByteArray> zeilen = stuecke(text);
    if (zeilen.constLast().isEmpty())
        zeilen.removeLast(); // the line end after the last line
    bool eintrag = false;
    for (const QByteArray &zeile : std::as_const(zeilen)) {
        if (zeile.isEmpty())
            continue;
        if (zeile.indexOf('|') < 1)
            return false;
        eintrag = true;
    }
    return eintrag;
}

QString empfangsziel(const QString &importordner, const QByteArray &text, QString *fehler)
{
    const QList<QByteArray> teile = stuecke(text);
    bool okfach = false;
    bool okname = false;
    const QString fach = zeileverwuerfeln(cp1252Dekodieren(teile.value(0)), false, &okfach);
    const QString bezeichnung = zeileverwuerfeln(cp1252Dekodieren(teile.value(8)), false, &okname);
    if (!okfach || !okname || fach.isEmpty() || bezeichnung.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Das empfangene Notenbuch ist beschädigt: Fach oder Bezeichnung fehlen.");
        return QString();
    }
    return buchdateipfad(importordner, bezeichnung, fach, QStringLiteral(".dat"), fehler);
}

// Finds the first index line whose part before '|' equals the file name with or without ".dat",
// and returns the field after that '|'. Returns "---" when no line matches.
QString filedatumgeben(const QString &index, const QString &dateiname)
{
    const QString ohneendung =
        dateiname.endsWith(QStringLiteral(".dat")) ? dateiname.chopped(4) : dateiname;
    for (const QString &zeile : index.split(QStringLiteral("\r\n"))) {
        const QString name = zeile.section(u'|', 0, 0);
        if (zeile.contains(u'|') && (name == ohneendung || name == ohneendung + QStringLiteral(".dat")))
            return zeile.section(u'|', 1, 1);
    }
    return QStringLiteral("---");
}
