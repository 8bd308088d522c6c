// What a book file can hold: Windows-1252 only, and a book name that gives
// the same file name after a reload.
#include "core/buchtext.h"

#include <QTest>

class TstBuchtext : public QObject {
    Q_OBJECT
private slots:
    void zeichen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("abgelehnt");
        QTest::newRow("leer") << "" << "";
        QTest::newRow("Umlaute") << QStringLiteral("Müller, Jörg; Weiß à la") << "";
        // Typographic quotes, dashes, the ellipsis, € and Š all lie in Windows-1252, so none of
        // them is rejected.
        QTest::newRow("typografisch") << QStringLiteral("„Test“ – ’ € Š … ‰") << "";
        QTest::newRow("Steuerzeichen") << QStringLiteral("a\tb\r\n") << "";
        QTest::newRow("Łukasz") << QStringLiteral("Łukasz") << QStringLiteral("Ł");
        // Only the first character that cannot be stored is reported: € fits, so ł is reported
        // rather than the later Ő.
        QTest::newRow("das erste zählt") << QStringLiteral("€ ł Ő") << QStringLiteral("ł");
        // A character beyond U+FFFF is returned whole, both UTF-16 halves, never as a lone
        // surrogate.
        QTest::newRow("jenseits U+FFFF ganz") << QStringLiteral("a😀") << QStringLiteral("😀");
    }
    void zeichen()
    {
        QFETCH(QString, text);
        QFETCH(QString, abgelehnt);
        QCOMPARE(nichtspeicherbaresZeichen(text), abgelehnt);
        QString meldung;
        // The yes/no check agrees with nichtspeicherbaresZeichen, and the message is filled only
        // when a character is rejected; otherwise it stays empty.
        QCOMPARE(buchtextZulaessig(text, &meldung), abgelehnt.isEmpty());
        QCOMPARE(meldung, abgelehnt.isEmpty() ? QString() : zeichenmeldung(abgelehnt));
    }

    void meldung()
    {
        QCOMPARE(zeichenmeldung(QStringLiteral("ł")),
                 QStringLiteral("Das Zeichen \"ł\" (U+0142) kann in Notenbüchern und Korrekturbüchern nicht "
                                "gespeichert werden.\r\nBitte ersetzen Sie es durch ein anderes Zeichen."));
        // The code point is printed in full, five hex digits for the emoji, not as two surrogate
        // values.
        QVERIFY(zeichenmeldung(QStringLiteral("😀")).contains(QStringLiteral("(U+1F600)")));
    }

    void buchname_data()
    {
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("fach");
        QTest::addColumn<QString>("grund"); // part of the message; "" when the name is fine
        QTest::newRow("gewöhnlich") << "7a" << "Mathematik" << "";
        QTest::newRow("Gedankenstrich") << QStringLiteral("7a – Gruppe 1") << QStringLiteral("Englisch €") << "";
        QTest::newRow("Łukasz") << QStringLiteral("W-Seminar Łukasz") << "Physik" << "U+0141";
        QTest::newRow("Fach nicht speicherbar") << "7a" << QStringLiteral("Ελληνικά") << "U+0395";
        // A control character is rejected in a name, although book text may hold tabs and line
        // breaks.
        QTest::newRow("Steuerzeichen") << QStringLiteral("7a\x13") << "M" << "Steuerzeichen";
        QTest::newRow("Schrägstrich") << "7/a" << "M" << "\"/\"";
        QTest::newRow("zwei Punkte") << ".." << "M" << "kein Dateiname";
        // 250 characters exceed the name limit even though each character can be stored.
        QTest::newRow("zu lang") << QString(250, u'a') << "Mathematik" << "zu lang";
    }
    void buchname()
    {
        QFETCH(QString, bezeichnung);
        QFETCH(QString, fach);
        QFETCH(QString, grund);
        QString meldung;
        // The designation and the subject are both checked: a Greek subject alone fails, with
        // U+0395 in the message.
        QCOMPARE(buchnameZulaessig(bezeichnung, fach, &meldung), grund.isEmpty());
        QVERIFY2(grund.isEmpty() ? meldung.isEmpty() : meldung.contains(grund), qPrintable(meldung));
    }
};

QTEST_GUILESS_MAIN(TstBuchtext)
#include "tst_buchtext.moc"
