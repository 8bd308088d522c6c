/*
 * Checks how book paths and plain file names are built or refused, and how two paths are judged to
 * name the same file. buchdateipfad and dateipfadImOrdner return an empty string for a refused
 * name, and buchdateipfad then also reports why. dateiortbestimmen gives each path a Dateiort;
 * derselbeort, gleicherort and Dateimenge compare these. dateiortmitinhalt also reads the content
 * up to a limit, and gleichgeblieben compares it with content known before. The place tests build
 * real folders, links and pipes in their own temporary folder.
 */
#include "core/dateiname.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TstDateiname : public QObject {
    Q_OBJECT
private slots:
    void buchdatei_data()
    {
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("fach");
        QTest::addColumn<QString>("pfad"); // "" = refused
        QTest::newRow("gewoehnlich") << "7a" << "Mathematik" << "/daten/7a-Mathematik.dat";
        QTest::newRow("Umlaut und Blank") << "Q11 Kurs" << "Französisch" << "/daten/Q11 Kurs-Französisch.dat";
        QTest::newRow("Platzhalterzeichen bleiben") << "7*?" << "[M]" << "/daten/7*?-[M].dat";
        // Dots inside or at the ends of a part are kept: "..7a" and "M." give "..7a-M..dat". Only
        // a part that is "." or ".." on its own is refused.
        QTest::newRow("Punkte im Namen") << "..7a" << "M." << "/daten/..7a-M..dat";
        QTest::newRow("hinauf") << "../x" << "Mathematik" << "";
        QTest::newRow("zwei Punkte allein") << ".." << "Mathematik" << "";
        QTest::newRow("ein Punkt allein") << "7a" << "." << "";
        QTest::newRow("Schraegstrich") << "7a/b" << "M" << "";
        QTest::newRow("Rueckstrich") << "7a" << "..\\..\\M" << "";
        QTest::newRow("absolut") << "/etc/x" << "M" << "";
        QTest::newRow("Zeilenumbruch") << "7a\n" << "M" << "";
        QTest::newRow("NUL") << QString("7a") + QChar(0) << "M" << "";
        // A C1 control character is refused just like the line break and NUL above.
        QTest::newRow("C1-Steuerzeichen") << "7a" << QString(QChar(0x85)) << "";
    }
    void buchdatei()
    {
        QFETCH(QString, bezeichnung);
        QFETCH(QString, fach);
        QFETCH(QString, pfad);
        QString fehler;
        QCOMPARE(buchdateipfad(QStringLiteral("/daten/"), bezeichnung, fach, QStringLiteral(".dat"), &fehler), pfad);
        // The error text is set exactly when the path is refused, so an accepted path always comes
        // with an empty error.
        QCOMPARE(fehler.isEmpty(), !pfad.isEmpty());
    }

    void dateiname_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("zulaessig");
        QTest::newRow("Buch") << "7a-Mathematik.dat" << true;
        // Leading dots are allowed, because only the exact names "." and ".." are refused.
        QTest::newRow("Punkte vorn") << "..dat" << true;
        QTest::newRow("leer") << "" << false;
        QTest::newRow("Punkt") << "." << false;
        QTest::newRow("zwei Punkte") << ".." << false;
        QTest::newRow("hinauf") << "../7a-Mathematik.dat" << false;
        QTest::newRow("Unterordner") << "a/b.dat" << false;
        QTest::newRow("Windows-Pfad") << "C:\\x.dat" << false;
        QTest::newRow("Tabulator") << "a\tb.dat" << false;
        QTest::newRow("DEL") << QString("a") + QChar(0x7F) << false;
    }
    void dateiname()
    {
        QFETCH(QString, name);
        QFETCH(bool, zulaessig);
        QCOMPARE(dateinameZulaessig(name), zulaessig);
        const QString pfad = dateipfadImOrdner(QStringLiteral("/tmp/daten"), name);
        // The joined path follows the verdict of dateinameZulaessig: folder, "/" and name for an
        // allowed name, an empty QString otherwise.
        QCOMPARE(pfad, zulaessig ? QStringLiteral("/tmp/daten/") + name : QString());
    }

    // One file however it is named: written with "./" or "..", through a
    // linked folder, or under a hard link's second name; two files with the
    // same bytes stay two; something missing is the same only as itself.
    void dateiort_data()
    {
        QTest::addColumn<QString>("a"); // in the folder below; "Verweis" links to "Daten"
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("derselbe Pfad") << "Daten/7a.dat" << "Daten/7a.dat" << true;
        QTest::newRow("mit ./ und ..") << "Daten/./7a.dat" << "Verweis/../Daten/7a.dat" << true;
        QTest::newRow("über den Verweis") << "Daten/7a.dat" << "Verweis/7a.dat" << true;
        QTest::newRow("harter Link") << "Daten/7a.dat" << "Zweitname/7a.dat" << true;
        QTest::newRow("Kopie") << "Daten/7a.dat" << "Daten/Kopie.dat" << false;
        QTest::newRow("fehlt, sie selbst") << "Daten/fehlt.dat" << "Daten/./fehlt.dat" << true;
        QTest::newRow("fehlt und eine andere") << "Daten/fehlt.dat" << "Daten/weg.dat" << false;
        // Two empty paths never count as one place, unlike a missing file compared with itself.
        QTest::newRow("leer") << "" << "" << false;
    }
    void dateiort()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, gleich);
        QTemporaryDir ordner;
        const QDir o(ordner.path());
        // Daten holds the two originals. Zweitname gets a second hard link to Daten/7a.dat, and
        // Verweis becomes a symbolic link to Daten. Kopie.dat has the same four bytes but is a
        // separate file.
        QVERIFY(o.mkdir(QStringLiteral("Daten")) && o.mkdir(QStringLiteral("Zweitname")));
        for (const QString &name : {QStringLiteral("Daten/7a.dat"), QStringLiteral("Daten/Kopie.dat")}) {
            QFile f(o.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Buch") == 4);
        }
        QVERIFY(QFile::link(o.filePath(QStringLiteral("Daten")), o.filePath(QStringLiteral("Verweis"))));
        QCOMPARE(::link(QFile::encodeName(o.filePath(QStringLiteral("Daten/7a.dat"))).constData(),
                        QFile::encodeName(o.filePath(QStringLiteral("Zweitname/7a.dat"))).constData()),
                 0);
        // An empty path stays empty rather than becoming the temporary folder itself, so the
        // "leer" row really passes empty paths.
        const auto pfad = [&o](const QString &p) { return p.isEmpty() ? p : o.filePath(p); };
        const Dateiort da = dateiortbestimmen(pfad(a));
        const Dateiort db = dateiortbestimmen(pfad(b));
        QCOMPARE(derselbeort(da, db), gleich);
        QCOMPARE(gleicherort(pfad(a), pfad(b)), gleich);
        if (a.isEmpty())
            return;
        // A set holds each file once, whichever name comes first.
        Dateimenge menge;
        // The first place added to an empty set is always new.
        QCOMPARE(menge.aufnehmen(da), true);
        // When both paths name one file, the second aufnehmen finds it already present and returns
        // false.
        QCOMPARE(menge.aufnehmen(db), !gleich);
    }

    // What a file holds, read with its place: a plain file up to the limit
    // whole; one larger, a pipe (never waited on) or a folder is there, its
    // content unknown, and so never the same as a file whose content was
    // known; nothing there is not there.
    void mitInhalt_data()
    {
        QTest::addColumn<QString>("was"); // what lies at the path
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<bool>("gelesen");
        QTest::newRow("Datei") << "datei" << true << true;
        QTest::newRow("leere Datei") << "leer" << true << true;
        QTest::newRow("größer als die Grenze") << "gross" << true << false;
        QTest::newRow("Pipe") << "pipe" << true << false;
        QTest::newRow("Ordner") << "ordner" << true << false;
        QTest::newRow("fehlt") << "" << false << false;
    }
    void mitInhalt()
    {
        QFETCH(QString, was);
        QFETCH(bool, vorhanden);
        QFETCH(bool, gelesen);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("7a.dat"));
        // With the limit of 8 passed below, "gross" writes 9 bytes, one past the limit, so its
        // content stays unknown. The 4 bytes of "Buch" and the empty file are read whole.
        const QByteArray inhalt = was == u"leer" ? QByteArray() : was == u"gross" ? QByteArray(9, 'x') : "Buch";
        if (was == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        else if (was == u"ordner")
            QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("7a.dat")));
        else if (!was.isEmpty()) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
        }
        // A pipe is opened without waiting for a writer. It and the folder still count as present,
        // but their content is not read.
        const Dateiort ort = dateiortmitinhalt(pfad, 8);
        QCOMPARE(ort.vorhanden, vorhanden);
        QCOMPARE(ort.inhalt.has_value(), gelesen);
        if (gelesen)
            QCOMPARE(*ort.inhalt, inhalt);
        Dateiort bekannt = dateiortbestimmen(pfad);
        // bekannt stands for a file whose content was fully known before.
        bekannt.inhalt = inhalt;
        // The two count as unchanged only if ort's content was read and equals what was written.
        // Unknown content (oversized file, pipe, folder) or a missing path never matches known
        // content.
        QCOMPARE(gleichgeblieben(bekannt, ort), gelesen);
    }
};

QTEST_GUILESS_MAIN(TstDateiname)
#include "tst_dateiname.moc"
