/*
 * Widget tests of werbung, a background picture with four text lines shown in an MDI work area,
 * and of the small NB_Soundabbruch window. Rahmen builds a shown main window whose QMdiArea
 * viewport has an exact inner size. Each test puts a werbung for a given screen width on that
 * area, shows it, and checks the picture label stretch and the text labels against sizes and
 * places derived from the viewport. The picture and the shadows appear only after painting, so
 * those checks wait with QTRY. The static helpers bilddatei, blatt and versionszeile are also
 * called directly.
 */
#include "app/werbung.h"
#include "core/twips.h"
#include "platform/formliste.h"
#include "tests/hilfen/layoutpruefung.h"
#include "widgets/nb_soundabbruch.h"

#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPolygonF>
#include <QPushButton>
#include <QTest>
#include <array>

namespace {

// A main window with its work area at a known size.
struct Rahmen {
    QMainWindow fenster;
    QMdiArea *bereich = new QMdiArea;

    // Shows the window before sizing it, so the viewport already has its laid-out size when
    // groesse measures the gap.
    explicit Rahmen(QSize innen)
    {
        fenster.setCentralWidget(bereich);
        fenster.show();
        groesse(innen);
    }
    void groesse(QSize innen)
    {
        // Changes the window by the gap between the wanted and the present viewport size, which
        // keeps whatever frame and menus take. A viewport of 780 x 560 in an 800 x 620 window,
        // asked for 1000 x 700, gives a window of 1020 x 760. processEvents lets the resize and
        // relayout arrive before the caller reads any size.
        fenster.resize(fenster.size() + innen - bereich->viewport()->size());
        QCoreApplication::processEvents();
    }
};

struct Lage {
    double schrift;
    QPoint ort;
};

Lage lage(const QLabel *l) { return {l->font().pointSizeF(), l->pos()}; }

} // namespace

class TstWerbung : public QObject {
    Q_OBJECT
private slots:
    // The expected picture is as wide as the screen and three quarters as high: 1920 gives 1440,
    // 1280 gives 960.
    void bild_data()
    {
        QTest::addColumn<int>("bildschirm");
        QTest::addColumn<QSize>("innen");
        QTest::addColumn<QSize>("bild");
        QTest::newRow("1920, kleines Fenster") << 1920 << QSize(800, 600) << QSize(1920, 1440);
        QTest::newRow("1920, grosses Fenster") << 1920 << QSize(1600, 1000) << QSize(1920, 1440);
        QTest::newRow("1280") << 1280 << QSize(1000, 700) << QSize(1280, 960);
    }
    // The picture keeps the screen's width and its proportion; it is centred and
    // a third of its overhang lies above the window.
    void bild()
    {
        QFETCH(int, bildschirm);
        QFETCH(QSize, innen);
        QFETCH(QSize, bild);
        Rahmen r(innen);
        // The positions below are computed from innen, so the viewport must have reached it
        // exactly.
        QCOMPARE(r.bereich->viewport()->size(), innen);
        werbung w(r.bereich, bildschirm);
        w.show();
        QCOMPARE(w.geometry(), r.bereich->viewport()->rect());
        QCOMPARE(w.stretch->size(), bild);
        // For 800 x 600 and a 1920 x 1440 picture: x = (800 - 1920) / 2 = -560, y = (600 - 1440) /
        // 3 = -280; integer division truncates toward zero.
        QCOMPARE(w.stretch->pos(), QPoint((innen.width() - bild.width()) / 2, (innen.height() - bild.height()) / 3));
        // The picture follows the first paint, decoded at the label's size.
        QTRY_VERIFY(!w.stretch->pixmap().isNull());
        QCOMPARE(w.stretch->pixmap().size(), bild);
    }

    // Each usual screen width has the picture stored at the size it is shown
    // (decoded without scaling); another width takes the next wider one.
    void bilddatei_data()
    {
        QTest::addColumn<int>("bildschirm");
        QTest::addColumn<int>("gespeichert");
        for (int b : {800, 1024, 1280, 1366, 1440, 1600, 1680, 1920, 2560})
            QTest::addRow("%d", b) << b << b;
        // 640 lies below the narrowest stored width and takes 800, 1300 takes 1366, and 3840,
        // above the widest, takes 2560.
        QTest::newRow("640") << 640 << 800;
        QTest::newRow("1300") << 1300 << 1366;
        QTest::newRow("3840") << 3840 << 2560;
    }
    void bilddatei()
    {
        QFETCH(int, bildschirm);
        QFETCH(int, gespeichert);
        const QString datei = werbung::bilddatei(bildschirm);
        QCOMPARE(datei, QStringLiteral(":/bilder/hintergrund-%1.jpg").arg(gespeichert));
        // The stored file must be three quarters as high as wide in integer arithmetic: 1366 * 960
        // / 1280 = 1024.5, truncated to 1024.
        QCOMPARE(QImageReader(datei).size(), QSize(gespeichert, gespeichert * 960 / 1280));
    }

    // The lines in the sizes and places of the table, where none of them
    // reaches the sheet of paper in the picture.
    void beschriftungen()
    {
        // The application version is process-wide, so it stays set for the tests that run after
        // this one.
        QCoreApplication::setApplicationVersion(QStringLiteral("5.2.17"));
        Rahmen r(QSize(1600, 600));
        werbung w(r.bereich, 1280);
        w.show();
        QCOMPARE(w.Label1->text(), QStringLiteral("Die Notenverwaltung"));
        QCOMPARE(w.Label2->text(), QStringLiteral("die wenig Wünsche offen lässt"));
        QCOMPARE(w.Label4->text(), QStringLiteral("Version: 5.2.17"));
        QCOMPARE(w.Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(w.Label3->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(w.Label4->palette().color(QPalette::WindowText), QColor(Qt::yellow));
        QVERIFY(w.Label1->font().italic() && w.Label1->font().bold() && !w.Label3->font().italic());

        const std::array<QLabel *, 4> labels{w.Label1, w.Label2, w.Label3, w.Label4};
        const double teiler[] = {300, 400, 500, 600};
        const double oben[] = {0.07, 0.15, 0.22, 0.28};
        const double links[] = {0.05, 0.06, 0.08, 0.10};
        for (int i = 0; i < 4; ++i) {
            // The point size is the 600-pixel viewport height in twips, divided by the line's
            // divisor and rounded, so the first line is the largest.
            QCOMPARE(labels[i]->font().pointSize(), qRound(pixelZuTwips(600) / teiler[i]));
            // Places are truncated fractions of the viewport: Label1 at (0.05 * 1600, 0.07 * 600)
            // = (80, 42), Label4 at (160, 168).
            QCOMPARE(labels[i]->pos(), QPoint(int(links[i] * 1600), int(oben[i] * 600)));
            QVERIFY(!labels[i]->isHidden());
        }
    }

    void nebenDemBlatt_data()
    {
        QTest::addColumn<QSize>("innen");
        QTest::addColumn<QList<bool>>("kleiner"); // per line: set smaller than its size in the table
        // At these sizes only the third line would reach the sheet; at 1280 x 500 none has to
        // shrink.
        QTest::newRow("1000 x 600") << QSize(1000, 600) << QList<bool>{false, false, true, false};
        QTest::newRow("1280 x 900") << QSize(1280, 900) << QList<bool>{false, false, true, false};
        QTest::newRow("1280 x 500") << QSize(1280, 500) << QList<bool>{false, false, false, false};
    }
    // A title line that would run onto the sheet of paper in the picture is
    // set smaller until it ends before it; the others keep their sizes.
    void nebenDemBlatt()
    {
        QFETCH(QSize, innen);
        QFETCH(QList<bool>, kleiner);
        Rahmen r(innen);
        werbung w(r.bereich, 1280);
        w.show();
        // With KESTRO_BILDER set, waits until the picture and the third line are laid out, then
        // hands the widget to bildablegen under the name werbung.
        if (!qEnvironmentVariable("KESTRO_BILDER").isEmpty()) {
            QTRY_VERIFY(!w.stretch->pixmap().isNull() && !w.Label3->size().isEmpty());
            bildablegen(&w, QStringLiteral("werbung"));
        }
        // The sheet's outline is derived from the picture label's geometry, so it moves and scales
        // with the placement checked in bild().
        const QPolygonF blatt = werbung::blatt(w.stretch->geometry());
        const std::array<QLabel *, 4> labels{w.Label1, w.Label2, w.Label3, w.Label4};
        const double teiler[] = {300, 400, 500, 600};
        for (int i = 0; i < 4; ++i) {
            // Measures the text itself from its font metrics at the label's position rather than
            // the label's rectangle, so padding cannot cause a false overlap.
            const QRectF text(labels[i]->pos(), QFontMetrics(labels[i]->font()).size(0, labels[i]->text()));
            QVERIFY2(!blatt.intersects(QPolygonF(text)), qPrintable(labels[i]->objectName()));
            const int punkte = qRound(pixelZuTwips(innen.height()) / teiler[i]);
            QCOMPARE(labels[i]->font().pointSize() < punkte, kleiner[i]);
        }
    }

    // Each line is drawn in its colour with a soft dark shadow that reaches
    // past the line's own rectangle: first on a worker once the window has
    // been painted, later at once when the size changes.
    void schatten()
    {
        Rahmen r(QSize(1000, 600));
        werbung w(r.bereich, 1280);
        w.show();
        QTRY_VERIFY(!w.Label1->size().isEmpty() && !w.Label4->size().isEmpty());
        const auto pruefen = [&w] {
            const QImage bild = w.grab().toImage();
            // A pixel counts as shadow when its grey level is more than 10 below that of the
            // window background.
            const int grund = qGray(w.palette().color(QPalette::Window).rgb());
            for (const QLabel *l : {w.Label1, w.Label3}) {
                const QRect feld = l->geometry();
                const QRgb farbe = l->palette().color(QPalette::WindowText).rgb();
                bool text = false;
                bool schatten = false;
                for (int y = feld.top(); y <= feld.bottom() + 2; ++y) {
                    for (int x = feld.left(); x <= feld.right(); ++x)
                        text = text || bild.pixel(x, y) == farbe;
                    // The shadow probe is the column two pixels right of the label, which the
                    // label's own painting cannot reach, so only a shadow spilling past it can
                    // darken it; text needs an exact colour match inside the rectangle.
                    schatten = schatten || qGray(bild.pixel(feld.right() + 2, y)) < grund - 10;
                }
                QVERIFY2(text, qPrintable(l->objectName()));
                QVERIFY2(schatten, qPrintable(l->objectName()));
            }
        };
        pruefen();
        // QVERIFY2 inside the lambda returns only from the lambda, so the test must ask whether it
        // failed before going on.
        if (QTest::currentTestFailed())
            return;
        const int breite = w.Label1->width();
        r.groesse(QSize(700, 400));
        // Confirms the resize reached the labels; otherwise the second check would only see the
        // old drawing again.
        QVERIFY(w.Label1->width() < breite);
        pruefen();
    }

    void folgtDemArbeitsbereichUndLiegtUnten()
    {
        Rahmen r(QSize(900, 600));
        werbung w(r.bereich, 1280);
        w.show();
        QCOMPARE(formliste::name(&w), QStringLiteral("werbung"));
        r.groesse(QSize(700, 500));
        QCOMPARE(w.geometry(), r.bereich->viewport()->rect());
        // Label1 follows the new size: (0.05 * 700, 0.07 * 500) = (35, 35).
        QCOMPARE(w.Label1->pos(), QPoint(35, 35));
        QMdiSubWindow *buch = r.bereich->addSubWindow(new QWidget);
        buch->show();
        const QObjectList kinder = r.bereich->viewport()->children();
        // Siblings stack in child order, so werbung coming before the sub-window keeps it beneath
        // the MDI windows.
        QVERIFY(kinder.indexOf(&w) < kinder.indexOf(buch));
        // werbung sits on the viewport directly and is not itself an MDI sub-window.
        QCOMPARE(r.bereich->subWindowList().size(), 1);
    }

    void minimiertBleibenDieBeschriftungen()
    {
        Rahmen r(QSize(900, 600));
        werbung w(r.bereich, 1280);
        w.show();
        const Lage vorher = lage(w.Label2);
        // While minimized, a resize must leave the lines' font size and place unchanged, yet the
        // picture is placed for the new size: ((400 - 1280) / 2, (300 - 960) / 3) = (-440, -220).
        r.fenster.showMinimized();
        w.resize(400, 300);
        QCOMPARE(lage(w.Label2).schrift, vorher.schrift);
        QCOMPARE(lage(w.Label2).ort, vorher.ort);
        QCOMPARE(w.stretch->pos(), QPoint((400 - 1280) / 2, (300 - 960) / 3));
    }

    void versionszeile_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("zeile");
        // The line always shows three numbers: missing parts become 0, leading zeros go, and an
        // empty version gives 0.0.0.
        QTest::newRow("drei Teile") << "5.2.17" << "Version: 5.2.17";
        QTest::newRow("zwei Teile") << "1.0" << "Version: 1.0.0";
        QTest::newRow("fuehrende Nullen") << "05.02.007" << "Version: 5.2.7";
        QTest::newRow("leer") << "" << "Version: 0.0.0";
    }
    void versionszeile()
    {
        QFETCH(QString, version);
        QFETCH(QString, zeile);
        QCOMPARE(werbung::versionszeile(version), zeile);
    }

    // NB_Soundabbruch must be frameless, 1680 x 735 twips, filled with the highlight colour, and
    // hide when its button is clicked.
    void lesestopp()
    {
        QWidget haupt;
        NB_Soundabbruch s(&haupt);
        QCOMPARE(formliste::name(&s), QStringLiteral("NB_Soundabbruch"));
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(s.size(), QSize(twipsZuPixel(1680), twipsZuPixel(735)));
        QCOMPARE(s.palette().color(QPalette::Window), s.palette().color(QPalette::Highlight));
        QCOMPARE(s.Abbruch->toolTip(), QStringLiteral("Stimmausgabe abbrechen"));
        s.show();
        // The click is only delivered reliably once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QTest::mouseClick(s.Abbruch, Qt::LeftButton);
        QVERIFY(s.isHidden());
    }
};

// QTEST_MAIN sets up a QApplication, which the widgets here need.
QTEST_MAIN(TstWerbung)
#include "tst_werbung.moc"
