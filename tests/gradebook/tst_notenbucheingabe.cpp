// Typing grades into the grade-book window, committing the cell being left,
// the status panels, the hidden buttons other windows drive the window
// through, and the autosave ticks.
#include "core/globals.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchmenue.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include "tests/hilfen/stilhilfe.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Three pupils; a written column of weight 1, an oral one of weight 2.
// Pupil 1 has oral "3 ", pupil 3 a portal-marked written "2 ".
Notenbuchdaten kleinesBuch(bool kurs)
{
    Notenbuchdaten nb;
    nb.bezeichnung = kurs ? QStringLiteral("Q11ph1") : QStringLiteral("7a");
    nb.fach = QStringLiteral("Physik");
    nb.kurs = kurs;
    nb.kursart = kurs ? QStringLiteral("Kurs") : QStringLiteral("Klasse");
    nb.abschnitt = 4;
    nb.schuelerzahl = 3;
    nb.aufbau.spaltenzahl = 2;
    nb.aufbau.berechnung = 1;
    nb.aufbau.spalten[0].art = 2;
    nb.aufbau.spalten[0].gewicht = 1;
    nb.aufbau.spalten[0].ueberschrift = QStringLiteral("SA 1");
    nb.aufbau.spalten[1].art = 1;
    nb.aufbau.spalten[1].gewicht = 2;
    nb.aufbau.spalten[1].ueberschrift = QStringLiteral("Ex 1");
    nb.aufbau.spalten[1].kommentar = QStringLiteral("Bruchrechnen");
    const char *namen[] = {"Adler, Anna", "Berg, Ben", "Cramer, Cem"};
    for (int r = 0; r < 3; ++r) {
        nb.schueler[size_t(r)].name = QString::fromUtf8(namen[r]);
        nb.schueler[size_t(r)].schluessel = 1001 + r;
    }
    nb.schueler[0].zellen[1].note = kurs ? "9 " : "3 ";
    nb.schueler[2].zellen[0].note = kurs ? "12" : "2 ";
    nb.schueler[2].zellen[0].portalmarke = true;
    nb.schueler[2].zellen[0].kommentar = QStringLiteral("nachgeschrieben");
    return nb;
}

// Types a key sequence into the grid: "\r" Enter, "\b" Backspace, "v" the
// arrow down (leaves the cell), anything else as the character.
void tippen(FlexGrid *nf, const QString &tasten)
{
    for (const QChar z : tasten) {
        if (z == u'\r')
            QTest::keyClick(nf, Qt::Key_Return);
        else if (z == u'\b')
            QTest::keyClick(nf, Qt::Key_Backspace);
        else if (z == u'v')
            QTest::keyClick(nf, Qt::Key_Down);
        else
            QTest::keyClick(nf, z.toLatin1());
    }
}

} // namespace

class TstNotenbucheingabe : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;
    Testkatalog katalog;
    int piepser = 0;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    Notenbuch *fenster(const Notenbuchdaten &nb)
    {
        auto *f = new Notenbuch(haupt->bereich);
        f->buch = nb;
        f->s_ins_gitter();
        f->piepen = [this] { ++piepser; };
        f->rahmen()->resize(700, 400);
        f->rahmen()->show();
        haupt->bereich->setActiveSubWindow(f->rahmen());
        f->nf->setFocus();
        return f;
    }
    Notenbuch *oeffnen(const QString &datei)
    {
        haupt->Tag = daten() + datei;
        Notenbuch *f = Notenbuch::erzeugen();
        f->piepen = [this] { ++piepser; };
        return f;
    }
    // One tick of the window's own timer; true once it has written the file.
    static bool speichertick(Notenbuch *f, const QString &datei)
    {
        QFile::remove(datei);
        f->autosp->start(0);
        const bool geschrieben = QTest::qWaitFor([&datei] { return QFile::exists(datei); });
        f->autosp->stop();
        return geschrieben;
    }
    static QStringList schnitte(const Notenbuch *f, int r)
    {
        QStringList s;
        for (int c = 2; c <= 5; ++c)
            s << f->nf->TextMatrix(r, c);
        return s;
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.NBNachkommastellen = 2;
        teststileSetzen();
        katalog.namen.clear();
        druckerkatalogsetzen(&katalog);
        meldungstest::starten({});
        klangtest::starten();
        piepser = 0;
        haupt = std::make_unique<Testrahmen>();
        haupt->resize(1000, 700);
        haupt->show();
    }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (haupt)
            qDeleteAll(haupt->bereich->subWindowList());
        haupt.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        meldungstest::beenden();
        ordner.reset();
    }

    // Keys typed into the empty first grade cell (pupil 1, written column).
    // A key that leaves the cell and the grade as they were changes nothing.
    void tastenfolgen_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("zelle"); // grid text of the cell afterwards
        QTest::addColumn<QString>("note");  // the record's grade afterwards
        QTest::addColumn<int>("piepen");
        QTest::addColumn<int>("zeile"); // current cell afterwards
        QTest::addColumn<int>("spalte");
        QTest::addColumn<bool>("geaendert");

        QTest::newRow("Klasse 3 dann -") << false << "3-" << "3-" << "3-" << 0 << 2 << 6 << true;
        QTest::newRow("Klasse - dann 3") << false << "-3" << "3-" << "3-" << 0 << 2 << 6 << true;
        QTest::newRow("Klasse + dann 3") << false << "+3" << "+3" << "+3" << 0 << 2 << 6 << true;
        QTest::newRow("Klasse 3 dann +") << false << "3+" << "+3" << "+3" << 0 << 2 << 6 << true;
        QTest::newRow("Klasse 3 4 piept, Enter") << false << "34\r" << "3 " << "3 " << 1 << 2 << 6 << true;
        QTest::newRow("Klasse 3 4 piept und bleibt") << false << "34" << "3" << "  " << 1 << 1 << 6 << true;
        QTest::newRow("Klasse 7 abgewiesen") << false << "7" << "  " << "  " << 1 << 1 << 6 << false;
        QTest::newRow("Klasse 0 abgewiesen") << false << "0" << "  " << "  " << 1 << 1 << 6 << false;
        QTest::newRow("Klasse Buchstabe abgewiesen") << false << "a" << "  " << "  " << 1 << 1 << 6 << false;
        QTest::newRow("Klasse + Enter ist keine Note") << false << "+\r" << "  " << "  " << 0 << 2 << 6 << true;
        QTest::newRow("Klasse Leertaste auf leerer Zelle") << false << " " << "  " << "  " << 0 << 2 << 6 << false;
        QTest::newRow("Klasse Rueckschritt bleibt") << false << "\b" << "  " << "  " << 0 << 1 << 6 << false;
        QTest::newRow("Klasse Escape abgewiesen") << false << "\x1b" << "  " << "  " << 1 << 1 << 6 << false;
        QTest::newRow("Klasse Note dann Rueckschritt") << false << "5\b" << "  " << "  " << 0 << 1 << 6 << true;
        QTest::newRow("Klasse 4 und verlassen") << false << "4v" << "4 " << "4 " << 0 << 2 << 6 << true;
        QTest::newRow("Klasse + und verlassen") << false << "+v" << "  " << "  " << 0 << 2 << 6 << true;
        QTest::newRow("Kurs 1 dann 2") << true << "12" << "12" << "12" << 0 << 2 << 6 << true;
        QTest::newRow("Kurs 1 dann 6 piept") << true << "16" << "1" << "  " << 1 << 1 << 6 << true;
        QTest::newRow("Kurs 16 dann 5") << true << "165" << "15" << "15" << 1 << 2 << 6 << true;
        QTest::newRow("Kurs 9 Enter") << true << "9\r" << "9 " << "9 " << 0 << 2 << 6 << true;
        QTest::newRow("Kurs 0 Enter") << true << "0\r" << "0 " << "0 " << 0 << 2 << 6 << true;
        QTest::newRow("Kurs + abgewiesen") << true << "+" << "  " << "  " << 1 << 1 << 6 << false;
        QTest::newRow("Kurs - abgewiesen") << true << "-" << "  " << "  " << 1 << 1 << 6 << false;
    }
    void tastenfolgen()
    {
        QFETCH(bool, kurs);
        QFETCH(QString, tasten);
        QFETCH(QString, zelle);
        QFETCH(QString, note);
        QFETCH(int, piepen);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(bool, geaendert);
        Notenbuch *f = fenster(kleinesBuch(kurs));
        QCOMPARE(f->nf->Row(), 1);
        QCOMPARE(f->nf->Col(), 6);
        tippen(f->nf, tasten);
        QCOMPARE(f->nf->TextMatrix(1, 6), zelle);
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), note);
        QCOMPARE(piepser, piepen);
        QCOMPARE(f->nf->Row(), zeile);
        QCOMPARE(f->nf->Col(), spalte);
        QCOMPARE(f->geaendert, geaendert);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // A completed grade recomputes its row at once: written 2, oral 3 in
    // mode 1:1 is 2,50 and the better grade 2; a poor grade takes its style.
    void noteBerechnetZeileNeu()
    {
        Notenbuch *f = fenster(kleinesBuch(false));
        QCOMPARE(schnitte(f, 1), (QStringList{"", "3,00", "", ""}));
        tippen(f->nf, QStringLiteral("2\r"));
        QCOMPARE(schnitte(f, 1), (QStringList{"2,00", "3,00", "2,50", "2"}));
        QCOMPARE(stilDerZelle(*f->nf, 1, 6), 0);
        tippen(f->nf, QStringLiteral("6-"));
        QCOMPARE(QString(f->buch.schueler[1].zellen[0].note), QStringLiteral("6-"));
        QCOMPARE(stilDerZelle(*f->nf, 2, 6), 2);
    }

    // Backspace empties the record at once; the averages follow on leaving.
    void rueckschrittRechnetErstBeimVerlassen()
    {
        einstellungen.Ueberschreiben = true;
        Notenbuch *f = fenster(kleinesBuch(false));
        f->nf->setRowCol(1, 7);
        tippen(f->nf, QStringLiteral("\b"));
        QCOMPARE(QString(f->buch.schueler[0].zellen[1].note), QStringLiteral("  "));
        QCOMPARE(schnitte(f, 1), (QStringList{"", "3,00", "", ""}));
        tippen(f->nf, QStringLiteral("v"));
        QCOMPARE(schnitte(f, 1), (QStringList{"", "", "", ""}));
        QCOMPARE(f->nf->Row(), 2);
    }

    // A filled cell asks once per grade; Abbrechen keeps the old grade.
    void ueberschreibenFragen_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("Ok") << 1 << "2-" << true;
        QTest::newRow("Abbrechen") << 2 << "3 " << false;
    }
    void ueberschreibenFragen()
    {
        QFETCH(int, antwort);
        QFETCH(QString, note);
        QFETCH(bool, geaendert);
        meldungstest::starten({antwort});
        Notenbuch *f = fenster(kleinesBuch(false));
        f->nf->setRowCol(1, 7);
        tippen(f->nf, QStringLiteral("2"));
        if (antwort == 1)
            tippen(f->nf, QStringLiteral("-"));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].text, QStringLiteral("Note überschreiben?"));
        QCOMPARE(meldungstest::protokoll()[0].stil, -17);
        QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Rückfrage"));
        QCOMPARE(QString(f->buch.schueler[0].zellen[1].note), note);
        QCOMPARE(f->geaendert, geaendert);
    }

    // A grade marked as sent to the portal cannot be typed over: one beep.
    void portalmarkeSperrt()
    {
        Notenbuch *f = fenster(kleinesBuch(false));
        f->nf->setRowCol(3, 6);
        tippen(f->nf, QStringLiteral("5\r\b"));
        QCOMPARE(piepser, 3);
        QCOMPARE(QString(f->buch.schueler[2].zellen[0].note), QStringLiteral("2 "));
        QCOMPARE(f->nf->TextMatrix(3, 6), QStringLiteral("2 "));
        QVERIFY(!f->geaendert);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // Direction right: after the last column the first grade of the next
    // pupil; in the very last cell the cursor stays.
    void eingaberichtungRechts()
    {
        Notenbuch *f = fenster(kleinesBuch(true));
        f->Menueleiste->NB_rechts->setChecked(true);
        f->Menueleiste->NB_unten->setChecked(false);
        f->nf->setRowCol(2, 6);
        tippen(f->nf, QStringLiteral("11"));
        QCOMPARE(f->nf->Col(), 7);
        tippen(f->nf, QStringLiteral("10"));
        QCOMPARE(f->nf->Row(), 3);
        QCOMPARE(f->nf->Col(), 6);
        f->nf->setRowCol(3, 7);
        tippen(f->nf, QStringLiteral("8\r"));
        QCOMPARE(f->nf->Row(), 3);
        QCOMPARE(f->nf->Col(), 7);
        QCOMPARE(QString(f->buch.schueler[2].zellen[1].note), QStringLiteral("8 "));
    }

    // Saving and closing commit a grade still being typed.
    void speichernSchliesstZelleAb()
    {
        Notenbuch *f = fenster(kleinesBuch(false));
        tippen(f->nf, QStringLiteral("4"));
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), QStringLiteral("  "));
        f->Menueleiste->NB_Speichern->trigger();
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), QStringLiteral("4 "));
        QCOMPARE(f->nf->TextMatrix(1, 6), QStringLiteral("4 "));
        QCOMPARE(schnitte(f, 1), (QStringList{"4,00", "3,00", "3,50", "3"}));
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, daten() + QStringLiteral("7a-Physik.dat"), daten()));
        QCOMPARE(QString(gelesen.schueler[0].zellen[0].note), QStringLiteral("4 "));
        QVERIFY(!f->geaendert);
    }

    // A book without pupils or grade columns takes keys, leaving and the
    // status refresh without touching anything.
    void buchOhneNotenzellen_data()
    {
        QTest::addColumn<int>("schueler");
        QTest::addColumn<int>("spalten");
        QTest::newRow("ohne Schüler") << 0 << 2;
        QTest::newRow("ohne Notenspalten") << 3 << 0;
    }
    void buchOhneNotenzellen()
    {
        QFETCH(int, schueler);
        QFETCH(int, spalten);
        Notenbuchdaten nb = kleinesBuch(false);
        nb.schuelerzahl = qint16(schueler);
        nb.aufbau.spaltenzahl = qint16(spalten);
        Notenbuch *f = fenster(nb);
        tippen(f->nf, QStringLiteral("3-\r\b v"));
        f->zelleabschliessen();
        f->statusaktualisieren();
        f->markieren(1);
        QVERIFY(!f->geaendert);
        QCOMPARE(piepser, 0);
        QVERIFY(f->Panel(3)->text().isEmpty());
    }

    // Panels 3, 4, 5 and 10 follow the current cell; the name of the
    // current pupil is highlighted when the setting asks for it.
    void statusUndMarkierung_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<QString>("tipp");
        QTest::addColumn<QString>("wertung");
        QTest::newRow("ohne Kommentar") << 1 << 6 << "Adler, Anna" << "SA 1" << 6 << "Kommentarinfo" << "zählt 1x";
        QTest::newRow("Spaltenkommentar") << 2 << 7 << "Berg, Ben" << "Ex 1" << 4 << "Kommentarinfo" << "zählt 2x";
        QTest::newRow("Notenkommentar") << 3 << 6 << "Cramer, Cem" << "SA 1" << 3 << "nachgeschrieben" << "zählt 1x";
    }
    void statusUndMarkierung()
    {
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(QString, name);
        QFETCH(QString, kopf);
        QFETCH(int, symbol);
        QFETCH(QString, tipp);
        QFETCH(QString, wertung);
        einstellungen.NBZeilemarkieren = 1;
        Notenbuch *f = fenster(kleinesBuch(false));
        f->nf->setRowCol(3, 7);
        f->nf->setRowCol(zeile, spalte);
        QCOMPARE(f->Panel(3)->text(), name);
        QCOMPARE(f->Panel(4)->text(), kopf);
        QCOMPARE(f->Panel(5)->pixmap().toImage(), f->kommentarsymbol(symbol).toImage());
        QCOMPARE(f->Panel(5)->toolTip(), tipp);
        QCOMPARE(f->Panel(10)->text(), wertung);
        QVERIFY(!f->Panel(6)->pixmap().isNull());
        QVERIFY(f->Panel(6)->text().isEmpty());
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(f->nf->CellBackColor(r, 1), r == zeile ? f->nf->BackColorSel() : f->nf->BackColorFixed());
        f->markieren(0);
        QCOMPARE(f->nf->CellBackColor(zeile, 1), f->nf->BackColorFixed());
    }

    // Symbol 5: grade and column comment; the arrow follows the direction.
    void kommentarBeidesUndPfeil()
    {
        Notenbuchdaten nb = kleinesBuch(false);
        nb.schueler[1].zellen[1].kommentar = QStringLiteral("krank");
        Notenbuch *f = fenster(nb);
        f->nf->setRowCol(2, 7);
        QCOMPARE(f->Panel(5)->pixmap().toImage(), f->kommentarsymbol(5).toImage());
        QCOMPARE(f->Panel(5)->toolTip(), QStringLiteral("krank"));
        const QImage unten = f->Panel(6)->pixmap().toImage();
        f->Menueleiste->NB_rechts->setChecked(true);
        f->statusaktualisieren();
        QVERIFY(f->Panel(6)->pixmap().toImage() != unten);
    }

    // Command2 with Tag = row and caption = column takes the grid's grade
    // with the portal mark of infopicture's Tag, restyles the cell,
    // recomputes the row and marks the book changed.
    void noteUebernehmen_data()
    {
        QTest::addColumn<QString>("gitter");
        QTest::addColumn<QString>("marke");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("portal");
        QTest::newRow("True") << "2-" << "True" << "2-" << true;
        QTest::newRow("Wahr") << "2-" << "Wahr" << "2-" << true;
        QTest::newRow("false") << "5 " << "false" << "5 " << false;
        QTest::newRow("Falsch") << "5 " << "Falsch" << "5 " << false;
        QTest::newRow("ein Zeichen") << "4" << "false" << "4 " << false;
        QTest::newRow("kein Wahrheitswert") << "1 " << "vielleicht" << "1 " << false;
    }
    void noteUebernehmen()
    {
        QFETCH(QString, gitter);
        QFETCH(QString, marke);
        QFETCH(QString, note);
        QFETCH(bool, portal);
        Notenbuch *f = fenster(kleinesBuch(false));
        auto *command2 = f->findChild<QPushButton *>(QStringLiteral("Command2"));
        auto *info = f->findChild<QLabel *>(QStringLiteral("infopicture"));
        QVERIFY(command2 && info && command2->isHidden());
        QCOMPARE(command2->text(), QStringLiteral("belegen"));
        command2->setText(QStringLiteral("1"));
        command2->setProperty("Tag", QStringLiteral("2"));
        f->nf->setTextMatrix(2, 7, gitter);
        info->setProperty("Tag", marke);
        command2->click();
        const Notenzelle &zelle = f->buch.schueler[1].zellen[1];
        QCOMPARE(QString(zelle.note), note);
        QCOMPARE(zelle.portalmarke, portal);
        QCOMPARE(f->nf->CellPicture(2, 7).isNull(), !portal);
        QCOMPARE(f->nf->TextMatrix(2, 3), note.left(1) + QStringLiteral(",00"));
        QVERIFY(f->geaendert);
    }

    // The typed interface presses the same button and puts the mark back.
    void noteuebertragenTypisiert()
    {
        Notenbuch *f = fenster(kleinesBuch(false));
        f->noteuebertragen(1, 0, QStringLiteral("5-"), true);
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), QStringLiteral("5-"));
        QVERIFY(f->buch.schueler[0].zellen[0].portalmarke);
        QCOMPARE(stilDerZelle(*f->nf, 1, 6), 2);
        QCOMPARE(schnitte(f, 1), (QStringList{"5,00", "3,00", "4,00", "4"}));
        QCOMPARE(f->infopicture->property("Tag").toString(), QStringLiteral("false"));
        QVERIFY(f->geaendert);
    }

    // A row or column outside the book changes nothing.
    void noteAusserhalb_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("spalte");
        QTest::newRow("Zeile 0") << "0" << "0";
        QTest::newRow("Zeile hinter dem letzten Schüler") << "4" << "0";
        QTest::newRow("Spalte -1") << "1" << "-1";
        QTest::newRow("Spalte hinter der letzten") << "1" << "2";
        QTest::newRow("Zeile keine Zahl") << "x" << "0";
        QTest::newRow("Spalte leer") << "1" << "";
    }
    void noteAusserhalb()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, spalte);
        Notenbuch *f = fenster(kleinesBuch(false));
        const Notenbuchdaten vorher = f->buch;
        f->Command2->setText(spalte);
        f->Command2->setProperty("Tag", zeile);
        f->Command2->click();
        QVERIFY(!f->geaendert);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k)
                QCOMPARE(QString(f->buch.schueler[size_t(r)].zellen[size_t(k)].note),
                         QString(vorher.schueler[size_t(r)].zellen[size_t(k)].note));
    }

    // Command1 marks the book changed, b0_1 toggles the busy flag (and with
    // it the grid's events), spa tells the kind of the current column.
    void knoepfe()
    {
        Notenbuch *f = fenster(kleinesBuch(false));
        f->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY(f->geaendert);

        auto *b0_1 = f->findChild<QPushButton *>(QStringLiteral("b0_1"));
        b0_1->click();
        QVERIFY(f->beschaeftigt);
        f->nf->setTextMatrix(1, 6, QStringLiteral("4")); // a caller writing and moving: no commit
        f->nf->setRowCol(2, 6);
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), QStringLiteral("  "));
        b0_1->click();
        QVERIFY(!f->beschaeftigt);
        f->beschaeftigtumschalten();
        f->beschaeftigtumschalten();
        QVERIFY(!f->beschaeftigt);

        auto *spa = f->findChild<QPushButton *>(QStringLiteral("spa"));
        f->nf->setCol(6);
        spa->click();
        QCOMPARE(spa->property("Tag").toString(), QStringLiteral("0"));
        QCOMPARE(f->spaltenart(1), QStringLiteral("1"));
        f->nf->setCol(2); // not a grade column: the answer stays
        spa->click();
        QCOMPARE(spa->property("Tag").toString(), QStringLiteral("1"));
        QCOMPARE(f->spaltenart(0), QStringLiteral("0"));
    }

    // Another window (the grade import) switches the busy flag on and moves
    // the cursor through the grid: a grade begun counts before, and back on
    // a filled cell the next key asks before it overwrites.
    void angefangeneNoteVorFremdemCursor()
    {
        Notenbuch *f = fenster(kleinesBuch(false));
        tippen(f->nf, QStringLiteral("3"));
        f->beschaeftigtumschalten();
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), QStringLiteral("3 "));
        QCOMPARE(f->spaltenart(1), QStringLiteral("1"));
        f->nf->setRowCol(1, 6);
        f->beschaeftigtumschalten();
        QVERIFY(!f->beschaeftigt);
        QCOMPARE(f->nf->TextMatrix(1, 6), QStringLiteral("3 "));
        QCOMPARE(schnitte(f, 1), (QStringList{"3,00", "3,00", "3,00", "3"}));
        QVERIFY(f->geaendert);
        meldungstest::starten({antwort::Abbrechen});
        tippen(f->nf, QStringLiteral("5"));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].text, QStringLiteral("Note überschreiben?"));
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), QStringLiteral("3 "));
        QCOMPARE(piepser, 0);
    }

    // akb and nkb run the correction-book commands of the menu when their
    // dialogs exist, and nothing otherwise; "Altes Korrekturbuch" also needs a
    // correction book, which may have been created since the menu was set.
    void korrekturbuchknoepfe()
    {
        const Notenbuchdaten nb = kleinesBuch(false);
        QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
        Notenbuch *f = oeffnen(nb.bezeichnung + u'-' + nb.fach + QStringLiteral(".dat"));
        QVERIFY(f);
        int alt = 0;
        int neu = 0;
        connect(f->Menueleiste->NB_AltesKB, &QAction::triggered, this, [&] { ++alt; });
        connect(f->Menueleiste->NB_NeuesKB, &QAction::triggered, this, [&] { ++neu; });
        f->findChild<QPushButton *>(QStringLiteral("akb"))->click();
        f->findChild<QPushButton *>(QStringLiteral("nkb"))->click();
        QCOMPARE(alt + neu, 0);
        dienste().KB_Laden = [] {};
        dienste().KB_Anlegen = [] {};
        f->altesKorrekturbuch();
        f->neuesKorrekturbuch();
        QCOMPARE(alt, 0);
        QCOMPARE(neu, 1);
        QFile korrekturbuch(f->Tag.chopped(3) + QStringLiteral("k00"));
        QVERIFY(korrekturbuch.open(QIODevice::WriteOnly));
        korrekturbuch.close();
        f->altesKorrekturbuch();
        QCOMPARE(alt, 1);
    }

    // Saved on every Speicherintervall-th tick, only when changed; 0 and 1
    // save on every tick.
    void autospeichern_data()
    {
        QTest::addColumn<int>("intervall");
        QTest::addColumn<QList<int>>("gespeichertNach"); // ticks after a change
        QTest::newRow("alle 3") << 3 << QList<int>{3, 6};
        QTest::newRow("alle 1") << 1 << QList<int>{1, 2};
        QTest::newRow("0 wie 1") << 0 << QList<int>{1, 2};
    }
    void autospeichern()
    {
        QFETCH(int, intervall);
        QFETCH(QList<int>, gespeichertNach);
        einstellungen.Autospeichern = true;
        einstellungen.Speicherintervall = qint16(intervall);
        QCOMPARE(notenbuchspeichern(kleinesBuch(false), true, daten()), Speicherergebnis::Gespeichert);
        const QString datei = daten() + QStringLiteral("7a-Physik.dat");
        Notenbuch *f = oeffnen(QStringLiteral("7a-Physik.dat"));
        QVERIFY(f->autosp->isActive());
        QCOMPARE(f->autosp->interval(), 60000);
        QVERIFY(QFile::remove(datei));

        // Unchanged: no tick writes, and the count still runs.
        for (int tick = 1; tick <= intervall; ++tick)
            f->Notenbuch_autosp_Timer();
        QVERIFY(!QFile::exists(datei));

        f->nf->setFocus();
        tippen(f->nf, QStringLiteral("4\r"));
        int tick = 0;
        for (const int ziel : gespeichertNach) {
            while (++tick < ziel) {
                f->Notenbuch_autosp_Timer();
                QVERIFY2(!QFile::exists(datei), qPrintable(QStringLiteral("Tick %1").arg(tick)));
            }
            f->Notenbuch_autosp_Timer();
            QVERIFY2(QFile::exists(datei), qPrintable(QStringLiteral("Tick %1").arg(tick)));
            QVERIFY(!f->geaendert);
            Notenbuchdaten gelesen;
            QVERIFY(notenbuchladen(gelesen, datei, daten()));
            QCOMPARE(QString(gelesen.schueler[0].zellen[0].note), QStringLiteral("4 "));
            QVERIFY(QFile::remove(datei));
            f->geaendertmelden();
        }
    }

    // A tick between the two keys of a grade saves the book without the grade
    // begun, and the grade arrives whole: no sign lost, no overwrite question,
    // no digit cut off. A grade left half typed counts once the cursor leaves
    // its cell. The next tick saves the grade.
    void autospeichernZwischenZweiTasten_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QString>("erste");
        QTest::addColumn<QString>("zweite"); // "v" leaves the cell
        QTest::addColumn<QString>("note");
        QTest::newRow("-3") << false << "-" << "3" << "3-";
        QTest::newRow("+3") << false << "+" << "3" << "+3";
        QTest::newRow("3-") << false << "3" << "-" << "3-";
        QTest::newRow("12 im Kurs") << true << "1" << "2" << "12";
        QTest::newRow("4, dann Zelle verlassen") << false << "4" << "v" << "4 ";
    }
    void autospeichernZwischenZweiTasten()
    {
        QFETCH(bool, kurs);
        QFETCH(QString, erste);
        QFETCH(QString, zweite);
        QFETCH(QString, note);
        einstellungen.Autospeichern = true;
        einstellungen.Speicherintervall = 1;
        const Notenbuchdaten nb = kleinesBuch(kurs);
        QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
        const QString name = nb.bezeichnung + QStringLiteral("-Physik.dat");
        const QString datei = daten() + name;
        Notenbuch *f = oeffnen(name);
        f->nf->setFocus();
        f->nf->setRowCol(1, 6);
        meldungstest::starten({antwort::Ok}); // in case the grade were asked about again

        tippen(f->nf, erste);
        QVERIFY(speichertick(f, datei));
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, datei, daten()));
        QCOMPARE(QString(gelesen.schueler[0].zellen[0].note), QStringLiteral("  "));
        QCOMPARE(f->nf->TextMatrix(1, 6), erste);
        QVERIFY(!f->geaendert);

        tippen(f->nf, zweite);
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), note);
        QCOMPARE(f->nf->TextMatrix(1, 6), note);
        QVERIFY(f->geaendert);
        QVERIFY(speichertick(f, datei));
        QVERIFY(notenbuchladen(gelesen, datei, daten()));
        QCOMPARE(QString(gelesen.schueler[0].zellen[0].note), note);
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // A close that comes while a key is taken (its repaint lets queued work
    // run) is refused: the key finishes on a window that is still there.
    void schliessenWaehrendEinerTaste()
    {
        Notenbuch *f = fenster(kleinesBuch(false));
        const QPointer<QMdiSubWindow> rahmen = f->rahmen();
        f->nf->setRowCol(1, 6);
        tippen(f->nf, QStringLiteral("3"));
        meldungstest::starten({antwort::Nein}); // "jetzt speichern?", had the close gone through
        int versuche = 0;
        bool geschlossen = false;
        QTimer::singleShot(0, rahmen, [&] {
            ++versuche;
            geschlossen = rahmen->close();
        });
        tippen(f->nf, QStringLiteral("-"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(versuche, 1);
        QVERIFY(!geschlossen);
        QVERIFY(rahmen);
        QCOMPARE(QString(f->buch.schueler[0].zellen[0].note), QStringLiteral("3-"));
        QVERIFY(meldungstest::protokoll().isEmpty());
        f->geaendert = false;
    }

    // A book read only in part is never saved over by the autosave.
    void autospeichernNieUeberBeschaedigte()
    {
        QVERIFY(QFile::copy(QStringLiteral(KESTRO_FIXTURES "/buchdateien/gekuerzt.dat"),
                            daten() + QStringLiteral("gekuerzt.dat")));
        QFile::setPermissions(daten() + QStringLiteral("gekuerzt.dat"), QFile::ReadOwner | QFile::WriteOwner);
        einstellungen.Autospeichern = true;
        einstellungen.Speicherintervall = 1;
        const QStringList vorher = QDir(daten()).entryList(QDir::Files);
        QFile datei(daten() + QStringLiteral("gekuerzt.dat"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        datei.close();
        meldungstest::starten({1});
        Notenbuch *f = oeffnen(QStringLiteral("gekuerzt.dat"));
        QVERIFY(f->beschaedigt());
        f->geaendertmelden();
        for (int tick = 0; tick < 3; ++tick)
            f->Notenbuch_autosp_Timer();
        QVERIFY(f->geaendert);
        QCOMPARE(QDir(daten()).entryList(QDir::Files), vorher);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), inhalt);
    }
};

QTEST_MAIN(TstNotenbucheingabe)
#include "tst_notenbucheingabe.moc"
