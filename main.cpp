#include "app/anmelden.h"
#include "app/sprache.h"
#include "app/start.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    deutschezeitformate();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRO_VERSION));
    deutscheuebersetzungladen();
    alleanmelden();
    if (!Main())
        return 1;
    return app.exec();
}
