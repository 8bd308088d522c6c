#pragma once
// Types text into w key by key, also characters beyond ASCII, which
// QTest::keyClicks cannot send.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

inline void tippen(QWidget *w, const QString &text)
{
    const QList<uint> zeichen = text.toUcs4();
    for (const uint z : zeichen) {
        const QString t = QString::fromUcs4(reinterpret_cast<const char32_t *>(&z), 1);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, t);
        QCoreApplication::sendEvent(w, &druck);
        QCoreApplication::sendEvent(w, &los);
    }
}
