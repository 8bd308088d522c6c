// The figures of the grade-book statistics: column means, weighted means,
// the list of written and oral columns, the bars' geometry and colours
// around the thresholds, and the chart drawn on a recording target.
#include "gradebook/spaltenschnitte.h"
#include "printing/aufzeichnungsziel.h"
#include "printing/diagramme.h"
#include "core/twips.h"
#include "tests/hilfen/buchdruckhilfe.h"

#include <QtTest>

namespace {

// A book of one column per entry of spalten ("s2:SA"), the pupils' grades
// given column by column ("+3|3 |3-" for three pupils).
Notenbuchdaten spaltenbuch(const QStringList &spalten, const QStringList &noten)
{
    // The number of pupils is the longest column: "1 |  |2 |  " splits into 4 cells. A shorter
    // column gets "  ", an empty cell, for every pupil it lacks.
    int schueler = 0;
    for (const QString &s : noten)
        schueler = std::max(schueler, int(s.split(u'|').size()));
    QStringList namen, zeilen;
    for (int r = 0; r < schueler; ++r) {
        namen << QStringLiteral("S%1").arg(r);
        QStringList zeile;
        for (const QString &s : noten)
            zeile << s.split(u'|').value(r, QStringLiteral("  "));
        // Each pupil row holds one cell per column joined by '|', the column strings turned into
        // rows.
        zeilen << zeile.join(u'|');
    }
    // Pupils are named S0, S1 and so on in row order.
    return testbuch(namen, spalten, zeilen);
}

} // namespace

class TstSpaltenschnitte : public QObject {
    Q_OBJECT
private slots:
    void spaltenschnitt_data();
    void spaltenschnitt();
    void gewichtet_data();
    void gewichtet();
    void liste();
    void balken_data();
    void balken();
    void diagramm();
    void diagrammtitel_data();
    void diagrammtitel();
    void diagrammOhneSpalten();
};

// Worked means: "2 |2 |3 " is 7/3 = 2.333 → "2,33"; one 1 and seven 2s are 15/8 = 1.875 → "1,88",
// a half rounded up. Tendency signs and cells without a digit drop out ("+ |4 " → "4,00"), and a
// column with no grade gives "-".
void TstSpaltenschnitte::spaltenschnitt_data()
{
    QTest::addColumn<QString>("noten");
    QTest::addColumn<QString>("schnitt");
    QTest::newRow("Tendenzen zählen nicht") << "+3|3 |3-" << "3,00";
    QTest::newRow("leere Zellen zählen nicht") << "1 |  |2 |  " << "1,50";
    QTest::newRow("Drittel") << "2 |2 |3 " << "2,33";
    QTest::newRow("Hälfte rundet auf") << "1 |2 |2 |2 |2 |2 |2 |2 " << "1,88";
    QTest::newRow("Punkte") << "12|13" << "12,50";
    QTest::newRow("null Punkte") << "0 |0 " << "0,00";
    QTest::newRow("ohne Ziffer") << "+ |4 " << "4,00";
    QTest::newRow("keine Note") << "  |  " << "-";
}

void TstSpaltenschnitte::spaltenschnitt()
{
    QFETCH(QString, noten);
    QFETCH(QString, schnitt);
    // A second column holding only "6 " for the first pupil shows that the list keeps one entry
    // per column in book order, and that the empty cells padded into it do not count.
    const Notenbuchdaten nb = spaltenbuch({QStringLiteral("s1:A"), QStringLiteral("m1:B")},
                                          {noten, QStringLiteral("6 ")});
    QCOMPARE(spaltenschnitte(nb), (QStringList{schnitt, QStringLiteral("6,00")}));
}

// The digit after s or m works as the column's weight. "mehrere Spalten": s = (2,50·1 + 3,10·3)/4
// = 2,95, m = (1,00·1 + 2,25·2)/3 = 1,83, and g over all four columns = 17,3/7 = 2,47. A column at
// "-" drops out, and with no columns every mean is "-".
void TstSpaltenschnitte::gewichtet_data()
{
    QTest::addColumn<QStringList>("spalten");
    QTest::addColumn<QStringList>("schnitte");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("g");
    QTest::newRow("schriftlich doppelt") << QStringList{"s2:A", "m1:B"} << QStringList{"2,00", "4,00"} << "2,00"
                                         << "4,00" << "2,67";
    QTest::newRow("mehrere Spalten") << QStringList{"s1:A", "s3:B", "m1:C", "m2:D"}
                                     << QStringList{"2,50", "3,10", "1,00", "2,25"} << "2,95" << "1,83" << "2,47";
    QTest::newRow("Spalte ohne Noten") << QStringList{"s2:A", "s6:B", "m1:C"} << QStringList{"2,00", "-", "-"}
                                       << "2,00" << "-" << "2,00";
    QTest::newRow("keine Spalten") << QStringList{} << QStringList{} << "-" << "-" << "-";
}

void TstSpaltenschnitte::gewichtet()
{
    QFETCH(QStringList, spalten);
    QFETCH(QStringList, schnitte);
    QFETCH(QString, s);
    QFETCH(QString, m);
    QFETCH(QString, g);
    Notenbuchdaten nb = testbuch({}, spalten);
    // Neither the calculation mode nor a course changes them.
    nb.aufbau.berechnung = 0;
    QCOMPARE(schnittberechnen(nb, schnitte, QStringLiteral("s")), s);
    QCOMPARE(schnittberechnen(nb, schnitte, QStringLiteral("m")), m);
    QCOMPARE(schnittberechnen(nb, schnitte, QStringLiteral("g")), g);
    nb.kurs = true;
    QCOMPARE(schnittberechnen(nb, schnitte, QStringLiteral("g")), g);
    // A kind other than s, m or g gives an empty string, not "-".
    QCOMPARE(schnittberechnen(nb, schnitte, QStringLiteral("x")), QString());
}

// 3 written and 8 oral columns, mixed: eight rows, each half in book order,
// the written half empty from row 4 on.
void TstSpaltenschnitte::liste()
{
    // Index i gets mean i % 6 + 1, so M1 = 1, S1 = 2, M2 = 3, S2 = 5, M4 = 6 and S3 = 3. Index 3,
    // M3, is set to "-" and shows up as "-" in row 2. There are eight rows, as many as there are
    // oral columns, the larger group.
    const QStringList spalten = {"m1:M1", "s1:S1", "m1:M2", "m1:M3", "s2:S2", "m1:M4",
                                 "m1:M5", "m1:M6", "s1:S3", "m1:M7", "m1:M8"};
    QStringList schnitte;
    for (int i = 0; i < spalten.size(); ++i)
        schnitte << QStringLiteral("%1,00").arg(i % 6 + 1);
    schnitte[3] = QStringLiteral("-");
    const std::vector<Schnittlistenzeile> l = schnittliste(testbuch({}, spalten), schnitte);
    QCOMPARE(int(l.size()), 8);
    QCOMPARE(l[0], (Schnittlistenzeile{"S1", "2,00", "M1", "1,00"}));
    QCOMPARE(l[1], (Schnittlistenzeile{"S2", "5,00", "M2", "3,00"}));
    QCOMPARE(l[2], (Schnittlistenzeile{"S3", "3,00", "M3", "-"}));
    QCOMPARE(l[3], (Schnittlistenzeile{"", "", "M4", "6,00"}));
    for (size_t r = 3; r < 8; ++r)
        QVERIFY(l[r].schrSpalte.isEmpty() && l[r].schrSchnitt.isEmpty() && !l[r].muendSpalte.isEmpty());
    QCOMPARE(l[7].muendSpalte, QStringLiteral("M8"));
}

// Class heights are (6 − mean) · 3120/5, so 3,50 → 1560 and 1,00 → 3120; course heights are points
// · 3120/15, so 7,50 → 1560. A mean exactly on the threshold gets colour 4, the rows named red,
// and one just past it gets 2, green.
void TstSpaltenschnitte::balken_data()
{
    QTest::addColumn<bool>("kurs");
    QTest::addColumn<QString>("schnitt");
    QTest::addColumn<float>("hoehe"); // -1: no bar
    QTest::addColumn<int>("farbe");
    QTest::newRow("Klasse 3,50 rot") << false << "3,50" << 1560.f << 4;
    QTest::newRow("Klasse 3,49 grün") << false << "3,49" << 2.51f * 3120 / 5 << 2;
    QTest::newRow("Klasse 1,00") << false << "1,00" << 3120.f << 2;
    QTest::newRow("Klasse 6,00") << false << "6,00" << 0.f << 4;
    QTest::newRow("Kurs 7,50 rot") << true << "7,50" << 1560.f << 4;
    QTest::newRow("Kurs 7,51 grün") << true << "7,51" << 7.51f * 3120 / 15 << 2;
    QTest::newRow("Kurs 15,00") << true << "15,00" << 3120.f << 2;
    QTest::newRow("ohne Noten") << false << "-" << -1.f << 0;
}

void TstSpaltenschnitte::balken()
{
    QFETCH(bool, kurs);
    QFETCH(QString, schnitt);
    QFETCH(float, hoehe);
    QFETCH(int, farbe);
    // The second of three columns: slots 7800 / 4 wide.
    const std::optional<Schnittbalken> b = schnittbalken(kurs, schnitt, 2, 3);
    QCOMPARE(b.has_value(), hoehe >= 0);
    if (!b)
        return;
    // The expected height is computed in float, so it is compared within 0.01 rather than exactly.
    QVERIFY2(std::abs(b->hoehe - hoehe) < 0.01f, qPrintable(QString::number(b->hoehe)));
    QCOMPARE(b->farbe, farbe);
    QCOMPARE(b->x, 600 + 1.5f * 1950);
    QCOMPARE(b->breite, 975.f);
    QCOMPARE(b->tiefe, 487.5f);
}

// A class book of three columns, the middle one without grades: two bars
// in green and red, their headings below the base line, the red bar of 3,50
// ending exactly on the threshold line, and no bar or heading in the gap.
void TstSpaltenschnitte::diagrammtitel_data()
{
    QTest::addColumn<double>("verhaeltnis");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

// "Schnitte" has as many pixels as the screen shows in its place: as sharp
// as the chart's own text, in the same place and size at every ratio.
void TstSpaltenschnitte::diagrammtitel()
{
    QFETCH(double, verhaeltnis);
    Aufzeichnungsziel bild(QSizeF(schnittdiagramm::breite, schnittdiagramm::hoehe));
    bild.setScaleMode(1);
    // The title is the only image drawn. Its pixel size is 17×65 times the ratio, rounded up: at
    // 1.5 that is 26×98. On the target it still covers 17×65 screen pixels in twips from 80,1535,
    // whatever the ratio.
    schnittdiagrammzeichnen(bild, false, {QStringLiteral("SA1")}, {QStringLiteral("2,00")}, verhaeltnis);
    QList<Zeichenbefehl> bilder;
    for (const Zeichenbefehl &b : bild.befehle())
        if (b.art == Zeichenbefehl::Bild)
            bilder << b;
    QCOMPARE(bilder.size(), 1);
    QCOMPARE(bilder[0].bild.size(), QSize(qCeil(17 * verhaeltnis), qCeil(65 * verhaeltnis)));
    QCOMPARE(bilder[0].bild.devicePixelRatio(), verhaeltnis);
    const double pixel = twipsProPixel();
    // a and b are the image's opposite corners, so the rectangle built from them can be compared
    // with one given by origin and size.
    QCOMPARE(QRectF(bilder[0].a, bilder[0].b), QRectF(80, 1535, 17 * pixel, 65 * pixel));
}

void TstSpaltenschnitte::diagramm()
{
    Aufzeichnungsziel bild(QSizeF(schnittdiagramm::breite, schnittdiagramm::hoehe));
    bild.setScaleMode(1);
    schnittdiagrammzeichnen(bild, false, {QStringLiteral("SA1"), QStringLiteral("leer"), QStringLiteral("Ex")},
                            {QStringLiteral("2,00"), QStringLiteral("-"), QStringLiteral("3,50")});
    QList<Zeichenbefehl> fronten, texte;
    Zeichenbefehl schwelle;
    for (const Zeichenbefehl &b : bild.befehle()) {
        if (b.art == Zeichenbefehl::Flaeche)
            fronten << b;
        else if (b.art == Zeichenbefehl::Text)
            texte << b;
        else if (b.art == Zeichenbefehl::Linie && b.a.y() == 2040 && b.b.y() == 2040)
            schwelle = b;
    }
    // Two faces only: the "-" column gets no bar.
    QCOMPARE(fronten.size(), 2);
    const float slot = 7800.f / 4;
    // Mean 2,00 is 4 units of 3120/5, which is 2496 tall, so it rises from the base line at 3600
    // to 1104. It starts half a slot in, at 1575, and is half a slot wide.
    QCOMPARE(QRectF(fronten[0].a, fronten[0].b).normalized(),
             QRectF(600 + 0.5 * slot, 3600 - 4 * 3120 / 5.0, slot / 2, 4 * 3120 / 5.0));
    QCOMPARE(fronten[0].farbe, palettenfarbe(10));
    // The 3,50 bar is 1560 tall, so its top lies exactly on the threshold line at 2040.
    QCOMPARE(QRectF(fronten[1].a, fronten[1].b).normalized(), QRectF(600 + 2.5 * slot, 2040, slot / 2, 1560));
    QCOMPARE(fronten[1].farbe, palettenfarbe(12));
    QCOMPARE(schwelle.stil, Qt::DashDotLine);
    QCOMPARE(schwelle.a.x(), 480.);
    QCOMPARE(schwelle.b.x(), 8400.);

    QStringList beschriftungen;
    for (const Zeichenbefehl &t : texte)
        beschriftungen << t.text;
    QVERIFY(beschriftungen.contains(QStringLiteral("SA1")));
    QVERIFY(beschriftungen.contains(QStringLiteral("3,50")));
    QVERIFY(!beschriftungen.contains(QStringLiteral("leer")));
    QVERIFY(!beschriftungen.contains(QStringLiteral("-")));
    // The scale labels "6" and "1" sit at x 200, bottom and top. "Ex" lies below the base line and
    // to the right of a point an eighth of a slot before its bar.
    for (const Zeichenbefehl &t : texte) {
        if (t.text == QStringLiteral("6"))
            QCOMPARE(t.a, QPointF(200, 3480));
        if (t.text == QStringLiteral("1"))
            QCOMPARE(t.a, QPointF(200, 360));
        if (t.text == QStringLiteral("Ex"))
            QVERIFY(t.a.y() > 3600 && t.a.x() > 600 + 2.5 * slot - slot / 8);
        if (t.text == QStringLiteral("Spalten"))
            QVERIFY(t.schrift.bold() && t.schrift.pointSizeF() == 11);
    }
}

// Without columns: axes, scale labels, titles, no bar.
void TstSpaltenschnitte::diagrammOhneSpalten()
{
    // A course chart with no columns. Empty strings stand in for the other commands and are then
    // removed, so the texts keep their drawing order. Only the scale ends "0" and "15" and the
    // title "Spalten" are text; the other title is the one image.
    Aufzeichnungsziel bild(QSizeF(schnittdiagramm::breite, schnittdiagramm::hoehe));
    bild.setScaleMode(1);
    schnittdiagrammzeichnen(bild, true, {}, {});
    QStringList texte;
    int bilder = 0, flaechen = 0;
    for (const Zeichenbefehl &b : bild.befehle()) {
        texte << (b.art == Zeichenbefehl::Text ? b.text : QString());
        bilder += b.art == Zeichenbefehl::Bild;
        flaechen += b.art == Zeichenbefehl::Flaeche;
    }
    texte.removeAll(QString());
    QCOMPARE(texte, (QStringList{"0", "15", "Spalten"}));
    QCOMPARE(bilder, 1);
    QCOMPARE(flaechen, 0);
}

QTEST_MAIN(TstSpaltenschnitte)
#include "tst_spaltenschnitte.moc"
