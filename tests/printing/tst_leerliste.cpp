// The blank class list on a recording target with fixed text metrics
// (characters 0.2 cm wide, lines 0.5 cm high, so a row is 0.7 cm; pages
// 20 x 28 cm): where pages break and where their bottom lines lie, copies
// starting at 1, the header of a class and of a course, headings in each
// alignment and in two rows, and the ruling of a page.
#include "core/buchdaten.h"
#include "core/einstellungen.h"
#include "printing/leerliste.h"
#include "tests/hilfen/druckhilfe.h"
#include "tests/hilfen/leerlistenhilfe.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Every page a run drew, in drawing order. The first page is made before drawing and each further
// one by the callback in drucken. Holding pointers keeps each page at a fixed address while the
// vector grows, so the reference the callback hands back stays valid.
struct Lauf {
    std::vector<std::unique_ptr<Festziel>> seiten;
};

// A class book with `schueler` pupils named "Name A" to "Name Z"; the letters repeat after 26, so
// pupil 27 is "Name A" again.
Notenbuchdaten klassenbuch(int schueler)
{
    Notenbuchdaten nb;
    nb.kursart = QStringLiteral("Klasse");
    // The header prints only the part before the parenthesis: "Klassenliste für Klasse: 7a".
    nb.bezeichnung = QStringLiteral("7a (Mathematik)");
    nb.klassleiter = QStringLiteral("Frau Maier");
    nb.schuelerzahl = qint16(schueler);
    for (int i = 0; i < schueler; ++i)
        nb.schueler[size_t(i)].name = QStringLiteral("Name ") + QChar(u'A' + i % 26);
    return nb;
}

// Huber is the teacher name a course header prints ("Kursleiter: Huber"). Links and Oben are the
// left and top offsets in cm that shift every text and line.
Einstellungen druckeinstellungen(float links, float oben)
{
    Einstellungen e;
    e.Name = QStringLiteral("Huber");
    e.drucker.Links = links;
    e.drucker.Oben = oben;
    e.drucker.Size = 10;
    return e;
}

// Prints on 20 x 28 cm pages; the design is made for the same width.
Lauf drucken(const Notenbuchdaten &nb, const Einstellungen &e, const QStringList &schritte, int kopien = 1)
{
    Lauf lauf;
    // The first page exists before drawing starts, so the design can be loaded with its width.
    lauf.seiten.push_back(std::make_unique<Festziel>());
    lauf.seiten.back()->setFontSize(10);
    Leerlistenentwurf entwurf;
    // Loaded with the same left offset as the settings, so the column start is the left offset
    // plus 6 cm: 6 cm with offset 0.
    entwurf.laden(e.drucker.Links, lauf.seiten.back()->ScaleWidth());
    // Steps: "+9,0" sets a marker at 9 cm; "T0=A" and "U0=B" are the texts of box 0 in the first
    // and second heading row; "R0" and "Q0" are their alignments; "Z1" turns the second row on;
    // "L16" sets the line-end spinner; "-2" deletes marker 2; "D" deletes all; "S" builds the
    // standard list.
    entwurfschritte(entwurf, schritte);
    entwurf.kopien = kopien;
    // Draws onto the first page and calls the lambda for each further page. The fixed date keeps
    // the "Stand:" text the same on every run.
    leerlistezeichnen(
        *lauf.seiten.back(),
        [&lauf]() -> Druckziel & {
            // A new page gets no font size here, so any size it ends with is set by the drawing.
            lauf.seiten.push_back(std::make_unique<Festziel>());
            return *lauf.seiten.back();
        },
        entwurf, nb, e, QDate(2018, 5, 5));
    return lauf;
}

// Recorded texts read "text|x|y" and lines read "x1|y1-x2|y2", so field 0 of a text is its string.
QStringList teile(const QString &eintrag) { return eintrag.split(u'|'); }

} // namespace

class TstLeerliste : public QObject {
    Q_OBJECT
private slots:
    void seiten_data();
    void seiten();
    void kopf_data();
    void kopf();
    void spaltenkoepfe_data();
    void spaltenkoepfe();
    void linien_data();
    void linien();
};

void TstLeerliste::seiten_data()
{
    QTest::addColumn<int>("schueler");
    QTest::addColumn<float>("oben");
    QTest::addColumn<int>("kopien");
    QTest::addColumn<QString>("seiten"); // per page: first-last number @ bottom line
    // A row is 0.7 cm; the page is full once a row's bottom lies below 26,5 cm.
    QTest::newRow("45 Schüler") << 45 << 0.0f << 1 << "1-34@26.800 35-45@10.700";
    // With oben 1, pupil 32 ends at 26,4 and pupil 33 at 27,1, which closes the page. Pupils 34-45
    // then end at 3,3 + 13 × 0,7 = 12,4.
    QTest::newRow("45 Schüler, 1 cm tiefer") << 45 << 1.0f << 1 << "1-33@27.100 34-45@12.400";
    // The row that crosses 26,5 is the last one on its page, so 34 pupils leave no empty second
    // page.
    QTest::newRow("34 Schüler passen") << 34 << 0.0f << 1 << "1-34@26.800";
    // Each copy numbers from 1. Three pupils end at 2,3 + 4 × 0,7 = 5,1.
    QTest::newRow("zwei Kopien") << 3 << 0.0f << 2 << "1-3@5.100 1-3@5.100";
    QTest::newRow("45 Schüler, zwei Kopien") << 45 << 0.0f << 2 << "1-34@26.800 35-45@10.700 1-34@26.800 35-45@10.700";
    // No numbers are found, so value(0) and value(-1) both give empty strings and make "-". The
    // only bottom line is the one under the heading row at 3,0.
    QTest::newRow("ohne Schüler") << 0 << 0.0f << 1 << "-@3.000";
}

void TstLeerliste::seiten()
{
    QFETCH(int, schueler);
    QFETCH(float, oben);
    QFETCH(int, kopien);
    QFETCH(QString, seiten);
    // One marker at 9 cm gives the list a column.
    const Lauf lauf = drucken(klassenbuch(schueler), druckeinstellungen(0, oben), {"+9,0"}, kopien);
    QStringList ergebnis;
    // Only texts made of digits alone are row numbers; the header, names and headings never match.
    static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
    for (const auto &seite : lauf.seiten) {
        QStringList nummern;
        for (const QString &t : seite->texte())
            if (zahl.match(teile(t).at(0)).hasMatch())
                nummern << teile(t).at(0);
        double unten = 0;
        for (const QString &l : seite->linien())
            unten = std::max(unten, teile(l.section(u'-', 1)).at(1).toDouble());
        // Three decimals, to match the strings in the data.
        ergebnis << QStringLiteral("%1-%2@%3").arg(nummern.value(0), nummern.value(nummern.size() - 1),
                                                  QString::number(unten, 'f', 3));
        // Every page carries the full header.
        QCOMPARE(seite->texte().first(), QStringLiteral("Klassenliste für Klasse: 7a|0.500|%1")
                                             .arg(QString::number(oben + 0.3, 'f', 3)));
    }
    QCOMPARE(ergebnis.join(u' '), seiten);
    // With several pages the last one came from the callback, which set no size, so this checks
    // the drawing leaves the page at 10 points.
    QCOMPARE(lauf.seiten.back()->FontSize(), 10.0f);
}

void TstLeerliste::kopf_data()
{
    QTest::addColumn<bool>("kurs");
    QTest::addColumn<QString>("kursart");
    QTest::addColumn<QString>("bezeichnung");
    QTest::addColumn<QStringList>("texte");
    // Left offset 1 cm, top offset 0,5 cm.
    QTest::newRow("Klasse") << false << "Klasse" << "7a (Mathematik)"
                            << QStringList{"Klassenliste für Klasse: 7a|1.500|0.800",
                                           "Klassleiter: Frau Maier|1.500|1.500",
                                           "Stand: 05. Mai 2018|15.700|1.500",
                                           "Nr.|1.550|2.875",
                                           "Name:|4.150|2.875",
                                           "1|1.800|3.575",
                                           "Name A|2.500|3.575"};
    // A course header names the teacher from the settings and the section instead of the class
    // teacher.
    QTest::newRow("Kurs") << true << "Grundkurs" << "Mathe"
                          << QStringList{"Klassenliste für Grundkurs: Mathe|1.500|0.800",
                                         "Kursleiter: Huber   Ausb.-Abschnitt: Q11/1|1.500|1.500",
                                         "Stand: 05. Mai 2018|15.700|1.500",
                                         "Nr.|1.550|2.875",
                                         "Name:|4.150|2.875",
                                         "1|1.800|3.575",
                                         "Name A|2.500|3.575"};
    // The name is cut at its opening parenthesis, so a name that starts with one leaves nothing
    // after "Klasse:".
    QTest::newRow("Klammer vorne") << false << "Klasse" << "(Gruppe)"
                                   << QStringList{"Klassenliste für Klasse:|1.500|0.800",
                                                  "Klassleiter: Frau Maier|1.500|1.500",
                                                  "Stand: 05. Mai 2018|15.700|1.500",
                                                  "Nr.|1.550|2.875",
                                                  "Name:|4.150|2.875",
                                                  "1|1.800|3.575",
                                                  "Name A|2.500|3.575"};
}

void TstLeerliste::kopf()
{
    QFETCH(bool, kurs);
    QFETCH(QString, kursart);
    QFETCH(QString, bezeichnung);
    QFETCH(QStringList, texte);
    Notenbuchdaten nb = klassenbuch(1);
    nb.kurs = kurs;
    nb.kursart = kursart;
    nb.bezeichnung = bezeichnung;
    // The section is printed only in the course header.
    nb.abschnitt = 4;
    // "L0" pulls the line end back to the column start, so there are no columns and no heading
    // texts. The list then holds only the header, the heading row and pupil 1.
    const Lauf lauf = drucken(nb, druckeinstellungen(1, 0.5f), {"L0"});
    QCOMPARE(lauf.seiten.front()->texte(), texte);
}

void TstLeerliste::spaltenkoepfe_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QStringList>("koepfe");
    // Column start 6 cm, page end 19 cm; a heading box is its column less 0,1 cm
    // on each side; a line of text (0,55 cm) is centred in the 0,7 cm row.
    QTest::newRow("links") << QStringList{"+9,0", "T0=A", "R0=0"} << QStringList{"A|6.100|2.375"};
    QTest::newRow("rechts") << QStringList{"+9,0", "T0=B", "R0=1"} << QStringList{"B|8.700|2.375"};
    QTest::newRow("zentriert") << QStringList{"+9,0", "T0=C"} << QStringList{"C|7.400|2.375"};
    // The second-row texts (U) sit one row higher at 1,675. T1 is centred in 9,1-18,9: 9,1 + (9,8
    // - 0,2) / 2 = 13,9. U1, aligned right by Q1, lands at 18,9 - 0,2 = 18,7.
    QTest::newRow("zweite Zeile") << QStringList{"Z1", "+9,0", "T0=A", "U0=B", "Q0=0", "T1=C", "Q1=1", "U1=D"}
                                  << QStringList{"A|7.400|2.375", "B|6.100|1.675", "C|13.900|2.375",
                                                 "D|18.700|1.675"};
    // A marker at the line end opens no column, so its texts never print, in either row.
    QTest::newRow("Marke am Strichende") << QStringList{"+19,0", "T0=A", "T1=Z", "U1=Y", "Z1"}
                                         << QStringList{"A|12.400|2.375"};
    QTest::newRow("ohne Spalten") << QStringList{"L0", "T0=A"} << QStringList{};
    // Box 6,1-6,9 holds 0,8 cm, which is four characters of 0,2 cm; the rest is cut.
    QTest::newRow("zu lang") << QStringList{"+7,0", "T0=ABCDEFGHIJ", "R0=0"} << QStringList{"ABCD|6.100|2.375"};
    // Leading and trailing spaces are dropped before placing, so "A" still starts at the box's
    // left edge.
    QTest::newRow("Leerzeichen") << QStringList{"+9,0", "T0=  A  ", "R0=0"} << QStringList{"A|6.100|2.375"};
}

void TstLeerliste::spaltenkoepfe()
{
    QFETCH(QStringList, schritte);
    QFETCH(QStringList, koepfe);
    const Lauf lauf = drucken(klassenbuch(1), druckeinstellungen(0, 0), schritte);
    QStringList ergebnis;
    for (const QString &t : lauf.seiten.front()->texte()) {
        const QStringList s = teile(t);
        const double y = s.at(2).toDouble();
        // Both heading rows (1,675 and 2,375) lie in this band. The header lines (0,3 and 1,0) and
        // the pupil rows (from 3,075) do not. "Nr." and "Name:" share the first heading row, so
        // they are left out by name.
        if (y > 1.5 && y < 2.9 && s.at(0) != QLatin1String("Nr.") && s.at(0) != QLatin1String("Name:"))
            ergebnis << t;
    }
    QCOMPARE(ergebnis, koepfe);
}

void TstLeerliste::linien_data()
{
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QStringList>("linien");
    // Two pupils: row lines at 3,0 and 3,7 cm, the bottom line at 4,4 cm.
    QTest::newRow("zwei Marken") << QStringList{"+9,0", "+12,0"}
                                 << QStringList{"0.500|3.000-19.000|3.000", "0.500|3.700-19.000|3.700",
                                                "0.500|4.400-19.000|4.400", "1.300|2.300-1.300|4.400",
                                                "6.000|2.300-6.000|4.400",  "9.000|2.300-9.000|4.400",
                                                "12.000|2.300-12.000|4.400"};
    // With a second row, a line at 2,3 separates the heading rows and the verticals start one row
    // higher, at 1,6. With one row, nothing is drawn at 2,3.
    QTest::newRow("zweite Zeile") << QStringList{"Z1", "+9,0"}
                                  << QStringList{"0.500|3.000-19.000|3.000", "0.500|3.700-19.000|3.700",
                                                 "0.500|4.400-19.000|4.400", "0.500|2.300-19.000|2.300",
                                                 "1.300|1.600-1.300|4.400",  "6.000|1.600-6.000|4.400",
                                                 "9.000|1.600-9.000|4.400"};
    // "L0" leaves the line end at the column start, so the row lines stop at 6.
    QTest::newRow("ohne Spalten") << QStringList{"L0"}
                                  << QStringList{"0.500|3.000-6.000|3.000", "0.500|3.700-6.000|3.700",
                                                 "0.500|4.400-6.000|4.400", "1.300|2.300-1.300|4.400",
                                                 "6.000|2.300-6.000|4.400"};
    // "L20" puts the line end at 6 + 20 × 0,5 = 16. The line end gets a vertical only when a
    // marker sits there; the first row has no marker at 19, so it has none.
    QTest::newRow("Marke am Strichende") << QStringList{"L20", "+16,0"}
                                         << QStringList{"0.500|3.000-16.000|3.000", "0.500|3.700-16.000|3.700",
                                                        "0.500|4.400-16.000|4.400", "1.300|2.300-1.300|4.400",
                                                        "6.000|2.300-6.000|4.400",  "16.000|2.300-16.000|4.400"};
}

void TstLeerliste::linien()
{
    QFETCH(QStringList, schritte);
    QFETCH(QStringList, linien);
    const Lauf lauf = drucken(klassenbuch(2), druckeinstellungen(0, 0), schritte);
    // Two pupils fit one page, so the whole ruling is on it.
    QCOMPARE(lauf.seiten.size(), size_t(1));
    QCOMPARE(lauf.seiten.front()->linien(), linien);
}

QTEST_GUILESS_MAIN(TstLeerliste)
#include "tst_leerliste.moc"
