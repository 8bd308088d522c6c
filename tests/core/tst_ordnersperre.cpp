// A folder's lock judged by the lock files this copy holds and by whether a
// copy holds a lock file at all, not by the process id in it: another copy in
// a process namespace of its own writes the same one, and a copy restarted
// there finds its dead predecessor's lock naming it.
#include "core/meldung.h"
#include "core/ordnersperre.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using Stand = Ordnersperre::Stand;

class TstOrdnersperre : public QObject {
    Q_OBJECT

private slots:
    void eigeneSperre_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<Stand>("erwartet");
        QTest::newRow("die gehaltene Datei, der Ordner unter zweitem Namen")
            << QStringLiteral("eigene") << Stand::Schongehalten;
        QTest::newRow("eine andere Datei mit den Angaben dieses Prozesses, gehalten")
            << QStringLiteral("gehalten") << Stand::Besetzt;
        QTest::newRow("eine andere Datei mit den Angaben dieses Prozesses, von niemandem gehalten")
            << QStringLiteral("frei") << Stand::Neu;
    }
    void eigeneSperre()
    {
        QFETCH(QString, fall);
        QFETCH(Stand, erwartet);
        QTemporaryDir t;
        QVERIFY(QDir(t.path()).mkdir(QStringLiteral("Daten")));
        QStringList boxen;
        const Sperrmeldung melden = [&boxen](const QString &text, qint32, const QString &) {
            boxen << text;
            return antwort::Ok;
        };
        const QString daten = t.filePath(QStringLiteral("Daten/"));
        Ordnersperre erste = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, melden);
        QCOMPARE(erste.stand, Stand::Neu);
        sperrehalten(Sperrort::Datenverzeichnis, std::move(erste));
        const auto loslassen = qScopeGuard([] { sperrehalten(Sperrort::Datenverzeichnis, {}); });

        const QString zweiter = t.filePath(QStringLiteral("zweiter/"));
        const QString kopie = zweiter + QStringLiteral("kestro-daten.lock");
        int halter = -1;
        const auto schliessen = qScopeGuard([&halter] {
            if (halter >= 0)
                ::close(halter);
        });
        if (fall == u"eigene") {
            QVERIFY(QFile::link(t.filePath(QStringLiteral("Daten")), t.filePath(QStringLiteral("zweiter"))));
        } else {
            QVERIFY(QDir(t.path()).mkdir(QStringLiteral("zweiter")));
            QVERIFY(QFile::copy(daten + QStringLiteral("kestro-daten.lock"), kopie));
            // Held as the other copy's QLockFile holds its file.
            if (fall == u"gehalten") {
                halter = ::open(QFile::encodeName(kopie).constData(), O_RDWR | O_CLOEXEC);
                QVERIFY(halter >= 0);
                QCOMPARE(::flock(halter, LOCK_EX | LOCK_NB), 0);
            }
        }
        const Ordnersperre s = ordnersperren(Sperrort::Datenverzeichnis, zweiter, Sperranlass::Start, melden);
        QCOMPARE(s.stand, erwartet);
        QCOMPARE(boxen.size(), erwartet == Stand::Besetzt ? 1 : 0);
        if (erwartet == Stand::Besetzt)
            QVERIFY(boxen[0].startsWith(QStringLiteral("Kestro ist mit diesem Datenverzeichnis bereits geöffnet")));
        if (erwartet == Stand::Neu)
            QVERIFY(s.datei && s.datei->isLocked());
    }
};

QTEST_GUILESS_MAIN(TstOrdnersperre)
#include "tst_ordnersperre.moc"
