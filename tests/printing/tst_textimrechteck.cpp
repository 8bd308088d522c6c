// Text in a rectangle on a target with fixed metrics: placements, wrapping
// modes, trimming, "..." for a too tall line, the returned line count; on a
// target whose metrics follow the font size, a line too wide for its box set
// smaller instead of cut.
#include "printing/textimrechteck.h"
#include "tests/hilfen/druckhilfe.h"

#include <QtTest>

class TstTextimrechteck : public QObject {
    Q_OBJECT
private slots:
    void ausgabe_data();
    void ausgabe();
    void umrissUndPosition();
    void zahlenAlsText();
    void kleinerStattGekuerzt_data();
    void kleinerStattGekuerzt();
};

namespace {

// Text metrics that follow the font: a character 0,02 cm wide and a line
// 0,05 cm high per point (at 10 points as Festziel's).
class Schriftziel : public Festziel {
protected:
    QSizeF textmass(const QString &zeile, const QFont &schrift) const override
    {
        const double p = schrift.pointSizeF();
        return QSizeF(zeile.size() * 0.02 * p * twipsJeCm, 0.05 * p * twipsJeCm);
    }
};

} // namespace

// Columns: the rectangle (x, breite, x2, y, hoehe, y2), the code, the wrap
// mode (-99 = none given), the trim mode (-99 = none given), what prints, and
// the wrap argument afterwards (7 = untouched).
void TstTextimrechteck::ausgabe_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<float>>("rechteck");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("umbruch");
    QTest::addColumn<int>("trimmen");
    QTest::addColumn<QStringList>("erwartet");
    QTest::addColumn<int>("zeilen");

    const QList<float> r = {1, 5, 0, 1, 3, 0}; // 5 wide, 3 high at (1, 1)
    const int ohne = -99;
    // Pitch: 1.1 x 0.5 = 0.55 cm.
    QTest::newRow("leer") << "" << r << 0 << 7 << ohne << QStringList() << 7;
    QTest::newRow("nur Blanks") << "   " << r << 0 << 7 << ohne << QStringList() << 7;
    QTest::newRow("ohne Umbruch nur erste Zeile") << "AB\r\nCD" << r << 0 << ohne << ohne
                                                  << QStringList{"AB|1.000|1.000"} << 7;
    QTest::newRow("Umbruch 0 alle Zeilen") << "AB\r\nCD" << r << 0 << 0 << ohne
                                           << QStringList{"AB|1.000|1.000", "CD|1.000|1.550"} << 2;
    QTest::newRow("0 links oben") << "ABC" << r << 0 << ohne << ohne << QStringList{"ABC|1.000|1.000"} << 7;
    QTest::newRow("1 links Mitte") << "ABC" << r << 1 << ohne << ohne << QStringList{"ABC|1.000|2.225"} << 7;
    QTest::newRow("2 links unten") << "ABC" << r << 2 << ohne << ohne << QStringList{"ABC|1.000|3.500"} << 7;
    QTest::newRow("3 Mitte oben") << "ABC" << r << 3 << ohne << ohne << QStringList{"ABC|3.200|1.000"} << 7;
    QTest::newRow("5 Mitte unten") << "ABC" << r << 5 << ohne << ohne << QStringList{"ABC|3.200|3.500"} << 7;
    QTest::newRow("7 rechts Mitte") << "ABC" << r << 7 << ohne << ohne << QStringList{"ABC|5.400|2.225"} << 7;
    QTest::newRow("8 rechts unten") << "AB" << r << 8 << ohne << ohne << QStringList{"AB|5.600|3.500"} << 7;
    // Block of two pitches centred in three: the first line half a pitch down.
    QTest::newRow("4 Block zentriert") << "AB\r\nCDEF" << QList<float>{1, 5, 0, 1, 1.65f, 0} << 4 << 0 << ohne
                                       << QStringList{"AB|3.300|1.275", "CDEF|3.100|1.825"} << 2;
    QTest::newRow("2 unten zwei Zeilen") << "AB\r\nCD" << r << 2 << 0 << ohne
                                         << QStringList{"AB|1.000|2.950", "CD|1.000|3.500"} << 2;
    QTest::newRow("aufwaerts") << "AB\r\nCD" << r << 0 << -1 << ohne
                               << QStringList{"AB|1.000|1.000", "CD|1.000|0.450"} << 2;
    QTest::newRow("Breite 0 bis zum Rand") << "AB" << QList<float>{2, 0, 0, 1, 3, 0} << 6 << ohne << ohne
                                           << QStringList{"AB|19.600|1.000"} << 7;
    QTest::newRow("Breite 0 bis x2") << "AB" << QList<float>{2, 0, 8, 1, 3, 0} << 6 << ohne << ohne
                                     << QStringList{"AB|7.600|1.000"} << 7;
    QTest::newRow("negative Breite wie 0") << "AB" << QList<float>{2, -3, 0, 1, 3, 0} << 6 << ohne << ohne
                                           << QStringList{"AB|19.600|1.000"} << 7;
    QTest::newRow("Hoehe 0 bis zum unteren Rand") << "AB" << QList<float>{1, 5, 0, 1, 0, 0} << 2 << ohne << ohne
                                                  << QStringList{"AB|1.000|27.500"} << 7;
    QTest::newRow("gekuerzt ohne Umbruch") << "ABCDEF" << QList<float>{1, 0.5f, 0, 1, 3, 0} << 0 << ohne << ohne
                                           << QStringList{"AB|1.000|1.000"} << 7;
    QTest::newRow("schmaler als ein Zeichen ohne Umbruch") << "ABC" << QList<float>{1, 0.1f, 0, 1, 3, 0} << 0
                                                           << ohne << ohne << QStringList() << 7;
    QTest::newRow("x2 links von x ohne Umbruch") << "ABC" << QList<float>{5, 0, 3, 1, 3, 0} << 0 << ohne << ohne
                                                 << QStringList() << 7;
    // "AB " fits (0.6 cm), the third character of the second word does not.
    QTest::newRow("Modus 2 am Blank") << "AB CDE" << QList<float>{1, 1.05f, 0, 1, 3, 0} << 0 << 2 << ohne
                                      << QStringList{"AB|1.000|1.000", "CDE|1.000|1.550"} << 2;
    QTest::newRow("Modus 1 im Wort") << "AB CDE" << QList<float>{1, 1.05f, 0, 1, 3, 0} << 0 << 1 << ohne
                                     << QStringList{"AB CD|1.000|1.000", "E|1.000|1.550"} << 2;
    QTest::newRow("Modus 1 mehrfach") << "ABCDEFGHIJ" << QList<float>{1, 0.65f, 0, 1, 3, 0} << 0 << 1 << ohne
                                      << QStringList{"ABC|1.000|1.000", "DEF|1.000|1.550", "GHI|1.000|2.100",
                                                     "J|1.000|2.650"}
                                      << 4;
    QTest::newRow("Modus -2 aufwaerts") << "AB CDE" << QList<float>{1, 1.05f, 0, 5, 3, 0} << 0 << -2 << ohne
                                        << QStringList{"AB|1.000|5.000", "CDE|1.000|4.450"} << 2;
    // Narrower than one character: one character per line, and the routine ends.
    QTest::newRow("Modus 1 schmaler als ein Zeichen") << "ABC" << QList<float>{1, 0.1f, 0, 1, 3, 0} << 0 << 1 << ohne
                                                      << QStringList{"A|1.000|1.000", "B|1.000|1.550",
                                                                     "C|1.000|2.100"}
                                                      << 3;
    QTest::newRow("Modus 2 schmaler als ein Zeichen") << "AB CD" << QList<float>{1, 0.1f, 0, 1, 3, 0} << 0 << 2 << ohne
                                                      << QStringList{"A|1.000|1.000", "B|1.000|1.550",
                                                                     "C|1.000|2.100", "D|1.000|2.650"}
                                                      << 4;
    QTest::newRow("ein Zeichen zu breit") << "A" << QList<float>{1, 0.1f, 0, 1, 3, 0} << 0 << 1 << ohne
                                          << QStringList{"A|1.000|1.000"} << 1;
    QTest::newRow("andere Umbruchwerte unveraendert") << "ABCDEFGH" << QList<float>{1, 0.5f, 0, 1, 3, 0} << 0 << 5
                                                      << ohne << QStringList{"ABCDEFGH|1.000|1.000"} << 1;
    // The replaced text's measures place the "...".
    QTest::newRow("zu hoch wird ...") << "ABCD" << QList<float>{1, 5, 0, 1, 0.4f, 0} << 4 << ohne << ohne
                                      << QStringList{"...|3.100|0.925"} << 7;
    QTest::newRow("trimmen 0 behaelt Blanks") << "AB  " << r << 6 << ohne << 0 << QStringList{"AB  |5.200|1.000"}
                                              << 7;
    QTest::newRow("trimmen 1 rechts") << "  AB  " << r << 6 << ohne << 1 << QStringList{"  AB|5.200|1.000"} << 7;
    QTest::newRow("trimmen 2 links") << "  AB  " << r << 0 << ohne << 2 << QStringList{"AB  |1.000|1.000"} << 7;
    QTest::newRow("ohne trimmen beidseitig") << "  AB  " << r << 6 << ohne << ohne << QStringList{"AB|5.600|1.000"}
                                             << 7;
    QTest::newRow("trimmen 3 druckt nichts") << "AB" << r << 0 << 1 << 3 << QStringList() << 1;
    QTest::newRow("ueber 8 an der Position") << "AB\r\nCD" << r << 9 << 0 << ohne
                                             << QStringList{"AB|0.500|0.700", "CD|0.900|0.700"} << 2;
}

void TstTextimrechteck::ausgabe()
{
    QFETCH(QString, text);
    QFETCH(QList<float>, rechteck);
    QFETCH(int, code);
    QFETCH(int, umbruch);
    QFETCH(int, trimmen);
    QFETCH(QStringList, erwartet);
    QFETCH(int, zeilen);

    Festziel ziel;
    ziel.CurrentX = 0.5f;
    ziel.CurrentY = 0.7f;
    int wert = umbruch == -99 ? 7 : umbruch;
    const std::optional<int> trim = trimmen == -99 ? std::nullopt : std::optional<int>(trimmen);
    textimrechteckausgeben(ziel, text, rechteck[0], rechteck[1], rechteck[2], rechteck[3], rechteck[4], rechteck[5],
                           code, umbruch == -99 ? nullptr : &wert, trim);
    QCOMPARE(ziel.texte(), erwartet);
    QCOMPARE(wert, zeilen);
    QVERIFY(ziel.linien().isEmpty());
}

void TstTextimrechteck::umrissUndPosition()
{
    Festziel ziel;
    ziel.DrawWidth = 2;
    textimrechteckausgeben(ziel, QStringLiteral("AB"), 1, 5, 0, 1, 3, 0, -4);
    QCOMPARE(ziel.texte(), QStringList{"AB|3.300|2.225"});
    QCOMPARE(ziel.linien(), (QStringList{"1.000|1.000-6.000|1.000", "6.000|1.000-6.000|4.000",
                                         "6.000|4.000-1.000|4.000", "1.000|4.000-1.000|1.000"}));
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Linie)
            QCOMPARE(b.stiftbreite, 30.0); // the current line width: 2 screen pixels
    // Back at the top left corner after the outline.
    QCOMPARE(ziel.CurrentX, 1.0f);
    QCOMPARE(ziel.CurrentY, 1.0f);

    // Without outline the position is where the last line ended.
    Festziel ohne;
    textimrechteckausgeben(ohne, QStringLiteral("AB"), 1, 5, 0, 1, 3, 0, 0);
    QCOMPARE(Festziel::cm(ohne.CurrentX * twipsJeCm), QStringLiteral("1.400"));
    // An empty text draws no outline either.
    Festziel leer;
    textimrechteckausgeben(leer, QString(), 1, 5, 0, 1, 3, 0, -4);
    QVERIFY(leer.befehle().isEmpty());
}

void TstTextimrechteck::zahlenAlsText()
{
    Festziel ziel;
    textimrechteckausgeben(ziel, 2.5, 1, 5, 0, 1, 3, 0, 0);
    textimrechteckausgeben(ziel, 17, 1, 5, 0, 2, 3, 0, 0);
    QCOMPARE(ziel.texte(), (QStringList{"2,5|1.000|1.000", "17|1.000|2.000"}));
}

// Without wrapping a line too wide for its box is set smaller a point at a
// time until it fits, and placed by its smaller measures; only below 6
// points is it cut. The target's font size is as before afterwards.
void TstTextimrechteck::kleinerStattGekuerzt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("breite");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("umbruch"); // -99: none given
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<double>("groesse");
    // Box (1, 1) of the width, 1 cm high; 10 points to begin with.
    QTest::newRow("passt") << "ABCDE" << 1.0f << 0 << -99 << "ABCDE|1.000|1.000" << 10.0;
    QTest::newRow("kleiner") << "ABCDEF" << 1.0f << 3 << -99 << "ABCDEF|1.020|1.000" << 8.0;
    // The smaller line centred by its own pitch: (1 - 1,1 x 0,4) / 2 below the top.
    QTest::newRow("kleiner mittig") << "ABCDEF" << 1.0f << 4 << -99 << "ABCDEF|1.020|1.280" << 8.0;
    QTest::newRow("kleiner rechts") << "ABCDEF" << 1.0f << 6 << -99 << "ABCDEF|1.040|1.000" << 8.0;
    QTest::newRow("bei 6 Punkten gekuerzt") << "ABCDEFGHIJ" << 1.0f << 0 << -99 << "ABCDEFGH|1.000|1.000" << 6.0;
    QTest::newRow("mit Umbruch 0 unveraendert") << "ABCDEF" << 1.0f << 0 << 0 << "ABCDEF|1.000|1.000" << 10.0;
}

void TstTextimrechteck::kleinerStattGekuerzt()
{
    QFETCH(QString, text);
    QFETCH(float, breite);
    QFETCH(int, code);
    QFETCH(int, umbruch);
    QFETCH(QString, erwartet);
    QFETCH(double, groesse);
    Schriftziel ziel;
    ziel.setFontSize(10);
    int wert = umbruch;
    textimrechteckausgeben(ziel, text, 1, breite, 0, 1, 1, 0, code, umbruch == -99 ? nullptr : &wert);
    QCOMPARE(ziel.texte(), QStringList{erwartet});
    for (const Zeichenbefehl &b : ziel.befehle())
        QCOMPARE(b.schrift.pointSizeF(), groesse);
    QCOMPARE(ziel.FontSize(), 10.0f);
}

QTEST_MAIN(TstTextimrechteck)
#include "tst_textimrechteck.moc"
