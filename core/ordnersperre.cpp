#include "core/ordnersperre.h"

#include "core/dateiname.h"
#include "core/meldung.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryFile>

#include <array>

namespace {

using Stand = Ordnersperre::Stand;

// QLockFile writes its lines right after it made the file: one that cannot be
// read this long after is no holder still writing, but one that never will.
constexpr qint64 augenblickMs = 5000;
// Five short lines; anything longer is not read whole.
constexpr qint64 hoechstlaenge = 4096;

// Two names: where the data folder is the program folder, each lock keeps its own file.
QString dateiname(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("kestro.lock") : QStringLiteral("kestro-daten.lock");
}

QString sperrdatei(const Sperrziel &ziel) { return ziel.ordner + dateiname(ziel.ort); }

QString verzeichnis(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("Programmverzeichnis")
                                                : QStringLiteral("Datenverzeichnis");
}

// At the start no window is up yet: the boxes stand in the middle of the screen.
Lage lage(Sperranlass anlass) { return anlass == Sperranlass::Start ? Lage::Bildschirmmitte : Lage::UeberBesitzer; }

// A lock file as it lies: what the teacher is asked about, and what must
// still lie there when it is taken over.
struct Sperrstand {
    bool vorhanden = false;
    QByteArray inhalt;
    QDateTime geaendert;
    bool operator==(const Sperrstand &) const = default;
};

Sperrstand sperrstandlesen(const QString &pfad)
{
    Sperrstand s;
    const QFileInfo info(pfad);
    s.vorhanden = info.exists() || info.isSymLink();
    s.geaendert = info.lastModified();
    QFile f(pfad);
    if (f.open(QIODevice::ReadOnly))
        s.inhalt = f.read(hoechstlaenge);
    return s;
}

// The lines QLockFile reads: process id, program, host name, machine id.
struct Sperrangaben {
    bool lesbar = false;
    QString rechner;
    QByteArray maschine;
};

Sperrangaben angabenlesen(const QByteArray &inhalt)
{
    QBuffer b;
    b.setData(inhalt);
    b.open(QIODevice::ReadOnly | QIODevice::Text);
    const auto zeile = [&b] {
        QByteArray z = b.readLine();
        z.chop(1);
        return z;
    };
    const QByteArray pid = zeile();
    zeile();
    Sperrangaben a;
    a.rechner = QString::fromUtf8(zeile());
    a.maschine = zeile();
    bool zahl = false;
    a.lesbar = pid.toLongLong(&zahl) > 0 && zahl;
    return a;
}

// The computer that made the lock, told apart as QLockFile does: by its
// machine id where both have one (cloned school computers share a host
// name), else by the host name (empty in old locks: this one).
bool dieserRechner(const Sperrangaben &a)
{
    const QByteArray unsere = QSysInfo::machineUniqueId();
    if (!a.maschine.isEmpty() && !unsere.isEmpty())
        return a.maschine == unsere;
    return a.rechner.isEmpty() || a.rechner == QSysInfo::machineHostName();
}

// Whether a file can be made in ordner, asked of the file system itself: a
// read-only mount says no even to root, whom modes do not stop.
bool beschreibbar(const QString &ordner)
{
    QTemporaryFile probe(ordner + QStringLiteral(".kestro-probe-XXXXXX"));
    return probe.open();
}

// The lock files this copy holds, known by the file (not by the process id,
// which a copy in another process namespace may share).
struct Gehalten {
    std::unique_ptr<QLockFile> datei;
    Dateiort ort;
};
Gehalten &gehalten(Sperrort ort)
{
    static std::array<Gehalten, 2> g;
    return g[ort == Sperrort::Programmverzeichnis ? 0 : 1];
}

bool eigene(const QString &pfad)
{
    const Dateiort da = dateiortbestimmen(pfad);
    for (Sperrort ort : {Sperrort::Programmverzeichnis, Sperrort::Datenverzeichnis}) {
        const Gehalten &g = gehalten(ort);
        if (g.datei && nochdort(g.ort) && derselbeort(g.ort, da))
            return true;
    }
    return false;
}

enum class Befund { Genommen, Ungeschuetzt, Schongehalten, Laufend, Fraglich };

struct Pruefung {
    Befund befund = Befund::Ungeschuetzt;
    std::unique_ptr<QLockFile> datei;
    Sperrstand stand; // Fraglich: the lock the teacher is asked about
};

Pruefung pruefen(const Sperrziel &ziel)
{
    const QString pfad = sperrdatei(ziel);
    auto datei = std::make_unique<QLockFile>(pfad);
    // Held for hours: only a holder that is gone makes it stale, never its age.
    datei->setStaleLockTime(0);
    for (;;) {
        if (datei->tryLock(0))
            return {Befund::Genommen, std::move(datei), {}};
        if (datei->error() != QLockFile::LockFailedError)
            return {};
        if (eigene(pfad))
            return {Befund::Schongehalten, nullptr, {}};
        const QFileInfo da(pfad);
        if (!da.exists() && !da.isSymLink())
            continue; // released meanwhile
        // Something in the lock's place that no lock file can replace, or a
        // folder in which no copy can save anything.
        if (!da.isFile() || !beschreibbar(ziel.ordner))
            return {};
        Sperrstand stand = sperrstandlesen(pfad);
        if (!stand.vorhanden)
            continue;
        const Sperrangaben a = angabenlesen(stand.inhalt);
        // On this computer a holder that is gone was taken over above: this
        // one runs. A lock just made is still being written.
        const bool laufend = a.lesbar ? dieserRechner(a)
                                      : qAbs(stand.geaendert.msecsTo(QDateTime::currentDateTime())) < augenblickMs;
        if (laufend)
            return {Befund::Laufend, nullptr, {}};
        return {Befund::Fraglich, std::move(datei), std::move(stand)};
    }
}

void besetzt(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString folge = anlass == Sperranlass::Start
                              ? QStringLiteral("Bitte arbeiten Sie dort weiter. Ein zweites Kestro würde dieselben "
                                               "Bücher bearbeiten und wird deshalb beendet.")
                              : QStringLiteral("Zwei Kestro würden dieselben Bücher bearbeiten.\r\nDas bisherige "
                                               "Datenverzeichnis bleibt deshalb eingestellt.");
    melden(QStringLiteral("Kestro ist mit diesem ") + verzeichnis(ziel.ort) + QStringLiteral(" bereits geöffnet:\r\n")
               + QDir::toNativeSeparators(ziel.ordner) + QStringLiteral("\r\n") + folge,
           meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, lage(anlass)), QStringLiteral("Hinweis"));
}

// A lock made on another computer, or one that names none: its copy may run
// there still, or may have gone with a crash or a stick pulled out. Only the
// teacher can tell.
bool uebernehmen(const Sperrziel &ziel, const Sperrstand &stand, Sperranlass anlass, const Sperrmeldung &melden)
{
    const bool start = anlass == Sperranlass::Start;
    const Sperrangaben a = angabenlesen(stand.inhalt);
    const QString name = QStringLiteral("\"") + a.rechner + QStringLiteral("\"");
    QString wo = QStringLiteral("dem Computer ") + name;
    QString bedingung = QStringLiteral("wenn auf ") + name + QStringLiteral(" kein Kestro mehr läuft");
    QString zusatz;
    if (!a.lesbar || a.rechner.isEmpty()) {
        wo = QStringLiteral("einem unbekannten Computer");
        bedingung = QStringLiteral("wenn kein Kestro mehr damit läuft");
        if (!a.lesbar)
            zusatz = QStringLiteral("Die Datei ist leer oder unlesbar und nennt keinen Computer.\r\n");
    } else if (a.rechner == QSysInfo::machineHostName()) {
        // A second computer of that name, as computers cloned from one image are.
        wo = QStringLiteral("einem anderen Computer namens ") + name;
        bedingung =
            QStringLiteral("wenn auf dem anderen Computer ") + name + QStringLiteral(" kein Kestro mehr läuft");
    }
    const QString seit = stand.geaendert.toString(QStringLiteral("dd.MM.yyyy, hh:mm 'Uhr'"));
    const QString handlung = start ? QStringLiteral("Trotzdem zu starten")
                                   : QStringLiteral("Dieses Datenverzeichnis trotzdem zu verwenden");
    const QString frage = start ? QStringLiteral("Kestro trotzdem starten?")
                                : QStringLiteral("Dieses Datenverzeichnis trotzdem verwenden?");
    const QString text = QStringLiteral("Kestro ist auf ") + wo + QStringLiteral(" seit ") + seit
                         + QStringLiteral("\r\nmit diesem ") + verzeichnis(ziel.ort) + QStringLiteral(" geöffnet:\r\n")
                         + QDir::toNativeSeparators(ziel.ordner)
                         + QStringLiteral("\r\nDie Sperre steht in der Datei:\r\n")
                         + QDir::toNativeSeparators(sperrdatei(ziel)) + QStringLiteral("\r\n") + zusatz
                         + QStringLiteral("\r\n") + handlung + QStringLiteral(" ist nur dann sicher,\r\n") + bedingung
                         + QStringLiteral(", etwa nach einem Absturz oder\r\n"
                                          "wenn der USB-Stick im laufenden Betrieb abgezogen wurde.\r\n"
                                          "Sonst würden zwei Kestro dieselben Bücher bearbeiten.\r\n\r\n")
                         + frage;
    return melden(text, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, lage(anlass)),
                  QStringLiteral("Sicherheitsabfrage"))
           == antwort::Ja;
}

} // namespace

bool ordnersperren(const QList<Sperrziel> &ziele, Sperranlass anlass, const Sperrmeldung &melden,
                   std::vector<Ordnersperre> &sperren)
{
    sperren.clear();
    // Locks taken so far go with p when the copy does not go on.
    std::vector<Pruefung> p(ziele.size());
    const auto beurteilen = [&](qsizetype i) {
        p[i] = pruefen(ziele[i]);
        if (p[i].befund != Befund::Laufend)
            return true;
        besetzt(ziele[i], anlass, melden);
        return false;
    };
    const auto fragen = [&](qsizetype i) {
        return p[i].befund != Befund::Fraglich || uebernehmen(ziele[i], p[i].stand, anlass, melden);
    };
    // A running copy ends it before anything is asked.
    for (qsizetype i = 0; i < ziele.size(); ++i)
        if (!beurteilen(i))
            return false;
    for (qsizetype i = 0; i < ziele.size(); ++i)
        if (!fragen(i))
            return false;
    for (bool erneut = true; erneut;) {
        erneut = false;
        // An answer holds for the lock it was given on: one that has changed
        // since is judged and asked about anew, and then all are read again.
        for (qsizetype i = 0; i < ziele.size(); ++i) {
            if (p[i].befund != Befund::Fraglich || sperrstandlesen(sperrdatei(ziele[i])) == p[i].stand)
                continue;
            erneut = true;
            if (!beurteilen(i) || !fragen(i))
                return false;
        }
        if (erneut)
            continue;
        for (qsizetype i = 0; i < ziele.size(); ++i) {
            if (p[i].befund != Befund::Fraglich)
                continue;
            // A holder whose lock the file system still keeps (a network share) runs after all.
            if (!p[i].datei->removeStaleLockFile() && QFileInfo::exists(sperrdatei(ziele[i]))) {
                besetzt(ziele[i], anlass, melden);
                return false;
            }
            if (p[i].datei->tryLock(0)) {
                p[i].befund = Befund::Genommen;
                continue;
            }
            // Another copy came in between.
            erneut = true;
            if (!beurteilen(i) || !fragen(i))
                return false;
        }
    }
    for (Pruefung &x : p) {
        const Stand stand = x.befund == Befund::Genommen        ? Stand::Neu
                            : x.befund == Befund::Schongehalten ? Stand::Schongehalten
                                                                : Stand::Ungeschuetzt;
        sperren.push_back({stand, std::move(x.datei)});
    }
    return true;
}

Ordnersperre ordnersperren(Sperrort ort, const QString &ordner, Sperranlass anlass, const Sperrmeldung &melden)
{
    std::vector<Ordnersperre> sperren;
    if (!ordnersperren({{ort, ordner}}, anlass, melden, sperren))
        return {Stand::Besetzt, nullptr};
    return std::move(sperren.front());
}

void sperrehalten(Sperrort ort, Ordnersperre sperre)
{
    if (sperre.stand == Stand::Schongehalten)
        return;
    Gehalten &g = gehalten(ort);
    g.datei = std::move(sperre.datei);
    g.ort = g.datei ? dateiortbestimmen(g.datei->fileName()) : Dateiort();
}
