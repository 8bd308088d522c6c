#include "platform/modul.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QFunctionPointer modulfunktion(const QString &name, const char *einstieg, QString *fehler)
{
    // A full path: QLibrary then does not search the system's library folders.
    const QString pfad = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lib%1.so").arg(name));
    QLibrary bibliothek(pfad);
    // Loaded once; a later call finds it loaded and only resolves.
    if (!bibliothek.load()) {
        if (fehler)
            *fehler = QStringLiteral("Das Modul \"%1\" kann nicht geladen werden: %2")
                          .arg(QDir::toNativeSeparators(pfad), bibliothek.errorString());
        return nullptr;
    }
    const QFunctionPointer funktion = bibliothek.resolve(einstieg);
    if (!funktion && fehler)
        *fehler = QStringLiteral("Dem Modul \"%1\" fehlt der Einstieg %2.")
                      .arg(QDir::toNativeSeparators(pfad), QLatin1String(einstieg));
    return funktion;
}
