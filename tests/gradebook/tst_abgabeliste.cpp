// The hand-in list on a recording target with fixed text metrics (every
// character 0.2 cm wide, "M" 0.5 cm high, page 20 x 28 cm): the row height
// that shrinks with the pupil count, the result columns by course kind and
// term, and the page layout in centimetres.
#include "core/globals.h"
#include "core/uhr.h"
#include "gradebook/abgabeliste.h"
#include "tests/hilfen/buchdruckhilfe.h"
#include "tests/hilfen/druckhilfe.h"

#include <QtTest>

namespace {

constexpr double genau = 0.0015; // cm

// Whether text was printed with its top left corner at (x, y) cm.
bool an(const Festziel &ziel, const QString &text, double x, double y)
{
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text && b.text == text && std::abs(b.a.x() / twipsJeCm - x) < genau
            && std::abs(b.a.y() / twipsJeCm - y) < genau)
            return true;
    return false;
}

QString strich(double x1, double y1, double x2, double y2)
{
    return QStringLiteral("%1|%2-%3|%4").arg(Festziel::cm(x1 * twipsJeCm), Festziel::cm(y1 * twipsJeCm),
                                             Festziel::cm(x2 * twipsJeCm), Festziel::cm(y2 * twipsJeCm));
}

// A course with its kind, term and pupils; every pupil's grid row holds
// the averages "Schr|Münd|Ges" and the grades of its columns.
Notenbuchdaten kurs(const QString &kursart, int abschnitt, int schueler, int spalten = 2)
{
    QStringList namen, koepfe, noten;
    for (int r = 0; r < schueler; ++r) {
        namen << QStringLiteral("Kollegiat %1").arg(r + 1);
        noten << QStringLiteral("11|13");
    }
    for (int k = 0; k < spalten; ++k)
        koepfe << QStringLiteral("s1:Kl%1").arg(k + 1);
    Notenbuchdaten nb = testbuch(namen, koepfe, noten);
    nb.kurs = true;
    nb.kursart = kursart;
    nb.abschnitt = quint8(abschnitt);
    nb.fach = QStringLiteral("Physik");
    nb.jahrgang = QStringLiteral("2025");
    nb.bezeichnung = QStringLiteral("Ph1 (Physik)");
    return nb;
}

} // namespace

class TstAbgabeliste : public QObject {
    Q_OBJECT
private slots:
    void init();
    void zeilenhoehe_data();
    void zeilenhoehe();
    void spalten_data();
    void spalten();
    void seite();
    void leistungskursKoepfe();
    void vieleSchueler();
    void ohneSchueler();
};

void TstAbgabeliste::init()
{
    einstellungen.drucker.Links = 1;
    einstellungen.drucker.Oben = 1;
    einstellungen.drucker.Size = 10;
    einstellungen.Name = QStringLiteral("Frau Keller");
    einstellungen.Schule = QStringLiteral("Gymnasium Musterstadt");
    uhrsetzen([] { return QDateTime(QDate(2025, 10, 1), QTime(8, 0)); });
}

void TstAbgabeliste::zeilenhoehe_data()
{
    QTest::addColumn<int>("schueler");
    QTest::addColumn<float>("hoehe");
    // (n + 4) x 0.8 + 4.5 must stay within the page's 28 cm.
    QTest::newRow("keine") << 0 << 0.8f;
    QTest::newRow("20") << 20 << 0.8f;
    QTest::newRow("25 passen gerade") << 25 << 0.8f;
    QTest::newRow("26 zu viele") << 26 << 23.5f / 30;
    QTest::newRow("45") << 45 << 23.5f / 49;
}

void TstAbgabeliste::zeilenhoehe()
{
    QFETCH(int, schueler);
    QFETCH(float, hoehe);
    QCOMPARE(abgabezeilenhoehe(schueler, 28), hoehe);
}

void TstAbgabeliste::spalten_data()
{
    QTest::addColumn<QString>("kursart");
    QTest::addColumn<int>("abschnitt");
    QTest::addColumn<int>("spalten");
    QTest::addColumn<QString>("gitter"); // grid columns 2, 3, 4 of the pupil
    QTest::addColumn<QString>("koepfe");
    QTest::addColumn<QString>("werte");
    // The pupil's first two grade columns hold 11 and 13 points.
    QTest::newRow("Grundkurs") << "Grundkurs" << 0 << 2 << "09|11|10" << "KL/KA|mdl.|Ges.|Bem" << "09|11|10";
    QTest::newRow("GK mit Kurzarbeit") << "GK mit Kurzarbeit" << 1 << 2 << "09|11|10" << "KL/KA|mdl.|Ges.|Bem"
                                       << "11/13|11|10";
    QTest::newRow("GK mit Kurzarbeit, eine Spalte") << "GK mit Kurzarbeit" << 1 << 1 << "09|11|10"
                                                    << "KL/KA|mdl.|Ges.|Bem" << "11/---|11|10";
    QTest::newRow("Leistungskurs 13/2") << "Leistungskurs" << 3 << 2 << "|12|" << "AA 13/2|FA||Bem" << "12|50|";
    QTest::newRow("Leistungskurs 13/2, eine Spalte") << "Leistungskurs" << 3 << 1 << "|12|" << "AA 13/2|FA||Bem"
                                                     << "12|---|";
    QTest::newRow("Leistungskurs 12/1") << "Leistungskurs" << 0 << 2 << "12|10|11" << "1. KL|2. KL|mdl.|Bem"
                                        << "11|13|10";
    QTest::newRow("Leistungskurs ohne Notenspalte") << "Leistungskurs" << 2 << 0 << "|10|" << "1. KL|2. KL|mdl.|Bem"
                                                    << "---|---|10";
    QTest::newRow("Kurs") << "Kurs" << 4 << 2 << "08|10,50|09" << "schr.|mdl.|Ges.|Bem." << "08|10,50 = 10|09";
    QTest::newRow("Kurs, 7,8 Punkte") << "Kurs" << 5 << 2 << "08|07,80|08" << "schr.|mdl.|Ges.|Bem."
                                      << "08|07,80 = 07|08";
    QTest::newRow("Kurs ohne mündliche Noten") << "Kurs" << 6 << 2 << "08||" << "schr.|mdl.|Ges.|Bem." << "08|---|";
    QTest::newRow("Kurs mit pr. Leist.") << "Kurs mit pr. Leist." << 7 << 2 << "08|11|11" << "||Ges.|Bem." << "||11";
    QTest::newRow("W-Seminar") << "W-Seminar" << 6 << 2 << "|12|12" << "||Ges.|Bem." << "||12";
    QTest::newRow("andere Art") << "Klasse" << 0 << 2 << "2,00|3,00|2,50" << "|||" << "||";
}

void TstAbgabeliste::spalten()
{
    QFETCH(QString, kursart);
    QFETCH(int, abschnitt);
    QFETCH(int, spalten);
    QFETCH(QString, gitter);
    QFETCH(QString, koepfe);
    QFETCH(QString, werte);
    const Notenbuchdaten nb = kurs(kursart, abschnitt, 1, spalten);
    Testgitter g(nb, {gitter});
    const std::array<QString, 4> k = abgabekoepfe(nb);
    QCOMPARE(QStringList(k.begin(), k.end()).join(u'|'), koepfe);
    const std::array<QString, 3> w = abgabewerte(nb, g.text(), 0);
    QCOMPARE(QStringList(w.begin(), w.end()).join(u'|'), werte);
}

// A "Grundkurs" of two: header, heading row, pupil rows, lines and the
// signature, every item in centimetres (row height 0.8).
void TstAbgabeliste::seite()
{
    const Notenbuchdaten nb = kurs(QStringLiteral("Grundkurs"), 0, 2);
    Testgitter g(nb, {QStringLiteral("09|11|10"), QStringLiteral("05|07|06")});
    Festziel ziel;
    abgabelistezeichnen(ziel, nb, g.text());

    QVERIFY(an(ziel, "Gymnasium Musterstadt", 1, 1.2));
    QVERIFY(an(ziel, "Schuljahr: 2025/26", 19 - 3.6, 1.2));
    QVERIFY(an(ziel, "01.10.2025", 1, 2.0));
    QVERIFY(an(ziel, "Ausbildungsabschnitt: 12/1", 1 + (18 - 5.2) / 2, 2.0));
    QVERIFY(an(ziel, "Jahrgang: 2025", 19 - 2.8, 2.0));
    QVERIFY(an(ziel, "Grundkurs Physik", 1, 2.8));
    QVERIFY(an(ziel, "Leiter: Frau Keller", 1 + (18 - 3.8) / 2, 2.8));
    QVERIFY(an(ziel, "Kurs: Ph1", 19 - 1.8, 2.8));
    // Heading row at 3.6; texts in the middle of the row: a line of text is
    // 1.1 x 0.5 high, so 0.125 below the row's top.
    QVERIFY(an(ziel, "LNr.", 1 + (1.5 - 0.8) / 2, 3.725));
    QVERIFY(an(ziel, "Kollegiat", 2.7, 3.725));
    QVERIFY(an(ziel, "KL/KA", 11.5, 3.725));
    QVERIFY(an(ziel, "mdl.", 13.6, 3.725));
    QVERIFY(an(ziel, "Ges.", 15.6, 3.725));
    QVERIFY(an(ziel, "Bem", 17.7, 3.725));
    QVERIFY(an(ziel, "Kollegiat 2", 2.7, 5.325));
    QVERIFY(an(ziel, "2", 1.65, 5.325));
    QVERIFY(an(ziel, "05", 11.8, 5.325));
    QVERIFY(an(ziel, "06", 15.8, 5.325));
    // Signature two rows below the last row.
    QVERIFY(an(ziel, "( Frau Keller )", 14 + (5 - 3.0) / 2, 7.6 + 0.7));
    bool unterschrift = false;
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text && b.text.startsWith(QStringLiteral("Unterschrift des Kursl")))
            unterschrift = std::abs(b.a.y() / twipsJeCm - 7.8) < genau;
    QVERIFY(unterschrift);

    QStringList erwartet;
    for (const double dx : {1.5, 10.0, 12.0, 14.0, 16.0, 18.0})
        erwartet << strich(1 + dx, 3.6, 1 + dx, 6.0);
    erwartet << strich(1, 4.4, 19, 4.4) << strich(1, 5.2, 19, 5.2) << strich(1, 6.0, 19, 6.0)
             << strich(14, 7.6, 19, 7.6);
    QCOMPARE(ziel.linien(), erwartet);
    QCOMPARE(ziel.FontSize(), 10.f);
}

// A "Leistungskurs" outside 13/2 ends its heading boxes at 13, 15, 17 and
// 19 cm on the page, wherever the margin puts their left edges.
void TstAbgabeliste::leistungskursKoepfe()
{
    einstellungen.drucker.Links = 2;
    const Notenbuchdaten nb = kurs(QStringLiteral("Leistungskurs"), 1, 1);
    Testgitter g(nb, {QStringLiteral("12|10|11")});
    Festziel ziel;
    abgabelistezeichnen(ziel, nb, g.text());
    QVERIFY(an(ziel, "1. KL", 12.0, 3.725));
    QVERIFY(an(ziel, "2. KL", 14.0, 3.725));
    QVERIFY(an(ziel, "mdl.", 16.1, 3.725));
    QVERIFY(an(ziel, "Bem", 18.2, 3.725));
    // The values keep boxes 2 cm wide.
    QVERIFY(an(ziel, "11", 12.8, 4.525));
    QVERIFY(an(ziel, "13", 14.8, 4.525));
    QVERIFY(an(ziel, "10", 16.8, 4.525));
}

// 40 pupils on a 28 cm page: rows (28 - 4.5) / 44 cm high, all on one page
// (still higher than a line of these texts, which the text routine needs).
void TstAbgabeliste::vieleSchueler()
{
    const Notenbuchdaten nb = kurs(QStringLiteral("Grundkurs"), 0, 40);
    Testgitter g(nb, QStringList(40, QStringLiteral("09|11|10")));
    Festziel ziel;
    abgabelistezeichnen(ziel, nb, g.text());
    const double zh = 23.5 / 44;
    const double mitte = (zh - 0.55) / 2; // a line of text is 1.1 x 0.5 high
    QVERIFY(an(ziel, "Kollegiat 1", 2.7, 1.2 + 4 * zh + mitte));
    QVERIFY(an(ziel, "Kollegiat 40", 2.7, 1.2 + 43 * zh + mitte));
    QCOMPARE(ziel.linien().last(), strich(14, 1.2 + 46 * zh, 19, 1.2 + 46 * zh));
}

// No pupils: header, heading row, vertical lines one row deep, the line
// below the heading row and the signature two rows lower.
void TstAbgabeliste::ohneSchueler()
{
    const Notenbuchdaten nb = kurs(QStringLiteral("Kurs"), 4, 0);
    Testgitter g(nb, {});
    Festziel ziel;
    abgabelistezeichnen(ziel, nb, g.text());
    QStringList erwartet;
    for (const double dx : {1.5, 10.0, 12.0, 14.0, 16.0, 18.0})
        erwartet << strich(1 + dx, 3.6, 1 + dx, 4.4);
    erwartet << strich(1, 4.4, 19, 4.4) << strich(14, 6.0, 19, 6.0);
    QCOMPARE(ziel.linien(), erwartet);
    QVERIFY(an(ziel, "( Frau Keller )", 15, 6.7));
}

QTEST_MAIN(TstAbgabeliste)
#include "tst_abgabeliste.moc"
