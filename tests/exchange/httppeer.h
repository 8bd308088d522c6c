#pragma once
// An HTTP server on loopback in the test's own thread: answers each path by
// its table (unknown paths with a 404 error page) and can answer slowly,
// break off, never answer at all, redirect, or send without end.
#include "tests/exchange/endlos.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class Httppeer : public QObject {
public:
    struct Antwort {
        int status = 200;
        QByteArray inhalt;
        qsizetype abbruchNach = -1; // announces the whole body, sends this much and closes
        int tropfenMs = 0;          // a pause after every 2048 bytes
        bool stumm = false;         // takes the request and never answers
        QByteArray weiter = {};     // sends a redirect (status 302) to this address
        bool endlos = false;        // a body without a length that never ends
    };
    QMap<QString, Antwort> pfade;
    QStringList anfragen;  // the paths asked for, in order
    int getrennt = 0;      // connections the client closed while waiting

    Httppeer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { lesen(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()); }

private:
    void lesen(QTcpSocket *s)
    {
        QByteArray &puffer = m_puffer[s];
        puffer += s->readAll();
        if (!puffer.contains("\r\n\r\n"))
            return;
        const QString pfad = QString::fromLatin1(puffer.split(' ').value(1));
        m_puffer.remove(s);
        anfragen << pfad;
        Antwort a;
        if (pfade.contains(pfad))
            a = pfade.value(pfad);
        else
            a = {404, "<html><body><h1>404 Not Found</h1></body></html>", -1, 0, false};
        if (a.stumm) {
            connect(s, &QTcpSocket::disconnected, this, [this] { ++getrennt; });
            return;
        }
        if (!a.weiter.isEmpty()) {
            s->write("HTTP/1.1 302 Found\r\nLocation: " + a.weiter + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        if (a.endlos) {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
            ohneEndeSenden(s);
            return;
        }
        const char *grund = a.status == 200 ? "OK" : a.status == 404 ? "Not Found" : "Error";
        s->write(QStringLiteral("HTTP/1.1 %1 %2\r\nContent-Type: application/octet-stream\r\n"
                                "Content-Length: %3\r\nConnection: close\r\n\r\n")
                     .arg(a.status)
                     .arg(QLatin1String(grund))
                     .arg(a.inhalt.size())
                     .toLatin1());
        const QByteArray rumpf = a.abbruchNach >= 0 ? a.inhalt.left(a.abbruchNach) : a.inhalt;
        senden(s, rumpf, 0, a.tropfenMs);
    }
    void senden(QPointer<QTcpSocket> s, const QByteArray &rumpf, qsizetype ab, int tropfenMs)
    {
        if (!s || s->state() != QAbstractSocket::ConnectedState)
            return;
        const qsizetype stueck = tropfenMs > 0 ? 2048 : rumpf.size();
        s->write(rumpf.mid(ab, stueck));
        if (ab + stueck >= rumpf.size()) {
            s->disconnectFromHost();
            return;
        }
        QTimer::singleShot(tropfenMs, this, [=, this] { senden(s, rumpf, ab + stueck, tropfenMs); });
    }

    QTcpServer server;
    QMap<QTcpSocket *, QByteArray> m_puffer;
};
