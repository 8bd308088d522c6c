/*
 * Tests conversions between values and text in German conventions: Windows-1252 bytes both ways,
 * numbers with a decimal comma, 16-bit and wider integers with rounding, truth words,
 * day.month.year dates, number format patterns, twips and pixels, and two string helpers. Each
 * `_data` slot fills a table that the slot of the same name reads by column name, and QTest runs
 * that slot once per row. Each reading function returns a `Gewandelt` that tests true or false,
 * and its `fehler` is checked by number before the value is compared, and only when reading
 * succeeded. The date test needs the process to run in the Europe/Berlin time zone.
 */
#include "core/cp1252.h"
#include "core/twips.h"
#include "core/werteformate.h"

#include <QTest>

class TstWerteformate : public QObject {
    Q_OBJECT
private slots:
    void cp1252_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("unicode");
        QTest::newRow("A") << 0x41 << 0x41;
        QTest::newRow("Euro") << 0x80 << 0x20AC;
        // The codes 0x81 and 0x9D map to the same code point and back, so they survive a round
        // trip.
        QTest::newRow("undefiniert 81") << 0x81 << 0x81;
        QTest::newRow("Anfuehrung unten") << 0x84 << 0x201E;
        QTest::newRow("undefiniert 9D") << 0x9D << 0x9D;
        QTest::newRow("Y Trema") << 0x9F << 0x178;
        QTest::newRow("ae") << 0xE4 << 0xE4;
        QTest::newRow("sz") << 0xDF << 0xDF;
    }
    void cp1252()
    {
        QFETCH(int, code);
        QFETCH(int, unicode);
        // Both directions are checked for each row, so each mapping must be one to one.
        QCOMPARE(int(cp1252Zeichen(quint8(code)).unicode()), unicode);
        QCOMPARE(cp1252Code(QChar(char16_t(unicode))), code);
    }
    void cp1252Text()
    {
        const QByteArray bytes("M\xfc\xdf\x80\x84");
        const QString text = cp1252Dekodieren(bytes);
        QCOMPARE(text, QStringLiteral("Müß€„"));
        QCOMPARE(cp1252Kodieren(text), bytes);
        // A character with no Windows-1252 code is written as '?': U+4E2D becomes one '?' byte.
        QCOMPARE(cp1252Kodieren(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
    }

    void zahlenAlsText_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("text");
        QTest::newRow("ganz") << 3.0 << false << "3";
        QTest::newRow("komma") << 1.5 << false << "1,5";
        QTest::newRow("negativ") << -0.25 << false << "-0,25";
        // No thousands separator is written, unlike in format patterns.
        QTest::newRow("keine Gruppierung") << 1234567.5 << false << "1234567,5";
        // A double is written with 15 significant digits, so 2/3 ends in a rounded-up 7.
        QTest::newRow("15 Stellen") << 2.0 / 3.0 << false << "0,666666666666667";
        // A float gets 7 significant digits, so 0.1f and 1.35f write back exactly as 0,1 and 1,35.
        QTest::newRow("single 7 Stellen") << 2.0 / 3.0 << true << "0,6666667";
        QTest::newRow("single 0,1") << 0.1 << true << "0,1";
        QTest::newRow("single 1,35") << 1.35 << true << "1,35";
        // Large and small values switch to an exponent with a sign and at least two digits: 1e-5
        // becomes "1E-05".
        QTest::newRow("gross") << 1e15 << false << "1E+15";
        QTest::newRow("klein") << 1e-5 << false << "1E-05";
        QTest::newRow("null") << 0.0 << false << "0";
    }
    void zahlenAlsText()
    {
        QFETCH(double, wert);
        QFETCH(bool, single);
        QFETCH(QString, text);
        QCOMPARE(single ? zahlText(float(wert)) : zahlText(wert), text);
    }

    void zahlenLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<double>("wert");
        QTest::newRow("ganz") << "12" << 0 << 12.0;
        QTest::newRow("komma") << " 1,5 " << 0 << 1.5;
        QTest::newRow("negativ") << "-3,25" << 0 << -3.25;
        QTest::newRow("nur Bruch") << ",5" << 0 << 0.5;
        QTest::newRow("Exponent") << "1E+15" << 0 << 1e15;
        // Only the comma is a decimal separator, so "1.5" fails as malformed text, as "12a" does.
        QTest::newRow("Punkt ist kein Komma") << "1.5" << 13 << 0.0;
        QTest::newRow("Buchstaben") << "12a" << 13 << 0.0;
        QTest::newRow("leer") << "" << 13 << 0.0;
        QTest::newRow("nur Zeichen") << "-" << 13 << 0.0;
        // A value beyond the double range gives the same error number as the overflow rows below,
        // not the malformed-text number.
        QTest::newRow("zu gross") << "1E+400" << 6 << 0.0;
    }
    void zahlenLesen()
    {
        QFETCH(QString, text);
        QFETCH(int, fehler);
        QFETCH(double, wert);
        const Gewandelt<double> g = doubleLesen(text);
        QCOMPARE(wandelfehlerNummer(g.fehler), fehler);
        if (g)
            QCOMPARE(g.wert, wert);
    }

    void ganzzahlen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<int>("wert");
        // A tie rounds to the even neighbour: 2,5 becomes 2, 3,5 becomes 4, -2,5 becomes -2; 2,51
        // is no tie and becomes 3.
        QTest::newRow("halb gerade ab") << "2,5" << 0 << 2;
        QTest::newRow("halb gerade auf") << "3,5" << 0 << 4;
        QTest::newRow("negativ halb") << "-2,5" << 0 << -2;
        QTest::newRow("knapp") << "2,51" << 0 << 3;
        QTest::newRow("Grenze") << "32767" << 0 << 32767;
        QTest::newRow("Ueberlauf") << "32768" << 6 << 0;
        // Rounding comes before the range check: 32767,5 rounds to the even 32768, which is above
        // the qint16 limit of 32767.
        QTest::newRow("Ueberlauf gerundet") << "32767,5" << 6 << 0;
        QTest::newRow("Unsinn") << "zwei" << 13 << 0;
    }
    void ganzzahlen()
    {
        QFETCH(QString, text);
        QFETCH(int, fehler);
        QFETCH(int, wert);
        const Gewandelt<qint16> g = integerLesen(text);
        QCOMPARE(wandelfehlerNummer(g.fehler), fehler);
        if (g)
            QCOMPARE(int(g.wert), wert);
    }
    void ganzzahlBereiche()
    {
        QVERIFY(longLesen(QStringLiteral("2147483647")));
        // The long range ends at 2147483647, and a byte accepts 0 to 255, so both 256 and -1
        // overflow.
        QCOMPARE(longLesen(QStringLiteral("2147483648")).fehler, Wandelfehler::Ueberlauf);
        QCOMPARE(byteLesen(QStringLiteral("256")).fehler, Wandelfehler::Ueberlauf);
        QCOMPARE(byteLesen(QStringLiteral("-1")).fehler, Wandelfehler::Ueberlauf);
        // `cint` rounds ties to even as well: 0.5 becomes 0 and 1.5 becomes 2.
        QCOMPARE(int(cint(0.5).wert), 0);
        QCOMPARE(int(cint(1.5).wert), 2);
        QCOMPARE(clng(1e12).fehler, Wandelfehler::Ueberlauf);
        QCOMPARE(wandelfehlerText(Wandelfehler::Ueberlauf), QStringLiteral("Überlauf"));
    }

    void wahrheit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<bool>("wert");
        QTest::newRow("Wahr") << "Wahr" << true << true;
        QTest::newRow("Falsch") << "Falsch" << true << false;
        QTest::newRow("True") << "True" << true << true;
        // The English words are accepted as well as the German ones, and "false" passes in lower
        // case.
        QTest::newRow("false klein") << "false" << true << false;
        // Numbers are accepted: "-1" reads as true and "0" as false.
        QTest::newRow("Zahl") << "-1" << true << true;
        QTest::newRow("Null") << "0" << true << false;
        QTest::newRow("Unsinn") << "ja" << false << false;
    }
    void wahrheit()
    {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(bool, wert);
        const Gewandelt<bool> g = wahrheitLesen(text);
        QCOMPARE(bool(g), gueltig);
        if (g)
            QCOMPARE(g.wert, wert);
        // Whatever word was read, truth values are written as the German words.
        QCOMPARE(wahrheitText(true), QStringLiteral("Wahr"));
        QCOMPARE(wahrheitText(false), QStringLiteral("Falsch"));
    }

    // Dates are plain calendar values: the hours that summer time skips or
    // repeats in Berlin (where this test runs) read and write as they stand.
    void datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("datum"); // invalid: refused
        QTest::addColumn<QTime>("zeit");
        QTest::addColumn<QString>("zurueck");
        QTest::newRow("Tag") << "07.03.2026" << QDate(2026, 3, 7) << QTime(0, 0) << "07.03.2026";
        QTest::newRow("mit Uhrzeit") << "7.3.2026 08:05:09" << QDate(2026, 3, 7) << QTime(8, 5, 9)
                                     << "07.03.2026 08:05:09";
        QTest::newRow("ohne Sekunden") << "7.3.2026 8:05" << QDate(2026, 3, 7) << QTime(8, 5) << "07.03.2026 08:05:00";
        QTest::newRow("Sommerzeitlücke") << "31.03.2024 02:30:00" << QDate(2024, 3, 31) << QTime(2, 30)
                                         << "31.03.2024 02:30:00";
        QTest::newRow("doppelte Stunde") << "27.10.2024 02:30:00" << QDate(2024, 10, 27) << QTime(2, 30)
                                         << "27.10.2024 02:30:00";
        // A time without a date reads with the date 30.12.1899 and is written back without it.
        QTest::newRow("bloße Uhrzeit") << "07:45:00" << QDate(1899, 12, 30) << QTime(7, 45) << "07:45:00";
        QTest::newRow("Nulldatum") << "00:00:00" << QDate(1899, 12, 30) << QTime(0, 0) << "00:00:00";
        // A day the month does not have, ISO order, empty text and hour 25 are all refused.
        QTest::newRow("31. Februar") << "31.02.2026" << QDate() << QTime() << "";
        QTest::newRow("ISO") << "2026-03-07" << QDate() << QTime() << "";
        QTest::newRow("leer") << "" << QDate() << QTime() << "";
        QTest::newRow("Uhrzeit 25") << "07.03.2026 25:00:00" << QDate() << QTime() << "";
    }
    void datum()
    {
        QFETCH(QString, text);
        QFETCH(QDate, datum);
        QFETCH(QTime, zeit);
        QFETCH(QString, zurueck);
        // On 31.03.2024 Berlin skips from 02:00 to 03:00, so this local time is invalid only under
        // that zone, which makes it a check on the zone.
        QVERIFY2(!QDateTime(QDate(2024, 3, 31), QTime(2, 30)).isValid(), "TZ=Europe/Berlin erwartet");
        const Gewandelt<QDateTime> g = datumLesen(text);
        QCOMPARE(bool(g), datum.isValid());
        if (!g)
            return;
        // Date and time are also compared one by one, so a gap or repeated hour that a local clock
        // would shift cannot pass.
        QCOMPARE(g.wert, kalenderzeit(datum, zeit));
        QCOMPARE(g.wert.date(), datum);
        QCOMPARE(g.wert.time(), zeit);
        QCOMPARE(datumText(g.wert), zurueck);
        // A local date-time of the program's own clock is written as it shows.
        QCOMPARE(datumText(QDateTime(QDate(2026, 3, 7), QTime(8, 5, 9))), QStringLiteral("07.03.2026 08:05:09"));
    }

    void formate_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QString>("text");
        // Halves round away from zero: 2.345 and -2.345 give 2,35 and -2,35.
        QTest::newRow("0.00 halb weg von null") << 2.345 << false << "0.00" << "2,35";
        QTest::newRow("0.00 negativ halb") << -2.345 << false << "0.00" << "-2,35";
        // The double 1.005 lies just below 1.005, yet it gives 1,01, so rounding goes by the
        // decimal digits shown and not by the binary value.
        QTest::newRow("0.00 binaer knapp") << 1.005 << false << "0.00" << "1,01";
        QTest::newRow("0.00 ganz") << 2.0 << false << "0.00" << "2,00";
        // An optional digit after the point still leaves the comma: 2 in "##0.#" becomes "2,".
        QTest::newRow("##0.# ganz behaelt Komma") << 2.0 << false << "##0.#" << "2,";
        QTest::newRow("##0.# halb") << 2.25 << false << "##0.#" << "2,3";
        QTest::newRow("#0.# klein") << 0.04 << false << "#0.#" << "0,";
        // Rounding carries into the integer part: 9.96 becomes 10,0, and the optional zero is
        // dropped.
        QTest::newRow("0.# Uebertrag") << 9.96 << false << "0.#" << "10,";
        QTest::newRow("00") << 5.0 << false << "00" << "05";
        QTest::newRow("00 halb") << 4.5 << false << "00" << "05";
        QTest::newRow("00.00") << 3.14159 << false << "00.00" << "03,14";
        // A percent sign scales by 100: 0.125 becomes 12.5, which rounds away from zero to 13.
        QTest::newRow("#0%") << 0.125 << false << "#0%" << "13%";
        QTest::newRow("#0.0 %") << 0.1234 << false << "#0.0 %" << "12,3 %";
        QTest::newRow("0.####") << 1.23456 << false << "0.####" << "1,2346";
        // A comma in the pattern groups thousands with a point: 1234567.891 becomes 1.234.567,89.
        QTest::newRow("###,##0.0#") << 1234567.891 << false << "###,##0.0#" << "1.234.567,89";
        QTest::newRow("###,##0.0# klein") << 12.5 << false << "###,##0.0#" << "12,5";
        // 1.35f is 1.35000002384..., as seven digits exactly 1.35.
        QTest::newRow("single ueber 7 Stellen") << 1.35 << true << "0.0" << "1,4";
        // 2.675f is slightly below 2.675, but as seven digits it is 2.675000, so it rounds up to
        // 2,68.
        QTest::newRow("single 2,675") << 2.675 << true << "0.00" << "2,68";
        // A value that rounds to zero loses its sign: -0.004 becomes 0,00.
        QTest::newRow("null negativ") << -0.004 << false << "0.00" << "0,00";
    }
    void formate()
    {
        QFETCH(double, wert);
        QFETCH(bool, single);
        QFETCH(QString, muster);
        QFETCH(QString, text);
        QCOMPARE(single ? formatieren(float(wert), muster) : formatieren(wert, muster), text);
    }

    void twips()
    {
        // There are 1440 twips to an inch, so at 96 dots per inch one pixel is 1440 / 96 = 15
        // twips.
        QCOMPARE(twipsProPixel(96), 15.0);
        QCOMPARE(twipsZuPixel(1440, 96), 96);
        QCOMPARE(twipsZuPixel(0, 96), 0);
        QCOMPARE(pixelZuTwips(10, 96), 150.0);
        // At 120 dots per inch, one inch of 1440 twips is 120 pixels.
        QCOMPARE(twipsZuPixel(1440, 120), 120);
    }

    void hilfen()
    {
        // Only spaces are removed at both ends: the tab stays, and so does the space inside, "  a
        // b \t " becoming "a b \t".
        QCOMPARE(blanksEntfernen(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
        // The umlaut is capitalised, but ß stays as it is instead of becoming "SS".
        QCOMPARE(grossschreiben(QStringLiteral("[fächer]ß")), QStringLiteral("[FÄCHER]ß"));
    }
};

QTEST_GUILESS_MAIN(TstWerteformate)
#include "tst_werteformate.moc"
