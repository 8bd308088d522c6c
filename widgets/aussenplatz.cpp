#include "widgets/aussenplatz.h"

#include <QEvent>
#include <QWidget>

namespace {

// The window manager's frame around the client area as it is now.
QMargins frameranders(const QWidget *w)
{
    const QRect aussen = w->frameGeometry();
    const QRect innen = w->geometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
            aussen.bottom() - innen.bottom()};
}

} // namespace

Aussenplatz::Aussenplatz(QWidget *fenster) : QObject(fenster), m_fenster(fenster)
{
    fenster->installEventFilter(this);
    rahmenmerken();
}

void Aussenplatz::rahmenmerken()
{
    if (!m_fenster->isVisible() || m_fenster->isMinimized() || m_fenster->isMaximized() ||
        m_fenster->isFullScreen())
        return;
    const QMargins jetzt = frameranders(m_fenster);
    if (!jetzt.isNull())
        m_rahmen = jetzt;
}

void Aussenplatz::anwenden()
{
    // move() places the outer top-left corner; the size is the client's.
    m_fenster->resize(m_ziel.size().shrunkBy(m_rahmen).expandedTo(QSize(1, 1)));
    m_fenster->move(m_ziel.topLeft());
}

void Aussenplatz::setzen(const QRect &aussen)
{
    m_ziel = aussen;
    rahmenmerken();
    anwenden();
    // Without a reported frame the size above is the outer one; it is
    // taken off when the window manager reports the frame.
    m_wartet = m_rahmen.isNull();
}

QRect Aussenplatz::aussen() const
{
    const bool normal = !m_fenster->isMinimized() && !m_fenster->isMaximized() && !m_fenster->isFullScreen();
    const QRect innen = normal ? m_fenster->geometry() : m_fenster->normalGeometry();
    return innen.marginsAdded(m_rahmen);
}

bool Aussenplatz::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == m_fenster) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            rahmenmerken();
            if (m_wartet && !m_rahmen.isNull()) {
                m_wartet = false;
                if (!m_fenster->isMaximized() && !m_fenster->isMinimized() && !m_fenster->isFullScreen())
                    anwenden();
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(objekt, event);
}
