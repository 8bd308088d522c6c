/*
 * Settings-file helpers built on the program's readers and writers: a value reader that passes
 * inilesen no default, a deleter that loads the file as lines, cuts one key line or a whole
 * section and writes the lines back, and a field cutter for delimited text.
 */
#include "library/bibliothekshilfen.h"

#include "core/inidatei.h"
#include "core/textdatei.h"
#include "core/werteformate.h"

#include <QFileInfo>

namespace {

// A line whose first character after removing blanks is '[' opens a section, and so ends the one
// being searched.
bool istAbschnittsanfang(const QString &zeile) { return blanksEntfernen(zeile).startsWith(u'['); }

} // namespace

bool iniwertlesen(const QString &datei, const QString &bereich, const QString &schluessel, QVariant &wert,
                  QString *fehler)
{
    // The program's reader follows the same rules; only the default differs,
    // and none is passed.
    QString text;
    if (!inilesen(datei, bereich, schluessel, text, std::nullopt, fehler))
        return false;
    wert = text;
    return true;
}

bool inieintragloeschen(const QString &datei, const QString &bereich, const std::optional<QVariant> &eintrag,
                        QString *fehler)
{
    if (!QFileInfo::exists(datei))
        return false;
    QStringList zeilen;
    if (!textzeilenLesen(datei, zeilen, fehler))
        return false;

    const qsizetype i = iniabschnittsuchen(zeilen, bereich);
    if (i < 0)
        return false;

    if (eintrag) {
        const QString gesucht = grossschreiben(eintrag->toString());
        qsizetype k = i + 1;
        for (; k < zeilen.size() && !istAbschnittsanfang(zeilen[k]); ++k)
            if (!inikommentar(zeilen[k]) && inischluesselteil(zeilen[k]) == gesucht)
                break;
        // The loop reached the file's end or the next section without a match, so nothing is
        // written.
        if (k == zeilen.size() || istAbschnittsanfang(zeilen[k]))
            return false;
        zeilen.removeAt(k);
    } else {
        qsizetype ende = i + 1;
        while (ende < zeilen.size() && !istAbschnittsanfang(zeilen[ende]))
            ++ende;
        zeilen.remove(i, ende - i);
    }
    return textzeilenSchreiben(datei, zeilen, fehler);
}

// Fields are counted from 1. For "a;b;;c" cut at ";", field 3 is empty and field 4 is "c", because
// mid with -1 takes the rest. Field 5 is "" because no fourth separator exists.
QString feldausschneiden(const QString &text, qint16 nr, const QString &trenner)
{
    if (nr < 1 || trenner.isEmpty())
        return QString();
    qsizetype anfang = 0;
    for (int feld = 1;; ++feld) {
        const qsizetype fund = text.indexOf(trenner, anfang);
        if (feld == nr)
            return text.mid(anfang, fund < 0 ? -1 : fund - anfang);
        if (fund < 0)
            return QString();
        anfang = fund + trenner.size();
    }
}
