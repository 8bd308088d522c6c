/*
 * Drives the dialog that types grade-book results into another program's window, using a test
 * remote control instead of real keystrokes and the test's own calls instead of real timer ticks.
 * Each test fills the shared transfer records nbuebergabe or kbuebergabe and the flag exportoffen,
 * builds an NB_Export, and replaces its Warten callback with a recorder of pause lengths. It then
 * calls the Start click and the timer slot itself. The remote control records the typed text, with
 * '|' for each Tab after a pupil, and can be set to lose focus, report a click or key, or fail
 * after a given number of Tabs. init resets program state and installs a new remote control before
 * every test, so no test depends on another.
 */
#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchgitter.h"
#include "core/notenbuchprotokoll.h"
#include "exchange/anmelden.h"
#include "exchange/nb_export.h"
#include "platform/fernsteuerung.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "printing/aufzeichnungsziel.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testfernsteuerung.h"
#include "tests/hilfen/testrahmen.h"
#include "printing/bildfeld.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// An open grade-book window as the export reads it: its grid.
class Testnotenbuch : public QWidget, public Notenbuchprotokoll {
public:
    // Builds a grid with a header row plus one row per oral average and writes list entry r-1 into
    // row r of the Muendlich column. For example, three averages give four rows, and row 2 holds
    // the second average. It then registers itself in the form list as a "Notenbuch" window.
    explicit Testnotenbuch(const QStringList &muendlich)
    {
        // The title names the same class and subject that buchuebergeben writes, 7a and Deutsch;
        // the "kein Notenbuch" refusal message quotes them as "7a (Deutsch)".
        setWindowTitle(QStringLiteral("Notenbuch: 7a (Deutsch)"));
        nf = new FlexGrid(this);
        nf->setCols(nfspalte::ErsteNote + 1);
        nf->setRows(int(muendlich.size()) + 1);
        // Row 0 is the header, so pupils start at row 1 and the loop runs up to and including
        // muendlich.size().
        for (int r = 1; r <= muendlich.size(); ++r)
            nf->setTextMatrix(r, nfspalte::Muendlich, muendlich[r - 1]);
        formliste::anmelden(this, QStringLiteral("Notenbuch"));
    }
    FlexGrid *nf = nullptr;
    FlexGrid *gitter() override { return nf; }
    // The other protocol methods do nothing and report an undamaged book; only gitter() supplies
    // data in these tests.
    void beschaeftigtumschalten() override {}
    QString spaltenart(int) override { return {}; }
    void noteuebertragen(int, int, const QString &, bool) override {}
    void geaendertmelden() override {}
    void altesKorrekturbuch() override {}
    void neuesKorrekturbuch() override {}
    bool buchbeschaedigt() const override { return false; }
};

// Fills nbuebergabe as if class 7a in Deutsch handed over one grade per pupil in cell 0, and names
// the pupils "Schüler 1" upward. It sets the column to export (0 unless a caller passes one, such
// as muendlichspalte) and marks the export as open. Grades keep their padding and signs, such as
// "+3" or "3-"; the tests expect NB_Export to strip them.
void buchuebergeben(const QStringList &noten, int spalte = 0)
{
    nbuebergabe.bezeichnung = QStringLiteral("7a");
    nbuebergabe.fach = QStringLiteral("Deutsch");
    // The schueler array is indexed directly by j, so a caller may not pass more grades than it
    // holds; the casts fit the record's narrow count and column fields.
    nbuebergabe.schuelerzahl = qint16(noten.size());
    nbuebergabe.exportspalte = quint8(spalte);
    for (int j = 0; j < noten.size(); ++j) {
        nbuebergabe.schueler[size_t(j)].name = QStringLiteral("Schüler %1").arg(j + 1);
        nbuebergabe.schueler[size_t(j)].zellen[0].note = noten[j];
    }
    // Set before every dialog; the tests check that Fertig clears it and that Abbruch leaves it
    // set.
    exportoffen = true;
}

// Start, then the ten ticks of the countdown.
void ablaufen(NB_Export &d)
{
    // Presses Start, which must arm Timer1, then fires the timer slot exportsekunden times so the
    // countdown runs without real seconds passing. The typing happens within these ticks, since
    // the countdown test sees nothing typed after all but one of them.
    d.NB_Export_Ok_Click();
    QVERIFY(d.Timer1->isActive());
    for (int i = 0; i < exportsekunden; ++i)
        d.NB_Export_Timer1_Timer();
}

// Collects the text of each Text draw command recorded on the Bildfeld's target, in drawing order,
// and skips all other commands. This lets tests read what the bar or the instructions show without
// looking at pixels.
QStringList texte(Bildfeld *feld)
{
    QStringList t;
    for (const Zeichenbefehl &b : feld->ziel().befehle())
        if (b.art == Zeichenbefehl::Text)
            t << b.text;
    return t;
}

} // namespace

// Qt Test runs each private slot as one scenario and calls init and cleanup around every one.
class TstNbExport : public QObject {
    Q_OBJECT

    std::unique_ptr<Testrahmen> rahmen;
    // Recreated in every init, so the typed text and the trigger counters never carry over from
    // one test to the next.
    std::unique_ptr<Testfernsteuerung> testfern;
    Testfernsteuerung &fern() { return *testfern; }
    // Each wait that NB_Export asks for, in milliseconds. The runs here record one per pupil,
    // including a blank one: four waits of 200 for four grades, three waits of 250 for the exam.
    QList<int> pausen;

    void vorbereiten(NB_Export &d)
    {
        // With the wait replaced by a recorder, a run finishes at once, and the test can compare
        // the requested pause lengths afterwards.
        d.Warten = [this](int ms) { pausen << ms; };
    }

private slots:
    // One main window serves all tests; dienst checks that the service's dialog is parented to it.
    void initTestCase() { rahmen = std::make_unique<Testrahmen>(); }
    void cleanupTestCase()
    {
        // The installed remote control points into testfern, so it is cleared before the test
        // object and its members are destroyed.
        fernsteuerungsetzen(nullptr);
        rahmen.reset();
    }
    void init()
    {
        // State reset and exchange registration come first, then the new remote control is
        // installed. meldungstest starts with no prepared answers, so a test that expects a
        // message restarts it with the answers that message needs.
        programmzustandzuruecksetzen();
        austauschanmelden();
        testfern = std::make_unique<Testfernsteuerung>();
        fernsteuerungsetzen(testfern.get());
        pausen.clear();
        meldungstest::starten({});
    }
    // Ends message capture so that the next init starts with an empty log.
    void cleanup() { meldungstest::beenden(); }

    // The grade column: signs dropped, sent grades marked; "Fertig" hands the
    // marks back; a second run sends only the Tabs.
    void spalteFertig()
    {
        // Four grades: "+3" and "3-" both become 3, "  " is blank and types nothing, and "12"
        // passes unchanged. This gives the expected "3|3||12|", with one Tab after each pupil.
        buchuebergeben({"+3", "3-", "  ", "12"});
        {
            // The inner scope destroys the dialog before the checks below, so those checks show
            // that exportoffen and the marks outlive it.
            NB_Export d;
            vorbereiten(d);
            QCOMPARE(d.Ok->text(), QStringLiteral("Start"));
            ablaufen(d);
            QCOMPARE(fern().getippt, QStringLiteral("3|3||12|"));
            // One pause per pupil, four of 200 ms, including the blank third pupil.
            QCOMPARE(pausen, QList<int>(4, 200));
            QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
            // The bar stands at the right end with the last pupil's name.
            QVERIFY(texte(d.PB).contains(QStringLiteral("Schüler 4")));
            // After a run the same button reads Fertig, and a second click accepts the dialog.
            d.NB_Export_Ok_Click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(exportoffen, false);
        // Pupils 1 and 4 were typed and are marked; pupil 3 was blank and stays unmarked.
        QCOMPARE(nbuebergabe.schueler[0].zellen[0].portalmarke, true);
        QCOMPARE(nbuebergabe.schueler[2].zellen[0].portalmarke, false);
        QCOMPARE(nbuebergabe.schueler[3].zellen[0].portalmarke, true);

        // Fertig cleared exportoffen, so the second run sets it again. With the grades from the
        // first run marked, only the four Tabs are typed, and no message appears.
        fern().getippt.clear();
        exportoffen = true;
        NB_Export d;
        vorbereiten(d);
        ablaufen(d);
        QCOMPARE(fern().getippt, QStringLiteral("||||"));
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // After the third pupil the focus leaves the portal, or the teacher
    // clicks or presses a key: the export stops there and its message says
    // which and where, a press before a focus it may have moved, and that a
    // key may have gone into that pupil's field; "Fertig" hands back the
    // marks of the three pupils.
    void angehalten_data()
    {
        // Per row: whether the focus leaves, which intervention happens, the expected opening
        // reason, and text appended after the standard stop sentence. Only the Taste row appends
        // any.
        QTest::addColumn<bool>("fokusweg");
        QTest::addColumn<int>("eingriff");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<QString>("feld");
        const int keiner = int(Eingriff::Keiner);
        const int klick = int(Eingriff::Maustaste);
        const QString fokus = QStringLiteral("Das Fenster, in das die Noten getippt wurden, hat den Fokus verloren.");
        const QString maus = QStringLiteral("Während die Noten getippt wurden, wurde mit der Maus geklickt.");
        QTest::newRow("Fokus weg") << true << keiner << fokus << "";
        QTest::newRow("Mausklick") << false << klick << maus << "";
        QTest::newRow("Taste") << false << int(Eingriff::Taste)
                               << QStringLiteral("Während die Noten getippt wurden, wurde eine Taste gedrückt.")
                               << QStringLiteral("\r\nDie Taste kann in das Feld dieses Schülers gelangt sein:\r\n"
                                                 "Seine Note gilt als nicht übertragen. Prüfen Sie das Feld im "
                                                 "Infoportal.");
        // Focus loss and click both fire at the third Tab, and the expected reason is the click's,
        // so a press is reported ahead of a lost focus.
        QTest::newRow("Mausklick in ein anderes Fenster") << true << klick << maus << "";
    }
    void angehalten()
    {
        QFETCH(bool, fokusweg);
        QFETCH(int, eingriff);
        QFETCH(QString, grund);
        QFETCH(QString, feld);
        // Five pupils. With the trigger at three Tabs, "3|3|1|" is typed, and the message names
        // the 4th pupil, Schüler 4.
        buchuebergeben({"+3", "3-", "1 ", "5 ", "2 "});
        if (fokusweg)
            fern().fokuswegnachtabs = 3;
        // Keiner means no intervention, so its trigger count stays unset.
        if (Eingriff(eingriff) != Eingriff::Keiner) {
            fern().eingriffnachtabs = 3;
            fern().eingriff = Eingriff(eingriff);
        }
        // The stop message is answered with Ok.
        meldungstest::starten({antwort::Ok});
        NB_Export d;
        vorbereiten(d);
        ablaufen(d);
        QCOMPARE(fern().getippt, QStringLiteral("3|3|1|"));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll()[0];
        // Each message is the row's reason, then the fixed sentence naming the stopping pupil,
        // then the row's extra text.
        QCOMPARE(m.text, grund + QStringLiteral("\r\nDer Export wurde beim 4. Schüler (Schüler 4) angehalten; ab da "
                                                "wurde nichts mehr getippt.")
                             + feld);
        QCOMPARE(m.stil, meldung::Achtung);
        QCOMPARE(m.titel, QStringLiteral("Export angehalten"));
        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
        d.NB_Export_Ok_Click();
        QCOMPARE(exportoffen, false);
        // Exactly the first three pupils are marked (j < 3). This holds in the Taste row too,
        // where the message says the fourth pupil's field may hold the key.
        for (int j = 0; j < 5; ++j)
            QCOMPARE(nbuebergabe.schueler[size_t(j)].zellen[0].portalmarke, j < 3);
    }

    // "Abbruch" after the export leaves exportoffen set; the marks of what
    // was typed stay in nbuebergabe for the caller.
    void abbruchNachExport()
    {
        buchuebergeben({"2 "});
        NB_Export d;
        vorbereiten(d);
        ablaufen(d);
        QCOMPARE(fern().getippt, QStringLiteral("2|"));
        // Abbruch rejects the dialog but, unlike Fertig, leaves exportoffen true. The mark set
        // while typing stays in nbuebergabe.
        d.Abbruch->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(exportoffen, true);
        QCOMPARE(nbuebergabe.schueler[0].zellen[0].portalmarke, true);
    }

    // The countdown ends with the focus in one of this program's windows or
    // in none: nothing is typed, nothing marked, a message says what to do,
    // and Start works again once the teacher has clicked into the portal.
    void keinziel_data()
    {
        // schulaufgabe switches to an exam book. danach is what the second run types: both grades
        // in the grade column, or the exam result for pupil 1 and nothing for pupil 2.
        QTest::addColumn<bool>("eigenes");
        QTest::addColumn<bool>("schulaufgabe");
        QTest::addColumn<QString>("danach");
        QTest::newRow("eigenes Fenster, Notenspalte") << true << false << "3|4|";
        QTest::newRow("kein Fenster, Notenspalte") << false << false << "3|4|";
        QTest::newRow("eigenes Fenster, Schulaufgabe") << true << true << "2||";
        QTest::newRow("kein Fenster, Schulaufgabe") << false << true << "2||";
    }
    void keinziel()
    {
        QFETCH(bool, eigenes);
        QFETCH(bool, schulaufgabe);
        QFETCH(QString, danach);
        buchuebergeben({"3-", "4 "});
        if (schulaufgabe) {
            // The grade book is emptied so that only kbuebergabe supplies data. Entry 2 is the
            // last of three columns, so pupil 1 has "2+" and pupil 2 has no result.
            notenbuchleeren(nbuebergabe);
            kbuebergabe.arbeit = QStringLiteral("1. Schulaufgabe");
            kbuebergabe.schuelerzahl = 2;
            kbuebergabe.aufbau.spaltenzahl = 3;
            kbuebergabe.zeilen[0].eintraege[2] = QStringLiteral("2+");
        }
        // One character per pupil, 'x' when either the grade cell or the exam row is marked, so
        // the same check serves both kinds of book.
        const auto marken = [] {
            QString m;
            for (size_t j = 0; j < 2; ++j)
                m += nbuebergabe.schueler[j].zellen[0].portalmarke || kbuebergabe.zeilen[j].portalmarke ? u'x' : u'.';
            return m;
        };
        // Each row sets exactly one of the two: the focus is on one of this program's windows, or
        // on none.
        fern().eigenes = eigenes;
        fern().keinfokus = !eigenes;
        meldungstest::starten({antwort::Ok});
        NB_Export d;
        vorbereiten(d);
        ablaufen(d);
        // Nothing typed and nothing marked; the message is a Hinweis, the button reads Start again
        // and the timer is stopped, so the same dialog can be started again.
        QCOMPARE(fern().getippt, QString());
        QCOMPARE(marken(), QStringLiteral(".."));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll()[0];
        QCOMPARE(m.text, QStringLiteral("Es wurde nichts übertragen: Am Ende des Countdowns war kein Eingabefeld eines "
                                        "anderen Programms angeklickt.\r\nStarten Sie den Export erneut und klicken "
                                        "Sie während des Countdowns im Infoportal in das Noteneingabefeld des ersten "
                                        "Schülers."));
        QCOMPARE(m.titel, QStringLiteral("Hinweis"));
        QCOMPARE(m.stil, meldung::Achtung);
        QCOMPARE(d.Ok->text(), QStringLiteral("Start"));
        QVERIFY(!d.Timer1->isActive());

        // Started again with the portal's field clicked.
        fern().eigenes = false;
        fern().keinfokus = false;
        ablaufen(d);
        QCOMPARE(fern().getippt, danach);
        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
        d.NB_Export_Ok_Click();
        QCOMPARE(exportoffen, false);
        // The exam marks only pupil 1, who had a result; the grade column marks both pupils.
        QCOMPARE(marken(), schulaufgabe ? QStringLiteral("x.") : QStringLiteral("xx"));
        // Still one message, since the successful run adds none.
        QCOMPARE(meldungstest::protokoll().size(), 1);
    }

    // Keys that cannot be sent any more in the middle of the run: the grades
    // typed before keep their marks, and a new Start goes on with the others.
    void fehlerImLauf()
    {
        buchuebergeben({"2 ", "3 ", "4 "});
        // After two Tabs the remote control reports it can no longer send, so the run stops with
        // "2|3|" typed.
        fern().nichtbereitnachtabs = 2;
        meldungstest::starten({antwort::Ok});
        NB_Export d;
        vorbereiten(d);
        ablaufen(d);
        QCOMPARE(fern().getippt, QStringLiteral("2|3|"));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].text,
                 QStringLiteral("Die X-Anzeige ist weg.\r\nDer Export wurde abgebrochen."));
        QCOMPARE(d.Ok->text(), QStringLiteral("Start"));
        // The failure does not close the export: exportoffen stays true, the button reads Start,
        // and the two typed pupils keep their marks.
        QCOMPARE(exportoffen, true);
        for (size_t j = 0; j < 3; ++j)
            QCOMPARE(nbuebergabe.schueler[j].zellen[0].portalmarke, j < 2);

        // -1 turns the failure off.
        fern().nichtbereitnachtabs = -1;
        fern().getippt.clear();
        ablaufen(d);
        // The new run types only Tabs for the two marked pupils, then types 4 for the third.
        QCOMPARE(fern().getippt, QStringLiteral("||4|"));
        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
    }

    // The countdown shows the seconds left, one less per tick; closing stops it.
    void countdown()
    {
        buchuebergeben({"2 "});
        NB_Export d;
        vorbereiten(d);
        // After Start and one tick the bar reads ten seconds left.
        d.NB_Export_Ok_Click();
        d.NB_Export_Timer1_Timer();
        QCOMPARE(texte(d.PB), QStringList{QStringLiteral("noch 10 Sekunden")});
        // A second Start during the countdown changes nothing.
        d.NB_Export_Ok_Click();
        // With exportsekunden at ten, this makes nine ticks in all, so the bar reads 2. The test
        // checks that nothing has been typed before the remaining tick.
        for (int i = 1; i < exportsekunden - 1; ++i)
            d.NB_Export_Timer1_Timer();
        QCOMPARE(texte(d.PB), QStringList{QStringLiteral("noch 2 Sekunden")});
        QVERIFY(fern().getippt.isEmpty());
        // Abbruch during the countdown stops Timer1 before any key is sent.
        d.Abbruch->click();
        QVERIFY(!d.Timer1->isActive());
        QVERIFY(fern().getippt.isEmpty());
    }

    // The exam: results of the last column, an empty one types nothing.
    void schulaufgabe()
    {
        // Five columns, with results in index 4, the last one. Row 1 has no result, and "+4" loses
        // its sign.
        notenbuchleeren(nbuebergabe);
        kbuebergabe.arbeit = QStringLiteral("1. Schulaufgabe");
        kbuebergabe.bezeichnung = QStringLiteral("8b");
        kbuebergabe.schuelerzahl = 3;
        kbuebergabe.aufbau.spaltenzahl = 5;
        kbuebergabe.zeilen[0].eintraege[4] = QStringLiteral("2-");
        kbuebergabe.zeilen[2].eintraege[4] = QStringLiteral("+4");
        exportoffen = true;
        NB_Export d;
        vorbereiten(d);
        ablaufen(d);
        // Row 2 has an empty result, so only its Tab is typed between "2|" and "4|".
        QCOMPARE(fern().getippt, QStringLiteral("2||4|"));
        // Three pauses of 250 ms, longer than the grade column's 200.
        QCOMPARE(pausen, QList<int>(3, 250));
        d.NB_Export_Ok_Click();
        QCOMPARE(kbuebergabe.zeilen[0].portalmarke, true);
        QCOMPARE(kbuebergabe.zeilen[1].portalmarke, false);
        QCOMPARE(exportoffen, false);
        // With exam data present, the instructions include the exam-only section.
        QVERIFY(texte(d.Anzeige).contains(QStringLiteral("Nur für Schulaufgaben:")));
    }

    // The oral averages come from the grid of the grade-book window the
    // export was started from; the browser is looked for by the title from
    // the settings.
    void muendlich_data()
    {
        // Without the browser found, each pupil gets two Tabs ("2,50||" + "||" + "1,00||"); with
        // it found, one Tab each ("2,50|" + "|" + "1,00|").
        QTest::addColumn<bool>("browser");
        QTest::addColumn<QString>("getippt");
        QTest::newRow("anderer Browser") << false << "2,50||||1,00||";
        QTest::newRow("Browser gefunden") << true << "2,50||1,00|";
    }
    void muendlich()
    {
        QFETCH(bool, browser);
        QFETCH(QString, getippt);
        fern().browser = browser;
        // The test checks that the browser is looked for exactly once, by this title from
        // einstellungen.
        einstellungen.Browsertitel = QStringLiteral("Opera");
        // The second pupil's average is empty, so only Tabs are typed for that pupil.
        Testnotenbuch buch({QStringLiteral("2,50"), QString(), QStringLiteral("1,00")});
        // The handed-over cells are blank: in muendlichspalte the averages come from the book
        // window's grid.
        buchuebergeben({"  ", "  ", "  "}, muendlichspalte);
        NB_Export d;
        // The export reads the grid of the window it was given here.
        d.buchfenster = &buch;
        vorbereiten(d);
        ablaufen(d);
        QCOMPARE(fern().getippt, getippt);
        QCOMPARE(fern().titelgesucht, QStringList{QStringLiteral("Opera")});
        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
    }

    // What stops the export before the countdown: a message naming the
    // cause, no key sent, no mark set, the button still reads "Start".
    void verweigert_data()
    {
        // An empty nichtbereit means the remote control is ready; any other text is its refusal,
        // quoted at the start of the message.
        QTest::addColumn<QString>("nichtbereit");
        QTest::addColumn<QStringList>("noten");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("keine X-Anzeige") << "Keine X-Anzeige." << QStringList{"2 "} << 0
                                         << "Keine X-Anzeige.\r\nDer Export wird nicht gestartet.";
        // The second grade's "x" cannot be typed, and the whole export is refused before any key
        // is sent.
        QTest::newRow("Zeichen nicht tippbar")
            << "" << QStringList{"2 ", "x "} << 0
            << "Das Zeichen \"x\" kann mit der Tastaturbelegung nicht eingegeben werden.\r\nDer Export wird nicht "
               "gestartet.";
        // The oral column needs a book window, and this row sets no buchfenster.
        QTest::newRow("kein Notenbuch")
            << "" << QStringList{"  "} << muendlichspalte
            << "Das Notenbuch \"7a (Deutsch)\" ist nicht geöffnet; die mündlichen Schnitte lassen sich nicht "
               "lesen.\r\nDer Export wird nicht gestartet.";
    }
    void verweigert()
    {
        QFETCH(QString, nichtbereit);
        QFETCH(QStringList, noten);
        QFETCH(int, spalte);
        QFETCH(QString, meldung);
        fern().nichtbereit = nichtbereit;
        buchuebergeben(noten, spalte);
        meldungstest::starten({antwort::Ok});
        NB_Export d;
        vorbereiten(d);
        // Only Start is pressed and no tick is fired: each refusal here happens before the
        // countdown.
        d.NB_Export_Ok_Click();
        QVERIFY(!d.Timer1->isActive());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].text, meldung);
        QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Fehler"));
        QVERIFY(fern().getippt.isEmpty());
        QCOMPARE(d.Ok->text(), QStringLiteral("Start"));
        QCOMPARE(nbuebergabe.schueler[0].zellen[0].portalmarke, false);
    }

    // Without an X display the program's own sender refuses before the countdown.
    void ohneXAnzeige()
    {
        // With the test remote control removed, the program's own sender is used, and with DISPLAY
        // unset it refuses.
        fernsteuerungsetzen(nullptr);
        qunsetenv("DISPLAY");
        buchuebergeben({"2 "});
        meldungstest::starten({antwort::Ok});
        NB_Export d;
        d.NB_Export_Ok_Click();
        QVERIFY(!d.Timer1->isActive());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        // QVERIFY2 prints the actual text if the start does not match.
        QVERIFY2(meldungstest::protokoll()[0].text.startsWith(QStringLiteral("Tastendrücke lassen sich nur über eine "
                                                                            "X-Anzeige senden")),
                 qPrintable(meldungstest::protokoll()[0].text));
    }

    void schriftpasst_data()
    {
        QTest::addColumn<int>("punkte"); // 0: the application's font
        QTest::addColumn<bool>("schulaufgabe");
        QTest::newRow("Standardschrift") << 0 << false;
        QTest::newRow("Standardschrift, Schulaufgabe") << 0 << true;
        QTest::newRow("13 Punkte") << 13 << false;
        QTest::newRow("13 Punkte, Schulaufgabe") << 13 << true;
    }
    void schriftpasst()
    {
        // Every line of the instructions whole inside the window and below
        // the one before it; the buttons' captions whole.
        QFETCH(int, punkte);
        QFETCH(bool, schulaufgabe);
        const Anwendungsschrift schrift(punkte);
        buchuebergeben({"2 "});
        nbuebergabe.aufbau.spalten[0].ueberschrift = QStringLiteral("SA 1");
        if (schulaufgabe) {
            kbuebergabe.arbeit = QStringLiteral("1. Schulaufgabe");
            kbuebergabe.bezeichnung = QStringLiteral("7a");
            kbuebergabe.fach = QStringLiteral("Deutsch");
        }
        NB_Export d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QStringList fehler = layoutfehler(&d);
        const Aufzeichnungsziel &z = d.Anzeige->ziel();
        double unten = 0;
        int zeilen = 0;
        for (const Zeichenbefehl &b : z.befehle()) {
            if (b.art != Zeichenbefehl::Text)
                continue;
            ++zeilen;
            const QFontMetricsF m(b.schrift);
            // The text's size comes from the font metrics in pixels, scaled by pixelTwips into the
            // target's units, so it can be compared with Width and Height.
            const QRectF text(b.a, QSizeF(m.horizontalAdvance(b.text), m.height()) * z.pixelTwips());
            if (text.right() > z.Width())
                fehler << b.text + QStringLiteral(" abgeschnitten");
            // A line whose top lies above the previous line's bottom overlaps that line.
            if (text.top() < unten)
                fehler << b.text + QStringLiteral(" über der Zeile davor");
            unten = text.bottom();
        }
        // More than 15 lines must be drawn, so an empty or cut-short panel cannot pass the overlap
        // checks.
        QVERIFY(zeilen > 15);
        QVERIFY(unten <= z.Height());
        // The picture is saved before the final check, so a failing row still leaves an image to
        // look at.
        bildablegen(&d, QStringLiteral("nb_export"));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    // The window the services open is modal over the main window and knows
    // the book window it was started from.
    void dienst()
    {
        buchuebergeben({"2 "});
        QWidget buch;
        QVERIFY(dienste().NB_Export);
        bool gesehen = false;
        // Runs once the modal dialog's event loop is running; it checks the dialog and clicks
        // Abbruch, which lets the service call return.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<NB_Export *>(QApplication::activeModalWidget());
            QVERIFY(d);
            gesehen = true;
            QCOMPARE(d->parentWidget(), rahmen.get());
            QCOMPARE(d->windowTitle(), QStringLiteral("Datenexport an das Infoportal"));
            QCOMPARE(d->buchfenster.data(), &buch);
            d->Abbruch->click();
        });
        // The service gets copies of the shared records.
        Notenbuchdaten nb = nbuebergabe;
        Korrekturbuchdaten kb = kbuebergabe;
        // After Abbruch the service returns an empty list; exportoffen stays true.
        QCOMPARE(dienste().NB_Export(&buch, nb, kb), QList<int>());
        QVERIFY(gesehen);
        QCOMPARE(exportoffen, true);
    }
};

QTEST_MAIN(TstNbExport)
#include "tst_nb_export.moc"
