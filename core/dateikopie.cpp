#include "core/dateikopie.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool scheitern(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
    return false;
}

} // namespace

bool dateikopieren(const QString &quelle, const QString &ziel, QString *fehler)
{
    const QFileInfo quellinfo(quelle);
    if (!quellinfo.isFile())
        return scheitern(fehler, QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(quelle));
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        return scheitern(fehler,
                         QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(quelle, ein.errorString()));
    const QByteArray inhalt = ein.readAll();
    if (ein.error() != QFileDevice::NoError)
        return scheitern(fehler,
                         QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(quelle, ein.errorString()));
    ein.close();
    const QDateTime geaendert = quellinfo.lastModified();

    QSaveFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly) || aus.write(inhalt) != inhalt.size() || !aus.commit())
        return scheitern(fehler,
                         QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(ziel, aus.errorString()));

    QFile kopie(ziel);
    if (!kopie.open(QIODevice::ReadWrite) || kopie.readAll() != inhalt)
        return scheitern(fehler, QStringLiteral("Die Kopie \"%1\" stimmt nicht mit dem Original überein.").arg(ziel));
    // As a copy of the book it keeps the book's date; without it the copy still counts.
    kopie.setFileTime(geaendert, QFileDevice::FileModificationTime);
    return true;
}
