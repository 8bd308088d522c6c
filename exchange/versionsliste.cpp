/*
 * Reads the update server's version list and builds its addresses. zahl accepts only ASCII digits,
 * and versionsnummer turns "major.minor.revision" into one number with it. versionpruefen and
 * produktzeilen judge the list's lines by that number. updateserver checks the setting and ends
 * its path in "/"; versionslistenadresse and setupadresse append their paths to that result, so
 * they expect it.
 */
#include "exchange/versionsliste.h"

#include "core/cp1252.h"
#include "core/dateiname.h"
#include "core/hilfsroutinen.h"
#include "core/werteformate.h"

#include <QCoreApplication>

#include <limits>

namespace {

std::optional<qint32> zahl(const QString &text)
{
    // After trimming, only ASCII digits pass: "", " 12 " → 12, "+5" and "1 2" → nothing; toInt
    // fails past 2147483647, so overlong digits also give nothing.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar z : t)
        if (z < u'0' || z > u'9')
            return std::nullopt;
    bool ok = false;
    const qint32 wert = t.toInt(&ok);
    return ok ? std::optional<qint32>(wert) : std::nullopt;
}

// This computer: a local mirror may do without TLS.
bool lokal(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == u"::1")
        return true;
    const QStringList teile = host.split(u'.');
    if (teile.size() != 4 || teile[0] != u"127")
        return false;
    for (const QString &t : teile) {
        const auto wert = zahl(t);
        if (!wert || *wert > 255)
            return false;
    }
    return true;
}

} // namespace

std::optional<qint32> versionsnummer(const QString &version)
{
    const QStringList teile = version.split(u'.');
    if (teile.size() != 3)
        return std::nullopt;
    // Summed in 64 bits so that a large part cannot overflow before the 32-bit check; "2.15.3" → 2
    // × 1,000,000 + 15 × 1,000 + 3 = 2,015,003.
    constexpr qint64 faktoren[] = {1000000, 1000, 1};
    qint64 nummer = 0;
    for (int i = 0; i < 3; ++i) {
        const auto teil = zahl(teile[i]);
        if (!teil)
            return std::nullopt;
        nummer += *teil * faktoren[i];
    }
    if (nummer > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(nummer);
}

qint32 eigeneversionsnummer()
{
    // A program version that is not three numbers counts as 0, so any valid listed version is
    // newer.
    return versionsnummer(QCoreApplication::applicationVersion()).value_or(0);
}

bool versionpruefen(const QString &zeile)
{
    const auto liste = versionsnummer(feldholen(zeile, 2, QStringLiteral("*")));
    return !liste || *liste <= eigeneversionsnummer();
}

QStringList produktzeilen(const QByteArray &liste, const QString &produkt)
{
    QStringList treffer;
    // Decoded as CP1252, split on "\n", and a trailing "\r" is dropped, so both kinds of line end
    // work.
    for (QString zeile : cp1252Dekodieren(liste).split(u'\n')) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        // section(0, 0) is the text before the first "*", compared exactly, case included.
        if (zeile.section(u'*', 0, 0) == produkt && versionsnummer(feldholen(zeile, 2, QStringLiteral("*"))))
            treffer << zeile;
    }
    return treffer;
}

QString fortschrittstext(int bloecke, const QString &groesse)
{
    const QString menge = formatieren(bloecke * 2.048, QStringLiteral("#.00"));
    return groesse.isEmpty() ? menge + QStringLiteral(" kByte geladen")
                             : menge + QStringLiteral(" kByte von ") + groesse + QStringLiteral(" geladen");
}

QUrl updateserver(const QString &einstellung, QString *fehler)
{
    // StrictMode rejects addresses with malformed parts.
    QUrl server(einstellung.trimmed(), QUrl::StrictMode);
    const QString schema = server.scheme().toLower();
    // Plain http is allowed only to this computer.
    const bool sicher = schema == u"https" || (schema == u"http" && lokal(server.host()));
    // Query, fragment and user info are refused, because paths are appended to this address.
    if (!server.isValid() || server.host().isEmpty() || !sicher || server.hasQuery() || server.hasFragment() ||
        !server.userInfo().isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Die Adresse des Update-Servers \"%1\" ist ungültig; sie muss mit https:// "
                                     "beginnen ([Update] Server in kestro.ini).")
                          .arg(einstellung);
        return QUrl();
    }
    if (!server.path().endsWith(u'/'))
        server.setPath(server.path() + u'/');
    return server;
}

QUrl versionslistenadresse(const QUrl &server)
{
    QUrl adresse = server;
    adresse.setPath(server.path() + QLatin1String(versionslistenname));
    return adresse;
}

QUrl setupadresse(const QUrl &server, const QString &setupname, QString *fehler)
{
    QString grund;
    if (!dateinameZulaessig(setupname, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Versionsliste nennt keine gültige Setup-Datei. ") + grund;
        return QUrl();
    }
    QUrl adresse = server;
    // Decoded: "?", "#" and "%" in the name stay part of the file name.
    adresse.setPath(server.path() + QLatin1String(setupordner) + setupname, QUrl::DecodedMode);
    return adresse;
}
