// Text boxes that end in a book file: characters Windows-1252 lacks are taken
// out as they are typed or pasted, and the first is named in a message.
#include "widgets/buchtextfeld.h"

#include "core/buchtext.h"
#include "core/meldung.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/tippen.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

class TstBuchtextfeld : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { meldungstest::beenden(); }

    void zeile_data()
    {
        QTest::addColumn<QString>("vorher");   // with "|" where the cursor stands
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("einfuegen");   // pasted rather than typed
        QTest::addColumn<QString>("nachher");  // with "|" where the cursor ends
        QTest::addColumn<QString>("zeichen");  // named in the message; "" for none
        QTest::newRow("getippt") << "|" << QStringLiteral("Łukasz") << false << "ukasz|" << QStringLiteral("Ł");
        QTest::newRow("typografisch erlaubt") << "|" << QStringLiteral("„a“ – €") << false << QStringLiteral("„a“ – €|") << "";
        QTest::newRow("eingefügt mitten hinein") << "Ab|cd" << QStringLiteral("xŁyłz") << true << "Abxyz|cd"
                                                 << QStringLiteral("Ł");
        QTest::newRow("jenseits U+FFFF") << "a|" << QStringLiteral("😀b") << true << "ab|" << QStringLiteral("😀");
    }
    void zeile()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, eingabe);
        QFETCH(bool, einfuegen);
        QFETCH(QString, nachher);
        QFETCH(QString, zeichen);
        meldungstest::starten({antwort::Ok});
        QLineEdit feld;
        buchtextfeld(&feld);
        feld.setText(QString(vorher).remove(u'|'));
        feld.setCursorPosition(int(vorher.indexOf(u'|')));
        if (einfuegen) {
            QApplication::clipboard()->setText(eingabe);
            feld.paste();
        } else {
            tippen(&feld, eingabe);
        }
        QCoreApplication::processEvents(); // the message follows the edit
        QCOMPARE(feld.text(), QString(nachher).remove(u'|'));
        QCOMPARE(feld.cursorPosition(), int(nachher.indexOf(u'|')));
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), zeichen.isEmpty() ? 0 : 1);
        if (!zeichen.isEmpty()) {
            QCOMPARE(m[0].text, zeichenmeldung(zeichen));
            QCOMPARE(m[0].stil, meldung::Achtung);
            QCOMPARE(m[0].titel, QStringLiteral(" "));
        }
    }

    // A text put in by the program is not touched.
    void programmtextBleibt()
    {
        meldungstest::starten({});
        QLineEdit feld;
        buchtextfeld(&feld);
        feld.setText(QStringLiteral("Łukasz"));
        QCoreApplication::processEvents();
        QCOMPARE(feld.text(), QStringLiteral("Łukasz"));
    }

    void eingabePruefen()
    {
        meldungstest::starten({antwort::Ok});
        QCOMPARE(buchtexteingabe(nullptr, QStringLiteral("„ok“")), QStringLiteral("„ok“"));
        QVERIFY(meldungstest::protokoll().isEmpty());
        QCOMPARE(buchtexteingabe(nullptr, QStringLiteral("ł")), QString());
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll()[0].text, zeichenmeldung(QStringLiteral("ł")));
    }
};

QTEST_MAIN(TstBuchtextfeld)
#include "tst_buchtextfeld.moc"
