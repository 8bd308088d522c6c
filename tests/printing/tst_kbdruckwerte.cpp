// The values of the exam-record printouts: result averages by kind and
// setting, the grade text of points, the school year and date lines, and the
// marking rules of the pupil tree.
#include "core/globals.h"
#include "printing/kbergebnisse.h"
#include "printing/schuelerauswahl.h"
#include "tests/hilfen/korrekturbuecher.h"

#include <QtTest>

namespace {

// Builds a fresh correction book into the global kbuebergabe with one row per result and writes
// result p into row p's last column, so every row of the book carries exactly one of the given
// strings.
void ergebnissesetzen(const QStringList &ergebnisse, bool punkte)
{
    kbuebergabe = korrekturbuchbauen(punkte ? 0 : 1, 2, int(ergebnisse.size()), punkte);
    const int letzte = kbuebergabe.aufbau.spaltenzahl - 1;
    for (int p = 0; p < ergebnisse.size(); ++p)
        kbuebergabe.zeilen[size_t(p)].eintraege[size_t(letzte)] = ergebnisse[p];
}

// "w" root, "r" red pupil, "p" pupil; upper case: ticked.
QList<Auswahlknoten> baum(const QString &bild)
{
    QList<Auswahlknoten> liste;
    // Each character becomes one node: its lower case decides root or red, its case decides the
    // tick, and any other letter gives a plain pupil; "wpR" is an unticked root, an unticked pupil
    // and a ticked red pupil.
    for (QChar z : bild)
        liste.append({z.toLower() == u'w', z.toLower() == u'r', z.isUpper()});
    return liste;
}

QString bild(const QList<Auswahlknoten> &liste)
{
    QString t;
    for (const Auswahlknoten &k : liste) {
        // Root is checked before red, so for strings of w, r and p this is the exact inverse of
        // baum.
        const QChar z = k.wurzel ? u'w' : k.rot ? u'r' : u'p';
        t += k.angehakt ? z.toUpper() : z;
    }
    return t;
}

} // namespace

class TstKbdruckwerte : public QObject {
    Q_OBJECT
private slots:
    void schnitt_data();
    void schnitt();
    void punktenote_data();
    void punktenote();
    void schuljahr_data();
    void schuljahr();
    void standtext();
    void auswahl_data();
    void auswahl();
};

void TstKbdruckwerte::schnitt_data()
{
    QTest::addColumn<QStringList>("ergebnisse");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("real");
    QTest::addColumn<QString>("erwartet");
    // A blank " " counts as missing just like an empty string, so no row has a value and the
    // average is "---".
    QTest::newRow("kein Ergebnis") << QStringList{"", " ", ""} << true << 0 << 0 << "---";
    QTest::newRow("kein Ergebnis als Note") << QStringList{"", ""} << true << 1 << 0 << "---";
    QTest::newRow("Punkte 15 14 13") << QStringList{"15", "14", "13"} << true << 0 << 0 << "14,00";
    QTest::newRow("Punkte als Note") << QStringList{"15", "14", "13"} << true << 1 << 0 << "1,00";
    QTest::newRow("Punkte real als Note") << QStringList{"15", "14", "13"} << true << 1 << 1 << "1,00";
    // With real set, each points value is expected to turn into a grade on its own before
    // averaging: 12 and 3 give 3,50, whereas their points average 7,5 would give 3,17.
    QTest::newRow("real 12 und 3") << QStringList{"12", "3"} << true << 1 << 1 << "3,50";
    QTest::newRow("11 Punkte") << QStringList{"11"} << true << 1 << 0 << "2,00";
    QTest::newRow("2 Punkte") << QStringList{"2"} << true << 1 << 0 << "5,00";
    // 7 and 8 average 7,50: (17 - 7,5) / 3 = 3,1666...
    QTest::newRow("gerundet vor der Note") << QStringList{"7", "8"} << true << 1 << 0 << "3,17";
    // The signs are dropped, so the row averages 2, 2 and 3 to 2,33.
    QTest::newRow("Tendenzen zählen nicht") << QStringList{"+2", "2-", "3"} << false << 0 << 0 << "2,33";
    // Empty rows are left out of the count as well as the sum: (1 + 2) / 2 = 1,50.
    QTest::newRow("fehlende zählen nicht") << QStringList{"1", "", "2"} << false << 0 << 0 << "1,50";
    QTest::newRow("ohne Ziffern fehlt") << QStringList{"x", "2"} << false << 0 << 0 << "2,00";
    // If no entry has a digit, nothing is counted and the text matches the empty case.
    QTest::newRow("nur ohne Ziffern") << QStringList{"-", "?"} << false << 0 << 0 << "---";
}

void TstKbdruckwerte::schnitt()
{
    QFETCH(QStringList, ergebnisse);
    QFETCH(bool, punkte);
    QFETCH(int, art);
    QFETCH(int, real);
    QFETCH(QString, erwartet);
    ergebnissesetzen(ergebnisse, punkte);
    // The setting is global, so every row sets it to keep the value of an earlier row from leaking
    // in.
    einstellungen.KBRealerNotenschnitt = quint8(real);
    QCOMPARE(ergebnisschnittberechnen(art), erwartet);
}

void TstKbdruckwerte::punktenote_data()
{
    QTest::addColumn<QString>("punkte");
    QTest::addColumn<QString>("note");
    // Indexed by points, so p points expect noten[p]; for example 7 gives "3-".
    const QStringList noten = {"6", "5-", "5", "+5", "4-", "4", "+4", "3-", "3", "+3", "2-", "2", "+2", "1-", "1", "+1"};
    for (int p = 0; p <= 15; ++p)
        QTest::addRow("%d", p) << QString::number(p) << noten[p];
    QTest::newRow("getrimmt") << " 7 " << "3-";
    // Values above 15, a leading zero, non-digits and empty text all fall back to "---".
    QTest::newRow("16") << "16" << "---";
    QTest::newRow("führende Null") << "05" << "---";
    QTest::newRow("Striche") << "---" << "---";
    QTest::newRow("leer") << "" << "---";
}

void TstKbdruckwerte::punktenote()
{
    QFETCH(QString, punkte);
    QFETCH(QString, note);
    QCOMPARE(punktenotebenennen(punkte), note);
}

void TstKbdruckwerte::schuljahr_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("text");
    QTest::newRow("März") << QDate(2019, 3, 10) << "Schuljahr 2018 / 19";
    QTest::newRow("September") << QDate(2018, 9, 10) << "Schuljahr 2018 / 19";
    // The school year changes on 1 August, so 31 July still belongs to the year before.
    QTest::newRow("letzter Julitag") << QDate(2026, 7, 31) << "Schuljahr 2025 / 26";
    QTest::newRow("erster Augusttag") << QDate(2026, 8, 1) << "Schuljahr 2026 / 27";
    QTest::newRow("zweistellig") << QDate(2008, 10, 1) << "Schuljahr 2008 / 09";
    // The second year is printed as two digits, zero padded, and wraps from 99 to 00.
    QTest::newRow("Jahrhundert") << QDate(2099, 9, 1) << "Schuljahr 2099 / 00";
}

void TstKbdruckwerte::schuljahr()
{
    QFETCH(QDate, datum);
    QFETCH(QString, text);
    QCOMPARE(kbschuljahrtext(datum), text);
}

void TstKbdruckwerte::standtext()
{
    // German month names whatever the locale (the test runs in C).
    QCOMPARE(kbstandtext(QDate(2026, 3, 2)), QStringLiteral("Stand: 02. März 2026"));
    // The day is zero padded and the month written out in full after "Stand: ".
    QCOMPARE(kbstandtext(QDate(2025, 12, 24)), QStringLiteral("Stand: 24. Dezember 2025"));
}

void TstKbdruckwerte::auswahl_data()
{
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<bool>("haken"); // a click on the tick box (else on the text)
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("nachher");
    // The tick box has already changed the node's tick when the rule runs.
    QTest::newRow("Haken an Schüler") << "wpP" << true << 2 << "wpP";
    // Ticking a red pupil is undone.
    QTest::newRow("Haken an rotem Schüler") << "wpR" << true << 2 << "wpr";
    // Ticking the root leaves it unticked and flips every plain pupil while red ones stay as they
    // are.
    QTest::newRow("Haken an Wurzel") << "WPpr" << true << 0 << "wpPr";
    QTest::newRow("Text eines Schülers") << "wpp" << false << 1 << "wPp";
    QTest::newRow("Text eines Schülers zurück") << "wPp" << false << 1 << "wpp";
    QTest::newRow("Text eines roten Schülers") << "wpr" << false << 2 << "wpr";
    // Clicking the root's text also flips the plain pupils, but leaves the root ticked and clears
    // any ticked red pupil.
    QTest::newRow("Text der Wurzel") << "wPPp" << false << 0 << "WppP";
    QTest::newRow("Text der Wurzel mit rotem") << "wPrR" << false << 0 << "Wprr";
    // An index past the end leaves the list unchanged.
    QTest::newRow("außerhalb") << "wP" << false << 5 << "wP";
}

void TstKbdruckwerte::auswahl()
{
    QFETCH(bool, haken);
    QFETCH(int, index);
    QFETCH(QString, vorher);
    QFETCH(QString, nachher);
    QList<Auswahlknoten> liste = baum(vorher);
    // haken picks which of the two rules runs on the same node list; the result is compared as a
    // picture string.
    if (haken)
        hakengeaendert(liste, index);
    else
        knotengeklickt(liste, index);
    QCOMPARE(bild(liste), nachher);
}

QTEST_GUILESS_MAIN(TstKbdruckwerte)
#include "tst_kbdruckwerte.moc"
