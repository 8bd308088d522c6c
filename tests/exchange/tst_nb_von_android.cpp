/*
 * Tests the dialog that moves grade-book files between the data folder and an Android device. It
 * has three modes, taken from the main window's Tag: sending over FTP, deleting on the device, and
 * receiving books pushed over TCP into an Androidimport folder. Each test lays template books into
 * a fresh temporary data folder and points the FTP port either at Ftpserver, which serves a device
 * folder, or at Gegenstelle, which is scripted per command. It queues the answers for the message
 * boxes and sets rahmen->Tag before building the dialog. Entering a valid address in text1 shows
 * TreeView1. Node clicks toggle the marks NB_ZU, NB_OFFEN or NB_DEL, and the Senden, Loeschen or
 * Ok slots act on the marked books. Results are checked through the message log, the tree, and the
 * files on both sides.
 */
#include "core/cp1252.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/tagcodes.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "exchange/androidempfaenger.h"
#include "exchange/anmelden.h"
#include "exchange/nb_von_android.h"
#include "platform/formliste.h"
#include "widgets/fensterliste.h"
#include "platform/ulmexbindung.h"
#include "tests/exchange/androidbuch.h"
#include "tests/exchange/ftppeers.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testrahmen.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include <sys/socket.h>

namespace {

// Folder below the device's FTP root where the books lie; its middle part matches the
// einstellungen.Paket that init sets.
const QString appordner = QStringLiteral("/Android/data/de.kestro.android/files/Kestro");

// One TCP connection per call: the text is written, then the connection is closed. Each call is
// one transfer, either a book or the closing list of "name|date" lines that makes the tree appear.
void senden(quint16 port, const QByteArray &text)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(s.waitForConnected(5000));
    s.write(text);
    QVERIFY(s.waitForBytesWritten(5000));
    s.disconnectFromHost();
}

// Flattens each logged message to "text|style|title", so one QCOMPARE checks all three. The style
// appears as its number, as in the -38 and -16 the tests expect.
QStringList meldungen()
{
    QStringList liste;
    for (const Meldung &m : meldungstest::protokoll())
        liste << QStringLiteral("%1|%2|%3").arg(m.text).arg(m.stil).arg(m.titel);
    return liste;
}

// "text:mark" of every book node in tree order.
QStringList baum(const NB_von_Android &d)
{
    // Only leaves two levels below the root count as books, for example "7a-Mathematik:NB_ZU". A
    // subject without books is also a leaf, but its parent is the root, which has no parent, so it
    // is left out.
    QStringList liste;
    for (QTreeWidgetItemIterator it(d.TreeView1); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->parent() && (*it)->parent()->parent())
            liste << (*it)->text(0) + u':' + NB_von_Android::marke(*it);
    return liste;
}

// The tree's single top-level item; a click on it toggles the marks of all books below.
QTreeWidgetItem *wurzel(const NB_von_Android &d)
{
    return d.TreeView1->topLevelItem(0);
}

} // namespace

class TstNbVonAndroid : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // daten ends in '/', so file names are appended to it directly; geraet is the root the FTP
    // server serves.
    QString daten, geraet;
    std::unique_ptr<Testrahmen> rahmen;

    // Three books: 7a and 7b are copies of the same template, so the tree has two subjects and
    // three books.
    void buecherlegen()
    {
        QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat");
        QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7b-Mathematik.dat");
        QFile::copy(vorlage("Q11ph1-Physik.dat"), daten + "Q11ph1-Physik.dat");
    }
    // Writes a file into the device folder. With a valid time, it also sets the file's
    // modification time, so the overwrite question shows a known date.
    void aufgeraet(const QString &name, const QByteArray &inhalt, const QDateTime &zeit = {})
    {
        schreiben(geraet + appordner + u'/' + name, inhalt);
        if (zeit.isValid()) {
            QFile f(geraet + appordner + u'/' + name);
            // QFile::setFileTime works only on an open file, hence the open for ReadWrite.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(zeit, QFileDevice::FileModificationTime));
        }
    }

private slots:
    void initTestCase()
    {
        // One main window for all tests; its Tag selects the dialog's mode.
        rahmen = std::make_unique<Testrahmen>();
    }
    void cleanupTestCase()
    {
        rahmen.reset();
    }
    void init()
    {
        // Removing the temporary tree gives every test an empty data folder and an empty device
        // folder.
        programmzustandzuruecksetzen();
        QDir(tmp.path()).removeRecursively();
        daten = tmp.path() + QStringLiteral("/Daten/");
        geraet = tmp.path() + QStringLiteral("/geraet");
        QVERIFY(QDir().mkpath(daten));
        QVERIFY(QDir().mkpath(geraet + appordner));
        einstellungen.Daten = daten;
        einstellungen.Paket = QStringLiteral("de.kestro.android");
        // A fixed clock keeps the dates in messages the same from run to run.
        uhrsetzen([] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); });
        // A short FTP limit of 5000 ms keeps a wait on a silent device from holding up a test.
        NB_von_Android::ftpzeitlimitMs = 5000;
        // With port 0 the receiver gets a free port, which the tests read back through
        // Winsock1->port().
        NB_von_Android::empfangsport = 0;
        // Cleared so that every test sets its own mode before building the dialog.
        rahmen->Tag.clear();
        meldungstest::starten({});
    }
    void cleanup()
    {
        meldungstest::beenden();
    }

    void sendemodus()
    {
        buecherlegen();
        Ftpserver server(geraet);
        // A port of 0 would mean the FTP server did not start.
        QVERIFY(server.port);
        NB_von_Android::ftpport = server.port;
        // The device's Physik book is older than the desktop's, which brings up the overwrite
        // question answered with Ja below.
        aufgeraet("Q11ph1-Physik.dat", "alt", QDateTime(QDate(2019, 8, 28), QTime(10, 0), Qt::UTC));
        rahmen->Tag = tagcode::AndroidSenden;
        meldungstest::starten({antwort::Ja, antwort::Ok});
        NB_von_Android d;
        // Send mode shows Senden and the bar and hides Loeschen and Ok; the tree stays hidden
        // until an address is complete.
        QVERIFY(!d.Senden->isHidden() && !d.ProgressBar1->isHidden() && d.Loeschen->isHidden() && d.Ok->isHidden());
        QVERIFY(d.TreeView1->isHidden());
        QVERIFY(d.Label1->text().endsWith("Wählen sie dann die Notenbücher zum Senden aus und klicken auf Senden."));
        // "127.0.0." is incomplete and keeps the tree hidden; adding the last part shows it.
        d.text1->setText("127.0.0.");
        QVERIFY(d.TreeView1->isHidden());
        d.text1->setText("127.0.0.1");
        QVERIFY(!d.TreeView1->isHidden());
        QVERIFY(d.Senden->isEnabled());
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "7b-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
        QCOMPARE(d.ProgressBar1->maximum(), 7); // root, two subjects, three books, plus one
        // A double-click in this mode changes nothing.
        d.NB_von_Android_TreeView1_DblClick();
        // The root click turns all three books from NB_ZU to NB_OFFEN, marking them for sending.
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_OFFEN", "7b-Mathematik:NB_OFFEN", "Q11ph1-Physik:NB_OFFEN"}));
        d.NB_von_Android_Senden_Click();

        // The desktop date in the question is the data file's own modification time in the same
        // format, so it is computed from the file and not written out.
        const QString lokal = datumText(QFileInfo(daten + "Q11ph1-Physik.dat").lastModified());
        QCOMPARE(meldungen(), (QStringList{
                                  "Notenbuch Q11ph1-Physik ( geändert am 28.08.2019)\r\nmit\r\nNotenbuch Q11ph1-Physik "
                                  "( geändert am " + lokal + " )\r\nüberschreiben ?|-38|Sicherheitsabfrage",
                                  "Datenübertragung fertig|-16|Nachricht"}));
        // After the run, each device copy equals its desktop file, including the overwritten
        // Physik book.
        for (const char *name : {"7a-Mathematik.dat", "7b-Mathematik.dat", "Q11ph1-Physik.dat"})
            QCOMPARE(lesen(geraet + appordner + u'/' + name), lesen(daten + name));
        // After sending, the marks fall back to NB_ZU, Senden is disabled, and the bar is back at
        // 0.
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "7b-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
        QVERIFY(!d.Senden->isEnabled());
        QCOMPARE(d.ProgressBar1->value(), 0);
    }

    void sendenabbrechen()
    {
        buecherlegen();
        Ftpserver server(geraet);
        NB_von_Android::ftpport = server.port;
        // Only 7b already exists on the device, so only it asks a question.
        aufgeraet("7b-Mathematik.dat", "alt");
        rahmen->Tag = tagcode::AndroidSenden;
        // Abbrechen at 7b's question ends the run. 7a, earlier in tree order, was already sent, 7b
        // keeps "alt", Physik is never sent, and the dialog closes after the final note.
        meldungstest::starten({antwort::Abbrechen, antwort::Ok});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        d.text1->setText("127.0.0.1");
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_Senden_Click();
        QCOMPARE(meldungen().size(), 2);
        QCOMPARE(meldungen().last(), QStringLiteral("Datenübertragung fertig|-16|Nachricht"));
        QCOMPARE(zu.size(), 1);
        QCOMPARE(lesen(geraet + appordner + "/7a-Mathematik.dat"), lesen(daten + "7a-Mathematik.dat"));
        QCOMPARE(lesen(geraet + appordner + "/7b-Mathematik.dat"), QByteArray("alt"));
        QVERIFY(!QFile::exists(geraet + appordner + "/Q11ph1-Physik.dat"));
    }

    // A device that goes away in the middle of an upload, or that cannot be reached.
    void sendefehler_data()
    {
        // erreichbar chooses a server set to break off an upload, or a port where nothing listens.
        QTest::addColumn<bool>("erreichbar");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Abbruch mitten im Senden")
            << true << "Datenübertragung fertig\r\n\r\nNicht übertragen: 7a-Mathematik|-16|Nachricht";
        QTest::newRow("keine Verbindung") << false << "Keine Verbindung zum Androidgerät 127.0.0.1 möglich.|-16|Fehlermeldung";
    }
    void sendefehler()
    {
        QFETCH(bool, erreichbar);
        QFETCH(QString, meldung);
        buecherlegen();
        Ftpserver server(geraet, {"--abbruch-nach", "100"});
        if (erreichbar) {
            NB_von_Android::ftpport = server.port;
        } else {
            // The port was free a moment ago; frei is destroyed at the end of this block, so
            // connecting to it is refused.
            QTcpServer frei;
            QVERIFY(frei.listen(QHostAddress::LocalHost));
            NB_von_Android::ftpport = frei.serverPort(); // closed again below
        }
        // The desktop files are compared before and after to show that a failed send changes none
        // of them.
        const auto vorher = bestand(daten);
        rahmen->Tag = tagcode::AndroidSenden;
        meldungstest::starten({antwort::Ok});
        NB_von_Android d;
        d.text1->setText("127.0.0.1");
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_Senden_Click();
        QCOMPARE(meldungen(), QStringList{meldung});
        QCOMPARE(bestand(daten), vorher);
        // The books that were not handled keep their marks.
        QCOMPARE(baum(d).last(), QStringLiteral("Q11ph1-Physik:NB_OFFEN"));
    }

    void loeschmodus()
    {
        buecherlegen();
        Ftpserver server(geraet);
        NB_von_Android::ftpport = server.port;
        aufgeraet("7a-Mathematik.dat", "a");
        aufgeraet("Q11ph1-Physik.dat", "q");
        // fremd.dat is on the device but not on the desktop, so it is neither listed nor deleted.
        aufgeraet("fremd.dat", "f");
        rahmen->Tag = tagcode::AndroidLoeschen;
        // JaFuerAlle answers the first deletion question for all books, so only one question is
        // logged.
        meldungstest::starten({antwort::JaFuerAlle, antwort::Ok});
        NB_von_Android d;
        QVERIFY(!d.Loeschen->isHidden() && d.Senden->isHidden() && d.ProgressBar1->isHidden());
        d.text1->setText("127.0.0.1");
        QVERIFY(d.Loeschen->isEnabled());
        // Only the books the device has too; the subject without books stays.
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
        d.NB_von_Android_TreeView1_DblClick();
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        // In delete mode the root click marks the books NB_DEL instead of NB_OFFEN.
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_DEL", "Q11ph1-Physik:NB_DEL"}));
        d.NB_von_Android_Loeschen_Click();
        QCOMPARE(meldungen(), (QStringList{"Notenbuch 7a-Mathematik auf Android wirklich löschen ?|-38|Sicherheitsabfrage",
                                           "Datenlöschung fertig|-16|Nachricht"}));
        QVERIFY(!QFile::exists(geraet + appordner + "/7a-Mathematik.dat"));
        QVERIFY(!QFile::exists(geraet + appordner + "/Q11ph1-Physik.dat"));
        QCOMPARE(lesen(geraet + appordner + "/fremd.dat"), QByteArray("f"));
        // The desktop's three books stay untouched.
        QCOMPARE(bestand(daten).size(), 3);
    }

    void markieren()
    {
        buecherlegen();
        rahmen->Tag = tagcode::AndroidSenden;
        NB_von_Android d;
        d.text1->setText("127.0.0.1");
        // The first subject, Mathematik, with 7a and 7b as its children.
        QTreeWidgetItem *mathe = wurzel(d)->child(0);
        // A click on one book toggles only that book.
        d.NB_von_Android_TreeView1_NodeClick(mathe->child(1));
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "7b-Mathematik:NB_OFFEN", "Q11ph1-Physik:NB_ZU"}));
        // A subject toggles each of its books on its own; the root twice gives the marks back.
        d.NB_von_Android_TreeView1_NodeClick(mathe);
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_OFFEN", "7b-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_OFFEN", "7b-Mathematik:NB_ZU", "Q11ph1-Physik:NB_ZU"}));
    }

    void adressfeld()
    {
        QVERIFY(QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat"));
        rahmen->Tag = tagcode::AndroidSenden;
        NB_von_Android d;
        // The box starts empty or ending in '.', the stem of an address.
        QVERIFY(d.text1->text().isEmpty() || d.text1->text().endsWith(u'.'));
        // Empty, three-part, and ending in .255 or .0: none of these counts as a device address,
        // and the tree stays hidden.
        for (const char *text : {"", "1.2.3", "10.0.0.255", "10.0.0.0"}) {
            d.text1->setText(QString::fromLatin1(text));
            QVERIFY2(d.TreeView1->isHidden(), text);
        }
        d.text1->setText("10.0.0.5");
        QVERIFY(!d.TreeView1->isHidden());
    }

    void keinebuecher()
    {
        // The data folder is empty, so a valid address brings up the error and the dialog closes
        // itself.
        rahmen->Tag = tagcode::AndroidSenden;
        meldungstest::starten({antwort::Ok});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        d.text1->setText("127.0.0.1");
        QCOMPARE(meldungen(), QStringList{"Keine Notenbücher vorhanden|-16|Fehlermeldung"});
        QCOMPARE(zu.size(), 1);
    }

    void empfangen()
    {
        // The data folder has an older 7a; an earlier receive left a file behind.
        QVERIFY(QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat"));
        // A leftover file from an earlier receive; the test checks that the import folder is empty
        // once the dialog has been built.
        QVERIFY(QDir().mkpath(daten + "Androidimport"));
        schreiben(daten + "Androidimport/alt.dat", "x");
        rahmen->Tag = tagcode::AndroidHolen;
        meldungstest::starten({antwort::Ok, antwort::Ja});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        // Receive mode shows a disabled Ok and hides the address box and the tree until the
        // closing list arrives.
        QVERIFY(!d.Ok->isHidden() && !d.Ok->isEnabled() && d.text1->isHidden() && d.TreeView1->isHidden());
        QVERIFY(d.Label1->text().startsWith("Lassen sie dieses Fenster geöffnet\r\n\r\nIhre lokale IP-Adresse lautet\r\n\r\n"));
        QCOMPARE(bestand(daten + "Androidimport"), (QMap<QString, QByteArray>{}));

        const quint16 port = d.Winsock1->port();
        const QByteArray a = buchtext("7a", "Mathematik", "neu");
        const QByteArray b = buchtext("8a", "Mathematik");
        QSignalSpy buecher(d.Winsock1, &Androidempfaenger::buchempfangen);
        QSignalSpy abgelehnt(d.Winsock1, &Androidempfaenger::buchabgelehnt);
        senden(port, a);
        QVERIFY(buecher.wait(5000));
        // A name with "../" is refused, which emits buchabgelehnt; nothing is written outside the
        // import folder.
        senden(port, buchtext("../x", "Mathematik"));
        QVERIFY(abgelehnt.wait(5000));
        senden(port, b);
        QVERIFY(buecher.wait(5000));
        // The list names 18a, which was never sent. The tree shows only the two books that
        // arrived, 7a and 8a.
        senden(port, cp1252Kodieren("18a-Mathematik.dat|01.01.2026\r\n7a-Mathematik.dat|03.04.2026 10:00\r\n"));
        QTRY_VERIFY(!d.TreeView1->isHidden());
        QVERIFY(d.Label1->isHidden() && d.Ok->isEnabled());
        QCOMPARE(baum(d), (QStringList{"7a-Mathematik:NB_ZU", "8a-Mathematik:NB_ZU"}));

        // The desktop's 7a may be read by all; the received books only by their owner.
        const Umask maske(022);
        rechtesetzen(daten + "7a-Mathematik.dat", 0644);
        rechtesetzen(daten + "Androidimport/7a-Mathematik.dat", 0600);
        rechtesetzen(daten + "Androidimport/8a-Mathematik.dat", 0600);
        const QString desktop = datumText(QFileInfo(daten + "7a-Mathematik.dat").lastModified());
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_TreeView1_DblClick(); // the same as Einarbeiten here
        // First the log reports the refused transfer. Then comes the overwrite question for 7a,
        // with the desktop date and the device's date from the list. The queued Ok and Ja answer
        // them in that order.
        QCOMPARE(meldungen().size(), 2);
        QVERIFY(meldungen()[0].startsWith("Nicht alle Übertragungen konnten angenommen werden:"));
        QCOMPARE(meldungen()[1], "Notenbuch 7a-Mathematik\r\nNotenbuch auf Desktop (geändert am " + desktop
                                     + " )\r\nmit\r\nNotenbuch auf Android (geändert am 03.04.2026 10:00 )\r\n"
                                       "überschreiben ?|-38|Sicherheitsabfrage");
        // Accepting the received books closes the dialog.
        QCOMPARE(zu.size(), 1);
        // 7a replaced, keeping its own permissions; 8a new, a copy of the
        // received book; nothing outside the data folder.
        QCOMPARE(lesen(daten + "7a-Mathematik.dat"), a);
        QCOMPARE(lesen(daten + "8a-Mathematik.dat"), b);
        QCOMPARE(QString::number(rechtevon(daten + "7a-Mathematik.dat"), 8), QStringLiteral("644"));
        QCOMPARE(QString::number(rechtevon(daten + "8a-Mathematik.dat"), 8), QStringLiteral("600"));
        // Only the data folder and the device folder exist below the temporary root, and the data
        // folder holds the two books plus the import folder.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"Daten", "geraet"}));
        QCOMPARE(QDir(daten).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"7a-Mathematik.dat", "8a-Mathematik.dat", "Androidimport"}));
    }

    // A book that a window holds (its path written another way) is not
    // replaced, since the window's next save would undo it; a note names it,
    // no question comes, and the other books come in.
    void empfangenOffenesBuch()
    {
        QVERIFY(QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat"));
        const QByteArray alt = lesen(daten + "7a-Mathematik.dat");
        QWidget fenster;
        // The path goes through "../Daten", yet it names the same 7a file; the tests expect the
        // dialog to see that as an open book.
        fenster.setProperty("Tag", daten + "../Daten/7a-Mathematik.dat");
        formliste::anmelden(&fenster, QStringLiteral("Notenbuch"));
        buchdateimerken(&fenster);
        rahmen->Tag = tagcode::AndroidHolen;
        meldungstest::starten({antwort::Ok});
        NB_von_Android d;
        QSignalSpy buecher(d.Winsock1, &Androidempfaenger::buchempfangen);
        const QByteArray b = buchtext("8a", "Mathematik");
        senden(d.Winsock1->port(), buchtext("7a", "Mathematik", "neu"));
        QVERIFY(buecher.wait(5000));
        senden(d.Winsock1->port(), b);
        QVERIFY(buecher.wait(5000));
        senden(d.Winsock1->port(), "7a-Mathematik.dat|03.04.2026\r\n8a-Mathematik.dat|03.04.2026\r\n");
        QTRY_VERIFY(!d.TreeView1->isHidden());
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        // Ok accepts the received books here, as Einarbeiten.
        d.NB_von_Android_Ok_Click();
        QCOMPARE(meldungen(), QStringList{"Das Notenbuch \"7a-Mathematik\" ist gerade geöffnet und wird nicht "
                                          "überschrieben.\r\nBitte schließen Sie es und arbeiten Sie es dann noch "
                                          "einmal ein.|-16|Hinweis"});
        // 7a keeps its old content, while 8a arrives; the only message is the Hinweis about the
        // open book.
        QCOMPARE(lesen(daten + "7a-Mathematik.dat"), alt);
        QCOMPARE(lesen(daten + "8a-Mathematik.dat"), b);
    }

    // A linked import folder is reported and left alone: nothing in the folder
    // it leads to is removed, and nothing is received into it.
    void verknuepfterimportordner()
    {
        const QString fremd = tmp.path() + QStringLiteral("/fremd");
        QVERIFY(QDir().mkpath(fremd));
        schreiben(fremd + "/wichtig.dat", "w");
        schreiben(fremd + "/brief.txt", "b");
        const QString import = daten + "Androidimport";
        // Androidimport itself is a symbolic link to another folder.
        QVERIFY(QFile::link(fremd, import));
        rahmen->Tag = tagcode::AndroidHolen;
        meldungstest::starten({antwort::Ok});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        // The dialog closes on its own after the error, without any click.
        QTRY_COMPARE(zu.size(), 1);
        QCOMPARE(meldungen(), QStringList{"\"" + import + "\" ist eine Verknüpfung auf eine andere Stelle.\r\nKestro folgt "
                                          "ihr nicht und lässt sie, wie sie ist.\r\n\r\nNotenbücher von Android können so "
                                          "nicht empfangen werden.|-16|Fehlermeldung"});
        // Both files in the link's target remain, and the link itself stays a link.
        QCOMPARE(bestand(fremd), (QMap<QString, QByteArray>{{fremd + "/brief.txt", "b"}, {fremd + "/wichtig.dat", "w"}}));
        QVERIFY(QFileInfo(import).isSymLink());
    }

    // A link inside the import folder is reported and stays; a received book
    // of its name is not written through it, and the link is no received book.
    void verknuepfungimimportordner()
    {
        const QString fremd = tmp.path() + QStringLiteral("/fremd");
        QVERIFY(QDir().mkpath(fremd));
        schreiben(fremd + "/ziel.dat", "fremd");
        QVERIFY(QDir().mkpath(daten + "Androidimport"));
        const QString link = daten + "Androidimport/8a-Mathematik.dat";
        // A link inside the import folder carries the name of a book that will be sent.
        QVERIFY(QFile::link(fremd + "/ziel.dat", link));
        const QString verknuepfung = "\"" + link + "\" ist eine Verknüpfung auf eine andere Stelle.\r\nKestro folgt ihr "
                                                   "nicht und lässt sie, wie sie ist.";
        rahmen->Tag = tagcode::AndroidHolen;
        // Two Ok answers: one for the link message at start, one for the refused transfer later.
        meldungstest::starten({antwort::Ok, antwort::Ok});
        NB_von_Android d;
        QTRY_COMPARE(meldungen(), QStringList{verknuepfung + "|-16|Fehlermeldung"});
        QVERIFY(QFileInfo(link).isSymLink());

        QSignalSpy buecher(d.Winsock1, &Androidempfaenger::buchempfangen);
        QSignalSpy abgelehnt(d.Winsock1, &Androidempfaenger::buchabgelehnt);
        senden(d.Winsock1->port(), buchtext("8a", "Mathematik"));
        // The 8a book would be written through the link, so it is refused.
        QVERIFY(abgelehnt.wait(5000));
        senden(d.Winsock1->port(), buchtext("7b", "Deutsch"));
        QVERIFY(buecher.wait(5000));
        senden(d.Winsock1->port(), "8a-Mathematik.dat|03.04.2026\r\n7b-Deutsch.dat|03.04.2026\r\n");
        QTRY_VERIFY(!d.TreeView1->isHidden());
        // Only 7b is listed; the link named 8a does not count as a received book.
        QCOMPARE(baum(d), QStringList{"7b-Deutsch:NB_ZU"});
        QCOMPARE(meldungen().size(), 2);
        QCOMPARE(meldungen()[1], "Nicht alle Übertragungen konnten angenommen werden:\r\n\r\n" + verknuepfung
                                     + "|-16|Fehlermeldung");
        // The link's target keeps its content, and the link is still there.
        QCOMPARE(lesen(fremd + "/ziel.dat"), QByteArray("fremd"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A book cut off by a connection reset is not kept; a damaged book in the
    // import folder is refused by "Einarbeiten". The desktop's books stay.
    void abgebrochenesbuch()
    {
        const QByteArray desktop8d = buchtext("8d", "Mathematik");
        schreiben(daten + "8d-Mathematik.dat", desktop8d);
        QVERIFY(QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat"));
        const auto vorher = bestand(daten);
        rahmen->Tag = tagcode::AndroidHolen;
        meldungstest::starten({antwort::Ok, antwort::Ok});
        NB_von_Android d;
        QSignalSpy abgelehnt(d.Winsock1, &Androidempfaenger::buchabgelehnt);
        {
            // 30 of the book's 42 lines, then the connection is reset.
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, d.Winsock1->port());
            QVERIFY(s.waitForConnected(5000));
            s.write(ersteZeilen(buchtext("8d", "Mathematik", "neu"), 30));
            QVERIFY(s.waitForBytesWritten(5000));
            // The short wait lets the receiver read the 30 lines before the reset.
            QTest::qWait(100);
            // SO_LINGER with a zero timeout makes abort() reset the connection instead of closing
            // it in order, so the receiver sees the book cut off.
            const linger sofort{1, 0};
            QCOMPARE(::setsockopt(int(s.socketDescriptor()), SOL_SOCKET, SO_LINGER, &sofort, sizeof sofort), 0);
            s.abort();
        }
        QVERIFY(abgelehnt.wait(5000));
        // The partial book is refused and nothing is kept in the import folder.
        QCOMPARE(bestand(daten + "Androidimport"), (QMap<QString, QByteArray>{}));
        // A book cut short that got into the folder otherwise (an older version stored such).
        schreiben(daten + "Androidimport/7a-Mathematik.dat", ersteZeilen(lesen(vorlage("7a-Mathematik.dat")), 29));
        senden(d.Winsock1->port(), "8d-Mathematik.dat|03.04.2026\r\n7a-Mathematik.dat|03.04.2026\r\n");
        QTRY_VERIFY(!d.TreeView1->isHidden());
        // 8d is in the list but was refused, so only the truncated 7a is listed.
        QCOMPARE(baum(d), QStringList{"7a-Mathematik:NB_ZU"});
        d.NB_von_Android_TreeView1_NodeClick(wurzel(d));
        d.NB_von_Android_Ok_Click();
        QCOMPARE(meldungen(),
                 (QStringList{"Nicht alle Übertragungen konnten angenommen werden:\r\n\r\nEin Notenbuch kam nicht "
                              "vollständig an und wurde verworfen.\r\nDie Datei \"8d-Mathematik.dat\" ist beschädigt: sie "
                              "endet nach Zeile 30.|-16|Fehlermeldung",
                              "Nicht eingearbeitet:\r\n\r\n7a-Mathematik: Die Datei \"7a-Mathematik.dat\" ist beschädigt: "
                              "sie endet nach Zeile 29.|-16|Fehlermeldung"}));
        // The books as they were; the import folder is the dialog's.
        auto nachher = bestand(daten);
        // The import folder and the 7a left in it are removed from the comparison, so only the
        // desktop books are compared.
        nachher.remove(daten + "Androidimport");
        nachher.remove(daten + "Androidimport/7a-Mathematik.dat");
        QCOMPARE(nachher, vorher);
    }

    // A digit typed into the address box while the delete mode's run waits on
    // the device starts no second run.
    void tippenwaehrendloeschlauf()
    {
        buecherlegen();
        // A scripted FTP peer whose antwort callback sees each command the client sends.
        Gegenstelle g;
        NB_von_Android::ftpport = g.port();
        rahmen->Tag = tagcode::AndroidLoeschen;
        NB_von_Android d;
        d.show();
        g.antwort = [&](const QString &z) {
            // Only LIST gets this reply; the other commands keep Gegenstelle's own replies.
            if (z != u"LIST")
                return;
            // The client waits for the listing now.
            QTest::keyClick(d.text1, Qt::Key_5);
            QVERIFY(g.daten("-rw-r--r-- 1 u g 430 Dec  3 18:51 7a-Mathematik.dat\r\n"));
            g.schreiben("150 Los\r\n226 Fertig\r\n");
        };
        d.text1->setText("127.0.0.1");
        // The digit was appended to the address.
        QCOMPARE(d.text1->text(), QStringLiteral("127.0.0.15"));
        QVERIFY(!d.TreeView1->isHidden());
        QCOMPARE(baum(d), QStringList{"7a-Mathematik:NB_ZU"});
        // A single USER command shows that the changed address started no second log-in.
        QCOMPARE(g.befehle.count(QStringLiteral("USER anonymous")), 1);
        QCOMPARE(meldungen(), QStringList{});
    }

    // "Abbruch" while the listing still comes in closes the dialog at once,
    // not at the end of the wait's time-out.
    void abbruchwaehrendliste()
    {
        buecherlegen();
        Gegenstelle g;
        NB_von_Android::ftpport = g.port();
        // A long limit, so a close that waited for the time-out would show in the elapsed time.
        NB_von_Android::ftpzeitlimitMs = 30000;
        rahmen->Tag = tagcode::AndroidLoeschen;
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        QElapsedTimer seitAbbruch;
        g.antwort = [&](const QString &z) {
            if (z != u"LIST")
                return;
            // The data connection stays open: the listing is not over.
            QTcpSocket *liste = g.datenverbindung();
            QVERIFY(liste);
            liste->write("-rw-r--r-- 1 u g 430 Dec  3 18:51 7a-Mathematik.dat\r\n");
            g.schreiben("150 Los\r\n226 Fertig\r\n");
            // 100 ms later the client is still busy, and Abbruch is clicked while it waits.
            QTimer::singleShot(100, &d, [&] {
                QVERIFY(d.ftp.beschaeftigt());
                seitAbbruch.start();
                d.Abbruch->click();
            });
        };
        // The address is set from within exec's loop, so the listing runs while the dialog is
        // modal.
        QTimer::singleShot(0, &d, [&] { d.text1->setText("127.0.0.1"); });
        d.exec();
        QCOMPARE(zu.size(), 1);
        QVERIFY(seitAbbruch.isValid());
        // Closing took under a second, far short of the 30-second limit.
        QVERIFY2(seitAbbruch.elapsed() < 1000, qPrintable(QString::number(seitAbbruch.elapsed())));
        QCOMPARE(meldungen(), QStringList{});
        QVERIFY(d.TreeView1->isHidden());
    }

    // The address box opens with its stem unselected and the caret at its
    // end: a digit typed then goes after the stem.
    void adressfeldschreibmarke()
    {
        buecherlegen();
        rahmen->Tag = tagcode::AndroidSenden;
        NB_von_Android d;
        d.text1->setText("192.0.2."); // stands in for this computer's stem
        // 8 is the length of "192.0.2.", so the caret stands at the end of the stem.
        d.text1->setCursorPosition(8);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Nothing is selected, so the typed digit does not replace the stem.
        QVERIFY(!d.text1->hasSelectedText());
        QTest::keyClick(d.text1, Qt::Key_5);
        QCOMPARE(d.text1->text(), QStringLiteral("192.0.2.5"));
        QVERIFY(!d.TreeView1->isHidden());
    }

    void abbruchwaehrendwarten()
    {
        // A device that never greets: "Abbruch" during the log-in's wait closes
        // the dialog once the wait has returned.
        QVERIFY(QFile::copy(vorlage("7a-Mathematik.dat"), daten + "7a-Mathematik.dat"));
        Gegenstelle stumm;
        // With no greeting, the log-in waits until cancelled or timed out.
        stumm.gruss.clear();
        NB_von_Android::ftpport = stumm.port();
        rahmen->Tag = tagcode::AndroidLoeschen;
        meldungstest::starten({});
        NB_von_Android d;
        QSignalSpy zu(&d, &QDialog::finished);
        bool zuwaehrendwarten = true;
        // The outer call runs inside exec and sets the address, which starts the log-in's wait.
        // The inner call, queued just before that, runs while the wait processes events.
        QTimer::singleShot(0, &d, [&] {
            QTimer::singleShot(0, &d, [&] {
                QVERIFY(d.ftp.beschaeftigt());
                d.Abbruch->click();
                // Records whether the dialog had already finished when the click returned; the
                // test expects it had not.
                zuwaehrendwarten = !zu.isEmpty();
            });
            d.text1->setText("127.0.0.1");
        });
        d.exec();
        // The dialog closes only after the wait has returned, yet exactly once and without a
        // message.
        QVERIFY(!zuwaehrendwarten);
        QCOMPARE(zu.size(), 1);
        QCOMPARE(meldungen(), QStringList{});
        QVERIFY(d.TreeView1->isHidden());
    }

    void dienst()
    {
        // The main window's Android commands open the dialog in the mode of its Tag.
        QVERIFY(!dienste().NB_von_Android);
        austauschanmelden();
        QVERIFY(dienste().NB_von_Android);
        rahmen->Tag = tagcode::AndroidHolen;
        QString modus;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<NB_von_Android *>(QApplication::activeModalWidget());
            QVERIFY(d);
            modus = d->modus;
            d->Abbruch->click();
        });
        dienste().NB_von_Android();
        QCOMPARE(modus, tagcode::AndroidHolen);
        // Opening the dialog clears the main window's Tag.
        QCOMPARE(rahmen->Tag, QString());
    }

    // Shows the dialog for a look at it (KESTRO_ANSICHT=AO, AD or AI); skipped otherwise.
    void ansicht()
    {
        const QString modus = qEnvironmentVariable("KESTRO_ANSICHT");
        // Without KESTRO_ANSICHT the test is skipped.
        if (modus.isEmpty())
            QSKIP("only for a look at the dialog");
        buecherlegen();
        QFile::copy(vorlage("7a-Mathematik.dat"), daten + "9c-Deutsch.dat");
        Ftpserver server(geraet);
        NB_von_Android::ftpport = server.port;
        aufgeraet("7a-Mathematik.dat", "a");
        aufgeraet("Q11ph1-Physik.dat", "q");
        // The marks in the main window's pictures.
        struct Ansichtsrahmen : Testrahmen {
            // Maps each mark to a standard icon so the marks are visible in the look at the
            // dialog.
            QIcon IC(const QString &k) const override
            {
                return style()->standardIcon(k == u"NB_OFFEN" ? QStyle::SP_DirOpenIcon
                                             : k == u"NB_DEL" ? QStyle::SP_TrashIcon
                                             : k == u"NB_ZU"  ? QStyle::SP_FileIcon
                                                              : QStyle::SP_DirIcon);
            }
        };
        rahmen = std::make_unique<Ansichtsrahmen>();
        rahmen->setGeometry(0, 0, 1100, 800);
        rahmen->show();
        rahmen->Tag = modus;
        NB_von_Android d;
        d.show();
        // In send and delete mode an address is entered and the first book is clicked; in receive
        // mode two books and a list are sent only if KESTRO_ANSICHT_INDEX is set.
        if (modus != tagcode::AndroidHolen) {
            d.text1->setText("127.0.0.1");
            d.NB_von_Android_TreeView1_NodeClick(wurzel(d)->child(0)->child(0));
        } else if (qEnvironmentVariableIsSet("KESTRO_ANSICHT_INDEX")) {
            senden(d.Winsock1->port(), buchtext("7a", "Mathematik"));
            senden(d.Winsock1->port(), buchtext("Q11 Kurs", "Physik"));
            senden(d.Winsock1->port(), "7a-Mathematik.dat|03.04.2026\r\n");
            QTRY_VERIFY(!d.TreeView1->isHidden());
        }
        // Keeps the dialog on screen for KESTRO_ANSICHT_SEKUNDEN seconds; unset, that value reads
        // as 0.
        QTest::qWait(qEnvironmentVariableIntValue("KESTRO_ANSICHT_SEKUNDEN") * 1000);
    }
};

QTEST_MAIN(TstNbVonAndroid)
#include "tst_nb_von_android.moc"
