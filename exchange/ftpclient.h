#pragma once
// A small FTP client in active mode for the Wi-Fi file-transfer app of an
// Android device: the client never asks for passive mode; for each listing
// or upload it listens on a fresh local data port, announces it with PORT
// and lets the device connect back. Every wait runs the event loop (so a
// click on "Abbruch" is handled inside it) and ends after a time-out.
#include "exchange/ftpantwort.h"
#include "exchange/ftpliste.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

class Ftpclient : public QObject {
    Q_OBJECT
public:
    explicit Ftpclient(QObject *parent = nullptr);
    ~Ftpclient() override;

    // Connects and logs in; false (and disconnected) when any step fails.
    // Refused at once while another wait of this client runs.
    bool ftpanmelden(const QString &host, quint16 port, const QString &benutzer, const QString &passwort);
    // Sends befehl (nothing when empty) and waits for a final reply; codes in
    // vorlaeufig keep the wait going. True when that reply's code is in gut.
    // A command holding CR or LF is refused without being sent.
    bool ftpbefehlsenden(const QString &befehl, const QList<int> &gut, const QList<int> &vorlaeufig = {});
    QString ftpordnerholen();                          // "" on failure
    QString ftpordnerwechseln(const QString &ordner);  // the folder after the change, "" on failure
    QString ftpdateiloeschen(const QString &name);     // name when deleted, else ""
    void ftptrennen();
    void ftpabbrechen();
    // The listing of the current folder; false when it could not be fetched.
    bool ftplisteholen(Ftpliste &liste);
    // Uploads the local file as name; true when the device confirmed it.
    bool ftpdateisenden(const QString &lokal, const QString &name, qint64 ab = 0);

    bool verbunden() const;
    // A wait of the client is running (the event loop runs inside it).
    bool beschaeftigt() const { return wartend > 0; }

    int antwortcode = 0;
    QString antworttext;
    QByteArray listenpuffer;
    qint64 dateilaenge = 0;
    qint64 uebertragen = 0;
    bool getrennt = false;
    bool sendefertig = false;
    bool abgebrochen = false;

    // Time-out of each wait (counted from its start, however much arrives
    // meanwhile), and how often a listing or upload is tried again after the
    // device could not open the data connection.
    int zeitlimitMs = 30000;
    int versuche = 3;
    // No real folder's listing comes near this size; a larger one is dropped.
    qint64 listengrenze = 4 * 1024 * 1024;
    // Why the last listing failed, in German, when the user should know; else "".
    QString fehlertext;

signals:
    // Something the waits look at may have changed.
    void ereignis();

private:
    enum class Datenkanal { Liste, Datei };
    // Runs the event loop until fertig holds (true), the time-out has passed
    // or the connection was closed meanwhile (false).
    bool warten(const std::function<bool()> &fertig);
    void antwortenlesen();
    void listeaufnehmen(QTcpSocket *sock);
    bool datenportoeffnen(Datenkanal kanal, QString &argument);
    // Listens on the next free data port and announces it with PORT.
    bool datenportansagen(Datenkanal kanal);
    void datenannehmen(Datenkanal kanal);
    void datenschliessen(Datenkanal kanal);
    QTcpSocket *&datensocket(Datenkanal kanal) { return kanal == Datenkanal::Liste ? DataSock : DownSock; }
    QTcpServer &datenserver(Datenkanal kanal) { return kanal == Datenkanal::Liste ? datenserverliste : datenserverdatei; }

    QTcpSocket *CmdSock;
    QTcpSocket *DataSock = nullptr; // listing
    QTcpSocket *DownSock = nullptr; // file transfer
    QTcpServer datenserverliste;
    QTcpServer datenserverdatei;
    QHostAddress gegenstelle; // the server's address; data connections must come from it
    Ftpantwortleser leser;
    QList<Ftpantwort> antworten; // complete replies not yet taken by a wait
    int wartend = 0;
    quint64 trennungen = 0;      // counts ftptrennen: a wait that sees it change ends
    bool listezugross = false;
};
