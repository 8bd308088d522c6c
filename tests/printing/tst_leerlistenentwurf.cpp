// The blank-list design without a window: the page end and spinner range
// from the printable width, the ruler's position display, markers set,
// sorted and deleted with their heading boxes, the line length, delete all,
// the standard list and the second heading row.
#include "printing/leerlistenentwurf.h"
#include "tests/hilfen/leerlistenhilfe.h"

#include <QtTest>

// Works on Leerlistenentwurf without any window. Positions come in cm on the page or in ruler
// twips, where 1900 is the column start and 6500 the page end.
class TstLeerlistenentwurf : public QObject {
    Q_OBJECT
private slots:
    void seitenende_data();
    void seitenende();
    void positionsanzeige_data();
    void positionsanzeige();
    void entwurf_data();
    void entwurf();
    void ausrichtung();
    void ohnePlatz_data();
    void ohnePlatz();
};

void TstLeerlistenentwurf::seitenende_data()
{
    QTest::addColumn<float>("links");
    QTest::addColumn<float>("breite");
    QTest::addColumn<float>("ende");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("nutzbar");
    // Every row fits this reading: column start = left offset + 6 cm, rounded to 0,1; the end lies
    // whole centimetres past it, as many as fit before 0,5 cm from the right edge; the maximum
    // counts half centimetres. Here 20,6 - 0,5 - 7 = 13,1, giving 13 cm, end 20 and maximum 26.
    QTest::newRow("1 cm, 20,6 cm") << 1.0f << 20.6f << 20.0f << 26 << true;
    QTest::newRow("0 cm, 20 cm") << 0.0f << 20.0f << 19.0f << 26 << true;
    // Start 6,25 rounds to 6,3; 19,5 - 6,3 = 13,2 gives 13 cm, so the end is 19,3.
    QTest::newRow("Spaltenanfang gerundet") << 0.25f << 20.0f << 19.3f << 26 << true;
    QTest::newRow("genau ein Zentimeter") << 0.0f << 7.5f << 7.0f << 2 << true;
    // 7,4 - 0,5 - 6 = 0,9 leaves no whole centimetre, so the end stays at the column start and the
    // design is not usable.
    QTest::newRow("weniger als ein Zentimeter") << 0.0f << 7.4f << 6.0f << 0 << false;
    QTest::newRow("Spaltenanfang im Rand") << 0.0f << 6.4f << 6.0f << 0 << false;
    QTest::newRow("Spaltenanfang jenseits der Seite") << 14.0f << 20.0f << 20.0f << 0 << false;
}

void TstLeerlistenentwurf::seitenende()
{
    QFETCH(float, links);
    QFETCH(float, breite);
    QFETCH(float, ende);
    QFETCH(int, maximum);
    QFETCH(bool, nutzbar);
    const Seitenende s = seitenendeermitteln(links, breite);
    QCOMPARE(s.cm, ende);
    QCOMPARE(int(s.spinnerMax), maximum);
    QCOMPARE(s.nutzbar, nutzbar);
}

void TstLeerlistenentwurf::positionsanzeige_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<float>("x");
    QTest::addColumn<QString>("anzeige");
    QTest::newRow("Spaltenanfang") << QStringList{} << 1900.0f << "<<<<";
    QTest::newRow("links davon") << QStringList{} << 1000.0f << "<<<<";
    // On the ruler 13 cm span 4600 twips, about 353,85 per cm, so 1900 + 5,5 × 353,85 ≈ 3846 shows
    // 12,5.
    QTest::newRow("Mitte") << QStringList{} << 3846.0f << "12,5";
    QTest::newRow("Seitenende") << QStringList{} << 6500.0f << "20,0";
    QTest::newRow("jenseits") << QStringList{} << 6510.0f << ">>>>";
    // "L16" makes the line end 7 + 16 × 0,5 = 15 cm, at about 4731 twips. 4730 still reads 15,0,
    // and past the shortened line the display shows ">>>>".
    QTest::newRow("gekürzter Strich, Ende") << QStringList{"L16"} << 4730.0f << "15,0";
    QTest::newRow("gekürzter Strich, jenseits") << QStringList{"L16"} << 4760.0f << ">>>>";
}

void TstLeerlistenentwurf::positionsanzeige()
{
    QFETCH(QStringList, schritte);
    QFETCH(float, x);
    QFETCH(QString, anzeige);
    Leerlistenentwurf e;
    e.laden(1, 20.6f);
    entwurfschritte(e, schritte);
    QCOMPARE(e.positionsanzeige(x), anzeige);
    // Only a display with a decimal comma counts as a position; "<<<<" and ">>>>" do not.
    QCOMPARE(Leerlistenentwurf::istPosition(anzeige), anzeige.contains(u','));
}

void TstLeerlistenentwurf::entwurf_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<float>("strichende");
    // Left offset 1 cm, printable width 20,6 cm: column start 7, page end 20.
    QTest::newRow("geladen") << QStringList{} << "7,0(1900)=/@13,0" << 20.0f;
    QTest::newRow("Marke") << QStringList{"+12,5"} << "7,0(1900)=/@5,5; 12,5(3846)=/@7,5" << 20.0f;
    QTest::newRow("Marke am Strichende") << QStringList{"+20,0"} << "7,0(1900)=/@13,0; 20,0(6500)=/@-" << 20.0f;
    // Two markers at the same place are both kept; the first one's column is 0 cm wide.
    QTest::newRow("zwei an einer Stelle") << QStringList{"+9,0", "+9,0"}
                                          << "7,0(1900)=/@2,0; 9,0(2608)=/@0,0; 9,0(2608)=/@11,0" << 20.0f;
    // Texts stay with their box number, not their marker. The new marker at 9 becomes box 1 and
    // shows B, and 12 gets an empty box.
    QTest::newRow("links davon eingefügt") << QStringList{"+12,0", "T0=A", "T1=B", "+9,0"}
                                           << "7,0(1900)=A/@2,0; 9,0(2608)=B/@3,0; 12,0(3669)=/@8,0" << 20.0f;
    // Deleting marker 2 (12,0) moves 15 into box 2, so it shows C, and D is gone.
    QTest::newRow("mittlere gelöscht") << QStringList{"+9,0", "+12,0", "+15,0", "T0=A", "T1=B", "T2=C", "T3=D", "-2"}
                                       << "7,0(1900)=A/@2,0; 9,0(2608)=B/@6,0; 15,0(4731)=C/@5,0" << 20.0f;
    // Shortening to 15 removes the marker at 16 that lies beyond the new end.
    QTest::newRow("Strich gekürzt") << QStringList{"+9,0", "+12,0", "+16,0", "L16"}
                                    << "7,0(1900)=/@2,0; 9,0(2608)=/@3,0; 12,0(3669)=/@3,0" << 15.0f;
    QTest::newRow("Marke genau am gekürzten Ende") << QStringList{"+9,0", "+15,0", "L16"}
                                                   << "7,0(1900)=/@2,0; 9,0(2608)=/@6,0; 15,0(4731)=/@-" << 15.0f;
    // Lengthening again brings no removed marker back, so the 9 cm column reaches 20.
    QTest::newRow("wieder verlängert") << QStringList{"+9,0", "+16,0", "L16", "L26"}
                                       << "7,0(1900)=/@2,0; 9,0(2608)=/@11,0" << 20.0f;
    // "L0" removes every marker past the column start, and the start itself sits on the line end.
    QTest::newRow("Strich am Spaltenanfang") << QStringList{"+9,0", "L0"} << "7,0(1900)=/@-" << 7.0f;
    // Delete all keeps only the column start, clears the texts, restores the full line and leaves
    // the second row on.
    QTest::newRow("alles gelöscht") << QStringList{"Z1", "+9,0", "T0=A", "U0=B", "T1=C", "L20", "D"}
                                    << "7,0(1900)=/@13,0*" << 20.0f;
    // The standard list sets a marker at each whole cm up to the page end, clears texts and
    // restores the full line. The whole-cm tags print without ",0".
    QTest::newRow("Standardliste")
        << QStringList{"+9,5", "T0=X", "L20", "S"}
        << "7,0(1900)=/@1,0; 8(2254)=/@1,0; 9(2608)=/@1,0; 10(2962)=/@1,0; 11(3315)=/@1,0; 12(3669)=/@1,0; "
           "13(4023)=/@1,0; 14(4377)=/@1,0; 15(4731)=/@1,0; 16(5085)=/@1,0; 17(5438)=/@1,0; 18(5792)=/@1,0; "
           "19(6146)=/@1,0; 20(6500)=/@-"
        << 20.0f;
    QTest::newRow("zweite Zeile") << QStringList{"Z1", "+12,5"} << "7,0(1900)=/@5,5*; 12,5(3846)=/@7,5*" << 20.0f;
    QTest::newRow("zweite Zeile am Strichende verborgen") << QStringList{"Z1", "+20,0"}
                                                           << "7,0(1900)=/@13,0*; 20,0(6500)=/@-" << 20.0f;
    // Turning the second row off hides its texts but keeps them.
    QTest::newRow("zweite Zeile aus, Texte bleiben") << QStringList{"Z1", "U0=X", "Z0"} << "7,0(1900)=/X@13,0" << 20.0f;
}

void TstLeerlistenentwurf::entwurf()
{
    QFETCH(QStringList, schritte);
    QFETCH(QString, ergebnis);
    QFETCH(float, strichende);
    Leerlistenentwurf e;
    e.laden(1, 20.6f);
    entwurfschritte(e, schritte);
    QCOMPARE(entwurfstext(e), ergebnis);
    QCOMPARE(e.strichende(), strichende);
    // The line end in twips is the rounded ruler position of the end in cm.
    QCOMPARE(e.linienende(), int(std::nearbyint(e.zuTwips(strichende))));
    // The spinner counts half centimetres past the column start at 7: an end of 15 gives 16.
    QCOMPARE(e.spinnerWert(), qint16((strichende - 7) * 2));
}

void TstLeerlistenentwurf::ausrichtung()
{
    // A new box takes the alignment box 0 of its row has at that moment.
    Leerlistenentwurf e;
    e.laden(1, 20.6f);
    // Box 0 is right-aligned in row 1 and left in row 2 when 12,5 is added; it is centred when
    // 15,0 is added.
    entwurfschritte(e, {"R0=1", "Q0=0", "+12,5", "R0=2", "+15,0"});
    QCOMPARE(e.text1.at(1).Alignment, qint16(1));
    QCOMPARE(e.Text2.at(1).Alignment, qint16(0));
    QCOMPARE(e.text1.at(2).Alignment, qint16(2));
    // Codes 0 to 2 map to distinct values; 3 and -1 both give 0.
    const QList<int> codes{ausrichtungscodeholen(0), ausrichtungscodeholen(1), ausrichtungscodeholen(2),
                           ausrichtungscodeholen(3), ausrichtungscodeholen(-1)};
    QCOMPARE(codes, (QList<int>{1, 7, 4, 0, 0}));
}

void TstLeerlistenentwurf::ohnePlatz_data()
{
    QTest::addColumn<float>("links");
    QTest::addColumn<float>("breite");
    QTest::newRow("weniger als ein Zentimeter") << 0.0f << 7.4f;
    QTest::newRow("Spaltenanfang jenseits der Seite") << 14.0f << 20.0f;
}

void TstLeerlistenentwurf::ohnePlatz()
{
    QFETCH(float, links);
    QFETCH(float, breite);
    Leerlistenentwurf e;
    // Both rows of ohnePlatz_data leave no whole centimetre after the column start.
    e.laden(links, breite);
    QVERIFY(!e.nutzbar());
    QCOMPARE(e.spinnerMax(), qint16(0));
    // No position anywhere on the window, so no marker can be set.
    for (int x = -500; x <= 9000; x += 10)
        QVERIFY2(!Leerlistenentwurf::istPosition(e.positionsanzeige(float(x))), qPrintable(QString::number(x)));
    // The standard list adds no marker when nothing fits.
    e.standardliste();
    QCOMPARE(e.anzahl(), 1);
    QVERIFY(!e.text1.at(0).Visible);
    // Column start and page end coincide here, yet the ruler mapping still has to give a finite
    // number.
    QVERIFY(std::isfinite(e.zuTwips(12)));
    // The line end falls back to the ruler's end.
    QCOMPARE(e.linienende(), lineal::ende);
}

QTEST_GUILESS_MAIN(TstLeerlistenentwurf)
#include "tst_leerlistenentwurf.moc"
