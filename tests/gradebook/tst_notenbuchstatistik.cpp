// The statistics window: what it shows of a small book (column means, the
// list, the weighted means, the chart's bars in their colours), the print
// buttons without a printer, the help topic per tab, and the printout of
// either tab. With KESTRO_STATISTIKBILD set, the chart tab is saved there as
// a picture (the list tab beside it, "-liste"); with KESTRO_PDFORDNER set, the
// printed PDFs stay there.
#include "core/globals.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "gradebook/notenbuchstatistik.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"
#include "tests/hilfen/buchdruckhilfe.h"
#include "tests/hilfen/pdfdialog.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// 7a: written SA1 (weight 2) and SA2 (no grades), oral Ex1 and Ex2.
Notenbuchdaten klasse()
{
    // Arguments are the pupils, the columns as "kind and weight:name" and one row of grades per
    // pupil, columns separated by "|"; SA2 gets no grades.
    Notenbuchdaten nb = testbuch({"A", "B", "C", "D"}, {"s2:SA1", "m1:Ex1", "s1:SA2", "m1:Ex2"},
                                 {"2 |3-|  |4 ", "+3|4 |  |4-", "2-|3 |  |5 ", "  |4 |  |6 "});
    nb.kursart = QStringLiteral("Klasse");
    nb.bezeichnung = QStringLiteral("7a");
    nb.fach = QStringLiteral("Mathematik");
    nb.klassleiter = QStringLiteral("Huber");
    return nb;
}

QStringList zeile(const FlexGrid &g, int r)
{
    QStringList t;
    for (int c = 0; c < g.Cols(); ++c)
        t << g.TextMatrix(r, c);
    return t;
}

// The colour in the middle of bar j's front face of n, on the window's chart.
QColor balkenfarbe(const QImage &bild, int j, int n, float hoehe)
{
    // The chart measures 8775 × 4455 twips; n bars share 7800 twips in slots of 7800/(n+1) from x
    // = 600, above a baseline at y = 3600. The sample point is a quarter slot into bar j's slot,
    // halfway up its height; for n = 4 the slot is 1560 and bar 1 is sampled at x = 600 + 780 +
    // 390 = 1770. The twips are then scaled to the image's pixels.
    const double slot = 7800.0 / (n + 1);
    const double x = 600 + (j - 0.5) * slot + slot / 4;
    const double y = 3600 - hoehe / 2;
    return bild.pixelColor(int(x * bild.width() / 8775), int(y * bild.height() / 4455));
}

} // namespace

class TstNotenbuchstatistik : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void anzeige();
    void ohneSpaltenUndDrucker();
    void hilfethema();
    void drucken_data();
    void drucken();
    void alsPdf_data();
    void alsPdf();
    void schliessen();

private:
    // Parent window for every dialog the tests open.
    std::unique_ptr<Testrahmen> haupt;
    Testkatalog katalog;
    Pdfdialog dialog;
    QTemporaryDir ordner;
};

void TstNotenbuchstatistik::initTestCase()
{
    QVERIFY(ordner.isValid());
    haupt = std::make_unique<Testrahmen>();
    // The test catalogue and PDF dialog replace the printer lookup and the print dialog for the
    // whole run.
    druckerkatalogsetzen(&katalog);
    druckerdialogsetzen(&dialog);
    // The printer's name matches standarddrucker set in init, so printing finds a printer.
    Printer().setDeviceName(QStringLiteral("Laser"));
}

void TstNotenbuchstatistik::init()
{
    // init runs before every test function and resets the global book and settings that tests
    // change: drucken makes a course book, ohneSpaltenUndDrucker clears the printer, and alsPdf
    // turns the preview off.
    nbuebergabe = klasse();
    standarddrucker = QStringLiteral("Laser");
    // With preview on, printing opens a Druckvorschau, which drucken reads.
    einstellungen.Druckvorschau = 1;
    einstellungen.drucker.Size = 12;
    einstellungen.Name = QStringLiteral("Frau Keller");
    Printer().setFontSize(12);
    // A fixed clock makes the "Stand:" lines predictable.
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 2), QTime(8, 0)); });
}

// Column means with two decimals ("-" for SA2), the list in two halves, the
// weighted means (SA1 counts twice, SA2 not at all), and the bars: SA1 2,33
// green, Ex1 3,50 red up to the threshold, Ex2 4,75 red.
void TstNotenbuchstatistik::anzeige()
{
    Notenbuchstatistik s(haupt.get());
    QCOMPARE(s.windowTitle(), QStringLiteral("Notenstatistik"));
    QCOMPARE(s.SSTab1->tabText(0), QStringLiteral("  Numerische Auswertung"));
    QCOMPARE(s.SSTab1->tabText(1), QStringLiteral("  Graphische Auswertung"));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(s.Label4[i]->text(), QStringLiteral("Notenschnitte für Klasse 7a (Mathematik)"));
        QCOMPARE(s.Label6[i]->text(), QStringLiteral("Stand: Montag, 2. März 2026"));
        QVERIFY(s.Ok[i]->isEnabled());
    }
    QCOMPARE(zeile(*s.Grid1, 0), (QStringList{"Spalten:", "SA1", "Ex1", "SA2", "Ex2"}));
    // Tendency marks do not move a mean: Ex1 "3-", "4", "3", "4" give (3 + 4 + 3 + 4) / 4 = 3,50,
    // and Ex2 gives 19 / 4 = 4,75. SA2 has no grades and shows "-".
    QCOMPARE(zeile(*s.Grid1, 1), (QStringList{"Schnitte:", "2,33", "3,50", "-", "4,75"}));
    // Grid1 holds the means but stays hidden; the visible list is sz.
    QVERIFY(s.Grid1->isHidden());

    // sz pairs written columns on the left with oral ones on the right, so two of each give a
    // heading row and two data rows.
    QCOMPARE(s.sz->Rows(), 3);
    QCOMPARE(zeile(*s.sz, 0), (QStringList{"schr. Sp", "Schnitt", "mü. Sp", "Schnitt"}));
    QCOMPARE(zeile(*s.sz, 1), (QStringList{"SA1", "2,33", "Ex1", "3,50"}));
    QCOMPARE(zeile(*s.sz, 2), (QStringList{"SA2", "-", "Ex2", "4,75"}));
    for (int c = 0; c < 4; ++c) {
        // Name columns are 1500 twips wide and mean columns 700.
        QCOMPARE(s.sz->ColWidth(c), c % 2 ? 700 : 1500);
        QCOMPARE(s.sz->ColAlignment(c), int(FlexGrid::Mitte));
    }
    QCOMPARE(s.sz->CellBackColor(2, 0), s.palette().color(QPalette::Button));
    QCOMPARE(s.sz->CellBackColor(2, 2), s.palette().color(QPalette::Button));

    QCOMPARE(s.Bezeichnung1->text(), QStringLiteral(" Schnitt schriftlich: 2,33 "));
    // The oral mean is (3,50 + 4,75) / 2 = 4,125, shown as 4,13; the total 3,23 comes from 2,33
    // and 4,125.
    QCOMPARE(s.Bezeichnung2->text(), QStringLiteral(" Schnitt mündlich: 4,13 "));
    QCOMPARE(s.Bezeichnung3->text(), QStringLiteral(" Gesamtschnitt: 3,23 "));
    QCOMPARE(s.Bezeichnung1->font().pointSize(), 12);

    s.SSTab1->setCurrentIndex(1);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    const QImage bild = s.Picture1->grab().toImage();
    QCOMPARE(s.Picture1->size(), QSize(twipsZuPixel(8775), twipsZuPixel(4455)));
    // A bar for mean m is (6 − m) · 3120 / 5 high, so grade 1 reaches 3120 and grade 6 is flat;
    // SA1 at 2,33 is about 2290, Ex1 at 3,50 is 1560 and Ex2 at 4,75 is 780.
    QCOMPARE(balkenfarbe(bild, 1, 4, (6 - 2.33f) * 3120 / 5), QColor(0, 255, 0));
    QCOMPARE(balkenfarbe(bild, 2, 4, 1560), QColor(255, 0, 0));
    // SA2 has no mean and no bar, so the sample hits the white background.
    QCOMPARE(balkenfarbe(bild, 3, 4, 1000), QColor(Qt::white));
    QCOMPARE(balkenfarbe(bild, 4, 4, 780), QColor(255, 0, 0));
    const QString pfad = qEnvironmentVariable("KESTRO_STATISTIKBILD");
    if (!pfad.isEmpty()) {
        QVERIFY(s.grab().save(pfad));
        s.SSTab1->setCurrentIndex(0);
        // The list tab is saved beside the chart under the same name with "-liste" added.
        QVERIFY(s.grab().save(QString(pfad).replace(QStringLiteral(".png"), QStringLiteral("-liste.png"))));
    }
}

void TstNotenbuchstatistik::ohneSpaltenUndDrucker()
{
    // One pupil and no columns; clearing standarddrucker leaves no printer.
    nbuebergabe = testbuch({"A"}, {});
    standarddrucker.clear();
    Notenbuchstatistik s(haupt.get());
    // Only the heading row and only the label column remain.
    QCOMPARE(s.sz->Rows(), 1);
    QCOMPARE(s.Grid1->Cols(), 1);
    QCOMPARE(s.Bezeichnung3->text(), QStringLiteral(" Gesamtschnitt: - "));
    QVERIFY(!s.Ok[0]->isEnabled());
    QVERIFY(!s.Ok[1]->isEnabled());
}

void TstNotenbuchstatistik::hilfethema()
{
    Notenbuchstatistik s(haupt.get());
    // The help topic follows the current tab: 2120 for the list, 2121 for the chart.
    QCOMPARE(s.hilfethema(), 2120);
    s.SSTab1->setCurrentIndex(1);
    QCOMPARE(s.hilfethema(), 2121);
    s.SSTab1->setCurrentIndex(0);
    QCOMPARE(s.hilfethema(), 2120);
}

void TstNotenbuchstatistik::drucken_data()
{
    QTest::addColumn<int>("knopf");
    QTest::addColumn<bool>("kurs");
    QTest::newRow("Liste, Klasse") << 0 << false;
    QTest::newRow("Diagramm, Kurs") << 1 << true;
}

// The preview page: title, leader line and date, then the list's table from
// (2, 4) or the chart from (2, 3) across the page less 2 cm on each side.
void TstNotenbuchstatistik::drucken()
{
    QFETCH(int, knopf);
    QFETCH(bool, kurs);
    if (kurs) {
        // For a course book the title says "Kurs" and the leader line names the course leader and
        // the training section instead of the class leader.
        nbuebergabe.kurs = true;
        nbuebergabe.abschnitt = 5;
        nbuebergabe.kursart = QStringLiteral("Kurs");
    }
    Notenbuchstatistik s(haupt.get());
    QList<Zeichenbefehl> befehle;
    float breite = 0, zh = 0;
    QPointF einheit; // twips per unit of the page's scale
    // The preview is modal, so the click below blocks; this timer fires inside its event loop,
    // records page 0 and cancels the preview.
    QTimer::singleShot(0, this, [&] {
        auto *v = qobject_cast<Druckvorschau *>(QApplication::activeModalWidget());
        QVERIFY(v);
        befehle = v->Seite(0)->befehle();
        breite = v->Seite(0)->ScaleWidth();
        // Twips per scale unit in x and y, so cm can turn the commands' twip coordinates into the
        // page's scale units.
        einheit = QPointF(v->Seite(0)->Width() / breite, v->Seite(0)->Height() / v->Seite(0)->ScaleHeight());
        // A line is 1.5 times the height of "M"; the leader line is expected one line below the
        // title.
        zh = v->Seite(0)->TextHeight(QStringLiteral("M")) * 1.5f;
        v->Abbruch->click();
    });
    s.Ok[knopf]->click();
    QVERIFY(!befehle.isEmpty());
    const auto cm = [&](const QPointF &p) { return QPointF(p.x() / einheit.x(), p.y() / einheit.y()); };
    QMap<QString, QPointF> texte;
    const Zeichenbefehl *bild = nullptr;
    // Only the first position of each text is kept, since texts such as "SA1" may be drawn more
    // than once; the last image is kept.
    for (const Zeichenbefehl &b : befehle) {
        if (b.art == Zeichenbefehl::Text && !texte.contains(b.text))
            texte[b.text] = cm(b.a);
        if (b.art == Zeichenbefehl::Bild)
            bild = &b;
    }
    const QString titel = kurs ? QStringLiteral("Notenschnitte für Kurs 7a (Mathematik)")
                               : QStringLiteral("Notenschnitte für Klasse 7a (Mathematik)");
    QVERIFY(texte.contains(titel));
    QVERIFY((texte[titel] - QPointF(1.5, 1.0)).manhattanLength() < 0.001);
    const QString leiter = kurs ? QStringLiteral("Kursleiter: Frau Keller   Ausb.-Abschnitt: Q11/2")
                                : QStringLiteral("Klassleiter: Huber");
    QVERIFY2(texte.contains(leiter), qPrintable(texte.keys().join(u',')));
    QVERIFY((texte[leiter] - QPointF(1.5, 1.0 + zh)).manhattanLength() < 0.001);
    QVERIFY(texte.contains(QStringLiteral("Stand: 02. März 2026")));
    if (knopf == 0) {
        QVERIFY(!bild);
        for (const char *t : {"schr. Sp", "mü. Sp", "SA1", "2,33", "Ex2", "4,75"})
            QVERIFY2(texte.contains(QString::fromUtf8(t)), t);
        QVERIFY(!texte.contains(QStringLiteral("Gesamtschnitt:")));
        // The list's table starts about 4 units down the page.
        QVERIFY(std::abs(texte[QStringLiteral("schr. Sp")].y() - 4) < 0.5);
    } else {
        QVERIFY(bild);
        const QRectF r(cm(bild->a), cm(bild->b));
        QVERIFY(std::abs(r.left() - 2) < 0.001 && std::abs(r.top() - 3) < 0.001);
        QVERIFY(std::abs(r.width() - (breite - 4)) < 0.001);
        // The image keeps the chart's 8775 : 4455 aspect ratio at the printed width.
        QVERIFY(std::abs(r.height() - 4455 * (breite - 4) / 8775) < 0.001);
        QVERIFY(!bild->bild.isNull());
    }
}

void TstNotenbuchstatistik::alsPdf_data()
{
    QTest::addColumn<int>("knopf");
    QTest::addColumn<int>("bilder");
    QTest::newRow("Liste") << 0 << 0;
    QTest::newRow("Diagramm") << 1 << 1;
}

// Either tab printed on the printer, read back from the PDF.
void TstNotenbuchstatistik::alsPdf()
{
    QFETCH(int, knopf);
    QFETCH(int, bilder);
    einstellungen.Druckvorschau = 0;
    // The environment variable overrides the folder; the file is named after the data row.
    const QString ordnerpfad = qEnvironmentVariable("KESTRO_PDFORDNER", ordner.path());
    dialog.datei = ordnerpfad + QStringLiteral("/statistik-%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag()));
    // Removing an earlier file ensures the text read back comes from this run.
    QFile::remove(dialog.datei);
    Notenbuchstatistik s(haupt.get());
    s.Ok[knopf]->click();
    QProcess p;
    // pdftotext with "-" writes the extracted text to standard output.
    p.start(QStringLiteral("pdftotext"), {dialog.datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *t : {"Notenschnitte für Klasse 7a (Mathematik)", "Klassleiter: Huber", "Stand: 02. März 2026"})
        QVERIFY2(text.contains(QString::fromUtf8(t)), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("schr. Sp")), knopf == 0);
    QCOMPARE(text.contains(QStringLiteral("4,75")), knopf == 0);
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), dialog.datei});
    p.waitForFinished(30000);
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // pdfimages -list prints two heading lines and then one line per image.
    QCOMPARE(zeilen.size() - 2, bilder); // two heading lines
}

void TstNotenbuchstatistik::schliessen()
{
    Notenbuchstatistik s(haupt.get());
    // The click runs once exec's event loop has started; the close button on the chart tab rejects
    // the dialog.
    QTimer::singleShot(0, s.Abbruch[1], &QPushButton::click);
    QCOMPARE(s.exec(), int(QDialog::Rejected));
}

QTEST_MAIN(TstNotenbuchstatistik)
#include "tst_notenbuchstatistik.moc"
