#pragma once
// A peer that sends without end: keeps about a megabyte on its way until the
// other side closes the connection.
#include <QByteArray>
#include <QTcpSocket>

inline void ohneEndeSenden(QTcpSocket *s)
{
    static const QByteArray stueck(64 * 1024, 'K');
    const auto nachfuellen = [s] {
        while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 1024 * 1024)
            s->write(stueck);
    };
    QObject::connect(s, &QTcpSocket::bytesWritten, s, nachfuellen);
    nachfuellen();
}
