#pragma once
// Drives the helper program fremdprogramm (tests/hilfen/fremdprogramm.cpp):
// a window of another process with input fields, as the web portal in a
// browser is one. Needs KESTRO_FREMDPROGRAMM, the helper's path, and an X
// server with a window manager.
#include "tests/hilfen/geduld.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Xlib after Qt: its macros would spoil Qt's headers.
#include <X11/Xlib.h>

class Fremdprogramm {
public:
    Fremdprogramm() = default;
    Fremdprogramm(const Fremdprogramm &) = delete;
    Fremdprogramm &operator=(const Fremdprogramm &) = delete;
    ~Fremdprogramm() { beenden(); }

    // Starts it with a window titled titel and zahl fields; false when it
    // did not show within geduld ms.
    bool starten(const QString &titel, int zahl, int geduld)
    {
        m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_prozess.start(QStringLiteral(KESTRO_FREMDPROGRAMM), {titel, QString::number(zahl)});
        const QByteArray zeile = lesen(geduld);
        if (!zeile.startsWith("fenster "))
            return false;
        m_fenster = zeile.mid(8).trimmed().toULongLong();
        return m_fenster != 0;
    }

    // Its top-level X window.
    quint64 fenster() const { return m_fenster; }

    // Activates its window as a click would (through the window manager)
    // and waits until the server's focus lies on it and the first field has
    // the program's focus.
    bool aktivieren(int geduld)
    {
        if (QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("windowactivate"), QString::number(m_fenster)}) != 0)
            return false;
        QDeadlineTimer frist(geduld);
        while (!xfokusdrin() || felder(geduld).value(0) != QStringLiteral("0")) {
            if (frist.hasExpired())
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    // The field with the focus ("-1" when the window is not active) and
    // then each field's text.
    QStringList felder(int geduld)
    {
        m_prozess.write("felder\n");
        const QByteArray zeile = lesen(geduld);
        if (!zeile.startsWith("felder "))
            return {};
        QString text = QString::fromUtf8(zeile.mid(7));
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text.split(u'\t');
    }

    // Waits until the field with the focus is feld.
    bool fokusabwarten(int feld, int geduld)
    {
        QDeadlineTimer frist(geduld);
        while (felder(geduld).value(0) != QString::number(feld)) {
            if (frist.hasExpired())
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    // Waits until field feld (from 0) holds text.
    bool feldabwarten(int feld, const QString &text, int geduld)
    {
        QDeadlineTimer frist(geduld);
        while (felder(geduld).value(feld + 1) != text) {
            if (frist.hasExpired())
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    void beenden()
    {
        if (m_prozess.state() == QProcess::NotRunning)
            return;
        m_prozess.closeWriteChannel();
        if (!m_prozess.waitForFinished(geduld())) {
            m_prozess.kill();
            m_prozess.waitForFinished();
        }
    }

private:
    QByteArray lesen(int geduld)
    {
        QDeadlineTimer frist(geduld);
        while (!m_prozess.canReadLine()) {
            if (frist.hasExpired() || m_prozess.state() == QProcess::NotRunning)
                return {};
            m_prozess.waitForReadyRead(100);
        }
        return m_prozess.readLine();
    }

    // Whether the server's focus lies in the program's window.
    bool xfokusdrin() const
    {
        static Display *const anzeige = XOpenDisplay(nullptr);
        if (!anzeige)
            return false;
        Window fokus = None;
        int rueckfall = 0;
        XGetInputFocus(anzeige, &fokus, &rueckfall);
        return fokus == Window(m_fenster);
    }

    QProcess m_prozess;
    quint64 m_fenster = 0;
};
