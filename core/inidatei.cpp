#include "core/inidatei.h"

#include "core/textdatei.h"
#include "core/werteformate.h"

#include <QFileInfo>
#include <QHash>

#include <vector>

QString iniabschnittszeile(QString bereich)
{
    if (!bereich.startsWith(u'['))
        bereich.prepend(u'[');
    if (!bereich.endsWith(u']'))
        bereich.append(u']');
    return bereich;
}

qsizetype iniabschnittsuchen(const QStringList &zeilen, const QString &bereich, qsizetype ab)
{
    const QString abschnitt = grossschreiben(iniabschnittszeile(bereich));
    for (qsizetype i = ab; i < zeilen.size(); ++i)
        if (!inikommentar(zeilen[i]) && grossschreiben(zeilen[i]) == abschnitt)
            return i;
    return -1;
}

qsizetype inischluesselsuchen(const QStringList &zeilen, qsizetype nach, const QString &schluessel)
{
    const QString gesucht = grossschreiben(schluessel);
    for (qsizetype i = nach + 1; i < zeilen.size(); ++i) {
        const QString &z = zeilen[i];
        if (blanksEntfernen(z).startsWith(u'['))
            break;
        if (!inikommentar(z) && inischluesselteil(z) == gesucht)
            return i;
    }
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

namespace {

// The value of a key's line: the text after the first "=", up to a second
// one, without the blanks around it.
QString iniwertteil(const QString &zeile)
{
    const qsizetype gleich = zeile.indexOf(u'=');
    if (gleich < 0)
        return QString();
    const qsizetype zweites = zeile.indexOf(u'=', gleich + 1);
    return blanksEntfernen(zweites < 0 ? zeile.mid(gleich + 1) : zeile.mid(gleich + 1, zweites - gleich - 1));
}

} // namespace

bool inilesen(const QString &datei, const QString &bereich, const QString &schluessel, QString &wert,
              const std::optional<QString> &standard, QString *fehler)
{
    if (!QFileInfo::exists(datei))
        return false;
    QStringList zeilen;
    if (!textzeilenLesen(datei, zeilen, fehler, {-1, hoechstIniGroesse}))
        return false;

    const qsizetype abschnitt = iniabschnittsuchen(zeilen, bereich);
    if (abschnitt < 0)
        return false;
    const qsizetype i = inischluesselsuchen(zeilen, abschnitt, schluessel);
    if (i >= 0) {
        wert = iniwertteil(zeilen[i]);
        return true;
    }
    if (standard)
        wert = *standard;
    return false;
}

QStringList inireihelesen(const QString &datei, const QString &bereich, const QString &praefix, QString *fehler)
{
    QStringList zeilen;
    if (!QFileInfo::exists(datei) || !textzeilenLesen(datei, zeilen, fehler, {-1, hoechstIniGroesse}))
        return {};
    const qsizetype abschnitt = iniabschnittsuchen(zeilen, bereich);
    if (abschnitt < 0)
        return {};
    // The section's keys in one pass, each as the reader takes it: its first line.
    QHash<QString, QString> werte;
    for (qsizetype i = abschnitt + 1; i < zeilen.size() && !blanksEntfernen(zeilen[i]).startsWith(u'['); ++i)
        if (const QString k = inischluesselteil(zeilen[i]); !inikommentar(zeilen[i]) && !werte.contains(k))
            werte.insert(k, iniwertteil(zeilen[i]));
    QStringList reihe;
    const QString kopf = grossschreiben(praefix);
    for (auto w = werte.constFind(kopf + u'0'); w != werte.cend(); w = werte.constFind(kopf + QString::number(reihe.size())))
        reihe << *w;
    return reihe;
}

namespace {

// One key set or removed in the lines of a settings file that exists. The
// line set is the one the reader reads: the first of the key in the first
// section of the name. A removal takes every copy of the key, also in a
// repeated section, so that no older copy is read in its place.
void inizeilesetzen(QStringList &zeilen, const QString &bereich, const QString &schluessel, const QString &text)
{
    const qsizetype abschnitt = iniabschnittsuchen(zeilen, bereich);
    if (text.isEmpty()) {
        std::vector<bool> weg(size_t(zeilen.size()));
        for (qsizetype s = abschnitt; s >= 0; s = iniabschnittsuchen(zeilen, bereich, s + 1))
            for (qsizetype k = inischluesselsuchen(zeilen, s, schluessel); k >= 0;
                 k = inischluesselsuchen(zeilen, k, schluessel))
                weg[size_t(k)] = true;
        QStringList bleiben;
        bleiben.reserve(zeilen.size());
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            if (!weg[size_t(i)])
                bleiben << zeilen[i];
        zeilen = std::move(bleiben);
        return;
    }
    const QString zeile = schluessel + QStringLiteral(" = ") + text;
    if (abschnitt < 0) {
        zeilen << QString() << iniabschnittszeile(bereich) << zeile;
        return;
    }
    const qsizetype k = inischluesselsuchen(zeilen, abschnitt, schluessel);
    // A key line whose "=" stands before its third character is not taken
    // over: the new line goes right after the section line, ahead of it.
    if (k < 0 || zeilen[k].indexOf(u'=') < 2) {
        zeilen.insert(abschnitt + 1, zeile);
        return;
    }
    // Keep the key as the file spells and indents it.
    QString vorn = zeilen[k].left(zeilen[k].indexOf(u'='));
    while (vorn.endsWith(u' '))
        vorn.chop(1);
    zeilen[k] = vorn + QStringLiteral(" = ") + text;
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
