// The pupil-list steps: the format choice, the tree of classes and pupils
// read from a chosen file, marking, and the handover into a fresh grade-book
// dialog, up to a book created from a list.
#include "gradebook_setup/nb_vondisk.h"
#include "gradebook_setup/nb_vondisk_info.h"

#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/tagcodes.h"
#include "core/textdatei.h"
#include "gradebook_setup/anmelden.h"
#include "gradebook_setup/nb_selbstanlegen.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testdateien.h"
#include "tests/hilfen/testrahmen.h"
#include "widgets/sperrliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

QString listenvorlage(const QString &name)
{
    return QStringLiteral(KESTRO_FIXTURES "/schuelerlisten/") + name;
}

// What the grade-book dialog held when it was shown.
struct Empfangen {
    QString modus;
    QString text1;
    QString Text3;
    QString Text7;
    bool kurs = false;
    QStringList namen;
    bool eingabegesperrt = false; // no typing box, no paste button, list disabled
};

// A click on a modal window's control that runs after the current step, so
// that a dialog it opens does not hold up the next step.
void spaeterklicken(QAbstractButton *knopf) { QMetaObject::invokeMethod(knopf, "click", Qt::QueuedConnection); }

} // namespace

class TstNB_Vondisk : public QObject {
    Q_OBJECT
    Testrahmen *haupt = nullptr;
    std::unique_ptr<QTemporaryDir> ordner;

    struct Schritt {
        QString fenster; // object name of the modal window the step waits for
        std::function<void(QWidget *)> aktion;
    };
    std::shared_ptr<QList<Schritt>> offen;
    std::shared_ptr<QString> uebrig; // a window still open long after the last step
    QPointer<QTimer> ablaufuhr;
    QString startfilter; // the open-file dialog's filter when it opened

    // Runs each step once its window is the active modal one.
    void ablauf(const QList<Schritt> &schritte)
    {
        delete ablaufuhr;
        offen = std::make_shared<QList<Schritt>>(schritte);
        uebrig = std::make_shared<QString>();
        auto *t = new QTimer(this);
        ablaufuhr = t;
        t->setInterval(10);
        auto uhr = std::make_shared<QElapsedTimer>();
        uhr->start();
        connect(t, &QTimer::timeout, this, [rest = offen, uebrig = uebrig, uhr] {
            QWidget *w = QApplication::activeModalWidget();
            // A window no step expects would wait for ever: it goes, and the case fails.
            if (w && uhr->hasExpired(20000)) {
                if (rest->isEmpty())
                    *uebrig = w->objectName();
                w->hide();
                return;
            }
            if (rest->isEmpty())
                return;
            if (!w || !w->isVisible() || w->objectName() != rest->constFirst().fenster)
                return;
            rest->takeFirst().aktion(w);
            uhr->restart();
        });
        t->start();
    }
    // Chooses pfad in the open-file dialog; an empty pfad cancels it.
    Schritt dateiwahl(const QString &pfad)
    {
        return {QStringLiteral("CommonDialog1"), [this, pfad](QWidget *w) {
                    auto *dialog = static_cast<QFileDialog *>(w);
                    startfilter = dialog->selectedNameFilter();
                    if (pfad.isEmpty()) {
                        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                        return;
                    }
                    dialog->selectFile(pfad);
                    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                }};
    }
    // Takes what the grade-book dialog received and cancels it.
    static Schritt empfangen(Empfangen &e)
    {
        return {QStringLiteral("NB_Selbstanlegen"), [&e](QWidget *w) {
                    auto *d = static_cast<NB_Selbstanlegen *>(w);
                    e = {d->modus(), d->text1->text(), d->Text3->text(), d->Text7->text(), d->Check1->isChecked(),
                         d->schuelerliste(),
                         d->Text2->isHidden() && d->Command1->isHidden() && !d->List1->isEnabled()};
                    spaeterklicken(d->Abbruch);
                }};
    }

    std::unique_ptr<NB_Vondisk> laden(const QString &format, const QString &pfad)
    {
        haupt->Tag = format;
        ablauf({dateiwahl(pfad)});
        return std::make_unique<NB_Vondisk>(haupt);
    }
    QString datei(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = ordner->filePath(name);
        schreiben(pfad, inhalt);
        return pfad;
    }

    static QTreeWidgetItem *knoten(const NB_Vondisk &d, const QString &schluessel)
    {
        for (QTreeWidgetItemIterator it(d.TreeView1); *it; ++it)
            if (NB_Vondisk::schluessel(*it) == schluessel)
                return *it;
        return nullptr;
    }
    // Every node as "key text", a class with " /" and its leader.
    static QStringList baum(const NB_Vondisk &d)
    {
        QStringList a;
        for (QTreeWidgetItemIterator it(d.TreeView1); *it; ++it) {
            QString z = NB_Vondisk::schluessel(*it) + u' ' + (*it)->text(0);
            if (NB_Vondisk::schluessel(*it).startsWith(u'k'))
                z += QStringLiteral(" /") + NB_Vondisk::knotentag(*it);
            a << z;
        }
        return a;
    }
    static QString bilder(const NB_Vondisk &d)
    {
        QString b;
        for (QTreeWidgetItemIterator it(d.TreeView1); *it; ++it)
            b += QString::number(NB_Vondisk::bild(*it));
        return b;
    }
    // A click as the user makes it, on the node's text.
    static void klicken(NB_Vondisk &d, const QString &schluessel)
    {
        QTreeWidgetItem *k = knoten(d, schluessel);
        QVERIFY2(k, qPrintable(schluessel));
        for (QTreeWidgetItem *e = k->parent(); e; e = e->parent())
            e->setExpanded(true);
        d.TreeView1->scrollToItem(k);
        const QRect ort = d.TreeView1->visualItemRect(k);
        QTest::mouseClick(d.TreeView1->viewport(), Qt::LeftButton, {}, ort.center());
    }
    QStringList meldungen() const
    {
        QStringList texte;
        for (const Meldung &m : meldungstest::protokoll()) {
            if (m.titel != u"Fehlermeldung" || m.stil != meldung::Stopp)
                texte << QStringLiteral("falsche Art: ") + m.titel;
            texte << m.text;
        }
        return texte;
    }
    static bool zeigen(QWidget &d)
    {
        d.show();
        d.activateWindow();
        return QTest::qWaitForWindowActive(&d);
    }
    QStringList datenordner() const { return QDir(einstellungen.Daten).entryList(QDir::Files); }

    // A report list of one class with n pupils.
    static QByteArray klassenliste(int n)
    {
        QStringList z = {QStringLiteral("Klasse: 5C"), QStringLiteral("Klassenleitung:    Frau C")};
        for (int i = 1; i <= n; ++i)
            z << QStringLiteral("|%1|%2|").arg(i, 3).arg(QStringLiteral("Schüler %1").arg(i, 3, 10, QChar(u'0')), -32);
        return crlfzeilen(z);
    }

private slots:
    void initTestCase()
    {
        haupt = new Testrahmen;
        haupt->setGeometry(60, 40, 1000, 800);
        haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(haupt));
    }
    void cleanupTestCase()
    {
        meldungstest::beenden();
        delete haupt;
    }
    void init()
    {
        programmzustandzuruecksetzen();
        ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(ordner->path()).mkdir(QStringLiteral("Daten")));
        einstellungen.Daten = ordner->filePath(QStringLiteral("Daten/"));
        einstellungen.Schule = QStringLiteral("Gymnasium Hintertupfing");
        einstellungen.Name = QStringLiteral("Frau Lehrer");
        einstellungen.faecher.faecher[0] = {QStringLiteral("Deutsch"), 2};
        einstellungen.faecher.anzahl = 1;
        dienste().notenbuchErzeugen = [this]() -> QWidget * {
            haupt->Tag.clear();
            return nullptr;
        };
        startfilter.clear();
        meldungstest::starten(QList<qint32>(5, antwort::Ok));
    }
    void cleanup()
    {
        delete ablaufuhr;
        if (offen && !offen->isEmpty())
            QFAIL(qPrintable(QStringLiteral("nicht erreicht: ") + offen->constFirst().fenster));
        offen.reset();
        if (uebrig && !uebrig->isEmpty())
            QFAIL(qPrintable(QStringLiteral("offen geblieben: ") + *uebrig));
        uebrig.reset();
        meldungstest::beenden();
        delete NB_Selbstanlegen::geladen();
    }

    // ---- format choice ----------------------------------------------------------------

    void formatwahl_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("antwort");
        QTest::newRow("Standard") << "Ok" << tagcode::Berichtsliste;
        QTest::newRow("BJS") << "OK1" << tagcode::BjsExport;
        QTest::newRow("Abbruch") << "Abbruch" << tagcode::Abgebrochen;
        QTest::newRow("Hilfe antwortet nicht") << "Hilfe" << "vorher";
        QTest::newRow("Escape schließt nicht") << "" << "vorher";
        // The window manager may draw a close box the dialog does not have.
        QTest::newRow("Schließfeld bricht ab") << "Schliessfeld" << tagcode::Abgebrochen;
    }
    void formatwahl()
    {
        QFETCH(QString, knopf);
        haupt->Tag = QStringLiteral("vorher");
        NB_VonDisk_Info d(haupt);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Information"));
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        if (knopf.isEmpty())
            QTest::keyClick(&d, Qt::Key_Escape);
        else if (knopf == u"Schliessfeld")
            d.close();
        else
            d.findChild<QPushButton *>(knopf)->click();
        QTEST(haupt->Tag, "antwort");
        QCOMPARE(d.isVisible(), haupt->Tag == u"vorher");
    }

    void formatbeschreibung()
    {
        NB_VonDisk_Info d(haupt);
        QCOMPARE(d.Label1->toPlainText(), NB_VonDisk_Info::einleitung());
        QVERIFY(d.Label1->toPlainText().endsWith(QStringLiteral("klicken Sie auf die Schaltfläche >>Hilfe<<.")));
        QVERIFY(d.Label1->font().fixedPitch());
        for (int i = 0; i < 2; ++i) {
            d.Hilfe->click();
            QCOMPARE(d.Label1->font().pointSize(), 8);
            QCOMPARE(d.Label1->toPlainText(), NB_VonDisk_Info::formatbeschreibung());
        }
        // The sample: rulers and table rows one under the other, 38 characters each.
        const QStringList zeilen = d.Label1->toPlainText().split(u'\n');
        const qsizetype erste = zeilen.indexOf(QStringLiteral("Klassenleitung:    Lehrer A")) + 1;
        QCOMPARE(zeilen.mid(erste, 6), (QStringList{QString(38, u'='), "|Nr.|Schüler                         |",
                                                     QString(38, u'='), "|  1|Schüler A                       |",
                                                     "|  2|Schüler B                       |",
                                                     "|  3|Schüler C                       |"}));
        for (const QString &z : zeilen.mid(erste, 6))
            QCOMPARE(z.size(), 38);
    }

    void schriftpasst_data()
    {
        schriftzeilen({0, 13});
    }
    // The pupil list: the check box's caption whole, nothing on anything else.
    void schriftpasst()
    {
        QFETCH(int, punkte);
        const Anwendungsschrift schrift(punkte);
        auto d = laden(tagcode::Berichtsliste, listenvorlage(QStringLiteral("bericht.asc")));
        QVERIFY(!d->keinedatei);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        bildablegen(d.get(), QStringLiteral("nb_vondisk"));
        const QStringList fehler = layoutfehler(d.get());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    // ---- reading and the tree ------------------------------------------------------------

    void baum_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("knoten");
        QTest::newRow("Berichtsliste")
            << "bericht.asc" << tagcode::Berichtsliste << "Schülerliste (*.asc)"
            << QStringList{"r Gymnasium Hintertupfing", "k0 Klasse: 5A /Lehrer A", "s0k0 Özdemir Can", "s1k0 Ober Paul",
                           "s2k0 Peters Lena", "s3k0 de Vries Anna", "s4k0 Zander Tim",
                           "k1 Klasse: 5B /Müller Sabine", "s0k1 Weiß Jürgen", "s1k1 Ärmel Änne", "s2k1 Adam Eva"};
        QTest::newRow("Sportfestdatei")
            << "bjs.prn" << tagcode::BjsExport << "Schülerliste (*.prn)"
            << QStringList{"r Gymnasium Hintertupfing", "k0 Klasse: 5a /", "s0k0 Muster Max", "s1k0 Öztürk Deniz",
                           "k1 Klasse: 5b /", "s0k1 Brandl Sepp", "k2 Klasse: 5a /", "s0k2 Adam Eva",
                           "k3 Klasse: Q11 /", "s0k3 Kurz Karl", "k4 Klasse: Q12 /", "s0k4 Lang Lisa"};
        // A spreadsheet's lists in UTF-8.
        QTest::newRow("Berichtsliste UTF-8")
            << "bericht-utf8.asc" << tagcode::Berichtsliste << "Schülerliste (*.asc)"
            << QStringList{"r Gymnasium Hintertupfing", "k0 Klasse: 5C /Frau Süß",
                           "s0k0 Meyer-Lüdenscheid, Anna-Lena", "s1k0 Müller Jörg", "s2k0 Weiß Hans-Peter"};
        QTest::newRow("Sportfestdatei UTF-8")
            << "bjs-utf8.prn" << tagcode::BjsExport << "Schülerliste (*.prn)"
            << QStringList{"r Gymnasium Hintertupfing", "k0 Klasse: 5c /", "s0k0 Müller Jörg",
                           "s1k0 Weiß Hans-Peter", "s2k0 Meyer-Lüdenscheid Anna-Lena"};
        // The report list as a spreadsheet saves it again as comma-separated
        // text: the row with a comma in quotes, or every line.
        const QStringList berichtUtf8 = {"r Gymnasium Hintertupfing", "k0 Klasse: 5C /Frau Süß",
                                         "s0k0 Meyer-Lüdenscheid, Anna-Lena", "s1k0 Müller Jörg",
                                         "s2k0 Weiß Hans-Peter"};
        QTest::newRow("Tabellenkalkulation, eine Zeile zitiert")
            << "bericht-calc.asc" << tagcode::Berichtsliste << "Schülerliste (*.asc)" << berichtUtf8;
        QTest::newRow("Tabellenkalkulation, jede Zeile zitiert")
            << "bericht-calc-alle.asc" << tagcode::Berichtsliste << "Schülerliste (*.asc)" << berichtUtf8;
        // The sports-day export as a spreadsheet saves it with tabs between the fields.
        QTest::newRow("Sportfestdatei mit Tabulatoren")
            << "bjs-tab.prn" << tagcode::BjsExport << "Schülerliste (*.prn)"
            << QStringList{"r Gymnasium Hintertupfing", "k0 Klasse: 5c /", "s0k0 Müller Jörg",
                           "s1k0 Weiß Hans-Peter", "s2k0 Meyer-Lüdenscheid Anna-Lena"};
        // Two lists joined into one file, each with its byte-order mark.
        QTest::newRow("zwei Listen in einer Datei")
            << "zwei-listen.asc" << tagcode::Berichtsliste << "Schülerliste (*.asc)"
            << QStringList{"r Gymnasium Hintertupfing", "k0 Klasse: 5C /Frau Süß", "s0k0 Müller Jörg",
                           "s1k0 Weiß Hans-Peter", "k1 Klasse: 6A /Herr Ost", "s0k1 Adam Eva", "s1k1 Öztürk Deniz"};
    }
    void baum()
    {
        QFETCH(QString, datei);
        QFETCH(QString, format);
        auto d = laden(format, listenvorlage(datei));
        QTEST(startfilter, "filter");
        QVERIFY(!d->keinedatei);
        QTEST(baum(*d), "knoten");
        QVERIFY(meldungen().isEmpty());
        QTreeWidgetItem *schule = d->TreeView1->topLevelItem(0);
        QVERIFY(schule->isExpanded());
        QCOMPARE(NB_Vondisk::bild(schule), knotenbild::Schule);
        for (int c = 0; c < schule->childCount(); ++c) {
            QVERIFY(!schule->child(c)->isExpanded());
            QCOMPARE(NB_Vondisk::bild(schule->child(c)), knotenbild::Klasse);
            for (int p = 0; p < schule->child(c)->childCount(); ++p)
                QCOMPARE(NB_Vondisk::bild(schule->child(c)->child(p)), knotenbild::Schueler);
        }
        QCOMPARE(haupt->Tag, format);
    }

    void markieren()
    {
        auto d = laden(tagcode::Berichtsliste, listenvorlage(QStringLiteral("bericht.asc")));
        QVERIFY(zeigen(*d));
        // Pictures in node order: the school, 5A and its five pupils, 5B and its three.
        const QList<QPair<QString, QString>> schritte = {
            {"s1k0", "12363332333"}, // one pupil marked
            {"s1k0", "12333332333"}, // and unmarked again
            {"s1k1", "12333332363"},
            {"k1", "12333335636"},   // the class: its pupils inverted, the class marked
            {"r", "45666662363"},    // the school: everything below inverted
            {"k0", "42333332363"},
        };
        for (const auto &[schluessel, erwartet] : schritte) {
            klicken(*d, schluessel);
            QCOMPARE(bilder(*d), erwartet);
        }
    }

    // ---- handover ------------------------------------------------------------------------

    void uebergabe_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("klicks");
        QTest::addColumn<bool>("klassenvorne");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("leiter");
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QStringList>("namen");
        const QString bericht = QStringLiteral("bericht.asc");
        const QString bjs = QStringLiteral("bjs.prn");
        QTest::newRow("alle, umlautgerecht sortiert")
            << bericht << tagcode::Berichtsliste << QStringList{"r"} << false << "5A-5B" << "Lehrer A/Müller Sabine"
            << false
            << QStringList{"Adam Eva",    "Ärmel Änne", "Ober Paul",  "Özdemir Can",
                           "Peters Lena", "Weiß Jürgen", "Zander Tim", "de Vries Anna"};
        QTest::newRow("alle, Klassenname vorne")
            << bericht << tagcode::Berichtsliste << QStringList{"r"} << true << "5A-5B" << "Lehrer A/Müller Sabine"
            << false
            << QStringList{"5A Ober Paul", "5A Özdemir Can", "5A Peters Lena", "5A Zander Tim",
                           "5A de Vries Anna", "5B Adam Eva", "5B Ärmel Änne", "5B Weiß Jürgen"};
        QTest::newRow("ein Schüler") << bericht << tagcode::Berichtsliste << QStringList{"s0k1"} << false << "5B"
                                     << "Müller Sabine" << false << QStringList{"Weiß Jürgen"};
        QTest::newRow("Kurse ohne Klassleiter") << bjs << tagcode::BjsExport << QStringList{"k4", "k3"} << false
                                                << "Q11-Q12" << "" << true << QStringList{"Kurz Karl", "Lang Lisa"};
        QTest::newRow("Klasse in zwei Knoten einmal im Namen")
            << bjs << tagcode::BjsExport << QStringList{"k2", "k1", "k0"} << false << "5a-5b" << "" << false
            << QStringList{"Adam Eva", "Brandl Sepp", "Muster Max", "Öztürk Deniz"};
    }
    void uebergabe()
    {
        QFETCH(QString, datei);
        QFETCH(QString, format);
        QFETCH(QStringList, klicks);
        QFETCH(bool, klassenvorne);
        auto d = laden(format, listenvorlage(datei));
        QVERIFY(zeigen(*d));
        for (const QString &k : std::as_const(klicks))
            klicken(*d, k);
        d->Check2->setChecked(klassenvorne);

        Empfangen e;
        ablauf({empfangen(e)});
        d->Ok->click();
        QVERIFY(meldungen().isEmpty());
        QCOMPARE(e.modus, tagcode::VonDatentraeger);
        QVERIFY(e.eingabegesperrt);
        QTEST(e.text1, "name");
        QTEST(e.Text3, "leiter");
        QTEST(e.kurs, "kurs");
        QCOMPARE(e.Text7, QStringLiteral("Frau Lehrer"));
        QTEST(e.namen, "namen");
        // The import closed before the grade-book dialog showed; that one answered.
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(haupt->Tag, tagcode::Abgebrochen);
        QVERIFY(!NB_Selbstanlegen::geladen());
    }

    void auswahlgrenzen()
    {
        auto d = laden(tagcode::Berichtsliste, datei(QStringLiteral("46.asc"), klassenliste(46)));
        QVERIFY(zeigen(*d));
        d->Ok->click();
        klicken(*d, QStringLiteral("k0"));
        d->Ok->click();
        QCOMPARE(meldungen(), (QStringList{"Schülerauswahl leer", "Mehr als 45 Schüler ausgewählt"}));
        QCOMPARE(QApplication::focusWidget(), d->TreeView1);
        // Refused twice: the dialog stays for another choice, no grade-book dialog waits.
        QVERIFY(d->isVisible());
        QCOMPARE(haupt->Tag, tagcode::VonDatentraeger);
        QVERIFY(!NB_Selbstanlegen::geladen());

        klicken(*d, QStringLiteral("s45k0"));
        Empfangen e;
        ablauf({empfangen(e)});
        d->Ok->click();
        QCOMPARE(e.namen.size(), 45);
        QCOMPARE(e.namen.constLast(), QStringLiteral("Schüler 045"));
        QCOMPARE(e.Text3, QStringLiteral("Frau C"));
    }

    void schliessfeldBrichtAb()
    {
        auto d = laden(tagcode::Berichtsliste, datei(QStringLiteral("46.asc"), klassenliste(46)));
        QVERIFY(zeigen(*d));
        klicken(*d, QStringLiteral("r"));
        d->Ok->click();
        QCOMPARE(haupt->Tag, tagcode::VonDatentraeger);
        d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(haupt->Tag, tagcode::Abgebrochen);
        QVERIFY(!NB_Selbstanlegen::geladen());
    }

    void dateiwahlAbgebrochen()
    {
        notenbuchaufbauanmelden();
        haupt->Tag = tagcode::BjsExport;
        ablauf({dateiwahl(QString())});
        dienste().NB_Vondisk();
        QCOMPARE(startfilter, QStringLiteral("Schülerliste (*.prn)"));
        QCOMPARE(haupt->Tag, tagcode::BjsExport);
        QVERIFY(meldungen().isEmpty());
        QVERIFY(!NB_Selbstanlegen::geladen());
    }

    // Under "Alle Dateien (*.*)" the dialog lists every file, also one whose
    // name has no dot, and the list chosen there is read.
    void alleDateien()
    {
        datei(QStringLiteral("ohneendung"), klassenliste(2));
        datei(QStringLiteral("andere.txt"), QByteArray());
        QStringList gezeigt;
        haupt->Tag = tagcode::Berichtsliste;
        ablauf({{QStringLiteral("CommonDialog1"), [this, &gezeigt](QWidget *w) {
                     auto *dialog = static_cast<QFileDialog *>(w);
                     dialog->setDirectory(ordner->path());
                     auto *typen = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                     auto *liste = dialog->findChild<QListView *>(QStringLiteral("listView"));
                     QVERIFY(typen && liste);
                     // The teacher picks the last filter with the keyboard.
                     typen->setFocus();
                     QTest::keyClick(typen, Qt::Key_End);
                     QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Alle Dateien (*.*)"));
                     const auto eintrag = [liste](const QString &name) {
                         const QModelIndex wurzel = liste->rootIndex();
                         for (int r = 0; r < liste->model()->rowCount(wurzel); ++r) {
                             const QModelIndex i = liste->model()->index(r, 0, wurzel);
                             if (i.data().toString() == name)
                                 return i;
                         }
                         return QModelIndex();
                     };
                     // The folder is read in the background.
                     (void)QTest::qWaitFor([&] { return eintrag(QStringLiteral("andere.txt")).isValid(); });
                     for (const QString &name : {QStringLiteral("andere.txt"), QStringLiteral("ohneendung")})
                         if (eintrag(name).isValid())
                             gezeigt << name;
                     const QModelIndex gewaehlt = eintrag(QStringLiteral("ohneendung"));
                     if (!gewaehlt.isValid()) {
                         QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                         return;
                     }
                     QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(gewaehlt).center());
                     QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                 }}});
        NB_Vondisk d(haupt);
        QCOMPARE(gezeigt, (QStringList{"andere.txt", "ohneendung"}));
        QVERIFY(!d.keinedatei);
        QCOMPARE(baum(d).mid(1, 2), (QStringList{"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001"}));
    }

    void beschaedigt_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("meldung");
        QTest::addColumn<int>("schueler"); // -1: no tree, the dialog closes
        // Empty rows as the report generator writes them (a bare "|  2|" is
        // the front of a row that a line break cut, and named).
        QTest::newRow("leere Namen") << QByteArray("Klasse: 5A\r\n\r\n|  1|") + QByteArray(32, ' ') + "|\r\n|  2|"
                                            + QByteArray(32, ' ') + "|\r\n"
                                     << tagcode::Berichtsliste << QStringList{"Schülerauswahl leer"} << 0;
        QTest::newRow("riesige Zahl im Klassennamen")
            << QByteArray(R"(1,"Abel","Udo","","","","","5a99999999999999999999999")") << tagcode::BjsExport
            << QStringList{} << 1;
        QTest::newRow("zu groß") << QByteArray() << tagcode::Berichtsliste
                                 << QStringList{"ist beschädigt: sie ist größer als 16 MB."} << -1;
    }
    void beschaedigt()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, format);
        QFETCH(QStringList, meldung);
        QFETCH(int, schueler);
        const QString pfad = datei(QStringLiteral("liste.asc"), inhalt);
        if (schueler < 0) {
            QFile f(pfad);
            QVERIFY(f.resize(hoechstBuchdateigroesse + 1));
        }
        auto d = laden(format, pfad);
        if (schueler < 0) {
            QCOMPARE(meldungen().size(), 1);
            QVERIFY2(meldungen().constFirst().endsWith(meldung.constFirst()), qPrintable(meldungen().constFirst()));
            QVERIFY(d->keinedatei);
            QCOMPARE(haupt->Tag, format);
            return;
        }
        QCOMPARE(d->TreeView1->topLevelItemCount(), 1);
        QCOMPARE(int(baum(*d).size()) - 1 - d->TreeView1->topLevelItem(0)->childCount(), schueler);
        QVERIFY(zeigen(*d));
        klicken(*d, QStringLiteral("r"));
        Empfangen e;
        if (schueler > 0)
            ablauf({empfangen(e)});
        d->Ok->click();
        QCOMPARE(meldungen(), meldung);
        QCOMPARE(e.namen.size(), schueler);
        QVERIFY(datenordner().isEmpty());
    }

    // Two lists joined into one file where the first ends without a line
    // end: the line that holds the end of the one and the start of the other
    // is named in one warning, as one that cannot be read for sure where the
    // code pages differ (Windows-1252, then UTF-8) and as one that does not
    // fit the format and may hold two pupils run together. A list of 8 bits
    // behind a UTF-16 one whose first line holds a zero byte has its own
    // class, and that line is named. The tree shows what could be read.
    void aneinanderhaengend_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<qsizetype>>("unklar");
        QTest::addColumn<QList<qsizetype>>("unpassend");
        QTest::addColumn<QStringList>("baum");
        const QByteArray bjs1252 = lesen(listenvorlage(QStringLiteral("bjs.prn")));
        const QByteArray bis2 = bjs1252.first(bjs1252.indexOf("\r\n", bjs1252.indexOf("\xD6zt\xFCrk")));
        QTest::newRow("Sportfest Windows-1252 + UTF-8")
            << bis2 + lesen(listenvorlage(QStringLiteral("bjs-utf8.prn"))) << tagcode::BjsExport
            << QList<qsizetype>{2} << QList<qsizetype>{2}
            << QStringList{"k0 Klasse: 5a /", "s0k0 Muster Max", "k1 Klasse: 5a\"1 /", "s0k1 Öztürk Deniz",
                           "k2 Klasse: 5c /", "s0k2 Weiß Hans-Peter", "s1k2 Meyer-Lüdenscheid Anna-Lena"};
        QTest::newRow("Sportfest Windows-1252 + Windows-1252")
            << bis2 + bjs1252 << tagcode::BjsExport << QList<qsizetype>{} << QList<qsizetype>{2}
            << QStringList{"k0 Klasse: 5a /", "s0k0 Muster Max", "k1 Klasse: 5a\"1 /", "s0k1 Öztürk Deniz",
                           "k2 Klasse: 5a /", "s0k2 Öztürk Deniz", "k3 Klasse: 5b /", "s0k3 Brandl Sepp",
                           "k4 Klasse: 5a /", "s0k4 Adam Eva", "k5 Klasse: Q11 /", "s0k5 Kurz Karl",
                           "k6 Klasse: Q12 /", "s0k6 Lang Lisa"};
        QTest::newRow("Berichtsliste Windows-1252 + Windows-1252")
            << klassenliste(2).chopped(2) + crlfzeilen({"Klasse: 6D", "Klassenleitung:    Herr D",
                                                        QStringLiteral("|  1|%1|").arg("Dorn Dora", -32)})
            << tagcode::Berichtsliste << QList<qsizetype>{} << QList<qsizetype>{4}
            << QStringList{"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001", "s1k0 Schüler 002", "s2k0 Dorn Dora"};
        QTest::newRow("Berichtsliste UTF-16LE + Windows-1252 mit Nullbyte")
            << mitbom(QString::fromLatin1(klassenliste(1)), "UTF-16LE") + QByteArray("Klasse: 6\0D\r\n", 13)
                   + crlfzeilen({"Klassenleitung:    Herr D", QStringLiteral("|  1|%1|").arg("Dorn Dora", -32)})
            << tagcode::Berichtsliste << QList<qsizetype>{4} << QList<qsizetype>{}
            << QStringList{"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001", "k1 Klasse: 6\uFFFDD /Herr D",
                           "s0k1 Dorn Dora"};
    }
    void aneinanderhaengend()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, format);
        QFETCH(QList<qsizetype>, unklar);
        QFETCH(QList<qsizetype>, unpassend);
        const QString pfad = datei(QStringLiteral("liste.prn"), inhalt);
        auto d = laden(format, pfad);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll()[0];
        QCOMPARE(m.text, unklarezeilenmeldung(pfad, {.unklar = unklar, .unpassend = unpassend}));
        QCOMPARE(m.stil, meldung::Achtung);
        QCOMPARE(m.titel, QStringLiteral("Warnung"));
        QVERIFY(!d->keinedatei);
        QTEST(baum(*d).mid(1), "baum");
    }

    // The warning as the teacher reads it: a zero byte where a Windows-1252
    // list begins behind a UTF-16 one, or within its class line, names that
    // line and says that the pupils after it may stand under the class
    // before, as does a line that reads almost like a class line or pupil
    // numbers that begin anew without one; a class line without a name, a
    // name with a control character and a sports-day line with two run
    // together are named; white space and the end-of-file code around a
    // report line or a class field, and a field behind the class field, give
    // no warning.
    void warnung_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text"); // %1: the file; "": no box
        QTest::addColumn<QStringList>("baum");
        const QStringList dorn = {"Klassenleitung:    Herr D", QStringLiteral("|  1|%1|").arg("Dorn Dora", -32)};
        const QString klassenzeile =
            QStringLiteral("In der Datei \"%1\" lässt sich Zeile 4 nicht sicher lesen:\r\n"
                           "Die Zeichen darin passen zu keiner Zeichenkodierung ganz\r\n"
                           "(etwa bei zwei Listen, die innerhalb einer Zeile aneinanderhängen).\r\n"
                           "Prüfen Sie die Namen daraus: Umlaute und ß können falsch sein,\r\n"
                           "und es können Schüler fehlen.\r\n"
                           "Zeile 4 davon ist weder Klasse noch Schüler. War sie eine Klassenzeile,\r\n"
                           "können die Schüler danach unter der Klasse davor stehen oder fehlen.");
        const QStringList unter5c = {"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001", "s1k0 Dorn Dora"};
        QTest::newRow("Nullbyte vor der Klassenzeile hinter UTF-16LE")
            << mitbom(QString::fromLatin1(klassenliste(1)), "UTF-16LE") + QByteArray("\0Klasse: 6D\r\n", 13)
                   + crlfzeilen(dorn)
            << tagcode::Berichtsliste << klassenzeile << unter5c;
        QTest::newRow("Nullbyte in der Klassenzeile")
            << klassenliste(1) + QByteArray("Klas\0se: 6D\r\n", 13) + crlfzeilen(dorn) << tagcode::Berichtsliste
            << klassenzeile << unter5c;
        QTest::newRow("UTF-16, Name mit U+0000")
            << mitbom(QString::fromLatin1(klassenliste(1))
                          + QStringLiteral("|  2|%1|").arg(QStringLiteral("Jäger Zo") + QChar(0), -32),
                      "UTF-16LE")
            << tagcode::Berichtsliste
            << QStringLiteral("In der Datei \"%1\" enthält Zeile 4 einen Namen mit einem Steuerzeichen\r\n"
                              "(etwa einem Nullbyte), das in keiner Schülerliste vorkommt.\r\n"
                              "Prüfen Sie den Namen: Die Datei kann beschädigt sein.")
            << QStringList{"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001", QStringLiteral("s1k0 Jäger Zo") + QChar(0)};
        QTest::newRow("Strg-Z hinter dem letzten Balken")
            << klassenliste(2) + "|  3|" + QByteArray(32, 'x') + "|\x1A" << tagcode::Berichtsliste << ""
            << QStringList{"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001", "s1k0 Schüler 002",
                           QStringLiteral("s2k0 ") + QString(30, u'x')};
        QTest::newRow("Sportfest, ein Feld hinter der Klasse")
            << crlfzeilen({R"(1,"Abel","Udo","M","","","","5a","J")", R"(2,"Berg","Eva","W","","","","5a","N")"})
            << tagcode::BjsExport << "" << QStringList{"k0 Klasse: 5a /", "s0k0 Abel Udo", "s1k0 Berg Eva"};
        // A page break before a class line is no part of it.
        const QStringList zweiklassen = {"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001", "k1 Klasse: 6D /Herr D",
                                         "s0k1 Dorn Dora"};
        QTest::newRow("Seitenvorschub vor der Klassenzeile")
            << klassenliste(1) + "\fKlasse: 6D\r\n" + crlfzeilen(dorn) << tagcode::Berichtsliste << "" << zweiklassen;
        QTest::newRow("UTF-16, U+0000 statt des K")
            << mitbom(QString::fromLatin1(klassenliste(1)) + QChar(0) + QStringLiteral("lasse: 6D\r\n")
                          + QString::fromLatin1(crlfzeilen(dorn)),
                      "UTF-16LE")
            << tagcode::Berichtsliste << klassenzeile << unter5c;
        QTest::newRow("Klassenzeile anders geschrieben")
            << klassenliste(1) + "KLASSE: 6D\r\n" + crlfzeilen(dorn) << tagcode::Berichtsliste
            << QStringLiteral("In der Datei \"%1\" ist Zeile 4 weder Klasse noch Schüler. War sie eine Klassenzeile,\r\n"
                              "können die Schüler danach unter der Klasse davor stehen oder fehlen.")
            << unter5c;
        // The second of two lists begins with pupil rows, its class line after them.
        QTest::newRow("zweite Liste mit Schülern vor ihrer Klassenzeile")
            << klassenliste(1)
                   + crlfzeilen({"Gymnasium Hintertupfing", QStringLiteral("|  1|%1|").arg("Dorn Dora", -32),
                                 "Klasse: 6D", "Klassenleitung:    Herr D",
                                 QStringLiteral("|  2|%1|").arg("Eck Emil", -32)})
            << tagcode::Berichtsliste
            << QStringLiteral("In der Datei \"%1\" beginnen die Nummern der Schüler in Zeile 5 wieder von vorn,\r\n"
                              "ohne dass eine Klassenzeile davor steht: Die Schüler ab dort können\r\n"
                              "unter der Klasse davor stehen. Prüfen Sie ihre Klassen.")
            << QStringList{"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001", "s1k0 Dorn Dora", "k1 Klasse: 6D /Herr D",
                           "s0k1 Eck Emil"};
        QTest::newRow("Klasse ohne Namen zuerst")
            << crlfzeilen({"Klasse:", "Klassenleitung:    Frau C", QStringLiteral("|  1|%1|").arg("Abel Udo", -32)})
            << tagcode::Berichtsliste
            << QStringLiteral("In der Datei \"%1\" nennt Zeile 1 hinter \"Klasse:\" keinen Namen:\r\n"
                              "Die Schüler danach stehen unter einer Klasse ohne Namen. Prüfen Sie die Datei.")
            << QStringList{"k0 Klasse:  /Frau C", "s0k0 Abel Udo"};
        QTest::newRow("Sportfest, Strg-Z hinter der letzten Klasse")
            << crlfzeilen({R"(1,"Abel","Udo","M","","","","5a")"}) + R"(2,"Berg","Eva","W","","","","5a")" + "\x1A"
            << tagcode::BjsExport << "" << QStringList{"k0 Klasse: 5a /", "s0k0 Abel Udo", "s1k0 Berg Eva"};
        QTest::newRow("Sportfest, zwei Dateien einer Zeile aneinander")
            << QByteArray("1\tAbel\tUdo\tM\t\t\t\t5a1\tBerg\tEva\tW\t\t\t\t5b\r\n") << tagcode::BjsExport
            << QStringLiteral("In der Datei \"%1\" passt Zeile 1 nicht zum Format der Liste:\r\n"
                              "Sie kann zwei Schüler enthalten, die aneinanderhängen\r\n"
                              "(etwa bei zwei Listen, von denen die erste ohne Zeilenende aufhört).\r\n"
                              "Prüfen Sie die Klassen und Namen daraus: Es können Schüler fehlen\r\n"
                              "oder unter einer falschen Klasse stehen.")
            << QStringList{"k0 Klasse: 5a1 /", "s0k0 Abel Udo"};

        // Shapes real lists hold: no warning, every pupil under its class.
        const QStringList nur5c = {"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001"};
        QTest::newRow("Datum über der ersten Klasse")
            << crlfzeilen({QStringLiteral("17.12.2026").rightJustified(60), "Gymnasium Hintertupfing"})
                   + klassenliste(1)
            << tagcode::Berichtsliste << "" << nur5c;
        QTest::newRow("Schuljahr über der ersten Klasse")
            << crlfzeilen({"2026/27"}) + klassenliste(1) << tagcode::Berichtsliste << "" << nur5c;
        QTest::newRow("Fußzeile, die mit einem Datum beginnt")
            << klassenliste(1) + crlfzeilen({" 17.12.2026                   Seite 1"}) << tagcode::Berichtsliste << ""
            << nur5c;
        for (const char *ueberschrift : {"Schüler der Klasse: 5C", "Klasse/Kurs: 5C", "Klasse 5C"})
            QTest::newRow(ueberschrift) << crlfzeilen({"Klasse: 5C", "Klassenleitung:    Frau C",
                                                       QString::fromUtf8(ueberschrift),
                                                       QStringLiteral("|  1|%1|").arg("Schüler 001", -32)})
                                        << tagcode::Berichtsliste << "" << nur5c;
        QTest::newRow("Sportfest UTF-16 mit chinesischen Namen")
            << mitbom(QStringLiteral(R"(1,"Abel","Udo","M","","","","5a")"
                                     "\r\n"
                                     R"(2,"堀紀","花子","W","","","","5a")"
                                     "\r\n"),
                      "UTF-16LE")
            << tagcode::BjsExport << "" << QStringList{"k0 Klasse: 5a /", "s0k0 Abel Udo", "s1k0 堀紀 花子"};
        QTest::newRow("Sportfest, Leerraum in den Anführungszeichen der Klasse")
            << crlfzeilen({"1,\"Abel\",\"Udo\",\"M\",\"\",\"\",\"\",\"5a\t\"", R"(2,"Berg","Eva","W","","","","5a  ")"})
            << tagcode::BjsExport << "" << QStringList{"k0 Klasse: 5a /", "s0k0 Abel Udo", "s1k0 Berg Eva"};
        // A class line cut off from its list, the next list's class line behind it.
        QTest::newRow("zwei Klassenzeilen hintereinander")
            << crlfzeilen({"Klasse: 5C", "Klasse: 6D"}) + crlfzeilen(dorn) << tagcode::Berichtsliste << ""
            << QStringList{"k0 Klasse: 5C /", "k1 Klasse: 6D /Herr D", "s0k1 Dorn Dora"};
        // Zeros from behind a name over the line end run two rows into one.
        const QString drei = QString::fromLatin1(klassenliste(3));
        const qsizetype von = drei.indexOf(QStringLiteral("Schüler 002")) + 31;
        const qsizetype bis = drei.indexOf(QStringLiteral("|Schüler 003"));
        QTest::newRow("UTF-16, Nullbytes vom Namen über das Zeilenende")
            << mitbom(drei, "UTF-16LE").replace(2 + 2 * von, 2 * (bis + 1 - von), QByteArray(2 * (bis + 1 - von), '\0'))
            << tagcode::Berichtsliste
            << QStringLiteral("In der Datei \"%1\" lässt sich Zeile 4 nicht sicher lesen:\r\n"
                              "Die Zeichen darin passen zu keiner Zeichenkodierung ganz\r\n"
                              "(etwa bei zwei Listen, die innerhalb einer Zeile aneinanderhängen).\r\n"
                              "Prüfen Sie die Namen daraus: Umlaute und ß können falsch sein,\r\n"
                              "und es können Schüler fehlen.")
            << QStringList{"k0 Klasse: 5C /Frau C", "s0k0 Schüler 001", "s1k0 Schüler 002"};
    }
    void warnung()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, format);
        QFETCH(QString, text);
        const QString pfad = datei(QStringLiteral("liste.asc"), inhalt);
        // The teacher reads the box while it runs its own event loop.
        meldungstest::mitEreignisschleife(50);
        auto d = laden(format, pfad);
        QCOMPARE(meldungstest::protokoll().size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty()) {
            const Meldung m = meldungstest::protokoll()[0];
            QCOMPARE(m.text, text.arg(pfad));
            QCOMPARE(m.stil, meldung::Achtung);
            QCOMPARE(m.titel, QStringLiteral("Warnung"));
        }
        QVERIFY(!d->keinedatei);
        QTEST(baum(*d).mid(1), "baum");
    }

    // A file in which no class is found is refused with a message that names
    // it, while the import shows nothing to choose from; the teacher reads it
    // in the box's own event loop. Nothing is created, the Tag keeps the format.
    void keineKlasse_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("format");
        QTest::newRow("leer") << QByteArray() << tagcode::Berichtsliste;
        QTest::newRow("Schüler vor der Klasse") << QByteArray("|  1|Abel|\r\n|  2|Berg|\r\n") << tagcode::Berichtsliste;
        QTest::newRow("nur Leerzeilen") << QByteArray("\r\n   \r\n\r\n") << tagcode::BjsExport;
        QTest::newRow("Sportfestdatei als Berichtsliste")
            << lesen(listenvorlage(QStringLiteral("bjs.prn"))) << tagcode::Berichtsliste;
        QTest::newRow("Berichtsliste als Sportfestdatei")
            << lesen(listenvorlage(QStringLiteral("bericht.asc"))) << tagcode::BjsExport;
        QTest::newRow("nur ein UTF-16-BOM") << QByteArray("\xFF\xFE") << tagcode::Berichtsliste;
        // German spreadsheets save "CSV" with semicolons: the message names the separators read.
        QTest::newRow("Sportfestdatei mit Semikolons")
            << QByteArray(R"(1;"Muster";"Max";"M";"01.02.2008";"2008";"";"5a")") << tagcode::BjsExport;
    }
    void keineKlasse()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, format);
        notenbuchaufbauanmelden();
        const QString pfad = datei(QStringLiteral("Liste 5a (alt).asc"), inhalt);
        // What else is open while the box runs its loop.
        QStringList dahinter;
        int boxen = 0;
        meldungstest::mitEreignisschleife(50, [&dahinter, &boxen](const Meldung &) {
            ++boxen;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->isModal() && w != QApplication::activeModalWidget())
                    dahinter << w->objectName();
        });
        // An empty choice, were one offered, is noted and cancelled.
        bool leereAuswahl = false;
        QTimer wache;
        wache.setInterval(10);
        connect(&wache, &QTimer::timeout, this, [&leereAuswahl] {
            if (auto *d = qobject_cast<NB_Vondisk *>(QApplication::activeModalWidget()); d && d->isVisible()) {
                leereAuswahl = true;
                spaeterklicken(d->Abbruch);
            }
        });
        wache.start();
        haupt->Tag = format;
        ablauf({dateiwahl(pfad)});
        dienste().NB_Vondisk();
        wache.stop();

        QVERIFY(!leereAuswahl);
        const QStringList texte = meldungen();
        QCOMPARE(texte.size(), 1);
        QVERIFY2(texte[0].startsWith(QStringLiteral("In der Datei \"%1\" ist keine Klasse zu finden.").arg(pfad)),
                 qPrintable(texte[0]));
        QCOMPARE(texte[0], NB_Vondisk::keineklasse(pfad, format == tagcode::BjsExport ? Listenformat::Bjs
                                                                                     : Listenformat::Berichtsliste));
        if (format == tagcode::BjsExport)
            QVERIFY2(texte[0].contains(QStringLiteral("Kommas oder Tabulatoren")), qPrintable(texte[0]));
        // Only the box was open: no file dialog, no empty choice behind it.
        QCOMPARE(boxen, 1);
        QCOMPARE(dahinter, QStringList());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(haupt->Tag, format);
        QVERIFY(!NB_Selbstanlegen::geladen());
        QVERIFY(datenordner().isEmpty());
    }

    // A name a book cannot store (a spreadsheet's UTF-16 list holds any
    // character) is refused when the pupils are chosen, naming the pupil, its
    // class and the character, while the teacher can still leave the pupil
    // out; the book is then made of the others.
    void nichtspeicherbareNamen_data()
    {
        QTest::addColumn<QStringList>("klicks");
        QTest::addColumn<bool>("klassenvorne");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QStringList>("weglassen");
        QTest::addColumn<QStringList>("namen"); // of the book made then
        QTest::newRow("ein Schüler")
            << QStringList{"k0"} << false
            << "Diese Namen enthalten ein Zeichen, das in Notenbüchern nicht gespeichert werden kann:\r\n\r\n"
               "Nowak Łukasz (Klasse 5a): das Zeichen \"Ł\" (U+0141)\r\n\r\n"
               "Nehmen Sie die Schüler aus der Auswahl, oder ersetzen Sie die Zeichen\r\n"
               "in der Datei und lesen Sie sie erneut ein."
            << QStringList{"s0k0"} << QStringList{"Abel Udo"};
        // An invisible character is named by its code.
        QTest::newRow("alle, Klassennamen vorne")
            << QStringList{"r"} << true
            << "Diese Namen enthalten ein Zeichen, das in Notenbüchern nicht gespeichert werden kann:\r\n\r\n"
               "Nowak Łukasz (Klasse 5a): das Zeichen \"Ł\" (U+0141)\r\n"
               "Dvořák Jiří (Klasse 5b): das Zeichen \"ř\" (U+0159)\r\n"
               "Roth Lea\u200B (Klasse 5b): das Zeichen \"\u200B\" (U+200B)\r\n\r\n"
               "Nehmen Sie die Schüler aus der Auswahl, oder ersetzen Sie die Zeichen\r\n"
               "in der Datei und lesen Sie sie erneut ein."
            << QStringList{"s0k0", "s0k1", "s2k1"} << QStringList{"5a Abel Udo", "5b Berg Eva"};
    }
    void nichtspeicherbareNamen()
    {
        QFETCH(QStringList, klicks);
        QFETCH(bool, klassenvorne);
        QFETCH(QStringList, weglassen);
        notenbuchaufbauanmelden();
        const QString liste = QStringLiteral("1,\"Nowak\",\"Łukasz\",\"M\",\"\",\"\",\"\",\"5a\"\r\n"
                                             "2,\"Abel\",\"Udo\",\"M\",\"\",\"\",\"\",\"5a\"\r\n"
                                             "3,\"Dvořák\",\"Jiří\",\"M\",\"\",\"\",\"\",\"5b\"\r\n"
                                             "4,\"Berg\",\"Eva\",\"W\",\"\",\"\",\"\",\"5b\"\r\n"
                                             "5,\"Roth\",\"Lea\u200B\",\"W\",\"\",\"\",\"\",\"5b\"\r\n");
        auto d = laden(tagcode::BjsExport, datei(QStringLiteral("liste.prn"), utf16mitbom(liste, false)));
        QVERIFY(zeigen(*d));
        for (const QString &k : std::as_const(klicks))
            klicken(*d, k);
        d->Check2->setChecked(klassenvorne);
        // The teacher reads the box while it runs its own event loop.
        meldungstest::mitEreignisschleife(50);
        d->Ok->click();
        QFETCH(QString, meldung);
        QCOMPARE(meldungen(), QStringList{meldung});
        // Refused at once: the import stays open on the first such pupil, no grade-book dialog waits.
        QVERIFY(d->isVisible());
        QCOMPARE(NB_Vondisk::schluessel(d->TreeView1->currentItem()), weglassen.constFirst());
        QCOMPARE(d->focusWidget(), d->TreeView1);
        QCOMPARE(haupt->Tag, tagcode::VonDatentraeger);
        QVERIFY(!NB_Selbstanlegen::geladen());
        QVERIFY(datenordner().isEmpty());

        // Left out, the others make the book.
        for (const QString &k : std::as_const(weglassen))
            klicken(*d, k);
        ablauf({{"NB_Selbstanlegen", [](QWidget *w) {
                     auto *a = static_cast<NB_Selbstanlegen *>(w);
                     a->Text3->setText(QStringLiteral("Herr X"));
                     a->Combo1->setCurrentIndex(0);
                     spaeterklicken(a->Ok);
                 }}});
        d->Ok->click();
        QCOMPARE(meldungen().size(), 1);
        const QStringList buecher = datenordner().filter(QStringLiteral(".dat"));
        QCOMPARE(buecher.size(), 1);
        Notenbuchdaten nb;
        notenbuchleeren(nb);
        QVERIFY(notenbuchladen(nb, einstellungen.Daten + buecher[0], einstellungen.Daten));
        QStringList namen;
        for (int i = 0; i < nb.schuelerzahl; ++i)
            namen << nb.schueler[size_t(i)].name;
        QTEST(namen, "namen");
    }

    // ---- the whole way through the service table -------------------------------------------

    // A sports-day export of the administration software (Windows-1252), one
    // a spreadsheet saved (UTF-8 with a byte-order mark, UTF-16 of either
    // byte order), two of them joined into one file and a report list a
    // spreadsheet saved again in UTF-16 with its one row with a comma in
    // quotes: the names of the classes chosen go into the book as they read.
    void buchAusListe_data()
    {
        QTest::addColumn<QString>("knopf"); // of the format choice
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("leiter");
        QTest::addColumn<QStringList>("namen");
        // The export names no class leader; the user adds one.
        QTest::newRow("Windows-1252") << "OK1" << lesen(listenvorlage(QStringLiteral("bjs.prn")))
                                      << QStringList{"k0", "k1"} << "5a-5b" << "Herr X"
                                      << QStringList{"Brandl Sepp", "Muster Max", "Öztürk Deniz"};
        const QByteArray utf8 = lesen(listenvorlage(QStringLiteral("bjs-utf8.prn")));
        const QStringList bjsnamen = {"Meyer-Lüdenscheid Anna-Lena", "Müller Jörg", "Weiß Hans-Peter"};
        QTest::newRow("UTF-8 mit BOM") << "OK1" << QByteArray("\xEF\xBB\xBF") + utf8 << QStringList{"k0"} << "5c"
                                       << "Herr X" << bjsnamen;
        QTest::newRow("UTF-16LE") << "OK1" << utf16mitbom(QString::fromUtf8(utf8), false) << QStringList{"k0"}
                                  << "5c" << "Herr X" << bjsnamen;
        QTest::newRow("UTF-16BE") << "OK1" << utf16mitbom(QString::fromUtf8(utf8), true) << QStringList{"k0"} << "5c"
                                  << "Herr X" << bjsnamen;
        // Lists joined with cat, without a mark between them: each in its own code page.
        const QByteArray bjs1252 = lesen(listenvorlage(QStringLiteral("bjs.prn")));
        QTest::newRow("Windows-1252 + UTF-8") << "OK1" << bjs1252 + utf8 << QStringList{"k5"} << "5c" << "Herr X"
                                              << bjsnamen;
        QTest::newRow("UTF-16LE + Windows-1252")
            << "OK1" << utf16mitbom(QString::fromUtf8(utf8), false) + bjs1252 << QStringList{"k1", "k2"} << "5a-5b"
            << "Herr X" << QStringList{"Brandl Sepp", "Muster Max", "Öztürk Deniz"};
        // The first list without a final line end: the second one's first pupil begins a line all the same.
        QVERIFY(utf8.endsWith("\r\n"));
        QTest::newRow("UTF-16LE ohne Zeilenende + Windows-1252")
            << "OK1" << utf16mitbom(QString::fromUtf8(utf8.chopped(2)), false) + bjs1252 << QStringList{"k0", "k1"}
            << "5a-5c" << "Herr X"
            << QStringList{"Meyer-Lüdenscheid Anna-Lena", "Müller Jörg", "Muster Max", "Öztürk Deniz",
                           "Weiß Hans-Peter"};
        const QString calc = QString::fromUtf8(lesen(listenvorlage(QStringLiteral("bericht-calc.asc"))));
        QTest::newRow("Berichtsliste UTF-16LE, eine Zeile zitiert")
            << "Ok" << utf16mitbom(calc, false) << QStringList{"k0"} << "5C" << "Frau Süß"
            << QStringList{"Meyer-Lüdenscheid, Anna-Lena", "Müller Jörg", "Weiß Hans-Peter"};
    }
    void buchAusListe()
    {
        QFETCH(QString, knopf);
        QFETCH(QByteArray, liste);
        QFETCH(QStringList, klassen);
        QFETCH(QString, bezeichnung);
        notenbuchaufbauanmelden();
        ablauf({{"NB_VonDisk_Info",
                 [knopf](QWidget *w) { spaeterklicken(w->findChild<QPushButton *>(knopf)); }},
                dateiwahl(datei(knopf == u"OK1" ? QStringLiteral("liste.prn") : QStringLiteral("liste.asc"), liste)),
                {"NB_Vondisk",
                 [klassen](QWidget *w) {
                     auto *d = static_cast<NB_Vondisk *>(w);
                     for (const QString &k : klassen)
                         d->TreeView1_NodeClick(knoten(*d, k));
                     spaeterklicken(d->Ok);
                 }},
                {"NB_Selbstanlegen", [](QWidget *w) {
                     auto *d = static_cast<NB_Selbstanlegen *>(w);
                     if (d->Text3->text().isEmpty())
                         d->Text3->setText(QStringLiteral("Herr X"));
                     d->Combo1->setCurrentIndex(0);
                     spaeterklicken(d->Ok);
                 }}});
        // As the main window's command runs the steps.
        dienste().NB_VonDisk_Info();
        QCOMPARE(haupt->Tag, knopf == u"OK1" ? tagcode::BjsExport : tagcode::Berichtsliste);
        dienste().NB_Vondisk();
        QCOMPARE(haupt->Tag, QString());
        QVERIFY(meldungen().isEmpty());
        const QString buch = bezeichnung + QStringLiteral("-Deutsch");
        QCOMPARE(datenordner(), (QStringList{buch + QStringLiteral(".dat"), buch + QStringLiteral(".ueb")}));
        Notenbuchdaten nb;
        notenbuchleeren(nb);
        QVERIFY(notenbuchladen(nb, einstellungen.Daten + buch + QStringLiteral(".dat"), einstellungen.Daten));
        QCOMPARE(nb.bezeichnung, bezeichnung);
        QCOMPARE(nb.kurs, false);
        QTEST(nb.klassleiter, "leiter");
        QStringList namen;
        for (int i = 0; i < nb.schuelerzahl; ++i)
            namen << nb.schueler[size_t(i)].name;
        QTEST(namen, "namen");
        QVERIFY(!NB_Selbstanlegen::geladen());
    }
};

QTEST_MAIN(TstNB_Vondisk)
#include "tst_nb_vondisk.moc"
