// The correction window's menu commands: which dialog each reaches and with
// what, renaming, the portal marks, the calculator, the grade transfer into
// the grade book on every path, and grades from another correction book.
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "core/tagcodes.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "gradebook/anmelden.h"
#include "gradebook/notenbuch.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/hilfen/testrahmen.h"

#include <QAction>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QListWidget>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The first line of every message shown since the script started.
QStringList meldungen()
{
    // Keeps only the part of each logged message before its first "\r\n", so tests compare
    // headlines and not the lines below them; a text without that break is kept whole.
    QStringList erste;
    for (const Meldung &m : meldungstest::protokoll())
        erste << m.text.section(QStringLiteral("\r\n"), 0, 0);
    return erste;
}

// The contrast ratio of two colours by their relative luminance (1 to 21).
double kontrast(const QColor &a, const QColor &b)
{
    const auto hell = [](const QColor &c) {
        // Turns one 0..1 colour channel into linear light: values up to 0.03928 are divided by
        // 12.92, larger ones go through the 2.4 power curve.
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // Weights the linear channels by 0.2126, 0.7152 and 0.0722, so pure white gives 1 and
        // black gives 0.
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double x = hell(a), y = hell(b);
    // Brighter over darker, each plus 0.05: white on black gives 1.05 / 0.05 = 21, and pure red
    // (luminance 0.2126) on white gives 1.05 / 0.2626, about 4.0.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The colour most pixels of bild have: what a text in it stands on.
QColor grundfarbe(const QImage &bild)
{
    // Counts every pixel by its exact RGB value; on large images this walks each pixel once.
    QHash<QRgb, int> anzahl;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ++anzahl[bild.pixel(x, y)];
    // On an empty image the loops do nothing and the colour is built from 0.
    QRgb haeufigste = 0;
    int meiste = 0;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (it.value() > meiste)
            meiste = it.value(), haeufigste = it.key();
    return QColor::fromRgb(haeufigste);
}

} // namespace

// Menu tests for the correction book window. Each test gets a fresh temporary program folder with
// a Daten subfolder. It writes grade book and correction book files there and opens them as MDI
// windows in the test frame. It replaces the dialog services in dienste() with lambdas that record
// or script what the real dialogs would do.
class TstKorrekturbuchmenue : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    // The test main window; its Tag carries the path or mode that the window factories and dialog
    // services read at the moment they are called.
    std::unique_ptr<Testrahmen> haupt;
    QStringList aufrufe; // service: main window's Tag at the call

    // The data folder with a trailing slash, so callers can append file names directly.
    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    // Pupils 5000 to 5002 in a points course with one task: results 13, none and 2;
    // the first one's result is already in the portal.
    static Korrekturbuchdaten korrektur(const QString &arbeit = QStringLiteral("1. Schulaufgabe"))
    {
        Korrekturbuchdaten kb = korrekturbuchbauen(1, 1, 3, true);
        kb.arbeit = arbeit;
        kb.bezeichnung = QStringLiteral("7a");
        // Row 1 (pupil 5001) is left without a result, so the transfer has a pupil with nothing to
        // copy.
        eintraegesetzen(kb, 0, {"13"});
        eintraegesetzen(kb, 2, {"2"});
        // Only the first pupil carries a portal mark; the transfer tests check that this mark
        // moves into the grade book with that pupil's grade.
        kb.zeilen[0].portalmarke = true;
        return kb;
    }
    // The grade book of the correction book, its rows in another order and
    // with a pupil the correction book does not have; "SA 1" holds grades,
    // "Ex 1" is empty.
    static Notenbuchdaten notenbuch()
    {
        // Rows are 5002, a new pupil, 5000 and 5001, so "SA 1" reads "4 |  |  |3 " through
        // spalte(); the transfer must match pupils by key, not by position.
        Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Mathematik"),
                                             {QStringLiteral("Schüler 03, Vorname"), QStringLiteral("Neu, Nina"),
                                              QStringLiteral("Schüler 01, Vorname"), QStringLiteral("Schüler 02, Vorname")},
                                             {QStringLiteral("4 "), QStringLiteral("  "), QStringLiteral("  "),
                                              QStringLiteral("3 ")});
        // Key 7 belongs to no pupil of korrektur(), so that row must stay empty after every
        // transfer.
        const qint32 schluessel[] = {5002, 7, 5000, 5001};
        for (int r = 0; r < 4; ++r)
            nb.schueler[size_t(r)].schluessel = schluessel[r];
        return nb;
    }
    QString notenbuchpfad() const { return daten() + QStringLiteral("7a-Mathematik.dat"); }
    void notenbuchablegen(const Notenbuchdaten &nb) const
    {
        QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
    }
    Notenbuch *notenbuchoeffnen(const QString &pfad = {})
    {
        // The grade book factory opens whatever path is in Tag; an empty argument means the
        // standard 7a-Mathematik.dat.
        haupt->Tag = pfad.isEmpty() ? notenbuchpfad() : pfad;
        // Gives null if the factory made no window or one of another type.
        return qobject_cast<Notenbuch *>(dienste().notenbuchErzeugen());
    }
    Korrekturbuch *korrekturoeffnen(const Korrekturbuchdaten &kb, int nummer = 0)
    {
        // The number is padded to two digits: 0 gives "7a-Mathematik.k00", 1 gives
        // "7a-Mathematik.k01".
        const QString pfad = daten() + QStringLiteral("7a-Mathematik.k%1").arg(nummer, 2, 10, QLatin1Char('0'));
        // A non-zero result from the save means no file was written, so the caller's QVERIFY fails
        // before any window opens.
        if (korrekturbuchspeichern(kb, false, pfad) != 0)
            return nullptr;
        haupt->Tag = pfad;
        return qobject_cast<Korrekturbuch *>(dienste().korrekturbuchErzeugen());
    }
    Notenbuch *offenesnotenbuch() const
    {
        // Looks the window up in the form list by kind and path; null once the grade book window
        // is closed.
        return qobject_cast<Notenbuch *>(formliste::finden(QStringLiteral("Notenbuch"), notenbuchpfad()));
    }
    // The grades of grade column spalte, row by row, as the window's record holds them.
    static QString spalte(const Notenbuch *nb, int spalte)
    {
        QStringList noten;
        // Walks the record, not the grid, so this shows what the transfer wrote into the data even
        // where the display differs.
        for (int r = 0; r < nb->buch.schuelerzahl; ++r)
            noten << nb->buch.schueler[size_t(r)].zellen[size_t(spalte)].note;
        return noten.join(u'|');
    }
    // Records the call of a dialog with the main window's Tag.
    std::function<void()> dienst(const QString &name)
    {
        // Captures the Tag when the service runs, not when the lambda is made; this lets befehle()
        // check the mode each command passed.
        return [this, name] { aufrufe << name + u':' + haupt->Tag; };
    }
    // Deletes objects that were handed to deleteLater, so closed windows and QPointers are really
    // gone before the next check.
    static void aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        // A new folder per test function, so no file written by one row can leak into the next.
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        // Clears global program state that a previous test may have left behind, before the
        // settings below are set again.
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.KBuchSchriftgr = 8;
        einstellungen.NBuchSchriftgr = 8;
        teststileSetzen();
        notenbuchanmelden();
        // Installs the correction book factory that korrekturoeffnen() relies on.
        dienste().korrekturbuchErzeugen = []() -> QWidget * { return Korrekturbuch::erzeugen(); };
        aufrufe.clear();
        // Starts the message log with no scripted answers; tests that expect questions restart it
        // with their own answer list.
        meldungstest::starten({});
        haupt = std::make_unique<Testrahmen>();
        haupt->setGeometry(50, 50, 1100, 800);
        haupt->show();
    }
    void cleanup()
    {
        // A test that failed during a transfer can leave this flag set; clearing it keeps the next
        // test from starting inside a transfer.
        uebertragaktiv = false;
        // Drops the unsaved-change flags of every open window, so the teardown below closes them
        // without a save question.
        for (QMdiSubWindow *f : haupt->bereich->subWindowList()) {
            if (auto *kb = qobject_cast<Korrekturbuch *>(f->widget()))
                kb->geaendert = false;
            if (auto *nb = qobject_cast<Notenbuch *>(f->widget()))
                nb->geaendert = false;
        }
        // Deferred deletes are flushed both before and after the frame goes away, so windows
        // deleted during teardown are also destroyed here.
        aufraeumen();
        haupt.reset();
        aufraeumen();
        meldungstest::beenden();
        programmordnerSetzen(QString());
        ordner.reset();
    }

    // Each command reaches its dialog, with the mode in the main window's Tag.
    void befehle_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QStringList>("erwartet");
        // Each row is the action's object name and the list of "service:Tag" entries it must
        // produce, in call order.
        QTest::newRow("selbst anlegen") << "KB_NB_selbst" << QStringList{"NB_Selbstanlegen:NK"};
        // The disk path is a chain: info, then the disk dialog, which sets Tag to VonDatentraeger,
        // then creation, which then receives "ND".
        QTest::newRow("von Datenträger") << "KB_NB_vdat"
                                         << QStringList{"NB_VonDisk_Info:", "NB_Vondisk:", "NB_Selbstanlegen:ND"};
        QTest::newRow("Notenbuch öffnen") << "KB_nboeffnen" << QStringList{"NB_Laden:L"};
        QTest::newRow("Export") << "KB_Infoportalexport" << QStringList{"NB_Export:"};
        QTest::newRow("Listen drucken") << "kblisten" << QStringList{"KB_Druck:"};
        QTest::newRow("Statistik") << "kbstatistik" << QStringList{"KB_statistikform:"};
        QTest::newRow("ändern") << "KB_aendern" << QStringList{"KB_Anlegen:AK"};
        QTest::newRow("neues Korrekturbuch") << "kb_neukb" << QStringList{"KB_Anlegen:NK"};
        // The Tag for loading an old book is the file's base name without folder or suffix.
        QTest::newRow("altes Korrekturbuch") << "kb_alteskb" << QStringList{"KB_Laden:7a-Mathematik"};
    }
    void befehle()
    {
        QFETCH(QString, eintrag);
        QFETCH(QStringList, erwartet);
        // A default printer is needed, or the print item stays disabled (see ohneDienste).
        standarddrucker = QStringLiteral("PDF");
        Dienste &d = dienste();
        d.NB_Selbstanlegen = dienst(QStringLiteral("NB_Selbstanlegen"));
        d.NB_VonDisk_Info = dienst(QStringLiteral("NB_VonDisk_Info"));
        d.NB_Vondisk = [this] {
            aufrufe << QStringLiteral("NB_Vondisk:") + haupt->Tag;
            haupt->Tag = tagcode::VonDatentraeger;
        };
        d.NB_Laden = dienst(QStringLiteral("NB_Laden"));
        // QCOMPARE can only return from a function returning void, so the checks run in an
        // immediately invoked lambda inside a service that must return a list.
        d.NB_Export = [this](QWidget *, Notenbuchdaten &nb, Korrekturbuchdaten &kb) {
            // The export sees this book and an empty grade book.
            [&] {
                QCOMPARE(kb.arbeit, QStringLiteral("1. Schulaufgabe"));
                QCOMPARE(nb.schuelerzahl, 0);
            }();
            aufrufe << QStringLiteral("NB_Export:");
            return QList<int>();
        };
        d.KB_Druck = [this] {
            // The print service reads the book from the global kbuebergabe, so the command has to
            // fill it before calling.
            QCOMPARE(kbuebergabe.arbeit, QStringLiteral("1. Schulaufgabe"));
            aufrufe << QStringLiteral("KB_Druck:");
        };
        d.KB_statistikform = dienst(QStringLiteral("KB_statistikform"));
        d.KB_Anlegen = dienst(QStringLiteral("KB_Anlegen"));
        d.KB_Laden = dienst(QStringLiteral("KB_Laden"));
        // A grade book is opened first, so commands that need one are enabled.
        notenbuchablegen(notenbuch());
        QVERIFY(notenbuchoeffnen());
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        // Cleared after the windows opened, so every recorded Tag comes from the command alone.
        haupt->Tag.clear();
        auto *a = kb->Menueleiste->findChild<QAction *>(eintrag);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
        // NB_VonDisk_Info left the Tag empty: not cancelled.
        QCOMPARE(aufrufe, erwartet);
        // None of these commands may show a message on its own.
        QVERIFY(meldungstest::protokoll().isEmpty());
    }

    // Without their dialogs, the commands stay disabled; the print item also without a printer.
    void ohneDienste()
    {
        standarddrucker = QStringLiteral("PDF");
        // Without the name dialog the rename command must turn off; the other services are unset
        // after the reset in init.
        dienste().Schuelername = nullptr;
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        QStringList aus;
        // Collects every named action that is disabled, leaving out the action of the KB_popup
        // submenu itself.
        for (QAction *a : kb->Menueleiste->findChildren<QAction *>())
            if (!a->isEnabled() && !a->objectName().isEmpty() && a != kb->Menueleiste->KB_popup->menuAction())
                aus << a->objectName();
        aus.sort();
        QStringList erwartet = {"KB_NB_af", "KB_NB_aab", "KB_S_Hinzu", "KB_loeschen", "KB_NB_selbst", "KB_NB_vdat",
                                "KB_nboeffnen", "KB_Infoportalexport", "KB_namen_aendern", "KB_aendern", "kblisten",
                                "kb_neukb", "kb_alteskb", "kbstatistik", "KB_pop_uebertrag"};
        // Both lists are sorted before joining, so the comparison ignores menu order.
        erwartet.sort();
        QCOMPARE(aus.join(u' '), erwartet.join(u' '));
        dienste().KB_Druck = [] {};
        // The menu state is not live: only a new call to menuezustandsetzen picks up the print
        // service and printer changes.
        kb->menuezustandsetzen();
        QVERIFY(kb->Menueleiste->kblisten->isEnabled());
        standarddrucker.clear();
        kb->menuezustandsetzen();
        QVERIFY(!kb->Menueleiste->kblisten->isEnabled());
    }

    void umbenennen_data()
    {
        QTest::addColumn<int>("zeile"); // pupil renamed, from 0
        QTest::addColumn<QString>("name"); // "" cancels
        QTest::addColumn<QStringList>("namen");
        // Renamed rows are resorted: "Aal, Anton" goes before every "Schüler" name.
        QTest::newRow("nach vorn") << 2 << "Aal, Anton"
                                   << QStringList{"Aal, Anton", "Schüler 01, Vorname", "Schüler 02, Vorname"};
        // "Schäfer" sorts as if written "Schaefer", so it comes before "Schüler".
        QTest::newRow("Umlaut wie ae") << 2 << "Schäfer"
                                       << QStringList{"Schäfer", "Schüler 01, Vorname", "Schüler 02, Vorname"};
        // The lower-case "de Luca" sorts after all upper-case names and so lands last.
        QTest::newRow("klein nach hinten") << 0 << "de Luca"
                                           << QStringList{"Schüler 02, Vorname", "Schüler 03, Vorname", "de Luca"};
        QTest::newRow("abgebrochen") << 1 << ""
                                     << QStringList{"Schüler 01, Vorname", "Schüler 02, Vorname", "Schüler 03, Vorname"};
        QTest::newRow("gleicher Name") << 1 << "Schüler 02, Vorname"
                                       << QStringList{"Schüler 01, Vorname", "Schüler 02, Vorname", "Schüler 03, Vorname"};
    }
    void umbenennen()
    {
        QFETCH(int, zeile);
        QFETCH(QString, name);
        QFETCH(QStringList, namen);
        QString modus;
        // The dialog gets a mode string and gives back the new name; std::nullopt stands for a
        // cancelled dialog.
        dienste().Schuelername = [&](const QString &m) -> std::optional<QString> {
            modus = m;
            if (name.isEmpty())
                return std::nullopt;
            return name;
        };
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        // Grid rows start at 3, so row zeile + 3 is pupil zeile; column 2 is where the cursor is
        // placed.
        kb->kf->setRowCol(zeile + 3, 2);
        kb->Menueleiste->KB_namen_aendern->trigger();
        // The mode is "A" followed by the current name; for zeile 2 that is "ASchüler 03,
        // Vorname".
        QCOMPARE(modus, QStringLiteral("A") + QStringLiteral("Schüler 0%1, Vorname").arg(zeile + 1));
        QStringList gelesen;
        // After the resort the grid, the record and the key list must agree row by row.
        for (int r = 3; r < kb->kf->Rows(); ++r) {
            gelesen << kb->kf->TextMatrix(r, 1);
            QCOMPARE(kb->buch.zeilen[size_t(r - 3)].name, kb->kf->TextMatrix(r, 1));
            QCOMPARE(kb->schluessel->item(r - 3)->text(), kb->buch.zeilen[size_t(r - 3)].schluessel);
        }
        QCOMPARE(gelesen, namen);
        // A cancelled rename, or the same name again, leaves the book unchanged.
        const QString alt = QStringLiteral("Schüler 0%1, Vorname").arg(zeile + 1);
        QCOMPARE(kb->geaendert, !name.isEmpty() && name != alt);
        QCOMPARE(kb->buch.zeilen[0].eintraege[0], QStringLiteral("1"));
        // After a rename the cursor is on the first pupil; a cancel leaves it.
        QCOMPARE(kb->kf->Row(), name.isEmpty() ? zeile + 3 : 3);
        QCOMPARE(kb->kf->Col(), 2);
        // The window must be enabled again after the dialog returns.
        QVERIFY(kb->isEnabled());
    }

    void portalmarken_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("marken"); // of the three pupils afterwards
        // Marks the single pupil under the cursor: row 2 has no mark and gets one, giving "101".
        QTest::newRow("einer mit Ergebnis") << "KB_popup_infoum" << 2 << "101";
        // Row 1 has no result and still gets a mark, giving "110".
        QTest::newRow("einer ohne Ergebnis") << "KB_popup_infoum" << 1 << "110";
        // The column command flips the marks of pupils with a result only: row 0 goes from 1 to 0,
        // row 2 from 0 to 1, and row 1 without a result stays 0.
        QTest::newRow("Spalte: nur mit Ergebnis") << "KB_popup_infoalleum" << 0 << "001";
    }
    void portalmarken()
    {
        QFETCH(QString, eintrag);
        QFETCH(int, zeile);
        QFETCH(QString, marken);
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        kb->kf->setRowCol(zeile + 3, 2);
        kb->Menueleiste->findChild<QAction *>(eintrag)->trigger();
        QString gelesen;
        for (int i = 0; i < 3; ++i) {
            const bool marke = kb->buch.zeilen[size_t(i)].portalmarke;
            gelesen += marke ? u'1' : u'0';
            // The last grid column shows a picture exactly when the record holds the mark.
            QCOMPARE(!kb->kf->CellPicture(i + 3, kb->kf->Cols() - 1).isNull(), marke);
        }
        QCOMPARE(gelesen, marken);
        QVERIFY(kb->geaendert);
    }

    // The export answers the pupils it newly marked (however its window was
    // left): the book shows those marks and counts as changed; without a new
    // mark it stays as it was.
    void portalexport_data()
    {
        QTest::addColumn<bool>("getippt");
        QTest::newRow("getippt") << true;
        QTest::newRow("vor dem ersten Schüler verlassen") << false;
    }
    void portalexport()
    {
        QFETCH(bool, getippt);
        // The export service gets the book by reference, sets the marks itself and returns the
        // rows it newly marked.
        dienste().NB_Export = [&](QWidget *, Notenbuchdaten &, Korrekturbuchdaten &kb) {
            if (!getippt)
                return QList<int>();
            kb.zeilen[2].portalmarke = true;
            return QList<int>{2};
        };
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        kb->Menueleiste->KB_Infoportalexport->trigger();
        QCOMPARE(kb->buch.zeilen[2].portalmarke, getippt);
        // Grid row 5 is pupil row 2.
        QCOMPARE(!kb->kf->CellPicture(5, kb->kf->Cols() - 1).isNull(), getippt);
        QCOMPARE(kb->geaendert, getippt);
    }

    void rechner_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QStringList>("meldung");
        // "true" starts and ends at once, so no message is expected; the extra argument is passed
        // on to it.
        QTest::newRow("gestartet") << "true --egal" << QStringList{};
        QTest::newRow("fehlt") << "kestro-rechner-fehlt"
                               << QStringList{"Das Programm \"kestro-rechner-fehlt\" konnte nicht gestartet werden."};
        // An empty setting must be reported before any start is tried.
        QTest::newRow("leer") << "" << QStringList{"Es ist kein Programm eingestellt."};
        // No shell: the semicolon is an argument, nothing else runs.
        QTest::newRow("keine Shell") << "kestro-rechner-fehlt; touch Daten/x"
                                     << QStringList{"Das Programm \"kestro-rechner-fehlt;\" konnte nicht gestartet werden."};
    }
    void rechner()
    {
        QFETCH(QString, befehl);
        QFETCH(QStringList, meldung);
        einstellungen.Rechner = befehl;
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        // One Ok answer for each expected message.
        meldungstest::starten(QList<qint32>(meldung.size(), antwort::Ok));
        kb->Menueleiste->kb_calc->trigger();
        QCOMPARE(meldungen(), meldung);
        // The touch after the semicolon must not have created a file.
        QVERIFY(!QFileInfo::exists(daten() + QStringLiteral("x")));
    }

    // The transfer on every path: what the grade book holds afterwards, and
    // the window back at rest.
    void uebertrag_data()
    {
        QTest::addColumn<bool>("offen");  // the grade book is open beforehand
        QTest::addColumn<bool>("datei");  // its file exists
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<QString>("wahl"); // what happens during the wait
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<QString>("sa");   // column "SA 1" afterwards
        QTest::addColumn<QString>("ex");   // column "Ex 1" afterwards
        // The untouched "SA 1" column; a transfer writes "2 |  |13|  ": 5002 gets 2, the new pupil
        // nothing, 5000 13, and 5001 nothing because it has no result.
        const QString sa = QStringLiteral("4 |  |  |3 ");
        const QString leer = QStringLiteral("  |  |  |  ");
        const QString frage = QStringLiteral("Gewählte Spalte im Notenbuch ist nicht leer!");
        const QString laden = QStringLiteral("Notenbuch nicht geladen!");
        QTest::newRow("freie Spalte") << true << true << QList<qint32>{} << "Ex 1" << QStringList{} << sa
                                      << "2 |  |13|  ";
        QTest::newRow("belegt, überschreiben") << true << true << QList<qint32>{antwort::Ja} << "SA 1"
                                               << QStringList{frage} << "2 |  |13|  " << leer;
        QTest::newRow("belegt, nicht überschreiben") << true << true << QList<qint32>{antwort::Nein} << "SA 1"
                                                     << QStringList{frage} << sa << leer;
        QTest::newRow("abgebrochen") << true << true << QList<qint32>{} << "Abbruch" << QStringList{} << sa << leer;
        // With the grade book closed, "No" to loading it ends the transfer before any chooser;
        // empty sa and ex mean nothing was written.
        QTest::newRow("nicht laden") << false << true << QList<qint32>{antwort::Nein} << "" << QStringList{laden}
                                     << "" << "";
        // "Yes" opens the grade book from its file, and the chooser then writes into "Ex 1".
        QTest::newRow("geladen") << false << true << QList<qint32>{antwort::Ja} << "Ex 1" << QStringList{laden} << sa
                                 << "2 |  |13|  ";
        // The file is missing, so loading fails with a second message that names the path.
        QTest::newRow("Notenbuch fehlt") << false << false << QList<qint32>{antwort::Ja} << ""
                                         << QStringList{laden, "Das Notenbuch \"<pfad>\" ist nicht vorhanden."}
                                         << "" << "";
        QTest::newRow("Notenbuch während der Wahl geschlossen")
            << true << true << QList<qint32>{} << "schließen" << QStringList{"Das Notenbuch ist nicht mehr geöffnet."}
            << "" << "";
        // "Ex 1" is removed after the chooser is shown, so the choice points at a column that no
        // longer exists.
        QTest::newRow("Spalte während der Wahl entfernt")
            << true << true << QList<qint32>{} << "Spalte weg"
            << QStringList{"Die gewählte Spalte \"Ex 1\" gibt es im Notenbuch nicht mehr."} << sa << "";
        // Grid row 4 of "Ex 1" is filled during the wait, so the column counts as taken; "No"
        // keeps that grade.
        QTest::newRow("Spalte während der Wahl gefüllt")
            << true << true << QList<qint32>{antwort::Nein} << "Ex 1 gefüllt" << QStringList{frage} << sa
            << "  |  |  |1 ";
    }
    void uebertrag()
    {
        QFETCH(bool, offen);
        QFETCH(bool, datei);
        QFETCH(QList<qint32>, antworten);
        QFETCH(QString, wahl);
        QFETCH(QStringList, meldungen);
        QFETCH(QString, sa);
        QFETCH(QString, ex);
        if (datei)
            notenbuchablegen(notenbuch());
        // The file bytes before the test, to prove at the end that the transfer never saved.
        const QByteArray vorher = datei ? lesen(notenbuchpfad()) : QByteArray();
        // A QPointer, so a window deleted during the transfer reads as null instead of dangling.
        QPointer<Notenbuch> nb = offen ? notenbuchoeffnen() : nullptr;
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        // Reports after the questions are confirmed.
        meldungstest::starten(antworten + QList<qint32>(2, antwort::Ok));
        const int fenster = formliste::anzahl();

        QStringList angeboten;
        double belegtkontrast = 0;
        bool wartete = false;
        bool gesperrt = false;
        bool autospeichernwartet = false;
        // Runs inside the wait; whatever goes wrong, it ends the wait.
        std::function<void()> waehlen = [&] {
            // The panel only shows once the transfer has entered its wait, so the step reschedules
            // itself until then; being a std::function captured by reference lets it queue itself.
            if (!kb->Frame1->isVisible()) {
                QTimer::singleShot(0, this, waehlen);
                return;
            }
            wartete = true;
            Notenbuch *jetzt = offenesnotenbuch();
            // Closing the grade book and a second transfer are refused meanwhile.
            gesperrt = uebertragaktiv && jetzt && jetzt->Notenbuch_Form_QueryUnload()
                       && !kb->Menueleiste->KB_uebertrag->isEnabled();
            // The chooser waits for the teacher: the correction book's autosave waits with it.
            autospeichernwartet = kb->autospeichernwartet();
            // Any text colour other than pure red is recorded as "grün".
            for (const QRadioButton *o : std::as_const(kb->Option1)) {
                const QColor schrift = o->palette().color(QPalette::WindowText);
                angeboten << o->text() + (schrift == QColor(255, 0, 0) ? "/rot" : "/grün");
                // The red of a taken column must be readable on what the panel shows behind it.
                if (schrift == QColor(255, 0, 0))
                    belegtkontrast = kontrast(schrift, grundfarbe(kb->Frame1->grab(o->geometry()).toImage()));
            }
            // With no grade book, fewer than two options or a scripted cancel, the cancel button
            // is clicked, so the wait always ends.
            if (!jetzt || kb->Option1.size() < 2 || wahl == u"Abbruch") {
                kb->Abbruch->click();
            } else if (wahl == u"schließen") {
                // Deleting the grade book's sub window closes it in the middle of the wait.
                delete jetzt->rahmen();
            } else if (wahl == u"Spalte weg") {
                // Shrinks the grade book to one column and redraws it, so the "Ex 1" chosen next
                // no longer exists.
                jetzt->buch.aufbau.spaltenzahl = 1;
                jetzt->s_ins_gitter();
                kb->Option1[1]->click();
            } else if (wahl == u"Ex 1 gefüllt") {
                // Grid row 4 is record row 3, pupil 5001; the column becomes "  |  |  |1 ".
                jetzt->noteuebertragen(4, 1, QStringLiteral("1 "), false);
                kb->Option1[1]->click();
            } else {
                // Option 0 is "SA 1", option 1 is "Ex 1".
                kb->Option1[wahl == u"SA 1" ? 0 : 1]->click();
            }
        };
        // Only rows that reach the chooser script it; the others end before any wait.
        if (!wahl.isEmpty())
            QTimer::singleShot(0, this, waehlen);
        kb->Menueleiste->KB_uebertrag->trigger();

        meldungen.replaceInStrings(QStringLiteral("<pfad>"), notenbuchpfad());
        // The local QStringList shadows the helper, so the helper is called through the global
        // scope.
        QCOMPARE(::meldungen(), meldungen);
        QCOMPARE(wartete, !wahl.isEmpty());
        // Both flags must hold exactly in the rows that waited.
        QCOMPARE(gesperrt, wartete);
        QCOMPARE(autospeichernwartet, wartete);
        QVERIFY(!kb->autospeichernwartet());
        if (wartete) {
            QCOMPARE(angeboten, (QStringList{"SA 1 (belegt!)/rot", "Ex 1 (frei)/grün"}));
            QVERIFY2(belegtkontrast >= 3, qPrintable(QString::number(belegtkontrast)));
        }
        // At rest again, whatever happened.
        QVERIFY(!uebertragaktiv);
        QVERIFY(kb->Frame1->isHidden());
        // Back at rest the options shrink to one unchecked button and the cancel button is visible
        // again.
        QCOMPARE(kb->Option1.size(), 1);
        QVERIFY(!kb->Option1[0]->isChecked());
        QVERIFY(!kb->Abbruch->isHidden());
        QVERIFY(kb->Menueleiste->KB_uebertrag->isEnabled());
        // The transfer only writes into the grade book; the correction book itself must stay
        // unchanged.
        QVERIFY(!kb->geaendert);
        Notenbuch *jetzt = offenesnotenbuch();
        // "geladen" opens one new window (closed, file present, first answer Yes), and "schließen"
        // removes one.
        QCOMPARE(formliste::anzahl(), fenster + (!offen && datei && antworten.value(0) == antwort::Ja ? 1 : 0)
                                          - (wahl == u"schließen" ? 1 : 0));
        if (sa.isEmpty() && ex.isEmpty()) {
            // Nothing written: the file is as it was, no window holds a change.
            QVERIFY(!jetzt || !jetzt->geaendert);
        } else {
            QVERIFY(jetzt);
            QCOMPARE(spalte(jetzt, 0), sa);
            if (!ex.isEmpty())
                QCOMPARE(spalte(jetzt, 1), ex);
            QCOMPARE(jetzt->infopicture->property("Tag").toString(), QStringLiteral("false"));
            // The portal mark came along with the grade of pupil 5000 (row 3).
            const int ziel = wahl == u"SA 1" ? 0 : 1;
            const bool geschrieben = spalte(jetzt, ziel) == QStringLiteral("2 |  |13|  ");
            QCOMPARE(jetzt->buch.schueler[2].zellen[size_t(ziel)].portalmarke, geschrieben);
            // "Ex 1 gefüllt" changes the grade book during the wait even when the transfer writes
            // nothing.
            QCOMPARE(jetzt->geaendert, geschrieben || wahl == u"Ex 1 gefüllt");
            if (!ex.isEmpty())
                QCOMPARE(jetzt->nf->TextMatrix(3, 6 + ziel), jetzt->buch.schueler[2].zellen[size_t(ziel)].note);
        }
        // The transfer never saves the grade book.
        if (datei)
            QCOMPARE(lesen(notenbuchpfad()), vorher);
    }

    // The grade book open under another spelling of its path is the one the
    // transfer offers: no question to load it, no second window.
    void uebertragNotenbuchAufAnderemWeg()
    {
        notenbuchablegen(notenbuch());
        // "./" spells the same file differently; the transfer must still find this open window.
        QVERIFY(notenbuchoeffnen(daten() + QStringLiteral("./7a-Mathematik.dat")));
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        meldungstest::starten({});
        const int fenster = formliste::anzahl();
        bool angeboten = false;
        // Waits for the panel in the same way as waehlen, then checks that both columns are
        // offered and cancels.
        std::function<void()> abbrechen = [&] {
            if (!kb->Frame1->isVisible()) {
                QTimer::singleShot(0, this, abbrechen);
                return;
            }
            angeboten = kb->Option1.size() == 2;
            kb->Abbruch->click();
        };
        QTimer::singleShot(0, this, abbrechen);
        kb->Menueleiste->KB_uebertrag->trigger();
        QCOMPARE(meldungen(), QStringList{});
        QVERIFY(angeboten);
        // No second window was opened for the same file.
        QCOMPARE(formliste::anzahl(), fenster);
    }

    void uebertragOhneSpalten()
    {
        Notenbuchdaten leer = notenbuch();
        // A grade book with no columns at all.
        leer.aufbau.spaltenzahl = 0;
        notenbuchablegen(leer);
        QVERIFY(notenbuchoeffnen());
        Korrekturbuch *kb = korrekturoeffnen(korrektur());
        QVERIFY(kb);
        bool nurAbbruch = false;
        // Runs once on the first pass of the event loop; the checks require the panel to be
        // visible by then.
        QTimer::singleShot(0, this, [&] {
            // Only the cancel button may be usable: the single option is hidden.
            nurAbbruch = kb->Frame1->isVisible() && kb->Option1.size() == 1 && kb->Option1[0]->isHidden()
                         && kb->Abbruch->isVisible();
            kb->Abbruch->click();
        });
        kb->Menueleiste->KB_uebertrag->trigger();
        QVERIFY(nurAbbruch);
        QVERIFY(!uebertragaktiv);
        // Ending the transfer shows the option button again.
        QVERIFY(!kb->Option1[0]->isHidden());
    }

    // Grades of another correction book into the current column.
    void andereskorrekturbuch_data()
    {
        QTest::addColumn<QString>("wahl"); // the book the chooser answers with
        QTest::addColumn<bool>("belegt");  // the target column holds entries
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<QString>("spalte"); // the target column afterwards
        QTest::addColumn<bool>("anderesoffen");
        // Copied by key: 5000 gets "5-", 5001 "3", 5002 stays empty, and the other book's window
        // is closed afterwards.
        QTest::newRow("übertragen") << "anderes" << false << QList<qint32>{} << "5-|3|" << false;
        QTest::newRow("belegt, ja") << "anderes" << true << QList<qint32>{antwort::Ja} << "5-|3|" << false;
        // "No" to overwriting keeps the "1" and leaves the other window open.
        QTest::newRow("belegt, nein") << "anderes" << true << QList<qint32>{antwort::Nein} << "1||" << true;
        // A chooser that picks no book changes nothing.
        QTest::newRow("Auswahl abgebrochen") << "keins" << false << QList<qint32>{} << "||" << false;
        // Picking this same book copies nothing.
        QTest::newRow("das eigene") << "eigenes" << false << QList<qint32>{} << "||" << false;
    }
    void andereskorrekturbuch()
    {
        QFETCH(QString, wahl);
        QFETCH(bool, belegt);
        QFETCH(QList<qint32>, antworten);
        QFETCH(QString, spalte);
        QFETCH(bool, anderesoffen);
        // The other exam: pupil 5001 got 3, pupil 5000 5-, pupil 5002 is not in it.
        Korrekturbuchdaten anderes = korrekturbuchbauen(1, 1, 2);
        anderes.bezeichnung = QStringLiteral("7a");
        anderes.arbeit = QStringLiteral("Ex");
        // The keys are in a different order from the rows, so only matching by key puts 3 at pupil
        // 5001.
        anderes.zeilen[0].schluessel = QStringLiteral("5001");
        anderes.zeilen[1].schluessel = QStringLiteral("5000");
        eintraegesetzen(anderes, 0, {"3"});
        eintraegesetzen(anderes, 1, {"5-"});
        QPointer<Korrekturbuch> anderesfenster;
        Korrekturbuch *kb = nullptr;
        // Stands in for the load dialog: it opens the other book as file k01 and gives its form
        // list index, or -1 for none.
        dienste().KB_Laden = [&] {
            aufrufe << QStringLiteral("KB_Laden:") + haupt->Tag;
            if (wahl == u"anderes") {
                anderesfenster = korrekturoeffnen(anderes, 1);
                buchfensterindex = formliste::index(anderesfenster);
            } else {
                buchfensterindex = wahl == u"eigenes" ? formliste::index(kb) : -1;
            }
        };
        notenbuchablegen(notenbuch());
        QVERIFY(notenbuchoeffnen());
        Korrekturbuchdaten eigenes = korrekturbuchbauen(1, 2, 3);
        eigenes.bezeichnung = QStringLiteral("7a");
        if (belegt)
            eintraegesetzen(eigenes, 0, {"", "1"});
        kb = korrekturoeffnen(eigenes);
        QVERIFY(kb);
        meldungstest::starten(antworten);
        // The cursor is on the second pupil, yet the whole column is filled.
        kb->kf->setRowCol(4, 3);
        kb->Menueleiste->KB_pop_uebertrag->trigger();

        // The load dialog is called exactly once, with the file's base name as Tag.
        QCOMPARE(aufrufe, QStringList{"KB_Laden:7a-Mathematik"});
        QStringList gelesen;
        for (int i = 0; i < 3; ++i) {
            gelesen << kb->buch.zeilen[size_t(i)].eintraege[2];
            // Grid column 3 holds entry index 2 for each pupil.
            QCOMPARE(kb->kf->TextMatrix(i + 3, 3), kb->buch.zeilen[size_t(i)].eintraege[2]);
        }
        QCOMPARE(gelesen.join(u'|'), spalte);
        const bool kopiert = spalte.startsWith(u'5');
        QCOMPARE(kb->geaendert, kopiert);
        // The grades follow the copied entries.
        const QString note = kb->buch.zeilen[0].eintraege[size_t(kb->buch.aufbau.spaltenzahl - 1)];
        QCOMPARE(kb->kf->TextMatrix(3, kb->kf->Cols() - 1), note);
        // The grade is empty only when nothing was copied and the column held nothing before.
        QCOMPARE(note.isEmpty(), !kopiert && !belegt);
        // Flushes deferred deletes, so the QPointer shows whether the other window was closed.
        aufraeumen();
        QCOMPARE(bool(anderesfenster), anderesoffen);
        QVERIFY(formliste::index(kb) >= 0);
        // Exactly one logged message for each scripted answer.
        QCOMPARE(meldungstest::protokoll().size(), antworten.size());
        // The cursor is back where the command started.
        QCOMPARE(kb->kf->Row(), 4);
        QCOMPARE(kb->kf->Col(), 3);
    }

    // A close of this window while "Noten aus anderem Korrkturbuch" waits (for
    // the grade book to open, for the other book to load, for an answer, each
    // box running its own event loop) is refused: the grades come over and the
    // window stays.
    void andereskorrekturbuchSchliessenWaehrendDesWartens_data()
    {
        QTest::addColumn<bool>("notenbuchoffen");
        QTest::addColumn<bool>("belegt");
        QTest::addColumn<QString>("wann"); // "Laden": as the other book loads; "Frage": in the first box
        QTest::newRow("beim Laden") << true << false << "Laden";
        QTest::newRow("bei \"Trotzdem übertragen?\"") << true << true << "Frage";
        QTest::newRow("bei \"Notenbuch nicht geladen!\"") << false << false << "Frage";
    }
    void andereskorrekturbuchSchliessenWaehrendDesWartens()
    {
        QFETCH(bool, notenbuchoffen);
        QFETCH(bool, belegt);
        QFETCH(QString, wann);
        Korrekturbuchdaten anderes = korrekturbuchbauen(1, 1, 2);
        anderes.bezeichnung = QStringLiteral("7a");
        anderes.zeilen[0].schluessel = QStringLiteral("5001");
        anderes.zeilen[1].schluessel = QStringLiteral("5000");
        eintraegesetzen(anderes, 0, {"3"});
        eintraegesetzen(anderes, 1, {"5-"});
        notenbuchablegen(notenbuch());
        if (notenbuchoffen)
            QVERIFY(notenbuchoeffnen());
        Korrekturbuchdaten eigenes = korrekturbuchbauen(1, 2, 3);
        eigenes.bezeichnung = QStringLiteral("7a");
        if (belegt)
            eintraegesetzen(eigenes, 0, {"", "1"});
        QPointer<QMdiSubWindow> rahmen;
        int versuche = 0;
        bool geschlossen = false;
        // Counts close attempts and records whether close() went through; a refusal leaves
        // geschlossen false.
        const auto schliessen = [&] {
            ++versuche;
            geschlossen = rahmen->close();
        };
        QPointer<Korrekturbuch> anderesfenster;
        dienste().KB_Laden = [&] {
            anderesfenster = korrekturoeffnen(anderes, 1);
            buchfensterindex = formliste::index(anderesfenster);
            // Queued with the frame as context, so the close runs in whichever event loop spins
            // next, here the one after the other book loads.
            if (wann == u"Laden")
                QTimer::singleShot(0, rahmen, schliessen);
        };
        Korrekturbuch *kb = korrekturoeffnen(eigenes);
        QVERIFY(kb);
        rahmen = kb->rahmen();
        // One "Yes" for each question asked: loading the grade book when it is closed, and
        // overwriting when the column is taken.
        meldungstest::starten(QList<qint32>(int(!notenbuchoffen) + int(belegt), antwort::Ja));
        meldungstest::mitEreignisschleife(20, [&](const Meldung &) {
            // In the "Frage" rows only the first message triggers the close.
            if (wann == u"Frage" && versuche == 0)
                schliessen();
        });
        kb->kf->setRowCol(4, 3);
        kb->Menueleiste->KB_pop_uebertrag->trigger();
        aufraeumen();

        // Exactly one close attempt was made, and it was refused.
        QCOMPARE(versuche, 1);
        QVERIFY(!geschlossen);
        QVERIFY(rahmen);
        QStringList gelesen;
        for (int i = 0; i < 3; ++i)
            gelesen << kb->buch.zeilen[size_t(i)].eintraege[2];
        // The grades arrived in spite of the close attempt.
        QCOMPARE(gelesen.join(u'|'), QStringLiteral("5-|3|"));
        QVERIFY(kb->geaendert);
        // The other book's window is closed afterwards.
        QVERIFY(!anderesfenster);
        // The grade book is open afterwards; in the closed case the "Yes" answer loaded it.
        QVERIFY(offenesnotenbuch());
        QCOMPARE(kb->kf->Row(), 4);
        QCOMPARE(kb->kf->Col(), 3);
    }
};

// Creates the application object and runs every private slot with its data rows.
QTEST_MAIN(TstKorrekturbuchmenue)
#include "tst_korrekturbuchmenue.moc"
