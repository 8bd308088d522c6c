// Kestro's start without books, ended as soon as its event loop is idle. The
// program folder is the folder given as the first argument.
#include "app/start.h"
#include "core/programmordner.h"
#include "platform/druckerkatalog.h"

#include <QApplication>
#include <QTimer>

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
    QApplication app(argc, argv);
    if (argc > 1)
        programmordnerSetzen(QString::fromLocal8Bit(argv[1]));
    EinDrucker drucker;
    druckerkatalogsetzen(&drucker);
    Main();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
