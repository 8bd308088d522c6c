// A new installation's first start: the subjects it starts with, kept in
// kestro.ini, and the first grade book made with one of them through the
// main window's menu. A settings file that exists keeps its subject list,
// an empty one too; the grade-book dialog then says where subjects are added.
#include "app/anmelden.h"
#include "app/hauptframe.h"
#include "core/globals.h"
#include "core/inidatei.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/programmordner.h"
#include "gradebook_setup/nb_selbstanlegen.h"
#include "platform/druckerkatalog.h"
#include "platform/klang.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/beimdialog.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/tippen.h"
#include "widgets/sperrliste.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The text of both the dialog's label and the error box; the box shows it as it is, while the
// label shows each CRLF as a space (see the check on the label below).
const QString hinweis = QStringLiteral("Es sind noch keine Fächer angelegt.\r\n"
                                       "Fächer fügen Sie unter Optionen → Allgemein → Allgemeines → Fächerkanon hinzu.\r\n"
                                       "Brechen Sie dazu hier ab.");

// The subjects and their weightings as kestro.ini lists them, "Fach=Wertung".
QStringList faecherderdatei(const QString &ini)
{
    QStringList liste;
    // No upper bound: the list ends at the first i for which inilesen finds no Fach%1 key, so a
    // missing file or an empty section gives an empty list.
    for (int i = 0;; ++i) {
        QString fach, wertung;
        if (!inilesen(ini, QStringLiteral("Fächer"), QStringLiteral("Fach%1").arg(i), fach))
            return liste;
        // The result is not checked: a missing Wertung%1 leaves wertung empty and the entry reads
        // "Fach=".
        inilesen(ini, QStringLiteral("Fächer"), QStringLiteral("Wertung%1").arg(i), wertung);
        liste << fach + u'=' + wertung;
    }
}

// The loaded subjects in the same "Fach=Wertung" form as faecherderdatei, with the weighting as a
// plain number, so the two lists can be compared entry by entry.
QStringList faecherdereinstellungen()
{
    QStringList liste;
    // Only the first anzahl entries count, whatever the array holds beyond them.
    for (int i = 0; i < einstellungen.faecher.anzahl; ++i)
        liste << einstellungen.faecher.faecher[size_t(i)].fach + u'='
                     + QString::number(einstellungen.faecher.faecher[size_t(i)].wertung);
    return liste;
}

} // namespace

class TstErststart : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> ordner;
    Testkatalog katalog;

    QString ini() const { return ordner->filePath(QStringLiteral("kestro.ini")); }

    // The program as it starts on the program folder, main window shown.
    std::unique_ptr<Hauptframe> starten()
    {
        auto f = std::make_unique<Hauptframe>();
        // The start-up runs first: on a first start it writes kestro.ini, which the tests read
        // right after.
        f->Hauptframe_MDIForm_Load();
        f->zustandanzeigen();
        return f;
    }

    // "Neues Notenbuch" > "Notenbuch selbst anlegen" of the main window; the
    // dialog's steps run in its own loop once it is active.
    static void selbstanlegen(Hauptframe &f, const std::function<void(NB_Selbstanlegen &)> &schritte)
    {
        bool gelaufen = false;
        // Set up before the trigger below, which returns only once the dialog has closed, so the
        // steps can run only from inside the dialog's loop.
        beimDialog([&](QWidget *w) {
            auto *d = qobject_cast<NB_Selbstanlegen *>(w);
            // A widget that is not this dialog, or one that never becomes active, skips the steps.
            if (d && QTest::qWaitFor([d] { return d->isActiveWindow(); }))
                schritte(*d);
            // Set in every case once any dialog came up, so the check after the trigger fails only
            // when none appeared.
            gelaufen = true;
            // Steps that stopped early or left it open: the dialog ends all the same.
            if (d && d->isVisible())
                d->Abbruch->click();
        });
        f.manuell_neueklasse_Datei_Hauptframe->trigger();
        QVERIFY(gelaufen);
    }

    // The name, the pupils one by one with Enter, an empty Enter, the class leader, as a teacher types them.
    static void eintippen(NB_Selbstanlegen &d, const QStringList &schueler)
    {
        d.text1->setFocus();
        tippen(d.text1, QStringLiteral("7a"));
        QTest::keyClick(d.text1, Qt::Key_Return);
        // Each name stays selected after its Enter: the next one typed replaces it.
        for (const QString &name : schueler) {
            tippen(d.Text2, name);
            QTest::keyClick(d.Text2, Qt::Key_Return);
        }
        // Backspace clears the last name, still selected, so that the following Return is the
        // empty Enter.
        QTest::keyClick(d.Text2, Qt::Key_Backspace);
        QTest::keyClick(d.Text2, Qt::Key_Return);
        tippen(d.Text3, QStringLiteral("Kurz"));
        QTest::keyClick(d.Text3, Qt::Key_Return);
    }

private slots:
    // Each test gets a fresh program folder, one printer "Laser" and reset program state.
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        programmordnerSetzen(ordner->path());
        katalog.namen = {QStringLiteral("Laser")};
        druckerkatalogsetzen(&katalog);
        // Any attempt by the program to end fails the test and names the exit code.
        Hauptframe::programmende = [](int code) { QFAIL(qPrintable(QStringLiteral("Programmende %1").arg(code))); };
        programmzustandzuruecksetzen();
        alleanmelden();
        // No answers queued: any message box shows up in the protocol, which the tests expect to
        // stay empty.
        meldungstest::starten({});
        klangtest::starten();
    }
    void cleanup()
    {
        meldungstest::beenden();
        klangtest::beenden();
        druckerkatalogsetzen(nullptr);
        programmordnerSetzen(QString());
    }

    void ersterStart_data()
    {
        QTest::addColumn<QString>("fach");
        QTest::addColumn<QString>("berechnung");
        QTest::addColumn<QString>("schriftlich");
        QTest::addColumn<QString>("muendlich");
        // Columns: the subject, the expected weighting ("2 zu 1" or "1 zu 1") and the default
        // counts of written and oral columns.
        QTest::newRow("Schulaufgabenfach") << "Mathematik" << "2 zu 1" << "5" << "6";
        QTest::newRow("Fremdsprache") << "Französisch" << "2 zu 1" << "5" << "6";
        QTest::newRow("übriges Fach") << "Wirtschaft und Recht" << "1 zu 1" << "2" << "6";
    }
    void ersterStart()
    {
        QFETCH(QString, fach);
        QFETCH(QString, berechnung);
        QFETCH(QString, schriftlich);
        QFETCH(QString, muendlich);
        std::unique_ptr<Hauptframe> f = starten();
        QVERIFY(meldungstest::protokoll().isEmpty());
        // The school's subjects, kept in kestro.ini in their order.
        const QStringList faecher = faecherdereinstellungen();
        // A first start fills in the school's full list; the check requires at least 20 entries
        // and a few known ones.
        QVERIFY(faecher.size() >= 20);
        for (const QString &erwartet : {QStringLiteral("Deutsch=2"), QStringLiteral("Englisch=2"),
                                        QStringLiteral("Latein=2"), QStringLiteral("Physik=1"),
                                        QStringLiteral("Sport=1"), QStringLiteral("Katholische Religionslehre=1")})
            QVERIFY2(faecher.contains(erwartet), qPrintable(erwartet));
        // The file's list and the loaded settings match, order included.
        QCOMPARE(faecherderdatei(ini()), faecher);

        const QStringList schueler = {QStringLiteral("Zimmermann, Zoe"), QStringLiteral("Çelik, Can"),
                                      QStringLiteral("Bauer, Ben")};
        // A plain code-point sort would put "Çelik" (U+00C7) after "Zimmermann"; the dialog must
        // place it between B and Z.
        const QStringList sortiert = {QStringLiteral("Bauer, Ben"), QStringLiteral("Çelik, Can"),
                                      QStringLiteral("Zimmermann, Zoe")};
        selbstanlegen(*f, [&](NB_Selbstanlegen &d) {
            QCOMPARE(d.Combo1->count(), faecher.size());
            QVERIFY(d.Fachhinweis->isHidden());
            eintippen(d, schueler);
            QCOMPARE(d.schuelerliste(), sortiert);
            // After the class leader's Enter the focus goes on to the subject list.
            QCOMPARE(QApplication::focusWidget(), d.Combo1);
            // Choosing the subject fills in its weighting and column counts, for example
            // Mathematik: "2 zu 1", 5 and 6.
            d.Combo1->setCurrentIndex(d.Combo1->findText(fach));
            QCOMPARE(d.Combo2->currentText(), berechnung);
            QCOMPARE(d.Text8->text(), schriftlich);
            QCOMPARE(d.Text9->text(), muendlich);
            // Ok closes the dialog, so selbstanlegen does not press Abbruch.
            QTest::mouseClick(d.Ok, Qt::LeftButton);
        });
        QVERIFY(meldungstest::protokoll().isEmpty());

        Notenbuchdaten nb;
        // Emptied first so that the checks below cannot pass on old contents.
        notenbuchleeren(nb);
        // For example "<Daten>7a-Mathematik.dat".
        const QString buch = einstellungen.Daten + QStringLiteral("7a-") + fach + QStringLiteral(".dat");
        QVERIFY(notenbuchladen(nb, buch, einstellungen.Daten));
        QCOMPARE(nb.fach, fach);
        // "2 zu 1" is stored as 2 and "1 zu 1" as 1; the columns add up, for example 5 + 6 = 11.
        QCOMPARE(int(nb.aufbau.berechnung), berechnung == u"2 zu 1" ? 2 : 1);
        QCOMPARE(int(nb.aufbau.spaltenzahl), schriftlich.toInt() + muendlich.toInt());
        QStringList namen;
        for (int i = 0; i < nb.schuelerzahl; ++i)
            namen << nb.schueler[size_t(i)].name;
        QCOMPARE(namen, sortiert);

        // The next start reads the list back and leaves the file as it is.
        f.reset();
        QFile datei(ini());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray vorher = datei.readAll();
        datei.close();
        // Cleared so that the comparison after the next start proves the list was read back, not
        // left over.
        einstellungen = Einstellungen{};
        f = starten();
        QCOMPARE(faecherdereinstellungen(), faecher);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), vorher);
    }

    void vorhandeneDateiOhneFaecher_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        // An empty file, one without the section, and one with the section but no keys.
        QTest::newRow("leere Datei") << QByteArray();
        QTest::newRow("ohne Fächer") << QByteArray("[User]\r\nName = Frau Huber\r\n");
        QTest::newRow("leerer Abschnitt") << QByteArray("[F\xe4\x63her]\r\n\r\n[User]\r\nName = Frau Huber\r\n");
    }
    void vorhandeneDateiOhneFaecher()
    {
        QFETCH(QByteArray, inhalt);
        QFile datei(ini());
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        datei.close();
        std::unique_ptr<Hauptframe> f = starten();
        // A file that exists gets no default subjects, even an empty one.
        QCOMPARE(einstellungen.faecher.anzahl, qint16(0));
        QVERIFY(faecherderdatei(ini()).isEmpty());

        // One Ok, for the error box that Ok raises.
        meldungstest::starten({antwort::Ok});
        selbstanlegen(*f, [&](NB_Selbstanlegen &d) {
            QCOMPARE(d.Combo1->count(), 0);
            QVERIFY(!d.Fachhinweis->isHidden());
            QCOMPARE(d.Fachhinweis->text(), QString(hinweis).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
            eintippen(d, {QStringLiteral("Bauer, Ben")});
            QTest::mouseClick(d.Ok, Qt::LeftButton);
            const QList<Meldung> m = meldungstest::protokoll();
            QCOMPARE(m.size(), 1);
            QCOMPARE(m[0].text, hinweis);
            QCOMPARE(m[0].titel, QStringLiteral("Fehlermeldung"));
            // The error keeps the dialog open.
            QVERIFY(d.isVisible());
            // A course's fields take the hint's place.
            QTest::mouseClick(d.Check1, Qt::LeftButton, {}, QPoint(8, d.Check1->height() / 2));
            QVERIFY(d.Check1->isChecked() && !d.Frame1->isHidden() && d.Fachhinweis->isHidden());
        });
        // No book was written: the dialog was left open, so selbstanlegen ends it with Abbruch.
        QVERIFY(QDir(einstellungen.Daten).entryList(QDir::Files).isEmpty());
        QVERIFY(faecherderdatei(ini()).isEmpty());
    }
};

QTEST_MAIN(TstErststart)
#include "tst_erststart.moc"
