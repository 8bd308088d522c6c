// Kestro's start in a process of its own, as the program starts it, for the
// tests of a second running copy. The program folder is the first argument.
// Every message box is answered "Ok" and written as a line "meldung " and its
// text, percent-encoded; "gestartet" follows once the main window is up, and
// the program then runs until it is ended. Exit code 1: the start ended early.
#include "app/anmelden.h"
#include "app/start.h"
#include "core/meldung.h"
#include "core/programmordner.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/testkatalog.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro"));
    if (argc < 2)
        return 2;
    programmordnerSetzen(QString::fromLocal8Bit(argv[1]));
    Testkatalog katalog;
    druckerkatalogsetzen(&katalog);
    klangtest::starten();
    meldungstest::starten(QList<qint32>(5, antwort::Ok));
    alleanmelden();
    const bool gestartet = Main();
    for (const Meldung &m : meldungstest::protokoll())
        std::printf("meldung %s\n", m.text.toUtf8().toPercentEncoding().constData());
    if (gestartet)
        std::printf("gestartet\n");
    std::fflush(stdout);
    return gestartet ? app.exec() : 1;
}
