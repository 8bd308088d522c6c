// The grade-book chooser as a window: its modes, the tree and its marks, the
// stored height, and what Ok does with real grade-book windows and a device
// folder for the handheld.
#include "core/dienste.h"
#include "core/globals.h"
#include "core/inidatei.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/zeileverwuerfeln.h"
#include "gradebook/anmelden.h"
#include "gradebook_setup/anmelden.h"
#include "gradebook_setup/buecherordner.h"
#include "gradebook_setup/nb_laden.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/handheldfake.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/namensraum.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/hilfen/testrahmen.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Flattens the recorded boxes into "text|style|title", so a test pins the box kind as well as its
// wording.
QStringList meldungen()
{
    QStringList liste;
    for (const Meldung &m : meldungstest::protokoll())
        liste << QStringLiteral("%1|%2|%3").arg(m.text).arg(m.stil).arg(m.titel);
    return liste;
}

// "text:mark" of every book node in tree order.
QStringList marken(const NB_Laden &d)
{
    // Lists only the book nodes, in tree order, each with its current mark. After init the order
    // is 7c-Deutsch, Klasse5a-Mathematik, Klasse6b-Mathematik.
    QStringList liste;
    for (const QTreeWidgetItem *k : d.buchknoten())
        liste << k->text(0) + u':' + NB_Laden::marke(k);
    return liste;
}

// Searches the whole tree for an exact text, which also finds subject and root nodes. value(0)
// yields null when nothing matches.
QTreeWidgetItem *knoten(const NB_Laden &d, const QString &text)
{
    const QList<QTreeWidgetItem *> gefunden = d.TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return gefunden.value(0);
}

// Calls the node-click handler as a mouse click would. A missing node fails the test, and the
// check returns only from this helper.
void klicken(NB_Laden &d, const QString &text)
{
    QTreeWidgetItem *k = knoten(d, text);
    QVERIFY2(k, qPrintable(text));
    d.NB_Laden_TreeView1_NodeClick(k);
}

// The path a grade-book window was opened with, as stored in the window list.
QString pfadvon(const QWidget *w) { return formliste::tag(w); }

} // namespace

// Each test starts from a data folder with three one-pupil books, a main frame, and an empty
// message record.
class TstNbLaden : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    // Saves a one-pupil book as "bezeichnung-fach.dat". The save also leaves a .ueb file beside
    // it, as the delete test's remaining files show.
    void buchlegen(const QString &bezeichnung, const QString &fach)
    {
        QCOMPARE(notenbuchspeichern(kleinesnotenbuch(bezeichnung, fach, {QStringLiteral("Adler")}), true, daten()),
                 Speicherergebnis::Gespeichert);
    }
    // The open grade-book windows, in window-list order, found by their registered name.
    QList<QWidget *> buchfenster() const
    {
        QList<QWidget *> liste;
        for (QWidget *w : formliste::fenster())
            if (formliste::name(w) == QLatin1String("Notenbuch"))
                liste << w;
        return liste;
    }

    // Sends the books named through the dialog to a folder that stands for
    // the device, its boxes answered in turn; whether the dialog closed.
    bool senden(const QString &pda, const QStringList &buecher, const QList<qint32> &antworten)
    {
        // The program folder "\Programme" is where the device paths in the messages begin.
        einstellungen.Programmverzeichnis = QStringLiteral("\\Programme");
        Geraeteordner geraet(pda);
        // The folder stands in as the device only while the dialog runs. It is unset right after
        // Ok, before the local folder object goes out of scope, so later tests see no device.
        handheldsetzen(&geraet);
        haupt->Tag = tagcode::ZumHandheld;
        NB_Laden d(haupt.get());
        d.show();
        for (const QString &b : buecher)
            klicken(d, b);
        meldungstest::starten(antworten);
        d.Ok->click();
        handheldsetzen(nullptr);
        // Reports whether the dialog hid itself; a dialog still shown means Ok stopped on an
        // error.
        return d.isHidden();
    }

private slots:
    // Three books are laid out under two subjects, Deutsch and Mathematik. The tree sorts subjects
    // and books by name, which the expected lists in the tests rely on.
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        notenbuchanmelden();
        notenbuchaufbauanmelden();
        meldungstest::starten({});
        haupt = std::make_unique<Testrahmen>();
        haupt->setGeometry(50, 50, 1000, 760);
        haupt->show();
        buchlegen(QStringLiteral("Klasse6b"), QStringLiteral("Mathematik"));
        buchlegen(QStringLiteral("Klasse5a"), QStringLiteral("Mathematik"));
        buchlegen(QStringLiteral("7c"), QStringLiteral("Deutsch"));
    }
    // The device is unset first, then the frame is destroyed and the deferred deletes are flushed,
    // before the program folder and the temporary folder go.
    void cleanup()
    {
        handheldsetzen(nullptr);
        haupt.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        meldungstest::beenden();
        programmordnerSetzen(QString());
        ordner.reset();
    }

    // The first letter of Tag picks the mode, which sets the title, the Ok text and the help id. S
    // and G carry a target or source folder after the letter, and F carries one with a trailing
    // slash; an unknown letter gets the plain title and help id 0.
    void modi_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<int>("hilfe");
        QTest::addColumn<bool>("fremdordner");
        QTest::newRow("L") << "L" << "Notenbücher auswählen zum Bearbeiten" << "Fertig" << 1204 << false;
        QTest::newRow("D") << "D" << "Notenbücher auswählen zum Löschen" << "Fertig" << 1205 << false;
        QTest::newRow("S") << "S/tmp/ziel" << "Notenbücher auswählen zum Kopieren" << "Fertig" << 1208 << false;
        QTest::newRow("G") << "G<fremd>" << "Notenbücher auswählen zum Kopieren" << "Fertig" << 1207 << true;
        QTest::newRow("Ü") << "Ü" << "Notenbücher auswählen zum Senden an den PDA" << "Senden" << 1302 << false;
        QTest::newRow("I") << "I" << "Notenbuch auswählen zum Eigenimport" << "Fertig" << 2004 << false;
        QTest::newRow("F") << "F<fremd>/" << "Notenbuch auswählen zum Fremdimport" << "Fertig" << 2004 << true;
        QTest::newRow("unbekannt") << "X" << "Notenbücher auswählen" << "Fertig" << 0 << false;
    }
    void modi()
    {
        QFETCH(QString, tag);
        QFETCH(QString, titel);
        QFETCH(QString, ok);
        QFETCH(int, hilfe);
        QFETCH(bool, fremdordner);
        // A foreign folder with one book, whose file content comes from zeileverwuerfeln. It
        // appears in the tree only in the modes that read from that folder.
        const QString fremd = ordner->filePath(QStringLiteral("fremd"));
        QVERIFY(QDir().mkpath(fremd));
        schreiben(fremd + QStringLiteral("/9z-Physik.dat"), zeileverwuerfeln(QStringLiteral("Physik"), true).toLatin1());
        // The placeholder is replaced by the real folder path, so the data rows need no absolute
        // paths.
        haupt->Tag = QString(tag).replace(QStringLiteral("<fremd>"), fremd);
        NB_Laden d(haupt.get());
        QCOMPARE(d.windowTitle(), titel);
        QCOMPARE(d.Ok->text(), ok);
        // The same help id is set on the dialog, Ok, the tree and Cancel.
        for (QObject *o : {static_cast<QObject *>(&d), static_cast<QObject *>(d.Ok), static_cast<QObject *>(d.TreeView1),
                           static_cast<QObject *>(d.Abbruch)})
            QCOMPARE(o->property("HelpContextID").toInt(), hilfe);
        const QStringList daten{"7c-Deutsch:NB_ZU", "Klasse5a-Mathematik:NB_ZU", "Klasse6b-Mathematik:NB_ZU"};
        // Every book starts with the mark NB_ZU, whether it comes from the data folder or the
        // foreign one.
        QCOMPARE(marken(d), fremdordner ? QStringList{"9z-Physik:NB_ZU"} : daten);
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(formliste::name(&d), QStringLiteral("NB_Laden"));
    }

    // Pins the tree's structure. The root "Notenbücher" has key "r" and mark NB_ALLE. The second
    // subject, Mathematik, has key "f1" and mark NB_FACH. Its second book has key "1|2", and its
    // node tag is the absolute path of Klasse6b-Mathematik.dat. Both levels start expanded.
    void baumknoten()
    {
        haupt->Tag = tagcode::Oeffnen;
        NB_Laden d(haupt.get());
        QTreeWidgetItem *wurzel = d.TreeView1->topLevelItem(0);
        QCOMPARE(wurzel->text(0), QStringLiteral("Notenbücher"));
        QCOMPARE(NB_Laden::schluessel(wurzel), QStringLiteral("r"));
        QCOMPARE(NB_Laden::marke(wurzel), QStringLiteral("NB_ALLE"));
        QCOMPARE(wurzel->childCount(), 2);
        const QTreeWidgetItem *mathe = wurzel->child(1);
        QCOMPARE(mathe->text(0), QStringLiteral("Mathematik"));
        QCOMPARE(NB_Laden::schluessel(mathe), QStringLiteral("f1"));
        QCOMPARE(NB_Laden::marke(mathe), QStringLiteral("NB_FACH"));
        QCOMPARE(NB_Laden::schluessel(mathe->child(1)), QStringLiteral("1|2"));
        QCOMPARE(NB_Laden::knotentag(mathe->child(1)), QFileInfo(daten() + "Klasse6b-Mathematik.dat").absoluteFilePath());
        QVERIFY(mathe->isExpanded() && wurzel->isExpanded());
    }

    // A click toggles one book: in mode L it is marked NB_OFFEN, in mode D NB_DEL, and a second
    // click takes the mark away.
    void markieren_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("klicks");
        QTest::addColumn<QStringList>("marken");
        QTest::newRow("ein Buch") << "L" << QStringList{"7c-Deutsch"}
                                  << QStringList{"7c-Deutsch:NB_OFFEN", "Klasse5a-Mathematik:NB_ZU",
                                                 "Klasse6b-Mathematik:NB_ZU"};
        QTest::newRow("Löschen") << "D" << QStringList{"7c-Deutsch"}
                                 << QStringList{"7c-Deutsch:NB_DEL", "Klasse5a-Mathematik:NB_ZU",
                                                "Klasse6b-Mathematik:NB_ZU"};
        QTest::newRow("zweimal") << "L" << QStringList{"7c-Deutsch", "7c-Deutsch"}
                                 << QStringList{"7c-Deutsch:NB_ZU", "Klasse5a-Mathematik:NB_ZU",
                                                "Klasse6b-Mathematik:NB_ZU"};
        // A click on a subject inverts each of its books. With Klasse5a marked, the subject click
        // unmarks Klasse5a and marks Klasse6b, while 7c-Deutsch of the other subject stays as it
        // was.
        QTest::newRow("Fach kehrt jedes Buch um")
            << "L" << QStringList{"Klasse5a-Mathematik", "Mathematik"}
            << QStringList{"7c-Deutsch:NB_ZU", "Klasse5a-Mathematik:NB_ZU", "Klasse6b-Mathematik:NB_OFFEN"};
        // A click on the root inverts every book. Here Klasse5a goes back to NB_ZU, and the other
        // two become NB_DEL; a second root click restores the first state.
        QTest::newRow("Wurzel kehrt alles um")
            << "D" << QStringList{"Klasse5a-Mathematik", "Notenbücher"}
            << QStringList{"7c-Deutsch:NB_DEL", "Klasse5a-Mathematik:NB_ZU", "Klasse6b-Mathematik:NB_DEL"};
        QTest::newRow("Wurzel zweimal")
            << "L" << QStringList{"Klasse5a-Mathematik", "Notenbücher", "Notenbücher"}
            << QStringList{"7c-Deutsch:NB_ZU", "Klasse5a-Mathematik:NB_OFFEN", "Klasse6b-Mathematik:NB_ZU"};
    }
    void markieren()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, klicks);
        QFETCH(QStringList, marken);
        haupt->Tag = tag;
        NB_Laden d(haupt.get());
        for (const QString &k : klicks)
            klicken(d, k);
        QCOMPARE(::marken(d), marken);
        // The subject node keeps NB_FACH whatever the clicks, so book marks never spread to it.
        QCOMPARE(NB_Laden::marke(knoten(d, QStringLiteral("Mathematik"))), QStringLiteral("NB_FACH"));
    }

    void keineBuecher_data()
    {
        QTest::addColumn<QString>("unterordner");
        QTest::addColumn<QString>("meldung");
        // An existing but empty folder and a missing folder each give one error box; "<ordner>"
        // stands for the folder's path.
        QTest::newRow("leer") << "leer" << "Keine Notenbücher vorhanden|-16|Fehlermeldung";
        QTest::newRow("fehlt") << "fehlt" << "Der Ordner \"<ordner>\" ist nicht vorhanden.|-16|Fehlermeldung";
    }
    // The missing folder is never created, since only the "leer" row makes it.
    void keineBuecher()
    {
        QFETCH(QString, unterordner);
        QFETCH(QString, meldung);
        const QString fremd = ordner->filePath(unterordner);
        if (unterordner == QLatin1String("leer"))
            QVERIFY(QDir().mkpath(fremd));
        haupt->Tag = tagcode::AusOrdnerHolen + fremd;
        // Preset to a position so the test can see the service reset it to -1. Tag is cleared as
        // well, and no modal widget is left behind.
        buchfensterindex = 5;
        meldungstest::starten({antwort::Ok});
        dienste().NB_Laden();
        QCOMPARE(meldungen(), QStringList{QString(meldung).replace(QStringLiteral("<ordner>"), fremd)});
        QCOMPARE(buchfensterindex, -1);
        QCOMPARE(haupt->Tag, QString());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Mode L: a book already open (its path written another way) is found,
    // not loaded again; a closed one gets a window; buchfensterindex is the
    // new window's position once the chooser has closed.
    void oeffnenUndFinden()
    {
        // The path goes through "../Daten/" but names the same file. The chooser must find that
        // open window rather than load the book a second time.
        haupt->Tag = daten() + QStringLiteral("../Daten/7c-Deutsch.dat");
        QWidget *offen = dienste().notenbuchErzeugen();
        QVERIFY(offen);
        haupt->Tag = tagcode::Oeffnen;
        NB_Laden d(haupt.get());
        d.show();
        klicken(d, QStringLiteral("7c-Deutsch"));
        klicken(d, QStringLiteral("Klasse6b-Mathematik"));
        d.Ok->click();
        QVERIFY(d.isHidden());
        QCOMPARE(buchfenster().size(), 2);
        QVERIFY(buchfenster().first() == offen);
        const QString neu = pfadvon(buchfenster().last());
        QVERIFY(neu.endsWith(QLatin1String("Klasse6b-Mathematik.dat")));
        // buchfensterindex ends up one below the new window's list position.
        const int nachher = formliste::index(buchfenster().last()) - 1;
        QCOMPARE(buchfensterindex, nachher);
        QVERIFY(meldungen().isEmpty());
    }

    // Ok with no book marked, in the open and the own-import modes.
    void nichtsMarkiert_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("L") << "L";
        QTest::newRow("I") << "I";
    }
    void nichtsMarkiert()
    {
        QFETCH(QString, tag);
        haupt->Tag = tag;
        NB_Laden d(haupt.get());
        d.show();
        meldungstest::starten({antwort::Ok});
        d.Ok->click();
        // The error leaves the dialog shown and usable; Cancel afterwards resets the index to -1
        // and opens nothing.
        QVERIFY(d.isVisible() && d.isEnabled());
        QCOMPARE(meldungen(), QStringList{"Kein Notenbuch ausgewählt|-16|Fehlermeldung"});
        d.Abbruch->click();
        QCOMPARE(buchfensterindex, -1);
        QVERIFY(buchfenster().isEmpty());
    }

    // Own import takes a single book. Two marks give an error and keep both marks; after one is
    // taken away, Ok opens only Klasse5a-Mathematik.
    void importNurEinBuch()
    {
        haupt->Tag = tagcode::Importieren;
        NB_Laden d(haupt.get());
        d.show();
        klicken(d, QStringLiteral("Klasse5a-Mathematik"));
        klicken(d, QStringLiteral("7c-Deutsch"));
        meldungstest::starten({antwort::Ok});
        d.Ok->click();
        QVERIFY(d.isVisible() && d.isEnabled());
        QCOMPARE(meldungen(), QStringList{"Nur ein Notenbuch zum Importieren auswählen|-16|Fehlermeldung"});
        QCOMPARE(marken(d), (QStringList{"7c-Deutsch:NB_OFFEN", "Klasse5a-Mathematik:NB_OFFEN",
                                         "Klasse6b-Mathematik:NB_ZU"}));
        QVERIFY(buchfenster().isEmpty());
        klicken(d, QStringLiteral("7c-Deutsch"));
        d.Ok->click();
        QVERIFY(d.isHidden());
        QCOMPARE(buchfenster().size(), 1);
        QVERIFY(pfadvon(buchfenster().first()).endsWith(QLatin1String("Klasse5a-Mathematik.dat")));
        QCOMPARE(buchfensterindex, formliste::index(buchfenster().first()) - 1);
    }

    // Keys on the tree: Space marks, Return acts on the marked books and
    // never takes a mark away; it marks the current book first when it is
    // unmarked, and leaves the marks as they are on a subject.
    void tasten_data()
    {
        // Each step is "node text:key", where "leer" presses Space and "eingabe" presses Return on
        // that node.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("weg"); // "Text:Taste"
        QTest::addColumn<QStringList>("geoeffnet");
        QTest::newRow("Leertaste, dann Eingabetaste")
            << "L" << QStringList{"7c-Deutsch:leer", "7c-Deutsch:eingabe"} << QStringList{"7c-Deutsch.dat"};
        QTest::newRow("Eingabetaste") << "L" << QStringList{"7c-Deutsch:eingabe"} << QStringList{"7c-Deutsch.dat"};
        // Space twice unmarks the book again, and Return then marks it, since it is the current,
        // unmarked book.
        QTest::newRow("Leertaste zweimal, dann Eingabetaste")
            << "L" << QStringList{"7c-Deutsch:leer", "7c-Deutsch:leer", "7c-Deutsch:eingabe"}
            << QStringList{"7c-Deutsch.dat"};
        // Return on a subject leaves its books' marks alone, so only the book marked earlier,
        // Klasse6b, opens.
        QTest::newRow("Eingabetaste auf dem Fach")
            << "L" << QStringList{"Klasse6b-Mathematik:leer", "Mathematik:eingabe"}
            << QStringList{"Klasse6b-Mathematik.dat"};
        QTest::newRow("Eigenimport") << "I" << QStringList{"Klasse5a-Mathematik:leer", "Klasse5a-Mathematik:eingabe"}
                                     << QStringList{"Klasse5a-Mathematik.dat"};
    }
    void tasten()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, weg);
        QFETCH(QStringList, geoeffnet);
        haupt->Tag = tag;
        NB_Laden d(haupt.get());
        d.show();
        // The window must be exposed and the tree focused, or the key clicks do not reach the
        // tree.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.TreeView1->setFocus();
        for (const QString &schritt : std::as_const(weg)) {
            // The current item is set before each key, so the key acts on the named node.
            d.TreeView1->setCurrentItem(knoten(d, schritt.section(u':', 0, 0)));
            QTest::keyClick(d.TreeView1, schritt.endsWith(QLatin1String(":leer")) ? Qt::Key_Space : Qt::Key_Return);
        }
        QVERIFY(meldungen().isEmpty());
        QVERIFY(d.isHidden());
        QStringList offen;
        // The opened windows' file names, in window-list order, are compared with the expected
        // list.
        for (const QWidget *w : buchfenster())
            offen << QFileInfo(pfadvon(w)).fileName();
        QCOMPARE(offen, geoeffnet);
    }

    // Closing by the window frame acts like Cancel. The preset index drops to -1, and the marked
    // book is not opened.
    void abbruchUndSchliessfeld()
    {
        haupt->Tag = tagcode::Oeffnen;
        NB_Laden d(haupt.get());
        d.show();
        klicken(d, QStringLiteral("7c-Deutsch"));
        buchfensterindex = 3;
        d.close();
        QCOMPARE(buchfensterindex, -1);
        QVERIFY(buchfenster().isEmpty());
    }

    void loeschenUeberDenDialog()
    {
        // A correction book of 7c-Deutsch exists beside it; deleting the grade book removes that
        // file too.
        schreiben(daten() + QStringLiteral("7c-Deutsch.k00"), "x");
        haupt->Tag = tagcode::Loeschen;
        NB_Laden d(haupt.get());
        d.show();
        klicken(d, QStringLiteral("7c-Deutsch"));
        meldungstest::starten({antwort::Ja});
        d.Ok->click();
        QVERIFY(d.isHidden());
        // One confirmation names the book. Afterwards only the other two books' .dat and .ueb
        // files remain.
        QCOMPARE(meldungen(), QStringList{loeschfrage(QStringLiteral("7c-Deutsch")) + QStringLiteral("|-294|Sicherheitsabfrage")});
        QStringList rest = QDir(daten()).entryList(QDir::Files);
        rest.sort();
        QCOMPARE(rest, (QStringList{"Klasse5a-Mathematik.dat", "Klasse5a-Mathematik.ueb", "Klasse6b-Mathematik.dat",
                                    "Klasse6b-Mathematik.ueb"}));
    }

    // Copying in over a book that is open in a window would be undone by its
    // next save: it is skipped with a message, the other books are copied.
    void holenUeberOffenesBuch()
    {
        // The foreign copies get "fremd" appended, so a copied file differs from the one it
        // replaced.
        const QString fremd = ordner->filePath(QStringLiteral("fremd/"));
        QVERIFY(QDir().mkpath(fremd));
        for (const char *n : {"7c-Deutsch.dat", "Klasse5a-Mathematik.dat"})
            schreiben(fremd + QString::fromUtf8(n), lesen(daten() + QString::fromUtf8(n)) + "fremd");
        haupt->Tag = daten() + QStringLiteral("7c-Deutsch.dat");
        QVERIFY(dienste().notenbuchErzeugen());
        const QByteArray vorher = lesen(daten() + QStringLiteral("7c-Deutsch.dat"));
        haupt->Tag = tagcode::AusOrdnerHolen + fremd;
        NB_Laden d(haupt.get());
        d.show();
        // A root click marks every book in the foreign folder, of which there are two.
        d.NB_Laden_TreeView1_NodeClick(d.TreeView1->topLevelItem(0));
        // The first answer goes to the note about the open book, the second to the question about
        // Klasse5a.
        meldungstest::starten({antwort::Ok, antwort::Ja});
        d.Ok->click();
        QCOMPARE(meldungstest::protokoll().size(), 2);
        QCOMPARE(meldungstest::protokoll()[0].titel, QStringLiteral("Hinweis"));
        QVERIFY(meldungstest::protokoll()[1].text.startsWith(QStringLiteral("Notenbuch Klasse5a-Mathematik ( geändert")));
        // The open book's file is untouched, while Klasse5a now holds the foreign copy.
        QCOMPARE(lesen(daten() + QStringLiteral("7c-Deutsch.dat")), vorher);
        QCOMPARE(lesen(daten() + QStringLiteral("Klasse5a-Mathematik.dat")),
                 lesen(fremd + QStringLiteral("Klasse5a-Mathematik.dat")));
    }

    // Taken in from a stick: its correction book .k00 is of another exam than
    // the data folder's and goes under the next free number; its .k01 is of
    // the same exam and follows the answers, its question naming both books.
    void holenKorrekturbuecher_data()
    {
        // The answers in order, whether the grade book is taken over, and how many questions come
        // before the final note.
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<bool>("notenbuch"); // the grade book is taken
        QTest::addColumn<int>("fragen");
        // "Ja für alle" on the grade-book question also covers the same-exam .k01, so only one
        // question appears.
        QTest::newRow("Ja für alle") << QList<qint32>{antwort::JaFuerAlle, antwort::Ok} << true << 1;
        QTest::newRow("Nein zum Notenbuch, Ja zum Korrekturbuch")
            << QList<qint32>{antwort::Nein, antwort::Ja, antwort::Ok} << false << 2;
    }
    void holenKorrekturbuecher()
    {
        QFETCH(QList<qint32>, antworten);
        QFETCH(bool, notenbuch);
        QFETCH(int, fragen);
        const QString fremd = ordner->filePath(QStringLiteral("fremd/"));
        QVERIFY(QDir().mkpath(fremd));
        // Saves a correction book with the given exam title, date and pupil count; a save result
        // of 0 is expected. The data folder's books have 3 pupils and the stick's have 2, so every
        // copy can be told apart by its content.
        const auto pruefung = [](const QString &arbeit, QDate datum, int schueler, const QString &pfad) {
            Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, schueler);
            kb.arbeit = arbeit;
            kb.datum = QDateTime(datum, QTime(0, 0));
            QCOMPARE(korrekturbuchspeichern(kb, false, pfad), 0);
        };
        const QString buch = QStringLiteral("7c-Deutsch");
        // Data folder: k00 holds "1. Schulaufgabe" and k01 holds "1. Stegreifaufgabe" from
        // 20.04.2024. Stick: k00 holds another exam, so it goes to k02; k01 matches the data
        // folder's k01 in title and date, which triggers the question.
        pruefung(QStringLiteral("1. Schulaufgabe"), QDate(2024, 3, 12), 3, daten() + buch + QStringLiteral(".k00"));
        pruefung(QStringLiteral("1. Stegreifaufgabe"), QDate(2024, 4, 20), 3, daten() + buch + QStringLiteral(".k01"));
        schreiben(fremd + buch + QStringLiteral(".dat"), lesen(daten() + buch + QStringLiteral(".dat")) + "fremd");
        pruefung(QStringLiteral("2. Stegreifaufgabe"), QDate(2024, 5, 5), 2, fremd + buch + QStringLiteral(".k00"));
        pruefung(QStringLiteral("1. Stegreifaufgabe"), QDate(2024, 4, 20), 2, fremd + buch + QStringLiteral(".k01"));
        // Snapshot of the data folder before the copy, to show what must stay unchanged.
        const QMap<QString, QByteArray> vorher = bestand(daten());
        const QString frage = korrekturbuchkopierfrage(
            buch + QStringLiteral(".k01"), aenderungszeit(daten() + buch + QStringLiteral(".k01")),
            QStringLiteral("1. Stegreifaufgabe (20.04.2024)"), buch + QStringLiteral(".k01"),
            aenderungszeit(fremd + buch + QStringLiteral(".k01")), QStringLiteral("1. Stegreifaufgabe (20.04.2024)"));

        haupt->Tag = tagcode::AusOrdnerHolen + fremd;
        NB_Laden d(haupt.get());
        d.show();
        klicken(d, buch);
        meldungstest::starten(antworten);
        d.Ok->click();
        QVERIFY(d.isHidden());

        const QStringList m = meldungen();
        // Each question, plus one final note about the renumbered book. The first question is
        // about the grade book, whose text contains a changing date.
        QCOMPARE(m.size(), fragen + 1);
        QVERIFY(m[0].startsWith(QStringLiteral("Notenbuch 7c-Deutsch ( geändert am ")));
        if (fragen > 1)
            QCOMPARE(m[1], frage + QStringLiteral("|-38|Sicherheitsabfrage"));
        QCOMPARE(m.last(), QStringLiteral("Diese Korrekturbücher stehen im Zielordner unter einer anderen Nummer:\r\n"
                                          "7c-Deutsch.k00: 2. Stegreifaufgabe (05.05.2024), kopiert als 7c-Deutsch.k02 "
                                          "(7c-Deutsch.k00 ist dort belegt)|-64|Hinweis"));
        // The data folder's other exam keeps all its points.
        QCOMPARE(lesen(daten() + buch + QStringLiteral(".k00")), vorher.value(daten() + buch + QStringLiteral(".k00")));
        QCOMPARE(lesen(daten() + buch + QStringLiteral(".k01")), lesen(fremd + buch + QStringLiteral(".k01")));
        QCOMPARE(lesen(daten() + buch + QStringLiteral(".k02")), lesen(fremd + buch + QStringLiteral(".k00")));
        QCOMPARE(lesen(daten() + buch + QStringLiteral(".dat")),
                 notenbuch ? lesen(fremd + buch + QStringLiteral(".dat")) : vorher.value(daten() + buch + QStringLiteral(".dat")));
        // Only one free number is used: k02 is filled and k03 stays absent.
        QVERIFY(!QFileInfo::exists(daten() + buch + QStringLiteral(".k03")));
    }

    // Correction books of one title and date, copied out to a stick and in
    // from one. Title and date do not prove one exam: one under another
    // number is replaced only after a question of its own, also after "Ja für
    // alle"; no book is written over one the same run copied; the note says
    // where each went. Books: "k00=Titel@Datum"; afterwards "k00=quelle:k03",
    // the target's k00 then holds the source's k03. Questions: "Notenbuch",
    // "k00~k03>k03" (the one there, the one to copy, the name to keep both
    // under), or the note's text.
    void korrekturbuecherGleicherTitel_data()
    {
        // Each case runs both ways, to the stick and from it. "ziel" and "quelle" list the books
        // on each side, and "danach" lists the target's correction books afterwards.
        QTest::addColumn<bool>("hinaus");
        QTest::addColumn<QStringList>("ziel");
        QTest::addColumn<QStringList>("quelle");
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<QStringList>("fragen");
        const QString sa = QStringLiteral("1. Schulaufgabe@13.12.2026");
        const QString hinweis = QStringLiteral("Diese Korrekturbücher stehen im Zielordner unter einer anderen Nummer:");
        for (const bool hinaus : {true, false}) {
            const char *weg = hinaus ? "auf den Stick" : "vom Stick";
            // Same title and date under another number. The question comes even after "Ja für
            // alle", and Nein keeps the target's k00 and copies the source's k03 as k03.
            QTest::addRow("freie Nummer, Nein behält beide, %s", weg)
                << hinaus << QStringList{"k00=" + sa} << QStringList{"k03=" + sa}
                << QList<qint32>{antwort::JaFuerAlle, antwort::Nein} << QStringList{"k00=ziel:k00", "k03=quelle:k03"}
                << QStringList{"Notenbuch", "k00~k03>k03"};
            // Ja copies the source's k03 over the target's k00, leaves no k03, and the note says
            // so.
            QTest::addRow("freie Nummer, Ja ersetzt, %s", weg)
                << hinaus << QStringList{"k00=" + sa} << QStringList{"k03=" + sa}
                << QList<qint32>{antwort::JaFuerAlle, antwort::Ja, antwort::Ok} << QStringList{"k00=quelle:k03"}
                << QStringList{"Notenbuch", "k00~k03>k03",
                               hinweis + "\r\n7c-Deutsch.k03: 1. Schulaufgabe (13.12.2026), kopiert über 7c-Deutsch.k00 "
                                         "(gleicher Titel, gleiches Datum)"};
            // The target's k00 and k01 hold other exams, so the source's k00, k01 and k02 go to
            // k02, k03 and k04. The source's k02 does not land on k02, because this run has
            // already copied the source's k00 there. No question comes, since no title matches.
            QTest::addRow("drei Bücher einer Arbeit, Ziel mit anderen Arbeiten, %s", weg)
                << hinaus
                << QStringList{"k00=1. Stegreifaufgabe@20.04.2026", "k01=2. Stegreifaufgabe@05.05.2026"}
                << QStringList{"k00=" + sa, "k01=" + sa, "k02=" + sa} << QList<qint32>{antwort::JaFuerAlle, antwort::Ok}
                << QStringList{"k00=ziel:k00", "k01=ziel:k01", "k02=quelle:k00", "k03=quelle:k01", "k04=quelle:k02"}
                << QStringList{"Notenbuch",
                               hinweis + "\r\n7c-Deutsch.k00: 1. Schulaufgabe (13.12.2026), kopiert als 7c-Deutsch.k02 "
                                         "(7c-Deutsch.k00 ist dort belegt)\r\n7c-Deutsch.k01: 1. Schulaufgabe "
                                         "(13.12.2026), kopiert als 7c-Deutsch.k03 (7c-Deutsch.k01 ist dort belegt)\r\n"
                                         "7c-Deutsch.k02: 1. Schulaufgabe (13.12.2026), kopiert als 7c-Deutsch.k04 "
                                         "(7c-Deutsch.k02 ist dort belegt)"};
        }
    }
    void korrekturbuecherGleicherTitel()
    {
        QFETCH(bool, hinaus);
        QFETCH(QStringList, ziel);
        QFETCH(QStringList, quelle);
        QFETCH(QList<qint32>, antworten);
        QFETCH(QStringList, danach);
        QFETCH(QStringList, fragen);
        const QString stick = ordner->filePath(QStringLiteral("stick/"));
        QVERIFY(QDir().mkpath(stick));
        // Source and target swap with the direction; the stick is always the foreign folder.
        const QString von = hinaus ? daten() : stick;
        const QString nach = hinaus ? stick : daten();
        const QString buch = QStringLiteral("7c-Deutsch");
        // The stick's grade book gets "stick" appended, so it differs and its question appears
        // first.
        schreiben(stick + buch + QStringLiteral(".dat"), lesen(daten() + buch + QStringLiteral(".dat")) + "stick");
        // Each book its own pupil count, so that every copy shows where it came from.
        int schueler = 1;
        const auto legen = [&](const QStringList &liste, const QString &ort) {
            for (const QString &angabe : liste) {
                Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, schueler++);
                kb.fach = QStringLiteral("Deutsch");
                kb.arbeit = angabe.section(u'=', 1).section(u'@', 0, 0);
                kb.datum = QDateTime(QDate::fromString(angabe.section(u'@', 1), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
                QCOMPARE(korrekturbuchspeichern(kb, false, ort + buch + u'.' + angabe.section(u'=', 0, 0)), 0);
            }
        };
        legen(ziel, nach);
        legen(quelle, von);
        // The expected contents are read before the dialog runs, because the copy will overwrite
        // some of these files. "k00=quelle:k03" maps the target's k00 to the source's k03.
        QMap<QString, QByteArray> soll;
        for (const QString &d : danach) {
            const QString seite = d.section(u'=', 1).section(u':', 0, 0);
            soll.insert(buch + u'.' + d.section(u'=', 0, 0),
                        lesen((seite == u"ziel" ? nach : von) + buch + u'.' + d.section(u':', 1)));
        }
        QStringList erwartet;
        for (const QString &f : fragen) {
            if (f == u"Notenbuch") {
                erwartet << f;
            } else if (f.contains(u'~')) {
                // For "k00~k03>k03", mid(1, 2) of "k00" gives "00", and the parts after '~' and
                // '>' give "03" and "03". These become the book there, the book to copy, and the
                // name to keep both under.
                const QString da = buch + QStringLiteral(".k") + f.mid(1, 2);
                const QString neu = buch + QStringLiteral(".k") + f.section(u'~', 1).mid(1, 2);
                const QString beide = buch + QStringLiteral(".k") + f.section(u'>', 1).mid(1, 2);
                erwartet << gleichertitelfrage(Kopierweg::Ordner, da, aenderungszeit(nach + da),
                                               korrekturbuchtitel(nach + da), neu, aenderungszeit(von + neu),
                                               korrekturbuchtitel(von + neu), beide)
                                + QStringLiteral("|-291|Sicherheitsabfrage");
            } else {
                erwartet << f + QStringLiteral("|-64|Hinweis");
            }
        }

        // The mode letter with the stick folder appended picks the direction.
        haupt->Tag = (hinaus ? tagcode::InOrdnerSenden : tagcode::AusOrdnerHolen) + stick;
        NB_Laden d(haupt.get());
        d.show();
        klicken(d, buch);
        meldungstest::starten(antworten);
        d.Ok->click();
        QVERIFY(d.isHidden());

        QStringList gezeigt = meldungen();
        // The grade-book question carries a modification date, so it is reduced to "Notenbuch"
        // before the comparison.
        if (!gezeigt.isEmpty() && gezeigt.first().startsWith(QStringLiteral("Notenbuch 7c-Deutsch ( geändert am ")))
            gezeigt.first() = QStringLiteral("Notenbuch");
        QCOMPARE(gezeigt, erwartet);
        QMap<QString, QByteArray> ist;
        // Every correction book in the target, hidden files included, so any extra file breaks the
        // match.
        for (const QString &n : QDir(nach).entryList({buch + QStringLiteral(".k*")}, QDir::Files | QDir::Hidden))
            ist.insert(n, lesen(nach + n));
        QCOMPARE(ist, soll);
    }

    // With no device set, Ok shows the connection error and leaves the dialog open.
    void sendenOhneGeraet()
    {
        haupt->Tag = tagcode::ZumHandheld;
        NB_Laden d(haupt.get());
        d.show();
        klicken(d, QStringLiteral("7c-Deutsch"));
        meldungstest::starten({antwort::Ok});
        d.Ok->click();
        QVERIFY(d.isVisible() && d.isEnabled());
        QCOMPARE(meldungen(), QStringList{"CeRapiInit() failed. Last Error: 1167|-16|Fehlermeldung"});
    }

    // No book marked: the connection opens, the message comes, a second Ok
    // with a book marked opens a fresh connection and sends it.
    void sendenAnsGeraet()
    {
        // A device folder that has the book folder. The fake counts the connections it has opened
        // and those still open.
        QTemporaryDir pda;
        QVERIFY(QDir().mkpath(pda.filePath(QStringLiteral("Programme/Kestro/Daten"))));
        einstellungen.Programmverzeichnis = QStringLiteral("\\Programme");
        Handheldfake fake(pda.path());
        handheldsetzen(&fake);
        haupt->Tag = tagcode::ZumHandheld;
        NB_Laden d(haupt.get());
        d.show();
        // A single answer serves both clicks; only the first one shows a box.
        meldungstest::starten({antwort::Ok});
        d.Ok->click();
        QCOMPARE(meldungen(), QStringList{"Kein Notenbuch ausgewählt|-16|Fehlermeldung"});
        QVERIFY(d.isVisible() && d.isEnabled());
        klicken(d, QStringLiteral("7c-Deutsch"));
        d.Ok->click();
        QVERIFY(d.isHidden());
        // Each Ok opens its own connection: two in all, and none left open. The sent file equals
        // the data folder's.
        QCOMPARE(fake.verbindungen, 2);
        QCOMPARE(fake.offen, 0);
        QCOMPARE(lesen(pda.filePath(QStringLiteral("Programme/Kestro/Daten/7c-Deutsch.dat"))),
                 lesen(daten() + QStringLiteral("7c-Deutsch.dat")));
        QCOMPARE(meldungstest::protokoll().size(), 1);
    }

    // A device without the book folder: one message names the folder,
    // whatever the number of books, and nothing is written to the device.
    void sendenOhneBuchordner()
    {
        // Only "\Programme" exists on the device, and the book folder is missing.
        QTemporaryDir pda;
        QVERIFY(QDir().mkpath(pda.filePath(QStringLiteral("Programme"))));
        // An answer for a box per book, so that a second one shows in the record.
        QVERIFY(senden(pda.path(), {QStringLiteral("Mathematik")}, {antwort::Ok, antwort::Ok}));
        QCOMPARE(meldungen(), QStringList{"Auf dem PDA gibt es den Ordner \"\\Programme\\Kestro\\Daten\\\" für die "
                                          "Notenbücher nicht.\r\nEs wurde kein Notenbuch übertragen.|-16|Fehler"});
        // Nothing besides the Programme folder exists on the device afterwards.
        QCOMPARE(bestand(pda.path()).keys(), QStringList{pda.filePath(QStringLiteral("Programme"))});
    }

    // A book folder on the device that cannot be written (mounted read-only;
    // root ignores permission bits): one message gives the reason and the
    // folder, whatever the number of books, and nothing is written.
    void sendenInSchreibgeschuetztenOrdner()
    {
        // Outside the namespace, the case is handed to IM_ZWEITEN_PFAD with the device folder, a
        // second folder, KESTRO_TEST_PDA naming it, and a read-only mount. Afterwards the device's
        // book folder must still be empty. Inside, the branch below sends to the folder that
        // KESTRO_TEST_PDA names.
        if (!namensraum::innen()) {
            QTemporaryDir pda, nurlesen;
            QVERIFY(QDir().mkpath(pda.filePath(QStringLiteral("Programme/Kestro/Daten"))));
            const QList<QPair<QString, QString>> werte{{QStringLiteral("KESTRO_TEST_PDA"), nurlesen.path()}};
            IM_ZWEITEN_PFAD(pda.path(), nurlesen.path(), werte, namensraum::Einhaengung::NurLesen);
            QVERIFY(QDir(pda.filePath(QStringLiteral("Programme/Kestro/Daten"))).isEmpty());
            return;
        }
        QVERIFY(senden(qEnvironmentVariable("KESTRO_TEST_PDA"), {QStringLiteral("Mathematik")},
                       {antwort::Ok, antwort::Ok}));
        QCOMPARE(meldungen(), QStringList{"Auf dem PDA kann in den Ordner \"\\Programme\\Kestro\\Daten\\\" für die "
                                          "Notenbücher nicht geschrieben werden:\r\nZugriff verweigert (Fehler 5).\r\n"
                                          "Es wurde kein Notenbuch übertragen.|-16|Fehler"});
    }

    // A full device: one message names the folder, that it is full, and each
    // book that did not fit; a book there before keeps its old copy.
    void sendenAufVollesGeraet()
    {
        // Handed over the same way with a small mount; inside, the device is the folder
        // KESTRO_TEST_PDA names.
        if (!namensraum::innen()) {
            QTemporaryDir ungenutzt, einhaengepunkt;
            const QList<QPair<QString, QString>> werte{{QStringLiteral("KESTRO_TEST_PDA"), einhaengepunkt.path()}};
            IM_ZWEITEN_PFAD(ungenutzt.path(), einhaengepunkt.path(), werte, namensraum::Einhaengung::Klein);
            return;
        }
        const QString pda = qEnvironmentVariable("KESTRO_TEST_PDA");
        const QString buchordner = pda + QStringLiteral("/Programme/Kestro/Daten/");
        QVERIFY(QDir().mkpath(buchordner));
        // An older copy of one book is already there, so an overwrite question comes first.
        schreiben(buchordner + QStringLiteral("7c-Deutsch.dat"), "alte Fassung");
        QFile fueller(pda + QStringLiteral("/fueller"));
        // Unbuffered writes of 4 KiB are repeated until a write returns 0 or less, which fills the
        // device.
        QVERIFY(fueller.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (fueller.write(block) > 0) {
        }
        fueller.close();
        // Answers for a box per book, so that more than one shows in the record.
        QVERIFY(senden(pda, {"7c-Deutsch", "Klasse5a-Mathematik", "Klasse6b-Mathematik"},
                       {antwort::Ja, antwort::Ok, antwort::Ok, antwort::Ok}));
        QStringList m = meldungen();
        QVERIFY2(!m.isEmpty() && m.first().startsWith(QStringLiteral("Notenbuch 7c-Deutsch\r\nNotenbuch auf PDA")),
                 qPrintable(m.join(u'\n')));
        QCOMPARE(m.mid(1), QStringList{"Der Speicher des PDA ist voll:\r\nIm Ordner \"\\Programme\\Kestro\\Daten\\\" für die "
                                       "Notenbücher ist kein Platz mehr (Fehler 112).\r\nDiese Notenbücher wurden nicht "
                                       "übertragen:\r\n7c-Deutsch\r\nKlasse5a-Mathematik\r\nKlasse6b-Mathematik\r\n"
                                       "Bitte schaffen Sie auf dem PDA Platz und senden Sie sie dann noch einmal.|-16|Fehler"});
        // The old copy survives, and no partial file of any book is left.
        QCOMPARE(lesen(buchordner + QStringLiteral("7c-Deutsch.dat")), QByteArray("alte Fassung"));
        QCOMPARE(QDir(buchordner).entryList(QDir::Files | QDir::Hidden), QStringList{"7c-Deutsch.dat"});
    }

    // One book file on the device that cannot be replaced while its folder
    // takes files (locked; root passes permission bits, not this): that book
    // is named, and the others are sent.
    void sendenMitGesperrtemBuch()
    {
        QTemporaryDir pda;
        const QString buchordner = pda.filePath(QStringLiteral("Programme/Kestro/Daten/"));
        QVERIFY(QDir().mkpath(buchordner));
        const QString gesperrt = buchordner + QStringLiteral("Klasse5a-Mathematik.dat");
        schreiben(gesperrt, "alte Fassung");
        // Sets the immutable flag with chattr when the guard is created and clears it when the
        // guard is destroyed, so the temporary folder can be removed. pfad is declared before
        // gesetzt, so it is initialised before gesetzt's initialiser uses it.
        struct Sperre {
            QString pfad;
            bool gesetzt = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), pfad}) == 0;
            ~Sperre()
            {
                if (gesetzt)
                    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), pfad});
            }
        } sperre{gesperrt};
        // The flag needs root and a file system that supports it; without them the case is
        // skipped.
        if (!sperre.gesetzt)
            QSKIP("chattr +i is refused here (it needs root and a file system with the immutable flag)");
        // Ja answers the overwrite question for Klasse5a-Mathematik.
        QVERIFY(senden(pda.path(), {"7c-Deutsch", "Klasse5a-Mathematik", "Klasse6b-Mathematik"},
                       {antwort::Ja, antwort::Ok, antwort::Ok}));
        QStringList m = meldungen();
        QVERIFY2(!m.isEmpty() && m.first().startsWith(QStringLiteral("Notenbuch Klasse5a-Mathematik\r\nNotenbuch auf PDA")),
                 qPrintable(m.join(u'\n')));
        QCOMPARE(m.mid(1), QStringList{"Das Notenbuch Klasse5a-Mathematik kann auf dem PDA nicht überschrieben werden:\r\n"
                                       "\"\\Programme\\Kestro\\Daten\\Klasse5a-Mathematik.dat\"\r\nZugriff verweigert "
                                       "(Fehler 5).\r\nEs wurde nicht übertragen.|-16|Fehler"});
        // The locked file keeps its old content, the other two books are copied, and no stray file
        // appears.
        QCOMPARE(lesen(gesperrt), QByteArray("alte Fassung"));
        for (const char *b : {"7c-Deutsch.dat", "Klasse6b-Mathematik.dat"})
            QCOMPARE(lesen(buchordner + QString::fromUtf8(b)), lesen(daten() + QString::fromUtf8(b)));
        QCOMPARE(QDir(buchordner).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"7c-Deutsch.dat", "Klasse5a-Mathematik.dat", "Klasse6b-Mathematik.dat"}));
    }

    void gespeicherteHoehe_data()
    {
        // The stored height in twips under Position/KLLaden, and the height the dialog then has.
        // An empty entry writes nothing.
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<int>("hoehe");
        // No entry, or one that is not a number, gives 5175.
        QTest::newRow("keine") << "" << 5175;
        QTest::newRow("6000") << "6000" << 6000;
        // 300 is raised to 1800 + 405 = 2205.
        QTest::newRow("zu klein") << "300" << 1800 + 405;
        QTest::newRow("kein Wert") << "hoch" << 5175;
        // -1 stands for the available screen height, which is checked below within 15 twips.
        QTest::newRow("höher als der Bildschirm") << "99999" << -1;
    }
    void gespeicherteHoehe()
    {
        QFETCH(QString, gespeichert);
        QFETCH(int, hoehe);
        if (!gespeichert.isEmpty())
            QVERIFY(inischreiben(einstellungsdatei(), QStringLiteral("Position"), QStringLiteral("KLLaden"), gespeichert));
        haupt->Tag = tagcode::Oeffnen;
        NB_Laden d(haupt.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (hoehe < 0) {
            hoehe = qRound(pixelZuTwips(QGuiApplication::primaryScreen()->availableGeometry().height()));
            QVERIFY(qAbs(d.gespeicherthoehe() - hoehe) < 15);
            return;
        }
        QCOMPARE(d.gespeicherthoehe(), hoehe);
        // The width is fixed at 6525 twips. The tree takes the height minus 405 and 240: for 6000
        // that is 5355 twips.
        QCOMPARE(d.width(), twipsZuPixel(6525));
        QCOMPARE(d.TreeView1->height(), twipsZuPixel(hoehe - 405 - 240));
        // The dialog is centred over the main frame, within 2 pixels in total.
        const QPoint mitte = haupt->frameGeometry().center() - d.frameGeometry().center();
        QVERIFY(mitte.manhattanLength() <= 2);
    }

    // Centred over a main window at the screen's top edge, the dialog as tall
    // as the screen allows stays inside the work area.
    void amBildschirmrand()
    {
        // The main window sits in the screen's top-left corner, and the dialog is asked for a
        // height above the screen.
        QVERIFY(inischreiben(einstellungsdatei(), QStringLiteral("Position"), QStringLiteral("KLLaden"), 99999));
        haupt->setGeometry(0, 0, 700, 200);
        haupt->Tag = tagcode::Oeffnen;
        NB_Laden d(haupt.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
        // The whole frame stays in the work area, while the horizontal centre still follows the
        // main window.
        QVERIFY2(flaeche.contains(d.frameGeometry()), qPrintable(QDebug::toString(d.frameGeometry())));
        QVERIFY(qAbs(d.frameGeometry().center().x() - haupt->frameGeometry().center().x()) <= 2);
    }

    void ziehenSpeichertHoehe()
    {
        haupt->Tag = tagcode::Oeffnen;
        NB_Laden d(haupt.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The resize is made only after the first fitting is over, so that it counts as the
        // teacher's own.
        QTRY_VERIFY(!d.ersteanpassung);
        // A client height of 6000 - 405 twips is stored as 6000, with the 405 added back, and the
        // wider width snaps back to 6525 twips.
        d.resize(d.width() + 50, twipsZuPixel(6000 - 405));
        const auto gespeichert = [] {
            QString wert;
            inilesen(einstellungsdatei(), QStringLiteral("Position"), QStringLiteral("KLLaden"), wert);
            return wert;
        };
        QTRY_COMPARE(gespeichert(), QStringLiteral("6000"));
        QCOMPARE(d.width(), twipsZuPixel(6525));
        QCOMPARE(d.gespeicherthoehe(), 6000);
    }

    // Saves one picture per mode, with two books marked, only when KESTRO_BILDER names a folder;
    // the mode's tag goes into the file name.
    void bildschirmfotos()
    {
        const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
        if (ziel.isEmpty())
            QSKIP("KESTRO_BILDER not set");
        for (const QString &tag : {tagcode::Oeffnen, tagcode::Loeschen}) {
            haupt->Tag = tag;
            NB_Laden d(haupt.get());
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            klicken(d, QStringLiteral("7c-Deutsch"));
            klicken(d, QStringLiteral("Klasse6b-Mathematik"));
            QTest::qWait(100);
            QVERIFY(d.grab().save(ziel + QStringLiteral("/nb_laden_%1.png").arg(tag)));
        }
    }
};

QTEST_MAIN(TstNbLaden)
#include "tst_nb_laden.moc"
