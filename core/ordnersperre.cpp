#include "core/ordnersperre.h"

#include "core/sperrhalter.h"
#include "core/sperrtexte.h"
#include "core/uhr.h"

#include <QDateTime>
#include <QDeadlineTimer>

#include <array>
#include <cerrno>

#include <unistd.h>

namespace {

using Stand = Ordnersperre::Stand;

// The lock files this copy holds, known by the file (not by the process id,
// which a copy in another process namespace may share).
std::unique_ptr<Sperrdatei> &gehalten(Sperrort ort)
{
    static std::array<std::unique_ptr<Sperrdatei>, 2> g;
    return g[ort == Sperrort::Programmverzeichnis ? 0 : 1];
}

// Whether pfad names a lock file this copy holds.
bool eigene(const QString &pfad)
{
    const Dateiort da = dateiortbestimmen(pfad);
    for (Sperrort ort : {Sperrort::Programmverzeichnis, Sperrort::Datenverzeichnis}) {
        const Sperrdatei *g = gehalten(ort).get();
        if (!g || !nochdort(g->ort()))
            continue;
        if (derselbeort(g->ort(), da))
            return true;
        // Through another view of its folder (a FUSE or second network mount
        // numbers its files anew): the file as it was written, with its lines.
        if (gleichgeblieben(g->ort(), da) && sperrstandlesen(pfad).inhalt == g->zeilen())
            return true;
    }
    return false;
}

enum class Befund {
    Genommen,
    Ungeschuetzt,
    Schongehalten,
    Laufend,
    Unklar,       // just made, empty or damaged
    Ebenangelegt, // just made, its lines written, nobody holding it yet
    Aufgehalten,  // the file made here held by another process too long
    Festgehalten, // a dead copy's file held by another process too long
    Fraglich,
    Unsperrbar,
};

struct Pruefung {
    Befund befund = Befund::Ungeschuetzt;
    std::unique_ptr<Sperrdatei> datei; // Genommen
    Sperrstand stand;                  // Fraglich, Unsperrbar: the lock the teacher is asked about
    QString grund;                     // Unsperrbar: why no lock can be taken
    // Fraglich: the running copy of this program the lock names, though
    // nobody holds it (0: none).
    qint64 prozess = 0;
    Halter halter = Halter::Unbekannt; // Fraglich: what this computer sees of its holder
};

// The box of a finding that ends the start (or keeps the old data folder):
// false once it is shown, true for every other finding.
bool hinnehmbar(Befund befund, const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden)
{
    switch (befund) {
    case Befund::Laufend: besetzt(ziel, anlass, melden); return false;
    case Befund::Unklar: unklar(ziel, false, anlass, melden); return false;
    case Befund::Ebenangelegt: unklar(ziel, true, anlass, melden); return false;
    case Befund::Aufgehalten: aufgehalten(ziel, anlass, melden); return false;
    case Befund::Festgehalten: festgehalten(ziel, anlass, melden); return false;
    default: return true;
    }
}

Pruefung ergebnis(Befund befund, Sperrstand stand = {})
{
    Pruefung p;
    p.befund = befund;
    p.stand = std::move(stand);
    return p;
}

Pruefung unsperrbar(Sperrstand stand, QString grund)
{
    Pruefung p = ergebnis(Befund::Unsperrbar, std::move(stand));
    p.grund = std::move(grund);
    return p;
}

// Whether a lock was written within the moment in which its copy may still
// be making it, by its file's time against the folder's own time now
// (ordnerzeit; this computer's where the folder gave none): a share's server
// may keep another time than this computer. One dated ahead of it is none.
bool eben(const Sperrstand &stand, const QDateTime &ordnerzeit)
{
    return qAbs(stand.geaendert.msecsTo(ordnerzeit.isValid() ? ordnerzeit : jetzt())) < sperraugenblickMs;
}

// The judgement of one folder's lock. It trusts, in this order: a file lock
// held on the lock file (a copy runs); for a file this user cannot open, the
// kernel's list of locks; for a lock of this computer, its age (one just made
// may be a copy's that waits for its file lock), then the process it names;
// the teacher for everything else (another computer, a file that names no
// holder, a holder that cannot be seen). The only lock it removes unasked is
// one whose process has ended, and only through entfernen.
Pruefung pruefen(const Sperrziel &ziel)
{
    const QString pfad = sperrpfad(ziel);
    // How long a dead copy's lock that another process holds is tried again.
    QDeadlineTimer frist(QDeadlineTimer::Forever);
    for (int versuch = 0;; ++versuch) {
        int fehler = 0;
        if (std::unique_ptr<Sperrdatei> datei = Sperrdatei::anlegen(pfad, fehler)) {
            Pruefung p = ergebnis(Befund::Genommen);
            p.datei = std::move(datei);
            return p;
        }
        // Made, but its file lock not had: no copy goes on without it.
        if (fehler == EWOULDBLOCK)
            return ergebnis(Befund::Aufgehalten);
        if (fehler != EEXIST)
            return unbeschreibbar(fehler) ? Pruefung() : unsperrbar(sperrstandlesen(pfad), anlegegrund(fehler));
        if (eigene(pfad))
            return ergebnis(Befund::Schongehalten);
        Sperrstand stand = sperrstandlesen(pfad);
        if (!stand.vorhanden)
            continue; // released meanwhile
        // A running holder first, whatever the folder's state. Something
        // other than a file (a folder, a link, a pipe) has none.
        const Blick blick = stand.art == S_IFREG ? ansehen(pfad, stand.kennung) : Blick();
        if (blick.anders)
            continue;
        if (blick.halter == Halter::Ja)
            return ergebnis(Befund::Laufend);
        QDateTime ordnerzeit;
        if (unbeschreibbar(schreibfehler(ziel.ordner, &ordnerzeit)))
            return {};
        if (stand.art != S_IFREG)
            return unsperrbar(std::move(stand), platzgrund(stand.art));
        if (blick.unlesbar) {
            // Who made it cannot be read: a copy elsewhere may still run, and
            // one here where the kernel's list could not be matched.
            if (!loeschbar(ziel.ordner, stand.besitzer))
                return unsperrbar(std::move(stand), unlesbargrund(pfad, blick.halter));
            Pruefung p = ergebnis(Befund::Fraglich, std::move(stand));
            p.halter = blick.halter;
            return p;
        }
        const Sperrangaben a = angabenlesen(stand.inhalt);
        if (a.lesbar && dieserRechner(a)) {
            const Prozess prozess = prozessart(a);
            // Without file locks the process is all there is to go by.
            if (prozess == Prozess::Kestro && blick.halter == Halter::Unbekannt)
                return ergebnis(Befund::Laufend);
            // A copy writes its lines before it waits for its file lock: one
            // made a moment ago may be that copy's, whatever its process
            // looks like from here (one in another process namespace cannot
            // be seen).
            if (eben(stand, ordnerzeit))
                return ergebnis(Befund::Ebenangelegt);
            if (prozess == Prozess::Kestro) {
                // Nobody holds it here, yet its copy runs: it may use the
                // folder by another path, whose file locks do not meet ours.
                Pruefung p = ergebnis(Befund::Fraglich, std::move(stand));
                p.prozess = a.prozess;
                return p;
            }
            // Its copy has ended. Another copy may clear it at the same
            // moment, or look at it under a shared file lock: tried again
            // before it counts as stuck, a few seconds at most where a file
            // lock stays on it.
            const Entfernung e = entfernen(pfad, stand.kennung);
            if (e.ergebnis == Entfernt::Gehalten) {
                if (frist.isForever())
                    frist.setRemainingTime(sperrwartezeitMs);
                else if (frist.hasExpired())
                    return ergebnis(Befund::Festgehalten);
                ::usleep(20000);
                continue;
            }
            if (e.ergebnis != Entfernt::Verweigert || versuch < 2)
                continue;
            return unsperrbar(std::move(stand), entfernegrund(pfad, e.fehler));
        }
        // A lock just made is still being written, or damaged: a copy on
        // another computer may be starting, whose file lock need not reach here.
        if (!a.lesbar && eben(stand, ordnerzeit))
            return ergebnis(Befund::Unklar);
        return ergebnis(Befund::Fraglich, std::move(stand));
    }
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
        return hinnehmbar(p[i].befund, ziele[i], anlass, melden);
    };
    const auto fragen = [&](qsizetype i) {
        switch (p[i].befund) {
        case Befund::Fraglich:
            return p[i].prozess ? andererPfad(ziele[i], p[i].prozess, anlass, melden)
                                : uebernehmen(ziele[i], p[i].stand, p[i].halter, anlass, melden);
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
            if (!gefragt(i) || sperrstandlesen(sperrpfad(ziele[i])) == p[i].stand)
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
            const QString pfad = sperrpfad(ziele[i]);
            const Entfernung e = entfernen(pfad, p[i].stand.kennung);
            // A holder whose lock the file system still keeps (a network share) runs after all.
            if (e.ergebnis == Entfernt::Gehalten)
                return hinnehmbar(Befund::Laufend, ziele[i], anlass, melden);
            if (e.ergebnis == Entfernt::Verweigert) {
                Sperrstand stand = sperrstandlesen(pfad);
                const bool verboten = e.fehler == EACCES || e.fehler == EPERM;
                const QString grund =
                    stand.unlesbar && verboten ? unlesbargrund(pfad, p[i].halter) : entfernegrund(pfad, e.fehler);
                p[i] = unsperrbar(std::move(stand), grund);
                if (!fragen(i))
                    return false;
                erneut = true;
                continue;
            }
            // Taken now, or, where another copy came in between or put its own
            // lock there meanwhile, judged and asked about anew.
            if (!beurteilen(i) || !fragen(i))
                return false;
            erneut = erneut || gefragt(i);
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
    gehalten(ort) = std::move(sperre.datei);
}
