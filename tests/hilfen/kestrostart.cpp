// Kestro's start in a process of its own, as the program starts it, for the
// tests of a second running copy. The program folder is the first argument;
// the second, if given, the answers of the message boxes as numbers split by
// commas (else every box is answered "Ok"); with a third argument,
// "schrittweise", each box is answered only once a line has come on standard
// input, so that the test can act while the box is open. Each box is written
// as it opens as a line "meldung", its style code, its title and its text, the
// last two percent-encoded; "gestartet" follows once the main window is up,
// and the program then runs until it is ended. Exit code 1: the start ended
// early.
#include "app/anmelden.h"
#include "app/start.h"
#include "core/meldung.h"
#include "core/programmordner.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/testkatalog.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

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
    const bool schrittweise = argc > 3 && QByteArray(argv[3]) == "schrittweise";
    meldungstest::mitEreignisschleife(0, [schrittweise](const Meldung &m) {
        std::printf("meldung %d %s %s\n", int(m.stil), m.titel.toUtf8().toPercentEncoding().constData(),
                    m.text.toUtf8().toPercentEncoding().constData());
        std::fflush(stdout);
        char zeile[16];
        if (schrittweise && !std::fgets(zeile, sizeof zeile, stdin))
            std::exit(3);
    });
    alleanmelden();
    const bool gestartet = Main();
    if (gestartet)
        std::printf("gestartet\n");
    std::fflush(stdout);
    return gestartet ? app.exec() : 1;
}
