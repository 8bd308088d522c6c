#include "app/anmelden.h"
#include "app/sprache.h"
#include "app/start.h"
#include "correction/anmelden.h"
#include "exchange/anmelden.h"
#include "gradebook/anmelden.h"
#include "gradebook_setup/anmelden.h"
#include "printing/anmelden.h"
#include "settings/anmelden.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    deutschezeitformate();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRO_VERSION));
    deutscheuebersetzungladen();
    notenbuchanmelden();
    notenbuchaufbauanmelden();
    korrekturbuchanmelden();
    kernanmelden();
    austauschanmelden();
    einstellungenanmelden();
    druckanmelden();
    Main();
    return app.exec();
}
