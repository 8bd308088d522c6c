#include "exchange/netzwerk.h"

#include "core/hilfsroutinen.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QtEndian>

#include <algorithm>
#include <cstring>

QString iptextholen(quint32 adresse)
{
    quint8 b[4];
    std::memcpy(b, &adresse, 4);
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

QList<quint32> tcptabellelesen(const QString &text, bool *ok)
{
    QList<quint32> adressen;
    const QStringList zeilen = text.split(u'\n', Qt::SkipEmptyParts);
    bool gut = !zeilen.isEmpty() && zeilen.first().contains(QStringLiteral("local_address"));
    for (qsizetype i = 1; gut && i < zeilen.size(); ++i) {
        // "   0: 0100007F:0277 00000000:0000 0A ..." - the kernel prints the
        // address as the number that its network-order bytes form in memory.
        const QStringList felder = zeilen[i].split(u' ', Qt::SkipEmptyParts);
        const QString lokal = felder.value(1).section(u':', 0, 0);
        bool zahl = false;
        const quint32 adresse = lokal.toUInt(&zahl, 16);
        if (!zahl || lokal.size() != 8) {
            gut = false;
            break;
        }
        adressen.append(adresse);
    }
    if (ok)
        *ok = gut;
    if (!gut)
        return {};
    // Sorted by address as the dotted numbers read.
    std::stable_sort(adressen.begin(), adressen.end(), [](quint32 a, quint32 b) {
        return qFromBigEndian(a) < qFromBigEndian(b);
    });
    return adressen;
}

QString lokaleipsbilden(const QList<quint32> &tabelle, const QStringList &schnittstellen)
{
    // The network's own addresses first: the table also holds local services
    // such as a DNS stub on 127.0.0.53.
    QStringList kandidaten = schnittstellen;
    for (const quint32 a : tabelle)
        kandidaten.append(iptextholen(a));
    QStringList liste;
    for (const QString &a : kandidaten) {
        // Loopback (127.0.0.0/8) is this computer only: no device reaches it.
        if (liste.contains(a) || a.startsWith(u'0') || a.startsWith(QLatin1String("127.")))
            continue;
        liste.append(a);
    }
    return liste.join(u',');
}

QString lokaleipsholen(QString *fehler)
{
    QList<quint32> tabelle;
    QFile datei(QStringLiteral("/proc/net/tcp"));
    bool ok = datei.open(QIODevice::ReadOnly);
    if (ok)
        tabelle = tcptabellelesen(QString::fromLatin1(datei.readAll()), &ok);
    if (!ok && fehler)
        *fehler = QStringLiteral("Es trat ein Fehler beim Füllen der ") + QStringLiteral("TCP-Struktur auf!");

    QStringList schnittstellen;
    for (const QNetworkInterface &s : QNetworkInterface::allInterfaces()) {
        const auto f = s.flags();
        if (!f.testFlag(QNetworkInterface::IsUp) || f.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : s.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                schnittstellen.append(e.ip().toString());
    }
    return lokaleipsbilden(tabelle, schnittstellen);
}

QString adressstamm(const QString &adressliste)
{
    const QString erste = feldholen(adressliste, 1, QStringLiteral(","));
    if (erste.isEmpty())
        return QString();
    QString stamm;
    for (int i = 1; i <= 3; ++i)
        stamm += feldholen(erste, i, QStringLiteral(".")) + u'.';
    return stamm;
}

bool adressegueltig(const QString &text)
{
    const QStringList teile = text.split(u'.');
    if (teile.size() != 4)
        return false;
    for (qsizetype i = 0; i < 4; ++i) {
        const QString &t = teile[i];
        if (t.isEmpty() || t.size() > 3)
            return false;
        for (const QChar z : t)
            if (z < u'0' || z > u'9')
                return false;
        const int wert = t.toInt();
        const bool rand = i == 0 || i == 3;
        if (wert > (rand ? 254 : 255) || (rand && wert < 1))
            return false;
    }
    return true;
}
