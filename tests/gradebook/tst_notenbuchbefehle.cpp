// The grade-book window's commands: menu states, saving, the edit panel,
// the portal marks, the pupil list, grades from the clipboard and the names
// put on it.
#include "core/buchtext.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "gradebook/bearbeitungsfeld.h"
#include "gradebook/nb_popup.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchbefehle.h"
#include "gradebook/notenbuchmenue.h"
#include "gradebook/notennormieren.h"
#include "gradebook/schuelername.h"
#include "gradebook_setup/anmelden.h"
#include "gradebook_setup/nb_mix_fremd.h"
#include "gradebook_setup/showeinfuegen.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/beimdialog.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testrahmen.h"
#include "tests/hilfen/tippen.h"

#include "tests/hilfen/stilhilfe.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Builds a minimal book in memory: a course or a class with two grade columns headed "SA 1" and
// "Ex 1", one pupil per name in the given order, and grades only in the first column. Each pupil
// gets the key 1000 plus its row, so a test can tell that a pupil kept its identity after a
// re-sort. In schuelerUmbenennen, for example, key 1001 still belongs to the second name after it
// has moved to the front.
Notenbuchdaten testbuch(bool kurs, const QStringList &namen, const QStringList &ersteSpalte = {})
{
    Notenbuchdaten nb;
    nb.kurs = kurs;
    // Label and subject make up the file name that oeffnen builds, so a class book lands in
    // "7a-Deutsch.dat" and a course book in "Q11m1-Mathematik.dat".
    nb.bezeichnung = kurs ? QStringLiteral("Q11m1") : QStringLiteral("7a");
    nb.fach = kurs ? QStringLiteral("Mathematik") : QStringLiteral("Deutsch");
    nb.kursart = kurs ? QStringLiteral("Kurs") : QStringLiteral("Klasse");
    nb.kursnummer = QStringLiteral("m1");
    nb.abschnitt = 1;
    nb.fensterbreite = 9000;
    nb.fensterhoehe = 5000;
    nb.aufbau.spaltenzahl = 2;
    nb.aufbau.spalten[0] = {2, 2, QStringLiteral("SA 1"), QString()};
    nb.aufbau.spalten[1] = {1, 1, QStringLiteral("Ex 1"), QString()};
    // The count is narrowed to qint16, and the names must fit the book's fixed pupil array;
    // schuelerVoll fills it exactly to hoechstSchueler.
    nb.schuelerzahl = qint16(namen.size());
    for (int r = 0; r < namen.size(); ++r) {
        nb.schueler[size_t(r)].name = namen[r];
        nb.schueler[size_t(r)].schluessel = 1000 + r;
        // A missing entry in ersteSpalte yields two blanks, which the other tests treat as an
        // empty grade cell.
        nb.schueler[size_t(r)].zellen[0].note = ersteSpalte.value(r, QStringLiteral("  "));
    }
    return nb;
}

// Arms a one-shot handler for the next dialog. It must therefore be called before the command that
// opens the name dialog is triggered. A failing QVERIFY inside the lambda only leaves the lambda,
// not the calling test.
void nameEingeben(const QString &name)
{
    beimDialog([name](QWidget *w) {
        auto *d = qobject_cast<Schuelername *>(w);
        QVERIFY(d);
        d->Text1->setText(name);
        d->Ok->click();
    });
}

// Row 0 of the grid is the heading row, so the scan starts at row 1; column 1 holds the pupil's
// name. The result lists the names in grid order.
QStringList namenImGitter(FlexGrid *nf)
{
    QStringList namen;
    for (int r = 1; r < nf->Rows(); ++r)
        namen << nf->TextMatrix(r, 1);
    return namen;
}

} // namespace

// Drives the grade-book window through its menu commands, edit panel and save paths. Every test
// gets a fresh data folder, global state and main frame from init(); cleanup() tears them down
// again.
class TstNotenbuchBefehle : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    // Main frame that hosts the book windows. Its Tag carries the path of the file a new window is
    // to open, and some commands read or change it.
    std::unique_ptr<Testrahmen> haupt;

    // The trailing slash lets callers append "label-subject.dat" directly.
    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    // Writes the book to disk first, then points haupt->Tag at that file and creates the window. A
    // failed write returns nullptr, which every caller catches with QVERIFY.
    Notenbuch *oeffnen(const Notenbuchdaten &nb)
    {
        if (notenbuchspeichern(nb, true, daten()) != Speicherergebnis::Gespeichert)
            return nullptr;
        haupt->Tag = daten() + nb.bezeichnung + u'-' + nb.fach + QStringLiteral(".dat");
        return Notenbuch::erzeugen();
    }
    // Deleting the subwindows outright sends them no close event, so no save question can come up
    // during teardown; the deferred deletes are then flushed at once.
    void schliessen()
    {
        if (haupt)
            qDeleteAll(haupt->bereich->subWindowList());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    // Resets all shared state before each test: the program folder, the settings, a default
    // printer named "Laser", a clock pinned to 03.11.2024 07:05, and the message and sound
    // recorders. The message recorder starts with no queued answers.
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.NBuchSchriftgr = 8;
        einstellungen.Name = QStringLiteral("Herr Lehrer");
        teststileSetzen();
        standarddrucker = QStringLiteral("Laser");
        notenbuchaufbauanmelden();
        // The pinned clock is why the edit panel's time button inserts "07:05 Uhr" and its
        // calendar opens on 3 November 2024.
        uhrsetzen([] { return QDateTime(QDate(2024, 11, 3), QTime(7, 5)); });
        meldungstest::starten({});
        klangtest::starten();
        haupt = std::make_unique<Testrahmen>();
        haupt->resize(1000, 700);
        haupt->show();
    }
    // Windows go first, while the frame and folder still exist. Deferred deletes are flushed
    // before the frame's own deferred objects die, and the temporary folder is removed last, after
    // nothing can write into it any more.
    void cleanup()
    {
        schliessen();
        haupt.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        meldungstest::beenden();
        ordner.reset();
    }

    // The rows pin the exact result, including its length: an empty string, one blank and two
    // blanks are distinct outcomes. In class mode only marks 1 to 6 with an optional sign pass; in
    // course mode points pass as two digits.
    void notennormieren_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QString>("note");
        const QString leer2 = QStringLiteral("  ");
        // Empty or all-blank input yields an empty string in either mode, not the two-blank empty
        // grade.
        QTest::newRow("leer") << "" << false << "";
        QTest::newRow("nur Blanks") << "   " << true << "";
        QTest::newRow("Buchstabe") << "a" << false << leer2;
        QTest::newRow("2 Klasse") << " 2 " << false << "2 ";
        QTest::newRow("7 Klasse") << "7" << false << leer2;
        QTest::newRow("0 Klasse") << "0" << false << leer2;
        // Course points are padded to two digits, so 7 becomes "07", while the same 7 in a class
        // is rejected as blanks.
        QTest::newRow("7 Kurs") << "7" << true << "07";
        QTest::newRow("12 Klasse") << "12" << false << "";
        QTest::newRow("12 Kurs") << "12" << true << "12";
        QTest::newRow("16 Kurs") << "16" << true << leer2;
        QTest::newRow("+3 Klasse") << "+3" << false << "+3";
        QTest::newRow("+7 Klasse") << "+7" << false << " ";
        // The plus is moved in front, so "3+" becomes "+3", whereas a minus is kept or moved
        // behind: "-3" becomes "3-".
        QTest::newRow("3+ Klasse") << "3+" << false << "+3";
        QTest::newRow("3- Klasse") << "3-" << false << "3-";
        QTest::newRow("-3 Klasse") << "-3" << false << "3-";
        QTest::newRow("-0 Klasse") << "-0" << false << " ";
        QTest::newRow("+3 Kurs") << "+3" << true << "+3";
        // A course accepts a leading plus but not a trailing minus, so "3-" becomes blanks there.
        QTest::newRow("3- Kurs") << "3-" << true << leer2;
        QTest::newRow("ab") << "ab" << true << leer2;
        QTest::newRow("drei Zeichen") << "2-3" << false << leer2;
    }
    // The leading :: reaches the free function, which this slot of the same name would otherwise
    // hide.
    void notennormieren()
    {
        QFETCH(QString, text);
        QFETCH(bool, kurs);
        QFETCH(QString, note);
        QCOMPARE(::notennormieren(text, kurs), note);
    }

    // kdatei says whether a ".k01" file lies beside the book; the Korrekturen menu looks for it.
    void menuezustaende_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<bool>("drucker");
        QTest::addColumn<bool>("kdatei");
        QTest::newRow("Klassenbuch") << false << true << false;
        QTest::newRow("Kursbuch") << true << true << true;
        QTest::newRow("ohne Drucker") << false << false << true;
    }
    void menuezustaende()
    {
        QFETCH(bool, kurs);
        QFETCH(bool, drucker);
        QFETCH(bool, kdatei);
        // init() sets a default printer, so clearing it here is what makes the print commands
        // unavailable.
        if (!drucker)
            standarddrucker.clear();
        // No-op hooks make these services count as present. LeLiDruck and the portal export stay
        // unset, and the checks below expect their commands to stay off.
        dienste().NB_Selbstanlegen = [] {};
        dienste().KB_Anlegen = [] {};
        dienste().KB_Laden = [] {};
        const Notenbuchdaten nb = testbuch(kurs, {QStringLiteral("Adler")});
        if (kdatei) {
            // Only the file's existence matters: it is created empty and closed when k goes out of
            // scope.
            QFile k(daten() + nb.bezeichnung + u'-' + nb.fach + QStringLiteral(".k01"));
            QVERIFY(k.open(QIODevice::WriteOnly));
        }
        Notenbuch *w = oeffnen(nb);
        QVERIFY(w);
        Notenbuchmenue *m = w->Menueleiste;
        // A rebuild of the grid by the window keeps the commands' states.
        w->s_ins_gitter();
        // Only a class book offers a new book for another subject; the NBAAA file item and the ABL
        // print belong to course books.
        QCOMPARE(m->NB_NeuNBAFach->isEnabled(), !kurs);
        QCOMPARE(m->NB_Datei_NBAAA->isEnabled(), kurs);
        QCOMPARE(m->NB_ABLDruck->isVisible(), kurs);
        QCOMPARE(m->NB_NoBDruck->isEnabled(), drucker);
        QCOMPARE(m->NB_NmBDruck->isEnabled(), drucker);
        // A hidden item counts as disabled.
        QCOMPARE(m->NB_ABLDruck->isEnabled(), kurs && drucker);
        QVERIFY(m->NB_Statistik->isEnabled());
        QVERIFY(m->NB_ZEVLesen->isEnabled());
        QVERIFY(m->NB_mix_anders_m->isEnabled());
        QVERIFY(m->NB_Klassendaten->isEnabled());
        // The chooser and the grade import are there; dialogs not there: their commands stay off.
        QVERIFY(m->NB_NBoeffnen->isEnabled());
        QVERIFY(m->NB_imp_eigene->isEnabled());
        QVERIFY(!m->NB_LLDruck->isEnabled());
        QVERIFY(!m->NB_Infoportalexport->isEnabled());
        // Emitting aboutToShow makes the submenu refresh its items, so NB_AltesKB reflects whether
        // the .k01 file exists at that moment.
        emit m->NB_Korrekturen->aboutToShow();
        QCOMPARE(m->NB_AltesKB->isEnabled(), kdatei);
        QVERIFY(m->NB_NeuesKB->isEnabled());
    }

    // The row names tie answer 7 to "Nein" and answer 6 to "Ja". Answer 1 is the only answer
    // queued for the case where the other window is open, where a notice comes up instead of the
    // question.
    void speichernFremdesBuch_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("fremdOffen"); // the other book is open in a window of its own
        QTest::newRow("Nein") << 7 << false;
        QTest::newRow("Ja") << 6 << false;
        QTest::newRow("das andere Buch ist offen") << 1 << true;
    }
    // A book renamed to the name of another book asks first; after a save
    // under the new name the window follows it. While another window holds
    // that book, nothing is written and the window keeps its grades, also
    // when it is closed with "Ja", until that other window has closed.
    void speichernFremdesBuch()
    {
        QFETCH(int, antwort);
        QFETCH(bool, fremdOffen);
        Notenbuchdaten anderes = testbuch(false, {QStringLiteral("Zobel")});
        anderes.fach = QStringLiteral("Englisch");
        // The other book is saved first, and its bytes are kept so the test can prove later that
        // nothing was written over them.
        QCOMPARE(notenbuchspeichern(anderes, true, daten()), Speicherergebnis::Gespeichert);
        const QString fremd = daten() + QStringLiteral("7a-Englisch.dat");
        QFile f(fremd);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray vorher = f.readAll();
        f.close();
        QPointer<Notenbuch> fremdesFenster;
        // Opens a second window on the other book. The QPointer lets the test see that window go
        // away once it has been closed.
        if (fremdOffen) {
            haupt->Tag = fremd;
            fremdesFenster = Notenbuch::erzeugen();
            QVERIFY(fremdesFenster);
        }

        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        const QString eigener = w->Tag;
        // The changed subject makes this book's file name "7a-Englisch.dat", which collides with
        // the other book's file.
        w->buch.fach = QStringLiteral("Englisch");
        w->geaendert = true;
        // Exactly one queued answer, and the log size of 1 below proves exactly one message came
        // up.
        meldungstest::starten({antwort});
        const bool geschrieben = w->befehle->NB_Speichern_Click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        if (antwort == 1) {
            // Both windows bear the label "7a (Englisch)" now: the refusal names the files.
            QCOMPARE(meldungstest::protokoll()[0].text,
                     QStringLiteral("Das Notenbuch 7a (Englisch) aus\r\n%1\r\nwird nicht gespeichert.\r\nDie "
                                    "Datei\r\n%2\r\nist im anderen Fenster \"Notenbuch: 7a (Englisch)\" geöffnet."
                                    "\r\nBitte schließen Sie jenes Fenster und speichern Sie dann noch einmal.")
                         .arg(eigener, fremd));
            QCOMPARE(meldungstest::protokoll()[0].stil, -16);
            QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Hinweis"));
        } else {
            QCOMPARE(meldungstest::protokoll()[0].stil, -292);
            QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Sicherheitsabfrage"));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray nachher = f.readAll();
        f.close();
        // The save reports success only for answer 6; on "Nein" and on the refusal it returns
        // false.
        QCOMPARE(geschrieben, antwort == 6);
        if (antwort == 1) {
            QCOMPARE(nachher, vorher);
            QCOMPARE(w->Tag, eigener);
            // Answer 6 goes to the save question on close and 1 to the refusal that follows.
            // Because the save is refused, close() fails, beendenabgebrochen is set and the grades
            // stay in the window.
            meldungstest::starten({6, 1});
            QVERIFY(!w->rahmen()->close());
            QVERIFY(beendenabgebrochen);
            QVERIFY(w->geaendert);
            QCOMPARE(w->buch.schueler[0].name, QStringLiteral("Adler"));
            // The other window still holds its own file. Closing it and flushing its deferred
            // deletion releases that hold.
            QCOMPARE(fremdesFenster->Tag, fremd);
            QVERIFY(fremdesFenster->rahmen()->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Now the save asks as for any other book's file.
            meldungstest::starten({6});
            QVERIFY(w->befehle->NB_Speichern_Click());
            QCOMPARE(meldungstest::protokoll()[0].stil, -292);
            // QFileInfo compares the files themselves rather than the spelling of the two path
            // strings.
            QCOMPARE(QFileInfo(w->Tag), QFileInfo(fremd));
        } else if (antwort == 7) {
            QCOMPARE(nachher, vorher);
            QVERIFY(w->geaendert);
            QCOMPARE(w->Tag, eigener);
        } else {
            // With "Ja" the other file was replaced, the window is bound to it, and its title
            // follows the new subject.
            QVERIFY(nachher != vorher);
            QVERIFY(!w->geaendert);
            QCOMPARE(QFileInfo(w->Tag), QFileInfo(fremd));
            QCOMPARE(w->windowTitle(), QStringLiteral("Notenbuch: 7a (Englisch)"));
            // Its own file now: the next save does not ask.
            meldungstest::starten({});
            QVERIFY(w->befehle->NB_Speichern_Click());
            QVERIFY(meldungstest::protokoll().isEmpty());
        }
    }

    // The false argument takes the save path that nobody answers. It must not replace another
    // book's file even though the book now bears that file's name.
    void autospeichernErsetztKeinAnderesBuch()
    {
        Notenbuchdaten anderes = testbuch(false, {QStringLiteral("Zobel")});
        anderes.fach = QStringLiteral("Englisch");
        QCOMPARE(notenbuchspeichern(anderes, true, daten()), Speicherergebnis::Gespeichert);
        const QString fremd = daten() + QStringLiteral("7a-Englisch.dat");
        // Both the modification time and the bytes are checked, so even a rewrite with identical
        // content would show.
        const QDateTime vorher = QFileInfo(fremd).lastModified();
        QFile f(fremd);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        f.close();

        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        w->buch.fach = QStringLiteral("Englisch");
        w->geaendert = true;
        // Nobody asked, nothing replaced; the teacher is told once, not at every tick.
        meldungstest::starten({antwort::Ok});
        // The second call stands for a later tick: it must fail again without a second message,
        // which the log size of 1 confirms.
        QVERIFY(!w->Notenbuch_NB_Speichern_Click(false));
        QVERIFY(!w->Notenbuch_NB_Speichern_Click(false));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].text,
                 QStringLiteral("Das Notenbuch 7a (Englisch) wurde nicht automatisch gespeichert.\r\n"
                                "Unter seinem Namen gibt es schon eine andere Datei:\r\n%1\r\n"
                                "Ihre Änderungen sind nur in diesem Fenster; speichern Sie es selbst mit "
                                "\"Notenbuch speichern\".")
                     .arg(fremd));
        QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Hinweis"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), inhalt);
        QCOMPARE(QFileInfo(fremd).lastModified(), vorher);
        QVERIFY(w->geaendert);
    }

    // The book's file is replaced by a folder of the same name, so writing it cannot succeed.
    void speichernFehlgeschlagenBehaeltAenderung()
    {
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        w->geaendert = true;
        // A folder where the book file should be cannot be replaced; put
        // there from outside, it is written over only when the teacher says so.
        QVERIFY(QFile::remove(w->Tag));
        QVERIFY(QDir().mkdir(w->Tag));
        // "Ja" answers the question about writing over the foreign entry, and 1 answers the error
        // notice. Both messages are expected, and the change flag must survive the failed save.
        meldungstest::starten({antwort::Ja, 1});
        const bool ok = w->befehle->NB_Speichern_Click();
        QVERIFY(!ok);
        QVERIFY(w->geaendert);
        QCOMPARE(meldungstest::protokoll().size(), 2);
        QCOMPARE(meldungstest::protokoll()[0].stil, -292);
        QCOMPARE(meldungstest::protokoll()[1].stil, -16);
    }

    // Saving while maximised keeps the window maximised. The file records state 2 and the normal
    // geometry captured beforehand, converted to twips with pixelZuTwips.
    void speichernMaximiertBehaeltNormalgroesse()
    {
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        const QRect normal = w->rahmen()->geometry();
        w->rahmen()->showMaximized();
        QVERIFY(w->befehle->NB_Speichern_Click());
        QVERIFY(w->rahmen()->isMaximized());
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, w->Tag, daten()));
        QCOMPARE(gelesen.fensterzustand, quint8(2));
        QCOMPARE(qRound(gelesen.fensterbreite), qRound(pixelZuTwips(normal.width())));
        QCOMPARE(qRound(gelesen.fensterhoehe), qRound(pixelZuTwips(normal.height())));
    }

    // nachText switches NBuchSpaltenbreite, so the heading's text width sets the column width;
    // otherwise the width is fixed.
    void ueberschriftBearbeiten_data()
    {
        QTest::addColumn<bool>("nachText");
        QTest::addColumn<QString>("ueberschrift");
        QTest::newRow("M mit Textbreite") << true << "M";
        QTest::newRow("lang mit Textbreite") << true << "Schulaufgabe Nummer 1";
        QTest::newRow("fest") << false << "Schulaufgabe Nummer 1";
    }
    void ueberschriftBearbeiten()
    {
        QFETCH(bool, nachText);
        QFETCH(QString, ueberschrift);
        einstellungen.NBuchSpaltenbreite = nachText;
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        Bearbeitungsfeld *b = w->Frame1;
        // Grade columns start at grid column 6, so column 7 is the second book column, "Ex 1", as
        // the label below shows.
        w->nf->setRowCol(1, 7);
        // Item 0 of the context menu opens the heading panel. While it is open the grid is
        // disabled, and the time and date buttons are hidden.
        w->Menueleiste->NB_popup->popeintrag[0]->trigger();
        QVERIFY(!w->Frame1->isHidden());
        QVERIFY(!w->nf->isEnabled());
        QCOMPARE(b->Label1->text(), QStringLiteral("Spaltenüberschrift von Spalte 2"));
        QCOMPARE(b->text1->selectedText(), QStringLiteral("Ex 1"));
        QVERIFY(w->Frame1->Uhr->isHidden());
        QVERIFY(w->Frame1->Datum->isHidden());
        b->text1->setText(ueberschrift);
        // Return in the line edit confirms the panel as Ok does: the panel closes, the grid is
        // enabled again and the book counts as changed.
        QTest::keyClick(b->text1, Qt::Key_Return);
        QVERIFY(w->Frame1->isHidden());
        QVERIFY(w->nf->isEnabled());
        QVERIFY(w->geaendert);
        QCOMPARE(w->buch.aufbau.spalten[1].ueberschrift, ueberschrift);
        QCOMPARE(w->nf->TextMatrix(0, 7), ueberschrift);
        // The expected width is the heading framed by a '1' on each side, measured in the window
        // font and converted to twips. With text width it is at least 350; the fixed width is 400.
        const int breite = qRound(pixelZuTwips(QFontMetrics(w->font()).horizontalAdvance(u'1' + ueberschrift + u'1')));
        QCOMPARE(w->nf->ColWidth(7), nachText ? std::max(350, breite) : 400);
    }

    // Pupil row 2 is Zobel and column 6 is SA 1; item 3 opens the single-grade comment panel,
    // which shows the time and date buttons.
    void kommentarMitUhrUndDatum()
    {
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler"), QStringLiteral("Zobel")}));
        QVERIFY(w);
        Bearbeitungsfeld *b = w->Frame1;
        w->nf->setRowCol(2, 6);
        w->Menueleiste->NB_popup->popeintrag[3]->trigger();
        QCOMPARE(b->Label1->text(), QStringLiteral("Einzelnotenkommentar Spalte SA 1 von Zobel"));
        QVERIFY(!w->Frame1->Uhr->isHidden());
        // Trace: the first time click gives "07:05 Uhr ", and the date click opens the calendar on
        // the clock's day. Picking 4 November inserts "04.11.2024 " and hides the calendar. The
        // second time click at the end starts a new line, giving "\n07:05 Uhr ".
        w->Frame1->Uhr->click();
        w->Frame1->Datum->click();
        QVERIFY(!b->Kalender()->isHidden());
        QCOMPARE(b->Kalender()->selectedDate(), QDate(2024, 11, 3));
        emit b->Kalender()->clicked(QDate(2024, 11, 4));
        QVERIFY(b->Kalender()->isHidden());
        w->Frame1->Uhr->click();
        QCOMPARE(b->Text2->toPlainText(), QStringLiteral("07:05 Uhr 04.11.2024 \n07:05 Uhr "));
        // In the middle: at the cursor, no line break.
        QTextCursor c = b->Text2->textCursor();
        // The cursor is placed after "07". The date "02.01.2024 " is 11 characters long, so it is
        // inserted there without a line break and the cursor ends at 2 + 11 = 13.
        c.setPosition(2);
        b->Text2->setTextCursor(c);
        emit b->Kalender()->clicked(QDate(2024, 1, 2));
        QCOMPARE(b->Text2->toPlainText(), QStringLiteral("0702.01.2024 :05 Uhr 04.11.2024 \n07:05 Uhr "));
        QCOMPARE(b->Text2->textCursor().position(), 13);
        // On Ok the panel's "\n" is stored as "\r\n", and only Zobel's cell receives the comment.
        w->Frame1->Ok->click();
        QCOMPARE(w->buch.schueler[1].zellen[0].kommentar,
                 QStringLiteral("0702.01.2024 :05 Uhr 04.11.2024 \r\n07:05 Uhr "));
        QVERIFY(w->buch.schueler[0].zellen[0].kommentar.isEmpty());
    }

    // Item 1 edits the column comment. The stored "\r\n" shows as "\n", and the cursor starts at
    // the end, position 8.
    void kommentarAbbruchUndGrenze()
    {
        Notenbuchdaten nb = testbuch(false, {QStringLiteral("Adler")});
        nb.aufbau.spalten[0].kommentar = QStringLiteral("alt\r\nzwei");
        Notenbuch *w = oeffnen(nb);
        QVERIFY(w);
        Bearbeitungsfeld *b = w->Frame1;
        w->nf->setRowCol(1, 6);
        w->Menueleiste->NB_popup->popeintrag[1]->trigger();
        QCOMPARE(b->Label1->text(), QStringLiteral("Kommentar für Spalte SA 1"));
        QCOMPARE(b->Text2->toPlainText(), QStringLiteral("alt\nzwei"));
        QCOMPARE(b->Text2->textCursor().position(), 8);
        // Typing stops at the limit, a line break counting two.
        QTest::keyClicks(b->Text2, QString(300, u'x'));
        // The limit counts a line break as two characters. The shown length plus one for the
        // single break therefore reaches 255, and neither further typing nor a paste pushes past
        // it.
        QCOMPARE(b->Text2->toPlainText().size() + 1, 255);
        QApplication::clipboard()->setText(QStringLiteral("yyy"));
        b->Text2->paste();
        QCOMPARE(b->Text2->toPlainText().size() + 1, 255);
        // Abbruch discards the typing: the book stays unchanged and the stored comment is
        // untouched.
        w->Frame1->Abbruch->click();
        QVERIFY(w->Frame1->isHidden());
        QVERIFY(!w->geaendert);
        QCOMPARE(w->buch.aufbau.spalten[0].kommentar, QStringLiteral("alt\r\nzwei"));
    }

    // A step of the window settles an edit panel left open as "Fertig" does:
    // the comment goes to the pupil the panel was opened for before the step
    // re-sorts or removes rows, never to whoever stands in that row afterwards.
    void offenerKommentarVorDemSchritt_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QStringList>("namen");      // afterwards, in grid order
        QTest::addColumn<QStringList>("kommentare"); // of column SA 1, in the same order
        // Deleting Müller, the pupil the panel belongs to, takes the typed comment away with the
        // row. When Baum is added in front of Müller, the comment still lands on Müller, now in
        // row 3.
        QTest::newRow("Schüler löschen") << "NB_SLoeschen" << QStringList{"Adler", "O'Brien"} << QStringList{"", ""};
        QTest::newRow("Schüler hinzufügen") << "NB_SHinzu" << QStringList{"Adler", "Baum", "Müller", "O'Brien"}
                                            << QStringList{"", "", "fehlt oft", ""};
        // Renaming Müller to Abel moves the pupil to the top, and the comment goes with the pupil.
        QTest::newRow("Name ändern") << "NB_Namenaendern" << QStringList{"Abel", "Adler", "O'Brien"}
                                     << QStringList{"fehlt oft", "", ""};
    }
    void offenerKommentarVorDemSchritt()
    {
        QFETCH(QString, befehl);
        QFETCH(QStringList, namen);
        QFETCH(QStringList, kommentare);
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler"), QStringLiteral("Müller"), QStringLiteral("O'Brien")}));
        QVERIFY(w);
        // Row 2 is Müller, and item 3 opens that pupil's single-grade comment in column SA 1.
        w->nf->setRowCol(2, 6);
        w->Menueleiste->NB_popup->popeintrag[3]->trigger();
        QTest::keyClicks(w->Frame1->Text2, QStringLiteral("fehlt oft"));
        // Deletion asks for confirmation. The other two commands open the name dialog, so its
        // handler must be armed before the trigger.
        if (befehl == u"NB_SLoeschen")
            meldungstest::starten({antwort::Ja}); // "wirklich löschen?"
        else
            nameEingeben(befehl == u"NB_SHinzu" ? QStringLiteral("Baum") : QStringLiteral("Abel"));
        Notenbuchmenue *m = w->Menueleiste;
        (befehl == u"NB_SLoeschen" ? m->NB_SLoeschen : befehl == u"NB_SHinzu" ? m->NB_SHinzu : m->NB_Namenaendern)
            ->trigger();
        // A panel still open here would let the Ok click save the comment. Names and comments are
        // compared first, to show where the text went, and only then is the panel required to have
        // been closed by the step.
        const bool offen = !w->Frame1->isHidden();
        if (offen)
            w->Frame1->Ok->click(); // the teacher's "Fertig" afterwards
        QCOMPARE(namenImGitter(w->nf), namen);
        QStringList gespeichert;
        for (int r = 0; r < w->buch.schuelerzahl; ++r)
            gespeichert << w->buch.schueler[size_t(r)].zellen[0].kommentar;
        QCOMPARE(gespeichert, kommentare);
        QVERIFY(!offen);
        QVERIFY(w->nf->isEnabled());
    }

    // A heading panel left open goes with its column when "Notenbuch ändern"
    // removes the column before it.
    void offeneUeberschriftVorSpaltenwechsel()
    {
        // The single pupil has the grade "1 " in the first column.
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}, {QStringLiteral("1 ")}));
        QVERIFY(w);
        // The teacher deletes the first column in the dialog.
        dienste().NB_Selbstanlegen = [] {
            nbuebergabe.aufbau.spalten[0] = nbuebergabe.aufbau.spalten[1];
            nbuebergabe.schueler[0].zellen[0] = nbuebergabe.schueler[0].zellen[1];
            nbuebergabe.aufbau.spaltenzahl = 1;
        };
        // The heading panel is opened on grid column 7, "Ex 1", and the new heading is typed
        // without confirming it.
        w->nf->setRowCol(1, 7);
        w->Menueleiste->NB_popup->popeintrag[0]->trigger();
        w->Frame1->text1->setText(QStringLiteral("Ex Bruchrechnen"));
        w->Menueleiste->NB_Klassendaten->trigger();
        const bool offen = !w->Frame1->isHidden();
        if (offen)
            w->Frame1->Ok->click();
        // After the change "Ex 1" is the only column, at grid column 6. The typed heading must
        // arrive there and not in the deleted column.
        QCOMPARE(w->buch.aufbau.spaltenzahl, qint16(1));
        QCOMPARE(w->buch.aufbau.spalten[0].ueberschrift, QStringLiteral("Ex Bruchrechnen"));
        QCOMPARE(w->nf->TextMatrix(0, 6), QStringLiteral("Ex Bruchrechnen"));
        QVERIFY(!offen);
    }

    // A comment panel open when the book closes is not dropped unasked: its
    // text counts as a change, and the save question writes it.
    void offenerKommentarBeimSchliessen()
    {
        // The comment is typed into the panel but never confirmed.
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        w->nf->setRowCol(1, 6);
        w->Menueleiste->NB_popup->popeintrag[3]->trigger();
        QTest::keyClicks(w->Frame1->Text2, QStringLiteral("krank"));
        // "Ja" answers the save question, and the text of that single message is checked. The
        // saved file must already contain the unconfirmed "krank".
        meldungstest::starten({antwort::Ja});
        QVERIFY(w->rahmen()->close());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].text, QStringLiteral("Notenbuch\r\n7a (Deutsch)\r\njetzt speichern?"));
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, daten() + QStringLiteral("7a-Deutsch.dat"), daten()));
        QCOMPARE(gelesen.schueler[0].zellen[0].kommentar, QStringLiteral("krank"));
    }

    // Headings and comments refuse what a book file cannot hold, typed or pasted.
    void fremdeZeichenImBearbeitungsfeld_data()
    {
        QTest::addColumn<int>("eintrag"); // 0 heading, 1 comment
        QTest::addColumn<bool>("einfuegen");
        QTest::newRow("Überschrift getippt") << 0 << false;
        QTest::newRow("Überschrift eingefügt") << 0 << true;
        QTest::newRow("Kommentar getippt") << 1 << false;
        QTest::newRow("Kommentar eingefügt") << 1 << true;
    }
    void fremdeZeichenImBearbeitungsfeld()
    {
        // eintrag picks context item 0 (heading) or 1 (column comment); einfuegen picks pasting
        // over typing.
        QFETCH(int, eintrag);
        QFETCH(bool, einfuegen);
        // The answer for the character notice is queued before the window opens, so it is ready
        // whenever the notice comes up.
        meldungstest::starten({antwort::Ok});
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        Bearbeitungsfeld *b = w->Frame1;
        w->nf->setRowCol(1, 6);
        w->Menueleiste->NB_popup->popeintrag[size_t(eintrag)]->trigger();
        // The cast gives the conditional a common type, since the two branches are a QLineEdit and
        // a QPlainTextEdit.
        QWidget *feld = eintrag == 0 ? static_cast<QWidget *>(b->text1) : b->Text2;
        if (eintrag == 0)
            b->text1->clear();
        else
            b->Text2->clear();
        const QString text = QStringLiteral("„Łukasz“ €");
        if (einfuegen) {
            QApplication::clipboard()->setText(text);
            // Both widget types expose paste as a slot, so one call by name covers either field.
            QMetaObject::invokeMethod(feld, "paste");
        } else {
            tippen(feld, text);
        }
        // Processing events lets queued handling of the inserted text finish before the field is
        // read.
        QCoreApplication::processEvents();
        const QString gezeigt = eintrag == 0 ? b->text1->text() : b->Text2->toPlainText();
        // Only "Ł" is removed: the quotation marks and the euro sign are kept.
        QCOMPARE(gezeigt, QStringLiteral("„ukasz“ €"));
        // Typing meets the character once; pasting names it once.
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].text, zeichenmeldung(QStringLiteral("Ł")));
        b->Ok->click();
        const Notenspalte &s = w->buch.aufbau.spalten[0];
        QCOMPARE(eintrag == 0 ? s.ueberschrift : s.kommentar, QStringLiteral("„ukasz“ €"));
    }

    void portalmarken()
    {
        // The first column holds the grades "2 ", "  ", "3-", "  " and "+1"; only pupil 2 starts
        // with a mark.
        Notenbuch *w = oeffnen(testbuch(false, {"A", "B", "C", "D", "E"}, {"2 ", "  ", "3-", "  ", "+1"}));
        QVERIFY(w);
        w->buch.schueler[2].zellen[0].portalmarke = true;
        w->nf->setRowCol(4, 6);
        // Item 6 leaves rows 0 and 4 marked and clears row 2's mark; the empty rows 1 and 3 stay
        // unmarked. The cursor stays on grid row 4.
        w->Menueleiste->NB_popup->popeintrag[6]->trigger();
        const QList<bool> erwartet{true, false, false, false, true};
        for (int r = 0; r < 5; ++r)
            QCOMPARE(w->buch.schueler[size_t(r)].zellen[0].portalmarke, erwartet[r]);
        QCOMPARE(w->nf->Row(), 4);
        QVERIFY(w->geaendert);
        // Item 5 marks an empty cell too.
        w->Menueleiste->NB_popup->popeintrag[5]->trigger();
        QVERIFY(w->buch.schueler[3].zellen[0].portalmarke);
        QVERIFY(!w->nf->CellPicture(4, 6).isNull());
    }

    void statusfelder()
    {
        // A course book: panel 2 starts with the teacher's name from the settings.
        Notenbuch *w = oeffnen(testbuch(true, {QStringLiteral("Adler")}));
        QVERIFY(w);
        QLabel *p2 = w->Panel(2);
        QCOMPARE(p2->text(), QStringLiteral("Kursl: Herr Lehrer"));
        QStringList texte;
        // Each click moves panel 2 to its next text. After three clicks it is back at the start,
        // and the second text shows the course number.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(p2, Qt::LeftButton);
            texte << p2->text();
        }
        QCOMPARE(texte.last(), QStringLiteral("Kursl: Herr Lehrer"));
        QVERIFY(texte[1].startsWith(QStringLiteral("Kursnummer: m1")));
        // A click on panel 6 toggles the cursor direction between down and right.
        const bool unten = w->Menueleiste->NB_unten->isChecked();
        QTest::mouseClick(w->Panel(6), Qt::LeftButton);
        QCOMPARE(w->Menueleiste->NB_unten->isChecked(), !unten);
        QCOMPARE(w->Menueleiste->NB_rechts->isChecked(), unten);
    }

    void schuelerHinzufuegen()
    {
        Notenbuch *w = oeffnen(
            testbuch(false, {QStringLiteral("Adler"), QStringLiteral("Albrecht"), QStringLiteral("zorn")}, {"1 ", "2 ", "3 "}));
        QVERIFY(w);
        // The direction is switched to right before the additions, so the check at the end shows
        // that the rebuild set it again.
        w->Menueleiste->NB_rechts->trigger();
        nameEingeben(QStringLiteral("Ärger"));
        w->Menueleiste->NB_SHinzu->trigger();
        nameEingeben(QStringLiteral("Zobel"));
        w->Menueleiste->NB_SHinzu->trigger();
        nameEingeben(QStringLiteral("Çelik"));
        w->Menueleiste->NB_SHinzu->trigger();
        // By code-page codes after folding: capitals before small letters, Ç with C.
        QCOMPARE(namenImGitter(w->nf), QStringList({"Adler", "Ärger", "Albrecht", "Çelik", "Zobel", "zorn"}));
        // The new pupil Ärger in row 2 gets an empty grade, and Albrecht's "2 " moves down to row
        // 3 with him. Afterwards the cursor stands on row 1, column 6.
        QCOMPARE(w->nf->TextMatrix(2, 6), QStringLiteral("  "));
        QCOMPARE(w->nf->TextMatrix(3, 6), QStringLiteral("2 "));
        QCOMPARE(w->nf->Row(), 1);
        QCOMPARE(w->nf->Col(), 6);
        QVERIFY(w->geaendert);
        // The rebuild sets the direction from the settings again.
        QVERIFY(w->Menueleiste->NB_unten->isChecked());
    }

    void schuelerAbbruchLaesstBuchUnveraendert()
    {
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        // The handler cancels the name dialog, so the pupil count and the change flag must stay as
        // they were.
        beimDialog([](QWidget *d) { qobject_cast<Schuelername *>(d)->Abbruch->click(); });
        w->Menueleiste->NB_SHinzu->trigger();
        QCOMPARE(w->buch.schuelerzahl, qint16(1));
        QVERIFY(!w->geaendert);
    }

    void schuelerVoll()
    {
        QStringList namen;
        // Names S00, S01 and so on fill the book exactly to hoechstSchueler.
        for (int i = 0; i < hoechstSchueler; ++i)
            namen << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        Notenbuch *w = oeffnen(testbuch(false, namen));
        QVERIFY(w);
        // Answer 1 goes to the single notice; the count stays at the maximum.
        meldungstest::starten({1});
        w->Menueleiste->NB_SHinzu->trigger();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Hinweis"));
        QCOMPARE(meldungstest::protokoll()[0].stil, -16);
        QCOMPARE(w->buch.schuelerzahl, qint16(hoechstSchueler));
    }

    void schuelerLoeschen_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QStringList>("danach");
        // With answer 6 Meier, the current row, is removed; with 7 all three stay. A lone pupil is
        // refused with a notice.
        QTest::newRow("Ja") << QStringList{"Adler", "Meier", "Zobel"} << 6 << QStringList{"Adler", "Zobel"};
        QTest::newRow("Nein") << QStringList{"Adler", "Meier", "Zobel"} << 7 << QStringList{"Adler", "Meier", "Zobel"};
        QTest::newRow("letzter") << QStringList{"Meier"} << 6 << QStringList{"Meier"};
    }
    void schuelerLoeschen()
    {
        QFETCH(QStringList, namen);
        QFETCH(int, antwort);
        QFETCH(QStringList, danach);
        Notenbuch *w = oeffnen(testbuch(false, namen));
        QVERIFY(w);
        // Grid row 2 is Meier when there are several pupils; with a single pupil it is row 1.
        w->nf->setRowCol(namen.size() > 1 ? 2 : 1, 6);
        meldungstest::starten({antwort});
        w->Menueleiste->NB_SLoeschen->trigger();
        QCOMPARE(namenImGitter(w->nf), danach);
        const auto m = meldungstest::protokoll();
        QCOMPARE(m.size(), 1);
        if (namen.size() == 1) {
            QCOMPARE(m[0].text, QStringLiteral("Letzter Schüler kann nicht gelöscht werden!\r\nGanze Klasse löschen!"));
            QCOMPARE(m[0].titel, QStringLiteral("Hinweis"));
        } else {
            QCOMPARE(m[0].text, QStringLiteral("Schüler\r\nMeier\r\nwirklich löschen?"));
            QCOMPARE(m[0].stil, -292);
        }
    }

    void schuelerUmbenennen()
    {
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler"), QStringLiteral("Müller")}, {"1 ", "5 "}));
        QVERIFY(w);
        // Müller, key 1001 with the grade "5 ", is renamed to Abel. The pupil moves to row 1 and
        // keeps both the key and the grade.
        w->nf->setRowCol(2, 6);
        nameEingeben(QStringLiteral("Abel"));
        w->Menueleiste->NB_Namenaendern->trigger();
        QCOMPARE(namenImGitter(w->nf), QStringList({"Abel", "Adler"}));
        QCOMPARE(w->buch.schueler[0].schluessel, 1001);
        QCOMPARE(w->nf->TextMatrix(1, 6), QStringLiteral("5 "));
        // A pupil may be called "C".
        w->nf->setRowCol(1, 6);
        nameEingeben(QStringLiteral("C"));
        w->Menueleiste->NB_Namenaendern->trigger();
        QCOMPARE(namenImGitter(w->nf), QStringList({"Adler", "C"}));
        // Blanks around a name stay; a blank name is refused.
        w->nf->setRowCol(2, 6);
        nameEingeben(QStringLiteral(" Max "));
        w->Menueleiste->NB_Namenaendern->trigger();
        QCOMPARE(namenImGitter(w->nf), QStringList({" Max ", "Adler"}));
        QCOMPARE(w->buch.schueler[0].schluessel, 1001);
    }

    // Each row gives the first column's grades before, the clipboard text, the queued answers, the
    // grades after and the number of questions expected.
    void notenAusZwischenablage_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QStringList>("nachher");
        QTest::addColumn<int>("fragen");
        const QStringList leer{"  ", "  ", "  ", "  "};
        // An invalid 7 in a class becomes blanks, and the four lines fill the four pupils whether
        // or not the last line ends with CR LF.
        QTest::newRow("Klasse") << false << leer << "2\r\n+3\r\n3-\r\n7\r\n" << QList<int>{}
                                << QStringList{"2 ", "+3", "3-", "  "} << 0;
        QTest::newRow("ohne letztes CR LF") << false << leer << "2\r\n+3\r\n3-" << QList<int>{}
                                            << QStringList{"2 ", "+3", "3-", "  "} << 0;
        // Course points: 16 becomes blanks and 0 becomes "00".
        QTest::newRow("Kurs") << true << leer << "7\r\n16\r\n12\r\n0" << QList<int>{}
                              << QStringList{"07", "  ", "12", "00"} << 0;
        // The column is not empty, so the question comes up and 6 accepts it. Trace: "5" goes to
        // A; the empty line ending in "\r\n" clears B; the empty line with only "\n" leaves C's "3
        // "; "6" goes to D.
        QTest::newRow("CR allein loescht, leeres Feld bleibt")
            << false << QStringList{"1 ", "2 ", "3 ", "4 "} << "5\r\n\r\n\n6" << QList<int>{6}
            << QStringList{"5 ", "  ", "3 ", "6 "} << 1;
        // One filled cell is enough for the question, and answer 7 leaves every grade as it was.
        QTest::newRow("Nein schreibt nichts") << false << QStringList{"  ", "4 ", "  ", "  "} << "1\n1\n1\n1"
                                              << QList<int>{7} << QStringList{"  ", "4 ", "  ", "  "} << 1;
    }
    void notenAusZwischenablage()
    {
        QFETCH(bool, kurs);
        QFETCH(QStringList, vorher);
        QFETCH(QString, ablage);
        QFETCH(QList<int>, antworten);
        QFETCH(QStringList, nachher);
        QFETCH(int, fragen);
        Notenbuch *w = oeffnen(testbuch(kurs, {"A", "B", "C", "D"}, vorher));
        QVERIFY(w);
        // Each row is later checked for no portal mark, so pasting must not set any.
        w->buch.schueler[0].zellen[0].portalmarke = false;
        QApplication::clipboard()->setText(ablage);
        w->nf->setRowCol(1, 6);
        meldungstest::starten(antworten);
        // The NB_mix_fremd dialog is confirmed with Ok as soon as the command shows it.
        beimDialog([](QWidget *d) { qobject_cast<NB_mix_fremd *>(d)->Ok->click(); });
        w->Menueleiste->NB_mix_anders_m->trigger();
        QStringList noten;
        for (int r = 0; r < 4; ++r) {
            noten << w->buch.schueler[size_t(r)].zellen[0].note;
            QVERIFY(!w->buch.schueler[size_t(r)].zellen[0].portalmarke);
        }
        QCOMPARE(noten, nachher);
        QCOMPARE(meldungstest::protokoll().size(), fragen);
        if (fragen) {
            QCOMPARE(meldungstest::protokoll()[0].text,
                     QStringLiteral("Gewählte Spalte im Notenbuch ist nicht leer\nNoten trotzdem überschreiben?"));
            QCOMPARE(meldungstest::protokoll()[0].stil, -36);
        }
        // The book counts as changed exactly when some grade differs from before.
        QCOMPARE(w->geaendert, noten != vorher);
        // haupt->Tag, which oeffnen set to the book's path, is empty once the command has run.
        QVERIFY(haupt->Tag.isEmpty());
    }

    // A close that comes while the pasted grades go in, row by row, is
    // refused: every row arrives, in a window that is still there, and no
    // save question interrupts the column.
    void zwischenablageSchliessenWaehrendDerZeilen()
    {
        Notenbuch *w = oeffnen(testbuch(false, {"A", "B", "C", "D"}));
        QVERIFY(w);
        // The QPointer becomes null if the frame is destroyed, which is how a close that went
        // through would show.
        const QPointer<QMdiSubWindow> rahmen = w->rahmen();
        QApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n4"));
        w->nf->setRowCol(1, 6);
        meldungstest::starten({antwort::Nein}); // "jetzt speichern?", had the close gone through
        int versuche = 0;
        bool geschlossen = false;
        bool bestellt = false;
        // Queued as the first row goes in; it comes up while the next ones do.
        connect(w->Command2, &QPushButton::clicked, rahmen, [&] {
            if (std::exchange(bestellt, true))
                return;
            QTimer::singleShot(0, rahmen, [&] {
                ++versuche;
                geschlossen = rahmen->close();
            });
        });
        beimDialog([](QWidget *d) { qobject_cast<NB_mix_fremd *>(d)->Ok->click(); });
        w->Menueleiste->NB_mix_anders_m->trigger();
        // Flushing deferred deletes makes a successful close destroy the frame, so the QPointer
        // check below means something.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(versuche, 1);
        QVERIFY(!geschlossen);
        QVERIFY(rahmen);
        QStringList noten;
        for (int r = 0; r < 4; ++r)
            noten << w->buch.schueler[size_t(r)].zellen[0].note;
        QCOMPARE(noten, (QStringList{"1 ", "2 ", "3 ", "4 "}));
        QVERIFY(meldungstest::protokoll().isEmpty());
        // After the paste the window is enabled and repainting again, so whatever it switched off
        // for the rows is switched back on.
        QVERIFY(w->isEnabled() && w->updatesEnabled());
        w->geaendert = false;
    }

    void namenInZwischenablage()
    {
        // The comma inside a name must survive, and the umlaut must survive the clipboard round
        // trip.
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler, Anna"), QStringLiteral("Özdemir")}));
        QVERIFY(w);
        // The hint centres itself through the component library.
        programmordnerSetzen(QStringLiteral(KESTRO_BIN_DIR));
        bool hinweis = false;
        // The handler records whether the dialog is the showeinfuegen hint and closes it.
        beimDialog([&hinweis](QWidget *d) {
            hinweis = qobject_cast<showeinfuegen *>(d);
            d->close();
        });
        w->Menueleiste->NB_SNAMexport_m->trigger();
        QVERIFY(hinweis);
        // Names are joined in grid order, each followed by CR LF, including the last.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Adler, Anna\r\nÖzdemir\r\n"));
    }

    void importAusSichSelbst()
    {
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler")}));
        QVERIFY(w);
        int importe = 0;
        // The load hook stores this window's list index in buchfensterindex, and the import hook
        // only counts how often it is called.
        dienste().NB_Laden = [w] { buchfensterindex = formliste::index(w); };
        dienste().NB_Import = [&importe] { ++importe; };
        // The menu states are recomputed after the hooks are installed, so the import item
        // reflects them.
        w->befehle->menuezustandsetzen();
        QVERIFY(formliste::index(w) >= 1);
        meldungstest::starten({});
        w->Menueleiste->NB_imp_eigene->trigger();
        QCOMPARE(importe, 1);
        // After the import, haupt->Tag holds this window's list index as text, no busy flag is
        // left set and no message came up.
        QCOMPARE(haupt->Tag, QString::number(formliste::index(w)));
        QVERIFY(!w->beschaeftigt);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // "Leerliste drucken" hands the window's book to the blank-list designer.
    void leerliste()
    {
        Notenbuch *w = oeffnen(testbuch(false, {QStringLiteral("Adler"), QStringLiteral("Zobel")}));
        QVERIFY(w);
        QStringList gesehen;
        // The hook records what the designer receives: the label and the second pupil's name from
        // nbuebergabe.
        dienste().LeLiDruck = [&gesehen] {
            gesehen << nbuebergabe.bezeichnung << nbuebergabe.schueler[1].name;
        };
        w->befehle->menuezustandsetzen();
        QVERIFY(w->Menueleiste->NB_LLDruck->isEnabled());
        // nbuebergabe is cleared beforehand, so the values seen can only come from this window's
        // book.
        nbuebergabe = Notenbuchdaten{};
        w->Menueleiste->NB_LLDruck->trigger();
        QCOMPARE(gesehen, (QStringList{w->buch.bezeichnung, QStringLiteral("Zobel")}));
        // The hook captures a local list by reference, so it is cleared before that list goes out
        // of scope.
        dienste().LeLiDruck = nullptr;
    }

    void bildschirmfotos()
    {
        // Screenshots are written only when KESTRO_BILDER names a folder; otherwise the test is
        // skipped.
        const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
        if (ziel.isEmpty())
            QSKIP("KESTRO_BILDER not set");
        Notenbuch *w = oeffnen(testbuch(false, {"Adler", "Meier", "Zobel"}, {"2 ", "+3", "  "}));
        QVERIFY(w);
        haupt->menueleisteanzeigen(w->Menueleiste);
        w->nf->setRowCol(2, 6);
        // The single-grade comment panel is opened for Meier, with the time inserted, so the
        // picture shows the panel in use.
        w->Menueleiste->NB_popup->popeintrag[3]->trigger();
        w->Frame1->Uhr->click();
        // The short wait lets the frame repaint before grab() takes the picture.
        QTest::qWait(50);
        QVERIFY(haupt->grab().save(ziel + QStringLiteral("/bearbeitungsfeld.png")));
        w->Frame1->Abbruch->click();
        // Item 8 is made the default action, so the captured context menu shows it highlighted.
        w->Menueleiste->NB_popup->setDefaultAction(w->Menueleiste->NB_popup->popeintrag[8]);
        w->Menueleiste->NB_popup->popup(haupt->mapToGlobal(QPoint(200, 200)));
        QTest::qWait(50);
        QVERIFY(w->Menueleiste->NB_popup->grab().save(ziel + QStringLiteral("/kontextmenue.png")));
        w->Menueleiste->NB_popup->close();
    }
};

QTEST_MAIN(TstNotenbuchBefehle)
#include "tst_notenbuchbefehle.moc"
