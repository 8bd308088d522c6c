#include "core/start.h"
#include "gradebook/anmelden.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRO_VERSION));
    notenbuchanmelden();
    Main();
    return app.exec();
}
