// The handheld exchange dialog against a device folder: the listing as a
// tree by subject, the marks, fetching and deleting the marked books, and
// the dialog closing itself when there is no device or no book.
#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/tagcodes.h"
#include "core/zeileverwuerfeln.h"
#include "exchange/anmelden.h"
#include "exchange/nb_von_pda.h"
#include "platform/formliste.h"
#include "widgets/fensterliste.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/handheldfake.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testrahmen.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Local book content: the subject line passed through zeileverwuerfeln with true, then CRLF, the
// rest and CRLF. The dialog files a device book under the subject of its local copy, as laden
// shows.
QByteArray buch(const QString &fach, const QByteArray &rest = "x")
{
    return zeileverwuerfeln(fach, true).toLatin1() + "\r\n" + rest + "\r\n";
}

// Flattens each recorded message to "text|style|title", so a test compares the whole message,
// style and title included, as one string.
QStringList meldungen()
{
    QStringList liste;
    for (const Meldung &m : meldungstest::protokoll())
        liste << QStringLiteral("%1|%2|%3").arg(m.text).arg(m.stil).arg(m.titel);
    return liste;
}

// The tree as "  subject" lines and "    book:mark" lines.
QStringList baum(const NB_von_PDA &d)
{
    // The iterator walks depth first in display order, so the list keeps the tree's order.
    QStringList zeilen;
    for (QTreeWidgetItemIterator it(d.TreeView1); *it; ++it) {
        int tiefe = 0;
        // Depth is the number of ancestors: root 0, subject 1, book 2. For example, 7a-Mathe has
        // two ancestors and becomes "    7a-Mathe:NB_ZU".
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++tiefe;
        QString zeile = QString(tiefe * 2, u' ') + (*it)->text(0);
        // Only book rows carry a mark. Root and subject rows are text alone.
        if (tiefe == 2)
            zeile += u':' + NB_von_PDA::marke(*it);
        zeilen << zeile;
    }
    return zeilen;
}

QTreeWidgetItem *knoten(const NB_von_PDA &d, const QString &text)
{
    const QList<QTreeWidgetItem *> treffer = d.TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // The first exact match at any depth. value(0) gives nullptr when nothing matches, so a
    // misspelt name hands the slot a null item.
    return treffer.value(0);
}

} // namespace

// Each test gets a fresh temporary folder holding a fake device tree and a local data folder, and
// the fake is installed as the handheld before the dialog is built. Clicks go straight to the
// dialog's node-click slot, and the Ok slot is called directly. Every message the code shows is
// recorded and answered from a queue set by meldungstest::starten, so the queued answers must
// match the number and order of the expected prompts.
class TstNbVonPda : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> wurzel;
    // Stands in for the main window. Its Tag carries the dialog's mode in and is cleared again.
    std::unique_ptr<Testrahmen> haupt;
    // Fake device rooted at the temporary "pda" folder. Its flags (keinegeraet, zusatznamen) and
    // counters (verbindungen, offen) are set and read by the tests.
    std::unique_ptr<Handheldfake> fake;
    // pda is the device's book folder and daten the local one. Both end in a slash, so file names
    // are simply appended.
    QString pda, daten;

    // The mode goes into the parent's Tag before construction, because the constructor reads it
    // from there. laden checks that the Tag is empty again once the dialog is gone.
    std::unique_ptr<NB_von_PDA> oeffnen(const QString &modus)
    {
        haupt->Tag = modus;
        return std::make_unique<NB_von_PDA>(haupt.get());
    }

private slots:
    void init()
    {
        // Clears global program state left by an earlier test before the settings below are
        // written.
        programmzustandzuruecksetzen();
        wurzel = std::make_unique<QTemporaryDir>();
        pda = wurzel->filePath(QStringLiteral("pda/Programme/Kestro/Daten/"));
        daten = wurzel->filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(pda) && QDir().mkpath(daten));
        // The local data folder as a setting, written without the trailing slash that daten has.
        einstellungen.Daten = wurzel->filePath(QStringLiteral("Daten"));
        // A device-side program folder. With the fake rooted at "pda", it is consistent with the
        // "pda/Programme/Kestro/Daten" folder made above.
        einstellungen.Programmverzeichnis = QStringLiteral("\\Programme");
        haupt = std::make_unique<Testrahmen>();
        fake = std::make_unique<Handheldfake>(wurzel->filePath(QStringLiteral("pda")));
        // From here on the exchange code talks to the fake.
        handheldsetzen(fake.get());
        // Two Mathe books with local copies, one Deutsch, one unknown here.
        for (const QString &n : {QStringLiteral("7a-Mathe"), QStringLiteral("5b-Deutsch"), QStringLiteral("6c-Mathe"),
                                QStringLiteral("neu")})
            schreiben(pda + n + QStringLiteral(".dat"), "vom PDA " + n.toLatin1());
        // neu.dat gets no local copy, so it must land in the "not on the desktop" group.
        schreiben(daten + QStringLiteral("7a-Mathe.dat"), buch(QStringLiteral("Mathe")));
        schreiben(daten + QStringLiteral("6c-Mathe.dat"), buch(QStringLiteral("Mathe")));
        schreiben(daten + QStringLiteral("5b-Deutsch.dat"), buch(QStringLiteral("Deutsch")));
        // Starts recording with no queued answers.
        meldungstest::starten({});
    }
    // The handheld pointer is reset before the fake is destroyed, so it never points at a dead
    // object.
    void cleanup()
    {
        meldungstest::beenden();
        handheldsetzen(nullptr);
        fake.reset();
        haupt.reset();
        wurzel.reset();
    }

    void laden_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("knopf");
        // Help context id expected on the dialog and on each of its three controls, per mode.
        QTest::addColumn<int>("hilfe");
        QTest::newRow("holen") << tagcode::VomHandheldHolen << "Holen" << 1303;
        QTest::newRow("löschen") << tagcode::AufHandheldLoeschen << "Löschen" << 1304;
    }
    void laden()
    {
        QFETCH(QString, modus);
        QFETCH(QString, knopf);
        QFETCH(int, hilfe);
        {
            auto d = oeffnen(modus);
            QCOMPARE(d->Ok->text(), knopf);
            for (QObject *o : {static_cast<QObject *>(d.get()), static_cast<QObject *>(d->Ok),
                               static_cast<QObject *>(d->TreeView1), static_cast<QObject *>(d->Abbruch)})
                QCOMPARE(o->property("HelpContextID").toInt(), hilfe);
            // Subjects and the books within each subject come in alphabetical order, the unknown
            // group comes last, and every book starts unmarked (NB_ZU).
            QCOMPARE(baum(*d), (QStringList{"Notenbücher", "  Deutsch", "    5b-Deutsch:NB_ZU", "  Mathe",
                                            "    6c-Mathe:NB_ZU", "    7a-Mathe:NB_ZU",
                                            "  Nicht auf dem Desktop vorhanden", "    neu:NB_ZU"}));
            QCOMPARE(meldungen(), QStringList{});
            // Building the listing leaves no device connection open.
            QCOMPARE(fake->offen, 0);
        }
        QCOMPARE(haupt->Tag, QString());
    }

    // No device (the fake's, or no device folder set) and no books: the
    // message, and the dialog closes before anyone can use it.
    void nichtsDa_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        // The first two cases expect the same message whether the fake reports no device or no
        // handheld is set at all.
        QTest::newRow("kein Gerät") << "fake" << "*** CeRapiInit() failed. *** Last Error: 1167|-16|Fehler";
        QTest::newRow("kein Geräteordner") << "ordner" << "*** CeRapiInit() failed. *** Last Error: 1167|-16|Fehler";
        QTest::newRow("keine Bücher") << "leer" << "Keine Notenbücher vorhanden|-16|Fehlermeldung";
    }
    void nichtsDa()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        // The fake refuses to connect.
        fake->keinegeraet = fall == u"fake";
        if (fall == u"ordner")
            handheldsetzen(nullptr);
        if (fall == u"leer")
            QVERIFY(QDir(pda).removeRecursively());
        // Registers the exchange services, so that dienste().NB_von_PDA() reaches this dialog.
        austauschanmelden();
        // One Ok answers the single expected message.
        meldungstest::starten({antwort::Ok});
        haupt->Tag = tagcode::VomHandheldHolen;
        // Goes through the service with the mode already in the Tag, as the menu path would.
        dienste().NB_von_PDA();
        QCOMPARE(meldungen(), QStringList{meldung});
        QCOMPARE(haupt->Tag, QString());
        // Shown anyway, it closes itself.
        meldungstest::starten({antwort::Ok});
        // Built directly, the dialog still flags that nothing was found.
        auto d = oeffnen(tagcode::VomHandheldHolen);
        QVERIFY(d->nichtsgefunden);
        d->show();
        // QTRY_VERIFY keeps the event loop running until the dialog has hidden itself, so a close
        // queued after show is also seen.
        QTRY_VERIFY(!d->isVisible());
    }

    void markieren_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("klicks"); // node texts clicked in order
        QTest::addColumn<QStringList>("marken"); // 5b, 6c, 7a, neu
        const QString holen = tagcode::VomHandheldHolen;
        const QString loeschen = tagcode::AufHandheldLoeschen;
        // A book click marks it for fetching (NB_OFFEN). A second click on the same book unmarks
        // it.
        QTest::newRow("ein Buch") << holen << "7a-Mathe" << QStringList{"NB_ZU", "NB_ZU", "NB_OFFEN", "NB_ZU"};
        QTest::newRow("zweimal") << holen << "7a-Mathe,7a-Mathe" << QStringList{"NB_ZU", "NB_ZU", "NB_ZU", "NB_ZU"};
        // A subject click inverts each of its books. 6c is marked first, then Mathe unmarks 6c and
        // marks 7a, leaving only 7a.
        QTest::newRow("Fach kehrt jedes Buch um")
            << holen << "6c-Mathe,Mathe" << QStringList{"NB_ZU", "NB_ZU", "NB_OFFEN", "NB_ZU"};
        // Delete mode marks with NB_DEL. neu is marked first, and the root then inverts every
        // book: the other three become marked and neu is unmarked.
        QTest::newRow("Wurzel") << loeschen << "neu,Notenbücher" << QStringList{"NB_DEL", "NB_DEL", "NB_DEL", "NB_ZU"};
    }
    void markieren()
    {
        QFETCH(QString, modus);
        QFETCH(QString, klicks);
        QFETCH(QStringList, marken);
        auto d = oeffnen(modus);
        for (const QString &k : klicks.split(u','))
            d->NB_von_PDA_TreeView1_NodeClick(knoten(*d, k));
        QStringList gefunden;
        for (const QString &n : {QStringLiteral("5b-Deutsch"), QStringLiteral("6c-Mathe"), QStringLiteral("7a-Mathe"),
                                QStringLiteral("neu")})
            gefunden << NB_von_PDA::marke(knoten(*d, n));
        QCOMPARE(gefunden, marken);
        // The subject node holds no value in this data role; only books hold one.
        QCOMPARE(knoten(*d, QStringLiteral("Mathe"))->data(0, Qt::UserRole + 1).toString(), QString());
    }

    // Fetching: the unknown book arrives without a question, the known one
    // after it; the dialog closes; the local files are the device's bytes.
    void holen()
    {
        auto d = oeffnen(tagcode::VomHandheldHolen);
        d->show();
        d->NB_von_PDA_TreeView1_NodeClick(knoten(*d, QStringLiteral("neu")));
        d->NB_von_PDA_TreeView1_NodeClick(knoten(*d, QStringLiteral("7a-Mathe")));
        // Exactly one Ja is queued. Only 7a has a local copy to overwrite, so neu comes in without
        // a question.
        meldungstest::starten({antwort::Ja});
        d->NB_von_PDA_Ok_Click();
        QCOMPARE(meldungen().size(), 1);
        QVERIFY(meldungen().first().startsWith(QStringLiteral("Notenbuch 7a-Mathe\r\nNotenbuch auf Desktop")));
        QVERIFY(meldungen().first().endsWith(QStringLiteral("überschreiben ?|-38|Sicherheitsabfrage")));
        QCOMPARE(lesen(daten + QStringLiteral("neu.dat")), QByteArray("vom PDA neu"));
        QCOMPARE(lesen(daten + QStringLiteral("7a-Mathe.dat")), QByteArray("vom PDA 7a-Mathe"));
        // The unmarked Mathe book keeps its local content.
        QCOMPARE(lesen(daten + QStringLiteral("6c-Mathe.dat")), buch(QStringLiteral("Mathe")));
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The fake counts two connections over the run, and offen confirms that none stays open.
        QCOMPARE(fake->verbindungen, 2);
        QCOMPARE(fake->offen, 0);
    }

    // A book that a window holds (its path written another way) is not
    // fetched, since the window's next save would undo it; a note names it,
    // and the other marked books come in.
    void holenOffenesBuch()
    {
        QWidget fenster;
        // Same file written with "./" in the path, so the match on open books must compare
        // normalised paths, not the raw strings.
        fenster.setProperty("Tag", daten + QStringLiteral("./7a-Mathe.dat"));
        formliste::anmelden(&fenster, QStringLiteral("Notenbuch"));
        // Records the window's book file as an open one.
        buchdateimerken(&fenster);
        auto d = oeffnen(tagcode::VomHandheldHolen);
        d->show();
        d->NB_von_PDA_TreeView1_NodeClick(knoten(*d, QStringLiteral("neu")));
        d->NB_von_PDA_TreeView1_NodeClick(knoten(*d, QStringLiteral("7a-Mathe")));
        // One Ok for the note about the open book. No overwrite question is asked for it.
        meldungstest::starten({antwort::Ok});
        d->NB_von_PDA_Ok_Click();
        QCOMPARE(meldungen(), QStringList{"Das Notenbuch \"7a-Mathe\" ist gerade geöffnet und wird nicht "
                                          "überschrieben.\r\nBitte schließen Sie es und holen Sie es dann noch "
                                          "einmal.|-16|Fehler"});
        QCOMPARE(lesen(daten + QStringLiteral("7a-Mathe.dat")), buch(QStringLiteral("Mathe")));
        QCOMPARE(lesen(daten + QStringLiteral("neu.dat")), QByteArray("vom PDA neu"));
        // The dialog still counts as accepted although one book was skipped.
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void loeschen()
    {
        auto d = oeffnen(tagcode::AufHandheldLoeschen);
        d->show();
        // In delete mode a subject click marks both Mathe books.
        d->NB_von_PDA_TreeView1_NodeClick(knoten(*d, QStringLiteral("Mathe")));
        // The questions come in tree order: Nein spares 6c, and Ja deletes 7a, as the second
        // message confirms.
        meldungstest::starten({antwort::Nein, antwort::Ja});
        d->NB_von_PDA_Ok_Click();
        QCOMPARE(meldungen().size(), 2);
        QVERIFY(meldungen().at(1).startsWith(QStringLiteral("Notenbuch 7a-Mathe auf PDA\r\n(Stand: ")));
        QVERIFY(meldungen().at(1).endsWith(QStringLiteral(" )\r\nwirklich löschen ?|-294|Sicherheitsabfrage")));
        QVERIFY(QFileInfo::exists(pda + QStringLiteral("6c-Mathe.dat")));
        QVERIFY(!QFileInfo::exists(pda + QStringLiteral("7a-Mathe.dat")));
        // Deleting touches only the device; the local copy remains.
        QVERIFY(QFileInfo::exists(daten + QStringLiteral("7a-Mathe.dat")));
        QVERIFY(!d->isVisible());
    }

    // Without a mark, or without the device at the run, the dialog stays.
    void bleibtOffen_data()
    {
        QTest::addColumn<bool>("markiert");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("nichts markiert") << false << "Kein Notenbuch ausgewählt|-16|Fehlermeldung";
        // The device vanishes between marking and Ok, so the run itself fails.
        QTest::newRow("Gerät weg") << true << "CeRapiInit() failed. Last Error: 1167|-16|Fehler";
    }
    void bleibtOffen()
    {
        QFETCH(bool, markiert);
        QFETCH(QString, meldung);
        auto d = oeffnen(tagcode::VomHandheldHolen);
        d->show();
        if (markiert) {
            d->NB_von_PDA_TreeView1_NodeClick(knoten(*d, QStringLiteral("neu")));
            // Set after the click, so the listing was built while the device was still there.
            fake->keinegeraet = true;
        }
        meldungstest::starten({antwort::Ok});
        d->NB_von_PDA_Ok_Click();
        QCOMPARE(meldungen(), QStringList{meldung});
        QVERIFY(d->isVisible());
        // The dialog stays open and nothing was written locally.
        QVERIFY(!QFileInfo::exists(daten + QStringLiteral("neu.dat")));
    }

    // A name with a path part from the device writes nothing outside the data folder.
    void fremderName()
    {
        // Extra device entries with parent-folder parts, using forward and back slashes.
        fake->zusatznamen = {QStringLiteral("../x.dat"), QStringLiteral("..\\..\\y.dat")};
        // The very file that "../x.dat" would reach from the device's book folder.
        schreiben(wurzel->filePath(QStringLiteral("pda/Programme/Kestro/x.dat")), "daneben");
        // Snapshot of every file under the temporary root before the run.
        const auto vorher = bestand(wurzel->path());
        auto d = oeffnen(tagcode::VomHandheldHolen);
        d->show();
        // Clicking the unknown group marks neu together with both extra names.
        d->NB_von_PDA_TreeView1_NodeClick(knoten(*d, QStringLiteral("Nicht auf dem Desktop vorhanden")));
        // One Ok for each of the two extra names that cannot be opened.
        meldungstest::starten({antwort::Ok, antwort::Ok});
        d->NB_von_PDA_Ok_Click();
        // Only the device's own books are there; the others are not found.
        QCOMPARE(meldungen(), (QStringList{"Unable to open WinCE file|-16|Fehler", "Unable to open WinCE file|-16|Fehler"}));
        auto nachher = bestand(wurzel->path());
        // neu.dat is the one expected new file; besides it, the tree must be exactly as before.
        nachher.remove(daten + QStringLiteral("neu.dat"));
        QCOMPARE(nachher, vorher);
        QCOMPARE(lesen(daten + QStringLiteral("neu.dat")), QByteArray("vom PDA neu"));
    }
};

// Builds a full application object, which the widgets and the dialog's event loop need.
QTEST_MAIN(TstNbVonPda)
#include "tst_nb_von_pda.moc"
