/*
 * Installs one application-wide event filter that turns a plain F1 into the help topic of the
 * highlighted menu item, or of the focused widget or its nearest ancestor with a positive
 * HelpContextID.
 */
#include "widgets/hilfetaste.h"

#include "platform/hilfe.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

// A missing property reads as 0, which counts as no topic.
int kontextvon(const QObject *o) { return o ? o->property("HelpContextID").toInt() : 0; }

class Hilfetaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent *>(event)->modifiers() != Qt::NoModifier)
            return false;
        int kontext = 0;
        if (auto *menue = qobject_cast<QMenu *>(objekt)) {
            // With nothing highlighted, the number of the menu's own entry counts.
            const QAction *a = menue->activeAction() ? menue->activeAction() : menue->menuAction();
            kontext = kontextvon(a);
        } else if (auto *w = qobject_cast<QWidget *>(objekt)) {
            // The key reaches the focused control first; its own number or
            // that of the nearest window around it counts.
            for (QWidget *p = w; p && kontext <= 0; p = p->parentWidget())
                kontext = kontextvon(p);
        }
        if (kontext <= 0)
            return false;
        hilfekontextzeigen(kontext);
        return true;
    }
};

QPointer<Hilfetaste> &einzige()
{
    static QPointer<Hilfetaste> taste;
    return taste;
}

} // namespace

void hilfetasteeinrichten()
{
    // einzige empties itself when the filter is deleted, so only a living filter blocks a second
    // one.
    if (einzige() || !qApp)
        return;
    einzige() = new Hilfetaste(qApp);
    qApp->installEventFilter(einzige());
}

void hilfekontextsetzen(QObject *ziel, int kontext)
{
    if (ziel)
        ziel->setProperty("HelpContextID", kontext);
    hilfetasteeinrichten();
}
