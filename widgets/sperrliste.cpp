/*
 * Overrides the combo box's mouse, key, wheel and popup entry points, so that while the list is
 * locked none of them reach QComboBox. Items are refilled with signals blocked.
 */
#include "widgets/sperrliste.h"

#include <QKeyEvent>
#include <QSignalBlocker>

void Sperrliste::fuellen(const QStringList &texte)
{
    const QSignalBlocker sperre(this);
    clear();
    addItems(texte);
    setCurrentIndex(-1);
}

void Sperrliste::mousePressEvent(QMouseEvent *event)
{
    if (m_gesperrt) {
        // Even when locked, a click still gives the box the focus, so it keeps its place in the
        // focus order.
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QComboBox::mousePressEvent(event);
}

void Sperrliste::keyPressEvent(QKeyEvent *event)
{
    // Tab, Enter and Escape go on to the window as usual.
    if (m_gesperrt) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void Sperrliste::wheelEvent(QWheelEvent *event)
{
    if (m_gesperrt) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void Sperrliste::showPopup()
{
    if (!m_gesperrt)
        QComboBox::showPopup();
}
