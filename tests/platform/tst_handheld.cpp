// The handheld over a folder: device paths stay below the folder, no folder
// means no device, file times come back as the device reports them, listings
// give names only and starts are recorded.
#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "platform/handheld.h"
#include "tests/hilfen/testdateien.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Each test runs a Geraeteordner over a fresh QTemporaryDir that stands in for the device, so
// nothing is left behind between rows.
class TstHandheld : public QObject {
    Q_OBJECT

private slots:
    // Device paths take either backslashes or slashes, and a leading root is optional. Any "..",
    // "." or empty segment rejects the whole path, even one like "\Programme\.\x.dat" that would
    // stay inside the folder. A "*" stays a plain file-name character.
    void ortsdatei_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("datei"); // below the folder; "" = no file
        QTest::newRow("Gerätepfad") << "\\Programme\\Kestro\\Daten\\7a-Mathe.dat" << "Programme/Kestro/Daten/7a-Mathe.dat";
        QTest::newRow("Schrägstriche") << "/Programme/Kestro/x.dat" << "Programme/Kestro/x.dat";
        QTest::newRow("ohne Wurzel") << "Kestro\\Daten\\x.dat" << "Kestro/Daten/x.dat";
        QTest::newRow("Stern bleibt Zeichen") << "\\Daten\\*.dat" << "Daten/*.dat";
        QTest::newRow("hinaus") << "\\Programme\\..\\..\\x.dat" << "";
        QTest::newRow("Punkt") << "\\Programme\\.\\x.dat" << "";
        QTest::newRow("leerer Teil") << "\\Programme\\\\x.dat" << "";
        QTest::newRow("leer") << "" << "";
    }
    void ortsdatei()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, datei);
        // Every row gets its own folder, so the expected path is built from that folder with
        // QDir::filePath to match its separators.
        QTemporaryDir ordner;
        Geraeteordner geraet(ordner.path());
        QCOMPARE(geraet.ortsdatei(pfad), QString()); // not connected
        QVERIFY(geraet.verbinden());
        // An empty expected name means the call must return a null QString rather than a path.
        QCOMPARE(geraet.ortsdatei(pfad), datei.isEmpty() ? QString() : QDir(ordner.path()).filePath(datei));
    }

    // A default-built Geraeteordner takes its folder from the global einstellungen.Geraeteordner
    // at each verbinden call, so one object fails on an empty or missing folder and then connects
    // once the setting points at a real folder. A success resets letzterfehler to 0.
    void keinGeraet()
    {
        QTemporaryDir ordner;
        einstellungen.Geraeteordner.clear();
        Geraeteordner ohne;
        QVERIFY(!ohne.verbinden());
        QCOMPARE(ohne.letzterfehler(), keingeraetfehler);
        einstellungen.Geraeteordner = ordner.filePath(QStringLiteral("fehlt"));
        QVERIFY(!ohne.verbinden());
        QCOMPARE(ohne.letzterfehler(), keingeraetfehler);
        einstellungen.Geraeteordner = ordner.path();
        QVERIFY(ohne.verbinden());
        QCOMPARE(ohne.letzterfehler(), 0);
        // Clears the global setting again so later tests do not inherit this folder.
        einstellungen.Geraeteordner.clear();
    }

    void dateienUndZeiten()
    {
        QTemporaryDir ordner;
        Geraeteordner geraet(ordner.path());
        QVERIFY(geraet.verbinden());
        const QString pfad = QStringLiteral("\\b.dat");
        QVERIFY(!geraet.vorhanden(pfad));
        QVERIFY(!geraet.schreibzeit(pfad));
        {
            const std::unique_ptr<QIODevice> f = geraet.erstellen(pfad);
            QVERIFY(f);
            QCOMPARE(f->write("abc"), 3);
        }
        QVERIFY(geraet.vorhanden(pfad));
        QFile datei(ordner.filePath(QStringLiteral("b.dat")));
        QVERIFY(datei.open(QIODevice::ReadWrite));
        // The time is set on disk through QFile, so the comparison shows that schreibzeit reports
        // the file's own modification time and that dateizeitumrechnen turns it back into the same
        // QDateTime.
        const QDateTime zeit(QDate(2024, 3, 1), QTime(8, 15, 30));
        QVERIFY(datei.setFileTime(zeit, QFileDevice::FileModificationTime));
        datei.close();
        QCOMPARE(dateizeitumrechnen(*geraet.schreibzeit(pfad)), zeit);
        QCOMPARE(geraet.oeffnen(pfad)->readAll(), QByteArray("abc"));
        QVERIFY(geraet.loeschen(pfad));
        // After deletion the file is gone, a second delete fails and oeffnen yields no device.
        QVERIFY(!geraet.vorhanden(pfad) && !geraet.loeschen(pfad) && !geraet.oeffnen(pfad));
        QVERIFY(!geraet.erstellen(QStringLiteral("\\..\\raus.dat")));
    }

    // Matching ignores case, so "B.DAT" matches "*.dat". "?" matches one character. Only names are
    // returned, and c.txt and the folder "unter.dat" are left out.
    void dateiensuchen_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("Bücher") << "\\P\\Kestro\\Daten\\*.dat" << QStringList{"a.dat", "B.DAT"};
        QTest::newRow("Fragezeichen") << "\\P\\Kestro\\Daten\\?.dat" << QStringList{"a.dat", "B.DAT"};
        QTest::newRow("Schrägstriche") << "/P/Kestro/Daten/a*" << QStringList{"a.dat"};
        QTest::newRow("Ordner fehlt") << "\\Q\\*.dat" << QStringList{};
        QTest::newRow("hinaus") << "\\P\\..\\..\\*" << QStringList{};
        // A pattern that ends in a separator has no name part and finds nothing.
        QTest::newRow("nur Ordner") << "\\P\\Kestro\\" << QStringList{};
    }
    void dateiensuchen()
    {
        QFETCH(QString, muster);
        QFETCH(QStringList, namen);
        QTemporaryDir ordner;
        const QDir daten(ordner.filePath(QStringLiteral("P/Kestro/Daten")));
        // mkpath makes "unter.dat" a folder whose name fits the "*.dat" pattern, so the listing
        // must skip folders and not just non-matching names.
        QVERIFY(QDir().mkpath(daten.filePath(QStringLiteral("unter.dat"))));
        schreiben(daten.filePath(QStringLiteral("a.dat")), "1");
        schreiben(daten.filePath(QStringLiteral("B.DAT")), "2");
        schreiben(daten.filePath(QStringLiteral("c.txt")), "3");
        Geraeteordner geraet(ordner.path());
        QVERIFY(geraet.dateiensuchen(muster).isEmpty()); // not connected
        QVERIFY(geraet.verbinden());
        QCOMPARE(geraet.dateiensuchen(muster), namen);
    }

    // Before verbinden, both the folder query and a start fail, and the start sets
    // keingeraetfehler. Afterwards, a plain file or a missing folder still counts as no folder.
    void ordnerUndStart()
    {
        QTemporaryDir ordner;
        QVERIFY(QDir(ordner.path()).mkpath(QStringLiteral("Programme")));
        schreiben(ordner.filePath(QStringLiteral("Datei")), "x");
        Geraeteordner geraet(ordner.path());
        QVERIFY(!geraet.ordnervorhanden(QStringLiteral("\\Programme")));
        QVERIFY(!geraet.starten(QStringLiteral("\\Windows\\iexplore.exe"), QStringLiteral("\\a.cab")));
        QCOMPARE(geraet.letzterfehler(), keingeraetfehler);
        QVERIFY(geraet.verbinden());
        QVERIFY(geraet.ordnervorhanden(QStringLiteral("\\Programme")));
        QVERIFY(!geraet.ordnervorhanden(QStringLiteral("\\Datei")));
        QVERIFY(!geraet.ordnervorhanden(QStringLiteral("\\Program Files")));
        // The start succeeds although a.cab was never created. Each start appends one "program
        // argument\r\n" line to the startprotokoll file inside the device folder, in call order.
        QVERIFY(geraet.starten(QStringLiteral("\\Windows\\iexplore.exe"), QStringLiteral("\\Programme\\a.cab")));
        QVERIFY(geraet.starten(QStringLiteral("\\Windows\\iexplore.exe"), QStringLiteral("\\Programme\\b.cab")));
        QCOMPARE(lesen(ordner.filePath(Geraeteordner::startprotokoll)),
                 QByteArray("\\Windows\\iexplore.exe \\Programme\\a.cab\r\n"
                            "\\Windows\\iexplore.exe \\Programme\\b.cab\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstHandheld)
#include "tst_handheld.moc"
