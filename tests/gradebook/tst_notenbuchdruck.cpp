// The grade lists and the hand-in list through the print protocol, read
// back from the PDF the printer writes (pdftotext -bbox): titles, column
// sets, page order with page numbers counting on, positions in centimetres;
// the preview's pages and its "Drucken"; the list that does not fit. With
// KESTRO_PDFORDNER set, the PDFs stay in that folder.
#include "core/globals.h"
#include "core/titeltexte.h"
#include "core/uhr.h"
#include "gradebook/abgabeliste.h"
#include "gradebook/abgabelistedruck.h"
#include "gradebook/notenliste.h"
#include "gradebook/notenlistedruck.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"
#include "tests/hilfen/buchdruckhilfe.h"
#include "tests/hilfen/pdfdialog.h"
#include "tests/hilfen/pdfwoerter.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Allowed distance, in both x and y, between a word's position read from the PDF and the position
// worked out from the layout's own measures.
constexpr double toleranz = 0.1; // cm

// Passes only when the word's x and y are both within toleranz of the expected values. On failure
// it reports the word's text with its actual and expected positions. The word expression is
// evaluated up to five times, so pass one without side effects or with the same result on every
// call.
#define QVERIFY_BEI(wort, sollx, solly)                                                                             \
    QVERIFY2(std::abs((wort).x - (sollx)) < toleranz && std::abs((wort).y - (solly)) < toleranz,                    \
             qPrintable(QStringLiteral("%1 at %2|%3, expected %4|%5")                                               \
                            .arg((wort).text)                                                                       \
                            .arg((wort).x)                                                                          \
                            .arg((wort).y)                                                                          \
                            .arg(double(sollx))                                                                     \
                            .arg(double(solly))))

// nf as the grade-book window fills it: heading row, six fixed columns,
// the averages in columns 2 to 5 and the grades from column 6 on.
void gitterfuellen(FlexGrid &nf, const Notenbuchdaten &nb, const Testgitter &texte)
{
    // One row per pupil plus the heading row in row 0.
    nf.setRows(nb.schuelerzahl + 1);
    // The six fixed columns come before the grade columns. With 24 grade columns, for example,
    // that gives 30 columns in all.
    nf.setCols(nb.aufbau.spaltenzahl + 6);
    nf.setFixedCols(6);
    const QStringList koepfe = {"Nr.", "Name", "Schr", "Münd", "Ges", "No"};
    // The first six headings come from koepfe. Column c ≥ 6 takes the heading of grade column c −
    // 6, so column 6 gets spalten[0].
    for (int c = 0; c < nf.Cols(); ++c)
        nf.setTextMatrix(0, c, c < 6 ? koepfe[c] : nb.aufbau.spalten[size_t(c - 6)].ueberschrift);
    for (int r = 0; r < nb.schuelerzahl; ++r) {
        // Pupil r goes in grid row r + 1, numbered from 1, with the name in column 1.
        nf.setTextMatrix(r + 1, 0, QString::number(r + 1));
        nf.setTextMatrix(r + 1, 1, nb.schueler[size_t(r)].name);
        // Every cell from column 2 on is looked up in texte by its (row, column) position in the
        // grid.
        for (int c = 2; c < nf.Cols(); ++c)
            nf.setTextMatrix(r + 1, c, texte.texte.value({r + 1, c}));
    }
}

// 45 pupils, 24 written and oral columns with long headings.
Notenbuchdaten grossesKlassenbuch()
{
    // The two-digit, zero-padded numbers (Kind01 to Kind45) keep the names distinct as whole
    // words, so "Kind1" is never a prefix of "Kind10".
    QStringList namen, spalten, noten;
    for (int r = 0; r < 45; ++r)
        namen << QStringLiteral("Kind%1").arg(r + 1, 2, 10, QChar(u'0'));
    // Columns 0–7 get the prefix "s2" (Probe01–Probe08), and columns 8–23 get "m1"
    // (Probe09–Probe24).
    for (int k = 0; k < 24; ++k)
        spalten << QStringLiteral("%1:Probe%2").arg(k < 8 ? "s2" : "m1").arg(k + 1, 2, 10, QChar(u'0'));
    // Each pupil's row is 24 equal entries "n " joined by '|', with n = r % 6 + 1 cycling through
    // 1 to 6. Pupil r = 7, for example, gets "2 |2 |…|2 ".
    for (int r = 0; r < 45; ++r)
        noten << QStringList(24, QStringLiteral("%1 ").arg(r % 6 + 1)).join(u'|');
    Notenbuchdaten nb = testbuch(namen, spalten, noten);
    nb.bezeichnung = QStringLiteral("7a (Mathematik)");
    nb.fach = QStringLiteral("Mathematik");
    nb.klassleiter = QStringLiteral("Huber");
    return nb;
}

} // namespace

// QtTest runs each private slot as a test function, with init before it and cleanup after it.
// initTestCase runs once before all of them.
class TstNotenbuchdruck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void klassenbuch();
    void kursbuch();
    void vorschauUndDrucken();
    void passtNicht_data();
    void passtNicht();
    void abgabeliste();
    void abgabelisteGanz_data();
    void abgabelisteGanz();

private:
    // Owner widget handed to every print call, created once in initTestCase.
    std::unique_ptr<Testrahmen> haupt;
    // Installed as the printer catalogue for all tests.
    Testkatalog katalog;
    // Installed as the printer dialog. datei is the PDF path the job writes to, and aufrufe counts
    // how often the dialog was opened.
    Pdfdialog dialog;
    // Default folder for the PDFs. QTemporaryDir deletes it when the test object is destroyed.
    QTemporaryDir ordner;
};

void TstNotenbuchdruck::initTestCase()
{
    // Every test writes its PDF into this folder, so there is no point going on without it.
    QVERIFY(ordner.isValid());
    haupt = std::make_unique<Testrahmen>();
    // Both hooks must be set before any print call, so that jobs use this test's catalogue and
    // dialog.
    druckerkatalogsetzen(&katalog);
    druckerdialogsetzen(&dialog);
    // Selects the printer by name once for the whole run; init does not reset it.
    Printer().setDeviceName(QStringLiteral("Laser"));
}

void TstNotenbuchdruck::init()
{
    // Each test checks its own count of dialog openings.
    dialog.aufrufe = 0;
    // KESTRO_PDFORDNER keeps the PDFs for a look.
    dialog.datei = qEnvironmentVariable("KESTRO_PDFORDNER", ordner.path()) + u'/'
                   + QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(".pdf");
    // A PDF left over from an earlier run would otherwise satisfy the QFile::exists and pdfwoerter
    // checks, or would break passtNicht's check that no file is written.
    QFile::remove(dialog.datei);
    // Resets the printer state a previous test may have left, so each test starts from the same
    // page setup.
    Printer().setAusgabedatei(QString());
    Printer().setOrientation(1);
    // Preview off, default font, 14 pt, margins 1.5 cm left and 1 cm top. The expected positions
    // below use L = 1.5 and O = 1, so these values and those constants must change together.
    einstellungen.Druckvorschau = 0;
    einstellungen.drucker.Font = QString();
    einstellungen.drucker.Size = 14;
    einstellungen.drucker.Links = 1.5f;
    einstellungen.drucker.Oben = 1;
    einstellungen.Name = QStringLiteral("Frau Keller");
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    // Sets the printer's own font size to match the settings, because the tests measure text with
    // Printer() and compare FontSize() after the job.
    Printer().setFontSize(14);
    // A fixed clock makes the dates and school years in the printed headers predictable.
    uhrsetzen([] { return QDateTime(QDate(2025, 10, 1), QTime(8, 0)); });
}

// Ends the message recording that passtNicht starts, after every test, so a failing test cannot
// leave it running.
void TstNotenbuchdruck::cleanup() { meldungstest::beenden(); }

// 45 pupils and 24 columns at 14 points: two pupil ranges, each split into
// column ranges; every page repeats the header and the fixed columns, and
// the page number counts on across both.
void TstNotenbuchdruck::klassenbuch()
{
    const Notenbuchdaten nb = grossesKlassenbuch();
    // Each pupil's columns 2 to 5 get the texts 2,50, 3,00, 2,67 and 3.
    Testgitter texte(nb, QStringList(45, QStringLiteral("2,50|3,00|2,67|3")));
    FlexGrid nf;
    gitterfuellen(nf, nb, texte);
    // The final 1 prints with the average columns; kursbuch passes 0 for the list without them.
    notenlistedrucken(haupt.get(), nb, nf, 1);
    QCOMPARE(dialog.aufrufe, 1);
    QVERIFY(QFile::exists(dialog.datei));

    // The plan, measured as the job measured it.
    Druckerziel &p = Printer();
    // The measures and plan are computed again with the same printer and font, so the expected
    // positions come out exactly as the job laid them out. true matches the 1 passed to
    // notenlistedrucken.
    const Notenlistenmasse m = notenlistevermessen(p, nb, texte.text(), true);
    const auto plan = notenlisteplanen(m, 45, 1.5f, 1, p.ScaleWidth(), p.ScaleHeight());
    // Two pupil ranges, each split into at least two column ranges, means at least four pages.
    QVERIFY(plan && plan->size() >= 4);
    // The first page ends before the last pupil (index 44), so the pupils do split over more than
    // one range.
    QVERIFY((*plan)[0].letzterSchueler < 44);

    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    const float L = 1.5f, O = 1;
    // Top of the table: the heading row starts right below the page header.
    const float top = O + m.kopfhoehe;
    int letzteSeite = 0;
    // The highest page number among the PDF's words gives the printed page count.
    for (const Pdfwort &x : w)
        letzteSeite = std::max(letzteSeite, x.seite);
    // One printed page for each planned page, neither more nor less.
    QCOMPARE(letzteSeite, int(plan->size()));
    for (int s = 1; s <= letzteSeite; ++s) {
        const Notenlistenseite &seite = (*plan)[size_t(s - 1)];
        const QStringList t = pdfseitentext(w, s);
        QVERIFY(t.contains(QStringLiteral("Notenliste")));
        QVERIFY(t.contains(QStringLiteral("Klassleiter:")));
        for (const char *kopf : {"Nr.", "Name:", "Schr.", "Münd.", "Ges.", "No"})
            QVERIFY2(t.contains(QString::fromUtf8(kopf)), kopf);
        // "Seite:" and its number end 0.5 cm before the page's width.
        const QString nummer = QStringLiteral("Seite: %1").arg(s);
        // The whole "Seite: n" is right-aligned, so its first word starts at the page width minus
        // 0.5 cm minus the width of the full text. The text is wider on pages 10 and up.
        QVERIFY_BEI(pdfwort(w, s, QStringLiteral("Seite:")), p.ScaleWidth() - 0.5f - p.TextWidth(nummer),
                    O + 2.4f * m.zeilenhoehe);
        // The number follows "Seite:" as the next word. It keeps counting on into the second pupil
        // range instead of starting again at 1.
        const qsizetype seitenwort = t.indexOf(QStringLiteral("Seite:"));
        QVERIFY(seitenwort >= 0 && t.value(seitenwort + 1) == QString::number(s));
        // The page's first grade column right after the fixed columns, the
        // first pupil of the range in the first row.
        const QString kopf = nb.aufbau.spalten[size_t(seite.ersteSpalte)].ueberschrift;
        // Headings are centred in their column. The page's first grade column starts right after
        // the fixed columns' total width.
        QVERIFY_BEI(pdfwort(w, s, kopf), L + m.fest() + (m.spalten[size_t(seite.ersteSpalte)] - p.TextWidth(kopf)) / 2,
                    top);
        const QString name = nb.schueler[size_t(seite.ersterSchueler)].name;
        // Names start 5% of the name column's width past the end of the number column.
        QVERIFY_BEI(pdfwort(w, s, name), L + m.nr + 0.05f * m.name, top + m.zeilenhoehe);
        // The column after the page's last one must not leak onto this page.
        if (seite.letzteSpalte < 23)
            QVERIFY(!t.contains(nb.aufbau.spalten[size_t(seite.letzteSpalte + 1)].ueberschrift));
    }
    // Pages go through the columns first, then to the next pupils.
    QCOMPARE((*plan)[1].ersterSchueler, 0);
    QVERIFY((*plan)[1].ersteSpalte > 0);
    // The title starts at the top-left margin corner.
    const Pdfwort titel = pdfwort(w, 1, QStringLiteral("Notenliste"));
    QVERIFY_BEI(titel, L, O);
    QVERIFY_BEI(pdfwort(w, 1, QStringLiteral("Nr.")), L + (m.nr - p.TextWidth(QStringLiteral("Nr."))) / 2, top);
    QVERIFY_BEI(pdfwort(w, 1, QStringLiteral("Fach:")), L, O + 2.4f * m.zeilenhoehe);
    // The job leaves the printer's font size as it found it.
    QCOMPARE(p.FontSize(), 14.f);
}

// A course book: three result columns, no "No"; the teacher and the term.
void TstNotenbuchdruck::kursbuch()
{
    // Two pupils with one written and one oral column, so everything fits on one page.
    Notenbuchdaten nb = testbuch({QStringLiteral("Eva"), QStringLiteral("Finn")},
                                 {QStringLiteral("s1:Klausur"), QStringLiteral("m1:Referat")},
                                 {QStringLiteral("11|09"), QStringLiteral("05|06")});
    nb.kurs = true;
    nb.abschnitt = 4;
    nb.kursart = QStringLiteral("Kurs");
    nb.bezeichnung = QStringLiteral("Q11 (Physik)");
    nb.fach = QStringLiteral("Physik");
    // The "X" in column 5 sits where a class book has its "No" column, and it must not print for a
    // course.
    Testgitter texte(nb, {QStringLiteral("11|09,00|10|X"), QStringLiteral("05|06,00|06|X")});
    FlexGrid nf;
    gitterfuellen(nf, nb, texte);
    notenlistedrucken(haupt.get(), nb, nf, 1);
    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    const QStringList t = pdfseitentext(w, 1);
    // A course this small must fit on a single page.
    QVERIFY(!pdfseitentext(w, 1).isEmpty() && pdfseitentext(w, 2).isEmpty());
    for (const char *da : {"Schr.", "Münd.", "Ges.", "Kursleiter:", "Keller", "Q11/1", "Klausur", "Referat", "09,00"})
        QVERIFY2(t.contains(QString::fromUtf8(da)), da);
    QVERIFY(!t.contains(QStringLiteral("No")));
    QVERIFY(!t.contains(QStringLiteral("X")));

    // Without averages the grade columns follow the names.
    QFile::remove(dialog.datei);
    notenlistedrucken(haupt.get(), nb, nf, 0);
    const QList<Pdfwort> ohne = pdfwoerter(dialog.datei);
    const QStringList t0 = pdfseitentext(ohne, 1);
    QVERIFY(t0.contains(QStringLiteral("Durchschnittsnoten")));
    QVERIFY(!t0.contains(QStringLiteral("Schr.")) && !t0.contains(QStringLiteral("09,00")));
    // false matches printing without averages: the measures have no average columns.
    const Notenlistenmasse m = notenlistevermessen(Printer(), nb, texte.text(), false);
    // With no average columns in between, the first grade heading is centred in the column that
    // follows number and name.
    QVERIFY_BEI(pdfwort(ohne, 1, QStringLiteral("Klausur")),
                1.5f + m.nr + m.name + (m.spalten[0] - Printer().TextWidth(QStringLiteral("Klausur"))) / 2,
                1 + m.kopfhoehe);
}

// With the preview on, the pages go to the preview first; "Drucken" runs
// the job again on the printer, after the printer dialog, with as many pages.
void TstNotenbuchdruck::vorschauUndDrucken()
{
    // Turns the preview on for this test only; init turns it off again.
    einstellungen.Druckvorschau = 1;
    const Notenbuchdaten nb = grossesKlassenbuch();
    Testgitter texte(nb, QStringList(45, QStringLiteral("2,50|3,00|2,67|3")));
    FlexGrid nf;
    gitterfuellen(nf, nb, texte);
    int vorschauseiten = 0;
    QStringList ersteSeite;
    // The zero timer fires once the preview's modal event loop is running, inside
    // notenlistedrucken, so the references it captures are still alive. A failing QVERIFY or
    // QCOMPARE here returns only from the lambda, but it still fails the test.
    QTimer::singleShot(0, this, [&] {
        auto *v = qobject_cast<Druckvorschau *>(QApplication::activeModalWidget());
        QVERIFY(v);
        // Number of pages the preview holds.
        vorschauseiten = v->Seite.Count();
        // Collects the text commands drawn on the first preview page.
        for (const Zeichenbefehl &b : v->Seite(0)->befehle())
            if (b.art == Zeichenbefehl::Text)
                ersteSeite << b.text;
        QCOMPARE(v->text1->text(), QStringLiteral("1"));
        // Clicking Drucken closes the preview and sends the job to the printer.
        v->Drucken->click();
    });
    notenlistedrucken(haupt.get(), nb, nf, 1);
    QVERIFY(vorschauseiten >= 4);
    QVERIFY(ersteSeite.contains(QStringLiteral("Notenliste für 7a")));
    QVERIFY(ersteSeite.contains(QStringLiteral("Seite: 1")));
    // The printer dialog opens once, for the printing after Drucken; showing the preview does not
    // open it.
    QCOMPARE(dialog.aufrufe, 1);
    int seiten = 0;
    for (const Pdfwort &x : pdfwoerter(dialog.datei))
        seiten = std::max(seiten, x.seite);
    // The printer gets exactly as many pages as the preview showed.
    QCOMPARE(seiten, vorschauseiten);
}

void TstNotenbuchdruck::passtNicht_data()
{
    QTest::addColumn<float>("links");
    QTest::addColumn<float>("oben");
    QTest::addColumn<int>("vorschau");
    // A 12 cm left margin leaves no room for a column, and a 14 cm top margin leaves no room for a
    // row. Each case is tried with the preview off and on.
    QTest::newRow("keine Spalte, Drucker") << 12.f << 1.f << 0;
    QTest::newRow("keine Spalte, Vorschau") << 12.f << 1.f << 1;
    QTest::newRow("keine Zeile, Drucker") << 1.f << 14.f << 0;
    QTest::newRow("keine Zeile, Vorschau") << 1.f << 14.f << 1;
}

// A list that does not fit says so once and prints nothing; the preview is
// not shown.
void TstNotenbuchdruck::passtNicht()
{
    QFETCH(float, links);
    QFETCH(float, oben);
    QFETCH(int, vorschau);
    einstellungen.drucker.Links = links;
    einstellungen.drucker.Oben = oben;
    einstellungen.Druckvorschau = quint8(vorschau);
    const Notenbuchdaten nb = grossesKlassenbuch();
    Testgitter texte(nb, QStringList(45, QStringLiteral("2,50|3,00|2,67|3")));
    FlexGrid nf;
    gitterfuellen(nf, nb, texte);
    bool vorschauGezeigt = false;
    // If a preview does appear, it is noted and closed with Abbruch, so the test fails instead of
    // waiting on a modal window.
    QTimer::singleShot(0, this, [&] {
        if (auto *v = qobject_cast<Druckvorschau *>(QApplication::activeModalWidget())) {
            vorschauGezeigt = true;
            v->Abbruch->click();
        }
    });
    // Starts recording messages, handing {1} to meldungstest.
    meldungstest::starten({1});
    notenlistedrucken(haupt.get(), nb, nf, 1);
    QVERIFY(!vorschauGezeigt);
    const QList<Meldung> meldungen = meldungstest::protokoll();
    // Exactly one message, even with the preview on.
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(meldungen[0].text, QStringLiteral("Notenliste kann nicht gedruckt werden!\r\n"
                                               "Bitte kleinere Schrift oder Querformat wählen !!!"));
    QCOMPARE(meldungen[0].titel, QStringLiteral("Hinweis"));
    QCOMPARE(meldungen[0].stil, -16);
    // The job must stop before the printer dialog writes a file.
    QVERIFY(!QFile::exists(dialog.datei));
    QVERIFY(!Printer().druckt());
}

// The hand-in list of a "Kurs" of 45 on one A4 page: the school year from
// the date, rows lower than 0.8 cm, "mdl." with its whole points.
void TstNotenbuchdruck::abgabeliste()
{
    QStringList namen;
    for (int r = 0; r < 45; ++r)
        namen << QStringLiteral("Kollegiat%1").arg(r + 1);
    // No grades are given; the grid texts below supply the printed values.
    Notenbuchdaten nb = testbuch(namen, {QStringLiteral("s2:Klausur"), QStringLiteral("m1:Referat")});
    nb.kurs = true;
    nb.kursart = QStringLiteral("Kurs");
    nb.abschnitt = 4;
    nb.jahrgang = QStringLiteral("2025");
    nb.fach = QStringLiteral("Physik");
    nb.bezeichnung = QStringLiteral("Q11ph1 (Physik)");
    // Each pupil gets the texts 08, 07,80 and 08 in grid columns 2, 3 and 4.
    Testgitter texte(nb, QStringList(45, QStringLiteral("08|07,80|08")));
    FlexGrid nf;
    gitterfuellen(nf, nb, texte);
    // On 2 March 2026 the school year is 2025/26, which is checked below.
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 2), QTime(8, 0)); });
    // Small enough for a line of text to fit the lowered rows.
    einstellungen.drucker.Size = 10;
    Printer().setFontSize(10);
    abgabelistedrucken(haupt.get(), nb, nf);
    QCOMPARE(dialog.aufrufe, 1);

    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    QVERIFY(pdfseitentext(w, 2).isEmpty());
    const QStringList t = pdfseitentext(w, 1);
    for (const char *da : {"Gymnasium", "2025/26", "02.03.2026", "Q11/1", "Jahrgang:", "Kurs:", "Q11ph1", "schr.",
                           "mdl.", "Ges.", "Bem.", "Unterschrift", "Kursleiters"})
        QVERIFY2(t.contains(QString::fromUtf8(da)), da);
    // The 07,80 in column 3 prints once for each pupil. The 45 copies of "07" are that same value
    // cut to whole points, under "mdl.".
    QCOMPARE(t.count(QStringLiteral("07,80")), 45);
    QCOMPARE(t.count(QStringLiteral("07")), 45);

    Druckerziel &p = Printer();
    // The row height follows from the pupil count and the printable height, and it must fall below
    // 0.8 cm for 45 rows to fit.
    const float zh = abgabezeilenhoehe(45, p.ScaleHeight());
    QVERIFY(zh < 0.8f);
    const float L = 1.5f, y0 = 1.2f;
    QVERIFY_BEI(pdfwort(w, 1, QStringLiteral("Gymnasium")), L, y0);
    // "Schuljahr: 2025/26" ends at 19 cm, so its first word starts at 19 minus the width of the
    // whole text.
    QVERIFY_BEI(pdfwort(w, 1, QStringLiteral("Schuljahr:")), 19 - p.TextWidth(QStringLiteral("Schuljahr: 2025/26")), y0);
    // Rows in the middle of their height.
    const float mitte = (zh - 1.1f * p.TextHeight(QStringLiteral("Mg"))) / 2;
    // Rows 0 to 3 hold the list's headings, so pupil 1 sits in row 4 and pupil 45 in row 48. The
    // name column starts 1.7 cm past the margin.
    QVERIFY_BEI(pdfwort(w, 1, QStringLiteral("Kollegiat1")), L + 1.7f, y0 + 4 * zh + mitte);
    QVERIFY_BEI(pdfwort(w, 1, QStringLiteral("Kollegiat45")), L + 1.7f, y0 + 48 * zh + mitte);
    // "schr." is in heading row 3, centred in a 2 cm column that starts 10 cm past the margin.
    QVERIFY_BEI(pdfwort(w, 1, QStringLiteral("schr.")), L + 10 + (2 - p.TextWidth(QStringLiteral("schr."))) / 2,
                y0 + 3 * zh + mitte);
}

void TstNotenbuchdruck::abgabelisteGanz_data()
{
    QTest::addColumn<QString>("kursart");
    QTest::addColumn<int>("abschnitt");
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<float>("groesse");
    for (const char *schrift : {"DejaVu Sans", "Arial"}) {
        // Arial is printed at 10 pt and DejaVu Sans at 11 pt.
        const float groesse = schrift == QByteArrayView("Arial") ? 10 : 11;
        QTest::addRow("Kurs %s", schrift) << "Kurs" << 4 << schrift << groesse;
        QTest::addRow("Leistungskurs %s", schrift) << "Leistungskurs" << 4 << schrift << groesse;
        // This kind of course is the only one tested with section 0; the others use 4.
        QTest::addRow("GK mit Kurzarbeit %s", schrift) << "GK mit Kurzarbeit" << 0 << schrift << groesse;
    }
}

// In a printer font wider than the list was laid out for, every text of the
// hand-in list prints whole, the signature and the teacher's name within
// their 5 cm below the line: a text too wide for its box gets smaller
// instead of losing its end.
void TstNotenbuchdruck::abgabelisteGanz()
{
    QFETCH(QString, kursart);
    QFETCH(int, abschnitt);
    QFETCH(QString, schrift);
    QFETCH(float, groesse);
    QStringList namen, noten;
    for (int r = 0; r < 3; ++r) {
        namen << QStringLiteral("Kollegiat%1").arg(r + 1);
        noten << QStringLiteral("11|13");
    }
    Notenbuchdaten nb = testbuch(namen, {QStringLiteral("s2:Klausur"), QStringLiteral("s2:Kurzarbeit")}, noten);
    nb.kurs = true;
    nb.kursart = kursart;
    nb.abschnitt = quint8(abschnitt);
    nb.jahrgang = QStringLiteral("2025");
    nb.fach = QStringLiteral("Physik");
    nb.bezeichnung = QStringLiteral("Q11ph1 (Physik)");
    Testgitter texte(nb, QStringList(3, QStringLiteral("08|07,80|08")));
    FlexGrid nf;
    gitterfuellen(nf, nb, texte);
    uhrsetzen([] { return QDateTime(QDate(2026, 3, 2), QTime(8, 0)); });
    // A long name, to test that it fits its 5 cm box below the signature line.
    einstellungen.Name = QStringLiteral("StRin Dr. Oberhuber-Schmid");
    einstellungen.drucker.Font = schrift;
    einstellungen.drucker.Size = groesse;
    // The printer font is set as well as the settings, so the job's measures and its output use
    // the same font.
    Printer().setFontName(schrift);
    Printer().setFontSize(groesse);
    abgabelistedrucken(haupt.get(), nb, nf);
    QCOMPARE(dialog.aufrufe, 1);

    // Every text the list must print in full. Header texts are built with the same helpers the
    // list uses, so the test follows their wording.
    QStringList soll{einstellungen.Schule,
                     schuljahrtext(QDate(2026, 3, 2)),
                     QStringLiteral("02.03.2026"),
                     QStringLiteral("Ausbildungsabschnitt: ") + abschnittbenennen(nb.abschnitt),
                     QStringLiteral("Jahrgang: 2025"),
                     kursart + QStringLiteral(" Physik"),
                     QStringLiteral("Leiter: ") + einstellungen.Name,
                     QStringLiteral("Kurs: ") + buchtitel(nb.bezeichnung),
                     QStringLiteral("LNr."),
                     QStringLiteral("Kollegiat"),
                     QStringLiteral("Unterschrift des Kursleiters"),
                     QStringLiteral("( ") + einstellungen.Name + QStringLiteral(" )")};
    for (const QString &kopf : abgabekoepfe(nb))
        soll << kopf;
    // For each pupil, the number, the name and that pupil's values as the list would print them.
    const Gittertext gitter = texte.text();
    for (int r = 0; r < 3; ++r) {
        soll << QString::number(r + 1) << namen[r];
        for (const QString &wert : abgabewerte(nb, gitter, r))
            soll << wert;
    }
    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    QStringList uebrig = pdfseitentext(w, 1);
    QStringList fehlt;
    // Each expected word is removed from the page's words once, so a word printed once cannot
    // satisfy two expectations. A text cut short or left out shows up in fehlt.
    for (const QString &text : std::as_const(soll))
        for (const QString &wort : text.split(u' ', Qt::SkipEmptyParts))
            if (!uebrig.removeOne(wort))
                fehlt << wort;
    // On failure this shows the missing words and, after the bar, the whole first page's words.
    QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(u' ') + QStringLiteral(" | ") + pdfseitentext(w, 1).join(u' ')));

    const float L = einstellungen.drucker.Links;
    for (const char *wort : {"Unterschrift", "Kursleiters", "StRin", "Oberhuber-Schmid"}) {
        Pdfwort u; // the lowest: the name stands in the header, too
        for (const Pdfwort &v : w)
            if (v.text == QString::fromUtf8(wort) && v.y > u.y)
                u = v;
        // The word must lie wholly between 13 and 18 cm past the left margin: the 5 cm box below
        // the signature line.
        QVERIFY2(u.x > L + 13 - toleranz && u.x2 < L + 18 + toleranz,
                 qPrintable(QStringLiteral("%1 from %2 to %3").arg(u.text).arg(u.x).arg(u.x2)));
    }
    // The job must restore the font size it may have shrunk to fit the texts.
    QCOMPARE(Printer().FontSize(), groesse);
}

// Creates the application object the widgets need and runs every test slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstNotenbuchdruck)
#include "tst_notenbuchdruck.moc"
