// Kestro's start in a process of its own, as the program starts it, for the
// tests of a second running copy. The program folder is the first argument;
// the second, if given, the answers of the message boxes as numbers split by
// commas (else every box is answered "Ok"). Each box is written as a line
// "meldung", its style code, its title and its text, the last two
// percent-encoded; "gestartet" follows once the main window is up, and the
// program then runs until it is ended. Exit code 1: the start ended early.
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
    QList<qint32> antworten(5, antwort::Ok);
    if (argc > 2) {
        antworten.clear();
        for (const QByteArray &a : QByteArray(argv[2]).split(','))
            antworten << a.toInt();
    }
    meldungstest::starten(antworten);
    alleanmelden();
    const bool gestartet = Main();
    for (const Meldung &m : meldungstest::protokoll())
        std::printf("meldung %d %s %s\n", int(m.stil), m.titel.toUtf8().toPercentEncoding().constData(),
                    m.text.toUtf8().toPercentEncoding().constData());
    if (gestartet)
        std::printf("gestartet\n");
    std::fflush(stdout);
    return gestartet ? app.exec() : 1;
}
