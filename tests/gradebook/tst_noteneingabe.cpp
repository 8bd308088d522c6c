/*
 * Drives the grade-entry state machine Noteneingabe key by key through a small model of the
 * grade-book window, then checks the grid and the pupils' records. Fenster keeps a grid of cell
 * texts beside a Notenbuchdaten record. Before each key it rebuilds the entry situation from its
 * cursor. It applies each Eingabeergebnis as the window would: it answers the overwrite question
 * from a script, counts beeps, writes the cell, stores the grade when asked, and commits the cell
 * it leaves through zelleVerlassen before moving. Table-driven slots also test the free helpers
 * naechstezelle, notentextabschliessen and notenzellstil.
 */
#include "gradebook/noteneingabe.h"

#include <QTest>

#include <map>

namespace {

// What the grade-book window does with the outcomes, on a grid of texts:
// it answers the overwrite question from a script, beeps, writes the cell,
// stores the grade, moves the cursor and commits the cell it leaves.
struct Fenster {
    // The book the keys act on; grid cell (r, c) maps to pupil r - 1 and grade column c - 6.
    Notenbuchdaten nb;
    // Cell texts as the window shows them, which can differ from the stored grades: after typing
    // "3" the grid shows "3" while the record still holds "  ".
    std::map<std::pair<int, int>, QString> gitter;
    // Keeps the entry position from key to key, so every key of a sequence must go through this
    // one instance in order.
    Noteneingabe eingabe;
    // Cursor in grid coordinates: pupils count from row 1 and the first grade column is 6, so (1,
    // 6) is the first pupil's first grade.
    int zeile = 1;
    int spalte = 6;
    // When false, typing into a filled cell first yields Rueckfrage.
    bool ueberschreiben = true;
    Eingaberichtung richtung = Eingaberichtung::Unten;
    // One answer is used per question; once the list is empty, every further question is answered
    // Ok.
    QList<int> antworten; // 1 Ok, 2 Abbrechen
    int fragen = 0;
    // Summed over all results, including the repeat after an answered question.
    int piepen = 0;
    // Set once any applied result reports a change and never cleared.
    bool geaendert = false;

    // pupils x columns, written and oral columns in turn, every cell empty.
    Fenster(bool kurs, int schueler, int spalten)
    {
        nb.kurs = kurs;
        nb.schuelerzahl = qint16(schueler);
        nb.aufbau.spaltenzahl = qint16(spalten);
        for (int k = 0; k < spalten; ++k)
            nb.aufbau.spalten[size_t(k)] = {quint8(k % 2 == 0 ? 2 : 1), 1, QString(), QString()};
        for (int r = 1; r <= schueler; ++r)
            for (int c = 6; c < 6 + spalten; ++c)
                gitter[{r, c}] = QStringLiteral("  ");
    }

    // std::map::operator[] inserts an empty text for an unknown key, so reading a cell outside the
    // book gives an empty string.
    QString &zelle(int r, int c) { return gitter[{r, c}]; }
    // Example: grid (2, 7) is pupil index 1, cell index 1.
    Zweizeichentext &note(int r, int c) { return nb.schueler[size_t(r - 1)].zellen[size_t(c - 6)].note; }
    // Puts the same text in the grid and the record, as if the grade had been stored before typing
    // began.
    void vorbelegen(const QString &text)
    {
        zelle(zeile, spalte) = text;
        note(zeile, spalte) = text;
    }
    // Built anew for every key, so a cursor move or a changed ueberschreiben takes effect from the
    // next key on.
    Eingabelage lage() const { return eingabelage(nb, zeile, spalte, ueberschreiben, richtung); }

    void taste(int zeichen)
    {
        // This first call carries no confirmation, so a filled cell with overwrite off yields
        // Rueckfrage before anything changes.
        Eingabeergebnis e = eingabe.taste(zeichen, zelle(zeile, spalte), lage());
        if (e.aktion == Eingabeaktion::Rueckfrage) {
            ++fragen;
            // Cancel drops the key entirely: no beep, no text, no move, e.g. "Frage Abbrechen"
            // keeps "4 ".
            if ((antworten.isEmpty() ? 1 : antworten.takeFirst()) == 2)
                return;
            // The repeat passes true as the confirmation, and the same key is handled as if the
            // question had been answered.
            e = eingabe.taste(zeichen, zelle(zeile, spalte), lage(), true);
            QVERIFY(e.aktion != Eingabeaktion::Rueckfrage);
        }
        piepen += e.piepen;
        // Only Verarbeitet results are applied; the others leave grid, record and cursor alone,
        // though their beeps are already counted.
        if (e.aktion != Eingabeaktion::Verarbeitet)
            return;
        if (e.aenderung)
            geaendert = true;
        // The cell always takes the new text, but the record only when speichern is set.
        zelle(zeile, spalte) = e.text;
        if (e.speichern)
            note(zeile, spalte) = e.text;
        // The cell is written before moving so that gehe commits the text just typed.
        if (e.zeile != zeile || e.spalte != spalte)
            gehe(e.zeile, e.spalte);
    }
    void tasten(const QString &folge)
    {
        // Each character's code counts as one key; "\r" is Enter and "\b" Backspace.
        for (QChar z : folge)
            taste(z.unicode());
    }
    // The cursor moves on: the cell being left is committed first.
    void gehe(int r, int c)
    {
        // Runs while the cursor still points at the old cell, because lage() describes the cursor;
        // with no value, as outside grade cells, grid and record stay as they were.
        if (const std::optional<QString> text = eingabe.zelleVerlassen(zelle(zeile, spalte), lage())) {
            zelle(zeile, spalte) = *text;
            note(zeile, spalte) = *text;
        }
        zeile = r;
        spalte = c;
    }
};

} // namespace

// Each slot builds its own Fenster, so no state carries over between rows.
class TstNoteneingabe : public QObject {
    Q_OBJECT
private slots:
    // Key sequences typed into cell (1, 6) of a book of 2 pupils x 2 columns
    // with the direction down. "\r" is Enter, "\b" Backspace.
    void tastenfolgen_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<bool>("ueberschreiben");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QString>("folge");
        QTest::addColumn<QString>("zelltext"); // cell (1, 6) afterwards
        QTest::addColumn<QString>("note");     // its grade in the record
        QTest::addColumn<int>("piepen");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<bool>("weiter");      // the cursor moved to (2, 6)
        // Entry position within the cell after the last key: 1 after one accepted digit, 0 after a
        // completed grade or a move.
        QTest::addColumn<int>("stelle");
        QTest::addColumn<bool>("geaendert");

        // The empty cell, two blanks.
        const QString l = QStringLiteral("  ");
        const QList<int> ok{1};
        const QList<int> keine;
        // Class book, empty cell.
        QTest::newRow("K 3 -") << false << l << true << keine << "3-" << "3-" << "3-" << 0 << 0 << true << 0 << true;
        QTest::newRow("K - 3") << false << l << true << keine << "-3" << "3-" << "3-" << 0 << 0 << true << 0 << true;
        QTest::newRow("K + 3") << false << l << true << keine << "+3" << "+3" << "+3" << 0 << 0 << true << 0 << true;
        QTest::newRow("K 3 +") << false << l << true << keine << "3+" << "+3" << "+3" << 0 << 0 << true << 0 << true;
        // A refused second digit beeps and keeps the first: the cell shows "3", the record still "
        // ", the position is 1 and the cursor stays.
        QTest::newRow("K 3 4 piept") << false << l << true << keine << "34" << "3" << l << 1 << 0 << false << 1 << true;
        QTest::newRow("K 3 4 4 piept zweimal") << false << l << true << keine << "344" << "3" << l << 2 << 0 << false << 1 << true;
        // Enter completes a single digit as "3 ", even after a beep.
        QTest::newRow("K 3 4 Enter") << false << l << true << keine << "34\r" << "3 " << "3 " << 1 << 0 << true << 0 << true;
        QTest::newRow("K 3 Enter") << false << l << true << keine << "3\r" << "3 " << "3 " << 0 << 0 << true << 0 << true;
        QTest::newRow("K 7 piept") << false << l << true << keine << "7" << l << l << 1 << 0 << false << 0 << false;
        QTest::newRow("K 0 piept") << false << l << true << keine << "0" << l << l << 1 << 0 << false << 0 << false;
        QTest::newRow("K Buchstabe piept") << false << l << true << keine << "a" << l << l << 1 << 0 << false << 0 << false;
        QTest::newRow("K 7 dann 3 -") << false << l << true << keine << "73-" << "3-" << "3-" << 1 << 0 << true << 0 << true;
        // A lone sign followed by Enter, or two signs, completes as no grade: the record gets "  "
        // and the cursor still moves.
        QTest::newRow("K + Enter") << false << l << true << keine << "+\r" << l << l << 0 << 0 << true << 0 << true;
        QTest::newRow("K - Enter") << false << l << true << keine << "-\r" << l << l << 0 << 0 << true << 0 << true;
        QTest::newRow("K + - ist keine Note") << false << l << true << keine << "+-" << l << l << 0 << 0 << true << 0 << true;
        QTest::newRow("K + + ist keine Note") << false << l << true << keine << "++" << l << l << 0 << 0 << true << 0 << true;
        QTest::newRow("K Enter leer") << false << l << true << keine << "\r" << l << l << 0 << 0 << true << 0 << false;
        QTest::newRow("K Leertaste loescht") << false << "4 " << true << keine << " " << l << l << 0 << 0 << true << 0 << true;
        // Backspace empties the cell at once but, unlike the space bar, does not move.
        QTest::newRow("K Rueck loescht sofort") << false << "4 " << true << keine << "\b" << l << l << 0 << 0 << false << 0 << true;
        QTest::newRow("K 3 Rueck") << false << l << true << keine << "3\b" << l << l << 0 << 0 << false << 0 << true;
        QTest::newRow("K 3 Rueck 4 -") << false << l << true << keine << "3\b4-" << "4-" << "4-" << 0 << 0 << true << 0 << true;
        // Keys that leave the cell and its grade as they were change nothing.
        QTest::newRow("K Escape piept") << false << "4 " << true << keine << "\x1b" << "4 " << "4 " << 1 << 0 << false << 0 << false;
        QTest::newRow("K Leertaste leer") << false << l << true << keine << " " << l << l << 0 << 0 << true << 0 << false;
        QTest::newRow("K Rueck leer") << false << l << true << keine << "\b" << l << l << 0 << 0 << false << 0 << false;
        QTest::newRow("K Enter auf Note") << false << "3-" << true << keine << "\r" << "3-" << "3-" << 0 << 0 << true << 0 << false;
        QTest::newRow("K volle Zelle + 2") << false << "4-" << true << keine << "+2" << "+2" << "+2" << 0 << 0 << true << 0 << true;

        // Course book, empty cell.
        QTest::newRow("P 1 2") << true << l << true << keine << "12" << "12" << "12" << 0 << 0 << true << 0 << true;
        QTest::newRow("P 1 6 piept") << true << l << true << keine << "16" << "1" << l << 1 << 0 << false << 1 << true;
        QTest::newRow("P 1 6 5") << true << l << true << keine << "165" << "15" << "15" << 1 << 0 << true << 0 << true;
        QTest::newRow("P 9 Enter") << true << l << true << keine << "9\r" << "9 " << "9 " << 0 << 0 << true << 0 << true;
        QTest::newRow("P 0 Enter") << true << l << true << keine << "0\r" << "0 " << "0 " << 0 << 0 << true << 0 << true;
        QTest::newRow("P 7 Enter") << true << l << true << keine << "7\r" << "7 " << "7 " << 0 << 0 << true << 0 << true;
        // Signs are refused in course books.
        QTest::newRow("P + piept") << true << l << true << keine << "+" << l << l << 1 << 0 << false << 0 << false;
        QTest::newRow("P - piept") << true << l << true << keine << "-" << l << l << 1 << 0 << false << 0 << false;
        QTest::newRow("P 1 - piept, Enter") << true << l << true << keine << "1-\r" << "1 " << "1 " << 1 << 0 << true << 0 << true;
        QTest::newRow("P Leertaste loescht") << true << "12" << true << keine << " " << l << l << 0 << 0 << true << 0 << true;
        QTest::newRow("P Rueck loescht sofort") << true << "12" << true << keine << "\b" << l << l << 0 << 0 << false << 0 << true;
        QTest::newRow("P Escape piept") << true << "12" << true << keine << "\x1b" << "12" << "12" << 1 << 0 << false << 0 << false;
        QTest::newRow("P volle Zelle 1 0") << true << "15" << true << keine << "10" << "10" << "10" << 0 << 0 << true << 0 << true;
        // Only a damaged grid cell can hold such a text; the cell is emptied.
        QTest::newRow("P Zelle 9 und 7 ueber 15") << true << "9" << true << keine << "7" << "" << "9 " << 1 << 0 << false << 0 << true;

        // The overwrite question (setting Ueberschreiben off).
        QTest::newRow("Frage einmal je Note") << false << "4 " << false << ok << "3-" << "3-" << "3-" << 0 << 1 << true << 0 << true;
        QTest::newRow("Frage Abbrechen") << false << "4 " << false << QList<int>{2} << "3" << "4 " << "4 " << 0 << 1 << false << 0 << false;
        // After Cancel the next key asks again, so "3-" asks twice.
        QTest::newRow("Frage Abbrechen zweimal")
            << false << "4 " << false << QList<int>{2, 2} << "3-" << "4 " << "4 " << 0 << 2 << false << 0 << false;
        QTest::newRow("Frage auch vor Enter") << false << "4 " << false << ok << "\r" << "4 " << "4 " << 0 << 1 << true << 0 << false;
        // After Ok the key is still checked: 7 beeps, and the cell keeps "4 " and does not move.
        QTest::newRow("Frage auch vor falscher Taste")
            << false << "4 " << false << ok << "7" << "4 " << "4 " << 1 << 1 << false << 0 << false;
        QTest::newRow("keine Frage bei leerer Zelle") << false << l << false << keine << "3-" << "3-" << "3-" << 0 << 0 << true << 0 << true;
        QTest::newRow("P Frage vor Punkten") << true << "12" << false << ok << "13" << "13" << "13" << 0 << 1 << true << 0 << true;
    }
    void tastenfolgen()
    {
        QFETCH(bool, kurs);
        QFETCH(QString, vorher);
        QFETCH(bool, ueberschreiben);
        QFETCH(QList<int>, antworten);
        QFETCH(QString, folge);
        QFETCH(bool, weiter);

        // Two pupils by two columns, so moving down from (1, 6) reaches (2, 6).
        Fenster f(kurs, 2, 2);
        f.vorbelegen(vorher);
        f.ueberschreiben = ueberschreiben;
        f.antworten = antworten;
        f.tasten(folge);

        // The cell and its stored grade are checked separately, because storing happens only on
        // completion or deletion.
        QTEST(f.zelle(1, 6), "zelltext");
        QTEST(QString(f.note(1, 6)), "note");
        QTEST(f.piepen, "piepen");
        QTEST(f.fragen, "fragen");
        QCOMPARE(f.zeile == 2 && f.spalte == 6, weiter);
        QTEST(int(f.eingabe.eingabestelle()), "stelle");
        QTEST(f.geaendert, "geaendert");
    }

    // Completion stores and recomputes; Backspace stores at once but leaves
    // the averages to the commit on leaving; a first character does neither.
    void speichernUndNeuberechnen_data()
    {
        QTest::addColumn<QString>("folge");
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<bool>("neuberechnen");
        QTest::newRow("erstes Zeichen") << "3" << false << false;
        QTest::newRow("Note fertig") << "3-" << true << true;
        QTest::newRow("Enter") << "3\r" << true << true;
        QTest::newRow("Leertaste") << " " << true << true;
        QTest::newRow("Rueck") << "3\b" << true << false;
        QTest::newRow("abgewiesen") << "34" << false << false;
    }
    void speichernUndNeuberechnen()
    {
        QFETCH(QString, folge);
        Fenster f(false, 2, 2);
        Eingabeergebnis e;
        QString text = f.zelle(1, 6);
        // Calls taste directly and feeds each result's text into the next key, bypassing the
        // window's write-back and moves; only the last result is checked.
        for (QChar z : folge) {
            e = f.eingabe.taste(z.unicode(), text, f.lage());
            text = e.text;
        }
        QCOMPARE(e.aktion, Eingabeaktion::Verarbeitet);
        QTEST(e.speichern, "speichern");
        QTEST(e.neuberechnen, "neuberechnen");
    }

    void portalmarkeSperrt()
    {
        Fenster f(false, 2, 2);
        f.vorbelegen(QStringLiteral("2-"));
        f.ueberschreiben = false;
        // The mark on the first pupil's first cell refuses each of the five keys with a beep, and
        // no overwrite question comes first even though overwrite is off.
        f.nb.schueler[0].zellen[0].portalmarke = true;
        f.tasten(QStringLiteral("3-\b \r"));
        QCOMPARE(f.piepen, 5);
        QCOMPARE(f.fragen, 0);
        QCOMPARE(f.zelle(1, 6), QStringLiteral("2-"));
        QCOMPARE(QString(f.note(1, 6)), QStringLiteral("2-"));
        QVERIFY(!f.geaendert);
        QCOMPARE(f.eingabe.eingabestelle(), quint8(0));
    }

    // In the very last cell the cursor stays; the next grade typed there
    // asks again, but not before its second character.
    void letzteZelleFragtJeNote()
    {
        // With one cell the completed grade has no next cell, so the cursor stays and the position
        // remains 2.
        Fenster f(false, 1, 1);
        f.ueberschreiben = false;
        f.tasten(QStringLiteral("3-"));
        QCOMPARE(QString(f.note(1, 6)), QStringLiteral("3-"));
        QCOMPARE(f.fragen, 0);
        QCOMPARE(f.eingabe.eingabestelle(), quint8(2));
        // The cell is filled now, so this grade asks once more, on its second key.
        f.tasten(QStringLiteral("+4"));
        QCOMPARE(QString(f.note(1, 6)), QStringLiteral("+4"));
        QCOMPARE(f.fragen, 1);
        QCOMPARE(f.zeile, 1);
        QCOMPARE(f.spalte, 6);
    }

    // Typing "3 Enter" into every cell walks the whole book in the entry
    // direction and fills it.
    void richtungDurchsBuch_data()
    {
        QTest::addColumn<Eingaberichtung>("richtung");
        QTest::addColumn<QString>("weg"); // grid cells in the order they are filled
        QTest::newRow("nach unten") << Eingaberichtung::Unten << "1,6 2,6 3,6 1,7 2,7 3,7";
        QTest::newRow("nach rechts") << Eingaberichtung::Rechts << "1,6 1,7 2,6 2,7 3,6 3,7";
    }
    void richtungDurchsBuch()
    {
        QFETCH(Eingaberichtung, richtung);
        QFETCH(QString, weg);
        // Three pupils by two columns gives six cells; i % 6 + 1 types 1 to 6, and each cursor
        // position is recorded before its keys.
        Fenster f(false, 3, 2);
        f.richtung = richtung;
        QStringList besucht;
        for (int i = 0; i < 6; ++i) {
            besucht << QStringLiteral("%1,%2").arg(f.zeile).arg(f.spalte);
            f.tasten(QString::number(i % 6 + 1) + u'\r');
        }
        QCOMPARE(besucht.join(u' '), weg);
        QCOMPARE(f.zeile, 3); // the last cell keeps the cursor
        QCOMPARE(f.spalte, 7);
        QCOMPARE(QString(f.note(3, 7)), QStringLiteral("6 "));
    }

    void naechstezelle_data()
    {
        QTest::addColumn<Eingaberichtung>("richtung");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("neueZeile");
        QTest::addColumn<int>("neueSpalte");
        QTest::newRow("unten") << Eingaberichtung::Unten << 1 << 6 << 2 << 6;
        QTest::newRow("unten letzte Zeile") << Eingaberichtung::Unten << 3 << 6 << 1 << 7;
        QTest::newRow("unten letzte Zelle") << Eingaberichtung::Unten << 3 << 7 << 3 << 7;
        QTest::newRow("rechts") << Eingaberichtung::Rechts << 1 << 6 << 1 << 7;
        QTest::newRow("rechts letzte Spalte") << Eingaberichtung::Rechts << 1 << 7 << 2 << 6;
        QTest::newRow("rechts letzte Zelle") << Eingaberichtung::Rechts << 3 << 7 << 3 << 7;
    }
    void naechstezelle()
    {
        QFETCH(Eingaberichtung, richtung);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        // Arguments are the cursor, 3 pupils and 2 columns. Down from the last row wraps to row 1
        // of the next column. Right from the last column wraps to column 6 of the next row. The
        // last cell returns itself.
        const auto [z, s] = ::naechstezelle(zeile, spalte, 3, 2, richtung);
        QTEST(z, "neueZeile");
        QTEST(s, "neueSpalte");
    }

    // Leaving a cell stores what it shows as a grade.
    void verlassen_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QString>("folge");
        QTest::addColumn<QString>("note");
        QTest::newRow("4 wird 4 Blank") << false << "4" << "4 ";
        QTest::newRow("+ allein wird leer") << false << "+" << "  ";
        QTest::newRow("- allein wird leer") << false << "-" << "  ";
        QTest::newRow("nichts getippt") << false << "" << "  ";
        QTest::newRow("Rueck") << false << "\b" << "  ";
        QTest::newRow("Punkte 1") << true << "1" << "1 ";
    }
    void verlassen()
    {
        QFETCH(bool, kurs);
        QFETCH(QString, folge);
        Fenster f(kurs, 2, 2);
        f.tasten(folge);
        // Moving commits (1, 6): a lone '4' becomes "4 " and a lone sign becomes "  ", in both
        // grid and record.
        f.gehe(2, 7);
        QTEST(QString(f.note(1, 6)), "note");
        QTEST(f.zelle(1, 6), "note");
        QCOMPARE(f.eingabe.eingabestelle(), quint8(0));
    }

    void notentextabschliessen_data()
    {
        QTest::addColumn<QString>("zelltext");
        QTest::addColumn<QString>("note");
        QTest::newRow("leer") << "" << "  ";
        QTest::newRow("Ziffer") << "3" << "3 ";
        QTest::newRow("zwei Vorzeichen") << "+-" << "  ";
        QTest::newRow("Note bleibt") << "3-" << "3-";
        QTest::newRow("Punkte bleiben") << "15" << "15";
        QTest::newRow("zu lang wird gekuerzt") << "123" << "12";
    }
    void notentextabschliessen()
    {
        QFETCH(QString, zelltext);
        // Pads a single digit with a blank, turns sign-only text into "  ", keeps two-character
        // grades and cuts "123" to "12".
        QTEST(::notentextabschliessen(zelltext), "note");
    }

    // Handlers do nothing outside the grade cells and in books without
    // pupils or grade columns; the entry position stays as it was.
    void keineNotenzelle_data()
    {
        QTest::addColumn<int>("schueler");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::newRow("Kopfzeile") << 2 << 2 << 0 << 6;
        QTest::newRow("Spalte No") << 2 << 2 << 1 << 5;
        QTest::newRow("Namensspalte") << 2 << 2 << 1 << 1;
        QTest::newRow("hinter der letzten Spalte") << 2 << 2 << 1 << 8;
        QTest::newRow("unter der letzten Zeile") << 2 << 2 << 3 << 6;
        QTest::newRow("ohne Schueler") << 0 << 2 << 1 << 6;
        QTest::newRow("ohne Notenspalten") << 2 << 0 << 1 << 6;
    }
    void keineNotenzelle()
    {
        QFETCH(int, schueler);
        QFETCH(int, spalten);
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        Fenster f(false, 2, 2);
        // The book is built as 2 x 2 so the record has cells; '3' sets the position to 1 before
        // the counts are lowered.
        f.eingabe.taste('3', QStringLiteral("  "), f.lage()); // position 1 in cell (1, 6)
        f.nb.schuelerzahl = qint16(schueler);
        f.nb.aufbau.spaltenzahl = qint16(spalten);
        // Rows 0 and 3 and columns 1, 5 and 8 lie outside a 2 x 2 book, whose grade columns are 6
        // and 7; zero pupils or zero columns leave no grade cell at all.
        const Eingabelage lage = eingabelage(f.nb, zeile, spalte, true, Eingaberichtung::Unten);
        QVERIFY(!lage.notenzelle());
        const Eingabeergebnis e = f.eingabe.taste('4', QStringLiteral("3"), lage);
        QCOMPARE(e.aktion, Eingabeaktion::Nichts);
        QCOMPARE(e.piepen, 0);
        QCOMPARE(e.text, QStringLiteral("3"));
        QVERIFY(!e.speichern);
        // Still 1: the handler left the state that cell (1, 6) had set.
        QCOMPARE(f.eingabe.eingabestelle(), quint8(1));
        QVERIFY(!f.eingabe.zelleVerlassen(QStringLiteral("3"), lage));
    }

    void notenzellstil_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stil"); // -1: unchanged
        QTest::newRow("K leer schriftlich") << false << 2 << "  " << 0;
        QTest::newRow("K leer muendlich") << false << 1 << "  " << 1;
        QTest::newRow("K 5- schriftlich") << false << 2 << "5-" << 2;
        QTest::newRow("K +4 schriftlich") << false << 2 << "+4" << 0;
        QTest::newRow("K 6 muendlich") << false << 1 << "6" << 5;
        QTest::newRow("K + allein") << false << 2 << "+" << -1;
        QTest::newRow("P 3 muendlich") << true << 1 << "3 " << 5;
        QTest::newRow("P 4 muendlich") << true << 1 << "4 " << 1;
        QTest::newRow("P 0 schriftlich") << true << 2 << "0 " << 2;
        QTest::newRow("P 1 beim Tippen") << true << 2 << "1" << 2;
        QTest::newRow("P 15") << true << 2 << "15" << 0;
    }
    void notenzellstil()
    {
        QFETCH(bool, kurs);
        QFETCH(int, art);
        QFETCH(QString, text);
        // nullopt, shown as -1, keeps the cell's style, as for a lone "+". Examples: class written
        // empty 0, oral empty 1, written "5-" 2, oral "6" 5; course oral "4 " 1, oral "3 " 5.
        QTEST(::notenzellstil(kurs, quint8(art), text).value_or(-1), "stil");
    }

    // A completed grade without a digit is stored as "  " and gets the
    // kind style, not the poor-grade style the cell had before.
    void keineNoteBekommtArtstil()
    {
        Fenster f(false, 2, 2);
        f.vorbelegen(QStringLiteral("5-"));
        // '+' on "5-" gives no style; the next '-' completes "+-", which is stored as "  " with
        // style 0, the written kind of column 6.
        Eingabeergebnis e = f.eingabe.taste('+', QStringLiteral("5-"), f.lage());
        QVERIFY(!e.stil.has_value());
        e = f.eingabe.taste('-', e.text, f.lage());
        QCOMPARE(e.text, QStringLiteral("  "));
        QCOMPARE(e.stil.value_or(-1), 0);
    }
};

// Runs under a QCoreApplication; the tests use no widgets.
QTEST_GUILESS_MAIN(TstNoteneingabe)
#include "tst_noteneingabe.moc"
