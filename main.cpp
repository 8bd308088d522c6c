#include "app/anmelden.h"
#include "app/start.h"
#include "gradebook/anmelden.h"
#include "gradebook_setup/anmelden.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRO_VERSION));
    notenbuchanmelden();
    notenbuchaufbauanmelden();
    kernanmelden();
    Main();
    return app.exec();
}
