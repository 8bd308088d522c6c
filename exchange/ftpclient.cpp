#include "exchange/ftpclient.h"

#include "exchange/ftpdatenport.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int codeDienstende = 421;   // the server closes the control connection
constexpr int portversuche = 64;      // busy local ports skipped before giving up
constexpr qint64 stueckgroesse = 1024; // one chunk of an upload in flight at a time

bool hatzeilenende(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

} // namespace

Ftpclient::Ftpclient(QObject *parent) : QObject(parent), CmdSock(new QTcpSocket(this))
{
    connect(CmdSock, &QTcpSocket::readyRead, this, &Ftpclient::antwortenlesen);
    connect(CmdSock, &QTcpSocket::stateChanged, this, &Ftpclient::ereignis);
    connect(&datenserverliste, &QTcpServer::newConnection, this, [this] { datenannehmen(Datenkanal::Liste); });
    connect(&datenserverdatei, &QTcpServer::newConnection, this, [this] { datenannehmen(Datenkanal::Datei); });
}

Ftpclient::~Ftpclient()
{
    CmdSock->abort();
    datenschliessen(Datenkanal::Liste);
    datenschliessen(Datenkanal::Datei);
}

bool Ftpclient::verbunden() const
{
    return CmdSock->state() == QAbstractSocket::ConnectedState;
}

bool Ftpclient::warten(const std::function<bool()> &fertig)
{
    ++wartend;
    const auto ende = qScopeGuard([this] { --wartend; });
    const QDeadlineTimer frist(zeitlimitMs);
    const quint64 trennung = trennungen;
    while (!fertig()) {
        // Once the connection is closed (Abbruch, a 421) nothing more can come.
        if (frist.hasExpired() || trennungen != trennung)
            return false;
        QEventLoop schleife;
        QTimer wecker;
        wecker.setSingleShot(true);
        connect(this, &Ftpclient::ereignis, &schleife, &QEventLoop::quit);
        connect(&wecker, &QTimer::timeout, &schleife, &QEventLoop::quit);
        wecker.start(std::max<qint64>(1, frist.remainingTime()));
        schleife.exec();
    }
    return true;
}

void Ftpclient::antwortenlesen()
{
    for (const Ftpantwort &a : leser.aufnehmen(CmdSock->readAll())) {
        antworten.append(a);
        if (a.code == codeDienstende) {
            ftptrennen();
            break;
        }
    }
    emit ereignis();
}

bool Ftpclient::ftpanmelden(const QString &host, quint16 port, const QString &benutzer, const QString &passwort)
{
    // A log-in started while another wait runs (the address box changes
    // again meanwhile) would tear down the connection under that wait.
    if (beschaeftigt())
        return false;
    ++wartend;
    const auto ende = qScopeGuard([this] { --wartend; });

    CmdSock->abort();
    datenschliessen(Datenkanal::Liste);
    datenschliessen(Datenkanal::Datei);
    antworten.clear();
    leser.zuruecksetzen();
    getrennt = false;
    CmdSock->connectToHost(host, port);
    warten([this] {
        const auto z = CmdSock->state();
        return z == QAbstractSocket::ConnectedState || z == QAbstractSocket::UnconnectedState
               || z == QAbstractSocket::ClosingState;
    });
    if (!verbunden()) {
        ftptrennen();
        return false;
    }
    gegenstelle = CmdSock->peerAddress();
    if (!ftpbefehlsenden(QString(), {220}) || !ftpbefehlsenden(QStringLiteral("USER ") + benutzer, {331, 230})) {
        ftptrennen();
        return false;
    }
    if (antwortcode == 230)
        return true;
    if (!ftpbefehlsenden(QStringLiteral("PASS ") + passwort, {230})) {
        ftptrennen();
        return false;
    }
    return true;
}

bool Ftpclient::ftpbefehlsenden(const QString &befehl, const QList<int> &gut, const QList<int> &vorlaeufig)
{
    antwortcode = 0;
    // A line end inside an argument would smuggle in a command of its own.
    if (hatzeilenende(befehl))
        return false;
    if (!befehl.isEmpty()) {
        // Take in what has arrived already: a late reply to an earlier
        // command is then dropped, not taken for the answer to this one.
        if (CmdSock->bytesAvailable() > 0 || CmdSock->waitForReadyRead(0))
            antwortenlesen();
        if (!verbunden()) {
            ftptrennen();
            return false;
        }
        antworten.clear(); // late replies to an earlier command are no answer to this one
        CmdSock->write(befehl.toUtf8() + "\r\n");
    }
    bool beantwortet = false;
    warten([&] {
        while (!antworten.isEmpty()) {
            const Ftpantwort a = antworten.takeFirst();
            antwortcode = a.code;
            if (a.code != codeDienstende)
                antworttext = a.text;
            if (!vorlaeufig.contains(a.code)) {
                beantwortet = true;
                return true;
            }
        }
        return !verbunden();
    });
    if (!beantwortet) {
        // A time-out leaves the connection as it is; a lost one is closed for good.
        if (!verbunden())
            ftptrennen();
        return false;
    }
    return gut.contains(antwortcode);
}

QString Ftpclient::ftpordnerholen()
{
    if (!ftpbefehlsenden(QStringLiteral("PWD"), {257}))
        return QString();
    const qsizetype auf = antworttext.indexOf(u'"');
    if (auf < 0)
        return QString();
    const qsizetype zu = antworttext.indexOf(u'"', auf + 1);
    return zu < 0 ? antworttext.mid(auf + 1) : antworttext.mid(auf + 1, zu - auf - 1);
}

QString Ftpclient::ftpordnerwechseln(const QString &ordner)
{
    if (!ftpbefehlsenden(QStringLiteral("CWD ") + ordner, {250}))
        return QString();
    return ftpordnerholen();
}

QString Ftpclient::ftpdateiloeschen(const QString &name)
{
    return ftpbefehlsenden(QStringLiteral("DELE ") + name, {200, 250}) ? name : QString();
}

void Ftpclient::ftptrennen()
{
    if (verbunden()) {
        CmdSock->write("QUIT\r\n");
        CmdSock->disconnectFromHost();
    } else if (CmdSock->state() != QAbstractSocket::ClosingState) {
        // A connection closing already still sends its QUIT first.
        CmdSock->abort();
    }
    datenschliessen(Datenkanal::Liste);
    getrennt = true;
    ++trennungen;
    emit ereignis();
}

void Ftpclient::ftpabbrechen()
{
    ftpbefehlsenden(QStringLiteral("ABOR"), {226, 225});
    getrennt = true;
    abgebrochen = true;
    emit ereignis();
}

bool Ftpclient::datenportansagen(Datenkanal kanal)
{
    QString argument;
    if (datenportoeffnen(kanal, argument) && ftpbefehlsenden(QStringLiteral("PORT ") + argument, {200}))
        return true;
    datenschliessen(kanal);
    return false;
}

bool Ftpclient::datenportoeffnen(Datenkanal kanal, QString &argument)
{
    datenschliessen(kanal);
    bool v4 = false;
    const quint32 adresse = CmdSock->localAddress().toIPv4Address(&v4);
    if (!v4)
        return false;
    const QHostAddress lokal(adresse);
    // A port that another program holds is skipped for the next one.
    for (int i = 0; i < portversuche; ++i) {
        const Ftpdatenport d = ftpportbilden(lokal.toString());
        if (datenserver(kanal).listen(lokal, quint16(d.port))) {
            argument = d.argument;
            return true;
        }
    }
    return false;
}

void Ftpclient::datenannehmen(Datenkanal kanal)
{
    QTcpServer &server = datenserver(kanal);
    QTcpSocket *&sock = datensocket(kanal);
    while (QTcpSocket *neu = server.nextPendingConnection()) {
        // Only the FTP server itself may connect back, and only once.
        if (sock || !neu->peerAddress().isEqual(gegenstelle, QHostAddress::ConvertV4MappedToIPv4)) {
            neu->abort();
            neu->deleteLater();
            continue;
        }
        sock = neu;
        if (kanal == Datenkanal::Liste) {
            connect(neu, &QTcpSocket::readyRead, this, [this, neu] {
                listeaufnehmen(neu);
                emit ereignis();
            });
        } else {
            connect(neu, &QTcpSocket::bytesWritten, this, [this, neu] {
                if (neu->bytesToWrite() == 0) {
                    sendefertig = true;
                    emit ereignis();
                }
            });
        }
        connect(neu, &QTcpSocket::stateChanged, this, &Ftpclient::ereignis);
    }
    if (sock)
        server.close();
    emit ereignis();
}

void Ftpclient::listeaufnehmen(QTcpSocket *sock)
{
    if (listezugross)
        return;
    // One byte past the limit shows that the listing is larger; the rest is
    // never read. Such a peer is no file-transfer app: the client leaves it,
    // which also ends the waits at once.
    listenpuffer += sock->read(listengrenze - listenpuffer.size() + 1);
    if (listenpuffer.size() > listengrenze) {
        listezugross = true;
        listenpuffer.clear();
        ftptrennen();
    }
}

void Ftpclient::datenschliessen(Datenkanal kanal)
{
    datenserver(kanal).close();
    if (QTcpSocket *sock = std::exchange(datensocket(kanal), nullptr)) {
        sock->disconnect(this);
        sock->abort();
        sock->deleteLater();
    }
}

bool Ftpclient::ftplisteholen(Ftpliste &liste)
{
    liste.clear();
    fehlertext.clear();
    if (!ftpbefehlsenden(QStringLiteral("TYPE A"), {200}))
        return false;
    for (int versuch = 0; versuch < versuche; ++versuch) {
        if (!datenportansagen(Datenkanal::Liste))
            return false;
        listenpuffer.clear();
        listezugross = false;
        const bool gelistet = ftpbefehlsenden(QStringLiteral("LIST"), {226, 250}, {150, 125});
        // The device ends the listing by closing the data connection; its
        // connection may still wait to be taken when the reply is read.
        const bool ganz = gelistet && warten([this] {
            if (!DataSock)
                datenserverliste.waitForNewConnection(0);
            return DataSock && DataSock->state() == QAbstractSocket::UnconnectedState;
        });
        if (DataSock)
            listeaufnehmen(DataSock);
        datenschliessen(Datenkanal::Liste);
        if (listezugross) {
            fehlertext = QStringLiteral("Die Liste des Androidgeräts ist größer als %1 MB und wurde verworfen.")
                             .arg(listengrenze / (1024 * 1024));
            return false;
        }
        if (gelistet) {
            if (!ganz)
                return false;
            liste = ftplistezerlegen(QString::fromUtf8(listenpuffer));
            return true;
        }
        // Only a data connection that could not be opened is worth another try.
        if (!verbunden() || (antwortcode != 425 && antwortcode != 426))
            return false;
    }
    return false;
}

bool Ftpclient::ftpdateisenden(const QString &lokal, const QString &name, qint64 ab)
{
    if (hatzeilenende(name))
        return false;
    QFile datei(lokal);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    if (!ftpbefehlsenden(QStringLiteral("TYPE I"), {200}))
        return false;
    for (int versuch = 0; versuch < versuche; ++versuch) {
        if (!datenportansagen(Datenkanal::Datei))
            return false;
        ftpbefehlsenden(QStringLiteral("REST ") + QString::number(ab), {350, 200});
        if (!datei.seek(ab)) {
            datenschliessen(Datenkanal::Datei);
            return false;
        }
        getrennt = false;
        dateilaenge = datei.size();
        uebertragen = ab;
        if (!ftpbefehlsenden(QStringLiteral("STOR ") + name, {150, 125})) {
            datenschliessen(Datenkanal::Datei);
            return false;
        }
        warten([this] {
            if (!DownSock)
                datenserverdatei.waitForNewConnection(0);
            return DownSock || !verbunden();
        });
        const auto offen = [this] {
            return !getrennt && verbunden() && DownSock && DownSock->state() == QAbstractSocket::ConnectedState;
        };
        bool gesendet = offen();
        sendefertig = true;
        while (gesendet) {
            if (sendefertig && uebertragen != dateilaenge) {
                const QByteArray stueck = datei.read(std::min(dateilaenge - uebertragen, stueckgroesse));
                if (stueck.isEmpty()) { // the file became shorter meanwhile
                    gesendet = false;
                    break;
                }
                uebertragen += stueck.size();
                sendefertig = false;
                DownSock->write(stueck);
            }
            if (uebertragen == dateilaenge && sendefertig)
                break;
            gesendet = warten([&] { return sendefertig || !offen(); }) && offen();
        }
        if (!gesendet) {
            datenschliessen(Datenkanal::Datei);
            uebertragen = 0;
            dateilaenge = 0;
            return false;
        }
        // Closing the data connection tells the device that the file is complete.
        DownSock->disconnectFromHost();
        warten([this] { return !DownSock || DownSock->state() == QAbstractSocket::UnconnectedState; });
        datenschliessen(Datenkanal::Datei);
        const bool bestaetigt = ftpbefehlsenden(QString(), {226, 250});
        uebertragen = 0;
        dateilaenge = 0;
        if (bestaetigt || antwortcode != 425 || !verbunden())
            return bestaetigt;
    }
    return false;
}
