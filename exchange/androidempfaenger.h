#pragma once
// The receiver for the companion app: listens on its port, takes one
// connection at a time and treats the text of each connection, once the app
// has closed it, as the closing index or as a grade book, which is stored in
// the import folder only when it is whole. Anything else is refused and
// reported; the receiver then goes on listening.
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

    // Larger texts are refused; a connection silent for longer, or open for
    // longer in all, is dropped (a book takes seconds even over a poor network).
    qint64 hoechstgroesse = 4 * 1024 * 1024;
    int ruhezeitMs = 30000;
    int gesamtzeitMs = 120000;

signals:
    void buchempfangen(const QString &pfad);
    void buchabgelehnt(const QString &grund);
    void indexempfangen(const QString &index);

private:
    void verbindungannehmen();
    void datenlesen();
    void verbindungzuende();
    void verwerfen(const QString &grund);
    void buchablegen(const QByteArray &text);

    QString importordner;
    QTcpServer server;
    QTcpSocket *verbindung = nullptr;
    QByteArray empfangspuffer;
    QString verworfen; // why the current transfer is dropped; "" while it is fine
    QTimer ruhe;
    QTimer gesamt;
};
