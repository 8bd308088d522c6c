// Kills a process with SIGKILL while it saves a full grade book over and
// over, then checks what is on disk: the grade-book file must load whole,
// the portal-mark file must be complete, and both should belong to the same
// save. Run by hand: speicherabbruch <folder> [kills] [longest delay in ms].
#include "core/notenbuchdatei.h"
#include "core/zeileverwuerfeln.h"
#include "tests/hilfen/vollesnotenbuch.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int markenbits = 32;

// The save numbered stand: the number goes into the class leader and, bit by
// bit, into the first portal marks, so each file tells which save wrote it.
Notenbuchdaten buch(quint32 stand)
{
    Notenbuchdaten nb = vollesNotenbuch();
    nb.klassleiter = QString::number(stand);
    for (int i = 0; i < hoechstSchueler * hoechstNotenspalten; ++i)
        nb.schueler[size_t(i / hoechstNotenspalten)].zellen[size_t(i % hoechstNotenspalten)].portalmarke =
            i < markenbits ? (stand >> i) & 1u : (i + stand) % 2 == 0;
    return nb;
}

[[noreturn]] void speichernBisZumEnde(const QString &ordner, quint32 stand, int meldung)
{
    for (;; ++stand) {
        if (notenbuchspeichern(buch(stand), true, ordner) != Speicherergebnis::Gespeichert)
            _exit(3);
        if (meldung >= 0) { // the first save is complete: the killing may begin
            (void)!write(meldung, "x", 1);
            close(meldung);
            meldung = -1;
        }
    }
}

struct Zaehler {
    int beschaedigtDat = 0, beschaedigtUeb = 0, fremdesPaar = 0, zwischendateien = 0;
};

void pruefen(const QString &ordner, Zaehler &z)
{
    // Counted before the load, which removes them.
    const QStringList namen = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : namen)
        if (name != u"7a-Mathematik.dat" && name != u"7a-Mathematik.ueb")
            ++z.zwischendateien;
    Notenbuchdaten nb;
    QString fehler;
    const QString dat = ordner + QStringLiteral("/7a-Mathematik.dat");
    bool ok = false;
    const quint32 stand = notenbuchladen(nb, dat, ordner, &fehler) ? nb.klassleiter.toUInt(&ok) : 0;
    Notenbuchdaten soll = buch(stand);
    for (auto &zeile : soll.schueler) // the marks are compared below
        for (auto &zelle : zeile.zellen)
            zelle.portalmarke = false;
    for (auto &zeile : nb.schueler)
        for (auto &zelle : zeile.zellen)
            zelle.portalmarke = false;
    if (!ok || nb.schuelerzahl != soll.schuelerzahl || nb.schueler[44].zellen[49].kommentar != soll.schueler[44].zellen[49].kommentar) {
        ++z.beschaedigtDat;
        std::printf("beschädigt: %s\n", qPrintable(fehler));
        return;
    }
    QFile ueb(ordner + QStringLiteral("/7a-Mathematik.ueb"));
    QList<QByteArray> zeilen;
    if (ueb.open(QIODevice::ReadOnly))
        zeilen = ueb.readAll().split('\n');
    if (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    quint32 uebStand = 0;
    bool uebGanz = zeilen.size() == hoechstSchueler * hoechstNotenspalten;
    for (int i = 0; uebGanz && i < zeilen.size(); ++i) {
        const QString wert = zeileverwuerfeln(QString::fromLatin1(zeilen[i].trimmed()), false);
        if (wert != u"Wahr" && wert != u"Falsch")
            uebGanz = false;
        else if (i < markenbits && wert == u"Wahr")
            uebStand |= 1u << i;
    }
    if (!uebGanz)
        ++z.beschaedigtUeb;
    else if (uebStand != stand)
        ++z.fremdesPaar;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: %s <Ordner> [Abbrüche] [längste Wartezeit in ms]\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    const int abbrueche = argc > 2 ? std::atoi(argv[2]) : 200;
    const int hoechstWarten = argc > 3 ? std::atoi(argv[3]) : 30;
    QDir().mkpath(ordner);
    Zaehler z;
    for (int n = 0; n < abbrueche; ++n) {
        int rohr[2];
        if (pipe(rohr) != 0)
            return 2;
        const pid_t kind = fork();
        if (kind == 0) {
            close(rohr[0]);
            speichernBisZumEnde(ordner, quint32(n) << 16, rohr[1]);
        }
        close(rohr[1]);
        char c;
        const bool bereit = read(rohr[0], &c, 1) == 1;
        close(rohr[0]);
        if (bereit)
            usleep(useconds_t(QRandomGenerator::global()->bounded(hoechstWarten * 1000 + 1)));
        kill(kind, SIGKILL);
        int status = 0;
        waitpid(kind, &status, 0);
        if (!bereit || !WIFSIGNALED(status)) {
            std::fprintf(stderr, "Das Speichern lief nicht (Status %d).\n", status);
            return 2;
        }
        pruefen(ordner, z);
    }
    std::printf("Abbrüche: %d\nbeschädigte .dat: %d\nbeschädigte .ueb: %d\nfremde Paare: %d\nZwischendateien: %d\n",
                abbrueche, z.beschaedigtDat, z.beschaedigtUeb, z.fremdesPaar, z.zwischendateien);
    return z.beschaedigtDat + z.beschaedigtUeb > 0 ? 1 : 0;
}
