#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Kestro"));
    fenster.resize(900, 600);
    fenster.show();
    return app.exec();
}
