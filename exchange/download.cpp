#include "exchange/download.h"

#include "core/dateiersetzen.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "exchange/versionsliste.h"
#include "platform/ulmexbindung.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

bool downloadabbruch = false;

namespace {

constexpr int blockgroesse = 2048;
constexpr int bloeckeJeMeldung = 10;

QString &eingestellterUpdateordner()
{
    static QString ordner;
    return ordner;
}

QString netzfehlertext(QNetworkReply::NetworkError fehler, const QUrl &adresse, const QString &text)
{
    switch (fehler) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Der Server %1 lehnt die Verbindung ab.").arg(adresse.host());
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Der Server %1 ist nicht bekannt.").arg(adresse.host());
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Die sichere Verbindung zum Server %1 kam nicht zustande.").arg(adresse.host());
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("Der Server %1 leitet unzulässig weiter.").arg(adresse.host());
    default:
        return QStringLiteral("Netzwerkfehler: %1").arg(text);
    }
}

// One GET: counts blocks as they come, gives up when the server stays silent
// for zeitlimitMs, and hands its result to fertig exactly once. The answer
// always comes from the event loop, never from the constructor.
class Ladung : public QObject {
public:
    Ladung(const QUrl &adresse, int zeitlimitMs, QObject *eltern = nullptr) : QObject(eltern), m_adresse(adresse)
    {
        QNetworkRequest anfrage(adresse);
        anfrage.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("User"));
        // Always from the server, and unpacked as sent, so that its length can be checked.
        anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        anfrage.setRawHeader("Accept-Encoding", "identity");
        m_antwort = m_netz.get(anfrage);
        m_wache.setSingleShot(true);
        m_wache.setInterval(zeitlimitMs);
        connect(&m_wache, &QTimer::timeout, this, [this] {
            m_zeitum = true;
            m_antwort->abort();
        });
        connect(m_antwort, &QNetworkReply::readyRead, this, [this] { lesen(); });
        connect(m_antwort, &QNetworkReply::metaDataChanged, &m_wache, qOverload<>(&QTimer::start));
        connect(m_antwort, &QNetworkReply::finished, this, [this] { beenden(); });
        m_wache.start();
    }
    ~Ladung() override
    {
        if (m_antwort) {
            disconnect(m_antwort, nullptr, this, nullptr);
            m_antwort->abort();
        }
    }

    std::function<void(int bloecke)> fortschritt;
    std::function<void(Ladeergebnis)> fertig;

    void abbrechen()
    {
        if (m_antwort && !m_antwort->isFinished()) {
            m_abgebrochen = true;
            m_antwort->abort();
        }
    }

private:
    void lesen()
    {
        m_wache.start();
        if (m_antwort->isOpen())
            m_daten += m_antwort->readAll();
        const int bloecke = int(m_daten.size() / blockgroesse);
        while (fortschritt && m_gemeldet + bloeckeJeMeldung <= bloecke) {
            m_gemeldet += bloeckeJeMeldung;
            fortschritt(m_gemeldet);
        }
    }

    void beenden()
    {
        m_wache.stop();
        lesen();
        Ladeergebnis e;
        e.daten = m_daten;
        const QVariant status = m_antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QVariant laenge = m_antwort->header(QNetworkRequest::ContentLengthHeader);
        if (m_abgebrochen) {
            e.art = Ladeergebnis::Art::Abgebrochen;
        } else if (m_zeitum) {
            e.art = Ladeergebnis::Art::Netzfehler;
            e.fehler = QStringLiteral("Der Server %1 antwortet nicht.").arg(m_adresse.host());
        } else if (status.isValid() && status.toInt() != 200) {
            e.art = Ladeergebnis::Art::Serverfehler;
            e.fehler = QStringLiteral("Der Server antwortet mit dem Fehler %1 %2.")
                           .arg(status.toInt())
                           .arg(m_antwort->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        } else if (m_antwort->error() == QNetworkReply::RemoteHostClosedError ||
                   (m_antwort->error() == QNetworkReply::NoError && laenge.isValid() &&
                    laenge.toLongLong() != m_daten.size())) {
            e.art = Ladeergebnis::Art::Unvollstaendig;
            e.fehler = QStringLiteral("Die Übertragung brach nach %1 Bytes ab.").arg(m_daten.size());
        } else if (m_antwort->error() != QNetworkReply::NoError) {
            e.art = Ladeergebnis::Art::Netzfehler;
            e.fehler = netzfehlertext(m_antwort->error(), m_adresse, m_antwort->errorString());
        } else if (m_daten.isEmpty()) {
            e.art = Ladeergebnis::Art::Leer;
            e.fehler = QStringLiteral("Der Server hat eine leere Datei geliefert.");
        } else {
            e.art = Ladeergebnis::Art::Ok;
        }
        m_antwort->deleteLater();
        m_antwort = nullptr;
        if (fertig)
            std::exchange(fertig, {})(std::move(e));
    }

    QNetworkAccessManager m_netz;
    QUrl m_adresse;
    QPointer<QNetworkReply> m_antwort;
    QTimer m_wache;
    QByteArray m_daten;
    int m_gemeldet = 0;
    bool m_zeitum = false;
    bool m_abgebrochen = false;
};

// The first product line that offers a newer version, shown over the main window.
void neueversionmelden(QWidget *hauptfenster, const QByteArray &liste)
{
    QStringList zeilen;
    if (!versionslisteablegen(liste, zeilen))
        return;
    for (const QString &zeile : std::as_const(zeilen)) {
        if (!versionpruefen(zeile)) {
            hauptfenster->show();
            QApplication::beep();
            u_msgbox(QStringLiteral("Es steht eine neue Version zum Download bereit!"), meldung::Info,
                     QStringLiteral("Information"), hauptfenster);
            return;
        }
    }
}

} // namespace

Ladeergebnis urlladen(const QUrl &adresse, const std::function<void(int)> &fortschritt, int zeitlimitMs)
{
    Ladeergebnis ergebnis;
    ergebnis.art = Ladeergebnis::Art::Abgebrochen;
    if (downloadabbruch)
        return ergebnis;
    QEventLoop schleife;
    bool fertig = false;
    Ladung ladung(adresse, zeitlimitMs);
    ladung.fortschritt = fortschritt;
    ladung.fertig = [&](Ladeergebnis e) {
        ergebnis = std::move(e);
        fertig = true;
        schleife.quit();
    };
    // The cancel button sets the flag from within this loop.
    QTimer blick;
    blick.setInterval(50);
    QObject::connect(&blick, &QTimer::timeout, &ladung, [&] {
        if (downloadabbruch)
            ladung.abbrechen();
    });
    blick.start();
    if (!fertig)
        schleife.exec();
    return ergebnis;
}

bool dateiaktualisieren(const QString &pfad, const QByteArray &inhalt, QString *fehler)
{
    QFile alt(pfad);
    if (QFileInfo(pfad).isFile() && alt.size() == inhalt.size() && alt.open(QIODevice::ReadOnly) &&
        alt.readAll() == inhalt)
        return true;
    return dateienersetzen({{pfad, inhalt}}, fehler);
}

QByteArray dateiinhaltlesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString updateordner()
{
    QString ordner = eingestellterUpdateordner();
    if (ordner.isEmpty())
        ordner = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Update");
    return ordner.endsWith(u'/') ? ordner : ordner + u'/';
}

void updateordnerSetzen(const QString &ordner) { eingestellterUpdateordner() = ordner; }

bool updateordneranlegen(QString *fehler)
{
    const QString ordner = updateordner();
    if (QDir().mkpath(ordner))
        return true;
    if (fehler)
        *fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ordner));
    return false;
}

bool versionslisteablegen(const QByteArray &liste, QStringList &zeilen, QString *fehler)
{
    const QString pfad = updateordner() + QLatin1String(versionslistendatei);
    if (!updateordneranlegen(fehler) || !dateiaktualisieren(pfad, liste, fehler))
        return false;
    QFile datei(pfad);
    const bool gelesen = datei.open(QIODevice::ReadOnly);
    const QByteArray inhalt = gelesen ? datei.readAll() : QByteArray();
    datei.close();
    QFile::remove(pfad);
    if (!gelesen) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    zeilen = produktzeilen(inhalt, QLatin1String(produktname));
    return true;
}

void neueversionsuchen(QWidget *hauptfenster)
{
    const QUrl server = updateserver(einstellungen.Server);
    if (server.isEmpty() || !hauptfenster)
        return;
    // Owned by the main window: it goes with it, and the start-up goes on meanwhile.
    auto *ladung = new Ladung(versionslistenadresse(server), updatezeit::startpruefung, hauptfenster);
    ladung->setObjectName(QStringLiteral("Versionssuche"));
    ladung->fertig = [ladung, hauptfenster](Ladeergebnis e) {
        ladung->deleteLater();
        if (e.ok())
            neueversionmelden(hauptfenster, e.daten);
    };
}
