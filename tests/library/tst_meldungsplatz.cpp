// Where the library's message box stands under a real window manager, which
// frames a window only after it is shown: its outer frame is centred over the
// window passed, or on the screen, and kept on the screen. With
// KESTRO_MELDUNGSBILD set (a file name ending in ".png"), the screen is saved
// with each box open.
#include "library/f_msgbox.h"
#include "library/ulmex_class.h"
#include "platform/fensterplatz.h"
#include "tests/hilfen/geduld.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace {

// Waits until the window manager has framed the window and is done with it.
bool gerahmt(QWidget *w)
{
    if (!QTest::qWaitForWindowExposed(w, geduld()))
        return false;
    const bool ok = QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, geduld());
    QTest::qWait(400);
    return ok;
}

// How far the centre of r stands from the centre of ziel, both doubled so
// that no rounding enters; a centring by whole pixels is off by at most 1.
bool mittig(const QRect &r, const QRect &ziel)
{
    const int dx = r.left() * 2 + r.width() - ziel.left() * 2 - ziel.width();
    const int dy = r.top() * 2 + r.height() - ziel.top() * 2 - ziel.height();
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
        return true;
    qWarning("%d,%d %dx%d steht um %d,%d (doppelt) neben der Mitte", r.left(), r.top(), r.width(), r.height(), dx, dy);
    return false;
}

} // namespace

class TstMeldungsplatz : public QObject {
    Q_OBJECT
    ulmex_class klasse;
    QWidget *fenster = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY2(!qgetenv("DISPLAY").isEmpty(), "needs an X server");
        fenster = new QWidget;
        fenster->setWindowTitle(QStringLiteral("Kestro"));
        fenster->show();
        fenster->setGeometry(199, 180, 602, 425);
        QVERIFY(gerahmt(fenster));
    }
    void cleanupTestCase() { delete fenster; }

    void meldungMittig_data()
    {
        QTest::addColumn<qint32>("schalter");
        QTest::addColumn<bool>("ueberFenster");
        QTest::newRow("über dem Fenster") << qint32(-16) << true;
        QTest::newRow("auf dem Bildschirm") << qint32(16) << false;
    }
    // Twice the centre of the box's outer frame against twice the centre of
    // what it is centred on (no rounding in the comparison).
    void meldungMittig()
    {
        QFETCH(qint32, schalter);
        QFETCH(bool, ueberFenster);
        QRect rahmen;
        QString bild = qEnvironmentVariable("KESTRO_MELDUNGSBILD");
        if (!bild.isEmpty())
            bild.replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(QTest::currentDataTag()));
        bool gesehen = false;
        QTimer::singleShot(0, this, [&] {
            f_msgbox *box = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<f_msgbox *>(w); b && b->isVisible())
                    box = b;
            QVERIFY(box);
            gesehen = gerahmt(box);
            rahmen = box->frameGeometry();
            if (!bild.isEmpty())
                QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), bild});
            box->Command1[0]->click();
        });
        klasse.u_msgbox(QStringLiteral("Die Datei wurde gespeichert."), schalter, QStringLiteral("Hinweis"), fenster);
        QVERIFY2(gesehen, "kein Fensterrahmen: läuft ein Fenstermanager?");
        const QRect ziel = ueberFenster ? fenster->frameGeometry() : fenster->screen()->geometry();
        QVERIFY(mittig(rahmen, ziel));
    }

    void meldungAmRand_data()
    {
        QTest::addColumn<bool>("rechts"); // else at the bottom
        QTest::newRow("rechter Rand") << true;
        QTest::newRow("unterer Rand") << false;
    }
    // A box over a window at the screen's edge: its outer frame meets the
    // edge and stands centred over the window along the edge, with the
    // frame that arrived after it was placed.
    void meldungAmRand()
    {
        QFETCH(bool, rechts);
        QWidget o;
        o.setWindowTitle(QStringLiteral("Rand"));
        o.show();
        const QRect frei = o.screen()->availableGeometry();
        o.setGeometry(rechts ? QRect(frei.right() - 200, 300, 300, 300) : QRect(400, frei.bottom() - 80, 300, 300));
        QVERIFY(gerahmt(&o));
        QRect rahmen;
        bool gesehen = false;
        QTimer::singleShot(0, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<f_msgbox *>(w); box && box->isVisible()) {
                    gesehen = gerahmt(box);
                    rahmen = box->frameGeometry();
                    box->Command1[0]->click();
                }
        });
        klasse.u_msgbox(QStringLiteral("Die Datei wurde gespeichert."), -16, QStringLiteral("Hinweis"), &o);
        QVERIFY2(gesehen, "kein Fensterrahmen: läuft ein Fenstermanager?");
        QVERIFY2(frei.contains(rahmen), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(rahmen.x()).arg(rahmen.y())
                                                        .arg(rahmen.width()).arg(rahmen.height())));
        const QRect fenster = o.frameGeometry();
        if (rechts) {
            QCOMPARE(rahmen.right(), frei.right());
            QVERIFY(mittig(rahmen, QRect(rahmen.left(), fenster.top(), rahmen.width(), fenster.height())));
        } else {
            QCOMPARE(rahmen.bottom(), frei.bottom());
            QVERIFY(mittig(rahmen, QRect(fenster.left(), rahmen.top(), fenster.width(), rahmen.height())));
        }
    }

    // A dialog of the program centred over its window before it is shown.
    void dialogMittig()
    {
        QDialog d(fenster);
        d.resize(300, 120);
        fensterzentrieren(fenster, &d);
        d.show();
        QVERIFY(gerahmt(&d));

        QVERIFY(mittig(d.frameGeometry(), fenster->frameGeometry()));
    }
};

QTEST_MAIN(TstMeldungsplatz)
#include "tst_meldungsplatz.moc"
