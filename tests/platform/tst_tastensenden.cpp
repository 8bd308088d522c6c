// Keys typed through the X display into a real window of this process, on a
// German keyboard layout, and which window has the focus. Runs on an X server
// of its own (it switches the layout and needs the keyboard focus for itself).
#include "platform/fernsteuerung.h"
#include "tests/hilfen/xfokus.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// Keys go through the X server and the window manager: on a loaded machine
// they take their time.
constexpr int geduld = 20000;

class TstTastensenden : public QObject {
    Q_OBJECT

    QWidget *fenster = nullptr;
    QLineEdit *feld1 = nullptr;
    QLineEdit *feld2 = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY2(!qgetenv("DISPLAY").isEmpty(), "needs an X server");
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("de")}), 0);
        fenster = new QWidget;
        fenster->setWindowTitle(QStringLiteral("Eingabe"));
        auto *l = new QVBoxLayout(fenster);
        feld1 = new QLineEdit(fenster);
        feld2 = new QLineEdit(fenster);
        l->addWidget(feld1);
        l->addWidget(feld2);
        fenster->show();
        QVERIFY(xaktivieren(fenster, geduld));
        QCOMPARE(fernsteuerung().bereit(), QString());
    }
    void cleanupTestCase() { delete fenster; }

    void tippen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erstes");
        QTest::addColumn<QString>("zweites");
        QTest::newRow("zwei Felder") << "3{tab}12" << "3" << "12";
        QTest::newRow("Umlaute") << "äöüß{TAB}ÄÖÜ" << "äöüß" << "ÄÖÜ";
        QTest::newRow("Zeichen und AltGr") << "2,5-/{tab}@€" << "2,5-/" << "@€";
        // "+" taps Shift alone: the letter after it stays small.
        QTest::newRow("Shift allein") << "Ab{tab}+x" << "Ab" << "x";
        QTest::newRow("Rücktaste") << "12{bs}{tab}7" << "1" << "7";
    }
    void tippen()
    {
        QFETCH(QString, text);
        QFETCH(QString, erstes);
        QFETCH(QString, zweites);
        feld1->clear();
        feld2->clear();
        feld1->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(feld1->hasFocus(), geduld);
        QCOMPARE(tastensenden(text), QString());
        QTRY_COMPARE_WITH_TIMEOUT(feld2->text(), zweites, geduld);
        QCOMPARE(feld1->text(), erstes);
    }

    // A character the German layout has no key for stops the text before any key.
    void nichttippbar()
    {
        feld1->clear();
        feld1->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(feld1->hasFocus(), geduld);
        QCOMPARE(tastensenden(QStringLiteral("1ñ")),
                 QStringLiteral("Das Zeichen \"ñ\" kann mit der Tastaturbelegung nicht eingegeben werden."));
        QCOMPARE(tastensenden(QStringLiteral("2")), QString());
        QTRY_COMPARE_WITH_TIMEOUT(feld1->text(), QStringLiteral("2"), geduld);
    }

    // The top-level window with the focus: the same while the focus moves to
    // an inner window of it, another one for another window, and no crash
    // when the window goes away.
    void fokusfenster()
    {
        auto portal = std::make_unique<QWidget>();
        portal->setWindowTitle(QStringLiteral("Infoportal"));
        auto *l = new QVBoxLayout(portal.get());
        // A native inner window, as a browser has for its page.
        auto *innen = new QLineEdit(portal.get());
        innen->setAttribute(Qt::WA_NativeWindow);
        l->addWidget(new QLineEdit(portal.get()));
        l->addWidget(innen);
        portal->show();
        QVERIFY(xaktivieren(portal.get(), geduld));
        const quint64 ziel = fernsteuerung().fokusfenster();
        QVERIFY(ziel != 0);

        const std::unique_ptr<Display, int (*)(Display *)> anzeige(XOpenDisplay(nullptr), XCloseDisplay);
        QVERIFY(anzeige);
        const auto xfokus = [&anzeige] {
            Window w = 0;
            int rueckfall = 0;
            XGetInputFocus(anzeige.get(), &w, &rueckfall);
            return quint64(w);
        };
        XSetInputFocus(anzeige.get(), Window(innen->winId()), RevertToParent, CurrentTime);
        XSync(anzeige.get(), False);
        QTRY_COMPARE_WITH_TIMEOUT(xfokus(), quint64(innen->winId()), geduld);
        QCOMPARE(fernsteuerung().fokusfenster(), ziel);

        QVERIFY(xaktivieren(fenster, geduld));
        const quint64 anderes = fernsteuerung().fokusfenster();
        QVERIFY(anderes != 0);
        QVERIFY(anderes != ziel);

        QVERIFY(xaktivieren(portal.get(), geduld));
        QCOMPARE(fernsteuerung().fokusfenster(), ziel);
        portal.reset();
        QTRY_VERIFY_WITH_TIMEOUT(fernsteuerung().fokusfenster() != ziel, geduld);
        QVERIFY(xaktivieren(fenster, geduld));
    }

    void fenstertitel_data()
    {
        QTest::addColumn<QString>("titelteil");
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("Teil ohne Rücksicht auf Groß und klein") << "opera" << true;
        QTest::newRow("anderer Browser") << "Firefox" << false;
        QTest::newRow("leer") << "" << false;
    }
    void fenstertitel()
    {
        QFETCH(QString, titelteil);
        QFETCH(bool, gefunden);
        QWidget browser;
        browser.setWindowTitle(QStringLiteral("Infoportal – Opera"));
        browser.resize(200, 100);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser, geduld));
        // The window manager lists a new window a moment after it shows.
        QTRY_VERIFY_WITH_TIMEOUT(fernsteuerung().fenstermittitel(QStringLiteral("Opera")), geduld);
        QCOMPARE(fernsteuerung().fenstermittitel(titelteil), gefunden);
        browser.hide();
        QTRY_VERIFY_WITH_TIMEOUT(!fernsteuerung().fenstermittitel(QStringLiteral("Opera")), geduld);
    }
};

QTEST_MAIN(TstTastensenden)
#include "tst_tastensenden.moc"
