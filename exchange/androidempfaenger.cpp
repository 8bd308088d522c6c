#include "exchange/androidempfaenger.h"

#include "core/cp1252.h"
#include "core/dateiersetzen.h"
#include "core/dateikopie.h"
#include "core/notenbuchdatei.h"
#include "exchange/androidempfang.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QTcpSocket>

Androidempfaenger::Androidempfaenger(const QString &importordner, QObject *parent)
    : QObject(parent), importordner(importordner)
{
    connect(&server, &QTcpServer::newConnection, this, &Androidempfaenger::verbindungannehmen);
    server.setMaxPendingConnections(4);
    ruhe.setSingleShot(true);
    connect(&ruhe, &QTimer::timeout, this, [this] {
        verwerfen(QStringLiteral("Eine Übertragung blieb stehen und wurde verworfen."));
    });
    gesamt.setSingleShot(true);
    connect(&gesamt, &QTimer::timeout, this, [this] {
        verwerfen(QStringLiteral("Eine Übertragung dauerte zu lange und wurde verworfen."));
    });
}

bool Androidempfaenger::starten(quint16 port)
{
    server.close();
    return server.listen(QHostAddress::AnyIPv4, port);
}

void Androidempfaenger::beenden()
{
    server.close();
    ruhe.stop();
    gesamt.stop();
    if (verbindung) {
        QTcpSocket *v = verbindung;
        verbindung = nullptr;
        v->disconnect(this);
        v->abort();
        v->deleteLater();
    }
    empfangspuffer.clear();
}

void Androidempfaenger::verbindungannehmen()
{
    // One transfer at a time: further connections wait in the server's queue
    // until the current one has ended, so none cuts another short.
    if (verbindung || !server.isListening())
        return;
    QTcpSocket *neu = server.nextPendingConnection();
    if (!neu)
        return;
    verbindung = neu;
    empfangspuffer.clear();
    verworfen.clear();
    connect(neu, &QTcpSocket::readyRead, this, &Androidempfaenger::datenlesen);
    connect(neu, &QTcpSocket::disconnected, this, &Androidempfaenger::verbindungzuende);
    ruhe.start(ruhezeitMs);
    gesamt.start(gesamtzeitMs);
    // A queued connection may have sent everything and closed meanwhile.
    datenlesen();
    if (verbindung == neu && neu->state() == QAbstractSocket::UnconnectedState)
        verbindungzuende();
}

void Androidempfaenger::datenlesen()
{
    if (!verbindung)
        return;
    ruhe.start(ruhezeitMs);
    if (!verbindung->isOpen())
        return;
    const QByteArray stueck = verbindung->readAll();
    if (!verworfen.isEmpty())
        return;
    if (empfangspuffer.size() + stueck.size() > hoechstgroesse) {
        verwerfen(QStringLiteral("Eine Übertragung war größer als %1 MB und wurde verworfen.")
                      .arg(hoechstgroesse / (1024 * 1024)));
        return;
    }
    empfangspuffer += stueck;
}

void Androidempfaenger::verwerfen(const QString &grund)
{
    if (!verbindung || !verworfen.isEmpty())
        return;
    verworfen = grund;
    empfangspuffer.clear();
    verbindung->abort();
    if (verbindung) // abort did not report the end itself
        verbindungzuende();
}

void Androidempfaenger::verbindungzuende()
{
    if (!verbindung)
        return;
    datenlesen(); // what arrived together with the end
    ruhe.stop();
    gesamt.stop();
    QTcpSocket *v = verbindung;
    verbindung = nullptr;
    v->disconnect(this);
    v->deleteLater();
    const QByteArray text = std::exchange(empfangspuffer, QByteArray());
    // Then the next connection that waits, once this one is dealt with.
    QMetaObject::invokeMethod(this, &Androidempfaenger::verbindungannehmen, Qt::QueuedConnection);

    if (!verworfen.isEmpty()) {
        emit buchabgelehnt(std::exchange(verworfen, QString()));
        return;
    }
    // A connection without data (a probe, a cancelled transfer) is no index.
    if (text.isEmpty())
        return;
    if (empfangistindex(text)) {
        server.close();
        emit indexempfangen(cp1252Dekodieren(text));
        return;
    }
    buchablegen(text);
}

void Androidempfaenger::buchablegen(const QByteArray &text)
{
    QString fehler;
    const QString ziel = empfangsziel(importordner, text, &fehler);
    if (ziel.isEmpty()) {
        emit buchabgelehnt(fehler);
        return;
    }
    // A transfer cut off (a reset, a lost network) must not pass for the book.
    if (!notenbuchvollstaendig(text, QFileInfo(ziel).fileName(), &fehler)) {
        emit buchabgelehnt(QStringLiteral("Ein Notenbuch kam nicht vollständig an und wurde verworfen.\r\n") + fehler);
        return;
    }
    // Never written through a link, neither the folder nor the file in it.
    if (istverknuepfung(importordner)) {
        emit buchabgelehnt(verknuepfungsmeldung(importordner));
        return;
    }
    if (!kopieschreiben(ziel, text, QDateTime(), &fehler)) {
        emit buchabgelehnt(fehler);
        return;
    }
    emit buchempfangen(ziel);
}
