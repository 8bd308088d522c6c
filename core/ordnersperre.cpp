#include "core/ordnersperre.h"

#include "core/meldung.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace {

using Stand = Ordnersperre::Stand;

// Two names: where the data folder is the program folder, each lock keeps its own file.
QString dateiname(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("kestro.lock") : QStringLiteral("kestro-daten.lock");
}

QString verzeichnis(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("Programmverzeichnis")
                                                : QStringLiteral("Datenverzeichnis");
}

// At the start no window is up yet: the boxes stand in the middle of the screen.
Lage lage(Sperranlass anlass) { return anlass == Sperranlass::Start ? Lage::Bildschirmmitte : Lage::UeberBesitzer; }

Ordnersperre besetzt(Sperrort ort, const QString &ordner, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString folge = anlass == Sperranlass::Start
                              ? QStringLiteral("Bitte arbeiten Sie dort weiter. Ein zweites Kestro würde dieselben "
                                               "Bücher bearbeiten und wird deshalb beendet.")
                              : QStringLiteral("Zwei Kestro würden dieselben Bücher bearbeiten.\r\nDas bisherige "
                                               "Datenverzeichnis bleibt deshalb eingestellt.");
    melden(QStringLiteral("Kestro ist mit diesem ") + verzeichnis(ort) + QStringLiteral(" bereits geöffnet:\r\n")
               + QDir::toNativeSeparators(ordner) + QStringLiteral("\r\n") + folge,
           meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, lage(anlass)), QStringLiteral("Hinweis"));
    return {Stand::Besetzt, nullptr};
}

// A lock made on another computer: its copy may run there still, or may have
// gone with a crash or a stick pulled out. Only the teacher can tell.
bool uebernehmen(Sperrort ort, const QString &ordner, const QString &pfad, const QString &rechner,
                 Sperranlass anlass, const Sperrmeldung &melden)
{
    const bool start = anlass == Sperranlass::Start;
    const QString seit = QFileInfo(pfad).lastModified().toString(QStringLiteral("dd.MM.yyyy, hh:mm 'Uhr'"));
    const QString handlung = start ? QStringLiteral("Trotzdem zu starten")
                                   : QStringLiteral("Dieses Datenverzeichnis trotzdem zu verwenden");
    const QString frage = start ? QStringLiteral("Kestro trotzdem starten?")
                                : QStringLiteral("Dieses Datenverzeichnis trotzdem verwenden?");
    const QString text = QStringLiteral("Kestro ist auf dem Computer \"") + rechner + QStringLiteral("\" seit ") + seit
                         + QStringLiteral("\r\nmit diesem ") + verzeichnis(ort) + QStringLiteral(" geöffnet:\r\n")
                         + QDir::toNativeSeparators(ordner) + QStringLiteral("\r\nDie Sperre steht in der Datei:\r\n")
                         + QDir::toNativeSeparators(pfad) + QStringLiteral("\r\n\r\n") + handlung
                         + QStringLiteral(" ist nur dann sicher,\r\nwenn auf \"") + rechner
                         + QStringLiteral("\" kein Kestro mehr läuft, etwa nach einem Absturz oder\r\n"
                                          "wenn der USB-Stick im laufenden Betrieb abgezogen wurde.\r\n"
                                          "Sonst würden zwei Kestro dieselben Bücher bearbeiten.\r\n\r\n")
                         + frage;
    return melden(text, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, lage(anlass)),
                  QStringLiteral("Sicherheitsabfrage"))
           == antwort::Ja;
}

std::unique_ptr<QLockFile> &datenordnersperre()
{
    static std::unique_ptr<QLockFile> sperre;
    return sperre;
}

} // namespace

Ordnersperre ordnersperren(Sperrort ort, const QString &ordner, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString pfad = ordner + dateiname(ort);
    auto datei = std::make_unique<QLockFile>(pfad);
    // Held for hours: only a holder that is gone makes it stale, never its age.
    datei->setStaleLockTime(0);
    for (;;) {
        if (datei->tryLock(0))
            return {Stand::Neu, std::move(datei)};
        if (datei->error() != QLockFile::LockFailedError)
            return {Stand::Ungeschuetzt, nullptr};
        qint64 pid = 0;
        QString rechner;
        if (!datei->getLockInfo(&pid, &rechner, nullptr)) {
            const QFileInfo da(pfad);
            if (!da.exists() && !da.isSymLink())
                continue; // released meanwhile
            // Something in the lock's place that no lock file can replace.
            if (!da.isFile())
                return {Stand::Ungeschuetzt, nullptr};
            // A holder still writing its lock, or one this copy may not read.
            return besetzt(ort, ordner, anlass, melden);
        }
        // The holder's computer as the lock file names it (empty in old ones: this computer).
        const bool hier = rechner.isEmpty() || rechner == QSysInfo::machineHostName();
        if (hier && pid == QCoreApplication::applicationPid())
            return {Stand::Schongehalten, nullptr};
        // On this computer a holder that is gone was taken over above: this one runs.
        if (hier)
            return besetzt(ort, ordner, anlass, melden);
        if (!uebernehmen(ort, ordner, pfad, rechner, anlass, melden))
            return {Stand::Besetzt, nullptr};
        // A holder whose lock the file system still keeps (a network share) runs after all.
        if (!datei->removeStaleLockFile() && QFileInfo::exists(pfad))
            return besetzt(ort, ordner, anlass, melden);
    }
}

void datenordnersperrehalten(Ordnersperre sperre)
{
    if (sperre.stand != Stand::Schongehalten)
        datenordnersperre() = std::move(sperre.datei);
}
