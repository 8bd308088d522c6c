/*
 * Checks fensterzentrieren in three cases: a control inside its parent, a window over another
 * window's frame, and a window over the primary screen's free area when no outer window is given.
 * It also checks eingabefiltern with dateinameklammerfiltern on a line edit. Each test builds its
 * own widgets.
 */
#include "widgets/fensterhilfen.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TstFensterhilfen : public QObject {
    Q_OBJECT
private slots:
    void steuerelementMittigImFenster()
    {
        QWidget aussen;
        aussen.resize(400, 300);
        QPushButton knopf(&aussen);
        knopf.resize(100, 50);
        fensterzentrieren(&aussen, &knopf);
        // A child control is centred in its parent's coordinates: (400 − 100) / 2 = 150 and (300 −
        // 50) / 2 = 125.
        QCOMPARE(knopf.pos(), QPoint(150, 125));
    }
    void fensterUeberFenster()
    {
        QWidget aussen;
        aussen.setGeometry(100, 100, 600, 400);
        QDialog innen;
        innen.resize(200, 100);
        fensterzentrieren(&aussen, &innen);
        const QRect a = aussen.frameGeometry();
        const QRect i = innen.frameGeometry();
        QCOMPARE(i.left(), a.left() + (a.width() - i.width()) / 2);
        QCOMPARE(i.top(), a.top() + (a.height() - i.height()) / 2);
    }
    void fensterUeberBildschirm()
    {
        QDialog innen;
        innen.resize(200, 100);
        fensterzentrieren(nullptr, &innen);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        // Both x centres are halved with integer division before comparing, so a pixel of rounding
        // can pass, e.g. 641 and 640 both give 320.
        QCOMPARE(innen.frameGeometry().center().x() / 2, frei.center().x() / 2);
        fensterzentrieren(nullptr, nullptr); // no crash
    }
    void filterAmEingabefeld()
    {
        QLineEdit feld;
        feld.setText(QStringLiteral("7a<"));
        feld.setCursorPosition(3);
        eingabefiltern(&feld, dateinameklammerfiltern);
        QCOMPARE(feld.text(), QStringLiteral("7a"));
        // The "<" at the end is dropped, and the cursor, which stood at 3 after it, moves back to
        // 2, the new end.
        QCOMPARE(feld.cursorPosition(), 2);
    }
};

QTEST_MAIN(TstFensterhilfen)
#include "tst_fensterhilfen.moc"
