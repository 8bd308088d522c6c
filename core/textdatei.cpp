#include "core/textdatei.h"

#include "core/cp1252.h"

#include <QFile>
#include <QSaveFile>

bool textzeilenLesen(const QString &pfad, QStringList &zeilen, QString *fehler)
{
    zeilen.clear();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, datei.errorString());
        return false;
    }
    const QByteArray inhalt = datei.readAll();
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        const qsizetype weiter = ende < 0 ? inhalt.size() : ende + 1;
        if (ende < 0)
            ende = inhalt.size();
        qsizetype laenge = ende - anfang;
        if (laenge > 0 && inhalt[anfang + laenge - 1] == '\r')
            --laenge;
        zeilen.append(cp1252Dekodieren(inhalt.mid(anfang, laenge)));
        anfang = weiter;
    }
    return true;
}

bool textzeilenSchreiben(const QString &pfad, const QStringList &zeilen, QString *fehler)
{
    QByteArray inhalt;
    qsizetype groesse = 0;
    for (const QString &z : zeilen)
        groesse += z.size() + 2;
    inhalt.reserve(groesse);
    for (const QString &z : zeilen) {
        inhalt += cp1252Kodieren(z);
        inhalt += "\r\n";
    }
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(pfad, datei.errorString());
        return false;
    }
    return true;
}
