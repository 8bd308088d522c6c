// The reference for the start time: a Qt program that shows one empty main
// window and ends as soon as its event loop is idle.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
