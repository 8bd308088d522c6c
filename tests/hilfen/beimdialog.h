#pragma once
// Runs handler on the next modal window as soon as it shows, inside the
// nested loop that window runs.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void beimDialog(const std::function<void(QWidget *)> &handler)
{
    auto *zeitgeber = new QTimer;
    zeitgeber->setInterval(10);
    QObject::connect(zeitgeber, &QTimer::timeout, [zeitgeber, handler] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            zeitgeber->stop();
            zeitgeber->deleteLater();
            handler(d);
        }
    });
    zeitgeber->start();
}
