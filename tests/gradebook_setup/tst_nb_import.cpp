// The grade import between two open grade-book windows: the column grids,
// the choice of source and target column, the questions and warnings, the
// matching by exact name, and what becomes of both windows.
#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/olefarbe.h"
#include "core/programmordner.h"
#include "gradebook/anmelden.h"
#include "gradebook/notenbuch.h"
#include "gradebook_setup/anmelden.h"
#include "gradebook_setup/nb_import.h"
#include "gradebook_setup/notenimport.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/hilfen/testrahmen.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Flattens the recorded message boxes into "title:text" strings, in the order they were shown. A
// whole sequence can then be compared as one list, or checked by its title prefix.
QStringList meldungen()
{
    QStringList liste;
    for (const Meldung &m : meldungstest::protokoll())
        liste << m.titel + u':' + m.text;
    return liste;
}

// Reads the grades of one grade column straight from the window's book data, one entry per pupil
// from row 0 up to schuelerzahl - 1. The result therefore reflects the stored data, not what the
// grid displays.
QStringList spalte(const Notenbuch *w, int notenspalte)
{
    QStringList noten;
    for (int r = 0; r < w->buch.schuelerzahl; ++r)
        noten << w->buch.schueler[size_t(r)].zellen[size_t(notenspalte)].note;
    return noten;
}

// Index 0 is the source grid and 1 the target grid. The current column must be set first because
// the click handler reads it, which is the same order as a teacher's click on that column.
void waehlen(NB_Import &d, int index, int spalte)
{
    d.G1[index]->setCol(spalte);
    d.NB_Import_G1_Click(index);
}

} // namespace

// Each test gets a fresh temporary folder and a fresh main frame from init, and cleanup removes
// every window before the folder goes.
class TstNbImport : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    // Main frame whose Tag hands a book path to a new grade-book window, or a window position to
    // the import dialog.
    std::unique_ptr<Testrahmen> haupt;

    // The trailing slash lets file names be appended directly, as oeffnen and the tests do.
    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    // Saves the book as "bezeichnung-fach.dat" in the data folder, then opens a window on it. That
    // window is told which file to load through the frame's Tag, so Tag must be set before
    // erzeugen. A failed save returns null, which callers catch with QVERIFY(q && z).
    Notenbuch *oeffnen(const Notenbuchdaten &nb)
    {
        if (notenbuchspeichern(nb, true, daten()) != Speicherergebnis::Gespeichert)
            return nullptr;
        haupt->Tag = daten() + nb.bezeichnung + u'-' + nb.fach + QStringLiteral(".dat");
        return Notenbuch::erzeugen();
    }
    // The dialog for source q and target z, as the grade-book window's menu shows it.
    void vorbereiten(Notenbuch *q, Notenbuch *z)
    {
        // The source is named by its position in the window list, the target by its position as a
        // number string in Tag. Both must be in place before NB_Import is constructed.
        buchfensterindex = formliste::index(q);
        haupt->Tag = QString::number(formliste::index(z));
    }

private slots:
    // The program folder is set before its Daten subfolder is made. The settings are written after
    // the program state is reset, and the grade-book windows are registered before any window is
    // created.
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.NBuchSchriftgr = 8;
        teststileSetzen();
        notenbuchanmelden();
        notenbuchaufbauanmelden();
        meldungstest::starten({});
        haupt = std::make_unique<Testrahmen>();
        haupt->setGeometry(50, 50, 1000, 760);
        haupt->show();
    }
    // The sub-windows go first and their deferred deletes are flushed. Then the frame goes, and
    // the flush is repeated. This way no window outlives the frame or the temporary folder, which
    // is removed last, after the program folder has been cleared.
    void cleanup()
    {
        qDeleteAll(haupt->bereich->subWindowList());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        haupt.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        meldungstest::beenden();
        programmordnerSetzen(QString());
        ordner.reset();
    }

    // Each step's warning: "" none, "fehlt" no namesake in the target, "q:z"
    // pupils of that name in the source and in the target.
    void importplan_data()
    {
        // Columns hold the source names and grades, the target names, and the expected 1-based
        // target row for each source pupil (0 means no grade), the expected stored grade and the
        // expected warning.
        QTest::addColumn<QStringList>("quellnamen");
        QTest::addColumn<QStringList>("quellnoten");
        QTest::addColumn<QStringList>("zielnamen");
        QTest::addColumn<QList<int>>("zeilen");
        QTest::addColumn<QStringList>("noten");
        QTest::addColumn<QStringList>("warnungen");
        // Only an exact name matches. "Meier  Anna" with two blanks, "meier anna" and "Meier Anna
        // " with a trailing blank each get row 0 and "fehlt", while "Meier Anna" lands on target
        // row 2.
        QTest::newRow("genau gleiche Namen")
            << QStringList{"Meier Anna", "Meier  Anna", "meier anna", "Meier Anna "}
            << QStringList{"2 ", "3-", "+1", "4 "} << QStringList{"Zobel", "Meier Anna"} << QList<int>{2, 0, 0, 0}
            << QStringList{"2 ", "3-", "+1", "4 "} << QStringList{"", "fehlt", "fehlt", "fehlt"};
        // Grades are fitted to two characters: "2" becomes "2 ", "" becomes "  ", "2,5" becomes
        // "2,", and "12" stays. The reversed target order D, C, B, A gives the rows 4, 3, 2, 1.
        QTest::newRow("aufgefüllt und gekürzt")
            << QStringList{"A", "B", "C", "D"} << QStringList{"2", "", "2,5", "12"} << QStringList{"D", "C", "B", "A"}
            << QList<int>{4, 3, 2, 1} << QStringList{"2 ", "  ", "2,", "12"} << QStringList{"", "", "", ""};
        // With two namesakes on each side, the first source "Müller, Jörg" goes to target row 1
        // and the second to row 3, and Adler goes to row 4.
        QTest::newRow("Namensvettern gleich viele, in ihrer Reihenfolge")
            << QStringList{"Müller, Jörg", "Adler", "Müller, Jörg"} << QStringList{"3-", "2 ", "1+"}
            << QStringList{"Müller, Jörg", "Zobel", "Müller, Jörg", "Adler"} << QList<int>{1, 4, 3}
            << QStringList{"3-", "2 ", "1+"} << QStringList{"", "", ""};
        // Two namesakes in the source against one in the target: neither gets a row. The warning
        // "2:1" is carried only by the first of them, and Adler still reaches row 1.
        QTest::newRow("Namensvettern mehr in der Quelle")
            << QStringList{"Müller, Jörg", "Adler", "Müller, Jörg"} << QStringList{"3-", "2 ", "1+"}
            << QStringList{"Adler", "Müller, Jörg"} << QList<int>{0, 1, 0} << QStringList{"3-", "2 ", "1+"}
            << QStringList{"2:1", "", ""};
        // One namesake in the source against two in the target: that pupil gets row 0 and the
        // warning "1:2".
        QTest::newRow("Namensvettern mehr im Ziel")
            << QStringList{"Adler", "Müller, Jörg"} << QStringList{"2 ", "3-"}
            << QStringList{"Müller, Jörg", "Adler", "Müller, Jörg"} << QList<int>{2, 0} << QStringList{"2 ", "3-"}
            << QStringList{"", "1:2"};
        // The same list on both sides matches three namesakes in order, to rows 1, 2 and 3,
        // without any warning.
        QTest::newRow("ein Buch mit sich selbst")
            << QStringList{"Adler", "Adler", "Adler"} << QStringList{"1 ", "2 ", "3 "}
            << QStringList{"Adler", "Adler", "Adler"} << QList<int>{1, 2, 3} << QStringList{"1 ", "2 ", "3 "}
            << QStringList{"", "", ""};
    }
    // Checks the plan entry by entry against the data row, then checks that no grade lands on a
    // pupil of another name and that no target row is hit twice.
    void importplan()
    {
        QFETCH(QStringList, quellnamen);
        QFETCH(QStringList, quellnoten);
        QFETCH(QStringList, zielnamen);
        QFETCH(QList<int>, zeilen);
        QFETCH(QStringList, noten);
        QFETCH(QStringList, warnungen);
        // The leading scope operator reaches the free function, which this slot's own name would
        // otherwise hide.
        const QList<Importschritt> plan = ::importplan(quellnamen, quellnoten, zielnamen);
        QCOMPARE(plan.size(), quellnamen.size());
        QSet<int> getroffen;
        for (qsizetype i = 0; i < plan.size(); ++i) {
            QCOMPARE(plan[i].name, quellnamen[i]);
            QCOMPARE(plan[i].zielzeile, zeilen[i]);
            QCOMPARE(plan[i].note, noten[i]);
            const QString &w = warnungen[i];
            QString warnung;
            // The shorthand is turned into the expected text by the same helpers the code uses.
            // "q:z" is split at the colon, so "2:1" becomes namensvetternwarnung(name, 2, 1).
            if (w == u"fehlt")
                warnung = keineentsprechung(quellnamen[i]);
            else if (!w.isEmpty())
                warnung = namensvetternwarnung(quellnamen[i], w.section(u':', 0, 0).toInt(), w.section(u':', 1).toInt());
            QCOMPARE(plan[i].meldung, warnung);
            // No grade lands on another pupil, and none gets two.
            if (plan[i].zielzeile > 0) {
                QCOMPARE(zielnamen[plan[i].zielzeile - 1], quellnamen[i]);
                QVERIFY(!getroffen.contains(plan[i].zielzeile));
                getroffen << plan[i].zielzeile;
            }
        }
        // A column of blanks or empty strings counts as empty, while a single grade makes it
        // occupied.
        QVERIFY(!spaltebelegt({"  ", "", " "}));
        QVERIFY(spaltebelegt({"  ", "3 "}));
    }

    void gitteraufbau()
    {
        // A source with two graded pupils and a target with one pupil, both "Deutsch".
        Notenbuch *q = oeffnen(kleinesnotenbuch("7a", "Deutsch", {"Adler", "Berg"}, {"2 ", "3 "}));
        Notenbuch *z = oeffnen(kleinesnotenbuch("7b", "Deutsch", {"Adler"}));
        QVERIFY(q && z);
        vorbereiten(q, z);
        // Constructed without arguments; the dialog takes source and target from buchfensterindex
        // and Tag, as set by vorbereiten.
        NB_Import d;
        QVERIFY(!d.abgelehnt);
        QCOMPARE(d.windowTitle(), QStringLiteral("Noten importieren"));
        QCOMPARE(d.property("HelpContextID").toInt(), 2004);
        QCOMPARE(d.Label2[0]->text(), q->windowTitle());
        QCOMPARE(d.Label2[1]->text(), z->windowTitle());
        QVERIFY(!d.Picture2->isHidden());
        QVERIFY(d.Label5->text().contains(QStringLiteral("Schüler gleichen Namens werden in ihrer Reihenfolge "
                                                         "zugeordnet, wenn beide Notenbücher gleich viele von ihnen "
                                                         "enthalten; sonst erhalten sie keine Note und werden gemeldet.")));
        QVERIFY(!d.Ok->isEnabled());
        QVERIFY(d.G1[1]->isHidden() && !d.G1[0]->isHidden());
        // The source grid shows the window grid from column 5 on, and the target grid has one
        // column fewer than the target window grid minus five. The loop below checks headers,
        // widths and header colours column by column at an offset of 5.
        QCOMPARE(d.G1[0]->Cols(), q->nf->Cols() - 5);
        QCOMPARE(d.G1[1]->Cols(), z->nf->Cols() - 6);
        for (int i = 0; i < d.G1[0]->Cols(); ++i) {
            QCOMPARE(d.G1[0]->TextMatrix(0, i), q->nf->TextMatrix(0, i + 5));
            QCOMPARE(d.G1[0]->ColWidth(i), q->nf->ColWidth(i + 5));
            QCOMPARE(d.G1[0]->CellBackColor(0, i), q->nf->CellBackColor(0, i + 5));
        }
        // Row 1 shows the kind of each column: the fixed colour for the grade, then written, oral.
        QCOMPARE(d.G1[0]->CellBackColor(1, 0), d.G1[0]->BackColorFixed());
        QCOMPARE(d.G1[0]->CellBackColor(1, 1), olefarbe(einstellungen.farben[0].hintergrund));
        QCOMPARE(d.G1[0]->CellBackColor(1, 2), olefarbe(einstellungen.farben[1].hintergrund));
        QCOMPARE(d.G1[1]->CellBackColor(1, 1), olefarbe(einstellungen.farben[1].hintergrund));
        // Opening the dialog leaves both windows free, and the source window's cursor at row 1,
        // column 6.
        QVERIFY(!q->beschaeftigt && !z->beschaeftigt);
        QCOMPARE(q->nf->Row(), 1);
        QCOMPARE(q->nf->Col(), 6);

        // Dismissing the notice hides its picture before a column can be chosen.
        d.NB_Import_OK1_Click();
        QVERIFY(d.Picture2->isHidden());
        // Choosing the source column marks it "von", disables the source grid, shows the target
        // grid and switches the visible hint label.
        waehlen(d, 0, 1);
        QCOMPARE(d.quellspalte, 1);
        QCOMPARE(d.G1[0]->TextMatrix(1, 1), QStringLiteral("von"));
        QVERIFY(!d.G1[0]->isEnabled() && !d.G1[1]->isHidden() && d.Label3[0]->isHidden() && !d.Label3[1]->isHidden());
        // Choosing the target column marks it "nach", disables that grid, enables Ok, draws the
        // connector and hides both arrow pictures.
        waehlen(d, 1, 1);
        QCOMPARE(d.zielspalte, 1);
        QCOMPARE(d.G1[1]->TextMatrix(1, 1), QStringLiteral("nach"));
        QVERIFY(!d.G1[1]->isEnabled() && d.Ok->isEnabled() && d.verbinderGezeichnet());
        QVERIFY(d.Picture1[0]->isHidden() && d.Picture1[1]->isHidden());
    }

    // Source: Meier Anna 2, Meier  Anna (two blanks) 3-, meier anna +1; target: Zobel, Meier Anna.
    void importieren_data()
    {
        // The target's grades in its column 1, row by row for Zobel and Meier Anna, before the
        // import.
        QTest::addColumn<QStringList>("zielnoten"); // the target's oral column before
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<QStringList>("fragen");     // titles of the boxes in order
        QTest::addColumn<QStringList>("nachher");    // the target's oral column after; "" = the dialog stays
        const QStringList leer{"  ", "  "};
        const QStringList warnungen{"Warnung", "Warnung", "Warnung"};
        // On an empty column, the confirmation is followed by three warnings: the pupil count,
        // then no namesake for "Meier  Anna" and for "meier anna". Only Meier Anna receives "2 ".
        QTest::newRow("leere Spalte")
            << leer << QList<qint32>{6, 1, 1, 1} << QStringList{"Sicherheitsabfrage"} + warnungen
            << QStringList{"  ", "2 "};
        // On an occupied column, a second question about overwriting follows the count warning.
        // Zobel keeps "1 " because no source pupil matches him.
        QTest::newRow("belegt, Ja")
            << QStringList{"1 ", "  "} << QList<qint32>{6, 1, 6, 1, 1}
            << QStringList{"Sicherheitsabfrage", "Warnung", "Sicherheitsabfrage", "Warnung", "Warnung"}
            << QStringList{"1 ", "2 "};
        // Declining the second question stops the import after three boxes, and the dialog stays.
        QTest::newRow("belegt, Nein") << QStringList{"1 ", "  "} << QList<qint32>{6, 1, 7}
                                      << QStringList{"Sicherheitsabfrage", "Warnung", "Sicherheitsabfrage"}
                                      << QStringList{};
        // Declining the first question stops before any warning.
        QTest::newRow("nicht durchführen") << leer << QList<qint32>{7} << QStringList{"Sicherheitsabfrage"}
                                           << QStringList{};
    }
    void importieren()
    {
        QFETCH(QStringList, zielnoten);
        QFETCH(QList<qint32>, antworten);
        QFETCH(QStringList, fragen);
        QFETCH(QStringList, nachher);
        // The book data lives only in this block; once it is saved, the window reads its own copy
        // from the file.
        Notenbuch *z = nullptr;
        {
            Notenbuchdaten nb = kleinesnotenbuch("7b", "Deutsch", {"Zobel", "Meier Anna"});
            for (int r = 0; r < 2; ++r)
                nb.schueler[size_t(r)].zellen[1].note = zielnoten[r];
            z = oeffnen(nb);
        }
        // Guarded pointer because a successful import closes the source window, which is then
        // deleted later.
        QPointer<Notenbuch> q = oeffnen(kleinesnotenbuch("7a", "Deutsch", {"Meier Anna", "Meier  Anna", "meier anna"},
                                                         {"2 ", "3-", "+1"}));
        QVERIFY(q && z);
        vorbereiten(q, z);
        NB_Import d;
        d.show();
        waehlen(d, 0, 1);
        waehlen(d, 1, 1);
        // The answers are queued just before the click, so only the boxes of the import itself use
        // them.
        meldungstest::starten(antworten);
        d.Ok->click();
        const QStringList gezeigt = meldungen();
        QCOMPARE(gezeigt.size(), fragen.size());
        for (qsizetype i = 0; i < fragen.size(); ++i)
            QVERIFY2(gezeigt[i].startsWith(fragen[i] + u':'), qPrintable(gezeigt[i]));
        // The first box is always the yes/no confirmation, whatever follows it.
        QCOMPARE(gezeigt[0], QStringLiteral("Sicherheitsabfrage:Notenimport wirklich durchführen?"));
        QCOMPARE(meldungstest::protokoll()[0].stil, meldung::JaNein);
        // Whenever the import goes on, the pupil-count warning comes second.
        if (gezeigt.size() > 1)
            QCOMPARE(gezeigt[1], QStringLiteral("Warnung:") + schuelerzahlwarnung());
        // The two pupils without an exact namesake are reported together: one warning implies the
        // other.
        if (gezeigt.contains(QStringLiteral("Warnung:") + keineentsprechung(QStringLiteral("Meier  Anna"))))
            QVERIFY(gezeigt.contains(QStringLiteral("Warnung:") + keineentsprechung(QStringLiteral("meier anna"))));
        QVERIFY(!z->beschaeftigt);
        // An empty expected column means the dialog must still be open. More than one answer means
        // the overwrite question was reached and declined, which reopens the target choice: the
        // grid is enabled, Ok is disabled, the connector is gone, the mark is cleared, and the
        // hint and first arrow show again. With a single answer the choice stays as it was.
        if (nachher.isEmpty()) {
            // The dialog stays; after a Nein to overwriting, the target choice is open again.
            QVERIFY(d.isVisible());
            QCOMPARE(spalte(z, 1), zielnoten);
            QVERIFY(!z->geaendert);
            const bool zurueck = antworten.size() > 1;
            QCOMPARE(d.G1[1]->isEnabled(), zurueck);
            QCOMPARE(d.Ok->isEnabled(), !zurueck);
            QCOMPARE(d.verbinderGezeichnet(), !zurueck);
            if (zurueck) {
                QCOMPARE(d.G1[1]->TextMatrix(1, 1), QString());
                QVERIFY(!d.Label3[1]->isHidden() && !d.Picture1[0]->isHidden());
            }
            QVERIFY(q);
            return;
        }
        // After an import, the dialog is hidden and the target is marked changed with its grid
        // visible. Grid row 2, column 7 shows the grade Meier Anna received, and that cell carries
        // no portal mark.
        QVERIFY(d.isHidden());
        QCOMPARE(spalte(z, 1), nachher);
        QVERIFY(z->geaendert);
        QVERIFY(!z->nf->isHidden());
        QCOMPARE(z->nf->TextMatrix(2, 7), QStringLiteral("2 "));
        QVERIFY(!z->buch.schueler[1].zellen[1].portalmarke);
        // Deferred deletes are flushed so that the closed source window is really gone before the
        // guarded pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!q); // the source window has closed
    }

    // Two real books with two pupils of the same name each (or one in the
    // target): matched in their order, or left out with one warning.
    void namensvettern_data()
    {
        // The target names differ per row, while the source is always Müller, Adler, Müller with
        // 3-, 2 and 1+.
        QTest::addColumn<QStringList>("zielnamen");
        QTest::addColumn<QStringList>("warnungen"); // after the first question
        QTest::addColumn<QStringList>("nachher");   // the target's column "Ex 1"
        const QString joerg = QStringLiteral("Müller, Jörg");
        // Two namesakes on each side: the grades follow their order, and no warning appears after
        // the question.
        QTest::newRow("gleich viele") << QStringList{joerg, "Adler", joerg} << QStringList{}
                                      << QStringList{"3-", "2 ", "1+"};
        // One namesake in the target: the count warning and one namesake warning (2 against 1)
        // appear. That pupil keeps "  ", and Adler gets "2 ".
        QTest::newRow("einer im Ziel")
            << QStringList{joerg, "Adler"}
            << QStringList{schuelerzahlwarnung(), namensvetternwarnung(joerg, 2, 1)} << QStringList{"  ", "2 "};
    }
    void namensvettern()
    {
        QFETCH(QStringList, zielnamen);
        QFETCH(QStringList, warnungen);
        QFETCH(QStringList, nachher);
        const QString joerg = QStringLiteral("Müller, Jörg");
        Notenbuch *z = oeffnen(kleinesnotenbuch("7b", "Deutsch", zielnamen));
        Notenbuch *q = oeffnen(kleinesnotenbuch("7a", "Deutsch", {joerg, "Adler", joerg}, {"3-", "2 ", "1+"}));
        QVERIFY(q && z);
        vorbereiten(q, z);
        NB_Import d;
        d.show();
        waehlen(d, 0, 1);
        waehlen(d, 1, 1);
        // Enough answers for the longest sequence; answers that are not needed are left unused.
        meldungstest::starten({antwort::Ja, antwort::Ok, antwort::Ok, antwort::Ok});
        d.Ok->click();
        QStringList erwartet{QStringLiteral("Sicherheitsabfrage:Notenimport wirklich durchführen?")};
        for (const QString &w : std::as_const(warnungen))
            erwartet << QStringLiteral("Warnung:") + w;
        QCOMPARE(meldungen(), erwartet);
        QCOMPARE(spalte(z, 1), nachher);
        QVERIFY(d.isHidden());
    }

    // Importing a book into itself: column 1 into column 1 keeps the grades as they were, yet the
    // window is marked changed and stays open at list position 1.
    void ausSichSelbst()
    {
        Notenbuch *w = oeffnen(kleinesnotenbuch("7a", "Deutsch", {"Adler", "Berg"}, {"2 ", "4-"}));
        QVERIFY(w);
        vorbereiten(w, w);
        // Created on the heap with delete-on-close and watched through a guarded pointer, so the
        // test can see the dialog delete itself after the import.
        QPointer<NB_Import> d = new NB_Import;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        waehlen(*d, 0, 1);
        waehlen(*d, 1, 1);
        meldungstest::starten({antwort::Ja});
        d->Ok->click();
        // Here only the confirmation appears, because every pupil has exactly one namesake in the
        // same book.
        QCOMPARE(meldungen().size(), 1);
        QCOMPARE(spalte(w, 1), (QStringList{"2 ", "4-"}));
        QVERIFY(!w->beschaeftigt);
        QVERIFY(w->geaendert);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!d);
        QCOMPARE(formliste::index(w), 1); // still open
    }

    void leeresBuchWirdAbgelehnt_data()
    {
        QTest::addColumn<bool>("quelleleer");
        QTest::addColumn<QString>("text");
        QTest::newRow("Quelle ohne Schüler") << true << "Das Notenbuch, aus dem importiert werden soll, enthält keine Schüler.";
        QTest::newRow("Ziel ohne Spalten")
            << false << "Das Notenbuch, in das importiert werden soll, enthält keine Schüler oder keine Notenspalten.";
    }
    // The service call is the one the menu uses; it refuses an empty book with a single error box
    // instead of showing the dialog.
    void leeresBuchWirdAbgelehnt()
    {
        QFETCH(bool, quelleleer);
        QFETCH(QString, text);
        Notenbuchdaten leer = kleinesnotenbuch("leer", "Deutsch", quelleleer ? QStringList{} : QStringList{"Adler"});
        // The target keeps its pupil but loses all columns, which is the second case of the
        // refusal text.
        if (!quelleleer)
            leer.aufbau.spaltenzahl = 0;
        Notenbuchdaten voll = kleinesnotenbuch("voll", "Deutsch", {"Adler"}, {"1 "});
        QPointer<Notenbuch> q = oeffnen(quelleleer ? leer : voll);
        Notenbuch *z = oeffnen(quelleleer ? voll : leer);
        QVERIFY(q && z);
        vorbereiten(q, z);
        meldungstest::starten({antwort::Ok});
        dienste().NB_Import();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Fehlermeldung:") + text});
        // The refusal leaves neither window busy, and the source window still closes, as the
        // guarded pointer shows after the deferred deletes are flushed.
        QVERIFY(!q->beschaeftigt && !z->beschaeftigt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!q);
    }

    // Saves pictures of the dialog in its three stages (notice, target choice, ready), but only
    // when KESTRO_BILDER names a folder.
    void bildschirmfoto()
    {
        const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
        if (ziel.isEmpty())
            QSKIP("KESTRO_BILDER not set");
        // Written light red, oral light yellow, as a teacher's settings might have them.
        einstellungen.farben[0] = {0x000000, 0xC0C0FF, false, false, false};
        einstellungen.farben[1] = {0x000000, 0xC0FFFF, false, false, false};
        Notenbuch *q = oeffnen(kleinesnotenbuch("7a", "Deutsch", {"Adler", "Berg"}, {"2 ", "4-"}));
        Notenbuch *z = oeffnen(kleinesnotenbuch("7b", "Deutsch", {"Adler"}));
        vorbereiten(q, z);
        NB_Import d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The short waits let the grids finish painting before each grab.
        QTest::qWait(50);
        QVERIFY(d.grab().save(ziel + QStringLiteral("/nb_import_warnung.png")));
        d.NB_Import_OK1_Click();
        waehlen(d, 0, 1);
        QTest::qWait(50);
        QVERIFY(d.grab().save(ziel + QStringLiteral("/nb_import_zielwahl.png")));
        waehlen(d, 1, 1);
        QTest::qWait(50);
        QVERIFY(d.grab().save(ziel + QStringLiteral("/nb_import_bereit.png")));
    }
};

QTEST_MAIN(TstNbImport)
#include "tst_nb_import.moc"
