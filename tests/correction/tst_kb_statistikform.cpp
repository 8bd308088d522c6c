// The correction statistics dialog: tabs by kind, header labels and tables,
// the maximum row of error books, the answers in the main window's Tag, key
// templates and dragged bound markers with the regrading, and the printout
// of every tab through the preview and into a PDF. With KESTRO_KBSTATISTIKBILD
// set (a file name ending in ".png"), every tab and a drag in progress are
// saved as pictures beside it.
#include "core/bewertung.h"
#include "core/dienste.h"
#include "core/einstellungen.h"
#include "core/globals.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "correction/anmelden.h"
#include "correction/kb_statistikform.h"
#include "correction/kbstatistikbilder.h"
#include "correction/zeichenflaeche.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/hilfe.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/pdfdialog.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"
#include "widgets/reiterzeilen.h"

#include <QComboBox>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// A points-correction book of a course: 3 tasks of 10 (maximum 30, bounds
// 2, 4, 6, 8, 9, 11, 13, 15, ...), six pupils graded as the window grades.
Korrekturbuchdaten punktebuch(int art = korrekturart::Punkte, bool punkte = true)
{
    // The book is built with 3 tasks and 6 pupils; `punkte` picks the course variant, which
    // `vorschau` checks through the heading line that names either the course or the class.
    Korrekturbuchdaten kb = korrekturbuchbauen(art, 3, 6, punkte);
    // A fixed date, so every tab's `Label7` can be compared as exact text; it differs from the
    // clock set in `init`, which keeps the book's date apart from the printout's "Stand" line.
    kb.datum = QDateTime(QDate(2026, 3, 12), QTime(0, 0));
    kb.abschnitt = 4;
    // The entries are strings with a decimal comma, and "0,5" is a half point. Empty strings are
    // entries left out, so pupil 5 has no third task and pupil 6 has nothing at all, which the
    // dialog shows as "Fehlende: 1" and leaves with an empty result.
    const char *const zeilen[6][3] = {{"9", "8", "7"}, {"5", "5", "0,5"}, {"10", "10", "10"},
                                      {"2", "1", "0"}, {"4", "4", ""},    {"", "", ""}};
    // Each row's sum and grade are computed here, before the dialog opens, so that `ergebnisse`
    // already shows the grades the window would have given.
    for (int z = 0; z < 6; ++z) {
        eintraegesetzen(kb, z, {zeilen[z][0], zeilen[z][1], zeilen[z][2]});
        summeberechnen(kb, z);
    }
    return kb;
}

// Collects every column of row `r` as text, so a whole table row can be compared with one
// `QStringList`; callers use `mid` when only a prefix matters.
QStringList zeile(const FlexGrid &g, int r)
{
    QStringList t;
    for (int c = 0; c < g.Cols(); ++c)
        t << g.TextMatrix(r, c);
    return t;
}

// Reads the last entry column (`spaltenzahl - 1`) of each of the first `schuelerzahl` pupils,
// which is where `summeberechnen` leaves the grade. Tests compare it before and after a regrading.
QStringList ergebnisse(const Korrekturbuchdaten &kb)
{
    QStringList t;
    for (int i = 0; i < kb.schuelerzahl; ++i)
        t << kb.zeilen[size_t(i)].eintraege[size_t(kb.aufbau.spaltenzahl - 1)];
    return t;
}

// With `KESTRO_KBSTATISTIKBILD` unset this returns an empty string, and every screenshot step is
// skipped. Otherwise the name goes in front of the extension, e.g. "/tmp/k.png" with "ziehen"
// gives "/tmp/k-ziehen.png"; `reiter` appends again to get "/tmp/k-Punkte-3.png".
QString bildpfad(const QString &name)
{
    QString pfad = qEnvironmentVariable("KESTRO_KBSTATISTIKBILD");
    return pfad.isEmpty() ? QString() : pfad.replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(name));
}

// The -1 defaults mark a word that was not found: `finden` returns such a `Wort`, so any position
// check or the "x > 0" test on it fails.
struct Wort {
    QString text;
    double x = -1;
    double y = -1;
};

// The words of the PDF's first page, their top left corners in cm from the printable area's corner.
QList<Wort> pdfwoerter(const QString &datei)
{
    // Runs the external `pdftotext` with bounding boxes for page 1 only, writing the XML to
    // standard output ("-"). It waits at most 30 s; if the tool is missing, the output is empty
    // and no words are returned.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), datei,
                                          QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    // The printer's printable area in points, so the word corners become relative to the same
    // origin the dialog draws from.
    const QRectF flaeche = Printer().seitenlayout().paintRect(QPageLayout::Point);
    QList<Wort> woerter;
    // Captures `xMin`, `yMin` and the text of each `<word>` element; it is static, so the
    // expression is compiled once.
    static const QRegularExpression wort(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = wort.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Points become cm at 72 points per inch and 2.54 cm per inch, e.g. 28.35 pt to the right
        // of the area's left edge gives 1.0 cm.
        woerter << Wort{m.captured(3), (m.captured(1).toDouble() - flaeche.left()) * 2.54 / 72,
                        (m.captured(2).toDouble() - flaeche.top()) * 2.54 / 72};
    }
    return woerter;
}

// Returns the first word whose text matches exactly. `pdftotext` splits at spaces, so callers look
// for single words such as "Klassleiter:".
Wort finden(const QList<Wort> &woerter, const QString &text)
{
    for (const Wort &w : woerter)
        if (w.text == text)
            return w;
    return Wort{text};
}

} // namespace

// Qt Test runs each private slot as a test; each `*_data` slot supplies the rows its test of the
// same name reads with `QFETCH` or `QTEST`.
class TstKbStatistikform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void reiter_data();
    void reiter();
    void kopfUndTabellen();
    void fehlermaxima_data();
    void fehlermaxima();
    void antworten_data();
    void antworten();
    void vorlagen();
    void ablegen_data();
    void ablegen();
    void mausziehen();
    void vorschau_data();
    void vorschau();
    void dreissigAufgaben();
    void alsPdf_data();
    void alsPdf();
    void ueberDenDienst();
    void hilfetaste();
    void achsentitelScharf_data();
    void achsentitelScharf();
    void schriftpasst_data();
    void schriftpasst();
    void balkenseiten_data();
    void balkenseiten();

private:
    // The main window frame, created once and shared by all tests. Its `Tag` receives the dialog's
    // answer, so `init` clears it before every test.
    std::unique_ptr<Testrahmen> haupt;
    // Installed as the printer catalog in `initTestCase`.
    Testkatalog katalog;
    // Installed as the printer dialog; `alsPdf` sets its `datei` to choose the PDF that direct
    // printing writes.
    Pdfdialog dialog;
    // The folder for the PDFs unless `KESTRO_PDFORDNER` names another one.
    QTemporaryDir ordner;
};

// Runs once before all tests and installs the catalog and the dialog globally, so every later
// dialog prints through them.
void TstKbStatistikform::initTestCase()
{
    QVERIFY(ordner.isValid());
    haupt = std::make_unique<Testrahmen>();
    druckerkatalogsetzen(&katalog);
    druckerdialogsetzen(&dialog);
    // The device name matches the `standarddrucker` set in `init`; `reiter` clears that default to
    // see the print buttons disabled.
    Printer().setDeviceName(QStringLiteral("Laser"));
}

// Runs before every test and every data row, because the tests change the global book, the
// settings, the clock and `Tag`.
void TstKbStatistikform::init()
{
    kbuebergabe = punktebuch();
    standarddrucker = QStringLiteral("Laser");
    // With the preview on, `Drucken` opens the modal `Druckvorschau`; `alsPdf` turns it off to
    // print straight into the file.
    einstellungen.Druckvorschau = 1;
    einstellungen.drucker.Size = 12;
    einstellungen.Name = QStringLiteral("Herr Keller");
    // Two key templates. "Halbe" gives each of the 15 bounds 0.5 of the maximum; "Streng" rises
    // from 0.40 to 0.96 (0.4 + 0.04 × 14). With a maximum of 30, "Halbe" puts every bound at 15,
    // as `vorlagen` checks.
    einstellungen.schluesselvorlagen = {};
    einstellungen.schluesselvorlagen[0].name = QStringLiteral("Halbe");
    einstellungen.schluesselvorlagen[1].name = QStringLiteral("Streng");
    for (int k = 0; k < 15; ++k) {
        einstellungen.schluesselvorlagen[0].punktanteile[size_t(k)] = 0.5f;
        einstellungen.schluesselvorlagen[1].punktanteile[size_t(k)] = 0.4f + 0.04f * float(k);
    }
    Printer().setFontSize(12);
    haupt->Tag.clear();
    // A fixed clock keeps the "Stand" line of the printout predictable.
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 14), QTime(8, 0)); });
}

// Lists, for each kind of correction, which of the six tabs are visible; a grades book shows only
// tabs 0 and 3.
void TstKbStatistikform::reiter_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<QList<int>>("sichtbar");
    QTest::newRow("Punkte") << int(korrekturart::Punkte) << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("Noten") << int(korrekturart::Noten) << QList<int>{0, 3};
    QTest::newRow("BE") << int(korrekturart::BE) << QList<int>{0, 1, 3, 4};
    QTest::newRow("Fehler") << int(korrekturart::Fehler) << QList<int>{0, 1, 3, 4};
}

void TstKbStatistikform::reiter()
{
    QFETCH(int, art);
    QFETCH(QList<int>, sichtbar);
    // 2 tasks and 3 pupils are enough, because only the tab setup is checked here.
    kbuebergabe = korrekturbuchbauen(art, 2, 3);
    KB_statistikform s(haupt.get());
    QCOMPARE(s.windowTitle(), QStringLiteral("Statistik: 1. Schulaufgabe"));
    QList<int> gezeigt;
    for (int t = 0; t < 6; ++t)
        if (s.SSTab1->isTabVisible(t))
            gezeigt << t;
    QCOMPARE(gezeigt, sichtbar);
    QCOMPARE(s.SSTab1->currentIndex(), 0);
    // `Picture11` is shown only for the error-count kind.
    QCOMPARE(s.Picture11->isHidden(), art != korrekturart::Fehler);
    QCOMPARE(s.Ok[0]->text(), QStringLiteral("Fertig"));
    QCOMPARE(s.Ok[0]->toolTip(), QStringLiteral("Fenster schließen mit Übernahme der Änderungen"));
    QVERIFY(s.Drucken[0]->isEnabled());
    const QString pfad = bildpfad(QString::fromLatin1(QTest::currentDataTag()));
    if (!pfad.isEmpty()) {
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
    }
    for (int t : sichtbar) {
        s.SSTab1->setCurrentIndex(t);
        // The help topic follows the tab as 3110 plus the tab index.
        QCOMPARE(s.hilfethema(), 3110 + t);
        if (!pfad.isEmpty())
            QVERIFY(s.grab().save(QString(pfad).replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(t))));
    }
    // Without a default printer, a newly opened dialog disables every tab's print button.
    standarddrucker.clear();
    KB_statistikform ohne(haupt.get());
    for (QPushButton *k : ohne.Drucken)
        QVERIFY(!k->isEnabled());
}

// Header labels on every tab, the grade table, a task table and the frequency table.
void TstKbStatistikform::kopfUndTabellen()
{
    // The book's own average text is set on purpose: the labels below show "7,60", so the dialog
    // computes the average from the grades 13, 5, 15, 1 and 4 (38 / 5), not from this field.
    kbuebergabe.schnitt = QStringLiteral("aus dem Fenster");
    KB_statistikform s(haupt.get());
    // Sums 24, 10,5, 30, 3, 8 and none: points 13, 5, 15, 1, 4.
    QCOMPARE(ergebnisse(kbuebergabe), (QStringList{"13", "5", "15", "1", "4", ""}));
    for (int t = 0; t < 6; ++t) {
        QCOMPARE(s.Label6[size_t(t)]->text(), QStringLiteral("1. Schulaufgabe"));
        QCOMPARE(s.Label7[size_t(t)]->text(), QStringLiteral("vom: 12.03.2026"));
        QCOMPARE(s.Label8[size_t(t)]->text(), QStringLiteral("Grundkurs Q11m1"));
        QCOMPARE(s.Label9[size_t(t)]->text(), QStringLiteral("Schnitt: 7,60"));
        // One of the 5 graded pupils (1 point) is under 4, which gives 20,0 %.
        QCOMPARE(s.Label10[size_t(t)]->text(), QStringLiteral("Unter 4 Punkte: 20,0 %"));
        QCOMPARE(s.Label11[size_t(t)]->text(), QStringLiteral("Fehlende: 1"));
    }
    // Column 0 holds the row titles, and column c counts the grade c − 1. So column 2 shows the
    // one pupil with 1 point, and column 14 shows 1 of 5 pupils at 13 points as "20%".
    QCOMPARE(s.Grid2->Cols(), 17);
    QCOMPARE(zeile(*s.Grid2, 1).mid(0, 5), (QStringList{"Schüler:", "0", "1", "0", "0"}));
    QCOMPARE(s.Grid2->TextMatrix(2, 14), QStringLiteral("20%"));
    QCOMPARE(s.Grid2->ColWidth(0), 790);
    QCOMPARE(s.Grid2->ColWidth(1), 490);
    QVERIFY(!s.Grid1[0]->isHidden());
    QVERIFY(s.Grid1[1]->isHidden());
    // Per-task averages over the entries given: (9+5+10+2+4)/5 = 6,0, then 28/5 = 5,6, then 17,5/4
    // ≈ 4,4, because pupil 5's third entry is empty and is not counted.
    QCOMPARE(zeile(*s.Grid1[0], 3), (QStringList{"Punkteschnitt:", "6,0", "5,6", "4,4"}));
    QCOMPARE(s.Grid1[0]->FixedRows(), 3);
    // The frequency table splits the points into quarter-point ranges laid out in column pairs
    // over 22 rows.
    QCOMPARE(s.Grid3->Rows(), 22);
    QCOMPARE(s.Grid3->TextMatrix(1, 0), QStringLiteral("[0,00|0,25["));
    // 24 points: value 96 quarter points after 0, in the fifth pair.
    QCOMPARE(s.Grid3->TextMatrix(13, 8), QStringLiteral("[24,00|24,25["));
    QCOMPARE(s.Grid3->TextMatrix(13, 9), QStringLiteral("1"));
    // Only cells with a count are bold and coloured; row 12 of the same column, with no pupil,
    // stays plain.
    QVERIFY(s.Grid3->CellFontBold(13, 9));
    QCOMPARE(s.Grid3->CellBackColor(13, 9), QColor(250, 154, 107));
    QVERIFY(!s.Grid3->CellFontBold(12, 9));
    // Index 0 is the manual entry and the two templates follow, 3 items in all. The combo stays
    // disabled while `Option1[1]` is checked, the fixed mode that the dialog opens in.
    QCOMPARE(s.Combo1->itemText(0), QStringLiteral("Manuelle Verteilung"));
    QCOMPARE(s.Combo1->count(), 3);
    QVERIFY(!s.Combo1->isEnabled());
    QVERIFY(s.Option1[1]->isChecked());

    const QString pfad = bildpfad(QStringLiteral("reiter0"));
    if (!pfad.isEmpty()) {
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        for (int t = 0; t < 6; ++t) {
            s.SSTab1->setCurrentIndex(t);
            QVERIFY(s.grab().save(bildpfad(QStringLiteral("reiter%1").arg(t))));
        }
    }
}

void TstKbStatistikform::fehlermaxima_data()
{
    QTest::addColumn<int>("schliessen"); // 0 Fertig, 1 Abbruch, 2 title bar
    QTest::newRow("Fertig") << 0;
    QTest::newRow("Abbruch") << 1;
    QTest::newRow("Titelleiste") << 2;
}

void TstKbStatistikform::fehlermaxima()
{
    QFETCH(int, schliessen);
    // An error-count book with 2 tasks and 3 pupils. Its "Maximale Fehler" row takes the largest
    // count per task, 4 of (4, 1) and 7 of (2, 7), and writes it into `maxpunkte` while the dialog
    // is open.
    kbuebergabe = korrekturbuchbauen(korrekturart::Fehler, 2, 3);
    eintraegesetzen(kbuebergabe, 0, {"4", "2"});
    eintraegesetzen(kbuebergabe, 1, {"1", "7"});
    KB_statistikform s(haupt.get());
    QCOMPARE(zeile(*s.Grid1[0], 2), (QStringList{"Maximale Fehler", "4", "7"}));
    QCOMPARE(kbuebergabe.aufbau.maxpunkte[2], QStringLiteral("7"));
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    if (schliessen == 2)
        s.close();
    else
        (schliessen ? s.Abbruch : s.Ok)[3]->click();
    // Every way of closing, the title bar included, puts "---" back into the maximum fields and
    // answers "C".
    QCOMPARE(kbuebergabe.aufbau.maxpunkte[1], QStringLiteral("---"));
    QCOMPARE(kbuebergabe.aufbau.maxpunkte[2], QStringLiteral("---"));
    QCOMPARE(haupt->Tag, QStringLiteral("C"));
}

void TstKbStatistikform::antworten_data()
{
    QTest::addColumn<bool>("vorlage");
    QTest::addColumn<int>("schliessen"); // 0 Fertig, 1 Abbruch, 2 title bar
    QTest::addColumn<QString>("antwort");
    QTest::newRow("Fertig ohne Änderung") << false << 0 << "C";
    QTest::newRow("Fertig nach Vorlage") << true << 0 << "E";
    QTest::newRow("Abbruch nach Vorlage") << true << 1 << "C";
    QTest::newRow("Titelleiste nach Vorlage") << true << 2 << "C";
    QTest::newRow("Titelleiste ohne Änderung") << false << 2 << "C";
}

// The title bar answers like "Abbruch", also over an older "E" in the Tag.
void TstKbStatistikform::antworten()
{
    QFETCH(bool, vorlage);
    QFETCH(int, schliessen);
    // `Tag` is preset to "E", so an answer of "C" proves the dialog overwrote it.
    haupt->Tag = QStringLiteral("E");
    KB_statistikform s(haupt.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    if (vorlage) {
        s.Option1[0]->click();
        s.Combo1->setCurrentIndex(1);
        // `setCurrentIndex` does not emit `activated`, which Qt sends only on a user choice, so
        // the test emits it to apply the template.
        emit s.Combo1->activated(1);
        QVERIFY(s.grenzengeaendert);
    }
    if (schliessen == 2)
        s.close();
    else
        (schliessen ? s.Abbruch : s.Ok)[5]->click();
    // Every row closes the dialog, whether by `Fertig`, `Abbruch` or the title bar.
    QVERIFY(s.isHidden());
    QTEST(haupt->Tag, "antwort");
}

// "manuell" keeps the bounds and shows "Manuelle Verteilung"; a template sets
// the bounds, grades every pupil again and refreshes the labels and the table.
void TstKbStatistikform::vorlagen()
{
    // Key number 2 makes the combo open at index 2, the second template.
    kbuebergabe.aufbau.teile[0].schluesselnr = 2;
    const auto grenzen = kbuebergabe.aufbau.teile[0].grenzen;
    KB_statistikform s(haupt.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QCOMPARE(s.Combo1->currentIndex(), 2);
    // Switching to manual keeps the bounds, sets the key number to 0 and does not count as a
    // change.
    s.Option1[0]->click();
    QVERIFY(s.Combo1->isEnabled());
    QCOMPARE(s.Combo1->currentIndex(), 0);
    QCOMPARE(kbuebergabe.aufbau.teile[0].schluesselnr, qint16(0));
    QCOMPARE(kbuebergabe.aufbau.teile[0].grenzen, grenzen);
    QVERIFY(!s.grenzengeaendert);
    // In manual mode the markers take the drag cursor from `ImageList1[2]`; in fixed mode they
    // show `Qt::ForbiddenCursor`.
    QCOMPARE(s.Picture6[3]->cursor().shape(), s.ImageList1[2].shape());

    s.Combo1->setCurrentIndex(1);
    emit s.Combo1->activated(1);
    QVERIFY(s.grenzengeaendert);
    // The combo index becomes the key number, so index 1 ("Halbe") is key 1. Its 15 bounds become
    // 0.5 × 30 = 15, and the last entry holds the maximum, 30.
    QCOMPARE(kbuebergabe.aufbau.teile[0].schluesselnr, qint16(1));
    for (int k = 0; k < 15; ++k)
        QCOMPARE(kbuebergabe.aufbau.teile[0].grenzen[size_t(k)], 15.0f);
    QCOMPARE(kbuebergabe.aufbau.teile[0].grenzen[15], 30.0f);
    // Sums 24, 10,5, 30, 3, 8: every bound at 15, so 15 points or 0.
    QCOMPARE(ergebnisse(kbuebergabe), (QStringList{"15", "0", "15", "0", "0", ""}));
    // New average (15+0+15+0+0)/5 = 6,00, and `Grid2`'s 15-point column now counts 2 pupils.
    QCOMPARE(s.Label9[2]->text(), QStringLiteral("Schnitt: 6,00"));
    QCOMPARE(s.Grid2->TextMatrix(1, 16), QStringLiteral("2"));
    // The marker follows its bound at once and sits at the x for 15 points on a chart with a
    // maximum of 30.
    QCOMPARE(s.markerlinks(5), wertx(15, viertelbreite(30)));

    s.Option1[1]->click();
    QVERIFY(!s.Combo1->isEnabled());
    QCOMPARE(s.Picture6[3]->cursor().shape(), Qt::ForbiddenCursor);

    kbuebergabe = punktebuch();
    // A key number with no combo item opens the combo at index 0, while the book's number stays 9.
    kbuebergabe.aufbau.teile[0].schluesselnr = 9; // an own key deleted since
    KB_statistikform weg(haupt.get());
    QCOMPARE(weg.Combo1->currentIndex(), 0);
    QCOMPARE(kbuebergabe.aufbau.teile[0].schluesselnr, qint16(9));
}

void TstKbStatistikform::ablegen_data()
{
    // Each row drops at `wert` and expects the resulting bound. 8.9 lies left of marker 5 at 9, so
    // the drop is refused: the bound stays 11 and nothing counts as changed.
    QTest::addColumn<float>("wert");
    QTest::addColumn<float>("grenze"); // bound 5, 11 before
    QTest::addColumn<bool>("geaendert");
    QTest::newRow("10,3") << 10.3f << 10.0f << true;
    QTest::newRow("10,4") << 10.4f << 10.5f << true;
    QTest::newRow("9,85") << 9.85f << 9.5f << true;
    QTest::newRow("jenseits des Nachbarn") << 8.9f << 11.0f << false;
}

// Marker 6 (bound 5, 11 points) dropped on the chart between markers 5 (9)
// and 7 (13), after "manuell" and a template.
void TstKbStatistikform::ablegen()
{
    QFETCH(float, wert);
    KB_statistikform s(haupt.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // Manual mode and then template 2, so the combo is not at index 0 before the drop, and the
    // reset to 0 can be seen.
    s.Option1[0]->click();
    s.Combo1->setCurrentIndex(2);
    emit s.Combo1->activated(2);
    // The book's bounds are put back directly and redrawn, and the change flag is cleared. This
    // way the drop starts from bound 11 between 9 and 13. `vorlage` shows that the template really
    // differed from these bounds.
    const auto vorlage = kbuebergabe.aufbau.teile[0].grenzen;
    kbuebergabe.aufbau.teile[0].grenzen = punktebuch().aufbau.teile[0].grenzen;
    s.grenzenzeichnen(s.Picture5);
    s.grenzengeaendert = false;
    QVERIFY(vorlage != kbuebergabe.aufbau.teile[0].grenzen);
    const float q = viertelbreite(30);
    // The hover shows the value box `Picture12` only where a drop is allowed; y 2000 lies inside
    // the chart.
    s.KB_statistikform_Picture5_DragOver(6, wertx(wert, q), 2000);
    QFETCH(bool, geaendert);
    QCOMPARE(!s.Picture12->isHidden(), geaendert);
    // The drop hides the box again and switches to manual (index 0, key 0), whether or not the
    // bound changed.
    s.KB_statistikform_Picture5_DragDrop(6, wertx(wert, q), 2000);
    QCOMPARE(s.Combo1->currentIndex(), 0);
    QCOMPARE(kbuebergabe.aufbau.teile[0].schluesselnr, qint16(0));
    QTEST(kbuebergabe.aufbau.teile[0].grenzen[5], "grenze");
    QCOMPARE(s.grenzengeaendert, geaendert);
    QCOMPARE(s.markerlinks(6), wertx(kbuebergabe.aufbau.teile[0].grenzen[5], q));
    QVERIFY(s.Picture12->isHidden());
    // Sum 10,5 (pupil 2) reaches 6 points from a bound of 10,5 on (convention 1).
    if (geaendert)
        QCOMPARE(ergebnisse(kbuebergabe)[1], QStringLiteral("6"));
    // Dropped on a marker: nothing changes.
    const auto vorher = kbuebergabe.aufbau.teile[0].grenzen;
    // Marker 7 dropped onto marker 6 goes to `Picture6`'s handler and leaves every bound as it
    // was.
    s.KB_statistikform_Picture6_DragDrop(7, 6, 10, 100);
    QCOMPARE(kbuebergabe.aufbau.teile[0].grenzen, vorher);
}

// A real drag with the mouse: the value box follows the pointer while the
// place is allowed; the drop sets the bound.
void TstKbStatistikform::mausziehen()
{
    KB_statistikform s(haupt.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // Tab 5 holds the chart with the draggable markers.
    s.SSTab1->setCurrentIndex(5);
    QWidget *marker = s.Picture6[6];
    // In fixed mode a press starts no drag, and `gezogenermarker` stays -1.
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(1, 50));
    QCOMPARE(s.gezogenermarker(), -1); // "fixiert"
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(1, 50));
    s.Option1[0]->click();
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(1, 50));
    QCOMPARE(s.gezogenermarker(), 6);
    const float q = viertelbreite(30);
    // The target is given in twips on `Picture5`, turned into pixels and then mapped into the
    // marker's coordinates, because the mouse events go to the pressed marker.
    const QPoint ziel(twipsZuPixel(wertx(10.4f, q)), twipsZuPixel(2000));
    QTest::mouseMove(marker, marker->mapFrom(s.Picture5, ziel));
    QVERIFY(!s.Picture12->isHidden());
    const QString pfad = bildpfad(QStringLiteral("ziehen"));
    if (!pfad.isEmpty())
        QVERIFY(s.grab().save(pfad));
    QTest::mouseRelease(marker, Qt::LeftButton, {}, marker->mapFrom(s.Picture5, ziel));
    QCOMPARE(s.gezogenermarker(), -1);
    QVERIFY(s.Picture12->isHidden());
    QVERIFY(s.grenzengeaendert);
    const float grenze = kbuebergabe.aufbau.teile[0].grenzen[5];
    // Either half-point bound next to 10.4 is accepted, because the pointer can only land on whole
    // pixels.
    QVERIFY2(grenze == 10.0f || grenze == 10.5f, qPrintable(QString::number(grenze)));
}

void TstKbStatistikform::vorschau_data()
{
    QTest::addColumn<int>("reiter");
    QTest::addColumn<bool>("kurs");
    // Even tabs use a course book and odd tabs a class book, so each heading variant is printed
    // from both tables and charts.
    for (int t = 0; t < 6; ++t)
        QTest::addRow("Reiter %d", t) << t << (t % 2 == 0);
}

// The preview's page: heading, leader line and date, then the table at (2, 5)
// or the chart there across the page less 2 cm on each side, with its captions.
void TstKbStatistikform::vorschau()
{
    QFETCH(int, reiter);
    QFETCH(bool, kurs);
    kbuebergabe = punktebuch(korrekturart::Punkte, kurs);
    KB_statistikform s(haupt.get());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QList<Zeichenbefehl> befehle;
    float breite = 0, zh = 0;
    QPointF einheit;
    // `click` blocks in the preview's modal loop. This zero-time timer fires inside that loop,
    // reads page 0's recorded drawing commands and closes the preview with `Abbruch`, and then
    // `click` returns.
    QTimer::singleShot(0, this, [&] {
        auto *v = qobject_cast<Druckvorschau *>(QApplication::activeModalWidget());
        QVERIFY(v);
        Aufzeichnungsziel *seite = v->Seite(0);
        befehle = seite->befehle();
        breite = seite->ScaleWidth();
        // Device units per cm along each axis, which the `cm` lambda below divides by. `zh` is one
        // heading line: the height of "M" × 1.3.
        einheit = QPointF(seite->Width() / breite, seite->Height() / seite->ScaleHeight());
        zh = seite->TextHeight(QStringLiteral("M")) * 1.3f;
        const QString pfad = bildpfad(QStringLiteral("druck%1").arg(reiter));
        if (!pfad.isEmpty()) {
            // An optional picture of the page at 1/15 of its device size, drawn by replaying the
            // commands.
            QImage bild(int(seite->Width() / 15), int(seite->Height() / 15), QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter maler(&bild);
            seite->abspielen(maler, QSizeF(bild.size()));
            maler.end();
            QVERIFY(bild.save(pfad));
        }
        v->Abbruch->click();
    });
    s.Drucken[size_t(reiter)]->click();
    QVERIFY(!befehle.isEmpty());
    QVERIFY(s.isVisible());
    const auto cm = [&](const QPointF &p) { return QPointF(p.x() / einheit.x(), p.y() / einheit.y()); };
    QMap<QString, QPointF> texte;
    QList<const Zeichenbefehl *> bilder;
    for (const Zeichenbefehl &b : befehle) {
        // Only the first place of each text is kept, so a text repeated further down does not move
        // its entry.
        if (b.art == Zeichenbefehl::Text && !texte.contains(b.text))
            texte[b.text] = cm(b.a);
        if (b.art == Zeichenbefehl::Bild)
            bilder << &b;
    }
    // Text `text` lies at `y` cm within 0.01 cm.
    const auto bei = [&](const QString &text, double y) {
        return texte.contains(text) && std::abs(texte[text].y() - y) < 0.01;
    };
    QVERIFY(bei(QStringLiteral("Statistik"), 1.0));
    QVERIFY(bei(QStringLiteral("1. Schulaufgabe"), zh + 1));
    QVERIFY(bei(QStringLiteral("12.03.2026"), 2 * zh + 1));
    QVERIFY(bei(kurs ? QStringLiteral("Grundkurs Q11m1") : QStringLiteral("Klasse 7a"), 3 * zh + 1));
    // The leader line sits 4.5 lines below the 1 cm top, e.g. 3.25 cm when `zh` is 0.5 cm.
    const double z = 4.5 * zh + 1;
    if (kurs) {
        QVERIFY(bei(QStringLiteral("Kursleiter: Herr Keller"), z));
        QVERIFY(std::abs(texte[QStringLiteral("Kursleiter: Herr Keller")].x() - 1.5) < 0.01);
        QVERIFY(bei(QStringLiteral("Ausb.-Abschnitt: Q11/1"), z));
    } else {
        QVERIFY(bei(QStringLiteral("Klassleiter: Frau Huber"), z));
        QVERIFY(!texte.contains(QStringLiteral("Ausb.-Abschnitt: Q11/1")));
    }
    QVERIFY(bei(QStringLiteral("Stand: 14. März 2026"), z));

    // Tabs 0 to 2 print tables with no pictures, and their first heading cell is near (2, 5) cm.
    if (reiter < 3) {
        QVERIFY(bilder.isEmpty());
        const QString erste = QStringList{"Punkte:", "Name", "Punkte"}[reiter];
        QVERIFY2(texte.contains(erste), qPrintable(texte.keys().join(u',')));
        QVERIFY(std::abs(texte[erste].x() - 2) < 0.5 && std::abs(texte[erste].y() - 5) < 0.5);
        return;
    }
    QCOMPARE(bilder.size(), 3); // the chart and its two captions
    const QRectF r(cm(bilder[0]->a), cm(bilder[0]->b));
    // `f` scales the chart's own width to the page width less 4 cm, and the printed height scales
    // by the same factor. Tabs 3 to 5 use charts 1 to 3, hence `reiter - 2`.
    const float f = (breite - 4) / kbdiagramm::breite;
    const float hoehe = QList<float>{kbdiagramm::hoehe1, kbdiagramm::hoehe2, kbdiagramm::hoehe3}[reiter - 3];
    QVERIFY(std::abs(r.left() - 2) < 0.001 && std::abs(r.top() - 5) < 0.001);
    QVERIFY(std::abs(r.width() - (breite - 4)) < 0.001);
    QVERIFY(std::abs(r.height() - f * hoehe) < 0.001);
    const std::vector<Achsentitel> titel = achsentitel(reiter - 2, false);
    // Each caption's corner is its chart offset scaled by `f`, added to the chart's corner at (2,
    // 5).
    for (int i = 0; i < 2; ++i) {
        const QPointF ecke = cm(bilder[i + 1]->a);
        QVERIFY(std::abs(ecke.x() - (2 + f * titel[size_t(i)].links)) < 0.001);
        QVERIFY(std::abs(ecke.y() - (5 + f * titel[size_t(i)].oben)) < 0.001);
    }
    if (reiter == 5) {
        // The bound lines are in the printed chart; the screen has its markers and strip back.
        const QImage &b = bilder[0]->bild;
        const float x = wertx(kbuebergabe.aufbau.teile[0].grenzen[3], viertelbreite(30));
        int orange = 0;
        // Scans 17 pixels across the bound's x at mid height for orange; a single hit is enough.
        for (int dx = -8; dx <= 8; ++dx) {
            const QColor c = b.pixelColor(int(x / kbdiagramm::breite * b.width()) + dx, b.height() / 2);
            orange += c.red() > 150 && c.green() < 110 && c.blue() < 60;
        }
        QVERIFY(orange > 0);
        QVERIFY(!s.Picture7->isHidden());
        QVERIFY(!s.Picture6.last()->isHidden());
        // The screen chart's own commands must contain none in the bound-line colour.
        int ohne = 0;
        for (const Zeichenbefehl &c : s.Picture5->ziel().befehle())
            ohne += c.farbe == QColor(192, 64, 0);
        QCOMPARE(ohne, 0);
    }
}

// 30 tasks: three ruled task tables, 4 cm apart from y 5 on.
void TstKbStatistikform::dreissigAufgaben()
{
    // 30 tasks and 2 pupils on tab 1. Each task table is counted by its vertical line at x = 2 cm,
    // and the tables are expected at 5, 9 and 13 cm.
    kbuebergabe = korrekturbuchbauen(korrekturart::Punkte, 30, 2, true);
    KB_statistikform s(haupt.get());
    QList<double> oben;
    QTimer::singleShot(0, this, [&] {
        auto *v = qobject_cast<Druckvorschau *>(QApplication::activeModalWidget());
        QVERIFY(v);
        Aufzeichnungsziel *seite = v->Seite(0);
        const double cmx = seite->Width() / seite->ScaleWidth();
        const double cmy = seite->Height() / seite->ScaleHeight();
        for (const Zeichenbefehl &b : seite->befehle())
            if (b.art == Zeichenbefehl::Linie && std::abs(b.a.x() / cmx - 2) < 0.001 && b.a.x() == b.b.x())
                oben << b.a.y() / cmy;
        v->Abbruch->click();
    });
    s.Drucken[1]->click();
    // On failure, the message gives the count and the first two tops.
    QVERIFY2(oben.size() == 3, qPrintable(QString::number(oben.size()) + u' ' + QString::number(oben.value(0)) + u' ' + QString::number(oben.value(1))));
    for (int b = 0; b < 3; ++b)
        QVERIFY2(std::abs(oben[b] - (5 + 4 * b)) < 0.001, qPrintable(QString::number(oben[b])));
}

void TstKbStatistikform::alsPdf_data()
{
    QTest::addColumn<int>("reiter");
    QTest::addColumn<int>("bilder");
    QTest::newRow("Notentabelle") << 0 << 0;
    QTest::newRow("Häufigkeitsdiagramm") << 5 << 3;
}

// On the printer (here a PDF): the heading's places within 0,1 cm, German
// month names in the C locale, the chart with its two captions as pictures.
void TstKbStatistikform::alsPdf()
{
    QFETCH(int, reiter);
    QFETCH(int, bilder);
    // Without the preview, `Drucken` prints straight through the test dialog into `datei`.
    einstellungen.Druckvorschau = 0;
    kbuebergabe = punktebuch(korrekturart::Punkte, false);
    const QString ordnerpfad = qEnvironmentVariable("KESTRO_PDFORDNER", ordner.path());
    dialog.datei = ordnerpfad + QStringLiteral("/kbstatistik-%1.pdf").arg(reiter);
    // The old file is removed first, so `exists` proves that this run wrote it.
    QFile::remove(dialog.datei);
    KB_statistikform s(haupt.get());
    s.Drucken[size_t(reiter)]->click();
    QVERIFY(QFile::exists(dialog.datei));
    const QList<Wort> w = pdfwoerter(dialog.datei);
    // Heading lines measured with the printer's font, as the dialog lays them out.
    const float zh = Printer().TextHeight(QStringLiteral("M")) * 1.3f;
    const Wort titel = finden(w, QStringLiteral("Statistik"));
    QVERIFY2(std::abs(titel.y - 1.0) < 0.1, qPrintable(QString::number(titel.y)));
    const Wort leiter = finden(w, QStringLiteral("Klassleiter:"));
    QVERIFY2(std::abs(leiter.x - 1.5) < 0.1 && std::abs(leiter.y - (4.5 * zh + 1)) < 0.1,
             qPrintable(QStringLiteral("%1|%2").arg(leiter.x).arg(leiter.y)));
    // Finding "März" shows that the date is written with German month names.
    QVERIFY(finden(w, QStringLiteral("März")).x > 0);
    if (reiter == 0) {
        const Wort kopf = finden(w, QStringLiteral("Noten:"));
        QVERIFY2(kopf.x > 2 && kopf.x < 4 && std::abs(kopf.y - 5) < 0.5, qPrintable(QString::number(kopf.y)));
    }
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), dialog.datei});
    p.waitForFinished(30000);
    const QString liste = QString::fromUtf8(p.readAllStandardOutput());
    // Their transparency masks are listed apart, as "smask".
    QCOMPARE(int(liste.count(QRegularExpression(QStringLiteral("\\n\\s*1\\s+\\d+\\s+image ")))), bilder);
}

// The correction window's command reaches the dialog through the service table.
void TstKbStatistikform::ueberDenDienst()
{
    // Registers the correction window's commands, after which the service table holds the dialog's
    // entry.
    korrekturbuchanmelden();
    QVERIFY(dienste().KB_statistikform);
    // The service opens the dialog modally. This timer runs inside that loop, chooses a template
    // and closes with `Fertig`, and the answer becomes "E".
    QTimer::singleShot(0, this, [] {
        auto *s = qobject_cast<KB_statistikform *>(QApplication::activeModalWidget());
        QVERIFY(s);
        s->Option1[0]->click();
        s->Combo1->setCurrentIndex(1);
        emit s->Combo1->activated(1);
        s->Ok[0]->click();
    });
    dienste().KB_statistikform();
    QCOMPARE(haupt->Tag, QStringLiteral("E"));
}

// F1 shows the help of the current tab as soon as the dialog is open and
// after every change of tab.
void TstKbStatistikform::hilfetaste()
{
    KB_statistikform s(haupt.get());
    s.show();
    // F1 reaches the dialog only once its window is active.
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    const auto f1 = [&s] {
        // The help window is closed before each key press, so the page read is the one this F1
        // opened.
        hilfefensterschliessen();
        QTest::keyClick(s.windowHandle(), Qt::Key_F1);
        return hilfeaktuelleseite();
    };
    QCOMPARE(f1(), hilfeadresse(hilfekontextthema(3110)));
    // The teacher clicks the tab "Punkteverteilung graphisch".
    QTest::mouseClick(s.Reiterkoepfe->knopf(4), Qt::LeftButton);
    QCOMPARE(s.SSTab1->currentIndex(), 4);
    QCOMPARE(f1(), hilfeadresse(hilfekontextthema(3114)));
    hilfefensterschliessen();
}

void TstKbStatistikform::achsentitelScharf_data()
{
    QTest::addColumn<double>("verhaeltnis");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
}

// Each axis caption has as many pixels as the screen shows in its place:
// as sharp as the chart's own text, and as large on the screen as before.
void TstKbStatistikform::achsentitelScharf()
{
    QFETCH(double, verhaeltnis);
    // Every caption of charts 1 to 3. At ratio r the image has r times the pixels but the same
    // device-independent size, e.g. a 40×10 caption becomes 80×20 at 200 %.
    for (int diagramm = 1; diagramm <= 3; ++diagramm)
        for (const Achsentitel &t : achsentitel(diagramm, false)) {
            const QImage einfach = achsentitelbild(t);
            const QImage bild = achsentitelbild(t, verhaeltnis);
            QCOMPARE(bild.devicePixelRatio(), verhaeltnis);
            QCOMPARE(bild.size(), einfach.size() * verhaeltnis);
            QCOMPARE(bild.deviceIndependentSize(), QSizeF(einfach.size()));
        }
}

void TstKbStatistikform::schriftpasst_data()
{
    // Adds the data rows with the `punkte` column read below.
    schriftzeilen({0, 13});
}

// On every tab: the tab headers, the header labels (a line of text high),
// the headings, the key row and the buttons with their pictures whole,
// nothing on anything else; the header as wide as the tabs.
void TstKbStatistikform::schriftpasst()
{
    QFETCH(int, punkte);
    const Anwendungsschrift schrift(punkte);
    KB_statistikform s(haupt.get());
    QVERIFY(!s.Drucken[0]->icon().isNull());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // The charts' caption pictures and the band strip lie on their chart;
    // the strip may reach past its right edge, where the chart clips it.
    const QList<const QWidget *> aufbild{s.Picture2, s.Picture9, s.Picture4, s.Picture11, s.Picture10,
                                         s.Schuelertextp5, s.Picture8};
    QStringList fehler;
    for (int t = 0; t < 6; ++t) {
        s.SSTab1->setCurrentIndex(t);
        // Lets the new tab lay itself out before its widgets are checked.
        QApplication::processEvents();
        bildablegen(&s, QStringLiteral("kb_statistikform_%1").arg(t));
        for (const QString &f : layoutfehler(&s, aufbild))
            if (!f.startsWith(QLatin1String("Picture7 ragt aus")))
                fehler << QStringLiteral("Reiter %1: ").arg(t) + f;
        // The header labels hold a line of their font also before their text is long.
        for (const auto *reihe : {&s.Label6, &s.Label7, &s.Label8, &s.Label9, &s.Label10, &s.Label11}) {
            const QLabel *l = (*reihe)[size_t(t)];
            // Each tab's header label must be at least one line of its own font high.
            if (l->contentsRect().height() < l->fontMetrics().height())
                fehler << QStringLiteral("Reiter %1: %2 zu niedrig").arg(t).arg(l->objectName());
        }
    }
    // The grade table shows its counts and shares whole (the task and frequency
    // tables scroll or split by design).
    fehler << gitterfehler(*s.Grid2);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    // The header row of tab buttons must span the whole tab widget.
    QCOMPARE(s.Reiterkoepfe->width(), s.SSTab1->width());
}

void TstKbStatistikform::balkenseiten_data()
{
    QTest::addColumn<QString>("art"); // "Bildschirm": as a window draws it; "Bild": the picture for print
    QTest::addColumn<int>("faktor");
    QTest::newRow("Bildschirm, 100 %") << "Bildschirm" << 1;
    QTest::newRow("Bildschirm, 200 %") << "Bildschirm" << 2;
    QTest::newRow("Bild, doppelt") << "Bild" << 2;
    QTest::newRow("Druckbild") << "Bild" << 4;
}

// The side face of a bar is filled wholly by its hatching, in its colour
// and black, at every scale: no background between the lines. Scanned
// across the middle of the one bar of the grade chart.
void TstKbStatistikform::balkenseiten()
{
    QFETCH(QString, art);
    QFETCH(int, faktor);
    KB_statistikform s(haupt.get());
    Zeichenflaeche *diagramm = s.Picture1;
    QImage bild;
    // "Bild" takes the chart's own picture at `faktor`. "Bildschirm" renders the widget into an
    // image `faktor` times larger with a matching pixel ratio, as a high-density screen would.
    if (art == u"Bild") {
        bild = diagramm->bild(faktor);
    } else {
        bild = QImage(diagramm->size() * faktor, QImage::Format_RGB32);
        bild.setDevicePixelRatio(faktor);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        diagramm->render(&maler);
    }
    const QRgb vorn = qRgb(255, 0, 0), seite = qRgb(128, 0, 0), schwarz = qRgb(0, 0, 0), grund = qRgb(255, 255, 255);
    int oben = -1, unten = -1;
    // The top and bottom rows that contain the pure-red front face. The bar must be more than 10 ×
    // `faktor` pixels tall.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) == vorn) {
                oben = oben < 0 ? y : oben;
                unten = y;
            }
    QVERIFY(oben >= 0 && unten - oben > 10 * faktor);
    const int y = (oben + unten) / 2;
    int x = 0;
    // On the middle row, skip to the front face and past it; what follows up to the white
    // background is the side face.
    while (x < bild.width() && bild.pixel(x, y) != vorn)
        ++x;
    while (x < bild.width() && bild.pixel(x, y) == vorn)
        ++x;
    QStringList flaeche;
    bool durchsichtig = false;
    for (; x < bild.width() && bild.pixel(x, y) != grund; ++x) {
        const QRgb p = bild.pixel(x, y);
        flaeche << QColor(p).name();
        durchsichtig = durchsichtig || (p != seite && p != schwarz);
    }
    // The side face must hold only its dark red and black, and be at least 4 × `faktor` pixels
    // wide; on failure the colours found are listed.
    QVERIFY2(!durchsichtig && flaeche.size() >= 4 * faktor, qPrintable(flaeche.join(u' ')));
}

QTEST_MAIN(TstKbStatistikform)
#include "tst_kb_statistikform.moc"
