/*
 * Tests the text handling under the FTP client without any network. Ftpantwortleser turns raw
 * control-connection pieces into complete replies and keeps partial lines between calls.
 * ftplistezerlegen splits a LIST text into permission, size, date and name fields.
 * ftpdatumumwandeln converts a listing date against a given day. ftpportbilden hands out data
 * ports from a shared counter, which ftpportzuruecksetzen rewinds.
 */
#include "exchange/ftpantwort.h"
#include "exchange/ftpdatenport.h"
#include "exchange/ftpliste.h"

#include <QTest>

// Needed so that QList<QByteArray> can be used as a QTest data column.
Q_DECLARE_METATYPE(QList<QByteArray>)

class TstFtptexte : public QObject {
    Q_OBJECT
private slots:
    // Pieces as they arrive on the control connection -> the replies seen, "code text" each.
    void antworten_data()
    {
        QTest::addColumn<QList<QByteArray>>("stuecke");
        QTest::addColumn<QStringList>("antworten");
        QTest::newRow("eine Zeile") << QList<QByteArray>{"220 Bereit\r\n"} << QStringList{"220 Bereit"};
        QTest::newRow("Zeile in zwei Stuecken")
            << QList<QByteArray>{"22", "0 Bereit\r", "\n"} << QStringList{"220 Bereit"};
        QTest::newRow("Fortsetzungszeilen, Schluss spaeter")
            << QList<QByteArray>{"220-Willkommen\r\n220-auf dem Geraet\r\n", "220 Bereit\r\n"}
            << QStringList{"220 Bereit"};
        // A line with a different code, or one that starts with a space, does not end the
        // multi-line reply; only a line with the opening code 211 followed by a space does.
        QTest::newRow("Fortsetzung mit fremder Ziffernzeile")
            << QList<QByteArray>{"211-Status\r\n 150 keine Antwort\r\n200 nicht das Ende\r\n211 Ende\r\n"}
            << QStringList{"211 Ende"};
        QTest::newRow("zwei Antworten in einem Stueck")
            << QList<QByteArray>{"150 Oeffne\r\n226 Fertig\r\n"} << QStringList{"150 Oeffne", "226 Fertig"};
        QTest::newRow("nur LF") << QList<QByteArray>{"257 \"/a b\" ist aktuell\n"}
                                << QStringList{"257 \"/a b\" ist aktuell"};
        // A bare code still counts as a complete reply, with empty text after the separating
        // space.
        QTest::newRow("Code ohne Text") << QList<QByteArray>{"230\r\n"} << QStringList{"230 "};
        // Lines that do not start with three digits are skipped without ending the parse, so the
        // 200 after them is still reported.
        QTest::newRow("keine Ziffern") << QList<QByteArray>{"ab1 x\r\nHallo\r\n200 ok\r\n"}
                                       << QStringList{"200 ok"};
        // Without a line end nothing is reported; the piece stays buffered until more arrives.
        QTest::newRow("ohne Zeilenende") << QList<QByteArray>{"200 ok"} << QStringList{};
        // The overlong line is dropped, and its closing line end must not swallow the 200 reply
        // that follows it.
        QTest::newRow("endlose Zeile verworfen")
            << QList<QByteArray>{QByteArray(9000, 'x'), "\r\n200 ok\r\n"} << QStringList{"200 ok"};
    }
    void antworten()
    {
        QFETCH(QList<QByteArray>, stuecke);
        QFETCH(QStringList, antworten);
        // A single reader is fed all the pieces, because split lines are joined only by the state
        // it keeps between aufnehmen calls.
        Ftpantwortleser leser;
        QStringList gesehen;
        for (const QByteArray &s : stuecke)
            for (const Ftpantwort &a : leser.aufnehmen(s))
                gesehen << QString::number(a.code) + u' ' + a.text;
        QCOMPARE(gesehen, antworten);
    }

    void liste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("zeilen"); // "rechte|groesse|datum|name"
        const QString a = "-rw-r--r-- 1 user group 1234 Dec 13 18:51 8a-Mathematik.dat";
        // Runs of spaces between fields are collapsed, but the date keeps its inner spacing as
        // sent ("Aug 28  2019").
        const QString b = "-rw-r--r--   1 owner    group         512 Aug 28  2019 Q11 Kurs-Physik.dat";
        const QString c = "-rw-------    1 u        g               9 Dec  3 18:51 7b-Deutsch.dat";
        QTest::newRow("eine Zeile") << a + "\r\n" << QStringList{"-rw-r--r--|1234|Dec 13 18:51|8a-Mathematik.dat"};
        QTest::newRow("total und zwei Zeilen")
            << "total 8\r\n" + a + "\r\n" + b + "\r\n"
            << QStringList{"-rw-r--r--|1234|Dec 13 18:51|8a-Mathematik.dat",
                           "-rw-r--r--|512|Aug 28  2019|Q11 Kurs-Physik.dat"};
        QTest::newRow("Tag mit Blank aufgefuellt") << c + "\r\n" << QStringList{"-rw-------|9|Dec  3 18:51|7b-Deutsch.dat"};
        // The "total" line is not a file and gives no entry.
        QTest::newRow("nur total") << QString("total 0\r\n") << QStringList{};
        QTest::newRow("leer") << QString() << QStringList{};
        // A last line without a line end is ignored, so only the first entry is returned.
        QTest::newRow("letzte Zeile ohne Zeilenende") << a + "\r\n" + b
                                                     << QStringList{"-rw-r--r--|1234|Dec 13 18:51|8a-Mathematik.dat"};
        QTest::newRow("Zeilenende LF") << a + "\n" << QStringList{"-rw-r--r--|1234|Dec 13 18:51|8a-Mathematik.dat"};
        // A line too short to hold every field still gives an entry; the fields it lacks stay
        // empty.
        QTest::newRow("zu kurze Zeile") << QString("drwx\r\n") << QStringList{"drwx|||"};
    }
    void liste()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, zeilen);
        QStringList gesehen;
        for (const Ftplistenzeile &z : ftplistezerlegen(text))
            gesehen << QStringList{z.rechte, z.groesse, z.datum, z.name}.join(u'|');
        QCOMPARE(gesehen, zeilen);
    }

    void datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("Dezember im Dezember") << "Dec 13 18:51" << QDate(2026, 12, 1) << "13.12.2026 18:51:00";
        // A month later than the current one belongs to the year before: Dec seen on 31 March 2026
        // becomes 2025, while Dec seen on 1 December stays 2026.
        QTest::newRow("Dezember im Maerz") << "Dec 13 18:51" << QDate(2026, 3, 31) << "13.12.2025 18:51:00";
        QTest::newRow("gleicher Monat") << "Mar 01 07:05" << QDate(2026, 3, 1) << "01.03.2026 07:05:00";
        // The day is not zero-padded ("3.12."), but the month is.
        QTest::newRow("aufgefuellter Tag") << "Dec  3 18:51" << QDate(2026, 12, 24) << "3.12.2026 18:51:00";
        // An entry with a year instead of a time gives a date only.
        QTest::newRow("Jahr statt Zeit") << "Aug 28  2019" << QDate(2026, 1, 5) << "28.08.2019";
        QTest::newRow("Jun") << "Jun 2 10:00" << QDate(2026, 7, 1) << "2.06.2026 10:00:00";
        QTest::newRow("Jul") << "Jul 2 10:00" << QDate(2026, 7, 1) << "2.07.2026 10:00:00";
        QTest::newRow("Sep") << "Sep 2 10:00" << QDate(2026, 7, 1) << "2.09.2025 10:00:00";
        // "June" is read like "Jun", so only the start of the month name counts.
        QTest::newRow("June") << "June 2 10:00" << QDate(2026, 7, 1) << "2.06.2026 10:00:00";
        // A lowercase month name is not recognised and gives month 00 rather than an error; an
        // empty text gives ".00.".
        QTest::newRow("kleingeschrieben") << "dec 2 10:00" << QDate(2026, 7, 1) << "2.00.2026 10:00:00";
        QTest::newRow("leer") << "" << QDate(2026, 7, 1) << ".00.";
    }
    void datum()
    {
        QFETCH(QString, text);
        QFETCH(QDate, heute);
        QFETCH(QString, ergebnis);
        QCOMPARE(ftpdatumumwandeln(text, heute), ergebnis);
    }

    void datenports()
    {
        // The port counter is shared across calls, so it is reset to make the sequence start at
        // 2128 = 8 * 256 + 80.
        ftpportzuruecksetzen();
        const Ftpdatenport erster = ftpportbilden(QStringLiteral("192.168.1.20"));
        QCOMPARE(erster.port, 2128);
        QCOMPARE(erster.argument, QStringLiteral("192,168,1,20,8,80"));
        QCOMPARE(ftpportbilden(QStringLiteral("127.0.0.1")).argument, QStringLiteral("127,0,0,1,8,81"));
        QList<int> ports{erster.port, 2129};
        // Ports 2130 to 2302 are the 173 values up to 8,254; the next call skips to 9,80, so low
        // bytes below 80 are never handed out.
        for (int i = 0; i < 173; ++i) // up to 8,254
            ports << ftpportbilden(QStringLiteral("1.2.3.4")).port;
        QCOMPARE(ports.last(), 8 * 256 + 254);
        QCOMPARE(ftpportbilden(QStringLiteral("1.2.3.4")).argument, QStringLiteral("1,2,3,4,9,80"));
        // After 254,254 the sequence starts again at 8,80.
        Ftpdatenport d;
        // Each high byte from 8 to 254 yields 175 ports (80 to 254), 247 * 175 in all. 176 have
        // been used so far, so this loop uses up the rest and ends on 254,254.
        for (int i = 0; i < 247 * 175 - 176; ++i)
            d = ftpportbilden(QStringLiteral("1.2.3.4"));
        QCOMPARE(d.argument, QStringLiteral("1,2,3,4,254,254"));
        QCOMPARE(ftpportbilden(QStringLiteral("1.2.3.4")).port, 2128);
    }
};

QTEST_GUILESS_MAIN(TstFtptexte)
#include "tst_ftptexte.moc"
