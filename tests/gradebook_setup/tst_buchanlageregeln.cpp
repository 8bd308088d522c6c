// The rules of the grade-book dialog without its window: presets, the
// pupil list's order, the clipboard's names, the checks before a book is
// created, and columns that move with their grades.
#include "gradebook_setup/anlagepruefung.h"
#include "gradebook_setup/notenbuchvorgaben.h"
#include "gradebook_setup/schuelereingabe.h"
#include "gradebook_setup/spaltenbearbeitung.h"

#include <QTest>

namespace {

// A book with the given columns ("S" written, "M" oral) and pupils; each
// cell text "x" gives that pupil a grade there.
Notenbuchdaten buchmit(const QString &spalten, int schueler, const QList<QPoint> &noten = {})
{
    // Starts from a cleared book, because notenzahl and spaltenbild count every cell whose grade
    // differs from an empty Zweizeichentext. Every cell not listed in noten therefore has to start
    // out empty.
    Notenbuchdaten nb;
    notenbuchleeren(nb);
    nb.schuelerzahl = qint16(schueler);
    nb.aufbau.spaltenzahl = qint16(spalten.size());
    for (int j = 0; j < spalten.size(); ++j) {
        // Only the letter 'S' makes a written column; any other character makes an oral one.
        nb.aufbau.spalten[size_t(j)].art = spalten[j] == u'S' ? spaltenart::Schriftlich : spaltenart::Muendlich;
        nb.aufbau.spalten[size_t(j)].gewicht = 1;
        // The heading is the letter followed by the column's index, so the fourth column of "SSMM"
        // is "M3". The pictures in spaltenSchritte follow moved columns by these headings.
        nb.aufbau.spalten[size_t(j)].ueberschrift = spalten[j] + QString::number(j);
    }
    for (const QPoint &p : noten)
        nb.schueler[size_t(p.y())].zellen[size_t(p.x())].note = QStringLiteral("%1 ").arg(p.x() % 6 + 1);
    return nb;
}

// The headings of columns 0 to n - 1 and where the grades stand, as text.
QString spaltenbild(const Notenbuchdaten &nb, int n)
{
    QStringList teile;
    for (int j = 0; j < n; ++j) {
        // A column with no heading shows as "_", and each pupil with a grade in it adds one "*",
        // so "M2*" is heading M2 with a single grade. Columns beyond spaltenzahl are still shown,
        // so a picture also reveals what was left behind at the end.
        QString t = nb.aufbau.spalten[size_t(j)].ueberschrift.isEmpty() ? QStringLiteral("_")
                                                                         : nb.aufbau.spalten[size_t(j)].ueberschrift;
        // Only pupils below schuelerzahl are looked at.
        for (int i = 0; i < nb.schuelerzahl; ++i)
            if (nb.schueler[size_t(i)].zellen[size_t(j)].note != Zweizeichentext())
                t += u'*';
        teile << t;
    }
    return teile.join(u' ');
}

// Counts grades across every row and cell of the arrays, not only the pupils and columns in use. A
// shift that drops a grade off the end or copies one twice therefore changes the count.
int notenzahl(const Notenbuchdaten &nb)
{
    int n = 0;
    for (const Schuelerzeile &z : nb.schueler)
        for (const Notenzelle &c : z.zellen)
            n += c.note != Zweizeichentext() ? 1 : 0;
    return n;
}

} // namespace

// The data-driven slots read their rows through QFETCH by column name; the others build their
// books directly.
class TstBuchanlageregeln : public QObject {
    Q_OBJECT

private slots:
    // Sections 0 to 7 come in row order. For one and the same day, sections 0 and 4 expect the
    // day's year as the first number, sections 1, 2, 5 and 6 one year less, and sections 3 and 7
    // two less. The second number is always two above the first. Both stay two digits with a
    // leading zero and wrap past 99, as the last two rows check.
    void jahrgang_data()
    {
        QTest::addColumn<int>("abschnitt");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("jahrgang");
        const QDate d2018(2018, 3, 1);
        QTest::newRow("K12/1") << 0 << d2018 << "18 / 20";
        QTest::newRow("K12/2") << 1 << d2018 << "17 / 19";
        QTest::newRow("K13/1") << 2 << d2018 << "17 / 19";
        QTest::newRow("K13/2") << 3 << d2018 << "16 / 18";
        QTest::newRow("Q11/1") << 4 << d2018 << "18 / 20";
        QTest::newRow("Q11/2") << 5 << d2018 << "17 / 19";
        QTest::newRow("Q12/1") << 6 << d2018 << "17 / 19";
        QTest::newRow("Q12/2") << 7 << d2018 << "16 / 18";
        QTest::newRow("zweistellig") << 4 << QDate(2005, 9, 1) << "05 / 07";
        QTest::newRow("über die Jahrhundertwende") << 7 << QDate(2101, 2, 1) << "99 / 01";
    }
    void jahrgang()
    {
        QFETCH(int, abschnitt);
        QFETCH(QDate, tag);
        QFETCH(QString, jahrgang);
        QCOMPARE(jahrganganzeigen(abschnitt, tag), jahrgang);
    }

    // Each row pairs a section with a course type and expects the type's name, the section's way
    // of computing and the preset as text. In these rows sections 0 to 3 compute by way 2 and
    // sections 4 to 7 by way 1. Only the Leistungskurs of section 3 brings headings; the others
    // leave a trailing blank.
    void kursvorgaben_data()
    {
        QTest::addColumn<int>("abschnitt");
        QTest::addColumn<int>("kursart");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("berechnung");
        QTest::addColumn<QString>("vorgabe"); // range, written writes, oral writes, headings
        QTest::newRow("Grundkurs") << 1 << 0 << "Grundkurs" << 2 << "1-1 0,1 0,2 ";
        QTest::newRow("GK mit Kurzarbeit") << 0 << 1 << "GK mit Kurzarbeit" << 2 << "2-2 0,2 0,3 ";
        QTest::newRow("Leistungskurs") << 2 << 2 << "Leistungskurs" << 2 << "2-2 0,2 0,3 ";
        QTest::newRow("Leistungskurs in K13/2") << 3 << 2 << "Leistungskurs" << 2 << "2-2 0,2 0,3 F-Mü/F-Sch";
        QTest::newRow("Kurs") << 6 << 0 << "Kurs" << 1 << "1-1 0,1 0,2 ";
        // "0-0 1,|0 0,3 " reads as von 0 and bis 0, written values 1 and 0 with bereichZwischen
        // set, oral values 0 and 3, and no headings.
        QTest::newRow("Kurs mit pr. Leist.") << 4 << 1 << "Kurs mit pr. Leist." << 1 << "0-0 1,|0 0,3 ";
        QTest::newRow("W-Seminar") << 7 << 2 << "W-Seminar" << 1 << "0-0 1,|0 0,3 ";
    }
    void kursvorgaben()
    {
        QFETCH(int, abschnitt);
        QFETCH(int, kursart);
        QFETCH(QString, name);
        QFETCH(int, berechnung);
        QFETCH(QString, vorgabe);
        QCOMPARE(kursarten(abschnitt).value(kursart), name);
        QCOMPARE(kursberechnung(abschnitt), berechnung);
        const std::optional<Kursvorgabe> v = kursvorgabe(abschnitt, kursart);
        QVERIFY(v);
        // The two single-argument arg calls fill %1 and %2; the multi-argument arg then fills %3
        // to %8 in order. So the bar for bereichZwischen lands between the two written values, and
        // the headings, joined by '/', come last.
        QCOMPARE(QStringLiteral("%1-%2 %3,%4%5 %6,%7 %8")
                     .arg(v->von)
                     .arg(v->bis)
                     .arg(v->schriftlichErst, v->bereichZwischen ? QStringLiteral("|") : QString(), v->schriftlichDann,
                          v->muendlichErst, v->muendlichDann, v->kopfzeilen.join(u'/')),
                 vorgabe);
        // Course types 3 and -1 lie outside the types these rows use and must yield no preset.
        QVERIFY(!kursvorgabe(abschnitt, 3));
        QVERIFY(!kursvorgabe(abschnitt, -1));
    }

    void wertungsvorgaben()
    {
        // Indices 0, 1 and 2 each yield a pair of column counts whose second number is 6; -1 and 3
        // yield none.
        QCOMPARE(wertungsvorgabe(0), (Spaltenzahlen{0, 6}));
        QCOMPARE(wertungsvorgabe(1), (Spaltenzahlen{2, 6}));
        QCOMPARE(wertungsvorgabe(2), (Spaltenzahlen{5, 6}));
        QVERIFY(!wertungsvorgabe(-1));
        QVERIFY(!wertungsvorgabe(3));
    }

    // auswahl is the section preselected after the given one, and gesperrt lists the sections that
    // may not be picked. The K sections (0 to 3) and the Q sections (4 to 7) each form a series.
    // The given section, the earlier ones of its series and the whole other series are locked. The
    // last section of each series, 3 and 7, preselects nothing (-1), locks nothing and sets
    // okGesperrt.
    void folgeabschnitte_data()
    {
        QTest::addColumn<int>("abschnitt");
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<QList<int>>("gesperrt");
        QTest::addColumn<bool>("okGesperrt");
        QTest::newRow("K12/1") << 0 << 1 << QList<int>{0, 4, 5, 6, 7} << false;
        QTest::newRow("K13/1") << 2 << 3 << QList<int>{0, 1, 2, 4, 5, 6, 7} << false;
        QTest::newRow("K13/2: keiner mehr") << 3 << -1 << QList<int>{} << true;
        QTest::newRow("Q11/1") << 4 << 5 << QList<int>{0, 1, 2, 3, 4} << false;
        QTest::newRow("Q11/2") << 5 << 6 << QList<int>{0, 1, 2, 3, 4, 5} << false;
        QTest::newRow("Q12/1") << 6 << 7 << QList<int>{0, 1, 2, 3, 4, 5, 6} << false;
        QTest::newRow("Q12/2: keiner mehr") << 7 << -1 << QList<int>{} << true;
    }
    void folgeabschnitte()
    {
        QFETCH(int, abschnitt);
        QFETCH(int, auswahl);
        QFETCH(QList<int>, gesperrt);
        QFETCH(bool, okGesperrt);
        const Folgeabschnitt f = folgeabschnitt(abschnitt);
        QCOMPARE(f.auswahl, auswahl);
        QCOMPARE(f.gesperrt, gesperrt);
        QCOMPARE(f.okGesperrt, okGesperrt);
    }

    // stelle is where einfuegestelle places the name in the sorted list. As the rows show, names
    // are compared by a key: ä and ü become ae and ue, ß becomes ss, and Æ, Œ and Þ become Ae, Oe
    // and Th. Apostrophes drop out, and other accented letters count as their base letter.
    // Capitals sort before small letters, and a name whose key equals one in the list goes after
    // it. Example: "Äb" has the key "Aeb", which falls between "Ad" and "Af", hence 1.
    void einfuegen_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stelle");
        QTest::newRow("Umlaut zwischen") << QStringList{"Ad", "Af"} << "Äb" << 1;
        // "ab" comes after "Zb", so small letters are not folded to capitals.
        QTest::newRow("klein nach groß") << QStringList{"Ab", "Zb"} << "ab" << 2;
        QTest::newRow("gleicher Name dahinter") << QStringList{"Ab", "Ab", "Zb"} << "Ab" << 2;
        // "Müller" and "Mueller" share a key, so the new name goes behind the one already there.
        QTest::newRow("gleicher Schlüssel dahinter") << QStringList{"Mueller", "Zorn"} << "Müller" << 1;
        QTest::newRow("Akzent") << QStringList{"Dore", "Dorf"} << "Doré" << 1;
        QTest::newRow("Apostroph fällt weg") << QStringList{"OBrien", "Oc"} << "O'Brien" << 1;
        QTest::newRow("ß wie ss") << QStringList{"Strasse", "Strasst"} << "Straße" << 1;
        // Every other letter with a diacritic stands with its base letter.
        QTest::newRow("Ç wie C") << QStringList{"Bauer", "Dorn", "Zimmermann"} << "Çelik, Can" << 1;
        QTest::newRow("Ñ wie N") << QStringList{"Nagel", "Nuss"} << "Núñez" << 1;
        QTest::newRow("ê wie e") << QStringList{"Lang", "Lee"} << "Lê" << 1;
        QTest::newRow("ë wie e") << QStringList{"Moes", "Mof"} << "Moët" << 1;
        QTest::newRow("Å wie A") << QStringList{"Abel", "Acker"} << "Åberg" << 1;
        QTest::newRow("Ø wie O") << QStringList{"Olsen", "Otto"} << "Østergaard" << 1;
        QTest::newRow("Š wie S") << QStringList{"Schulz", "Stein"} << "Šimek" << 1;
        QTest::newRow("Ž wie Z") << QStringList{"Zeller", "Zorn"} << "Žižek" << 1;
        QTest::newRow("Ý wie Y") << QStringList{"Yilmaz", "Yuen"} << "Ýmir" << 1;
        QTest::newRow("Î und ï wie i") << QStringList{"Ibsen", "Ilg"} << "Îlaï" << 1;
        QTest::newRow("Æ wie Ae") << QStringList{"Aeppli", "Aesch"} << "Ærø" << 1;
        QTest::newRow("Œ wie Oe") << QStringList{"Oehler", "Oez"} << "Œuvray" << 1;
        QTest::newRow("Þ wie Th") << QStringList{"Thomas", "Tiede"} << "Þórsson" << 1;
        QTest::newRow("Ð wie D") << QStringList{"Dahl", "Eck"} << "Ðuric" << 1;
        // The key of "çelik" equals "celik", which already stands after "Zorn" because of its
        // small c, so the new name goes last.
        QTest::newRow("klein ç nach groß Z") << QStringList{"Zorn", "celik"} << "çelik" << 2;
        QTest::newRow("leere Liste") << QStringList{} << "A" << 0;
        // An empty name goes before everything, and an empty list takes any name at 0.
        QTest::newRow("leerer Name zuerst") << QStringList{"A"} << "" << 0;
    }
    void einfuegen()
    {
        QFETCH(QStringList, liste);
        QFETCH(QString, name);
        QFETCH(int, stelle);
        QCOMPARE(einfuegestelle(liste, name), stelle);
        // Sorting the whole list gives the same order, equal keys in their order.
        QStringList alle = liste;
        alle.insert(stelle, name);
        // The new name is appended last, so a stable sort keeps it behind entries with the same
        // key, which is where einfuegestelle puts it. This only holds because each row's list is
        // already in sorted order.
        QStringList sortiert = liste;
        sortiert.append(name);
        schuelerlistesortieren(sortiert);
        QCOMPARE(sortiert, alle);
    }

    void zwischenablage_data()
    {
        // Any of CR LF, LF or a lone CR ends a name. Empty lines are dropped, a final line break
        // adds nothing, and blanks inside a line are kept. In the mixed row the LF ends " A ", the
        // CR LF ends an empty line that is dropped, and the last CR ends "B".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("CR LF") << "A\r\nB\r\n\r\nC" << QStringList{"A", "B", "C"};
        QTest::newRow("LF") << "A\nB\n" << QStringList{"A", "B"};
        QTest::newRow("CR") << "A\rB" << QStringList{"A", "B"};
        QTest::newRow("gemischt, Blanks bleiben") << " A \n\r\nB\r" << QStringList{" A ", "B"};
        QTest::newRow("leer") << "" << QStringList{};
    }
    void zwischenablage()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, namen);
        QCOMPARE(zwischenablagenamen(text), namen);
    }

    void zwischenablageLang()
    {
        // Five thousand lines of "Name i" make a text longer than 32767 characters, and all 5000
        // names must still come back, so nothing may cut the text short at that length.
        QString text;
        for (int i = 0; i < 5000; ++i)
            text += QStringLiteral("Name %1\r\n").arg(i);
        QVERIFY(text.size() > 32767);
        QCOMPARE(zwischenablagenamen(text).size(), 5000);
    }

    void pruefung_data()
    {
        // Only the first failing check is reported, with its message and the widget to focus. The
        // rows fix the order: name, pupil list, class teacher, subject, more than 50 columns,
        // course number, year, more than 45 pupils, section, then an empty name. "Liste leer", for
        // instance, also has teacher and subject wrong but reports the list.
        QTest::addColumn<QStringList>("fehler"); // what is wrong
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("fokus");
        QTest::newRow("alles richtig") << QStringList{} << "" << "";
        QTest::newRow("Name und Liste leer") << QStringList{"name", "liste"} << "Klassen-/Kursbezeichnung angeben"
                                             << "text1";
        QTest::newRow("Liste leer") << QStringList{"liste", "leiter", "fach"} << "Schülerliste leer" << "Text2";
        QTest::newRow("Klassleiter") << QStringList{"leiter", "fach", "spalten"} << "Klassleiter angeben" << "Text3";
        QTest::newRow("Fach") << QStringList{"fach", "spalten"} << "Fach auswählen" << "Combo1";
        QTest::newRow("51 Spalten") << QStringList{"spalten", "nummer", "46"} << "Zu viele Notenspalten (Maximal 50)"
                                    << "Text9";
        QTest::newRow("Kursnummer vor Jahrgang") << QStringList{"nummer", "jahrgang", "abschnitt"}
                                                 << "Kursnummer angeben" << "Text5";
        QTest::newRow("Jahrgang") << QStringList{"jahrgang", "46", "abschnitt"} << "Jahrgang angeben" << "Text6";
        QTest::newRow("46 Schüler") << QStringList{"46", "abschnitt"} << "Mehr als 45 Schüler eingegeben" << "List1";
        QTest::newRow("kein Abschnitt") << QStringList{"abschnitt", "leername"} << "Kein Ausbildungsabschnitt gewählt!"
                                        << "Option1_4";
        QTest::newRow("leerer Name") << QStringList{"leername"}
                                     << "Die Schülerliste enthält in Zeile 2 einen leeren Namen.\r\n"
                                        "Bitte löschen oder ergänzen Sie ihn."
                                     << "List1";
        // A name made only of control characters counts as empty, just like one of blanks.
        QTest::newRow("Name nur aus Steuerzeichen")
            << QStringList{"steuername"}
            << "Die Schülerliste enthält in Zeile 2 einen leeren Namen.\r\n"
               "Bitte löschen oder ergänzen Sie ihn."
            << "List1";
        // Soft hyphens, a blank and a zero-width space count as empty too.
        QTest::newRow("Name nur aus unsichtbaren Zeichen")
            << QStringList{"unsichtbarername"}
            << "Die Schülerliste enthält in Zeile 2 einen leeren Namen.\r\n"
               "Bitte löschen oder ergänzen Sie ihn."
            << "List1";
        // For a class rather than a course, course number, year and section go unchecked, so this
        // row passes with all three wrong.
        QTest::newRow("Klasse: Kursfelder ungeprüft") << QStringList{"klasse", "nummer", "jahrgang", "abschnitt"} << ""
                                                      << "";
    }
    void pruefung()
    {
        QFETCH(QStringList, fehler);
        QFETCH(QString, meldung);
        QFETCH(QString, fokus);
        Anlageeingaben e;
        // Each flag turns exactly one input wrong; all others keep values that pass, as the row
        // "alles richtig" shows.
        e.bezeichnung = fehler.contains("name") ? QString() : QStringLiteral("Ph1");
        e.schueler = fehler.contains("liste") ? QStringList() : QStringList{"Amsel, Anna", "Berg, Bea"};
        if (fehler.contains("46"))
            for (int i = e.schueler.size(); i < 46; ++i)
                e.schueler << QStringLiteral("S%1").arg(i);
        if (fehler.contains("leername"))
            e.schueler[1] = QStringLiteral("  ");
        if (fehler.contains("steuername"))
            e.schueler[1] = QStringLiteral("\x01\x1b\x7f");
        if (fehler.contains("unsichtbarername"))
            e.schueler[1] = QStringLiteral("\u00AD\u00AD \u200B");
        e.klassleiter = fehler.contains("leiter") ? QString() : QStringLiteral("Kurz");
        e.fachgewaehlt = !fehler.contains("fach");
        // 51 is one column over the limit; the 50 of every other row passes.
        e.spalten = fehler.contains("spalten") ? 51 : 50;
        e.kurs = !fehler.contains("klasse");
        e.kursnummer = fehler.contains("nummer") ? QString() : QStringLiteral("123");
        e.jahrgang = fehler.contains("jahrgang") ? QString() : QStringLiteral("24 / 26");
        e.abschnittgewaehlt = !fehler.contains("abschnitt");
        // New pupils get their names checked; the second call below turns this off.
        e.neueschueler = true;
        const std::optional<Pruefergebnis> r = anlagepruefen(e);
        QCOMPARE(r ? r->meldung : QString(), meldung);
        QCOMPARE(r ? r->fokus : QString(), fokus);
        // Only this row checks the index. r is known to be set here, because the row expects a
        // message.
        if (fehler == QStringList{"leername"}) {
            QCOMPARE(r->zeile, 1);
            e.neueschueler = false; // pupils of an existing book are taken as they are
            QVERIFY(!anlagepruefen(e));
        }
    }

    // Columns start written first, then oral. art names which count changes to neu; erreicht is
    // the count actually reached, and notenspalte tells whether a column with a grade stopped the
    // change. Columns are added or removed at the end of the changed kind, and the oral columns
    // shift with their grades. Removal works back from the last column of that kind and stops at
    // the first one holding a grade. Example: in "SSSM" with grades in columns 1 and 3, going to 0
    // written removes S2, stops at S1 and reaches 2.
    void spaltenSchritte_data()
    {
        QTest::addColumn<QString>("spalten");
        QTest::addColumn<QList<QPoint>>("noten");
        QTest::addColumn<QString>("art"); // "s" written count, "m" oral count
        QTest::addColumn<int>("neu");
        QTest::addColumn<int>("erreicht");
        QTest::addColumn<bool>("notenspalte");
        QTest::addColumn<QString>("bild");
        QTest::newRow("schriftlich mehr") << "SSMM" << QList<QPoint>{{2, 0}, {3, 1}} << "s" << 4 << 4 << false
                                          << "S0 S1 _ _ M2* M3*";
        QTest::newRow("schriftlich weniger, leer") << "SSSM" << QList<QPoint>{{3, 0}} << "s" << 1 << 1 << false
                                                   << "S0 M3* _ _";
        QTest::newRow("schriftlich weniger, Note") << "SSSM" << QList<QPoint>{{1, 0}, {3, 0}} << "s" << 0 << 2 << true
                                                   << "S0 S1* M3* _";
        QTest::newRow("mündlich mehr") << "SM" << QList<QPoint>{{1, 0}} << "m" << 3 << 3 << false << "S0 M1* _ _";
        QTest::newRow("mündlich weniger, Note") << "SMMM" << QList<QPoint>{{2, 1}} << "m" << 1 << 2 << true
                                                << "S0 M1 M2* M3";
        // 10 written and 39 oral columns make 49, and only one more fits under 50. So 12 written
        // stops at 11 without any grade in the way. The grade in column 48 must survive the shift.
        QTest::newRow("Grenze 50, schriftlich") << QString(10, u'S') + QString(39, u'M') << QList<QPoint>{{48, 0}}
                                                << "s" << 12 << 11 << false << "";
        // 5 written and 44 oral columns: 50 oral would need 55 columns, so the count stops at 45,
        // filling the book to 50.
        QTest::newRow("Grenze 50, mündlich") << QString(5, u'S') + QString(44, u'M') << QList<QPoint>{{48, 0}} << "m"
                                             << 50 << 45 << false << "";
    }
    void spaltenSchritte()
    {
        QFETCH(QString, spalten);
        QFETCH(QList<QPoint>, noten);
        QFETCH(QString, art);
        QFETCH(int, neu);
        QFETCH(int, erreicht);
        QFETCH(bool, notenspalte);
        QFETCH(QString, bild);
        Notenbuchdaten nb = buchmit(spalten, 2, noten);
        const int s = int(spalten.count(u'S'));
        const int m = int(spalten.size()) - s;
        // Both functions take the written count before the oral one; the new value stands in the
        // place of the kind that changes.
        const Nachfuehrung n = art == u"s" ? schriftlichnachfuehren(nb, s, neu, m) : muendlichnachfuehren(nb, s, m, neu);
        QCOMPARE(n.erreicht, erreicht);
        QCOMPARE(n.notenspalte, notenspalte);
        // No shift may lose or duplicate a grade.
        QCOMPARE(notenzahl(nb), noten.size());
        if (!bild.isEmpty())
            QCOMPARE(spaltenbild(nb, std::max(int(spalten.size()), art == u"s" ? neu + m : s + neu)), bild);
    }

    void einfuegenUndEntfernen()
    {
        // Fifty columns, the most a book holds, with grades at column 0 of pupil 0, column 49 of
        // pupil 2 and column 25 of pupil 1.
        Notenbuchdaten nb = buchmit(QString(2, u'S') + QString(48, u'M'), 3, {{0, 0}, {49, 2}, {25, 1}});
        // A comment and a portal mark on the graded cell show that inserting and removing move
        // whole cells, not just grades.
        nb.schueler[1].zellen[25].kommentar = QStringLiteral("krank");
        nb.schueler[1].zellen[25].portalmarke = true;
        // The book is full and its last column holds a grade: nothing may move out.
        QVERIFY(!spalteeinfuegen(nb, 3));
        QCOMPARE(notenzahl(nb), 3);
        // Column 48 is empty. Removing it pulls column 49 left, so its grade "2 " from buchmit now
        // stands at 48 and column 49 is blank.
        QVERIFY(spalteentfernen(nb, 49 - 1));
        QCOMPARE(nb.schueler[2].zellen[48].note, Zweizeichentext(QStringLiteral("2 ")));
        QCOMPARE(nb.schueler[2].zellen[49].note, Zweizeichentext());
        // With one column free again, inserting at 10 shifts column 25's cell, comment and mark
        // included, to 26.
        QVERIFY(spalteeinfuegen(nb, 10));
        QCOMPARE(nb.schueler[1].zellen[26].kommentar, QStringLiteral("krank"));
        QVERIFY(nb.schueler[1].zellen[26].portalmarke);
        // The inserted column comes without a heading, and the old column 10 keeps its heading
        // "M10" at 11.
        QCOMPARE(nb.aufbau.spalten[10].ueberschrift, QString());
        QCOMPARE(nb.aufbau.spalten[11].ueberschrift, QStringLiteral("M10"));
        // Removing column 10 again puts everything back where it was.
        QVERIFY(spalteentfernen(nb, 10));
        QCOMPARE(nb.schueler[1].zellen[25].kommentar, QStringLiteral("krank"));
        QCOMPARE(nb.aufbau.spalten[10].ueberschrift, QStringLiteral("M10"));
        // Indices outside the book are refused and move no grade: -1 here, and 50, past the 49
        // columns now in use.
        QVERIFY(!spalteeinfuegen(nb, -1));
        QVERIFY(!spalteentfernen(nb, 50));
        QCOMPARE(notenzahl(nb), 3);
    }

    void spaltenAusMuster()
    {
        // Two columns, one written and one oral, with a comment on the oral one.
        Notenbuchdaten nb = buchmit(QStringLiteral("SM"), 2);
        nb.aufbau.spalten[1].kommentar = QStringLiteral("Referat");
        // A grade of two NUL characters, which leerenotenergaenzen must turn into the empty
        // Zweizeichentext, as the last check shows.
        nb.schueler[0].zellen[1].note = QString(2, QChar(0));
        // The pattern's three entries set the column count to 3. As the checks show, 203 gives a
        // written column of weight 3 and 106 an oral one of weight 6. Each heading comes from the
        // pattern, and a column's existing comment stays.
        spaltenuebernehmen(nb, {{203, QStringLiteral("F-Sch")}, {101, QStringLiteral("M1")}, {106, QString()}});
        leerenotenergaenzen(nb);
        QCOMPARE(int(nb.aufbau.spaltenzahl), 3);
        QCOMPARE(nb.aufbau.spalten[0].art, spaltenart::Schriftlich);
        QCOMPARE(int(nb.aufbau.spalten[0].gewicht), 3);
        QCOMPARE(nb.aufbau.spalten[0].ueberschrift, QStringLiteral("F-Sch"));
        QCOMPARE(nb.aufbau.spalten[1].kommentar, QStringLiteral("Referat"));
        QCOMPARE(nb.aufbau.spalten[2].art, spaltenart::Muendlich);
        QCOMPARE(int(nb.aufbau.spalten[2].gewicht), 6);
        QCOMPARE(nb.schueler[0].zellen[1].note, Zweizeichentext());
    }
};

// Creates only a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TstBuchanlageregeln)
#include "tst_buchanlageregeln.moc"
