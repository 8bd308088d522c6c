#include "widgets/knopfeingabe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// A filter of the application sees the key before the focused button and
// before any filter of its window, which may hand Enter elsewhere.
class Knopfeingabe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *taste = static_cast<QKeyEvent *>(event);
        if ((taste->key() != Qt::Key_Return && taste->key() != Qt::Key_Enter) ||
            (taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *knopf = qobject_cast<QPushButton *>(objekt);
        if (!knopf || !knopf->isEnabled() || !knopf->isVisible())
            return false;
        knopf->click();
        return true;
    }
};

} // namespace

void knopfeingabeeinrichten()
{
    static QPointer<Knopfeingabe> filter;
    if (filter || !qApp)
        return;
    filter = new Knopfeingabe(qApp);
    qApp->installEventFilter(filter);
}
