// The creation dialog as a user meets it: the pages of each kind, the
// modes, count steps, the Enter walk, hand-typed bounds and the finish
// buttons with their messages, against a stand-in main window.
#include "core/bewertung.h"
#include "core/dienste.h"
#include "core/einstellungen.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/werteformate.h"
#include "correction/anlegegrenzen.h"
#include "correction/anmelden.h"
#include "correction/kb_anlegen.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testrahmen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>

namespace {

// Joins the shown texts of grid row z across all columns with '|'.
QString zeile(const FlexGrid &g, int z)
{
    QStringList t;
    for (int c = 0; c < g.Cols(); ++c)
        t << g.TextMatrix(z, c);
    return t.join(u'|');
}

// Texts of all messages logged since the message test was last started.
QStringList meldungen()
{
    QStringList t;
    for (const Meldung &m : meldungstest::protokoll())
        t << m.text;
    return t;
}

} // namespace

class TstKbAnlegen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> ordner;
    // Main window of the test; the dialog and the factory read its Tag, and the dialog sets it.
    std::unique_ptr<Testrahmen> haupt;
    QStringList geoeffnet; // the Tag each new correction window found

    // The data folder with a trailing slash, created in init and set as einstellungen.Daten.
    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    // Fills the global grade-book handover with two pupils and their keys, and sets Tag so the
    // next dialog creates a new book.
    void neu(bool kurs)
    {
        nbuebergabe.bezeichnung = QStringLiteral("7a");
        nbuebergabe.fach = QStringLiteral("Physik");
        nbuebergabe.kurs = kurs;
        nbuebergabe.schuelerzahl = 2;
        nbuebergabe.schueler[0].name = QStringLiteral("Abel, Jan");
        nbuebergabe.schueler[0].schluessel = 17;
        nbuebergabe.schueler[1].name = QStringLiteral("Zeller, Anna");
        nbuebergabe.schueler[1].schluessel = 4711;
        haupt->Tag = tagcode::NeuesBuch;
    }

    std::unique_ptr<KB_Anlegen> zeigen()
    {
        // Shown and activated so that key clicks and focus checks reach it.
        auto d = std::make_unique<KB_Anlegen>();
        d->show();
        d->activateWindow();
        // QVERIFY returns from the enclosing function on failure, so it sits in a void lambda; a
        // failure is still recorded for the test.
        [&] { QVERIFY(QTest::qWaitForWindowActive(d.get())); }();
        return d;
    }

    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    QWidget *fokus() const { return QApplication::focusWidget(); }

private slots:
    void init()
    {
        // A fresh folder per test, so book numbers and file counts start from nothing.
        ordner = std::make_unique<QTemporaryDir>();
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        // Global state is reset before the settings below are written.
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.KBuchAufgabenzahl = 6;
        einstellungen.KBuchStandardpunkte = 30;
        einstellungen.KBuchStandardBE = 20;
        einstellungen.KTrenngrenze = 1;
        // Key 1 gets grade shares 0,2 to 0,9 and point shares 1/16 to 15/16; keys 2 and 3 are
        // copies with their own names.
        Schluesselvorlage &v = einstellungen.schluesselvorlagen[0];
        v.name = QStringLiteral("Standard");
        v.notenanteile = {0.2f, 0.4f, 0.6f, 0.75f, 0.9f};
        for (int j = 0; j < 15; ++j)
            v.punktanteile[size_t(j)] = float(j + 1) / 16.0f;
        for (int i = 1; i < 3; ++i) {
            einstellungen.schluesselvorlagen[size_t(i)] = v;
            einstellungen.schluesselvorlagen[size_t(i)].name = QStringLiteral("Schlüssel %1").arg(i + 1);
        }
        geoeffnet.clear();
        // The factory only records the Tag it sees and opens no window, so tests can check which
        // path a finish handed over.
        dienste().korrekturbuchErzeugen = [this]() -> QWidget * {
            geoeffnet << haupt->Tag;
            return nullptr;
        };
        // The message log is started before the main window exists.
        meldungstest::starten({});
        haupt = std::make_unique<Testrahmen>();
        haupt->resize(1000, 700);
        haupt->show();
    }
    void cleanup()
    {
        // Window first, then the message log, then the folder.
        haupt.reset();
        meldungstest::beenden();
        ordner.reset();
    }

    void seitenJeArt_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("maxima");
        QTest::addColumn<QString>("schluesselkopf");
        // Class points book: six tasks, sum and grade. Course books head the last column "Punkte"
        // and the key grid with points 0 to 15.
        QTest::newRow("Punkte, Klasse") << false << 0 << "Aufgabe:|||||||Summe|Note"
                                        << "Maximale Punkte:|||||||0|-----" << "Note|6|5|4|3|2|1";
        QTest::newRow("Punkte, Kurs") << true << 0 << "Aufgabe:|||||||Summe|Punkte"
                                      << "Maximale Punkte:|||||||0|-----"
                                      << "Punkte|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15";
        QTest::newRow("Noten") << false << 1 << "Aufgabe:|||||||Schnitt|Note"
                               << "Teilnoten|---|---|---|---|---|---|-----|-----" << "Note|6|5|4|3|2|1";
        // BE: six parts of the default 20 each, followed by six part grade columns.
        QTest::newRow("BE") << false << 2
                            << "Aufgabe:|||||||Teilnote 1|Teilnote 2|Teilnote 3|Teilnote 4|Teilnote 5|Teilnote 6|Schnitt|Note"
                            << "Bewertungs Einh.:|20|20|20|20|20|20|---|---|---|---|---|---|-----|-----"
                            << "Note|6|5|4|3|2|1";
        QTest::newRow("Fehler") << false << 3
                                << "Aufgabe:|||||||Teilnote 1|Teilnote 2|Teilnote 3|Teilnote 4|Teilnote 5|Teilnote 6|Schnitt|Note"
                                << "-----|---|---|---|---|---|---|---|---|---|---|---|---|-----|-----" << "Note|6|5|4|3|2|1";
    }
    void seitenJeArt()
    {
        QFETCH(bool, kurs);
        QFETCH(int, art);
        neu(kurs);
        KB_Anlegen d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Korrekturbuch anlegen: 7a (Physik)"));
        QTEST(zeile(*d.ue[size_t(art)], 0), "kopf");
        QTEST(zeile(*d.ue[size_t(art)], 2), "maxima");
        // Key grid per kind: points and grades use 0, the first BE part 2, errors 8.
        const int i = art < 2 ? 0 : art == 2 ? 2 : 8;
        QTEST(zeile(*d.nschema[size_t(i)], 0), "schluesselkopf");
        // Default key position: 2 in course books, 1 in class books.
        QCOMPARE(d.Combo1[0]->currentIndex(), kurs ? 2 : 1);
        QCOMPARE(d.Combo1[8]->currentText(), QStringLiteral("2 Fehlerschritt"));
        // Error steps of 2 start at 30 in course books and at 10 in class books.
        QCOMPARE(zeile(*d.nschema[8], 2), kurs ? QStringLiteral("unter[|30|28|26|24|22|20|18|16|14|12|10|8|6|4|2|0")
                                           : QStringLiteral("unter[|10|8|6|4|2|0"));
        // The title box starts with " - Physik".
        QVERIFY(d.text1[size_t(art)]->text() == QStringLiteral(" - Physik"));
        // Tab 5, the sixth part, is open because the book has six tasks.
        QCOMPARE(d.SSTab2->isTabEnabled(5), true);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    void punktebuchAnlegen()
    {
        neu(false);
        // Books 0 and 2 exist, so the new one must get number 1.
        for (int n : {0, 2})
            QVERIFY(QFile(korrekturbuchpfad(daten(), QStringLiteral("7a"), QStringLiteral("Physik"), n)).open(QIODevice::WriteOnly));
        auto d = zeigen();
        d->ue[0]->setFocus();
        // Six maxima of 5 typed into row 2: the sum meets the maximum 30.
        for (int c = 1; c <= 6; ++c) {
            // Each key typed into a cell opens the cell editor Text5[0] holding that digit.
            d->ue[0]->setRowCol(2, c);
            d->ue[0]->setFocus();
            QTest::keyClick(d->ue[0], Qt::Key_5);
            QCOMPARE(d->Text5[0]->text(), QStringLiteral("5"));
        }
        d->ue[0]->setFocus();
        // The sum of 30 matches the default maximum, so the mismatch notice stays hidden.
        QVERIFY(d->summe->isHidden());
        QCOMPARE(d->ue[0]->TextMatrix(2, 7), QStringLiteral("30"));
        // The sample-solution box is ticked, which is stored as musterloesung 1.
        d->Check1[0]->setChecked(true);
        d->Ok->click();
        QCOMPARE(meldungen(), QStringList());
        const QString pfad = korrekturbuchpfad(daten(), QStringLiteral("7a"), QStringLiteral("Physik"), 1);
        // The factory ran once, with the new book's path as Tag, and the dialog then set Tag to
        // Erledigt.
        QCOMPARE(geoeffnet, QStringList{pfad});
        QCOMPARE(haupt->Tag, tagcode::Erledigt);
        Korrekturbuchdaten kb;
        // The saved file holds kind 0, nine columns, the pupils with their keys and the maxima.
        QVERIFY(korrekturbuchladen(kb, pfad));
        QCOMPARE(kb.zeilen[0].eintraege[0], QStringLiteral("0"));
        QCOMPARE(int(kb.aufbau.spaltenzahl), 9);
        QCOMPARE(kb.zeilen[1].name, QStringLiteral("Zeller, Anna"));
        QCOMPARE(kb.zeilen[1].schluessel, QStringLiteral("4711"));
        QCOMPARE(int(kb.musterloesung), 1);
        QCOMPARE(kb.aufbau.maxpunkte[3], QStringLiteral("5"));
    }

    void okMeldungen_data()
    {
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("leerer Titel") << 0 << "Bezeichnung des Korrekturbuchs angeben";
        QTest::newRow("Summe weicht ab") << 1 << "Punkteverteilung für die Teilaufgaben nicht sinnvoll";
        QTest::newRow("alle hundert Nummern belegt")
            << 2 << "Für dieses Notenbuch gibt es mehr als 100 Korrekturfenster es ist kein weiteres möglich";
    }
    void okMeldungen()
    {
        QFETCH(int, fall);
        neu(false);
        // One task only, so a single maximum decides the sum.
        einstellungen.KBuchAufgabenzahl = 1;
        KB_Anlegen d;
        // Maximum 5 in Text3, and 5 entered in the single task cell, so the sum fits.
        d.Text3[0]->setText(QStringLiteral("5"));
        d.ue[0]->setRowCol(2, 1);
        d.Text5[0]->setText(QStringLiteral("5"));
        QVERIFY(d.summe->isHidden());
        if (fall == 0)
            d.text1[0]->clear();
        // 4 against the maximum 5 makes the sum differ.
        if (fall == 1)
            d.Text5[0]->setText(QStringLiteral("4"));
        if (fall == 2)
            for (int n = 0; n < 100; ++n)
                QVERIFY(QFile(korrekturbuchpfad(daten(), QStringLiteral("7a"), QStringLiteral("Physik"), n)).open(QIODevice::WriteOnly));
        // The log is restarted just before the click, so only the click's messages count.
        meldungstest::starten({1});
        d.Ok->click();
        QFETCH(QString, meldung);
        QCOMPARE(meldungen(), QStringList{meldung});
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral("Fehlermeldung"));
        QCOMPARE(meldungstest::protokoll().first().stil, -16);
        // A refused finish leaves Tag unchanged, opens no window and writes no book.
        QCOMPARE(haupt->Tag, tagcode::NeuesBuch);
        QVERIFY(geoeffnet.isEmpty());
        QCOMPARE(QDir(daten()).entryList(QDir::Files).size(), fall == 2 ? 100 : 0);
    }

    void beBuchAendern()
    {
        // A BE book with three parts and two pupils; row 0, column 0 holds its kind code 2.
        Korrekturbuchdaten kb = korrekturbuchbauen(2, 3, 2);
        kb.zeilen[0].eintraege[0] = QStringLiteral("2");
        kb.datum = kalenderzeit(QDate(2024, 3, 5));
        kb.aufbau.gewicht[7] = 5; // "Nur ganze BEs" on parts 1 and 3
        for (auto &t : kb.aufbau.teile)
            t.schluesselnr = 1;
        kbuebergabe = kb;
        // Change mode: the dialog reads kbuebergabe instead of the new-book handover.
        haupt->Tag = tagcode::KorrekturbuchAendern;
        KB_Anlegen d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Korrekturbuch anlegen: 7a (Mathematik)"));
        // Change mode opens on the book's own page, here BE, and locks page 0.
        QCOMPARE(d.SSTab1->currentIndex(), 2);
        QVERIFY(!d.SSTab1->isTabEnabled(0));
        QCOMPARE(d.Text2[2]->text(), QStringLiteral("3"));
        // Check boxes 2 to 4 belong to parts 1 to 3 and follow the weight 5.
        QCOMPARE(d.Check2[2]->isChecked(), true);
        QCOMPARE(d.Check2[3]->isChecked(), false);
        QCOMPARE(d.Check2[4]->isChecked(), true);
        // With three parts, the fourth part's tab is closed.
        QVERIFY(!d.SSTab2->isTabEnabled(3));
        QCOMPARE(d.Text4[2]->text(), QStringLiteral("05.03.2024"));
        // In change mode, row 0 shows the book's stored headings.
        QCOMPARE(zeile(*d.ue[2], 0), QStringLiteral("Name|Teil|Teil|Teil|Note|Note|Note|Schnitt|Note"));
        haupt->Tag = QStringLiteral("eine andere Sicherung"); // another window's autosave meanwhile
        // Finishing still completes, although Tag no longer names the change mode.
        d.OK3->click();
        QCOMPARE(meldungen(), QStringList());
        QCOMPARE(haupt->Tag, tagcode::Erledigt);
        // The result goes back into kbuebergabe, with weights, part count and pupil entries kept.
        QCOMPARE(kbuebergabe.aufbau.gewicht[7], qint16(5));
        QCOMPARE(int(kbuebergabe.aufbau.teilzahl), 3);
        QCOMPARE(kbuebergabe.zeilen[1].eintraege, kb.zeilen[1].eintraege);
        // Changing a book writes no file.
        QVERIFY(QDir(daten()).entryList(QDir::Files).isEmpty());
    }

    void aendernAusDemKorrekturfenster()
    {
        Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, 2);
        kb.datum = kalenderzeit(QDate(2024, 3, 5));
        // Saved as book number 0 in the data folder.
        const QString pfad = korrekturbuchpfad(daten(), kb.bezeichnung, kb.fach, 0);
        QCOMPARE(korrekturbuchspeichern(kb, false, pfad), 0);
        // After this call the factory hands back a Korrekturbuch window, which the cast below
        // requires.
        korrekturbuchanmelden();
        // The factory takes the path of the book to open from Tag.
        haupt->Tag = pfad;
        auto *fenster = qobject_cast<Korrekturbuch *>(dienste().korrekturbuchErzeugen());
        QVERIFY(fenster);
        auto *menue = qobject_cast<Korrekturbuchmenue *>(fenster->menueleiste());
        QVERIFY(menue->KB_aendern->isEnabled());
        // Runs once the modal dialog's event loop is going, because trigger below does not return
        // until the dialog closes.
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<KB_Anlegen *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Korrekturbuch anlegen: 7a (Mathematik)"));
            d->text1[0]->setText(QStringLiteral("2. Schulaufgabe"));
            d->Ok->click();
        });
        menue->KB_aendern->trigger();
        QCOMPARE(meldungen(), QStringList());
        // The window's book takes the changed title and is marked as changed.
        QCOMPARE(fenster->buch.arbeit, QStringLiteral("2. Schulaufgabe"));
        QVERIFY(fenster->geaendert);
        fenster->geaendert = false;
    }

    void unbekannteArtAbgewiesen()
    {
        kbuebergabe = korrekturbuchbauen(0, 2, 2);
        // Kind code 7 names no page.
        kbuebergabe.zeilen[0].eintraege[0] = QStringLiteral("7");
        haupt->Tag = tagcode::KorrekturbuchAendern;
        meldungstest::starten({1});
        KB_Anlegen d;
        // The dialog refuses the book and shows exactly one message.
        QVERIFY(d.abgewiesen());
        QCOMPARE(meldungstest::protokoll().size(), 1);
    }

    void aufgabenzahlImRaster()
    {
        Korrekturbuchdaten kb = korrekturbuchbauen(0, 6, 2);
        kb.zeilen[0].eintraege[0] = QStringLiteral("0");
        // Pupil 1's entries 1 to 6 show where the new column lands.
        for (int c = 1; c <= 6; ++c)
            kb.zeilen[1].eintraege[size_t(c)] = QString::number(c);
        kbuebergabe = kb;
        haupt->Tag = tagcode::KorrekturbuchAendern;
        auto d = zeigen();
        d->ue[0]->setFocus();
        // The step inserts at the grid's current column, 3.
        d->ue[0]->setRowCol(0, 3);
        d->UpDown2[0]->stepUp();
        QCOMPARE(d->Text2[0]->text(), QStringLiteral("7"));
        QCOMPARE(d->ue[0]->Cols(), 10);
        QStringList e;
        for (int c = 1; c <= 8; ++c)
            e << d->buch().zeilen[1].eintraege[size_t(c)];
        // The empty column at 3 pushes the old entries 3 to 6 one place right.
        QCOMPARE(e.join(u'|'), QStringLiteral("1|2||3|4|5|6|"));
        // Column 4 now carries a heading, which is what makes the step down there refused.
        QCOMPARE(d->ue[0]->TextMatrix(0, 4), QStringLiteral("Aufg."));

        // Removing a task with a heading is refused and the count comes back.
        meldungstest::starten({1});
        d->ue[0]->setRowCol(0, 4);
        // Removing a headed column is refused, and the count box is set back to 7.
        d->UpDown2[0]->stepDown();
        QCOMPARE(meldungen(), QStringList{QStringLiteral("Nur leere Spalten können gelöscht werden\r\n(Auch die Überschriften müssen leer sein)")});
        QCOMPARE(d->Text2[0]->text(), QStringLiteral("7"));
        QCOMPARE(d->ue[0]->Cols(), 10);

        // A step with the focus on the title is refused.
        meldungstest::starten({1});
        // With the focus outside the grid, the step is refused with a note.
        d->text1[0]->setFocus();
        d->UpDown2[0]->stepUp();
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral("Hinweis"));
        QCOMPARE(d->Text2[0]->text(), QStringLiteral("7"));
    }

    // The count box by keyboard alone, reached by the Enter walk: the arrow
    // keys step the count as the spinner does, typed digits set it when
    // Return, an arrow key or leaving the box takes them; each step passes
    // the spinner's checks, its limits and its messages.
    void aufgabenzahlTasten_data()
    {
        QTest::addColumn<bool>("ueberschriften"); // a stored book whose tasks are headed
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("zahl");
        QTest::addColumn<QStringList>("hinweise");
        const QStringList leer;
        const QStringList belegt{QStringLiteral("Nur leere Spalten können gelöscht werden\r\n"
                                                "(Auch die Überschriften müssen leer sein)")};
        // Each arrow key steps by one: 6 + 6 = 12 and 6 − 3 = 3.
        QTest::newRow("Pfeil hoch bis 12") << false << "hoch*6" << 12 << leer;
        QTest::newRow("Pfeil runter bis 3") << false << "runter*3" << 3 << leer;
        QTest::newRow("12 getippt") << false << "tippen:12 eingabe" << 12 << leer;
        QTest::newRow("3 getippt") << false << "tippen:3 eingabe" << 3 << leer;
        // The typed 10 is taken by the Up key and then stepped to 11.
        QTest::newRow("getippt, dann Pfeil") << false << "tippen:10 hoch" << 11 << leer;
        QTest::newRow("getippt, Feld verlassen") << false << "tippen:8 tab" << 8 << leer;
        // Values outside 1 to 50 are refused without a message, and the count stays 6.
        QTest::newRow("über der Grenze getippt") << false << "tippen:60 eingabe" << 6 << leer;
        QTest::newRow("0 getippt") << false << "tippen:0 eingabe" << 6 << leer;
        // At 50 and at 1, further steps in that direction do nothing.
        QTest::newRow("an der oberen Grenze") << false << "tippen:50 hoch hoch" << 50 << leer;
        QTest::newRow("an der unteren Grenze") << false << "tippen:1 runter" << 1 << leer;
        // In a book with headed tasks, every removal tried is refused with the note, while adding
        // up to 12 is allowed.
        QTest::newRow("Pfeil runter, Aufgabe benannt") << true << "runter" << 6 << belegt;
        QTest::newRow("3 getippt, Aufgabe benannt") << true << "tippen:3 eingabe" << 6 << belegt;
        QTest::newRow("12 getippt, Aufgaben benannt") << true << "tippen:12 eingabe" << 12 << leer;
    }
    void aufgabenzahlTasten()
    {
        QFETCH(bool, ueberschriften);
        QFETCH(QString, weg);
        QFETCH(int, zahl);
        // A stored book whose tasks carry headings, opened in change mode; otherwise a new book.
        if (ueberschriften) {
            kbuebergabe = korrekturbuchbauen(0, 6, 2);
            kbuebergabe.zeilen[0].eintraege[0] = QStringLiteral("0");
            haupt->Tag = tagcode::KorrekturbuchAendern;
        } else {
            neu(false);
        }
        auto d = zeigen();
        QCOMPARE(d->Text2[0]->text(), QStringLiteral("6"));
        // From the title, two Enters lead through the date box to the count box.
        d->text1[0]->setFocus();
        enter(fokus());
        enter(fokus());
        QCOMPARE(fokus(), d->Text2[0]);
        // The log is restarted so only the steps' messages count.
        meldungstest::starten({1, 1});
        // Each step is a word with an optional "*count"; "tippen:text" selects the box's contents
        // and types the text.
        for (const QString &schritt : weg.split(u' ')) {
            const QStringList teile = schritt.split(u'*');
            // The repeat count after '*', or 1 when absent.
            for (int n = 0; n < teile.value(1, QStringLiteral("1")).toInt(); ++n) {
                // Keys go to whatever holds the focus, since a step may move it.
                QWidget *w = fokus();
                if (teile[0] == u"hoch")
                    QTest::keyClick(w, Qt::Key_Up);
                else if (teile[0] == u"runter")
                    QTest::keyClick(w, Qt::Key_Down);
                else if (teile[0] == u"eingabe")
                    QTest::keyClick(w, Qt::Key_Return);
                else if (teile[0] == u"tab")
                    QTest::keyClick(w, Qt::Key_Tab);
                else if (teile[0].startsWith(u"tippen:")) {
                    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(w, teile[0].mid(7));
                }
            }
        }
        QTEST(meldungen(), "hinweise");
        QCOMPARE(d->Text2[0]->text(), QString::number(zahl));
        QCOMPARE(d->UpDown2[0]->value(), zahl);
        // Box, spinner, logic model and grid must agree, with three more grid columns than tasks.
        QCOMPARE(d->aufgabenraster(0).anzahl(), zahl);
        QCOMPARE(d->ue[0]->Cols(), zahl + 3);
        // Arrow keys leave the keyboard in the box, also after a refused step.
        if (!weg.contains(QLatin1String("eingabe")) && !weg.contains(QLatin1String("tab")))
            QCOMPARE(fokus(), d->Text2[0]);
    }

    // Leaving the points page's count box checks the sum of the maxima
    // again: a weight set meanwhile shows the mismatch at once. The grades
    // page's count box leaves the points page alone.
    void aufgabenzahlVerlassen_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Punkte") << 0;
        QTest::newRow("Noten") << 1;
    }
    void aufgabenzahlVerlassen()
    {
        QFETCH(int, art);
        kbuebergabe = korrekturbuchbauen(art, 3, 2); // three tasks of 10, maximum 30
        haupt->Tag = tagcode::KorrekturbuchAendern;
        auto d = zeigen();
        const FlexGrid &g = *d->ue[0];
        // The sum cell of the points grid, column 4 with three tasks.
        const QString summezelle = g.TextMatrix(2, 4);
        const bool verborgen = d->summe->isHidden();
        // On the points page the sum 30 matches, so the notice is hidden.
        if (art == 0)
            QVERIFY(summezelle == u"30" && verborgen);
        // Opens the weighting panel of the kind's page.
        d->Zwertung[art]->click();
        d->UpDown5[art]->stepUp(); // the first task counts twice
        QCOMPARE(d->Text10[art]->text(), QStringLiteral("2"));
        // Changing a weight alone does not yet touch the notice.
        QCOMPARE(d->summe->isHidden(), verborgen);
        // Clicking into the count box and then into the title makes the count box lose the focus.
        QTest::mouseClick(d->Text2[art], Qt::LeftButton);
        QCOMPARE(fokus(), d->Text2[art]);
        QTest::mouseClick(d->text1[art], Qt::LeftButton);
        QCOMPARE(fokus(), d->text1[art]);
        if (art == 0) {
            QVERIFY(!d->summe->isHidden());
            // 10 × 2 + 10 + 10 = 40 against the maximum 30 shows the notice.
            QCOMPARE(g.TextMatrix(2, 4), QStringLiteral("40"));
        } else {
            // The grades page's weighting leaves the points grid and the notice as they were.
            QCOMPARE(d->summe->isHidden(), verborgen);
            QCOMPARE(g.TextMatrix(2, 4), summezelle);
        }
        QVERIFY(meldungen().isEmpty());
    }

    void enterweg()
    {
        neu(false);
        auto d = zeigen();
        // The focus starts in the title box.
        QCOMPARE(fokus(), d->text1[0]);
        enter(fokus());
        QCOMPARE(fokus(), d->Text4[0]);
        enter(fokus());
        QCOMPARE(fokus(), d->Text2[0]);
        enter(fokus());
        QCOMPARE(fokus(), d->ue[0]);
        int schritte = 0;
        // Capped at 30, so a walk that never leaves the grid still ends.
        while (fokus() == d->ue[0] && schritte < 30) {
            enter(fokus());
            ++schritte;
        }
        // Six tasks in three rows: the 18th Enter leaves the last cell for the sample-solution
        // box.
        QCOMPARE(schritte, 18);
        QCOMPARE(fokus(), d->Check1[0]);

        // On the grades page the walk ends after row 1.
        d->SSTab1->setCurrentIndex(1);
        // Switching page puts the focus in that page's title box.
        QCOMPARE(fokus(), d->text1[1]);
        d->ue[1]->setFocus();
        schritte = 0;
        while (fokus() == d->ue[1] && schritte < 30) {
            enter(fokus());
            ++schritte;
        }
        // Grades: two rows of six cells take 12 Enters.
        QCOMPARE(schritte, 12);
        QCOMPARE(fokus(), d->Check1[1]);
    }

    void grenzeVonHand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("angenommen");
        // 13 lies between 6 and 18, 18 equals the right neighbour, and 1a is no number.
        QTest::newRow("zwischen den Nachbarn") << "13" << true;
        QTest::newRow("gleich dem rechten") << "18" << false;
        QTest::newRow("keine Zahl") << "1a" << false;
    }
    void grenzeVonHand()
    {
        neu(false);
        auto d = zeigen();
        // Key 1 on maximum 30: 6 | 12 | 18 | 22,5 | 27 | 30.
        QCOMPARE(zeile(*d->nschema[0], 2), QStringLiteral("unter[|6|12|18|22,5|27|30"));
        d->nschema[0]->setFocus();
        // Row 2, column 2: the bound 12.
        d->nschema[0]->setRowCol(2, 2);
        QFETCH(QString, text);
        // The first character switches the key list to hand entry (index 0) and opens the editor
        // Text6 with that character in it.
        QTest::keyClicks(d->nschema[0], text.left(1));
        QCOMPARE(d->Combo1[0]->currentIndex(), 0);
        QCOMPARE(fokus(), d->Text6[0]);
        QTest::keyClicks(d->Text6[0], text.mid(1));
        QFETCH(bool, angenommen);
        // A rejected input raises one message.
        meldungstest::starten(angenommen ? QList<qint32>{} : QList<qint32>{1});
        enter(d->Text6[0]);
        // Lets the events from the Return key finish before the checks.
        QApplication::processEvents();
        if (angenommen) {
            // Accepted: row 2, column 2 becomes 13, and so does row 1, column 3, the next column's
            // lower bound; the editor closes.
            QCOMPARE(zeile(*d->nschema[0], 2), QStringLiteral("unter[|6|13|18|22,5|27|30"));
            QCOMPARE(d->nschema[0]->TextMatrix(1, 3), QStringLiteral("13"));
            QVERIFY(d->Text6[0]->isHidden());
        } else {
            // Rejected: a message, the grid unchanged, and the editor still open with the focus
            // and all its text selected.
            QCOMPARE(meldungen(), QStringList{QStringLiteral("Punkte-/Fehlerverteilung nicht sinnvoll!")});
            QCOMPARE(zeile(*d->nschema[0], 2), QStringLiteral("unter[|6|12|18|22,5|27|30"));
            QVERIFY(!d->Text6[0]->isHidden());
            QCOMPARE(fokus(), d->Text6[0]);
            QCOMPARE(d->Text6[0]->selectedText(), text);
        }
    }

    void teilorte_data()
    {
        QTest::addColumn<int>("art");    // the kind of the book changed; -1: a new book
        QTest::addColumn<int>("laenge"); // the title's length
        QTest::newRow("neues Buch") << -1 << 0;
        QTest::newRow("Punkte, Titel 54") << int(korrekturart::Punkte) << 54;
        QTest::newRow("Noten, Titel 81") << int(korrekturart::Noten) << 81;
        QTest::newRow("BE, Titel 300") << int(korrekturart::BE) << 300;
        QTest::newRow("Fehler, Titel 81") << int(korrekturart::Fehler) << 81;
    }
    void teilorte()
    {
        // At the normal font, whatever the title: every control at its
        // designed place and size, the dialog too, the part tabs' captions
        // in two rows over their pages in the place of the tab control.
        QFETCH(int, art);
        QFETCH(int, laenge);
        // A new book, or a stored one of the given kind with a title of the given length.
        if (art < 0) {
            neu(false);
        } else {
            kbuebergabe = korrekturbuchbauen(art, 3, 2);
            kbuebergabe.arbeit = langertext(laenge);
            haupt->Tag = tagcode::KorrekturbuchAendern;
        }
        auto d = zeigen();
        // The long title reaches the page of the book's kind whole.
        if (art >= 0)
            QCOMPARE(d->text1[size_t(art)]->text(), langertext(laenge));
        // Places in twips: left, top, width, height.
        QList<Sollort> orte{{QStringLiteral("SSTab1"), d->SSTab1, {60, 60, 8460, 6240}}};
        // Each page's finish button has its own name.
        const std::array<QPushButton *, KB_Anlegen::seiten> fertig{d->Ok, d->OK2, d->OK3, d->OK4};
        for (int p = 0; p < KB_Anlegen::seiten; ++p) {
            const auto ort = [&](const char *name, const QWidget *w, QRect twips) {
                orte << Sollort{QString::fromLatin1(name) + QStringLiteral("(%1)").arg(p), w, twips};
            };
            ort("text1", d->text1[size_t(p)], {120, 340, 4000, 315});
            ort("Text4", d->Text4[size_t(p)], {4300, 340, 1300, 315});
            ort("Datum", d->Datum[size_t(p)], {5620, 340, 330, 315});
            ort("Text2", d->Text2[size_t(p)], {6100, 340, 600, 315});
            ort("UpDown2", d->UpDown2[size_t(p)], {6700, 340, 300, 315});
            ort("Check1", d->Check1[size_t(p)], {120, 760, 3000, 300});
            ort("Zwertung", d->Zwertung[size_t(p)], {4300, 720, 1300, 400});
            ort("ue", d->ue[size_t(p)], {120, 1390, 8100, 1060});
            ort("Frame4", d->Frame4[size_t(p)], {120, 720, 5600, 1000});
            ort("Abbruch", d->Abbruch[size_t(p)], {5900, 5150, 1100, 500});
            ort("Fertig", fertig[size_t(p)], {7100, 5150, 1100, 500});
        }
        // The key controls of the points page, on page 0 only.
        orte << Sollort{QStringLiteral("Text3Label(0)"), d->Text3Label[0], {120, 2580, 1950, 240}}
             << Sollort{QStringLiteral("Text3(0)"), d->Text3[0], {120, 2820, 800, 315}}
             << Sollort{QStringLiteral("Label4"), d->Label4, {2200, 2580, 1500, 240}}
             << Sollort{QStringLiteral("Combo1(0)"), d->Combo1[0], {2200, 2820, 2800, 315}}
             << Sollort{QStringLiteral("Check2(0)"), d->Check2[0], {5150, 2820, 3150, 315}}
             << Sollort{QStringLiteral("nschema(0)"), d->nschema[0], {120, 3250, 8100, 1000}};
        for (int t = 0; t < 6; ++t) {
            // Indices 2 to 7 are the BE parts' key controls, and indices from
            // ersterFehlerschluessel on are the error parts'.
            const int be = 2 + t;
            const int fehler = ersterFehlerschluessel + t;
            orte << Sollort{QStringLiteral("Text3Label(%1)").arg(be), d->Text3Label[size_t(be)], {120, 100, 1200, 240}}
                 << Sollort{QStringLiteral("Text3(%1)").arg(be), d->Text3[size_t(be)], {120, 340, 800, 315}}
                 << Sollort{QStringLiteral("Combo1(%1)").arg(be), d->Combo1[size_t(be)], {1400, 340, 3500, 315}}
                 << Sollort{QStringLiteral("Check2(%1)").arg(be), d->Check2[size_t(be)], {5100, 340, 2800, 315}}
                 << Sollort{QStringLiteral("nschema(%1)").arg(be), d->nschema[size_t(be)], {120, 760, 7850, 1000}}
                 << Sollort{QStringLiteral("Combo1(%1)").arg(fehler), d->Combo1[size_t(fehler)], {120, 340, 3500, 315}}
                 << Sollort{QStringLiteral("nschema(%1)").arg(fehler), d->nschema[size_t(fehler)],
                            {120, 760, 7850, 1000}};
        }
        // Checks every control against its place and the dialog against 8580 × 6360 twips.
        QStringList fehler = ortfehler(d.get(), {8580, 6360}, orte);
        for (QTabWidget *teile : {d->SSTab2, d->SSTab3}) {
            // Each part tab control has a child named after it plus "Kopf" that carries the
            // caption rows.
            auto *kopf = d->findChild<QWidget *>(teile->objectName() + QStringLiteral("Kopf"));
            if (!kopf) {
                fehler << teile->objectName() + QStringLiteral(" ohne Reiterzeilen");
                continue;
            }
            // Caption rows and pages together must fill the designed rectangle, with the captions
            // directly above the pages.
            const QRect soll = twipsRechteck(120, 2530, 8150, 2550);
            if (kopf->geometry().united(teile->geometry()) != soll || kopf->geometry().bottom() + 1 != teile->y())
                fehler << teile->objectName() + QStringLiteral(" nicht am Ort der Reiter");
            // The tab control's own tab bar must stay hidden.
            if (!teile->tabBar()->isHidden())
                fehler << teile->objectName() + QStringLiteral(" mit Reiterleiste");
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    void schriftpasst_data()
    {
        // One row per application font size.
        schriftzeilen({0, 11, 13});
    }
    void schriftpasst()
    {
        // On every page and part tab, and with the weighting panel open:
        // captions, the date and the task cells whole, nothing on anything
        // else, the grids' three rows in sight.
        QFETCH(int, punkte);
        const Anwendungsschrift schrift(punkte);
        neu(false);
        auto d = zeigen();
        QStringList fehler;
        // Collects layout faults under the place's name and saves a picture unless bild is false;
        // ueberlagert names the widgets allowed to lie over others.
        const auto pruefen = [&](const QString &wo, const QList<const QWidget *> &ueberlagert = {}, bool bild = true) {
            for (const QString &f : layoutfehler(d.get(), ueberlagert))
                fehler << wo + QStringLiteral(": ") + f;
            if (bild)
                bildablegen(d.get(), QStringLiteral("kb_anlegen_") + wo);
        };
        const auto zeilenpruefen = [&](const QString &wo, const FlexGrid &g) {
            for (const QString &f : gitterfehler(g))
                fehler << wo + QStringLiteral(": ") + f;
        };
        // A task's maximum as wide as one gets.
        d->ue[0]->setTextMatrix(2, 1, QStringLiteral("12,5"));
        for (int p = 0; p < KB_Anlegen::seiten; ++p) {
            d->SSTab1->setCurrentIndex(p);
            QApplication::processEvents();
            // The page's tab caption names the place in each fault.
            const QString seite = d->SSTab1->tabText(p).trimmed();
            zeilenpruefen(seite, *d->ue[size_t(p)]);
            // Only pages 2 and 3 have part tabs.
            QTabWidget *teile = p == 2 ? d->SSTab2 : p == 3 ? d->SSTab3 : nullptr;
            if (!teile) {
                pruefen(seite);
                // The key grid is checked on the points page only.
                if (p == 0)
                    zeilenpruefen(seite, *d->nschema[0]);
                continue;
            }
            for (int t = 0; t < teile->count(); ++t) {
                if (!teile->isTabEnabled(t))
                    continue;
                teile->setCurrentIndex(t);
                QApplication::processEvents();
                // Every open part tab is checked, but a picture is saved only of the first.
                pruefen(seite + u' ' + teile->tabText(t), {}, t == 0);
            }
        }
        // The part tabs' key lists show their own entries whole (hand entry,
        // the built-in keys, the error steps), the points page's its hand
        // entry, each date box its date, the points grid all columns of six
        // tasks.
        Einstellungen eingebaut;
        // The built-in key names, with hand entry first, are the entries the lists have to show.
        eingebauteschluesselladen(eingebaut);
        QStringList schluessel{QStringLiteral("Manuelle Verteilung")};
        for (const Schluesselvorlage &v : eingebaut.schluesselvorlagen)
            if (!v.name.isEmpty())
                schluessel << v.name;
        // Makes sure the built-in set was loaded, so the width checks below see real names.
        QVERIFY(schluessel.contains(QStringLiteral("Kollegstufenschlüssel Fremds.")));
        for (int i = 0; i < schluesselzahl; ++i) {
            const QComboBox *liste = d->Combo1[size_t(i)];
            // Lists below index 2 are checked for the hand entry only, BE lists for all key names,
            // and error lists for the error steps.
            for (const QString &e : i < 2 ? schluessel.mid(0, 1) : i < ersterFehlerschluessel ? schluessel : fehlerschritte())
                if (liste->fontMetrics().horizontalAdvance(e) > textfeld(liste).width())
                    fehler << QStringLiteral("Combo1(%1) zeigt %2 nicht ganz").arg(i).arg(e);
        }
        for (const QLineEdit *datum : d->Text4)
            if (datum->fontMetrics().horizontalAdvance(datum->text()) > textfeld(datum).width())
                fehler << QStringLiteral("Datum ") + datum->text() + QStringLiteral(" abgeschnitten");
        d->SSTab1->setCurrentIndex(0);
        // Six tasks give nine columns, which must fit without horizontal scrolling.
        QCOMPARE(d->ue[0]->Cols(), 9);
        if (d->ue[0]->horizontalScrollBar()->maximum() > 0)
            fehler << QStringLiteral("Punkteraster zeigt nicht alle Spalten");
        d->Zwertung[0]->click();
        QApplication::processEvents();
        // With the weighting panel open, Frame4 may lie over other controls.
        pruefen(QStringLiteral("Zusatzwertung"), {d->Frame4[0]});
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }
};

QTEST_MAIN(TstKbAnlegen)
#include "tst_kb_anlegen.moc"
