// Installing the handheld app: the program folder found on the device, the
// cabinet of each step and device type copied whole and opened there, and
// no request to open anything after a copy that failed or never began.
#include "platform/handheld.h"
#include "settings/handheldinstallation.h"
#include "tests/hilfen/handheldfake.h"
#include "tests/hilfen/testdateien.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TstHandheldinstallation : public QObject {
    Q_OBJECT

    QTemporaryDir geraetordner;
    // init fills this folder with one file for each cabinet name, holding that name as its
    // content, so a copy on the device can be recognised by its bytes.
    QTemporaryDir cabs;
    QStringList meldungen;
    // Each message that the setup reports is collected here; the tests check how many came and how
    // each one begins.
    Setupumgebung u{[this](const QString &text) { meldungen << text; }};

    // The fake is built on geraetordner, so files copied to \Programme on the device land in its
    // Programme subfolder.
    QString geraetedatei(const QString &name) const { return geraetordner.filePath(QStringLiteral("Programme/") + name); }
    // If nothing was started, the start log is absent, and the tests expect "<fehlt>" from it.
    QByteArray starts() const { return lesen(geraetordner.filePath(Geraeteordner::startprotokoll)); }

private slots:
    // init runs before each test and empties both folders, so no cabinet or device file from an
    // earlier test survives.
    void init()
    {
        meldungen.clear();
        QDir(geraetordner.path()).removeRecursively();
        QDir(cabs.path()).removeRecursively();
        QVERIFY(QDir().mkpath(geraetordner.filePath(QStringLiteral("Programme"))));
        QVERIFY(QDir().mkpath(cabs.path()));
        // Types 1 to 6 share Kestropdawm5.CAB, so that file is written several times, each time
        // with the same content.
        for (const Geraetetyp &t : geraetetypen())
            for (const QString &cab : {t.framework, t.programm})
                schreiben(QDir(cabs.path()).filePath(cab), cab.toLatin1());
    }

    void programmordner_data()
    {
        QTest::addColumn<QStringList>("ordner"); // folders on the device; "Name=" a file
        QTest::addColumn<bool>("geraet");
        QTest::addColumn<QString>("gefunden");
        QTest::newRow("Programme") << QStringList{"Programme", "Program Files"} << true << "\\Programme";
        QTest::newRow("Program Files") << QStringList{"Program Files"} << true << "\\Program Files";
        // A file named Programme is passed over, and the next name is used instead.
        QTest::newRow("Programme als Datei") << QStringList{"Programme=", "Program Files"} << true << "\\Program Files";
        QTest::newRow("keiner") << QStringList{"Programs"} << true << "";
        QTest::newRow("kein Gerät") << QStringList{"Programme"} << false << "";
    }
    void programmordner()
    {
        QFETCH(QStringList, ordner);
        QFETCH(bool, geraet);
        QFETCH(QString, gefunden);
        QTemporaryDir wurzel;
        for (const QString &o : ordner) {
            if (o.endsWith(u'='))
                schreiben(wurzel.filePath(o.chopped(1)), "x");
            else
                QVERIFY(QDir(wurzel.path()).mkpath(o));
        }
        Handheldfake fake(wurzel.path());
        fake.keinegeraet = !geraet;
        QCOMPARE(programmordnersuchen(fake), gefunden);
        // Searching alone must leave the fake's offen count at 0.
        QCOMPARE(fake.offen, 0);
    }

    void cabinets_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("framework");
        QTest::addColumn<QString>("programm");
        // Only type 0 has a program cabinet of its own; every other type uses Kestropdawm5.CAB.
        QTest::newRow("WM 2003") << 0 << "NETCFv35.ppc.armv4.cab" << "KestroPDAmw2003.CAB";
        QTest::newRow("WM 5") << 1 << "NETCFv35.wm.armv4i.cab" << "Kestropdawm5.CAB";
        QTest::newRow("MIPS 4000") << 2 << "NETCFv35.wce.mipsii.cab" << "Kestropdawm5.CAB";
        QTest::newRow("MIPS 5000") << 3 << "NETCFv35.wce.mipsiv.cab" << "Kestropdawm5.CAB";
        QTest::newRow("ARM CE") << 4 << "NETCFv35.wce.armv4.cab" << "Kestropdawm5.CAB";
        QTest::newRow("X86") << 5 << "NETCFv35.wce.x86.cab" << "Kestropdawm5.CAB";
        QTest::newRow("SH4") << 6 << "NETCFv35.wce.sh4.cab" << "Kestropdawm5.CAB";
    }
    void cabinets()
    {
        QFETCH(int, typ);
        QFETCH(QString, framework);
        QFETCH(QString, programm);
        QCOMPARE(setupquelle(setupschritt::Framework, typ), framework);
        QCOMPARE(setupquelle(setupschritt::Programm, typ), programm);
        // The program carries a stand-in for each beside it.
        QVERIFY(QFileInfo(QStringLiteral(KESTRO_BIN_DIR "/pdafiles/") + framework).size() > 0);
        QVERIFY(QFileInfo(QStringLiteral(KESTRO_BIN_DIR "/pdafiles/") + programm).size() > 0);

        Handheldfake fake(geraetordner.path());
        QVERIFY(setupausfuehren(fake, setupschritt::Framework, typ, QStringLiteral("\\Programme"), cabs.path(), u));
        QVERIFY(setupausfuehren(fake, setupschritt::Programm, typ, QStringLiteral("\\Programme"), cabs.path(), u));
        QCOMPARE(meldungen, QStringList{});
        // The framework cabinet arrives as open.cab and the program cabinet as kespasetup.cab,
        // each matching its source byte for byte.
        QCOMPARE(lesen(geraetedatei(QStringLiteral("open.cab"))), framework.toLatin1());
        QCOMPARE(lesen(geraetedatei(QStringLiteral("kespasetup.cab"))), programm.toLatin1());
        // Each step adds one line, in the order of the calls, which opens the copied file through
        // \Windows\iexplore.exe.
        QCOMPARE(starts(), QByteArray("\\Windows\\iexplore.exe \\Programme\\open.cab\r\n"
                                      "\\Windows\\iexplore.exe \\Programme\\kespasetup.cab\r\n"));
        QCOMPARE(fake.offen, 0);
    }

    void zweimalUeberschreibt()
    {
        Handheldfake fake(geraetordner.path());
        // The existing 500-byte file is longer than the cabinet, so the exact content checked
        // afterwards shows that the copy replaces the file instead of writing over its start.
        schreiben(geraetedatei(QStringLiteral("open.cab")), QByteArray(500, 'a'));
        for (int i = 0; i < 2; ++i)
            QVERIFY(setupausfuehren(fake, setupschritt::Framework, 3, QStringLiteral("\\Programme"), cabs.path(), u));
        QCOMPARE(lesen(geraetedatei(QStringLiteral("open.cab"))), QByteArray("NETCFv35.wce.mipsiv.cab"));
    }

    void fehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung"); // start of the one message
        QTest::addColumn<bool>("zielda");     // something arrived on the device
        QTest::newRow("Cabinet fehlt") << "fehlt" << "Die Installationsdatei" << false;
        QTest::newRow("Cabinet leer") << "leer" << "Die Installationsdatei" << false;
        QTest::newRow("Cabinet zu groß") << "gross" << "Die Installationsdatei" << false;
        QTest::newRow("kein Gerät") << "keingeraet" << "*** CeRapiInit() failed. *** Last Error: 1167" << false;
        QTest::newRow("Erstellen scheitert") << "erstellen" << "Fehler beim Dateierstellen" << false;
        // Writing and starting fail after the file was created, so in these two cases the file is
        // present on the device.
        QTest::newRow("Schreiben scheitert") << "schreiben" << "Fehler beim Dateischreiben" << true;
        QTest::newRow("Start scheitert") << "starten" << "Der PDA konnte die Installationsdatei nicht öffnen" << true;
    }
    void fehler()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        QFETCH(bool, zielda);
        // Only type 1's program cabinet is changed, and that is the one the call below copies.
        const QString cab = QDir(cabs.path()).filePath(QStringLiteral("Kestropdawm5.CAB"));
        if (fall == u"fehlt")
            QVERIFY(QFile::remove(cab));
        if (fall == u"leer")
            schreiben(cab, {});
        if (fall == u"gross") {
            QFile f(cab);
            // QFile::resize works on a file that is not open by using its name; the file ends one
            // byte past the limit.
            QVERIFY(f.resize(hoechstCabgroesse + 1));
        }
        Handheldfake fake(geraetordner.path());
        fake.keinegeraet = fall == u"keingeraet";
        fake.erstellenscheitert = fall == u"erstellen";
        fake.schreibenscheitert = fall == u"schreiben";
        fake.startenscheitert = fall == u"starten";
        QVERIFY(!setupausfuehren(fake, setupschritt::Programm, 1, QStringLiteral("\\Programme"), cabs.path(), u));
        // Every failure reports exactly one message.
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().startsWith(meldung), qPrintable(meldungen.first()));
        QCOMPARE(QFileInfo::exists(geraetedatei(QStringLiteral("kespasetup.cab"))), zielda);
        // No open is requested even when the file already arrived.
        QCOMPARE(starts(), QByteArray("<fehlt>"));
        QCOMPARE(fake.offen, 0);
    }

    // The largest cabinet the buffer takes still goes whole.
    void groessteCabinet()
    {
        QFile f(QDir(cabs.path()).filePath(QStringLiteral("Kestropdawm5.CAB")));
        QVERIFY(f.resize(hoechstCabgroesse));
        Handheldfake fake(geraetordner.path());
        QVERIFY(setupausfuehren(fake, setupschritt::Programm, 1, QStringLiteral("\\Programme"), cabs.path(), u));
        // A file of exactly the limit is copied without losing a byte.
        QCOMPARE(QFileInfo(geraetedatei(QStringLiteral("kespasetup.cab"))).size(), hoechstCabgroesse);
    }
};

// The tests create no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TstHandheldinstallation)
#include "tst_handheldinstallation.moc"
