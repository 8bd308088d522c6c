#pragma once
// Replies on an FTP control connection. A reply may arrive in several pieces,
// and one piece may hold several replies; the reader keeps the unfinished
// line and hands out each complete reply in the order it came.
#include <QByteArray>
#include <QList>
#include <QString>

struct Ftpantwort {
    int code = 0;
    QString text; // the final line after its code and blank
};

class Ftpantwortleser {
public:
    // Takes the next piece from the connection; gives the replies it completes.
    QList<Ftpantwort> aufnehmen(const QByteArray &stueck);
    void zuruecksetzen();

private:
    void zeileauswerten(const QByteArray &zeile, QList<Ftpantwort> &fertig);

    QByteArray rest;         // start of a line whose end has not arrived yet
    int mehrzeilig = 0;      // code of a multi-line reply still open, else 0
};
