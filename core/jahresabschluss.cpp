/*
 * Names the school-year backup folder, lists the book files of a folder and moves one file into
 * the backup without following symbolic links or deleting a file the copy may have reached. Every
 * identity check goes through dateikennung, which asks lstat unless a replacement source was set
 * through the function-local static that dateikennungsquellesetzen fills. dateiverschieben first
 * refuses links and identical paths, then notes the source identity, copies, compares the identity
 * again and removes the original only when nothing changed.
 */
#include "core/jahresabschluss.h"

#include "core/dateiersetzen.h"
#include "core/dateikopie.h"
#include "core/hilfsroutinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>

QString schuljahrordnername(const QDate &heute)
{
    // For 2026, jahr is 26 and vorjahr 25, giving "SJ25_26"; 2009 gives "SJ08_09" through the
    // two-digit zero padding.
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
    // An empty QDir path would mean the current directory, so an unset folder lists nothing
    // instead.
    if (ordner.isEmpty())
        return {};
    return QDir(ordner).entryList({muster}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

QString verknuepfungImWeg(const QString &quellordner, const QString &name, const QString &zielordner)
{
    // The source path is checked before the target path; the first link found supplies the
    // message.
    for (const QString &pfad : {QDir(quellordner).filePath(name), QDir(zielordner).filePath(name)})
        if (istverknuepfung(pfad))
            return verknuepfungsmeldung(pfad);
    return QString();
}

namespace {

std::function<Dateikennung(const QString &)> &kennungsquelle()
{
    // Empty until a source is set, so dateikennung uses the file system; one instance is shared by
    // every caller in the process.
    static std::function<Dateikennung(const QString &)> quelle;
    return quelle;
}

void melden(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
}

} // namespace

Dateikennung systemdateikennung(const QString &pfad)
{
    struct stat st {};
    // lstat takes the entry itself, so a link yields its own identity; an empty path or a failed
    // call gives gueltig false.
    if (pfad.isEmpty() || ::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {};
    // Seconds and nanoseconds merge into one count: 2 s and 5 ns become 2000000005.
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

Dateikennung dateikennung(const QString &pfad)
{
    return kennungsquelle() ? kennungsquelle()(pfad) : systemdateikennung(pfad);
}

void dateikennungsquellesetzen(std::function<Dateikennung(const QString &)> quelle)
{
    kennungsquelle() = std::move(quelle);
}

bool dieselbeDatei(const QString &a, const QString &b)
{
    const Dateikennung ka = dateikennung(a), kb = dateikennung(b);
    // Only device and inode count, so two paths to one file match even while its size or times
    // change.
    return ka.gueltig && kb.gueltig && ka.geraet == kb.geraet && ka.knoten == kb.knoten;
}

bool derselbeOrdner(const QString &ordner, const QString &daten)
{
    // The XXXXXX part makes the probe name unique. A folder where nothing can be created falls
    // back to comparing device and inode.
    QTemporaryFile probe(QDir(ordner).filePath(QStringLiteral(".kestro-probe-XXXXXX")));
    if (!probe.open())
        return dieselbeDatei(ordner, daten);
    // Seeing the probe's name in daten proves one folder even through a mount with a device of its
    // own.
    const bool gesehen = dateikennung(QDir(daten).filePath(QFileInfo(probe.fileName()).fileName())).gueltig;
    probe.remove();
    return gesehen;
}

Ordneranlage sicherungsordnerAnlegen(const QString &ordner, QString *grund)
{
    if (istverknuepfung(ordner))
        return Ordneranlage::Verknuepfung;
    if (::mkdir(QFile::encodeName(ordner).constData(), 0777) == 0)
        return Ordneranlage::Angelegt;
    // errno is saved at once, because the checks that follow may overwrite it before it is
    // reported.
    const int nummer = errno;
    // Checked again because a link may have appeared between the first check and mkdir.
    if (istverknuepfung(ordner))
        return Ordneranlage::Verknuepfung;
    if (QFileInfo(ordner).isDir())
        return Ordneranlage::Vorhanden;
    melden(grund, systemfehlerText(nummer));
    return Ordneranlage::Fehlgeschlagen;
}

Verschiebung dateiverschieben(const QString &quellordner, const QString &name, const QString &zielordner,
                              QString *fehler)
{
    const QString quelle = QDir(quellordner).filePath(name);
    const QString ziel = QDir(zielordner).filePath(name);
    const QString verknuepfung = verknuepfungImWeg(quellordner, name, zielordner);
    if (!verknuepfung.isEmpty()) {
        melden(fehler, verknuepfung);
        return Verschiebung::Verknuepfung;
    }
    // Copying a file onto itself and then deleting it would lose it.
    if (dieselbeDatei(quelle, ziel)) {
        melden(fehler, QStringLiteral("Quelle und Ziel sind dieselbe Datei: \"%1\".").arg(quelle));
        return Verschiebung::NichtKopiert;
    }
    // A second view of the data folder (a FUSE or network mount) shows a
    // device of its own, so the copy may have replaced the book itself. The
    // book goes only when the file at its path is still the one noted before
    // the copy: then its bytes are those the copy was read back against.
    const Dateikennung vorher = dateikennung(quelle);
    if (!dateikopieren(quelle, ziel, fehler))
        return Verschiebung::NichtKopiert;
    // The defaulted comparison covers all six fields, so a changed size or time also blocks
    // deletion, as does an identity that could not be taken before the copy.
    if (!vorher.gueltig || dateikennung(quelle) != vorher) {
        melden(fehler, QStringLiteral("Die Datei \"%1\" ist nach dem Kopieren nicht mehr dieselbe wie davor: Die "
                                      "Sicherung führt vielleicht auf einem zweiten Weg ins Datenverzeichnis, oder die "
                                      "Datei wurde inzwischen geändert. Sie wird nicht gelöscht.")
                           .arg(quelle));
        return Verschiebung::NichtKopiert;
    }
    QFile original(quelle);
    // The copy stays complete in the backup; only the original remains as well.
    if (!original.remove()) {
        melden(fehler,
               QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2").arg(quelle, original.errorString()));
        return Verschiebung::NichtGeloescht;
    }
    return Verschiebung::Verschoben;
}
