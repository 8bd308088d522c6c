#pragma once
// Downloads from the update server: the HTTP request that the update window
// and the start-up check share, the small file routines around it, the
// cache folder the downloads go to, and the quiet check at start-up.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// Set by the update window's cancel: a running urlladen stops at once.
extern bool downloadabbruch;

struct Ladeergebnis {
    enum class Art {
        Ok,
        Abgebrochen,    // downloadabbruch was set
        Netzfehler,     // no connection, no answer in time, a refused certificate
        Serverfehler,   // an HTTP status other than 200: an error page is not content
        Unvollstaendig, // the connection ended before the announced length
        Leer,
        ZuGross,        // more than its cap: stopped there, nothing kept
    };
    Art art = Art::Leer;
    QByteArray daten; // what arrived; content only when art is Ok
    QString fehler;   // German, for every art but Ok and Abgebrochen
    bool ok() const { return art == Art::Ok; }
};

// What one download may take: no real file comes near these figures, so a
// server that sends more, falls silent or trickles is given up.
struct Ladegrenzen {
    qint64 bytes = 0;  // a larger body is stopped at this size and dropped
    int ruheMs = 0;    // the server sends nothing for this long
    int gesamtMs = 0;  // the whole transfer takes longer than this
};

// The limits of each download (tests shorten them). The start-up check runs
// while the teacher works and gives up soon; the setup may take a while on a
// slow line.
namespace updategrenzen {
inline Ladegrenzen startpruefung{1024 * 1024, 10000, 10000};
inline Ladegrenzen liste{1024 * 1024, 30000, 60000};
inline Ladegrenzen signatur{64 * 1024, 30000, 60000};
inline Ladegrenzen setup{256 * 1024 * 1024, 30000, 30 * 60000};
} // namespace updategrenzen

// GET the address within grenzen while the window messages keep running.
// fortschritt gets the number of 2048-byte blocks after every tenth one.
// Stops when downloadabbruch is set. A redirect is followed only to the same
// scheme, host and port.
Ladeergebnis urlladen(const QUrl &adresse, const Ladegrenzen &grenzen,
                      const std::function<void(int bloecke)> &fortschritt = {});

// Writes inhalt as the whole file unless the file already holds exactly
// that; the file is replaced only when complete. False with the reason.
bool dateiaktualisieren(const QString &pfad, const QByteArray &inhalt, QString *fehler = nullptr);
// The whole file; empty when it is empty or cannot be read.
QByteArray dateiinhaltlesen(const QString &pfad);

// The folder for the version list and the setup, with a trailing "/": the
// user's cache, since the program folder may be read-only. Tests set another;
// "" gives the default back.
QString updateordner();
void updateordnerSetzen(const QString &ordner);
// Creates the update folder when missing; false with the reason.
bool updateordneranlegen(QString *fehler = nullptr);
inline constexpr char versionslistendatei[] = "versionsliste.dat";
inline constexpr char setupdatei[] = "Update.exe";
inline constexpr char setupsignaturdatei[] = "Update.sig";

// Stores the downloaded list as versionsliste.dat, reads it back and deletes
// it; the product's lines of it (see produktzeilen). False with the reason
// when the file cannot be written or read.
bool versionslisteablegen(const QByteArray &liste, QStringList &zeilen, QString *fehler = nullptr);

// The check at start-up: asks the server in the background and returns at
// once; when the list offers a newer version, shows the main window and
// tells so. Silent when the server cannot be reached or answers nothing usable.
void neueversionsuchen(QWidget *hauptfenster);
