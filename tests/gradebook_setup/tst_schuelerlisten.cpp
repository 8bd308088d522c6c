// Pupil lists of the school administration software: both formats line by
// line, the sample files with each kind of line end and code page, as a
// spreadsheet saves them again, lists joined into one file, damaged input,
// and what a choice of pupils gives a new grade book.
#include "gradebook_setup/schuelerlisten.h"

#include "core/cp1252.h"
#include "tests/hilfen/testdateien.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

// A class as "name|leader|pupil;pupil".
QStringList abbild(const QList<Listenklasse> &klassen)
{
    QStringList a;
    for (const Listenklasse &k : klassen)
        a << k.name + u'|' + k.leiter + u'|' + k.schueler.join(u';');
    return a;
}

QString listenvorlage(const QString &name)
{
    return QStringLiteral(KESTRO_FIXTURES "/schuelerlisten/") + name;
}

// A pupil row as the report generator writes it: 38 characters.
QString zeile(int nr, const QString &name)
{
    return QStringLiteral("|%1|%2|").arg(nr, 3).arg(name, -32);
}

const QStringList beispielkopf = {QStringLiteral("Gymnasium Hintertupfing"), QStringLiteral("Klasse: 5A"),
                                  QStringLiteral("Klassenleitung:    Lehrer A"), QString(38, u'='),
                                  QStringLiteral("|Nr.|Schüler                         |"), QString(38, u'=')};

const QStringList berichtsfixtur = {
    QStringLiteral("5A|Lehrer A|Özdemir Can;Ober Paul;Peters Lena;de Vries Anna;Zander Tim"),
    QStringLiteral("5B|Müller Sabine|Weiß Jürgen;Ärmel Änne;Adam Eva")};
const QStringList bjsfixtur = {QStringLiteral("5a||Muster Max;Öztürk Deniz"), QStringLiteral("5b||Brandl Sepp"),
                               QStringLiteral("5a||Adam Eva"), QStringLiteral("Q11||Kurz Karl"),
                               QStringLiteral("Q12||Lang Lisa")};
// The same kinds of file as a spreadsheet saves them, in UTF-8.
const QStringList berichtUtf8 = {
    QStringLiteral("5C|Frau Süß|Meyer-Lüdenscheid, Anna-Lena;Müller Jörg;Weiß Hans-Peter")};
const QStringList bjsUtf8 = {QStringLiteral("5c||Müller Jörg;Weiß Hans-Peter;Meyer-Lüdenscheid Anna-Lena")};

// The lines the import reads from a file that holds inhalt; unklar and
// zusatz, when given, as schuelerlistelesen gives them.
QStringList gelesen(const QByteArray &inhalt, QList<qsizetype> *unklar = nullptr, QList<qsizetype> *zusatz = nullptr)
{
    static const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.asc"));
    schreiben(pfad, inhalt);
    QStringList zeilen;
    return schuelerlistelesen(pfad, zeilen, nullptr, unklar, zusatz) ? zeilen
                                                                      : QStringList{QStringLiteral("<nicht lesbar>")};
}

// The classes of a list file that holds inhalt and what the warning names,
// read as the import reads them.
std::pair<QStringList, Listenzweifel> eingelesen(const QByteArray &inhalt, int format)
{
    QList<qsizetype> unklar;
    QList<qsizetype> zusatz;
    Listenbefund befund;
    const QStringList klassen =
        abbild(schuelerlisteauswerten(Listenformat(format), gelesen(inhalt, &unklar, &zusatz), &befund));
    return {klassen, listenzweifel(unklar, zusatz, befund)};
}

// A line as a spreadsheet writes a text cell in quotes: quotes inside doubled.
QString zitiert(const QString &zeile)
{
    return u'"' + QString(zeile).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The lines the warning names, by kind: "unklar 4, Klassenzeile 4".
QString zweifeltext(const Listenzweifel &z)
{
    QStringList teile;
    const auto art = [&teile](const char *name, const QList<qsizetype> &zeilen) {
        QStringList nummern;
        for (const qsizetype n : zeilen)
            nummern << QString::number(n);
        if (!nummern.isEmpty())
            teile << QString::fromUtf8(name) + u' ' + nummern.join(u' ');
    };
    art("unklar", z.unklar);
    art("Klassenzeile", z.klassenzeilen);
    art("unpassend", z.unpassend);
    art("Steuerzeichen", z.steuerzeichen);
    art("unvollständig", z.unvollstaendig);
    art("klassenähnlich", z.klassenaehnlich);
    art("ohne Namen", z.ohneklassenname);
    art("Neubeginn", z.neubeginn);
    art("Zeilenform", z.zeilenform);
    art("Namenzweifel", z.namenzweifel);
    art("ohne Balken", z.ohnebalken);
    art("geteilt", z.geteilt);
    art("anderer Balken", z.andererbalken);
    return teile.join(QStringLiteral(", "));
}

} // namespace

class TstSchuelerlisten : public QObject {
    Q_OBJECT
private slots:
    void berichtsliste_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QStringList>("klassen");
        QTest::newRow("Beispiel der Hilfe")
            << beispielkopf + QStringList{zeile(1, "Schüler A"), zeile(2, "Schüler B"), zeile(3, "Schüler C")}
            << QStringList{"5A|Lehrer A|Schüler A;Schüler B;Schüler C"};
        QTest::newRow("Seitenkopf wiederholt, neue Klasse danach")
            << QStringList{"Klasse: 5A", "Klassenleitung:    Lehrer A", zeile(1, "Abel"), "Klasse: 5A",
                           zeile(2, "Bach"), "Klasse: 5B", "Klassenleitung:    Lehrer B", zeile(1, "Dorn")}
            << QStringList{"5A|Lehrer A|Abel;Bach", "5B|Lehrer B|Dorn"};
        QTest::newRow("Klassenname sechs Zeichen, ohne Blank")
            << QStringList{"Klasse: 10abcd", "", zeile(1, "Abel"), "Klasse:5A", "", zeile(1, "Bach")}
            << QStringList{"10abc||Abel", "5A||Bach"};
        // The name starts at position 6, where the sample rows have it; a
        // date's tail there is no name.
        QTest::newRow("Datum nach der Klassenzeile ist kein Schüler")
            << QStringList{"Klasse: 5A", "12.05.2010"} << QStringList{"5A||"};
        QTest::newRow("langer Name nach 30 Zeichen gekürzt")
            << QStringList{"Klasse: 5A", "", QStringLiteral("|  1|") + QString(35, u'x') + u'|'}
            << QStringList{QStringLiteral("5A||") + QString(30, u'x')};
        QTest::newRow("Blanks um die Zeilen")
            << QStringList{"   Klasse: 7c  ", "  Klassenleitung:    Frau X  ", "   " + zeile(1, "Abel") + "  "}
            << QStringList{"7c|Frau X|Abel"};
        QTest::newRow("Schüler vor der ersten Klasse übergangen")
            << QStringList{zeile(1, "Vorweg"), "Klasse: 5A", "", zeile(1, "Abel")} << QStringList{"5A||Abel"};
        QTest::newRow("leere und blanke Namen übergangen")
            << QStringList{"Klasse: 5A", "", zeile(1, ""), "|  2|", zeile(3, "Abel"), "", "   "}
            << QStringList{"5A||Abel"};
        QTest::newRow("Namen nur aus Steuerzeichen übergangen")
            << QStringList{"Klasse: 5A", "", zeile(1, QString(30, QChar(0x0b))), zeile(2, QStringLiteral("\x01\x1b\x7f")),
                           zeile(3, "Abel")}
            << QStringList{"5A||Abel"};
        QTest::newRow("Namen nur aus unsichtbaren Zeichen übergangen")
            << QStringList{"Klasse: 5A", "", zeile(1, "\u200B\u200B"), zeile(2, "\u00AD"), zeile(3, "\uFEFF \u2060"),
                           zeile(4, "Abel")}
            << QStringList{"5A||Abel"};
        QTest::newRow("Klassenzeile als letzte Zeile") << QStringList{"Klasse: 5A"} << QStringList{"5A||"};
        QTest::newRow("leere Datei") << QStringList{} << QStringList{};
        QTest::newRow("Sportfestdatei als Berichtsliste")
            << QStringList{R"(1,"Muster","Max","M","","","","5a")"} << QStringList{};
        // A spreadsheet that saved the list as comma-separated text quotes
        // a line with a comma or a quote, or every line.
        QTest::newRow("Zeile mit Komma in Anführungszeichen")
            << QStringList{"Klasse: 5A", "Klassenleitung:    Lehrer A", zeile(1, "Abel"),
                           zitiert(zeile(2, "Meyer-Lüdenscheid, Anna-Lena")), zeile(3, "Zorn")}
            << QStringList{"5A|Lehrer A|Abel;Meyer-Lüdenscheid, Anna-Lena;Zorn"};
        QTest::newRow("jede Zeile in Anführungszeichen")
            << QStringList{zitiert("Gymnasium Hintertupfing"), zitiert("Klasse: 5A"),
                           zitiert("Klassenleitung:    Frau \"Bea\" X"), zitiert(QString(38, u'=')),
                           zitiert(zeile(1, "Abel")), zitiert(zeile(2, "Karl \"Kalle\" Huber")), zitiert(""),
                           zitiert("   "), zitiert("Klasse: 5A"), zitiert(zeile(3, "Zorn")), zitiert("Klasse: 5B"),
                           zitiert("Klassenleitung:    Herr Y"), zitiert(zeile(1, "Dorn"))}
            << QStringList{"5A|Frau \"Bea\" X|Abel;Karl \"Kalle\" Huber;Zorn", "5B|Herr Y|Dorn"};
        QTest::newRow("Blanks um die Anführungszeichen und darin")
            << QStringList{"  \"  Klasse: 5A \"  ", "", "  \"   " + zeile(1, "Abel") + " \" "}
            << QStringList{"5A||Abel"};
        QTest::newRow("Anführungszeichen im Namen bleiben")
            << QStringList{"Klasse: 5A", "", zeile(1, "Karl \"Kalle\" Huber"), zeile(2, "\"Bibi\" Blocksberg\""),
                           zeile(3, "O\"\"Neil")}
            << QStringList{"5A||Karl \"Kalle\" Huber;\"Bibi\" Blocksberg\";O\"\"Neil"};
        // Not one quoted field: read as it stands, so the row is no pupil row.
        QTest::newRow("schließendes Anführungszeichen fehlt")
            << QStringList{"Klasse: 5A", "", u'"' + zeile(1, "Abel"), zeile(2, "Bach")} << QStringList{"5A||Bach"};
        QTest::newRow("einfaches Anführungszeichen innen")
            << QStringList{"Klasse: 5A", "", u'"' + zeile(1, "Karl \"Kalle\" Huber") + u'"', zeile(2, "Bach"),
                           "\"\"\"", "\""}
            << QStringList{"5A||Bach"};
    }
    void berichtsliste()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, klassen);
        QCOMPARE(abbild(berichtslisteauswerten(zeilen)), klassen);
    }

    void bjsliste_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QStringList>("klassen");
        QTest::newRow("Klassenwechsel und Rückkehr")
            << QStringList{R"(1,"Muster","Max","M","","","","5a")", R"(2,"Brandl","Sepp","M","","","","5b")",
                           R"(3,"Adam","Eva","W","","","","5a")"}
            << QStringList{"5a||Muster Max", "5b||Brandl Sepp", "5a||Adam Eva"};
        QTest::newRow("Komma in Anführungszeichen trennt")
            << QStringList{R"(1,"Muster, Dr.","Max","","","","5a")"} << QStringList{"5a||Muster  Dr."};
        QTest::newRow("Blanks, Leerzeilen, kurze Zeilen übergangen")
            << QStringList{"", "   ", R"(1,"Muster","Max")", R"(  2,"Abel","Udo","","","","","6b"  )", ""}
            << QStringList{"6b||Abel Udo"};
        QTest::newRow("leere Klasse oder leerer Name übergangen")
            << QStringList{R"(1,"Muster","Max","","","","","")", R"(2,"","","","","","","5a")",
                           R"(3,"Abel","Udo","","","","","5a")"}
            << QStringList{"5a||Abel Udo"};
        QTest::newRow("Name nur aus Steuerzeichen übergangen")
            << QStringList{QStringLiteral("1,\"\x0b\x0b\",\"\x01\",\"\",\"\",\"\",\"\",\"5a\""),
                           R"(2,"Abel","Udo","","","","","5a")"}
            << QStringList{"5a||Abel Udo"};
        QTest::newRow("Name nur aus unsichtbaren Zeichen übergangen")
            << QStringList{QStringLiteral("1,\"\u200B\",\"\u00AD\",\"\",\"\",\"\",\"\",\"5a\""),
                           R"(2,"Abel","Udo","","","","","5a")"}
            << QStringList{"5a||Abel Udo"};
        // A spreadsheet saves the export again with tabs between the fields,
        // quoting a field only where it must; a comma is then part of a field.
        QTest::newRow("Tabulatoren zwischen den Feldern, neben Kommazeilen")
            << QStringList{"1\tMuster\tMax\tM\t01.02.2008\t2008\t\t5a", R"(2,"Abel","Udo","","","","","5a")",
                           "3\t\"Meyer, Dr.\"\t\"Anna\"\t\t\t\t\t\"5a\"", "  4\tBrandl\tSepp\t\t\t\t\t5b\t\t  "}
            << QStringList{"5a||Muster Max;Abel Udo;Meyer, Dr. Anna", "5b||Brandl Sepp"};
        // The export writes no tab; one inside a field does not make a line tab-separated.
        QTest::newRow("Tabulator in einem Feld einer Kommazeile")
            << QStringList{"1,\"Mus\tter\",\"Max\",\"\",\"\",\"\",\"\",\"5a\""} << QStringList{"5a||Mus\tter Max"};
        QTest::newRow("Berichtsliste als Sportfestdatei") << beispielkopf + QStringList{zeile(1, "Abel")}
                                                           << QStringList{};
        // A spreadsheet that had each line in one cell quotes them whole.
        QTest::newRow("ganze Zeilen in Anführungszeichen")
            << QStringList{zitiert(R"(1,"Muster","Max","M","","","","5a")"),
                           zitiert(R"(2,"Weiß","Udo","M","","","","5a")"),
                           zitiert(R"(3,"Brandl","Sepp","M","","","","5b")")}
            << QStringList{"5a||Muster Max;Weiß Udo", "5b||Brandl Sepp"};
        // A line of quoted fields is not one quoted field: its fields stay fields.
        QTest::newRow("jedes Feld in Anführungszeichen")
            << QStringList{R"("1","Muster","Max","M","01.02.2008","2008","","5a")",
                           R"("2","O""Neil","Sean","M","","","","5a")"}
            << QStringList{"5a||Muster Max;O\"\"Neil Sean"};
        QTest::newRow("schließendes Anführungszeichen fehlt")
            << QStringList{zitiert(R"(1,"Muster","Max","M","","","","5a")").chopped(1)}
            << QStringList{"\"5a\"||\"Muster\" \"Max\""};
    }
    void bjsliste()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, klassen);
        QCOMPARE(abbild(bjslisteauswerten(zeilen)), klassen);
    }

    // The sample files with each kind of line end: the administration
    // software's in Windows-1252, a spreadsheet's in UTF-8, also with the
    // byte-order mark put in front, and in UTF-16 of either byte order; the
    // report list also as a spreadsheet saves it again as comma-separated
    // text, with one line or every line in quotes.
    void dateien_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("zeilenende");
        QTest::addColumn<QString>("kodierung"); // "": the bytes of the fixture
        QTest::addColumn<QStringList>("klassen");
        for (const QByteArray &ende : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
            const QByteArray name = ende == "\r\n" ? "CR LF" : ende == "\n" ? "LF" : "CR";
            QTest::newRow("Berichtsliste " + name) << "bericht.asc" << int(Listenformat::Berichtsliste) << ende
                                                   << "" << berichtsfixtur;
            QTest::newRow("Sportfest " + name) << "bjs.prn" << int(Listenformat::Bjs) << ende << "" << bjsfixtur;
            for (const QString &kodierung :
                 QStringList{"", "UTF-8 mit BOM", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"}) {
                const QByteArray art = " " + (kodierung.isEmpty() ? QByteArray("UTF-8") : kodierung.toUtf8()) + " ";
                QTest::newRow("Berichtsliste" + art + name)
                    << "bericht-utf8.asc" << int(Listenformat::Berichtsliste) << ende << kodierung << berichtUtf8;
                QTest::newRow("Sportfest" + art + name)
                    << "bjs-utf8.prn" << int(Listenformat::Bjs) << ende << kodierung << bjsUtf8;
                QTest::newRow("Sportfest mit Tabulatoren" + art + name)
                    << "bjs-tab.prn" << int(Listenformat::Bjs) << ende << kodierung << bjsUtf8;
                QTest::newRow("Tabellenkalkulation, eine Zeile zitiert," + art + name)
                    << "bericht-calc.asc" << int(Listenformat::Berichtsliste) << ende << kodierung << berichtUtf8;
                QTest::newRow("Tabellenkalkulation, jede Zeile zitiert," + art + name)
                    << "bericht-calc-alle.asc" << int(Listenformat::Berichtsliste) << ende << kodierung << berichtUtf8;
            }
        }
    }
    void dateien()
    {
        QFETCH(QString, datei);
        QFETCH(int, format);
        QFETCH(QByteArray, zeilenende);
        QFETCH(QString, kodierung);
        QFETCH(QStringList, klassen);
        QByteArray inhalt = lesen(listenvorlage(datei)).replace("\r\n", zeilenende);
        if (!kodierung.isEmpty())
            inhalt = mitbom(QString::fromUtf8(inhalt), qPrintable(kodierung.section(u' ', 0, 0)));
        QList<qsizetype> unklar;
        const QStringList zeilen = gelesen(inhalt, &unklar);
        // Every line fits its format: the warning names none.
        Listenbefund befund;
        QCOMPARE(abbild(schuelerlisteauswerten(Listenformat(format), zeilen, &befund)), klassen);
        QCOMPARE(zweifeltext(listenzweifel(unklar, {}, befund)), QString());
        QVERIFY(!zeilen.isEmpty() && !zeilen[0].startsWith(QChar(0xFEFF)));
        const QString alles = zeilen.join(u'\n');
        QVERIFY(!alles.contains(QChar(0)) && !alles.contains(u'\r'));
    }

    // Two lists joined into one file (`cat`), each in the code page it was
    // saved in: every class line is found behind the second list's
    // byte-order mark, or without one where the bytes tell the code page,
    // and its pupils go under their own class, their names as they were
    // written.
    void zusammengefuegt_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("klassen");
        const QByteArray beide = lesen(listenvorlage(QStringLiteral("zwei-listen.asc")));
        const QStringList klassen = {"5C|Frau Süß|Müller Jörg;Weiß Hans-Peter", "6A|Herr Ost|Adam Eva;Öztürk Deniz"};
        QTest::newRow("zwei UTF-8-Listen mit BOM") << beide << int(Listenformat::Berichtsliste) << klassen;
        const QStringList teile = QString::fromUtf8(beide).split(QChar(0xFEFF), Qt::SkipEmptyParts);
        QCOMPARE(teile.size(), 2);
        const QList<std::pair<const char *, const char *>> paare = {{"UTF-16LE", "UTF-16LE"}, {"UTF-16BE", "UTF-16LE"},
                                                                    {"UTF-16LE", "UTF-8"},    {"UTF-8", "UTF-16BE"},
                                                                    {"UTF-32LE", "UTF-8"}};
        for (const auto &[erste, zweite] : paare)
            QTest::newRow(QByteArray(erste) + " + " + zweite)
                << mitbom(teile[0], erste) + mitbom(teile[1], zweite) << int(Listenformat::Berichtsliste) << klassen;
        // The administration software's own lists carry no mark.
        QTest::newRow("Windows-1252 + UTF-16LE")
            << lesen(listenvorlage(QStringLiteral("bericht.asc"))) + mitbom(teile[1], "UTF-16LE")
            << int(Listenformat::Berichtsliste) << berichtsfixtur + klassen.mid(1);
        QTest::newRow("Sportfest Windows-1252 + UTF-16LE")
            << lesen(listenvorlage(QStringLiteral("bjs.prn"))) +
                   mitbom(QString::fromUtf8(lesen(listenvorlage(QStringLiteral("bjs-utf8.prn")))), "UTF-16LE")
            << int(Listenformat::Bjs) << bjsfixtur + bjsUtf8;
        // No mark between them.
        const QByteArray bericht1252 = lesen(listenvorlage(QStringLiteral("bericht.asc")));
        const QByteArray berichtutf8 = lesen(listenvorlage(QStringLiteral("bericht-utf8.asc")));
        const QByteArray bjs1252 = lesen(listenvorlage(QStringLiteral("bjs.prn")));
        const QByteArray bjsutf8 = lesen(listenvorlage(QStringLiteral("bjs-utf8.prn")));
        const int bericht = int(Listenformat::Berichtsliste);
        QTest::newRow("Windows-1252 + UTF-8") << bericht1252 + berichtutf8 << bericht << berichtsfixtur + berichtUtf8;
        QTest::newRow("UTF-8 + Windows-1252") << berichtutf8 + bericht1252 << bericht << berichtUtf8 + berichtsfixtur;
        QTest::newRow("UTF-8 mit BOM + Windows-1252")
            << mitbom(QString::fromUtf8(berichtutf8), "UTF-8") + bericht1252 << bericht << berichtUtf8 + berichtsfixtur;
        QTest::newRow("UTF-16LE + Windows-1252")
            << mitbom(QString::fromUtf8(berichtutf8), "UTF-16LE") + bericht1252 << bericht
            << berichtUtf8 + berichtsfixtur;
        QTest::newRow("UTF-32BE + UTF-8") << mitbom(teile[0], "UTF-32BE") + teile[1].toUtf8() << bericht << klassen;
        QTest::newRow("Sportfest Windows-1252 + UTF-8")
            << bjs1252 + bjsutf8 << int(Listenformat::Bjs) << bjsfixtur + bjsUtf8;
        QTest::newRow("Sportfest UTF-16BE + Windows-1252")
            << mitbom(QString::fromUtf8(bjsutf8), "UTF-16BE") + bjs1252 << int(Listenformat::Bjs)
            << bjsUtf8 + bjsfixtur;
    }
    void zusammengefuegt()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, format);
        const auto [klassen, zweifel] = eingelesen(inhalt, format);
        QTEST(klassen, "klassen");
        QCOMPARE(zweifeltext(zweifel), QString());
    }

    // Lists joined where the first has no final line end, in one code page
    // (the bytes cannot show where the one ends), and a list of 8 bits behind
    // a UTF-16 one whose first line holds a zero byte: every class is read
    // from its own lines, and the warning names, by the file's lines, each
    // line that cannot be read for sure (unklar) and each that a pupil was
    // read from though it does not fit the format (unpassend).
    void aneinander_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<QList<qsizetype>>("unklar");
        QTest::addColumn<QList<qsizetype>>("unpassend");
        const int bjs = int(Listenformat::Bjs);
        const int bericht = int(Listenformat::Berichtsliste);
        const QStringList bjsA = {R"(1,"Amsel","Anna","W","","","","7c")", R"(2,"Öztürk","Ben","M","","","","7c")"};
        const QStringList bjsB = {R"(1,"Cordes","Cora","W","","","","7d")", R"(2,"Weiß","Dora","W","","","","7d")"};
        const QStringList getrennt = {"7c||Amsel Anna;Öztürk Ben", "7d||Cordes Cora;Weiß Dora"};
        const QStringList verbunden = {"7c||Amsel Anna", "7c\"1||Öztürk Ben", "7d||Weiß Dora"};
        const auto ohneende = [](const QByteArray &b) { return b.chopped(2); };
        QTest::newRow("Sportfest Windows-1252 + Windows-1252")
            << ohneende(crlfzeilen(bjsA)) + crlfzeilen(bjsB) << bjs << verbunden << QList<qsizetype>{}
            << QList<qsizetype>{2};
        QTest::newRow("Sportfest UTF-8 + UTF-8")
            << bjsA.join("\r\n").toUtf8() + (bjsB.join("\r\n") + "\r\n").toUtf8() << bjs << verbunden
            << QList<qsizetype>{} << QList<qsizetype>{2};
        QTest::newRow("Sportfest mit Tabulatoren")
            << QByteArray("1\tAmsel\tAnna\tW\t\t\t\t7c\t\r\n2\tBach\tBen\tM\t\t\t\t7c\t")
                   + "1\tCordes\tCora\tW\t\t\t\t7d\t\r\n"
            << bjs << QStringList{"7c||Amsel Anna;Bach Ben"} << QList<qsizetype>{} << QList<qsizetype>{2};
        // The first list ends without a line end; the second begins with its class.
        QTest::newRow("Berichtsliste Windows-1252 + Windows-1252")
            << ohneende(crlfzeilen({"Klasse: 7c", "Klassenleitung:    Frau A", zeile(1, "Amsel Anna"),
                                    zeile(2, "Öztürk Ben")}))
                   + crlfzeilen({"Klasse: 7d", "Klassenleitung:    Herr B", zeile(1, "Cordes Cora")})
            << bericht << QStringList{"7c|Frau A|Amsel Anna;Öztürk Ben;Cordes Cora"} << QList<qsizetype>{}
            << QList<qsizetype>{4};
        // Fitting lines, also with the empty fields a spreadsheet adds, are not named.
        QTest::newRow("Sportfest getrennt, leere Felder hinten")
            << crlfzeilen(bjsA) + crlfzeilen({R"(1,"Cordes","Cora","W","","","","7d",""," ")",
                                              R"(2,"Weiß","Dora","W","","","","7d",,)"})
            << bjs << getrennt << QList<qsizetype>{} << QList<qsizetype>{};
        // A list that begins within a line behind its byte-order mark goes on
        // that line of the file; a third list runs on its last line.
        QTest::newRow("Windows-1252 + UTF-8 mit BOM + UTF-8")
            << ohneende(crlfzeilen(bjsA)) + "\xEF\xBB\xBF" + QByteArray(R"(1,"Eck","Emil","M","","","","7e")")
                   + QByteArray(R"(1,"Fink","Finn","M","","","","7f")") + "\r\n"
            << bjs << QStringList{"7c||Amsel Anna;Öztürk Ben", "7e\"1||Eck Emil"} << QList<qsizetype>{}
            << QList<qsizetype>{2};
        // The zero byte is a damaged byte of the class line of the list of 8 bits.
        QTest::newRow("UTF-16LE + Windows-1252 mit Nullbyte in der ersten Zeile")
            << mitbom(QStringList{"Klasse: 7a", "Klassenleitung:    Frau A", zeile(1, "Amsel Anna"), ""}.join("\r\n"),
                      "UTF-16LE")
                   + QByteArray("Klasse: 8\0a\r\n", 13) + crlfzeilen({"Klassenleitung:    Herr B", zeile(1, "Öztürk Ben")})
            << bericht << QStringList{"7a|Frau A|Amsel Anna", "8\uFFFDa|Herr B|Öztürk Ben"} << QList<qsizetype>{4}
            << QList<qsizetype>{};
        QTest::newRow("Sportfest UTF-16BE + Windows-1252 mit Nullbyte in der ersten Zeile")
            << mitbom(bjsA.join("\r\n") + "\r\n", "UTF-16BE")
                   + QByteArray("1,\"Cordes\",\"Cora\",\"W\",\"\",\"\",\"\",\"7\0d\"\r\n", 38)
                   + crlfzeilen({QStringLiteral(R"(2,"Weiß","Dora","W","","","","7d")")})
            << bjs << QStringList{"7c||Amsel Anna;Öztürk Ben", "7\uFFFDd||Cordes Cora", "7d||Weiß Dora"}
            << QList<qsizetype>{3} << QList<qsizetype>{};
    }
    void aneinander()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, format);
        const auto [klassen, zweifel] = eingelesen(inhalt, format);
        QTEST(klassen, "klassen");
        QTEST(zweifel.unklar, "unklar");
        QTEST(zweifel.unpassend, "unpassend");
    }

    // Which lines the warning names, by the lines of the file. Whitespace and
    // the end-of-file code (Ctrl-Z) behind a report row's closing bar are no
    // text, and a sports-day line holds two run together only with the
    // fields of two of its file's lines. A zero byte where a Windows-1252
    // list begins behind a UTF-16 one, or within its class line, leaves the
    // class line unreadable: its pupils stand under the class before, and the
    // line is named as one that may have been a class line. A name with a
    // control character is named; so is a sports-day line left with only part
    // of a pupil where a list began within it. White space and Ctrl-Z around
    // a class line or a class field are no part of it. Whatever else leaves
    // a pupil missing or under another class is named: a line passed over
    // with a control character or read almost like a class line, a class
    // line without a name, pupil numbers that begin anew without a class
    // line, a pupil row before the first class line, wide text read out of
    // step, two exports of one line joined.
    void benannt_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("klassen");
        QTest::addColumn<QString>("benannt");
        const int bericht = int(Listenformat::Berichtsliste);
        const int bjs = int(Listenformat::Bjs);
        const QStringList a7 = {"Klasse: 7a", "Klassenleitung:    Frau A", zeile(1, "Amsel Anna")};
        const QByteArray b8rest = crlfzeilen({"Klassenleitung:    Herr B", zeile(1, "Bach Ben")});
        const QStringList unter7a = {"7a|Frau A|Amsel Anna;Bach Ben"};
        const QString klassenzeile = "unklar 4, Klassenzeile 4";
        const QByteArray a7le = mitbom(a7.join("\r\n") + "\r\n", "UTF-16LE");
        const QByteArray a7be = mitbom(a7.join("\r\n") + "\r\n", "UTF-16BE");
        // Bytes with zeros, as the literal holds them.
        const auto mitnull = [](const auto &bytes) { return QByteArray(bytes, sizeof(bytes) - 1); };

        QTest::newRow("Strg-Z hinter dem letzten Balken")
            << crlfzeilen(a7) + zeile(2, "Berg Bea").toLatin1() + "\x1A" << bericht
            << QStringList{"7a|Frau A|Amsel Anna;Berg Bea"} << "";
        QTest::newRow("Tabulator und Blanks hinter dem Balken")
            << crlfzeilen({"Klasse: 7a", "", zeile(1, "Amsel Anna") + "\t ", zeile(2, "Berg Bea")}) << bericht
            << QStringList{"7a||Amsel Anna;Berg Bea"} << "";
        const QStringList neunfelder = {R"(1,"Amsel","Anna","W","","","","7a","J")",
                                        R"(2,"Berg","Bea","W","","","","7a","N")",
                                        R"(3,"Bach","Ben","M","","","","8b","J")"};
        QTest::newRow("Sportfest, ein Feld hinter der Klasse")
            << crlfzeilen(neunfelder) << bjs << QStringList{"7a||Amsel Anna;Berg Bea", "8b||Bach Ben"} << "";
        QTest::newRow("Sportfest, ein Feld hinter der Klasse, zwei Zeilen aneinander")
            << (neunfelder[0] + neunfelder[1]).toLatin1() + "\r\n" + crlfzeilen({neunfelder[2]}) << bjs
            << QStringList{"7a||Amsel Anna", "8b||Bach Ben"} << "unpassend 1";

        // The six ways a zero byte stands where the list of 8 bits begins.
        QTest::newRow("Nullbyte vor CR LF hinter UTF-16BE")
            << a7be + mitnull("Klasse: 8b\0\r\n") + b8rest << bericht << unter7a << klassenzeile;
        QTest::newRow("LF, Nullbyte hinter dem ersten Zeilenende hinter UTF-16LE")
            << mitbom(a7.join("\n") + "\n", "UTF-16LE") + mitnull("Klasse: 8b\n\0")
                   + "Klassenleitung:    Herr B\n" + zeile(1, "Bach Ben").toLatin1() + "\n"
            << bericht << unter7a << klassenzeile;
        QTest::newRow("Nullbyte vor dem K") << a7le + mitnull("\0Klasse: 8b\r\n") + b8rest << bericht
                                            << unter7a << klassenzeile;
        QTest::newRow("Nullbyte statt des K") << a7be + mitnull("\0lasse: 8b\r\n") + b8rest << bericht
                                              << unter7a << klassenzeile;
        QTest::newRow("Nullbyte hinter dem K") << a7le + mitnull("K\0lasse: 8b\r\n") + b8rest << bericht
                                               << unter7a << klassenzeile;
        QTest::newRow("zwei Nullbytes in benachbarten Einheiten")
            << a7le + mitnull("K\0\0lasse: 8b\r\n") + b8rest << bericht << unter7a << klassenzeile;
        // Read as it should, but the zero may have been part of a wide line end.
        QTest::newRow("LF, Nullbyte hinter dem ersten Zeilenende hinter UTF-16BE")
            << mitbom(a7.join("\n") + "\n", "UTF-16BE") + mitnull("Klasse: 8b\n\0")
                   + "Klassenleitung:    Herr B\n" + zeile(1, "Bach Ben").toLatin1() + "\n"
            << bericht << QStringList{"7a|Frau A|Amsel Anna", "8b|:    Herr B|Bach Ben"} << "unklar 4 5";
        QTest::newRow("Nullbyte in der Klassenzeile einer Windows-1252-Liste")
            << crlfzeilen(a7) + mitnull("Kla\0sse: 8b\r\n") + b8rest << bericht << unter7a << klassenzeile;
        QTest::newRow("UTF-16-Name mit U+0000")
            << mitbom((a7 + QStringList{zeile(2, QStringLiteral("Jäger Zo") + QChar(0))}).join("\r\n"), "UTF-16LE")
            << bericht << QStringList{QStringLiteral("7a|Frau A|Amsel Anna;Jäger Zo") + QChar(0)}
            << "Steuerzeichen 4";
        QTest::newRow("Sportfest, Schüler zerteilt, wo eine Liste in seiner Zeile beginnt")
            << mitbom(R"(1,"Amsel","Anna","W","","","","7a")"
                      "\r\n"
                      R"(2,"Berg","Bea","W","","","","7a")",
                      "UTF-16BE")
                   + mitnull("\0,\"Bach\",\"Ben\",\"M\",\"\",\"\",\"\",\"8b\"\r\n")
                   + crlfzeilen({R"(2,"Cordes","Cora","W","","","","8b")"})
            << bjs << QStringList{"7a||Amsel Anna;Berg Bea", "8b||Cordes Cora"} << "unvollständig 2";

        // White space and Ctrl-Z around a class line are no part of it: a
        // report printed to a file begins a page with a page break.
        const QStringList a7b8 = {"7a|Frau A|Amsel Anna", "8b|Herr B|Bach Ben"};
        const QList<std::tuple<const char *, QByteArray>> klassenzeilen = {
            {"Seitenvorschub vor der Klassenzeile", "\fKlasse: 8b"},
            {"Tabulator vor der Klassenzeile", "\tKlasse: 8b"},
            {"Strg-Z vor der Klassenzeile", "\x1A\f Klasse: 8b"},
            {"Tabulator hinter dem Klassennamen", "Klasse: 8b\t"},
            {"Tabulator vor dem Klassennamen", "Klasse:\t8b"},
            {"Seitenvorschub hinter dem Klassennamen", "Klasse: 8b \f"}};
        for (const auto &[name, klasse] : klassenzeilen)
            QTest::newRow(name) << crlfzeilen(a7) + klasse + "\r\n" + b8rest << bericht << a7b8 << "";
        QTest::newRow("Seitenvorschub vor der Klassenzeile, UTF-16")
            << mitbom((a7 + QStringList{"\fKlasse: 8b", "Klassenleitung:    Herr B", zeile(1, "Bach Ben")}).join("\r\n"),
                      "UTF-16LE")
            << bericht << a7b8 << "";

        // A line passed over that holds a control character no list holds
        // cannot be read for sure; before pupils, it may have been a class
        // line. So may a line that reads almost like one.
        const auto utf16mit = [&a7](const QString &klasse, const char *kodierung) {
            return mitbom((a7 + QStringList{klasse, "Klassenleitung:    Herr B", zeile(1, "Bach Ben")}).join("\r\n"),
                          kodierung);
        };
        QTest::newRow("UTF-16, U+0000 statt des K")
            << utf16mit(QChar(0) + QStringLiteral("lasse: 8b"), "UTF-16LE") << bericht << unter7a << klassenzeile;
        QTest::newRow("UTF-16, U+0000 vor dem K")
            << utf16mit(QChar(0) + QStringLiteral("Klasse: 8b"), "UTF-16BE") << bericht << unter7a << klassenzeile;
        QTest::newRow("UTF-16, zwei Nullbytes in der Klassenzeile")
            << utf16mit(QStringLiteral("Kla") + QChar(0) + QStringLiteral("sse: 8b"), "UTF-16LE") << bericht << unter7a
            << klassenzeile;
        QTest::newRow("UTF-16, Schülerzeile mit U+0000 vorn")
            << mitbom((a7 + QStringList{QChar(0) + zeile(2, "Berg Bea"), "Seite 1"}).join("\r\n"), "UTF-16LE")
            << bericht << QStringList{"7a|Frau A|Amsel Anna"} << "unklar 4";
        // A byte lost in wide text and a zero byte added further on: the
        // lines between are read out of step and run into one.
        const qsizetype zeile4 = 2 + 2 * (a7.join("\r\n").size() + 2);
        QTest::newRow("UTF-16, ein Byte verloren, eines zu viel")
            << mitbom((a7 + QStringList{zeile(2, "Berg Bea"), zeile(3, "Cordes Cora"), zeile(4, "Dorn Dora")})
                          .join("\r\n"),
                      "UTF-16LE")
                   .remove(zeile4 + 3, 1)
                   .insert(zeile4 + 2 * 40 + 9, '\0')
            << bericht << QStringList{"7a|Frau A|Amsel Anna;Dorn Dora"} << klassenzeile;
        const QString klassenaehnlich = "klassenähnlich 4";
        QTest::newRow("anders geschrieben") << crlfzeilen(a7) + "KLASSE: 8b\r\n" + b8rest << bericht << unter7a
                                            << klassenaehnlich;
        QTest::newRow("ohne Doppelpunkt") << crlfzeilen(a7) + "Klasse 8b\r\n" + b8rest << bericht << unter7a
                                          << klassenaehnlich;
        // A UTF-16 list without a final line end, ending in its footer, and a
        // list of 8 bits behind it with a zero byte where it begins: the
        // bytes of "K" and the zero are a wide letter on the footer's line.
        const QByteArray a7fuss =
            mitbom((a7 + QStringList{QStringLiteral("Seite 1").rightJustified(47)}).join("\r\n"), "UTF-16LE");
        QTest::newRow("Fußzeile UTF-16 ohne Zeilenende, Nullbyte hinter dem K")
            << a7fuss + mitnull("K\0lasse: 8b\r\n") + b8rest << bericht << unter7a << klassenaehnlich;
        QTest::newRow("Fußzeile UTF-16 ohne Zeilenende, Nullbyte statt des l")
            << a7fuss + mitnull("K\0asse: 8b\r\n") + b8rest << bericht << unter7a << klassenaehnlich;

        // "Klasse:" without a name opens a class without a name, also as the
        // first class line; the page header repeating it opens none.
        QTest::newRow("Klasse ohne Namen zuerst")
            << crlfzeilen({"Klasse:", "Klassenleitung:    Frau A", zeile(1, "Amsel Anna"), "Klasse:",
                           zeile(2, "Adler Axel")})
            << bericht << QStringList{"|Frau A|Amsel Anna;Adler Axel"} << "ohne Namen 1";
        QTest::newRow("Klasse ohne Namen nach einer anderen")
            << crlfzeilen(a7) + crlfzeilen({"Klasse:  \t", "Klassenleitung:    Herr B", zeile(1, "Bach Ben")}) << bericht
            << QStringList{"7a|Frau A|Amsel Anna", "|Herr B|Bach Ben"} << "ohne Namen 4";
        // Pupils before the first class line have no class to go under.
        QTest::newRow("Schüler vor der ersten Klassenzeile")
            << crlfzeilen({"Gymnasium Hintertupfing", zeile(1, "Vorweg Veit")}) + crlfzeilen(a7) << bericht
            << QStringList{"7a|Frau A|Amsel Anna"} << "unvollständig 2";
        // The rows of a class count from 1: where the numbers begin anew
        // without a class line, the rows after stand under the class before.
        const QStringList kopf = {"Gymnasium Hintertupfing", QString(38, u'='),
                                  QStringLiteral("|Nr.|Schüler                         |"), QString(38, u'=')};
        QTest::newRow("zweite Liste mit Schülern vor ihrer ersten Klassenzeile")
            << crlfzeilen(kopf.first(1) + a7 + QStringList{zeile(2, "Adler Axel"), "Seite 1"})
                   + crlfzeilen(kopf + QStringList{zeile(1, "Bach Ben"), zeile(2, "Berg Bea"), "Seite 1",
                                                   "Klasse: 8b", "Klassenleitung:    Herr B", zeile(3, "Cordes Cora")})
            << bericht << QStringList{"7a|Frau A|Amsel Anna;Adler Axel;Bach Ben;Berg Bea", "8b|Herr B|Cordes Cora"}
            << "Neubeginn 11";
        QTest::newRow("Nummern von vorn ohne Zeile dazwischen")
            << crlfzeilen(a7 + QStringList{zeile(2, "Adler Axel"), zeile(1, "Bach Ben")}) << bericht
            << QStringList{"7a|Frau A|Amsel Anna;Adler Axel;Bach Ben"} << "Neubeginn 5";
        // The numbers go on over a page; a list of the same class joined
        // behind begins them anew after its class line.
        QTest::newRow("Nummern über die Seite und in derselben Klasse von vorn")
            << crlfzeilen(a7 + QStringList{"Seite 1", "Klasse: 7a", "Klassenleitung:    Frau A", zeile(2, "Adler Axel"),
                                           "Klasse: 7a", zeile(1, "Berg Bea")})
            << bericht << QStringList{"7a|Frau A|Amsel Anna;Adler Axel;Berg Bea"} << "";

        // Sports-day exports: white space and Ctrl-Z around the class field
        // are no part of it.
        const QByteArray abel = R"(1,"Abel","Udo","M","","","","6B")";
        const QByteArray berg = R"(2,"Berg","Bea","W","","","","6B")";
        const QStringList sechsb = {"6B||Abel Udo;Berg Bea"};
        QTest::newRow("Sportfest, Strg-Z hinter der letzten Klasse ohne Zeilenende")
            << abel + "\r\n" + berg + "\x1A" << bjs << sechsb << "";
        QTest::newRow("Sportfest, Tabulator und Blank hinter der Klasse")
            << abel + "\t \r\n" + berg + "\r\n" << bjs << sechsb << "";
        // An export of one line without its line end behind a UTF-16 one
        // reads as wide characters: its pupil is missing, the line named.
        QTest::newRow("Sportfest UTF-16, dann Windows-1252 einer Zeile ohne Zeilenende")
            << mitbom(QString::fromLatin1(abel + "\r\n"), "UTF-16LE") + R"(2,"Berger","Bea","W","","","","6B")" << bjs
            << QStringList{"6B||Abel Udo"} << "unklar 2";
        // A file of one line gives no other to compare with: it holds two
        // run together with the fields of two up to their class fields.
        QTest::newRow("Sportfest, zwei einzeilige Dateien aneinander")
            << QByteArray("1\tAmsel\tAnna\tW\t\t\t\t5A1\tBach\tBen\tM\t\t\t\t5B\r\n") << bjs
            << QStringList{"5A1||Amsel Anna"} << "unpassend 1";
        QTest::newRow("Sportfest, eine Zeile") << abel + "\r\n" << bjs << QStringList{"6B||Abel Udo"} << "";
        QTest::newRow("Sportfest, eine Zeile mit Feldern dahinter")
            << abel + R"(,"J","","","",)" + "\r\n" << bjs << QStringList{"6B||Abel Udo"} << "";

        // Ideographs whose codes end in a zero byte read like letters of
        // ASCII read out of step; in a row among text that reads cleanly
        // they are names, in either byte order.
        const QStringList chinesisch = a7 + QStringList{zeile(2, QStringLiteral("堀紀 花子")), "Seite 1"};
        for (const char *kodierung : {"UTF-16LE", "UTF-16BE"})
            QTest::newRow(QByteArray("chinesische Namen, ") + kodierung)
                << mitbom(chinesisch.join("\r\n"), kodierung) << bericht
                << QStringList{QStringLiteral("7a|Frau A|Amsel Anna;堀紀 花子")} << "";
        // A heading under the class line reads almost like one; naming
        // another class than the current, the pupils after it may be that
        // class's.
        QTest::newRow("Überschrift nennt eine andere Klasse")
            << crlfzeilen({"Klasse: 7a", "Klassenleitung:    Frau A", QStringLiteral("Schüler der Klasse: 8b"),
                           zeile(1, "Amsel Anna")})
            << bericht << QStringList{"7a|Frau A|Amsel Anna"} << "klassenähnlich 3";
        // A row begins with the bar before its number: a line that begins
        // with a digit (a date, a school number) is no pupil, nor is a name
        // part without a letter (a page number between dashes). A row with
        // a number stays a pupil as it reads; where its name looks damaged
        // its line is named. A line shaped like a row that gives no pupil is
        // named. A heading naming the current class anywhere is passed over.
        const auto bach = [&a7](const QString &mitte) {
            return crlfzeilen(a7 + QStringList{mitte, zeile(3, "Cordes Cora")});
        };
        const QStringList ohneBach = {"7a|Frau A|Amsel Anna;Cordes Cora"};
        const auto seitenwechsel = [&a7](const QString &fuss) {
            return crlfzeilen(a7 + QStringList{fuss, "Klasse: 7a", zeile(2, "Bach Ben")});
        };
        const QStringList mitBach = {"7a|Frau A|Amsel Anna;Bach Ben"};
        QTest::newRow("Name beginnt mit einer Ziffer")
            << bach(zeile(2, "1Bach Ben")) << bericht << QStringList{"7a|Frau A|Amsel Anna;1Bach Ben;Cordes Cora"}
            << "Namenzweifel 4";
        QTest::newRow("Name beginnt mit einem Punkt")
            << bach(zeile(2, ".Bach Ben")) << bericht << QStringList{"7a|Frau A|Amsel Anna;.Bach Ben;Cordes Cora"}
            << "Namenzweifel 4";
        QTest::newRow("Nummer hinter dem Namen")
            << bach(zeile(2, "Bach Ben 2")) << bericht << QStringList{"7a|Frau A|Amsel Anna;Bach Ben 2;Cordes Cora"}
            << "";
        QTest::newRow("Nummernfeld ein Zeichen länger") << bach("|   2|Bach Ben|") << bericht << ohneBach
                                                        << "Zeilenform 4";
        QTest::newRow("Nummernfeld ein Zeichen kürzer") << bach("| 2|Bach Ben|") << bericht << ohneBach
                                                        << "Zeilenform 4";
        QTest::newRow("Balken vor der Nummer verloren") << bach("  2|Bach Ben|") << bericht << ohneBach
                                                        << "Zeilenform 4";
        QTest::newRow("Name ohne Buchstaben") << bach(zeile(2, "12345")) << bericht << ohneBach << "Zeilenform 4";
        QTest::newRow("Fußzeile mit ausgeschriebenem Monat")
            << seitenwechsel(" 17. Dezember 2026   Seite 1") << bericht << mitBach << "";
        QTest::newRow("Fußzeile mit abgekürztem Monat") << seitenwechsel("17. Dez. 2026") << bericht << mitBach << "";
        QTest::newRow("Seitenzahl zwischen Strichen") << seitenwechsel("                - 12 -") << bericht << mitBach
                                                      << "";
        QTest::newRow("Schulnummer im Seitenkopf")
            << crlfzeilen(QStringList{"0815 Gymnasium Würmtal"} + a7 + QStringList{"0815 Gymnasium Würmtal", "Klasse: 7a",
                                                                                 zeile(2, "Bach Ben")})
            << bericht << mitBach << "";
        QTest::newRow("Überschrift: Klasse mit Doppelpunkt dahinter")
            << crlfzeilen(a7 + QStringList{"Klasse 7a:", zeile(2, "Bach Ben")}) << bericht << mitBach << "";
        QTest::newRow("Überschrift: Klasse und Klassenleitung in einer Zeile")
            << crlfzeilen(a7 + QStringList{"Klasse/Kurs: 7a Klassenleitung: Frau A", zeile(2, "Bach Ben")}) << bericht
            << mitBach << "";
        QTest::newRow("Überschrift: Klassenname mit Blank")
            << crlfzeilen({"Klasse: 7 C", "Klassenleitung:    Frau A", "Schüler der Klasse: 7 C", zeile(1, "Amsel Anna")})
            << bericht << QStringList{"7 C|Frau A|Amsel Anna"} << "";
        QTest::newRow("Überschrift nennt eine Klasse, die mit der aktuellen beginnt")
            << crlfzeilen(a7 + QStringList{"Klasse 7ab", zeile(2, "Bach Ben")}) << bericht << mitBach
            << "klassenähnlich 4";
        // A class name after the word is judged the same whether it begins
        // with a digit or a letter, and a heading passes only where it names
        // the current class whole; in other shapes of the upper school and
        // of the own class alike.
        const auto utf8 = [](const QStringList &zeilen) { return (zeilen.join("\r\n") + "\r\n").toUtf8(); };
        QTest::newRow("Überschrift nennt eine andere Klasse der Oberstufe")
            << crlfzeilen({"Klasse: Q11", "", zeile(1, "Amsel Anna"), "Klasse Q12", zeile(2, "Bach Ben")}) << bericht
            << QStringList{"Q11||Amsel Anna;Bach Ben"} << "klassenähnlich 4";
        QTest::newRow("Überschriften nennen längere Klassennamen")
            << crlfzeilen({"Klasse: 7", "", zeile(1, "Amsel Anna"), "Klasse 7 C", zeile(2, "Bach Ben"),
                           "Klasse: 10", "", zeile(1, "Cordes Cora"), "Klasse 10.1", zeile(2, "Dorn Dora")})
            << bericht << QStringList{"7||Amsel Anna;Bach Ben", "10||Cordes Cora;Dorn Dora"}
            << "klassenähnlich 4 9";
        QTest::newRow("Überschriften der eigenen Klasse in Strichen, Klammern, Anführungszeichen")
            << utf8(a7 + QStringList{"Klasse — 7a", zeile(2, "Bach Ben"), "Klasse (7a)", zeile(3, "Cordes Cora"),
                                     "Klasse „7a“", zeile(4, "Dorn Dora")})
            << bericht << QStringList{"7a|Frau A|Amsel Anna;Bach Ben;Cordes Cora;Dorn Dora"} << "";
        // The line after a class line is its leader line only where it is no
        // row and does not read almost like a class line: a damaged class
        // line there is named, and a course without a leader line takes none
        // from its first row. A class line there opens the next class.
        QTest::newRow("Klassenzeile ohne Doppelpunkt statt der Klassenleitung")
            << crlfzeilen({"Klasse: 5a", "Klasse 6a", "Klassenleitung:    Herr B", zeile(1, "Bach Ben")}) << bericht
            << QStringList{"5a||Bach Ben"} << "klassenähnlich 2";
        QTest::newRow("Klassenzeile mit Tippfehler statt der Klassenleitung")
            << crlfzeilen({"Klasse: 5a", "Klase: 6a", "Klassenleitung:    Herr B", zeile(1, "Bach Ben")}) << bericht
            << QStringList{"5a||Bach Ben"} << "klassenähnlich 2";
        QTest::newRow("Kurs ohne Klassenleitung")
            << utf8({"Klasse: Q11", zeile(1, "Meyer-Lüdenscheid Anna"), zeile(2, "Bach Ben")}) << bericht
            << QStringList{"Q11||Meyer-Lüdenscheid Anna;Bach Ben"} << "";
        QTest::newRow("Klasse ohne Klassenleitung und Schüler vor der nächsten")
            << crlfzeilen({"Klasse: 5a", "Klasse: 6a", "Klassenleitung:    Herr B", zeile(1, "Bach Ben")}) << bericht
            << QStringList{"5a||", "6a|Herr B|Bach Ben"} << "";
        // A title in a box and names with what people type for an apostrophe
        // are what real lists hold.
        QTest::newRow("Titel im Kasten, Apostrophe, wie man sie tippt")
            << utf8(QStringList{"|Gymnasium Hintertupfing |"} + a7
                    + QStringList{zeile(2, "´t Hooft Jan"), zeile(3, "‘t Hooft Mia"), zeile(4, "`t Hooft Ida")})
            << bericht << QStringList{"7a|Frau A|Amsel Anna;´t Hooft Jan;‘t Hooft Mia;`t Hooft Ida"} << "";
        // A row that the number at positions 2 to 4 makes one is read where a
        // bar stands in its place at position 1 or 5 and another sign or a
        // letter in the other's, and where the same other sign stands in
        // both; otherwise named, but for plain page lines.
        QTest::newRow("Buchstabe statt des ersten Balkens") << bach(QStringLiteral("x  2|Bach Ben")) << bericht
                                                          << QStringList{"7a|Frau A|Amsel Anna;Bach Ben;Cordes Cora"}
                                                          << "geteilt 4";
        QTest::newRow("kein Balken an seiner Stelle") << bach("-  2-|Bach Ben                       |") << bericht
                                                      << QStringList{"7a|Frau A|Amsel Anna;|Bach Ben;Cordes Cora"}
                                                      << "Namenzweifel 4, anderer Balken 4";
        QTest::newRow("Nummer über den zweiten Balken") << bach("|1230|Bach Ben") << bericht << ohneBach
                                                        << "Zeilenform 4";
        QTest::newRow("Balken durch Blank und Buchstaben ersetzt")
            << bach(zeile(2, "Bach Ben").replace(0, 1, u'x').replace(4, 1, u' ')) << bericht << ohneBach
            << "Zeilenform 4";
        QStringList pdf = beispielkopf;
        pdf[4].replace(u'|', u'¦');
        pdf << zeile(1, "Amsel Anna").replace(u'|', u'¦') << zeile(2, "Bach Ben").replace(u'|', u'¦');
        QTest::newRow("Balken aus einer PDF-Datei") << utf8(pdf) << bericht
                                                    << QStringList{"5A|Lehrer A|Amsel Anna;Bach Ben"}
                                                    << "anderer Balken 7 8";

        // Zeros from behind the leader's name over the line end run the
        // leader line and the first row into one.
        const QString leitung = QStringLiteral("Klassenleitung:    Frau Dr. Abt-Ott");
        const QString zusammen = QStringList{"Klasse: 7a", leitung, zeile(1, "Amsel Anna"), zeile(2, "Berg Bea")}.join("\r\n");
        const qsizetype von = zusammen.indexOf(leitung) + leitung.size();
        const qsizetype bis = zusammen.indexOf(QStringLiteral("|Amsel"));
        QTest::newRow("UTF-16, Nullbytes hinter der Klassenleitung über das Zeilenende")
            << mitbom(zusammen, "UTF-16LE").replace(2 + 2 * von, 2 * (bis + 1 - von), QByteArray(2 * (bis + 1 - von), '\0'))
            << bericht << QStringList{"7a|Frau Dr. Abt-Ott|Berg Bea"} << "unklar 2";
    }
    void benannt()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, format);
        const auto [klassen, zweifel] = eingelesen(inhalt, format);
        QTEST(klassen, "klassen");
        QTEST(zweifeltext(zweifel), "benannt");
    }

    // Lists joined at random, each in a code page of its own, one perhaps
    // without its final line end, with what real lists hold (page lines with
    // dates, school years, numbers above the first class and below each, a
    // title in a box, a heading naming the class in its shapes, classes of
    // the upper school, a course without a leader line, a class with neither
    // leader nor pupils, names of many scripts where the code page holds
    // them), and up to two damages, a zero byte put in or over a byte or a
    // run of zeros over bytes, near where the second begins or anywhere: no
    // pupil is missing or under another class without a line named in the
    // warning. Without damage and with every line end in place, every pupil
    // stands under its class and the warning names nothing.
    void zufaelligzusammengefuegt_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("Berichtsliste") << int(Listenformat::Berichtsliste);
        QTest::newRow("Sportfest") << int(Listenformat::Bjs);
    }
    void zufaelligzusammengefuegt()
    {
        QFETCH(int, format);
        const bool bjs = Listenformat(format) == Listenformat::Bjs;
        // Names as real lists hold them: an apostrophe first (as people type
        // it), particles, accents; where the code page holds them, Chinese
        // and Japanese (letters beyond 16 bits among them), Arabic and Hebrew.
        const QStringList westnamen = {"Öz%1",          "'t%1 Hooft",    "’t%1 Hooft", "‘t%1 Hooft", "´t%1 Hooft",
                                       "`t%1 Hooft", "'Ali%1 Hassan", "van%1 der Berg"};
        const QStringList allenamen = westnamen + QStringList{"堀紀%1", "𠮷田%1 太郎", "𠮷%1", "عبد%1 الله", "כהן%1 דוד"};
        const QStringList schadnamen = {"Öz%1", "堀紀%1"};
        // Page lines with numbers at their edge, none a pupil row.
        const QStringList seitenkopf = {QStringLiteral("17.12.2026").rightJustified(60), "2026/27",
                                        "(17.12.2026) Klassenliste", "v. 17.12.2026 Seite 1",
                                        "|123456|Gymnasium Hintertupfing|", "|Gymnasium Hintertupfing |"};
        const QStringList seitenfuss = {QStringLiteral("Seite 1").rightJustified(47),
                                        " 17.12.2026                   Seite 1", "S. 1 von 3"};
        QRandomGenerator zufall(82);
        for (int lauf = 0; lauf < 500; ++lauf) {
            QMap<QString, QString> soll; // each pupil's class
            QByteArray inhalt;
            qsizetype zweite = -1; // where the second list begins
            bool heil = true;
            // Where bytes are damaged, names only of letters that a zero
            // byte turns into a control character: in most scripts it turns
            // one letter into another, which no reader can see.
            const int schaeden = zufall.bounded(3);
            const int listen = 1 + zufall.bounded(2);
            for (int l = 0; l < listen; ++l) {
                // The code page first: names in Chinese only where it holds them.
                const int kodierung = zufall.bounded(6);
                QStringList zeilen;
                if (!bjs && zufall.bounded(3) == 0)
                    zeilen << seitenkopf[zufall.bounded(seitenkopf.size())];
                for (int k = 0, klassen = 1 + zufall.bounded(3); k < klassen; ++k) {
                    // Classes of the upper school begin with a letter.
                    const QString klasse = zufall.bounded(4) == 0
                                               ? QStringLiteral("Q1%1%2").arg(1 + zufall.bounded(2)).arg(3 * l + k)
                                               : QStringLiteral("%1%2%3")
                                                     .arg(5 + zufall.bounded(5))
                                                     .arg(QChar(u'a' + zufall.bounded(4)))
                                                     .arg(3 * l + k);
                    // A class with neither leader nor pupils.
                    if (!bjs && zufall.bounded(8) == 0) {
                        zeilen << "Klasse: " + klasse;
                        continue;
                    }
                    // A course often has no leader line: its rows follow its class line.
                    if (!bjs && zufall.bounded(6) == 0) {
                        zeilen << "Klasse: " + klasse;
                    } else if (!bjs) {
                        zeilen << beispielkopf.first(1) << "Klasse: " + klasse << "Klassenleitung:    Herr X";
                        // Headings of the own class.
                        const QStringList ueberschriften = {"Schüler der Klasse: %1", "Klasse %1   Stand: 17.12.2026",
                                                            "Klasse — %1", "Klasse (%1)", "Klasse „%1“"};
                        if (zufall.bounded(3) == 0)
                            zeilen << ueberschriften[zufall.bounded(ueberschriften.size())].arg(klasse);
                        zeilen << beispielkopf.mid(3);
                    }
                    for (int p = 1, schueler = 1 + zufall.bounded(3); p <= schueler; ++p) {
                        // Numbered in their first word, by which the test finds them.
                        const QStringList &namen = kodierung > 0 ? (schaeden > 0 ? schadnamen : allenamen)
                                                                 : (schaeden > 0 ? schadnamen.first(1) : westnamen);
                        const QString name = namen[zufall.bounded(namen.size())].arg(soll.size() + 1);
                        soll[name.section(u' ', 0, 0)] = klasse;
                        zeilen << (bjs ? QStringLiteral(R"(%1,"%2","Jörg","M","","","","%3")").arg(p).arg(name, klasse)
                                       : zeile(p, name + QStringLiteral(" Jörg")));
                    }
                    if (!bjs)
                        zeilen << seitenfuss[zufall.bounded(seitenfuss.size())];
                }
                const bool ende = zufall.bounded(3) != 0;
                // Only the last list may lack its final line end; where it
                // is one line, behind another list, its bytes cannot show
                // where it begins, and the warning names it.
                heil = heil && (ende || (l + 1 == listen && (l == 0 || zeilen.size() > 1)));
                if (l == 1)
                    zweite = inhalt.size();
                const QString text = zeilen.join(zufall.bounded(2) ? "\r\n" : "\n") + (ende ? "\r\n" : "");
                switch (kodierung) {
                case 0: inhalt += cp1252Kodieren(text); break;
                case 1: inhalt += text.toUtf8(); break;
                case 2: inhalt += mitbom(text, "UTF-16LE"); break;
                case 3: inhalt += mitbom(text, "UTF-16BE"); break;
                case 4: inhalt += mitbom(text, "UTF-32LE"); break;
                default: inhalt += mitbom(text, "UTF-32BE");
                }
            }
            for (int n = 0; n < schaeden; ++n) {
                heil = false;
                const qsizetype p =
                    std::clamp<qsizetype>(zweite >= 0 && zufall.bounded(2) ? zweite + zufall.bounded(-12, 24)
                                                                          : zufall.bounded(inhalt.size()),
                                          0, inhalt.size() - 1);
                switch (zufall.bounded(3)) {
                case 0: inhalt.insert(p, '\0'); break;
                case 1: inhalt[p] = '\0'; break;
                default: {
                    // A run of zeros, as where a block of the file was lost.
                    const qsizetype laenge = std::min<qsizetype>(2 + zufall.bounded(40), inhalt.size() - p);
                    inhalt.replace(p, laenge, QByteArray(laenge, '\0'));
                }
                }
            }
            const auto [klassen, zweifel] = eingelesen(inhalt, format);
            // Where each pupil stands, by the first word of its name.
            QMap<QString, QString> ist;
            for (const QString &k : klassen)
                for (const QString &s : k.section(u'|', 2).split(u';', Qt::SkipEmptyParts))
                    ist[s.section(u' ', 0, 0)] = k.section(u'|', 0, 0);
            const bool abweichend = std::any_of(soll.keyValueBegin(), soll.keyValueEnd(), [&ist](const auto &s) {
                return ist.value(s.first) != s.second;
            });
            if ((abweichend && zweifel.leer()) || (heil && (abweichend || !zweifel.leer())))
                QFAIL(qPrintable(QStringLiteral("Lauf %1: %2 / %3\n%4")
                                     .arg(lauf)
                                     .arg(klassen.join(u' '), zweifeltext(zweifel), inhalt.toHex(' '))));
        }
    }

    // One character of a pupil row put in, taken out or replaced anywhere,
    // a line break among them: the pupil is read (its name at most one
    // character off where the character stands in its name field, else
    // whole), or a line is named. Whole, the list reads without a word.
    void einZeichenBeschaedigt_data()
    {
        QTest::addColumn<int>("stelle"); // in the row, from 0
        for (int stelle = 0; stelle <= int(zeile(2, "Bach Ben").size()); ++stelle)
            QTest::addRow("Stelle %d", stelle) << stelle;
    }
    void einZeichenBeschaedigt()
    {
        QFETCH(int, stelle);
        const QStringList kopf = {"Klasse: 7a", "Klassenleitung:    Frau A", zeile(1, "Amsel Anna")};
        const QString bach = zeile(2, "Bach Ben");
        const QStringList fuss = {zeile(3, "Cordes Cora"), " 17. Dezember 2026   Seite 1"};
        // Whether a name is "Bach Ben" with at most one character put in,
        // taken out or replaced, blanks aside (a character put in behind the
        // name brings the blank before it).
        const auto fasteinsgleich = [](QString name) {
            name.remove(u' ');
            const QString soll = QStringLiteral("BachBen");
            qsizetype vorn = 0;
            while (vorn < name.size() && vorn < soll.size() && name[vorn] == soll[vorn])
                ++vorn;
            qsizetype hinten = 0;
            while (hinten < name.size() - vorn && hinten < soll.size() - vorn
                   && name[name.size() - 1 - hinten] == soll[soll.size() - 1 - hinten])
                ++hinten;
            return name.size() - vorn - hinten <= 1 && soll.size() - vorn - hinten <= 1;
        };
        const auto pruefen = [&](const QString &mitte, const QString &wie, bool imnamen) {
            const auto [klassen, zweifel] = eingelesen(crlfzeilen(kopf + QStringList{mitte} + fuss),
                                                       int(Listenformat::Berichtsliste));
            const QStringList schueler = klassen.value(0).section(u'|', 2).split(u';', Qt::SkipEmptyParts);
            const bool gelesen = klassen.size() == 1 && schueler.size() == 3 && schueler[0] == "Amsel Anna"
                                 && schueler[2] == "Cordes Cora"
                                 && (imnamen ? fasteinsgleich(schueler[1]) : schueler[1] == "Bach Ben");
            QVERIFY2(gelesen || !zweifel.leer(),
                     qPrintable(QStringLiteral("%1: \"%2\" gibt %3").arg(wie, mitte, klassen.join(u' '))));
        };
        pruefen(bach, QStringLiteral("heil"), false);
        QCOMPARE(eingelesen(crlfzeilen(kopf + QStringList{bach} + fuss), int(Listenformat::Berichtsliste)).second.leer(),
                 true);
        // The name field: from behind the bar before the name up to the closing bar.
        const bool feld = stelle > 4 && stelle < bach.size();
        if (stelle < bach.size())
            pruefen(QString(bach).remove(stelle, 1), QStringLiteral("ohne Zeichen"), feld);
        for (const QChar z : QStringLiteral("07.,/- |x:\"'\r\n")) {
            // A line break leaves the name whole.
            const bool umbruch = z == u'\r' || z == u'\n';
            pruefen(QString(bach).insert(stelle, z), QStringLiteral("eingefügt U+%1").arg(z.unicode(), 4, 16),
                    feld && !umbruch);
            if (stelle < bach.size())
                pruefen(QString(bach).replace(stelle, 1, z), QStringLiteral("ersetzt durch U+%1").arg(z.unicode(), 4, 16),
                        feld && !umbruch);
        }
    }

    // Damaged UTF-16: what cannot be read is a visible U+FFFD, the rest reads
    // as it should.
    void utf16beschaedigt_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("klassen");
        const QString liste = QString::fromUtf8(lesen(listenvorlage(QStringLiteral("bericht-utf8.asc"))));
        for (const bool be : {false, true}) {
            const QByteArray art = be ? "UTF-16BE " : "UTF-16LE ";
            QTest::newRow(art + "ungerade Bytezahl") << utf16mitbom(liste, be) + 'x' << berichtUtf8;
            QTest::newRow(art + "ungerade Bytezahl ohne Zeilenende") << utf16mitbom(liste.chopped(2), be) + 'x'
                                                                     << berichtUtf8;
            QTest::newRow(art + "Surrogat allein im Namen")
                << utf16mitbom(QString(liste).replace(u'ß', QChar(0xD800)), be)
                << QStringList{"5C|Frau Sü\uFFFD|Meyer-Lüdenscheid, Anna-Lena;Müller Jörg;Wei\uFFFD Hans-Peter"};
            QTest::newRow(art + "nur das BOM") << utf16mitbom(QString(), be) << QStringList{};
        }
    }
    void utf16beschaedigt()
    {
        QFETCH(QByteArray, inhalt);
        const QStringList zeilen = gelesen(inhalt);
        QTEST(abbild(berichtslisteauswerten(zeilen)), "klassen");
        for (const QString &z : std::as_const(zeilen))
            for (const QChar c : z)
                QVERIFY(!c.isSurrogate() && c != QChar(0));
    }

    // The warning names each line up to ten, and then how many more there are.
    void unklarezeilenmeldung_data()
    {
        QTest::addColumn<QList<qsizetype>>("zeilen");
        QTest::addColumn<QString>("welche");
        QTest::newRow("eine") << QList<qsizetype>{7} << "lässt sich Zeile 7";
        QTest::newRow("zwei") << QList<qsizetype>{7, 12} << "lassen sich die Zeilen 7 und 12";
        QTest::newRow("zehn") << QList<qsizetype>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                              << "lassen sich die Zeilen 1, 2, 3, 4, 5, 6, 7, 8, 9 und 10";
        QTest::newRow("elf") << QList<qsizetype>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}
                             << "lassen sich die Zeilen 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 (und eine weitere)";
    }
    void unklarezeilenmeldung()
    {
        QFETCH(QList<qsizetype>, zeilen);
        QFETCH(QString, welche);
        const QString text = ::unklarezeilenmeldung(QStringLiteral("liste.asc"), {.unklar = zeilen});
        QVERIFY2(text.startsWith(QStringLiteral("In der Datei \"liste.asc\" %1 nicht sicher lesen:\r\n")
                                     .arg(welche)),
                 qPrintable(text));
    }

    // The parts of the warning, each alone or behind the others: lines that
    // cannot be read for sure (of them, those that may have been a class
    // line), other lines that may have been one, numbers of pupils that
    // begin anew without a class line, class lines without a name, lines
    // that do not fit the format, names with a control character, lines
    // with only part of a pupil.
    void unpassendezeilenmeldung_data()
    {
        QTest::addColumn<QList<qsizetype>>("unklar");
        QTest::addColumn<QList<qsizetype>>("klassenzeilen");
        QTest::addColumn<QList<qsizetype>>("unpassend");
        QTest::addColumn<QList<qsizetype>>("steuerzeichen");
        QTest::addColumn<QList<qsizetype>>("unvollstaendig");
        QTest::addColumn<QList<qsizetype>>("klassenaehnlich");
        QTest::addColumn<QList<qsizetype>>("ohneklassenname");
        QTest::addColumn<QList<qsizetype>>("neubeginn");
        QTest::addColumn<QString>("text");
        using Z = QList<qsizetype>;
        const QString unpassend = QStringLiteral(
            "Jede kann zwei Schüler enthalten, die aneinanderhängen\r\n"
            "(etwa bei zwei Listen, von denen die erste ohne Zeilenende aufhört).\r\n"
            "Prüfen Sie die Klassen und Namen daraus: Es können Schüler fehlen\r\n"
            "oder unter einer falschen Klasse stehen.");
        const QString unklar2 = QStringLiteral("In der Datei \"liste.asc\" lässt sich Zeile 2 nicht sicher lesen:\r\n"
                                               "Die Zeichen darin passen zu keiner Zeichenkodierung ganz\r\n"
                                               "(etwa bei zwei Listen, die innerhalb einer Zeile aneinanderhängen).\r\n"
                                               "Prüfen Sie die Namen daraus: Umlaute und ß können falsch sein,\r\n"
                                               "und es können Schüler fehlen.");
        QTest::newRow("nur unpassend")
            << Z{} << Z{} << Z{7, 12} << Z{} << Z{} << Z{} << Z{} << Z{}
            << "In der Datei \"liste.asc\" passen die Zeilen 7 und 12 nicht zum Format der Liste:\r\n" + unpassend;
        QTest::newRow("beide") << Z{2} << Z{} << Z{2, 9} << Z{} << Z{} << Z{} << Z{} << Z{}
                               << unklar2 + "\r\n\r\nAußerdem passen die Zeilen 2 und 9 nicht zum Format der Liste:\r\n"
                                      + unpassend;
        QTest::newRow("eine Klassenzeile übergangen")
            << Z{2} << Z{2} << Z{} << Z{} << Z{} << Z{} << Z{} << Z{}
            << unklar2 + "\r\nZeile 2 davon ist weder Klasse noch Schüler. War sie eine Klassenzeile,\r\n"
                         "können die Schüler danach unter der Klasse davor stehen oder fehlen.";
        QTest::newRow("zwei Klassenzeilen übergangen")
            << Z{4, 9, 11} << Z{4, 9} << Z{} << Z{} << Z{} << Z{} << Z{} << Z{}
            << "In der Datei \"liste.asc\" lassen sich die Zeilen 4, 9 und 11 nicht sicher lesen:\r\n"
               "Die Zeichen darin passen zu keiner Zeichenkodierung ganz\r\n"
               "(etwa bei zwei Listen, die innerhalb einer Zeile aneinanderhängen).\r\n"
               "Prüfen Sie die Namen daraus: Umlaute und ß können falsch sein,\r\n"
               "und es können Schüler fehlen.\r\n"
               "Die Zeilen 4 und 9 davon sind weder Klasse noch Schüler. War eine davon eine Klassenzeile,\r\n"
               "können die Schüler danach unter der Klasse davor stehen oder fehlen.";
        QTest::newRow("nur ein Name mit Steuerzeichen")
            << Z{} << Z{} << Z{} << Z{7} << Z{} << Z{} << Z{} << Z{}
            << "In der Datei \"liste.asc\" enthält Zeile 7 einen Namen mit einem Steuerzeichen\r\n"
               "(etwa einem Nullbyte), das in keiner Schülerliste vorkommt.\r\n"
               "Prüfen Sie den Namen: Die Datei kann beschädigt sein.";
        QTest::newRow("nur ein halber Schüler")
            << Z{} << Z{} << Z{} << Z{} << Z{6} << Z{} << Z{} << Z{}
            << "In der Datei \"liste.asc\" enthält Zeile 6 nur einen Teil eines Schülers (Name oder Klasse fehlt):\r\n"
               "Dieser Schüler fehlt in der Auswahl. Prüfen Sie die Datei.";
        QTest::newRow("alle") << Z{2} << Z{} << Z{9} << Z{3, 5} << Z{6, 8} << Z{} << Z{} << Z{}
                              << unklar2
                                     + "\r\n\r\nAußerdem passt Zeile 9 nicht zum Format der Liste:\r\n"
                                       "Sie kann zwei Schüler enthalten, die aneinanderhängen\r\n"
                                       "(etwa bei zwei Listen, von denen die erste ohne Zeilenende aufhört).\r\n"
                                       "Prüfen Sie die Klassen und Namen daraus: Es können Schüler fehlen\r\n"
                                       "oder unter einer falschen Klasse stehen.\r\n\r\n"
                                       "Außerdem enthalten die Zeilen 3 und 5 Namen mit einem Steuerzeichen\r\n"
                                       "(etwa einem Nullbyte), das in keiner Schülerliste vorkommt.\r\n"
                                       "Prüfen Sie die Namen: Die Datei kann beschädigt sein.\r\n\r\n"
                                       "Außerdem enthalten die Zeilen 6 und 8 nur Teile von Schülern (Name oder Klasse fehlt):\r\n"
                                       "Diese Schüler fehlen in der Auswahl. Prüfen Sie die Datei.";
        QTest::newRow("eine Zeile weder Klasse noch Schüler")
            << Z{} << Z{} << Z{} << Z{} << Z{} << Z{5} << Z{} << Z{}
            << "In der Datei \"liste.asc\" ist Zeile 5 weder Klasse noch Schüler. War sie eine Klassenzeile,\r\n"
               "können die Schüler danach unter der Klasse davor stehen oder fehlen.";
        QTest::newRow("unklar und zwei Zeilen weder Klasse noch Schüler")
            << Z{2} << Z{2} << Z{} << Z{} << Z{} << Z{5, 9} << Z{} << Z{}
            << unklar2
                   + "\r\nZeile 2 davon ist weder Klasse noch Schüler. War sie eine Klassenzeile,\r\n"
                     "können die Schüler danach unter der Klasse davor stehen oder fehlen.\r\n\r\n"
                     "Außerdem sind die Zeilen 5 und 9 weder Klasse noch Schüler. War eine davon eine Klassenzeile,\r\n"
                     "können die Schüler danach unter der Klasse davor stehen oder fehlen.";
        QTest::newRow("Nummern in einer Zeile von vorn")
            << Z{} << Z{} << Z{} << Z{} << Z{} << Z{} << Z{} << Z{11}
            << "In der Datei \"liste.asc\" beginnen die Nummern der Schüler in Zeile 11 wieder von vorn,\r\n"
               "ohne dass eine Klassenzeile davor steht: Die Schüler ab dort können\r\n"
               "unter der Klasse davor stehen. Prüfen Sie ihre Klassen.";
        QTest::newRow("Nummern in zwei Zeilen von vorn, zwei Klassen ohne Namen")
            << Z{} << Z{} << Z{} << Z{} << Z{} << Z{} << Z{1, 20} << Z{11, 30}
            << "In der Datei \"liste.asc\" beginnen die Nummern der Schüler in den Zeilen 11 und 30 wieder von vorn,\r\n"
               "ohne dass eine Klassenzeile davor steht: Die Schüler ab dort können\r\n"
               "unter der Klasse davor stehen. Prüfen Sie ihre Klassen.\r\n\r\n"
               "Außerdem nennen die Zeilen 1 und 20 hinter \"Klasse:\" keinen Namen:\r\n"
               "Die Schüler danach stehen unter Klassen ohne Namen. Prüfen Sie die Datei.";
        // More than ten: how many more, in the case the sentence asks for.
        const Z zwoelf = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36};
        QTest::newRow("Nummern in zwölf Zeilen von vorn")
            << Z{} << Z{} << Z{} << Z{} << Z{} << Z{} << Z{} << zwoelf
            << "In der Datei \"liste.asc\" beginnen die Nummern der Schüler in den Zeilen 3, 6, 9, 12, 15, 18, 21, 24, "
               "27, 30 (und 2 weiteren) wieder von vorn,\r\n"
               "ohne dass eine Klassenzeile davor steht: Die Schüler ab dort können\r\n"
               "unter der Klasse davor stehen. Prüfen Sie ihre Klassen.";
        QTest::newRow("elf Namen mit Steuerzeichen")
            << Z{} << Z{} << Z{} << zwoelf.first(11) << Z{} << Z{} << Z{} << Z{}
            << "In der Datei \"liste.asc\" enthalten die Zeilen 3, 6, 9, 12, 15, 18, 21, 24, 27, 30 (und eine weitere) "
               "Namen mit einem Steuerzeichen\r\n"
               "(etwa einem Nullbyte), das in keiner Schülerliste vorkommt.\r\n"
               "Prüfen Sie die Namen: Die Datei kann beschädigt sein.";
        QTest::newRow("eine Klasse ohne Namen")
            << Z{} << Z{} << Z{} << Z{} << Z{} << Z{} << Z{4} << Z{}
            << "In der Datei \"liste.asc\" nennt Zeile 4 hinter \"Klasse:\" keinen Namen:\r\n"
               "Die Schüler danach stehen unter einer Klasse ohne Namen. Prüfen Sie die Datei.";
    }
    // Lines shaped like a pupil row that give none, names that look damaged,
    // names without a bar before them, parts of rows that a line break may
    // have cut, and rows read whose bars are another sign: each with its own
    // reason.
    void zeilenformmeldung_data()
    {
        QTest::addColumn<QList<qsizetype>>("zeilenform");
        QTest::addColumn<QList<qsizetype>>("namenzweifel");
        QTest::addColumn<QList<qsizetype>>("ohnebalken");
        QTest::addColumn<QList<qsizetype>>("geteilt");
        QTest::addColumn<QList<qsizetype>>("andererbalken");
        QTest::addColumn<QString>("text");
        using Z = QList<qsizetype>;
        QTest::newRow("eine Zeile wie eine Schülerzeile")
            << Z{4} << Z{} << Z{} << Z{} << Z{}
            << "In der Datei \"liste.asc\" sieht Zeile 4 wie eine Schülerzeile aus, ergibt aber keinen Schüler:\r\n"
               "Ein Balken oder die Nummer steht nicht an ihrer Stelle,\r\n"
               "oder der Name enthält keinen Buchstaben. Dieser Schüler fehlt in der Auswahl.\r\n"
               "Prüfen Sie die Datei.";
        QTest::newRow("zwei Namen beschädigt")
            << Z{} << Z{4, 9} << Z{} << Z{} << Z{}
            << "In der Datei \"liste.asc\" fangen in den Zeilen 4 und 9 Namen nicht mit einem Buchstaben an:\r\n"
               "Sie können beschädigt sein. Prüfen Sie sie.";
        QTest::newRow("beides")
            << Z{4, 6} << Z{9} << Z{} << Z{} << Z{}
            << "In der Datei \"liste.asc\" sehen die Zeilen 4 und 6 wie Schülerzeilen aus, ergeben aber keine "
               "Schüler:\r\n"
               "Ein Balken oder die Nummer steht nicht an ihrer Stelle,\r\n"
               "oder der Name enthält keinen Buchstaben. Diese Schüler fehlen in der Auswahl.\r\n"
               "Prüfen Sie die Datei.\r\n\r\n"
               "Außerdem fängt in Zeile 9 ein Name nicht mit einem Buchstaben an:\r\n"
               "Er kann beschädigt sein. Prüfen Sie ihn.";
        QTest::newRow("kein Balken vor einem Namen")
            << Z{} << Z{} << Z{4} << Z{} << Z{}
            << "In der Datei \"liste.asc\" steht in Zeile 4 kein Balken vor dem Namen:\r\n"
               "Er kann an einer anderen Stelle beginnen. Prüfen Sie ihn.";
        QTest::newRow("eine Zeile geteilt")
            << Z{} << Z{} << Z{} << Z{5} << Z{}
            << "In der Datei \"liste.asc\" sieht Zeile 5 wie ein Teil einer Schülerzeile aus, die ein Zeilenumbruch "
               "geteilt haben kann:\r\n"
               "Der Name daraus kann unvollständig sein, oder der Schüler fehlt in der Auswahl.\r\n"
               "Prüfen Sie die Datei.";
        QTest::newRow("Balken und Teilungen, mehrere")
            << Z{} << Z{} << Z{4, 9} << Z{5, 6} << Z{}
            << "In der Datei \"liste.asc\" steht in den Zeilen 4 und 9 kein Balken vor den Namen:\r\n"
               "Sie können an einer anderen Stelle beginnen. Prüfen Sie sie.\r\n\r\n"
               "Außerdem sehen die Zeilen 5 und 6 wie Teile von Schülerzeilen aus, die ein Zeilenumbruch "
               "geteilt haben kann:\r\n"
               "Die Namen daraus können unvollständig sein, oder Schüler fehlen in der Auswahl.\r\n"
               "Prüfen Sie die Datei.";
        // One paragraph for rows whose bars are another sign, however many.
        QTest::newRow("andere Zeichen statt der Balken")
            << Z{} << Z{} << Z{} << Z{} << Z{7, 8, 9}
            << "In der Datei \"liste.asc\" stehen in den Zeilen 7, 8 und 9 an der Stelle der Balken andere Zeichen\r\n"
               "(etwa bei einer Liste, die aus einer PDF-Datei kopiert ist).\r\n"
               "Die Schüler sind daraus gelesen.\r\n"
               "Prüfen Sie, ob alle Schüler der Datei in der Auswahl stehen.";
        QTest::newRow("anderes Zeichen statt der Balken, hinter einer Teilung")
            << Z{} << Z{} << Z{} << Z{5} << Z{7}
            << "In der Datei \"liste.asc\" sieht Zeile 5 wie ein Teil einer Schülerzeile aus, die ein Zeilenumbruch "
               "geteilt haben kann:\r\n"
               "Der Name daraus kann unvollständig sein, oder der Schüler fehlt in der Auswahl.\r\n"
               "Prüfen Sie die Datei.\r\n\r\n"
               "Außerdem steht in Zeile 7 an der Stelle der Balken ein anderes Zeichen\r\n"
               "(etwa bei einer Liste, die aus einer PDF-Datei kopiert ist).\r\n"
               "Der Schüler ist daraus gelesen.\r\n"
               "Prüfen Sie, ob alle Schüler der Datei in der Auswahl stehen.";
    }
    void zeilenformmeldung()
    {
        QFETCH(QList<qsizetype>, zeilenform);
        QFETCH(QList<qsizetype>, namenzweifel);
        QFETCH(QList<qsizetype>, ohnebalken);
        QFETCH(QList<qsizetype>, geteilt);
        QFETCH(QList<qsizetype>, andererbalken);
        const Listenzweifel z{.zeilenform = zeilenform,
                              .namenzweifel = namenzweifel,
                              .ohnebalken = ohnebalken,
                              .geteilt = geteilt,
                              .andererbalken = andererbalken};
        QVERIFY(!z.leer());
        QTEST(::unklarezeilenmeldung(QStringLiteral("liste.asc"), z), "text");
    }

    void unpassendezeilenmeldung()
    {
        QFETCH(QList<qsizetype>, unklar);
        QFETCH(QList<qsizetype>, klassenzeilen);
        QFETCH(QList<qsizetype>, unpassend);
        QFETCH(QList<qsizetype>, steuerzeichen);
        QFETCH(QList<qsizetype>, unvollstaendig);
        QFETCH(QList<qsizetype>, klassenaehnlich);
        QFETCH(QList<qsizetype>, ohneklassenname);
        QFETCH(QList<qsizetype>, neubeginn);
        QTEST(::unklarezeilenmeldung(QStringLiteral("liste.asc"),
                                     {unklar, klassenzeilen, unpassend, steuerzeichen, unvollstaendig, klassenaehnlich,
                                      ohneklassenname, neubeginn}),
              "text");
    }

    void unlesbar()
    {
        QTemporaryDir ordner;
        QStringList zeilen{"alt"};
        QString fehler;
        QVERIFY(!schuelerlistelesen(ordner.filePath("fehlt.asc"), zeilen, &fehler));
        QVERIFY(zeilen.isEmpty());
        QVERIFY2(fehler.contains("kann nicht gelesen werden"), qPrintable(fehler));
        QVERIFY(!schuelerlistelesen(ordner.path(), zeilen, &fehler));
        QVERIFY2(fehler.contains("Ordner"), qPrintable(fehler));
    }

    void kurs_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<bool>("kurs");
        QTest::newRow("11a") << "11a" << false;
        QTest::newRow("Q11") << "Q11" << false;
        QTest::newRow("Q12") << "Q12" << true;
        QTest::newRow("K13") << "K13" << true;
        QTest::newRow("5a") << "5a" << false;
        QTest::newRow("führende Nullen") << "0012" << true;
        QTest::newRow("ohne Ziffern") << "Ethik" << false;
        QTest::newRow("riesige Ziffernfolge") << "5a99999999999999999999999" << true;
    }
    void kurs()
    {
        QFETCH(QString, klasse);
        QFETCH(bool, kurs);
        QCOMPARE(kursklasse(klasse), kurs);
    }

    void uebergabe_data()
    {
        // Chosen pupils as "class/leader/name".
        QTest::addColumn<QStringList>("auswahl");
        QTest::addColumn<bool>("vorsetzen");
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("klassleiter");
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("zwei Klassen, sortiert verbunden")
            << QStringList{"5b/Herr B/Müller Max", "5a/Frau A/Adam Eva", "5b/Herr B/Zorn Udo"} << false << "5a-5b"
            << "Frau A/Herr B" << false << QStringList{"Müller Max", "Adam Eva", "Zorn Udo"};
        QTest::newRow("Klassennamen vorne")
            << QStringList{"5b/Herr B/Müller Max", "5a/Frau A/Adam Eva"} << true << "5a-5b" << "Frau A/Herr B"
            << false << QStringList{"5b Müller Max", "5a Adam Eva"};
        QTest::newRow("Kurs Q11 und Q12") << QStringList{"Q12//Lang Lisa", "Q11//Kurz Karl"} << false << "Q11-Q12"
                                          << "" << true << QStringList{"Lang Lisa", "Kurz Karl"};
        QTest::newRow("11a allein keine Kursphase") << QStringList{"11a/X/A"} << false << "11a" << "X" << false
                                                    << QStringList{"A"};
        QTest::newRow("Klassleiter einmal, leerer übergangen")
            << QStringList{"5a//A", "5b/Meier/B", "5c/Meier/C"} << false << "5a-5b-5c" << "Meier" << false
            << QStringList{"A", "B", "C"};
        QTest::newRow("Groß und klein nebeneinander")
            << QStringList{"5a//A", "6a//B", "5A//C"} << false << "5A-5a-6a" << "" << false
            << QStringList{"A", "B", "C"};
        QTest::newRow("nur leere Klassennamen") << QStringList{"//A"} << false << "" << "" << false
                                                << QStringList{"A"};
    }
    void uebergabe()
    {
        QFETCH(QStringList, auswahl);
        QFETCH(bool, vorsetzen);
        QList<Gewaehlterschueler> schueler;
        for (const QString &s : std::as_const(auswahl))
            schueler.append({s.section(u'/', 0, 0), s.section(u'/', 1, 1), s.section(u'/', 2)});
        const Listenuebergabe u = listenuebergabe(schueler, vorsetzen);
        QTEST(u.bezeichnung, "bezeichnung");
        QTEST(u.klassleiter, "klassleiter");
        QTEST(u.kurs, "kurs");
        QTEST(u.namen, "namen");
    }
};

QTEST_GUILESS_MAIN(TstSchuelerlisten)
#include "tst_schuelerlisten.moc"
