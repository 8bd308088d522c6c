// Kestro's start as the program starts (the same subsystems registered),
// ended at the first idle after the main window has painted
// (bench/startende.h). The program folder is the folder given as the first
// argument; the books its kestro.ini lists reopen as usual. With "beenden"
// as the second argument the main window is then closed as the user closes
// it (books and settings saved), and that time is reported as well.
#include "startende.h"

#include "app/anmelden.h"
#include "app/sprache.h"
#include "app/start.h"
#include "core/programmordner.h"
#include "platform/druckerkatalog.h"

namespace {
class EinDrucker : public Druckerkatalog {
public:
    QStringList druckernamen() const override { return {QStringLiteral("Laser")}; }
    QString standarddrucker() const override { return QStringLiteral("Laser"); }
    Druckerwerte werte(const QString &) const override { return Druckerwerte{QStringLiteral("Arial"), 10, 1, 1, 9}; }
};
} // namespace

int main(int argc, char *argv[])
{
    const Startpunkt beginn = startpunktjetzt();
    deutschezeitformate();
    QApplication app(argc, argv);
    std::function<void()> beenden;
    if (argc > 2 && qstrcmp(argv[2], "beenden") == 0)
        beenden = [] {
            for (QWidget *fenster : QApplication::topLevelWidgets())
                if (qobject_cast<QMainWindow *>(fenster))
                    fenster->close();
        };
    Startende ende(app, beginn, beenden);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro"));
    if (argc > 1)
        programmordnerSetzen(QString::fromLocal8Bit(argv[1]));
    EinDrucker drucker;
    druckerkatalogsetzen(&drucker);
    deutscheuebersetzungladen();
    alleanmelden();
    if (!Main())
        return 1;
    return app.exec();
}
