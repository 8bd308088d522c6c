// The portal marks of a grade book replaced by a copy: only the file that
// lay beside the book before the copy goes, only when the book now holds
// other bytes, and a link there is removed as the link.
#include "core/dateikopie.h"
#include "core/ersetztesbuch.h"
#include "tests/hilfen/testdateien.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

class TstErsetztesbuch : public QObject {
    Q_OBJECT

private slots:
    // Cases: "ersetzt" (another book copied over it), "gleich" (its own bytes
    // copied over it), "neu abgelegt" (marks put there between the note and
    // the copy, as a sync client may), "Verknüpfung" (the marks are a link
    // to a file elsewhere), "ohne Buch" (marks whose book is gone: they
    // belong to no book, and the copy makes one there).
    void markenentfernen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QByteArray>("danach"); // what stands at the marks' path afterwards
        QTest::newRow("ersetzt") << "ersetzt" << QByteArray("<fehlt>");
        QTest::newRow("gleicher Inhalt") << "gleich" << QByteArray("alte Marken");
        QTest::newRow("inzwischen neu abgelegt") << "neu abgelegt" << QByteArray("neue Marken");
        QTest::newRow("Verknüpfung") << "Verknüpfung" << QByteArray("<fehlt>");
        QTest::newRow("ohne Notenbuch") << "ohne Buch" << QByteArray("<fehlt>");
    }
    void markenentfernen()
    {
        QFETCH(QString, fall);
        QFETCH(QByteArray, danach);
        QTemporaryDir daten, stick, draussen;
        const QString dat = daten.filePath(QStringLiteral("7a-Deutsch.dat"));
        const QString ueb = daten.filePath(QStringLiteral("7a-Deutsch.ueb"));
        const QString fremd = draussen.filePath(QStringLiteral("marken.ueb"));
        const QString neu = stick.filePath(QStringLiteral("7a-Deutsch.dat"));
        if (fall != u"ohne Buch")
            schreiben(dat, "altes Buch\r\n");
        if (fall == u"Verknüpfung") {
            schreiben(fremd, "alte Marken");
            QVERIFY(QFile::link(fremd, ueb));
        } else {
            schreiben(ueb, "alte Marken");
        }
        schreiben(neu, fall == u"gleich" ? QByteArray("altes Buch\r\n") : QByteArray("neues Buch\r\n"));

        const Ersetztesbuch ersetzt(dat);
        if (fall == u"neu abgelegt") {
            // Another file under the same name, as a sync client renames it there.
            schreiben(ueb + QStringLiteral(".neu"), "neue Marken");
            QVERIFY(::rename(QFile::encodeName(ueb + QStringLiteral(".neu")).constData(),
                             QFile::encodeName(ueb).constData()) == 0);
        }
        QString fehler;
        QVERIFY2(dateikopieren(neu, dat, &fehler), qPrintable(fehler));
        QVERIFY2(ersetzt.markenentfernen(&fehler), qPrintable(fehler));
        QCOMPARE(lesen(ueb), danach);
        QCOMPARE(QFileInfo(ueb).isSymLink(), false);
        if (fall == u"Verknüpfung")
            QCOMPARE(lesen(fremd), QByteArray("alte Marken"));
    }
};

QTEST_GUILESS_MAIN(TstErsetztesbuch)
#include "tst_ersetztesbuch.moc"
