// The correction-book window: opening each kind, the grid and its styles,
// entry through the grid, the status bar, saving, autosave and closing,
// and books too damaged to show.
#include "core/bewertung.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/programmordner.h"
#include "core/twips.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "printing/kbabgabelisten.h"
#include "tests/hilfen/boxenstapel.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testrahmen.h"
#include "tests/hilfen/testseiten.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

// Registers the record type so beschaedigt_data can hold whole books in a data column.
Q_DECLARE_METATYPE(Korrekturbuchdaten)

namespace {

// Grade bounds of the 60-point key, lowest first, which punktebuch copies into the first part.
const QList<float> klassengrenzen = {20, 30, 40, 50, 55, 60};

// A points book of two tasks of 30 with the key of a 60-point exam (bounds
// 20, 30, 40, 50, 55, 60), one pupil per sum worth checking.
Korrekturbuchdaten punktebuch()
{
    // Kind 0 with two tasks and eight pupils. maxpunkte 1 and 2 are the tasks and 3 is the sum
    // column.
    Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, 8);
    Aufgabenaufbau &a = kb.aufbau;
    a.maxpunkte[1] = a.maxpunkte[2] = QStringLiteral("30");
    a.maxpunkte[3] = QStringLiteral("60");
    for (int j = 0; j < 6; ++j)
        a.teile[0].grenzen[size_t(j)] = klassengrenzen[j];
    // Task pairs summing to 0,5, 19, 19,5, 20, 21, 59, 59,5 and 60, each on or next to a grade
    // bound.
    const char *summen[8][2] = {{"0,5", ""}, {"19", ""}, {"19,5", ""}, {"10", "10"},
                                {"21", ""},  {"30", "29"}, {"30", "29,5"}, {"30", "30"}};
    for (int z = 0; z < 8; ++z)
        eintraegesetzen(kb, z, {summen[z][0], summen[z][1]});
    // Window placement in twips, as maximiertSpeichern reads it back.
    kb.fensterlinks = 150;
    kb.fensteroben = 300;
    kb.fensterbreite = 9000;
    kb.fensterhoehe = 6000;
    // Computes each row's sum and result before saving, so the file already holds what the window
    // shows.
    for (int z = 0; z < kb.schuelerzahl; ++z)
        summeberechnen(kb, z);
    return kb;
}

} // namespace

// Each test gets a fresh temporary program folder and main frame. piepser counts the beeps of the
// book windows opened through oeffnen.
class TstKorrekturbuch : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;
    int piepser = 0;

    // Book files live in the Daten subfolder of the temporary folder.
    QString pfad(const QString &datei) const { return ordner->filePath(QStringLiteral("Daten/")) + datei; }

    // Saves the record and returns its path. The QCOMPARE sits in a lambda because on failure it
    // returns from the enclosing function, which here must return a QString.
    QString ablegen(const Korrekturbuchdaten &kb, const QString &datei = QStringLiteral("7a-Mathematik.k00"))
    {
        QString fehler;
        [&] { QCOMPARE(korrekturbuchspeichern(kb, false, pfad(datei), &fehler), 0); }();
        return pfad(datei);
    }
    // The book window takes the file to open from the main frame's Tag. erzeugen returns null for
    // a refused book; otherwise the window's beep hook is pointed at the counter.
    Korrekturbuch *oeffnen(const QString &datei)
    {
        haupt->Tag = datei;
        Korrekturbuch *kb = Korrekturbuch::erzeugen();
        if (kb)
            kb->piepen = [this] { ++piepser; };
        return kb;
    }
    // Saves under the default name, then opens that file.
    Korrekturbuch *oeffnen(const Korrekturbuchdaten &kb) { return oeffnen(ablegen(kb)); }
    // Runs pending deferred deletes, so a closed window is really gone and any QPointer to it is
    // null.
    static void aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The texts of one grid row, joined by "|".
    static QString zeile(const FlexGrid *kf, int r)
    {
        QStringList texte;
        for (int c = 0; c < kf->Cols(); ++c)
            texte << kf->TextMatrix(r, c);
        return texte.join(u'|');
    }
    // Feeds each character as a key press; "\r" acts as Enter and "\b" as backspace.
    static void tippen(Korrekturbuch *kb, const QString &tasten)
    {
        for (QChar t : tasten)
            kb->Korrekturbuch_kf_KeyPress(t.unicode());
    }

private slots:
    void init()
    {
        // A new folder for each test, made the program folder and given an empty Daten subfolder.
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        // Resets the shared program state before the settings the tests rely on: font size 8,
        // entry direction 2 and an autosave interval of 5.
        programmzustandzuruecksetzen();
        einstellungen.Daten = ordner->filePath(QStringLiteral("Daten/"));
        einstellungen.KBuchSchriftgr = 8;
        einstellungen.KBuchEingaberichtung = 2;
        einstellungen.Speicherintervall = 5;
        teststileSetzen();
        // No answers are queued here; tests that expect message boxes queue their own.
        meldungstest::starten({});
        piepser = 0;
        haupt = std::make_unique<Testrahmen>();
        haupt->resize(1000, 700);
        haupt->show();
    }
    void cleanup()
    {
        aufraeumen();
        // Open windows are marked unchanged, so tearing down the frame asks no save question.
        for (QMdiSubWindow *f : haupt->bereich->subWindowList())
            if (auto *kb = qobject_cast<Korrekturbuch *>(f->widget()))
                kb->geaendert = false;
        haupt.reset();
        // Deletes posted while the frame went down run before the folder is removed.
        aufraeumen();
        meldungstest::beenden();
        ordner.reset();
    }

    void oeffnen_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("teile");
        QTest::addColumn<bool>("punkte");
        QTest::addColumn<QString>("panel2");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<bool>("mittelVersteckt");
        // Builds one row; the second panel always starts with the exam name.
        const auto zeile = [](const char *name, int art, int teile, bool punkte, const char *panel2, const char *kopf,
                              bool versteckt) {
            const QString panel = QStringLiteral("1. Schulaufgabe / ") + QString::fromUtf8(panel2);
            QTest::newRow(name) << art << teile << punkte << panel << QString::fromUtf8(kopf) << versteckt;
        };
        // Point books end in Summe and Note, grade books in Schnitt and Note, and kind 2 on the
        // course scale in Schnitt and Punkte.
        zeile("Punkte", 0, 4, false, "Punktek.", "Nr.|Name|Aufg.|Aufg.|Aufg.|Aufg.|Summe|Note", false);
        zeile("Punkte eine Aufgabe", 0, 1, false, "Punktek.", "Nr.|Name|Aufg.|Summe|Note", false);
        zeile("Noten", 1, 3, false, "Notenk.", "Nr.|Name|Aufg.|Aufg.|Aufg.|Schnitt|Note", false);
        // In a grade book with one task and an error book with one part, the column before the
        // last is hidden.
        zeile("Noten eine Aufgabe", 1, 1, false, "Notenk.", "Nr.|Name|Aufg.|Schnitt|Note", true);
        zeile("BE Kurs", 2, 2, true, "Bewertungseinhk.", "Nr.|Name|Teil|Teil|Note|Note|Schnitt|Punkte", false);
        zeile("Fehler ein Teil", 3, 1, false, "Fehlerk.", "Nr.|Name|Teil|Note|Schnitt|Note", true);
    }
    void oeffnen()
    {
        QFETCH(int, art);
        QFETCH(int, teile);
        QFETCH(bool, punkte);
        QFETCH(QString, panel2);
        QFETCH(QString, kopf);
        QFETCH(bool, mittelVersteckt);
        // The intro window is shown so the test can see that opening a book hides it.
        haupt->werbungzeigen();
        // Three pupils; the tendency 0,5 and mode 2 show up in panel 10.
        Korrekturbuchdaten daten = korrekturbuchbauen(art, teile, 3, punkte);
        daten.aufbau.tendenz = 0.5f;
        daten.aufbau.grenzmodus = 2;
        const QString datei = ablegen(daten);
        Korrekturbuch *kb = oeffnen(datei);
        QVERIFY(kb);
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(!kb->geaendert && !kb->beschaedigt());
        QCOMPARE(kb->Tag, datei);
        QCOMPARE(haupt->Tag, datei); // the window leaves the path where it was
        QVERIFY(haupt->werbungfenster()->isHidden());
        QCOMPARE(formliste::finden(QStringLiteral("Korrekturbuch"), datei), kb);
        QCOMPARE(kb->windowTitle(), punkte ? QStringLiteral("Korrekturbuch: Q11m1 (Mathematik) - 1. Schulau . . .")
                                           : QStringLiteral("Korrekturbuch: 7a (Mathematik) - 1. Schulau . . ."));

        FlexGrid *kf = kb->kf;
        // Three heading rows plus three pupils.
        QCOMPARE(kf->Rows(), 6);
        // The grid has one column more than the record, for the number column.
        QCOMPARE(kf->Cols(), daten.aufbau.spaltenzahl + 1);
        QCOMPARE(kf->FixedRows(), 3);
        QCOMPARE(kf->FixedCols(), 2);
        QCOMPARE(zeile(kf, 0), kopf);
        QCOMPARE(kf->TextMatrix(3, 0), QStringLiteral("1"));
        QCOMPARE(kf->TextMatrix(5, 1), QStringLiteral("Schüler 03, Vorname"));
        QCOMPARE(kb->schluessel->count(), 3);
        QCOMPARE(kb->schluessel->item(2)->text(), QStringLiteral("5002"));

        const QFontMetrics fm(kb->font());
        // The number column is wide enough for "Nr.m" in the window font.
        QCOMPARE(kf->ColWidth(0), qRound(pixelZuTwips(fm.horizontalAdvance(QStringLiteral("Nr.m")))));
        QCOMPARE(kf->ColWidth(1), 2200);
        QCOMPARE(kf->ColWidth(2), 400);
        // A hidden column keeps a width of 1.
        QCOMPARE(kf->ColWidth(kf->Cols() - 2), mittelVersteckt ? 1 : 400);
        QCOMPARE(kf->ColAlignment(1), int(FlexGrid::LinksMitte));
        QCOMPARE(kf->ColAlignment(2), int(FlexGrid::Mitte));
        // Input cells in style 6, computed ones on the fixed background.
        QCOMPARE(stilDerZelle(*kf, 3, 2), 6);
        // The column before the last takes input only for kinds 2 and up.
        QCOMPARE(stilDerZelle(*kf, 3, kf->Cols() - 2) == 6, art >= 2);

        QCOMPARE(kb->Panel(1)->text(), daten.kursart);
        QCOMPARE(kb->Panel(2)->text(), panel2);
        QCOMPARE(kb->Panel(10)->text(), QStringLiteral("]ab-bis] / TG 0,5"));
        QCOMPARE(kb->Panel(3)->text(), QStringLiteral("Schüler 01, Vorname"));
        // The cursor starts on the first pupil's first task.
        QCOMPARE(kf->Row(), 3);
        QCOMPARE(kf->Col(), 2);
        // Entry direction 2 from init means downwards.
        QVERIFY(kb->Menueleiste->KB_unten->isChecked() && !kb->Menueleiste->KB_rechts->isChecked());
        // The transfer item shows only for grade books.
        QCOMPARE(kb->Menueleiste->KB_pop_uebertrag->isVisible(), art == 1);
    }

    // Sums and results on and around the bounds; opening and saving without an edit
    // writes the same bytes.
    void punktebuchUnveraendert()
    {
        const Korrekturbuchdaten daten = punktebuch();
        const QString datei = ablegen(daten);
        const QByteArray vorher = lesen(datei);
        Korrekturbuch *kb = oeffnen(datei);
        QVERIFY(kb);
        const QStringList summen = {"0,5", "19", "19,5", "20", "21", "59", "59,5", "60"};
        // With bounds 20, 30, 40, 50, 55, 60, sums under 20 are grade 6, with 19,5 marked "+". 20
        // opens grade 5 as "5-", 59 is a plain 1, and 59,5 and 60 are "+1".
        const QStringList noten = {"6-", "6", "+6", "5-", "5", "1", "+1", "+1"};
        FlexGrid *kf = kb->kf;
        for (int z = 0; z < 8; ++z) {
            // Grid column 4 is the sum and 5 the result. The record's index is one lower because
            // the grid has the extra number column.
            QCOMPARE(kf->TextMatrix(z + 3, 4), summen[z]);
            QCOMPARE(kf->TextMatrix(z + 3, 5), noten[z]);
            QCOMPARE(kb->buch.zeilen[size_t(z)].eintraege[4], noten[z]);
        }
        // Results styled by the grade: 5 weak, 6 failing.
        QCOMPARE(stilDerZelle(*kf, 3, 5), 8);
        // Row 7 is pupil 5, sum 21, grade 5; row 8 is pupil 6, grade 1, in the plain style 6.
        QCOMPARE(stilDerZelle(*kf, 7, 5), 7);
        QCOMPARE(stilDerZelle(*kf, 8, 5), 6);
        QVERIFY(!kb->geaendert);
        // Saving returns true on success.
        QVERIFY(kb->Korrekturbuch_KB_datei_steichern_Click());
        QCOMPARE(lesen(datei), vorher);
    }

    // Fitted widths: the widest text of the column, headings included, and "MM".
    void spaltenbreiten()
    {
        // Setting 1 fits each column to its content.
        einstellungen.KBuchSpaltenbreite = 1;
        Korrekturbuch *kb = oeffnen(punktebuch());
        const QFontMetrics fm(kb->font());
        const auto breite = [&](const char *text) {
            const int pixel =
                fm.horizontalAdvance(QString::fromUtf8(text)) + fm.horizontalAdvance(QStringLiteral("MM"));
            return qRound(pixelZuTwips(pixel));
        };
        QCOMPARE(kb->kf->ColWidth(1), breite("Schüler 01, Vorname"));
        QCOMPARE(kb->kf->ColWidth(2), breite("Aufg."));
        QCOMPARE(kb->kf->ColWidth(4), breite("Summe"));
    }

    // Keys through the grid: stored in grid and record, recomputed, moved on.
    void eingabe()
    {
        Korrekturbuch *kb = oeffnen(punktebuch());
        FlexGrid *kf = kb->kf;
        // Row 4 is pupil 2, whose first task held 19.
        kf->setRowCol(4, 2);
        // Replacing 19 with 7 leaves a sum of 7 and grade 6, and Enter moves down one row.
        tippen(kb, QStringLiteral("7\r"));
        QCOMPARE(kf->TextMatrix(4, 2), QStringLiteral("7"));
        QCOMPARE(kb->buch.zeilen[1].eintraege[1], QStringLiteral("7"));
        QCOMPARE(kf->TextMatrix(4, 4), QStringLiteral("7"));
        QCOMPARE(kf->TextMatrix(4, 5), QStringLiteral("6"));
        QVERIFY(kb->geaendert);
        QCOMPARE(kf->Row(), 5);
        QCOMPARE(kf->Col(), 2);

        // Too many points: refused with the message, the old text stays.
        meldungstest::starten({1});
        // The "3" is taken; the "5", which would make 35 of 30, is refused. The cell keeps "3" and
        // the cursor stays.
        tippen(kb, QStringLiteral("35"));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.text, QStringLiteral("Zu viele Punkte für die Teilaufgabe"));
        QCOMPARE(m.stil, -16);
        QCOMPARE(m.titel, QStringLiteral(" "));
        QCOMPARE(kf->TextMatrix(5, 2), QStringLiteral("3"));
        QCOMPARE(kf->Row(), 5);

        // A computed column puts the cursor on the nearest input to its left.
        kf->setRowCol(3, 5);
        // Columns 5 and 4 are both computed, so the cursor lands on task 2 in column 3.
        QCOMPARE(kf->Col(), 3);
    }

    // Direction right with the special mode: after task 3 back to the empty task 2.
    void spezialmodus()
    {
        // Four tasks and two pupils; only pupil 1's first task is filled.
        Korrekturbuchdaten daten = korrekturbuchbauen(0, 4, 2);
        eintraegesetzen(daten, 0, {"1", "", "", ""});
        Korrekturbuch *kb = oeffnen(daten);
        FlexGrid *kf = kb->kf;
        // A click on panel 6 switches the direction from down to right.
        kb->Korrekturbuch_StatusBar1_PanelClick(6);
        QVERIFY(kb->Menueleiste->KB_rechts->isChecked() && !kb->Menueleiste->KB_unten->isChecked());
        // trigger toggles the checkable special-mode item.
        kb->Menueleiste->KB_Sonder->trigger();
        QVERIFY(kb->Menueleiste->KB_Sonder->isChecked());
        kf->setRowCol(3, 4);
        tippen(kb, QStringLiteral("3\r"));
        QCOMPARE(kf->Row(), 3);
        QCOMPARE(kf->Col(), 3);
        // The last task of a row: on to the next pupil's first empty task.
        kf->setRowCol(3, 5);
        // No Enter follows here; "10" alone moves the cursor on.
        tippen(kb, QStringLiteral("10"));
        QCOMPARE(kf->Row(), 4);
        QCOMPARE(kf->Col(), 2);
    }

    void portalmarkePiepst()
    {
        Korrekturbuchdaten daten = punktebuch();
        // The first pupil's record carries the portal mark.
        daten.zeilen[0].portalmarke = true;
        Korrekturbuch *kb = oeffnen(daten);
        FlexGrid *kf = kb->kf;
        // Only the marked row's result cell shows a picture.
        QVERIFY(!kf->CellPicture(3, 5).isNull());
        QVERIFY(kf->CellPicture(4, 5).isNull());
        // Each of the four keys (digit, Enter, space, backspace) is refused with a beep. Text,
        // cursor and changed flag all stay as they were.
        tippen(kb, QStringLiteral("7\r \b"));
        QCOMPARE(piepser, 4);
        QCOMPARE(kf->TextMatrix(3, 2), QStringLiteral("0,5"));
        QCOMPARE(kf->Row(), 3);
        QVERIFY(!kb->geaendert);
    }

    // A lone sign left behind disappears from the grid and the record.
    void einzelnesZeichen()
    {
        // Grade book with three tasks and two pupils; the cursor starts at row 3, column 2.
        Korrekturbuch *kb = oeffnen(korrekturbuchbauen(1, 3, 2));
        FlexGrid *kf = kb->kf;
        tippen(kb, QStringLiteral("-"));
        QCOMPARE(kf->TextMatrix(3, 2), QStringLiteral("-"));
        // Leaving the cell drops the lone "-".
        kf->setRowCol(4, 3);
        QCOMPARE(kf->TextMatrix(3, 2), QString());
        QCOMPARE(kb->buch.zeilen[0].eintraege[1], QString());
        tippen(kb, QStringLiteral("-3"));
        // A sign typed before the grade is shown after it. The mean column shows 3,00 for the one
        // entry.
        QCOMPARE(kf->TextMatrix(4, 3), QStringLiteral("3-"));
        QCOMPARE(kf->TextMatrix(4, 5), QStringLiteral("3,00"));
    }

    // 20 pupils, five of them finished.
    void statusleiste()
    {
        // Grade book with two tasks and 20 pupils.
        Korrekturbuchdaten daten = korrekturbuchbauen(1, 2, 20);
        const char *noten[] = {"2", "3-", "+1", "5", "6"};
        // Pupils 1 to 5 get the same grade twice, so each is finished with that grade.
        for (int z = 0; z < 5; ++z)
            eintraegesetzen(daten, z, {noten[z], noten[z]});
        // Pupil 6 leaves task 2 empty and stays unfinished.
        eintraegesetzen(daten, 5, {"1", ""});
        // Task 2's weight, which text1 shows as "3 x".
        daten.aufbau.gewicht[2] = 3;
        Korrekturbuch *kb = oeffnen(daten);
        // (2 + 3 + 1 + 5 + 6) / 5 = 3,40; two of five are 5 or 6, 40,0 %; 20 - 5 = 15 open.
        QCOMPARE(kb->Panel(7)->text(), QStringLiteral("Schnitt: 3,40"));
        QCOMPARE(kb->Panel(8)->text(), QStringLiteral("S. N: 40,0 %"));
        QCOMPARE(kb->buch.offen, qint16(15));
        QCOMPARE(kb->buch.schnitt, QStringLiteral("3,40"));
        QVERIFY(!kb->Panel(9)->pixmap().isNull());
        // Panels side by side, never over each other, also in a narrow window.
        kb->rahmen()->resize(400, 300);
        for (int i = 2; i <= 10; ++i)
            QCOMPARE(kb->Panel(i)->x(), kb->Panel(i - 1)->geometry().right() + 1);
        // Grid row 7 is pupil 5, who is finished; row 8 is pupil 6, who is not.
        QVERIFY(kb->zeilekomplettpruefen(7));
        QVERIFY(!kb->zeilekomplettpruefen(8));
        QVERIFY(kb->text1->isHidden());
        // Column 3 is task 2; text1 appears only in that weighted column.
        kb->kf->setRowCol(3, 3);
        QVERIFY(!kb->text1->isHidden());
        QCOMPARE(kb->text1->text(), QStringLiteral("3 x"));
        QCOMPARE(kb->text1->font().bold(), einstellungen.farben[10].fett);
        // After a refresh, text1 follows a weight changed in the record.
        kb->buch.aufbau.gewicht[2] = 9;
        kb->kbstatusaktualisieren();
        QCOMPARE(kb->text1->text(), QStringLiteral("9 x"));
        kb->kf->setRowCol(3, 2);
        QVERIFY(kb->text1->isHidden());
        // A heading row leaves the panels as they were.
        kb->kf->setRow(1);
        kb->kbstatusaktualisieren();
        QCOMPARE(kb->Panel(3)->text(), QStringLiteral("Schüler 01, Vorname"));
    }

    // A damaged grades book whose means (1e38, 3e9) lie past every grade, with
    // the garbage an earlier computation stored as their results: the grid
    // shows no result for them and the list of results prints "---", as for a
    // missing work; only the third pupil's grade counts.
    void ueberlaufOhneErgebnis()
    {
        const QString datei = pfad(QStringLiteral("7a-Mathematik.k00"));
        // Copies the prepared overflow book into the data folder under the default name.
        QVERIFY(QFile::copy(vorlage(QStringLiteral("ueberlauf.k00")), datei));
        Korrekturbuch *kb = oeffnen(datei);
        QVERIFY(kb);
        QVERIFY(meldungstest::protokoll().isEmpty());
        FlexGrid *kf = kb->kf;
        // "1" followed by 38 zeros, the full decimal text of 1e38.
        const QString riesig = QStringLiteral("1") + QString(38, u'0');
        // The result column stays empty for both overflowing means.
        QCOMPARE(zeile(kf, 3), QStringLiteral("1|Müller, Jörg|%1|%1|%1,00|").arg(riesig));
        QCOMPARE(zeile(kf, 4), QStringLiteral("2|Weiß, Zoë|3000000000|3000000000|3000000000,00|"));
        QCOMPARE(zeile(kf, 5), QStringLiteral("3|Adam, Eva|2|3|2,50|2-"));
        // The empty result cell gets the plain style 6.
        QCOMPARE(stilDerZelle(*kf, 3, 5), 6);
        QCOMPARE(kb->Panel(7)->text(), QStringLiteral("Schnitt: 2,00"));

        Kbziel liste;
        // The print service is pointed at the total grade list, drawn into liste.
        dienste().KB_Druck = [&liste] { gesamtnotenlistedrucken(liste); };
        kb->Korrekturbuch_kblisten_Click();
        // The texts on the line of each pupil's name.
        const auto listenzeile = [&liste](const QString &name) {
            const double y = textort(liste, name).y();
            QStringList t;
            for (const Zeichenbefehl &b : liste.befehle())
                if (b.art == Zeichenbefehl::Text && qAbs(b.a.y() / twipsJeCm - y) < 0.01)
                    t << b.text;
            return t.join(u'|');
        };
        QCOMPARE(listenzeile(QStringLiteral("Müller, Jörg")), QStringLiteral("1|Müller, Jörg|---"));
        QCOMPARE(listenzeile(QStringLiteral("Weiß, Zoë")), QStringLiteral("2|Weiß, Zoë|---"));
        QCOMPARE(listenzeile(QStringLiteral("Adam, Eva")), QStringLiteral("3|Adam, Eva|2-"));
    }

    // A wheel step over the status bar scrolls the grid by one row.
    void mausrad()
    {
        // hoechstSchueler pupils give more rows than fit, so the grid can scroll.
        Korrekturbuch *kb = oeffnen(korrekturbuchbauen(0, 4, hoechstSchueler));
        FlexGrid *kf = kb->kf;
        QCOMPARE(kf->TopRow(), 3);
        const QPointF punkt(5, 5);
        // A delta of -120 is one wheel step down.
        QWheelEvent e(punkt, kb->StatusBar1->mapToGlobal(punkt), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        // Marked spontaneous, like the event of a real wheel.
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(kb->StatusBar1, &e);
        QCOMPARE(kf->TopRow(), 4);
    }

    // The current pupil's name in the selection colours, the last one given back.
    void namemarkieren()
    {
        // Setting 1 highlights the current pupil's name cell.
        einstellungen.NBZeilemarkieren = 1;
        Korrekturbuch *kb = oeffnen(punktebuch());
        FlexGrid *kf = kb->kf;
        kf->setRowCol(5, 2);
        QCOMPARE(kf->CellBackColor(5, 1), kf->BackColorSel());
        tippen(kb, QStringLiteral("7\r"));
        QCOMPARE(kf->Row(), 6);
        QCOMPARE(kf->CellBackColor(6, 1), kf->BackColorSel());
        // The previous name cell goes back to the fixed background.
        QCOMPARE(kf->CellBackColor(5, 1), kf->BackColorFixed());
    }

    void statistikAntwort_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::newRow("geaendert") << "E";
        QTest::newRow("abgebrochen") << "C";
    }
    void statistikAntwort()
    {
        QFETCH(QString, antwort);
        Korrekturbuch *kb = oeffnen(punktebuch());
        QVERIFY(!kb->Menueleiste->kbstatistik->isEnabled());
        // The stub lowers the first bound from 20 to 0,25 in the shared handover record and
        // answers through the main frame's Tag: "E" adopts the changes and "C" cancels.
        dienste().KB_statistikform = [this, antwort] {
            kbuebergabe.aufbau.teile[0].grenzen[0] = 0.25f;
            haupt->Tag = antwort;
        };
        kb->Korrekturbuch_kbstatistik_Click();
        QCOMPARE(kb->geaendert, antwort == u"E");
        // Pupil 1's sum 0,5 rises from "6-" to "5-" only when the lowered bound is adopted.
        QCOMPARE(kb->kf->TextMatrix(3, 5), antwort == u"E" ? QStringLiteral("5-") : QStringLiteral("6-"));
    }

    void schliessen_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("geschlossen");
        QTest::addColumn<bool>("gespeichert");
        // Answers 6, 7 and 2 stand for Ja, Nein and Abbrechen.
        QTest::newRow("Ja") << 6 << true << true;
        QTest::newRow("Nein") << 7 << true << false;
        QTest::newRow("Abbrechen") << 2 << false << false;
    }
    void schliessen()
    {
        QFETCH(int, antwort);
        QFETCH(bool, geschlossen);
        QFETCH(bool, gespeichert);
        haupt->werbungzeigen();
        const QString datei = ablegen(punktebuch());
        const QByteArray vorher = lesen(datei);
        QPointer<Korrekturbuch> kb = oeffnen(datei);
        // Changes pupil 1's first task, so closing has to ask.
        tippen(kb, QStringLiteral("9\r"));
        meldungstest::starten({antwort});
        // close reports whether the window went; on Abbrechen it stays.
        QCOMPARE(kb->rahmen()->close(), geschlossen);
        aufraeumen();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll().first();
        QCOMPARE(m.text, QStringLiteral("Korrekturbuch\r\n7a (Mathematik)\r\njetzt speichern ?"));
        QCOMPARE(m.stil, -35);
        QCOMPARE(m.titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(kb.isNull(), geschlossen);
        // Abbrechen sets the global beendenabgebrochen.
        QCOMPARE(beendenabgebrochen, !geschlossen);
        // Only Ja writes the file.
        QCOMPARE(lesen(datei) != vorher, gespeichert);
        // The last book window gone, the intro window comes back.
        QCOMPARE(haupt->werbungfenster()->isHidden(), !geschlossen);
    }

    void schliessenOhneFrage()
    {
        // An unchanged book closes at once, without a question.
        QPointer<Korrekturbuch> kb = oeffnen(punktebuch());
        QVERIFY(kb->rahmen()->close());
        aufraeumen();
        QVERIFY(kb.isNull());
        QVERIFY(meldungstest::protokoll().isEmpty());

        kb = oeffnen(punktebuch());
        kb->geaendert = true;
        // While a transfer runs, a changed book refuses to close, asks nothing and leaves
        // beendenabgebrochen unset.
        uebertragaktiv = true;
        QVERIFY(!kb->rahmen()->close());
        QVERIFY(meldungstest::protokoll().isEmpty());
        QVERIFY(!beendenabgebrochen);
        // Reset here because the flag is global and would reach later tests.
        uebertragaktiv = false;
    }

    // The close question stays open while the autosave timer ticks many
    // times: no tick writes the book under it, and no report of a failed
    // save opens on top of it. A window that stays saves again.
    void schliessenfrageHaeltAutospeichern_data()
    {
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<bool>("ordnerfehlt"); // the book's folder cannot be written
        QTest::addColumn<bool>("geschlossen");
        QTest::addColumn<int>("boxen");
        QTest::newRow("Nein") << QList<qint32>{antwort::Nein} << false << true << 1;
        QTest::newRow("Abbrechen") << QList<qint32>{antwort::Abbrechen} << false << false << 1;
        QTest::newRow("Nein, Ordner gesperrt") << QList<qint32>{antwort::Nein} << true << true << 1;
        // With the folder locked, Ja cannot save: a second box reports the failure, the Ok answers
        // it, and the window stays open.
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
        const QString datei = ablegen(punktebuch());
        const QByteArray vorher = lesen(datei);
        QPointer<Korrekturbuch> kb = oeffnen(datei);
        QVERIFY(kb->autosp->isActive());
        tippen(kb, QStringLiteral("9\r"));
        QVERIFY(kb->geaendert);
        if (ordnerfehlt)
            kb->Tag = ordner->filePath(QStringLiteral("fehlt/7a-Mathematik.k00"));
        // 20 ms ticks, so many of them fire while the question is open.
        kb->autosp->setInterval(20);
        // Eight spare Ok answers follow, so any extra box would be answered and show up in the
        // protocol count.
        meldungstest::starten(antworten + QList<qint32>(8, antwort::Ok));
        // gestapelt ends up holding the number of boxes that opened on top of another; the
        // callback stops the window's timer if the window still exists.
        const auto gestapelt = boxenoffenhalten(300, [kb] {
            if (kb)
                kb->autosp->stop();
        });
        QCOMPARE(kb->rahmen()->close(), geschlossen);
        aufraeumen();
        QCOMPARE(*gestapelt, 0);
        QCOMPARE(meldungstest::protokoll().size(), boxen);
        QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Sicherheitsabfrage"));
        // No tick wrote the file while the question was up.
        QCOMPARE(lesen(datei), vorher);
        QCOMPARE(kb.isNull(), geschlossen);
        if (geschlossen)
            return;
        // A window left open keeps its autosave timer running.
        QVERIFY(kb->autosp->isActive());
        // Back to the real path so a tick can write.
        kb->Tag = datei;
        meldungstest::starten({});
        // QTRY_VERIFY keeps the event loop running, so the timer can tick, until a save clears the
        // flag.
        QTRY_VERIFY(!kb->geaendert);
        QVERIFY(lesen(datei) != vorher);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // Keys that change no entry, and a rename given up, leave the book
    // unchanged: closing it asks nothing.
    void ohneAenderungKeineFrage()
    {
        int gefragt = 0;
        // The rename stub counts its calls and returns no name, as when renaming is given up.
        dienste().Schuelername = [&gefragt](const QString &) -> std::optional<QString> {
            ++gefragt;
            return std::nullopt;
        };
        QPointer<Korrekturbuch> kb = oeffnen(punktebuch());
        QCOMPARE(kb->kf->TextMatrix(3, 2), QStringLiteral("0,5"));
        // Escape, a letter and Enter change no entry.
        for (const int taste : {27, int('x'), 13})
            kb->Korrekturbuch_kf_KeyPress(taste);
        QVERIFY(!kb->geaendert);
        kb->Menueleiste->KB_namen_aendern->trigger();
        QCOMPARE(gefragt, 1);
        QVERIFY(!kb->geaendert);
        QVERIFY(kb->rahmen()->close());
        aufraeumen();
        QVERIFY(kb.isNull());
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // A failed save reports "Fehler" and keeps the changes; "Ja" then counts as "Abbrechen".
    void speichernFehlgeschlagen()
    {
        Korrekturbuch *kb = oeffnen(punktebuch());
        // A path into a missing folder makes the save fail.
        kb->Tag = ordner->filePath(QStringLiteral("fehlt/7a-Mathematik.k00"));
        kb->geaendert = true;
        // Answers for the error box, then 6 (Ja) for the close question, then the second error
        // box.
        meldungstest::starten({1, 6, 1});
        QVERIFY(!kb->Korrekturbuch_KB_datei_steichern_Click());
        QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Fehler"));
        QCOMPARE(meldungstest::protokoll()[0].stil, -16);
        QVERIFY(kb->geaendert);
        // Ja leads to a second failed save, so the window stays open, as after Abbrechen.
        QVERIFY(!kb->rahmen()->close());
        QCOMPARE(meldungstest::protokoll().size(), 3);
        QCOMPARE(meldungstest::protokoll()[2].titel, QStringLiteral("Fehler"));
        QVERIFY(kb->geaendert);
        QVERIFY(beendenabgebrochen);
    }

    // With an interval of 5: a change is written at the fifth tick; without
    // one the fifth tick only resets the count.
    void autospeichern()
    {
        einstellungen.Autospeichern = true;
        const QString datei = ablegen(punktebuch());
        Korrekturbuch *kb = oeffnen(datei);
        QVERIFY(kb->autosp->isActive());
        // One tick per minute.
        QCOMPARE(kb->autosp->interval(), 60000);
        // The file is removed so that any write shows up as its return.
        QVERIFY(QFile::remove(datei));
        // Five ticks without a change write nothing.
        for (int tick = 1; tick <= 5; ++tick) {
            kb->Korrekturbuch_autosp_Timer();
            QVERIFY(!QFile::exists(datei));
        }
        // A change made after the fifth tick.
        tippen(kb, QStringLiteral("9\r"));
        for (int tick = 6; tick <= 9; ++tick) {
            kb->Korrekturbuch_autosp_Timer();
            QVERIFY(!QFile::exists(datei));
        }
        // Tick 10, the fifth since the count was reset, writes the change and clears the flag.
        kb->Korrekturbuch_autosp_Timer();
        QVERIFY(QFile::exists(datei));
        QVERIFY(!kb->geaendert);
    }

    // A maximised window saves its normal placement and stays maximised.
    void maximiertSpeichern()
    {
        const QString datei = ablegen(punktebuch());
        Korrekturbuch *kb = oeffnen(datei);
        const QRect normal = kb->rahmen()->geometry();
        kb->rahmen()->showMaximized();
        QVERIFY(kb->Korrekturbuch_KB_datei_steichern_Click());
        QVERIFY(kb->rahmen()->isMaximized());
        Korrekturbuchdaten gelesen;
        QVERIFY(korrekturbuchladen(gelesen, datei));
        // State 2 marks a maximised window.
        QCOMPARE(gelesen.fensterzustand, quint8(2));
        // The stored placement, in twips, matches the normal geometry taken before maximising.
        QCOMPARE(twipsZuPixel(gelesen.fensterlinks), normal.left());
        QCOMPARE(twipsZuPixel(gelesen.fensterbreite), normal.width());
        QCOMPARE(twipsZuPixel(gelesen.fensterhoehe), normal.height());
    }

    // Books whose counts do not fit a grid are refused with a message; a
    // file cut short opens with a warning and what was read.
    void beschaedigt_data()
    {
        QTest::addColumn<Korrekturbuchdaten>("buch");
        QTest::addColumn<int>("kuerzen"); // bytes cut off the end of the file
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("geoeffnet");
        // Each row breaks one count of an otherwise valid book.
        Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, 3);
        kb.aufbau.spaltenzahl = 2;
        QTest::newRow("zwei Spalten") << kb << 0 << "Es hat nur 2 Spalten." << false;
        kb = korrekturbuchbauen(2, 3, 3);
        kb.aufbau.spaltenzahl = 7;
        QTest::newRow("Spalten passen nicht") << kb << 0 << "Seine 7 Spalten passen nicht zu 3 Teilen." << false;
        kb = korrekturbuchbauen(0, 2, 3);
        kb.aufbau.teilzahl = 0;
        QTest::newRow("kein Teil") << kb << 0 << "Es hat keinen Bewertungsteil." << false;
        kb = korrekturbuchbauen(0, 2, 3);
        kb.aufbau.grenzenzahl = 7;
        QTest::newRow("sieben Grenzen") << kb << 0 << "Es hat 7 Notengrenzen statt 6 oder 16." << false;
        kb = korrekturbuchbauen(0, 2, 3);
        kb.schuelerzahl = 0;
        QTest::newRow("keine Schueler") << kb << 0 << "Es enthält keine Schüler." << false;
        // Thirty bytes cut off the end; this book still opens.
        QTest::newRow("gekuerzt") << korrekturbuchbauen(0, 2, 3) << 30 << "nicht vollständig gelesen" << true;
    }
    void beschaedigt()
    {
        QFETCH(Korrekturbuchdaten, buch);
        QFETCH(int, kuerzen);
        QFETCH(QString, meldung);
        QFETCH(bool, geoeffnet);
        // "abc" in task 1 next to a 7 in task 2.
        eintraegesetzen(buch, 0, {"abc", "7"});
        const QString datei = ablegen(buch);
        if (kuerzen) {
            const QByteArray b = lesen(datei);
            schreiben(datei, b.left(b.size() - kuerzen));
        }
        // The one answer for the single message box.
        meldungstest::starten({1});
        Korrekturbuch *kb = oeffnen(datei);
        QCOMPARE(kb != nullptr, geoeffnet);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QVERIFY2(meldungstest::protokoll()[0].text.contains(meldung), qPrintable(meldungstest::protokoll()[0].text));
        // A refused book leaves no subwindow behind.
        QCOMPARE(haupt->bereich->subWindowList().size(), geoeffnet ? 1 : 0);
        if (kb) {
            QVERIFY(kb->beschaedigt());
            // Entries that are no numbers count as empty.
            QCOMPARE(zeile(kb->kf, 3), QStringLiteral("1|Schüler 01, Vorname|abc|7|7|4-"));
        }
    }
};

QTEST_MAIN(TstKorrekturbuch)
#include "tst_korrekturbuch.moc"
