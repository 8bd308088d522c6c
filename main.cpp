#include "core/anmelden.h"
#include "core/start.h"
#include "gradebook/anmelden.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRO_VERSION));
    notenbuchanmelden();
    kernanmelden();
    Main();
    return app.exec();
}
