/*
 * Tests the Passwort dialog. Each case builds the dialog over the shared widget haupt, with a
 * stored value in one of two forms and the fixed werkspasswort, then types or clicks and checks
 * the dialog's visibility, its result code and Timer1. Stored values come either from
 * zeileverwuerfeln or from a PBKDF2-SHA256 string that carries its own round count. A wrong entry
 * starts Timer1. The tests call Timer1_Timer by hand, so the eight ticks up to programmbeenden run
 * without waiting, and piepen is swapped for a counter.
 */
#include "app/passwort.h"
#include "core/passwortspeicher.h"
#include "core/zeileverwuerfeln.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Passed unchanged as the third constructor argument of every dialog built here.
const QString werkspasswort = QStringLiteral("480917");

QString alteForm(const QString &klartext) { return zeileverwuerfeln(klartext, true); }

// The hashed form with few rounds (the value carries its round count).
QString neueForm(const QString &klartext)
{
    // A fixed salt keeps the stored value the same on each run.
    const QByteArray salz("Salz");
    // Fields joined by '$': passwortmarke, then "20$" for 20 rounds, then the salt in hex, then
    // the 32-byte digest as 64 hex characters.
    return QLatin1String(passwortmarke) + QStringLiteral("20$") + QString::fromLatin1(salz.toHex()) + u'$'
           + QString::fromLatin1(pbkdf2sha256(klartext.toUtf8(), salz, 20, 32).toHex());
}

// Returns nullptr if the window is never exposed, so every caller checks the pointer before use.
// The unique_ptr destroys the dialog at the end of each case.
std::unique_ptr<Passwort> zeigen(QWidget *haupt, const QString &gespeichert)
{
    auto p = std::make_unique<Passwort>(haupt, gespeichert, werkspasswort);
    p->show();
    if (!QTest::qWaitForWindowExposed(p.get()))
        return nullptr;
    return p;
}

} // namespace

// haupt is only a parent for the dialogs and is never shown. QTEST_MAIN builds it together with
// the test object, after the application exists.
class TstPasswort : public QObject {
    Q_OBJECT
    QWidget haupt;

private slots:
    void fensterWieVorgegeben()
    {
        // Built but not shown, so the checks below see the state straight from the constructor.
        Passwort p(&haupt, alteForm(QStringLiteral("x")), werkspasswort);
        QVERIFY(p.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(p.palette().color(QPalette::Window), QColor(255, 192, 128));
        QCOMPARE(p.text1->echoMode(), QLineEdit::Password);
        QCOMPARE(p.Ok->text(), QStringLiteral("Fertig"));
        QCOMPARE(p.Label2->text(), QStringLiteral("Falsches Passwort => Abbruch"));
        QVERIFY(p.Label2->isHidden());
        QVERIFY(!p.Timer1->isActive());
        // At 450 ms per tick, the eight ticks to the end would take 3.6 s if the timer ran them.
        QCOMPARE(p.Timer1->interval(), 450);
    }

    void eingabe_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("angenommen");
        QTest::newRow("alt richtig") << alteForm(QStringLiteral("Kestrel9")) << "Kestrel9" << true;
        // The check is case-sensitive: "kestrel9" does not match "Kestrel9".
        QTest::newRow("alt andere Schreibung") << alteForm(QStringLiteral("Kestrel9")) << "kestrel9" << false;
        QTest::newRow("neu richtig") << neueForm(QStringLiteral("Kestrel9")) << "Kestrel9" << true;
        // An empty stored value accepts an empty entry.
        QTest::newRow("leer gegen leer") << QString() << "" << true;
        QTest::newRow("leer gegen gesetzt") << alteForm(QStringLiteral("Kestrel9")) << "" << false;
    }
    // Enter in the text box checks the entry like a click on Ok.
    void eingabe()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, eingabe);
        QFETCH(bool, angenommen);
        auto p = zeigen(&haupt, gespeichert);
        QVERIFY(p);
        QTest::keyClicks(p->text1, eingabe);
        QTest::keyClick(p->text1, Qt::Key_Return);
        // Accepted hides the dialog and leaves Timer1 stopped. Rejected keeps it visible with the
        // default Rejected result and starts the blinking.
        QCOMPARE(p->isVisible(), !angenommen);
        QCOMPARE(p->result(), angenommen ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(p->Timer1->isActive(), !angenommen);
    }

    void falscheEingabeBlinktUndBeendetBeimAchtenTakt()
    {
        auto p = zeigen(&haupt, alteForm(QStringLiteral("geheim")));
        QVERIFY(p);
        QSignalSpy ende(p.get(), &Passwort::programmbeenden);
        int piepser = 0;
        // piepen is a callable member. Swapping it keeps the test silent and counts one call per
        // tick.
        p->piepen = [&piepser] { ++piepser; };
        p->text1->setText(QStringLiteral("falsch"));
        p->Ok->click();
        QVERIFY(p->Timer1->isActive());
        // If this click restarted the count, the tick numbers checked below would not line up.
        p->Ok->click(); // a second wrong entry does not start the count again
        for (int takt = 1; takt <= 7; ++takt) {
            p->Timer1_Timer();
            // Label2 shows on odd ticks and hides on even ones: tick 1 shows it, tick 2 hides it,
            // tick 7 leaves it shown.
            QCOMPARE(p->Label2->isHidden(), takt % 2 == 0);
            QCOMPARE(piepser, takt);
            QCOMPARE(ende.count(), 0);
            QVERIFY(p->isVisible());
        }
        // The eighth tick emits programmbeenden once, hides the dialog as Rejected and stops the
        // timer.
        p->Timer1_Timer();
        QCOMPARE(ende.count(), 1);
        QCOMPARE(piepser, 8);
        QVERIFY(!p->isVisible());
        QCOMPARE(p->result(), int(QDialog::Rejected));
        QVERIFY(!p->Timer1->isActive());
    }

    void richtigeEingabeWaehrendDesBlinkens()
    {
        auto p = zeigen(&haupt, alteForm(QStringLiteral("geheim")));
        QVERIFY(p);
        QSignalSpy ende(p.get(), &Passwort::programmbeenden);
        // "Geheim" differs from "geheim" only in case, so this counts as a wrong entry.
        p->text1->setText(QStringLiteral("Geheim"));
        p->Ok->click();
        for (int i = 0; i < 5; ++i)
            p->Timer1_Timer();
        p->text1->setText(QStringLiteral("geheim"));
        // A right entry after five ticks still accepts, stops Timer1 and never emits
        // programmbeenden.
        p->Ok->click();
        QVERIFY(!p->isVisible());
        QCOMPARE(p->result(), int(QDialog::Accepted));
        QVERIFY(!p->Timer1->isActive());
        QCOMPARE(ende.count(), 0);
    }

    void schliessenUndEscapeAbgewiesen()
    {
        auto p = zeigen(&haupt, alteForm(QStringLiteral("geheim")));
        QVERIFY(p);
        // close() returns false because the close event is refused. Escape and reject() also leave
        // the dialog up, and neither starts the blinking.
        QVERIFY(!p->close()); // Alt+F4 and the system's close command end here
        QTest::keyClick(p->text1, Qt::Key_Escape);
        p->reject();
        QVERIFY(p->isVisible());
        QVERIFY(!p->Timer1->isActive());
    }
};

QTEST_MAIN(TstPasswort)
#include "tst_passwort.moc"
