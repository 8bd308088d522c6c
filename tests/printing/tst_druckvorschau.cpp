// The print preview: pages and navigation with grey pictures, the page box's
// corrections, zoom sizes, scroll-bar layout and steps, the wheel, answers.
#include "core/twips.h"
#include "printing/diagramme.h"
#include "printing/druckvorschau.h"
#include "printing/textimrechteck.h"
#include "tests/hilfen/testrahmen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// The printer as the preview copies it: A4 in twips, 19 x 27 cm drawable.
Aufzeichnungsziel a4()
{
    Aufzeichnungsziel modell(QSizeF(11906, 16838));
    modell.setScaleWidth(19);
    modell.setScaleHeight(27);
    modell.setFontName(QStringLiteral("DejaVu Sans"));
    modell.setFontSize(11);
    modell.DrawWidth = 2;
    return modell;
}

// Returns the picture keys of the four navigation buttons in strip order: first, back, forward,
// last. A key ends in GREY while its button has nothing to do, as the navigation tests show.
QStringList bilder(const Druckvorschau &v)
{
    return {v.bildschluessel(0), v.bildschluessel(1), v.bildschluessel(2), v.bildschluessel(3)};
}

// A fixed 4 x 3 grid for the screenshot. Its column widths 2000 + 1000 + 1000 add up to the 4000
// that Width reports, so keep the two in step when changing either.
class Tabelle : public Tabellengitter {
public:
    int Rows() const override { return 4; }
    int Cols() const override { return 3; }
    double ColWidth(int k) const override { return k == 0 ? 2000 : 1000; }
    double Width() const override { return 4000; }
    QString TextMatrix(int r, int k) const override
    {
        // Indexed as [row][column] with no bounds check, so callers must stay below Rows() and
        // Cols().
        static const char *const t[4][3] = {{"Name", "Note", "Punkte"}, {"Anna", "2", "11"}, {"Ben", "1", "14"},
                                            {"Cem", "3", "8"}};
        return QString::fromUtf8(t[r][k]);
    }
    int ColAlignmentFixed(int k) const override { return k == 0 ? 1 : 4; }
};

} // namespace

class TstDruckvorschau : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void laden();
    void navigation();
    void eineSeite();
    void seitenfeld_data();
    void seitenfeld();
    void zoom_data();
    void zoom();
    void roller_data();
    void roller();
    void rollen();
    void rad();
    void aktivierung();
    void antworten_data();
    void antworten();
    void bildschirmfoto();

private:
    std::unique_ptr<Testrahmen> haupt;
};

// Made once and kept for every test; antworten and bildschirmfoto use it as the preview's parent,
// and antworten reads its Tag.
void TstDruckvorschau::initTestCase() { haupt = std::make_unique<Testrahmen>(); }

void TstDruckvorschau::laden()
{
    Druckvorschau v(a4());
    QCOMPARE(v.windowTitle(), QStringLiteral("Druckvorschau"));
    QCOMPARE(v.Seite.Count(), 1);
    const Aufzeichnungsziel *erste = v.Seite(0);
    QCOMPARE(erste->Width(), 11906.0f);
    QCOMPARE(erste->ScaleWidth(), 19.0f);
    QCOMPARE(erste->ScaleHeight(), 27.0f);
    QCOMPARE(erste->FontSize(), 11.0f);
    QCOMPARE(int(erste->DrawWidth), 2);
    // Index 4 is the 100 % entry, as zoom_data uses it. Entry 0 carries 600, the factor that
    // zoom_data's first row multiplies the page by.
    QCOMPARE(v.Combo1->currentIndex(), 4);
    QCOMPARE(v.Combo1->count(), 11);
    QCOMPARE(v.Combo1->itemText(9), QStringLiteral("Seitenbreite"));
    QCOMPARE(v.Combo1->itemData(0).toInt(), 600);
    QCOMPARE(v.Drucken->toolTip(), QStringLiteral("Druck beginnen"));
    QCOMPARE(v.Abbruch->toolTip(), QStringLiteral("Druck abbrechen"));
    // Tool strip order, left to right.
    const QList<QWidget *> reihe = {v.Drucken, v.Image1[0], v.Image1[1], v.text1,
                                    v.Image1[2], v.Image1[3], v.Combo1, v.Abbruch};
    // Comparing each widget's right edge with the next one's left edge fails on overlap as well as
    // on a changed order.
    for (int i = 1; i < reihe.size(); ++i)
        QVERIFY(reihe[i - 1]->geometry().right() < reihe[i]->geometry().left());
    // The tool strip is 615 twips high; the same 615 is the top of the page view in the zoom,
    // roller and scrolling tests.
    QCOMPARE(v.Picture1->height(), twipsZuPixel(615));
}

void TstDruckvorschau::navigation()
{
    Druckvorschau v(a4());
    Aufzeichnungsziel *erste = v.Seite(0);
    erste->setFontSize(20);
    Aufzeichnungsziel *zweite = v.Seite.laden();
    // Page 1 is changed after page 2 exists, so page 3 can only show 9 if it copies page 1 rather
    // than page 2 (which holds 20).
    v.Seite(0)->setFontSize(9);
    v.Seite.laden();
    QCOMPARE(v.Seite.Count(), 3);
    // A new page takes page 1 as it stands, not the page before it.
    QCOMPARE(zweite->FontSize(), 20.0f);
    QCOMPARE(v.Seite(2)->FontSize(), 9.0f);
    QCOMPARE(v.Seite(2)->ScaleWidth(), 19.0f);
    // Asking past the last page gives a null pointer rather than a page.
    QCOMPARE(v.Seite(3), nullptr);

    v.text1->setText(QStringLiteral("1"));
    QCOMPARE(bilder(v), (QStringList{"FIRSTGREY", "BACKGREY", "VOR", "LAST"}));
    v.Image1[2]->click();
    QCOMPARE(v.text1->text(), QStringLiteral("2"));
    QCOMPARE(v.angezeigteSeite(), 2);
    QCOMPARE(bilder(v), (QStringList{"FIRST", "BACK", "VOR", "LAST"}));
    v.Image1[3]->click();
    QCOMPARE(v.angezeigteSeite(), 3);
    QCOMPARE(bilder(v), (QStringList{"FIRST", "BACK", "VORGREY", "LASTGREY"}));
    v.Image1[2]->click(); // grey: nothing to do
    QCOMPARE(v.angezeigteSeite(), 3);
    v.Image1[1]->click();
    QCOMPARE(v.angezeigteSeite(), 2);
    v.Image1[0]->click();
    QCOMPARE(v.angezeigteSeite(), 1);
    // Back on page 1 is ignored, and the field keeps "1".
    v.Image1[1]->click();
    QCOMPARE(v.text1->text(), QStringLiteral("1"));
}

void TstDruckvorschau::eineSeite()
{
    Druckvorschau v(a4());
    v.text1->setText(QStringLiteral("1"));
    QCOMPARE(bilder(v), (QStringList{"FIRSTGREY", "BACKGREY", "VORGREY", "LASTGREY"}));
    v.Image1[2]->click();
    v.Image1[1]->click();
    QCOMPARE(v.text1->text(), QStringLiteral("1"));
}

void TstDruckvorschau::seitenfeld_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("danach");
    QTest::addColumn<int>("seite");
    // Input that is zero, negative, empty or not a number shows page 1 and writes "1" back; too
    // large a number clamps to the last page, 3.
    QTest::newRow("null") << "0" << "1" << 1;
    QTest::newRow("Buchstaben") << "abc" << "1" << 1;
    QTest::newRow("leer") << "" << "1" << 1;
    QTest::newRow("Minus") << "-2" << "1" << 1;
    QTest::newRow("zu gross") << "99" << "3" << 3;
    QTest::newRow("riesig") << "99999999999999" << "3" << 3;
    // A decimal comma is read as a fraction and left in the field as typed; 2.4 rounds to 2, and
    // 2.5 rounds half to even, also 2 rather than 3.
    QTest::newRow("Komma gerundet") << "2,4" << "2,4" << 2;
    QTest::newRow("halbe zur geraden") << "2,5" << "2,5" << 2;
    QTest::newRow("zwei") << "2" << "2" << 2;
}

void TstDruckvorschau::seitenfeld()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, danach);
    QFETCH(int, seite);
    Druckvorschau v(a4());
    v.Seite.laden();
    v.Seite.laden();
    // Starting on page 3 makes a fall back to page 1 a visible change.
    v.text1->setText(QStringLiteral("3"));
    v.text1->setText(eingabe);
    QCOMPARE(v.text1->text(), danach);
    QCOMPARE(v.angezeigteSeite(), seite);
}

void TstDruckvorschau::zoom_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QSizeF>("groesse");
    // Window 900 x 700 pixels = 13500 x 10500 twips.
    QTest::newRow("600 %") << 0 << QSizeF(71436, 101028);
    QTest::newRow("100 %") << 4 << QSizeF(11906, 16838);
    QTest::newRow("50 %") << 6 << QSizeF(5953, 8419);
    QTest::newRow("10 %") << 8 << QSizeF(1190.6, 1683.8);
    // 13245 = 13500 − 255, the window width less the vertical bar; the height is scaled by the
    // same 13245 / 11906.
    QTest::newRow("Seitenbreite") << 9 << QSizeF(13245, 16838 * 13245.0 / 11906);
    // 9630 = 10500 − 615 − 255, the window height less the tool strip and the bar's band; the
    // width is scaled to keep the page's proportions.
    QTest::newRow("Ganze Seite") << 10 << QSizeF(11906 * 9630.0 / 16838, 9630);
}

void TstDruckvorschau::zoom()
{
    QFETCH(int, index);
    QFETCH(QSizeF, groesse);
    Druckvorschau v(a4());
    v.resize(900, 700);
    v.Combo1->setCurrentIndex(index);
    v.Druckvorschau_Combo1_Click();
    // A tolerance is used because the fitted and 10 % sizes are fractional twips.
    QVERIFY2(std::abs(v.ansicht().width() - groesse.width()) < 0.01
                 && std::abs(v.ansicht().height() - groesse.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(v.ansicht().width()).arg(v.ansicht().height())));
    // Every zoom starts the page at the left edge, just below the tool strip.
    QCOMPARE(v.ansicht().topLeft(), QPointF(0, 615));
}

void TstDruckvorschau::roller_data()
{
    QTest::addColumn<QSize>("fenster");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("waagrecht"); // max, large, small; empty = hidden
    QTest::addColumn<QList<int>>("senkrecht");
    QTest::addColumn<bool>("ecke");
    QTest::newRow("passt") << QSize(1000, 1300) << 4 << QList<int>() << QList<int>() << false;
    // The maxima fit (page extent − free extent) / 10, rounded. Free height is window height − 615
    // − 255, and free width is window width − 255. Here 616 px = 9240 twips leaves 8370 free
    // against 8419, and 49 / 10 gives 5.
    QTest::newRow("Spanne 5") << QSize(900, 616) << 6 << QList<int>() << QList<int>{5, 2, 1} << false;
    QTest::newRow("Spanne 30") << QSize(900, 880) << 5 << QList<int>() << QList<int>{30, 10, 2} << false;
    // Horizontal: 11906 − (9000 − 255) = 3161, giving 316. Vertical: 16838 − (7500 − 870) = 10208,
    // giving 1021. Page steps are about a third of the maximum, and single steps about a quarter
    // of the page step.
    QTest::newRow("beide") << QSize(600, 500) << 4 << QList<int>{316, 105, 26} << QList<int>{1021, 340, 85} << true;
    // The page is 18731.7 twips high at this width; minus 9630 free, that is about 9102, giving
    // 910.
    QTest::newRow("Seitenbreite") << QSize(900, 700) << 9 << QList<int>() << QList<int>{910, 303, 76} << false;
    QTest::newRow("Ganze Seite") << QSize(900, 700) << 10 << QList<int>() << QList<int>() << false;
}

void TstDruckvorschau::roller()
{
    QFETCH(QSize, fenster);
    QFETCH(int, index);
    QFETCH(QList<int>, waagrecht);
    QFETCH(QList<int>, senkrecht);
    QFETCH(bool, ecke);
    Druckvorschau v(a4());
    v.resize(fenster);
    v.Combo1->setCurrentIndex(index);
    v.Druckvorschau_Combo1_Click();
    QCOMPARE(!v.hroller->isHidden(), !waagrecht.isEmpty());
    QCOMPARE(!v.vroller->isHidden(), !senkrecht.isEmpty());
    QCOMPARE(!v.fueller->isHidden(), ecke);
    if (!waagrecht.isEmpty())
        QCOMPARE((QList<int>{v.hroller->maximum(), v.hroller->pageStep(), v.hroller->singleStep()}), waagrecht);
    if (!senkrecht.isEmpty())
        QCOMPARE((QList<int>{v.vroller->maximum(), v.vroller->pageStep(), v.vroller->singleStep()}), senkrecht);
    // 255 twips is the bar thickness. The vertical bar hugs the right edge below the strip, and
    // the horizontal bar hugs the bottom edge.
    const int balken = twipsZuPixel(255);
    QCOMPARE(v.vroller->geometry().left(), fenster.width() - balken);
    QCOMPARE(v.vroller->geometry().top(), twipsZuPixel(615));
    QCOMPARE(v.hroller->geometry().top(), fenster.height() - balken);
    // The bars end at the corner square when it is there.
    QCOMPARE(v.hroller->width(), fenster.width() - (ecke ? balken : 0));
    QCOMPARE(v.vroller->height(), fenster.height() - twipsZuPixel(615) - (ecke ? balken : 0));
}

void TstDruckvorschau::rollen()
{
    Druckvorschau v(a4());
    v.resize(600, 500);
    v.Druckvorschau_Combo1_Click();
    v.vroller->setValue(100);
    v.hroller->setValue(30);
    // One scroll unit is 10 twips: 30 units give −300 and 100 units give −1000. In pixels that is
    // −300 / 15 = −20 and −1000 / 15 ≈ −67.
    QCOMPARE(v.ansicht().topLeft(), QPointF(-300, 615 - 1000));
    QCOMPARE(v.Anzeige->pos(), QPoint(-20, twipsZuPixel(615) - 67));
    // A resize lays the bars out anew and returns to the top left corner.
    v.resize(610, 500);
    // Lets the event loop deliver the resize before the handler is called by hand.
    QTest::qWait(0);
    v.Druckvorschau_Form_Resize();
    QCOMPARE(v.ansicht().topLeft(), QPointF(0, 615));
    QCOMPARE(v.vroller->value(), 0);
    // The corner square returns to "100 %".
    v.Combo1->setCurrentIndex(2);
    v.fueller->click();
    QCOMPARE(v.Combo1->currentIndex(), 4);
    QCOMPARE(v.ansicht().size(), QSizeF(11906, 16838));
}

void TstDruckvorschau::rad()
{
    Druckvorschau v(a4());
    v.resize(600, 500);
    v.Druckvorschau_Combo1_Click();
    v.vroller->setMaximum(100);
    v.vroller->setSingleStep(20);
    // Scrolling steps clamp at the ends: from 90 one step of 20 stops at 100, and from 10 one step
    // back stops at 0.
    v.vroller->setValue(90);
    v.abwaertsrollen();
    QCOMPARE(v.vroller->value(), 100);
    v.vroller->setValue(10);
    v.aufwaertsrollen();
    QCOMPARE(v.vroller->value(), 0);

    // A wheel event anywhere in the window is one step, however far it turned.
    v.vroller->setValue(40);
    // −360 is three wheel notches, yet the value moves by one single step, from 40 to 60.
    QWheelEvent dreh(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.Anzeige, &dreh);
    QCOMPARE(v.vroller->value(), 60);
    // A tiny upward turn on the bar itself still counts as one full step back.
    QWheelEvent fein(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 8), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.vroller, &fein);
    QCOMPARE(v.vroller->value(), 40);
    // A window without the hook is not touched.
    QWidget anderes;
    QCoreApplication::sendEvent(&anderes, &dreh);
    QCOMPARE(v.vroller->value(), 40);
}

void TstDruckvorschau::aktivierung()
{
    Druckvorschau v(a4());
    v.resize(600, 500);
    v.Druckvorschau_Combo1_Click();
    v.vroller->setValue(50);
    // The button text is cleared here so that activation visibly has to restore it.
    v.Drucken->setText(QString());
    v.Druckvorschau_Form_Activate();
    QCOMPARE(v.vroller->value(), 0);
    QCOMPARE(v.ansicht().topLeft(), QPointF(0, 615));
    QCOMPARE(v.Drucken->text(), QStringLiteral("Drucken"));
}

void TstDruckvorschau::antworten_data()
{
    QTest::addColumn<int>("weg");
    QTest::addColumn<QString>("antwort");
    QTest::newRow("Drucken") << 0 << "P";
    QTest::newRow("Abbruch") << 1 << "";
    QTest::newRow("Schliessfeld") << 2 << "";
}

void TstDruckvorschau::antworten()
{
    QFETCH(int, weg);
    QFETCH(QString, antwort);
    // An earlier job's "P" must not survive a close.
    haupt->Tag = weg == 0 ? QString() : QStringLiteral("P");
    Druckvorschau v(a4(), haupt.get());
    v.text1->setText(QStringLiteral("1"));
    // The click is queued so it runs inside exec's own event loop; made before exec, it would come
    // too early.
    QTimer::singleShot(0, &v, [&v, weg] {
        if (weg == 0)
            v.Drucken->click();
        else if (weg == 1)
            v.Abbruch->click();
        else
            v.close();
    });
    v.exec();
    // Only Drucken leaves "P". Abbruch and the close box both clear the "P" preset above.
    QCOMPARE(haupt->Tag, antwort);
    QVERIFY(!v.isVisible());
}

void TstDruckvorschau::bildschirmfoto()
{
    Druckvorschau v(a4(), haupt.get());
    Aufzeichnungsziel *s = v.Seite(0);
    s->setFontSize(16);
    s->setFontBold(true);
    textimrechteckausgeben(*s, QStringLiteral("Notenliste 7a Mathematik"), 2, 15, 0, 1.5, 1, 0, -4);
    s->setFontSize(11);
    s->setFontBold(false);
    gittertabellezeichnen(*s, Tabelle(), 2, 3);
    // zeilen is passed by address; after the call it holds 3, which is checked once the screenshot
    // is taken.
    int zeilen = 2;
    textimrechteckausgeben(*s, QStringLiteral("Ein längerer Text, der in diesem schmalen Rechteck umbrochen wird."),
                           2, 6, 0, 7, 3, 0, 0, &zeilen);
    // Four filled boxes 1 unit wide, 1.5 apart, whose heights grow by 0.8 each, like a small bar
    // chart.
    for (int i = 0; i < 4; ++i)
        s->Line(10 + i * 1.5f, 12, 11 + i * 1.5f, 12 - (i + 1) * 0.8f, palettenfarbe(9 + i), Linienart::Gefuellt);
    // A second page is added so the preview has more than one.
    v.Seite.laden();
    v.text1->setText(QStringLiteral("1"));
    v.resize(800, 600);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // Index 9 fits the page to the window width.
    v.Combo1->setCurrentIndex(9);
    // Gives the new zoom time to repaint before the window is grabbed.
    QTest::qWait(50);
    const QImage bild = v.grab().toImage();
    // The picture is written only when the variable names a file.
    if (!qEnvironmentVariableIsEmpty("KESTRO_BILDSCHIRMFOTO"))
        bild.save(qEnvironmentVariable("KESTRO_BILDSCHIRMFOTO"));
    // The page shows: dark text pixels inside the view, below the tool strip.
    const QPoint text(v.Anzeige->x() + v.Anzeige->width() * 4 / 21, v.Anzeige->y() + v.Anzeige->height() * 3 / 56);
    bool dunkel = false;
    for (int dx = 0; dx < 80 && !dunkel; ++dx)
        for (int dy = -6; dy < 6 && !dunkel; ++dy)
            dunkel = qGray(bild.pixel(text + QPoint(dx, dy))) < 100;
    QVERIFY(dunkel);
    QCOMPARE(zeilen, 3);
    v.close();
}

QTEST_MAIN(TstDruckvorschau)
#include "tst_druckvorschau.moc"
