#pragma once
// A named pipe made at a path for a test, with a guard: once the time given
// has passed, the guard opens the pipe for writing, as a second program
// would, and closes it again (and so on until the guard goes). A reader that the code under test left blocked
// in its open() then goes on, so that the test fails (geweckt()) rather than
// hangs for good.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class Pipewache {
public:
    Pipewache(const QString &pfad, std::chrono::milliseconds frist) : m_name(QFile::encodeName(pfad))
    {
        m_angelegt = ::mkfifo(m_name.constData(), 0666) == 0;
        if (m_angelegt)
            m_faden = std::thread([this, frist] { wachen(frist); });
    }
    ~Pipewache()
    {
        {
            std::lock_guard<std::mutex> sperre(m_mutex);
            m_ende = true;
        }
        m_bedingung.notify_all();
        if (m_faden.joinable())
            m_faden.join();
    }
    Pipewache(const Pipewache &) = delete;
    Pipewache &operator=(const Pipewache &) = delete;

    bool angelegt() const { return m_angelegt; }
    // Whether a reader had to be woken.
    bool geweckt() const { return m_geweckt; }

private:
    void wachen(std::chrono::milliseconds frist)
    {
        std::unique_lock<std::mutex> sperre(m_mutex);
        // After the first time, again and again: a blocked reader may open it anew.
        for (auto warten = frist; !m_bedingung.wait_for(sperre, warten, [this] { return m_ende; });
             warten = std::chrono::milliseconds(100)) {
            // Succeeds only while someone has the pipe open for reading.
            const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_geweckt = true;
                ::close(fd);
            }
        }
    }

    QByteArray m_name;
    bool m_angelegt = false;
    std::atomic<bool> m_geweckt{false};
    std::mutex m_mutex;
    std::condition_variable m_bedingung;
    bool m_ende = false;
    std::thread m_faden;
};
