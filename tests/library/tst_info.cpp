// The info dialog: what it tells about the caller and the computer, its
// animation, the scrolling text, the colour cycle and the sound picture.
#include "core/uhr.h"
#include "library/info.h"
#include "library/systeminfo.h"
#include "library/ulmex_class.h"
#include "platform/klang.h"
#include "widgets/fensterhilfen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString ordnername = QStringLiteral("tst_info");

// A caller that names itself as the old application object did.
std::unique_ptr<QObject> aufrufer(const QString &exe)
{
    // A plain QObject carrying dynamic properties Title, EXEName, Major, Minor and Revision.
    // aufruferangaben and ladenFuelltDieTexte expect the version 2.3.14 from it.
    auto app = std::make_unique<QObject>();
    app->setProperty("Title", QStringLiteral("Notenprogramm"));
    app->setProperty("EXEName", exe);
    app->setProperty("Major", 2);
    app->setProperty("Minor", 3);
    app->setProperty("Revision", 14);
    return app;
}

// The frame Picture2 shows, -1 when none.
int gezeigt(const Info &info)
{
    // Finds the frame by matching the shown pixmap's cache key against each of the nine Picture1
    // frames, since copies of a QPixmap share its cache key.
    const qint64 schluessel = info.Picture2->pixmap().cacheKey();
    for (int i = 0; i < 9; ++i)
        if (info.Picture1[i].cacheKey() == schluessel)
            return i;
    return -1;
}

// Builds one block in /proc/cpuinfo form, ending with a blank line. processor and core id both get
// prozessor, and physical id gets paket.
QString cpu(int prozessor, int paket, const QString &name)
{
    return QStringLiteral("processor\t: %1\nvendor_id\t: GenuineIntel\nmodel name\t: %2\nphysical id\t: %3\n"
                          "core id\t\t: %1\n\n")
        .arg(prozessor)
        .arg(name)
        .arg(paket);
}

} // namespace

class TstInfo : public QObject {
    Q_OBJECT
    std::unique_ptr<QObject> app;
    // Collects the URLs handed to seiteMerken.
    QList<QUrl> geoeffnet;

public slots:
    // setUrlHandler calls this by name, so it must stay a public slot taking a QUrl.
    void seiteMerken(const QUrl &adresse) { geoeffnet.append(adresse); }

private slots:
    void initTestCase()
    {
        // A fixed clock makes the date-dependent texts of the dialog the same on every run.
        uhrsetzen([] { return QDateTime(QDate(2031, 3, 5), QTime(9, 0)); });
        // https URLs reach seiteMerken instead of a browser for the whole test case.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "seiteMerken");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    void init()
    {
        // Each test gets a fresh caller whose EXEName is this test binary's file name. That gives
        // the dialog a real program file for its date line, unlike the caller in
        // ohneProgrammdateiGiltHeute.
        app = aufrufer(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        // aufruferapp() is the shared caller reference the dialog reads. cleanup clears it, so a
        // test never sees the previous test's caller.
        aufruferapp() = app.get();
        klangtest::starten(1);
    }
    void cleanup()
    {
        klangtest::beenden();
        aufruferapp() = nullptr;
    }

    void speichergroesse_data()
    {
        // Sizes count in powers of 1024, with a comma for decimals and a dot for grouping. For
        // example, 8e9 / 1024³ = 7.45 gives "7,45 GB", and 1048575 bytes, just under 1 MB, gives
        // "1.024,0 KB". 2e12 bytes stays in GB as "1.862,65 GB".
        QTest::addColumn<double>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("8 Milliarden") << 8e9 << "7,45 GB";
        QTest::newRow("500 Millionen") << 5e8 << "476,84 MB";
        QTest::newRow("1023 Bytes") << 1023.0 << "1,0 KB";
        QTest::newRow("genau 1 GB") << 1073741824.0 << "1,0 GB";
        QTest::newRow("knapp unter 1 MB") << 1048575.0 << "1.024,0 KB";
        QTest::newRow("2 TB gruppiert") << 2e12 << "1.862,65 GB";
        QTest::newRow("nichts") << 0.0 << "0,0 KB";
    }
    void speichergroesse()
    {
        QFETCH(double, bytes);
        QFETCH(QString, text);
        QCOMPARE(speichergroesseformatieren(bytes), text);
    }

    // The memory line of the dialog: total & " davon " & free & " frei".
    void speichertext_data()
    {
        // The values are in kB, that is 1024 bytes: 8000000 kB is 8.192e9 bytes, or 7,63 GB. When
        // MemAvailable is present it gives the free value (2000000 kB is 1,91 GB) instead of
        // MemFree.
        QTest::addColumn<QString>("meminfo");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("8 GB mit verfügbarem Speicher")
            << "MemTotal:        8000000 kB\nMemFree:          500000 kB\nMemAvailable:    2000000 kB\n"
            << "7,63 GB davon 1,91 GB frei";
        // Without MemAvailable, MemFree is used instead: 1024 kB gives "1,0 MB".
        QTest::newRow("alter Kern ohne MemAvailable") << "MemTotal: 16384000 kB\nMemFree: 1024 kB\n"
                                                      << "15,63 GB davon 1,0 MB frei";
        QTest::newRow("kleiner Rechner") << "MemTotal: 488281 kB\nMemAvailable: 999 kB\n"
                                         << "476,84 MB davon 999,0 KB frei";
        // A missing free value leaves its text empty, hence the two blanks in the expected line.
        QTest::newRow("ohne freien Speicher") << "MemTotal: 8000000 kB\n" << "7,63 GB davon  frei";
        // A missing total ends the filling: the free value is not shown either.
        QTest::newRow("ohne Gesamtgröße") << "MemAvailable: 2000000 kB\n" << " davon  frei";
        // A total that cannot be read is treated like a missing one, so both texts stay empty.
        QTest::newRow("unlesbar") << "MemTotal: viel kB\nMemAvailable: 1 kB\n" << " davon  frei";
        QTest::newRow("leer") << "" << " davon  frei";
    }
    void speichertext()
    {
        QFETCH(QString, meminfo);
        QFETCH(QString, zeile);
        QString gesamt, frei;
        // speicherAusMeminfo parses the text, and speichertexte fills both strings from the
        // result.
        speichertexte(speicherAusMeminfo(meminfo), gesamt, frei);
        QCOMPARE(gesamt + QStringLiteral(" davon ") + frei + QStringLiteral(" frei"), zeile);
    }

    void prozessoren_data()
    {
        // Processor names are expected once per physical package and joined with "\r\n". Runs of
        // blanks shrink to one. Blocks without a physical id count as one package, and input with
        // no model name or no text at all gives "?".
        QTest::addColumn<QString>("cpuinfo");
        QTest::addColumn<QString>("namen");
        const QString xeon = QStringLiteral("Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz");
        // Four processors in package 0 give one name.
        QTest::newRow("ein Paket, vier Kerne")
            << cpu(0, 0, xeon) + cpu(1, 0, xeon) + cpu(2, 0, xeon) + cpu(3, 0, xeon) << xeon;
        // Packages 0 and 1 alternate, which gives two names in package order.
        QTest::newRow("zwei Pakete") << cpu(0, 0, xeon) + cpu(1, 1, xeon) + cpu(2, 0, xeon) + cpu(3, 1, xeon)
                                     << xeon + "\r\n" + xeon;
        QTest::newRow("zwei verschiedene Pakete")
            << cpu(0, 0, QStringLiteral("AMD Opteron 6172")) + cpu(1, 1, QStringLiteral("AMD Opteron 6174"))
            << "AMD Opteron 6172\r\nAMD Opteron 6174";
        QTest::newRow("Leerzeichenfolgen")
            << cpu(0, 0, QStringLiteral("Intel(R) Core(TM)2 CPU      6600  @ 2.40GHz"))
            << "Intel(R) Core(TM)2 CPU 6600 @ 2.40GHz";
        QTest::newRow("ohne Paketnummer") << "processor : 0\nmodel name : QEMU Virtual CPU\n\n"
                                             "processor : 1\nmodel name : QEMU Virtual CPU\n"
                                          << "QEMU Virtual CPU";
        QTest::newRow("kein Name") << "processor : 0\nBogoMIPS : 48.00\nCPU implementer : 0x41\n\n" << "?";
        QTest::newRow("nicht lesbar") << "" << "?";
    }
    void prozessoren()
    {
        QFETCH(QString, cpuinfo);
        QFETCH(QString, namen);
        QCOMPARE(prozessornamenAusCpuinfo(cpuinfo), namen);
    }

    void aufruferangaben_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("version");
        // "objekt" reads the caller's properties, "anwendung" reads qApp, and "" passes nullptr.
        // Only the last gives empty texts and version 0.0.0.
        QTest::newRow("Eigenschaften") << "objekt" << "Notenprogramm" << "tst_info" << "2.3.14";
        QTest::newRow("Anwendungsobjekt") << "anwendung" << "Prüfling" << "tst_info" << "4.0.7";
        QTest::newRow("keines") << "" << "" << "" << "0.0.0";
    }
    void aufruferangaben()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, titel);
        QFETCH(QString, exe);
        QFETCH(QString, version);
        // These are set before the read, so the "anwendung" row finds the application's name and
        // version.
        QCoreApplication::setApplicationName(QStringLiteral("Prüfling"));
        QCoreApplication::setApplicationVersion(QStringLiteral("4.0.7"));
        const QObject *objekt = quelle == u"objekt" ? app.get() : quelle == u"anwendung" ? qApp : nullptr;
        const Aufruferangaben a = aufruferangabenlesen(objekt);
        QCOMPARE(a.Title, titel);
        QCOMPARE(a.EXEName, exe);
        QCOMPARE(QStringLiteral("%1.%2.%3").arg(a.Major).arg(a.Minor).arg(a.Revision), version);
    }

    void ladenFuelltDieTexte()
    {
        const QFileInfo programm(QCoreApplication::applicationFilePath());
        Info info;
        // Stopping the animation timer keeps ticks from changing the dialog while it is checked.
        info.Timer1->stop();
        QCOMPARE(info.windowTitle(), QStringLiteral("Über Notenprogramm"));
        QCOMPARE(info.Aname->text(), QStringLiteral("Notenprogramm"));
        // The bit count comes from the pointer size, for example 64 in a 64-bit build.
        QCOMPARE(info.Aversion->text(), QStringLiteral("Version:  2.3.14 (%1 bit)").arg(sizeof(void *) * 8));
        // The program file's month, in German; the maker line has today's year.
        const QString monat = QLocale(QLocale::German).monthName(programm.lastModified().date().month());
        // The date line takes the month (as a German month name) and the year from the program
        // file's modification time.
        QCOMPARE(info.Label6->text(),
                 QStringLiteral("Stand:  %1 %2").arg(monat).arg(programm.lastModified().date().year()));
        QCOMPARE(info.Label7->text(), QStringLiteral("© 2031  Kestro Software"));
        QCOMPARE(info.Label3->text(), QStringLiteral("CPU:"));
        // Label5 shows the processor names with each "\r\n" turned into "\n".
        QCOMPARE(info.Label5->text(), prozessornamenholen().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(!info.Label12->text().isEmpty());
        // Each value stands right of its caption, in one column.
        for (const auto &[titel, wert] : {std::pair{info.Label2, info.Label4}, std::pair{info.Label3, info.Label5},
                                          std::pair{info.Label11, info.Label12}}) {
            QVERIFY2(titel->geometry().right() < wert->x(), qPrintable(titel->text()));
            // Every value must start at Label12's x, so all values share one column.
            QCOMPARE(wert->x(), info.Label12->x());
        }
        QString gesamt, frei;
        // GetRAMInfo must give the same total text that begins Label4.
        info.GetRAMInfo(gesamt, frei);
        QVERIFY2(gesamt.endsWith(QStringLiteral(" GB")) || gesamt.endsWith(QStringLiteral(" MB")), qPrintable(gesamt));
        QVERIFY2(info.Label4->text().startsWith(gesamt + QStringLiteral(" davon ")), qPrintable(info.Label4->text()));
        QVERIFY(info.Label4->text().endsWith(QStringLiteral(" frei")));
        QVERIFY(info.Command1->isDefault());
        // The animation ticks every 50 ms. The scroll timer stays idle until Picture3 is clicked.
        QVERIFY(info.Timer1->interval() == 50 && !info.Timer2->isActive());
        QCOMPARE(info.size(), QSize(384, 210));
    }

    void ohneProgrammdateiGiltHeute()
    {
        // With no such program file, the date line uses the fixed clock's month and year instead.
        app = aufrufer(QStringLiteral("gibtesnicht"));
        aufruferapp() = app.get();
        Info info;
        QCOMPARE(info.Label6->text(), QStringLiteral("Stand:  März 2031"));
    }

    // The frame sequence after frame 8 was shown going forwards, with the
    // direction reversed after `umkehr` ticks (-1: never).
    void bildfolge_data()
    {
        // umkehr is the step before whose tick Picture2 is clicked, and folge lists the frame
        // shown after each tick.
        QTest::addColumn<int>("umkehr");
        QTest::addColumn<QList<int>>("folge");
        QTest::newRow("vorwärts ohne Pause") << -1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
        QTest::newRow("Umkehr gleich nach 8") << 0 << QList<int>{0, 8, 7, 6};
        QTest::newRow("Umkehr nach 2") << 3 << QList<int>{0, 1, 2, 1, 0, 8, 7};
        QTest::newRow("Umkehr gleich nach 0") << 1 << QList<int>{0, 0, 8, 7};
    }
    void bildfolge()
    {
        QFETCH(int, umkehr);
        QFETCH(QList<int>, folge);
        Info info;
        info.Timer1->stop();
        // The frame outlives the window: run on to frame 8.
        for (int i = 0; i < 20 && gezeigt(info) != 8; ++i)
            info.Timer1_Timer();
        // Fails when frame 8 was not reached within 20 ticks.
        QCOMPARE(gezeigt(info), 8);
        QList<int> gesehen;
        for (int i = 0; i < folge.size(); ++i) {
            // The click comes before that step's tick.
            if (i == umkehr)
                QTest::mouseClick(info.Picture2, Qt::LeftButton);
            // The tick is called directly, so every step advances exactly one tick.
            info.Timer1_Timer();
            gesehen.append(gezeigt(info));
        }
        QCOMPARE(gesehen, folge);
    }

    // The frame number outlives the dialog: a new Info shows the last frame, starts moving
    // forwards, and its next tick advances by one modulo 9.
    void bildnummerBleibtUeberDasFensterHinaus()
    {
        int zuletzt = -1;
        {
            Info info;
            info.Timer1->stop();
            info.Timer1_Timer();
            info.Timer1_Timer();
            zuletzt = gezeigt(info);
        }
        Info neu;
        neu.Timer1->stop();
        QCOMPARE(neu.richtung(), 1);
        QCOMPARE(gezeigt(neu), zuletzt);
        neu.Timer1_Timer();
        QCOMPARE(gezeigt(neu), (zuletzt + 1) % 9);
    }

    void farbwechsel()
    {
        // The window is held in a unique_ptr so it can be replaced by a new one later in the test.
        auto info = std::make_unique<Info>();
        info->show();
        QCOMPARE(info->palette().color(QPalette::Window), QColor(0, 0, 255));
        // farbnummer is shared by all Info windows and may not start at 0. Clicking until it
        // reaches 15 works from any starting value.
        while (Info::farbnummer() != 15)
            QTest::mouseClick(info->Label1, Qt::LeftButton);
        QCOMPARE(info->palette().color(QPalette::Window), QColor(255, 255, 255));
        // The sixteenth click gives black, the seventeenth starts again at 1.
        QTest::mouseClick(info->Label1, Qt::LeftButton);
        // After 15 the number wraps to 0, which gives a black window with yellow text on Label1.
        QCOMPARE(Info::farbnummer(), 0);
        QCOMPARE(info->palette().color(QPalette::Window), QColor(0, 0, 0));
        QCOMPARE(info->Label1->palette().color(QPalette::Window), QColor(0, 0, 0));
        QCOMPARE(info->Label1->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        // The covers of the slit go with the window, the upper part keeps the system's colours.
        QCOMPARE(info->Picture4->palette().color(QPalette::Window), QColor(0, 0, 0));
        QVERIFY(info->Frame1->palette().color(QPalette::Window) != QColor(0, 0, 0));
        // A new window starts blue and goes on with the next number.
        info = std::make_unique<Info>();
        info->show();
        QCOMPARE(info->palette().color(QPalette::Window), QColor(0, 0, 255));
        QTest::mouseClick(info->Label1, Qt::LeftButton);
        QCOMPARE(Info::farbnummer(), 1);
        QCOMPARE(info->palette().color(QPalette::Window), QColor(0, 0, 128));
    }

    void aufklappenUndRollen()
    {
        Info info;
        info.show();
        const int hoehe = info.height();
        // Clicking Picture3 starts the scrolling. The height grows by 1400 twips at 15 twips per
        // pixel, which is 93 px with integer division.
        QTest::mouseClick(info.Picture3, Qt::LeftButton);
        QVERIFY(info.rollt());
        QCOMPARE(info.height(), hoehe + 1400 / 15);
        QVERIFY(info.Timer2->isActive());
        QCOMPARE(info.Timer2->interval(), 80);
        // 8 twips a tick; below 2500 the text starts again from below.
        for (int i = 0; i < 182; ++i)
            info.Timer2_Timer();
        // The text starts at 3960 twips: 182 ticks of 8 take it to 2504, which is 167 px (2504/15
        // rounded).
        QCOMPARE(info.label1Oben(), 2504.0);
        QCOMPARE(info.Label1->y(), 167);
        info.Timer2_Timer();
        // One more tick would reach 2496, which is below 2500, so the text goes back to 3960,
        // which is 264 px.
        QCOMPARE(info.label1Oben(), 3960.0);
        QCOMPARE(info.Label1->y(), 264);
        // A second click folds the dialog back to its old height and stops the scroll timer.
        QTest::mouseClick(info.Picture3, Qt::LeftButton);
        QVERIFY(!info.rollt());
        QCOMPARE(info.height(), hoehe);
        QVERIFY(!info.Timer2->isActive());
    }

    void klangbild_data()
    {
        QTest::addColumn<int>("geraete");
        QTest::addColumn<int>("gespielt");
        QTest::newRow("mit Ausgabe") << 1 << 1;
        QTest::newRow("ohne Ausgabe") << 0 << 0;
    }
    void klangbild()
    {
        QFETCH(int, geraete);
        QFETCH(int, gespielt);
        klangtest::starten(geraete);
        Info info;
        info.show();
        // Clicking Image1 plays vindel.wav from the program's directory. With no device, nothing
        // is played.
        QTest::mouseClick(info.Image1, Qt::LeftButton);
        QCOMPARE(klangtest::gespielt().size(), gespielt);
        if (gespielt)
            QCOMPARE(klangtest::gespielt().front(), QCoreApplication::applicationDirPath() + "/vindel.wav");
    }

    void klangdateiLiegtBeimModul()
    {
        // KESTRO_BIN_DIR comes from the build. A positive duration means the sound file there
        // could be read.
        QVERIFY(wavdauer(QStringLiteral(KESTRO_BIN_DIR "/vindel.wav")) > 0);
        QVERIFY(QFileInfo::exists(QStringLiteral(KESTRO_BIN_DIR "/libulmex21.so")));
    }

    void herstellerzeileOeffnetDieSeite()
    {
        geoeffnet.clear();
        Info info;
        info.show();
        QCOMPARE(info.Label7->cursor().shape(), Qt::PointingHandCursor);
        QStringList meldungen;
        // The melden hook collects the dialog's messages instead of showing them.
        info.melden = [&meldungen](const QString &text) { meldungen << text; };
        // The click must open exactly one https URL, which reaches seiteMerken through the handler
        // set in initTestCase.
        QTest::mouseClick(info.Label7, Qt::LeftButton);
        QCOMPARE(geoeffnet.size(), 1);
        QCOMPARE(geoeffnet.front().scheme(), QStringLiteral("https"));
        QVERIFY(meldungen.isEmpty());
        // Without a browser the window says so.
        const auto vorher = webseitenoeffner();
        // A page opener that returns false stands for a system with no browser.
        webseitenoeffner() = [](const QUrl &) { return false; };
        QTest::mouseClick(info.Label7, Qt::LeftButton);
        // The opener is restored before the comparison, because a failing QCOMPARE returns and
        // would leave the stub in place.
        webseitenoeffner() = vorher;
        QCOMPARE(meldungen, QStringList{keinbrowsermeldung()});
    }

    // Through the class: centred over o, modal without an owner, Escape
    // leaves it open, Enter closes it, and the call returns true.
    void show_infoformZeigtUndSchliesst()
    {
        QWidget hauptfenster;
        hauptfenster.setGeometry(200, 150, 800, 600);
        hauptfenster.show();
        ulmex_class klasse;
        QRect lage;
        // Starts non-null, so only a dialog with no parent widget passes the nullptr check.
        QWidget *besitzer = &hauptfenster;
        bool nachEscapeOffen = false;
        QTimer t;
        t.setInterval(10);
        connect(&t, &QTimer::timeout, this, [&] {
            auto *info = qobject_cast<Info *>(QApplication::activeModalWidget());
            if (!info || !info->isVisible())
                return;
            // Stopping at the first hit makes the keys below go to the dialog only once.
            t.stop();
            lage = info->frameGeometry();
            besitzer = info->parentWidget();
            QTest::keyClick(info, Qt::Key_Escape);
            nachEscapeOffen = info->isVisible();
            QTest::keyClick(info, Qt::Key_Return);
            // done(0) ends the modal call if Enter did not close the dialog, so the test cannot
            // hang.
            if (info->isVisible())
                info->done(0);
        });
        t.start();
        // The caller passed in here must replace the one set in init, as the check after the call
        // shows.
        auto anderer = aufrufer(QStringLiteral("gibtesnicht"));
        // show_infoform blocks while the dialog is modal and must return true.
        QVERIFY(klasse.show_infoform(&hauptfenster, anderer.get()));
        QCOMPARE(aufruferapp().data(), anderer.get());
        QVERIFY(lage.isValid());
        // Centred before it is shown, the dialog's own frame is not yet known.
        QVERIFY2((lage.center() - hauptfenster.frameGeometry().center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(lage.center().x()).arg(lage.center().y())));
        QCOMPARE(besitzer, nullptr);
        QVERIFY(nachEscapeOffen);
        QVERIFY(QApplication::topLevelWidgets().size() <= 2);
    }
};

// QTEST_MAIN creates the QApplication that the dialogs need and runs the private slots as tests.
QTEST_MAIN(TstInfo)
#include "tst_info.moc"
