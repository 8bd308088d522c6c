#pragma once
// FTP peers on loopback for the exchange tests: a real server (pyftpdlib)
// and a scripted one that runs in the test's own thread.
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A real FTP server (pyftpdlib) on loopback, serving ordner.
class Ftpserver {
public:
    explicit Ftpserver(const QString &ordner, const QStringList &weitere = {})
    {
        prozess.setStandardErrorFile(QProcess::nullDevice());
        prozess.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral(KESTRO_SOURCE_DIR "/tests/exchange/ftpserver.py"), ordner} + weitere);
        if (prozess.waitForReadyRead(20000))
            port = quint16(prozess.readLine().trimmed().toUInt());
    }
    ~Ftpserver()
    {
        prozess.kill();
        prozess.waitForFinished();
    }
    QProcess prozess;
    quint16 port = 0;
};

// A scripted peer in this thread: answers each command by its table and
// records what it was sent; it connects back for data when told to.
class Gegenstelle : public QObject {
public:
    // Answers of the test; a command it leaves unanswered gets the default.
    std::function<void(const QString &)> antwort;
    QStringList befehle;
    QByteArray gruss = "220 Bereit\r\n";
    QTcpSocket *steuer = nullptr;
    QString portargument;

    Gegenstelle()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            steuer = server.nextPendingConnection();
            steuer->write(gruss);
            QObject::connect(steuer, &QTcpSocket::readyRead, this, [this] {
                while (steuer && steuer->canReadLine())
                    behandeln(QString::fromUtf8(steuer->readLine()).chopped(2));
            });
        });
    }
    quint16 port() const { return server.serverPort(); }
    void schreiben(const QByteArray &text)
    {
        steuer->write(text);
        steuer->flush();
    }
    // Connects to the announced data port and leaves the connection open
    // (owned by the peer) for the test to write on.
    QTcpSocket *datenverbindung()
    {
        const QStringList z = portargument.split(u',');
        auto *s = new QTcpSocket(this);
        s->connectToHost(QHostAddress::LocalHost, quint16(z.value(4).toInt() * 256 + z.value(5).toInt()));
        return s->waitForConnected(5000) ? s : nullptr;
    }
    // Connects to the announced data port (from von), sends inhalt and closes.
    bool daten(const QByteArray &inhalt, const QHostAddress &von = QHostAddress::LocalHost)
    {
        const QStringList z = portargument.split(u',');
        QTcpSocket s;
        s.bind(von);
        s.connectToHost(QHostAddress::LocalHost, quint16(z.value(4).toInt() * 256 + z.value(5).toInt()));
        if (!s.waitForConnected(5000))
            return false;
        s.write(inhalt);
        s.flush();
        s.disconnectFromHost();
        return s.state() == QAbstractSocket::UnconnectedState || s.waitForDisconnected(5000);
    }

private:
    void behandeln(const QString &zeile)
    {
        befehle << zeile;
        const QString befehl = zeile.section(u' ', 0, 0);
        if (befehl == u"PORT")
            portargument = zeile.mid(5);
        const qsizetype vorher = befehle.size();
        if (antwort)
            antwort(zeile);
        if (befehle.size() != vorher || !steuer || steuer->bytesToWrite() > 0)
            return; // answered by the test
        static const QMap<QString, QByteArray> standard{
            {"USER", "331 Passwort\r\n"}, {"PASS", "230 Angemeldet\r\n"}, {"TYPE", "200 Ok\r\n"},
            {"PORT", "200 Ok\r\n"},       {"REST", "350 Ok\r\n"},         {"CWD", "250 Ok\r\n"},
            {"PWD", "257 \"/x\" ist aktuell\r\n"}, {"DELE", "250 Geloescht\r\n"}, {"ABOR", "225 Nichts\r\n"}};
        if (befehl == u"QUIT")
            steuer->disconnectFromHost();
        else if (standard.contains(befehl))
            schreiben(standard[befehl]);
    }
    QTcpServer server;
};

