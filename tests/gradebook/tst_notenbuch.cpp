// The grade-book window: opening a book, its grid and styles, activation,
// size, the close question, the background window and the mouse wheel.
#include "core/dienste.h"
#include "core/globals.h"
#include "core/inidatei.h"
#include "core/notenbuchdatei.h"
#include "core/olefarbe.h"
#include "core/programmordner.h"
#include "core/twips.h"
#include "gradebook/anmelden.h"
#include "gradebook/bearbeitungsfeld.h"
#include "gradebook/nb_popup.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchmenue.h"
#include "gradebook/notenbuchstatistik.h"
#include "gradebook/schuelername.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/hilfe.h"
#include "platform/formliste.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/beimdialog.h"
#include "tests/hilfen/boxenstapel.h"
#include "tests/hilfen/pdfdialog.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include "tests/hilfen/stilhilfe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {

// Fixture books copied into the data folder by init: a class book and a course book.
const QString klassenbuch = QStringLiteral("7a-Mathematik.dat");
const QString kursbuch = QStringLiteral("Q11ph1-Physik.dat");

// 45 pupils by 50 grade columns, every kind, weight and grade form.
Notenbuchdaten vollesBuch()
{
    // Every pupil row and every grade column up to hoechstSchueler and hoechstNotenspalten is
    // filled, so the grid reaches its largest size.
    Notenbuchdaten nb;
    nb.bezeichnung = QStringLiteral("10c");
    nb.fach = QStringLiteral("Deutsch");
    nb.kursart = QStringLiteral("Klasse");
    nb.klassleiter = QStringLiteral("Frau Huber");
    nb.schuelerzahl = hoechstSchueler;
    nb.fensterbreite = 9000;
    nb.fensterhoehe = 6000;
    nb.aufbau.spaltenzahl = hoechstNotenspalten;
    nb.aufbau.berechnung = 2;
    // Eight grade strings cycled by (r + k) % 8, so neighbouring cells differ. One entry is the
    // empty grade "  ".
    static const char *noten[] = {"1 ", "2-", "+3", "4 ", "5 ", "6 ", "  ", "3-"};
    for (int k = 0; k < hoechstNotenspalten; ++k) {
        Notenspalte &s = nb.aufbau.spalten[size_t(k)];
        // Columns 0, 3, 6 … get kind 2 with headings "SA 1", "SA 2" …. The rest get kind 1 with
        // "Ex k+1". Weights cycle 1 to 6.
        s.art = k % 3 == 0 ? 2 : 1;
        s.gewicht = quint8(k % 6 + 1);
        s.ueberschrift = s.art == 2 ? QStringLiteral("SA %1").arg(k / 3 + 1) : QStringLiteral("Ex %1").arg(k + 1);
    }
    for (int r = 0; r < hoechstSchueler; ++r) {
        Schuelerzeile &z = nb.schueler[size_t(r)];
        // Numbers are zero-padded to two digits, e.g. "Schüler 07, Vorname".
        z.name = QStringLiteral("Schüler %1, Vorname").arg(r + 1, 2, 10, QLatin1Char('0'));
        // Keys start at 100000, one per pupil.
        z.schluessel = 100000 + r;
        for (int k = 0; k < hoechstNotenspalten; ++k) {
            z.zellen[size_t(k)].note = QString::fromLatin1(noten[(r + k) % 8]);
            // A portal mark falls on every cell where (r + k) is a multiple of 11.
            z.zellen[size_t(k)].portalmarke = (r + k) % 11 == 0;
        }
    }
    return nb;
}

// Builds a wheel event at the local point (5, 5), with its global point mapped through the target.
// It carries an angle delta and an optional pixel delta, with no buttons or modifiers, no scroll
// phase and no inversion.
QWheelEvent radereignis(QWidget *ziel, QPoint winkel, QPoint pixel = {})
{
    const QPointF punkt(5, 5);
    return QWheelEvent(punkt, ziel->mapToGlobal(punkt), pixel, winkel, Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

// Records the wheel events that reach a widget.
class Radzaehler : public QObject {
public:
    int anzahl = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only counts; returning false lets the wheel event go on to the watched object.
        if (e->type() == QEvent::Wheel)
            ++anzahl;
        return false;
    }
};

} // namespace

// Each test gets a fresh temporary folder and main frame from init, torn down again in cleanup.
class TstNotenbuch : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;
    // Printer catalogue installed through druckerkatalogsetzen for the whole test.
    Testkatalog katalog;
    // Print dialog installed in init. It writes into druck.pdf in the temporary folder and counts
    // its calls.
    Pdfdialog druckdialog;

    // Ends in a slash, so pfad can simply append a file name.
    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }
    QString pfad(const QString &datei) const { return daten() + datei; }

    Notenbuch *oeffnen(const QString &datei)
    {
        // The window reads the path to open from the main frame's Tag. The oeffnen test shows Tag
        // empty afterwards, so it is set before each call.
        haupt->Tag = pfad(datei);
        return Notenbuch::erzeugen();
    }
    QByteArray inhalt(const QString &datei) const
    {
        QFile f(pfad(datei));
        // A missing or unreadable file gives an empty array, so before-and-after comparisons still
        // run.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QList<Notenbuch *> offeneBuecher() const
    {
        QList<Notenbuch *> liste;
        for (QWidget *w : formliste::fenster())
            if (auto *nb = qobject_cast<Notenbuch *>(w))
                liste << nb;
        return liste;
    }
    // Runs pending deleteLater calls, so closed windows really go away and QPointers to them
    // become null.
    static void aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The book windows go before the main window, so that it sees them go while it is whole.
    void hauptEntfernen()
    {
        // Deletions posted earlier are carried out before the book windows are deleted, and those
        // posted during the teardown of the frame afterwards.
        aufraeumen();
        if (haupt)
            qDeleteAll(haupt->bereich->subWindowList());
        haupt.reset();
        aufraeumen();
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        // Points the program folder at the temporary folder before anything reads settings or
        // files.
        programmordnerSetzen(ordner->path());
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        for (const QString &datei : {QStringLiteral("7a-Mathematik.dat"), QStringLiteral("7a-Mathematik.ueb"),
                                     QStringLiteral("Q11ph1-Physik.dat"), QStringLiteral("Q11ph1-Physik.ueb"),
                                     QStringLiteral("gekuerzt.dat")})
            QVERIFY(QFile::copy(QStringLiteral(KESTRO_FIXTURES "/buchdateien/") + datei, pfad(datei)));
        // The copies get owner read and write permission, so the books can be saved over them.
        for (const QString &datei : QDir(daten()).entryList(QDir::Files))
            QFile(pfad(datei)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Global program state is reset first, so the settings set next are not overwritten.
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        // Font size 8, checked for the window and the grid in oeffnen.
        einstellungen.NBuchSchriftgr = 8;
        einstellungen.Name = QStringLiteral("Herr Lehrer");
        teststileSetzen();
        standarddrucker = QStringLiteral("Laser");
        // Printing goes through the test catalogue and the PDF dialog instead of a real printer.
        druckerkatalogsetzen(&katalog);
        druckdialog.datei = ordner->filePath(QStringLiteral("druck.pdf"));
        druckerdialogsetzen(&druckdialog);
        // Message boxes are answered from a list, empty here. Tests that expect a box start it
        // again with their answers.
        meldungstest::starten({});
        klangtest::starten();
        // A shown frame of 1000 by 700 gives the MDI area a real viewport, which the placement
        // checks rely on.
        haupt = std::make_unique<Testrahmen>();
        haupt->resize(1000, 700);
        haupt->show();
    }
    void cleanup()
    {
        // The windows and the frame go first. Message recording stops and the print dialog is
        // removed after that, and the folder is deleted last.
        hauptEntfernen();
        meldungstest::beenden();
        druckerdialogsetzen(nullptr);
        ordner.reset();
    }

    void oeffnen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("koepfe");
        QTest::addColumn<QList<int>>("schluessel");
        QTest::addColumn<QStringList>("ersteZeile");
        QTest::addColumn<int>("breiteNo");
        QTest::addColumn<QStringList>("panels"); // 1, 2, 7
        // The class book's "No" column is 500 twips wide and the course book's is 0. The course
        // book has four grade columns, the class book two.
        QTest::newRow("Klassenbuch")
            << klassenbuch << "Notenbuch: 7a (Mathematik)"
            << QStringList{"Nr.", "Name", "Schr", "Münd", "Ges", "No", "Schulaufgabe 1", "Ex 1"}
            << QList<int>{6370, 7455, 8844} << QStringList{"1", "Müller, Jörg", "2 ", "3-"} << 500
            << QStringList{"Klasse", "Klassl: Frau Huber", "schr/münd 1 : 1"};
        QTest::newRow("Kursbuch") << kursbuch << "Notenbuch: Q11ph1 (Physik)"
                                  << QStringList{"Nr.", "Name", "Schr", "Münd", "Ges", "No", "Klausur", "Rf 1", "M",
                                                 "Rechenschaftsablage"}
                                  << QList<int>{1001, 1002, 1003}
                                  << QStringList{"1", "Adler, Anna", "12", "3 ", "  ", "15"} << 0
                                  << QStringList{"Kurs", "Kursl: Herr Lehrer", "Kurs-Berechnung"};
    }
    void oeffnen()
    {
        QFETCH(QString, datei);
        QFETCH(QString, titel);
        QFETCH(QStringList, koepfe);
        QFETCH(QList<int>, schluessel);
        QFETCH(QStringList, ersteZeile);
        QFETCH(int, breiteNo);
        QFETCH(QStringList, panels);
        // The advertising window is shown first, so its hiding on opening can be checked.
        haupt->werbungzeigen();
        Notenbuch *nb = oeffnen(datei);
        QVERIFY(nb);
        QVERIFY(meldungstest::protokoll().isEmpty());
        QCOMPARE(nb->windowTitle(), titel);
        QCOMPARE(nb->Tag, pfad(datei));
        QVERIFY(haupt->Tag.isEmpty());
        QVERIFY(!nb->geaendert && !nb->beschaedigt());
        QVERIFY(haupt->werbungfenster()->isHidden());
        QCOMPARE(formliste::finden(QStringLiteral("Notenbuch"), pfad(datei)), nb);

        FlexGrid *nf = nb->nf;
        // One heading row plus one row per pupil, with the pupil keys in RowData. Six fixed
        // columns hold number, name and the four averages Schr, Münd, Ges and No.
        QCOMPARE(nf->Rows(), schluessel.size() + 1);
        QCOMPARE(nf->Cols(), koepfe.size());
        QCOMPARE(nf->FixedRows(), 1);
        QCOMPARE(nf->FixedCols(), 6);
        QStringList gelesen;
        for (int c = 0; c < nf->Cols(); ++c)
            gelesen << nf->TextMatrix(0, c);
        QCOMPARE(gelesen, koepfe);
        QList<int> keys;
        for (int r = 1; r < nf->Rows(); ++r)
            keys << nf->RowData(r);
        QCOMPARE(keys, schluessel);
        QStringList zeile;
        for (int c : {0, 1})
            zeile << nf->TextMatrix(1, c);
        // The first row is checked in columns 0 and 1 and then from the first grade column, 6,
        // onward, skipping the averages.
        for (int c = 6; c < nf->Cols(); ++c)
            zeile << nf->TextMatrix(1, c);
        QCOMPARE(zeile, ersteZeile);

        const QFontMetrics fm(nb->font());
        // Expected widths come from the window font's pixel advance converted to twips and
        // rounded. The characters around each heading ("1Schr1", "Nr.m") add padding.
        const auto breite = [&](const QString &t) { return qRound(pixelZuTwips(fm.horizontalAdvance(t))); };
        QCOMPARE(nf->ColWidth(0), breite(QStringLiteral("Nr.m")));
        // The name column has a fixed 2200 twips and each grade column 400.
        QCOMPARE(nf->ColWidth(1), 2200);
        QCOMPARE(nf->ColWidth(2), breite(QStringLiteral("1Schr1")));
        QCOMPARE(nf->ColWidth(3), breite(QStringLiteral("1Münd1")));
        QCOMPARE(nf->ColWidth(4), breite(QStringLiteral("1Ges1")));
        QCOMPARE(nf->ColWidth(5), breiteNo);
        for (int c = 6; c < nf->Cols(); ++c)
            QCOMPARE(nf->ColWidth(c), 400);
        for (int c = 0; c < nf->Cols(); ++c) {
            // Only the name column is left-aligned, and the same alignment holds for fixed and
            // scrolling cells.
            const int ausrichtung = c == 1 ? FlexGrid::LinksMitte : FlexGrid::Mitte;
            QCOMPARE(nf->ColAlignment(c), ausrichtung);
            QCOMPARE(nf->ColAlignmentFixed(c), ausrichtung);
        }
        QCOMPARE(nb->font().pointSize(), 8);
        QCOMPARE(nf->font().pointSize(), 8);

        QCOMPARE(nb->Panel(1)->text(), panels[0]);
        QCOMPARE(nb->Panel(2)->text(), panels[1]);
        QCOMPARE(nb->Panel(7)->text(), panels[2]);
        QCOMPARE(nb->Panel(6)->toolTip(), QStringLiteral("Eingaberichtung"));
        // Activation puts the cursor on the first grade of the first pupil.
        QCOMPARE(nf->Row(), 1);
        QCOMPARE(nf->Col(), 6);
    }

    // Kind, poor grade and portal mark of each grade cell, and the weight
    // styles of the headings, as the files hold them.
    void zellstile_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("stil"); // -1: the fixed-cell colour of a weight-1 heading
        QTest::addColumn<bool>("marke");
        QTest::newRow("Klasse schriftlich 2") << klassenbuch << 1 << 6 << 0 << false;
        QTest::newRow("Klasse mündlich 3- markiert") << klassenbuch << 1 << 7 << 1 << true;
        QTest::newRow("Klasse schriftlich leer") << klassenbuch << 2 << 6 << 0 << false;
        QTest::newRow("Klasse mündlich +1") << klassenbuch << 2 << 7 << 1 << false;
        QTest::newRow("Klasse schriftlich 6 markiert") << klassenbuch << 3 << 6 << 2 << true;
        QTest::newRow("Klasse mündlich leer") << klassenbuch << 3 << 7 << 1 << false;
        QTest::newRow("Klasse Kopf Gewicht 2") << klassenbuch << 0 << 6 << 9 << false;
        QTest::newRow("Klasse Kopf Gewicht 1") << klassenbuch << 0 << 7 << -1 << false;
        QTest::newRow("Kurs schriftlich 12") << kursbuch << 1 << 6 << 0 << false;
        QTest::newRow("Kurs mündlich 3") << kursbuch << 1 << 7 << 5 << false;
        QTest::newRow("Kurs mündlich leer") << kursbuch << 1 << 8 << 1 << false;
        QTest::newRow("Kurs mündlich 15 markiert") << kursbuch << 1 << 9 << 1 << true;
        QTest::newRow("Kurs schriftlich 3") << kursbuch << 2 << 6 << 2 << false;
        QTest::newRow("Kurs mündlich 4") << kursbuch << 2 << 7 << 1 << false;
        QTest::newRow("Kurs mündlich 0") << kursbuch << 2 << 8 << 5 << false;
        QTest::newRow("Kurs schriftlich leer") << kursbuch << 3 << 6 << 0 << false;
        QTest::newRow("Kurs Kopf Gewicht 3") << kursbuch << 0 << 8 << 10 << false;
        QTest::newRow("Kurs Kopf Gewicht 6") << kursbuch << 0 << 9 << 13 << false;
    }
    void zellstile()
    {
        QFETCH(QString, datei);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(int, stil);
        QFETCH(bool, marke);
        Notenbuch *nb = oeffnen(datei);
        // A negative style means comparing against the fixed background colour instead of a style
        // index.
        if (stil < 0)
            QCOMPARE(nb->nf->CellBackColor(zeile, spalte), nb->nf->BackColorFixed());
        else
            QCOMPARE(stilDerZelle(*nb->nf, zeile, spalte), stil);
        // A picture is present only on marked cells, and it is the window's infopicture pixmap.
        QCOMPARE(!nb->nf->CellPicture(zeile, spalte).isNull(), marke);
        if (marke)
            QCOMPARE(nb->nf->CellPicture(zeile, spalte).toImage(), nb->infopicture->pixmap().toImage());
    }

    // The poor-grade rules of both kinds of book, restyled one cell at a time.
    void schlechteNoten_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("stil");
        QTest::newRow("Klasse schriftlich 5-") << false << 2 << "5-" << 2;
        QTest::newRow("Klasse schriftlich +4") << false << 2 << "+4" << 0;
        QTest::newRow("Klasse mündlich +6") << false << 1 << "+6" << 5;
        QTest::newRow("Klasse mündlich leer") << false << 1 << "  " << 1;
        QTest::newRow("Kurs mündlich 3") << true << 1 << "3 " << 5;
        QTest::newRow("Kurs mündlich 4") << true << 1 << "4 " << 1;
        QTest::newRow("Kurs schriftlich 0") << true << 2 << "0 " << 2;
        QTest::newRow("Kurs schriftlich 13") << true << 2 << "13" << 0;
        QTest::newRow("Kurs schriftlich leer") << true << 2 << "  " << 0;
    }
    void schlechteNoten()
    {
        QFETCH(bool, kurs);
        QFETCH(int, art);
        QFETCH(QString, note);
        QFETCH(int, stil);
        Notenbuch *nb = oeffnen(klassenbuch);
        // The cursor is put elsewhere first, to show that restyling one cell does not move it.
        nb->nf->setRowCol(2, 7);
        nb->buch.kurs = kurs;
        nb->buch.aufbau.spalten[0].art = quint8(art);
        nb->buch.schueler[0].zellen[0].note = note;
        // Arguments are column, then pupil: (0, 0) is grid row 0 + 1 and column 0 + 6.
        nb->notenzellegestalten(0, 0);
        QCOMPARE(stilDerZelle(*nb->nf, 1, 6), stil);
        QCOMPARE(nb->nf->Row(), 2);
        QCOMPARE(nb->nf->Col(), 7);
    }

    // The averages stand beside the names from the start; the result cell
    // takes the style of a poor grade.
    void durchschnitte()
    {
        // Two decimals, written with a decimal comma.
        einstellungen.NBNachkommastellen = 2;
        Notenbuch *nb = oeffnen(klassenbuch);
        auto schnitte = [nb](int r) {
            QStringList t;
            for (int c = 2; c <= 5; ++c)
                t << nb->nf->TextMatrix(r, c);
            return t;
        };
        // With weights 1 : 1, Schr 2,00 and Münd 3,00 give Ges 2,50 and No "2". Row 3 below gives
        // 5,50 and "5", so in both rows a mean ending in ,50 gives the lower whole grade.
        QCOMPARE(schnitte(1), (QStringList{"2,00", "3,00", "2,50", "2"}));
        QCOMPARE(schnitte(2), (QStringList{"", "1,00", "", ""}));
        QCOMPARE(schnitte(3), (QStringList{"6,00", "", "", ""}));
        // Row 3 has only a written grade and no result yet, so its result cell keeps the fixed
        // colour.
        QCOMPARE(nb->nf->CellBackColor(3, 5), nb->nf->BackColorFixed());
        nb->buch.schueler[2].zellen[1].note = "5 ";
        // The book data was changed directly, so NBR recalculates the averages of grid row 3.
        nb->NBR(3);
        QCOMPARE(schnitte(3), (QStringList{"6,00", "5,00", "5,50", "5"}));
        QCOMPARE(stilDerZelle(*nb->nf, 3, 5), 3);
        nb->buch.schueler[2].zellen[1].note = "  ";
        nb->NBR(3);
        // Emptying the grade again restores the fixed colour and removes the bold font.
        QCOMPARE(nb->nf->CellBackColor(3, 5), nb->nf->BackColorFixed());
        QVERIFY(!nb->nf->CellFontBold(3, 5));
    }

    void portalmarke()
    {
        Notenbuch *nb = oeffnen(klassenbuch);
        // Pupil 2, column 0 is grid cell (3, 6), marked in the fixture.
        QVERIFY(!nb->nf->CellPicture(3, 6).isNull());
        nb->buch.schueler[2].zellen[0].portalmarke = false;
        // Restyles only cell (3, 6). The rebuild below then carries the new mark of pupil 1 into
        // row 2.
        nb->notenzellegestalten(0, 2);
        QVERIFY(nb->nf->CellPicture(3, 6).isNull());
        nb->buch.schueler[1].zellen[0].portalmarke = true;
        nb->s_ins_gitter();
        QVERIFY(!nb->nf->CellPicture(2, 6).isNull());
        QVERIFY(nb->nf->CellPicture(3, 6).isNull());
    }

    void spaltenbreitenNachText()
    {
        // With this setting, column widths follow their text instead of the fixed 400 and 2200.
        einstellungen.NBuchSpaltenbreite = 1;
        Notenbuch *nb = oeffnen(kursbuch);
        const QFontMetrics fm(nb->font());
        const auto breite = [&](const QString &t) { return qRound(pixelZuTwips(fm.horizontalAdvance(t))); };
        // The one-letter heading still gets 350 twips, not its text width.
        QCOMPARE(nb->nf->ColWidth(8), 350); // heading "M"
        QCOMPARE(nb->nf->ColWidth(9), breite(QStringLiteral("1Rechenschaftsablage1")));
        // The name column fits the widest name plus the width of an "M".
        QCOMPARE(nb->nf->ColWidth(1), breite(QStringLiteral("Czerny, Clara")) + breite(QStringLiteral("M")));
    }

    // Direction 1 checks "rechts"; 0 and 2 both check "unten".
    void menuezustaende_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("richtung");
        QTest::newRow("Klasse nach unten") << klassenbuch << 0;
        QTest::newRow("Kurs nach rechts") << kursbuch << 1;
        QTest::newRow("Kurs nach unten") << kursbuch << 2;
    }
    void menuezustaende()
    {
        QFETCH(QString, datei);
        QFETCH(int, richtung);
        einstellungen.NBuchEingaberichtung = quint8(richtung);
        Notenbuch *nb = oeffnen(datei);
        const bool kurs = datei == kursbuch;
        // The hand-in-list print item and its separator are visible only in course books.
        QCOMPARE(nb->Menueleiste->NB_ABLDruck->isVisible(), kurs);
        QCOMPARE(nb->Menueleiste->NB_Listenausgeben_Strich0->isVisible(), kurs);
        QCOMPARE(nb->Menueleiste->NB_rechts->isChecked(), richtung == 1);
        QCOMPARE(nb->Menueleiste->NB_unten->isChecked(), richtung != 1);
        // A rebuild sets the direction from the settings again.
        nb->Menueleiste->NB_rechts->setChecked(richtung != 1);
        nb->s_ins_gitter();
        QCOMPARE(nb->Menueleiste->NB_rechts->isChecked(), richtung == 1);
    }

    void platzierung()
    {
        Notenbuch *kurs = oeffnen(kursbuch);
        // The course book's file holds this placement and a normal window state.
        QCOMPARE(kurs->rahmen()->geometry(), QRect(40, 20, 500, 300));
        QVERIFY(!kurs->rahmen()->isMaximized());

        // A book without a placement of its own gets two thirds of the work area.
        Notenbuchdaten neu;
        neu.bezeichnung = QStringLiteral("5b");
        neu.fach = QStringLiteral("Musik");
        // A new book is saved under "bezeichnung-fach.dat", the name opened on the next line.
        QCOMPARE(notenbuchspeichern(neu, true, daten()), Speicherergebnis::Gespeichert);
        Notenbuch *ohne = oeffnen(QStringLiteral("5b-Musik.dat"));
        const QSize flaeche = haupt->bereich->viewport()->size();
        // Two thirds of the MDI viewport at the origin, at least 640 by 400.
        QCOMPARE(ohne->rahmen()->geometry(),
                 QRect(0, 0, std::max(flaeche.width() * 2 / 3, 640), std::max(flaeche.height() * 2 / 3, 400)));

        Notenbuch *klasse = oeffnen(klassenbuch);
        // The class book opens maximised and becomes the active subwindow.
        QVERIFY(klasse->rahmen()->isMaximized());
        QCOMPARE(haupt->bereich->activeSubWindow(), klasse->rahmen());
    }

    void groesse()
    {
        Notenbuch *nb = oeffnen(kursbuch);
        nb->resize(520, 330);
        const int leiste = nb->StatusBar1->height();
        // The grid fills the window above the status bar, and the status bar ends on the last
        // pixel row, 330 - 1.
        QCOMPARE(nb->nf->geometry(), QRect(0, 0, 520, 330 - leiste));
        QCOMPARE(nb->StatusBar1->geometry().bottom(), 329);
        // The edit panel sits centred in the window and stays hidden until it is used.
        QCOMPARE(nb->Frame1->geometry().center(), QRect(0, 0, 520, 330).center());
        QVERIFY(nb->Frame1->isHidden());
    }

    // F1 in the grid and in the edit panel opens the grade book's help.
    void hilfetaste_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::newRow("Gitter") << "nf";
        QTest::newRow("Überschrift") << "text1";
        QTest::newRow("Kommentar") << "Text2";
    }
    void hilfetaste()
    {
        QFETCH(QString, feld);
        Notenbuch *nb = oeffnen(klassenbuch);
        // The edit panel is hidden after opening, so it and both fields are shown before the key
        // goes to one of them.
        nb->Frame1->show();
        nb->Frame1->text1->show();
        nb->Frame1->Text2->show();
        auto *ziel = nb->findChild<QWidget *>(feld);
        QVERIFY(ziel);
        QTest::keyClick(ziel, Qt::Key_F1);
        QVERIFY(hilfefenster());
        // Every field leads to the page of help context 2000.
        QCOMPARE(hilfeaktuelleseite(), hilfeadresse(hilfekontextthema(2000)));
        hilfefensterschliessen();
    }

    // Each activation goes to the first grade and lists the open book windows.
    void aktivierung()
    {
        Notenbuch *klasse = oeffnen(klassenbuch);
        Notenbuch *kurs = oeffnen(kursbuch);
        // The cursor is moved away, so the reset by activation can be seen.
        klasse->nf->setRowCol(3, 7);
        haupt->bereich->setActiveSubWindow(klasse->rahmen());
        QCOMPARE(klasse->nf->Row(), 1);
        QCOMPARE(klasse->nf->Col(), 6);
        // One entry per open book, in opening order, with a check mark only on the active one.
        QCOMPARE(klasse->Menueleiste->NB_Datei_NB.size(), 2);
        QStringList titel;
        QList<bool> haken;
        for (QAction *a : klasse->Menueleiste->NB_Datei_NB) {
            QVERIFY(a->isVisible());
            titel << a->text();
            haken << a->isChecked();
        }
        QCOMPARE(titel, (QStringList{klasse->windowTitle(), kurs->windowTitle()}));
        QCOMPARE(haken, (QList<bool>{true, false}));
        // Each entry carries its book's file path in the property "Tag".
        QCOMPARE(klasse->Menueleiste->NB_Datei_NB[1]->property("Tag").toString(), kurs->Tag);
        // The active book's menus stand in the frame, with the maker's picture beside the last help item.
        auto *leisten = qobject_cast<QStackedWidget *>(haupt->menuWidget());
        QVERIFY(leisten);
        QCOMPARE(leisten->currentWidget(), klasse->Menueleiste.data());
        QVERIFY(!klasse->Menueleiste->NB_Hilfe_Hersteller->icon().isNull());

        // Closing a window shrinks the list when the file menu opens next, and at the next activation.
        QPointer<Notenbuchmenue> kursmenue = kurs->Menueleiste.data();
        kurs->rahmen()->close();
        aufraeumen();
        // The course book's menu bar was deleted together with its window.
        QVERIFY(kursmenue.isNull());
        // The signal is emitted directly, which runs the list refresh without opening a menu.
        emit klasse->Menueleiste->NB_datei->aboutToShow();
        QCOMPARE(klasse->Menueleiste->NB_Datei_NB.size(), 1);
        QCOMPARE(klasse->Menueleiste->NB_Datei_NB[0]->text(), klasse->windowTitle());
        klasse->Notenbuch_Form_Activate();
        QCOMPARE(klasse->Menueleiste->NB_Datei_NB.size(), 1);

        // A book without grade columns has no first grade: the cursor stays.
        klasse->buch.aufbau.spaltenzahl = 0;
        klasse->s_ins_gitter();
        // With no grade columns only the six fixed columns remain.
        QCOMPARE(klasse->nf->Cols(), 6);
        const int zeile = klasse->nf->Row();
        klasse->Notenbuch_Form_Activate();
        QCOMPARE(klasse->nf->Row(), zeile);
        // The cursor stays in the last fixed column, column 5.
        QCOMPARE(klasse->nf->Col(), 5);
    }

    // Answers are message-box results, as the row names say. 0 stands for a box closed without an
    // answer, which keeps the window like Abbrechen.
    void schliessen_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("geschlossen");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("Ja") << 6 << true << true;
        QTest::newRow("Nein") << 7 << true << false;
        QTest::newRow("Abbrechen") << 2 << false << false;
        QTest::newRow("ohne Antwort geschlossen") << 0 << false << false;
    }
    void schliessen()
    {
        QFETCH(int, antwort);
        QFETCH(bool, geschlossen);
        QFETCH(bool, gespeichert);
        const QByteArray vorher = inhalt(klassenbuch);
        QPointer<Notenbuch> nb = oeffnen(klassenbuch);
        nb->buch.schueler[1].zellen[0].note = "1 ";
        nb->geaendert = true;
        // The answer for the close question, the only box expected here.
        meldungstest::starten({antwort});
        QCOMPARE(nb->rahmen()->close(), geschlossen);
        aufraeumen();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.text, QStringLiteral("Notenbuch\r\n7a (Mathematik)\r\njetzt speichern?"));
        QCOMPARE(m.stil, -35);
        QCOMPARE(m.titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(nb.isNull(), geschlossen);
        // The exit is marked as stopped exactly when the window stays open.
        QCOMPARE(beendenabgebrochen, !geschlossen);
        // The file changes only when the answer was to save.
        QCOMPARE(inhalt(klassenbuch) != vorher, gespeichert);
        if (!geschlossen) {
            // A window that stays keeps the unsaved grade and its changed flag.
            QCOMPARE(QString(nb->buch.schueler[1].zellen[0].note), QStringLiteral("1 "));
            QVERIFY(nb->geaendert);
            // The placement was taken from the normal frame; the window stays maximised.
            QVERIFY(nb->rahmen()->isMaximized());
        }
        if (gespeichert) {
            Notenbuchdaten gelesen;
            QVERIFY(notenbuchladen(gelesen, pfad(klassenbuch), daten()));
            QCOMPARE(QString(gelesen.schueler[1].zellen[0].note), QStringLiteral("1 "));
            QCOMPARE(gelesen.fensterzustand, quint8(2)); // it was maximised
        }
    }

    void schliessenOhneAenderungFragtNicht()
    {
        QPointer<Notenbuch> nb = oeffnen(kursbuch);
        // Moving the window alone counts as no change, so closing asks nothing.
        nb->rahmen()->move(75, 45);
        QVERIFY(nb->rahmen()->close());
        aufraeumen();
        QVERIFY(nb.isNull());
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    void schliessenWaehrendUebertrag()
    {
        Notenbuch *nb = oeffnen(kursbuch);
        nb->geaendert = true;
        uebertragaktiv = true;
        // While a transfer runs, closing is refused without a question and without marking the
        // exit as stopped.
        QVERIFY(!nb->rahmen()->close());
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(!beendenabgebrochen);
        // Both flags are reset, so cleanup can close the window without a question.
        uebertragaktiv = false;
        nb->geaendert = false;
    }

    // A failed save keeps the window open and its changes, and stops an exit.
    void speichernFehlgeschlagen()
    {
        Notenbuch *nb = oeffnen(kursbuch);
        nb->geaendert = true;
        // A data folder that does not exist makes the save fail.
        einstellungen.Daten = ordner->filePath(QStringLiteral("fehlt/"));
        // Ja to the question, then 0 for the failure report, the second box.
        meldungstest::starten({6, 0});
        QVERIFY(!nb->rahmen()->close());
        QCOMPARE(meldungstest::protokoll().size(), 2);
        QCOMPARE(meldungstest::protokoll()[1].stil, -16);
        QVERIFY(nb->geaendert);
        QVERIFY(beendenabgebrochen);
        // The flag is cleared so cleanup closes without asking again.
        nb->geaendert = false;
    }

    // The close question stays open, as while the teacher reads it, and the
    // autosave timer ticks many times meanwhile: no tick writes the book the
    // teacher is asked about, and no report of a save opens on top of the
    // question. After "Abbrechen", or a save that failed, the window stays
    // and its autosave goes on.
    void schliessenfrageHaeltAutospeichern_data()
    {
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<bool>("ordnerfehlt"); // the data folder cannot be written
        QTest::addColumn<bool>("geschlossen");
        QTest::addColumn<int>("boxen");
        QTest::newRow("Nein") << QList<qint32>{antwort::Nein} << false << true << 1;
        QTest::newRow("Abbrechen") << QList<qint32>{antwort::Abbrechen} << false << false << 1;
        QTest::newRow("Nein, Ordner gesperrt") << QList<qint32>{antwort::Nein} << true << true << 1;
        QTest::newRow("Abbrechen, Ordner gesperrt") << QList<qint32>{antwort::Abbrechen} << true << false << 1;
        // With the folder locked, Ja leads to a failed save and its report, the second box,
        // answered Ok.
        QTest::newRow("Ja, Ordner gesperrt") << QList<qint32>{antwort::Ja, antwort::Ok} << true << false << 2;
    }
    void schliessenfrageHaeltAutospeichern()
    {
        QFETCH(QList<qint32>, antworten);
        QFETCH(bool, ordnerfehlt);
        QFETCH(bool, geschlossen);
        QFETCH(int, boxen);
        einstellungen.Autospeichern = true;
        einstellungen.Speicherintervall = 1;
        const QByteArray vorher = inhalt(kursbuch);
        QPointer<Notenbuch> nb = oeffnen(kursbuch);
        // Setting autosave before opening starts the timer.
        QVERIFY(nb->autosp->isActive());
        nb->nf->setRowCol(1, 8);
        // Typing 7 and Return in the empty cell (1, 8) is a real change to the book.
        QTest::keyClick(nb->nf, '7');
        QTest::keyClick(nb->nf, Qt::Key_Return);
        QVERIFY(nb->geaendert);
        if (ordnerfehlt)
            einstellungen.Daten = ordner->filePath(QStringLiteral("fehlt/"));
        // A tick every 20 ms instead of every minute: the open question sees a dozen.
        nb->autosp->setInterval(20);
        // Spare answers: a box that should not have opened is counted, not fatal.
        meldungstest::starten(antworten + QList<qint32>(8, antwort::Ok));
        // The helper keeps the question open for a while. Its returned counter must stay 0, with
        // no box stacked on the question. The callback stops a surviving window's timer.
        const auto gestapelt = boxenoffenhalten(300, [nb] {
            if (nb)
                nb->autosp->stop();
        });
        QCOMPARE(nb->rahmen()->close(), geschlossen);
        aufraeumen();
        QCOMPARE(*gestapelt, 0);
        QCOMPARE(meldungstest::protokoll().size(), boxen);
        QCOMPARE(meldungstest::protokoll()[0].text, QStringLiteral("Notenbuch\r\nQ11ph1 (Physik)\r\njetzt speichern?"));
        // No row saves successfully: no tick wrote while asking, Nein throws the change away and
        // the locked folder refuses Ja.
        QCOMPARE(inhalt(kursbuch), vorher);
        QCOMPARE(nb.isNull(), geschlossen);
        if (geschlossen)
            return;
        // The window stays: its next tick saves what the teacher did not throw away.
        QVERIFY(nb->geaendert);
        QVERIFY(nb->autosp->isActive());
        // With the folder restored and no answers queued, the next tick must save silently.
        einstellungen.Daten = daten();
        meldungstest::starten({});
        QTRY_VERIFY(!nb->geaendert);
        QVERIFY(inhalt(kursbuch) != vorher);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // Nothing typed, nothing changed: what the teacher does without changing
    // a grade, a text or a pupil leaves the book unchanged, and closing it
    // asks nothing and leaves its file as it was.
    void ohneAenderungKeineFrage_data()
    {
        QTest::addColumn<QStringList>("schritte");
        // A course book: hand-in list printed, a name cell clicked, F1, Escape.
        QTest::newRow("Abgabeliste, Name, F1, Escape")
            << QStringList{"Abgabeliste", "Namensklick", "F1", "Escape"};
        QTest::newRow("Tasten, die nichts ändern")
            << QStringList{"Escape", "Buchstabe", "Plus", "leer", "Enter", "Leertaste", "Rueck"};
        QTest::newRow("Listen und Statistik") << QStringList{"Notenliste", "Notenliste ohne", "Statistik"};
        QTest::newRow("Überschrift und Kommentare ohne Tippen")
            << QStringList{"Überschrift Ok", "Spaltenkommentar Ok", "Notenkommentar Ok", "Kommentar Abbruch"};
        QTest::newRow("Schüler abgebrochen oder gleicher Name")
            << QStringList{"Schüler hinzufügen Abbruch", "Namen ändern Abbruch", "Namen ändern gleich"};
        QTest::newRow("Menüs und Statusleiste") << QStringList{"rechts", "unten", "Panel 6", "Panel 2", "untereinander"};
    }
    void ohneAenderungKeineFrage()
    {
        QFETCH(QStringList, schritte);
        einstellungen.Ueberschreiben = true; // as a new settings file has it
        const QByteArray vorher = inhalt(kursbuch);
        QPointer<Notenbuch> nb = oeffnen(kursbuch);
        FlexGrid *nf = nb->nf;
        // Starting values of the cells the steps touch: a grade in (1, 6) and an empty cell in (1,
        // 8).
        QCOMPARE(nf->TextMatrix(1, 6), QStringLiteral("12"));
        QCOMPARE(nf->TextMatrix(1, 8), QStringLiteral("  "));
        for (const QString &schritt : schritte) {
            if (schritt == u"Abgabeliste") {
                nb->Menueleiste->NB_ABLDruck->trigger();
                // The hand-in list goes through the print dialog once.
                QCOMPARE(druckdialog.aufrufe, 1);
            } else if (schritt == u"Notenliste" || schritt == u"Notenliste ohne") {
                (schritt == u"Notenliste" ? nb->Menueleiste->NB_NmBDruck : nb->Menueleiste->NB_NoBDruck)->trigger();
            } else if (schritt == u"Namensklick") {
                // Point in pixels, converted from twips: the middle of the name column, and
                // vertically the heading and row 1 heights plus half of row 2.
                const QPoint ort(twipsZuPixel(nf->ColWidth(0)) + twipsZuPixel(nf->ColWidth(1)) / 2,
                                 twipsZuPixel(nf->RowHeight(0)) + twipsZuPixel(nf->RowHeight(1))
                                     + twipsZuPixel(nf->RowHeight(2)) / 2);
                QTest::mouseClick(nf->viewport(), Qt::LeftButton, {}, ort);
                QCOMPARE(nf->MouseRow(), 2);
                QCOMPARE(nf->MouseCol(), 1);
            } else if (schritt == u"F1") {
                QTest::keyClick(nf, Qt::Key_F1);
                QVERIFY(hilfefenster());
            } else if (schritt == u"Escape") {
                QTest::keyClick(nf, Qt::Key_Escape);
            } else if (schritt == u"Buchstabe") {
                QTest::keyClick(nf, 'x');
            } else if (schritt == u"Plus") {
                QTest::keyClick(nf, '+');
            } else if (schritt == u"leer") {
                // Puts the cursor on the empty cell (1, 8), so the next keys act on it.
                nf->setRowCol(1, 8);
            } else if (schritt == u"Enter") {
                QTest::keyClick(nf, Qt::Key_Return);
                // Return moves the cursor in the input direction, so it is put back on the empty
                // cell.
                nf->setRowCol(1, 8);
            } else if (schritt == u"Leertaste") {
                QTest::keyClick(nf, Qt::Key_Space);
                nf->setRowCol(1, 8);
            } else if (schritt == u"Rueck") {
                QTest::keyClick(nf, Qt::Key_Backspace);
            } else if (schritt == u"Statistik") {
                beimDialog([](QWidget *d) {
                    QVERIFY(qobject_cast<Notenbuchstatistik *>(d));
                    qobject_cast<QDialog *>(d)->reject();
                });
                nb->Menueleiste->NB_Statistik->trigger();
            } else if (schritt.endsWith(u" Ok") || schritt == u"Kommentar Abbruch") {
                // Popup entry 0 edits the heading, 1 the column comment and 3 the grade comment,
                // all on the first grade cell.
                const int eintrag = schritt.startsWith(u"Überschrift") ? 0 : schritt.startsWith(u"Spalten") ? 1 : 3;
                nf->setRowCol(1, 6);
                nb->Menueleiste->NB_popup->popeintrag[size_t(eintrag)]->trigger();
                QVERIFY(!nb->Frame1->isHidden());
                (schritt.endsWith(u" Ok") ? nb->Frame1->Ok : nb->Frame1->Abbruch)->click();
                QVERIFY(nb->Frame1->isHidden());
            } else if (schritt.startsWith(u"Schüler hinzufügen") || schritt.startsWith(u"Namen ändern")) {
                const bool gleich = schritt.endsWith(u"gleich");
                beimDialog([gleich](QWidget *d) {
                    auto *dialog = qobject_cast<Schuelername *>(d);
                    QVERIFY(dialog);
                    (gleich ? dialog->Ok : dialog->Abbruch)->click();
                });
                // The name dialog is answered with Abbruch, or with Ok and the name unchanged.
                nf->setRowCol(2, 6);
                (schritt.startsWith(u"Schüler") ? nb->Menueleiste->NB_SHinzu : nb->Menueleiste->NB_Namenaendern)->trigger();
            } else if (schritt == u"rechts" || schritt == u"unten") {
                (schritt == u"rechts" ? nb->Menueleiste->NB_rechts : nb->Menueleiste->NB_unten)->trigger();
            } else if (schritt.startsWith(u"Panel ")) {
                // The step's last digit picks the status-bar panel to click.
                QTest::mouseClick(nb->Panel(schritt.back().digitValue()), Qt::LeftButton);
            } else if (schritt == u"untereinander") {
                nb->Menueleiste->NB_Funter->trigger();
            } else {
                QFAIL(qPrintable(QStringLiteral("unbekannter Schritt ") + schritt));
            }
            // Checked after every step, with the step's name as the failure message.
            QVERIFY2(!nb->geaendert, qPrintable(schritt));
        }
        hilfefensterschliessen();
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(nb->rahmen()->close());
        aufraeumen();
        QVERIFY(nb.isNull());
        QVERIFY(meldungstest::protokoll().isEmpty());
        // The file is byte for byte as before opening.
        QCOMPARE(inhalt(kursbuch), vorher);
    }

    void werbungNachDemLetztenBuch()
    {
        haupt->werbungzeigen();
        QPointer<Notenbuch> eins = oeffnen(klassenbuch);
        QPointer<Notenbuch> zwei = oeffnen(kursbuch);
        QVERIFY(haupt->werbungfenster()->isHidden());
        QVERIFY(eins->rahmen()->close());
        aufraeumen();
        QVERIFY(haupt->werbungfenster()->isHidden());
        QVERIFY(zwei->rahmen()->close());
        aufraeumen();
        // The advertising window returns only when the last book closes.
        QVERIFY(!haupt->werbungfenster()->isHidden());
        QVERIFY(eins.isNull() && zwei.isNull());
        // The frame shows its own menus again.
        auto *leisten = qobject_cast<QStackedWidget *>(haupt->menuWidget());
        QVERIFY(leisten && !qobject_cast<Notenbuchmenue *>(leisten->currentWidget()));
    }

    // A file cut short opens with a warning, shows what was read and is
    // never written by the autosave; a sound book is.
    void beschaedigteDatei()
    {
        einstellungen.Autospeichern = true;
        einstellungen.Speicherintervall = 1;
        const QByteArray vorher = inhalt(QStringLiteral("gekuerzt.dat"));
        // Answer 1 for the warning shown on opening.
        meldungstest::starten({1});
        Notenbuch *nb = oeffnen(QStringLiteral("gekuerzt.dat"));
        QVERIFY(nb->beschaedigt());
        QVERIFY(nb->autosp->isActive());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.stil, -48);
        QCOMPARE(m.titel, QStringLiteral("Warnung"));
        QVERIFY(m.text.startsWith(QStringLiteral("Das Notenbuch konnte nicht vollständig gelesen werden.")));
        QVERIFY(m.text.contains(QStringLiteral("ist beschädigt")));
        QCOMPARE(nb->windowTitle(), QStringLiteral("Notenbuch: 7a (Mathematik)"));
        // The part that was read is shown: title, first pupil and first grade.
        QCOMPARE(nb->nf->TextMatrix(1, 1), QStringLiteral("Müller, Jörg"));
        QCOMPARE(nb->nf->TextMatrix(1, 6), QStringLiteral("2 "));

        nb->geaendert = true;
        // The damaged book's title is 7a (Mathematik), so a save would make 7a-Mathematik.dat.
        // Removing that file first shows that the tick writes nothing, and gekuerzt.dat stays as
        // it was.
        QVERIFY(QFile::remove(pfad(klassenbuch)));
        nb->Notenbuch_autosp_Timer();
        QVERIFY(!QFile::exists(pfad(klassenbuch)));
        QCOMPARE(inhalt(QStringLiteral("gekuerzt.dat")), vorher);
        // Without a save the changed flag stays set; it is cleared afterwards so cleanup asks
        // nothing.
        QVERIFY(nb->geaendert);
        nb->geaendert = false;

        Notenbuch *gesund = oeffnen(kursbuch);
        QVERIFY(!gesund->beschaedigt());
        gesund->geaendert = true;
        gesund->buch.schueler[2].zellen[0].note = "7 ";
        gesund->Notenbuch_autosp_Timer();
        // A sound book saves on the tick and clears its flag, and reloading the file confirms the
        // new grade.
        QVERIFY(!gesund->geaendert);
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, pfad(kursbuch), daten()));
        QCOMPARE(QString(gelesen.schueler[2].zellen[0].note), QStringLiteral("7 "));
    }

    void autospeichernNachIntervall()
    {
        einstellungen.Autospeichern = true;
        einstellungen.Speicherintervall = 3;
        Notenbuch *nb = oeffnen(kursbuch);
        // The timer ticks once a minute; the interval setting counts minutes.
        QCOMPARE(nb->autosp->interval(), 60000);
        nb->geaendert = true;
        nb->Notenbuch_autosp_Timer();
        nb->Notenbuch_autosp_Timer();
        QVERIFY(nb->geaendert);
        // With an interval of 3, the third tick saves and the first two do not.
        nb->Notenbuch_autosp_Timer();
        QVERIFY(!nb->geaendert);

        einstellungen.Autospeichern = false;
        // Without autosave the timer of a new window is not started.
        QVERIFY(!oeffnen(klassenbuch)->autosp->isActive());
    }

    // One wheel step moves TopRow by one, over the grid or the window, and
    // stops at the first and the last pupil; a sideways turn passes on.
    void mausrad()
    {
        const Notenbuchdaten voll = vollesBuch();
        QCOMPARE(notenbuchspeichern(voll, true, daten()), Speicherergebnis::Gespeichert);
        Notenbuch *nb = oeffnen(QStringLiteral("10c-Deutsch.dat"));
        FlexGrid *nf = nb->nf;
        // 45 pupils plus the heading row.
        QCOMPARE(nf->Rows(), 46);
        QCOMPARE(nf->TopRow(), 1);

        // As from the mouse: only such events travel on to the parents
        // (sendEvent would take the mark away again).
        auto drehen = [](QWidget *ziel, QPoint winkel, QPoint pixel = {}) {
            QWheelEvent e = radereignis(ziel, winkel, pixel);
            QSpontaneKeyEvent::setSpontaneous(&e);
            qApp->notify(ziel, &e);
        };
        drehen(nf->viewport(), {0, 120});
        // Turning up at the first pupil leaves TopRow at 1.
        QCOMPARE(nf->TopRow(), 1);
        drehen(nf->viewport(), {0, -120});
        QCOMPARE(nf->TopRow(), 2);
        // Three notches at once still move one row, over the status bar as over the grid.
        drehen(nb->StatusBar1, {0, -360});
        QCOMPARE(nf->TopRow(), 3);
        // A pixel-only delta with a zero angle also moves one row.
        drehen(nb->StatusBar1, {0, 0}, {0, -2});
        QCOMPARE(nf->TopRow(), 4);
        drehen(nb->StatusBar1, {0, 120});
        QCOMPARE(nf->TopRow(), 3);

        // Counts wheel events that reach the subwindow frame.
        Radzaehler rahmen;
        nb->rahmen()->installEventFilter(&rahmen);
        drehen(nb->StatusBar1, {120, 0});
        // A sideways turn leaves TopRow alone and goes on to the frame, once.
        QCOMPARE(nf->TopRow(), 3);
        QCOMPARE(rahmen.anzahl, 1);

        // 60 steps down from row 3 would pass the end, so TopRow stops at 45.
        for (int i = 0; i < 60; ++i)
            drehen(i % 2 ? nb->StatusBar1 : nf->viewport(), {0, -120});
        QCOMPARE(nf->TopRow(), 45);
        // The vertical turns are used up by the window and none reach the frame.
        QCOMPARE(rahmen.anzahl, 1);
        nb->rahmen()->removeEventFilter(&rahmen);
    }
};

QTEST_MAIN(TstNotenbuch)
#include "tst_notenbuch.moc"
