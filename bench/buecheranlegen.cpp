// Prepares a program folder for the start-time runs: buecheranlegen <folder>
// <count> writes count full grade books (45 pupils x 50 columns, every grade,
// comment and portal mark filled, as in a book sent to the portal) into the
// folder's data folder and lists them in its kestro.ini to reopen at start.
// The kestro.ini must exist (one start of the program writes it).
#include "core/inidatei.h"
#include "core/notenbuchdatei.h"
#include "tests/hilfen/vollesnotenbuch.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: buecheranlegen <Programmordner> <Anzahl>\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    const int anzahl = QByteArray(argv[2]).toInt();
    const QString ini = ordner.filePath(QStringLiteral("kestro.ini"));
    const QString daten = ordner.filePath(QStringLiteral("Daten"));
    QDir().mkpath(daten);
    bool gut = inischreiben(ini, QStringLiteral("Allgemein"), QStringLiteral("NBuchAutoload"), 1);
    for (int i = 0; i < anzahl && gut; ++i) {
        Notenbuchdaten nb = vollesNotenbuch();
        // 7a … 7z, 8a …: a name of its own for every book.
        nb.bezeichnung = QStringLiteral("%1%2").arg(7 + i / 26).arg(QChar(u'a' + i % 26));
        gut = notenbuchspeichern(nb, true, daten) == Speicherergebnis::Gespeichert &&
              inischreiben(ini, QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(i),
                           QDir(daten).filePath(nb.bezeichnung + u'-' + nb.fach + QStringLiteral(".dat")));
    }
    if (!gut)
        std::fprintf(stderr, "buecheranlegen: %s nicht vorbereitet\n", argv[1]);
    return gut ? 0 : 1;
}
