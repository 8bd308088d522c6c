// One line of a report list judged alone: names read by their letters, page
// lines that are no pupils, rows that a line break cut, and the class a
// heading names.
#include "gradebook_setup/berichtszeile.h"

#include <QStringList>
#include <QTest>

namespace {

// What a stripped line gives: the pupil's name and where the row looks
// damaged, or why it gives none.
QString befund(const QString &zeile)
{
    const Berichtsreihe s = berichtsreihe(zeile);
    QStringList b;
    if (s.schueler)
        b << s.name;
    else if (s.zeile)
        b << QStringLiteral("kein Name");
    else
        b << QStringLiteral("keine Zeile");
    if (s.ohneanfang)
        b << QStringLiteral("ohne Anfang");
    if (s.ohnebalken)
        b << QStringLiteral("ohne Balken");
    if (s.ohneende)
        b << QStringLiteral("ohne Ende");
    if (!s.zeile && zeilenform(zeile))
        b << QStringLiteral("Zeilenform");
    if (!s.zeile && zeilenrest(zeile))
        b << QStringLiteral("Rest");
    return b.join(QStringLiteral("; "));
}

// A pupil row as the report generator writes it: 38 characters.
QString reihe(int nr, const QString &name) { return QStringLiteral("|%1|%2|").arg(nr, 3).arg(name, -32); }

} // namespace

class TstBerichtszeile : public QObject {
    Q_OBJECT
private slots:
    void zeile_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("befund");
        // A letter is a code point; an apostrophe before a letter begins a name.
        QTest::newRow("Apostroph vorn") << reihe(1, "'t Hooft Jan") << "'t Hooft Jan";
        QTest::newRow("typografischer Apostroph vorn") << reihe(2, "’t Hooft Mia") << "’t Hooft Mia";
        QTest::newRow("Apostroph vor dem Vornamen") << reihe(3, "'Ali Hassan") << "'Ali Hassan";
        QTest::newRow("Apostroph ohne Buchstaben danach") << reihe(4, "' Bach Ben") << "' Bach Ben; ohne Anfang";
        QTest::newRow("Buchstabe jenseits von 16 Bit vorn") << reihe(5, "𠮷田 太郎") << "𠮷田 太郎";
        QTest::newRow("nur Buchstaben jenseits von 16 Bit") << reihe(6, "𠮷") << "𠮷";
        // A number at the edge of a page line makes no row: it is part of a
        // date or longer than a row's, the line begins with a letter, or
        // neither bar around it stands.
        QTest::newRow("Datum in Klammern") << "(17.12.2026) Klassenliste" << "keine Zeile";
        QTest::newRow("Datum hinter einer Abkürzung") << "v. 17.12.2026 Seite 1" << "keine Zeile";
        QTest::newRow("Schulnummer zwischen Balken") << "|123456|Gymnasium Hintertupfing|" << "keine Zeile";
        QTest::newRow("Seitenzahl hinter einer Abkürzung") << "S. 1 von 3" << "keine Zeile";
        // A row whose shape is otherwise whole is read; each damage says what it is.
        const QString bach = reihe(2, "Bach Ben");
        QTest::newRow("erster Balken zur Ziffer geworden") << QString(bach).replace(0, 1, u'7') << "Bach Ben";
        QTest::newRow("Buchstabe statt des ersten Balkens") << QString(bach).replace(0, 1, u'x')
                                                            << "keine Zeile; Zeilenform";
        QTest::newRow("kein Balken vor dem Namen") << QString(bach).remove(4, 1) << "ach Ben; ohne Balken";
        // A line break in a row: its front without the closing bar, and its
        // rest (behind a front that gives no name, as where it cut the number
        // from the name).
        const QString cora = reihe(3, "Cara Zorn");
        QTest::newRow("geteilt im Namen") << cora.first(7) << "Ca; ohne Ende";
        QTest::newRow("Rest hinter einer Teilung im Namen") << cora.sliced(7) << "keine Zeile; Rest";
        QTest::newRow("Rest hinter einer Teilung vor dem Namen") << bach.sliced(4) << "keine Zeile; Rest";
        QTest::newRow("Überschrift ist kein Rest") << "|Nr.|Schüler                         |" << "keine Zeile";
    }
    void zeile()
    {
        QFETCH(QString, zeile);
        QTEST(befund(zeile), "befund");
    }

    // A heading is passed over only where the class it names is the current one.
    void ueberschrift_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<bool>("nennt");
        QTest::newRow("Datum enthält die Ziffern der Klasse") << "Klasse 13   Stand: 12.03.2026" << "12" << false;
        QTest::newRow("frühere Klasse dahinter") << "Klasse 6a (bisher 5a)" << "5a" << false;
        QTest::newRow("dieselbe Klasse mit Datum") << "Klasse 12   Stand: 12.03.2026" << "12" << true;
    }
    void ueberschrift()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, klasse);
        QTEST(nenntklasse(zeile, klasse), "nennt");
    }
};

QTEST_GUILESS_MAIN(TstBerichtszeile)
#include "tst_berichtszeile.moc"
