// Keys typed through the X display into a real window of this process, on a
// German keyboard layout, which window has the focus and whether it is one
// of this program's. Runs on an X server of its own under a window manager
// (it switches the layout and needs the keyboard focus for itself).
#include "platform/fernsteuerung.h"
#include "tests/hilfen/fremdprogramm.h"
#include "tests/hilfen/geduld.h"
#include "tests/hilfen/xfokus.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// Xlib after Qt: its macros would spoil Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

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
        QVERIFY(xaktivieren(fenster, geduld()));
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
        QTRY_VERIFY_WITH_TIMEOUT(feld1->hasFocus(), geduld());
        const Tastenausgang ausgang = tastensenden(text);
        QCOMPARE(ausgang.fehler, QString());
        QVERIFY(!ausgang.zurueckgehalten);
        QTRY_COMPARE_WITH_TIMEOUT(feld2->text(), zweites, geduld());
        QCOMPARE(feld1->text(), erstes);
    }

    // A character the German layout has no key for stops the text before any key.
    void nichttippbar()
    {
        feld1->clear();
        feld1->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(feld1->hasFocus(), geduld());
        QCOMPARE(tastensenden(QStringLiteral("1ñ")).fehler,
                 QStringLiteral("Das Zeichen \"ñ\" kann mit der Tastaturbelegung nicht eingegeben werden."));
        QCOMPARE(tastensenden(QStringLiteral("2")).fehler, QString());
        QTRY_COMPARE_WITH_TIMEOUT(feld1->text(), QStringLiteral("2"), geduld());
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
        QVERIFY(xaktivieren(portal.get(), geduld()));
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
        QTRY_COMPARE_WITH_TIMEOUT(xfokus(), quint64(innen->winId()), geduld());
        QCOMPARE(fernsteuerung().fokusfenster(), ziel);

        QVERIFY(xaktivieren(fenster, geduld()));
        const quint64 anderes = fernsteuerung().fokusfenster();
        QVERIFY(anderes != 0);
        QVERIFY(anderes != ziel);

        QVERIFY(xaktivieren(portal.get(), geduld()));
        QCOMPARE(fernsteuerung().fokusfenster(), ziel);
        portal.reset();
        QTRY_VERIFY_WITH_TIMEOUT(fernsteuerung().fokusfenster() != ziel, geduld());
        QVERIFY(xaktivieren(fenster, geduld()));
    }

    // Whose window has the focus: this program's windows and dialogs, also
    // in the window manager's frames, and a window of this process the
    // toolkit does not list (by the process id it carries) are its own; a
    // window of another process, or one with another process's id or
    // machine, is not.
    void eigenesfenster_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("eigenes");
        QTest::newRow("Hauptfenster") << "Hauptfenster" << true;
        QTest::newRow("Dialog") << "Dialog" << true;
        QTest::newRow("natives Innenfenster") << "Innenfenster" << true;
        QTest::newRow("anderes Programm") << "Fremdprogramm" << false;
        QTest::newRow("unbekanntes Fenster, eigene Prozessnummer") << "eigene Nummer" << true;
        QTest::newRow("unbekanntes Fenster, fremde Prozessnummer") << "fremde Nummer" << false;
        QTest::newRow("unbekanntes Fenster, eigene Nummer, andere Maschine") << "andere Maschine" << false;
        QTest::newRow("unbekanntes Fenster ohne Prozessnummer") << "ohne Nummer" << false;
    }
    void eigenesfenster()
    {
        QFETCH(QString, art);
        QFETCH(bool, eigenes);
        const std::unique_ptr<Display, int (*)(Display *)> anzeige(XOpenDisplay(nullptr), XCloseDisplay);
        QVERIFY(anzeige);
        Display *a = anzeige.get();
        const auto xfokus = [a] {
            Window w = 0;
            int rueckfall = 0;
            XGetInputFocus(a, &w, &rueckfall);
            return quint64(w);
        };
        QDialog dialog(fenster);
        dialog.setWindowTitle(QStringLiteral("Dialog"));
        Fremdprogramm fremd;
        Window roh = 0;
        if (art == QStringLiteral("Hauptfenster")) {
            QVERIFY(xaktivieren(fenster, geduld()));
        } else if (art == QStringLiteral("Dialog")) {
            dialog.resize(200, 100);
            dialog.show();
            QVERIFY(xaktivieren(&dialog, geduld()));
        } else if (art == QStringLiteral("Innenfenster")) {
            auto *l = new QVBoxLayout(&dialog);
            auto *innen = new QLineEdit(&dialog);
            innen->setAttribute(Qt::WA_NativeWindow);
            l->addWidget(innen);
            dialog.show();
            QVERIFY(xaktivieren(&dialog, geduld()));
            XSetInputFocus(a, Window(innen->winId()), RevertToParent, CurrentTime);
            XSync(a, False);
            QTRY_COMPARE_WITH_TIMEOUT(xfokus(), quint64(innen->winId()), geduld());
        } else if (art == QStringLiteral("Fremdprogramm")) {
            QVERIFY(fremd.starten(QStringLiteral("Infoportal"), 2, geduld()));
            QVERIFY(fremd.aktivieren(geduld()));
        } else {
            // A bare X window on a connection of its own, with the marks a
            // program puts on its windows.
            roh = XCreateSimpleWindow(a, DefaultRootWindow(a), 100, 100, 200, 100, 0, 0, 0);
            XStoreName(a, roh, "Unbekannt");
            XWMHints hinweise{};
            hinweise.flags = InputHint;
            hinweise.input = True;
            XSetWMHints(a, roh, &hinweise);
            if (art != QStringLiteral("ohne Nummer")) {
                const qint64 eigene = QCoreApplication::applicationPid();
                const auto pid = static_cast<unsigned long>(
                    art == QStringLiteral("fremde Nummer") ? (eigene == 1 ? 2 : 1) : eigene);
                XChangeProperty(a, roh, XInternAtom(a, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(&pid), 1);
                QByteArray maschine = QSysInfo::machineHostName().toLocal8Bit();
                if (art == QStringLiteral("andere Maschine"))
                    maschine = "anderswo.example";
                XTextProperty text{};
                text.value = reinterpret_cast<unsigned char *>(maschine.data());
                text.encoding = XA_STRING;
                text.format = 8;
                text.nitems = static_cast<unsigned long>(maschine.size());
                XSetWMClientMachine(a, roh, &text);
            }
            XMapWindow(a, roh);
            XSync(a, False);
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"),
                                                                    QString::number(roh)}),
                     0);
            QTRY_COMPARE_WITH_TIMEOUT(xfokus(), quint64(roh), geduld());
        }
        // The window manager lists a new window a moment after it shows.
        QTRY_VERIFY_WITH_TIMEOUT(fernsteuerung().fokusfenster() != 0, geduld());
        QCOMPARE(::eigenesfenster(fernsteuerung().fokusfenster()), eigenes);
        if (roh) {
            XDestroyWindow(a, roh);
            XSync(a, False);
        }
        fremd.beenden();
        dialog.hide();
        QVERIFY(xaktivieren(fenster, geduld()));
    }

    // With no program focused the keys would go nowhere: openbox then keeps
    // the focus on a window of its own.
    void keinprogramm()
    {
        const std::unique_ptr<Display, int (*)(Display *)> anzeige(XOpenDisplay(nullptr), XCloseDisplay);
        QVERIFY(anzeige);
        Display *a = anzeige.get();
        Atom typ = None;
        int format = 0;
        unsigned long anzahl = 0, rest = 0;
        unsigned char *daten = nullptr;
        QCOMPARE(XGetWindowProperty(a, DefaultRootWindow(a), XInternAtom(a, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                    False, XA_WINDOW, &typ, &format, &anzahl, &rest, &daten),
                 Success);
        QVERIFY(daten && anzahl == 1);
        const Window wm = *reinterpret_cast<Window *>(daten);
        XFree(daten);
        QVERIFY(xaktivieren(fenster, geduld()));
        QVERIFY(fernsteuerung().fokusfenster() != 0);
        // The program may still answer the window manager's late request to
        // take the focus (on a loaded machine) and pull it back: set it again
        // until it stays on the window manager's window for the look.
        const auto fokusbeimfenstermanager = [&] {
            XSetInputFocus(a, wm, RevertToPointerRoot, CurrentTime);
            XSync(a, False);
            return fernsteuerung().fokusfenster() == 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(fokusbeimfenstermanager(), geduld());
        QVERIFY(xaktivieren(fenster, geduld()));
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
        QVERIFY(QTest::qWaitForWindowExposed(&browser, geduld()));
        // The window manager lists a new window a moment after it shows.
        QTRY_VERIFY_WITH_TIMEOUT(fernsteuerung().fenstermittitel(QStringLiteral("Opera")), geduld());
        QCOMPARE(fernsteuerung().fenstermittitel(titelteil), gefunden);
        browser.hide();
        QTRY_VERIFY_WITH_TIMEOUT(!fernsteuerung().fenstermittitel(QStringLiteral("Opera")), geduld());
    }
};

QTEST_MAIN(TstTastensenden)
#include "tst_tastensenden.moc"
