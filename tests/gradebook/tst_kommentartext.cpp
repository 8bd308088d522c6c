// Headings and comments: line breaks, the typing limit, inserted times and
// dates, the edit panel's title and the course panel of the status bar.
#include "gradebook/kommentartext.h"

#include <QTest>

class TstKommentartext : public QObject {
    Q_OBJECT
private slots:
    // Each row holds the stored text, what the editor shows and what is saved again. Stored CR LF,
    // a lone LF and a lone CR all become LF in the editor and CR LF on saving, so one round trip
    // turns any stored break into CR LF.
    void zeilenumbrueche_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("zurueck");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << "a\nb\n" << "a\r\nb\r\n";
        QTest::newRow("nur LF") << "a\nb" << "a\nb" << "a\r\nb";
        QTest::newRow("nur CR") << "a\rb" << "a\nb" << "a\r\nb";
        QTest::newRow("ohne Umbruch") << "Test 1" << "Test 1" << "Test 1";
        QTest::newRow("leer") << "" << "" << "";
    }
    void zeilenumbrueche()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, editor);
        QFETCH(QString, zurueck);
        // The editor side is checked before the saving side, and the saving side takes the editor
        // string from the row rather than the converted result.
        QCOMPARE(kommentarzumeditor(gespeichert), editor);
        QCOMPARE(kommentarzumspeichern(editor), zurueck);
        // The length of the editor text equals the size of the saved text, so each LF counts as
        // two characters: "a\nb" has length 4, the size of "a\r\nb".
        QCOMPARE(kommentarlaenge(editor), int(zurueck.size()));
    }

    // A rich-text editor's paragraph separator is a line break too.
    void absatztrenner()
    {
        QCOMPARE(kommentarzumspeichern(QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + u'b'),
                 QStringLiteral("a\r\nb"));
    }

    // Columns: current text, selection start and end, the typed or pasted input, and the part of
    // the input that fits the 255 limit.
    void begrenzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anfang");
        QTest::addColumn<int>("ende");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("passt");
        const QString voll = QString(255, u'x');
        const QString fast = QString(254, u'x');
        QTest::newRow("Taste in leeren Text") << "" << 0 << 0 << "a" << "a";
        QTest::newRow("Taste bei 254") << fast << 254 << 254 << "a" << "a";
        QTest::newRow("Taste bei 255") << voll << 100 << 100 << "a" << "";
        QTest::newRow("Taste ersetzt Auswahl") << voll << 10 << 11 << "a" << "a";
        QTest::newRow("Auswahl rueckwaerts") << voll << 12 << 10 << "abc" << "ab";
        // 250 characters leave 5 free, so of "abcdefgh" only "abcde" is taken.
        QTest::newRow("Einfuegen gekuerzt") << fast.left(250) << 250 << 250 << "abcdefgh" << "abcde";
        // 253 characters leave 2 free: "a" takes one, and the LF would need two, so input stops
        // before it.
        QTest::newRow("Umbruch zaehlt zwei") << fast.left(253) << 253 << 253 << "a\nb" << "a";
        // 254 characters leave 1 free. The LF needs two, so nothing is taken, not even the "b"
        // after it.
        QTest::newRow("Umbruch nicht halb") << fast << 254 << 254 << "\nb" << "";
        // 251 characters leave 4 free: "a" (1), CR LF turned into one LF that counts 2, and "b"
        // (1) make 4, so "c" is dropped.
        QTest::newRow("CR LF beim Einfuegen") << fast.left(251) << 0 << 0 << "a\r\nbc" << "a\nb";
        // 127 LFs already count 254, so one character of "ab" fits.
        QTest::newRow("Umbrueche im Text zaehlen zwei") << QString(127, u'\n') << 0 << 0 << "ab" << "a";
        // The emoji is a surrogate pair of two UTF-16 units. With one unit free, neither half is
        // taken.
        QTest::newRow("Zeichenpaar nicht halb") << fast << 254 << 254 << QStringLiteral("\U0001F600") << "";
        QTest::newRow("schon zu lang") << QString(300, u'x') << 300 << 300 << "a" << "";
        // 254 characters alone leave 1 free, yet "ab" fits. So ends at 999 and -5, outside the
        // text, count as a selection that frees at least one more character.
        QTest::newRow("Position ausserhalb") << fast << 999 << -5 << "ab" << "ab";
    }
    // Typing and pasting stop at 255 characters as the book stores them.
    void begrenzen()
    {
        QFETCH(QString, text);
        QFETCH(int, anfang);
        QFETCH(int, ende);
        QFETCH(QString, eingabe);
        QFETCH(QString, passt);
        QCOMPARE(kommentareingabebegrenzen(text, anfang, ende, eingabe), passt);
    }

    // Times keep hours and minutes only, zero-padded, followed by " Uhr " (07:05:59 gives "07:05
    // Uhr "). Dates are day.month.year, padded, with a trailing space.
    void uhrzeitUndDatum_data()
    {
        QTest::addColumn<QTime>("zeit");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("uhr");
        QTest::addColumn<QString>("tag");
        QTest::newRow("morgens") << QTime(7, 5, 59) << QDate(2024, 3, 9) << "07:05 Uhr " << "09.03.2024 ";
        QTest::newRow("Mitternacht") << QTime(0, 0) << QDate(2025, 12, 31) << "00:00 Uhr " << "31.12.2025 ";
        QTest::newRow("abends") << QTime(23, 59) << QDate(2031, 1, 1) << "23:59 Uhr " << "01.01.2031 ";
    }
    void uhrzeitUndDatum()
    {
        QFETCH(QTime, zeit);
        QFETCH(QDate, datum);
        QFETCH(QString, uhr);
        QFETCH(QString, tag);
        QCOMPARE(uhrzeittext(zeit), uhr);
        QCOMPARE(datumtext(datum), tag);
    }

    // Columns: text, cursor position, piece to insert, whether the piece is a date, resulting text
    // and cursor after it. The cursor ends right after the piece and any LF added before it.
    void einfuegen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("stueck");
        QTest::addColumn<bool>("istDatum");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<int>("cursor");
        QTest::newRow("leer") << "" << 0 << "07:05 Uhr " << false << "07:05 Uhr " << 10;
        // A date directly after a time stays on the same line: 10 + 11 = 21.
        QTest::newRow("Datum nach Uhrzeit") << "07:05 Uhr " << 10 << "09.03.2024 " << true
                                            << "07:05 Uhr 09.03.2024 " << 21;
        // A time after a date starts a new line: 21 + 1 (LF) + 10 = 32.
        QTest::newRow("Uhrzeit nach Datum") << "07:05 Uhr 09.03.2024 " << 21 << "08:00 Uhr " << false
                                            << "07:05 Uhr 09.03.2024 \n08:00 Uhr " << 32;
        QTest::newRow("Uhrzeit nach Uhrzeit") << "07:05 Uhr " << 10 << "08:00 Uhr " << false
                                              << "07:05 Uhr \n08:00 Uhr " << 21;
        // At the end of plain text a LF is added first: 4 + 1 + 11 = 16.
        QTest::newRow("Datum nach Text") << "Test" << 4 << "09.03.2024 " << true << "Test\n09.03.2024 " << 16;
        // When the text already ends in a LF, none is added: 5 + 10 = 15.
        QTest::newRow("Ende nach Umbruch") << "Test\n" << 5 << "07:05 Uhr " << false << "Test\n07:05 Uhr " << 15;
        QTest::newRow("Anfang") << "Test" << 0 << "07:05 Uhr " << false << "07:05 Uhr Test" << 10;
        // Inside the text nothing is added: 5 + 11 = 16.
        QTest::newRow("Mitte ohne Umbruch") << "Test Ende" << 5 << "09.03.2024 " << true << "Test 09.03.2024 Ende"
                                            << 16;
        QTest::newRow("Uhr  in der Mitte") << "07:05 Uhr x" << 10 << "09.03.2024 " << true
                                           << "07:05 Uhr 09.03.2024 x" << 21;
        // A position past the end acts as the end of "Test", LF included: 4 + 1 + 10 = 15.
        QTest::newRow("Position nach dem Ende") << "Test" << 99 << "07:05 Uhr " << false << "Test\n07:05 Uhr " << 15;
    }
    void einfuegen()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, stueck);
        QFETCH(bool, istDatum);
        QFETCH(QString, ergebnis);
        QFETCH(int, cursor);
        const Einfuegung e = kommentareinfuegen(text, position, stueck, istDatum);
        QCOMPARE(e.text, ergebnis);
        QCOMPARE(e.cursor, cursor);
    }

    // Inserted texts may go past the typing limit.
    void einfuegenOhneGrenze()
    {
        const QString voll(255, u'x');
        const Einfuegung e = kommentareinfuegen(voll, 255, uhrzeittext(QTime(9, 0)), false);
        // 255 characters, plus 2 for the LF put before the time, plus 10 for "09:00 Uhr ".
        QCOMPARE(kommentarlaenge(e.text), 255 + 2 + 10);
    }

    // The column index 4 appears as "Spalte 5" in the heading title. Modes "1" and "3" use the
    // column heading "SA 1", and "3" adds the pupil's name. Any other mode gives an empty title.
    void titel_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Ueberschrift") << "0" << "Spaltenüberschrift von Spalte 5";
        QTest::newRow("Spaltenkommentar") << "1" << "Kommentar für Spalte SA 1";
        QTest::newRow("Notenkommentar") << "3" << "Einzelnotenkommentar Spalte SA 1 von Ärger";
        QTest::newRow("anderer Modus") << "2" << "";
    }
    void titel()
    {
        QFETCH(QString, modus);
        QFETCH(QString, titel);
        QCOMPARE(bearbeitungstitel(modus, 4, QStringLiteral("SA 1"), QStringLiteral("Ärger")), titel);
    }

    // Three clicks go round: course leader, term, course number.
    void kursfeld_data()
    {
        // Text that starts with none of the three course prefixes, such as a class-leader panel or
        // an empty one, comes back unchanged.
        QTest::addColumn<QString>("jetzt");
        QTest::addColumn<QString>("danach");
        QTest::newRow("Kursleiter") << "Kursl: Huber" << "Ausb-Absch: Q11/2";
        QTest::newRow("Abschnitt") << "Ausb-Absch: Q11/2" << "Kursnummer: 2m1";
        QTest::newRow("Kursnummer") << "Kursnummer: 2m1" << "Kursl: Huber";
        QTest::newRow("Klassenbuch") << "Klassl: Meier" << "Klassl: Meier";
        QTest::newRow("leer") << "" << "";
    }
    void kursfeld()
    {
        QFETCH(QString, jetzt);
        QFETCH(QString, danach);
        QCOMPARE(kursfeldweiter(jetzt, 5, QStringLiteral("2m1"), QStringLiteral("Huber")), danach);
    }
};

QTEST_GUILESS_MAIN(TstKommentartext)
#include "tst_kommentartext.moc"
