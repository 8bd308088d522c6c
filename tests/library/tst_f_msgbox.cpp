/*
 * Tests the message box that ulmex_class::u_msgbox opens: its captions, answers, icon, default
 * button, keys and closing, its layout in twips turned into pixels, its size for a given text and
 * screen, and where it is placed. Every test opens its box through mitBox. A 5 ms timer polls for
 * the active modal f_msgbox, runs the test's action on it once, and hides a box that is still open
 * after five seconds. Two helpers read the captions in screen order and the visible symbol. For
 * rows that need another screen size, aufBildschirm runs the test binary again on a configured
 * offscreen screen.
 */
#include "library/f_msgbox.h"
#include "library/ulmex_class.h"
#include "tests/hilfen/layoutpruefung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Counts the calls to the box's sound hook. signaltonBeimStopSymbol sets it back to 0 before each
// box.
int signaltoene = 0;
// initTestCase installs this as f_msgbox::signalton, so a test only sees the number of calls it
// made.
void signaltonZaehlen() { ++signaltoene; }

// The answer of a caption, from the box's own button set.
QStringList beschriftungen(const f_msgbox *box)
{
    // This is a copy of the box's button list, sorted by x so that the captions come in
    // left-to-right order whatever the list order.
    QList<QPushButton *> knoepfe = box->Command1;
    std::sort(knoepfe.begin(), knoepfe.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QStringList texte;
    // A hidden button shows up as "<verborgen>" instead of being dropped, so it makes the
    // comparison with the expected captions fail.
    for (QPushButton *k : knoepfe)
        texte << (k->isVisibleTo(box) ? k->text() : QStringLiteral("<verborgen>"));
    return texte;
}

// Returns 1 to 4 for the first of Image1[0..3] that is not hidden, and 0 when all four are hidden;
// for example, only Image1[1] shown gives 2. isHidden reads the widget's own hidden flag, so the
// result does not depend on the box being mapped yet.
int sichtbaresSymbol(const f_msgbox *box)
{
    for (int i = 0; i < 4; ++i)
        if (!box->Image1[i]->isHidden())
            return i + 1;
    return 0;
}

// Runs the current test function with its data row once more, on the
// offscreen platform with one screen breite x hoehe pixels at 96 dpi; ""
// when that run passed, else what it wrote.
QString aufBildschirm(int breite, int hoehe)
{
    // The directory and its file are removed when the function returns, which is after the child
    // process has ended, because waitForFinished blocks.
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(QStringLiteral("bildschirm.json")));
    // The screen description for Qt's offscreen platform: one screen at the origin of the given
    // size, 96 dpi, and device pixel ratio 1.
    const QByteArray bild = QStringLiteral(R"({"screens": [{"name": "Bildschirm", "x": 0, "y": 0, "width": %1, )"
                                           R"("height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(breite)
                                .arg(hoehe)
                                .toUtf8();
    // A failed open or a short write returns the error text, and the caller reports any non-empty
    // result as a failure.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bild) != bild.size())
        return datei.errorString();
    datei.close();
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // This overrides any inherited QT_QPA_PLATFORM, so the child always gets the offscreen
    // platform reading this file.
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + datei.fileName());
    QProcess lauf;
    lauf.setProcessEnvironment(umgebung);
    // Merged channels put the child's test log and any error output into the one text that is
    // returned.
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    // The single argument "function:tag" makes the child run only the current data row. The
    // child's screen has the requested width, so the width check in passtAufDenBildschirm passes
    // there and the child runs the checks itself instead of starting another process.
    lauf.start(QCoreApplication::applicationFilePath(),
               {QString::fromLatin1(QTest::currentTestFunction()) + u':' + QString::fromUtf8(QTest::currentDataTag())});
    // The wait is limited to 60 seconds.
    if (!lauf.waitForFinished(60000))
        return QStringLiteral("Der Lauf endete nicht: ") + lauf.errorString();
    // A crash or a nonzero exit code, which is what a failed test gives, returns the child's
    // output as the failure text.
    if (lauf.exitStatus() == QProcess::NormalExit && lauf.exitCode() == 0)
        return QString();
    return QString::fromLocal8Bit(lauf.readAll());
}

} // namespace

// One ulmex_class instance serves all tests, and every box is opened through its u_msgbox.
class TstFMsgbox : public QObject {
    Q_OBJECT
    ulmex_class klasse;

    // Shows a box and runs aktion on it once it is open; the result is the
    // box's answer. A box still open after five seconds is hidden (answer 0)
    // and fails the test.
    qint32 mitBox(qint32 schalter, const std::function<void(f_msgbox *)> &aktion,
                  const QString &text = QStringLiteral("Soll die Datei überschrieben werden?"), QWidget *o = nullptr,
                  const QString &titel = QStringLiteral("Sicherheitsabfrage"))
    {
        // Makes sure the action runs on only one timer tick, the first one that finds the box
        // open.
        bool erledigt = false;
        // Set when the timer had to hide the box itself. It is checked after u_msgbox returns.
        bool haengt = false;
        // The clock starts before the box opens, so the five seconds include the time the box
        // takes to appear.
        QElapsedTimer uhr;
        uhr.start();
        QTimer t;
        // The timer fires inside the modal loop of u_msgbox, which is the only way the test can
        // reach the box while the call blocks.
        t.setInterval(5);
        connect(&t, &QTimer::timeout, this, [&] {
            // Ticks with no active modal widget, a modal widget of another class, or a box not yet
            // visible do nothing.
            auto *box = qobject_cast<f_msgbox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (!erledigt) {
                erledigt = true;
                // A QVERIFY or QCOMPARE that fails inside aktion records the failure and returns
                // only from the lambda. The box stays open until the five-second limit hides it.
                aktion(box);
            } else if (uhr.elapsed() > 5000) {
                haengt = true;
                box->hide();
            }
        });
        // The timer must run before the blocking call, because u_msgbox returns only once the box
        // is gone.
        t.start();
        const qint32 antwort = klasse.u_msgbox(text, schalter, titel, o);
        // QVERIFY2 returns from the function it is written in, and mitBox returns a value. Calling
        // it in a void lambda records the failure and still returns the answer.
        [&] { QVERIFY2(!haengt, "Die Meldung blieb offen."); }();
        return antwort;
    }

private slots:
    // Routes the box's sound through the counter for every test in this class.
    void initTestCase() { f_msgbox::signalton = signaltonZaehlen; }

    // Each row gives the code passed as schalter, the captions expected from left to right, the
    // answer of each caption, the sichtbaresSymbol result, and the index in knoepfe of the button
    // that should have focus.
    void stilcodes_data()
    {
        QTest::addColumn<qint32>("schalter");
        QTest::addColumn<QStringList>("knoepfe");
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("vorgabe");
        // Caption sets shared by the rows.
        const QStringList ok{"Ok"}, okAbbrechen{"Ok", "Abbrechen"}, janein{"Ja", "Nein"},
            janeinAbbrechen{"Ja", "Nein", "Abbrechen"}, vier{"Ja", "Nein", "Abbrechen", "Ja für alle"};
        // For example, row "-277" expects Wiederholen and Abbrechen with default index 1.
        // Abbrechen gets focus, the next push button in the tab chain is Wiederholen, and Enter
        // answers antworten[1], which is 2.
        QTest::newRow("-16") << -16 << ok << QList<qint32>{1} << 1 << 0;
        QTest::newRow("-17") << -17 << okAbbrechen << QList<qint32>{1, 2} << 1 << 0;
        QTest::newRow("-35") << -35 << janeinAbbrechen << QList<qint32>{6, 7, 2} << 2 << 0;
        QTest::newRow("-36") << -36 << janein << QList<qint32>{6, 7} << 2 << 0;
        QTest::newRow("-38") << -38 << vier << QList<qint32>{6, 7, 2, 8} << 2 << 0;
        QTest::newRow("-48") << -48 << ok << QList<qint32>{1} << 3 << 0;
        QTest::newRow("-64") << -64 << ok << QList<qint32>{1} << 4 << 0;
        QTest::newRow("-277") << -277 << QStringList{"Wiederholen", "Abbrechen"} << QList<qint32>{4, 2} << 1 << 1;
        QTest::newRow("-292") << -292 << janein << QList<qint32>{6, 7} << 2 << 1;
        QTest::newRow("-294") << -294 << vier << QList<qint32>{6, 7, 2, 8} << 2 << 1;
        QTest::newRow("-305") << -305 << okAbbrechen << QList<qint32>{1, 2} << 3 << 1;
        QTest::newRow("-307") << -307 << janeinAbbrechen << QList<qint32>{6, 7, 2} << 3 << 1;
        QTest::newRow("-65601") << -65601 << okAbbrechen << QList<qint32>{1, 2} << 4 << 0;
        // The positive code 2 expects three buttons answering 3, 4 and 5, with no symbol.
        QTest::newRow("2 Abbruch") << 2 << QStringList{"Abbruch", "Wiederholen", "Ignorieren"}
                                   << QList<qint32>{3, 4, 5} << 0 << 0;
        QTest::newRow("0") << 0 << ok << QList<qint32>{1} << 0 << 0;
    }
    // Runs three boxes per row: one to check the set-up and the keys, one per button to check its
    // answer, and one to check the window's close request.
    void stilcodes()
    {
        QFETCH(qint32, schalter);
        QFETCH(QStringList, knoepfe);
        QFETCH(QList<qint32>, antworten);
        QFETCH(int, vorgabe);
        // Only one-button boxes are expected to carry a close button and to let closing end them.
        const bool schliessbar = knoepfe.size() == 1;

        // Build-up, then Escape (nothing happens), then Enter (the default button).
        QStringList gezeigt;
        // Starts at -1 so that a box that never ran the action fails the comparison.
        int symbol = -1;
        QString fokus, zweiterImTab;
        bool schliessknopf = false, nachEscapeOffen = false;
        const qint32 enter = mitBox(schalter, [&](f_msgbox *box) {
            gezeigt = beschriftungen(box);
            symbol = sichtbaresSymbol(box);
            // Stores the focused widget's text property, or an empty string when nothing has
            // focus.
            fokus = box->focusWidget() ? box->focusWidget()->property("text").toString() : QString();
            if (knoepfe.size() > 1) {
                // Walks the focus chain from the focused button, skipping any widget that is not a
                // push button, to find the next button in tab order.
                QWidget *w = box->focusWidget()->nextInFocusChain();
                while (!qobject_cast<QPushButton *>(w))
                    w = w->nextInFocusChain();
                zweiterImTab = w->property("text").toString();
            }
            schliessknopf = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            QTest::keyClick(box, Qt::Key_Escape);
            // To pass, the box must still be visible after Escape and its Tag must still be empty.
            nachEscapeOffen = box->isVisible() && box->Tag.isEmpty();
            // Return goes to the focused widget, which is the default button, so its answer
            // becomes enter.
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(gezeigt, knoepfe);
        QTEST(symbol, "symbol");
        QCOMPARE(fokus, knoepfe[vorgabe]);
        if (knoepfe.size() > 1) // the others follow in their order
            QCOMPARE(zweiterImTab, knoepfe[vorgabe == 0 ? 1 : 0]);
        QCOMPARE(schliessknopf, schliessbar);
        QVERIFY(nachEscapeOffen);
        QCOMPARE(enter, antworten[vorgabe]);

        // Each button answers with its number.
        for (int k = 0; k < knoepfe.size(); ++k) {
            // Opens one box per caption and clicks the button whose text matches knoepfe[k].
            const qint32 antwort = mitBox(schalter, [&](f_msgbox *box) {
                for (QPushButton *knopf : std::as_const(box->Command1))
                    if (knopf->text() == knoepfe[k])
                        QTest::mouseClick(knopf, Qt::LeftButton);
            });
            QCOMPARE(antwort, antworten[k]);
        }

        // Closing through the window: only set 0 lets it happen, and answers 0.
        bool nachSchliessenOffen = false;
        // close() sends the window's close request. A box with more than one button must refuse
        // it, and clicking its first button then ends the call with antworten[0].
        const qint32 geschlossen = mitBox(schalter, [&](f_msgbox *box) {
            box->close();
            nachSchliessenOffen = box->isVisible();
            if (nachSchliessenOffen)
                box->Command1[0]->click();
        });
        QCOMPARE(nachSchliessenOffen, !schliessbar);
        QCOMPARE(geschlossen, schliessbar ? 0 : antworten[0]);
    }

    // In the "-292" row of stilcodes_data, Nein (index 1) has focus, so Space on the focused
    // button must answer 7.
    void leertastedrueckt()
    {
        QCOMPARE(mitBox(-292, [](f_msgbox *box) { QTest::keyClick(box->focusWidget(), Qt::Key_Space); }), 7);
    }

    // The expected beep matches the rows whose symbol is 1 in stilcodes_data (-16 and -277), and
    // not symbol 2 or no symbol.
    void signaltonBeimStopSymbol_data()
    {
        QTest::addColumn<qint32>("schalter");
        QTest::addColumn<bool>("piept");
        QTest::newRow("Stop") << -16 << true;
        QTest::newRow("Stop, Knoepfe") << -277 << true;
        QTest::newRow("Frage") << -36 << false;
        QTest::newRow("ohne Symbol") << 0 << false;
    }
    void signaltonBeimStopSymbol()
    {
        QFETCH(qint32, schalter);
        QFETCH(bool, piept);
        // Reset for every row, because the counter is shared by all boxes.
        signaltoene = 0;
        mitBox(schalter, [](f_msgbox *box) {
            // Waits, while events are processed, until the box is the active window, so that it
            // has its chance to sound before it is closed.
            QTRY_VERIFY(box->isActiveWindow());
            box->Command1[0]->click();
        });
        // Only whether any sound happened is compared, not how many times.
        QCOMPARE(signaltoene > 0, piept);
    }

    // Row -38 gives four buttons and symbol 2, so Image1[1] is the visible icon; the short text
    // keeps the width set by the buttons.
    void layout()
    {
        QRect textfeld, symbol;
        QList<QRect> knoepfe;
        QSize innen;
        mitBox(-38, [&](f_msgbox *box) {
            textfeld = box->Label1->geometry();
            symbol = box->Image1[1]->geometry();
            for (QPushButton *k : std::as_const(box->Command1))
                knoepfe << k->geometry();
            innen = box->size();
            box->Command1[0]->click();
        }, QStringLiteral("kurz"));
        // Twips per pixel: 1440 per inch divided by the screen's logical dpi. At 96 dpi this is
        // 15, so px(5760) is 384 and px(300) is 20.
        const double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        const auto px = [tpp](double twips) { return int(std::lround(twips / tpp)); };
        // Four buttons make the box (1215 + 100) x 4 + 500 wide inside.
        QCOMPARE(innen.width(), px(5760));
        // At 96 dpi the expected icon rectangle is at x 20, y 13 (200/15 = 13.3 rounded), with a
        // size of 32 by 32.
        QCOMPARE(symbol, QRect(px(300), px(200), px(480), px(480)));
        QCOMPARE(textfeld.top(), px(300));
        QVERIFY(textfeld.left() > symbol.right());
        QCOMPARE(knoepfe.size(), 4);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(knoepfe[k].size(), QSize(px(1215), px(375)));
            // QRect::bottom is the last pixel row, hence the +1. Every button must start 300
            // twips, which is 20 px, below the text field.
            QCOMPARE(knoepfe[k].top(), textfeld.bottom() + 1 + px(300));
        }
        // The left and right margins must match within 1 px of rounding, so the row of buttons is
        // centred.
        QVERIFY(qAbs(knoepfe[0].left() - (innen.width() - 1 - knoepfe[3].right())) <= 1);
        // The space below the buttons is 150 twips, which is 10 px at 96 dpi.
        QCOMPARE(innen.height() - 1 - knoepfe[0].bottom(), px(150));
        // The gap between buttons is 100 twips, or 6.67 px, which rounds to 7. The check allows 1
        // px either way.
        QVERIFY(qAbs(knoepfe[1].left() - knoepfe[0].right() - 1 - px(100)) <= 1);
    }

    // A short text with one button: the box is wide enough for its whole
    // title in bold beside a window icon and three title-bar buttons.
    void titelPasst()
    {
        int breite = 0;
        QString titel;
        mitBox(0, [&](f_msgbox *box) {
            breite = box->width();
            titel = box->windowTitle();
            box->Command1[0]->click();
        }, QStringLiteral("ok"));
        QCOMPARE(titel, QStringLiteral("Sicherheitsabfrage"));
        // The title is measured with the application font made bold.
        QFont fett = QApplication::font();
        fett.setBold(true);
        QVERIFY(breite >= QFontMetrics(fett).horizontalAdvance(titel) + 120);
    }

    void textbestimmtGroesse()
    {
        QSize eine, drei, lang;
        QString gezeigt;
        // groesse returns an action that records the box's size and label text into ziel and
        // gezeigt, then closes the box with its first button.
        const auto groesse = [&](QSize &ziel) {
            return [&ziel, &gezeigt](f_msgbox *box) {
                ziel = box->size();
                gezeigt = box->Label1->text();
                box->Command1[0]->click();
            };
        };
        mitBox(-16, groesse(eine), QStringLiteral("<b>eine</b> Zeile"));
        QCOMPARE(gezeigt, QStringLiteral("<b>eine</b> Zeile")); // plain text, no markup
        // "\r\n" and "\n" both count as line breaks. The height must grow by two line spacings
        // while the width stays the same, because the widest line is unchanged.
        mitBox(-16, groesse(drei), QStringLiteral("<b>eine</b> Zeile\r\nzwei\ndrei"));
        // Sixty x's make one line far wider than the other texts, so the width grows and the
        // height stays that of one line.
        mitBox(-16, groesse(lang), QString(60, u'x')); // still narrower than the screen
        const int zeile = QFontMetrics(QApplication::font()).lineSpacing();
        // A 2 px tolerance covers rounding in the label's height.
        QVERIFY(qAbs(drei.height() - eine.height() - 2 * zeile) <= 2);
        QCOMPARE(drei.width(), eine.width());
        QVERIFY(lang.width() > eine.width() + 100);
        QCOMPARE(lang.height(), eine.height());
    }

    void passtAufDenBildschirm_data()
    {
        // A path without blanks, 111 characters long.
        const QString pfad = QStringLiteral("/home/lehrerin/Dokumente/Schule/Schuljahr_24_25/Klassenlisten/"
                                            "Klasse_7a_Mathematik/Schuelerliste_endgueltig.txt");
        // The warning has exactly one '\n', and the file name is built into its first line.
        const auto warnung = [](const QString &datei) {
            return QStringLiteral("In der Datei \"") + datei
                   + QStringLiteral("\" lassen sich die Zeilen 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 nicht lesen.\n"
                                    "Sie werden übergangen.");
        };
        QTest::addColumn<int>("bildschirm"); // the width of the screen to show it on; 0: the test's own
        // The application font size for the row. In schriftpasst_data, 0 stands for the standard
        // font.
        QTest::addColumn<int>("punkte");
        QTest::addColumn<qint32>("schalter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titel");
        // These rows run on whatever screen the test itself has.
        QTest::newRow("Warnung mit Pfad") << 0 << 0 << -48 << warnung(pfad) << QStringLiteral("Hinweis");
        QTest::newRow("ohne Symbol, 13 Punkte") << 0 << 13 << 0 << warnung(pfad) << QStringLiteral("Hinweis");
        // Forty repeats of the word give a title far wider than the text, and the box must still
        // fit the screen.
        QTest::newRow("langer Titel") << 0 << 0 << -16 << QStringLiteral("kurz")
                                      << QStringLiteral("Schülerliste ").repeated(40);
        // A screen as wide as many a teacher's: the warning fits it whole, a
        // path four times as long does not.
        QTest::newRow("Warnung mit Pfad, breiter Bildschirm")
            << 2560 << 0 << -48 << warnung(pfad) << QStringLiteral("Hinweis");
        // Four copies of the path make a 444-character run without blanks.
        QTest::newRow("langer Pfad, breiter Bildschirm")
            << 2560 << 0 << -48 << warnung(pfad.repeated(4)) << QStringLiteral("Hinweis");
    }
    // The whole box on the screen's free area, its text whole in it; the
    // line breaks the caller gave stay. A line is broken where it is wider
    // than the room the box has for it on its screen: the screen's free
    // width less the box's frame, its margins of 600 twips beside the text
    // and its symbol's 780.
    void passtAufDenBildschirm()
    {
        QFETCH(int, bildschirm);
        QFETCH(int, punkte);
        QFETCH(qint32, schalter);
        QFETCH(QString, text);
        QFETCH(QString, titel);
        // When the row asks for a screen width other than the current primary screen's free width,
        // the row runs again in a child process on a screen of that width and 1440 px height. The
        // child's result is the row's result.
        if (bildschirm && QGuiApplication::primaryScreen()->availableGeometry().width() != bildschirm) {
            const QString fehler = aufBildschirm(bildschirm, 1440);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            return;
        }
        // The font object lives until the function returns, so it covers the box opened below.
        const Anwendungsschrift schrift(punkte);
        QRect rahmen, innen, textfeld;
        QString gezeigt;
        int breitesteZeile = 0, breitesteVorher = 0, symbol = 0;
        mitBox(schalter, [&](f_msgbox *box) {
            // Waiting for exposure lets frameGeometry include the window frame before it is read.
            QVERIFY(QTest::qWaitForWindowExposed(box));
            rahmen = box->frameGeometry();
            innen = box->rect();
            textfeld = box->Label1->geometry();
            gezeigt = box->Label1->text();
            symbol = sichtbaresSymbol(box);
            // Both texts are measured with the label's own font metrics, so the shown lines can be
            // compared with the room the box has.
            const QFontMetrics fm = box->Label1->fontMetrics();
            for (const QString &zeile : gezeigt.split(u'\n'))
                breitesteZeile = std::max(breitesteZeile, fm.horizontalAdvance(zeile));
            // The widest line of the text as given, before any breaking by the box.
            for (const QString &zeile : text.split(u'\n'))
                breitesteVorher = std::max(breitesteVorher, fm.horizontalAdvance(zeile));
            box->Command1[0]->click();
        }, text, nullptr, titel);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        // The failure message prints the frame's position and size.
        QVERIFY2(frei.contains(rahmen), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(rahmen.x()).arg(rahmen.y())
                                                        .arg(rahmen.width()).arg(rahmen.height())));
        QVERIFY(innen.contains(textfeld));
        QVERIFY(breitesteZeile <= textfeld.width());
        // Removing blanks and newlines compares the content only, so a break may either replace a
        // blank or be inserted into the path.
        const auto ohneUmbruch = [](QString t) { return t.remove(u' ').remove(u'\n'); };
        QCOMPARE(ohneUmbruch(gezeigt), ohneUmbruch(text));
        const double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        // For example, at 96 dpi with a symbol, the margins come to 1380 twips, or 92 px. The room
        // is then the free width less the frame's extra width less 92 px; without a symbol 40 px
        // are taken off.
        const int raum = frei.width() - (rahmen.width() - innen.width())
                         - int(std::lround((600 + (symbol ? 780 : 0)) / tpp));
        // The line counts as broken when the box shows more newlines than the caller gave.
        const bool gebrochen = gezeigt.count(u'\n') > text.count(u'\n');
        // Until it is shown the box cannot see its frame and allows 16
        // pixels for it: a line that fits by less may go either way.
        if (breitesteVorher > raum || breitesteVorher < raum - 20)
            QVERIFY2(gebrochen == (breitesteVorher > raum),
                     qPrintable(QStringLiteral("%1 Pixel breit, %2 Platz").arg(breitesteVorher).arg(raum)));
        // The warning's second sentence must stay on its own last line.
        if (text.contains(u'\n'))
            QVERIFY(gezeigt.endsWith(QStringLiteral(".\nSie werden übergangen.")));
    }

    // The codes -32 to -38 (satz 0 to 6) are each run with the standard font and at 13 points,
    // which makes 14 rows.
    void schriftpasst_data()
    {
        QTest::addColumn<int>("punkte");
        QTest::addColumn<qint32>("schalter");
        // Every button set, the question icon beside the text.
        for (const int punkte : {0, 13})
            for (int satz = 0; satz <= 6; ++satz)
                QTest::addRow("%s, Satz %d", punkte ? "13 Punkte" : "Standardschrift", satz)
                    << punkte << -(0x20 + satz);
    }
    // Each caption whole in its button, the buttons in one even row inside
    // the box, none smaller than designed.
    void schriftpasst()
    {
        QFETCH(int, punkte);
        QFETCH(qint32, schalter);
        const Anwendungsschrift schrift(punkte);
        QStringList fehler;
        QList<QSize> groessen;
        mitBox(schalter, [&](f_msgbox *box) {
            QVERIFY(QTest::qWaitForWindowExposed(box));
            bildablegen(box, QStringLiteral("f_msgbox"));
            // layoutfehler comes from the layout helper header, and any entry it reports fails the
            // row.
            fehler = layoutfehler(box);
            for (const QPushButton *k : std::as_const(box->Command1))
                groessen << k->size();
            box->Command1[0]->click();
        }, QStringLiteral("Notenbuch\n7a (Mathematik)\njetzt speichern?"));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
        QVERIFY(!groessen.isEmpty());
        // All buttons must have the same size as the first one.
        QCOMPARE(QList<QSize>(groessen.size(), groessen.first()), groessen);
        const double tpp = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        // The designed button size is 1215 by 375 twips, which is 81 by 25 px at 96 dpi.
        const QSize entwurf(int(std::lround(1215 / tpp)), int(std::lround(375 / tpp)));
        QVERIFY(groessen.first().width() >= entwurf.width() && groessen.first().height() >= entwurf.height());
    }

    void lage_data()
    {
        QTest::addColumn<qint32>("schalter");
        QTest::addColumn<bool>("mitFenster");
        QTest::addColumn<QRect>("fenster");
        // The row "Fenster am Rand" uses "im Bildschirm", which falls to the last branch of lage:
        // the box only has to lie within the screen's free area.
        QTest::addColumn<QString>("erwartet"); // "fenster", "bildschirm", "rechts"
        // A negative code with a window is expected centred over that window. A positive code or 0
        // is expected centred on the screen even when a window is given.
        QTest::newRow("negativ, ueber dem Fenster") << -16 << true << QRect(50, 60, 500, 300) << "fenster";
        QTest::newRow("negativ ohne Fenster") << -16 << false << QRect() << "bildschirm";
        QTest::newRow("positiv mit Fenster") << 16 << true << QRect(50, 60, 500, 300) << "bildschirm";
        QTest::newRow("null mit Fenster") << 0 << true << QRect(50, 60, 500, 300) << "bildschirm";
        // The window reaches 300 px past the left edge of the screen, but the box must still stay
        // inside the free area.
        QTest::newRow("Fenster am Rand") << -38 << true << QRect(-300, 400, 400, 300) << "im Bildschirm";
    }
    void lage()
    {
        QFETCH(qint32, schalter);
        QFETCH(bool, mitFenster);
        QFETCH(QRect, fenster);
        QFETCH(QString, erwartet);
        // When mitFenster is false, o is never shown and nullptr is passed instead.
        QWidget o;
        o.setGeometry(fenster);
        if (mitFenster) {
            o.show();
            QVERIFY(QTest::qWaitForWindowExposed(&o));
        }
        QRect box;
        mitBox(schalter, [&](f_msgbox *b) {
            // The frame is read while the box is shown, so it includes the real frame.
            box = b->frameGeometry();
            b->Command1[0]->click();
        }, QStringLiteral("Text"), mitFenster ? &o : nullptr);
        // The box's frame is known only once it is shown: allow its width.
        const auto mittig = [&box](const QRect &ueber) {
            // The centres must match within 3 px on each axis.
            return qAbs(box.center().x() - ueber.center().x()) <= 3 && qAbs(box.center().y() - ueber.center().y()) <= 3;
        };
        if (erwartet == u"fenster") {
            QVERIFY(mittig(o.frameGeometry()));
        } else if (erwartet == u"bildschirm") {
            // This compares against the full screen geometry, not the free area.
            QVERIFY(mittig(QGuiApplication::primaryScreen()->geometry()));
        } else {
            QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(box),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        }
    }
};

// QTEST_MAIN creates the QApplication that the boxes need and runs the private slots as tests.
QTEST_MAIN(TstFMsgbox)
#include "tst_f_msgbox.moc"
