/*
 * Adds Space and Return to an item view through an event filter owned by the view, which lives and
 * goes with it.
 */
#include "widgets/klicktasten.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace {

class Klicktasten : public QObject {
public:
    Klicktasten(QAbstractItemView *ansicht, std::function<void()> klick, std::function<void()> eingabe)
        : QObject(ansicht), m_ansicht(ansicht), m_klick(std::move(klick)), m_eingabe(std::move(eingabe))
    {
        ansicht->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (objekt != m_ansicht || event->type() != QEvent::KeyPress)
            return false;
        const auto *taste = static_cast<QKeyEvent *>(event);
        const bool leertaste = taste->key() == Qt::Key_Space && taste->modifiers() == Qt::NoModifier;
        // Keypad Enter carries the keypad modifier, which is ignored here; any other modifier
        // leaves the key to the view.
        const bool eingabe = (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
                             (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // Without a current item the key goes to the view's own handling.
        if ((!leertaste && !eingabe) || !m_ansicht->currentIndex().isValid())
            return false;
        // A held key marks once, as a held mouse button clicks once.
        if (taste->isAutoRepeat())
            return true;
        if (eingabe)
            m_eingabe();
        else
            m_klick();
        return true;
    }

private:
    QAbstractItemView *m_ansicht;
    std::function<void()> m_klick;
    std::function<void()> m_eingabe;
};

} // namespace

void klicktasten(QAbstractItemView *ansicht, std::function<void()> klick, std::function<void()> eingabe)
{
    if (ansicht)
        new Klicktasten(ansicht, std::move(klick), std::move(eingabe));
}
