// The correction-book chooser: its list, marking, opening and finding open
// windows, the answer in buchfensterindex, and a grade book without
// correction books.
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/programmordner.h"
#include "core/twips.h"
#include "correction/kb_laden.h"
#include "correction/korrekturbuch.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testrahmen.h"

#include <QFile>
#include <QListWidget>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// Tests for KB_Laden. Before each test, init gives a fresh temporary program folder whose Daten
// subfolder holds three correction books of the grade book "7a-Mathematik", numbered 00, 01 and
// 03, plus a shown Testrahmen as the main window; cleanup removes them again in reverse order.
class TstKbLaden : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    // Main window whose Tag names the grade book the chooser lists, or a book file's path while a
    // book window is made.
    std::unique_ptr<Testrahmen> haupt;

    // The trailing slash lets file names be appended directly; the same string also becomes
    // einstellungen.Daten.
    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }
    // Saves a book with the given title and day as "7a-Mathematik.kNN", the number padded to two
    // digits, so 3 gives "k03", and returns its path.
    QString ablegen(int nummer, const QString &arbeit, int tag)
    {
        Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, 2);
        kb.arbeit = arbeit;
        kb.datum = QDateTime(QDate(2026, 3, tag), QTime(0, 0));
        const QString pfad = daten() + QStringLiteral("7a-Mathematik.k%1").arg(nummer, 2, 10, QLatin1Char('0'));
        // QCOMPARE returns from the function it is in, so it sits in a void lambda; a failed save
        // fails the test, but the path is still returned.
        [&] { QCOMPARE(korrekturbuchspeichern(kb, false, pfad), 0); }();
        return pfad;
    }
    static QStringList texte(const KB_Laden &d)
    {
        QStringList t;
        for (int i = 0; i < d.ListView1->count(); ++i)
            t << d.ListView1->item(i)->text();
        return t;
    }
    // Reads each item's mark through KB_Laden::marke, in list order.
    static QStringList marken(const KB_Laden &d)
    {
        QStringList m;
        for (int i = 0; i < d.ListView1->count(); ++i)
            m << KB_Laden::marke(d.ListView1->item(i));
        return m;
    }
    // Joins text, title and style of each logged message with slashes, so one whole message
    // compares as one string.
    static QStringList meldungen()
    {
        QStringList texte;
        for (const Meldung &m : meldungstest::protokoll())
            texte << m.text + u'/' + m.titel + u'/' + QString::number(m.stil);
        return texte;
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        // The program folder is set before Daten is made in it and before the program state is
        // reset.
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.KBuchSchriftgr = 8;
        teststileSetzen();
        // Opening a book from the chooser goes through this factory, so real Korrekturbuch windows
        // appear and formliste can find them.
        dienste().korrekturbuchErzeugen = []() -> QWidget * { return Korrekturbuch::erzeugen(); };
        // Logs messages with no queued answers; tests that expect a message restart the log with
        // one antwort::Ok.
        meldungstest::starten({});
        haupt = std::make_unique<Testrahmen>();
        haupt->setGeometry(50, 50, 1000, 760);
        haupt->show();
        // Numbers 02 and 04 stay free for gleicheTitel, and the titles and days are chosen so that
        // number order and title order differ.
        ablegen(0, QStringLiteral("Schulaufgabe 2"), 12);
        ablegen(1, QStringLiteral("Schulaufgabe 1"), 2);
        ablegen(3, QStringLiteral("Stegreifaufgabe"), 5);
        haupt->Tag = QStringLiteral("7a-Mathematik");
    }
    // Deferred deletes are flushed both before and after the main window goes, so no widget
    // outlives the message log or the temporary folder.
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        haupt.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        meldungstest::beenden();
        programmordnerSetzen(QString());
        ordner.reset();
    }

    void liste_data()
    {
        QTest::addColumn<int>("sortierung");
        QTest::addColumn<QStringList>("erwartet");
        // Number order keeps 00, 01, 03; title order moves "Schulaufgabe 1" ahead of "Schulaufgabe
        // 2". Each text is the title followed by the date in parentheses.
        QTest::newRow("nach Nummer") << 0
                                     << QStringList{"Schulaufgabe 2 (12.03.2026)", "Schulaufgabe 1 (02.03.2026)",
                                                    "Stegreifaufgabe (05.03.2026)"};
        QTest::newRow("nach Titel") << 1
                                    << QStringList{"Schulaufgabe 1 (02.03.2026)", "Schulaufgabe 2 (12.03.2026)",
                                                   "Stegreifaufgabe (05.03.2026)"};
    }
    void liste()
    {
        QFETCH(int, sortierung);
        QFETCH(QStringList, erwartet);
        einstellungen.KBSortierung = quint8(sortierung);
        // Set beforehand to show that building the chooser resets it to -1.
        buchfensterindex = 4;
        KB_Laden d(haupt.get());
        QCOMPARE(texte(d), erwartet);
        QCOMPARE(marken(d), QStringList(3, QStringLiteral("KB_ZU")));
        QVERIFY(!d.keinebuecher);
        QCOMPARE(buchfensterindex, -1);
        QCOMPARE(d.windowTitle(), QStringLiteral("Korrekturbücher öffnen"));
        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
        QCOMPARE(haupt->Tag, QStringLiteral("7a-Mathematik"));
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // Books of one title and date kept side by side: each of them also
    // shows its file's number and time of last change; the others read as
    // before, and sorting by text keeps the number order among them.
    void gleicheTitel_data()
    {
        QTest::addColumn<int>("sortierung");
        QTest::addColumn<QStringList>("erwartet");
        const QString titel = QStringLiteral("Schulaufgabe 1 (02.03.2026)");
        // Book 04's modification time is exactly midnight, and its expected text has no time of
        // day, while 01 and 02 show one with seconds.
        const QStringList gleiche{titel + QStringLiteral("\nNr. 01, geändert am 10.03.2026 08:15:00"),
                                  titel + QStringLiteral("\nNr. 02, geändert am 11.03.2026 09:30:05"),
                                  titel + QStringLiteral("\nNr. 04, geändert am 11.03.2026")};
        // By number the equal books 01, 02 and 04 keep their file places among 00 and 03.
        QTest::newRow("nach Nummer") << 0
                                     << QStringList{"Schulaufgabe 2 (12.03.2026)", gleiche[0], gleiche[1],
                                                    "Stegreifaufgabe (05.03.2026)", gleiche[2]};
        QTest::newRow("nach Titel") << 1
                                    << gleiche + QStringList{"Schulaufgabe 2 (12.03.2026)", "Stegreifaufgabe (05.03.2026)"};
    }
    void gleicheTitel()
    {
        QFETCH(int, sortierung);
        QFETCH(QStringList, erwartet);
        // Books 02 and 04 get the same title and day as 01.
        ablegen(2, QStringLiteral("Schulaufgabe 1"), 2);
        ablegen(4, QStringLiteral("Schulaufgabe 1"), 2);
        const QList<std::pair<int, QDateTime>> zeiten{{1, QDateTime(QDate(2026, 3, 10), QTime(8, 15))},
                                                      {2, QDateTime(QDate(2026, 3, 11), QTime(9, 30, 5))},
                                                      {4, QDateTime(QDate(2026, 3, 11), QTime(0, 0))}};
        for (const auto &[nummer, zeit] : zeiten) {
            // The "k0" prefix with arg works only for single-digit numbers, e.g. 4 gives "k04".
            QFile f(daten() + QStringLiteral("7a-Mathematik.k0%1").arg(nummer));
            // The file is opened first, because setFileTime works only on an open file.
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(zeit, QFileDevice::FileModificationTime));
        }
        einstellungen.KBSortierung = quint8(sortierung);
        KB_Laden d(haupt.get());
        QCOMPARE(texte(d), erwartet);
    }

    void markieren()
    {
        KB_Laden d(haupt.get());
        // A click toggles the mark, so item 1 goes from KB_ZU to KB_OFFEN and back on the second
        // click.
        d.KB_Laden_ListView1_ItemClick(d.ListView1->item(1));
        QCOMPARE(marken(d), (QStringList{"KB_ZU", "KB_OFFEN", "KB_ZU"}));
        d.KB_Laden_ListView1_ItemClick(d.ListView1->item(1));
        QCOMPARE(marken(d), QStringList(3, QStringLiteral("KB_ZU")));
        // Nothing marked: the message, and the dialog stays as it was.
        meldungstest::starten({antwort::Ok});
        d.KB_Laden_Ok_Click();
        QCOMPARE(meldungen(), QStringList{"Kein Korrekturbuch ausgewählt/Fehlermeldung/-16"});
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Two windows remain, the main window and the chooser, so no book was opened.
        QCOMPARE(formliste::anzahl(), 2);
    }

    // Two marked, the later one already open: one new window, and the index
    // of the later one's window once the chooser has gone.
    void oeffnen()
    {
        // The factory takes the file to open from the main window's Tag, so this opens k03 as a
        // window before the chooser exists.
        haupt->Tag = daten() + QStringLiteral("7a-Mathematik.k03");
        auto *offen = qobject_cast<Korrekturbuch *>(dienste().korrekturbuchErzeugen());
        QVERIFY(offen);
        haupt->Tag = QStringLiteral("7a-Mathematik");
        // Made on the heap, so the test can delete it after Ok has accepted it and then look at
        // the windows left behind.
        QPointer<KB_Laden> d = new KB_Laden(haupt.get());
        // In number order, item 0 is k00 and item 2 is k03.
        d->KB_Laden_ListView1_ItemClick(d->ListView1->item(0));
        d->KB_Laden_ListView1_ItemClick(d->ListView1->item(2));
        d->KB_Laden_Ok_Click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        delete d;
        QStringList offene;
        for (QWidget *w : formliste::fenster())
            if (formliste::name(w) == u"Korrekturbuch")
                offene << QFileInfo(formliste::tag(w)).fileName();
        // k03 comes first because its window was already open; only k00 got a new window.
        QCOMPARE(offene, (QStringList{"7a-Mathematik.k03", "7a-Mathematik.k00"}));
        QCOMPARE(formliste::an(buchfensterindex), offen);
        // Afterwards Tag holds the path of the book that was newly opened.
        QCOMPARE(haupt->Tag, daten() + QStringLiteral("7a-Mathematik.k00"));
    }

    void doppelklick()
    {
        QPointer<KB_Laden> d = new KB_Laden(haupt.get());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QListWidget *liste = d->ListView1;
        const QPoint stelle = liste->visualItemRect(liste->item(1)).center();
        // A real double click is preceded by a single press, so the item is clicked first; the
        // double click on item 1 then accepts and opens k01.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, stelle);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, stelle);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        delete d;
        QCOMPARE(formliste::tag(formliste::an(buchfensterindex)), daten() + QStringLiteral("7a-Mathematik.k01"));
    }

    // Keys on the list: Space marks, Return opens the marked books and never
    // takes the mark of the current book away; it marks that book first
    // when it is unmarked.
    void tasten_data()
    {
        QTest::addColumn<QList<int>>("tasten");
        QTest::newRow("Leertaste, dann Eingabetaste") << QList<int>{Qt::Key_Space, Qt::Key_Return};
        QTest::newRow("Eingabetaste") << QList<int>{Qt::Key_Enter};
        QTest::newRow("Leertaste zweimal, dann Eingabetaste")
            << QList<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_Return};
    }
    void tasten()
    {
        QFETCH(QList<int>, tasten);
        QPointer<KB_Laden> d = new KB_Laden(haupt.get());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->ListView1->setFocus();
        // Row 1 is k01. In every row it ends marked and opened: two Spaces take the mark away, and
        // Return marks it again.
        d->ListView1->setCurrentRow(1);
        for (const int t : std::as_const(tasten))
            QTest::keyClick(d->ListView1, Qt::Key(t));
        QCOMPARE(meldungen(), QStringList());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(marken(*d), (QStringList{"KB_ZU", "KB_OFFEN", "KB_ZU"}));
        delete d;
        QCOMPARE(formliste::tag(formliste::an(buchfensterindex)), daten() + QStringLiteral("7a-Mathematik.k01"));
    }

    void abbrechen_data()
    {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("Abbruch") << false;
        QTest::newRow("Schließfeld") << true;
    }
    void abbrechen()
    {
        QFETCH(bool, schliessfeld);
        KB_Laden d(haupt.get());
        d.KB_Laden_ListView1_ItemClick(d.ListView1->item(0));
        // Set beforehand so the reset to -1 on cancelling is visible, even with item 0 marked.
        buchfensterindex = 3;
        if (schliessfeld)
            static_cast<QDialog &>(d).reject();
        else
            d.Abbruch->click();
        QCOMPARE(buchfensterindex, -1);
        QCOMPARE(formliste::anzahl(), 2);
    }

    // No book: the message once, no dialog on screen, -1; the next call lists
    // the books of the grade book named then.
    void keinebuecher()
    {
        // No file for this grade book exists in Daten.
        haupt->Tag = QStringLiteral("7b-Mathematik");
        meldungstest::starten({antwort::Ok});
        buchfensterindex = 2;
        // The static zeigen gives the message itself, and no dialog remains on screen.
        KB_Laden::zeigen();
        QCOMPARE(meldungen(), QStringList{"Keine Korrekturbücher vorhanden/Fehlermeldung/-16"});
        QCOMPARE(buchfensterindex, -1);
        haupt->Tag = QStringLiteral("7a-Mathematik");
        // The list comes from the Tag at construction, so switching back lists the three books
        // again.
        KB_Laden d(haupt.get());
        QCOMPARE(d.ListView1->count(), 3);
    }

    // A damaged file is listed; opening it is refused by the window with a message.
    void beschaedigt()
    {
        QFile kaputt(daten() + QStringLiteral("7a-Mathematik.k05"));
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        // Content that cannot be read as a book.
        kaputt.write("zz\r\n");
        kaputt.close();
        KB_Laden d(haupt.get());
        QCOMPARE(texte(d).last(), QStringLiteral("(ohne lesbaren Titel)"));
        // Item 3 is the damaged file, listed after 00, 01 and 03.
        d.KB_Laden_ListView1_ItemClick(d.ListView1->item(3));
        meldungstest::starten({antwort::Ok});
        d.KB_Laden_Ok_Click();
        // Exactly one message, the one from the window refusing the file.
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(buchfensterindex, -1);
        QCOMPARE(formliste::anzahl(), 2); // the main window and the chooser, no book window
    }

    void groesse()
    {
        KB_Laden d(haupt.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const int vorher = d.ListView1->height();
        d.resize(d.width(), d.height() + 100);
        // The list takes up the whole change in the dialog's height.
        QCOMPARE(d.ListView1->height(), vorher + 100);
        // Too low for the list: it stays as it was.
        d.resize(d.width(), twipsZuPixel(200));
        QCOMPARE(d.ListView1->height(), vorher + 100);
    }
};

// QTEST_MAIN creates the application and runs the private slots, calling init and cleanup around
// each test function and each of its data rows.
QTEST_MAIN(TstKbLaden)
#include "tst_kb_laden.moc"
