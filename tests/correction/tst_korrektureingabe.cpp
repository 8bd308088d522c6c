// Key-by-key entry into the correction grid: key sequences per kind, and
// where the cursor goes after a complete entry.
#include "core/bewertung.h"
#include "correction/korrektureingabe.h"
#include "tests/hilfen/korrekturbuecher.h"

#include <QTest>

// Registers the grid location type with Qt's meta-type system so QTest::addColumn<Gitterort> and
// QFETCH can carry it in the data tables.
Q_DECLARE_METATYPE(Gitterort)

namespace {

// Keys as typed: "\r" Enter, "\b" Backspace.
struct Verlauf {
    // The cell text after the last key; it is fed back into korrekturtaste for the next key.
    QString text;
    // Whether the last key completed the entry; an earlier completion is overwritten by later
    // keys.
    bool fertig = false;
    // The last non-empty refusal message; a later accepted key does not clear it, so "12" with
    // maximum "10" still reports the refused "2".
    QString meldung;
    // Sticky: once any key reports a change, later keys cannot reset it.
    bool geaendert = false; // a key changed the cell's text
};

// Sends the keys one at a time through korrekturtaste, feeding each result's text and new-entry
// flag into the next call, and gathers what the whole sequence left behind.
Verlauf tippen(int art, bool punkte, const QString &maximum, const QString &alt, const QString &tasten)
{
    Verlauf v;
    v.text = alt;
    // The first key starts a new entry, so a digit replaces the old text ("7,5" then "6" is
    // expected to give "6"), while a comma keeps it ("7,5" then "," gives "7,").
    bool neu = true;
    for (QChar taste : tasten) {
        const Korrekturtaste e = korrekturtaste(art, punkte, maximum, v.text, neu, taste.unicode());
        if (!e.ablehnung.isEmpty())
            v.meldung = e.ablehnung;
        v.text = e.text;
        v.fertig = e.fertig;
        v.geaendert = v.geaendert || e.aenderung;
        // After a completed entry the next key starts a new one, just as a key the function marks
        // as a new entry does.
        neu = e.neueingabe || e.fertig;
    }
    return v;
}

} // namespace

class TstKorrektureingabe : public QObject {
    Q_OBJECT
private slots:
    void tasten_data()
    {
        // The art values used below: 0 points, 1 grades, 2 BE, 3 errors, and 7 as a kind the
        // function does not know.
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("punkte");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fertig");
        QTest::addColumn<QString>("meldung");
        // The refusal texts come from the program's own functions, so the rows follow any change
        // of wording.
        const QString zuviel = zuvielePunkteText();
        const QString ungueltig = ungueltigeEingabeText();
        // All strings are Latin-1 literals; an omitted meldung means no key in the row may be
        // refused.
        const auto zeile = [](const char *name, int art, bool punkte, const char *max, const char *alt,
                              const char *tasten, const char *text, bool fertig, const QString &meldung = {}) {
            QTest::newRow(name) << art << punkte << QString::fromLatin1(max) << QString::fromLatin1(alt)
                                << QString::fromLatin1(tasten) << QString::fromLatin1(text) << fertig << meldung;
        };
        // Points: complete when as long as the maximum.
        zeile("Punkte 7 wartet", 0, false, "10", "", "7", "7", false);
        zeile("Punkte 7 Enter", 0, false, "10", "", "7\r", "7", true);
        zeile("Punkte 10", 0, false, "10", "", "10", "10", true);
        // With maximum "10", "1" is taken, but "12" would exceed it, so the "2" is refused and the
        // entry stays open at "1".
        zeile("Punkte 12 zu viel", 0, false, "10", "", "12", "1", false, zuviel);
        // A one-character maximum ("8") completes on one digit; the old "3" is replaced.
        zeile("Punkte 7 bei 8", 0, false, "8", "3", "7", "7", true);
        // "+" adds a half to the old value (7 gives 7,5) and completes; on an empty cell "+", "-"
        // and "*" give 0,5, 0,25 and 0,75.
        zeile("Punkte plus auf 7", 0, false, "8", "7", "+", "7,5", true);
        zeile("Punkte Komma leer", 0, false, "10", "", ",", "0,", false);
        zeile("Punkte Komma dann 5", 0, false, "10", "", ",5", "0,5", true);
        zeile("Punkte Komma auf altem Wert", 0, false, "10", "7,5", ",", "7,", false);
        zeile("Punkte Ziffer ersetzt", 0, false, "10", "7,5", "6", "6", false);
        zeile("Punkte plus leer", 0, false, "10", "", "+", "0,5", true);
        zeile("Punkte minus leer", 0, false, "10", "", "-", "0,25", true);
        zeile("Punkte Stern leer", 0, false, "10", "", "*", "0,75", true);
        // 8 plus a half exceeds the maximum 8, so the key is refused and the text stays 8.
        zeile("Punkte plus ueber Maximum", 0, false, "8", "8", "+", "8", false, zuviel);
        // Space empties the cell and completes it; Backspace empties it but leaves the entry open.
        zeile("Punkte Leertaste", 0, false, "10", "7", " ", "", true);
        zeile("Punkte Ruecktaste", 0, false, "10", "7", "\b", "", false);
        zeile("Punkte andere Taste", 0, false, "10", "7", "x", "7", false);
        zeile("BE wie Punkte", 2, false, "30", "", "31", "3", false, zuviel);
        // Errors: digits wait, fractions complete, no maximum.
        zeile("Fehler 12 wartet", 3, false, "-", "", "12", "12", false);
        zeile("Fehler 12 Enter", 3, false, "-", "", "12\r", "12", true);
        zeile("Fehler plus", 3, false, "-", "12", "+", "12,5", true);
        zeile("Fehler ohne Grenze", 3, false, "-", "", "999", "999", false);
        // Grades with signs.
        zeile("Note minus dann 3", 1, false, "", "", "-3", "3-", true);
        zeile("Note 3 dann minus", 1, false, "", "", "3-", "3-", true);
        zeile("Note plus dann 3", 1, false, "", "", "+3", "+3", true);
        zeile("Note 3 dann plus", 1, false, "", "", "3+", "+3", true);
        // A digit that is no grade is ignored without a message, unlike a second minus or a second
        // digit.
        zeile("Note 7 uebergangen", 1, false, "", "2", "7", "2", false);
        zeile("Note 3 wartet", 1, false, "", "", "3", "3", false);
        zeile("Note plus auf alter Note", 1, false, "", "4", "+", "+4", true);
        zeile("Note zweites Minus", 1, false, "", "3-", "-", "3-", false, ungueltig);
        zeile("Note 33", 1, false, "", "", "33", "3", false, ungueltig);
        // With punkte set, grades are course points: "16" is refused after the "1", "09"
        // completes, and sign keys are ignored.
        zeile("Kurs 16", 1, true, "", "", "16", "1", false, ungueltig);
        zeile("Kurs 09", 1, true, "", "", "09", "09", true);
        zeile("Kurs Zeichen uebergangen", 1, true, "", "12", "+-", "12", false);
        zeile("Note Leertaste", 1, false, "", "2", " ", "", true);
        zeile("Note Ruecktaste", 1, false, "", "2", "\b", "", false);
        // A kind the program does not know takes nothing.
        zeile("unbekannte Art", 7, false, "10", "5", "3\r", "5", false);
    }
    void tasten()
    {
        QFETCH(int, art);
        QFETCH(bool, punkte);
        QFETCH(QString, maximum);
        QFETCH(QString, alt);
        QFETCH(QString, tasten);
        QFETCH(QString, text);
        QFETCH(bool, fertig);
        QFETCH(QString, meldung);
        // Only the end state of the whole sequence is compared, not the state after each key.
        const Verlauf v = tippen(art, punkte, maximum, alt, tasten);
        QCOMPARE(v.text, text);
        QCOMPARE(v.fertig, fertig);
        QCOMPARE(v.meldung, meldung);
    }

    // Only a key that changes the cell's text changes the book: a refused
    // one, Escape, Enter or an unknown key leaves it as it was.
    void aenderung_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("Punkte Ziffer") << 0 << "7" << "5" << true;
        QTest::newRow("Punkte Leertaste") << 0 << "7" << " " << true;
        // "\x1b" is Escape; it leaves the text and the change flag untouched.
        QTest::newRow("Punkte Escape") << 0 << "7" << "\x1b" << false;
        QTest::newRow("Punkte Enter") << 0 << "7" << "\r" << false;
        QTest::newRow("Punkte andere Taste") << 0 << "" << "x" << false;
        QTest::newRow("Punkte abgelehnt") << 0 << "8" << "+" << false;
        QTest::newRow("Punkte Ruecktaste leer") << 0 << "" << "\b" << false;
        QTest::newRow("Note Escape") << 1 << "2" << "\x1b" << false;
        QTest::newRow("Note ungueltig") << 1 << "3-" << "-" << false;
        QTest::newRow("Note 7 uebergangen") << 1 << "2" << "7" << false;
        QTest::newRow("Note plus") << 1 << "4" << "+" << true;
    }
    void aenderung()
    {
        QFETCH(int, art);
        QFETCH(QString, alt);
        QFETCH(QString, tasten);
        // Every row uses maximum "8", so "8" then "+" is refused for points; grade rows do not
        // depend on it.
        QTEST(tippen(art, false, QStringLiteral("8"), alt, tasten).geaendert, "geaendert");
    }

    // A book of 3 tasks (grid columns 2 to 4) or 2 parts (2 and 3), 2 pupils (rows 3 and 4).
    void weiterruecken_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("rechts");
        QTest::addColumn<Gitterort>("von");
        QTest::addColumn<Gitterort>("nach");
        // Down moves to the next pupil; from the last pupil it goes to the first pupil of the next
        // column, and the last cell stays where it is.
        QTest::newRow("unten") << 0 << false << Gitterort{3, 2} << Gitterort{4, 2};
        QTest::newRow("unten letzte Zeile") << 0 << false << Gitterort{4, 2} << Gitterort{3, 3};
        QTest::newRow("unten letzte Zelle") << 0 << false << Gitterort{4, 4} << Gitterort{4, 4};
        // Right moves to the next column; from the last task column it goes to the first task
        // column of the next pupil.
        QTest::newRow("rechts") << 0 << true << Gitterort{3, 2} << Gitterort{3, 3};
        QTest::newRow("rechts letzte Spalte") << 0 << true << Gitterort{3, 4} << Gitterort{4, 2};
        QTest::newRow("rechts letzte Zelle") << 0 << true << Gitterort{4, 4} << Gitterort{4, 4};
        QTest::newRow("BE rechts letzter Teil") << 2 << true << Gitterort{3, 3} << Gitterort{4, 2};
        QTest::newRow("BE unten letzter Teil") << 2 << false << Gitterort{4, 3} << Gitterort{4, 3};
    }
    void weiterruecken()
    {
        QFETCH(int, art);
        QFETCH(bool, rechts);
        QFETCH(Gitterort, von);
        QFETCH(Gitterort, nach);
        // BE books get 2 parts and all other kinds 3 tasks, each with 2 pupils, matching the grid
        // described above.
        const Korrekturbuchdaten kb = korrekturbuchbauen(art, art >= 2 ? 2 : 3, 2);
        QCOMPARE(::weiterruecken(kb, von, rechts ? Korrekturrichtung::Rechts : Korrekturrichtung::Unten), nach);
    }

    void leerezelle()
    {
        Korrekturbuchdaten kb = korrekturbuchbauen(0, 3, 3);
        eintraegesetzen(kb, 0, {"1", "", "3"});
        eintraegesetzen(kb, 1, {"1", "2", "3"});
        QCOMPARE(leerezellesuchen(kb, {3, 4}, Korrekturrichtung::Rechts), std::optional<Gitterort>({3, 3}));
        QCOMPARE(leerezellesuchen(kb, {4, 4}, Korrekturrichtung::Rechts), std::nullopt);
        QCOMPARE(leerezellesuchen(kb, {4, 2}, Korrekturrichtung::Unten), std::optional<Gitterort>({5, 2}));
        // Once the third entry list is filled, the downward search from {4,2} that found {5,2}
        // before finds nothing.
        eintraegesetzen(kb, 2, {"1", "2", "3"});
        QCOMPARE(leerezellesuchen(kb, {4, 2}, Korrekturrichtung::Unten), std::nullopt);
    }

    void eingabespalte_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("erwartet");
        // A task column stays itself; a column right of the tasks goes back to the last input
        // column, the names column to the first.
        QTest::newRow("Aufgabe") << 0 << 3 << 3;
        QTest::newRow("Summe") << 0 << 5 << 4;
        QTest::newRow("Ergebnis") << 0 << 6 << 4;
        QTest::newRow("BE Teilnote") << 2 << 4 << 3;
        QTest::newRow("BE Schnitt") << 2 << 6 << 3;
        QTest::newRow("Namen") << 0 << 1 << 2;
    }
    void eingabespalte()
    {
        QFETCH(int, art);
        QFETCH(int, spalte);
        QFETCH(int, erwartet);
        const Korrekturbuchdaten kb = korrekturbuchbauen(art, art >= 2 ? 2 : 3, 2);
        QCOMPARE(::eingabespalte(kb, spalte), erwartet);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TstKorrektureingabe)
#include "tst_korrektureingabe.moc"
