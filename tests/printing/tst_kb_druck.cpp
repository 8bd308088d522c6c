// The exam-record print dialog: what its load shows, the copy toolbars and
// the pupil tree, the job through the preview and again on the printer (a
// PDF with the same pages), the resets after a printer run and none after a
// closed preview, the cover-sheet frame and its calendar, and the places of
// a hand-in list and its key table in the PDF.
#include "core/globals.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/ulmexbindung.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"
#include "printing/kb_druck.h"
#include "printing/seitenfolge.h"
#include "printing/textimrechteck.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/pdfwoerter.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Tests the KB_Druck dialog. Each test starts from the book that buchsetzen writes into
// kbuebergabe and from the printer and settings that init resets, then builds the dialog and
// drives it through its widgets or its public slots. Printer runs go through Dialog, which writes
// the job into a PDF in the temporary folder, and that PDF is read back to check the pages and
// where the words sit. Preview runs use drucken, whose zero-delay timer reaches the preview opened
// by the Ok click from within that click. Printer(), einstellungen, kbuebergabe and the fixed
// clock are globals shared by every test, so init must run before each one.
constexpr double toleranz = 0.1; // cm

// Answers OK by sending the job into a PDF file, or cancel.
class Dialog : public Druckerdialog {
public:
    // Decides whether zeigen accepts the job or cancels it.
    bool ok = true;
    // The PDF path handed to the job; init names it after the running test function.
    QString datei;
    // Counts calls, so a test can tell whether the printer dialog was reached at all.
    int aufrufe = 0;
    // On cancel, werte is left untouched and false is returned.
    bool zeigen(QWidget *, Druckdialogwerte &werte) override
    {
        ++aufrufe;
        if (ok)
            werte.ausgabedatei = datei;
        return ok;
    }
};

// Returns the first visible top-level preview, or nullptr; a hidden preview is skipped, so one
// that has been closed counts as gone.
Druckvorschau *offeneVorschau()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<Druckvorschau *>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// A book corrected by units with two parts; pupil 2 has no result.
void buchsetzen(int art = 2, bool punkte = false)
{
    // The arguments are the kind, 2 parts and 3 pupils; the points flag selects a points book.
    kbuebergabe = korrekturbuchbauen(art, 2, 3, punkte);
    // The last column holds each pupil's result.
    const int letzte = kbuebergabe.aufbau.spaltenzahl - 1;
    // Index 1 gets the empty result, which is what turns that pupil red in the tree.
    const QStringList ergebnisse = punkte ? QStringList{"12", "", "7"} : QStringList{"2", "", "3-"};
    for (int p = 0; p < 3; ++p)
        kbuebergabe.zeilen[size_t(p)].eintraege[size_t(letzte)] = ergebnisse[p];
    // The exam date differs from the fixed clock date (20.03.2026), so tests can tell the book's
    // date from today's.
    kbuebergabe.datum = kalenderzeit(QDate(2026, 3, 12));
    kbuebergabe.schnitt = QStringLiteral("2,50");
    kbuebergabe.anteil = QStringLiteral("0,0 %");
}

void ankreuzen(KB_Druck &d, int schueler)
{
    // Node 0 is the book's root, so pupil n is node n + 1.
    d.knoten().at(schueler + 1)->setCheckState(0, Qt::Checked);
}

} // namespace

// QtTest calls initTestCase once, and init and cleanup around every test function and every data
// row, in the order the slots are declared.
class TstKb_druck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void laden_data();
    void laden();
    void ohneZiffern_data();
    void ohneZiffern();
    void druckerinfo();
    void kopienleisten();
    void schuelerbaum();
    void nichtsGewaehlt();
    void vorschauUndDrucken();
    void vorschauGeschlossen();
    void druckerdialogAbgebrochen();
    void druckerfehler();
    void nurDeckblatt_data();
    void nurDeckblatt();
    void deckblattrahmen();
    void kalender_data();
    void kalender();
    void pdflage();
    void schriftpasst_data();
    void schriftpasst();
    void bildschirmfotos();

private:
    // Runs Ok; in the preview presses "Drucken" (or closes it) and notes the
    // pages and whether a second Ok started anything.
    void drucken(KB_Druck &d, bool imVorschauDrucken);

    // Parent window, used only by bildschirmfotos.
    std::unique_ptr<Testrahmen> haupt;
    Testkatalog katalog;
    Dialog dialog;
    QTemporaryDir ordner;
    // Written by the timer in drucken while the preview is open.
    int vorschauseiten = 0;
    // True only if, during the job, Ok was disabled and the dialog reported that it was printing.
    bool gesperrt = false;
};

void TstKb_druck::initTestCase()
{
    QVERIFY(ordner.isValid());
    // The PDFs are kept when KESTRO_PDFORDNER is set to anything non-empty.
    ordner.setAutoRemove(qEnvironmentVariableIsEmpty("KESTRO_PDFORDNER"));
    if (!ordner.autoRemove())
        qInfo("PDFs bleiben in %s", qPrintable(ordner.path()));
    haupt = std::make_unique<Testrahmen>();
    haupt->resize(1000, 800);
    // The test catalog and Dialog replace the real ones for the whole run.
    druckerkatalogsetzen(&katalog);
    druckerdialogsetzen(&dialog);
    // druckerinfo expects this name in Label2.
    Printer().setDeviceName(QStringLiteral("Laser"));
    // Every "today" in the dialog and on the pages comes from this fixed clock: 20.03.2026, 10:00.
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 20), QTime(10, 0)); });
}

void TstKb_druck::init()
{
    dialog.ok = true;
    dialog.aufrufe = 0;
    // Rows of one data-driven test share a function name, so they write the same file.
    dialog.datei = ordner.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".pdf");
    vorschauseiten = 0;
    gesperrt = false;
    // Clears an output file left over from an earlier test's job.
    Printer().setAusgabedatei(QString());
    // Orientation 1 is shown as "Hochformat"; nurDeckblatt checks that a landscape cover sheet
    // leaves it at 1.
    Printer().setOrientation(1);
    // Fresh settings, so a Druckvorschau value set by an earlier test does not carry over.
    einstellungen = Einstellungen{};
    einstellungen.drucker.Font = QStringLiteral("DejaVu Sans");
    einstellungen.drucker.Size = 10;
    einstellungen.drucker.Linienbreite = 1;
    einstellungen.drucker.Links = 1;
    einstellungen.drucker.Oben = 0.5f;
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    einstellungen.Name = QStringLiteral("Herr Lehrer");
    // Label4 reads the font from the printer, so the printer must match the settings.
    Printer().setFontName(einstellungen.drucker.Font);
    Printer().setFontSize(10);
    buchsetzen();
}

// Ends the message recording that druckerfehler starts.
void TstKb_druck::cleanup() { meldungstest::beenden(); }

void TstKb_druck::drucken(KB_Druck &d, bool imVorschauDrucken)
{
    // The timer fires only once the event loop runs inside the Ok click, which is while the
    // preview is open.
    QTimer::singleShot(0, this, [this, &d, imVorschauDrucken] {
        Druckvorschau *v = offeneVorschau();
        QVERIFY(v);
        vorschauseiten = v->Seite.Count();
        // The dialog takes no second job while this one runs.
        gesperrt = !d.Ok->isEnabled() && d.druckt();
        // The slot is called directly because click() on a disabled button does nothing; the next
        // line checks that this started no second preview.
        d.KB_Druck_Ok_Click();
        QCOMPARE(offeneVorschau(), v);
        // "Drucken" sends the pages on to the printer, and so through Dialog into the PDF; Abbruch
        // closes the preview without printing.
        if (imVorschauDrucken)
            v->Drucken->click();
        else
            v->Abbruch->click();
    });
    // Returns only after the timer's lambda has closed the preview.
    d.Ok->click();
}

void TstKb_druck::laden_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("arbeit");
    QTest::addColumn<bool>("beiblatt");
    QTest::addColumn<QString>("option");
    // Kind 1 ticks Option1 only when the title matches exactly: the lower-case title in the next
    // row gets Option2.
    QTest::newRow("Schulaufgabe") << 1 << false << "1. Schulaufgabe" << false << "Option1";
    QTest::newRow("klein geschrieben") << 1 << false << "schulaufgabe" << false << "Option2";
    // Only kinds 2 and 3 enable the supplement-sheet box Check1.
    QTest::newRow("Ex BE") << 2 << false << "Ex" << true << "Option2";
    QTest::newRow("Fehler") << 3 << false << "Diktat" << true << "Option2";
    // A points book hides both options and leaves Option1 ticked.
    QTest::newRow("Punkte") << 0 << true << "Klausur" << false << "verborgen";
}

void TstKb_druck::laden()
{
    QFETCH(int, art);
    QFETCH(bool, punkte);
    QFETCH(QString, arbeit);
    QFETCH(bool, beiblatt);
    QFETCH(QString, option);
    buchsetzen(art, punkte);
    kbuebergabe.arbeit = arbeit;
    KB_Druck d;
    // The title starts with two spaces.
    QCOMPARE(d.windowTitle(), QStringLiteral("  Korrekturbuch Druck"));
    QCOMPARE(d.Check1->isEnabled(), beiblatt);
    QVERIFY(!d.Check1->isChecked());
    QVERIFY(d.Check2->isEnabled());
    if (option == QStringLiteral("verborgen")) {
        QVERIFY(d.Option1->isChecked());
        QVERIFY(d.Option1->isHidden() && d.Option2->isHidden());
    } else {
        QCOMPARE(d.Option1->isChecked(), option == QStringLiteral("Option1"));
        QCOMPARE(d.Option2->isChecked(), option == QStringLiteral("Option2"));
    }
    const QList<QTreeWidgetItem *> knoten = d.knoten();
    // The root and the three pupils.
    QCOMPARE(knoten.size(), 4);
    QCOMPARE(knoten[0]->text(0), kbuebergabe.kursart + kbuebergabe.bezeichnung);
    // The root's key is "r"; each pupil's key is "schueler" followed by its index, and its tag is
    // the index.
    QCOMPARE(KB_Druck::knotenschluessel(knoten[0]), QStringLiteral("r"));
    QVERIFY(knoten[0]->isExpanded());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(KB_Druck::knotenschluessel(knoten[i + 1]), QStringLiteral("schueler%1").arg(i));
        QCOMPARE(KB_Druck::knotentag(knoten[i + 1]), QString::number(i));
        QCOMPARE(knoten[i + 1]->text(0), kbuebergabe.zeilen[size_t(i)].name);
        // Only the pupil with the empty result is red.
        QCOMPARE(KB_Druck::rot(knoten[i + 1]), i == 1);
    }
    // Both toolbars start at button 0, that is, at no copies.
    QCOMPARE(d.gedrueckt(0), 1);
    QCOMPARE(d.gedrueckt(1), 1);
    // Both date fields start at the clock's date, not the book's.
    QCOMPARE(d.Text3[0]->text(), QStringLiteral("20.03.2026"));
    QCOMPARE(d.Text3[1]->text(), QStringLiteral("20.03.2026"));
}

void TstKb_druck::ohneZiffern_data()
{
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<bool>("fehlt");
    QTest::newRow("leer") << "  " << true;
    QTest::newRow("Strich") << "-" << true;
    QTest::newRow("Zeichen") << "x" << true;
    QTest::newRow("Tendenz") << "+3" << false;
    QTest::newRow("null") << "0" << false;
}

void TstKb_druck::ohneZiffern()
{
    // A result without digits is no result: the pupil is red and listed as
    // missing on the cover sheet.
    QFETCH(QString, ergebnis);
    QFETCH(bool, fehlt);
    // Replaces the result of the third pupil, index 2.
    kbuebergabe.zeilen[2].eintraege[size_t(kbuebergabe.aufbau.spaltenzahl - 1)] = ergebnis;
    KB_Druck d;
    QCOMPARE(KB_Druck::rot(d.knoten().at(3)), fehlt);
    // Pupil index 1 has an empty result and is always missing; "+3" and "0" count as results
    // because they contain a digit.
    QStringList fehlende{kbuebergabe.zeilen[1].name};
    if (fehlt)
        fehlende << kbuebergabe.zeilen[2].name;
    QCOMPARE(d.deckblattangaben().fehlende, fehlende);
}

void TstKb_druck::druckerinfo()
{
    KB_Druck d;
    QCOMPARE(d.Label2->text(), QStringLiteral("Drucker: Laser"));
    // Only the prefix is checked here.
    QVERIFY(d.Label3->text().startsWith(QStringLiteral("auf: ")));
    QCOMPARE(d.Label4->text(), QStringLiteral("Schrift: DejaVu Sans / Schriftgröße: 10"));
    QCOMPARE(d.Label5->text(), QStringLiteral("Orientierung: Hochformat"));
    QVERIFY(d.Label20->text().startsWith(QStringLiteral("Papiergröße: ")));
}

void TstKb_druck::kopienleisten()
{
    KB_Druck d;
    d.Check1->setChecked(true);
    // gedrueckt returns the index of the pressed button plus one, and button i stands for i
    // copies: button 3 gives 4.
    d.Knoepfe[1][3]->trigger();
    QCOMPARE(d.gedrueckt(1), 4);
    QVERIFY(d.Check1->isChecked());
    // No individual copies leave the supplement-sheet tick alone.
    d.Knoepfe[0][0]->trigger();
    QVERIFY(d.Check1->isChecked());
    // No copies of the overall list untick the supplement sheet, and choosing copies again does
    // not tick it back.
    d.Knoepfe[1][0]->trigger();
    QVERIFY(!d.Check1->isChecked());
    d.Knoepfe[1][2]->trigger();
    QVERIFY(!d.Check1->isChecked());
    QCOMPARE(d.druckwahl().gesamt, 2);
}

void TstKb_druck::schuelerbaum()
{
    KB_Druck d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QList<QTreeWidgetItem *> k = d.knoten();
    // One character per node, root first: X for ticked, a dot for not ticked.
    auto haken = [&] {
        QString t;
        for (const QTreeWidgetItem *n : k)
            t += n->checkState(0) == Qt::Checked ? u'X' : u'.';
        return t;
    };
    // A tick on a red pupil does not stay.
    k[2]->setCheckState(0, Qt::Checked);
    QCOMPARE(haken(), QStringLiteral("...."));
    // A click on a pupil's name toggles it, a red one stays unticked.
    auto klick = [&](QTreeWidgetItem *n) {
        // Clicks 5 px inside the right end of the row, on the name rather than the tick box; the
        // row's right end is clipped to the viewport.
        const QRect r = d.TreeView1->visualItemRect(n);
        const int rechts = std::min(r.right(), d.TreeView1->viewport()->width() - 1);
        QTest::mouseClick(d.TreeView1->viewport(), Qt::LeftButton, {}, QPoint(rechts - 5, r.center().y()));
    };
    klick(k[1]);
    QCOMPARE(haken(), QStringLiteral(".X.."));
    klick(k[2]);
    QCOMPARE(haken(), QStringLiteral(".X.."));
    // The root's name inverts every pupil with a result and the root itself.
    klick(k[0]);
    QCOMPARE(haken(), QStringLiteral("X..X"));
    // The root's tick box: the click's change is undone, the pupils inverted.
    QTest::mousePress(d.TreeView1->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    k[0]->setCheckState(0, Qt::Unchecked);
    emit d.TreeView1->itemClicked(k[0], 0);
    // The root keeps its tick; pupils 0 and 2 swap back.
    QCOMPARE(haken(), QStringLiteral("XX.."));
    QCOMPARE(d.druckwahl().etiketten, QList<int>{0});
}

void TstKb_druck::nichtsGewaehlt()
{
    einstellungen.Druckvorschau = 1;
    KB_Druck d;
    int piepser = 0;
    // The beep hook is replaced so it can be counted.
    d.piepen = [&] { ++piepser; };
    // A ticked root alone is no label: both pupils with results ticked, then
    // the root's name inverts them all.
    ankreuzen(d, 0);
    ankreuzen(d, 2);
    // Both pupils lose their ticks and the root gains one.
    d.KB_Druck_TreeView1_NodeClick(d.knoten().at(0));
    QCOMPARE(d.knoten().at(0)->checkState(0), Qt::Checked);
    QVERIFY(d.druckwahl().etiketten.isEmpty());
    // All copies are at zero and there are no labels, so Ok only beeps: no printer dialog and no
    // preview.
    d.Ok->click();
    QCOMPARE(piepser, 1);
    QCOMPARE(dialog.aufrufe, 0);
    QVERIFY(!offeneVorschau());
}

void TstKb_druck::vorschauUndDrucken()
{
    einstellungen.Druckvorschau = 1;
    KB_Druck d;
    // Individual list ×2, overall list ×1, supplement sheet and two labels.
    d.Knoepfe[0][2]->trigger(); // 2 copies
    d.Knoepfe[1][1]->trigger(); // 1 copy
    d.Check1->setChecked(true);
    ankreuzen(d, 0);
    ankreuzen(d, 2);
    // Set only to check that the job restores the line width to 1.
    Printer().DrawWidth = 3;
    drucken(d, true);
    QVERIFY(gesperrt);
    QVERIFY(d.Ok->isEnabled() && !d.druckt());
    // Two individual lists, the overall list, the key sheet and one page holding both labels.
    QCOMPARE(vorschauseiten, 5);
    QCOMPARE(dialog.aufrufe, 1);
    // The same pages on the printer: two lists of individual results, the
    // overall results, the key sheet, both labels on one page.
    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    QVERIFY(pdfseitentext(w, 1).contains(QStringLiteral("Seite:")));
    QVERIFY(pdfseitentext(w, 2).contains(QStringLiteral("Seite:")));
    QVERIFY(pdfseitentext(w, 3).contains(QStringLiteral("Gesamtschülerzahl:")));
    QVERIFY(pdfseitentext(w, 4).contains(QStringLiteral("Teilaufgabe")));
    QCOMPARE(pdfseitentext(w, 5).count(QStringLiteral("Nr.")), 2);
    QVERIFY(pdfseitentext(w, 6).isEmpty());
    // A printer run resets the copies and the labels, nothing else.
    QCOMPARE(d.gedrueckt(0), 1);
    QCOMPARE(d.gedrueckt(1), 1);
    for (const QTreeWidgetItem *k : d.knoten())
        QCOMPARE(k->checkState(0), Qt::Unchecked);
    QVERIFY(d.Check1->isChecked());
    // After the job the printer's font size, bold flag and line width are back to their starting
    // values, and it no longer prints.
    QCOMPARE(Printer().FontSize(), 10.0f);
    QVERIFY(!Printer().FontBold());
    QCOMPARE(Printer().DrawWidth, qint16(1));
    QVERIFY(!Printer().druckt());
}

void TstKb_druck::vorschauGeschlossen()
{
    einstellungen.Druckvorschau = 1;
    KB_Druck d;
    // One copy of the overall list plus one label gives the preview's two pages.
    d.Knoepfe[1][1]->trigger();
    ankreuzen(d, 0);
    drucken(d, false);
    QCOMPARE(vorschauseiten, 2);
    // A closed preview never reaches the printer dialog and writes no PDF.
    QCOMPARE(dialog.aufrufe, 0);
    QVERIFY(!QFile::exists(dialog.datei));
    // Nothing reset: the same choice prints again.
    QCOMPARE(d.gedrueckt(1), 2);
    QCOMPARE(d.druckwahl().etiketten, QList<int>{0});
}

void TstKb_druck::druckerdialogAbgebrochen()
{
    // With no preview, Ok goes straight to the printer dialog.
    einstellungen.Druckvorschau = 0;
    dialog.ok = false;
    KB_Druck d;
    d.Knoepfe[0][1]->trigger();
    d.Ok->click();
    QCOMPARE(dialog.aufrufe, 1);
    QVERIFY(!QFile::exists(dialog.datei));
    QVERIFY(!Printer().druckt());
    // A cancelled printer dialog resets nothing: two copies are still chosen.
    QCOMPARE(d.gedrueckt(0), 2);
}

void TstKb_druck::druckerfehler()
{
    // A printer that cannot print is reported once; the job is abandoned,
    // nothing is reset and the dialog takes the next job.
    einstellungen.Druckvorschau = 0;
    // The folder "fehlt" does not exist, so the PDF cannot be written.
    dialog.datei = ordner.filePath(QStringLiteral("fehlt/kein.pdf"));
    // Records the messages shown during the job, so they can be counted and read below.
    meldungstest::starten({1});
    KB_Druck d;
    d.Knoepfe[1][1]->trigger();
    d.Ok->click();
    const QList<Meldung> meldungen = meldungstest::protokoll();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen.first().text.contains(QStringLiteral("kann nicht drucken")));
    QVERIFY(!Printer().druckt());
    QCOMPARE(d.gedrueckt(1), 2);
    QVERIFY(d.Ok->isEnabled() && !d.druckt());
    // A valid file for the next job: this time it prints, and the copies reset.
    dialog.datei = ordner.filePath(QStringLiteral("danach.pdf"));
    d.Ok->click();
    QVERIFY(QFile::exists(dialog.datei));
    QCOMPARE(d.gedrueckt(1), 1);
}

void TstKb_druck::nurDeckblatt_data()
{
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<bool>("ex");
    QTest::addColumn<QString>("seite");
    // Page sizes in points: A4 landscape for the graded books and A4 portrait for a points book.
    QTest::newRow("Schulaufgabe") << false << false << "842x595";
    QTest::newRow("Ex") << false << true << "842x595";
    QTest::newRow("Oberstufe") << true << false << "595x842";
}

void TstKb_druck::nurDeckblatt()
{
    // Only the cover sheet: the printer dialog still comes, and the cover
    // sheet is the first and only page.
    QFETCH(bool, punkte);
    QFETCH(bool, ex);
    QFETCH(QString, seite);
    einstellungen.Druckvorschau = 0;
    if (punkte)
        buchsetzen(0, true);
    KB_Druck d;
    // No copies or labels are chosen; only the cover sheet is ticked.
    d.Check2->setChecked(true);
    if (ex)
        d.Option2->setChecked(true);
    else if (!punkte)
        QVERIFY(d.Option1->isChecked());
    d.Ok->click();
    QCOMPARE(dialog.aufrufe, 1);
    // The Schulaufgabe's and the Ex's sheet in A5 on a landscape sheet, the
    // upper-school sheet portrait.
    QCOMPARE(pdfseiten(dialog.datei), QStringList{seite});
    const QStringList t = pdfseitentext(pdfwoerter(dialog.datei), 1);
    QVERIFY2(t.contains(QStringLiteral("Gymnasium")), qPrintable(t.join(u' ')));
    // The landscape cover sheet leaves the printer's orientation at 1.
    QCOMPARE(Printer().Orientation(), 1);
    // The cover-sheet choice stays for the next job.
    QVERIFY(d.Check2->isChecked());
}

void TstKb_druck::deckblattrahmen()
{
    KB_Druck d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QRect vorher = d.geometry();
    // With the box unticked, Frame3 lies below the dialog's visible area.
    QVERIFY(d.Frame3->geometry().top() >= d.height());
    d.Check2->setChecked(true);
    // The dialog grows by 1600 twips and moves up by 800, half the growth, so its centre stays in
    // place.
    QCOMPARE(d.height(), vorher.height() + twipsZuPixel(1600));
    QCOMPARE(d.geometry().top(), vorher.top() - twipsZuPixel(800));
    QVERIFY(d.Frame3->geometry().bottom() < d.height());
    d.Check2->setChecked(false);
    // Unticking restores the exact earlier geometry.
    QCOMPARE(d.geometry(), vorher);
}

void TstKb_druck::kalender_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("start");
    QTest::newRow("Datum") << "01.02.2026" << QDate(2026, 2, 1);
    // Text that is not a date, or an empty field, opens the calendar at the clock's date.
    QTest::newRow("kein Datum") << "morgen" << QDate(2026, 3, 20);
    QTest::newRow("leer") << "" << QDate(2026, 3, 20);
}

void TstKb_druck::kalender()
{
    QFETCH(QString, text);
    QFETCH(QDate, start);
    KB_Druck d;
    d.Text3[1]->setText(text);
    d.Datum[1]->click();
    QVERIFY(!d.Kalender->isHidden());
    QCOMPARE(d.Kalender->selectedDate(), start);
    // Records which of the two date fields opened the calendar, so the picked date goes back into
    // that field.
    QCOMPARE(d.KalenderTag, 1);
    // Right and bottom edges on those of the button.
    const QRect knopf(d.Frame3->pos() + d.Datum[1]->pos(), d.Datum[1]->size());
    QCOMPARE(d.Kalender->geometry().bottomRight(), knopf.bottomRight());
    emit d.Kalender->clicked(QDate(2026, 4, 7));
    QVERIFY(d.Kalender->isHidden());
    QCOMPARE(d.Text3[1]->text(), QStringLiteral("07.04.2026"));
    // The cursor stands after the ten-character date.
    QCOMPARE(d.Text3[1]->cursorPosition(), 10);
}

void TstKb_druck::pdflage()
{
    // The list of overall results and its key table straight to the printer:
    // the words stand within 0,1 cm of their places.
    einstellungen.Druckvorschau = 0;
    // A book of kind 1, whose overall list carries the Schulaufgabe header.
    buchsetzen(1);
    KB_Druck d;
    d.Knoepfe[1][1]->trigger();
    d.Ok->click();
    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    Druckerziel &p = Printer();
    // The expected places are measured with the printer's metrics at the job's font size of 10.
    p.setFontSize(10);
    // h is the table's row pitch, 1.2 times the height of "M"; zeile is the line height of a row's
    // text, so (h - zeile) / 2 centres text in a row.
    const double L = 1, O = 0.5, h = 1.2 * p.TextHeight(QStringLiteral("M"));
    const double zeile = p.TextHeight(QStringLiteral("Mg")) * 1.1;
    const double y0 = O + 3.3;
    const double sw = p.ScaleWidth();
    // Three rows below the table top, plus 0.9.
    const double y = y0 + 3 * h + 0.9; // the key table's frame
    // The key table spans three quarters of the page width from a sixteenth in, with columns an
    // eighth of that width and rows 2/3 cm high.
    const double W = 3 * sw / 4, x0 = sw / 16, b = W / 8, kh = 2.0 / 3;
    struct Soll {
        const char *wort;
        double x, y;
    };
    const QList<Soll> soll{
        {"Gymnasium", L, O + 0.3},
        {"Schuljahr", sw - 1 - p.TextWidth(QStringLiteral("Schuljahr 2025 / 26")), O + 0.3},
        {"Klassenleiter:", sw - 1 - p.TextWidth(QStringLiteral("Klassenleiter: Frau Huber")), O + 1.0 + h},
        {"03,", L + 1.0 + p.TextWidth(QStringLiteral("Schüler ")), y0 + 2 * h + (h - zeile) / 2},
        {"Bewertungsschlüssel", x0 + (W - p.TextWidth(QStringLiteral("Bewertungsschlüssel - Noten - Schülerzahl"))) / 2,
         y - p.TextHeight(QStringLiteral("M"))},
        {"Notenverteilung", x0 + (2 * b - p.TextWidth(QStringLiteral("Notenverteilung"))) / 2, y + 2 * kh + (kh - zeile) / 2},
        {"Gesamtschülerzahl:", L + 0.5, y + 2.5},
        {"Unterschrift", L + 10 + (7.5 - p.TextWidth(QStringLiteral("Unterschrift des Fachlehrers"))) / 2, y + 2.5 + 3.6},
    };
    for (const Soll &s : soll) {
        // Looks the word up on page 1 of the PDF.
        const Pdfwort wort = pdfwort(w, 1, QString::fromUtf8(s.wort));
        QVERIFY2(std::abs(wort.x - s.x) < toleranz && std::abs(wort.y - s.y) < toleranz,
                 qPrintable(QStringLiteral("%1 at %2|%3, expected %4|%5").arg(wort.text).arg(wort.x).arg(wort.y).arg(s.x).arg(s.y)));
    }
}

void TstKb_druck::schriftpasst_data()
{
    QTest::addColumn<int>("punkte"); // 0: the application's font
    QTest::addColumn<bool>("punktebuch");
    QTest::newRow("Standardschrift") << 0 << false;
    QTest::newRow("Punktebuch") << 0 << true;
    QTest::newRow("11 Punkte") << 11 << false;
    QTest::newRow("13 Punkte") << 13 << false;
}

void TstKb_druck::schriftpasst()
{
    // Every caption shows whole, nothing overlaps, the copy toolbars show
    // all five buttons: with the cover-sheet frame open.
    QFETCH(int, punkte);
    QFETCH(bool, punktebuch);
    buchsetzen(punktebuch ? 0 : 2, punktebuch);
    // Built before the dialog so the dialog is created with this application font, and it lasts
    // the whole test.
    const Anwendungsschrift schrift(punkte);
    KB_Druck d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.Check2->setChecked(true);
    // Lets the layout settle after the cover-sheet frame opens.
    QTest::qWait(50);
    if (const QString bilder = qEnvironmentVariable("KESTRO_BILDER"); !bilder.isEmpty())
        d.grab().save(bilder + QStringLiteral("/kb_druck_schrift_%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
    const QStringList fehler = layoutfehler(&d);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("\n"))));
    // The calendar in German, its day names whole in their columns.
    d.Datum[0]->click();
    QTest::qWait(50);
    // The calendar opens at the clock's month, which must show in German.
    QCOMPARE(d.Kalender->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->text(),
             QStringLiteral("März"));
    const auto *tage = d.Kalender->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(tage);
    const QFontMetrics m(tage->font());
    for (int c = 0; c < 7; ++c) {
        // When a column's header is empty, the day name is read from the first row of the model
        // instead.
        const QString tag = tage->model()->headerData(c, Qt::Horizontal).toString().isEmpty()
                                ? tage->model()->index(0, c).data().toString()
                                : tage->model()->headerData(c, Qt::Horizontal).toString();
        // A 4 px margin so the day name is not clipped in its column.
        QVERIFY2(m.horizontalAdvance(tag) + 4 <= tage->columnWidth(c), qPrintable(tag));
    }
}

void TstKb_druck::bildschirmfotos()
{
    const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
    if (ziel.isEmpty())
        QSKIP("KESTRO_BILDER not set");
    // Extra viewing time per screenshot, in whole seconds.
    const int warten = qEnvironmentVariableIntValue("KESTRO_ANSICHT_SEKUNDEN") * 1000;
    const QString vorsatz = qEnvironmentVariable("KESTRO_BILDVORSATZ");
    const auto speichern = [&](QWidget *w, const QString &name) {
        QTest::qWait(200 + warten);
        QVERIFY(w->grab().save(ziel + u'/' + vorsatz + name + QStringLiteral(".png")));
    };
    // With haupt as parent, the dialog is placed relative to a main window of 1000 × 800.
    KB_Druck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    speichern(&d, QStringLiteral("kb_druck"));
    d.Check2->setChecked(true);
    speichern(&d, QStringLiteral("kb_druck_deckblatt"));
    // Opens the calendar over the second date field.
    d.Datum[1]->click();
    speichern(&d, QStringLiteral("kb_druck_kalender"));
    d.Kalender->hide();
    d.Check2->setChecked(false);

    // The key sheet of the overall list in the preview, and the page itself
    // drawn large.
    einstellungen.Druckvorschau = 1;
    d.Knoepfe[1][1]->trigger();
    d.Check1->setChecked(true);
    QTimer::singleShot(0, this, [&] {
        Druckvorschau *v = offeneVorschau();
        QVERIFY(v);
        v->resize(1000, 1000);
        v->text1->setText(QStringLiteral("2"));
        v->Combo1->setCurrentIndex(9);
        speichern(v, QStringLiteral("kb_zusatzblatt_vorschau"));
        // A white page image that the preview's first recorded page is replayed onto.
        QImage seite(1654, 2339, QImage::Format_RGB32);
        seite.fill(Qt::white);
        QPainter maler(&seite);
        v->Seite(1)->abspielen(maler, seite.size());
        maler.end();
        seite.save(ziel + u'/' + vorsatz + QStringLiteral("kb_zusatzblatt_seite.png"));
        // Closing the preview lets the Ok click below return.
        v->Abbruch->click();
    });
    d.Ok->click();
}

QTEST_MAIN(TstKb_druck)
#include "tst_kb_druck.moc"
