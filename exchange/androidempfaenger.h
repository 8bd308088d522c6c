#pragma once
// The receiver for the companion app: listens on its port, takes one
// connection at a time and treats the text of each connection, once the app
// has closed it, as a grade book (stored in the import folder) or as the
// closing index.
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

class Androidempfaenger : public QObject {
    Q_OBJECT
public:
    explicit Androidempfaenger(const QString &importordner, QObject *parent = nullptr);

    // Port 0 takes a free one (tests); false when the port cannot be opened.
    bool starten(quint16 port);
    void beenden();
    quint16 port() const { return server.serverPort(); }

    // Larger texts are refused; a connection silent for longer is dropped.
    qint64 hoechstgroesse = 4 * 1024 * 1024;
    int ruhezeitMs = 30000;

signals:
    void buchempfangen(const QString &pfad);
    void buchabgelehnt(const QString &grund);
    void indexempfangen(const QString &index);

private:
    void verbindungannehmen();
    void datenlesen();
    void verbindungzuende();
    void verwerfen(const QString &grund);

    QString importordner;
    QTcpServer server;
    QTcpSocket *verbindung = nullptr;
    QByteArray empfangspuffer;
    QString verworfen; // why the current transfer is dropped; "" while it is fine
    QTimer ruhe;
};
