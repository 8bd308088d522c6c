// The grade-book dialog in its five modes: filling, presets, the column
// editor, the pupil list and the Enter key, the checks before a book is made,
// and the books it saves or hands back.
#include "gradebook_setup/nb_selbstanlegen.h"

#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "gradebook_setup/anmelden.h"
#include "gradebook_setup/notenbuchvorgaben.h"
#include "platform/flexgrid.h"
#include "platform/hilfe.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testrahmen.h"
#include "tests/hilfen/tippen.h"
#include "widgets/sperrliste.h"
#include "widgets/updown.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <memory>

namespace {

// Three pupil names, already in the order the dialog's list shows them, so tests that open a book
// built from them can compare schuelerliste() with this list directly.
const QStringList schuelernamen = {QStringLiteral("Amsel, Anna"), QStringLiteral("Berg, Bea"),
                                   QStringLiteral("Christ, Carl")};

// A book as a window holds it: columns "S" written and "M" oral with the
// headings H0, H1, ... and weight 1 (a digit after the kind sets another),
// three pupils with keys, and grades at (column, pupil) with a comment and
// a portal mark.
Notenbuchdaten beispielbuch(const QString &bezeichnung, const QString &fach, const QStringList &spalten,
                            const QList<QPoint> &noten = {})
{
    // The record is emptied first, so every field not set below keeps the state notenbuchleeren
    // gives it.
    Notenbuchdaten nb;
    notenbuchleeren(nb);
    nb.bezeichnung = bezeichnung;
    nb.fach = fach;
    nb.klassleiter = QStringLiteral("Kurz");
    nb.kursart = QStringLiteral("Klasse");
    nb.jahrgang = QStringLiteral("18 / 20");
    // Calculation mode 1 for a class book; kursbuch replaces it with the course preset for the
    // chosen term.
    nb.aufbau.berechnung = 1;
    nb.fensterbreite = 9000;
    nb.fensterhoehe = 6000;
    nb.fensterlinks = 120;
    nb.fensteroben = 240;
    // The pupil count comes from the name list, so adding a name above also adds a pupil here.
    nb.schuelerzahl = qint16(schuelernamen.size());
    for (int i = 0; i < schuelernamen.size(); ++i) {
        nb.schueler[size_t(i)].name = schuelernamen[i];
        // Keys 4711, 4724 and 4737 are nonzero and distinct, so tests can check that a new book
        // copies each pupil's key rather than making new ones.
        nb.schueler[size_t(i)].schluessel = 4711 + 13 * i;
    }
    nb.aufbau.spaltenzahl = qint16(spalten.size());
    for (int j = 0; j < spalten.size(); ++j) {
        Notenspalte &s = nb.aufbau.spalten[size_t(j)];
        // Any spec that starts with "S" is a written column; anything else, including "M3", is
        // oral.
        s.art = spalten[j].startsWith(u'S') ? spaltenart::Schriftlich : spaltenart::Muendlich;
        // The weight is the text after the first letter: "M3" gives 3 and "S" gives 1. A tail that
        // is not a number makes toInt return 0.
        s.gewicht = quint8(spalten[j].size() > 1 ? spalten[j].mid(1).toInt() : 1);
        // Headings follow the position given here (H0, H1, ...), so notenNachKopf can still find a
        // column's grades after the dialog has moved or removed other columns.
        s.ueberschrift = QStringLiteral("H%1").arg(j);
        // Each column gets a comment so that tests can show a new book leaves it empty.
        s.kommentar = QStringLiteral("Spalte %1").arg(j);
    }
    for (const QPoint &p : noten) {
        // x is the column and y the pupil index. Nothing checks the bounds, so each point must lie
        // within the three pupils and the given columns.
        Notenzelle &z = nb.schueler[size_t(p.y())].zellen[size_t(p.x())];
        // The grade is two characters, a digit and a space. For point (1, 2) it is (1 + 2) % 6 + 1
        // = 4, so the text is "4 ".
        z.note = QStringLiteral("%1 ").arg((p.x() + p.y()) % 6 + 1);
        z.kommentar = QStringLiteral("k%1/%2").arg(p.x()).arg(p.y());
        // Only cells whose column and pupil sum to an even number carry the portal mark, so the
        // mark varies between cells.
        z.portalmarke = (p.x() + p.y()) % 2 == 0;
    }
    return nb;
}

// A course book built on beispielbuch: the term goes into the name in its file form, so term 4
// gives "Ph1 (Q11-1)", the name that pruefungen writes to disk as "Ph1 (Q11-1)-Physik.dat".
Notenbuchdaten kursbuch(int abschnitt, const QString &kursart, const QStringList &spalten, const QList<QPoint> &noten = {})
{
    Notenbuchdaten nb = beispielbuch(QStringLiteral("Ph1 (%1)").arg(abschnittdateibenennen(abschnitt)),
                                     QStringLiteral("Physik"), spalten, noten);
    nb.kurs = true;
    nb.abschnitt = quint8(abschnitt);
    nb.kursart = kursart;
    nb.kursnummer = QStringLiteral("123");
    nb.jahrgang = QStringLiteral("17 / 19");
    // The calculation mode is the one kursberechnung gives for the term, so it matches what the
    // dialog presets when it opens the book.
    nb.aufbau.berechnung = quint8(kursberechnung(abschnitt));
    return nb;
}

// Grades by column heading, as the record holds them: "H2:0=3 ;1=4 ".
QStringList notenNachKopf(const Notenbuchdaten &nb)
{
    // The result is keyed by heading and sorted, so it compares grades whatever the order of the
    // columns. For grades at {1,0}, {1,2} and {3,1} it gives "H1:0=2 k1/0;2=4 k1/2" and "H3:1=5
    // k3/1P".
    QStringList liste;
    for (int j = 0; j < nb.aufbau.spaltenzahl; ++j) {
        QStringList zellen;
        for (int i = 0; i < nb.schuelerzahl; ++i) {
            const Notenzelle &z = nb.schueler[size_t(i)].zellen[size_t(j)];
            // A cell that holds the empty two-character text counts as ungraded and is left out,
            // and a column with no graded cell gives no entry at all.
            if (z.note != Zweizeichentext())
                zellen << QStringLiteral("%1=%2%3%4").arg(i).arg(z.note, z.kommentar, z.portalmarke ? "P" : "");
        }
        if (!zellen.isEmpty())
            liste << nb.aufbau.spalten[size_t(j)].ueberschrift + u':' + zellen.join(u';');
    }
    liste.sort();
    return liste;
}

// Reads the template headings from row 0, starting at grid column 1 because column 0 is the fixed
// column. So grid column k stands for book column k - 1.
QStringList musterkoepfe(const FlexGrid *g)
{
    QStringList k;
    for (int c = 1; c < g->Cols(); ++c)
        k << g->TextMatrix(0, c);
    return k;
}

// The column data as the grid stores it. The tests trace it from the specs: "S2" gives 202, "S"
// gives 201, "M" gives 101 and "M3" gives 103.
QList<int> musterdaten(const FlexGrid *g)
{
    QList<int> d;
    for (int c = 1; c < g->Cols(); ++c)
        d << g->ColData(c);
    return d;
}

} // namespace

// Runs each dialog mode against the main frame, a fresh data folder per test and a stub that
// records the books the dialog would open instead of opening them.
class TstNB_Selbstanlegen : public QObject {
    Q_OBJECT
    Testrahmen *haupt = nullptr;
    // init recreates the folder for every test. Replacing the old QTemporaryDir deletes it, along
    // with any books the previous test wrote.
    std::unique_ptr<QTemporaryDir> ordner;
    // Filled by the notenbuchErzeugen stub set in init. Each entry is haupt->Tag as it was when
    // the dialog asked for a new window.
    QStringList geoeffnet; // paths the new grade-book windows were given

    // The trailing slash lets file names be appended directly, as in daten() + "7a-Deutsch.dat".
    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    // The dialog takes its mode from haupt->Tag, which is why the tag is set before it is built.
    // If the window never becomes active the result is nullptr, and each caller's QVERIFY(d) stops
    // the test.
    std::unique_ptr<NB_Selbstanlegen> laden(const QString &modus)
    {
        haupt->Tag = modus;
        auto d = std::make_unique<NB_Selbstanlegen>(haupt);
        d->show();
        d->activateWindow();
        // The activation arrives through the event loop.
        if (!QTest::qWaitFor([&d] { return d->isActiveWindow(); }))
            return nullptr;
        return d;
    }

    // A click on template column k, as the user makes it (row 1).
    static void spalteklicken(NB_Selbstanlegen &d, int k)
    {
        // Finds column k's pixel position the way the grid draws it. It starts with the width of
        // the fixed column 0, adds the widths of the scrolled columns from LeftCol up to k - 1,
        // and clicks the middle of column k in row 1, below the heading row 0.
        FlexGrid *g = d.G1;
        // A column that is off screen is scrolled to be the left one first, so the sum below
        // covers only the fixed column.
        if (!g->ColIsVisible(k))
            g->setLeftCol(k);
        int x = twipsZuPixel(g->ColWidth(0));
        for (int s = g->LeftCol(); s < k; ++s)
            x += twipsZuPixel(g->ColWidth(s));
        // The fixed column always starts at the left edge, whatever LeftCol is.
        if (k == 0)
            x = 0;
        // The vertical middle of row 1: the heading row's full height plus half of row 1, each
        // converted from twips.
        const int y = twipsZuPixel(g->RowHeight(0)) + twipsZuPixel(g->RowHeight(1)) / 2;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(x + twipsZuPixel(g->ColWidth(k)) / 2, y));
    }

    // Only the texts of the messages recorded since meldungstest::starten, so a test can compare
    // them with a plain list.
    QStringList meldungen() const
    {
        QStringList texte;
        for (const Meldung &m : meldungstest::protokoll())
            texte << m.text;
        return texte;
    }

private slots:
    void initTestCase()
    {
        // One main frame serves all tests. It is shown and exposed before any dialog opens so that
        // the dialogs can become active over it.
        haupt = new Testrahmen;
        haupt->setGeometry(60, 40, 1100, 900);
        haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(haupt));
    }
    void cleanupTestCase()
    {
        // Ends message recording before the frame is deleted.
        meldungstest::beenden();
        delete haupt;
    }
    void init()
    {
        // Resets the program state, then points the data path at the empty "Daten" folder inside
        // this test's temporary folder.
        programmzustandzuruecksetzen();
        ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        einstellungen.Daten = daten();
        einstellungen.Name = QStringLiteral("Frau Lehrer");
        // The number with each subject is what Combo2 shows once that subject is picked: Deutsch
        // gives index 2 and Musik gives 0, as neuesBuchGetippt and fachvorgaben expect.
        const QList<QPair<QString, int>> faecher = {{QStringLiteral("Deutsch"), 2}, {QStringLiteral("Musik"), 0},
                                                     {QStringLiteral("Physik"), 1}};
        for (int i = 0; i < faecher.size(); ++i)
            einstellungen.faecher.faecher[size_t(i)] = {faecher[i].first, qint16(faecher[i].second)};
        einstellungen.faecher.anzahl = qint16(faecher.size());
        // A fixed clock makes the school year that the dialog derives from it the same on every
        // run, which neuesBuchLeer compares against Text6.
        uhrsetzen([] { return QDateTime(QDate(2018, 3, 1), QTime(9, 0)); });
        geoeffnet.clear();
        // The stub replaces opening a grade-book window. It records the path that the dialog left
        // in haupt->Tag, clears the tag and returns no window. Edit mode never calls it, so its
        // tag stays BuchAendern.
        dienste().notenbuchErzeugen = [this]() -> QWidget * {
            geoeffnet << haupt->Tag;
            haupt->Tag.clear();
            return nullptr;
        };
        // Every message box the dialog raises during a test is answered with Ok, up to twenty of
        // them, and each one is recorded for meldungen().
        meldungstest::starten(QList<qint32>(20, antwort::Ok));
    }
    void cleanup() { meldungstest::beenden(); }

    // ---- modes and filling ----------------------------------------------------------

    void neuesBuchLeer()
    {
        // A new book in a fresh state: no name, no pupils, no subject chosen and no course.
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        QVERIFY(d->text1->text().isEmpty() && d->Text3->text().isEmpty());
        QCOMPARE(d->List1->count(), 0);
        QCOMPARE(d->Label1->text(), QStringLiteral("Schüler: ( 0 )"));
        // All three subjects from init are offered, and none is selected.
        QCOMPARE(d->Combo1->count(), 3);
        QCOMPARE(d->Combo1->currentIndex(), -1);
        QVERIFY(!d->Check1->isChecked() && d->Frame1->isHidden() && !d->Frame3->isHidden());
        QCOMPARE(d->Text6->text(), QStringLiteral("18 / 20"));
        QCOMPARE(d->Text7->text(), QStringLiteral("Frau Lehrer"));
        QCOMPARE(d->Text8->text(), QStringLiteral("0"));
        QCOMPARE(d->Text9->text(), QStringLiteral("1"));
        // With no subject the template is a single oral column M1 with weight 1, stored as 101.
        QCOMPARE(musterkoepfe(d->G1), QStringList{"M1"});
        QCOMPARE(d->G1->TextMatrix(1, 1), QStringLiteral("1 fach"));
        QCOMPARE(musterdaten(d->G1), QList<int>{101});
        // The remembered counts match the boxes, which spaltenfolgen checks again after each step.
        QCOMPARE(d->schriftlichalt, QStringLiteral("0"));
        QCOMPARE(d->muendlichalt, QStringLiteral("1"));
        QVERIFY(!d->Text2->isHidden() && !d->Command1->isHidden() && d->List1->isEnabled());
        // The first field has the focus, and with it Enter's code.
        QCOMPARE(QApplication::focusWidget(), d->text1);
        QCOMPARE(d->fokuscode, quint8(1));
    }

    void vonDatentraeger()
    {
        auto d = laden(tagcode::VonDatentraeger);
        QVERIFY(d);
        // The import mode hides the name box and the clipboard button and disables the list, so
        // pupils come only from schuelerlisteersetzen.
        QVERIFY(d->Text2->isHidden() && d->Command1->isHidden() && !d->List1->isEnabled());
        // The import fills the loaded dialog; Enter in the name box goes nowhere.
        d->text1->setText(QStringLiteral("5a-5b"));
        // Replacing the list sorts it. "Ärmel" falls between "Abel" and "Zorn", so Ä sorts with A.
        d->schuelerlisteersetzen({QStringLiteral("Zorn"), QStringLiteral("Ärmel"), QStringLiteral("Abel")});
        QCOMPARE(d->schuelerliste(), (QStringList{"Abel", "Ärmel", "Zorn"}));
        QCOMPARE(d->Label1->text(), QStringLiteral("Schüler: ( 3 )"));
        d->text1->setFocus();
        QTest::keyClick(d->text1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->text1);
    }

    void neuesBuchGetippt()
    {
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->text1->setFocus();
        // Typing goes through key events, so the dialog's input filters and Enter handling all
        // run.
        tippen(d->text1, QStringLiteral("7a"));
        QTest::keyClick(d->text1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->Text2);
        tippen(d->Text2, QStringLiteral("Zorn, Zoe"));
        // Each Enter in Text2 adds the typed name and keeps the list sorted, so the second name
        // lands in front of the first.
        QTest::keyClick(d->Text2, Qt::Key_Return);
        tippen(d->Text2, QStringLiteral("Amsel, Anna"));
        QTest::keyClick(d->Text2, Qt::Key_Return);
        QCOMPARE(d->schuelerliste(), (QStringList{"Amsel, Anna", "Zorn, Zoe"}));
        QCOMPARE(d->Label1->text(), QStringLiteral("Schüler: ( 2 )"));
        d->Text2->clear();
        // Enter on an empty pupil box adds no one and moves on to the class leader box.
        QTest::keyClick(d->Text2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->Text3);
        tippen(d->Text3, QStringLiteral("Kurz"));
        QTest::keyClick(d->Text3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->Combo1);
        d->Combo1->setCurrentIndex(0); // Deutsch: 2 to 1
        QCOMPARE(d->Combo2->currentIndex(), 2);
        QCOMPARE(d->Text8->text(), QStringLiteral("5"));
        QCOMPARE(d->Text9->text(), QStringLiteral("6"));
        // From the subject box on, each Enter moves the focus one field further, ending on Ok.
        for (QWidget *naechstes : {static_cast<QWidget *>(d->Check1), static_cast<QWidget *>(d->Text8),
                                   static_cast<QWidget *>(d->Text9), static_cast<QWidget *>(d->Ok)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), naechstes);
        }
        // Enter on Ok finishes the dialog the same way a click does.
        QTest::keyClick(d->Ok, Qt::Key_Return);

        QVERIFY(meldungen().isEmpty());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The book file is "<name>-<subject>.dat" in the data folder, and that path is what the
        // stub recorded.
        const QString pfad = daten() + QStringLiteral("7a-Deutsch.dat");
        QCOMPARE(geoeffnet, QStringList{pfad});
        Notenbuchdaten nb;
        notenbuchleeren(nb);
        QVERIFY(notenbuchladen(nb, pfad, daten()));
        QCOMPARE(nb.bezeichnung, QStringLiteral("7a"));
        QCOMPARE(nb.kursart, QStringLiteral("Klasse"));
        QCOMPARE(nb.jahrgang, QStringLiteral("18 / 20"));
        // The book keeps the calculation mode that Combo2 showed, which is index 2 after Deutsch.
        QCOMPARE(int(nb.aufbau.berechnung), 2);
        QCOMPARE(nb.schueler[0].name, QStringLiteral("Amsel, Anna"));
        QCOMPARE(nb.schueler[1].name, QStringLiteral("Zorn, Zoe"));
        // The dialog gives each typed pupil its own nonzero key.
        QVERIFY(nb.schueler[0].schluessel != 0 && nb.schueler[1].schluessel != 0);
        QVERIFY(nb.schueler[0].schluessel != nb.schueler[1].schluessel);
        // Heading plus column kind: written columns S1 to S5 have kind 2 and come before the oral
        // columns M1 to M6, which have kind 1.
        QStringList koepfe;
        for (int j = 0; j < nb.aufbau.spaltenzahl; ++j)
            koepfe << nb.aufbau.spalten[size_t(j)].ueberschrift + QString::number(nb.aufbau.spalten[size_t(j)].art);
        QCOMPARE(koepfe, (QStringList{"S12", "S22", "S32", "S42", "S52", "M11", "M21", "M31", "M41", "M51", "M61"}));
        // The new book's window is 80 per cent as wide as the main frame's work area, in twips.
        QCOMPARE(nb.fensterbreite, float(pixelZuTwips(haupt->bereich->width()) * 0.8));
        // A new book has no grades: the last column's cell is still empty.
        QCOMPARE(nb.schueler[1].zellen[10].note, Zweizeichentext());
    }

    // Each row leads to exactly one error message. "fokus" names the widget that must hold the
    // focus afterwards, and "*" in "meldung" means any nonempty text.
    void pruefungen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("schueler");
        QTest::addColumn<int>("fach");
        QTest::addColumn<int>("abschnitt"); // -2 a class, -1 a course without term
        QTest::addColumn<QString>("kursnummer");
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("fokus");
        const QStringList zwei = {QStringLiteral("Berg"), QStringLiteral("Adam")};
        // Name and pupil list are both empty, yet only the name message appears, so the name is
        // checked before the list.
        QTest::newRow("Name und Liste leer") << "" << QStringList{} << -1 << -2 << "" << false
                                             << "Klassen-/Kursbezeichnung angeben" << "text1";
        QTest::newRow("kein Fach") << "7a" << zwei << -1 << -2 << "" << false << "Fach auswählen" << "Combo1";
        // A course with neither number nor term reports the number first. The next row supplies
        // the number and gets the term message.
        QTest::newRow("Kursnummer vor Abschnitt") << "Ph1" << zwei << 2 << -1 << "" << false << "Kursnummer angeben"
                                                  << "Text5";
        QTest::newRow("kein Abschnitt") << "Ph1" << zwei << 2 << -1 << "123" << false
                                        << "Kein Ausbildungsabschnitt gewählt!" << "Option1_4";
        // A name of only a space counts as empty. The message gives "Zeile 1" for the second of
        // two entries.
        QTest::newRow("leerer Name") << "7a" << QStringList{"Berg", " "} << 0 << -2 << "" << false
                                     << "Die Schülerliste enthält in Zeile 1 einen leeren Namen.\r\n"
                                        "Bitte löschen oder ergänzen Sie ihn."
                                     << "List1";
        QTest::newRow("Buch vorhanden") << "7a" << zwei << 0 << -2 << "" << true
                                        << "Notenbuch mit gleichem Namen bereits vorhanden" << "text1";
        QTest::newRow("Kursbuch vorhanden") << "Ph1" << zwei << 2 << 4 << "123" << true
                                            << "Notenbuch mit gleichem Namen bereits vorhanden" << "text1";
        // A name of only dots must be refused with some message, whatever its text.
        QTest::newRow("Name nur ..") << ".." << zwei << 0 << -2 << "" << false << "*" << "text1";
    }
    void pruefungen()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, schueler);
        QFETCH(int, fach);
        QFETCH(int, abschnitt);
        QFETCH(QString, kursnummer);
        QFETCH(bool, vorhanden);
        QFETCH(QString, meldung);
        QFETCH(QString, fokus);
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->text1->setText(name);
        for (const QString &s : schueler)
            d->schuelereinfuegen(s);
        d->Text3->setText(QStringLiteral("Kurz"));
        d->Combo1->setCurrentIndex(fach);
        // -1 turns on the course box without a term; 0 or more also picks that term's option
        // button.
        if (abschnitt >= -1)
            d->Check1->setChecked(true);
        if (abschnitt >= 0)
            d->Option1[size_t(abschnitt)]->setChecked(true);
        d->Text5->setText(kursnummer);
        // A file with the name the dialog would build is placed in the folder. With term 4 that is
        // "Ph1 (Q11-1)", so the existence check fires.
        if (vorhanden) {
            const QString datei = daten() + (abschnitt >= 0 ? QStringLiteral("Ph1 (Q11-1)-Physik.dat")
                                                            : QStringLiteral("7a-Deutsch.dat"));
            schreiben(datei, "alt\r\n");
        }
        // The folder's listing before the click lets the test show that a failed check writes
        // nothing.
        const auto vorher = bestand(ordner->path());
        d->Ok->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().constFirst();
        if (meldung == u"*")
            QVERIFY(!m.text.isEmpty());
        else
            QCOMPARE(m.text, meldung);
        // Every check failure uses the same title and the stop style.
        QCOMPARE(m.titel, QStringLiteral("Fehlermeldung"));
        QCOMPARE(m.stil, meldung::Stopp);
        // With no focus widget the comparison uses an empty name, which matches no row.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), fokus);
        // A failed check leaves the dialog open and opens no book.
        QVERIFY(d->isVisible());
        QCOMPARE(bestand(ordner->path()), vorher);
        QVERIFY(geoeffnet.isEmpty());
    }

    // "Fertig" pressed again while the first press still works (a double
    // click): the book is made and opened once, and nothing reports it as
    // already there.
    void fertigDoppelt()
    {
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->text1->setText(QStringLiteral("7a"));
        d->schuelereinfuegen(QStringLiteral("Amsel, Anna"));
        d->Text3->setText(QStringLiteral("Kurz"));
        d->Combo1->setCurrentIndex(0);
        int zweite = 0;
        // The queued lambda makes the second click at the event loop's next pass. The counter
        // confirms it ran before the results are compared.
        QTimer::singleShot(0, d.get(), [&] {
            ++zweite;
            QTest::mouseClick(d->Ok, Qt::LeftButton);
        });
        QTest::mouseClick(d->Ok, Qt::LeftButton);
        QCOMPARE(zweite, 1);
        QVERIFY(meldungen().isEmpty());
        // Exactly one path is recorded, so the book was made and opened once.
        QCOMPARE(geoeffnet, QStringList{daten() + QStringLiteral("7a-Deutsch.dat")});
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void grenzenDerPruefung()
    {
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->text1->setText(QStringLiteral("Voll"));
        QStringList namen;
        // Zero-padded numbers keep "Kind 00" to the last name in numeric order once the list is
        // sorted.
        for (int i = 0; i < hoechstSchueler; ++i)
            namen << QStringLiteral("Kind %1").arg(i, 2, 10, QChar(u'0'));
        d->schuelerlisteersetzen(namen);
        d->Text3->setText(QStringLiteral("Kurz"));
        d->Combo1->setCurrentIndex(1); // Musik: oral only, 0 and 6
        // Steps the oral count up one at a time until the box reads 50. Musik has no written
        // columns, so the template ends with 50 columns.
        while (d->Text9->text() != u"50")
            d->UpDown3->schritt(1);
        d->Ok->click();
        QVERIFY(meldungen().isEmpty());
        Notenbuchdaten nb;
        QVERIFY(notenbuchladen(nb, daten() + QStringLiteral("Voll-Musik.dat"), daten()));
        // The saved book holds all hoechstSchueler pupils; the test expects that limit to be 45.
        QCOMPARE(int(nb.schuelerzahl), 45);
        QCOMPARE(int(nb.aufbau.spaltenzahl), 50);
        // The last of the 50 columns keeps the heading M50, so all 50 reached the file.
        QCOMPARE(nb.aufbau.spalten[49].ueberschrift, QStringLiteral("M50"));
    }

    // ---- presets ----------------------------------------------------------------------

    void kursvorgaben_data()
    {
        QTest::addColumn<int>("fach");      // chosen first while still a class, -1 none
        QTest::addColumn<int>("abschnitt");
        QTest::addColumn<int>("kursart");
        QTest::addColumn<QString>("jahrgang");
        // The course types offered depend on the term: terms 0 to 3 offer the Grundkurs list and
        // terms 4 to 7 the Kurs list.
        QTest::addColumn<QString>("arten");
        QTest::addColumn<QString>("zahlen"); // written/oral, calculation mode
        QTest::addColumn<QStringList>("koepfe");
        QTest::newRow("Q12/1 Kurs") << -1 << 6 << 0 << "17 / 19" << "Kurs|Kurs mit pr. Leist.|W-Seminar" << "1/2 1"
                                    << QStringList{"S1", "M1", "M2"};
        // Deutsch picked first leaves five written columns, but the course preset for term 6 still
        // gives 1/2. The mode stays at 2 here, while the next row, in term 5, expects 1.
        QTest::newRow("Q12/1 Kurs nach 5 schriftlichen") << 0 << 6 << 0 << "17 / 19"
                                                         << "Kurs|Kurs mit pr. Leist.|W-Seminar" << "1/2 2"
                                                         << QStringList{"S1", "M1", "M2"};
        QTest::newRow("Q11/2 Kurs nach 5 schriftlichen") << 0 << 5 << 0 << "17 / 19"
                                                         << "Kurs|Kurs mit pr. Leist.|W-Seminar" << "1/2 1"
                                                         << QStringList{"S1", "M1", "M2"};
        QTest::newRow("Q11/1 Kurs mit pr. Leist.") << -1 << 4 << 1 << "18 / 20" << "Kurs|Kurs mit pr. Leist.|W-Seminar"
                                                   << "0/3 0" << QStringList{"M1", "M2", "M3"};
        QTest::newRow("Q12/2 W-Seminar") << 0 << 7 << 2 << "16 / 18" << "Kurs|Kurs mit pr. Leist.|W-Seminar" << "0/3 0"
                                         << QStringList{"M1", "M2", "M3"};
        QTest::newRow("K12/1 Grundkurs") << -1 << 0 << 0 << "18 / 20" << "Grundkurs|GK mit Kurzarbeit|Leistungskurs"
                                         << "1/2 2" << QStringList{"S1", "M1", "M2"};
        QTest::newRow("K13/1 GK mit Kurzarbeit") << -1 << 2 << 1 << "17 / 19"
                                                 << "Grundkurs|GK mit Kurzarbeit|Leistungskurs" << "2/3 2"
                                                 << QStringList{"S1", "S2", "M1", "M2", "M3"};
        // Only this course type and term has the headings F-Mü and F-Sch, and with them Frame6
        // shows.
        QTest::newRow("K13/2 Leistungskurs") << -1 << 3 << 2 << "16 / 18" << "Grundkurs|GK mit Kurzarbeit|Leistungskurs"
                                             << "2/3 2" << QStringList{"F-Mü", "F-Sch", "M1", "M2", "M3"};
    }
    void kursvorgaben()
    {
        QFETCH(int, fach);
        QFETCH(int, abschnitt);
        QFETCH(int, kursart);
        QFETCH(QString, jahrgang);
        QFETCH(QString, arten);
        QFETCH(QString, zahlen);
        QFETCH(QStringList, koepfe);
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->Combo1->setCurrentIndex(fach);
        d->Check1->setChecked(true);
        // Turning on the course box shows the term frame but hides the template and the
        // course-type box until a term is picked.
        QVERIFY(!d->Frame1->isHidden() && d->Frame3->isHidden() && d->Combo3->isHidden());
        // No term is preselected for a new book.
        for (const QRadioButton *o : d->Option1)
            QVERIFY(!o->isChecked());
        d->Option1[size_t(abschnitt)]->setChecked(true);
        QCOMPARE(d->Text6->text(), jahrgang);
        QStringList texte;
        for (int i = 0; i < d->Combo3->count(); ++i)
            texte << d->Combo3->itemText(i);
        QCOMPARE(texte.join(u'|'), arten);
        // Picking a term shows the course types with the first one chosen and brings the template
        // back.
        QVERIFY(!d->Combo3->isHidden() && !d->Label17->isHidden() && !d->Frame3->isHidden());
        QCOMPARE(d->Combo3->currentIndex(), 0);
        d->Combo3->setCurrentIndex(kursart);
        QCOMPARE(QStringLiteral("%1/%2 %3").arg(d->Text8->text(), d->Text9->text()).arg(d->Combo2->currentIndex()), zahlen);
        QCOMPARE(musterkoepfe(d->G1), koepfe);
        // Course presets lock the counts: the written counter's minimum and maximum both equal the
        // written count.
        QVERIFY(!d->Combo2->isEnabled() && !d->Text8->isEnabled());
        QCOMPARE(d->UpDown2->Min(), d->Text8->text().toInt());
        QCOMPARE(d->UpDown2->Max(), d->Text8->text().toInt());
        // Frame6 shows exactly when the template starts with the heading F-Mü.
        QCOMPARE(d->Frame6->isHidden(), koepfe.constFirst() != u"F-Mü");

        // A class again: counts and mode stay, the written count is free.
        d->Combo3->setCurrentIndex(1);
        QVERIFY(d->Frame6->isHidden());
        const QString vorher = d->Text8->text() + d->Text9->text();
        // Turning the course box off keeps the counts; only the locks and the written counter's
        // range go back to a class's 0 to 10.
        d->Check1->setChecked(false);
        QCOMPARE(d->Text8->text() + d->Text9->text(), vorher);
        QVERIFY(d->Combo2->isEnabled() && d->Text8->isEnabled() && !d->Frame3->isHidden());
        QCOMPARE(d->UpDown2->Min(), 0);
        QCOMPARE(d->UpDown2->Max(), 10);
    }

    void fachvorgaben()
    {
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->Combo1->setCurrentIndex(0);
        // Deutsch presets five written and six oral columns, which makes eleven template columns.
        QCOMPARE(d->Text8->text() + u'/' + d->Text9->text(), QStringLiteral("5/6"));
        QCOMPARE(musterkoepfe(d->G1).size(), 11);
        // The same mode again still writes the counts.
        d->UpDown3->schritt(-1);
        QCOMPARE(d->Text9->text(), QStringLiteral("5"));
        // Clearing the subject and picking the same one again rewrites the counts, so the oral
        // count goes back from 5 to 6.
        d->Combo1->setCurrentIndex(-1);
        d->Combo1->setCurrentIndex(0);
        QCOMPARE(d->Text9->text(), QStringLiteral("6"));
        // Counts pull the mode along.
        d->Combo1->setCurrentIndex(1);
        QCOMPARE(d->Combo2->currentIndex(), 0);
        // One written column on top of the oral-only Musik preset switches the mode to 1, and the
        // written column S1 moves to the front.
        d->UpDown2->schritt(1);
        QCOMPARE(d->Combo2->currentIndex(), 1);
        QCOMPARE(musterkoepfe(d->G1).constFirst(), QStringLiteral("S1"));
        d->UpDown2->schritt(-1);
        QCOMPARE(d->Combo2->currentIndex(), 0);
        QCOMPARE(musterkoepfe(d->G1).constFirst(), QStringLiteral("M1"));
        // The oral count never drops below 1.
        d->Text9->setText(QStringLiteral("0"));
        QCOMPARE(d->Text9->text(), QStringLiteral("1"));
    }

    // ---- editing a book, other subject, next term -----------------------------------------

    // The help of "Notenbuch ändern (Vorsicht!)" says what the dialog does
    // there (above): name and subject stay locked, and so does the file name.
    void buchAendernHilfe()
    {
        // The help page is read from the resources under the path of the help address for that
        // context topic.
        QFile seite(u':' + hilfeadresse(hilfekontextthema(2106)).path());
        QVERIFY(seite.open(QIODevice::ReadOnly));
        // The HTML becomes plain text with its whitespace collapsed, so a sentence is found even
        // where the page breaks its lines.
        const QString text =
            QTextDocumentFragment::fromHtml(QString::fromUtf8(seite.readAll())).toPlainText().simplified();
        QVERIFY(text.contains(QStringLiteral("Bezeichnung und Fach bilden den Namen der Datei des Buches und sind hier "
                                             "gesperrt")));
        QVERIFY(!text.contains(QStringLiteral("unter dem neuen Namen")));
    }

    void buchAendernUnveraendert_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QString>("name");
        // The course row does not use the name column; kursbuch builds the name itself.
        QTest::newRow("Kurs Q11/1") << true << "";
        // A dot in the class name must survive the file name and the round trip.
        QTest::newRow("Klasse mit Punkt") << false << "7.a";
    }
    void buchAendernUnveraendert()
    {
        QFETCH(bool, kurs);
        QFETCH(QString, name);
        Notenbuchdaten nb = kurs ? kursbuch(4, QStringLiteral("Kurs"), {"S", "M", "M3"}, {{0, 0}, {2, 1}})
                                 : beispielbuch(name, QStringLiteral("Deutsch"), {"S2", "S", "M", "M"}, {{1, 2}, {3, 0}});
        // Directory a holds the original save and b the save made after the dialog, so the files
        // can be compared byte for byte.
        QDir(ordner->path()).mkdir(QStringLiteral("a"));
        QDir(ordner->path()).mkdir(QStringLiteral("b"));
        const QString a = ordner->filePath(QStringLiteral("a/"));
        const QString b = ordner->filePath(QStringLiteral("b/"));
        QCOMPARE(notenbuchspeichern(nb, false, a), Speicherergebnis::Gespeichert);
        notenbuchleeren(nbuebergabe);
        // nbuebergabe is loaded from disk, so the dialog sees the book as the program holds it
        // after loading.
        QVERIFY(notenbuchladen(nbuebergabe, a + nb.bezeichnung + u'-' + nb.fach + QStringLiteral(".dat"), a));

        auto d = laden(tagcode::BuchAendern);
        QVERIFY(d);
        // The course name is shown without its term suffix.
        QCOMPARE(d->text1->text(), kurs ? QStringLiteral("Ph1") : name);
        QVERIFY(d->text1->isReadOnly() && d->Combo1->Locked());
        // In edit mode the subject box holds only the book's own subject.
        QCOMPARE(d->Combo1->count(), 1);
        QVERIFY(!d->List1->isEnabled() && !d->Text2->isEnabled() && !d->Command1->isEnabled() && !d->Check1->isEnabled());
        QCOMPARE(d->schuelerliste(), schuelernamen);
        QCOMPARE(musterkoepfe(d->G1), (kurs ? QStringList{"H0", "H1", "H2"} : QStringList{"H0", "H1", "H2", "H3"}));
        // The template copies each column's kind and weight, so "S2" gives 202 and "M3" gives 103.
        QCOMPARE(musterdaten(d->G1), (kurs ? QList<int>{201, 101, 103} : QList<int>{202, 201, 101, 101}));
        QVERIFY(!d->Frame3->isHidden());
        if (kurs) {
            QVERIFY(d->Check1->isChecked() && d->Option1[4]->isChecked() && !d->Frame2->isEnabled());
            QCOMPARE(d->Text6->text(), QStringLiteral("17 / 19"));
            QCOMPARE(d->Combo3->currentText(), QStringLiteral("Kurs"));
            // All of a course's presets are locked in edit mode, and the written counter cannot be
            // used.
            QVERIFY(d->Combo3->Locked() && d->Combo2->Locked() && !d->UpDown2->isEnabled());
            QCOMPARE(d->UpDown2->Max(), 2);
            // A locked list keeps its item under the keys.
            d->Combo3->setFocus();
            QTest::keyClick(d->Combo3, Qt::Key_Down);
            QCOMPARE(d->Combo3->currentIndex(), 0);
        }
        // Ok in edit mode opens no new book. The tag stays BuchAendern, and the result is left in
        // nbuebergabe.
        d->Ok->click();
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(haupt->Tag, tagcode::BuchAendern);
        QVERIFY(geoeffnet.isEmpty());
        // Saving the returned book must give the same .dat and .ueb files as the original, and
        // nothing else.
        QCOMPARE(notenbuchspeichern(nbuebergabe, false, b), Speicherergebnis::Gespeichert);
        for (const QString &endung : {QStringLiteral(".dat"), QStringLiteral(".ueb")}) {
            const QString datei = nb.bezeichnung + u'-' + nb.fach + endung;
            QCOMPARE(lesen(b + datei), lesen(a + datei));
        }
        QCOMPARE(bestand(b).size(), 2);
    }

    void buchAendernKlammer()
    {
        // A book whose name carries a parenthesised part.
        nbuebergabe = beispielbuch(QStringLiteral("5b (alt)"), QStringLiteral("Deutsch"), {"S", "M"});
        auto d = laden(tagcode::BuchAendern);
        QVERIFY(d);
        // The box shows the name without the parenthesised part.
        QCOMPARE(d->text1->text(), QStringLiteral("5b"));
        d->Ok->click();
        // After Ok the record holds the shortened name.
        QCOMPARE(nbuebergabe.bezeichnung, QStringLiteral("5b"));
    }

    void abbrechen_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<bool>("schliessfeld");
        QTest::addColumn<QString>("antwort");
        // The cancel button gives Abgebrochen in every mode.
        for (const QString &m : {tagcode::NeuesBuch, tagcode::BuchAendern, tagcode::AnderesFach,
                                 tagcode::NaechsterAbschnitt, tagcode::VonDatentraeger})
            QTest::newRow(qPrintable(m + QStringLiteral(" Abbruch"))) << m << false << tagcode::Abgebrochen;
        // Closing the window in new-book mode leaves the tag at NeuesBuch; in edit mode it gives
        // Abgebrochen.
        QTest::newRow("NK Schließfeld") << tagcode::NeuesBuch << true << tagcode::NeuesBuch;
        QTest::newRow("NA Schließfeld") << tagcode::BuchAendern << true << tagcode::Abgebrochen;
    }
    void abbrechen()
    {
        QFETCH(QString, modus);
        QFETCH(bool, schliessfeld);
        QFETCH(QString, antwort);
        // A course book is handed over, so the modes that read nbuebergabe have one to read.
        nbuebergabe = kursbuch(5, QStringLiteral("Kurs"), {"S", "M"});
        const Notenbuchdaten vorher = nbuebergabe;
        auto d = laden(modus);
        QVERIFY(d);
        if (schliessfeld)
            d->close();
        else
            d->Abbruch->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(haupt->Tag, antwort);
        QCOMPARE(nbuebergabe.bezeichnung, vorher.bezeichnung);
        // Cancelling writes no file to the data folder.
        QVERIFY(bestand(daten()).isEmpty());
    }

    void naechsterAbschnitt_data()
    {
        QTest::addColumn<int>("abschnitt");
        QTest::addColumn<int>("neu");
        // "neu" is the term preselected, or -1 for none, which leaves Ok disabled. Terms 0 to 3
        // and 4 to 7 form two series: only later terms of the same series stay enabled, and from
        // the last term of a series all eight are open.
        QTest::addColumn<QList<int>>("offen"); // options still enabled
        QTest::newRow("12/1") << 0 << 1 << QList<int>{1, 2, 3};
        QTest::newRow("13/1") << 2 << 3 << QList<int>{3};
        QTest::newRow("13/2") << 3 << -1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("Q11/1") << 4 << 5 << QList<int>{5, 6, 7};
        QTest::newRow("Q11/2") << 5 << 6 << QList<int>{6, 7};
        QTest::newRow("Q12/1") << 6 << 7 << QList<int>{7};
        QTest::newRow("Q12/2") << 7 << -1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    }
    void naechsterAbschnitt()
    {
        QFETCH(int, abschnitt);
        QFETCH(int, neu);
        QFETCH(QList<int>, offen);
        // Terms below 4 belong to the first series and use its course type Grundkurs.
        const QString art = abschnitt < 4 ? QStringLiteral("Grundkurs") : QStringLiteral("Kurs");
        // Columns S, M and M4 with grades in the first and third, so the test can show that
        // neither the grades nor the comments carry over while the weight does.
        nbuebergabe = kursbuch(abschnitt, art, {"S", "M", "M4"}, {{0, 0}, {2, 2}});
        auto d = laden(tagcode::NaechsterAbschnitt);
        QVERIFY(d);
        QCOMPARE(d->Ok->isEnabled(), neu >= 0);
        QList<int> frei;
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(d->Option1[size_t(i)]->isChecked(), i == neu);
            if (d->Option1[size_t(i)]->isEnabled())
                frei << i;
        }
        QCOMPARE(frei, offen);
        // For the next term the template, the leader and the school year are fixed.
        QVERIFY(d->Frame3->isHidden() && d->Text3->isReadOnly() && d->Text6->isReadOnly());
        QVERIFY(d->Combo1->Locked() && d->Combo2->Locked() && d->Combo3->Locked());
        QCOMPARE(d->Combo3->currentText(), art);
        QCOMPARE(d->Text6->text(), QStringLiteral("17 / 19"));
        // Headings come from the presets, while the third column keeps its weight 4 as 104.
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"S1", "M1", "M2"}));
        QCOMPARE(musterdaten(d->G1), (QList<int>{201, 101, 104}));
        // Without a next term there is nothing to make.
        if (neu < 0)
            return;
        d->Ok->click();
        QVERIFY(meldungen().isEmpty());
        // The new file's name carries the new term, for example "Ph1 (13-2)" after term 2.
        const QString pfad = daten() + QStringLiteral("Ph1 (%1)-Physik.dat").arg(abschnittdateibenennen(neu));
        QCOMPARE(geoeffnet, QStringList{pfad});
        Notenbuchdaten nb;
        QVERIFY(notenbuchladen(nb, pfad, daten()));
        QCOMPARE(int(nb.abschnitt), neu);
        // The new term starts with no grades.
        QVERIFY(notenNachKopf(nb).isEmpty());
        for (int i = 0; i < 3; ++i) {
            // Pupils keep their names and keys from the book handed over.
            QCOMPARE(nb.schueler[size_t(i)].name, nbuebergabe.schueler[size_t(i)].name);
            QCOMPARE(nb.schueler[size_t(i)].schluessel, nbuebergabe.schueler[size_t(i)].schluessel);
        }
        // The weight carries over, but the column comment does not.
        QCOMPARE(nb.aufbau.spalten[2].gewicht, quint8(4));
        QCOMPARE(nb.aufbau.spalten[2].kommentar, QString());
        QCOMPARE(nb.kursart, art);
    }

    void naechsterAbschnittK13()
    {
        // K13/1 to K13/2: the course type's presets for K13/2 apply when the dialog opens.
        nbuebergabe = kursbuch(2, QStringLiteral("Leistungskurs"), {"S", "S", "M", "M", "M"}, {{4, 1}});
        auto d = laden(tagcode::NaechsterAbschnitt);
        QVERIFY(d);
        // Term 3 follows term 2 and is preselected.
        QVERIFY(d->Option1[3]->isChecked());
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"F-Mü", "F-Sch", "M1", "M2", "M3"}));
        QVERIFY(!d->Frame6->isHidden());
        d->Ok->click();
        Notenbuchdaten nb;
        // The new book is written under the name for term 3.
        QVERIFY(notenbuchladen(nb, daten() + QStringLiteral("Ph1 (13-2)-Physik.dat"), daten()));
        QCOMPARE(nb.aufbau.spalten[0].ueberschrift, QStringLiteral("F-Mü"));
        QCOMPARE(int(nb.aufbau.spaltenzahl), 5);
    }

    void anderesFach()
    {
        // A class book with grades and a written weight of 3, none of which may reach the new
        // subject's book.
        nbuebergabe = beispielbuch(QStringLiteral("7a"), QStringLiteral("Deutsch"), {"S3", "M", "M"}, {{0, 0}, {1, 1}});
        auto d = laden(tagcode::AnderesFach);
        QVERIFY(d);
        QCOMPARE(d->schuelerliste(), schuelernamen);
        // Only the subject can change: pupils, course, name and leader are locked.
        QVERIFY(!d->List1->isEnabled() && !d->Check1->isEnabled() && d->text1->isReadOnly() && d->Text3->isReadOnly());
        // No subject is chosen at first, so the template is the single default column M1.
        QCOMPARE(d->Combo1->currentIndex(), -1);
        QCOMPARE(musterkoepfe(d->G1), QStringList{"M1"});
        d->Combo1->setCurrentIndex(2); // Physik: 1 to 1
        QCOMPARE(d->Text8->text() + u'/' + d->Text9->text(), QStringLiteral("2/6"));
        d->Ok->click();
        QVERIFY(meldungen().isEmpty());
        Notenbuchdaten nb;
        QVERIFY(notenbuchladen(nb, daten() + QStringLiteral("7a-Physik.dat"), daten()));
        // Two written plus six oral gives eight columns.
        QCOMPARE(int(nb.aufbau.spaltenzahl), 8);
        QVERIFY(notenNachKopf(nb).isEmpty());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(nb.schueler[size_t(i)].schluessel, nbuebergabe.schueler[size_t(i)].schluessel);
        // Headings, comments and weights come from the subject's presets, not from the old book's
        // column of weight 3.
        QCOMPARE(nb.aufbau.spalten[0].ueberschrift, QStringLiteral("S1"));
        QCOMPARE(nb.aufbau.spalten[0].kommentar, QString());
        QCOMPARE(int(nb.aufbau.spalten[0].gewicht), 1);
        // The same subject again: the book exists.
        nbuebergabe = nb;
        auto e = laden(tagcode::AnderesFach);
        e->Combo1->setCurrentIndex(2);
        e->Ok->click();
        QCOMPARE(meldungen(), QStringList{"Notenbuch mit gleichem Namen bereits vorhanden"});
    }

    // ---- column editor ------------------------------------------------------------------------

    void zaehlerMitNoten()
    {
        // Grades sit in the second written column and the second oral column, the last of each
        // kind.
        nbuebergabe = beispielbuch(QStringLiteral("7a"), QStringLiteral("Deutsch"), {"S", "S", "M", "M"}, {{1, 0}, {3, 2}});
        auto d = laden(tagcode::BuchAendern);
        QVERIFY(d);
        // Lowering the written count would remove the last written column, which has a grade, so
        // it is refused with a message and nothing changes.
        d->UpDown2->schritt(-1);
        QCOMPARE(meldungen(), QStringList{"Es können nur leere Notenspalten gelöscht werden!"});
        QCOMPARE(meldungstest::protokoll().constFirst().titel, QStringLiteral("Fehlermeldung"));
        QCOMPARE(d->Text8->text(), QStringLiteral("2"));
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"H0", "H1", "H2", "H3"}));
        // The oral count is likewise held at 2, and a second message is recorded.
        d->UpDown3->schritt(-1);
        QCOMPARE(d->Text9->text(), QStringLiteral("2"));
        QCOMPARE(meldungen().size(), 2);
        // The first written column is free: removing it moves the others down.
        spalteklicken(*d, 1);
        // Grid column 1 is book column 0, the empty written column, so the remove button shows.
        QVERIFY(!d->spminus->isHidden());
        d->spminus->click();
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"H1", "H2", "H3"}));
        QCOMPARE(d->Text8->text(), QStringLiteral("1"));
        d->Ok->click();
        // Removing a column keeps every grade under its heading, so the result matches the book as
        // built.
        QCOMPARE(notenNachKopf(nbuebergabe), notenNachKopf(beispielbuch("", "", {"S", "S", "M", "M"}, {{1, 0}, {3, 2}})));
    }

    void wertungMitNoten()
    {
        // 5 empty written and 6 graded oral columns; "1 zu 1" asks for 2 and 6.
        QList<QPoint> noten;
        for (int j = 5; j < 11; ++j)
            noten << QPoint(j, 0);
        nbuebergabe = beispielbuch(QStringLiteral("7a"), QStringLiteral("Deutsch"),
                                   {"S", "S", "S", "S", "S", "M", "M", "M", "M", "M", "M"}, noten);
        nbuebergabe.aufbau.berechnung = 2;
        auto d = laden(tagcode::BuchAendern);
        QVERIFY(d);
        // The change to mode 1 removes the three empty written columns H2 to H4 and keeps H0 and
        // H1. It records one message.
        d->Combo2->setCurrentIndex(1);
        QCOMPARE(meldungen().size(), 1);
        QCOMPARE(d->Text8->text() + u'/' + d->Text9->text(), QStringLiteral("2/6"));
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"H0", "H1", "H5", "H6", "H7", "H8", "H9", "H10"}));
        d->Ok->click();
        // All six graded oral columns survive.
        QCOMPARE(notenNachKopf(nbuebergabe).size(), 6);
    }

    void kursspalten()
    {
        nbuebergabe = kursbuch(4, QStringLiteral("Kurs"), {"S", "M", "M"});
        auto d = laden(tagcode::BuchAendern);
        QVERIFY(d);
        // Grid column 1 is the course's written column; the test expects no add or remove button
        // there.
        spalteklicken(*d, 1);
        QVERIFY(d->spplus->isHidden() && d->spminus->isHidden());
        spalteklicken(*d, 2);
        // On an oral column both buttons and Label18 appear.
        QVERIFY(!d->spplus->isHidden() && !d->spminus->isHidden() && !d->Label18->isHidden());
        // A click on the fixed column hides the buttons again.
        spalteklicken(*d, 0);
        QVERIFY(d->spplus->isHidden());
    }

    void spaltenfolgen_data()
    {
        QTest::addColumn<QStringList>("spalten");
        // "s+" and "s-" step the written counter, "m+" and "m-" the oral one, "wN" picks mode N,
        // and "iK" or "dK" click grid column K and add or remove there. "*n" repeats a step n
        // times.
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("zahlen"); // written/oral at the end
        QTest::addColumn<int>("meldungen");
        const QStringList ssmm = {"S", "S2", "M", "M"};
        QTest::newRow("einfügen und löschen") << ssmm << QStringList{"i3", "d3"} << "2/2" << 0;
        QTest::newRow("Einfügen vor M2, dann schriftlich mehr")
            << ssmm << QStringList{"i4", "s+"} << "3/3" << 0;
        QTest::newRow("schriftlich bis 10") << ssmm << QStringList{"s+*12"} << "10/2" << 0;
        // Two written plus 48 oral is 50 columns; the remaining "m+" steps leave that total.
        QTest::newRow("mündlich bis zur Grenze") << ssmm << QStringList{"m+*60"} << "2/48" << 0;
        QTest::newRow("Grenze, dann einfügen") << ssmm << QStringList{"m+*60", "i2", "i3"} << "2/48" << 0;
        QTest::newRow("Grenze, dann schriftlich") << ssmm << QStringList{"m+*60", "s+*3"} << "2/48" << 0;
        QTest::newRow("bis 49 einfügen") << ssmm << QStringList{"m+*44", "i4*3"} << "2/47" << 0;
        // d1 removes the empty first column. d3 then hits the graded last oral column and gives
        // the one message, and d2 removes the empty oral column, leaving 1/1.
        QTest::newRow("löschen, nur leere") << ssmm << QStringList{"d1", "d3", "d2"} << "1/1" << 1;
        // After the first removal, grid column 1 is the graded written column, so each of the
        // other five removals is refused with a message.
        QTest::newRow("immer wieder die Note") << ssmm << QStringList{"d1*6"} << "1/2" << 5;
        QTest::newRow("Noten halten fest") << ssmm << QStringList{"s-*3", "m-*3"} << "2/2" << 6;
        QTest::newRow("Wertung hin und her") << ssmm << QStringList{"w0", "w2", "w1"} << "2/6" << 4;
        QTest::newRow("einfügen, dann Wertung") << ssmm << QStringList{"i1*3", "w2"} << "5/6" << 1;
    }
    void spaltenfolgen()
    {
        QFETCH(QStringList, spalten);
        QFETCH(QStringList, schritte);
        QFETCH(QString, zahlen);
        QFETCH(int, meldungen);
        // Grades in the second written and the last oral column.
        const QList<QPoint> noten = {{1, 0}, {1, 2}, {3, 1}};
        nbuebergabe = beispielbuch(QStringLiteral("7a"), QStringLiteral("Deutsch"), spalten, noten);
        const QStringList vorher = notenNachKopf(nbuebergabe);
        auto d = laden(tagcode::BuchAendern);
        QVERIFY(d);
        for (const QString &schritt : schritte) {
            // "m+*60" gives 60 repeats of the step "m+"; a step without "*" runs once.
            const int mal = schritt.contains(u'*') ? schritt.section(u'*', 1).toInt() : 1;
            const QString s = schritt.section(u'*', 0, 0);
            for (int n = 0; n < mal; ++n) {
                if (s == u"s+" || s == u"s-")
                    d->UpDown2->schritt(s.endsWith(u'+') ? 1 : -1);
                else if (s == u"m+" || s == u"m-")
                    d->UpDown3->schritt(s.endsWith(u'+') ? 1 : -1);
                else if (s.startsWith(u'w'))
                    d->Combo2->setCurrentIndex(s.mid(1).toInt());
                else {
                    // The number after the letter is the grid column to click, which is book
                    // column K - 1.
                    spalteklicken(*d, s.mid(1).toInt());
                    (s.startsWith(u'i') ? d->spplus : d->spminus)->click();
                }
                // Grid columns minus the fixed column 0.
                const int spaltenzahl = d->G1->Cols() - 1;
                QVERIFY2(spaltenzahl <= hoechstNotenspalten, qPrintable(schritt));
                // After every step the two counts must add up to the template columns, and the
                // remembered counts must follow the boxes.
                QCOMPARE(d->Text8->text().toInt() + d->Text9->text().toInt(), spaltenzahl);
                QCOMPARE(d->schriftlichalt, d->Text8->text());
                QCOMPARE(d->muendlichalt, d->Text9->text());
            }
        }
        QCOMPARE(d->Text8->text() + u'/' + d->Text9->text(), zahlen);
        QCOMPARE(meldungstest::protokoll().size(), meldungen);
        d->Ok->click();
        QCOMPARE(haupt->Tag, tagcode::BuchAendern);
        // Whatever was added or removed, the grades stay under the same headings.
        QCOMPARE(notenNachKopf(nbuebergabe), vorher);
        // Written columns come first.
        for (int j = 1; j < nbuebergabe.aufbau.spaltenzahl; ++j)
            QVERIFY(nbuebergabe.aufbau.spalten[size_t(j - 1)].art >= nbuebergabe.aufbau.spalten[size_t(j)].art);
    }

    void einfuegenBehaeltGewicht()
    {
        // The last oral column has weight 3 and a grade.
        nbuebergabe = beispielbuch(QStringLiteral("7a"), QStringLiteral("Deutsch"), {"S", "M", "M3"}, {{2, 0}});
        auto d = laden(tagcode::BuchAendern);
        QVERIFY(d);
        spalteklicken(*d, 3);
        // The new oral column is put in front of the clicked one with weight 1, while the clicked
        // column keeps 103. The add button hides after use.
        d->spplus->click();
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"H0", "H1", "Münd-Zus.", "H2"}));
        QCOMPARE(musterdaten(d->G1), (QList<int>{201, 101, 101, 103}));
        QCOMPARE(d->Text9->text(), QStringLiteral("3"));
        QVERIFY(d->spplus->isHidden());
        spalteklicken(*d, 3);
        // Grid column 3 is now the inserted column, so removing it restores the original template.
        d->spminus->click();
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"H0", "H1", "H2"}));
        QCOMPARE(musterdaten(d->G1), (QList<int>{201, 101, 103}));
    }

    void gewichtung()
    {
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->Combo1->setCurrentIndex(2); // 2 written, 6 oral
        // The weighting panel replaces the counts panel and starts with column 1 at weight 1.
        d->Zwertung->click();
        QVERIFY(d->Frame5->isHidden() && !d->Frame4->isHidden());
        QCOMPARE(d->Text4->text(), QStringLiteral("1"));
        QCOMPARE(d->Text10->text(), QStringLiteral("1"));
        QVERIFY(d->Label14->isHidden());
        // The column number can go up to the eight template columns (2 written plus 6 oral).
        QCOMPARE(d->UpDown1->Max(), 8);
        // Clicking grid column 4 sets the column number box to 4 and shows Label14.
        spalteklicken(*d, 4);
        QCOMPARE(d->Text4->text(), QStringLiteral("4"));
        QVERIFY(!d->Label14->isHidden());
        // Two steps raise the weight from 1 to 3, so the column data becomes 103 and the cell
        // reads "3 fach".
        d->UpDown4->schritt(1);
        d->UpDown4->schritt(1);
        QCOMPARE(d->G1->ColData(4), 103);
        QCOMPARE(d->G1->TextMatrix(1, 4), QStringLiteral("3 fach"));
        // Weights beyond 1 to 6 and columns beyond the template are refused.
        for (const QString &falsch : {QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("x")}) {
            d->Text10->setText(falsch);
            QCOMPARE(d->Text10->text(), QStringLiteral("3"));
        }
        // Column numbers outside 1 to 8 are refused and the box keeps 4, with the column data
        // unchanged.
        for (const QString &falsch : {QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("150"), QStringLiteral("99")}) {
            d->Text4->setText(falsch);
            QCOMPARE(d->Text4->text(), QStringLiteral("4"));
        }
        QCOMPARE(d->G1->ColData(4), 103);
        // Closing the weighting panel returns to the counts and keeps the new weight.
        d->OK1->click();
        QVERIFY(!d->Frame5->isHidden() && d->Frame4->isHidden());
        QCOMPARE(d->G1->ColData(4), 103);
        d->text1->setText(QStringLiteral("9c"));
        d->schuelereinfuegen(QStringLiteral("Amsel"));
        d->Text3->setText(QStringLiteral("Kurz"));
        d->Ok->click();
        Notenbuchdaten nb;
        QVERIFY(notenbuchladen(nb, daten() + QStringLiteral("9c-Physik.dat"), daten()));
        // Grid column 4 is book column 3, the second oral column, now with weight 3.
        QCOMPARE(int(nb.aufbau.spalten[3].gewicht), 3);
        QCOMPARE(int(nb.aufbau.spalten[3].art), 1);
    }

    // ---- pupil list and Enter -------------------------------------------------------------------

    void eintippen_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("liste");
        // Ä sorts as A, so "Äb" falls between "Ad" and "Af".
        QTest::newRow("Umlaut") << QStringList{"Ad", "Af", "Äb"} << QStringList{"Ad", "Äb", "Af"};
        // All names starting with a capital come before those starting with a small letter.
        QTest::newRow("klein nach groß") << QStringList{"Zb", "ab", "Ab"} << QStringList{"Ab", "Zb", "ab"};
        // Duplicates are kept.
        QTest::newRow("doppelt") << QStringList{"Berg", "Adam", "Berg"} << QStringList{"Adam", "Berg", "Berg"};
        // The expected order puts "Doré" before "Dore".
        QTest::newRow("Akzent") << QStringList{"Dorf", "Doré", "Dore"} << QStringList{"Doré", "Dore", "Dorf"};
    }
    void eintippen()
    {
        QFETCH(QStringList, namen);
        QFETCH(QStringList, liste);
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->Text2->setFocus();
        for (const QString &n : namen) {
            tippen(d->Text2, n);
            QTest::keyClick(d->Text2, Qt::Key_Return);
            // After each Enter the typed name stays selected in the box and is the current list
            // item, and the focus stays in the box.
            QCOMPARE(d->Text2->selectedText(), n);
            QCOMPARE(d->List1->currentItem()->text(), n);
            QCOMPARE(QApplication::focusWidget(), d->Text2);
        }
        QCOMPARE(d->schuelerliste(), liste);
        QCOMPARE(d->Label1->text(), QStringLiteral("Schüler: ( %1 )").arg(liste.size()));
    }

    void doppelklick()
    {
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->schuelerlisteersetzen({QStringLiteral("Ad"), QStringLiteral("Af")});
        d->Text2->setText(QStringLiteral("halb"));
        // Without a selection nothing changes.
        d->List1->clearSelection();
        d->List1->setCurrentRow(-1);
        // Called directly, since without a current row there is no item to click.
        d->List1_DblClick();
        QCOMPARE(d->List1->count(), 2);
        d->List1->setCurrentRow(1);
        const QRect ort = d->List1->visualItemRect(d->List1->item(1));
        // The press selects the row before the double click, as a user's first click would.
        QTest::mousePress(d->List1->viewport(), Qt::LeftButton, {}, ort.center());
        QTest::mouseDClick(d->List1->viewport(), Qt::LeftButton, {}, ort.center());
        // A double click moves the name back into the box, replacing its text, and takes it out of
        // the list.
        QCOMPARE(d->Text2->text(), QStringLiteral("Af"));
        QCOMPARE(d->schuelerliste(), QStringList{"Ad"});
        QCOMPARE(d->Label1->text(), QStringLiteral("Schüler: ( 1 )"));
        QCOMPARE(QApplication::focusWidget(), d->Text2);
    }

    void einfuegenAusZwischenablage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("liste");
        // Empty lines between names are dropped.
        QTest::newRow("CR LF") << "Berg\r\nAdam\r\n\r\nCäsar" << int(antwort::Ok) << QStringList{"Adam", "Berg", "Cäsar"};
        QTest::newRow("LF") << "Berg\nAdam\n" << int(antwort::Ok) << QStringList{"Adam", "Berg"};
        // Names that sort alike keep the order they had in the clipboard text.
        QTest::newRow("gleiche Schlüssel in ihrer Reihe")
            << "Zorn\r\nCelik\r\nÇelik\r\nBauer\r\nCelik" << int(antwort::Ok)
            << QStringList{"Bauer", "Celik", "Çelik", "Celik", "Zorn"};
        // With an empty clipboard and Ok, the earlier list is emptied.
        QTest::newRow("leer") << "" << int(antwort::Ok) << QStringList{};
        // Cancel keeps the earlier list.
        QTest::newRow("abgebrochen") << "Berg" << int(antwort::Abbrechen) << QStringList{"Alt"};
    }
    void einfuegenAusZwischenablage()
    {
        QFETCH(QString, text);
        QFETCH(int, antwort);
        QFETCH(QStringList, liste);
        // Only this row's answer is queued, for the hint shown before the clipboard is read.
        meldungstest::starten({antwort});
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        // An earlier name that each row must replace or keep.
        d->schuelereinfuegen(QStringLiteral("Alt"));
        QGuiApplication::clipboard()->setText(text);
        d->Command1->click();
        // A hint comes before the clipboard is read.
        const Meldung m = meldungstest::protokoll().constFirst();
        QCOMPARE(m.titel, QStringLiteral("Hinweis"));
        QCOMPARE(qAbs(m.stil) & 0xFFF, 0x041);
        QVERIFY(m.text.startsWith(QStringLiteral("Öffenen sie die Fremdanwendung")));
        QCOMPARE(d->schuelerliste(), liste);
        QCOMPARE(d->Label1->text(), QStringLiteral("Schüler: ( %1 )").arg(liste.size()));
    }

    void eingabetaste_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("nach");
        QTest::addColumn<bool>("kurs");
        QTest::newRow("Name") << "text1" << "Text2" << false;
        QTest::newRow("leerer Schüler") << "Text2" << "Text3" << false;
        QTest::newRow("Klassleiter") << "Text3" << "Combo1" << false;
        // Enter in the subject box moves on to the course box.
        QTest::newRow("Fach") << "Combo1" << "Check1" << false;
        QTest::newRow("Kurskästchen") << "Check1" << "Text8" << false;
        // With the course box on and no term picked, Enter stays on the course box.
        QTest::newRow("Kurs ohne Abschnitt") << "Check1" << "Check1" << true;
        QTest::newRow("schriftlich") << "Text8" << "Text9" << false;
        QTest::newRow("mündlich") << "Text9" << "Ok" << false;
        // Enter in the list goes nowhere.
        QTest::newRow("Liste") << "List1" << "List1" << false;
    }
    void eingabetaste()
    {
        QFETCH(QString, von);
        QFETCH(QString, nach);
        QFETCH(bool, kurs);
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->Check1->setChecked(kurs);
        // The start widget is found by its object name, so each row's names must match the
        // dialog's.
        auto *start = d->findChild<QWidget *>(von);
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), nach);
        // Enter never adds a pupil or closes the dialog.
        QCOMPARE(d->List1->count(), 0);
        QVERIFY(d->isVisible());
    }

    void nameFilter()
    {
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->text1->setFocus();
        // Parentheses typed into the name are dropped, and one of the two spaces goes with them.
        tippen(d->text1, QStringLiteral("7a (neu)"));
        QCOMPARE(d->text1->text(), QStringLiteral("7a neu"));
    }

    // ---- the service ---------------------------------------------------------------------------------

    void umlautzeilen_data()
    {
        // The helper adds one data row for each font size given.
        schriftzeilen({0, 13});
    }
    // The dots of a capital umlaut lie inside its row of the pupil list,
    // where the row's text stands centred, and show: "Öz, Ömer" is drawn
    // otherwise than "Oz, Omer".
    void umlautzeilen()
    {
        QFETCH(int, punkte);
        const Anwendungsschrift schrift(punkte);
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        QListWidget *liste = d->List1;
        // Two names that differ only in their umlauts.
        liste->clear();
        liste->addItems({QStringLiteral("Öz, Ömer"), QStringLiteral("Oz, Omer")});
        // With no selection and the focus elsewhere, no highlight or focus frame affects the
        // pictures taken below.
        liste->setCurrentRow(-1);
        liste->clearSelection();
        d->text1->setFocus();
        // Lets the list lay out and paint before it is measured and grabbed.
        QApplication::processEvents();
        const QFontMetrics m(liste->font());
        const QRect zeile = liste->visualItemRect(liste->item(0));
        // For centred text the baseline is the row top plus half the spare height plus the ascent.
        // A 20-pixel row with a 16-pixel font and ascent 13 gives top + 2 + 13.
        const int grundlinie = zeile.top() + (zeile.height() - m.height()) / 2 + m.ascent();
        // The tight box's top is negative, above the baseline, and marks the top of the dots.
        const int oben = grundlinie + m.tightBoundingRect(QStringLiteral("Ö")).top();
        QVERIFY2(oben >= zeile.top(), qPrintable(QStringLiteral("%1 über %2").arg(oben).arg(zeile.top())));
        const QImage mit = liste->viewport()->grab(zeile).toImage();
        const QImage ohne = liste->viewport()->grab(liste->visualItemRect(liste->item(1))).toImage();
        // The two rows must differ in pixels, so the dots are drawn.
        QVERIFY(mit != ohne);
        // Keeps a picture for inspection.
        bildablegen(d.get(), QStringLiteral("nb_selbstanlegen_umlaute"));
    }

    void teilorte_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<int>("name");        // length of the book's name
        QTest::addColumn<int>("klassleiter"); // and of the class or course leader's
        QTest::newRow("neues Buch") << tagcode::NeuesBuch << false << 0 << 0;
        QTest::newRow("Klasse kurz") << tagcode::BuchAendern << false << 2 << 4;
        QTest::newRow("Name 47, Klassleiter 52") << tagcode::BuchAendern << false << 47 << 52;
        QTest::newRow("Klassleiter 300") << tagcode::BuchAendern << false << 20 << 300;
        QTest::newRow("Kurs, Kursleiter 300") << tagcode::BuchAendern << true << 47 << 300;
    }
    void teilorte()
    {
        // At the normal font, whatever the book holds: every box, list and
        // button at its designed place and size, the dialog too.
        QFETCH(QString, modus);
        QFETCH(bool, kurs);
        QFETCH(int, name);
        QFETCH(int, klassleiter);
        if (modus == tagcode::BuchAendern) {
            nbuebergabe = kurs ? kursbuch(4, QStringLiteral("Kurs"), {"S", "M"}) :
                                 beispielbuch(QString(), QStringLiteral("Deutsch"), {"S", "M"});
            // Trimmed, so the name has no leading or trailing spaces.
            nbuebergabe.bezeichnung = langertext(name).trimmed();
            nbuebergabe.klassleiter = langertext(klassleiter);
            // A long pupil name and leader name must not move or resize anything.
            nbuebergabe.schueler[0].name = langertext(60);
            einstellungen.Name = langertext(klassleiter);
        }
        auto d = laden(modus);
        QVERIFY(d);
        if (modus == tagcode::BuchAendern)
            QCOMPARE(d->Text3->text(), langertext(klassleiter));
        const QList<Sollort> orte{
            {QStringLiteral("Label2"), d->Label2, {120, 120, 4200, 240}},
            {QStringLiteral("text1"), d->text1, {120, 360, 3000, 315}},
            {QStringLiteral("Label3"), d->Label3, {120, 780, 3000, 240}},
            {QStringLiteral("Text3"), d->Text3, {120, 1020, 3000, 315}},
            {QStringLiteral("Label4"), d->Label4, {120, 1440, 3000, 240}},
            {QStringLiteral("Combo1"), d->Combo1, {120, 1680, 3000, 315}},
            {QStringLiteral("Check1"), d->Check1, {120, 2100, 4200, 300}},
            {QStringLiteral("Frame1"), d->Frame1, {120, 2460, 4200, 2760}},
            {QStringLiteral("Text5"), d->Text5, {1560, 1580, 2460, 315}},
            {QStringLiteral("Text6"), d->Text6, {1560, 1960, 2460, 315}},
            {QStringLiteral("Text7"), d->Text7, {1560, 2340, 2460, 315}},
            {QStringLiteral("Label1"), d->Label1, {4560, 120, 2800, 240}},
            {QStringLiteral("Text2"), d->Text2, {4560, 360, 2800, 315}},
            {QStringLiteral("List1"), d->List1, {4560, 720, 2800, 3900}},
            {QStringLiteral("Command1"), d->Command1, {4560, 4680, 4920, 420}},
            {QStringLiteral("Ok"), d->Ok, {7560, 360, 1920, 495}},
            {QStringLiteral("Abbruch"), d->Abbruch, {7560, 960, 1920, 495}},
            {QStringLiteral("Frame3"), d->Frame3, {120, 5300, 9480, 1200}},
            {QStringLiteral("Frame5"), d->Frame5, {60, 330, 9360, 810}},
            {QStringLiteral("Label11"), d->Label11, {2640, 0, 1000, 240}},
            {QStringLiteral("Text8"), d->Text8, {2640, 270, 540, 315}},
            {QStringLiteral("Text9"), d->Text9, {3720, 270, 540, 315}},
            {QStringLiteral("Frame4"), d->Frame4, {60, 330, 9360, 810}},
            {QStringLiteral("Text4"), d->Text4, {60, 270, 540, 315}},
            {QStringLiteral("Text10"), d->Text10, {2460, 270, 540, 315}},
        };
        // The dialog's own size is checked together with every entry above.
        const QStringList fehler = ortfehler(d.get(), {9720, 7500}, orte);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    void schriftpasst_data()
    {
        // Three font sizes, each run through all the checks below.
        schriftzeilen({0, 11, 13});
    }
    void schriftpasst()
    {
        // A class, a course whose panel lies over the calculation mode, and
        // the weighting row: every caption whole, nothing on anything else.
        QFETCH(int, punkte);
        const Anwendungsschrift schrift(punkte);
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        QStringList fehler;
        // Collects layout errors with the name of the state they occur in. Widgets passed as
        // overlapping are allowed to lie over others.
        const auto pruefen = [&](const QString &wo, const QList<const QWidget *> &ueberlagert = {}) {
            for (const QString &f : layoutfehler(d.get(), ueberlagert))
                fehler << wo + QStringLiteral(": ") + f;
        };
        pruefen(QStringLiteral("Klasse"));
        bildablegen(d.get(), QStringLiteral("nb_selbstanlegen_klasse"));
        // The grid gets its own check, and the label pairs below must line up.
        fehler << gitterfehler(*d->G1);
        // Each label over the box it names, the pupils' box over their list.
        fehler << buendigfehler({{d->Label1, d->Text2}, {d->Text2, d->List1}, {d->Label11, d->Text8},
                                 {d->Label10, d->Text9}, {d->Label5, d->Text4}, {d->Label15, d->Text10},
                                 {d->Label12, d->Combo2}});
        // A course in term 3 with the third course type shows Frame6, which is allowed to lie over
        // the calculation mode.
        d->Check1->setChecked(true);
        d->Option1[3]->setChecked(true);
        d->Combo3->setCurrentIndex(2);
        QVERIFY(!d->Frame6->isHidden());
        pruefen(QStringLiteral("Kurs"), {d->Frame6});
        bildablegen(d.get(), QStringLiteral("nb_selbstanlegen_kurs"));
        // Back to a class, with the weighting row showing.
        d->Check1->setChecked(false);
        d->Zwertung->click();
        QVERIFY(!d->Frame4->isHidden());
        pruefen(QStringLiteral("Zusätzliche Wertung"));
        bildablegen(d.get(), QStringLiteral("nb_selbstanlegen"));
        // Without subjects the hint where they are added stands under the course box.
        d.reset();
        einstellungen.faecher.anzahl = 0;
        d = laden(tagcode::NeuesBuch);
        QVERIFY(d && !d->Fachhinweis->isHidden());
        pruefen(QStringLiteral("ohne Fächer"));
        bildablegen(d.get(), QStringLiteral("nb_selbstanlegen_ohne_faecher"));
        // Errors are reported together at the end, so every state is checked and pictured first.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    void dienst()
    {
        // Registers the dialog as the service that the rest of the program calls.
        notenbuchaufbauanmelden();
        QVERIFY(dienste().NB_Selbstanlegen);
        haupt->Tag = tagcode::NeuesBuch;
        // Runs once the service has opened the dialog: it finds it through geladen(), checks its
        // mode and cancels it.
        QTimer::singleShot(0, this, [] {
            QVERIFY(NB_Selbstanlegen::geladen());
            QCOMPARE(NB_Selbstanlegen::geladen()->modus(), tagcode::NeuesBuch);
            NB_Selbstanlegen::geladen()->Abbruch->click();
        });
        // The service returns only after the queued lambda has cancelled the dialog, which the
        // checks that follow rely on.
        dienste().NB_Selbstanlegen();
        QCOMPARE(haupt->Tag, tagcode::Abgebrochen);
        // Once closed, the dialog is no longer reported as loaded.
        QVERIFY(!NB_Selbstanlegen::geladen());
    }
};

// Creates the application and runs each private slot in order, with init and cleanup around each
// test.
QTEST_MAIN(TstNB_Selbstanlegen)
#include "tst_nb_selbstanlegen.moc"
