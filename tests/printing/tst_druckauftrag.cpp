// The print-preview protocol: preview, "Drucken", the printer dialog once and
// a PDF with the same pages; cancelled dialogs, Abbruch and the close box
// print nothing; a direct printer run; a printer that cannot print.
#include "core/globals.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/ulmexbindung.h"
#include "printing/druckauftrag.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"
#include "printing/textimrechteck.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

// Answers OK by sending the job into a PDF file, or cancel.
class Dialog : public Druckerdialog {
public:
    // Whether zeigen accepts the dialog; init sets it back to true before each test, and the
    // data-driven tests then set it from their rows.
    bool ok = true;
    // PDF path that an accepted dialog hands to the job; init builds it from the data tag, so each
    // row writes its own file, and QFile::exists on it tells whether that row printed.
    QString datei;
    // Counts how often the printer dialog was shown: once when Drucken is pressed or in a direct
    // run, not at all when the preview is left through Abbruch or the close box.
    int aufrufe = 0;
    // On accept it writes datei into werte.ausgabedatei and returns true, so the job goes into
    // that file; on cancel it leaves werte untouched and returns false.
    bool zeigen(QWidget *, Druckdialogwerte &werte) override
    {
        ++aufrufe;
        if (ok)
            werte.ausgabedatei = datei;
        return ok;
    }
};

// Runs pdftotext with "-" as the output, so the text comes back on stdout; extra options go before
// the file name. Page ends come back as form feeds, which vorschau splits on. A missing file
// yields empty output, and auftragBrichtAb relies on that.
QString pdftext(const QString &datei, const QStringList &zusatz = {})
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), zusatz + QStringList{datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages:" line of pdfinfo: from "Pages:          3\n…" it skips the six characters of
// the label, keeps everything up to the newline, trims it and gives 3. It returns 0 when the line
// is absent, for example for an unreadable file.
int pdfseiten(const QString &datei)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {datei});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype i = info.indexOf(QStringLiteral("Pages:"));
    return i < 0 ? 0 : info.mid(i + 6).section(u'\n', 0, 0).trimmed().toInt();
}

} // namespace

// laeufe, vorschauseiten and antwort are shared between the drawing callback and the checks that
// follow the job; init resets the first two and the printer before each test.
class TstDruckauftrag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void vorschau_data();
    void vorschau();
    void direkt_data();
    void direkt();
    void auftragBrichtAb();
    void druckerfehler();

private:
    // Draws three pages and, in the preview, answers with the given action.
    bool seitenzeichnen(Druckauftrag &a);

    std::unique_ptr<Testrahmen> haupt;
    Testkatalog katalog;
    Dialog dialog;
    QTemporaryDir ordner;
    // Counts runs of the drawing callback: one for the preview, and a second one when Drucken lays
    // the pages out again for the printer.
    int laeufe = 0;
    // Page count the preview showed; it stays 0 when no preview opened.
    int vorschauseiten = 0;
    int antwort = 0; // 0 Drucken, 1 Abbruch, 2 close box
};

// The fake catalogue and dialog are installed once for all tests, and the device is set to "Laser"
// before any job runs.
void TstDruckauftrag::initTestCase()
{
    QVERIFY(ordner.isValid());
    haupt = std::make_unique<Testrahmen>();
    druckerkatalogsetzen(&katalog);
    druckerdialogsetzen(&dialog);
    Printer().setDeviceName(QStringLiteral("Laser"));
}

void TstDruckauftrag::init()
{
    dialog.ok = true;
    dialog.aufrufe = 0;
    // The data tag with spaces replaced, for example "Drucken Dialog abgebrochen" becomes
    // "Drucken_Dialog_abgebrochen.pdf".
    dialog.datei = ordner.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + ".pdf");
    laeufe = 0;
    vorschauseiten = 0;
    // Printer() keeps its state between tests; direkt turns the paper to orientation 2, so the
    // output file and orientation are set back here.
    Printer().setAusgabedatei(QString());
    Printer().setOrientation(1);
    einstellungen.drucker.Font = QString();
    einstellungen.drucker.Size = 12;
    haupt->Tag = QStringLiteral("P"); // left over from an earlier job
}

// Ends the message capture after each test, so boxes expected in druckerfehler do not carry over
// into the next test.
void TstDruckauftrag::cleanup() { meldungstest::beenden(); }

bool TstDruckauftrag::seitenzeichnen(Druckauftrag &a)
{
    ++laeufe;
    // Pages 2 and 3 are each opened with neueSeite, which gives exactly three pages.
    for (int s = 1; s <= 3; ++s) {
        if (s > 1)
            a.neueSeite();
        textimrechteckausgeben(*a.ziel, QStringLiteral("Seite %1").arg(s), 2, 10, 0, 3, 1, 0, 0);
    }
    // a.vorschau is set only when a preview is shown. The zero-delay timer fires once the
    // preview's own event loop is running, and v as its context drops the call if the preview goes
    // away first.
    if (a.vorschau) {
        Druckvorschau *v = a.vorschau;
        QTimer::singleShot(0, v, [this, v] {
            vorschauseiten = v->Seite.Count();
            QCOMPARE(v->text1->text(), QStringLiteral("1"));
            if (antwort == 0)
                v->Drucken->click();
            else if (antwort == 1)
                v->Abbruch->click();
            else
                v->close();
        });
    }
    return true;
}

// knopf uses antwort's codes and dialoge is the expected number of dialog shows; only Drucken with
// an accepted dialog prints.
void TstDruckauftrag::vorschau_data()
{
    QTest::addColumn<int>("knopf");
    QTest::addColumn<bool>("dialogOk");
    QTest::addColumn<int>("dialoge");
    QTest::addColumn<bool>("gedruckt");
    QTest::newRow("Drucken") << 0 << true << 1 << true;
    QTest::newRow("Drucken Dialog abgebrochen") << 0 << false << 1 << false;
    QTest::newRow("Abbruch") << 1 << true << 0 << false;
    QTest::newRow("Schliessfeld") << 2 << true << 0 << false;
}

void TstDruckauftrag::vorschau()
{
    QFETCH(int, knopf);
    QFETCH(bool, dialogOk);
    QFETCH(int, dialoge);
    QFETCH(bool, gedruckt);
    einstellungen.Druckvorschau = 1;
    antwort = knopf;
    dialog.ok = dialogOk;
    const bool ergebnis = druckauftragausfuehren(haupt.get(), [this](Druckauftrag &a) { return seitenzeichnen(a); });
    QCOMPARE(ergebnis, gedruckt);
    QCOMPARE(vorschauseiten, 3);
    QCOMPARE(dialog.aufrufe, dialoge);
    // A printed job draws twice, once for the preview and once for the printer; otherwise it draws
    // only the preview run.
    QCOMPARE(laeufe, gedruckt ? 2 : 1);
    QCOMPARE(QFile::exists(dialog.datei), gedruckt);
    if (!gedruckt)
        return;
    // The same pages, laid out again on the printer.
    QCOMPARE(pdfseiten(dialog.datei), 3);
    // pdftotext ends each page with a form feed; SkipEmptyParts drops the empty piece after the
    // last one.
    const QStringList seiten = pdftext(dialog.datei).split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(seiten.size(), 3);
    for (int s = 0; s < 3; ++s)
        QCOMPARE(seiten.at(s).trimmed(), QStringLiteral("Seite %1").arg(s + 1));
    // The font name came from the printer; the scale is centimetres.
    QCOMPARE(einstellungen.drucker.Font, Printer().FontName());
    QCOMPARE(Printer().ScaleMode(), 7);
}

void TstDruckauftrag::direkt_data()
{
    QTest::addColumn<bool>("dialogOk");
    QTest::newRow("Dialog Ok") << true;
    QTest::newRow("Dialog abgebrochen") << false;
}

// Without a preview the dialog comes before any drawing, so a cancelled dialog leaves laeufe at 0.
void TstDruckauftrag::direkt()
{
    QFETCH(bool, dialogOk);
    einstellungen.Druckvorschau = 0;
    dialog.ok = dialogOk;
    const bool ergebnis = druckauftragausfuehren(haupt.get(), [this](Druckauftrag &a) {
        // A job may turn the paper before it draws.
        Printer().setOrientation(2);
        return seitenzeichnen(a);
    });
    QCOMPARE(ergebnis, dialogOk);
    QCOMPARE(dialog.aufrufe, 1);
    QCOMPARE(laeufe, dialogOk ? 1 : 0);
    QCOMPARE(QFile::exists(dialog.datei), dialogOk);
    if (!dialogOk)
        return;
    // After the document the orientation is what it was at its end.
    QCOMPARE(Printer().Orientation(), 2);
    QCOMPARE(pdfseiten(dialog.datei), 3);
    // "Seite 1" at 2 cm, 3 cm from the drawable area's corner.
    const QString bbox = pdftext(dialog.datei, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                QStringLiteral("-l"), QStringLiteral("1")});
    // Captures xMin and yMin, in points, of the word "Seite" from the -bbox output.
    const QRegularExpression wort(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Seite<"));
    const QRegularExpressionMatch m = wort.match(bbox);
    QVERIFY2(m.hasMatch(), qPrintable(bbox));
    const QRectF flaeche = Printer().seitenlayout().paintRect(QPageLayout::Point);
    // Converts points to centimetres relative to the paint rectangle, for example 56.69 pt × 2.54
    // / 72 gives 2.0 cm.
    const double x = (m.captured(1).toDouble() - flaeche.left()) * 2.54 / 72;
    const double y = (m.captured(2).toDouble() - flaeche.top()) * 2.54 / 72;
    QVERIFY2(std::abs(x - 2) < 0.05 && std::abs(y - 3) < 0.1, qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
    // 842 × 595 points is an A4 sheet lying on its side, which matches orientation 2.
    QVERIFY(bbox.contains(QStringLiteral("<page width=\"842.000000\" height=\"595.000000\"")));
    Printer().setOrientation(1);
}

// The callback draws part of a page and then returns false; the job must report failure and leave
// no text in the output file.
void TstDruckauftrag::auftragBrichtAb()
{
    einstellungen.Druckvorschau = 0;
    const bool ergebnis = druckauftragausfuehren(haupt.get(), [](Druckauftrag &a) {
        textimrechteckausgeben(*a.ziel, QStringLiteral("halb"), 2, 10, 0, 3, 1, 0, 0);
        return false;
    });
    QVERIFY(!ergebnis);
    QVERIFY(!Printer().druckt());
    QCOMPARE(pdftext(dialog.datei).trimmed(), QString());
}

void TstDruckauftrag::druckerfehler()
{
    einstellungen.Druckvorschau = 0;
    // Points into a subfolder that does not exist, so the PDF cannot be written and printing
    // fails.
    dialog.datei = ordner.filePath(QStringLiteral("fehlt/kein.pdf"));
    // One entry, matching the single message box this failure should raise.
    meldungstest::starten({1});
    const bool ergebnis = druckauftragausfuehren(haupt.get(), [this](Druckauftrag &a) { return seitenzeichnen(a); });
    QVERIFY(!ergebnis);
    QVERIFY(!Printer().druckt());
    const QList<Meldung> meldungen = meldungstest::protokoll();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen.first().text.contains(QStringLiteral("kann nicht drucken")));
    QCOMPARE(meldungen.first().stil, 16);
}

QTEST_MAIN(TstDruckauftrag)
#include "tst_druckauftrag.moc"
