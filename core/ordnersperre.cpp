#include "core/ordnersperre.h"

#include "core/dateiersetzen.h"
#include "core/dateiname.h"
#include "core/meldung.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <array>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// Why no lock file can be made in ordner: 0 when one can, else the system's
// error number. Asked of the file system itself (a read-only mount says no
// even to root, whom modes do not stop), with a lock's few lines written: a
// folder full to its last byte still makes empty files.
int schreibfehler(const QString &ordner)
{
    QByteArray muster = QFile::encodeName(ordner + QStringLiteral(".kestro-probe-XXXXXX"));
    const int fd = ::mkostemp(muster.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    const char zeilen[128] = {};
    const ssize_t n = ::write(fd, zeilen, sizeof zeilen);
    const int fehler = n == ssize_t(sizeof zeilen) ? 0 : n < 0 ? errno : ENOSPC;
    ::close(fd);
    ::unlink(muster.constData());
    return fehler;
}

// A folder that refuses writes as such (read-only, no permission) or is not
// there: no copy can save anything in it, so no lock guards it. A full one
// is no such folder: a copy may work in it and free room.
bool unbeschreibbar(int fehler)
{
    return fehler == EROFS || fehler == EACCES || fehler == EPERM || fehler == ENOENT || fehler == ENOTDIR;
}

// Whether a copy holds the lock now. QLockFile keeps a file lock (flock) on
// its lock file as long as its holder runs, and removes a stale lock only
// where it can take that lock itself. Unbekannt where the file cannot be
// opened or its file system keeps no file locks.
enum class Halter { Ja, Nein, Unbekannt };
Halter halter(const QString &pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return Halter::Unbekannt;
    // Shared: all a file opened for reading may take on a network share; it
    // still meets the holder's exclusive lock.
    Halter h = Halter::Unbekannt;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
        h = Halter::Nein;
    else if (errno == EWOULDBLOCK)
        h = Halter::Ja;
    ::close(fd);
    return h;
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

enum class Befund { Genommen, Ungeschuetzt, Schongehalten, Laufend, Unklar, Fraglich, Unsperrbar };

struct Pruefung {
    Befund befund = Befund::Ungeschuetzt;
    std::unique_ptr<QLockFile> datei;
    Sperrstand stand; // Fraglich, Unsperrbar: the lock the teacher is asked about
    QString grund;    // Unsperrbar: why no lock can be taken
};

// Why a dead copy's lock cannot be taken: it may not be removed. Names its
// owner, to whom the teacher can turn.
QString entfernegrund(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString besitzer = info.owner().isEmpty()
                                 ? QStringLiteral("mit der Nummer ") + QString::number(info.ownerId())
                                 : QStringLiteral("\"") + info.owner() + QStringLiteral("\"");
    return QStringLiteral("stammt von einem beendeten Kestro und kann nicht gelöscht werden:\r\nSie gehört dem "
                          "Benutzer ")
           + besitzer
           + QStringLiteral(". Bitte lassen Sie sie von diesem Benutzer\r\noder vom Administrator löschen.");
}

QString anlegegrund(int fehler)
{
    return QStringLiteral("kann nicht angelegt werden") + (fehler ? QStringLiteral(": ") + systemfehlerText(fehler)
                                                                  : QStringLiteral("."));
}

Pruefung pruefen(const Sperrziel &ziel)
{
    const QString pfad = sperrdatei(ziel);
    auto datei = std::make_unique<QLockFile>(pfad);
    // Held for hours: only a holder that is gone makes it stale, never its age.
    datei->setStaleLockTime(0);
    for (int versuch = 0;; ++versuch) {
        if (datei->tryLock(0))
            return {Befund::Genommen, std::move(datei), {}, {}};
        if (datei->error() != QLockFile::LockFailedError) {
            // No lock lies there, and none can be made.
            const int fehler = schreibfehler(ziel.ordner);
            if (unbeschreibbar(fehler))
                return {};
            return {Befund::Unsperrbar, nullptr, sperrstandlesen(pfad), anlegegrund(fehler)};
        }
        if (eigene(pfad))
            return {Befund::Schongehalten, nullptr, {}, {}};
        const QFileInfo da(pfad);
        if (!da.exists() && !da.isSymLink())
            continue; // released meanwhile
        // Something in the lock's place that no lock file can replace.
        if (!da.isFile())
            return {};
        // A running holder first, whatever the folder's state.
        const Halter h = halter(pfad);
        if (h == Halter::Ja)
            return {Befund::Laufend, nullptr, {}, {}};
        if (unbeschreibbar(schreibfehler(ziel.ordner)))
            return {};
        Sperrstand stand = sperrstandlesen(pfad);
        if (!stand.vorhanden)
            continue;
        const Sperrangaben a = angabenlesen(stand.inhalt);
        if (a.lesbar && dieserRechner(a)) {
            // Without file locks it is judged by its process, as QLockFile
            // did above: a holder that is gone was taken over there.
            if (h == Halter::Unbekannt)
                return {Befund::Laufend, nullptr, {}, {}};
            // Nobody holds it: its copy ended, even where its process id now
            // names a running process (a copy started again as the first
            // process of a namespace of its own). Another copy may clear it
            // at the same moment: tried again before it counts as stuck.
            if (datei->removeStaleLockFile() || !QFileInfo::exists(pfad) || versuch < 2)
                continue;
            return {Befund::Unsperrbar, nullptr, std::move(stand), entfernegrund(pfad)};
        }
        // A lock just made is still being written, or damaged: a copy on
        // another computer may be starting, whose file lock need not reach here.
        if (!a.lesbar && qAbs(stand.geaendert.msecsTo(QDateTime::currentDateTime())) < augenblickMs)
            return {Befund::Unklar, nullptr, {}, {}};
        return {Befund::Fraglich, std::move(datei), std::move(stand), {}};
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

// A lock just made that cannot be read names no holder yet: refused for
// now, without claiming that a copy runs.
void unklar(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString v = verzeichnis(ziel.ort);
    const QString dieses = ziel.ort == Sperrort::Programmverzeichnis ? QStringLiteral("dieses Programmverzeichnisses")
                                                                     : QStringLiteral("dieses Datenverzeichnisses");
    const QString folge =
        anlass == Sperranlass::Start
            ? QStringLiteral("Kestro wird deshalb beendet.\r\nBitte starten Sie Kestro in einigen Sekunden noch "
                             "einmal: Läuft dann kein\r\nKestro damit, fragt es, ob die Sperre übernommen werden soll.")
            : QStringLiteral("Das bisherige Datenverzeichnis bleibt deshalb eingestellt.\r\nBitte wählen Sie dieses "
                             "Verzeichnis in einigen Sekunden noch einmal: Läuft\r\ndann kein Kestro damit, fragt "
                             "Kestro, ob die Sperre übernommen werden soll.");
    melden(QStringLiteral("Die Sperrdatei ") + dieses + QStringLiteral(" ist leer oder unlesbar:\r\n")
               + QDir::toNativeSeparators(sperrdatei(ziel))
               + QStringLiteral("\r\nSie wurde eben erst angelegt: Vielleicht startet gerade ein Kestro mit\r\n"
                                "diesem ")
               + v + QStringLiteral(" und hat sie noch nicht beschrieben,\r\noder sie ist beschädigt. ") + folge,
           meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, lage(anlass)), QStringLiteral("Hinweis"));
}

// A folder whose lock cannot be taken, though no copy holds it: the teacher
// may go on without one, knowing that a second copy would go unnoticed.
bool ohnesperre(const Sperrziel &ziel, const QString &grund, Sperranlass anlass, const Sperrmeldung &melden)
{
    const bool start = anlass == Sperranlass::Start;
    const QString v = verzeichnis(ziel.ort);
    const QString text = QStringLiteral("Kestro kann das ") + v + QStringLiteral(" nicht sperren:\r\n")
                         + QDir::toNativeSeparators(ziel.ordner) + QStringLiteral("\r\nDie Sperrdatei\r\n")
                         + QDir::toNativeSeparators(sperrdatei(ziel)) + QStringLiteral("\r\n") + grund
                         + QStringLiteral("\r\n\r\nOhne Sperre bliebe ein zweites Kestro mit diesem ") + v
                         + QStringLiteral("\r\nunbemerkt, und zwei Kestro könnten dieselben Bücher bearbeiten.\r\n\r\n")
                         + (start ? QStringLiteral("Kestro trotzdem ohne Sperre starten?")
                                  : QStringLiteral("Dieses Datenverzeichnis trotzdem ohne Sperre verwenden?"));
    return melden(text, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, lage(anlass)),
                  QStringLiteral("Sicherheitsabfrage"))
           == antwort::Ja;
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
        if (p[i].befund == Befund::Laufend)
            besetzt(ziele[i], anlass, melden);
        else if (p[i].befund == Befund::Unklar)
            unklar(ziele[i], anlass, melden);
        else
            return true;
        return false;
    };
    const auto fragen = [&](qsizetype i) {
        switch (p[i].befund) {
        case Befund::Fraglich: return uebernehmen(ziele[i], p[i].stand, anlass, melden);
        case Befund::Unsperrbar: return ohnesperre(ziele[i], p[i].grund, anlass, melden);
        default: return true;
        }
    };
    const auto gefragt = [&](qsizetype i) {
        return p[i].befund == Befund::Fraglich || p[i].befund == Befund::Unsperrbar;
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
            if (!gefragt(i) || sperrstandlesen(sperrdatei(ziele[i])) == p[i].stand)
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
            const QString pfad = sperrdatei(ziele[i]);
            if (!p[i].datei->removeStaleLockFile() && QFileInfo::exists(pfad)) {
                // A holder whose lock the file system still keeps (a network share) runs after all.
                if (halter(pfad) == Halter::Ja) {
                    besetzt(ziele[i], anlass, melden);
                    return false;
                }
                p[i] = {Befund::Unsperrbar, nullptr, sperrstandlesen(pfad), entfernegrund(pfad)};
                if (!fragen(i))
                    return false;
                erneut = true;
                continue;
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
