// A grade book with portal marks replaced by a copy of another book, through
// each way a copy comes (a stick in either direction, the handheld, the web
// import, the Android app): the old book's marks go with it, and the book
// opens afterwards with its own pupils, no marks and no word about a damaged
// portal-mark file. Where nothing is replaced, the book keeps its marks.
// Marks whose book was deleted outside the program go the same way when a
// copy makes the book again.
#include "app/webimport.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "core/tagcodes.h"
#include "core/textdatei.h"
#include "exchange/androidempfaenger.h"
#include "exchange/nb_von_android.h"
#include "exchange/nb_von_pda.h"
#include "exchange/portalexport.h"
#include "gradebook/anmelden.h"
#include "gradebook/notenbuch.h"
#include "gradebook_setup/anmelden.h"
#include "gradebook_setup/nb_laden.h"
#include "platform/handheld.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/hilfen/testrahmen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

const QString buchname = QStringLiteral("7a-Deutsch.dat");

// 7a-Deutsch with its pupils, each with the grade note; the first two have a
// mark on it.
Notenbuchdaten buch(int schueler, bool marken, const QString &note)
{
    QStringList namen, noten;
    for (int i = 0; i < schueler; ++i) {
        namen << QStringLiteral("Schüler %1").arg(QChar(u'A' + i));
        noten << note;
    }
    Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("7a"), QStringLiteral("Deutsch"), namen, noten);
    for (int r = 0; r < 2 && marken; ++r)
        nb.schueler[size_t(r)].zellen[0].portalmarke = true;
    return nb;
}

void ablegen(const Notenbuchdaten &nb, const QString &ordner)
{
    QCOMPARE(notenbuchspeichern(nb, true, ordner), Speicherergebnis::Gespeichert);
}

void markieren(QTreeWidget *baum, const std::function<void(QTreeWidgetItem *)> &klick)
{
    const QList<QTreeWidgetItem *> k = baum->findItems(QStringLiteral("7a-Deutsch"), Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!k.isEmpty());
    klick(k.first());
}

} // namespace

class TstErsetztemarken : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Testrahmen> haupt;
    QString daten, stick;

    // Copies the stick's 7a-Deutsch into the data folder (or out to the stick) through the chooser.
    void ueberdenstick(const QString &modus, const QList<qint32> &antworten)
    {
        haupt->Tag = modus + stick;
        NB_Laden d(haupt.get());
        d.show();
        markieren(d.TreeView1, [&d](QTreeWidgetItem *k) { d.NB_Laden_TreeView1_NodeClick(k); });
        meldungstest::starten(antworten);
        d.Ok->click();
    }
    void vomhandheld(const QByteArray &inhalt, const QList<qint32> &antworten)
    {
        const QString pda = ordner->filePath(QStringLiteral("pda/Programme/Kestro/Daten/"));
        QVERIFY(QDir().mkpath(pda));
        schreiben(pda + buchname, inhalt);
        einstellungen.Programmverzeichnis = QStringLiteral("\\Programme");
        Geraeteordner geraet(ordner->filePath(QStringLiteral("pda")));
        handheldsetzen(&geraet);
        haupt->Tag = tagcode::VomHandheldHolen;
        {
            NB_von_PDA d(haupt.get());
            d.show();
            markieren(d.TreeView1, [&d](QTreeWidgetItem *k) { d.NB_von_PDA_TreeView1_NodeClick(k); });
            meldungstest::starten(antworten);
            d.NB_von_PDA_Ok_Click();
        }
        handheldsetzen(nullptr);
    }
    // The app sends the book and then its list; the dialog takes it in.
    void vonandroid(const QByteArray &inhalt, const QList<qint32> &antworten)
    {
        NB_von_Android::empfangsport = 0;
        haupt->Tag = tagcode::AndroidHolen;
        NB_von_Android d;
        QSignalSpy empfangen(d.Winsock1, &Androidempfaenger::buchempfangen);
        for (const QByteArray &text : {inhalt, QByteArray("7a-Deutsch.dat|03.04.2026 10:00\r\n")}) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, d.Winsock1->port());
            QVERIFY(s.waitForConnected(5000));
            s.write(text);
            QVERIFY(s.waitForBytesWritten(5000));
            s.disconnectFromHost();
            if (text == inhalt)
                QVERIFY(empfangen.wait(5000));
        }
        QTRY_VERIFY(!d.TreeView1->isHidden());
        markieren(d.TreeView1, [&d](QTreeWidgetItem *k) { d.NB_von_Android_TreeView1_NodeClick(k); });
        meldungstest::starten(antworten);
        d.NB_von_Android_Ok_Click();
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        daten = ordner->filePath(QStringLiteral("Daten/"));
        stick = ordner->filePath(QStringLiteral("stick/"));
        QVERIFY(QDir().mkpath(daten) && QDir().mkpath(stick));
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten;
        einstellungen.NBuchSchriftgr = 8;
        teststileSetzen();
        notenbuchanmelden();
        notenbuchaufbauanmelden();
        meldungstest::starten({});
        haupt = std::make_unique<Testrahmen>();
        haupt->resize(1000, 700);
        haupt->show();
    }
    void cleanup()
    {
        handheldsetzen(nullptr);
        haupt.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        meldungstest::beenden();
        programmordnerSetzen(QString());
        ordner.reset();
    }

    // The book there has 3 pupils and two marks; the one copied over it has
    // neu pupils and no marks (on the stick it has marks of its own, which
    // stay there). "eigenes Buch": the data folder's own file imported onto
    // itself. "zu groß": a stick file no book can be, so that the copy fails.
    // "nur Portalmarken": the book's file was deleted outside the program and
    // its marks stayed; the copy makes the book anew, without a question.
    void kopieUeberBuchMitMarken_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<int>("neu");
        QTest::addColumn<bool>("ersetzt"); // the book opened afterwards is the one copied
        QTest::addColumn<bool>("ohnebuch"); // only the marks are there before the copy
        QTest::newRow("vom Stick, Ja") << "vom Stick" << QList<qint32>{antwort::Ja} << 8 << true << false;
        QTest::newRow("vom Stick, Ja für alle") << "vom Stick" << QList<qint32>{antwort::JaFuerAlle} << 8 << true << false;
        // Marks that fit the new book's rows would sit on its pupils without a word.
        QTest::newRow("vom Stick, gleich viele Schüler") << "vom Stick" << QList<qint32>{antwort::Ja} << 3 << true << false;
        QTest::newRow("zum Stick, Ja") << "zum Stick" << QList<qint32>{antwort::Ja} << 8 << true << false;
        QTest::newRow("vom Handheld") << "Handheld" << QList<qint32>{antwort::Ja} << 8 << true << false;
        QTest::newRow("Webimport") << "Webimport" << QList<qint32>{antwort::Ja} << 8 << true << false;
        QTest::newRow("von Android") << "Android" << QList<qint32>{antwort::Ja} << 8 << true << false;
        QTest::newRow("vom Stick, Nein") << "vom Stick" << QList<qint32>{antwort::Nein} << 8 << false << false;
        QTest::newRow("vom Stick, Kopie scheitert") << "zu groß" << QList<qint32>{antwort::Ja, antwort::Ok} << 8 << false << false;
        QTest::newRow("Webimport des eigenen Buchs") << "eigenes Buch" << QList<qint32>{antwort::Ja} << 3 << false << false;
        // Marks that fit the copied pupils would sit on them, and the export would pass them over as sent.
        QTest::newRow("vom Stick, nur Portalmarken") << "vom Stick" << QList<qint32>{} << 3 << true << true;
        QTest::newRow("vom Handheld, nur Portalmarken") << "Handheld" << QList<qint32>{} << 3 << true << true;
        QTest::newRow("Webimport, nur Portalmarken") << "Webimport" << QList<qint32>{} << 3 << true << true;
        QTest::newRow("von Android, nur Portalmarken") << "Android" << QList<qint32>{} << 3 << true << true;
    }
    void kopieUeberBuchMitMarken()
    {
        QFETCH(QString, weg);
        QFETCH(QList<qint32>, antworten);
        QFETCH(int, neu);
        QFETCH(bool, ersetzt);
        QFETCH(bool, ohnebuch);
        const bool hinaus = weg == u"zum Stick";
        // Where the book with marks lies, and where the one that replaces it.
        const QString ziel = hinaus ? stick : daten;
        const QString quelle = hinaus ? daten : stick;
        ablegen(buch(3, true, QStringLiteral("2 ")), ziel);
        if (ohnebuch)
            QVERIFY(QFile::remove(ziel + buchname));
        if (weg != u"eigenes Buch")
            ablegen(buch(neu, !hinaus, QStringLiteral("4 ")), quelle);
        const QByteArray kopie = lesen(quelle + buchname);
        const QByteArray stickmarken = lesen(stick + QStringLiteral("7a-Deutsch.ueb"));

        if (weg == u"vom Stick" || weg == u"zum Stick") {
            ueberdenstick(hinaus ? tagcode::InOrdnerSenden : tagcode::AusOrdnerHolen, antworten);
        } else if (weg == u"zu groß") {
            QFile gross(stick + buchname);
            QVERIFY(gross.open(QIODevice::ReadWrite) && gross.resize(hoechstBuchdateigroesse + 1));
            gross.close();
            ueberdenstick(tagcode::AusOrdnerHolen, antworten);
        } else if (weg == u"Handheld") {
            vomhandheld(kopie, antworten);
        } else if (weg == u"Android") {
            vonandroid(kopie, antworten);
        } else {
            const QString datei = weg == u"eigenes Buch" ? daten + buchname : stick + QStringLiteral("7a-Deutsch[1].dat");
            if (weg == u"Webimport")
                QVERIFY(QFile::rename(stick + buchname, datei));
            meldungstest::starten(antworten);
            webimportdatei(nullptr, datei);
        }
        QCOMPARE(meldungstest::protokoll().size(), antworten.size());
        if (!hinaus)
            QCOMPARE(lesen(stick + QStringLiteral("7a-Deutsch.ueb")), stickmarken);
        QCOMPARE(QFile::exists(ziel + QStringLiteral("7a-Deutsch.ueb")), !ersetzt);

        // The book opens as the teacher opens it: nothing to say about its marks.
        einstellungen.Daten = ziel;
        meldungstest::starten({antwort::Ok}); // a warning, if one came, is answered and shown below
        haupt->Tag = ziel + buchname;
        Notenbuch *n = Notenbuch::erzeugen();
        QVERIFY(n);
        QVERIFY2(meldungstest::protokoll().isEmpty(), qPrintable(meldungstest::protokoll().value(0).text));
        QCOMPARE(int(n->buch.schuelerzahl), ersetzt ? neu : 3);
        int gezaehlt = 0;
        for (int r = 0; r < n->buch.schuelerzahl; ++r)
            gezaehlt += n->buch.schueler[size_t(r)].zellen[0].portalmarke ? 1 : 0;
        QCOMPARE(gezaehlt, ersetzt ? 0 : 2);
        // The export of the grade column types every pupil not marked as sent.
        n->buch.exportspalte = 0;
        int getippt = 0;
        for (const Exportschritt &schritt : spalteexportieren(n->buch))
            getippt += schritt.art == Exportschritt::Markieren ? 1 : 0;
        QCOMPARE(getippt, ersetzt ? neu : 1);
    }
};

QTEST_MAIN(TstErsetztemarken)
#include "tst_ersetztemarken.moc"
