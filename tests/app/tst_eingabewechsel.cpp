// Work in flight through the transitions of the book windows in the main
// window, under a real window manager: a grade typed half way counts as soon
// as another book is brought to the front and this one back, an autosave in
// between or not, and every move of the cursor starts a fresh entry, in both
// kinds of book. A sign typed without its grade and dropped again leaves the
// book changed when the sign had been saved. A heading or comment being
// edited lands on the cell its panel was opened on. Finishing "Notenbuch
// ändern" or "Korrekturbuch ändern" without a change leaves the book
// unchanged; a change marks it. Every command of a book window runs through
// its gate: a command that rebuilds the grid leaves that book in front with
// the keyboard, the next grade lands there; printouts, the transfer and the
// export see a grade begun as the book counts it; after an activation by a
// click and after a rebuild the cursor, the highlighted name and the status
// bar show one cell.
#include "app/hauptframe.h"
#include "core/bewertung.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "correction/anmelden.h"
#include "correction/kb_anlegen.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "gradebook/anmelden.h"
#include "gradebook/bearbeitungsfeld.h"
#include "gradebook/nb_popup.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchmenue.h"
#include "gradebook/schuelername.h"
#include "gradebook_setup/anmelden.h"
#include "gradebook_setup/nb_selbstanlegen.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "printing/druckerziel.h"
#include "tests/hilfen/beimdialog.h"
#include "tests/hilfen/geduld.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/pdfdialog.h"
#include "tests/hilfen/pdfwoerter.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testkatalog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString klassenbuch = QStringLiteral("7a-Mathematik.dat");
const QString korrekturbuch = QStringLiteral("7a-Mathematik.k00");
const QString kursbuch = QStringLiteral("Q11ph1-Physik.dat");

// The ways a teacher brings a book window to the front.
const QString strgTab = QStringLiteral("Strg+Tab");
const QString klick = QStringLiteral("Klick");

// One key as the keyboard sends it: to the control that has the focus.
void taste(Qt::Key k, Qt::KeyboardModifiers umschalt = Qt::NoModifier)
{
    QWidget *fokus = QApplication::focusWidget();
    QVERIFY2(fokus, "kein Steuerelement hat die Tastatur");
    QTest::keyClick(fokus, k, umschalt);
}

void tippen(const QString &text)
{
    for (const QChar z : text) {
        QWidget *fokus = QApplication::focusWidget();
        QVERIFY2(fokus, "kein Steuerelement hat die Tastatur");
        QTest::keyClick(fokus, z.toLatin1());
    }
}

QStringList meldungstexte()
{
    QStringList texte;
    for (const Meldung &m : meldungstest::protokoll())
        texte << m.text;
    return texte;
}

// The rows whose name (column 1) is highlighted.
QList<int> markiertezeilen(const FlexGrid *gitter, int ersteZeile)
{
    QList<int> zeilen;
    for (int r = ersteZeile; r < gitter->Rows(); ++r)
        if (gitter->CellBackColor(r, 1) == gitter->BackColorSel())
            zeilen << r;
    return zeilen;
}

// The words printed on page 1 on the line of the word zeile.
QList<Pdfwort> zeilenwoerter(const QList<Pdfwort> &woerter, const QString &zeile)
{
    const Pdfwort z = pdfwort(woerter, 1, zeile);
    QList<Pdfwort> liste;
    for (const Pdfwort &w : woerter)
        if (z.x >= 0 && w.seite == 1 && std::abs((w.y + w.y2) - (z.y + z.y2)) < 0.4)
            liste << w;
    return liste;
}

// The text printed on the line of the word zeile and in the column of the
// heading spalte (by the middle of their words), "" when there is none.
QString gedruckt(const QList<Pdfwort> &woerter, const QString &zeile, const QString &spalte)
{
    const Pdfwort s = pdfwort(woerter, 1, spalte);
    for (const Pdfwort &w : zeilenwoerter(woerter, zeile))
        if (s.x >= 0 && std::abs((w.x + w.x2) - (s.x + s.x2)) < 0.6)
            return w.text;
    return {};
}

QString ueberschreiben() { return QStringLiteral("Note überschreiben?"); }
QString notenbuchfrage() { return QStringLiteral("Notenbuch\r\n7a (Mathematik)\r\njetzt speichern?"); }
QString korrekturbuchfrage() { return QStringLiteral("Korrekturbuch\r\n7a (Mathematik)\r\njetzt speichern ?"); }

} // namespace

class TstEingabewechsel : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Hauptframe> haupt;
    Testkatalog katalog;
    Pdfdialog pdf;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }
    QString pfad(const QString &datei) const { return daten() + datei; }

    Notenbuch *notenbuchoeffnen(const QString &datei = klassenbuch)
    {
        haupt->Tag = pfad(datei);
        return Notenbuch::erzeugen();
    }
    // A correction book of the class book, the first pupil's entries as given.
    Korrekturbuch *korrekturbuchoeffnen(int art, std::initializer_list<const char *> ersteZeile = {})
    {
        Korrekturbuchdaten kb = korrekturbuchbauen(art, 2, 3);
        kb.fensterbreite = 7000;
        kb.fensterhoehe = 4000;
        kb.datum = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        // The computed columns weigh 0, as the creation dialog writes them.
        kb.aufbau.gewicht[size_t(kb.aufbau.spaltenzahl - 2)] = 0;
        kb.aufbau.gewicht[size_t(kb.aufbau.spaltenzahl - 1)] = 0;
        eintraegesetzen(kb, 0, ersteZeile);
        for (int z = 0; z < kb.schuelerzahl; ++z)
            summeberechnen(kb, z);
        if (korrekturbuchspeichern(kb, false, pfad(korrekturbuch)) != 0)
            return nullptr;
        haupt->Tag = pfad(korrekturbuch);
        return Korrekturbuch::erzeugen();
    }

    // Brings fenster to the front as the teacher does: with Ctrl+Tab, or with
    // a click on its title bar (the windows side by side). True when it is in front.
    [[nodiscard]] bool nachvorn(Buchfenster *fenster, const QString &weg)
    {
        if (weg == strgTab) {
            taste(Qt::Key_Tab, Qt::ControlModifier);
        } else {
            QMdiSubWindow *rahmen = fenster->rahmen();
            QStyleOptionTitleBar option;
            option.initFrom(rahmen);
            const int leiste = rahmen->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, rahmen);
            QTest::mouseClick(rahmen, Qt::LeftButton, Qt::NoModifier, QPoint(rahmen->width() / 3, leiste / 2));
        }
        return haupt->bereich->activeSubWindow() == fenster->rahmen();
    }

    // One tick of the window's own autosave timer; true once it has written the file.
    static bool speichertick(Buchfenster *f, const QString &datei)
    {
        QFile::remove(datei);
        f->autosp->start(0);
        const bool geschrieben = QTest::qWaitFor([&datei] { return QFile::exists(datei); });
        f->autosp->stop();
        return geschrieben;
    }
    static void aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The windows side by side, fenster brought to the front by a click on
    // its title bar; true when it is in front.
    [[nodiscard]] bool vorn(Buchfenster *fenster)
    {
        haupt->bereich->tileSubWindows();
        return nachvorn(fenster, klick);
    }

    // The keyboard back in the main window after a dialog: the window manager
    // activates it again in its own time.
    [[nodiscard]] bool hauptfensteraktiv() { return QTest::qWaitForWindowActive(haupt.get(), geduld()); }

    // A grade typed with real keys into the first empty cell of the current
    // column, from the cursor down: "4" and Enter in a class book, "12" in a
    // course book. The grid's row it went to, 0 when the column has no empty
    // cell below the cursor.
    static int noteeintippen(Notenbuch *f)
    {
        FlexGrid *nf = f->nf;
        while (nf->TextMatrix(nf->Row(), nf->Col()) != u"  " && nf->Row() < nf->Rows() - 1)
            taste(Qt::Key_Down);
        if (nf->TextMatrix(nf->Row(), nf->Col()) != u"  ")
            return 0;
        const int r = nf->Row();
        tippen(f->buch.kurs ? QStringLiteral("12") : QStringLiteral("4\r"));
        return r;
    }

    // The dialogs of the pupil and book commands, answered as a teacher does.
    static void dialogbeantworten(QWidget *d, const QString &name)
    {
        if (auto *s = qobject_cast<Schuelername *>(d)) {
            s->Text1->setText(name);
            QTest::mouseClick(s->Ok, Qt::LeftButton);
        } else if (auto *a = qobject_cast<NB_Selbstanlegen *>(d)) {
            a->Text3->setFocus();
            a->Text3->selectAll();
            QTest::keyClicks(a->Text3, QStringLiteral("Herr Maier"));
            QTest::mouseClick(a->Ok, Qt::LeftButton);
        } else {
            d->close();
        }
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        for (const QString &datei :
             {klassenbuch, QStringLiteral("7a-Mathematik.ueb"), kursbuch, QStringLiteral("Q11ph1-Physik.ueb")}) {
            QVERIFY(QFile::copy(QStringLiteral(KESTRO_FIXTURES "/buchdateien/") + datei, pfad(datei)));
            QFile(pfad(datei)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.NBuchSchriftgr = 8;
        einstellungen.NBNachkommastellen = 2;
        teststileSetzen();
        standarddrucker = QStringLiteral("Laser");
        notenbuchanmelden();
        notenbuchaufbauanmelden();
        korrekturbuchanmelden();
        druckerkatalogsetzen(&katalog);
        pdf.datei = ordner->filePath(QStringLiteral("druck.pdf"));
        druckerdialogsetzen(&pdf);
        Printer().setDeviceName(QStringLiteral("Laser"));
        Hauptframe::programmende = [](int) {};
        meldungstest::starten({});
        klangtest::starten();
        haupt = std::make_unique<Hauptframe>();
        haupt->resize(1000, 700);
        haupt->show();
        haupt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(haupt.get()));
    }
    void cleanup()
    {
        aufraeumen();
        if (haupt)
            qDeleteAll(haupt->bereich->subWindowList());
        haupt.reset();
        aufraeumen();
        meldungstest::beenden();
        druckerdialogsetzen(nullptr);
        ordner.reset();
    }

    // The grade book in front, "3" typed into the empty written cell of the
    // second pupil: the grade waits for its second key. The correction book
    // is brought to the front and the grade book back. The grade counts: the
    // record, the cell and the averages hold "3 ", the book is changed even
    // when an autosave wrote it before the switch, the cursor stands on the
    // first grade and a key there asks before it overwrites "2 ". Closing
    // with "Ja" writes the "3 " into the file.
    void angefangeneNoteZaehlt_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("autospeichern");
        QTest::newRow("Strg+Tab") << strgTab << false;
        QTest::newRow("Klick") << klick << false;
        QTest::newRow("Strg+Tab nach dem Autospeichern") << strgTab << true;
        QTest::newRow("Klick nach dem Autospeichern") << klick << true;
    }
    void angefangeneNoteZaehlt()
    {
        QFETCH(QString, weg);
        QFETCH(bool, autospeichern);
        einstellungen.Autospeichern = autospeichern;
        einstellungen.Speicherintervall = 1;
        QPointer<Notenbuch> nb = notenbuchoeffnen();
        Korrekturbuch *kb = korrekturbuchoeffnen(korrekturart::Punkte);
        QVERIFY(nb && kb);
        if (weg == klick)
            haupt->bereich->tileSubWindows();
        QVERIFY(nachvorn(nb, weg));
        QCOMPARE(QApplication::focusWidget(), nb->nf);
        QCOMPARE(nb->nf->TextMatrix(1, 6), QStringLiteral("2 "));
        QCOMPARE(nb->nf->TextMatrix(2, 6), QStringLiteral("  "));

        taste(Qt::Key_Down);
        tippen(QStringLiteral("3"));
        QCOMPARE(nb->nf->TextMatrix(2, 6), QStringLiteral("3"));
        if (autospeichern) {
            QVERIFY(speichertick(nb, pfad(klassenbuch)));
            QVERIFY(!nb->geaendert);
        }

        QVERIFY(nachvorn(kb, weg));
        QVERIFY(nachvorn(nb, weg));
        QCOMPARE(nb->nf->Row(), 1);
        QCOMPARE(nb->nf->Col(), 6);
        QCOMPARE(QString(nb->buch.schueler[1].zellen[0].note), QStringLiteral("3 "));
        QCOMPARE(nb->nf->TextMatrix(2, 6), QStringLiteral("3 "));
        QCOMPARE(nb->nf->TextMatrix(2, 2), QStringLiteral("3,00"));
        QVERIFY(nb->geaendert);

        meldungstest::starten({antwort::Abbrechen, antwort::Ja});
        tippen(QStringLiteral("5"));
        QCOMPARE(nb->nf->TextMatrix(1, 6), QStringLiteral("2 "));
        QVERIFY(nb->rahmen()->close());
        aufraeumen();
        QVERIFY(nb.isNull());
        QCOMPARE(meldungstexte(), (QStringList{ueberschreiben(), notenbuchfrage()}));
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, pfad(klassenbuch), daten()));
        QCOMPARE(QString(gelesen.schueler[0].zellen[0].note), QStringLiteral("2 "));
        QCOMPARE(QString(gelesen.schueler[1].zellen[0].note), QStringLiteral("3 "));
    }

    // A correction book in front, a key typed that waits for its next one.
    // After the grade book has been in front, the cursor stands on the first
    // pupil's first task and the next key starts a new entry there instead
    // of extending the one begun elsewhere.
    void korrekturbuchBeginntNeu_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("begonnen");
        QTest::addColumn<QString>("neu");
        QTest::newRow("Punkte, Strg+Tab") << strgTab << int(korrekturart::Punkte) << "1" << "5";
        QTest::newRow("Punkte, Klick") << klick << int(korrekturart::Punkte) << "1" << "5";
        QTest::newRow("Noten, Strg+Tab") << strgTab << int(korrekturart::Noten) << "3" << "4";
        QTest::newRow("Noten, Klick") << klick << int(korrekturart::Noten) << "3" << "4";
    }
    void korrekturbuchBeginntNeu()
    {
        QFETCH(QString, weg);
        QFETCH(int, art);
        QFETCH(QString, begonnen);
        QFETCH(QString, neu);
        Notenbuch *nb = notenbuchoeffnen();
        Korrekturbuch *kb = korrekturbuchoeffnen(art, {art == korrekturart::Punkte ? "7" : "2"});
        QVERIFY(nb && kb);
        if (weg == klick)
            haupt->bereich->tileSubWindows();
        QVERIFY(nachvorn(nb, weg));
        QVERIFY(nachvorn(kb, weg));
        QCOMPARE(QApplication::focusWidget(), kb->kf);
        taste(Qt::Key_Down);
        taste(Qt::Key_Right);
        QCOMPARE(kb->kf->Row(), 4);
        QCOMPARE(kb->kf->Col(), 3);
        tippen(begonnen);
        QCOMPARE(kb->kf->TextMatrix(4, 3), begonnen);

        QVERIFY(nachvorn(nb, weg));
        QVERIFY(nachvorn(kb, weg));
        QCOMPARE(kb->kf->Row(), 3);
        QCOMPARE(kb->kf->Col(), 2);
        meldungstest::starten({antwort::Ok}); // a refusal, had the key extended the old text
        tippen(neu);
        QCOMPARE(meldungstexte(), QStringList());
        QCOMPARE(kb->kf->TextMatrix(3, 2), neu);
        QCOMPARE(kb->buch.zeilen[0].eintraege[1], neu);
        QCOMPARE(kb->buch.zeilen[1].eintraege[2], begonnen);
    }

    // A sign typed alone into a grades book reaches the file with an
    // autosave. Dropped when its cell is left (by the arrow key, by another
    // book in front, by closing), the book counts as changed again: the
    // close asks and "Ja" writes the cell empty.
    void einzelnesVorzeichenNachDemAutospeichern_data()
    {
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("verlassen");
        QTest::newRow("- und Pfeiltaste") << "-" << "Pfeil";
        QTest::newRow("+ und Pfeiltaste") << "+" << "Pfeil";
        QTest::newRow("- und anderes Buch vorn") << "-" << "Wechsel";
        QTest::newRow("+ und Schließen") << "+" << "Schließen";
    }
    void einzelnesVorzeichenNachDemAutospeichern()
    {
        QFETCH(QString, zeichen);
        QFETCH(QString, verlassen);
        einstellungen.Autospeichern = true;
        einstellungen.Speicherintervall = 1;
        Notenbuch *nb = notenbuchoeffnen();
        QPointer<Korrekturbuch> kb = korrekturbuchoeffnen(korrekturart::Noten);
        QVERIFY(nb && kb);
        QCOMPARE(haupt->bereich->activeSubWindow(), kb->rahmen());
        QCOMPARE(QApplication::focusWidget(), kb->kf);
        tippen(zeichen);
        QCOMPARE(kb->buch.zeilen[0].eintraege[1], zeichen);
        QVERIFY(speichertick(kb, pfad(korrekturbuch)));
        Korrekturbuchdaten gelesen;
        QVERIFY(korrekturbuchladen(gelesen, pfad(korrekturbuch)));
        QCOMPARE(gelesen.zeilen[0].eintraege[1], zeichen);
        QVERIFY(!kb->geaendert);

        meldungstest::starten({antwort::Ja});
        if (verlassen == u"Pfeil") {
            taste(Qt::Key_Down);
        } else if (verlassen == u"Wechsel") {
            QVERIFY(nachvorn(nb, strgTab));
            QVERIFY(nachvorn(kb, strgTab));
        }
        if (verlassen != u"Schließen") {
            QCOMPARE(kb->kf->TextMatrix(3, 2), QString());
            QCOMPARE(kb->buch.zeilen[0].eintraege[1], QString());
            QVERIFY(kb->geaendert);
        }
        QVERIFY(kb->rahmen()->close());
        aufraeumen();
        QVERIFY(kb.isNull());
        QCOMPARE(meldungstexte(), QStringList{korrekturbuchfrage()});
        gelesen = {};
        QVERIFY(korrekturbuchladen(gelesen, pfad(korrekturbuch)));
        QCOMPARE(gelesen.zeilen[0].eintraege[1], QString());
    }

    // The edit panel open on a heading or a comment of the second column,
    // the second pupil: another book comes to the front and this one
    // back, which takes the grid's cursor to the first grade. "Fertig" still
    // writes the text where the panel was opened.
    void bearbeitungsfeldBleibtBeiSeinerZelle_data()
    {
        QTest::addColumn<int>("eintrag"); // the context menu's item
        QTest::addColumn<QString>("weg");
        QTest::newRow("Überschrift, Klick") << 0 << klick;
        QTest::newRow("Überschrift, Strg+Tab") << 0 << strgTab;
        QTest::newRow("Spaltenkommentar, Klick") << 1 << klick;
        QTest::newRow("Notenkommentar, Klick") << 3 << klick;
    }
    void bearbeitungsfeldBleibtBeiSeinerZelle()
    {
        QFETCH(int, eintrag);
        QFETCH(QString, weg);
        Notenbuch *nb = notenbuchoeffnen();
        Korrekturbuch *kb = korrekturbuchoeffnen(korrekturart::Punkte);
        QVERIFY(nb && kb);
        if (weg == klick)
            haupt->bereich->tileSubWindows();
        QVERIFY(nachvorn(nb, weg));
        QVERIFY(nb->buch.aufbau.spaltenzahl >= 2);
        QVERIFY(nb->buch.schuelerzahl >= 2);
        const Notenbuchdaten vorher = nb->buch;
        QCOMPARE(vorher.aufbau.spalten[1].kommentar, QString());
        QCOMPARE(vorher.schueler[1].zellen[1].kommentar, QString());
        taste(Qt::Key_Down);
        taste(Qt::Key_Right);
        QCOMPARE(nb->nf->Row(), 2);
        QCOMPARE(nb->nf->Col(), 7);
        nb->Menueleiste->NB_popup->popeintrag[size_t(eintrag)]->trigger();
        QVERIFY(!nb->Frame1->isHidden());
        QWidget *feld = eintrag == 0 ? static_cast<QWidget *>(nb->Frame1->text1) : static_cast<QWidget *>(nb->Frame1->Text2);
        QCOMPARE(QApplication::focusWidget(), feld);
        QTest::keyClicks(feld, QStringLiteral("Referat"));

        QVERIFY(nachvorn(kb, weg));
        QVERIFY(nachvorn(nb, weg));
        QVERIFY(!nb->Frame1->isHidden());
        QTest::mouseClick(nb->Frame1->Ok, Qt::LeftButton);
        QVERIFY(nb->Frame1->isHidden());

        Notenbuchdaten erwartet = vorher;
        if (eintrag == 0)
            erwartet.aufbau.spalten[1].ueberschrift = QStringLiteral("Referat");
        else if (eintrag == 1)
            erwartet.aufbau.spalten[1].kommentar = QStringLiteral("Referat");
        else
            erwartet.schueler[1].zellen[1].kommentar = QStringLiteral("Referat");
        QVERIFY(notenbuchgleich(nb->buch, erwartet));
        QVERIFY(nb->geaendert);
        for (int c = 6; c < 6 + nb->buch.aufbau.spaltenzahl; ++c)
            QCOMPARE(nb->nf->TextMatrix(0, c), nb->buch.aufbau.spalten[size_t(c - 6)].ueberschrift);
    }

    // Three books open: the class book, its correction book and a course
    // book. A command that rebuilds one book's grid (a pupil added, deleted
    // or renamed, the book's data changed; a correction book's pupil
    // renamed): afterwards that book is the active one, its grid has the
    // keyboard and the next entry typed with real keys lands in it, while
    // the other books keep what they hold.
    void schrittBehaeltBuchUndTastatur_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("buch");
        QTest::addColumn<QString>("name"); // typed into the pupil-name dialog
        QTest::newRow("Schüler hinzufügen, Kursbuch") << "NB_SHinzu" << "Kurs" << "Neumann, Nora";
        QTest::newRow("Schüler hinzufügen, Klassenbuch") << "NB_SHinzu" << "Klasse" << "Neumann, Nora";
        QTest::newRow("Schüler löschen") << "NB_SLöschen" << "Klasse" << "";
        QTest::newRow("Namen ändern") << "NB_Namenändern" << "Kurs" << "Abel, Anton";
        QTest::newRow("Notenbuch ändern") << "NB_Klassendaten" << "Kurs" << "";
        QTest::newRow("Korrekturbuch, Namen ändern") << "KB_namen_aendern" << "Korrektur" << "Abel, Anton";
    }
    void schrittBehaeltBuchUndTastatur()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, buch);
        QFETCH(QString, name);
        Notenbuch *nb = notenbuchoeffnen();
        Korrekturbuch *kb = korrekturbuchoeffnen(korrekturart::Punkte);
        Notenbuch *kurs = notenbuchoeffnen(kursbuch);
        QVERIFY(nb && kb && kurs);
        Buchfenster *fenster = kb;
        if (buch != u"Korrektur")
            fenster = buch == u"Kurs" ? kurs : nb;
        QVERIFY(vorn(fenster));
        QCOMPARE(QApplication::focusWidget(), fenster->focusProxy());

        bool dialog = false;
        if (befehl == u"NB_SLöschen") {
            meldungstest::starten({antwort::Ja});
        } else {
            beimDialog([&](QWidget *d) {
                dialog = true;
                dialogbeantworten(d, name);
            });
        }
        auto *aktion = fenster->menueleiste()->findChild<QAction *>(befehl);
        QVERIFY(aktion);
        aktion->trigger();
        QCOMPARE(dialog, befehl != u"NB_SLöschen");
        QVERIFY(fenster->geaendert);
        QVERIFY(hauptfensteraktiv());

        QCOMPARE(haupt->bereich->activeSubWindow(), fenster->rahmen());
        QCOMPARE(QApplication::focusWidget(), fenster->focusProxy());
        const Notenbuchdaten nbvorher = nb->buch;
        const Notenbuchdaten kursvorher = kurs->buch;
        const Korrekturbuchdaten kbvorher = kb->buch;
        if (fenster == kb) {
            const int r = kb->kf->Row();
            const int c = kb->kf->Col();
            QCOMPARE(kb->buch.zeilen[size_t(r - 3)].eintraege[size_t(c - 1)], QString());
            tippen(QStringLiteral("5"));
            QCOMPARE(kb->kf->TextMatrix(r, c), QStringLiteral("5"));
            QCOMPARE(kb->buch.zeilen[size_t(r - 3)].eintraege[size_t(c - 1)], QStringLiteral("5"));
        } else {
            auto *ziel = static_cast<Notenbuch *>(fenster);
            const int spalte = ziel->nf->Col() - 6;
            const int r = noteeintippen(ziel);
            QVERIFY(r > 0);
            const QString note = ziel->buch.kurs ? QStringLiteral("12") : QStringLiteral("4 ");
            QCOMPARE(QString(ziel->buch.schueler[size_t(r - 1)].zellen[size_t(spalte)].note), note);
            QCOMPARE(ziel->nf->TextMatrix(r, spalte + 6), note);
        }
        QCOMPARE(haupt->bereich->activeSubWindow(), fenster->rahmen());
        if (fenster != nb)
            QVERIFY(notenbuchgleich(nb->buch, nbvorher));
        if (fenster != kurs)
            QVERIFY(notenbuchgleich(kurs->buch, kursvorher));
        if (fenster != kb)
            QVERIFY(korrekturbuchgleich(kb->buch, kbvorher));
    }

    // With the name highlight on: the cursor two rows down, another book
    // brought to the front and this one back by a click on its title bar, or
    // the grid rebuilt by a command. Afterwards the cursor, the highlighted
    // name and the status bar's pupil (and, in a grade book, its column)
    // are those of one and the same cell.
    void eineZelleNachAktivierungUndNeuaufbau_data()
    {
        QTest::addColumn<bool>("notenbuch");
        QTest::addColumn<QString>("weg");
        QTest::newRow("Notenbuch, Klick") << true << "Klick";
        QTest::newRow("Korrekturbuch, Klick") << false << "Klick";
        QTest::newRow("Notenbuch, Schüler hinzufügen") << true << "NB_SHinzu";
        QTest::newRow("Korrekturbuch, Namen ändern") << false << "KB_namen_aendern";
    }
    void eineZelleNachAktivierungUndNeuaufbau()
    {
        QFETCH(bool, notenbuch);
        QFETCH(QString, weg);
        einstellungen.NBZeilemarkieren = 1;
        Notenbuch *nb = notenbuchoeffnen();
        Korrekturbuch *kb = korrekturbuchoeffnen(korrekturart::Punkte);
        QVERIFY(nb && kb);
        haupt->bereich->tileSubWindows();
        Buchfenster *fenster = notenbuch ? static_cast<Buchfenster *>(nb) : kb;
        auto *gitter = static_cast<FlexGrid *>(fenster->focusProxy());
        const int erste = notenbuch ? 1 : 3;
        QVERIFY(nachvorn(fenster, klick));
        taste(Qt::Key_Down);
        taste(Qt::Key_Down);
        QCOMPARE(gitter->Row(), erste + 2);
        QCOMPARE(markiertezeilen(gitter, erste), QList<int>{erste + 2});

        if (weg == klick) {
            QVERIFY(nachvorn(notenbuch ? static_cast<Buchfenster *>(kb) : nb, klick));
            QVERIFY(nachvorn(fenster, klick));
        } else {
            beimDialog([](QWidget *d) { dialogbeantworten(d, QStringLiteral("Neumann, Nora")); });
            fenster->menueleiste()->findChild<QAction *>(weg)->trigger();
            QVERIFY(hauptfensteraktiv());
        }
        QCOMPARE(QApplication::focusWidget(), gitter);
        const int r = gitter->Row();
        QCOMPARE(markiertezeilen(gitter, erste), QList<int>{r});
        if (notenbuch) {
            QCOMPARE(nb->Panel(3)->text(), nb->buch.schueler[size_t(r - 1)].name);
            QCOMPARE(nb->Panel(4)->text(), nb->buch.aufbau.spalten[size_t(nb->nf->Col() - 6)].ueberschrift);
        } else {
            QCOMPARE(kb->Panel(3)->text(), kb->buch.zeilen[size_t(r - 3)].name);
        }
    }

    // A grade begun ("4" waits for its second key) in the class book, or a
    // course grade begun ("1"), then a printout or the portal export; a sign
    // typed alone into a correction book, then its lists, the transfer into
    // the grade book or the portal export. What the command uses holds the
    // grade as the book counts it once the cell is left: the printout shows
    // the 4 (and the course's oral average), the export sends it; the sign
    // is in nothing the correction book hands on.
    void befehlSiehtAngefangeneNote_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Notenbild mit Berechnung") << "NB_NmBDruck";
        QTest::newRow("Notenbild ohne Berechnung") << "NB_NoBDruck";
        QTest::newRow("Abgabeliste") << "NB_ABLDruck";
        QTest::newRow("Notenexport") << "NB_Infoportalexport";
        QTest::newRow("Korrekturbuch, Listen drucken") << "kblisten";
        QTest::newRow("Korrekturbuch, Notenübertrag") << "KB_uebertrag";
        QTest::newRow("Korrekturbuch, Export") << "KB_Infoportalexport";
    }
    void befehlSiehtAngefangeneNote()
    {
        QFETCH(QString, befehl);
        einstellungen.Druckvorschau = 0;
        QFile::remove(pdf.datei);
        // Headings and names the printout shows as single words; the
        // second pupil without grades, the course's first column oral.
        for (const QString &datei : {klassenbuch, kursbuch}) {
            Notenbuchdaten b;
            QVERIFY(notenbuchladen(b, pfad(datei), daten()));
            b.aufbau.spalten[0].ueberschrift = QStringLiteral("Probe");
            b.schueler[1].name = QStringLiteral("Bach");
            for (Notenzelle &z : b.schueler[1].zellen)
                z.note = QStringLiteral("  ");
            if (b.kurs) {
                b.kursart = QStringLiteral("Kurs");
                b.aufbau.spalten[0].art = spaltenart::Muendlich;
            }
            QCOMPARE(notenbuchspeichern(b, true, daten()), Speicherergebnis::Gespeichert);
        }
        // The lists and the export hand on what they see.
        Korrekturbuchdaten gesehen;
        Notenbuchdaten exportiert;
        dienste().KB_Druck = [&] { gesehen = kbuebergabe; };
        dienste().NB_Export = [&](QWidget *, Notenbuchdaten &n, Korrekturbuchdaten &k) {
            exportiert = n;
            gesehen = k;
            return QList<int>();
        };
        Notenbuch *nb = notenbuchoeffnen();
        Korrekturbuch *kb = korrekturbuchoeffnen(korrekturart::Noten, {"2"});
        Notenbuch *kurs = notenbuchoeffnen(kursbuch);
        QVERIFY(nb && kb && kurs);
        // The exam's pupils are the class book's.
        for (int z = 0; z < kb->buch.schuelerzahl; ++z)
            kb->buch.zeilen[size_t(z)].schluessel = QString::number(nb->buch.schueler[size_t(z)].schluessel);

        if (befehl.startsWith(u"KB") || befehl == u"kblisten") {
            QVERIFY(vorn(kb));
            // The first pupil's second task: "-" alone.
            taste(Qt::Key_Right);
            QCOMPARE(kb->kf->Col(), 3);
            tippen(QStringLiteral("-"));
            QCOMPARE(kb->buch.zeilen[0].eintraege[2], QStringLiteral("-"));
            if (befehl == u"KB_uebertrag") {
                meldungstest::starten({antwort::Ja});
                std::function<void()> waehlen = [&] {
                    if (kb->Frame1->isVisible())
                        kb->Option1[1]->click();
                    else
                        QTimer::singleShot(10, this, waehlen);
                };
                QTimer::singleShot(0, this, waehlen);
            }
            kb->Menueleiste->findChild<QAction *>(befehl)->trigger();
            if (befehl == u"KB_uebertrag") {
                gesehen = kb->buch;
                // The first pupil's result reached the grade book's second column.
                QCOMPARE(nb->buch.schueler[0].zellen[1].note.trimmed(),
                         kb->buch.zeilen[0].eintraege[size_t(kb->buch.aufbau.spaltenzahl - 1)].trimmed());
            }
            QCOMPARE(gesehen.zeilen[0].eintraege[1], QStringLiteral("2"));
            QCOMPARE(gesehen.zeilen[0].eintraege[2], QString());
            QCOMPARE(kb->kf->TextMatrix(3, 3), QString());
            return;
        }

        Notenbuch *f = befehl == u"NB_ABLDruck" ? kurs : nb;
        QVERIFY(vorn(f));
        // The second pupil ("Bach"), the first column: empty in both books.
        taste(Qt::Key_Down);
        QCOMPARE(f->nf->Row(), 2);
        QCOMPARE(f->nf->TextMatrix(2, 6), QStringLiteral("  "));
        tippen(f->buch.kurs ? QStringLiteral("1") : QStringLiteral("4"));
        f->Menueleiste->findChild<QAction *>(befehl)->trigger();
        const QString note = f->buch.kurs ? QStringLiteral("1 ") : QStringLiteral("4 ");
        QCOMPARE(QString(f->buch.schueler[1].zellen[0].note), note);
        if (befehl == u"NB_Infoportalexport") {
            QCOMPARE(QString(exportiert.schueler[1].zellen[0].note), note);
            return;
        }
        QVERIFY(QFile::exists(pdf.datei));
        const QList<Pdfwort> woerter = pdfwoerter(pdf.datei);
        if (befehl == u"NB_ABLDruck") {
            // The oral average of the one grade, as the grid shows it.
            const QString schnitt = f->nf->TextMatrix(2, 3);
            QVERIFY(!schnitt.isEmpty());
            QStringList zeile;
            for (const Pdfwort &w : zeilenwoerter(woerter, QStringLiteral("Bach")))
                zeile << w.text;
            QVERIFY2(zeile.contains(schnitt), qPrintable(zeile.join(u' ')));
        } else {
            QCOMPARE(gedruckt(woerter, QStringLiteral("Bach"), QStringLiteral("Probe")), QStringLiteral("4"));
        }
    }

    // Every command of both kinds of book, in the menu bar and the grid's
    // context menu, runs through the window's gate (the window list's
    // entries through their menu's signal; the correction book's pupil items
    // and new-book items that stay disabled have no command).
    void jederBefehlImSchritt()
    {
        Notenbuch *nb = notenbuchoeffnen();
        Korrekturbuch *kb = korrekturbuchoeffnen(korrekturart::Punkte);
        QVERIFY(nb && kb);
        const QStringList ohneBefehl{"KB_NB_af", "KB_NB_aab", "KB_S_Hinzu", "KB_loeschen"};
        QStringList ohne;
        for (QObject *leiste : {nb->menueleiste(), kb->menueleiste()})
            for (const QAction *a : leiste->findChildren<QAction *>())
                if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty()
                    && !a->objectName().endsWith(QStringLiteral("_Datei_NB")) && !ohneBefehl.contains(a->objectName())
                    && !Buchfenster::befehlimschritt(a))
                    ohne << a->objectName();
        QVERIFY2(ohne.isEmpty(), qPrintable(ohne.join(u' ')));
    }

    // "Notenbuch ändern (Vorsicht!)" and "Korrekturbuch ändern (Vorsicht!)"
    // finished with the dialog's button: the book counts as changed exactly
    // when what it would save differs.
    void aendernNurMitAenderung_data()
    {
        QTest::addColumn<bool>("notenbuch");
        QTest::addColumn<QString>("eingabe"); // typed over the field; "" leaves it
        QTest::newRow("Notenbuch unverändert") << true << "";
        QTest::newRow("Notenbuch, neuer Klassleiter") << true << "Herr Maier";
        QTest::newRow("Korrekturbuch unverändert") << false << "";
        QTest::newRow("Korrekturbuch, neuer Titel") << false << "2. Schulaufgabe";
    }
    void aendernNurMitAenderung()
    {
        QFETCH(bool, notenbuch);
        QFETCH(QString, eingabe);
        Notenbuch *nb = notenbuchoeffnen();
        Korrekturbuch *kb = korrekturbuchoeffnen(korrekturart::Punkte, {"7", "5"});
        QVERIFY(nb && kb);
        Buchfenster *fenster = notenbuch ? static_cast<Buchfenster *>(nb) : kb;
        if (haupt->bereich->activeSubWindow() != fenster->rahmen())
            QVERIFY(nachvorn(fenster, strgTab));
        QVERIFY(!fenster->geaendert);
        const Notenbuchdaten nbvorher = nb->buch;
        const Korrekturbuchdaten kbvorher = kb->buch;

        bool gezeigt = false;
        beimDialog([&](QWidget *d) {
            gezeigt = true;
            QLineEdit *feld = nullptr;
            QPushButton *fertig = nullptr;
            if (auto *s = qobject_cast<NB_Selbstanlegen *>(d)) {
                feld = s->Text3;
                fertig = s->Ok;
            } else if (auto *a = qobject_cast<KB_Anlegen *>(d)) {
                feld = a->text1[0];
                fertig = a->Ok;
            }
            if (!feld || !fertig) {
                d->close();
                return;
            }
            if (!eingabe.isEmpty()) {
                feld->setFocus();
                feld->selectAll();
                QTest::keyClicks(feld, eingabe);
            }
            QTest::mouseClick(fertig, Qt::LeftButton);
        });
        if (notenbuch)
            nb->Menueleiste->NB_Klassendaten->trigger();
        else
            kb->Menueleiste->KB_aendern->trigger();
        QVERIFY(gezeigt);
        QCOMPARE(meldungstexte(), QStringList());
        QCOMPARE(fenster->geaendert, !eingabe.isEmpty());
        if (notenbuch)
            QCOMPARE(nb->buch.klassleiter, eingabe.isEmpty() ? nbvorher.klassleiter : eingabe);
        else
            QCOMPARE(kb->buch.arbeit, eingabe.isEmpty() ? kbvorher.arbeit : eingabe);
    }
};

QTEST_MAIN(TstEingabewechsel)
#include "tst_eingabewechsel.moc"
