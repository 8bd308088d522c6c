/*
 * Installs on a connected handheld in steps, each copying one cabinet from a folder on the PC to
 * the device and opening it there. setupausfuehren reads the file first, then connects, writes it
 * under a fixed name in the program folder and starts the device's browser on it. Every failure
 * reports through the Setupumgebung and returns false.
 */
#include "settings/handheldinstallation.h"

#include "platform/handheld.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <memory>

namespace {

const QString browser = QStringLiteral("\\Windows\\iexplore.exe");

// The cabinet's bytes; false after a message.
bool cablesen(const QString &pfad, QByteArray &inhalt, const Setupumgebung &u)
{
    const QFileInfo info(pfad);
    if (!info.isFile()) {
        u.melden(QStringLiteral("Die Installationsdatei \"%1\" fehlt.").arg(QDir::toNativeSeparators(pfad)));
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded.
    if (info.size() > hoechstCabgroesse) {
        u.melden(QStringLiteral("Die Installationsdatei \"%1\" ist größer als %2 Bytes und kann nicht übertragen werden.")
                     .arg(QDir::toNativeSeparators(pfad))
                     .arg(hoechstCabgroesse));
        return false;
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        u.melden(QStringLiteral("Die Installationsdatei \"%1\" kann nicht gelesen werden: %2")
                     .arg(QDir::toNativeSeparators(pfad), datei.errorString()));
        return false;
    }
    // One byte beyond the limit is asked for, so a file that grew after the size check is still
    // caught.
    inhalt = datei.read(hoechstCabgroesse + 1);
    if (datei.error() != QFileDevice::NoError || inhalt.size() > hoechstCabgroesse) {
        u.melden(QStringLiteral("Die Installationsdatei \"%1\" kann nicht gelesen werden: %2")
                     .arg(QDir::toNativeSeparators(pfad), datei.errorString()));
        return false;
    }
    if (inhalt.isEmpty()) {
        u.melden(QStringLiteral("Die Installationsdatei \"%1\" ist leer.").arg(QDir::toNativeSeparators(pfad)));
        return false;
    }
    return true;
}

// Copies inhalt to ziel on the device; false after a message.
bool aufgeraetschreiben(Handheld &geraet, const QString &ziel, const QByteArray &inhalt, const Setupumgebung &u)
{
    u.nachrichtenverarbeiten();
    const std::unique_ptr<QIODevice> datei = geraet.erstellen(ziel);
    if (!datei) {
        u.melden(QStringLiteral("Fehler beim Dateierstellen"));
        return false;
    }
    // A short write counts as failure. A file device is also flushed, and the flush result joins
    // the check.
    bool geschrieben = datei->write(inhalt) == inhalt.size();
    if (auto *f = qobject_cast<QFileDevice *>(datei.get()))
        geschrieben = f->flush() && geschrieben;
    datei->close();
    if (!geschrieben)
        u.melden(QStringLiteral("Fehler beim Dateischreiben"));
    return geschrieben;
}

} // namespace

const std::array<Geraetetyp, 7> &geraetetypen()
{
    static const QString wm5 = QStringLiteral("Kestropdawm5.CAB");
    // Every type but the first shares the same program cabinet; only the framework cabinet
    // differs.
    static const std::array<Geraetetyp, 7> typen{{
        {QStringLiteral("ARM Prozessor mit Windows Mobile 2003"), QStringLiteral("NETCFv35.ppc.armv4.cab"),
         QStringLiteral("KestroPDAmw2003.CAB")},
        {QStringLiteral("ARM Prozessormit Windows Mobile 5 und höher"), QStringLiteral("NETCFv35.wm.armv4i.cab"), wm5},
        {QStringLiteral("MIPS Prozessor 4000  mit Windows CE"), QStringLiteral("NETCFv35.wce.mipsii.cab"), wm5},
        {QStringLiteral("MIPS Prozessor 5000  mit Windows CE"), QStringLiteral("NETCFv35.wce.mipsiv.cab"), wm5},
        {QStringLiteral("ARM Prozessor mit Windows CE"), QStringLiteral("NETCFv35.wce.armv4.cab"), wm5},
        {QStringLiteral("X86 Prozessor mit Windows CE"), QStringLiteral("NETCFv35.wce.x86.cab"), wm5},
        {QStringLiteral("Sh4 Prozessor mit Windows CE"), QStringLiteral("NETCFv35.wce.sh4.cab"), wm5},
    }};
    return typen;
}

QString programmordnersuchen(Handheld &geraet)
{
    // Without a device both tests fail, which says all there is to say.
    geraet.verbinden();
    QString gefunden;
    // The two folder names are tried in this order and the first one present wins; if neither is
    // present, the result is an empty string.
    for (const QString &ordner : {programmeordner, programfilesordner})
        if (geraet.ordnervorhanden(ordner)) {
            gefunden = ordner;
            break;
        }
    geraet.trennen();
    return gefunden;
}

QString setupquelle(int schritt, int typ)
{
    // A type outside 0 to 6 falls back to the first.
    const Geraetetyp &t = geraetetypen()[size_t(typ >= 0 && typ < 7 ? typ : 0)];
    // Any step other than Framework takes the program cabinet.
    return schritt == setupschritt::Framework ? t.framework : t.programm;
}

QString setupziel(int schritt, const QString &programmverzeichnis)
{
    // Joins the folder to a fixed file name with a backslash; for example, "\Programme" with the
    // framework step gives "\Programme\open.cab".
    return programmverzeichnis + u'\\'
           + (schritt == setupschritt::Framework ? QStringLiteral("open.cab") : QStringLiteral("kespasetup.cab"));
}

bool setupausfuehren(Handheld &geraet, int schritt, int typ, const QString &programmverzeichnis,
                     const QString &cabordner, const Setupumgebung &u)
{
    QByteArray inhalt;
    // The file is read before connecting, so a missing or oversized cabinet never touches the
    // device.
    if (!cablesen(QDir(cabordner).filePath(setupquelle(schritt, typ)), inhalt, u))
        return false;
    if (!geraet.verbinden()) {
        u.melden(QStringLiteral("*** CeRapiInit() failed. ***") + QStringLiteral(" Last Error: ")
                 + QString::number(geraet.letzterfehler()));
        // Disconnects even after a failed connect.
        geraet.trennen();
        return false;
    }
    const QString ziel = setupziel(schritt, programmverzeichnis);
    // Only a complete cabinet is opened on the device.
    bool ok = aufgeraetschreiben(geraet, ziel, inhalt, u);
    if (ok && !geraet.starten(browser, ziel)) {
        u.melden(QStringLiteral("Der PDA konnte die Installationsdatei nicht öffnen. Fehler: ")
                 + QString::number(geraet.letzterfehler()));
        ok = false;
    }
    // Disconnects on every path after a successful connect.
    geraet.trennen();
    return ok;
}
