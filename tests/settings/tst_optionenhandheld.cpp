// The handheld page of the settings dialog against a device folder: the
// program folder found (or the failure text), the device types, the steps
// copying the right cabinet and the handheld menu after a program step that
// succeeded only.
#include "core/meldung.h"
#include "platform/handheld.h"
#include "widgets/animation.h"
#include "tests/hilfen/handheldfake.h"
#include "tests/settings/optionenumgebung.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

class TstOptionenhandheld : public QObject {
    Q_OBJECT
    Optionenumgebung u;
    // Temporary folder that stands in for the device's file system; the fake handheld is rooted at
    // its path, and the checks read the copied cabinets and the start log back from it.
    std::unique_ptr<QTemporaryDir> pda;
    std::unique_ptr<Handheldfake> fake;

    // The cabinets to copy lie in "pdafiles" under the program folder; init creates the folder and
    // writes both files there.
    QString cabordner() const { return QDir(programmordner()).filePath(QStringLiteral("pdafiles")); }

private slots:
    void init()
    {
        u.einrichten();
        pda = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(pda->path()).mkpath(QStringLiteral("Program Files")));
        fake = std::make_unique<Handheldfake>(pda->path());
        // Registers the fake as the handheld the dialog talks to; cleanup clears it again before
        // the fake is destroyed.
        handheldsetzen(fake.get());
        QVERIFY(QDir().mkpath(cabordner()));
        // Each step must copy these exact bytes, which installieren compares on the device. The
        // second file is the one fehlschlag deletes so that the program step fails.
        schreiben(QDir(cabordner()).filePath(QStringLiteral("NETCFv35.wce.mipsiv.cab")), "Framework MIPS 5000");
        schreiben(QDir(cabordner()).filePath(QStringLiteral("Kestropdawm5.CAB")), "Programm WM5");
    }
    void cleanup()
    {
        // Unregistered first, so no handheld pointer outlives the fake that reset destroys on the
        // next line.
        handheldsetzen(nullptr);
        fake.reset();
        pda.reset();
        u.aufraeumen();
    }

    void suchen_data()
    {
        QTest::addColumn<bool>("geraet");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("verzeichnis");
        QTest::newRow("gefunden") << true << "\\Program Files" << "\\Program Files";
        QTest::newRow("kein Gerät") << false << " Kein Installationsverzeichnis gefunden. Installation nicht möglich!"
                                    << "\\Alt";
    }
    void suchen()
    {
        QFETCH(bool, geraet);
        QFETCH(QString, anzeige);
        QFETCH(QString, verzeichnis);
        // The fake reports no device for the row "kein Gerät".
        fake->keinegeraet = !geraet;
        // A value that neither row finds: with no device it must stay "\Alt", and with a device it
        // must be replaced by "\Program Files".
        einstellungen.Programmverzeichnis = QStringLiteral("\\Alt");
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(optionenseite::Pda);
        // The device-type frame stays disabled until a search has found a folder.
        QVERIFY(!d->Frame5->isEnabled());
        QTest::mouseClick(d->OK1, Qt::LeftButton);
        QVERIFY(d->Frame3->isHidden());
        // The failure text starts with a space, so the comparison must keep it.
        QCOMPARE(d->Label38->text(), anzeige);
        QCOMPARE(einstellungen.Programmverzeichnis, verzeichnis);
        QCOMPARE(d->Frame5->isEnabled(), geraet);
        // In both rows the setup buttons stay disabled after the search; only choosing a device
        // type enables them, as installieren shows.
        QVERIFY(!d->PDA_Setup[0]->isEnabled() && !d->PDA_Setup[1]->isEnabled());
        QVERIFY(d->SSTab1->isEnabled() && d->Ok->isEnabled());
        // offen counts what the fake opened on the device; a search opens nothing.
        QCOMPARE(fake->offen, 0);
    }

    // MIPS 5000: step 1 sends its framework as open.cab, step 2 the program
    // as kespasetup.cab, each opened on the device; the menu after step 2.
    void installieren()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(optionenseite::Pda);
        QTest::mouseClick(d->OK1, Qt::LeftButton);
        // The device type whose steps copy the MIPS 5000 framework; choosing it enables both setup
        // buttons.
        d->Option3[3]->click();
        QVERIFY(d->PDA_Setup[0]->isEnabled() && d->PDA_Setup[1]->isEnabled());
        // PDA_Setup[1] is step 1, the framework. The handheld menu stays 0 afterwards because only
        // the program step turns it on.
        d->PDA_Setup[1]->click();
        QCOMPARE(lesen(pda->filePath(QStringLiteral("Program Files/open.cab"))), QByteArray("Framework MIPS 5000"));
        QCOMPARE(u.haupt->handheldmenue, 0);
        d->PDA_Setup[0]->click();
        QCOMPARE(lesen(pda->filePath(QStringLiteral("Program Files/kespasetup.cab"))), QByteArray("Programm WM5"));
        QCOMPARE(u.haupt->handheldmenue, 1);
        // Each step adds one start line ending in CRLF, in the order the steps ran.
        QCOMPARE(lesen(pda->filePath(Geraeteordner::startprotokoll)),
                 QByteArray("\\Windows\\iexplore.exe \\Program Files\\open.cab\r\n"
                            "\\Windows\\iexplore.exe \\Program Files\\kespasetup.cab\r\n"));
        QVERIFY(d->Animation1->isHidden());
        // After both steps the animation is hidden again and the tabs and buttons are usable; no
        // message box was shown.
        QVERIFY(d->SSTab1->isEnabled() && d->Ok->isEnabled() && d->Abbruch->isEnabled());
        QCOMPARE(meldungstest::protokoll().size(), 0);
    }

    // A program step that does not arrive leaves the menu as it was.
    void fehlschlag()
    {
        // Without the program cabinet, step 2 has nothing to copy.
        QVERIFY(QFile::remove(QDir(cabordner()).filePath(QStringLiteral("Kestropdawm5.CAB"))));
        auto d = u.zeigen();
        QVERIFY(d);
        QTest::mouseClick(d->OK1, Qt::LeftButton);
        d->Option3[1]->click();
        // One scripted answer for the error box, so the click returns without waiting for a user.
        meldungstest::starten({antwort::Ok});
        d->PDA_Setup[0]->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral("Fehler"));
        QCOMPARE(u.haupt->handheldmenue, 0);
        // The failed step starts nothing, so no start log was written on the device.
        QCOMPARE(lesen(pda->filePath(Geraeteordner::startprotokoll)), QByteArray("<fehlt>"));
    }
};

QTEST_MAIN(TstOptionenhandheld)
#include "tst_optionenhandheld.moc"
