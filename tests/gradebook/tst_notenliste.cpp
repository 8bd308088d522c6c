// The grade list on a recording target with fixed text metrics (every
// character 0.2 cm wide, "M" 0.5 cm high, page 20 x 28 cm): column
// measuring, the split into pupil ranges x column ranges, the page layout in
// centimetres, the thick lines, and the lists that cannot be printed.
#include "core/globals.h"
#include "core/uhr.h"
#include "gradebook/notenliste.h"
#include "tests/hilfen/buchdruckhilfe.h"
#include "tests/hilfen/druckhilfe.h"

#include <QtTest>
#include <memory>

namespace {

constexpr double genau = 0.0015; // cm

// The lines of a page: "x1|y1-x2|y2" and whether the pen was thick.
struct Strich {
    QString lage;
    bool dick = false;
};

QList<Strich> striche(const Festziel &ziel)
{
    QList<Strich> liste;
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Linie)
            liste << Strich{QStringLiteral("%1|%2-%3|%4").arg(Festziel::cm(b.a.x()), Festziel::cm(b.a.y()),
                                                              Festziel::cm(b.b.x()), Festziel::cm(b.b.y())),
                            b.stiftbreite > 20};
    return liste;
}

// Whether text was printed with its top left corner at (x, y) cm.
bool an(const Festziel &ziel, const QString &text, double x, double y)
{
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text && b.text == text && std::abs(b.a.x() / twipsJeCm - x) < genau
            && std::abs(b.a.y() / twipsJeCm - y) < genau)
            return true;
    return false;
}

QStringList gedruckt(const Festziel &ziel)
{
    QStringList texte;
    for (const Zeichenbefehl &b : ziel.befehle())
        if (b.art == Zeichenbefehl::Text)
            texte << b.text;
    return texte;
}

Notenbuchdaten klassenbuch()
{
    Notenbuchdaten nb = testbuch({QStringLiteral("Anna Berg"), QStringLiteral("Ben Cohn"), QStringLiteral("Cleo Dorn")},
                                 {QStringLiteral("s2:S1"), QStringLiteral("s1:S2"), QStringLiteral("m1:M1"),
                                  QStringLiteral("m1:M2")},
                                 {QStringLiteral("2 |3-|+1|2 "), QStringLiteral("4 |  |3 |  "),
                                  QStringLiteral("1 |2 |1-|5 ")});
    nb.bezeichnung = QStringLiteral("7a (Mathematik)");
    nb.fach = QStringLiteral("Mathematik");
    nb.klassleiter = QStringLiteral("Huber");
    return nb;
}

const QStringList klassenschnitte = {QStringLiteral("2,33|1,50|2,06|2"), QStringLiteral("4,00|3,00|3,67|4"),
                                     QStringLiteral("1,33|3,00|1,89|2")};

} // namespace

class TstNotenliste : public QObject {
    Q_OBJECT
private slots:
    void init();
    void vermessen_data();
    void vermessen();
    void schuelerbereich_data();
    void schuelerbereich();
    void spaltenbereich_data();
    void spaltenbereich();
    void seitenfolge();
    void nichtdruckbar_data();
    void nichtdruckbar();
    void klassenbuchseite();
    void kursbuchseite();
    void ohneBerechnung();
    void ohneSchueler();
};

void TstNotenliste::init()
{
    einstellungen.drucker.Links = 1;
    einstellungen.drucker.Oben = 1;
    einstellungen.drucker.Size = 10;
    einstellungen.Name = QStringLiteral("Frau Keller");
    uhrsetzen([] { return QDateTime(QDate(2018, 5, 5), QTime(8, 0)); });
}

void TstNotenliste::vermessen_data()
{
    QTest::addColumn<bool>("kurs");
    QTest::addColumn<bool>("mitberechnung");
    QTest::addColumn<QList<float>>("ergebnis");
    // The headings with their blanks, 1.2 times; "Münd." takes the wider
    // "10,5000" of the second pupil.
    QTest::newRow("Klasse mit Berechnung") << false << true << QList<float>{1.68f, 1.68f, 1.44f, 0.96f};
    QTest::newRow("Kurs mit Berechnung") << true << true << QList<float>{1.68f, 1.68f, 1.44f, 0.f};
    QTest::newRow("ohne Berechnung") << false << false << QList<float>{0.f, 0.f, 0.f, 0.f};
}

void TstNotenliste::vermessen()
{
    QFETCH(bool, kurs);
    QFETCH(bool, mitberechnung);
    QFETCH(QList<float>, ergebnis);
    Notenbuchdaten nb = klassenbuch();
    nb.kurs = kurs;
    Testgitter gitter(nb, klassenschnitte);
    gitter.texte[{2, 3}] = QStringLiteral("10,5000"); // wider than "Münd. "
    Festziel ziel;
    const Notenlistenmasse m = notenlistevermessen(ziel, nb, gitter.text(), mitberechnung);
    QCOMPARE(m.zeilenhoehe, 0.55f);
    QCOMPARE(m.kopfhoehe, 1.95f);
    QCOMPARE(m.nr, 0.8f * 1.2f);   // "Nr. "
    QCOMPARE(m.name, 1.8f * 1.2f); // "Anna Berg"
    for (int k = 0; k < 4; ++k)
        QVERIFY2(qFuzzyCompare(1 + m.ergebnis[k], 1 + ergebnis[k]), qPrintable(QString::number(k)));
    // Grade columns: heading and three blanks, not enlarged.
    QVERIFY(m.spalten == (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

void TstNotenliste::schuelerbereich_data()
{
    QTest::addColumn<int>("erster");
    QTest::addColumn<int>("schuelerzahl");
    QTest::addColumn<float>("oben");
    QTest::addColumn<int>("letzter");
    // Row 0.55, header 1.95, page 28: 43 rows fit with a top margin of 1.
    QTest::newRow("alle passen") << 0 << 20 << 1.f << 19;
    QTest::newRow("erste Seite voll") << 0 << 45 << 1.f << 42;
    QTest::newRow("Rest") << 43 << 45 << 1.f << 44;
    QTest::newRow("genau einer") << 0 << 45 << 12.7f << 0;
    QTest::newRow("keiner passt") << 0 << 45 << 13.f << -1;
    QTest::newRow("keine Schueler") << 0 << 0 << 1.f << -1;
}

void TstNotenliste::schuelerbereich()
{
    QFETCH(int, erster);
    QFETCH(int, schuelerzahl);
    QFETCH(float, oben);
    QFETCH(int, letzter);
    QCOMPARE(schuelerbereichende(erster, schuelerzahl, 0.55f, 1.95f, oben, 28), letzter);
}

void TstNotenliste::spaltenbereich_data()
{
    QTest::addColumn<int>("erste");
    QTest::addColumn<float>("anfang");
    QTest::addColumn<int>("letzte");
    QTest::addColumn<float>("rand");
    // Five columns 2 cm wide, the line at 19 cm.
    QTest::newRow("alle") << 0 << 8.f << 4 << 18.f;
    QTest::newRow("letzte ragt hinaus") << 0 << 10.f << 4 << 20.f;
    QTest::newRow("Umbruch") << 0 << 12.f << 3 << 20.f;
    QTest::newRow("Folgeseite") << 4 << 12.f << 4 << 14.f;
    QTest::newRow("feste Spalten zu breit") << 0 << 19.f << -1 << 19.f;
}

void TstNotenliste::spaltenbereich()
{
    QFETCH(int, erste);
    QFETCH(float, anfang);
    QFETCH(int, letzte);
    QFETCH(float, rand);
    const Spaltenbereich b = spaltenbereichende(erste, {2, 2, 2, 2, 2}, anfang, 19);
    QCOMPARE(b.letzte, letzte);
    QCOMPARE(b.rechterRand, rand);
}

// 45 pupils by 25 columns: per pupil range every column range from left to
// right, the page number counting on across both, the header and the fixed
// columns on every page and a thick line before each page's first column.
void TstNotenliste::seitenfolge()
{
    QStringList namen, spalten, noten;
    for (int r = 0; r < 45; ++r)
        namen << QStringLiteral("Kind %1").arg(r + 1, 2, 10, QChar(u'0'));
    for (int k = 0; k < 25; ++k)
        spalten << QStringLiteral("s1:%1").arg(QChar(u'A' + k)) + QStringLiteral("a");
    Notenbuchdaten nb = testbuch(namen, spalten);
    nb.bezeichnung = QStringLiteral("9c");
    Testgitter gitter(nb, QStringList(45, QStringLiteral("2,00|2,00|2,00|2")));

    std::vector<std::unique_ptr<Festziel>> seiten;
    seiten.push_back(std::make_unique<Festziel>());
    const bool ok = notenlistezeichnen(
        *seiten.front(),
        [&]() -> Druckziel & {
            seiten.push_back(std::make_unique<Festziel>());
            return *seiten.back();
        },
        nb, gitter.text(), true);
    QVERIFY(ok);
    // Fixed columns end at 1 + 0.96 + 1.68 + 1.68 + 1.44 + 1.44 + 0.96 = 9.16 cm
    // ("Kind 01" is as wide as any name: 1.4 x 1.2): ten 1-cm columns start left of 19.
    const QList<QPair<QString, QString>> erwartet = {
        {"Aa", "Kind 01"}, {"Ka", "Kind 01"}, {"Ua", "Kind 01"},
        {"Aa", "Kind 44"}, {"Ka", "Kind 44"}, {"Ua", "Kind 44"},
    };
    QCOMPARE(int(seiten.size()), int(erwartet.size()));
    for (int s = 0; s < int(seiten.size()); ++s) {
        const Festziel &z = *seiten[size_t(s)];
        const QStringList t = gedruckt(z);
        QVERIFY2(t.contains(QStringLiteral("Seite: %1").arg(s + 1)), qPrintable(t.join(u',')));
        QVERIFY(t.contains(QStringLiteral("Notenliste für 9c")));
        QVERIFY(t.contains(QStringLiteral("Schr.")));
        QVERIFY(an(z, erwartet[s].first, 9.16 + 0.3, 1 + 1.95));
        QVERIFY(an(z, erwartet[s].second, 1.96 + 0.05 * 1.68, 1 + 1.95 + 0.55));
        const bool ersteZeilen = s < 3;
        QCOMPARE(t.contains(QStringLiteral("Kind 43")), ersteZeilen);
        QCOMPARE(t.contains(QStringLiteral("Kind 45")), !ersteZeilen);
        const QString strich = QStringLiteral("%1|%2-%1|%3")
                                   .arg(Festziel::cm(9.16 * twipsJeCm), Festziel::cm(2.95 * twipsJeCm),
                                        Festziel::cm((2.95 + (ersteZeilen ? 44 : 3) * 0.55) * twipsJeCm));
        bool dick = false;
        for (const Strich &l : striche(z))
            if (l.lage == strich)
                dick = l.dick;
        QVERIFY2(dick, qPrintable(strich));
    }
    // The font size is the printer setting's again at the end.
    QCOMPARE(seiten.back()->FontSize(), 10.f);
}

void TstNotenliste::nichtdruckbar_data()
{
    QTest::addColumn<float>("oben");
    QTest::addColumn<float>("links");
    QTest::addColumn<int>("spalten");
    QTest::newRow("keine Zeile passt") << 13.f << 1.f << 4;
    QTest::newRow("keine Spalte passt") << 1.f << 5.f << 4;
    QTest::newRow("keine Notenspalte") << 1.f << 1.f << 0;
}

// A list that cannot be printed draws nothing and starts no page, instead
// of paging on for ever.
void TstNotenliste::nichtdruckbar()
{
    QFETCH(float, oben);
    QFETCH(float, links);
    QFETCH(int, spalten);
    einstellungen.drucker.Oben = oben;
    einstellungen.drucker.Links = links;
    Notenbuchdaten nb = klassenbuch();
    nb.aufbau.spaltenzahl = qint16(spalten);
    Testgitter gitter(nb, klassenschnitte);
    Festziel ziel(14);
    int neueSeiten = 0;
    const bool ok = notenlistezeichnen(
        ziel,
        [&]() -> Druckziel & {
            ++neueSeiten;
            return ziel;
        },
        nb, gitter.text(), true);
    QVERIFY(!ok);
    QCOMPARE(neueSeiten, 0);
    QVERIFY(ziel.befehle().isEmpty());
    QVERIFY(notenlistefehlertext().startsWith(QStringLiteral("Notenliste kann nicht gedruckt werden!\r\n")));
}

// Class book with averages: every item at its place in centimetres.
void TstNotenliste::klassenbuchseite()
{
    const Notenbuchdaten nb = klassenbuch();
    Testgitter gitter(nb, klassenschnitte);
    Festziel ziel;
    QVERIFY(notenlistezeichnen(ziel, [&]() -> Druckziel & { return ziel; }, nb, gitter.text(), true));

    // Header: row height 0.55, so 0.77 and 1.32 below the top margin.
    QVERIFY(an(ziel, "Notenliste für 7a", 1, 1));
    QVERIFY(an(ziel, "Klassleiter: Huber", 1, 1.77));
    QVERIFY(an(ziel, "Stand: 05. Mai 2018", 20 - 0.5 - 3.8, 1.77));
    QVERIFY(an(ziel, "Fach: Mathematik", 1, 2.32));
    QVERIFY(an(ziel, "Seite: 1", 20 - 0.5 - 1.6, 2.32));
    // Heading row at 1 + 3.9 x 0.5; columns Nr. 0.96, Name 2.16, Schr. 1.68,
    // Münd. 1.44, Ges. 1.44, No 0.96, then 1 cm per grade column.
    const double top = 2.95;
    QVERIFY(an(ziel, "Nr.", 1 + (0.96 - 0.6) / 2, top));
    QVERIFY(an(ziel, "Name:", 1.96 + (2.16 - 1.0) / 2, top));
    QVERIFY(an(ziel, "Schr.", 4.12 + (1.68 - 1.0) / 2, top));
    QVERIFY(an(ziel, "Münd.", 5.80 + (1.44 - 1.0) / 2, top));
    QVERIFY(an(ziel, "Ges.", 7.24 + (1.44 - 0.8) / 2, top));
    QVERIFY(an(ziel, "No", 8.68 + (0.96 - 0.4) / 2, top));
    QVERIFY(an(ziel, "S1", 9.64 + 0.3, top));
    QVERIFY(an(ziel, "M2", 12.64 + 0.3, top));
    // Second pupil, row top = table top + 2 rows.
    const double y = top + 2 * 0.55;
    QVERIFY(an(ziel, "2", 1 + (0.96 - 0.2) / 2, y));
    QVERIFY(an(ziel, "Ben Cohn", 1.96 + 0.05 * 2.16, y));
    QVERIFY(an(ziel, "4,00", 4.12 + (1.68 - 0.8) / 2, y));
    QVERIFY(an(ziel, "3,67", 7.24 + (1.44 - 0.8) / 2, y));
    QVERIFY(an(ziel, "4", 8.68 + (0.96 - 0.2) / 2, y));
    // Grades are printed without their blanks; an empty cell prints nothing.
    QVERIFY(an(ziel, "3-", 10.64 + 0.3, top + 0.55));
    QCOMPARE(gedruckt(ziel).count(QStringLiteral("1-")), 1);
    // Only the grade column ("No") is bold.
    for (const Zeichenbefehl &b : ziel.befehle()) {
        const double x = b.a.x() / twipsJeCm;
        if (b.art == Zeichenbefehl::Text && b.a.y() > (top + 0.1) * twipsJeCm)
            QCOMPARE(b.schrift.bold(), x > 8.68 && x < 9.64);
    }

    // Vertical lines four rows deep; thick before "No", before the first
    // grade column, where the kind changes, and at the right edge.
    const QString tief = Festziel::cm((top + 4 * 0.55) * twipsJeCm);
    const auto senkrecht = [&](double x) {
        return QStringLiteral("%1|%2-%1|%3").arg(Festziel::cm(x * twipsJeCm), Festziel::cm(top * twipsJeCm), tief);
    };
    QList<Strich> erwartet;
    erwartet << Strich{senkrecht(1.96), false} << Strich{senkrecht(4.12), false} << Strich{senkrecht(5.80), false}
             << Strich{senkrecht(7.24), false} << Strich{senkrecht(8.68), true} << Strich{senkrecht(9.64), true}
             << Strich{senkrecht(10.64), false} << Strich{senkrecht(11.64), true} << Strich{senkrecht(12.64), false}
             << Strich{senkrecht(13.64), true};
    for (int n = 1; n <= 4; ++n)
        erwartet << Strich{QStringLiteral("1.000|%1-13.640|%1").arg(Festziel::cm((top + n * 0.55) * twipsJeCm)), false};
    const QList<Strich> l = striche(ziel);
    QCOMPARE(l.size(), erwartet.size());
    for (int i = 0; i < l.size(); ++i) {
        QCOMPARE(l[i].lage, erwartet[i].lage);
        QCOMPARE(l[i].dick, erwartet[i].dick);
    }
}

// Course book: the leader line names the teacher and the term; three result
// columns, no "No" in the heading or the rows.
void TstNotenliste::kursbuchseite()
{
    Notenbuchdaten nb = testbuch({QStringLiteral("Eva Fink")}, {QStringLiteral("s1:Kl1"), QStringLiteral("m1:Ref")},
                                 {QStringLiteral("11|09")});
    nb.kurs = true;
    nb.abschnitt = 4;
    nb.bezeichnung = QStringLiteral("Q11 Ph1 (Physik)");
    nb.fach = QStringLiteral("Physik");
    Testgitter gitter(nb, {QStringLiteral("11|09|10|7")});
    Festziel ziel;
    QVERIFY(notenlistezeichnen(ziel, [&]() -> Druckziel & { return ziel; }, nb, gitter.text(), true));
    const QStringList t = gedruckt(ziel);
    QVERIFY(t.contains(QStringLiteral("Notenliste für Q11 Ph1")));
    QVERIFY(an(ziel, "Kursleiter: Frau Keller   Ausb.-Abschnitt: Q11/1", 1, 1.77));
    QVERIFY(!t.contains(QStringLiteral("No")));
    QVERIFY(!t.contains(QStringLiteral("7")));
    // The grade columns follow "Ges." directly: 1 + 0.96 + 1.92 + 1.68 + 1.44 + 1.44.
    QVERIFY(an(ziel, "Kl1", 8.44 + (1.2 - 0.6) / 2, 2.95));
    QVERIFY(an(ziel, "10", 7.0 + (1.44 - 0.4) / 2, 3.5));
}

void TstNotenliste::ohneBerechnung()
{
    const Notenbuchdaten nb = klassenbuch();
    Testgitter gitter(nb, klassenschnitte);
    Festziel ziel;
    QVERIFY(notenlistezeichnen(ziel, [&]() -> Druckziel & { return ziel; }, nb, gitter.text(), false));
    const QStringList t = gedruckt(ziel);
    QVERIFY(t.contains(QStringLiteral("Notenliste ohne Durchschnittsnoten für 7a")));
    for (const char *weg : {"Schr.", "Münd.", "Ges.", "No", "2,33", "3,67"})
        QVERIFY2(!t.contains(QString::fromUtf8(weg)), weg);
    // Grade columns right after the name: 1 + 0.96 + 2.16.
    QVERIFY(an(ziel, "S1", 4.12 + 0.3, 2.95));
    bool dick = false;
    for (const Strich &l : striche(ziel))
        if (l.lage.startsWith(QStringLiteral("4.120|2.950-4.120|")))
            dick = l.dick;
    QVERIFY(dick);
}

// No pupils: one page with the header, the heading row, vertical lines one
// row deep and one line below the heading row.
void TstNotenliste::ohneSchueler()
{
    Notenbuchdaten nb = klassenbuch();
    nb.schuelerzahl = 0;
    Testgitter gitter(nb, {});
    Festziel ziel;
    int neueSeiten = 0;
    QVERIFY(notenlistezeichnen(
        ziel,
        [&]() -> Druckziel & {
            ++neueSeiten;
            return ziel;
        },
        nb, gitter.text(), true));
    QCOMPARE(neueSeiten, 0);
    QVERIFY(gedruckt(ziel).contains(QStringLiteral("Seite: 1")));
    int waagrecht = 0;
    for (const Strich &l : striche(ziel)) {
        const QStringList p = l.lage.split(u'-');
        if (p[0].section(u'|', 1) == p[1].section(u'|', 1))
            ++waagrecht;
        else
            QCOMPARE(p[1].section(u'|', 1), Festziel::cm((2.95 + 0.55) * twipsJeCm));
    }
    QCOMPARE(waagrecht, 1);
}

QTEST_MAIN(TstNotenliste)
#include "tst_notenliste.moc"
