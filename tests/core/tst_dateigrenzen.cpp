// Oversized files: every loader refuses a file larger than any book (or any
// settings file or pupil list) as damaged before reading it, and a grade
// book with junk behind it is read only as far as the format goes. The bytes
// actually read are counted by the system (/proc/self/io). Saving never
// writes a book that its loader would refuse.
#include "core/dateikopie.h"
#include "core/inidatei.h"
#include "core/korrekturbuchdatei.h"
#include "core/notenbuchdatei.h"
#include "core/textdatei.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/namensraum.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/vollesnotenbuch.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

constexpr qint64 mb = 1024 * 1024;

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
        QTest::newRow("Schülerliste 64 MB") << "asc" << false << 64 * mb << false << "größer als 16 MB";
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

        const qint64 vorher = gelesenebytes();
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
        } else if (art == u"asc") {
            QStringList zeilen;
            ok = fremdzeilenLesen(pfad, zeilen, &fehler);
        } else {
            QString wert;
            ok = inilesen(pfad, QStringLiteral("User"), QStringLiteral("Name"), wert, std::nullopt, &fehler);
        }
        const qint64 bytes = gelesenebytes() - vorher;
        QCOMPARE(ok, geladen);
        QVERIFY2(grund.isEmpty() ? fehler.isEmpty() : fehler.contains(grund), qPrintable(fehler));
        // The two files of the full book hold about half a megabyte.
        QVERIFY2(bytes >= 0 && bytes < 2 * mb, qPrintable(QString::number(bytes)));
    }

    // What cannot be read is named with its reason in the program's words, in
    // every reader: a pipe is not waited on, a file in a folder without search
    // permission is no missing one.
    void nichtLesbar_data()
    {
        QTest::addColumn<QString>("dort");
        QTest::addColumn<QString>("grund");
        const QString gelesen = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ");
        QTest::newRow("Pipe") << "Pipe" << gelesen + QStringLiteral("Es ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät).");
        QTest::newRow("Ordner") << "Ordner" << gelesen + QStringLiteral("Es ist ein Ordner.");
        QTest::newRow("Ordner ohne Suchrecht") << "ohne Suchrecht" << gelesen + QStringLiteral("Zugriff verweigert.");
        QTest::newRow("fehlt") << "fehlt" << gelesen + QStringLiteral("Die Datei ist nicht vorhanden.");
    }
    void nichtLesbar()
    {
        QFETCH(QString, dort);
        QFETCH(QString, grund);
        if (dort == u"ohne Suchrecht")
            OHNE_VORRECHTE({});
        const QString ordner = tmp.filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkdir(ordner));
        const QString pfad = ordner + QStringLiteral("/7a-Mathematik.dat");
        if (dort == u"Pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        else if (dort == u"Ordner")
            QVERIFY(QDir().mkdir(pfad));
        else if (dort == u"ohne Suchrecht")
            schreiben(pfad, "Buch");
        if (dort == u"ohne Suchrecht")
            QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0600), 0);
        const auto zurueck = qScopeGuard([&ordner] { ::chmod(QFile::encodeName(ordner).constData(), 0700); });
        QStringList zeilen;
        QString fehler;
        QVERIFY(!textzeilenLesen(pfad, zeilen, &fehler));
        QCOMPARE(fehler, grund.arg(pfad));
        QVERIFY(!fremdzeilenLesen(pfad, zeilen, &fehler));
        QCOMPARE(fehler, grund.arg(pfad));
        QByteArray inhalt;
        QVERIFY(!buchdateilesen(pfad, inhalt, &fehler));
        QCOMPARE(fehler, dort == u"fehlt" ? QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(pfad)
                                          : grund.arg(pfad));
    }

    // Long texts in every cell would give a file larger than any loader
    // takes: the save is refused with the reason and the file saved before
    // stays as it was (both files of a grade book).
    void zuGrossNichtGespeichert_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("zeichen"); // of every comment or entry
        QTest::addColumn<QString>("lang");
        QTest::newRow("Notenbuch, Bemerkungen mit 10.000 Zeichen") << "dat" << 10000 << "Bemerkungen";
        QTest::newRow("Korrekturbuch, Einträge mit 4.000 Zeichen") << "k00" << 4000 << "Einträge";
    }
    void zuGrossNichtGespeichert()
    {
        QFETCH(QString, art);
        QFETCH(int, zeichen);
        const QString ordner = tmp.path();
        const QString text(zeichen, u'x');
        QString fehler;
        QMap<QString, QByteArray> vorher;
        if (art == u"dat") {
            Notenbuchdaten nb = vollesNotenbuch();
            QCOMPARE(notenbuchspeichern(nb, true, ordner), Speicherergebnis::Gespeichert);
            vorher = bestand(ordner);
            for (Schuelerzeile &z : nb.schueler)
                for (Notenzelle &zelle : z.zellen)
                    zelle.kommentar = text;
            QCOMPARE(notenbuchspeichern(nb, true, ordner, &fehler), Speicherergebnis::Fehlgeschlagen);
            QVERIFY2(fehler.startsWith(QStringLiteral("Das Notenbuch \"7a-Mathematik\" kann nicht gespeichert werden. "
                                                      "Die Datei würde 43 MB groß, ein Buch über 16 MB lässt sich aber "
                                                      "nicht wieder öffnen.")),
                     qPrintable(fehler));
        } else {
            Korrekturbuchdaten kb = korrekturbuchbauen(0, 50, hoechstSchueler);
            QCOMPARE(korrekturbuchspeichern(kb, true, ordner), 0);
            vorher = bestand(ordner);
            const QString pfad = vorher.firstKey();
            for (int r = 0; r < hoechstSchueler; ++r)
                for (int c = 1; c < kb.aufbau.spaltenzahl; ++c)
                    kb.zeilen[size_t(r)].eintraege[size_t(c)] = text;
            QCOMPARE(korrekturbuchspeichern(kb, false, pfad, &fehler), korrekturbuchFehlgeschlagen);
            QVERIFY2(fehler.startsWith(QStringLiteral("Das Korrekturbuch \"1. Schulaufgabe\" kann nicht gespeichert "
                                                      "werden. Die Datei würde 18 MB groß")),
                     qPrintable(fehler));
        }
        QFETCH(QString, lang);
        QVERIFY2(fehler.endsWith(QStringLiteral("Bitte kürzen Sie lange ") + lang
                                 + QStringLiteral(". Die zuletzt gespeicherte Fassung bleibt erhalten.")),
                 qPrintable(fehler));
        QCOMPARE(bestand(ordner), vorher);
    }

    // A grade book whose file is exactly as large as the loaders take is
    // saved and loads again; one character more is refused.
    void notenbuchBisZurGrenze()
    {
        const QString ordner = tmp.path();
        const QString pfad = ordner + QStringLiteral("/7a-Mathematik.dat");
        Notenbuchdaten nb = vollesNotenbuch();
        for (Schuelerzeile &z : nb.schueler)
            for (Notenzelle &zelle : z.zellen)
                zelle.kommentar = QString(3600, u'x');
        QCOMPARE(notenbuchspeichern(nb, true, ordner), Speicherergebnis::Gespeichert);
        // Every character is stored as two hex digits.
        const qint64 rest = hoechstBuchdateigroesse - QFileInfo(pfad).size();
        QVERIFY(rest > 0 && rest % 2 == 0);
        nb.schueler[7].zellen[3].kommentar += QString(int(rest / 2), u'y');
        QCOMPARE(notenbuchspeichern(nb, true, ordner), Speicherergebnis::Gespeichert);
        QCOMPARE(QFileInfo(pfad).size(), hoechstBuchdateigroesse);
        Notenbuchdaten geladen;
        QString fehler;
        QVERIFY2(notenbuchladen(geladen, pfad, ordner, &fehler), qPrintable(fehler));
        QCOMPARE(geladen.schueler[7].zellen[3].kommentar, nb.schueler[7].zellen[3].kommentar);

        const QByteArray gespeichert = lesen(pfad);
        nb.schueler[7].zellen[3].kommentar += u'z';
        QCOMPARE(notenbuchspeichern(nb, true, ordner, &fehler), Speicherergebnis::Fehlgeschlagen);
        QVERIFY2(fehler.contains(QStringLiteral("Die Datei würde 17 MB groß")), qPrintable(fehler));
        QCOMPARE(lesen(pfad), gespeichert);
    }
};

QTEST_GUILESS_MAIN(TstDateigrenzen)
#include "tst_dateigrenzen.moc"
