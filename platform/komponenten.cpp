/*
 * Keeps the INI registration file of components and creates objects from it. Each class gets a
 * group named by its upper-cased identity, holding the keys Modul and ProgID. Writes are synced at
 * once, so a failed write shows up as false. objekterzeugen looks up the module, loads it and
 * calls its DllGetClassObject with the UTF-8 class and interface names. Each failing step yields
 * its own German reason.
 */
#include "platform/komponenten.h"

#include "core/hilfsroutinen.h"
#include "core/programmordner.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSettings>

namespace {

// Upper-casing makes "{abc}" and "{ABC}" share one entry.
QString modulschluessel(const QString &klasse) { return klasse.toUpper() + QStringLiteral("/Modul"); }
QString progidschluessel(const QString &klasse) { return klasse.toUpper() + QStringLiteral("/ProgID"); }

// sync writes now instead of at destruction, so status reports a failure such as AccessError to
// the caller.
bool geschrieben(QSettings &datei)
{
    datei.sync();
    return datei.status() == QSettings::NoError;
}

} // namespace

QString komponentendatei() { return komponentendatei(programmordner()); }

QString komponentendatei(const QString &ordner) { return backslashergaenzen(ordner) + QStringLiteral("komponenten.ini"); }

bool komponenteEintragen(const QString &datei, const QString &klasse, const QString &progid, const QString &modul)
{
    QSettings eintraege(datei, QSettings::IniFormat);
    eintraege.setValue(modulschluessel(klasse), modul);
    eintraege.setValue(progidschluessel(klasse), progid);
    return geschrieben(eintraege);
}

bool komponenteAustragen(const QString &datei, const QString &klasse)
{
    QSettings eintraege(datei, QSettings::IniFormat);
    // Removing the group removes both of the class's keys at once.
    eintraege.remove(klasse.toUpper());
    return geschrieben(eintraege);
}

QString komponentenmodul(const QString &datei, const QString &klasse)
{
    if (!QFileInfo::exists(datei))
        return QString();
    const QSettings eintraege(datei, QSettings::IniFormat);
    // With the file /opt/k/komponenten.ini, the entry "x/liba.so" becomes /opt/k/x/liba.so. An
    // absolute entry stays as it is.
    const QString modul = eintraege.value(modulschluessel(klasse)).toString();
    if (modul.isEmpty())
        return QString();
    // A relative module path counts from the registration file's folder.
    return QFileInfo(datei).absoluteDir().absoluteFilePath(modul);
}

void *objekterzeugen(const QString &datei, const QString &klasse, const QString &schnittstelle, QString *fehler)
{
    // Sets the reason and returns nullptr, so each failure is a single return.
    const auto melden = [fehler](const QString &text) -> void * {
        if (fehler)
            *fehler = text;
        return nullptr;
    };
    const QString modul = komponentenmodul(datei, klasse);
    if (modul.isEmpty())
        return melden(QStringLiteral("Die Klasse %1 ist nicht registriert (Registrierungsdatei \"%2\").")
                          .arg(klasse, QDir::toNativeSeparators(datei)));
    // The library stays loaded after this object is gone.
    QLibrary bibliothek(modul);
    if (!bibliothek.load())
        // For a missing file the loader reports the last of the names it
        // tried ("…/haswell/liblib…"), not the file that was looked for.
        return melden(QStringLiteral("Das Modul \"%1\" kann nicht geladen werden: %2")
                          .arg(QDir::toNativeSeparators(modul),
                               QFileInfo::exists(modul) ? bibliothek.errorString() : QStringLiteral("Die Datei fehlt.")));
    using Erzeuger = void *(*)(const char *, const char *);
    // The module's entry point takes the class and the interface and returns null when it offers
    // neither.
    const auto erzeugen = reinterpret_cast<Erzeuger>(bibliothek.resolve("DllGetClassObject"));
    if (!erzeugen)
        return melden(QStringLiteral("Das Modul \"%1\" ist keine Komponente.").arg(QDir::toNativeSeparators(modul)));
    // The UTF-8 temporaries live until the call returns, so the pointers stay valid during the
    // call.
    void *objekt = erzeugen(klasse.toUtf8().constData(), schnittstelle.toUtf8().constData());
    if (!objekt)
        return melden(QStringLiteral("Das Modul \"%1\" bietet die Klasse %2 mit der Schnittstelle %3 nicht an.")
                          .arg(QDir::toNativeSeparators(modul), klasse, schnittstelle));
    return objekt;
}
