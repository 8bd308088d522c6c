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
constexpr qint64 lesepuffer = 1024 * 1024;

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

QString groessentext(qint64 bytes)
{
    constexpr qint64 mb = 1024 * 1024;
    return bytes >= mb ? QStringLiteral("%1 MB").arg(bytes / mb) : QStringLiteral("%1 KB").arg(bytes / 1024);
}

// One GET: counts blocks as they come, gives up when the server stays silent,
// takes too long or sends more than the limits allow, and hands its result to
// fertig exactly once. The answer always comes from the event loop, never
// from the constructor. Once it has answered no timer of it runs any more:
// the answer may lead to a message box, whose own event loop would let a
// timer fire.
class Ladung : public QObject {
public:
    Ladung(const QUrl &adresse, const Ladegrenzen &grenzen, QObject *eltern = nullptr)
        : QObject(eltern), m_adresse(adresse), m_grenzen(grenzen)
    {
        QNetworkRequest anfrage(adresse);
        anfrage.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("User"));
        // Always from the server, and unpacked as sent, so that its length can be checked.
        anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        anfrage.setRawHeader("Accept-Encoding", "identity");
        // Never on to another server, and never from https to http.
        anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        m_antwort = m_netz.get(anfrage);
        // The network is read no faster than this side takes it in: without a
        // limit, what arrives while the window repaints piles up unread.
        m_antwort->setReadBufferSize(lesepuffer);
        m_ruhe.setSingleShot(true);
        m_ruhe.setInterval(grenzen.ruheMs);
        m_gesamt.setSingleShot(true);
        connect(&m_ruhe, &QTimer::timeout, this, [this] { aufgeben(Grund::Stille); });
        connect(&m_gesamt, &QTimer::timeout, this, [this] { aufgeben(Grund::Dauer); });
        connect(m_antwort, &QNetworkReply::readyRead, this, [this] {
            m_ruhe.start();
            lesen();
        });
        connect(m_antwort, &QNetworkReply::metaDataChanged, this, [this] {
            m_ruhe.start();
            // A server that announces more than the limit is not listened to at all.
            const QVariant laenge = m_antwort->header(QNetworkRequest::ContentLengthHeader);
            if (laenge.isValid() && laenge.toLongLong() > m_grenzen.bytes)
                aufgeben(Grund::Groesse);
        });
        connect(m_antwort, &QNetworkReply::finished, this, [this] { beenden(); });
        m_ruhe.start();
        m_gesamt.start(grenzen.gesamtMs);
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

    void abbrechen() { aufgeben(Grund::Abbruch); }

private:
    enum class Grund { Keiner, Abbruch, Stille, Dauer, Groesse };

    void aufgeben(Grund grund)
    {
        if (!m_antwort || m_grund != Grund::Keiner)
            return;
        m_grund = grund;
        if (!m_antwort->isFinished())
            m_antwort->abort();
    }

    void lesen()
    {
        if (!m_antwort || !m_antwort->isOpen() || m_grund != Grund::Keiner)
            return;
        // One byte past the limit shows that the body is larger; the rest is never read.
        m_daten += m_antwort->read(m_grenzen.bytes - m_daten.size() + 1);
        const int bloecke = int(m_daten.size() / blockgroesse);
        while (fortschritt && m_gemeldet + bloeckeJeMeldung <= bloecke) {
            m_gemeldet += bloeckeJeMeldung;
            fortschritt(m_gemeldet);
        }
        if (m_daten.size() > m_grenzen.bytes) {
            m_daten.clear();
            aufgeben(Grund::Groesse);
        }
    }

    void beenden()
    {
        if (!m_antwort)
            return;
        lesen();
        // Disarmed before anything else happens.
        m_ruhe.stop();
        m_gesamt.stop();
        QNetworkReply *antwort = m_antwort;
        m_antwort = nullptr;
        disconnect(antwort, nullptr, this, nullptr);
        antwort->deleteLater();

        Ladeergebnis e;
        const QVariant status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QVariant laenge = antwort->header(QNetworkRequest::ContentLengthHeader);
        const QString server = m_adresse.host();
        if (m_grund == Grund::Abbruch) {
            e.art = Ladeergebnis::Art::Abgebrochen;
        } else if (m_grund == Grund::Stille) {
            e.art = Ladeergebnis::Art::Netzfehler;
            e.fehler = QStringLiteral("Der Server %1 antwortet nicht.").arg(server);
        } else if (m_grund == Grund::Dauer) {
            e.art = Ladeergebnis::Art::Netzfehler;
            e.fehler = QStringLiteral("Der Server %1 sendet zu langsam: die Übertragung dauerte zu lange und wurde "
                                      "abgebrochen.")
                           .arg(server);
        } else if (m_grund == Grund::Groesse) {
            e.art = Ladeergebnis::Art::ZuGross;
            e.fehler = QStringLiteral("Der Server %1 sendet mehr als %2: die Übertragung wurde abgebrochen.")
                           .arg(server, groessentext(m_grenzen.bytes));
        } else if (antwort->error() == QNetworkReply::InsecureRedirectError
                   || antwort->error() == QNetworkReply::TooManyRedirectsError) {
            // A redirect that is not followed leaves its status (302) on the reply.
            e.art = Ladeergebnis::Art::Netzfehler;
            e.fehler = netzfehlertext(antwort->error(), m_adresse, antwort->errorString());
        } else if (status.isValid() && status.toInt() != 200) {
            e.art = Ladeergebnis::Art::Serverfehler;
            e.fehler = QStringLiteral("Der Server antwortet mit dem Fehler %1 %2.")
                           .arg(status.toInt())
                           .arg(antwort->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        } else if (antwort->error() == QNetworkReply::RemoteHostClosedError ||
                   (antwort->error() == QNetworkReply::NoError && laenge.isValid() &&
                    laenge.toLongLong() != m_daten.size())) {
            e.art = Ladeergebnis::Art::Unvollstaendig;
            e.fehler = QStringLiteral("Die Übertragung brach nach %1 Bytes ab.").arg(m_daten.size());
        } else if (antwort->error() != QNetworkReply::NoError) {
            e.art = Ladeergebnis::Art::Netzfehler;
            e.fehler = netzfehlertext(antwort->error(), m_adresse, antwort->errorString());
        } else if (m_daten.isEmpty()) {
            e.art = Ladeergebnis::Art::Leer;
            e.fehler = QStringLiteral("Der Server hat eine leere Datei geliefert.");
        } else {
            e.art = Ladeergebnis::Art::Ok;
        }
        e.daten = std::exchange(m_daten, QByteArray());
        if (fertig)
            std::exchange(fertig, {})(std::move(e));
    }

    QNetworkAccessManager m_netz;
    QUrl m_adresse;
    Ladegrenzen m_grenzen;
    QPointer<QNetworkReply> m_antwort;
    QTimer m_ruhe;   // silence
    QTimer m_gesamt; // the whole transfer
    QByteArray m_daten;
    int m_gemeldet = 0;
    Grund m_grund = Grund::Keiner;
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

Ladeergebnis urlladen(const QUrl &adresse, const Ladegrenzen &grenzen, const std::function<void(int)> &fortschritt)
{
    Ladeergebnis ergebnis;
    ergebnis.art = Ladeergebnis::Art::Abgebrochen;
    if (downloadabbruch)
        return ergebnis;
    QEventLoop schleife;
    bool fertig = false;
    // The cancel button sets the flag from within this loop.
    QTimer blick;
    blick.setInterval(50);
    Ladung ladung(adresse, grenzen);
    ladung.fortschritt = fortschritt;
    ladung.fertig = [&](Ladeergebnis e) {
        blick.stop();
        ergebnis = std::move(e);
        fertig = true;
        schleife.quit();
    };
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
    auto *ladung = new Ladung(versionslistenadresse(server), updategrenzen::startpruefung, hauptfenster);
    ladung->setObjectName(QStringLiteral("Versionssuche"));
    ladung->fertig = [ladung, hauptfenster](Ladeergebnis e) {
        ladung->deleteLater();
        if (!e.ok())
            return;
        // Told from the event loop once the download is gone, not from within its signal.
        QTimer::singleShot(0, hauptfenster,
                           [hauptfenster, liste = e.daten] { neueversionmelden(hauptfenster, liste); });
    };
}
