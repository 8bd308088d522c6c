/*
 * Each pointer guard pushes an override cursor in its constructor and pops it in its destructor;
 * m_aktiv records whether the push happened, so the destructor pops only what the constructor
 * pushed.
 */
#include "core/waechter.h"

#include <QCursor>
#include <QGuiApplication>

Sanduhr::Sanduhr() : m_aktiv(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
{
    if (m_aktiv)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Sanduhr::~Sanduhr()
{
    if (m_aktiv)
        QGuiApplication::restoreOverrideCursor();
}

Sanduhrpause::Sanduhrpause()
    : m_aktiv(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::overrideCursor())
{
    if (m_aktiv)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

Sanduhrpause::~Sanduhrpause()
{
    if (m_aktiv)
        QGuiApplication::restoreOverrideCursor();
}
