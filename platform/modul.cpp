#include "platform/modul.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QFunctionPointer modulfunktion(const QString &name, const char *einstieg, QString *fehler)
{
    const QString datei = QStringLiteral("lib%1.so").arg(name);
    const QDir programm(QCoreApplication::applicationDirPath());
    QString pfad = programm.filePath(datei);
    if (!QFileInfo::exists(pfad))
        pfad = programm.filePath(QStringLiteral("../bin/") + datei);
    QLibrary bibliothek(pfad);
    // Loaded once; a later call finds it loaded and only resolves.
    if (!bibliothek.load()) {
        if (fehler)
            *fehler = QStringLiteral("Das Modul \"%1\" kann nicht geladen werden: %2")
                          .arg(QDir::toNativeSeparators(programm.filePath(datei)), bibliothek.errorString());
        return nullptr;
    }
    const QFunctionPointer funktion = bibliothek.resolve(einstieg);
    if (!funktion && fehler)
        *fehler = QStringLiteral("Dem Modul \"%1\" fehlt der Einstieg %2.")
                      .arg(QDir::toNativeSeparators(pfad), QLatin1String(einstieg));
    return funktion;
}
