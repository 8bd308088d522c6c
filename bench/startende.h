#pragma once
// The end point of a start-time run: the first moment the event loop goes
// idle after a main window has painted. There the program writes its clock
// (CLOCK_MONOTONIC, ns) and the CPU time it has used (user + system, us) to
// standard output and leaves at once, so that no teardown is timed.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

class Startende : public QObject {
public:
    explicit Startende(QApplication &anwendung)
    {
        anwendung.installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_gemalt)
                beenden();
        });
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (!m_gemalt && ereignis->type() == QEvent::Paint && objekt->isWidgetType() &&
            qobject_cast<QMainWindow *>(static_cast<QWidget *>(objekt)->window()))
            m_gemalt = true;
        return false;
    }

private:
    [[noreturn]] static void beenden()
    {
        timespec uhr{};
        clock_gettime(CLOCK_MONOTONIC, &uhr);
        rusage verbrauch{};
        getrusage(RUSAGE_SELF, &verbrauch);
        const long long cpu = (verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1000000LL +
                              verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec;
        std::printf("%lld %lld\n", uhr.tv_sec * 1000000000LL + uhr.tv_nsec, cpu);
        std::fflush(stdout);
        _exit(0);
    }

    bool m_gemalt = false;
};
