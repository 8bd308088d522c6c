// Printer set-up, the printer dialog's hand-over, the paper on a change of
// printer, the paper list and the paper-name tables, with a fake printer
// catalogue and a fake dialog.
#include "core/einstellungen.h"
#include "core/globals.h"
#include "core/startfehler.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/ulmexbindung.h"
#include "printing/druckereinstellen.h"
#include "printing/druckerziel.h"
#include "tests/hilfen/testkatalog.h"

#include <QtTest>

namespace {

// A paper with no Windows code (code 0): 5 × 13 inches, which is 360 × 936 points in portrait. It
// is named so that the catalogue can list it under that name.
const QPageSize fuenfmaldreizehn(QSizeF(5, 13), QPageSize::Inch, QStringLiteral("Eight Point 5x13"));

// The fake printer dialog used by these tests.
class Dialog : public Druckerdialog {
public:
    bool ok = true;
    Druckdialogwerte antwort;
    QList<Druckdialogwerte> aufrufe;
    bool zeigen(QWidget *, Druckdialogwerte &werte) override
    {
        // The values are recorded before they are overwritten, so aufrufe shows what the program
        // primed the dialog with; on accept they are replaced by antwort.
        aufrufe << werte;
        if (!ok)
            return false;
        werte = antwort;
        return true;
    }
};

} // namespace

class TstDruckereinstellen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void einstellen_data();
    void einstellen();
    void ohneDrucker();
    void dialogAbgebrochen();
    void dialogOk();
    void dialogSeitenbereich();
    void dialogPapier_data();
    void dialogPapier();
    void druckerFehlt_data();
    void druckerFehlt();
    void druckerwechsel_data();
    void druckerwechsel();
    void papierliste();
    void papiernamen_data();
    void papiernamen();

private:
    Testkatalog katalog;
    Dialog dialog;
};

// A fresh catalogue for each test. Laser offers A4 (9), A5 (11) and the 5x13 paper without a code;
// Buero offers Letter (1) and A4; Tinte lists no papers. The printer starts on Laser, in portrait,
// on A4, with Arial.
void TstDruckereinstellen::init()
{
    // Reassigning clears standard and vorgabe, which druckerFehlt and druckerwechsel change.
    katalog = Testkatalog();
    katalog.namen = {QStringLiteral("Laser"), QStringLiteral("Tinte"), QStringLiteral("Buero")};
    katalog.papierliste[QStringLiteral("Laser")] = {
        {QStringLiteral("A4"), 9}, {QStringLiteral("A5"), 11}, {fuenfmaldreizehn.name(), 0, fuenfmaldreizehn}};
    katalog.papierliste[QStringLiteral("Buero")] = {{QStringLiteral("Letter"), 1}, {QStringLiteral("A4"), 9}};
    dialog = Dialog();
    druckerkatalogsetzen(&katalog);
    druckerdialogsetzen(&dialog);
    Printer().setDeviceName(QStringLiteral("Laser"));
    Printer().setOrientation(1);
    Printer().setPapier(9);
    Printer().setFontName(QStringLiteral("Arial"));
}

void TstDruckereinstellen::cleanup()
{
    meldungstest::beenden();
    druckerkatalogsetzen(nullptr);
    druckerdialogsetzen(nullptr);
}

// The printer name must match exactly: "tinte" in lower case is not found and ends on Laser, just
// like an unknown name. Orientation 0 becomes 1.
void TstDruckereinstellen::einstellen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("papier");
    QTest::addColumn<QString>("drucker");
    QTest::addColumn<int>("neueOrientation");
    QTest::addColumn<int>("neuesPapier");
    QTest::newRow("gleicher Name") << "Tinte" << 2 << 11 << "Tinte" << 2 << 11;
    QTest::newRow("unbekannter Name") << "Fern" << 2 << 11 << "Laser" << 2 << 11;
    QTest::newRow("anders geschrieben") << "tinte" << 1 << 9 << "Laser" << 1 << 9;
    // A paper or orientation the printer refuses is left as it was.
    QTest::newRow("Papier abgelehnt") << "Laser" << 2 << 8 << "Laser" << 2 << 9;
    // 4711 is a code for which no paper exists, so the printer keeps A4 (9).
    QTest::newRow("Papier ohne Code") << "Laser" << 1 << 4711 << "Laser" << 1 << 9;
    QTest::newRow("Orientierung 0") << "Laser" << 0 << 11 << "Laser" << 1 << 11;
}

void TstDruckereinstellen::einstellen()
{
    QFETCH(QString, name);
    QFETCH(int, orientation);
    QFETCH(int, papier);
    QFETCH(QString, drucker);
    QFETCH(int, neueOrientation);
    QFETCH(int, neuesPapier);
    // Only name, orientation and paper vary between rows; font, size and line width (Linienbreite,
    // which appears as DrawWidth) must always be taken over.
    Druckereinstellung d;
    d.Name = name;
    d.Font = QStringLiteral("Courier New");
    d.Size = 12.5f;
    d.Orientation = quint8(orientation);
    d.Linienbreite = 3;
    d.Papier = qint16(papier);
    druckereinstellen(d);
    QCOMPARE(Printer().DeviceName(), drucker);
    QCOMPARE(aktuellerdrucker(), drucker);
    QCOMPARE(Printer().FontName(), QStringLiteral("Courier New"));
    QCOMPARE(Printer().FontSize(), 12.5f);
    QCOMPARE(Printer().Orientation(), neueOrientation);
    QCOMPARE(int(Printer().DrawWidth), 3);
    QCOMPARE(int(Printer().Papier()), neuesPapier);
}

// With no printer installed at all, druckereinstellen throws Druckerfehler.
void TstDruckereinstellen::ohneDrucker()
{
    katalog.namen.clear();
    QVERIFY_THROWS_EXCEPTION(Druckerfehler, druckereinstellen(Druckereinstellung{}));
}

// The return value of druckdialogzeigen is true when the dialog was cancelled and false when it
// was confirmed, as this test and dialogOk show.
void TstDruckereinstellen::dialogAbgebrochen()
{
    dialog.ok = false;
    QString name, schrift;
    float groesse = 11;
    Printer().setFontBold(true);
    QVERIFY(druckdialogzeigen(nullptr, name, groesse, schrift));
    QCOMPARE(dialog.aufrufe.size(), 1);
    QCOMPARE(dialog.aufrufe.first().druckername, QStringLiteral("Laser"));
    QCOMPARE(dialog.aufrufe.first().papier, qint16(9));
    // No von/bis pointers are passed, so the dialog is primed without a page range.
    QVERIFY(!dialog.aufrufe.first().seitenbereich);
    // The names were filled in; the printer stays as it was.
    QCOMPARE(name, QStringLiteral("Laser"));
    QCOMPARE(schrift, QStringLiteral("Arial"));
    QCOMPARE(groesse, 11.0f);
    QCOMPARE(Printer().DeviceName(), QStringLiteral("Laser"));
    // Bold survives a cancelled dialog; dialogOk shows that a confirmed dialog clears it.
    QVERIFY(Printer().FontBold());
}

// The name the dialog returns is matched to the catalogue regardless of case, so "TINTE" becomes
// "Tinte". Confirming also sets ScaleMode 7, clears bold and underline, takes over the copies and
// keeps the font passed in schrift.
void TstDruckereinstellen::dialogOk()
{
    dialog.antwort.druckername = QStringLiteral("TINTE"); // the dialog's spelling
    dialog.antwort.orientation = 2;
    dialog.antwort.papier = 11;
    dialog.antwort.kopien = 2;
    QString name, schrift = QStringLiteral("Times");
    float groesse = 11;
    Printer().setScaleMode(1);
    Printer().setFontBold(true);
    Printer().setFontUnderline(true);
    QVERIFY(!druckdialogzeigen(nullptr, name, groesse, schrift));
    QCOMPARE(Printer().DeviceName(), QStringLiteral("Tinte"));
    QCOMPARE(Printer().FontName(), QStringLiteral("Times"));
    QCOMPARE(Printer().ScaleMode(), 7);
    QCOMPARE(Printer().Orientation(), 2);
    QCOMPARE(Printer().Kopien(), 2);
    QVERIFY(!Printer().FontBold());
    QVERIFY(!Printer().FontUnderline());
    QCOMPARE(groesse, 11.0f);
}

// Passing von and bis turns the dialog's page range on: it is primed with 1 to 5, and the
// confirmed 2 to 3 is written back through the pointers.
void TstDruckereinstellen::dialogSeitenbereich()
{
    dialog.antwort.druckername = QStringLiteral("Laser");
    dialog.antwort.seitenbereich = true;
    dialog.antwort.von = 2;
    dialog.antwort.bis = 3;
    QString name, schrift;
    float groesse = 10;
    int von = 1, bis = 5;
    QVERIFY(!druckdialogzeigen(nullptr, name, groesse, schrift, &von, &bis));
    QVERIFY(dialog.aufrufe.first().seitenbereich);
    QCOMPARE(dialog.aufrufe.first().von, 1);
    QCOMPARE(dialog.aufrufe.first().bis, 5);
    QCOMPARE(von, 2);
    QCOMPARE(bis, 3);
}

// The paper confirmed in the printer dialog, by its code or as the paper
// itself: one the printer offers is the job's, also one without a Windows
// code; one it does not offer is refused, and the teacher is told which
// paper the job goes on instead.
void TstDruckereinstellen::dialogPapier_data()
{
    QTest::addColumn<QString>("drucker");
    QTest::addColumn<int>("code");
    QTest::addColumn<QPageSize>("seite");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QSizeF>("papier"); // points, portrait
    QTest::addColumn<int>("danach");
    // A4 in points, rounded, in portrait.
    const QSizeF a4(595, 842);
    const QString a3abgelehnt = QStringLiteral("Das Papier \"DIN A3, 297 x 420 mm\" kann der Drucker \"Laser\" nicht "
                                               "verwenden.\r\nDer Auftrag wird auf \"DIN A4, 210 x 297 mm\" gedruckt.");
    // A5, code 11, is offered by Laser and comes out as 420 × 595 points.
    QTest::newRow("angeboten") << "Laser" << 11 << QPageSize() << "" << QSizeF(420, 595) << 11;
    QTest::newRow("Code abgelehnt") << "Laser" << 8 << QPageSize() << a3abgelehnt << a4 << 9;
    // A page size given by the dialog wins over its code: code 9 would be A4, but the A3 page is
    // checked, refused and replaced by A4.
    QTest::newRow("Seite abgelehnt") << "Laser" << 9 << QPageSize(QPageSize::A3) << a3abgelehnt << a4 << 9;
    // The 5x13 page wins over code 9 and is kept at 360 × 936 points, with Papier reporting 256,
    // which papiernamen lists as "Benutzerdefiniert".
    QTest::newRow("Seite ohne Code") << "Laser" << 9 << fuenfmaldreizehn << "" << QSizeF(360, 936) << 256;
    // A paper without a code is checked like any other against the printer
    // the job goes to.
    QTest::newRow("Seite ohne Code, anderer Drucker")
        << "Buero" << 9 << fuenfmaldreizehn
        << "Das Papier \"Eight Point 5x13\" kann der Drucker \"Buero\" nicht verwenden.\r\nDer Auftrag wird auf "
           "\"DIN A4, 210 x 297 mm\" gedruckt."
        << a4 << 9;
}

void TstDruckereinstellen::dialogPapier()
{
    QFETCH(QString, drucker);
    QFETCH(int, code);
    QFETCH(QPageSize, seite);
    QFETCH(QString, meldung);
    QFETCH(QSizeF, papier);
    QFETCH(int, danach);
    dialog.antwort.druckername = drucker;
    dialog.antwort.papier = qint16(code);
    dialog.antwort.seite = seite;
    // One box is expected only in rows that carry a message.
    meldungstest::starten(meldung.isEmpty() ? QList<qint32>{} : QList<qint32>{1});
    QString name, schrift;
    float groesse = 10;
    QVERIFY(!druckdialogzeigen(nullptr, name, groesse, schrift));
    // init left the printer on A4, so the dialog is primed with Windows id 9.
    QCOMPARE(dialog.aufrufe.first().seite.windowsId(), 9);
    const QList<Meldung> meldungen = meldungstest::protokoll();
    QCOMPARE(meldungen.size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) {
        QCOMPARE(meldungen.first().text, meldung);
        QCOMPARE(meldungen.first().titel, QStringLiteral("Hinweis"));
    }
    // The page sizes are compared after rounding, because they are not whole points: A5 is 419.53
    // × 595.28 points and rounds to 420 × 595.
    const QSizeF gedruckt = Printer().seitenlayout().fullRect(QPageLayout::Point).size();
    QCOMPARE(QSizeF(qRound(gedruckt.width()), qRound(gedruckt.height())), papier);
    QCOMPARE(int(Printer().Papier()), danach);
}

// Settings that name a printer no longer installed, or a printer chosen
// earlier that is gone now (a network printer offline): the jobs go to the
// system's default printer, and the printer dialog is primed with it. The
// program's printer is the one chosen (the default while none was), and
// stays so while the teacher does not confirm another in the dialog.
void TstDruckereinstellen::druckerFehlt_data()
{
    // In the first row no printer has been chosen, so the program's printer becomes the default,
    // Tinte; in the second row the earlier choice "Alter Drucker" stays the program's printer.
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QString>("name");
    QTest::newRow("gespeicherter fehlt") << "" << "Tinte";
    QTest::newRow("gewählter fehlt") << "Alter Drucker" << "Alter Drucker";
}

void TstDruckereinstellen::druckerFehlt()
{
    QFETCH(QString, gewaehlt);
    QFETCH(QString, name);
    // The system's default printer in these rows.
    katalog.standard = QStringLiteral("Tinte");
    aktuellendruckersetzen(gewaehlt);
    Druckereinstellung d;
    d.Name = QStringLiteral("Alter Drucker");
    d.Font = QStringLiteral("Arial");
    d.Size = 10;
    d.Orientation = 1;
    d.Linienbreite = 1;
    d.Papier = 9;
    druckereinstellen(d);
    QCOMPARE(Printer().DeviceName(), name);
    // benutzterdrucker is the printer the jobs actually go to, which is Tinte in both rows.
    QCOMPARE(Printer().benutzterdrucker(), QStringLiteral("Tinte"));
    QString druckername, schrift;
    float groesse = 10;
    dialog.ok = false;
    // The dialog is cancelled: it was primed with Tinte, yet the name handed back and the device
    // stay the chosen one.
    QVERIFY(druckdialogzeigen(nullptr, druckername, groesse, schrift));
    QCOMPARE(dialog.aufrufe.first().druckername, QStringLiteral("Tinte"));
    QCOMPARE(druckername, name);
    QCOMPARE(Printer().DeviceName(), name);

    dialog.ok = true;
    // Confirming exactly the values the dialog was primed with makes Tinte the chosen printer.
    dialog.antwort = dialog.aufrufe.first();
    QVERIFY(!druckdialogzeigen(nullptr, druckername, groesse, schrift));
    QCOMPARE(aktuellerdrucker(), QStringLiteral("Tinte"));
}

// The job's paper when the program's printer changes: it stays where the
// new printer offers it, else the settings' paper takes its place, else the
// new printer's default, else its first paper.
void TstDruckereinstellen::druckerwechsel_data()
{
    // Starting from vorher on Laser, the device changes to Buero, which offers Letter (1) and A4
    // (9). A5 is not offered, so the setting 1 gives Letter. Setting 11 is not offered either, so
    // the printer's default 9 gives A4. When the default 8 is not offered too, the first paper,
    // Letter, is used.
    QTest::addColumn<QPageSize>("vorher");
    QTest::addColumn<int>("einstellung");
    QTest::addColumn<int>("vorgabe");
    QTest::addColumn<QSizeF>("danach"); // points, portrait
    const QSizeF a4(595, 842), letter(612, 792);
    QTest::newRow("angeboten") << QPageSize(QPageSize::A4) << 1 << 1 << a4;
    QTest::newRow("Einstellung") << QPageSize(QPageSize::A5) << 1 << 9 << letter;
    QTest::newRow("ohne Code, Einstellung") << fuenfmaldreizehn << 9 << 1 << a4;
    QTest::newRow("Vorgabe des Druckers") << fuenfmaldreizehn << 11 << 9 << a4;
    QTest::newRow("erstes Papier") << fuenfmaldreizehn << 11 << 8 << letter;
}

void TstDruckereinstellen::druckerwechsel()
{
    QFETCH(QPageSize, vorher);
    QFETCH(int, einstellung);
    QFETCH(int, vorgabe);
    QFETCH(QSizeF, danach);
    // The layout is read before the saved settings are restored, so later tests see the original
    // einstellungen.drucker.
    const Druckereinstellung gespeichert = einstellungen.drucker;
    einstellungen.drucker.Papier = qint16(einstellung);
    katalog.vorgabe.papier = qint16(vorgabe);
    // Landscape is set first, so that the test can check the change of printer keeps it.
    Printer().setOrientation(2);
    QVERIFY(Printer().setSeitengroesse(vorher));
    Printer().setDeviceName(QStringLiteral("Buero"));
    const QPageLayout layout = Printer().seitenlayout();
    einstellungen.drucker = gespeichert;
    const QSizeF papier = layout.pageSize().size(QPageSize::Point);
    QCOMPARE(QSizeF(qRound(papier.width()), qRound(papier.height())), danach);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
}

// The papers the settings can store and apply: a paper without a code, or
// with one that names no size of its own, is left out.
void TstDruckereinstellen::papierliste()
{
    // The codeless 5x13 paper and the custom 256 are dropped, which leaves 3 papers. Names are
    // padded or cut to 24 characters, and a name ends at an embedded NUL, so "Brief\0Rest" (10
    // characters) lists as "Brief".
    katalog.papierliste[QStringLiteral("Laser")] = {{QStringLiteral("1234567890"), 9},
                                                    {fuenfmaldreizehn.name(), 0, fuenfmaldreizehn},
                                                    {QStringLiteral("Ein sehr langer Papiername mit vierzig Z"), 11},
                                                    {QStringLiteral("Benutzerdefiniert"), 256},
                                                    {QString::fromUtf8("Brief\0Rest", 10), 1}};
    Papierliste liste;
    papierlisteholen(liste);
    QCOMPARE(liste.anzahl, qint16(3));
    QCOMPARE(liste.papiere[0].name, QStringLiteral("1234567890") + QString(14, u' '));
    QCOMPARE(liste.papiere[1].name, QStringLiteral("Ein sehr langer Papierna"));
    QCOMPARE(liste.papiere[1].name.size(), 24);
    QCOMPARE(liste.papiere[1].code, qint16(11));
    QCOMPARE(liste.papiere[2].name, QStringLiteral("Brief").leftJustified(24));

    katalog.papierliste[QStringLiteral("Laser")].clear();
    // 300 papers are offered, but the list stops at 256, so its last entry is P255.
    for (int i = 0; i < 300; ++i)
        katalog.papierliste[QStringLiteral("Laser")].append({QStringLiteral("P%1").arg(i), 9});
    papierlisteholen(liste);
    QCOMPARE(liste.anzahl, qint16(256));
    QCOMPARE(liste.papiere[255].name.trimmed(), QStringLiteral("P255"));

    Printer().setDeviceName(QStringLiteral("Tinte")); // reports no papers
    papierlisteholen(liste);
    QCOMPARE(liste.anzahl, qint16(0));
}

void TstDruckereinstellen::papiernamen_data()
{
    // The code is a double because papiernameholen takes one; aktpapiername gets it cut to an int,
    // so 9.5 gives A4 there but "unbekannt" from papiernameholen.
    QTest::addColumn<double>("code");
    QTest::addColumn<QString>("aktuell");
    QTest::addColumn<QString>("allgemein");
    QTest::newRow("1") << 1.0 << "US Letter, 8 1/2 x 11 Zoll" << "US Letter, 8 1/2 x 11 Zoll";
    QTest::newRow("5") << 5.0 << "US Legal, 8 1/2 x 14 Zoll." << "US Legal, 8 1/2 x 14 Zoll.";
    QTest::newRow("7") << 7.0 << "Executive, 7 1/2 x 10 ½ Zoll" << "Executive, 7 1/2 x 10 ½ Zoll";
    QTest::newRow("9") << 9.0 << "DIN A4, 210 x 297 mm" << "DINA4, 210 x 297 mm";
    QTest::newRow("24") << 24.0 << "Blatt in C-Größe" << "Blatt in C-Größe";
    QTest::newRow("35") << 35.0 << "Umschlag B6, 176 x 125 mm" << "Umschlag B6, 176 x 125 mm";
    QTest::newRow("41") << 41.0 << "Deutsch Legal-Durchschlag, 8 1/2 x 13 Zoll"
                        << "Deutsch Legal-Durchschlag, 8 1/2 x 13 Zoll.";
    // Both 124 and 144 give "CDR-Fach" from aktpapiername, while the general table knows neither
    // code.
    QTest::newRow("124") << 124.0 << "CDR-Fach" << "unbekannt";
    QTest::newRow("144") << 144.0 << "CDR-Fach" << "unbekannt";
    QTest::newRow("256") << 256.0 << "Benutzerdefiniert" << "Benutzerdefiniert";
    // 0 and 42 give "Benutzerdefiniert" from aktpapiername but "unbekannt" from papiernameholen.
    QTest::newRow("0") << 0.0 << "Benutzerdefiniert" << "unbekannt";
    QTest::newRow("42") << 42.0 << "Benutzerdefiniert" << "unbekannt";
    QTest::newRow("9,5") << 9.5 << "DIN A4, 210 x 297 mm" << "unbekannt";
}

void TstDruckereinstellen::papiernamen()
{
    QFETCH(double, code);
    QFETCH(QString, aktuell);
    QFETCH(QString, allgemein);
    QCOMPARE(aktpapiername(int(code)), aktuell);
    QCOMPARE(papiernameholen(code), allgemein);
}

QTEST_MAIN(TstDruckereinstellen)
#include "tst_druckereinstellen.moc"
