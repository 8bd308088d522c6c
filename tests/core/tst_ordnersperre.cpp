// A folder's lock judged by the lock files this copy holds, not by the
// process id in them: another copy in a process namespace of its own writes
// the same one.
#include "core/meldung.h"
#include "core/ordnersperre.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class TstOrdnersperre : public QObject {
    Q_OBJECT

private slots:
    void eigeneSperre_data()
    {
        QTest::addColumn<bool>("gehalten");
        QTest::newRow("die gehaltene Datei, der Ordner unter zweitem Namen") << true;
        QTest::newRow("eine andere Datei mit den Angaben dieses Prozesses") << false;
    }
    void eigeneSperre()
    {
        QFETCH(bool, gehalten);
        QTemporaryDir t;
        QVERIFY(QDir(t.path()).mkdir(QStringLiteral("Daten")));
        QStringList boxen;
        const Sperrmeldung melden = [&boxen](const QString &text, qint32, const QString &) {
            boxen << text;
            return antwort::Ok;
        };
        const QString daten = t.filePath(QStringLiteral("Daten/"));
        Ordnersperre erste = ordnersperren(Sperrort::Datenverzeichnis, daten, Sperranlass::Start, melden);
        QCOMPARE(erste.stand, Ordnersperre::Stand::Neu);
        sperrehalten(Sperrort::Datenverzeichnis, std::move(erste));
        const auto loslassen = qScopeGuard([] { sperrehalten(Sperrort::Datenverzeichnis, {}); });

        const QString zweiter = t.filePath(QStringLiteral("zweiter/"));
        if (gehalten) {
            QVERIFY(QFile::link(t.filePath(QStringLiteral("Daten")), t.filePath(QStringLiteral("zweiter"))));
        } else {
            QVERIFY(QDir(t.path()).mkdir(QStringLiteral("zweiter")));
            QVERIFY(QFile::copy(daten + QStringLiteral("kestro-daten.lock"),
                                zweiter + QStringLiteral("kestro-daten.lock")));
        }
        const Ordnersperre s = ordnersperren(Sperrort::Datenverzeichnis, zweiter, Sperranlass::Start, melden);
        QCOMPARE(s.stand, gehalten ? Ordnersperre::Stand::Schongehalten : Ordnersperre::Stand::Besetzt);
        QCOMPARE(boxen.size(), gehalten ? 0 : 1);
        if (!gehalten)
            QVERIFY(boxen[0].startsWith(QStringLiteral("Kestro ist mit diesem Datenverzeichnis bereits geöffnet")));
    }
};

QTEST_GUILESS_MAIN(TstOrdnersperre)
#include "tst_ordnersperre.moc"
