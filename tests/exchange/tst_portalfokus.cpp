// The web-portal export typing through the X display into a real window of
// another program: the focus moves from the portal to another program (or
// the portal goes away), or the teacher clicks into another field of the
// portal (by hand or through a tool that clicks through XTest) or presses a
// key, after the third pupil; the countdown ends with the focus on one of
// this program's windows, the export window itself among them, or on none.
// Another program types a key timed on the export's own, or right before
// the Tab of a pupil without a grade. Runs on an X server of its own under a
// window manager (it switches the layout and moves the focus).
#include "core/globals.h"
#include "core/meldung.h"
#include "exchange/nb_export.h"
#include "platform/fernsteuerung.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/fremdprogramm.h"
#include "tests/hilfen/geduld.h"
#include "tests/hilfen/programmzustand.h"
#include "tests/hilfen/xfokus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <functional>

// Xlib after Qt: its macros would spoil Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>

namespace {

const QStringList namen{"Anna Amsel", "Ben Bach", "Cora Cordes", "Dora Dorn", "Emil Ernst"};

// Five pupils with grades in column 0, handed over for the export.
void buchuebergeben()
{
    programmzustandzuruecksetzen();
    const std::array<QString, 5> noten{"+3", "3-", "1 ", "5 ", "2 "};
    nbuebergabe.bezeichnung = QStringLiteral("7a");
    nbuebergabe.fach = QStringLiteral("Deutsch");
    nbuebergabe.schuelerzahl = qint16(noten.size());
    for (size_t j = 0; j < noten.size(); ++j) {
        nbuebergabe.schueler[j].name = namen[qsizetype(j)];
        nbuebergabe.schueler[j].zellen[0].note = noten[j];
    }
    exportoffen = true;
}

QString marken()
{
    QString m;
    for (size_t j = 0; j < 5; ++j)
        m += nbuebergabe.schueler[j].zellen[0].portalmarke ? u'x' : u'.';
    return m;
}

// Counts the keys that reach this process's windows from the server.
class Tastenzaehler : public QObject {
public:
    int tasten = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Any key event from the server (Xlib's macros hide QEvent's key types).
        if (e->spontaneous() && dynamic_cast<const QKeyEvent *>(e))
            ++tasten;
        return false;
    }
};

// Sets the server's focus on the window manager's own window, where openbox
// keeps it while no program has it.
bool fokusnirgends()
{
    static Display *const anzeige = XOpenDisplay(nullptr);
    if (!anzeige)
        return false;
    Atom typ = None;
    int format = 0;
    unsigned long anzahl = 0, rest = 0;
    unsigned char *daten = nullptr;
    if (XGetWindowProperty(anzeige, DefaultRootWindow(anzeige), XInternAtom(anzeige, "_NET_SUPPORTING_WM_CHECK", False),
                           0, 1, False, XA_WINDOW, &typ, &format, &anzahl, &rest, &daten) != Success ||
        !daten)
        return false;
    const Window wm = anzahl == 1 ? *reinterpret_cast<Window *>(daten) : None;
    XFree(daten);
    if (wm == None)
        return false;
    XSetInputFocus(anzeige, wm, RevertToPointerRoot, CurrentTime);
    XSync(anzeige, False);
    QDeadlineTimer frist(geduld());
    for (;;) {
        Window fokus = None;
        int rueckfall = 0;
        XGetInputFocus(anzeige, &fokus, &rueckfall);
        if (fokus == wm)
            return true;
        if (frist.hasExpired())
            return false;
        QTest::qWait(20);
    }
}

// A press and release on the server's own pointer or keyboard, not on
// XTest's, as the teacher's hand makes them: a click at ort on the screen,
// or the Shift key.
bool lehrereingabe(bool klick, const QPoint &ort = {})
{
    static Display *const anzeige = XOpenDisplay(nullptr);
    if (!anzeige)
        return false;
    int anzahl = 0;
    XDeviceInfo *geraete = XListInputDevices(anzeige, &anzahl);
    XID id = 0;
    for (int i = 0; i < anzahl; ++i)
        if (!std::strstr(geraete[i].name, "XTEST")
            && int(geraete[i].use) == (klick ? IsXExtensionPointer : IsXExtensionKeyboard))
            id = geraete[i].id;
    XFreeDeviceList(geraete);
    XDevice *geraet = id ? XOpenDevice(anzeige, id) : nullptr;
    if (!geraet)
        return false;
    if (klick) {
        XTestFakeMotionEvent(anzeige, -1, ort.x(), ort.y(), CurrentTime);
        XTestFakeDeviceButtonEvent(anzeige, geraet, 1, True, nullptr, 0, CurrentTime);
        XTestFakeDeviceButtonEvent(anzeige, geraet, 1, False, nullptr, 0, CurrentTime);
    } else {
        const KeyCode umschalt = XKeysymToKeycode(anzeige, XK_Shift_L);
        XTestFakeDeviceKeyEvent(anzeige, geraet, umschalt, True, nullptr, 0, CurrentTime);
        XTestFakeDeviceKeyEvent(anzeige, geraet, umschalt, False, nullptr, 0, CurrentTime);
    }
    XCloseDevice(anzeige, geraet);
    XSync(anzeige, False);
    return true;
}

// A click at ort (knopf 1), or a turn of the wheel there (knopf 4), through
// XTest's own pointer, as a remote-support or assistive tool (or xdotool)
// makes one; the server's own pointer here has no wheel.
bool xtestklick(const QPoint &ort, unsigned knopf = 1)
{
    static Display *const anzeige = XOpenDisplay(nullptr);
    if (!anzeige)
        return false;
    XTestFakeMotionEvent(anzeige, -1, ort.x(), ort.y(), CurrentTime);
    XTestFakeButtonEvent(anzeige, knopf, True, CurrentTime);
    XTestFakeButtonEvent(anzeige, knopf, False, CurrentTime);
    XSync(anzeige, False);
    return true;
}

// The screen point just inside the top of window w's inner area, where the
// first of its fields lies.
QPoint oben(quint64 w)
{
    static Display *const anzeige = XOpenDisplay(nullptr);
    XWindowAttributes a{};
    int x = 0, y = 0;
    Window kind = None;
    if (!anzeige || !XGetWindowAttributes(anzeige, Window(w), &a)
        || !XTranslateCoordinates(anzeige, Window(w), a.root, 0, 0, &x, &y, &kind))
        return {};
    return {x + a.width / 2, y + 20};
}

// The X display's remote control, with a key of another program typed
// right before the export's keys for one text go out: after the export's own
// look for presses before that text, before the look that sending them makes,
// so that they are held back. dazwischen types it, at the first text once
// tabs Tabs are out.
class Dazwischentaste final : public Fernsteuerung {
public:
    Dazwischentaste(Fernsteuerung &x, int tabs, std::function<void()> dazwischen)
        : m_x(x), m_tabs(tabs), m_dazwischen(std::move(dazwischen))
    {
    }
    bool ausgeloest = false;

    QString bereit() override
    {
        // Each text asks right before it is sent.
        if (m_beobachtet && !ausgeloest && m_gesendet == m_tabs) {
            ausgeloest = true;
            m_dazwischen();
        }
        return m_x.bereit();
    }
    const Tastenbelegung &belegung() override { return m_x.belegung(); }
    bool senden(const QList<Tastenereignis> &ereignisse) override
    {
        if (!m_x.senden(ereignisse))
            return false;
        m_gesendet += int(ereignisse.count(Tastenereignis{taste::Tab, true}));
        return true;
    }
    bool fenstermittitel(const QString &titelteil) override { return m_x.fenstermittitel(titelteil); }
    quint64 fokusfenster() override { return m_x.fokusfenster(); }
    void eingriffebeobachten(bool an) override
    {
        m_beobachtet = an;
        m_x.eingriffebeobachten(an);
    }
    Eingriff eingegriffen() override { return m_x.eingegriffen(); }
    bool vordemletzten() override { return m_x.vordemletzten(); }
    bool eigenesfenster(quint64 fenster, const QList<quint64> &eigene) override
    {
        return m_x.eigenesfenster(fenster, eigene);
    }

private:
    Fernsteuerung &m_x;
    int m_tabs;
    std::function<void()> m_dazwischen;
    bool m_beobachtet = false;
    int m_gesendet = 0;
};

} // namespace

class TstPortalfokus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!qgetenv("DISPLAY").isEmpty(), "needs an X server");
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("de")}), 0);
        QCOMPARE(fernsteuerung().bereit(), QString());
    }
    void cleanup()
    {
        meldungstest::beenden();
        fernsteuerungsetzen(nullptr);
    }

    // Nothing is typed after the change, the click, the turn of the wheel or
    // the key (the teacher's own or one that another program types through
    // XTest, as an on-screen keyboard or a remote desktop does), the message
    // says which of them stopped the export and names the pupil it stopped
    // at, and "Fertig" hands back the marks of the three pupils whose grades
    // reached the portal.
    void fokusweg_data()
    {
        QTest::addColumn<QString>("wechsel");
        QTest::addColumn<QString>("grund"); // the message's first sentence
        QTest::addColumn<QString>("vierter"); // the fourth pupil's field afterwards
        const QString fokus = QStringLiteral("Das Fenster, in das die Noten getippt wurden, hat den Fokus verloren.");
        const QString klick = QStringLiteral("Während die Noten getippt wurden, wurde mit der Maus geklickt.");
        const QString rad = QStringLiteral("Während die Noten getippt wurden, wurde das Mausrad gedreht.");
        const QString taste = QStringLiteral("Während die Noten getippt wurden, wurde eine Taste gedrückt.");
        QTest::newRow("anderes Programm") << "Programm" << fokus << "";
        QTest::newRow("Portal geschlossen") << "geschlossen" << fokus << "";
        QTest::newRow("Klick in ein anderes Feld") << "Klick" << klick << "";
        QTest::newRow("Klick über XTest in ein anderes Feld") << "XTest-Klick" << klick << "";
        QTest::newRow("Mausrad") << "Rad" << rad << "";
        QTest::newRow("Taste") << "Taste" << taste << "";
        QTest::newRow("Taste eines anderen Programms über XTest") << "XTest-Taste" << taste << "x";
    }
    void fokusweg()
    {
        QFETCH(QString, wechsel);
        QFETCH(QString, grund);
        QFETCH(QString, vierter);
        const bool schliessen = wechsel == QStringLiteral("geschlossen");
        const bool klick = wechsel.endsWith(QStringLiteral("Klick"));
        const bool lehrer = klick || wechsel.endsWith(QStringLiteral("Taste")) || wechsel == QStringLiteral("Rad");
        buchuebergeben();
        Fremdprogramm portal;
        Fremdprogramm tabelle;
        QVERIFY(tabelle.starten(QStringLiteral("Tabelle"), 1, geduld()));
        QVERIFY(portal.starten(QStringLiteral("Infoportal"), 5, geduld()));
        QVERIFY(portal.aktivieren(geduld()));

        // The box is answered after a real nested event loop has run.
        meldungstest::starten({antwort::Ok});
        meldungstest::mitEreignisschleife(200);
        NB_Export d;
        int pausen = 0;
        d.Warten = [&](int) {
            if (++pausen != 3)
                return;
            // The third pupil's keys are taken by the portal before the
            // focus moves.
            QVERIFY(portal.fokusabwarten(3, geduld()));
            if (lehrer) {
                if (wechsel == QStringLiteral("XTest-Klick")) {
                    QVERIFY(xtestklick(oben(portal.fenster())));
                } else if (wechsel == QStringLiteral("XTest-Taste")) {
                    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("x")}),
                             0);
                    // Taken by the portal: the server has handed it on.
                    QVERIFY(portal.feldabwarten(3, vierter, geduld()));
                } else if (wechsel == QStringLiteral("Rad")) {
                    QVERIFY(xtestklick(oben(portal.fenster()), 4));
                } else {
                    QVERIFY(lehrereingabe(klick, oben(portal.fenster())));
                }
                if (klick)
                    QVERIFY(portal.fokusabwarten(0, geduld()));
                return;
            }
            if (schliessen)
                portal.beenden();
            QVERIFY(tabelle.aktivieren(geduld()));
        };
        d.NB_Export_Ok_Click();
        QVERIFY(d.Timer1->isActive());
        for (int i = 0; i < exportsekunden; ++i)
            d.NB_Export_Timer1_Timer();

        // Keys sent after the change would arrive meanwhile.
        QTest::qWait(500);
        if (!lehrer)
            QCOMPARE(tabelle.felder(geduld()), (QStringList{"0", ""}));
        if (!schliessen)
            QCOMPARE(portal.felder(geduld()).mid(1), (QStringList{"3", "3", "1", vierter, ""}));
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll()[0];
        QVERIFY2(m.text.startsWith(grund + QStringLiteral("\r\n")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("beim 4. Schüler (Dora Dorn) angehalten")), qPrintable(m.text));
        QCOMPARE(m.stil, meldung::Achtung);

        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
        d.Ok->click();
        QCOMPARE(exportoffen, false);
        QCOMPARE(marken(), QStringLiteral("xxx.."));
    }

    // Another program types a key (x) through the X server the moment the
    // server hands on the export's own press of a given key: into the field
    // of the grade just typed, before the Tab that ends it, or into the next
    // field. Whichever field took it keeps the focus (nothing is typed after
    // the key, not even the Tab), the message names that pupil as one not
    // sent, and only the pupils before it carry their marks.
    void fremdetaste_data()
    {
        QTest::addColumn<QString>("taste"); // the export's key the other program waits for
        QTest::addColumn<int>("nummer");    // and which press of it
        QTest::addColumn<QList<int>>("schueler"); // the pupils (from 1) whose field may take the key
        QTest::newRow("nach der ersten Note") << "3" << 1 << QList<int>{1, 2};
        QTest::newRow("nach der zweiten Note") << "3" << 2 << QList<int>{2, 3};
        QTest::newRow("nach der dritten Note") << "1" << 1 << QList<int>{3, 4};
        QTest::newRow("nach dem ersten Tab") << "Tab" << 1 << QList<int>{2};
    }
    void fremdetaste()
    {
        QFETCH(QString, taste);
        QFETCH(int, nummer);
        QFETCH(QList<int>, schueler);
        buchuebergeben();
        Fremdprogramm portal;
        QVERIFY(portal.starten(QStringLiteral("Infoportal"), 5, geduld()));
        QVERIFY(portal.aktivieren(geduld()));
        QProcess fremd;
        fremd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fremd.start(QStringLiteral(KESTRO_FREMDTASTE), {taste, QString::number(nummer), QStringLiteral("x")});
        QVERIFY(fremd.waitForReadyRead(geduld()));
        QCOMPARE(fremd.readLine(), QByteArray("bereit\n"));

        meldungstest::starten({antwort::Ok});
        meldungstest::mitEreignisschleife(200);
        NB_Export d;
        d.NB_Export_Ok_Click();
        QVERIFY(d.Timer1->isActive());
        for (int i = 0; i < exportsekunden; ++i)
            d.NB_Export_Timer1_Timer();
        // It may have ended while the box ran its event loop.
        QVERIFY(fremd.state() == QProcess::NotRunning || fremd.waitForFinished(geduld()));
        QCOMPARE(fremd.readAll(), QByteArray("gesendet\n"));
        // Keys sent after the other program's would arrive meanwhile.
        QTest::qWait(500);

        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll()[0];
        QVERIFY2(m.text.startsWith(QStringLiteral("Während die Noten getippt wurden, wurde eine Taste gedrückt.\r\n")),
                 qPrintable(m.text));
        const QRegularExpressionMatch treffer =
            QRegularExpression(QStringLiteral("beim (\\d)\\. Schüler \\((.*)\\) angehalten")).match(m.text);
        QVERIFY2(treffer.hasMatch(), qPrintable(m.text));
        const int n = treffer.captured(1).toInt();
        QVERIFY2(schueler.contains(n), qPrintable(m.text));
        QCOMPARE(treffer.captured(2), namen[n - 1]);
        // The grades before that pupil's field, the key in it behind its
        // grade (or alone, where the grade was held back), and nothing after.
        const QStringList noten{"3", "3", "1", "5", "2"};
        const QStringList felder = portal.felder(geduld());
        QCOMPARE(felder.value(0), QString::number(n - 1));
        for (int j = 1; j <= 5; ++j) {
            if (j < n)
                QCOMPARE(felder.value(j), noten[j - 1]);
            else if (j > n)
                QCOMPARE(felder.value(j), QString());
            else
                QVERIFY2(felder.value(j) == noten[j - 1] + u'x' || felder.value(j) == QStringLiteral("x"),
                         qPrintable(felder.join(u'|')));
        }
        d.Ok->click();
        QCOMPARE(exportoffen, false);
        QCOMPARE(marken(), QString(n - 1, u'x') + QString(6 - n, u'.'));
        QVERIFY2(m.text.contains(QStringLiteral("Seine Note gilt als nicht übertragen")), qPrintable(m.text));
    }

    // Another program types a key into the field of a pupil without a
    // grade, where only the Tab goes, right before that Tab goes out: the
    // Tab is held back and the focus stays in that field, nothing more is
    // typed, the message names that pupil, also the last one, and the pupils
    // before it keep their marks.
    void zurueckgehaltenertab_data()
    {
        QTest::addColumn<int>("ohnenote"); // the pupil, from 1
        QTest::addColumn<QString>("markiert");
        QTest::newRow("in der Mitte") << 3 << "xx...";
        QTest::newRow("letzter Schüler") << 5 << "xxxx.";
    }
    void zurueckgehaltenertab()
    {
        QFETCH(int, ohnenote);
        QFETCH(QString, markiert);
        buchuebergeben();
        nbuebergabe.schueler[size_t(ohnenote - 1)].zellen[0].note = QStringLiteral("  ");
        Fremdprogramm portal;
        QVERIFY(portal.starten(QStringLiteral("Infoportal"), 5, geduld()));
        QVERIFY(portal.aktivieren(geduld()));
        Dazwischentaste fern(fernsteuerung(), ohnenote - 1, [&] {
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("x")}), 0);
            // Taken by the portal: the server has handed it on.
            QVERIFY(portal.feldabwarten(ohnenote - 1, QStringLiteral("x"), geduld()));
        });
        fernsteuerungsetzen(&fern);

        meldungstest::starten({antwort::Ok});
        meldungstest::mitEreignisschleife(200);
        NB_Export d;
        d.Warten = [](int) {};
        d.NB_Export_Ok_Click();
        QVERIFY(d.Timer1->isActive());
        for (int i = 0; i < exportsekunden; ++i)
            d.NB_Export_Timer1_Timer();
        QVERIFY(fern.ausgeloest);
        // Keys sent after the other program's would arrive meanwhile.
        QTest::qWait(500);

        QStringList felder{QString::number(ohnenote - 1), "3", "3", "1", "5", "2"};
        felder[ohnenote] = QStringLiteral("x");
        for (int j = ohnenote + 1; j < felder.size(); ++j)
            felder[j].clear();
        QCOMPARE(portal.felder(geduld()), felder);
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll()[0];
        QVERIFY2(m.text.startsWith(QStringLiteral("Während die Noten getippt wurden, wurde eine Taste gedrückt.\r\n")),
                 qPrintable(m.text));
        const QString halt = QStringLiteral("beim %1. Schüler (%2) angehalten");
        QVERIFY2(m.text.contains(halt.arg(QString::number(ohnenote), namen[ohnenote - 1])), qPrintable(m.text));
        QVERIFY2(m.text.endsWith(QStringLiteral("Die Taste kann in das Feld dieses Schülers gelangt sein:\r\n"
                                                "Seine Note gilt als nicht übertragen. Prüfen Sie das Feld im "
                                                "Infoportal.")),
                 qPrintable(m.text));
        d.Ok->click();
        QCOMPARE(exportoffen, false);
        QCOMPARE(marken(), markiert);
    }

    // The countdown ends with the focus on the export window itself, on
    // another window of this program or on none: not a key is sent, no
    // grade marked, a message tells the teacher what to do, and a second
    // Start with the portal's first field clicked sends every grade.
    void keinfremdesfenster_data()
    {
        QTest::addColumn<QString>("fokus");
        QTest::newRow("Exportfenster") << "Exportfenster";
        QTest::newRow("anderes eigenes Fenster") << "eigenes Fenster";
        QTest::newRow("kein Fenster") << "keines";
    }
    void keinfremdesfenster()
    {
        QFETCH(QString, fokus);
        buchuebergeben();
        Fremdprogramm portal;
        QVERIFY(portal.starten(QStringLiteral("Infoportal"), 5, geduld()));
        QWidget buch;
        buch.setWindowTitle(QStringLiteral("Notenbuch: 7a (Deutsch)"));
        auto *l = new QVBoxLayout(&buch);
        auto *feld = new QLineEdit(&buch);
        l->addWidget(feld);
        buch.move(0, 500);
        buch.show();

        meldungstest::starten({antwort::Ok});
        meldungstest::mitEreignisschleife(200);
        NB_Export d;
        d.Warten = [](int) {};
        d.show();
        QVERIFY(xaktivieren(&d, geduld()));
        d.Ok->click();
        QVERIFY(d.Timer1->isActive());
        for (int i = 0; i < exportsekunden - 1; ++i)
            d.NB_Export_Timer1_Timer();
        if (fokus == QStringLiteral("eigenes Fenster")) {
            QVERIFY(xaktivieren(&buch, geduld()));
            feld->setFocus();
        } else if (fokus == QStringLiteral("keines")) {
            QVERIFY(fokusnirgends());
        }
        Tastenzaehler zaehler;
        qApp->installEventFilter(&zaehler);
        d.NB_Export_Timer1_Timer();
        // Keys sent would arrive meanwhile.
        QTest::qWait(500);
        qApp->removeEventFilter(&zaehler);
        QCOMPARE(zaehler.tasten, 0);
        QCOMPARE(feld->text(), QString());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        const Meldung m = meldungstest::protokoll()[0];
        QVERIFY2(m.text.startsWith(QStringLiteral("Es wurde nichts übertragen")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("während des Countdowns im Infoportal in das Noteneingabefeld des "
                                                "ersten Schülers")),
                 qPrintable(m.text));
        QCOMPARE(d.Ok->text(), QStringLiteral("Start"));
        QCOMPARE(marken(), QStringLiteral("....."));
        QCOMPARE(portal.felder(geduld()).mid(1), (QStringList{"", "", "", "", ""}));

        // Started again, the teacher clicks into the portal during the countdown.
        d.Ok->click();
        QVERIFY(d.Timer1->isActive());
        for (int i = 0; i < exportsekunden - 1; ++i)
            d.NB_Export_Timer1_Timer();
        QVERIFY(portal.aktivieren(geduld()));
        d.NB_Export_Timer1_Timer();
        QTRY_COMPARE_WITH_TIMEOUT(portal.felder(geduld()).mid(1), (QStringList{"3", "3", "1", "5", "2"}), geduld());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(d.Ok->text(), QStringLiteral("Fertig"));
        d.Ok->click();
        QCOMPARE(exportoffen, false);
        QCOMPARE(marken(), QStringLiteral("xxxxx"));
    }
};

QTEST_MAIN(TstPortalfokus)
#include "tst_portalfokus.moc"
