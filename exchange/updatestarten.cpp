#include "exchange/updatestarten.h"

#include "core/globals.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "exchange/download.h"
#include "exchange/showcopy.h"
#include "platform/signatur.h"
#include "platform/ulmexbindung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWidget>

#include <memory>

std::function<void()> updateprogrammende = [] { QCoreApplication::quit(); };

namespace {

QString setuppfad() { return updateordner() + QLatin1String(setupdatei); }

// The downloaded setup is what the maker signed: the file against its
// signature, by the key in the settings.
bool setupgeprueft(QString *fehler)
{
    const QByteArray signatur = dateiinhaltlesen(updateordner() + QLatin1String(setupsignaturdatei));
    return signaturpruefen(dateiinhaltlesen(setuppfad()), signatur, einstellungen.Schluessel, fehler);
}

void nichtgestartet(const QString &grund, QWidget *besitzer)
{
    u_msgbox(QStringLiteral("Das heruntergeladene Update wird nicht gestartet.\r\n") + grund, meldung::Stopp,
             QStringLiteral("Fehler"), besitzer);
}

void setupstarten(QWidget *hauptfenster)
{
    QString fehler;
    if (!setupgeprueft(&fehler)) {
        // What failed the check is not kept for anyone to start later.
        QFile::remove(setuppfad());
        QFile::remove(updateordner() + QLatin1String(setupsignaturdatei));
        nichtgestartet(fehler, hauptfenster);
        return;
    }
    // The books are saved or left as the user answers; "Abbrechen" keeps the program and skips the update.
    if (hauptfenster && !hauptfenster->close())
        return;
    // Checked again right before it runs: the file may have changed while the windows closed.
    if (!setupgeprueft(&fehler)) {
        nichtgestartet(fehler, nullptr);
        updateprogrammende();
        return;
    }
    QFile::setPermissions(setuppfad(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QProcess::startDetached(setuppfad(), {}, updateordner()))
        nichtgestartet(
            QStringLiteral("Die Datei %1 lässt sich nicht ausführen.").arg(QDir::toNativeSeparators(setuppfad())),
            nullptr);
    updateprogrammende();
}

} // namespace

void updatestarten(QWidget *hauptfenster)
{
    rahmentagsetzen(QString());
    downloadabbruch = false;
    // Over the main window, so that the window manager keeps it above that window.
    auto fenster = std::make_unique<showcopy>(hauptfenster);
    fenster->exec();
    if (rahmentag() == tagcode::UpdateGeladen) {
        fenster.reset();
        rahmentagsetzen(QString());
        setupstarten(hauptfenster);
        return;
    }
    rahmentagsetzen(QString());
}
