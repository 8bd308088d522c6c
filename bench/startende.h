#pragma once
// The end points of a start-time run. First idle: the first moment the event
// loop goes idle after a main window has painted. Intro complete: when the
// background window is open then, the first idle after its picture and its
// title lines have been drawn; otherwise the same moment as the first idle.
// At each point the clock (CLOCK_MONOTONIC, ns) and the CPU time of all the
// process's threads so far (user + system, us) are taken, and so they are at
// the first statement of main (startpunktjetzt() there, handed to Startende);
// at the last point the six numbers (first idle, intro complete, main, each
// clock and CPU) are written to standard output and the program leaves at
// once, so that no teardown is timed. A step given for the end runs there
// first; its time in us is written as a seventh number.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

struct Startpunkt {
    long long uhr = 0; // ns
    long long cpu = 0; // us
};

inline Startpunkt startpunktjetzt()
{
    timespec uhr{};
    clock_gettime(CLOCK_MONOTONIC, &uhr);
    // The whole process: the workers that decode and draw count as well.
    rusage verbrauch{};
    getrusage(RUSAGE_SELF, &verbrauch);
    return {uhr.tv_sec * 1000000000LL + uhr.tv_nsec,
            (verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) * 1000000LL + verbrauch.ru_utime.tv_usec +
                verbrauch.ru_stime.tv_usec};
}

class Startende : public QObject {
public:
    Startende(QApplication &anwendung, Startpunkt mainbeginn, std::function<void()> schritt = {})
        : m_schritt(std::move(schritt)), m_main(mainbeginn)
    {
        anwendung.installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { leerlauf(); });
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::Paint || !objekt->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objekt);
        if (!m_gemalt && qobject_cast<QMainWindow *>(w->window()))
            m_gemalt = true;
        QWidget *eltern = w->parentWidget();
        if (eltern && eltern->objectName() == QLatin1String("werbung")) {
            // Each part counts once it paints what it waits for.
            if (w->objectName() == QLatin1String("stretch"))
                m_bildgemalt = m_bildgemalt || !static_cast<QLabel *>(w)->pixmap().isNull();
            else if (!qobject_cast<QLabel *>(w))
                m_titelgemalt = m_titelgemalt || titelgesetzt(eltern);
        }
        return false;
    }

private:
    // The title lines are drawn once their labels have been given the size of their line.
    static bool titelgesetzt(const QWidget *hintergrund)
    {
        const QList<QLabel *> labels = hintergrund->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        for (const QLabel *l : labels)
            if (l->objectName() != QLatin1String("stretch") && !l->isHidden() && l->size().isEmpty())
                return false;
        return labels.size() > 1;
    }

    void leerlauf()
    {
        if (!m_gemalt)
            return;
        if (!m_leerlauf.uhr) {
            m_leerlauf = startpunktjetzt();
            for (QWidget *w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String("werbung") && w->isVisible())
                    m_hintergrund = w;
            // A picture that never comes ends the run as a failure.
            if (m_hintergrund)
                QTimer::singleShot(20000, this, [] { _exit(1); });
        }
        if (m_hintergrund && (!m_bildgemalt || !m_titelgemalt))
            return;
        beenden(m_leerlauf, m_hintergrund ? startpunktjetzt() : m_leerlauf);
    }

    [[noreturn]] void beenden(const Startpunkt &leerlauf, const Startpunkt &komplett) const
    {
        std::printf("%lld %lld %lld %lld %lld %lld", leerlauf.uhr, leerlauf.cpu, komplett.uhr, komplett.cpu, m_main.uhr,
                    m_main.cpu);
        if (m_schritt) {
            const long long anfang = startpunktjetzt().uhr;
            m_schritt();
            std::printf(" %lld", (startpunktjetzt().uhr - anfang) / 1000);
        }
        std::printf("\n");
        std::fflush(stdout);
        _exit(0);
    }

    std::function<void()> m_schritt;
    Startpunkt m_main;
    bool m_gemalt = false;
    Startpunkt m_leerlauf;
    QWidget *m_hintergrund = nullptr;
    bool m_bildgemalt = false;
    bool m_titelgemalt = false;
};
