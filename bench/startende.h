#pragma once
// The end point of a start-time run: the first moment the event loop goes
// idle after a main window has painted. There the program writes its clock
// (CLOCK_MONOTONIC, ns) and the CPU time it has used (user + system, us) to
// standard output and leaves at once, so that no teardown is timed. A step
// given for the end point runs there first; its time in us is written as a
// third number.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

class Startende : public QObject {
public:
    explicit Startende(QApplication &anwendung, std::function<void()> schritt = {}) : m_schritt(std::move(schritt))
    {
        anwendung.installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_gemalt)
                beenden(m_schritt);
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
    static long long jetztNs()
    {
        timespec uhr{};
        clock_gettime(CLOCK_MONOTONIC, &uhr);
        return uhr.tv_sec * 1000000000LL + uhr.tv_nsec;
    }

    [[noreturn]] static void beenden(const std::function<void()> &schritt)
    {
        const long long ende = jetztNs();
        rusage verbrauch{};
        getrusage(RUSAGE_SELF, &verbrauch);
        const long long cpu = (verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1000000LL +
                              verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec;
        if (schritt) {
            schritt();
            std::printf("%lld %lld %lld\n", ende, cpu, (jetztNs() - ende) / 1000);
        } else {
            std::printf("%lld %lld\n", ende, cpu);
        }
        std::fflush(stdout);
        _exit(0);
    }

    std::function<void()> m_schritt;
    bool m_gemalt = false;
};
