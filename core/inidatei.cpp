#include "core/inidatei.h"

#include "core/textdatei.h"
#include "core/werteformate.h"

#include <QFileInfo>

QString iniabschnittszeile(QString bereich)
{
    if (!bereich.startsWith(u'['))
        bereich.prepend(u'[');
    if (!bereich.endsWith(u']'))
        bereich.append(u']');
    return bereich;
}

qsizetype iniabschnittsuchen(const QStringList &zeilen, const QString &bereich)
{
    const QString abschnitt = grossschreiben(iniabschnittszeile(bereich));
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (!inikommentar(zeilen[i]) && grossschreiben(zeilen[i]) == abschnitt)
            return i;
    return -1;
}

QString inischluesselteil(const QString &zeile)
{
    const qsizetype gleich = zeile.indexOf(u'=');
    return grossschreiben(blanksEntfernen(gleich < 0 ? zeile : zeile.left(gleich)));
}

bool inikommentar(const QString &zeile) { return blanksEntfernen(zeile).startsWith(u';'); }

QString iniwertText(const QVariant &wert)
{
    switch (wert.typeId()) {
    case QMetaType::Bool: return wahrheitText(wert.toBool());
    case QMetaType::Double: return zahlText(wert.toDouble());
    case QMetaType::Float: return zahlText(wert.toFloat());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return zahlText(wert.toLongLong());
    case QMetaType::QDate: return datumText(wert.toDate());
    case QMetaType::QDateTime: return datumText(wert.toDateTime());
    default: return wert.toString();
    }
}

bool inilesen(const QString &datei, const QString &bereich, const QString &schluessel, QString &wert,
              const std::optional<QString> &standard, QString *fehler)
{
    const QString gesucht = grossschreiben(schluessel);
    if (!QFileInfo::exists(datei))
        return false;
    QStringList zeilen;
    if (!textzeilenLesen(datei, zeilen, fehler, {-1, hoechstIniGroesse}))
        return false;

    qsizetype i = iniabschnittsuchen(zeilen, bereich);
    if (i < 0)
        return false;

    for (++i; i < zeilen.size(); ++i) {
        const QString &z = zeilen[i];
        if (blanksEntfernen(z).startsWith(u'['))
            break;
        if (inikommentar(z) || inischluesselteil(z) != gesucht)
            continue;
        const qsizetype gleich = z.indexOf(u'=');
        if (gleich < 0) {
            wert = QString();
        } else {
            const qsizetype zweites = z.indexOf(u'=', gleich + 1);
            wert = blanksEntfernen(zweites < 0 ? z.mid(gleich + 1) : z.mid(gleich + 1, zweites - gleich - 1));
        }
        return true;
    }
    if (standard)
        wert = *standard;
    return false;
}

namespace {

// One key set or removed in the lines of a settings file that exists.
void inizeilesetzen(QStringList &zeilen, const QString &bereich, const QString &schluessel, const QString &text)
{
    const QString abschnittszeile = iniabschnittszeile(bereich);
    const QString abschnitt = grossschreiben(abschnittszeile);
    const QString gesucht = grossschreiben(schluessel);

    qsizetype abschnittsnr = -1, schluesselnr = -1;
    bool imAbschnitt = false;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString &z = zeilen[i];
        if (z.startsWith(u';'))
            continue;
        if (z.startsWith(u'['))
            imAbschnitt = false;
        if (grossschreiben(z) == abschnitt) {
            imAbschnitt = true;
            abschnittsnr = i;
            continue;
        }
        if (!imAbschnitt)
            continue;
        const qsizetype gleich = z.indexOf(u'=');
        if (gleich >= 2 && grossschreiben(blanksEntfernen(z.left(gleich))) == gesucht)
            schluesselnr = i;
    }

    if (!text.isEmpty()) {
        if (abschnittsnr < 0) {
            zeilen << QString() << abschnittszeile << schluessel + QStringLiteral(" = ") + text;
        } else if (schluesselnr < 0) {
            zeilen.insert(abschnittsnr + 1, schluessel + QStringLiteral(" = ") + text);
        } else {
            // Keep the key as the file spells and indents it.
            QString vorn = zeilen[schluesselnr].left(zeilen[schluesselnr].indexOf(u'='));
            while (vorn.endsWith(u' '))
                vorn.chop(1);
            zeilen[schluesselnr] = vorn + QStringLiteral(" = ") + text;
        }
    } else if (schluesselnr >= 0) {
        zeilen.removeAt(schluesselnr);
    }
}

} // namespace

bool inischreiben(const QString &datei, const QString &bereich, const QString &schluessel, const QVariant &wert,
                  QString *fehler)
{
    return inischreiben(datei, {{bereich, schluessel, wert}}, fehler);
}

bool inischreiben(const QString &datei, const QList<Inieintrag> &eintraege, QString *fehler)
{
    QStringList zeilen;
    qsizetype erster = 0;
    if (!QFileInfo::exists(datei)) {
        if (eintraege.isEmpty())
            return true;
        const Inieintrag &e = eintraege.first();
        const QString text = iniwertText(e.wert);
        zeilen = text.isEmpty() ? QStringList{QString()}
                                : QStringList{iniabschnittszeile(e.bereich), e.schluessel + QStringLiteral(" = ") + text,
                                              QString()};
        erster = 1;
    } else if (!textzeilenLesen(datei, zeilen, fehler, {-1, hoechstIniGroesse})) {
        return false;
    }
    for (qsizetype i = erster; i < eintraege.size(); ++i)
        inizeilesetzen(zeilen, eintraege[i].bereich, eintraege[i].schluessel, iniwertText(eintraege[i].wert));
    return textzeilenSchreiben(datei, zeilen, fehler);
}
