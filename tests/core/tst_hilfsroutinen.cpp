/*
 * Checks the core helper routines against tables of inputs and expected results. The routines
 * cover path completion and splitting, field extraction, detecting names with nothing visible,
 * text cleanup and student sort keys, bit and maximum helpers, input filters that return text, a
 * new cursor and a beep count, raw file reading, file-time conversion and taskbar placement. Each
 * _data slot feeds rows to the slot of the same name, which makes one call per row and compares
 * the result. Every slot builds its own input, and the ones touching files use a fresh temporary
 * directory, so the slots share no state and their order does not matter.
 */
#include "core/cp1252.h"
#include "core/eingabefilter.h"
#include "core/hilfsroutinen.h"
#include "core/taskleiste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class TstHilfsroutinen : public QObject {
    Q_OBJECT
private slots:
    void backslash_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("ergebnis");
        // A bare drive stays as it is, and any other path gets "/" unless it already ends in "/"
        // or "\".
        QTest::newRow("Laufwerk") << "C:" << "C:";
        QTest::newRow("Windows-Ordner") << "C:\\Daten" << "C:\\Daten/";
        QTest::newRow("schon mit Backslash") << "C:\\Daten\\" << "C:\\Daten\\";
        QTest::newRow("Linux-Ordner") << "/home/lehrer/Daten" << "/home/lehrer/Daten/";
        QTest::newRow("schon mit Slash") << "/tmp/" << "/tmp/";
        // A lone backslash and an empty path both give empty text.
        QTest::newRow("nur Backslash") << "\\" << "";
        QTest::newRow("leer") << "" << "";
    }
    void backslash()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, ergebnis);
        QCOMPARE(backslashergaenzen(pfad), ergebnis);
    }

    void pfadteile_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("ergebnis");
        // One path per form: a Windows drive path, a Linux path and a network path starting with
        // two backslashes.
        const QString w = QStringLiteral("C:\\Daten\\7a-Mathematik.k03");
        const QString l = QStringLiteral("/home/l/Daten/7a-Mathematik.k03");
        const QString n = QStringLiteral("\\\\server\\daten\\7a-Mathematik.dat");
        // art 0 is the folder without a trailing separator, and backslashes come out as slashes.
        QTest::newRow("w0") << w << 0 << "C:/Daten";
        QTest::newRow("w1") << w << 1 << "C:/Daten/";
        QTest::newRow("w2") << w << 2 << "7a-Mathematik.k03";
        QTest::newRow("w3") << w << 3 << "7a-Mathematik";
        // art 3 is the name without extension, art 4 the extension without its dot, and art 5 the
        // full path without extension.
        QTest::newRow("w4") << w << 4 << "k03";
        QTest::newRow("w5") << w << 5 << "C:/Daten/7a-Mathematik";
        // Art 6, 7 and 8 give the drive letter, the letter with a colon and the drive root; a path
        // without a drive gives empty text for 6 and 7.
        QTest::newRow("w6") << w << 6 << "C";
        QTest::newRow("w7") << w << 7 << "C:";
        QTest::newRow("w8") << w << 8 << "C:/";
        QTest::newRow("w9") << w << 9 << "7a-Mathematik.k03";
        // An art number with no meaning gives empty text.
        QTest::newRow("w10") << w << 10 << "";
        QTest::newRow("l0") << l << 0 << "/home/l/Daten";
        QTest::newRow("l1") << l << 1 << "/home/l/Daten/";
        QTest::newRow("l5") << l << 5 << "/home/l/Daten/7a-Mathematik";
        QTest::newRow("l6 kein Laufwerk") << l << 6 << "";
        QTest::newRow("l7 kein Laufwerk") << l << 7 << "";
        QTest::newRow("Netz 0") << n << 0 << "//server/daten";
        QTest::newRow("Netz 1") << n << 1 << "//server/daten/";
        QTest::newRow("Netz 5") << n << 5 << "//server/daten/7a-Mathematik";
        // A bare file name has an empty folder, so art 1 gives just "/".
        QTest::newRow("bloss Name 1") << "buch.dat" << 1 << "/";
        QTest::newRow("bloss Name 2") << "buch.dat" << 2 << "buch.dat";
        QTest::newRow("bloss Name 6") << "buch.dat" << 6 << "";
        // Art 9 drops a bracketed part before the extension only when the bracket is closed.
        QTest::newRow("Klammer 9") << "/x/7a-Mathe[1].dat" << 9 << "7a-Mathe.dat";
        QTest::newRow("Klammer offen 9") << "/x/7a-Mathe[1.dat" << 9 << "7a-Mathe[1.dat";
        // A colon inside the file name is not taken as a drive.
        QTest::newRow("Doppelpunkt im Namen") << "/x/a:b.dat" << 2 << "a:b.dat";
    }
    void pfadteile()
    {
        QFETCH(QString, pfad);
        QFETCH(int, art);
        QFETCH(QString, ergebnis);
        QCOMPARE(pfadteilholen(pfad, art), ergebnis);
    }

    void felder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("ergebnis");
        // Fields are counted from 1, an empty field between two separators counts, and 0 or a
        // number past the last field gives empty text.
        QTest::newRow("leeres Feld") << "a;b;;c" << 3 << "";
        QTest::newRow("viertes") << "a;b;;c" << 4 << "c";
        QTest::newRow("zu wenige") << "a;b" << 3 << "";
        QTest::newRow("null") << "a;b" << 0 << "";
        QTest::newRow("erstes") << "a;b" << 1 << "a";
        // Text made only of blanks gives empty text even for field 1.
        QTest::newRow("leerer Text") << "  " << 1 << "";
    }
    void felder()
    {
        QFETCH(QString, text);
        QFETCH(int, nr);
        QFETCH(QString, ergebnis);
        QCOMPARE(feldholen(text, nr, QStringLiteral(";")), ergebnis);
    }

    void namen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leer");
        QTest::newRow("leer") << "" << true;
        QTest::newRow("Blanks") << "   " << true;
        // A name counts as empty when every character is a blank, a control character, a
        // non-breaking space or an invisible format character.
        QTest::newRow("30 vertikale Tabulatoren") << QString(30, QChar(0x0b)) << true;
        QTest::newRow("Steuerzeichen und Blanks") << QStringLiteral("\x01 \x1b\x7f") << true;
        QTest::newRow("Steuerzeichen aus 0x80 bis 0x9F") << QStringLiteral("\u0081\u009d") << true;
        QTest::newRow("Tabulator und festes Blank") << QStringLiteral("\t\u00a0") << true;
        // Format characters show nothing: zero-width space and joiners, soft hyphen, byte-order mark, direction marks.
        QTest::newRow("unsichtbare Zeichen")
            << QStringLiteral("\u200B\u00AD \u200C\u200D\u2060\uFEFF\u200E\u200F\u061C") << true;
        // A visible letter anywhere makes the name non-empty, even with invisible characters
        // around it.
        QTest::newRow("weiches Trennzeichen im Namen") << QStringLiteral("Ma\u00ADx") << false;
        QTest::newRow("Name zwischen Steuerzeichen") << QStringLiteral("\x0b Max\x01") << false;
        QTest::newRow("ein Zeichen") << "A" << false;
        QTest::newRow("Punkt") << "." << false;
    }
    void namen()
    {
        QFETCH(QString, name);
        QTEST(namenleer(name), "leer");
    }

    void texte()
    {
        // ziffernfiltern keeps digits only, so the signs go.
        QCOMPARE(ziffernfiltern(QStringLiteral("+3-")), QStringLiteral("3"));
        // zahlpruefen takes a decimal comma or a dot and a trailing blank, but not blank-only text
        // or a minus sign.
        QVERIFY(zahlpruefen(QStringLiteral("1,5")));
        QVERIFY(zahlpruefen(QStringLiteral("1.5 ")));
        QVERIFY(!zahlpruefen(QStringLiteral("  ")));
        QVERIFY(!zahlpruefen(QStringLiteral("-1")));
        QCOMPARE(umlauteersetzen(QStringLiteral("Müßig")), QStringLiteral("Muessig"));
        // Accents are dropped to the plain letter, umlauts are spelled out, and the apostrophe and
        // the two accent marks are removed entirely.
        QCOMPARE(umlauteersetzen(QStringLiteral("ÄÖÜ éÈí O'Neil `´")), QStringLiteral("AeOeUe eEi ONeil "));
        // The second argument is a character code: 44 counts the three commas, and the euro signs
        // are counted by their code-page byte rather than by their Unicode value.
        QCOMPARE(zeichenzaehlen(QStringLiteral("a,b,,c"), 44), 3);
        QCOMPARE(zeichenzaehlen(QStringLiteral("€€"), 0x80), 2);
        int beeps = 0;
        // Each removed character adds one to beeps, so two "<" give 2.
        QCOMPARE(zeichenentfernen(QStringLiteral("a<b<"), QStringLiteral("<"), &beeps), QStringLiteral("ab"));
        QCOMPARE(beeps, 2);
        QCOMPARE(anfuehrungszeichenentfernen(QStringLiteral("\"7a\"")), QStringLiteral("7a"));
        // A quote at either end alone is also stripped, and a lone quote leaves a null string.
        QCOMPARE(anfuehrungszeichenentfernen(QStringLiteral("7a\"")), QStringLiteral("7a"));
        QCOMPARE(anfuehrungszeichenentfernen(QStringLiteral("\"")), QString());
        // Orientation 1 is portrait and 2 is landscape, and any other number gives "unbekannt".
        QCOMPARE(ausrichtungbenennen(1), QStringLiteral("Hochformat"));
        QCOMPARE(ausrichtungbenennen(2), QStringLiteral("Querformat"));
        QCOMPARE(ausrichtungbenennen(0), QStringLiteral("unbekannt"));
    }

    // Every letter of the code page with a diacritic sorts as plain letters of
    // the same case; the German ones as umlauteersetzen spells them out.
    void sortierschluessel()
    {
        QCOMPARE(schuelersortierschluessel(QStringLiteral("Ärger, Åsa")), QByteArray("Aerger, Asa"));
        QCOMPARE(schuelersortierschluessel(QStringLiteral("Müßig-Çelik")), QByteArray("Muessig-Celik"));
        // ç is folded only in the sort key; umlauteersetzen, used for file names, leaves it
        // unchanged.
        QCOMPARE(umlauteersetzen(QStringLiteral("Çelik")), QStringLiteral("Çelik")); // file names keep it
        // Dropped, without a code (as a file would store it), folded, kept.
        QCOMPARE(schuelersortierschluessel(QStringLiteral("O'Ōš€")), QByteArray("O?s\x80"));
        // The loop walks every upper code-page byte and checks each cased letter: its key must be
        // non-empty, hold only ASCII letters and start with a letter of the same case.
        for (int code = 0x80; code <= 0xFF; ++code) {
            const QChar z = cp1252Zeichen(quint8(code));
            // The modifier letters (ˆ ˜), the ordinal signs and the micro sign have no case of their own.
            if (!(z.isUpper() || z.isLower()) || z == u'µ')
                continue;
            const QByteArray schluessel = schuelersortierschluessel(z);
            const QString text = QString::fromLatin1(schluessel);
            QVERIFY2(!schluessel.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar b) {
                         return (b >= u'A' && b <= u'Z') || (b >= u'a' && b <= u'z');
                     }),
                     qPrintable(QStringLiteral("%1 -> %2").arg(z, text)));
            QCOMPARE(text.front().isUpper(), z.isUpper());
        }
    }

    void zahlen()
    {
        // bitgesetzt returns 1 or 0 for the bit at the given position, counted from 0, so 5 =
        // binary 101 gives 1, 0, 1.
        QCOMPARE(bitgesetzt(5, 0), 1);
        QCOMPARE(bitgesetzt(5, 1), 0);
        QCOMPARE(bitgesetzt(5, 2), 1);
        QCOMPARE(bitgesetzt(5, 15), 0);
        QCOMPARE(bitgesetzt(-1, 0), 0);
        // maximumbilden accepts both int and double arguments.
        QCOMPARE(maximumbilden(3, 7), 7);
        QCOMPARE(maximumbilden(7.5, 3.0), 7.5);
    }

    void filter_data()
    {
        QTest::addColumn<int>("art"); // 0 Komma, 1 Dateiname, 2 mit Klammern
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<int>("neuCursor");
        QTest::addColumn<int>("beeps");
        // A second comma is removed and the cursor moves back over it, while letters are removed
        // from the comma filter without a beep.
        QTest::newRow("zweites Komma") << 0 << "1,5," << 4 << "1,5" << 3 << 0;
        QTest::newRow("erstes Komma") << 0 << "1," << 2 << "1," << 2 << 0;
        QTest::newRow("Buchstabe mitten") << 0 << "1x5" << 2 << "15" << 1 << 0;
        QTest::newRow("Ziffer") << 0 << "15" << 2 << "15" << 2 << 0;
        // With the cursor at 0 the text is returned unchanged, even though it holds a letter.
        QTest::newRow("Cursor am Anfang") << 0 << "x" << 0 << "x" << 0 << 0;
        // Art 2 also removes "<" and parentheses, and each removed character beeps.
        QTest::newRow("Kleiner-Zeichen") << 2 << "7a<" << 3 << "7a" << 2 << 1;
        QTest::newRow("Klammern") << 2 << "7(a)" << 4 << "7a" << 2 << 2;
        QTest::newRow("Klammern erlaubt") << 1 << "7(a)" << 4 << "7(a)" << 4 << 0;
        QTest::newRow("zweimal gleiches Zeichen") << 1 << "a..b" << 4 << "ab" << 2 << 2;
        // All three characters are removed, and the cursor would fall below 0, so it stops at 0.
        QTest::newRow("Cursor nicht negativ") << 1 << "./\\" << 1 << "" << 0 << 3;
    }
    void filter()
    {
        QFETCH(int, art);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, neu);
        QFETCH(int, neuCursor);
        QFETCH(int, beeps);
        // The column art picks which of the three filters the row is run through.
        const Gefiltert g = art == 0   ? kommazahlfiltern(text, cursor)
                            : art == 1 ? dateinamefiltern(text, cursor)
                                       : dateinameklammerfiltern(text, cursor);
        QCOMPARE(g.text, neu);
        QCOMPARE(g.cursor, neuCursor);
        QCOMPARE(g.beeps, beeps);
    }

    void dateien()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("x.bin"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file holds a NUL in the middle, so the size check shows dateibyteslesen reads every
        // byte.
        f.write(QByteArray("ab\0cd", 5));
        f.close();
        const QByteArray daten = dateibyteslesen(pfad);
        QCOMPARE(daten.size(), 5);
        // bytefeldlesen stops at the first NUL byte.
        QCOMPARE(bytefeldlesen(daten), QStringLiteral("ab"));
        // Bytes are decoded as Windows-1252, so 0xE4 becomes ä.
        QCOMPARE(bytefeldlesen(QByteArray("\xe4x")), QStringLiteral("äx"));
        // A missing file gives an empty array, not an error.
        QVERIFY(dateibyteslesen(ordner.filePath(QStringLiteral("fehlt"))).isEmpty());
    }

    void dateizeiten()
    {
        // The first argument is the high 32 bits and the second the low 32 bits: 1 and 0 give
        // 2^32, and a low part of -1 counts as unsigned, giving 2^32 - 1.
        QCOMPARE(dateizeitbilden(1, 0), Q_INT64_C(4294967296));
        QCOMPARE(dateizeitbilden(0, -1), Q_INT64_C(4294967295));
        // 2000-01-01 00:00:00 UTC
        const QDateTime t = dateizeitumrechnen(Q_INT64_C(125911584000000000));
        QCOMPARE(t.toUTC(), QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
        // A negative time gives an invalid QDateTime.
        QVERIFY(!dateizeitumrechnen(-1).isValid());
    }

    void taskleiste_data()
    {
        QTest::addColumn<QRect>("arbeitsbereich");
        QTest::addColumn<int>("kante");
        QTest::addColumn<int>("breite");
        // The screen is 1280 by 1024, and each row's work area leaves a 40-pixel bar at the bottom
        // or top, or a 60-pixel bar at the left or right.
        const QRect b(0, 0, 1280, 1024);
        // Value 4 is the edge (4 bottom, 3 top, 1 left, 2 right, 0 none), and value 3 is the bar's
        // width less 2 pixels, times the factor 15.
        QTest::newRow("unten") << QRect(0, 0, 1280, 984) << 4 << (1280 - 2) * 15;
        QTest::newRow("oben") << QRect(0, 40, 1280, 984) << 3 << (1280 - 2) * 15;
        QTest::newRow("links") << QRect(60, 0, 1220, 1024) << 1 << (60 - 2) * 15;
        QTest::newRow("rechts") << QRect(0, 0, 1220, 1024) << 2 << (60 - 2) * 15;
        QTest::newRow("keine") << b << 0 << 0;
    }
    void taskleiste()
    {
        QFETCH(QRect, arbeitsbereich);
        QFETCH(int, kante);
        QFETCH(int, breite);
        const QRect leiste = taskleistenrechteck(QRect(0, 0, 1280, 1024), arbeitsbereich);
        QCOMPARE(taskleistenwert(4, leiste, 15, 15), kante);
        // Without a taskbar the rectangle is null, so its width is not checked.
        if (!leiste.isNull())
            QCOMPARE(taskleistenwert(3, leiste, 15, 15), breite);
        // An unknown value number gives 0.
        QCOMPARE(taskleistenwert(9, leiste, 15, 15), 0);
    }
};

QTEST_GUILESS_MAIN(TstHilfsroutinen)
#include "tst_hilfsroutinen.moc"
