// Chart and table drawing: the arrow's outline, the bar's faces and colours,
// the axis heads, the ruled table's column widths, and the palette.
#include "core/twips.h"
#include "printing/diagramme.h"
#include "tests/hilfen/druckhilfe.h"

#include <QtTest>

namespace {

// A target in twips that keeps its operations.
struct Twipsziel : Aufzeichnungsziel {
    Twipsziel() : Aufzeichnungsziel(QSizeF(9000, 5000)) {}
    QList<Zeichenbefehl> linien(Zeichenbefehl::Art art = Zeichenbefehl::Linie) const
    {
        QList<Zeichenbefehl> l;
        for (const Zeichenbefehl &b : befehle())
            if (b.art == art)
                l << b;
        return l;
    }
};

QRectF huelle(const QList<Zeichenbefehl> &linien)
{
    QRectF r;
    for (const Zeichenbefehl &b : linien)
        r = r.united(QRectF(b.a, b.b).normalized().adjusted(0, 0, 1e-9, 1e-9));
    return r;
}

class Gitter : public Tabellengitter {
public:
    int Rows() const override { return 2; }
    int Cols() const override { return int(breiten.size()); }
    double ColWidth(int k) const override { return breiten.at(k); }
    double Width() const override { return 4815; }
    QString TextMatrix(int r, int k) const override { return QStringLiteral("Z%1S%2").arg(r).arg(k); }
    int ColAlignmentFixed(int k) const override { return k == 1 ? 4 : 0; }
    QList<double> breiten = {1500, 700, 1500, 700};
};

} // namespace

class TstDiagramme : public QObject {
    Q_OBJECT
private slots:
    void pfeil_data();
    void pfeil();
    void pfeilMitRand();
    void balken_data();
    void balken();
    void balkenOhneHoehe();
    void achsenpfeil_data();
    void achsenpfeil();
    void gittertabelle();
    void palette();
};

void TstDiagramme::pfeil_data()
{
    QTest::addColumn<float>("winkel");
    QTest::addColumn<QRectF>("umriss");
    QTest::addColumn<QPointF>("spitze");
    // Tail at (100, 120), 200 long, shaft 50 wide: head 150 wide, 75 long.
    QTest::newRow("rechts") << 0.0f << QRectF(100, 45, 200, 150) << QPointF(300, 120);
    QTest::newRow("unten") << 270.0f << QRectF(25, 120, 150, 200) << QPointF(100, 320);
    QTest::newRow("oben") << 90.0f << QRectF(25, -80, 150, 200) << QPointF(100, -80);
}

void TstDiagramme::pfeil()
{
    QFETCH(float, winkel);
    QFETCH(QRectF, umriss);
    QFETCH(QPointF, spitze);
    Twipsziel ziel;
    ziel.setScaleMode(1);
    ziel.ForeColor = Qt::blue;
    pfeilzeichnen(ziel, 100, 120, 200, 50, winkel, Qt::red);
    const QList<Zeichenbefehl> l = ziel.linien();
    QCOMPARE(l.size(), 2 * 26 + 2 * 51);
    const QRectF r = huelle(l);
    QVERIFY2(std::abs(r.left() - umriss.left()) < 0.01 && std::abs(r.top() - umriss.top()) < 0.01
                 && std::abs(r.width() - umriss.width()) < 0.01 && std::abs(r.height() - umriss.height()) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())));
    // The middle line of the shaft runs from the tail to the tip.
    QVERIFY(std::abs(l.first().b.x() - spitze.x()) < 0.01 && std::abs(l.first().b.y() - spitze.y()) < 0.01);
    for (const Zeichenbefehl &b : l)
        QCOMPARE(b.farbe, QColor(Qt::red));
    QCOMPARE(ziel.ForeColor, QColor(Qt::blue));
}

void TstDiagramme::pfeilMitRand()
{
    Twipsziel ziel;
    pfeilzeichnen(ziel, 100, 120, 200, 50, 0, Qt::black, 2);
    const QList<Zeichenbefehl> l = ziel.linien();
    QCOMPARE(l.size(), 3 * 154);
    auto bei = [](QPointF p, QPointF q) { return std::abs(p.x() - q.x()) < 1e-4 && std::abs(p.y() - q.y()) < 1e-4; };
    QVERIFY(bei(l.at(0).a, QPointF(102.4, 122.4))); // shadow, down and right
    QVERIFY(bei(l.at(154).a, QPointF(98, 118)));    // highlight, up and left
    QVERIFY(bei(l.at(308).a, QPointF(100, 120)));   // the arrow on top
    QVERIFY(l.at(0).farbe != l.at(154).farbe);
    QCOMPARE(l.at(308).farbe, QColor(Qt::black));
}

void TstDiagramme::balken_data()
{
    QTest::addColumn<int>("farbe");
    QTest::addColumn<QColor>("vorn");
    QTest::addColumn<QColor>("seite");
    QTest::addColumn<QColor>("rand");
    QTest::newRow("gruen") << 2 << QColor(0, 255, 0) << QColor(0, 128, 0) << QColor(0, 0, 0);
    QTest::newRow("blau weisser Rand") << 1 << QColor(0, 0, 255) << QColor(0, 0, 128) << QColor(255, 255, 255);
    QTest::newRow("10 wie 2") << 10 << QColor(0, 255, 0) << QColor(0, 128, 0) << QColor(0, 0, 0);
    // A negative index stays inside the palette: -3 is taken as 5.
    QTest::newRow("negativ") << -3 << QColor(255, 0, 255) << QColor(128, 0, 128) << QColor(0, 0, 0);
}

void TstDiagramme::balken()
{
    QFETCH(int, farbe);
    QFETCH(QColor, vorn);
    QFETCH(QColor, seite);
    QFETCH(QColor, rand);
    Twipsziel ziel;
    ziel.ForeColor = QColor(1, 2, 3);
    ziel.setFontSize(12);
    ziel.setFontBold(false);
    balkenzeichnen(ziel, 1000, 3000, 1200, 600, 300, 45, farbe, QStringLiteral(" 7 "), false);

    const QList<Zeichenbefehl> flaechen = ziel.linien(Zeichenbefehl::Flaeche);
    QCOMPARE(flaechen.size(), 1);
    QCOMPARE(flaechen.first().farbe, vorn);
    QCOMPARE(QRectF(flaechen.first().a, flaechen.first().b).normalized(), QRectF(1000, 1800, 600, 1200));
    const QList<Zeichenbefehl> linien = ziel.linien();
    const double px = twipsProPixel(logischeDpi());
    const int oben = int(std::nearbyint(300 * std::sin(M_PI / 4) / px));
    // Top lines, then the hatched side, then five outline lines.
    QCOMPARE(linien.size(), 2 * oben + 5);
    for (int i = 0; i < oben; ++i)
        QCOMPARE(linien.at(i).farbe, seite);
    for (int i = 0; i < oben; ++i)
        QCOMPARE(linien.at(oben + i).farbe, i % 2 == 0 ? seite : QColor(0, 0, 0));
    for (int i = 2 * oben; i < linien.size(); ++i)
        QCOMPARE(linien.at(i).farbe, rand);
    const QList<Zeichenbefehl> rahmen = ziel.linien(Zeichenbefehl::Rahmen);
    QCOMPARE(rahmen.size(), 1);
    QCOMPARE(rahmen.first().farbe, rand);
    // The label, trimmed, in the foot of the front face, in the outline colour.
    const QList<Zeichenbefehl> texte = ziel.linien(Zeichenbefehl::Text);
    QCOMPARE(texte.size(), 1);
    QCOMPARE(texte.first().text, QStringLiteral("7"));
    QCOMPARE(texte.first().farbe, rand);
    QVERIFY(texte.first().schrift.bold());
    QCOMPARE(texte.first().schrift.pointSizeF(), 8.0);
    // The target as it was.
    QCOMPARE(ziel.ForeColor, QColor(1, 2, 3));
    QCOMPARE(ziel.FontSize(), 12.0f);
    QVERIFY(!ziel.FontBold());
}

void TstDiagramme::balkenOhneHoehe()
{
    Twipsziel ziel;
    ziel.ForeColor = QColor(9, 9, 9);
    balkenzeichnen(ziel, 1000, 3000, 0, 600, 300, 45, 4, QStringLiteral("x"), true);
    const QList<Zeichenbefehl> linien = ziel.linien();
    const double px = twipsProPixel(logischeDpi());
    const int oben = int(std::nearbyint(300 * std::sin(M_PI / 4) / px));
    QVERIFY(oben > 0);
    // The side lines are 4 units high.
    QCOMPARE(linien.at(oben).b.y() - linien.at(oben).a.y(), -4.0);
    // A label above the bar keeps the target's colour.
    const QList<Zeichenbefehl> texte = ziel.linien(Zeichenbefehl::Text);
    QCOMPARE(texte.size(), 1);
    QCOMPARE(texte.first().farbe, QColor(9, 9, 9));
    QVERIFY(texte.first().a.y() < 3000 - 300 * std::sin(M_PI / 4));
}

void TstDiagramme::achsenpfeil_data()
{
    QTest::addColumn<QString>("richtung");
    QTest::addColumn<int>("breite");
    QTest::addColumn<QPointF>("spitze");
    QTest::newRow("rechts") << "r" << 1 << QPointF(8960, 3840);
    QTest::newRow("oben") << "o" << 1 << QPointF(600, 40);
    QTest::newRow("sonst nichts") << "R" << 3 << QPointF();
}

void TstDiagramme::achsenpfeil()
{
    QFETCH(QString, richtung);
    QFETCH(int, breite);
    QFETCH(QPointF, spitze);
    Twipsziel ziel;
    const bool rechts = richtung == QStringLiteral("r");
    achsenpfeilzeichnen(ziel, rechts ? 8760 : 600, rechts ? 3840 : 240, richtung);
    QCOMPARE(int(ziel.DrawWidth), breite);
    const QList<Zeichenbefehl> l = ziel.linien();
    if (spitze.isNull()) {
        QVERIFY(l.isEmpty());
        return;
    }
    QCOMPARE(l.at(0).stiftbreite, 3 * 15.0); // the stub at line width 3
    QCOMPARE(l.at(1).a, spitze);
    QCOMPARE(l.at(1).stiftbreite, 15.0);
    QVERIFY(l.size() > 5 + 2);
}

void TstDiagramme::gittertabelle()
{
    Festziel ziel(21);
    Gitter gitter;
    gittertabellezeichnen(ziel, gitter, 2, 5);
    // Row pitch 1.5 x 0.5 cm; columns scaled to 17 cm / 4815 twips.
    QStringList senkrecht, waagrecht;
    for (const QString &l : ziel.linien()) {
        const QStringList t = l.split(u'-');
        (t[0].section(u'|', 0, 0) == t[1].section(u'|', 0, 0) ? senkrecht : waagrecht) << l;
    }
    QCOMPARE(senkrecht, (QStringList{"2.000|5.000-2.000|6.500", "7.296|5.000-7.296|6.500", "9.767|5.000-9.767|6.500",
                                     "15.063|5.000-15.063|6.500", "17.535|5.000-17.535|6.500"}));
    QCOMPARE(waagrecht, (QStringList{"2.000|5.000-17.535|5.000", "2.000|5.750-17.535|5.750",
                                     "2.000|6.500-17.535|6.500"}));
    // Each cell in its box with the column's fixed alignment, data rows too.
    QVERIFY(ziel.texte().contains(QStringLiteral("Z0S0|2.000|5.000")));
    QVERIFY(ziel.texte().contains(QStringLiteral("Z1S1|8.132|5.850")));

    // A hidden column prints nothing (its width 0 must not reach the edge).
    Festziel zweites(21);
    gitter.breiten = {1500, 0, 1500, 700};
    gittertabellezeichnen(zweites, gitter, 2, 5);
    for (const QString &t : zweites.texte())
        QVERIFY2(!t.startsWith(QStringLiteral("Z0S1")) && !t.startsWith(QStringLiteral("Z1S1")), qPrintable(t));
    QCOMPARE(zweites.texte().size(), 6);
}

void TstDiagramme::palette()
{
    QCOMPARE(palettenfarbe(0), QColor(0, 0, 0));
    QCOMPARE(palettenfarbe(6), QColor(128, 128, 0));
    QCOMPARE(palettenfarbe(7), QColor(192, 192, 192));
    QCOMPARE(palettenfarbe(8), QColor(128, 128, 128));
    QCOMPARE(palettenfarbe(15), QColor(255, 255, 255));
    QCOMPARE(palettenfarbe(-1), QColor(255, 255, 255));
    QCOMPARE(palettenfarbe(-16), QColor(0, 0, 0));
}

QTEST_MAIN(TstDiagramme)
#include "tst_diagramme.moc"
