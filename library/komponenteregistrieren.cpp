// Registers a component module in the registration file of its folder (the
// program folder), or with -u removes it. The build runs it after every link
// of the library.
#include "platform/komponenten.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);
    const bool abmelden = argumente.removeAll(QStringLiteral("-u")) > 0;
    if (argumente.size() != 1) {
        std::fprintf(stderr, "Aufruf: komponenteregistrieren [-u] <Modul>\n");
        return 2;
    }
    QLibrary modul(argumente.front());
    if (!modul.load()) {
        std::fprintf(stderr, "%s\n", qPrintable(modul.errorString()));
        return 1;
    }
    using Eintrag = bool (*)(const char *);
    const auto eintragen = reinterpret_cast<Eintrag>(modul.resolve(abmelden ? "DllUnregisterServer" : "DllRegisterServer"));
    const QString datei = komponentendatei(QFileInfo(modul.fileName()).absolutePath());
    if (!eintragen || !eintragen(datei.toUtf8().constData())) {
        std::fprintf(stderr, "Das Modul %s kann nicht in %s eingetragen werden.\n", qPrintable(modul.fileName()),
                     qPrintable(datei));
        return 1;
    }
    return 0;
}
