// A count step that is refused shows one box per click on a spinner arrow,
// pressed with the real mouse through the X server under a window manager:
// the box takes the arrow's release, and a press left standing would repeat
// the step behind it. Each box runs its own modal loop, long enough for the
// arrows' repeat to fire.
#include "core/globals.h"
#include "core/meldung.h"
#include "core/buchdaten.h"
#include "core/tagcodes.h"
#include "correction/kb_anlegen.h"
#include "gradebook_setup/nb_selbstanlegen.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/geduld.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/testrahmen.h"
#include "widgets/updown.h"

#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Longer than the arrows wait before they repeat while pressed.
constexpr int boxzeit = 1200;
// A few boxes more than one, so that a repeating arrow fails the case
// instead of running for ever.
constexpr int hoechstensBoxen = 3;

QString meldungstexte()
{
    QStringList t;
    for (const Meldung &m : meldungstest::protokoll())
        t << m.text;
    return t.join(QStringLiteral(" | "));
}

// The middle of the down arrow of a Qt spin box, in its own coordinates.
QPoint runterpfeil(QSpinBox *s)
{
    QStyleOptionSpinBox o;
    o.initFrom(s);
    o.subControls = QStyle::SC_SpinBoxDown;
    o.buttonSymbols = s->buttonSymbols();
    o.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return s->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxDown, s).center();
}

} // namespace

class TstPfeildruck : public QObject {
    Q_OBJECT
    std::unique_ptr<Testrahmen> haupt;

    // Presses the left button at the point of ziel through the X server,
    // holds it and lets it go, then waits until every box is answered.
    static void klicken(QWidget *ziel, const QPoint &ort, int halten)
    {
        const QPoint p = ziel->mapToGlobal(ort);
        QProcess maus;
        maus.start(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                    QString::number(p.y()), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                    QString::number(halten / 1000.0), QStringLiteral("mouseup"), QStringLiteral("1")});
        QVERIFY(maus.waitForStarted());
        QVERIFY(QTest::qWaitFor([&maus] { return maus.state() == QProcess::NotRunning; }, geduld()));
        QCOMPARE(maus.exitCode(), 0);
        // Time for a repeat after the last box, and for that box's own loop.
        QTest::qWait(2 * boxzeit);
    }

    static bool zeigen(QWidget *d)
    {
        d->show();
        d->activateWindow();
        if (!QTest::qWaitForWindowActive(d, geduld()))
            return false;
        // Framed, placed and settled, so that the pointer lands where the
        // window says its arrow is.
        (void)QTest::qWaitFor([d] { return d->frameGeometry() != d->geometry(); }, geduld());
        QTest::qWait(300);
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!qgetenv("DISPLAY").isEmpty(), "needs an X server");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool fehlt");
    }
    void init()
    {
        programmzustandzuruecksetzen();
        einstellungen.KBuchAufgabenzahl = 6;
        einstellungen.KBuchStandardpunkte = 30;
        haupt = std::make_unique<Testrahmen>();
        haupt->setGeometry(40, 40, 1000, 800);
        haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(haupt.get()));
        meldungstest::starten(QList<qint32>(hoechstensBoxen, antwort::Ok));
        meldungstest::mitEreignisschleife(boxzeit);
    }
    void cleanup()
    {
        meldungstest::beenden();
        haupt.reset();
    }

    void klickZeigtEineBox_data()
    {
        QTest::addColumn<int>("halten");
        // A quick click, and a slow one that outlasts the arrows' first repeat.
        QTest::newRow("kurz") << 80;
        QTest::newRow("lang") << 700;
    }

    // The task count of a new correction book, stepped while the focus is in
    // the title box: refused once, and the box shows the grid's count again.
    void klickZeigtEineBox()
    {
        QFETCH(int, halten);
        nbuebergabe.bezeichnung = QStringLiteral("7a");
        nbuebergabe.fach = QStringLiteral("Physik");
        nbuebergabe.schuelerzahl = 1;
        nbuebergabe.schueler[0].name = QStringLiteral("Abel, Jan");
        haupt->Tag = tagcode::NeuesBuch;
        KB_Anlegen d;
        QVERIFY(zeigen(&d));
        d.text1[0]->setFocus();
        QCOMPARE(d.Text2[0]->text(), QStringLiteral("6"));
        klicken(d.UpDown2[0], runterpfeil(d.UpDown2[0]), halten);
        QCOMPARE(meldungstexte(),
                 QStringLiteral("Bitte durch Klick in die Spaltenüberschriften\r\ndie Einfüge- oder Löschposition markieren!"));
        QCOMPARE(d.Text2[0]->text(), QStringLiteral("6"));
        QCOMPARE(d.aufgabenraster(0).anzahl(), 6);
    }

    void klickImNotenbuchdialog_data() { klickZeigtEineBox_data(); }

    // The written-column count of a grade book whose last written column
    // holds a grade: the step down is refused once.
    void klickImNotenbuchdialog()
    {
        QFETCH(int, halten);
        Notenbuchdaten nb;
        notenbuchleeren(nb);
        nb.bezeichnung = QStringLiteral("7a");
        nb.fach = QStringLiteral("Deutsch");
        nb.kursart = QStringLiteral("Klasse");
        nb.aufbau.berechnung = 1;
        nb.schuelerzahl = 1;
        nb.schueler[0].name = QStringLiteral("Amsel, Anna");
        nb.schueler[0].schluessel = 4711;
        nb.aufbau.spaltenzahl = 3;
        for (int j = 0; j < 3; ++j) {
            nb.aufbau.spalten[size_t(j)].art = j < 2 ? spaltenart::Schriftlich : spaltenart::Muendlich;
            nb.aufbau.spalten[size_t(j)].gewicht = 1;
            nb.aufbau.spalten[size_t(j)].ueberschrift = QStringLiteral("H%1").arg(j);
        }
        nb.schueler[0].zellen[1].note = QStringLiteral("2 ");
        nbuebergabe = nb;
        haupt->Tag = tagcode::BuchAendern;
        NB_Selbstanlegen d(haupt.get());
        QVERIFY(zeigen(&d));
        QCOMPARE(d.Text8->text(), QStringLiteral("2"));
        QToolButton *pfeil = d.UpDown2->runter;
        klicken(pfeil, pfeil->rect().center(), halten);
        QCOMPARE(meldungstexte(), QStringLiteral("Es können nur leere Notenspalten gelöscht werden!"));
        QCOMPARE(d.Text8->text(), QStringLiteral("2"));
        QVERIFY(!pfeil->isDown());
    }
};

QTEST_MAIN(TstPfeildruck)
#include "tst_pfeildruck.moc"
