#include "core/dateikopie.h"

#include "core/dateiersetzen.h"
#include "core/textdatei.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool scheitern(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
    return false;
}

} // namespace

QString verknuepfungsmeldung(const QString &pfad)
{
    return QStringLiteral("\"%1\" ist eine Verknüpfung auf eine andere Stelle.\r\nKestro folgt ihr nicht und lässt sie, "
                          "wie sie ist.")
        .arg(pfad);
}

bool buchdateilesen(const QString &pfad, QByteArray &inhalt, QString *fehler)
{
    inhalt.clear();
    QFile ein;
    QString grund;
    bool fehlt = false;
    if (!lesendoeffnen(ein, pfad, &grund, &fehlt))
        return scheitern(fehler, fehlt ? QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(pfad)
                                       : QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, grund));
    // No book comes near the limit: a larger file is not read at all.
    const QString zugross = QStringLiteral("Die Datei \"%1\" ist zu groß für ein Notenbuch oder Korrekturbuch.").arg(pfad);
    if (ein.size() > hoechstBuchdateigroesse)
        return scheitern(fehler, zugross);
    inhalt = ein.read(hoechstBuchdateigroesse + 1);
    if (ein.error() != QFileDevice::NoError) {
        inhalt.clear();
        return scheitern(fehler,
                         QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, ein.errorString()));
    }
    if (inhalt.size() > hoechstBuchdateigroesse) {
        inhalt.clear();
        return scheitern(fehler, zugross);
    }
    return true;
}

int kopierechte(const QString &pfad)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return -1;
    // Under an access list the mode's group bits are its mask, not what the group may.
    return gewaehrterechte(st.st_mode, zugriffsliste(pfad)) & 0777;
}

int uebernahmerechte(const QString &ziel, int quellrechte)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(ziel).constData(), &st) == 0 && S_ISREG(st.st_mode) ? -1 : quellrechte;
}

bool dateikopieren(const QString &quelle, const QString &ziel, QString *fehler)
{
    QByteArray inhalt;
    if (!buchdateilesen(quelle, inhalt, fehler))
        return false;
    // As a copy of the book it keeps the book's date and who may read it.
    return kopieschreiben(ziel, inhalt, QFileInfo(quelle).lastModified(), fehler, kopierechte(quelle));
}

bool kopieschreiben(const QString &ziel, const QByteArray &inhalt, const QDateTime &geaendert, QString *fehler,
                    int rechte)
{
    if (istverknuepfung(ziel))
        return scheitern(fehler, verknuepfungsmeldung(ziel));
    if (!dateienersetzen({{ziel, inhalt, geaendert, rechte}}, fehler))
        return false;

    // The check reads the file that now stands in the folder, never through a link.
    QFile kopie(ziel);
    if (istverknuepfung(ziel) || !kopie.open(QIODevice::ReadOnly) || kopie.read(inhalt.size() + 1) != inhalt)
        return scheitern(fehler, QStringLiteral("Die Kopie \"%1\" stimmt nicht mit dem Original überein.").arg(ziel));
    return true;
}
