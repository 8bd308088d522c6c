// One line of a report list judged by its kind: pupil rows whole and
// damaged, page lines that are no pupils, rows that a line break cut, the
// leader line, and lines that read almost like a class line.
#include "gradebook_setup/berichtszeile.h"

#include <QStringList>
#include <QTest>

namespace {

// What a line gives in its place: its kind, its field, and where a row
// looks damaged.
QString befund(const QString &zeile, const Berichtslage &lage = {})
{
    const Berichtszeile b = berichtszeile(zeile, lage);
    static const char *const arten[] = {"Seite",   "Klasse",    "Leiter",     "Schüler",    "Zeilenform",
                                        "Geteilt", "Fastreihe", "Fastklasse", "Überschrift"};
    QStringList t{QString::fromUtf8(arten[int(b.art)])};
    if (!b.feld.isEmpty())
        t[0] += u' ' + b.feld;
    const std::pair<bool, const char *> zweifel[] = {{b.ohneanfang, "ohne Anfang"},
                                                     {b.ohnebalken, "ohne Balken"},
                                                     {b.ohneende, "ohne Ende"},
                                                     {b.mehr, "mehr"},
                                                     {b.andererbalken, "anderer Balken"}};
    for (const auto &[gilt, text] : zweifel)
        if (gilt)
            t << QString::fromUtf8(text);
    return t.join(QStringLiteral("; "));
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
        // A letter is a code point; an apostrophe before a letter begins a
        // name, as people type it.
        QTest::newRow("Apostroph vorn") << reihe(1, "'t Hooft Jan") << "Schüler 't Hooft Jan";
        QTest::newRow("typografischer Apostroph vorn") << reihe(2, "’t Hooft Mia") << "Schüler ’t Hooft Mia";
        QTest::newRow("öffnendes Anführungszeichen als Apostroph") << reihe(2, "‘t Hooft Mia")
                                                                   << "Schüler ‘t Hooft Mia";
        QTest::newRow("Akut als Apostroph") << reihe(2, "´t Hooft Mia") << "Schüler ´t Hooft Mia";
        QTest::newRow("Gravis als Apostroph") << reihe(2, "`t Hooft Mia") << "Schüler `t Hooft Mia";
        QTest::newRow("Apostroph vor dem Vornamen") << reihe(3, "'Ali Hassan") << "Schüler 'Ali Hassan";
        QTest::newRow("Apostroph ohne Buchstaben danach") << reihe(4, "' Bach Ben")
                                                          << "Schüler ' Bach Ben; ohne Anfang";
        QTest::newRow("Buchstabe jenseits von 16 Bit vorn") << reihe(5, "𠮷田 太郎") << "Schüler 𠮷田 太郎";
        QTest::newRow("nur Buchstaben jenseits von 16 Bit") << reihe(6, "𠮷") << "Schüler 𠮷";
        // A number at the edge of a page line makes no row: it is a date or
        // longer than a damaged row's, or neither bar stands in its place
        // and none in the line, or the number runs over the first bar's.
        QTest::newRow("Datum in Klammern") << "(17.12.2026) Klassenliste" << "Seite";
        QTest::newRow("Datum hinter einer Abkürzung") << "v. 17.12.2026 Seite 1" << "Seite";
        QTest::newRow("Schulnummer zwischen Balken") << "|123456|Gymnasium Hintertupfing|" << "Seite";
        QTest::newRow("kurzes Datum zwischen Balken") << "|1.3.26|Klassenliste 7a|" << "Seite";
        QTest::newRow("Seitenzahl hinter einer Abkürzung") << "S. 1 von 3" << "Seite";
        QTest::newRow("Schuljahr") << "2026/27" << "Seite";
        QTest::newRow("Seitenzahl zwischen Strichen") << "- 12 -" << "Seite";
        // A row whose shape is otherwise whole is read; each damage says
        // what it is. A number that runs over a bar's place into one of four
        // or five digits leaves the row unread, and named.
        const QString bach = reihe(2, "Bach Ben");
        QTest::newRow("erster Balken zur Ziffer geworden") << QString(bach).replace(0, 1, u'7') << "Schüler Bach Ben";
        QTest::newRow("Buchstabe statt des ersten Balkens") << QString(bach).replace(0, 1, u'x') << "Schüler Bach Ben";
        QTest::newRow("Buchstabe statt des ersten Balkens, ohne Schlussbalken")
            << QStringLiteral("l  7|Bach Ben") << "Schüler Bach Ben; ohne Ende";
        QTest::newRow("kein Balken vor dem Namen") << QString(bach).remove(4, 1) << "Schüler ach Ben; ohne Balken";
        QTest::newRow("Nummer über den ersten Balken") << "0815|Gymnasium Würmtal|" << "Zeilenform";
        QTest::newRow("Nummer über den zweiten Balken") << "|1230|Bach Ben" << "Zeilenform";
        QTest::newRow("Nummer mit fünf Ziffern über den zweiten Balken") << reihe(123, "Bach Ben").insert(4, "45")
                                                                         << "Zeilenform";
        QTest::newRow("kein Balken an seiner Stelle, Schlussbalken")
            << QString(bach).replace(0, 1, u'x').replace(4, 1, u' ') << "Zeilenform";
        QTest::newRow("Strich statt beider Balken, einer zu viel")
            << QString(bach).replace(0, 1, u'-').insert(4, u'-') << "Schüler |Bach Ben; ohne Anfang; anderer Balken";
        QTest::newRow("Buchstabe statt beider Balken, einer zu viel")
            << reihe(12, "Bach Ben").replace(0, 1, u'O').insert(4, u'O')
            << "Schüler |Bach Ben; ohne Anfang; anderer Balken";
        QTest::newRow("Text hinter dem Schlussbalken") << bach + QStringLiteral("  |  3|Cordes Cora|")
                                                       << "Schüler Bach Ben; mehr";
        // Bars of another sign, the same at positions 1 and 5, as a copy out
        // of a PDF or another font gives them.
        for (const QChar z : QStringLiteral("¦│!Il:"))
            QTest::addRow("Balken als U+%04X", z.unicode())
                << QString(bach).replace(u'|', z) << "Schüler Bach Ben; anderer Balken";
        QTest::newRow("Balken als l, l im Namen") << reihe(7, "Müller Ulla").replace(u'|', u'l')
                                                  << "Schüler Müller Ulla; anderer Balken";
        QTest::newRow("Balken als ¦, ohne Schlusszeichen") << QString(bach).replace(u'|', u'¦').first(13)
                                                          << "Schüler Bach Ben; ohne Ende; anderer Balken";
        // A line break in a row: its front without the closing bar, and its
        // rest. Opened by a bar (where the break fell just before the bar
        // behind the number, or the number is lost), it is as wide as a
        // row's name field; a title in a box is not.
        const QString cora = reihe(3, "Cara Zorn");
        QTest::newRow("geteilt im Namen") << cora.first(7) << "Schüler Ca; ohne Ende";
        QTest::newRow("Rest hinter einer Teilung im Namen") << cora.sliced(7) << "Geteilt";
        QTest::newRow("Rest hinter einer Teilung vor dem Namen") << bach.sliced(4) << "Geteilt";
        QTest::newRow("Nummer und zweiter Balken verloren") << QString(bach).remove(3, 2) << "Geteilt";
        QTest::newRow("Front bis zur Nummer") << bach.first(4) << "Geteilt";
        QTest::newRow("Front bis zum zweiten Balken") << bach.first(5) << "Geteilt";
        QTest::newRow("Front in der Nummer geteilt") << reihe(12, "Bach Ben").first(3) << "Geteilt";
        QTest::newRow("Seitenzahl im Kasten") << "| 1 |" << "Seite";
        QTest::newRow("Titel im Kasten") << "|Gymnasium Hintertupfing |" << "Seite";
        QTest::newRow("erster Balken verloren, Name geteilt") << bach.sliced(3).first(9) << "Zeilenform";
        QTest::newRow("Zeichen vor dem Balken, Name geteilt") << u'.' + bach.first(12) << "Zeilenform";
        QTest::newRow("zwei Zeichen statt des ersten Balkens") << "-/" + bach.sliced(1) << "Zeilenform";
        QTest::newRow("Name ohne Buchstaben") << reihe(2, "12345") << "Zeilenform";
        // As wide as a row, but no row: named where the numbers of the rows
        // around it show one missing.
        QTest::newRow("Überschrift der Spalten") << "|Nr.|Schüler                         |" << "Fastreihe";
        QTest::newRow("Nummer und erster Balken beschädigt") << QString(bach).replace(0, 1, u'x').replace(3, 1, u'x')
                                                            << "Fastreihe";
        QTest::newRow("Klassenzeile") << "Klasse: 10abcd" << "Klasse 10abc";
    }
    void zeile()
    {
        QFETCH(QString, zeile);
        QTEST(befund(zeile), "befund");
    }

    // What a line's place tells: the leader line stands directly after a
    // class line, and a heading is passed over only where the class it names
    // is the current one whole.
    void lage_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<bool>("leiterplatz");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("befund");
        // The leader line: neither a row nor a line like a class line.
        QTest::newRow("Klassenleitung") << "Klassenleitung:    Frau A" << "5a" << true << "" << "Leiter Frau A";
        QTest::newRow("Klassenleitung nicht hinter einer Klassenzeile")
            << "Klassenleitung:    Frau A" << "5a" << false << "" << "Seite";
        QTest::newRow("Datum statt der Klassenleitung") << "12.05.2010" << "5A" << true << "" << "Leiter";
        QTest::newRow("Kurs ohne Klassenleitung") << reihe(1, "Meyer-Lüdenscheid Anna") << "Q11" << true << ""
                                                  << "Schüler Meyer-Lüdenscheid Anna";
        QTest::newRow("Klassenzeile ohne Doppelpunkt statt der Klassenleitung")
            << "Klasse 6a" << "5a" << true << "" << "Fastklasse";
        QTest::newRow("Klassenzeile mit Tippfehler statt der Klassenleitung")
            << "Klase: 6a" << "5a" << true << "" << "Fastklasse";
        // Lines like a class line, judged the same whether the class name
        // begins with a digit or a letter.
        QTest::newRow("Datum enthält die Ziffern der Klasse")
            << "Klasse 13   Stand: 12.03.2026" << "12" << false << "" << "Fastklasse";
        QTest::newRow("frühere Klasse dahinter") << "Klasse 6a (bisher 5a)" << "5a" << false << "" << "Fastklasse";
        QTest::newRow("dieselbe Klasse mit Datum")
            << "Klasse 12   Stand: 12.03.2026" << "12" << false << "" << "Überschrift";
        QTest::newRow("Oberstufe, andere Klasse") << "Klasse Q12" << "Q11" << false << "" << "Fastklasse";
        QTest::newRow("Oberstufe, dieselbe Klasse") << "Klasse Q11" << "Q11" << false << "" << "Überschrift";
        QTest::newRow("längerer Name mit Blank") << "Klasse 7 C" << "7" << false << "" << "Fastklasse";
        QTest::newRow("längerer Name mit Punkt") << "Klasse 10.1" << "10" << false << "" << "Fastklasse";
        QTest::newRow("Name mit Blank, ganz") << "Schüler der Klasse: 7 C" << "7 C" << false << "" << "Überschrift";
        QTest::newRow("Klasse und Klassenleitung in einer Zeile") << "Klasse/Kurs: 7a Klassenleitung: Frau A" << "7a"
                                                                  << false << "" << "Überschrift";
        QTest::newRow("Gedankenstrich") << "Klasse — 5a" << "5a" << false << "" << "Überschrift";
        QTest::newRow("Klammern") << "Klasse (5a)" << "5a" << false << "" << "Überschrift";
        QTest::newRow("Anführungszeichen") << "Klasse „5a“" << "5a" << false << "" << "Überschrift";
        QTest::newRow("Klassenleitung ist kein Klassenname")
            << "Klassleitung: Frau A" << "5a" << false << "" << "Seite";
        // A line break in a class line leaves its front in a short line.
        QTest::newRow("Klassenzeile geteilt") << "sse: 6a" << "5a" << false << "Kla" << "Fastklasse";
        QTest::newRow("Klassenzeile der Klasse geteilt") << "sse: 5a" << "5a" << false << "Kla" << "Überschrift";
        QTest::newRow("kurze Zeile davor") << "Schüler" << "5a" << false << "2026/27" << "Seite";
    }
    void lage()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, klasse);
        QFETCH(bool, leiterplatz);
        QFETCH(QString, vorher);
        QTEST(befund(zeile, {klasse, leiterplatz, vorher}), "befund");
    }
};

QTEST_GUILESS_MAIN(TstBerichtszeile)
#include "tst_berichtszeile.moc"
