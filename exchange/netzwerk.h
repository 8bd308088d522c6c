#pragma once
// The computer's own IPv4 addresses for the Android exchange, and the rule
// for the device address that the user types.
#include <QList>
#include <QString>
#include <QStringList>

// Dotted text of an IPv4 address held as in memory in network byte order.
QString iptextholen(quint32 adresse);

// The local addresses of a TCP table in the form of /proc/net/tcp, sorted by
// address; *ok false when the text is no such table.
QList<quint32> tcptabellelesen(const QString &text, bool *ok = nullptr);

// The list of usable addresses, joined by ",": the interfaces' ones, then
// those of the table in its order not listed yet. Each address once;
// wildcard addresses (starting with "0") and loopback addresses (127.x.x.x)
// do not count.
QString lokaleipsbilden(const QList<quint32> &tabelle, const QStringList &schnittstellen);

// The same for this computer, from /proc/net/tcp and the network interfaces
// that are up. When the table cannot be read, *fehler holds the message for
// the user and only the interfaces count.
QString lokaleipsholen(QString *fehler = nullptr);

// The first three numbers of the list's first address, each followed by ".";
// "" when there is no address.
QString adressstamm(const QString &adressliste);

// A device address: four numbers, the first and the last from 1 to 254, the
// others from 0 to 255.
bool adressegueltig(const QString &text);
