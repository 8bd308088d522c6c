// The grade-book dialog made active again for real, under a window manager:
// a message box over it closing after its own nested loop, and another
// program taking the keyboard and giving it back. What the teacher changed
// after the dialog opened stays through every activation; a course type
// picked anew still applies its presets.
#include "gradebook_setup/nb_selbstanlegen.h"

#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/tagcodes.h"
#include "core/uhr.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/geduld.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testrahmen.h"
#include "widgets/sperrliste.h"
#include "widgets/updown.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Xlib after Qt: its macros would spoil Qt's headers.
#include "tests/hilfen/xfokus.h"

namespace {

// A course of three pupils in K13/1 with two written and three oral columns
// (the last oral one graded), as its window hands it to the dialog.
Notenbuchdaten leistungskurs()
{
    Notenbuchdaten nb;
    notenbuchleeren(nb);
    nb.bezeichnung = QStringLiteral("Ph1 (13-1)");
    nb.fach = QStringLiteral("Physik");
    nb.klassleiter = QStringLiteral("Kurz");
    nb.kurs = true;
    nb.abschnitt = 2;
    nb.kursart = QStringLiteral("Leistungskurs");
    nb.kursnummer = QStringLiteral("123");
    nb.jahrgang = QStringLiteral("17 / 19");
    nb.aufbau.berechnung = 2;
    const QStringList namen{QStringLiteral("Amsel, Anna"), QStringLiteral("Berg, Bea"), QStringLiteral("Christ, Carl")};
    nb.schuelerzahl = qint16(namen.size());
    for (int i = 0; i < namen.size(); ++i) {
        nb.schueler[size_t(i)].name = namen[i];
        nb.schueler[size_t(i)].schluessel = 4711 + 13 * i;
    }
    nb.aufbau.spaltenzahl = 5;
    for (int j = 0; j < 5; ++j) {
        Notenspalte &s = nb.aufbau.spalten[size_t(j)];
        s.art = j < 2 ? spaltenart::Schriftlich : spaltenart::Muendlich;
        s.gewicht = 1;
        s.ueberschrift = QStringLiteral("H%1").arg(j);
    }
    nb.schueler[1].zellen[4].note = QStringLiteral("2 ");
    return nb;
}

QStringList musterkoepfe(const FlexGrid *g)
{
    QStringList k;
    for (int c = 1; c < g->Cols(); ++c)
        k << g->TextMatrix(0, c);
    return k;
}

// Counts the activations that reach a window.
class Aktivierungen : public QObject {
public:
    explicit Aktivierungen(QWidget *w) { w->installEventFilter(this); }
    int zahl = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++zahl;
        return false;
    }
};

} // namespace

class TstNB_Aktivierung : public QObject {
    Q_OBJECT
    Testrahmen *haupt = nullptr;
    std::unique_ptr<QTemporaryDir> ordner;

    QString daten() const { return ordner->filePath(QStringLiteral("Daten/")); }

    std::unique_ptr<NB_Selbstanlegen> laden(const QString &modus)
    {
        haupt->Tag = modus;
        auto d = std::make_unique<NB_Selbstanlegen>(haupt);
        d->show();
        if (!xfokusruhig(d.get(), geduld()))
            return nullptr;
        return d;
    }

    // "Fertig" with a check that fails: its box opens over the dialog, takes
    // the keyboard, runs its own nested loop and closes; the window manager
    // gives the dialog the keyboard back.
    static void boxDarueber(NB_Selbstanlegen &d, const QString &text)
    {
        const Aktivierungen a(&d);
        bool boxaktiv = false;
        meldungstest::starten({antwort::Ok});
        meldungstest::mitEreignisschleife(0, [&boxaktiv](const Meldung &) {
            QWidget *box = QApplication::activeModalWidget();
            // Answered once the keyboard rests on it, as a teacher reads it first.
            boxaktiv = box && xfokusruhig(box, geduld());
        });
        QTest::mouseClick(d.Ok, Qt::LeftButton);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().constFirst().text, text);
        QVERIFY(boxaktiv);
        QVERIFY(xfokusruhig(&d, geduld()));
        QVERIFY(a.zahl >= 1);
        meldungstest::starten({});
    }

    // Another program opens a window, which takes the keyboard, and closes
    // it again: the dialog becomes active once more.
    static void anderesProgramm(NB_Selbstanlegen &d)
    {
        const Aktivierungen a(&d);
        QProcess programm;
        programm.start(QStringLiteral("xmessage"),
                       {QStringLiteral("-geometry"), QStringLiteral("+40+40"), QStringLiteral("Ein anderes Programm")});
        QVERIFY2(programm.waitForStarted(), "xmessage (x11-utils) fehlt");
        // Ended once the server's focus has left the dialog too, not only Qt's.
        QTRY_VERIFY_WITH_TIMEOUT(!d.isActiveWindow() && !xfokusauf(&d), geduld());
        programm.kill();
        programm.waitForFinished();
        QVERIFY(xfokusruhig(&d, geduld()));
        QVERIFY(a.zahl >= 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qgetenv("DISPLAY").isEmpty(), "needs an X server");
        haupt = new Testrahmen;
        haupt->setGeometry(60, 40, 1100, 900);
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
        einstellungen.Daten = daten();
        einstellungen.Name = QStringLiteral("Frau Lehrer");
        einstellungen.faecher.faecher[0] = {QStringLiteral("Physik"), 1};
        einstellungen.faecher.anzahl = 1;
        uhrsetzen([] { return QDateTime(QDate(2018, 3, 1), QTime(9, 0)); });
        dienste().notenbuchErzeugen = [this]() -> QWidget * {
            haupt->Tag.clear();
            return nullptr;
        };
        meldungstest::starten({});
    }
    void cleanup() { meldungstest::beenden(); }

    // Into K13/2 the course type's presets apply when the dialog opens. The
    // heading the teacher gave a written column since, the written count and
    // its limits stay through a box over the dialog and a look at another
    // program, and the new book has them.
    void naechsterAbschnittBehaeltKopf()
    {
        nbuebergabe = leistungskurs();
        auto d = laden(tagcode::NaechsterAbschnitt);
        QVERIFY(d);
        QVERIFY(d->Option1[3]->isChecked());
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"F-Mü", "F-Sch", "M1", "M2", "M3"}));
        // The template offers no entry of its own for a heading: its cell is written.
        d->G1->setTextMatrix(0, 1, QStringLiteral("Referat"));
        const auto stand = [&d] {
            return QStringLiteral("%1 %2 %3..%4 %5")
                .arg(musterkoepfe(d->G1).join(u'|'), d->Text8->text())
                .arg(d->UpDown2->Min())
                .arg(d->UpDown2->Max())
                .arg(d->Text9->text());
        };
        const QString erwartet = QStringLiteral("Referat|F-Sch|M1|M2|M3 2 2..2 3");
        QCOMPARE(stand(), erwartet);

        d->Text5->clear();
        boxDarueber(*d, QStringLiteral("Kursnummer angeben"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(stand(), erwartet);
        anderesProgramm(*d);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(stand(), erwartet);

        d->Text5->setText(QStringLiteral("123"));
        QTest::mouseClick(d->Ok, Qt::LeftButton);
        QVERIFY(meldungstest::protokoll().isEmpty());
        Notenbuchdaten nb;
        QVERIFY(notenbuchladen(nb, daten() + QStringLiteral("Ph1 (13-2)-Physik.dat"), daten()));
        QCOMPARE(int(nb.aufbau.spaltenzahl), 5);
        QStringList koepfe;
        for (int j = 0; j < nb.aufbau.spaltenzahl; ++j)
            koepfe << nb.aufbau.spalten[size_t(j)].ueberschrift;
        QCOMPARE(koepfe, (QStringList{"Referat", "F-Sch", "M1", "M2", "M3"}));
        QCOMPARE(nb.schueler[1].zellen[4].note, QStringLiteral("  "));
    }

    // A course type picked after such activations still applies its presets.
    void kursartNachAktivierung()
    {
        auto d = laden(tagcode::NeuesBuch);
        QVERIFY(d);
        d->Check1->setChecked(true);
        d->Option1[6]->setChecked(true); // Q12/1
        QCOMPARE(d->Combo3->currentText(), QStringLiteral("Kurs"));
        boxDarueber(*d, QStringLiteral("Klassen-/Kursbezeichnung angeben"));
        if (QTest::currentTestFailed())
            return;
        anderesProgramm(*d);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d->Text8->text() + u'/' + d->Text9->text(), QStringLiteral("1/2"));

        // The next course type, by key as the teacher picks it.
        d->Combo3->setFocus();
        QTest::keyClick(d->Combo3, Qt::Key_Down);
        QCOMPARE(d->Combo3->currentText(), QStringLiteral("Kurs mit pr. Leist."));
        QCOMPARE(d->Text8->text() + u'/' + d->Text9->text(), QStringLiteral("0/3"));
        QCOMPARE(d->UpDown2->Min(), 0);
        QCOMPARE(d->UpDown2->Max(), 0);
        QCOMPARE(musterkoepfe(d->G1), (QStringList{"M1", "M2", "M3"}));
    }
};

QTEST_MAIN(TstNB_Aktivierung)
#include "tst_nb_aktivierung.moc"
