// Prints a two-page job through the program's printer path to the default
// CUPS printer that druck_cups.sh set up (a PDF queue "KestroPDF").
#include "core/globals.h"
#include "platform/druckerkatalog.h"
#include "printing/druckauftrag.h"
#include "tests/hilfen/cupsdrucker.h"

#include <QtTest>

class TstDruckcups : public QObject {
    Q_OBJECT
private slots:
    void drucken();
};

void TstDruckcups::drucken()
{
    QVERIFY(druckerkatalog().druckernamen().contains(cupswarteschlange));
    QCOMPARE(druckerkatalog().standarddrucker(), cupswarteschlange);
    Papierliste liste;
    Printer().setDeviceName(cupswarteschlange);
    papierlisteholen(liste);
    QVERIFY(liste.anzahl > 0);
    bool a4 = false;
    for (int i = 0; i < liste.anzahl; ++i)
        a4 = a4 || liste.papiere[size_t(i)].code == 9;
    QVERIFY(a4);

    cupsdruckereinrichten();
    QCOMPARE(aktpapiernameholen(), QStringLiteral("DIN A4, 210 x 297 mm"));

    Bestaetigen dialog;
    druckerdialogsetzen(&dialog);
    einstellungen.Druckvorschau = 0;
    const bool gedruckt = druckauftragausfuehren(nullptr, probeseiten);
    druckerdialogsetzen(nullptr);
    QVERIFY(gedruckt);
    QVERIFY(!Printer().druckt());
}

QTEST_MAIN(TstDruckcups)
#include "tst_druckcups.moc"
