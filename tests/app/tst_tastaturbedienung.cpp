// The windows driven by the keyboard alone, under a real window manager:
// keys go to the window that has the keyboard, through the toolkit's own
// path (shortcuts, then the focused control). Books are opened through both
// choosers, an exam record is printed with two copies of each list, every
// settings page and every statistics tab is reached, the creation dialog's
// Tab key walks its page, and a focused button takes Return.
#include "core/bewertung.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "core/tagcodes.h"
#include "correction/anmelden.h"
#include "correction/kb_anlegen.h"
#include "correction/kb_laden.h"
#include "correction/kb_statistikform.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "gradebook/anmelden.h"
#include "gradebook_setup/anmelden.h"
#include "gradebook_setup/nb_laden.h"
#include "platform/druckerdialog.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "printing/druckerziel.h"
#include "printing/kb_druck.h"
#include "settings/optionen.h"
#include "tests/hilfen/geduld.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/pdfdialog.h"
#include "tests/hilfen/pdfwoerter.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/settings/optionenumgebung.h"
#include "widgets/knopfeingabe.h"
#include "widgets/reiterzeilen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// One key as the keyboard sends it: to the window that has the keyboard.
void taste(Qt::Key k, Qt::KeyboardModifiers umschalt = Qt::NoModifier)
{
    // Sending to the focus window, not to a widget, lets shortcuts and then the focused control
    // handle the key. If no window has focus, QVERIFY records the failure and returns from taste
    // only.
    QWindow *fenster = QGuiApplication::focusWindow();
    QVERIFY2(fenster, "kein Fenster hat die Tastatur");
    QTest::keyClick(fenster, k, umschalt);
    // Lets queued work from the key finish before the caller checks the result.
    QCoreApplication::processEvents();
}

QWidget *fokus() { return QApplication::focusWidget(); }

// With KESTRO_BILDER set (a folder), the screen as the user sees it then.
void foto(const QString &name)
{
    const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
    if (ziel.isEmpty())
        return;
    // The short wait gives the last repaint time to reach the screen. grabWindow(0) captures the
    // whole screen.
    QTest::qWait(150);
    QGuiApplication::primaryScreen()->grabWindow(0).save(ziel + u'/' + name + QStringLiteral(".png"));
}

// Tab until the focus is on ziel; false after a whole round without it.
bool tabbisZu(const QWidget *ziel)
{
    // Gives up after 40 Tab presses, so an unreachable ziel, such as a hidden one, returns false
    // instead of looping forever.
    for (int i = 0; i < 40 && fokus() != ziel; ++i)
        taste(Qt::Key_Tab);
    return fokus() == ziel;
}

// The keys of a chooser: "runter" the down arrow, "leer" the space bar,
// "eingabe" Return, "fertig" Tab to the button and Return on it.
void waehlen(const QString &weg, const QWidget *fertig, const QString &bild)
{
    // Steps are split on single spaces, and unknown words are skipped. A failing QVERIFY in
    // "fertig" returns from waehlen, not from the test.
    for (const QString &schritt : weg.split(u' ')) {
        if (schritt == QLatin1String("runter"))
            taste(Qt::Key_Down);
        else if (schritt == QLatin1String("leer"))
            taste(Qt::Key_Space);
        else if (schritt == QLatin1String("eingabe"))
            taste(Qt::Key_Return);
        else if (schritt == QLatin1String("fertig")) {
            foto(bild + QStringLiteral("_markiert"));
            QVERIFY(tabbisZu(fertig));
            taste(Qt::Key_Return);
        }
    }
}

// Runs schritte in the modal loop of the dialog of class T that oeffnen
// shows, once it has the keyboard. A dialog the steps leave open is closed,
// so that a failing case does not hang.
template <class T> bool imDialog(const std::function<void(T &)> &schritte, const std::function<void()> &oeffnen)
{
    bool gelaufen = false;
    // The zero-time timer is queued before oeffnen enters the dialog's exec, so this lambda runs
    // inside that modal loop.
    QTimer::singleShot(0, [&] {
        QPointer<T> d;
        (void)QTest::qWaitFor(
            [&] {
                // Waits until the modal widget is a T, is active, owns the focus window and has a
                // focused child, so the keys from schritte reach it.
                d = qobject_cast<T *>(QApplication::activeModalWidget());
                return d && d->isActiveWindow() && QGuiApplication::focusWindow() == d->windowHandle() && fokus();
            },
            geduld());
        if (d) {
            schritte(*d);
            gelaufen = true;
        }
        // done(Rejected) ends the exec, so oeffnen returns even when the steps fail halfway.
        if (d && d->isVisible())
            d->done(QDialog::Rejected);
    });
    oeffnen();
    // true only if a dialog of class T appeared and schritte ran.
    return gelaufen;
}

QStringList offeneBuecher(const QString &name)
{
    QStringList liste;
    for (QWidget *w : formliste::fenster())
        if (formliste::name(w) == name)
            liste << QFileInfo(formliste::tag(w)).fileName();
    // Sorting makes the result independent of the order in which windows were opened.
    liste.sort();
    return liste;
}

} // namespace

class TstTastaturbedienung : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    void notenbuchablegen(const QString &bezeichnung)
    {
        // A small grade book with two students, saved into daten(). Any result other than
        // Gespeichert fails the case.
        QCOMPARE(notenbuchspeichern(kleinesnotenbuch(bezeichnung, QStringLiteral("Mathematik"),
                                                     {QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben")}),
                                    true, daten()),
                 Speicherergebnis::Gespeichert);
    }
    void korrekturbuchablegen(int nummer, const QString &arbeit)
    {
        Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, 2);
        kb.arbeit = arbeit;
        // Each number gets its own date and its own file from korrekturbuchpfad. The rows of
        // korrekturbuchwahl expect these files as k00, k01 and k02.
        kb.datum = QDateTime(QDate(2026, 3, 10 + nummer), QTime(0, 0));
        QCOMPARE(korrekturbuchspeichern(kb, false, korrekturbuchpfad(daten(), QStringLiteral("7a"),
                                                                     QStringLiteral("Mathematik"), nummer)),
                 0);
    }
    void hauptfensterzeigen()
    {
        haupt = std::make_unique<Testrahmen>();
        haupt->setGeometry(40, 40, 1100, 800);
        haupt->show();
        haupt->activateWindow();
        // keyClick goes to the focus window, so the main window must be active before any key is
        // sent.
        QVERIFY(QTest::qWaitForWindowActive(haupt.get(), geduld()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qgetenv("DISPLAY").isEmpty(), "braucht einen X-Server");
        // As the main window of the program does.
        knopfeingabeeinrichten();
    }
    void init()
    {
        // Each case gets a fresh folder with a Daten subfolder. The program folder and the data
        // path both point there.
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        teststileSetzen();
        notenbuchanmelden();
        notenbuchaufbauanmelden();
        korrekturbuchanmelden();
        meldungstest::starten({});
    }
    void cleanup()
    {
        // The window is destroyed and its deferred deletes flushed before the folder is removed.
        haupt.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        meldungstest::beenden();
        programmordnerSetzen(QString());
        ordner.reset();
    }

    void notenbuchwahl_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QStringList>("geoeffnet");
        // Root, subject, then the books: Return on a book marks and opens it.
        QTest::newRow("Eingabetaste auf dem Buch") << "runter runter eingabe" << QStringList{"7a-Mathematik.dat"};
        QTest::newRow("Leertaste und Fertig") << "runter runter leer runter leer fertig"
                                              << QStringList{"7a-Mathematik.dat", "8b-Mathematik.dat"};
        // A second Space unmarks the book, so "fertig" finds nothing marked.
        QTest::newRow("Leertaste zweimal") << "runter runter leer leer fertig" << QStringList{};
    }
    void notenbuchwahl()
    {
        QFETCH(QString, weg);
        QFETCH(QStringList, geoeffnet);
        notenbuchablegen(QStringLiteral("7a"));
        notenbuchablegen(QStringLiteral("8b"));
        hauptfensterzeigen();
        haupt->Tag = tagcode::Oeffnen;
        if (geoeffnet.isEmpty())
            meldungstest::starten({1});
        const bool gelaufen = imDialog<NB_Laden>(
            [&](NB_Laden &d) {
                // The chooser starts with the focus in its tree.
                QCOMPARE(fokus(), d.TreeView1);
                waehlen(weg, d.Ok, QStringLiteral("nb_laden"));
                if (geoeffnet.isEmpty()) {
                    // Nothing marked: the dialog says so and stays for the user.
                    QVERIFY(d.isVisible() && d.isEnabled());
                    taste(Qt::Key_Escape);
                }
                QVERIFY(!d.isVisible());
            },
            [] { dienste().NB_Laden(); });
        QVERIFY(gelaufen);
        QCOMPARE(offeneBuecher(QStringLiteral("Notenbuch")), geoeffnet);
        if (geoeffnet.isEmpty())
            QCOMPARE(meldungstest::protokoll().value(0).text, QStringLiteral("Kein Notenbuch ausgewählt"));
        else
            QVERIFY(buchfensterindex > 0);
    }

    void korrekturbuchwahl_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QStringList>("geoeffnet");
        // Starting on row 0, one Down moves to row 1, so Return opens k01.
        QTest::newRow("Eingabetaste") << "runter eingabe" << QStringList{"7a-Mathematik.k01"};
        // Space marks row 0 (k00), two Downs reach row 2, and Space marks k02.
        QTest::newRow("Leertaste und Fertig")
            << "leer runter runter leer fertig" << QStringList{"7a-Mathematik.k00", "7a-Mathematik.k02"};
    }
    void korrekturbuchwahl()
    {
        QFETCH(QString, weg);
        QFETCH(QStringList, geoeffnet);
        for (int n = 0; n < 3; ++n)
            korrekturbuchablegen(n, QStringLiteral("Schulaufgabe %1").arg(n + 1));
        hauptfensterzeigen();
        haupt->Tag = QStringLiteral("7a-Mathematik");
        const bool gelaufen = imDialog<KB_Laden>(
            [&](KB_Laden &d) {
                QCOMPARE(fokus(), d.ListView1);
                // The list opens with its first row current, which the key paths in the data rows
                // assume.
                QCOMPARE(d.ListView1->currentRow(), 0);
                waehlen(weg, d.Ok, QStringLiteral("kb_laden"));
                QVERIFY(!d.isVisible());
            },
            [] { dienste().KB_Laden(); });
        QVERIFY(gelaufen);
        QCOMPARE(offeneBuecher(QStringLiteral("Korrekturbuch")), geoeffnet);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    void pruefungsprotokoll()
    {
        hauptfensterzeigen();
        Pdfdialog dialog;
        dialog.datei = ordner->filePath(QStringLiteral("protokoll.pdf"));
        druckerdialogsetzen(&dialog);
        Printer().setDeviceName(QStringLiteral("Laser"));
        Printer().setAusgabedatei(QString());
        einstellungen.Druckvorschau = 0;
        einstellungen.drucker.Font = QStringLiteral("DejaVu Sans");
        einstellungen.drucker.Size = 10;
        kbuebergabe = korrekturbuchbauen(2, 2, 3);
        // The last column of each of the three rows gets "2", "3" and "4".
        const int letzte = kbuebergabe.aufbau.spaltenzahl - 1;
        for (int p = 0; p < 3; ++p)
            kbuebergabe.zeilen[size_t(p)].eintraege[size_t(letzte)] = QString::number(p + 2);
        // Returns the index of the checked button among a list's five, or -1 if none is checked.
        // After two Right presses from 0 the index is 2.
        const auto zaehler = [](KB_Druck &d, int liste) {
            for (int k = 0; k < 5; ++k)
                if (d.Knoepfe[size_t(liste)][size_t(k)]->isChecked())
                    return k;
            return -1;
        };
        const bool gelaufen = imDialog<KB_Druck>(
            [&](KB_Druck &d) {
                // Each copy row is one stop of the Tab key, on its count;
                // the cover-sheet boxes out of sight are none.
                const auto reihe = [&](int liste) {
                    // The tool button of a row's first action is that row's single Tab stop.
                    return qobject_cast<QToolButton *>(
                        d.Toolbar1[size_t(liste)]->widgetForAction(d.Knoepfe[size_t(liste)][0]));
                };
                QVERIFY(tabbisZu(reihe(0)));
                taste(Qt::Key_Right);
                taste(Qt::Key_Right);
                QCOMPARE(zaehler(d, 0), 2);
                taste(Qt::Key_Tab);
                QCOMPARE(fokus(), reihe(1));
                taste(Qt::Key_Right);
                taste(Qt::Key_Right);
                QCOMPARE(zaehler(d, 1), 2);
                foto(QStringLiteral("kb_druck_anzahl"));
                QStringList halte;
                // At most 12 Tab presses, recording each stop until Ok, which gives the full Tab
                // order after the second row.
                for (int i = 0; i < 12 && fokus() != d.Ok; ++i) {
                    taste(Qt::Key_Tab);
                    halte << fokus()->objectName();
                }
                QCOMPARE(halte, (QStringList{"Check1", "Check2", "TreeView1", "Ok"}));
                // Return on Ok prints to the PDF file and leaves the dialog open with every count
                // set back to 0.
                taste(Qt::Key_Return);
                QVERIFY(d.isVisible());
                // A printer run puts the counts back to none.
                QCOMPARE(zaehler(d, 0), 0);
                QVERIFY(tabbisZu(d.Abbruch));
                taste(Qt::Key_Return);
                QVERIFY(!d.isVisible());
            },
            [] {
                KB_Druck d;
                d.exec();
            });
        // Unhooked before the check below, since dialog is a local and a failing QVERIFY would
        // return with it still set.
        druckerdialogsetzen(nullptr);
        QVERIFY(gelaufen);
        // Two lists of the single results, two of the overall results.
        const QList<Pdfwort> w = pdfwoerter(dialog.datei);
        QStringList seiten;
        // Each of the first five pages is sorted by its text: "Gesamtschülerzahl:" marks an
        // overall list, and an empty page becomes "-". The expected row therefore also shows that
        // exactly four pages were printed.
        for (int s = 1; s <= 5; ++s) {
            const QStringList text = pdfseitentext(w, s);
            seiten << (text.isEmpty()                                            ? QStringLiteral("-")
                       : text.contains(QStringLiteral("Gesamtschülerzahl:")) ? QStringLiteral("Gesamt")
                                                                                 : QStringLiteral("Einzel"));
        }
        QCOMPARE(seiten, (QStringList{"Einzel", "Einzel", "Gesamt", "Gesamt", "-"}));
    }

    void einstellungsseiten()
    {
        Optionenumgebung u;
        u.einrichten();
        // The main window is taken over so that cleanup destroys it like the others.
        haupt = std::move(u.haupt);
        haupt->show();
        QVERIFY(QTest::qWaitForWindowActive(haupt.get(), geduld()));
        // The settings file's content before the dialog, compared at the end to show that Abbruch
        // wrote nothing.
        const QString vorher = QString::fromLatin1(lesen(u.datei()));
        // Ordinary pages appear as their SSTab1 index. On the Allgemein page the SSTab2 index is
        // added, as in "4.1".
        const auto seite = [](const Optionen &d) {
            const int s = d.SSTab1->currentIndex();
            return s == optionenseite::Allgemein ? QStringLiteral("4.%1").arg(d.SSTab2->currentIndex())
                                                 : QString::number(s);
        };
        const bool gelaufen = imDialog<Optionen>(
            [&](Optionen &d) {
                QStringList vor{seite(d)};
                for (int i = 0; i < 8; ++i) {
                    // Ctrl+Tab also steps through the three sub-tabs of page 4, and after page 5
                    // it wraps to 0.
                    taste(Qt::Key_Tab, Qt::ControlModifier);
                    vor << seite(d);
                    foto(QStringLiteral("optionen_%1").arg(i));
                    // The focus stays in the dialog, on a page shown or the buttons.
                    QVERIFY(fokus() && fokus()->isVisible() && fokus()->window() == &d);
                }
                QCOMPARE(vor, (QStringList{"0", "1", "2", "3", "4.0", "4.1", "4.2", "5", "0"}));
                QStringList zurueck;
                for (int i = 0; i < 3; ++i) {
                    // Going back from 0 with Ctrl+Shift+Tab wraps to 5, then enters page 4 at its
                    // last sub-tab.
                    taste(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                    zurueck << seite(d);
                }
                QCOMPARE(zurueck, (QStringList{"5", "4.2", "4.1"}));
                // Enter belongs to the boxes here; on a focused button it presses that button.
                QVERIFY(tabbisZu(d.Abbruch));
                taste(Qt::Key_Return);
                QVERIFY(!d.isVisible());
            },
            [] {
                Optionen d(rahmenfenster());
                d.exec();
            });
        QVERIFY(gelaufen);
        // Cancelling leaves the settings file exactly as it was.
        QCOMPARE(QString::fromLatin1(lesen(u.datei())), vorher);
        // The window goes before the environment's folder.
        haupt.reset();
        u.ordner.reset();
    }

    void statistikreiter_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QList<int>>("reihe");
        // In Punkte, Ctrl+Tab from tab 0 visits 1 to 5 and wraps to 0. In Noten it only moves
        // between 0 and 3.
        QTest::newRow("Punkte") << int(korrekturart::Punkte) << QList<int>{1, 2, 3, 4, 5, 0};
        QTest::newRow("Noten") << int(korrekturart::Noten) << QList<int>{3, 0};
    }
    void statistikreiter()
    {
        QFETCH(int, art);
        QFETCH(QList<int>, reihe);
        hauptfensterzeigen();
        kbuebergabe = korrekturbuchbauen(art, 2, 3, art == korrekturart::Punkte);
        const bool gelaufen = imDialog<KB_statistikform>(
            [&](KB_statistikform &d) {
                QList<int> gezeigt;
                for (qsizetype i = 0; i < reihe.size(); ++i) {
                    taste(Qt::Key_Tab, Qt::ControlModifier);
                    gezeigt << d.SSTab1->currentIndex();
                }
                QCOMPARE(gezeigt, reihe);
                taste(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                // One step back lands on the second-to-last entry: 5 for Punkte, 3 for Noten.
                QCOMPARE(d.SSTab1->currentIndex(), reihe[reihe.size() - 2]);
                // Forward again returns to tab 0, the start for the header walk.
                taste(Qt::Key_Tab, Qt::ControlModifier);
                // The tab headers by Tab, then the arrow keys as among option buttons.
                QVERIFY(tabbisZu(d.Reiterkoepfe->knopf(0)));
                taste(Qt::Key_Right);
                QCOMPARE(d.SSTab1->currentIndex(), reihe[0]);
                QCOMPARE(fokus(), d.Reiterkoepfe->knopf(reihe[0]));
                foto(QStringLiteral("statistik_reiter_%1").arg(art));
                taste(Qt::Key_Left);
                // Left returns to tab 0.
                QCOMPARE(d.SSTab1->currentIndex(), 0);
                QVERIFY(tabbisZu(d.Abbruch[0]));
                taste(Qt::Key_Return);
                QVERIFY(!d.isVisible());
            },
            [] {
                KB_statistikform d(rahmenfenster());
                d.exec();
            });
        QVERIFY(gelaufen);
        // Cancelling the dialog leaves tagcode::Abgebrochen in the main window's Tag.
        QCOMPARE(haupt->Tag, tagcode::Abgebrochen);
    }

    void anlegedialog()
    {
        hauptfensterzeigen();
        nbuebergabe = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Physik"), {QStringLiteral("Adler, Anna")});
        einstellungen.KBuchAufgabenzahl = 2;
        einstellungen.KBuchStandardpunkte = 30;
        einstellungen.schluesselvorlagen[0].name = QStringLiteral("Standard");
        haupt->Tag = tagcode::NeuesBuch;
        // Queues the answer for the warning expected when Fertig is pressed.
        meldungstest::starten({1});
        const bool gelaufen = imDialog<KB_Anlegen>(
            [&](KB_Anlegen &d) {
                QCOMPARE(fokus(), d.text1[0]);
                // The points page from its top left to its buttons, then round again.
                const QList<QWidget *> erwartet{d.Text4[0],   d.Text2[0],  d.Check1[0], d.Zwertung[0], d.ue[0],
                                                d.Text3[0],   d.Combo1[0], d.Check2[0], d.nschema[0],  d.Abbruch[0],
                                                d.Ok,         d.SSTab1->findChild<QTabBar *>(), d.text1[0]};
                QList<QWidget *> gegangen;
                for (qsizetype i = 0; i < erwartet.size(); ++i) {
                    taste(Qt::Key_Tab);
                    gegangen << fokus();
                }
                QCOMPARE(gegangen, erwartet);
                // Return on the focused "Fertig" presses it: the maxima of the
                // tasks do not add up, and the dialog says so.
                QVERIFY(tabbisZu(d.Ok));
                foto(QStringLiteral("kb_anlegen_fertig"));
                taste(Qt::Key_Return);
                // Exactly one message, and the dialog stays open, so Abbruch can be reached
                // afterwards.
                QCOMPARE(meldungstest::protokoll().size(), 1);
                QCOMPARE(meldungstest::protokoll().value(0).text,
                         QStringLiteral("Punkteverteilung für die Teilaufgaben nicht sinnvoll"));
                QVERIFY(tabbisZu(d.Abbruch[0]));
                taste(Qt::Key_Return);
                QVERIFY(!d.isVisible());
            },
            [] { dienste().KB_Anlegen(); });
        QVERIFY(gelaufen);
        // Cancel leaves tagcode::Abgebrochen, just as in the statistics dialog.
        QCOMPARE(haupt->Tag, tagcode::Abgebrochen);
    }

    void altesKorrekturbuchAbgebrochen()
    {
        notenbuchablegen(QStringLiteral("7a"));
        korrekturbuchablegen(0, QStringLiteral("Schulaufgabe 1"));
        hauptfensterzeigen();
        // The book path is placed in Tag before notenbuchErzeugen. The correction book's path
        // follows before korrekturbuchErzeugen.
        haupt->Tag = daten() + QStringLiteral("7a-Mathematik.dat");
        QVERIFY(dienste().notenbuchErzeugen());
        haupt->Tag = korrekturbuchpfad(daten(), QStringLiteral("7a"), QStringLiteral("Mathematik"), 0);
        auto *kb = qobject_cast<Korrekturbuch *>(dienste().korrekturbuchErzeugen());
        QVERIFY(kb);
        // The new correction book's input field takes the focus, which may happen only after
        // events are processed.
        QTRY_COMPARE_WITH_TIMEOUT(fokus(), kb->kf, geduld());
        // The chooser is opened from the correction book's own menu action and left with Escape.
        const bool gelaufen = imDialog<KB_Laden>([](KB_Laden &) { taste(Qt::Key_Escape); },
                                                 [kb] { kb->Menueleiste->kb_alteskb->trigger(); });
        QVERIFY(gelaufen);
        QCOMPARE(buchfensterindex, -1);
        // After cancelling, the existing correction book stays the active window and its input
        // field gets the keyboard back.
        QCOMPARE(haupt->bereich->activeSubWindow(), kb->rahmen());
        QTRY_COMPARE_WITH_TIMEOUT(fokus(), kb->kf, geduld());
    }
};

QTEST_MAIN(TstTastaturbedienung)
#include "tst_tastaturbedienung.moc"
