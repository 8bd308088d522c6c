#include "gradebook/durchschnitte.h"

#include <QTest>

namespace {

// A book whose second pupil holds the grades of the case, written as
// "<s|m><weight>:<grade>" columns separated by "|" ("s2:3-|m1:+1": a written
// column of weight 2 with "3-", an oral column of weight 1 with "+1"). The
// first pupil has a 1 everywhere, so that a row mixed up with another shows.
Notenbuchdaten buch(const QString &zellen)
{
    Notenbuchdaten nb;
    nb.schuelerzahl = 2;
    const QStringList spalten = zellen.isEmpty() ? QStringList() : zellen.split(u'|');
    nb.aufbau.spaltenzahl = qint16(spalten.size());
    for (int k = 0; k < spalten.size(); ++k) {
        const QString &s = spalten[k];
        nb.aufbau.spalten[size_t(k)].art = s[0] == u's' ? 2 : 1;
        nb.aufbau.spalten[size_t(k)].gewicht = quint8(s[1].digitValue());
        nb.schueler[0].zellen[size_t(k)].note = QStringLiteral("1 ");
        nb.schueler[1].zellen[size_t(k)].note = s.mid(3);
    }
    return nb;
}

QString wiederholt(const QString &spalte, int anzahl)
{
    return QStringList(anzahl, spalte).join(u'|');
}

} // namespace

class TstDurchschnitte : public QObject {
    Q_OBJECT
private slots:
    void notenwert_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("wert"); // -1: does not count
        QTest::newRow("Ziffer und Blank") << "3 " << 3;
        QTest::newRow("Tendenz nach oben") << "+3" << 3;
        QTest::newRow("Tendenz nach unten") << "3-" << 3;
        QTest::newRow("Punkte zweistellig") << "12" << 12;
        QTest::newRow("null Punkte") << "0 " << 0;
        QTest::newRow("Blank davor") << " 7" << 7;
        QTest::newRow("leer") << "  " << -1;
        QTest::newRow("gar nichts") << "" << -1;
        QTest::newRow("Plus allein") << "+" << -1;
        QTest::newRow("Minus allein") << "- " << -1;
        QTest::newRow("keine Zahl") << "x " << -1;
    }
    void notenwert()
    {
        QFETCH(QString, note);
        QFETCH(int, wert);
        QCOMPARE(::notenwert(note).value_or(-1), wert);
    }

    void schnittrunden_data()
    {
        QTest::addColumn<qint64>("summe");
        QTest::addColumn<qint64>("anzahl");
        QTest::addColumn<int>("runden");
        QTest::addColumn<qint64>("ergebnis");
        QTest::newRow("212,5 zur geraden 212") << qint64(2125) << qint64(10) << 0 << qint64(212);
        QTest::newRow("237,5 zur geraden 238") << qint64(2375) << qint64(10) << 0 << qint64(238);
        QTest::newRow("ueber der Haelfte auf") << qint64(2126) << qint64(10) << 0 << qint64(213);
        QTest::newRow("abgeschnitten") << qint64(2129) << qint64(10) << 1 << qint64(212);
        // 1,20 + 1,33 = 2,53: exactly 126,5 hundredths, not 126,50000000000001.
        QTest::newRow("1,265 exakt zur geraden") << qint64(253) << qint64(2) << 0 << qint64(126);
        QTest::newRow("1,195 exakt zur geraden") << qint64(239) << qint64(2) << 0 << qint64(120);
        QTest::newRow("2,3 mal 100 verliert nichts") << qint64(2300) << qint64(10) << 1 << qint64(230);
        QTest::newRow("jeder Wert ungleich 0 schneidet") << qint64(2375) << qint64(10) << 7 << qint64(237);
    }
    void schnittrunden()
    {
        QFETCH(qint64, summe);
        QFETCH(qint64, anzahl);
        QFETCH(int, runden);
        QFETCH(qint64, ergebnis);
        QCOMPARE(::schnittrunden(summe, anzahl, runden), ergebnis);
    }

    void klassenbuch_data()
    {
        QTest::addColumn<int>("berechnung");
        QTest::addColumn<int>("stellen");
        QTest::addColumn<int>("runden");
        QTest::addColumn<QString>("zellen");
        QTest::addColumn<QString>("schr");
        QTest::addColumn<QString>("muend");
        QTest::addColumn<QString>("ges");
        QTest::addColumn<QString>("no");
        QTest::addColumn<int>("stil");

        const QString beispiel = QStringLiteral("s1:2 |s2:3-|m1:+1|m1:2 ");
        QTest::newRow("2:1 gerundet") << 2 << 2 << 0 << beispiel << "2,67" << "1,50" << "2,28" << "2" << -1;
        QTest::newRow("2:1 abgeschnitten") << 2 << 2 << 1 << beispiel << "2,66" << "1,50" << "2,27" << "2" << -1;
        QTest::newRow("2:1 drei Stellen") << 2 << 3 << 0 << beispiel << "2,667" << "1,500" << "2,278" << "2" << -1;

        // Eight oral grades: 17 / 8 = 2,125 and 19 / 8 = 2,375.
        const QString siebzehn = wiederholt(QStringLiteral("m1:2 "), 7) + QStringLiteral("|m1:3 ");
        const QString neunzehn = wiederholt(QStringLiteral("m1:2 "), 5) + u'|' + wiederholt(QStringLiteral("m1:3 "), 3);
        QTest::newRow("nur muendlich 2,125 zur geraden") << 0 << 2 << 0 << siebzehn << "" << "2,12" << "2,12" << "2" << -1;
        QTest::newRow("nur muendlich eine Stelle") << 0 << 1 << 0 << siebzehn << "" << "2,1" << "2,1" << "2" << -1;
        QTest::newRow("nur muendlich 2,375 zur geraden") << 0 << 2 << 0 << neunzehn << "" << "2,38" << "2,38" << "2" << -1;
        QTest::newRow("nur muendlich 2,375 abgeschnitten") << 0 << 2 << 1 << neunzehn << "" << "2,37" << "2,37" << "2" << -1;
        QTest::newRow("Stellen 0 gelten als 1") << 0 << 0 << 0 << siebzehn << "" << "2,1" << "2,1" << "2" << -1;
        QTest::newRow("Stellen 7 gelten als 3") << 0 << 7 << 0 << siebzehn << "" << "2,125" << "2,125" << "2" << -1;
        const QString dreiKommaDrei = wiederholt(QStringLiteral("m1:2 "), 7) + u'|' + wiederholt(QStringLiteral("m1:3 "), 3);
        QTest::newRow("2,3 abgeschnitten bleibt 2,30") << 0 << 2 << 1 << dreiKommaDrei << "" << "2,30" << "2,30" << "2" << -1;
        QTest::newRow("nur muendlich uebergeht Schriftliches")
            << 0 << 2 << 0 << "s1:6 |m1:2 " << "" << "2,00" << "2,00" << "2" << -1;
        QTest::newRow("nur muendlich ohne muendliche Note") << 0 << 2 << 0 << "s1:3 |m1:  " << "" << "" << "" << "" << -1;

        QTest::newRow("1:1 Haelfte zur besseren Note") << 1 << 2 << 0 << "s1:2 |m1:3 " << "2,00" << "3,00" << "2,50" << "2" << -1;
        QTest::newRow("1:1 3,50 gibt 3") << 1 << 2 << 0 << "s1:3 |m1:4 " << "3,00" << "4,00" << "3,50" << "3" << -1;
        QTest::newRow("1:1 leere Zellen zaehlen nicht")
            << 1 << 2 << 0 << "s3:  |s1:2 |m1:3 |m6:  " << "2,00" << "3,00" << "2,50" << "2" << -1;
        QTest::newRow("1:1 Text ohne Zahl zaehlt nicht") << 1 << 2 << 0 << "s1:x |s1:2 |m1:3 " << "2,00" << "3,00" << "2,50" << "2" << -1;
        // 1,20 and 1,33: the total is exactly 1,265 and goes to the even 1,26.
        QTest::newRow("1:1 Gesamt 1,265 exakt")
            << 1 << 2 << 0 << "s4:1 |s1:2 |m1:1 |m1:1 |m1:2 " << "1,20" << "1,33" << "1,26" << "1" << -1;
        // 1,00 and 31 / 20 = 1,55: the total is exactly 1,275 and goes to the even 1,28.
        QTest::newRow("1:1 Gesamt 1,275 exakt")
            << 1 << 2 << 0 << "s1:1 |m6:2 |m5:2 |m6:1 |m3:1 " << "1,00" << "1,55" << "1,28" << "1" << -1;
        QTest::newRow("1:1 ohne Schriftliches kein Gesamt") << 1 << 2 << 0 << "m1:2 |m1:3 " << "" << "2,50" << "" << "" << -1;
        QTest::newRow("2:1 ohne Muendliches kein Gesamt") << 2 << 2 << 0 << "s1:2 " << "2,00" << "" << "" << "" << -1;
        QTest::newRow("4,50 gibt 4") << 1 << 2 << 0 << "s1:4 |m1:5 " << "4,00" << "5,00" << "4,50" << "4" << -1;
        QTest::newRow("Note 5 in Stil 3") << 1 << 2 << 0 << "s1:5 |m1:6 " << "5,00" << "6,00" << "5,50" << "5" << 3;
        QTest::newRow("Note 6 in Stil 4") << 2 << 2 << 0 << "s1:6 |m1:5 " << "6,00" << "5,00" << "5,67" << "6" << 4;
        QTest::newRow("unbekannte Berechnung") << 3 << 2 << 0 << beispiel << "" << "" << "" << "" << -1;
        // Grades a damaged file may hold: the averages as they are, but one
        // outside 1 to 6 gives no class grade, even where it would round to one.
        QTest::newRow("Schnitt 99 gibt keine Note") << 1 << 2 << 0 << "s1:99|m1:99" << "99,00" << "99,00" << "99,00"
                                                     << "" << -1;
        QTest::newRow("Schnitt 6,50 gibt keine Note") << 1 << 2 << 0 << "s1:6 |m1:7 " << "6,00" << "7,00" << "6,50"
                                                       << "" << -1;
        QTest::newRow("Schnitt 0 gibt keine Note") << 0 << 2 << 0 << "m1:0 " << "" << "0,00" << "0,00" << "" << -1;
        QTest::newRow("Schnitt 0,50 gibt keine Note") << 0 << 2 << 0 << "m1:0 |m1:1 " << "" << "0,50" << "0,50" << ""
                                                       << -1;
    }
    void klassenbuch()
    {
        QFETCH(int, berechnung);
        QFETCH(int, stellen);
        QFETCH(int, runden);
        QFETCH(QString, zellen);
        Notenbuchdaten nb = buch(zellen);
        nb.aufbau.berechnung = quint8(berechnung);
        const Zeilenschnitt z = NBR(nb, 2, stellen, runden);
        QTEST(z.schr, "schr");
        QTEST(z.muend, "muend");
        QTEST(z.ges, "ges");
        QTEST(z.no, "no");
        QTEST(z.ergebnisstil, "stil");
        QCOMPARE(z.ergebnisspalte, 5);
    }

    void kurs_data()
    {
        QTest::addColumn<int>("abschnitt");
        QTest::addColumn<QString>("kursart");
        QTest::addColumn<QString>("zellen");
        QTest::addColumn<QString>("schr");
        QTest::addColumn<QString>("muend");
        QTest::addColumn<QString>("ges");
        QTest::addColumn<int>("stil");

        QTest::newRow("Grundkurs 12/1") << 0 << "Grundkurs" << "s1:9 |m1:10|m1:11|m1:12" << "09" << "11" << "10" << -1;
        QTest::newRow("GK mit Kurzarbeit 12/1") << 0 << "GK mit Kurzarbeit" << "s1:9 |s1:6 |m1:11" << "08" << "11" << "09" << -1;
        QTest::newRow("Leistungskurs 12/1") << 0 << "Leistungskurs" << "s1:10|s1:8 |m1:12" << "09" << "12" << "20" << -1;
        QTest::newRow("Grundkurs 13/2") << 3 << "Grundkurs" << "s1:9 |m1:10|m1:11|m1:12" << "09" << "11" << "10" << -1;
        QTest::newRow("GK mit Kurzarbeit 13/2") << 3 << "GK mit Kurzarbeit" << "s1:9 |s1:6 |m1:11" << "08" << "11" << "09" << -1;
        QTest::newRow("Leistungskurs 13/2 zaehlt muendlich") << 3 << "Leistungskurs" << "s1:4 |m1:10|m1:11" << "" << "11" << "11" << -1;
        QTest::newRow("muendlich halbe Punkte aufwaerts") << 1 << "Grundkurs" << "s1:9 |m1:10|m1:11" << "09" << "11" << "10" << -1;
        QTest::newRow("muendlich 12/2 gerundet") << 1 << "Grundkurs" << "s1:9 |m1:10|m1:11|m1:11" << "09" << "11" << "10" << -1;

        QTest::newRow("Kurs Q11/1") << 4 << "Kurs" << "s2:8 |m1:10|m1:11" << "08" << "10,50" << "09" << -1;
        QTest::newRow("Kurs Q12/2 halber Punkt aufwaerts") << 7 << "Kurs" << "s1:8 |m1:9 " << "08" << "09,00" << "09" << -1;
        QTest::newRow("Kurs mit pr. Leist. Q11/2 abgeschnitten")
            << 5 << "Kurs mit pr. Leist." << "s2:8 |m1:10|m1:11|m1:11" << "08" << "10,66" << "11" << -1;
        QTest::newRow("W-Seminar Q12/1") << 6 << "W-Seminar" << "s1:9 |m1:10|m1:11" << "09" << "10,50" << "11" << -1;
        QTest::newRow("Leistungskurs in Q11/1 ergibt 0") << 4 << "Leistungskurs" << "s1:10|m1:12" << "10" << "12,00" << "00" << 4;
        QTest::newRow("Grundkurs in Q11/1 ergibt 0") << 4 << "Grundkurs" << "s1:10|m1:12" << "10" << "12,00" << "00" << 4;

        QTest::newRow("schriftlich 0,5 zaehlt 0, Gesamt unter 1")
            << 1 << "Grundkurs" << "s1:1 |s1:0 |m1:2 " << "00" << "02" << "00" << 4;
        QTest::newRow("schriftlich 0,5 zaehlt 0, Gesamt 1")
            << 1 << "Grundkurs" << "s1:1 |s1:0 |m1:3 " << "00" << "03" << "01" << 3;
        QTest::newRow("schriftlich 0,67 zaehlt") << 1 << "Grundkurs" << "s1:1 |s1:0 |s1:1 |m1:3 " << "01" << "03" << "02" << 3;
        QTest::newRow("Kurs 0,5 unter 1 Punkt") << 4 << "Kurs" << "s1:0 |m1:1 " << "00" << "01,00" << "00" << 4;
        QTest::newRow("Gesamt 3 in Stil 3") << 0 << "Grundkurs" << "s1:3 |m1:3 " << "03" << "03" << "03" << 3;
        QTest::newRow("Gesamt 4 ohne Stil") << 0 << "Grundkurs" << "s1:4 |m1:4 " << "04" << "04" << "04" << -1;
        QTest::newRow("ohne Schriftliches kein Gesamt") << 0 << "Grundkurs" << "m1:10|m1:12" << "" << "11" << "" << -1;
        QTest::newRow("ohne Muendliches kein Gesamt") << 4 << "Kurs" << "s1:10" << "10" << "" << "" << -1;
        QTest::newRow("Gewicht 0 gibt kein Gesamt") << 4 << "Kurs" << "s0:10|m1:12" << "" << "12,00" << "" << -1;
        // Averages above 15 points come only from a damaged file's grades:
        // they show nothing and give no total; 15 itself is a point value.
        QTest::newRow("schriftlich 99 kein Gesamt") << 0 << "Grundkurs" << "s1:99|m1:10" << "" << "10" << "" << -1;
        QTest::newRow("schriftlich 15,5 kein Gesamt")
            << 0 << "GK mit Kurzarbeit" << "s1:15|s1:16|m1:10" << "" << "10" << "" << -1;
        QTest::newRow("muendlich 16 kein Gesamt") << 4 << "Kurs" << "s1:8 |m1:16" << "08" << "" << "" << -1;
        QTest::newRow("muendlich 15,5 kein Gesamt") << 0 << "Grundkurs" << "s1:8 |m1:15|m1:16" << "08" << "" << ""
                                                    << -1;
        QTest::newRow("15 Punkte") << 6 << "Kurs" << "s1:15|m1:15" << "15" << "15,00" << "15" << -1;
    }
    void kurs()
    {
        QFETCH(int, abschnitt);
        QFETCH(QString, kursart);
        QFETCH(QString, zellen);
        Notenbuchdaten nb = buch(zellen);
        nb.kurs = true;
        nb.abschnitt = quint8(abschnitt);
        nb.kursart = kursart;
        nb.aufbau.berechnung = 2; // no effect on courses
        const Zeilenschnitt z = NBR(nb, 2, 2, 0);
        QTEST(z.schr, "schr");
        QTEST(z.muend, "muend");
        QTEST(z.ges, "ges");
        QCOMPARE(z.no, QString());
        QTEST(z.ergebnisstil, "stil");
        QCOMPARE(z.ergebnisspalte, 4);
    }

    void zeileAusserhalbIstLeer()
    {
        const Notenbuchdaten nb = buch(QStringLiteral("s1:2 |m1:3 "));
        for (int zeile : {0, 3, -1, 46}) {
            const Zeilenschnitt z = NBR(nb, zeile, 2, 0);
            QVERIFY(z.schr.isEmpty() && z.muend.isEmpty() && z.ges.isEmpty() && z.no.isEmpty());
        }
        QCOMPARE(NBR(nb, 1, 2, 0).ges, QStringLiteral("1,00"));
    }
};

QTEST_GUILESS_MAIN(TstDurchschnitte)
#include "tst_durchschnitte.moc"
