// The floor for the start time: a Qt program with what Kestro's main window
// shows without books (a main window with a menu bar of the same seven
// entries and an MDI area), ended at the same point (bench/startende.h).
#include "startende.h"

#include <QMdiArea>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    const Startpunkt beginn = startpunktjetzt();
    QApplication app(argc, argv);
    Startende ende(app, beginn);
    QMainWindow fenster;
    for (const char *eintrag : {"&Datei", "&Optionen", "&Jahresabschluss", "&PDA Unterstützung",
                                "&Android Unterstützung", "&Update", "&Hilfe"})
        fenster.menuBar()->addMenu(QString::fromUtf8(eintrag));
    fenster.setCentralWidget(new QMdiArea);
    fenster.resize(1024, 768);
    fenster.show();
    return app.exec();
}
