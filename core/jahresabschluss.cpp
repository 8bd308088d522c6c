#include "core/jahresabschluss.h"

#include "core/dateiersetzen.h"
#include "core/dateikopie.h"
#include "core/hilfsroutinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString schuljahrordnername(const QDate &heute)
{
    const int jahr = heute.year() % 100;
    // In a year ending in 00 the school year began in one ending in 99.
    const int vorjahr = (jahr + 99) % 100;
    return QStringLiteral("SJ%1_%2").arg(vorjahr, 2, 10, QLatin1Char('0')).arg(jahr, 2, 10, QLatin1Char('0'));
}

QString sicherungsordner(const QString &ort, const QDate &heute)
{
    return backslashergaenzen(ort) + schuljahrordnername(heute);
}

QStringList dateiliste(const QString &ordner, const QString &muster)
{
    if (ordner.isEmpty())
        return {};
    return QDir(ordner).entryList({muster}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

QString verknuepfungImWeg(const QString &quellordner, const QString &name, const QString &zielordner)
{
    for (const QString &pfad : {QDir(quellordner).filePath(name), QDir(zielordner).filePath(name)})
        if (istverknuepfung(pfad))
            return verknuepfungsmeldung(pfad);
    return QString();
}

bool dieselbeDatei(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

Ordneranlage sicherungsordnerAnlegen(const QString &ordner)
{
    if (istverknuepfung(ordner))
        return Ordneranlage::Verknuepfung;
    if (QDir().mkdir(ordner))
        return Ordneranlage::Angelegt;
    if (istverknuepfung(ordner))
        return Ordneranlage::Verknuepfung;
    return QFileInfo(ordner).isDir() ? Ordneranlage::Vorhanden : Ordneranlage::Fehlgeschlagen;
}

Verschiebung dateiverschieben(const QString &quellordner, const QString &name, const QString &zielordner,
                              QString *fehler)
{
    const QString quelle = QDir(quellordner).filePath(name);
    const QString ziel = QDir(zielordner).filePath(name);
    const QString verknuepfung = verknuepfungImWeg(quellordner, name, zielordner);
    if (!verknuepfung.isEmpty()) {
        if (fehler)
            *fehler = verknuepfung;
        return Verschiebung::Verknuepfung;
    }
    // Copying a file onto itself and then deleting it would lose it. The
    // paths may differ (a second mount, a link on the way): only the file
    // system can tell.
    const auto dieselbe = [&] {
        if (!dieselbeDatei(quelle, ziel))
            return false;
        if (fehler)
            *fehler = QStringLiteral("Quelle und Ziel sind dieselbe Datei: \"%1\".").arg(quelle);
        return true;
    };
    if (dieselbe())
        return Verschiebung::NichtKopiert;
    if (!dateikopieren(quelle, ziel, fehler))
        return Verschiebung::NichtKopiert;
    // The book goes only when, right now, its backup is another file with the
    // same bytes: what the copy checked may since have changed under it.
    if (dieselbe())
        return Verschiebung::NichtKopiert;
    QByteArray buch, sicherung;
    if (!buchdateilesen(quelle, buch, fehler) || !buchdateilesen(ziel, sicherung, fehler))
        return Verschiebung::NichtKopiert;
    if (buch != sicherung) {
        if (fehler)
            *fehler = QStringLiteral("Die Kopie \"%1\" stimmt nicht mit dem Original überein.").arg(ziel);
        return Verschiebung::NichtKopiert;
    }
    QFile original(quelle);
    if (!original.remove()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2").arg(quelle, original.errorString());
        return Verschiebung::NichtGeloescht;
    }
    return Verschiebung::Verschoben;
}
