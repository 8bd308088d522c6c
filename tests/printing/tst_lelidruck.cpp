// The blank-list designer as the user works it: loading from the printer,
// markers set and deleted with the mouse, clicks on controls that set
// nothing, heading alignment through the toolbar, the buttons, a paper
// without room for columns; the list printed into a PDF and read back
// (positions in centimetres, page break, repeated header, copies, bottom
// lines); the preview with "Drucken" and "Abbruch"; a failing printer; the
// service the grade-book window calls. With KESTRO_BILDER set, pictures of
// the designer and of the preview go there; with KESTRO_PDFORDNER, the PDFs.
#include "core/dienste.h"
#include "core/globals.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "platform/druckerdialog.h"
#include "platform/druckerkatalog.h"
#include "platform/ulmexbindung.h"
#include "printing/anmelden.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"
#include "printing/leerliste.h"
#include "printing/leerlistenentwurf.h"
#include "printing/lelidruck.h"
#include "tests/hilfen/druckhilfe.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/hilfen/pdfwoerter.h"
#include "tests/hilfen/testkatalog.h"
#include "tests/hilfen/testrahmen.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// PDF positions are compared in cm and may differ this much from the computed ones.
constexpr double toleranz = 0.1; // cm
constexpr int musterzeile = 1700; // twips: y inside the sample row, free surface

// Confirms by sending the job into a PDF file, or cancels.
class Dialog : public Druckerdialog {
public:
    bool ok = true;
    QString datei;
    int aufrufe = 0;
    bool zeigen(QWidget *, Druckdialogwerte &werte) override
    {
        // The count shows whether and how often the print dialog was reached.
        ++aufrufe;
        // Only a confirmed dialog names the output file; a cancel leaves the values as they were.
        if (ok)
            werte.ausgabedatei = datei;
        return ok;
    }
};

struct Strich {
    int seite = 0;
    double x1, y1, x2, y2; // cm from the drawable area's top left corner
};

// PDF points to cm from the top left of the printer's paint rectangle: 72 points make 2,54 cm, so
// 72 points right of that edge is x 2,54.
QPointF pdfZuCm(double x, double y)
{
    const QRectF flaeche = Printer().seitenlayout().paintRect(QPageLayout::Point);
    return {(x - flaeche.left()) * 2.54 / 72, (y - flaeche.top()) * 2.54 / 72};
}

QString ausfuehren(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    // Waits at most 60 s. A program that cannot start yields empty output.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF as SVG, through pdftocairo.
QString svgtext(const QString &datei)
{
    const QString svg = datei + QStringLiteral(".svg");
    // The SVG is written next to the PDF and read back from the file, so the program's output is
    // not used.
    ausfuehren(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), datei, svg});
    QFile f(svg);
    // An unreadable SVG gives an empty text, and striche then finds no lines.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The stroked lines of every page, read from the SVG that pdftocairo makes.
QList<Strich> striche(const QString &datei)
{
    const QString svg = svgtext(datei);
    QList<Strich> liste;
    // Piece 0 is what comes before the first page, so counting from 1 makes the index the page
    // number.
    const QStringList seiten = svg.split(QStringLiteral("<page>"));
    // Matches only two-point paths ("M x y L x y") that carry a transform matrix.
    static const QRegularExpression pfad(QStringLiteral(
        "stroke-width[^\"]*\" d=\"M ([-0-9.]+) ([-0-9.]+) L ([-0-9.]+) ([-0-9.]+) \" "
        "transform=\"matrix\\(([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+)\\)\""));
    for (int seite = 1; seite < seiten.size(); ++seite)
        for (auto it = pfad.globalMatch(seiten[seite]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            double z[10];
            for (int i = 0; i < 10; ++i)
                z[i] = m.captured(i + 1).toDouble();
            // SVG's matrix(a,b,c,d,e,f) has QTransform's argument order, so mapping the end points
            // gives PDF page points.
            const QTransform t(z[4], z[5], z[6], z[7], z[8], z[9]);
            const QPointF a = t.map(QPointF(z[0], z[1]));
            const QPointF b = t.map(QPointF(z[2], z[3]));
            const QPointF ca = pdfZuCm(a.x(), a.y());
            const QPointF cb = pdfZuCm(b.x(), b.y());
            liste << Strich{seite, ca.x(), ca.y(), cb.x(), cb.y()};
        }
    return liste;
}

// Passes when the word lies within toleranz of the expected place on both axes. The message shows
// the text, page, found and expected coordinates.
#define QVERIFY_BEI(wort, sollx, solly)                                                                             \
    QVERIFY2(std::abs((wort).x - (sollx)) < toleranz && std::abs((wort).y - (solly)) < toleranz,                    \
             qPrintable(QStringLiteral("%1 on page %2 at %3|%4, expected %5|%6")                                    \
                            .arg((wort).text)                                                                       \
                            .arg((wort).seite)                                                                      \
                            .arg((wort).x)                                                                          \
                            .arg((wort).y)                                                                          \
                            .arg(double(sollx))                                                                     \
                            .arg(double(solly))))

Notenbuchdaten klassenbuch(int schueler)
{
    Notenbuchdaten nb;
    nb.kursart = QStringLiteral("Klasse");
    nb.bezeichnung = QStringLiteral("7a (Mathematik)");
    nb.fach = QStringLiteral("M");
    nb.klassleiter = QStringLiteral("Frau Maier");
    nb.schuelerzahl = qint16(schueler);
    for (int i = 0; i < schueler; ++i)
        nb.schueler[size_t(i)].name = QStringLiteral("Kind%1").arg(i + 1, 2, 10, QChar(u'0'));
    return nb;
}

// The window's pixel point of a ruler position (cm) in the sample row.
QPoint punkt(const LeLiDruck &d, double cm, int y = musterzeile)
{
    // The cm position becomes ruler twips through the design, then pixels by dividing and
    // rounding. The y uses the shared twips-to-pixel conversion.
    return {int(std::lround(d.entwurf().zuTwips(cm) / twipsProPixel())), twipsZuPixel(y)};
}

// The markers' tags, "7,0 12,5".
QString marken(const LeLiDruck &d)
{
    QStringList t;
    // Reads the design's markers, not the window's marker labels.
    for (const Markierung &m : d.entwurf().Image3)
        t << m.Tag;
    return t.join(u' ');
}

// The controls show the design: one marker and two boxes per column, in place.
void abgeglichen(const LeLiDruck &d)
{
    const Leerlistenentwurf &e = d.entwurf();
    QCOMPARE(d.Image3.size(), qsizetype(e.anzahl()));
    QCOMPARE(d.text1.size(), qsizetype(e.anzahl()));
    QCOMPARE(d.Text2.size(), qsizetype(e.anzahl()));
    for (int i = 0; i < e.anzahl(); ++i) {
        QCOMPARE(d.Image3[i]->x(), twipsZuPixel(e.Image3[i].Left));
        // The marker of the column start stays hidden; every other marker is shown.
        QCOMPARE(d.Image3[i]->isHidden(), i == 0);
        // A heading box starts at the x of its marker.
        QCOMPARE(d.text1[i]->x(), twipsZuPixel(e.Image3[i].Left));
        QCOMPARE(d.text1[i]->isHidden(), !e.text1[i].Visible);
        QCOMPARE(d.Text2[i]->isHidden(), !e.Text2[i].Visible);
        QCOMPARE(d.text1[i]->text(), e.text1[i].Text);
    }
}

} // namespace

class TstLeLiDruck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void laden();
    void maus_data();
    void maus();
    void ausrichtung();
    void knoepfe();
    void ohnePlatz();
    void drucken();
    void vorschau_data();
    void vorschau();
    void druckerfehler();
    void dienst();
    void schriftpasst_data();
    void schriftpasst();
    void kopfzeileGeteilt_data();
    void kopfzeileGeteilt();
    void kopfStandardschrift_data();
    void kopfStandardschrift();
    void bildschirmfotos();

private:
    // Runs f as soon as a visible top-level window of class T is shown.
    template <class T>
    void sobaldOffen(std::function<void(T *)> f);

    // Parent of every designer. Its Tag shows what a preview run set.
    std::unique_ptr<Testrahmen> haupt;
    // Installed as the printer catalogue in initTestCase.
    Testkatalog katalog;
    // Replaces the print dialog, so a confirmed print goes into the PDF named by init.
    Dialog dialog;
    // Holds the PDFs unless KESTRO_PDFORDNER names another folder.
    QTemporaryDir ordner;
};

template <class T>
void TstLeLiDruck::sobaldOffen(std::function<void(T *)> f)
{
    // The window is opened by the next call, which does not return until it closes. Polling every
    // 10 ms runs inside that call's event loop.
    auto *zeitgeber = new QTimer(this);
    connect(zeitgeber, &QTimer::timeout, this, [zeitgeber, f] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) {
                // Stopped and released before f runs, so f runs once even when it waits and lets
                // the timer fire again.
                zeitgeber->stop();
                zeitgeber->deleteLater();
                f(t);
                return;
            }
    });
    zeitgeber->start(10);
}

void TstLeLiDruck::initTestCase()
{
    QVERIFY(ordner.isValid());
    haupt = std::make_unique<Testrahmen>();
    // Every later printer lookup and print dialog go to these two objects.
    druckerkatalogsetzen(&katalog);
    druckerdialogsetzen(&dialog);
    // The designer shows this name as "Drucker: Laser".
    Printer().setDeviceName(QStringLiteral("Laser"));
    // The top offset of 0,5 cm is O in drucken.
    einstellungen.drucker.Oben = 0.5f;
}

void TstLeLiDruck::init()
{
    Printer().setFontName(QStringLiteral("DejaVu Sans"));
    Printer().setFontSize(10);
    einstellungen.drucker.Font = QStringLiteral("DejaVu Sans");
    einstellungen.drucker.Size = 10;
    einstellungen.Name = QStringLiteral("Huber");
    // A fixed clock keeps the "Stand:" date the same on every run.
    uhrsetzen([] { return QDateTime(QDate(2018, 5, 5), QTime(10, 0)); });
    nbuebergabe = klassenbuch(45);
    // Without a preview, Ok goes straight to the print dialog.
    einstellungen.Druckvorschau = 0;
    einstellungen.drucker.Links = 1;
    dialog.ok = true;
    dialog.aufrufe = 0;
    // With KESTRO_PDFORDNER set, the PDFs stay in that folder.
    const QString pdfordner = qEnvironmentVariable("KESTRO_PDFORDNER", ordner.path());
    // Test name plus data tag, with spaces replaced, gives each data row its own PDF.
    dialog.datei = pdfordner + u'/' + QString::fromLatin1(QTest::currentTestFunction())
                   + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + QStringLiteral(".pdf");
    // Cleared so the Tag check in vorschau sees only its own run.
    haupt->Tag.clear();
}

// Ends the message capture a test may have started, as druckerfehler does.
void TstLeLiDruck::cleanup() { meldungstest::beenden(); }

void TstLeLiDruck::laden()
{
    LeLiDruck d(haupt.get());
    // The title joins the course type, the name and the subject.
    QCOMPARE(d.windowTitle(), QStringLiteral("Leerlistendruck für Klasse 7a (Mathematik) (M)"));
    const Seitenende ende = seitenendeermitteln(1, Printer().ScaleWidth());
    QVERIFY(ende.nutzbar);
    QCOMPARE(d.entwurf().seitenende(), ende.cm);
    QCOMPARE(d.Label14->text(), zahlText(ende.cm) + QStringLiteral(" cm"));
    QCOMPARE(d.UpDown2->maximum(), int(ende.spinnerMax));
    QCOMPARE(d.UpDown2->value(), int(ende.spinnerMax));
    QCOMPARE(d.Label10->text(), QStringLiteral("---"));
    QCOMPARE(d.Label17->text(), QStringLiteral("1"));
    QCOMPARE(d.Label19->text(), QStringLiteral("Drucker: Laser"));
    // With left offset 1: the lines start at 1 + 0,5, the number column ends at 1 + 1,3, and the
    // column starts at 1 + 6.
    QCOMPARE((QStringList{d.Label6->text(), d.Label9->text(), d.Label5->text()}),
             (QStringList{"1,5", "2,3", "7,0"}));
    // Scale labels below the page end at their places, the first one beyond
    // it captioned with the page end at the ruler's end.
    QStringList skala;
    for (QLabel *l : d.Label11)
        if (!l->isHidden())
            skala << l->text();
    QStringList soll;
    // 10, 15, 20, ... while below the page end. The first value at or past it is replaced by the
    // page end's text and ends the list, so an end of 20 gives 10, 15 and then the end's text.
    for (int zahl = 10; zahl <= 30 && soll.size() < 5; zahl += 5) {
        soll << (float(zahl) < ende.cm ? QString::number(zahl) : zahlText(ende.cm));
        if (float(zahl) >= ende.cm)
            break;
    }
    QCOMPARE(skala, soll);
    QLabel *letzte = d.Label11[size_t(soll.size() - 1)];
    // The last scale label is centred on the ruler end at 6500 twips, within one pixel.
    QVERIFY(std::abs(letzte->geometry().center().x() - twipsZuPixel(6500)) <= 1);
    QVERIFY(d.hinweis->isHidden());
    abgeglichen(d);
}

void TstLeLiDruck::maus_data()
{
    QTest::addColumn<QStringList>("klicks");
    QTest::addColumn<QString>("marken");
    QTest::addColumn<QString>("anzeige");
    // "L12,5" left click at 12,5 cm in the sample row, "R12,5" right click
    // there, "K12,5" left click on the heading box above that point, "M1"
    // right click and "m1" left click on marker 1.
    QTest::newRow("setzen") << QStringList{"L12,5"} << "7,0 12,5" << "12,5";
    QTest::newRow("sortiert") << QStringList{"L12,5", "L9,0", "L15,0"} << "7,0 9,0 12,5 15,0" << "15,0";
    // A right click sets nothing, but the move before it still updates the display.
    QTest::newRow("rechts setzt nichts") << QStringList{"R12,5"} << "7,0" << "12,5";
    // 6,98 is just left of the column start, so the display shows "<<<<" and no marker is set.
    QTest::newRow("Spaltenanfang") << QStringList{"L6,98", "L5,0"} << "7,0" << "<<<<";
    // No move over the ruler happens here, so the display keeps its "---".
    QTest::newRow("Kopfzeile ist kein Lineal") << QStringList{"K12,5"} << "7,0" << "---";
    // A right click on marker 1 (9,0) deletes it; the display keeps the last position moved to.
    QTest::newRow("löschen") << QStringList{"L9,0", "L12,5", "M1"} << "7,0 12,5" << "12,5";
    // A left click on a marker neither deletes nor adds one.
    QTest::newRow("links auf Marke") << QStringList{"L9,0", "m1"} << "7,0 9,0" << "9,0";
}

void TstLeLiDruck::maus()
{
    QFETCH(QStringList, klicks);
    QFETCH(QString, marken);
    QFETCH(QString, anzeige);
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    for (const QString &k : klicks) {
        // The number after the letter is read with a decimal comma.
        const double cm = singleLesen(k.mid(1)).wert;
        const QChar art = k.at(0);
        if (art == u'L' || art == u'R') {
            // Moving first updates the position display as the user would see it.
            QTest::mouseMove(&d, punkt(d, cm));
            QTest::mouseClick(&d, art == u'L' ? Qt::LeftButton : Qt::RightButton, {}, punkt(d, cm));
        } else if (art == u'K') {
            QTest::mouseClick(&d, Qt::LeftButton, {}, punkt(d, cm, 1300));
        } else {
            QLabel *marke = d.Image3.at(k.mid(1).toInt());
            // (0, 10) is a point inside the marker label.
            QTest::mouseClick(marke, art == u'M' ? Qt::RightButton : Qt::LeftButton, {}, QPoint(0, 10));
        }
    }
    QCOMPARE(::marken(d), marken);
    QCOMPARE(d.Label10->text(), anzeige);
    abgeglichen(d);
}

void TstLeLiDruck::ausrichtung()
{
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.strichhin(QStringLiteral("12,0"));
    // After the new marker, box 1 exists for the alignment steps below.
    d.ueberan();
    d.text1[1]->setFocus();
    QVERIFY(d.Ausrichtung[2]->isChecked()); // centred by design
    // The toolbar actions go by index: 0 left, 1 right, 2 centred.
    d.Ausrichtung[1]->trigger();             // right
    QCOMPARE(d.entwurf().text1[1].Alignment, qint16(1));
    QVERIFY(d.text1[1]->alignment() & Qt::AlignRight);
    // The second row is off, so its box is shown by hand to give it focus.
    d.Text2[0]->show();
    d.Text2[0]->setFocus();
    d.Ausrichtung[0]->trigger(); // left
    QCOMPARE(d.entwurf().Text2[0].Alignment, qint16(0));
    d.text1[1]->setFocus();
    QVERIFY(d.Ausrichtung[1]->isChecked());
    // Only a heading box takes an alignment.
    d.Ok->setFocus();
    d.Ausrichtung[0]->trigger();
    QCOMPARE(d.entwurf().text1[1].Alignment, qint16(1));
    QCOMPARE(d.entwurf().text1[0].Alignment, qint16(2));
    // Box 0 right-aligned: a new box starts right-aligned.
    d.text1[0]->setFocus();
    d.Ausrichtung[1]->trigger();
    d.strichhin(QStringLiteral("15,0"));
    QCOMPARE(d.entwurf().text1[2].Alignment, qint16(1));
    QVERIFY(d.text1[2]->alignment() & Qt::AlignRight);
}

void TstLeLiDruck::knoepfe()
{
    LeLiDruck d(haupt.get());
    const int maximum = d.UpDown2->maximum();
    d.text1[0]->setText(QStringLiteral("A"));
    // One marker per whole cm: the column start plus half the half-centimetre maximum, so 26 gives
    // 14 markers. Texts are cleared.
    d.STDLIST->click();
    QCOMPARE(d.entwurf().anzahl(), maximum / 2 + 1);
    QCOMPARE(d.text1[0]->text(), QString());
    abgeglichen(d);

    d.UpDown2->setValue(maximum - 3);
    // Three half-steps below the maximum: with 26 this is 7 + 23 × 0,5 = 18,5. The value is
    // formatted and read back so it compares equal to the float the design keeps.
    const float ende = singleLesen(formatieren(7.0 + (maximum - 3) * 0.5, QStringLiteral("0.0"))).wert;
    QCOMPARE(d.entwurf().strichende(), ende);
    QCOMPARE(d.Label14->text(), zahlText(ende) + QStringLiteral(" cm"));
    // QRect's right() is inclusive, so the line's last pixel + 1 is the line end.
    QCOMPARE(d.waagrecht[1]->geometry().right() + 1, twipsZuPixel(d.entwurf().linienende()));
    // Markers beyond the shorter line are gone.
    QVERIFY(d.entwurf().position(d.entwurf().anzahl() - 1) <= ende);
    abgeglichen(d);

    // The second heading row shows its separator line and lifts the vertical lines and markers
    // from 1150 to 780 twips.
    d.Check1->setChecked(true);
    QVERIFY(!d.waagrecht[0]->isHidden());
    QCOMPARE(d.senkrecht[0]->y(), twipsZuPixel(780));
    QCOMPARE(d.Image3[1]->y(), twipsZuPixel(780));
    abgeglichen(d);
    d.Check1->setChecked(false);
    QVERIFY(d.waagrecht[0]->isHidden());
    QCOMPARE(d.senkrecht[1]->y(), twipsZuPixel(1150));

    d.DEL->click();
    QCOMPARE(d.entwurf().anzahl(), 1);
    // Deleting all also restores the spinner and the full line to the ruler end.
    QCOMPARE(d.UpDown2->value(), maximum);
    QCOMPARE(d.waagrecht[1]->geometry().right() + 1, twipsZuPixel(6500));
    abgeglichen(d);

    d.UpDown1->setValue(3);
    QCOMPARE(d.Label17->text(), QStringLiteral("3"));
    d.UpDown1->setValue(11);
    // A request for 11 copies ends at 10.
    QCOMPARE(d.Label17->text(), QStringLiteral("10"));
}

void TstLeLiDruck::ohnePlatz()
{
    // The column start lands 1 cm before the printable width, which leaves less than a whole
    // centimetre.
    einstellungen.drucker.Links = Printer().ScaleWidth() - 7;
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(!d.hinweis->isHidden());
    QVERIFY(!d.UpDown2->isEnabled());
    // Clicks every 7 px across the sample row, and none may set a marker.
    for (int x = 0; x < d.width(); x += 7) {
        QTest::mouseMove(&d, QPoint(x, twipsZuPixel(musterzeile)));
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(x, twipsZuPixel(musterzeile)));
    }
    QCOMPARE(d.entwurf().anzahl(), 1);
    d.STDLIST->click();
    QCOMPARE(d.entwurf().anzahl(), 1);
    QVERIFY(d.text1[0]->isHidden());
}

void TstLeLiDruck::drucken()
{
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // Columns 7-10, 10-14 and 14 to the line end, headed in each alignment,
    // a second heading row, two copies.
    d.Check1->setChecked(true);
    d.strichhin(QStringLiteral("10,0"));
    d.strichhin(QStringLiteral("14,0"));
    d.ueberan();
    const QStringList koepfe{"Links", "Rechts", "Mitte"};
    for (int i = 0; i < 3; ++i) {
        d.text1[i]->setText(koepfe[i]);
        d.text1[i]->setFocus();
        d.Ausrichtung[size_t(i)]->trigger();
    }
    d.Text2[0]->setText(QStringLiteral("Oben"));
    d.UpDown1->setValue(2);
    // No preview, so Ok prints at once through the dialog into the PDF.
    d.Ok->click();
    QCOMPARE(dialog.aufrufe, 1);
    // A direct printer run with an empty Tag leaves the designer open.
    QVERIFY(!d.isHidden());

    Druckerziel &p = Printer();
    const double L = 1, O = 0.5, H = p.ScaleHeight(), strichende = d.entwurf().strichende();
    // The row height is 1,4 text heights; with the recording target's 0,5 cm lines this is 0,7.
    const double h = p.TextHeight(QStringLiteral("M")) * 1.4;
    // Texts centred in a row lie this far below its top.
    const double mitte = (h - p.TextHeight(QStringLiteral("Mg")) * 1.1) / 2;
    // The first page holds the rows until one's bottom passes 1,5 cm above the bottom edge.
    const int erste = int(std::floor((H - 1.5 - O - 2.3) / h));
    // Between 1 and 44, so 45 pupils take two pages per copy and two copies take four.
    QVERIFY(erste > 1 && erste < 44);
    QCOMPARE(pdfseiten(dialog.datei).size(), 4);

    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    const QList<Strich> linien = striche(dialog.datei);
    QVERIFY(!linien.isEmpty());
    // A word not found comes back with only page and text set.
    auto finden = [&w](int seite, const QString &text) {
        for (const Pdfwort &x : w)
            if (x.seite == seite && x.text == text)
                return x;
        return Pdfwort{seite, text};
    };
    // A number is centred in the 0,8 cm number column that starts at L + 0,5.
    auto nummer = [&](int n) { return L + 0.5 + (0.8 - p.TextWidth(QString::number(n))) / 2; };
    for (int seite = 1; seite <= 4; ++seite) {
        QVERIFY_BEI(finden(seite, QStringLiteral("Klassenliste")), L + 0.5, O + 0.3);
        QVERIFY_BEI(finden(seite, QStringLiteral("Klassleiter:")), L + 0.5, O + 0.3 + h);
        QVERIFY_BEI(finden(seite, QStringLiteral("Stand:")),
                    p.ScaleWidth() - 0.5 - p.TextWidth(QStringLiteral("Stand: 05. Mai 2018")), O + 0.3 + h);
        // Left aligned: column start 7 + 0,1.
        QVERIFY_BEI(finden(seite, QStringLiteral("Links")), 7.1, O + 2.3 + mitte);
        // Right aligned: the box ends at 14 - 0,1.
        QVERIFY_BEI(finden(seite, QStringLiteral("Rechts")), 13.9 - p.TextWidth(QStringLiteral("Rechts")), O + 2.3 + mitte);
        // Centred in the box from 14,1 to the line end less 0,1.
        QVERIFY_BEI(finden(seite, QStringLiteral("Mitte")),
                    14.1 + (strichende - 14.2 - p.TextWidth(QStringLiteral("Mitte"))) / 2, O + 2.3 + mitte);
        // The second-row text of column 7-10 is centred in its 2,8 cm box, one row above the first
        // heading row.
        QVERIFY_BEI(finden(seite, QStringLiteral("Oben")), 7.1 + (2.8 - p.TextWidth(QStringLiteral("Oben"))) / 2,
                    O + 2.3 - h + mitte);
        // Each copy counts from 1; the second page of a copy goes on.
        const int von = seite % 2 ? 1 : erste + 1;
        const int bis = seite % 2 ? erste : 45;
        QVERIFY_BEI(finden(seite, QString::number(von)), nummer(von), O + 2.3 + h + mitte);
        // The +1 is the heading row between the header and row von.
        QVERIFY_BEI(finden(seite, QString::number(bis)), nummer(bis), O + 2.3 + (bis - von + 1) * h + mitte);
        QVERIFY_BEI(finden(seite, QStringLiteral("Kind%1").arg(bis, 2, 10, QChar(u'0'))), L + 1.5,
                    O + 2.3 + (bis - von + 1) * h + mitte);
        // The next number is not on this page; for page 2 and page 4 there is no pupil 46.
        QCOMPARE(finden(seite, QString::number(bis + 1)).x, -1.0);

        // The bottom line under the last row, the vertical lines from the
        // upper heading row down to it.
        const double unten = O + 2.3 + (bis - von + 2) * h;
        double tiefste = 0;
        QList<double> senkrechte;
        for (const Strich &s : linien)
            if (s.seite == seite) {
                // A stroke counts as horizontal when its ends differ in y by less than 0,01 cm.
                if (std::abs(s.y1 - s.y2) < 0.01) {
                    tiefste = std::max(tiefste, s.y1);
                    if (std::abs(s.y1 - unten) < toleranz) {
                        QVERIFY(std::abs(s.x1 - (L + 0.5)) < toleranz);
                        QVERIFY(std::abs(s.x2 - strichende) < toleranz);
                    }
                } else {
                    // Every vertical runs from the top of the second heading row down to the
                    // bottom line.
                    QVERIFY(std::abs(s.y1 - (O + 2.3 - h)) < toleranz);
                    QVERIFY(std::abs(s.y2 - unten) < toleranz);
                    senkrechte << s.x1;
                }
            }
        QVERIFY2(std::abs(tiefste - unten) < toleranz, qPrintable(QStringLiteral("%1 %2").arg(tiefste).arg(unten)));
        // Number column, column start and the markers at 10 and 14; the line end has no marker, so
        // it has no vertical.
        QCOMPARE(senkrechte.size(), 4);
        const QList<double> soll{L + 1.3, 7, 10, 14};
        for (int i = 0; i < 4; ++i)
            QVERIFY(std::abs(senkrechte[i] - soll[i]) < toleranz);
    }
}

void TstLeLiDruck::vorschau_data()
{
    QTest::addColumn<int>("knopf"); // 0 Drucken, 1 Abbruch
    QTest::addColumn<bool>("dialogOk");
    QTest::addColumn<int>("dialoge");
    QTest::addColumn<bool>("gedruckt");
    QTest::newRow("Drucken") << 0 << true << 1 << true;
    QTest::newRow("Drucken, Dialog abgebrochen") << 0 << false << 1 << false;
    QTest::newRow("Abbruch") << 1 << true << 0 << false;
}

void TstLeLiDruck::vorschau()
{
    QFETCH(int, knopf);
    QFETCH(bool, dialogOk);
    QFETCH(int, dialoge);
    QFETCH(bool, gedruckt);
    einstellungen.Druckvorschau = 1;
    dialog.ok = dialogOk;
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.UpDown1->setValue(2);
    int seiten = 0;
    QString seitennummer;
    // The preview opens inside Ok's click. The callback records its page count and shown page,
    // then presses a button.
    sobaldOffen<Druckvorschau>([&](Druckvorschau *v) {
        seiten = v->Seite.Count();
        seitennummer = v->text1->text();
        (knopf == 0 ? v->Drucken : v->Abbruch)->click();
    });
    d.Ok->click();
    // Two copies of two pages each.
    QCOMPARE(seiten, 4);
    QCOMPARE(seitennummer, QStringLiteral("1"));
    // "Drucken" reaches the print dialog once; "Abbruch" never does.
    QCOMPARE(dialog.aufrufe, dialoge);
    QCOMPARE(QFile::exists(dialog.datei), gedruckt);
    // After "Drucken" and the printed run the designer closes; otherwise it stays.
    QCOMPARE(d.isHidden(), gedruckt);
    if (gedruckt) {
        QCOMPARE(pdfseiten(dialog.datei).size(), 4);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    // "Drucken" sets the Tag to "P" even when the dialog is then cancelled.
    QCOMPARE(haupt->Tag, knopf == 0 ? QStringLiteral("P") : QString());
}

void TstLeLiDruck::druckerfehler()
{
    // The folder does not exist, so the PDF cannot be written.
    dialog.datei = ordner.filePath(QStringLiteral("fehlt/kein.pdf"));
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    meldungstest::starten({1});
    d.Ok->click();
    const QList<Meldung> meldungen = meldungstest::protokoll();
    QCOMPARE(meldungen.size(), 1);
    QVERIFY(meldungen.first().text.contains(QStringLiteral("kann nicht drucken")));
    // After the failure the printer is no longer printing.
    QVERIFY(!Printer().druckt());
    QVERIFY(!d.isHidden());
}

void TstLeLiDruck::dienst()
{
    druckanmelden();
    // Registering sets the designer service.
    QVERIFY(dienste().LeLiDruck);
    QString titel;
    QWidget *besitzer = nullptr;
    // The service opens the designer modally. The callback checks its title and parent and closes
    // it.
    sobaldOffen<LeLiDruck>([&](LeLiDruck *d) {
        titel = d->windowTitle();
        besitzer = d->parentWidget();
        d->Abbruch->click();
    });
    dienste().LeLiDruck();
    QCOMPARE(titel, QStringLiteral("Leerlistendruck für Klasse 7a (Mathematik) (M)"));
    QCOMPARE(besitzer, haupt.get());
    // Cleared so no later test finds the service set.
    dienste().LeLiDruck = nullptr;
}

void TstLeLiDruck::schriftpasst_data()
{
    schriftzeilen({0, 11, 13});
}

void TstLeLiDruck::schriftpasst()
{
    // Every caption whole and nothing on anything else, with a designed
    // second heading row; the lines and markers lie over the sample on
    // purpose. The ruler keeps its place.
    QFETCH(int, punkte);
    // Holds the application font at this size while the object lives.
    const Anwendungsschrift schrift(punkte);
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.Check1->setChecked(true);
    d.strichhin(QStringLiteral("12,0"));
    d.ueberan();
    // At every font size the marker keeps its ruler place.
    QCOMPARE(d.Image3[1]->x(), twipsZuPixel(d.entwurf().Image3.at(1).Left));
    // The markers and lines lie on the sample on purpose, so the layout check skips them.
    QList<const QWidget *> ueberlagert{d.Image3.cbegin(), d.Image3.cend()};
    for (const QFrame *f : d.waagrecht)
        ueberlagert << f;
    for (const QFrame *f : d.senkrecht)
        ueberlagert << f;
    bildablegen(&d, QStringLiteral("lelidruck"));
    const QStringList fehler = layoutfehler(&d, ueberlagert);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
}

void TstLeLiDruck::kopfzeileGeteilt_data()
{
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<float>("groesse");
    QTest::newRow("DejaVu Sans 11") << "DejaVu Sans" << 11.0f;
    QTest::newRow("Arial 10") << "Arial" << 10.0f;
}

// A course's header line, with a long teacher's name, shares its line with
// the date: in a wide face it is set smaller and ends before the date. Every
// word prints, and none on another.
void TstLeLiDruck::kopfzeileGeteilt()
{
    QFETCH(QString, schrift);
    QFETCH(float, groesse);
    nbuebergabe.kurs = true;
    nbuebergabe.kursart = QStringLiteral("Kurs");
    nbuebergabe.abschnitt = 4;
    // A long name makes the course header compete with the date for the line.
    einstellungen.Name = QStringLiteral("OStRin Dr. Maximiliane Oberhuber-Schmid");
    einstellungen.drucker.Font = schrift;
    einstellungen.drucker.Size = groesse;
    Printer().setFontName(schrift);
    Printer().setFontSize(groesse);
    uhrsetzen([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); });
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.Ok->click();
    QCOMPARE(dialog.aufrufe, 1);

    const QList<Pdfwort> w = pdfwoerter(dialog.datei);
    QStringList uebrig = pdfseitentext(w, 1);
    QStringList fehlt;
    const QString kopf = QStringLiteral("Kursleiter: ") + einstellungen.Name
                         + QStringLiteral("   Ausb.-Abschnitt: Q11/1 Stand: 15. Dezember 2026");
    // Each word is removed once, so a repeated word must print as often as it occurs.
    for (const QString &wort : kopf.split(u' ', Qt::SkipEmptyParts))
        if (!uebrig.removeOne(wort))
            fehlt << wort;
    QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(u' ') + QStringLiteral(" | ") + pdfseitentext(w, 1).join(u' ')));
    const QStringList uebereinander = pdfueberdeckungen(w);
    QVERIFY2(uebereinander.isEmpty(), qPrintable(uebereinander.join(u'\n')));
}

void TstLeLiDruck::kopfStandardschrift_data()
{
    QTest::addColumn<bool>("kurs");
    QTest::addColumn<QString>("pruefsumme");
    QTest::newRow("Kurs") << true << "e7325cfbbcc34254";
    QTest::newRow("Klasse") << false << "3907dc4583ce8a9f";
}

// At the default printer font (Arial 10, here its metric twin Nimbus Sans)
// the list's first page is the picture it was before the header line learned
// to give way to the date: the fingerprint of its drawing was taken then.
void TstLeLiDruck::kopfStandardschrift()
{
    QFETCH(bool, kurs);
    QFETCH(QString, pruefsumme);
    if (!QFontInfo(QFont(QStringLiteral("Arial"))).family().startsWith(u"Nimbus Sans"))
        QSKIP("Arial is not Nimbus Sans here: the fingerprints were taken with that face");
    Notenbuchdaten nb = klassenbuch(3);
    nb.kurs = kurs;
    nb.abschnitt = 4;
    einstellungen.Name = QStringLiteral("StR Huber");
    // Records the drawing commands; the checksum is taken over them.
    Aufzeichnungsziel seite;
    seite.setScaleMode(7);
    seite.setFontName(QStringLiteral("Arial"));
    seite.setFontSize(10);
    Leerlistenentwurf entwurf;
    entwurf.laden(einstellungen.drucker.Links, seite.ScaleWidth());
    // Every page goes to the same target; three pupils fill only one page.
    leerlistezeichnen(seite, [&seite]() -> Druckziel & { return seite; }, entwurf, nb, einstellungen,
                      QDate(2026, 12, 15));
    if (seitenpruefsumme(seite) != pruefsumme)
        qInfo().noquote() << seitenbefehle(seite).join(u'\n');
    QCOMPARE(seitenpruefsumme(seite), pruefsumme);
}

void TstLeLiDruck::bildschirmfotos()
{
    const QString ziel = qEnvironmentVariable("KESTRO_BILDER");
    if (ziel.isEmpty())
        QSKIP("KESTRO_BILDER not set");
    // An optional extra wait in seconds for watching the window; unset gives 0.
    const int warten = qEnvironmentVariableIntValue("KESTRO_ANSICHT_SEKUNDEN") * 1000;
    nbuebergabe = klassenbuch(45);
    LeLiDruck d(haupt.get());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.Check1->setChecked(true);
    for (const char *p : {"10,0", "13,5", "16,0"})
        d.strichhin(QString::fromLatin1(p));
    d.ueberan();
    const QStringList oben{"Datum", "Thema", "Note", ""};
    const QStringList unten{"", "Test", "", "Bem."};
    for (int i = 0; i < 4; ++i) {
        d.text1[i]->setText(oben[i]);
        d.Text2[i]->setText(unten[i]);
    }
    // The pointer over the ruler makes the position display show a value in the picture.
    QTest::mouseMove(&d, punkt(d, 14.2));
    QTest::qWait(200 + warten);
    QVERIFY(d.grab().save(ziel + QStringLiteral("/lelidruck.png")));

    einstellungen.Druckvorschau = 1;
    sobaldOffen<Druckvorschau>([&](Druckvorschau *v) {
        v->resize(900, 1000);
        QTest::qWait(200 + warten);
        v->grab().save(ziel + QStringLiteral("/lelidruck_vorschau.png"));
        // Cancelling after the picture keeps the run from printing.
        v->Abbruch->click();
    });
    d.Ok->click();
}

QTEST_MAIN(TstLeLiDruck)
#include "tst_lelidruck.moc"
