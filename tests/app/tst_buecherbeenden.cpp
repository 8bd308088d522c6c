// The main window's exit and start with book windows: the exit closes the
// books in order and stops at the first "Abbrechen"; the books open at the
// exit open again at the next start, each with its cursor and status panels.
#include "app/hauptframe.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/inidatei.h"
#include "core/korrekturbuchdatei.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "core/uhr.h"
#include "correction/anmelden.h"
#include "correction/korrekturbuch.h"
#include "gradebook/anmelden.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchmenue.h"
#include "platform/druckerkatalog.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/stilhilfe.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testnotenbuecher.h"
#include "tests/hilfen/tippen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {

const QString klassenbuch = QStringLiteral("7a-Mathematik.dat");
const QString kursbuch = QStringLiteral("Q11ph1-Physik.dat");

} // namespace

class TstBuecherbeenden : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<Hauptframe> haupt;
    Testkatalog katalog;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }
    QString pfad(const QString &datei) const { return daten() + datei; }

    Notenbuch *oeffnen(const QString &datei)
    {
        haupt->Tag = pfad(datei);
        return Notenbuch::erzeugen();
    }
    QList<Notenbuch *> offeneBuecher() const
    {
        QList<Notenbuch *> liste;
        for (QWidget *w : formliste::fenster())
            if (auto *nb = qobject_cast<Notenbuch *>(w))
                liste << nb;
        return liste;
    }
    QList<Buchfenster *> offeneBuchfenster() const
    {
        QList<Buchfenster *> liste;
        for (QWidget *w : formliste::fenster())
            if (auto *b = qobject_cast<Buchfenster *>(w))
                liste << b;
        return liste;
    }
    // Where a book window's cursor stands and what its status panels show
    // (a picture as "+Bild"); for a correction book also the weight and
    // whether it lies over panel 5.
    static QStringList stellung(Buchfenster *b)
    {
        auto *nb = qobject_cast<Notenbuch *>(b);
        auto *kb = qobject_cast<Korrekturbuch *>(b);
        const FlexGrid *gitter = nb ? nb->nf : kb->kf;
        QStringList s{QStringLiteral("%1,%2").arg(gitter->Row()).arg(gitter->Col())};
        for (int i = 1; i <= 10; ++i)
            s << b->Panel(i)->text() + (b->Panel(i)->pixmap().isNull() ? QString() : QStringLiteral("+Bild"));
        if (kb) {
            const QRect feld = kb->Panel(5)->geometry().translated(kb->StatusBar1->pos());
            const QRect gewicht = kb->text1->geometry();
            const bool darueber = gewicht.left() == feld.left() && gewicht.width() == feld.width();
            s << kb->text1->text() + (darueber ? QStringLiteral(" über Feld 5") : QStringLiteral(" daneben"));
        }
        return s;
    }
    static void aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QByteArray inhalt(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The reopen list the exit left in the settings file.
    static QStringList buchliste()
    {
        QStringList liste;
        QString wert;
        while (inilesen(einstellungsdatei(), QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(liste.size()),
                        wert)
               && !wert.isEmpty())
            liste << wert;
        return liste;
    }
    // The book windows go before the main window, so that it sees them go while it is whole.
    void hauptEntfernen()
    {
        aufraeumen();
        if (haupt)
            qDeleteAll(haupt->bereich->subWindowList());
        haupt.reset();
        aufraeumen();
    }

private slots:
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        QDir(ordner->path()).mkdir(QStringLiteral("Daten"));
        for (const QString &datei : {klassenbuch, kursbuch, QStringLiteral("7a-Mathematik.ueb"),
                                     QStringLiteral("Q11ph1-Physik.ueb")}) {
            QVERIFY(QFile::copy(QStringLiteral(KESTRO_FIXTURES "/buchdateien/") + datei, pfad(datei)));
            QFile(pfad(datei)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        programmzustandzuruecksetzen();
        einstellungen.Daten = daten();
        einstellungen.NBuchSchriftgr = 8;
        teststileSetzen();
        standarddrucker = QStringLiteral("Laser");
        notenbuchanmelden();
        korrekturbuchanmelden();
        druckerkatalogsetzen(&katalog);
        Hauptframe::programmende = [](int) {};
        meldungstest::starten({});
        klangtest::starten();
        haupt = std::make_unique<Hauptframe>();
        haupt->resize(1000, 700);
        haupt->show();
    }
    void cleanup()
    {
        hauptEntfernen();
        meldungstest::beenden();
        ordner.reset();
    }

    // The exit closes the books in order and stops at the first "Abbrechen".
    void beendenStopptBeiAbbrechen()
    {
        QPointer<Notenbuch> eins = oeffnen(klassenbuch);
        QPointer<Notenbuch> zwei = oeffnen(kursbuch);
        eins->geaendert = true;
        zwei->geaendert = true;
        meldungstest::starten({7, 2});
        QVERIFY(haupt->Hauptframe_MDIForm_QueryUnload());
        aufraeumen();
        QVERIFY(eins.isNull());
        QVERIFY(!zwei.isNull());
        QVERIFY(!beendenabgebrochen);
        zwei->geaendert = false;
        QVERIFY(!haupt->Hauptframe_MDIForm_QueryUnload());
        aufraeumen();
        QVERIFY(zwei.isNull());
    }

    // A cancelled exit writes the reopen list whole: the book it closed and
    // the one that stayed open, and no entry of the list an earlier exit left
    // behind them. The next exit, with no book open, keeps that list.
    void abgebrochenesBeendenSchreibtListeGanz()
    {
        einstellungen.NBuchAutoload = 1;
        const Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("8c"), QStringLiteral("Physik"), {QStringLiteral("Adler, Anna")});
        QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
        QList<Inieintrag> frueher;
        for (const QString &datei : {klassenbuch, kursbuch, QStringLiteral("8c-Physik.dat")})
            frueher.append({QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(frueher.size()), pfad(datei)});
        QVERIFY(inischreiben(einstellungsdatei(), frueher));
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Stick")));
        const QString stick = ordner->filePath(QStringLiteral("Stick/") + kursbuch);
        QVERIFY(QFile::copy(pfad(kursbuch), stick));
        QPointer<Notenbuch> klasse = oeffnen(klassenbuch);
        haupt->Tag = stick;
        QPointer<Notenbuch> vomStick = Notenbuch::erzeugen();
        QVERIFY(klasse && vomStick);
        vomStick->geaendert = true;
        meldungstest::starten({antwort::Abbrechen});
        QVERIFY(!haupt->close());
        const QStringList liste{pfad(klassenbuch), stick};
        QCOMPARE(buchliste(), liste);
        meldungstest::starten({antwort::Nein});
        vomStick->rahmen()->close();
        aufraeumen();
        QVERIFY(!vomStick);
        QVERIFY(haupt->close());
        QCOMPARE(buchliste(), liste);
    }

    // Three books listed by an earlier exit and opened in this order; one
    // closed by hand, a grade typed into another, and "Abbrechen" at its save
    // question on "Beenden": the list then names every book still open, in
    // window order, with the book the exit closed before the question; not
    // the one closed by hand.
    void abgebrochenesBeendenListetOffeneBuecher_data()
    {
        QTest::addColumn<int>("geaendert"); // the book whose question is answered "Abbrechen"
        QTest::addColumn<int>("vonHand");   // the book closed by hand before the exit, -1 none
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QStringList>("offen"); // the books open afterwards
        QTest::newRow("erstes geändert, drittes geschlossen")
            << 0 << 2 << QStringList{"7a", "7b"} << QStringList{"7a", "7b"};
        QTest::newRow("zweites geändert") << 1 << -1 << QStringList{"7a", "7b", "7c"} << QStringList{"7b", "7c"};
    }
    void abgebrochenesBeendenListetOffeneBuecher()
    {
        QFETCH(int, geaendert);
        QFETCH(int, vonHand);
        QFETCH(QStringList, liste);
        QFETCH(QStringList, offen);
        einstellungen.NBuchAutoload = 1;
        const auto datei = [this](const QString &klasse) { return pfad(klasse + QStringLiteral("-Deutsch.dat")); };
        const QStringList klassen{QStringLiteral("7a"), QStringLiteral("7b"), QStringLiteral("7c")};
        QList<Inieintrag> frueher;
        QList<QPointer<Notenbuch>> buecher;
        for (const QString &klasse : klassen) {
            const Notenbuchdaten nb = kleinesnotenbuch(klasse, QStringLiteral("Deutsch"), {QStringLiteral("Adler, Anna")});
            QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
            frueher.append({QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(frueher.size()), datei(klasse)});
        }
        QVERIFY(inischreiben(einstellungsdatei(), frueher));
        for (const QString &klasse : klassen) {
            buecher << QPointer<Notenbuch>(oeffnen(klasse + QStringLiteral("-Deutsch.dat")));
            QVERIFY(buecher.constLast());
        }
        if (vonHand >= 0) {
            buecher[vonHand]->rahmen()->close();
            aufraeumen();
            QVERIFY(!buecher[vonHand]);
        }
        buecher[geaendert]->nf->setRowCol(1, 6);
        tippen(buecher[geaendert]->nf, QStringLiteral("4"));
        QVERIFY(buecher[geaendert]->geaendert);

        meldungstest::starten({antwort::Abbrechen});
        meldungstest::mitEreignisschleife(20);
        haupt->Hauptframe_Beenden_Datei_Hauptframe_Click();
        aufraeumen();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QVERIFY(meldungstest::protokoll().constFirst().text.endsWith(QStringLiteral("jetzt speichern?")));
        QStringList noch;
        for (Notenbuch *nb : offeneBuecher())
            noch << nb->buch.bezeichnung;
        QCOMPARE(noch, offen);
        QStringList erwartet;
        for (const QString &klasse : liste)
            erwartet << datei(klasse);
        QCOMPARE(buchliste(), erwartet);
    }

    // Two books of the same class and subject, one from the data folder and
    // one from a stick with a grade typed, and the exit answered "Ja": the
    // stick book's save goes to the data folder. Closed first, the data
    // folder's book holds its file no more, and the save asks before it
    // replaces that file, as for any book of that name. Opened later, it is
    // still open when the save asks, and closes (with its own question) only
    // for a "Ja"; a "Nein", or a window that stays ("Abbrechen"), stops the
    // exit with both windows open, and the next exit lists both. While both
    // are open, each question names the file of its window, which comes to
    // the front first. The next start reopens the data folder's book, once.
    void beendenMitGleichnamigem_data()
    {
        QTest::addColumn<bool>("stickZuerst");
        QTest::addColumn<bool>("datenGeaendert");
        QTest::addColumn<QList<qint32>>("antworten");
        // S the stick book's save question, D the data book's, U the
        // overwrite question; in lower case naming the files, the other window open.
        QTest::addColumn<QString>("fragen");
        QTest::addColumn<bool>("beendet");
        const qint32 ja = antwort::Ja, nein = antwort::Nein;
        QTest::newRow("Datenbuch zuerst") << false << false << QList<qint32>{ja, ja} << "SU" << true;
        QTest::newRow("Stickbuch zuerst") << true << false << QList<qint32>{ja, ja} << "su" << true;
        QTest::newRow("Stickbuch zuerst, Datenbuch Nein") << true << true << QList<qint32>{ja, ja, nein} << "sud"
                                                          << true;
        QTest::newRow("Stickbuch zuerst, Datenbuch Abbrechen")
            << true << true << QList<qint32>{ja, ja, antwort::Abbrechen} << "sud" << false;
        QTest::newRow("Stickbuch zuerst, Überschreiben Nein") << true << false << QList<qint32>{ja, nein} << "su"
                                                              << false;
    }
    void beendenMitGleichnamigem()
    {
        QFETCH(bool, stickZuerst);
        QFETCH(bool, datenGeaendert);
        QFETCH(QList<qint32>, antworten);
        QFETCH(QString, fragen);
        QFETCH(bool, beendet);
        einstellungen.NBuchAutoload = 1;
        const Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("8c"), QStringLiteral("Physik"), {QStringLiteral("Adler, Anna")});
        QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
        const QString buch = QStringLiteral("8c-Physik.dat");
        const QString stick = ordner->filePath(QStringLiteral("Stick/") + buch);
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Stick")));
        QVERIFY(QFile::copy(pfad(buch), stick));
        const QByteArray vorher = inhalt(pfad(buch));
        QPointer<Notenbuch> ausDaten, vomStick;
        for (const bool zuerstStick : {stickZuerst, !stickZuerst}) {
            haupt->Tag = zuerstStick ? stick : pfad(buch);
            (zuerstStick ? vomStick : ausDaten) = Notenbuch::erzeugen();
        }
        QVERIFY(ausDaten && vomStick && ausDaten != vomStick);
        const QMdiSubWindow *stickfenster = vomStick->rahmen(), *datenfenster = ausDaten->rahmen();
        vomStick->nf->setRowCol(1, 6);
        tippen(vomStick->nf, QStringLiteral("4"));
        if (datenGeaendert) {
            ausDaten->nf->setRowCol(1, 7);
            tippen(ausDaten->nf, QStringLiteral("2"));
        }
        meldungstest::starten(antworten);
        QList<const QMdiSubWindow *> vorn; // the active window at each question
        meldungstest::mitEreignisschleife(20, [&](const Meldung &) { vorn << haupt->bereich->activeSubWindow(); });
        QCOMPARE(haupt->close(), beendet);
        QStringList texte;
        for (const Meldung &m : meldungstest::protokoll())
            texte << m.text;
        const auto speichernfrage = [](const QString &datei) {
            return QStringLiteral("Notenbuch\r\n8c (Physik)\r\n")
                   + (datei.isEmpty() ? QString() : datei + QStringLiteral("\r\n")) + QStringLiteral("jetzt speichern?");
        };
        QStringList erwartet;
        QList<const QMdiSubWindow *> erwartetVorn;
        for (const QChar frage : fragen) {
            const bool offen = frage.isLower();
            switch (frage.toUpper().unicode()) {
            case u'S': erwartet << speichernfrage(offen ? stick : QString()); break;
            case u'D': erwartet << speichernfrage(pfad(buch)); break;
            default:
                erwartet << QStringLiteral("Es gibt schon ein Notenbuch 8c (Physik):\r\n") + pfad(buch)
                                + (offen ? QStringLiteral("\r\nEs ist in einem anderen Fenster geöffnet, das dafür "
                                                          "geschlossen wird.\r\nSoll es mit dem Notenbuch aus\r\n")
                                               + stick + QStringLiteral("\r\nüberschrieben werden?")
                                         : QStringLiteral("\r\nSoll es überschrieben werden?"));
            }
            erwartetVorn << (frage.toUpper() == u'D' ? datenfenster : stickfenster);
        }
        QCOMPARE(texte, erwartet);
        QCOMPARE(vorn, erwartetVorn);
        if (!beendet) {
            // Both stay with their grades; the exit stopped before the main window.
            QVERIFY(vomStick && !vomStick->geschlossen() && ausDaten && !ausDaten->geschlossen());
            QVERIFY(vomStick->geaendert);
            QCOMPARE(ausDaten->geaendert, datenGeaendert);
            QCOMPARE(inhalt(pfad(buch)), vorher);
            // The next exit, answered "Nein" for each, lists both.
            meldungstest::starten({antwort::Nein, antwort::Nein});
            QVERIFY(haupt->close());
            QCOMPARE(buchliste(), (QStringList{stick, pfad(buch)}));
            return;
        }
        // Nothing shows behind the books the exit closes: the main window goes next.
        QVERIFY(!haupt->werbungfenster() || haupt->werbungfenster()->isHidden());
        Notenbuchdaten gelesen;
        QVERIFY(notenbuchladen(gelesen, pfad(buch), daten()));
        QCOMPARE(gelesen.schueler[0].zellen[0].note, QStringLiteral("4 "));
        QCOMPARE(gelesen.schueler[0].zellen[1].note, QStringLiteral("  "));
        QCOMPARE(buchliste(), QStringList{pfad(buch)});
    }

    // The exit lists each book with the file its window holds after its
    // close: a book from a stick that its close saved into the data folder
    // with that file, one opened under a hard link's second name with the
    // file its save wrote. Two books are listed once only when they are one
    // file now: when the first book's file has been replaced from outside by
    // copy and rename, a book saved after it (whose new file may take the
    // inode the replaced one freed) and a book opened under a second name of
    // its old version are other files.
    void buchlisteNachDemSchliessen_data()
    {
        QTest::addColumn<QStringList>("buecher"); // opened in this order, in the program folder
        QTest::addColumn<int>("ersetztNach");      // the first book is replaced after so many opened, -1 never
        QTest::addColumn<int>("getippt");          // the book a grade is typed into, -1 none
        QTest::addColumn<bool>("vorherGespeichert"); // that book is saved before the exit
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<QStringList>("liste");
        const QString daten = QStringLiteral("Daten/") + klassenbuch;
        const QString zweitname = QStringLiteral("Daten/Zweitname.dat"); // a hard link to the class book
        const QString kurs = QStringLiteral("Daten/") + kursbuch;
        QTest::newRow("vom Stick in den Datenordner") << QStringList{QStringLiteral("Stick/") + klassenbuch} << -1 << 0
                                                       << false << QList<qint32>{antwort::Ja, antwort::Ja}
                                                       << QStringList{daten};
        QTest::newRow("unter zweitem Namen")
            << QStringList{zweitname} << -1 << 0 << false << QList<qint32>{antwort::Ja} << QStringList{daten};
        QTest::newRow("eines ersetzt, das andere gespeichert")
            << QStringList{daten, kurs} << 2 << 1 << true << QList<qint32>{} << QStringList{daten, kurs};
        QTest::newRow("eines ersetzt, sein alter Stand unter zweitem Namen offen")
            << QStringList{daten, zweitname} << 1 << -1 << false << QList<qint32>{} << QStringList{daten, zweitname};
    }
    void buchlisteNachDemSchliessen()
    {
        QFETCH(QStringList, buecher);
        QFETCH(int, ersetztNach);
        QFETCH(int, getippt);
        QFETCH(bool, vorherGespeichert);
        QFETCH(QList<qint32>, antworten);
        QFETCH(QStringList, liste);
        einstellungen.NBuchAutoload = 1;
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Stick")));
        QVERIFY(QFile::copy(pfad(klassenbuch), ordner->filePath(QStringLiteral("Stick/") + klassenbuch)));
        QCOMPARE(::link(QFile::encodeName(pfad(klassenbuch)).constData(),
                        QFile::encodeName(pfad(QStringLiteral("Zweitname.dat"))).constData()),
                 0);
        QList<Notenbuch *> fenster;
        for (const QString &b : std::as_const(buecher)) {
            haupt->Tag = ordner->filePath(b);
            fenster << Notenbuch::erzeugen();
            QVERIFY(fenster.last());
            if (fenster.size() == ersetztNach) {
                // As a sync client does: the new version beside it, renamed over it.
                const QString datei = ordner->filePath(buecher[0]);
                const QByteArray neu = inhalt(datei);
                QFile f(datei + QStringLiteral(".neu"));
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(neu) == neu.size());
                f.close();
                QCOMPARE(::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(datei).constData()),
                         0);
            }
        }
        QCOMPARE(fenster.size(), buecher.size()); // each in a window of its own
        if (getippt >= 0) {
            // A grade typed into the first empty cell.
            FlexGrid *nf = fenster[getippt]->nf;
            bool leer = false;
            for (int r = 1; r < nf->Rows() && !leer; ++r)
                for (int c = 6; c < nf->Cols() && !leer; ++c)
                    if ((leer = nf->TextMatrix(r, c).trimmed().isEmpty()))
                        nf->setRowCol(r, c);
            QVERIFY(leer);
            tippen(nf, QStringLiteral("4"));
            if (vorherGespeichert)
                fenster[getippt]->Menueleiste->NB_Speichern->trigger();
        }
        meldungstest::starten(antworten);
        meldungstest::mitEreignisschleife(20);
        QVERIFY(haupt->close());
        QCOMPARE(meldungstest::protokoll().size(), antworten.size());
        QStringList erwartet;
        for (const QString &b : std::as_const(liste))
            erwartet << ordner->filePath(b);
        QCOMPARE(buchliste(), erwartet);
    }

    // A book closed and opened again at once, before its closed window is
    // deleted, comes in a window of its own; the closed one is not handed back.
    void wiederoeffnenGleichNachSchliessen_data()
    {
        QTest::addColumn<bool>("korrekturbuch");
        QTest::newRow("Notenbuch") << false;
        QTest::newRow("Korrekturbuch") << true;
    }
    void wiederoeffnenGleichNachSchliessen()
    {
        QFETCH(bool, korrekturbuch);
        QString datei = pfad(klassenbuch);
        if (korrekturbuch) {
            const Korrekturbuchdaten kb = korrekturbuchbauen(0, 3, 2);
            datei = korrekturbuchpfad(daten(), kb.bezeichnung, kb.fach, 0);
            QCOMPARE(korrekturbuchspeichern(kb, false, datei), 0);
        }
        const auto erzeugen = [&]() -> Buchfenster * {
            haupt->Tag = datei;
            return korrekturbuch ? static_cast<Buchfenster *>(Korrekturbuch::erzeugen()) : Notenbuch::erzeugen();
        };
        const QPointer<Buchfenster> erstes = erzeugen();
        QVERIFY(erstes);
        QVERIFY(erstes->rahmen()->close());
        Buchfenster *zweites = erzeugen();
        QVERIFY(erstes); // closed, not deleted yet
        QVERIFY(zweites && zweites != erstes);
        QVERIFY(!zweites->rahmen()->isHidden());
        QCOMPARE(offeneBuchfenster(), QList<Buchfenster *>{zweites});
        aufraeumen();
        QVERIFY(!erstes);
        QCOMPARE(offeneBuchfenster(), QList<Buchfenster *>{zweites});
    }

    // Books open at the exit open again at the next start; a missing file is skipped.
    void wiederoeffnenBeimStart()
    {
        const QString ini = einstellungsdatei();
        QVERIFY(inischreiben(ini, QStringLiteral("Verzeichnis"), QStringLiteral("Daten"), daten()));
        QVERIFY(inischreiben(ini, QStringLiteral("Allgemein"), QStringLiteral("NBuchAutoload"), 1));
        einstellungen.NBuchAutoload = 1;
        oeffnen(kursbuch);
        oeffnen(klassenbuch);
        QVERIFY(!haupt->Hauptframe_MDIForm_QueryUnload());
        hauptEntfernen();
        QVERIFY(offeneBuecher().isEmpty());

        notenbuchanmelden();
        haupt = std::make_unique<Hauptframe>();
        haupt->Hauptframe_MDIForm_Load();
        QStringList tags;
        for (Notenbuch *nb : offeneBuecher())
            tags << nb->Tag;
        QCOMPARE(tags, (QStringList{pfad(kursbuch), pfad(klassenbuch)}));
        QVERIFY(haupt->werbungfenster()->isHidden());
        // Shown as the program's start shows it: the book opened last is the
        // active one, its cursor on the first grade.
        haupt->zustandanzeigen();
        Notenbuch *letztes = offeneBuecher().last();
        QCOMPARE(haupt->bereich->activeSubWindow(), letztes->rahmen());
        QCOMPARE(letztes->nf->Row(), 1);
        QCOMPARE(letztes->nf->Col(), 6);
        for (Notenbuch *nb : offeneBuecher())
            QVERIFY(nb->rahmen()->close());
        aufraeumen();

        // The class book's file is gone by the next start.
        QVERIFY(!haupt->Hauptframe_MDIForm_QueryUnload());
        hauptEntfernen();
        QVERIFY(inischreiben(ini, QStringLiteral("Notenbücher"), QStringLiteral("Buch0"), pfad(klassenbuch)));
        QVERIFY(inischreiben(ini, QStringLiteral("Notenbücher"), QStringLiteral("Buch1"), pfad(kursbuch)));
        QVERIFY(QFile::remove(pfad(klassenbuch)));
        haupt = std::make_unique<Hauptframe>();
        haupt->Hauptframe_MDIForm_Load();
        QCOMPARE(offeneBuecher().size(), 1);
        QCOMPARE(offeneBuecher().first()->Tag, pfad(kursbuch));
    }

    // A book the reopen list names more than once, the same way or through
    // "./", a link to its folder or a hard link's second name, opens in one
    // window, and the exit lists it once: with the window open, and when no
    // book is open at the exit (the list then stays as it was, each book once).
    void wiederoeffnenEinmal_data()
    {
        QTest::addColumn<QStringList>("liste"); // in the program folder; "Verweis" is a link to "Daten"
        QTest::addColumn<bool>("vorherGeschlossen");
        QTest::addColumn<int>("fenster");
        QTest::addColumn<QStringList>("danach");
        const QString buch = QStringLiteral("Daten/") + klassenbuch;
        const QString anders = QStringLiteral("Daten/./") + klassenbuch;
        const QString verwiesen = QStringLiteral("Verweis/") + klassenbuch;
        const QString zweitname = QStringLiteral("Zweitname/") + klassenbuch;
        const QString kurs = QStringLiteral("Daten/") + kursbuch;
        QTest::newRow("zweimal gleich") << QStringList{buch, buch} << false << 1 << QStringList{buch};
        QTest::newRow("über ./ und den Verweis")
            << QStringList{anders, kurs, verwiesen, buch} << false << 2 << QStringList{anders, kurs};
        QTest::newRow("beim Beenden keines offen")
            << QStringList{buch, verwiesen, kurs, buch} << true << 2 << QStringList{buch, kurs};
        QTest::newRow("über einen harten Link") << QStringList{zweitname, kurs, buch} << false << 2
                                                << QStringList{zweitname, kurs};
        QTest::newRow("harter Link, beim Beenden keines offen")
            << QStringList{buch, zweitname, kurs} << true << 2 << QStringList{buch, kurs};
    }
    void wiederoeffnenEinmal()
    {
        QFETCH(QStringList, liste);
        QFETCH(bool, vorherGeschlossen);
        QFETCH(int, fenster);
        QFETCH(QStringList, danach);
        QVERIFY(QFile::link(ordner->filePath(QStringLiteral("Daten")), ordner->filePath(QStringLiteral("Verweis"))));
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Zweitname")));
        QCOMPARE(::link(QFile::encodeName(pfad(klassenbuch)).constData(),
                        QFile::encodeName(ordner->filePath(QStringLiteral("Zweitname/") + klassenbuch)).constData()),
                 0);
        QList<Inieintrag> eintraege{{QStringLiteral("Verzeichnis"), QStringLiteral("Daten"), daten()},
                                    {QStringLiteral("Allgemein"), QStringLiteral("NBuchAutoload"), 1}};
        const QString bereich = QStringLiteral("Notenbücher");
        for (int i = 0; i < liste.size(); ++i)
            eintraege.append({bereich, QStringLiteral("Buch%1").arg(i), ordner->filePath(liste[i])});
        QVERIFY(inischreiben(einstellungsdatei(), eintraege));
        einstellungen.NBuchAutoload = 1;
        hauptEntfernen();

        haupt = std::make_unique<Hauptframe>();
        haupt->Hauptframe_MDIForm_Load();
        QCOMPARE(offeneBuecher().size(), fenster);
        if (vorherGeschlossen) {
            for (Notenbuch *nb : offeneBuecher())
                QVERIFY(nb->rahmen()->close());
            aufraeumen();
        }
        QVERIFY(!haupt->Hauptframe_MDIForm_QueryUnload());
        aufraeumen();
        QStringList gelistet;
        QString wert;
        while (inilesen(einstellungsdatei(), bereich, QStringLiteral("Buch%1").arg(gelistet.size()), wert)
               && !wert.isEmpty())
            gelistet << wert;
        QStringList erwartet;
        for (const QString &eintrag : std::as_const(danach))
            erwartet << ordner->filePath(eintrag);
        QCOMPARE(gelistet, erwartet);
    }

    // Reopened at start, each book shows in the state its file keeps, whether
    // the main window shows after the reopening or before it (as after a
    // password prompt): the book opened last, in front, does not take over
    // the maximised state of the one before it.
    void wiederoeffnetInEigenenZustaenden_data()
    {
        QTest::addColumn<bool>("schonGezeigt");
        QTest::newRow("Hauptfenster danach gezeigt") << false;
        QTest::newRow("Hauptfenster schon gezeigt") << true;
    }
    void wiederoeffnetInEigenenZustaenden()
    {
        QFETCH(bool, schonGezeigt);
        QList<Inieintrag> eintraege{{QStringLiteral("Verzeichnis"), QStringLiteral("Daten"), daten()},
                                    {QStringLiteral("Allgemein"), QStringLiteral("NBuchAutoload"), 1}};
        for (int i = 0; i < 2; ++i) {
            Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("Z%1").arg(i), QStringLiteral("Mathematik"),
                                                 {QStringLiteral("Adler, Anna")});
            nb.fensterzustand = i == 0 ? 2 : 0;
            QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
            eintraege.append({QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(i),
                              pfad(nb.bezeichnung + QStringLiteral("-Mathematik.dat"))});
        }
        QVERIFY(inischreiben(einstellungsdatei(), eintraege));
        if (!schonGezeigt) {
            hauptEntfernen();
            haupt = std::make_unique<Hauptframe>();
        }
        haupt->Hauptframe_MDIForm_Load();
        haupt->zustandanzeigen();
        QVERIFY(QTest::qWaitForWindowExposed(haupt.get()));
        const QList<Notenbuch *> buecher = offeneBuecher();
        QCOMPARE(buecher.size(), 2);
        QCOMPARE(haupt->bereich->activeSubWindow(), buecher[1]->rahmen());
        QVERIFY(buecher[0]->rahmen()->isMaximized());
        QVERIFY(!buecher[1]->rahmen()->isMaximized());
    }

    // Ten books reopened at start, grade books and correction books in turn:
    // the ones not brought forward yet have their cursor on the first entry
    // and their status panels filled, as a book opened from the menu has them.
    void wiederoeffnetMitCursorUndStatus()
    {
        uhrsetzen([] { return QDateTime(QDate(2026, 3, 2), QTime(10, 15)); }); // the grade book's clock panels
        const QString ini = einstellungsdatei();
        QList<Inieintrag> eintraege{{QStringLiteral("Verzeichnis"), QStringLiteral("Daten"), daten()},
                                    {QStringLiteral("Allgemein"), QStringLiteral("NBuchAutoload"), 1}};
        const QStringList namen{QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Ben")};
        QStringList notenbuecher;
        QStringList korrekturbuecher;
        for (int i = 0; i < 6; ++i) {
            const QString bezeichnung = QStringLiteral("B%1").arg(i);
            const Notenbuchdaten nb = kleinesnotenbuch(bezeichnung, QStringLiteral("Mathematik"), namen);
            QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
            notenbuecher << pfad(bezeichnung + QStringLiteral("-Mathematik.dat"));
            Korrekturbuchdaten kb = korrekturbuchbauen(0, 3, 2);
            kb.bezeichnung = bezeichnung;
            kb.aufbau.gewicht[1] = 2;
            korrekturbuecher << korrekturbuchpfad(daten(), bezeichnung, kb.fach, 0);
            QCOMPARE(korrekturbuchspeichern(kb, false, korrekturbuecher.constLast()), 0);
        }
        // The last of each kind is opened from the menu below.
        for (int i = 0; i < 10; ++i)
            eintraege.append({QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(i),
                              i % 2 ? korrekturbuecher[i / 2] : notenbuecher[i / 2]});
        QVERIFY(inischreiben(ini, eintraege));
        hauptEntfernen();

        haupt = std::make_unique<Hauptframe>();
        haupt->Hauptframe_MDIForm_Load();
        haupt->zustandanzeigen();
        QVERIFY(QTest::qWaitForWindowExposed(haupt.get()));
        const QList<Buchfenster *> wiedergeoeffnet = offeneBuchfenster();
        QCOMPARE(wiedergeoeffnet.size(), 10);
        QList<QStringList> stellungen;
        for (Buchfenster *b : wiedergeoeffnet)
            stellungen << stellung(b);

        haupt->Tag = notenbuecher.constLast();
        Buchfenster *nb = Notenbuch::erzeugen();
        haupt->Tag = korrekturbuecher.constLast();
        Buchfenster *kb = Korrekturbuch::erzeugen();
        QVERIFY(nb && kb);
        const QStringList wieNotenbuch = stellung(nb);
        const QStringList wieKorrekturbuch = stellung(kb);
        // Cursor, pupil, column and weight; the correction book shows a weight of 1 not at all.
        QCOMPARE((QStringList{wieNotenbuch[0], wieNotenbuch[3], wieNotenbuch[4], wieNotenbuch[10]}),
                 (QStringList{QStringLiteral("1,6"), namen[0], QStringLiteral("SA 1"), QStringLiteral("zählt 2x")}));
        QCOMPARE((QStringList{wieKorrekturbuch[0], wieKorrekturbuch[3], wieKorrekturbuch[4], wieKorrekturbuch[7],
                              wieKorrekturbuch[11]}),
                 (QStringList{QStringLiteral("3,2"), QStringLiteral("Schüler 01, Vorname"), QStringLiteral("10"),
                              QStringLiteral("Schnitt: ---"), QStringLiteral("2 x über Feld 5")}));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(stellungen[i], i % 2 ? wieKorrekturbuch : wieNotenbuch);
    }

    // Closing the main window while thirty books reopen at the start (a user's
    // Alt+F4 a moment after it) waits for the start-up: no further book
    // opens, then the exit runs once and the program ends as it always does.
    // The next start finds every book of the list, in its order. Where the
    // fifth book has a change and its question is answered "Abbrechen", the
    // program goes on, and the list still names every book, the ones the
    // close kept from opening too.
    void schliessenWaehrendDesWiederoeffnens_data()
    {
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("beendet") << false;
        QTest::newRow("abgebrochen") << true;
    }
    void schliessenWaehrendDesWiederoeffnens()
    {
        QFETCH(bool, abbrechen);
        const QString ini = einstellungsdatei();
        QVERIFY(inischreiben(ini, QStringLiteral("Verzeichnis"), QStringLiteral("Daten"), daten()));
        QVERIFY(inischreiben(ini, QStringLiteral("Allgemein"), QStringLiteral("NBuchAutoload"), 1));
        QStringList liste;
        QList<Inieintrag> eintraege;
        for (int i = 0; i < 30; ++i) {
            const Notenbuchdaten nb = kleinesnotenbuch(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')),
                                                       QStringLiteral("Mathematik"), {QStringLiteral("Adler, Anna")});
            QCOMPARE(notenbuchspeichern(nb, true, daten()), Speicherergebnis::Gespeichert);
            liste << pfad(nb.bezeichnung + QStringLiteral("-Mathematik.dat"));
            eintraege.append({QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(i), liste.constLast()});
        }
        QVERIFY(inischreiben(ini, eintraege));
        hauptEntfernen();

        // The main window as the program's start makes it.
        const QPointer<Hauptframe> frame = new Hauptframe;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        const auto erzeugen = dienste().notenbuchErzeugen;
        int geoeffnet = 0;
        int versuche = 0;
        dienste().notenbuchErzeugen = [&]() -> QWidget * {
            if (++geoeffnet == 5)
                QTimer::singleShot(0, frame, [&] {
                    ++versuche;
                    frame->close();
                });
            QWidget *buch = erzeugen();
            if (geoeffnet == 5 && abbrechen)
                qobject_cast<Notenbuch *>(buch)->geaendert = true;
            return buch;
        };
        frame->Hauptframe_MDIForm_Load();
        QCOMPARE(versuche, 1);
        QCOMPARE(geoeffnet, 5);
        QCOMPARE(offeneBuecher().size(), 5);
        QString wert;
        QVERIFY(!inilesen(ini, QStringLiteral("Position"), QStringLiteral("Width"), wert)); // no exit yet
        frame->zustandanzeigen();

        if (abbrechen) {
            // The exit the close left for the end of the start-up runs from the event loop.
            const auto weg = qScopeGuard([&] {
                if (frame)
                    qDeleteAll(frame->bereich->subWindowList());
                delete frame;
                aufraeumen();
            });
            meldungstest::starten({antwort::Abbrechen});
            meldungstest::mitEreignisschleife(20);
            QTRY_COMPARE_WITH_TIMEOUT(meldungstest::protokoll().size(), 1, 20000);
            aufraeumen();
            QVERIFY(frame);
            QCOMPARE(offeneBuecher().size(), 1);
            QCOMPARE(buchliste(), liste);
            return;
        }
        // The program's event loop; a program that went on running is stopped after a while.
        QTimer wache;
        wache.setSingleShot(true);
        connect(&wache, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        wache.start(20000);
        QCOMPARE(QApplication::exec(), 0);
        aufraeumen();
        QVERIFY(frame.isNull());
        QVERIFY(offeneBuecher().isEmpty());
        QStringList gelistet;
        while (inilesen(ini, QStringLiteral("Notenbücher"), QStringLiteral("Buch%1").arg(gelistet.size()), wert)
               && !wert.isEmpty())
            gelistet << wert;
        QCOMPARE(gelistet, liste);
        QVERIFY(inilesen(ini, QStringLiteral("Position"), QStringLiteral("Width"), wert));
    }
};

QTEST_MAIN(TstBuecherbeenden)
#include "tst_buecherbeenden.moc"
