#pragma once
// The settings dialog's tests share this: a program folder with the settings
// file of the fixtures loaded as at start, two test printers, a stand-in main
// window, and message boxes that fail a test unless it scripts them.
#include "app/einstellungenladen.h"
#include "core/einstellungsleser.h"
#include "core/globals.h"
#include "core/ordnersperre.h"
#include "core/programmordner.h"
#include "core/zeileverwuerfeln.h"
#include "platform/druckerkatalog.h"
#include "platform/ulmexbindung.h"
#include "settings/optionen.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class Optionenumgebung {
public:
    // einrichten replaces this folder for each test. The QTemporaryDir it held is deleted then,
    // and its folder goes with it.
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;
    Testkatalog katalog;

    // The path ends in a slash, and it is put into the fixture as it stands wherever @DATEN@
    // appears.
    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }
    QString datei() const { return einstellungsdatei(); }

    // A fixture with the test's folder and the factory password in its place.
    QByteArray vorlage(const QString &name) const
    {
        QFile f(QStringLiteral(KESTRO_FIXTURES "/einstellungen/") + name);
        // A fixture that cannot be opened gives an empty text, so an empty settings file is
        // written and the test does not stop here.
        QString text = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        text.replace(QStringLiteral("@DATEN@"), daten());
        text.replace(QStringLiteral("@PASSWORT@"), zeileverwuerfeln(QStringLiteral("480917"), true));
        // The fixture is read and written as Latin-1, so only Latin-1 characters survive the round
        // trip.
        return text.toLatin1();
    }

    // Reads the settings file as the start does.
    void laden()
    {
        Startfenster start;
        start.fenster = haupt.get();
        // Every start callback does nothing, so loading only reads the settings and never moves or
        // shows a window.
        start.platzieren = [](double, double, double, double, int) {};
        start.befehlefreigeben = [] {};
        start.zeigen = [] {};
        start.beenden = [] {};
        Einstellungsleser leser(einstellungsdatei());
        // QVERIFY returns from laden only, so einrichten carries on after a failed load while the
        // test is still marked as failed.
        QVERIFY(einstellungenladen(start, leser));
    }

    void einrichten(const QString &vorlagenname = QStringLiteral("kestro.ini"))
    {
        // The reset comes first, so state left by the previous test cannot shape this one.
        programmzustandzuruecksetzen();
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        // Assigning a new Testkatalog clears the names, lists and sizes left by the previous test
        // before they are filled again.
        katalog = Testkatalog{};
        katalog.namen = {QStringLiteral("Laser"), QStringLiteral("Tinte")};
        katalog.vorgabe.font = QStringLiteral("Arial");
        katalog.vorgabe.size = 10;
        katalog.schriftliste.insert(QStringLiteral("Laser"),
                                    {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times")});
        katalog.schriftliste.insert(QStringLiteral("Tinte"), {QStringLiteral("Courier New"), QStringLiteral("Arial"),
                                                              QStringLiteral("Courier New")});
        katalog.papierliste.insert(QStringLiteral("Laser"), {{QStringLiteral("A4"), 9}, {QStringLiteral("A5"), 11}});
        katalog.papierliste.insert(QStringLiteral("Tinte"), {{QStringLiteral("Letter"), 1}, {QStringLiteral("A4"), 9}});
        katalog.groessen.insert(QStringLiteral("Tinte"), {12, 14});
        // The catalog is passed by address, so it must stay alive until aufraeumen sets it back to
        // null.
        druckerkatalogsetzen(&katalog);
        aktuellendruckersetzen(QStringLiteral("Laser"));
        standarddrucker = QStringLiteral("Laser");
        // The main window must exist before laden, because laden hands haupt.get() to the start as
        // its window.
        haupt = std::make_unique<Testrahmen>();
        schreiben(datei(), vorlage(vorlagenname));
        laden();
        // With an empty script, any message box the dialog shows fails the test.
        meldungstest::starten({});
    }

    void aufraeumen()
    {
        meldungstest::beenden();
        // A data folder that "Fertig" took goes with the test's folder.
        datenordnersperrehalten({});
        // The main window is destroyed after message scripting ends and before the catalog and
        // program folder are cleared.
        haupt.reset();
        druckerkatalogsetzen(nullptr);
        programmordnerSetzen(QString());
    }

    std::unique_ptr<Optionen> zeigen()
    {
        auto d = std::make_unique<Optionen>(haupt.get());
        d->piepen = [] {};
        d->show();
        // If the window is never exposed, the dialog is destroyed here and nullptr is returned, so
        // callers must check the result.
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        return d;
    }
};
