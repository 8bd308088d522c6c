// Oversized files: every loader refuses a file larger than any book (or any
// settings file) as damaged before reading it, and a grade book with junk
// behind it is read only as far as the format goes. The bytes actually read
// are counted by the system (/proc/self/io).
#include "core/inidatei.h"
#include "core/korrekturbuchdatei.h"
#include "core/notenbuchdatei.h"
#include "tests/hilfen/vollesnotenbuch.h"
#include "tests/hilfen/testdateien.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 mb = 1024 * 1024;

// Bytes this process has read so far.
qint64 gelesen()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : io.readAll().split('\n'))
        if (zeile.startsWith("rchar:"))
            return zeile.mid(6).trimmed().toLongLong();
    return -1;
}

// Makes pfad groesse bytes long; what is added reads as zero bytes and
// takes no room on disk.
void verlaengern(const QString &pfad, qint64 groesse)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.resize(groesse));
}

} // namespace

class TstDateigrenzen : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void cleanup()
    {
        // The generated files are large: none outlives its test.
        QDir(tmp.path()).removeRecursively();
        QVERIFY(QDir().mkpath(tmp.path()));
    }

    // art: which file; groesse: its length in bytes (a valid book first
    // where buch is set); geladen: the loader's answer.
    void grenzen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("buch");
        QTest::addColumn<qint64>("groesse");
        QTest::addColumn<bool>("geladen");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Notenbuch 64 MB") << "dat" << false << 64 * mb << false << "größer als 16 MB";
        QTest::newRow("Notenbuch, Anhang bis 20 MB") << "dat" << true << 20 * mb << false << "größer als 16 MB";
        QTest::newRow("Notenbuch, Anhang bis 15 MB") << "dat" << true << 15 * mb << true << "";
        QTest::newRow("Portalmarken 64 MB") << "ueb" << true << 64 * mb << true << "7a-Mathematik.ueb\" ist beschädigt";
        QTest::newRow("Portalmarken, Anhang bis 15 MB") << "ueb" << true << 15 * mb << true << "";
        QTest::newRow("Korrekturbuch 64 MB") << "k00" << false << 64 * mb << false << "größer als 16 MB";
        QTest::newRow("kestro.ini 64 MB") << "ini" << false << 64 * mb << false << "größer als 1 MB";
    }
    void grenzen()
    {
        QFETCH(QString, art);
        QFETCH(bool, buch);
        QFETCH(qint64, groesse);
        QFETCH(bool, geladen);
        QFETCH(QString, grund);
        const QString ordner = tmp.path();
        if (buch)
            QCOMPARE(notenbuchspeichern(vollesNotenbuch(), true, ordner), Speicherergebnis::Gespeichert);
        const QString pfad = ordner + (art == u"ini" ? QStringLiteral("/kestro.ini") : QStringLiteral("/7a-Mathematik.") + art);
        verlaengern(pfad, groesse);

        const qint64 vorher = gelesen();
        QString fehler;
        bool ok = false;
        if (art == u"dat" || art == u"ueb") {
            Notenbuchdaten nb;
            ok = notenbuchladen(nb, ordner + QStringLiteral("/7a-Mathematik.dat"), ordner, &fehler);
            if (ok) {
                QCOMPARE(nb.schueler[44].zellen[49].kommentar, QStringLiteral("Nachtermin wegen Krankheit"));
                QCOMPARE(nb.schueler[44].zellen[49].portalmarke, grund.isEmpty());
            }
        } else if (art == u"k00") {
            Korrekturbuchdaten kb;
            ok = korrekturbuchladen(kb, pfad, &fehler);
        } else {
            QString wert;
            ok = inilesen(pfad, QStringLiteral("User"), QStringLiteral("Name"), wert, std::nullopt, &fehler);
        }
        const qint64 bytes = gelesen() - vorher;
        QCOMPARE(ok, geladen);
        QVERIFY2(grund.isEmpty() ? fehler.isEmpty() : fehler.contains(grund), qPrintable(fehler));
        // The two files of the full book hold about half a megabyte.
        QVERIFY2(bytes >= 0 && bytes < 2 * mb, qPrintable(QString::number(bytes)));
    }
};

QTEST_GUILESS_MAIN(TstDateigrenzen)
#include "tst_dateigrenzen.moc"
