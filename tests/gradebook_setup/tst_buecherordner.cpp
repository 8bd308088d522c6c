// The chooser's widget-free side: the books of a folder by subject, the
// files that belong to a book, and the copy, delete and send runs with their
// questions, answered from a script.
#include "core/meldung.h"
#include "core/zeileverwuerfeln.h"
#include "gradebook_setup/buecherlauf.h"
#include "gradebook_setup/buecherordner.h"
#include "tests/hilfen/handheldfake.h"
#include "tests/hilfen/testdateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString crlf = QStringLiteral("\r\n");

// A book file whose first line is its subject, stored as the program stores lines.
QByteArray buchinhalt(const QString &fach, const QByteArray &rest = "0D0A\r\n")
{
    // The subject goes through zeileverwuerfeln, as the program stores its lines, and is written
    // as Latin-1, followed by CR LF and then rest. Passing another buchinhalt as rest gives a
    // second stored line, which the correction-book tests use for the exam's title and date.
    return zeileverwuerfeln(fach, true).toLatin1() + "\r\n" + rest;
}

void zeitsetzen(const QString &pfad, const QDateTime &zeit)
{
    // setFileTime works only on an open file, hence the open. On failure, QVERIFY returns from
    // this helper alone, though the test is still marked failed.
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(zeit, QFileDevice::FileModificationTime));
}

// The tree as text: "Fach: buch, buch | Fach: buch".
QString alsText(const QList<Fachgruppe> &gruppen)
{
    // Groups and books keep the order buecherlisten gives them, so the expected text checks the
    // sorting as well.
    QStringList teile;
    for (const Fachgruppe &g : gruppen) {
        QStringList buecher;
        for (const Buchdatei &b : g.buecher)
            buecher << b.text;
        teile << g.fach + QStringLiteral(": ") + buecher.join(QStringLiteral(", "));
    }
    return teile.join(QStringLiteral(" | "));
}

Buchdatei buch(const QString &ordner, const QString &name)
{
    Buchdatei b;
    b.pfad = QDir(ordner).filePath(name);
    b.name = name;
    // The displayed text ends at the first dot, so "5.a-Englisch.dat" shows as "5".
    b.text = name.section(u'.', 0, 0);
    return b;
}

// A run's questions and reports, answered from a script.
struct Ablauf {
    // Answers are taken from the front, one per question.
    QList<qint32> antworten;
    // Every question text and its style are recorded in order for the checks.
    QStringList fragen;
    QList<qint32> stile;
    QStringList meldungen;
    // Counts calls of piepen.
    int piepser = 0;
    QStringList offen; // files an open window holds

    // The lambdas capture this, so the Laufumgebung only works while this Ablauf lives at its
    // address. Copying the Ablauf afterwards would leave them writing into the old one.
    Laufumgebung umgebung()
    {
        Laufumgebung u;
        u.fragen = [this](const QString &text, qint32 stil) {
            fragen << text;
            stile << stil;
            // Once the script runs out, every further question is answered antwort::Nein.
            return antworten.isEmpty() ? antwort::Nein : antworten.takeFirst();
        };
        // Reports are kept as "title:text", so checks can look for prefixes such as "Fehler:".
        // Hints get the title "Hinweis" the same way.
        u.melden = [this](const QString &text, const QString &titel) { meldungen << titel + u':' + text; };
        u.hinweisen = [this](const QString &text) { meldungen << QStringLiteral("Hinweis:") + text; };
        // Only the file name counts, not the folder, so naming "A-Mathe.dat" holds that book open
        // in any folder.
        u.geoeffnet = [this](const QString &pfad) { return offen.contains(QFileInfo(pfad).fileName()); };
        u.piepen = [this] { ++piepser; };
        return u;
    }
};

// The target's files get the earlier time and the source's the later one; the question texts
// checked below show both.
const QDateTime zielzeit(QDate(2024, 3, 1), QTime(8, 15, 30));
const QDateTime quellzeit(QDate(2024, 5, 2), QTime(9, 0, 0));

} // namespace

class TstBuecherordner : public QObject {
    Q_OBJECT

private slots:
    void gruppierung_data()
    {
        // Each entry is a file name followed, after '=', by the subject of its first line. Nothing
        // after '=' makes a zero-byte file, and a leading '#' makes a line not stored the
        // program's way. Subjects sort in German order with case kept apart, so "Englisch" and
        // "englisch" form two groups, and books sort by their text. Only .dat files count, and
        // files without a readable subject gather under one heading.
        QTest::addColumn<QStringList>("dateien"); // name=subject, or name= for a zero-byte file
        QTest::addColumn<QString>("baum");
        QTest::newRow("ein Fach, nach Text")
            << QStringList{"Klasse6b-Mathematik.dat=Mathematik", "Klasse5a-Mathematik.dat=Mathematik"}
            << "Mathematik: Klasse5a-Mathematik, Klasse6b-Mathematik";
        QTest::newRow("Groß und klein")
            << QStringList{"e1.dat=englisch", "d1.dat=Deutsch", "e2.dat=Englisch", "e3.dat=englisch"}
            << "Deutsch: d1 | Englisch: e2 | englisch: e1, e3";
        QTest::newRow("Umlaut in deutscher Ordnung")
            << QStringList{"z.dat=Zeichnen", "o.dat=Ökonomie", "p.dat=Physik"} << "Ökonomie: o | Physik: p | Zeichnen: z";
        QTest::newRow("Text bis zum ersten Punkt") << QStringList{"5.a-Englisch.dat=Englisch"} << "Englisch: 5";
        QTest::newRow("leere und unlesbare Dateien")
            << QStringList{"leer.dat=", "kaputt.dat=#kaputt", "m.dat=Musik"}
            << "(Datei ohne lesbares Fach): kaputt, leer | Musik: m";
        QTest::newRow("nur Notenbücher")
            << QStringList{"a-Mathe.dat=Mathe", "a-Mathe.k00=Mathe", "a-Mathe.ueb=Mathe", "b.txt=Mathe"}
            << "Mathe: a-Mathe";
    }
    void gruppierung()
    {
        QFETCH(QStringList, dateien);
        QFETCH(QString, baum);
        QTemporaryDir ordner;
        for (const QString &d : dateien) {
            const QString name = d.section(u'=', 0, 0);
            const QString fach = d.section(u'=', 1);
            QByteArray inhalt;
            if (fach.startsWith(u'#'))
                inhalt = "keine gespeicherte Zeile\r\n";
            else if (!fach.isEmpty())
                inhalt = buchinhalt(fach);
            // An empty inhalt makes the zero-byte file of an entry with nothing after '='.
            schreiben(ordner.filePath(name), inhalt);
        }
        // Preset to the wrong value, so the compare proves buecherlisten sets it.
        Ordnerzustand zustand = Ordnerzustand::Fehlt;
        QCOMPARE(alsText(buecherlisten(ordner.path(), &zustand)), baum);
        QCOMPARE(zustand, Ordnerzustand::Buecher);
    }

    void leererUndFehlenderOrdner()
    {
        QTemporaryDir ordner;
        // Each call must overwrite the state. An empty folder gives Leer and a missing one Fehlt,
        // both with no books.
        Ordnerzustand zustand = Ordnerzustand::Buecher;
        QVERIFY(buecherlisten(ordner.path(), &zustand).isEmpty());
        QCOMPARE(zustand, Ordnerzustand::Leer);
        QVERIFY(buecherlisten(ordner.filePath(QStringLiteral("gibtsnicht")), &zustand).isEmpty());
        QCOMPARE(zustand, Ordnerzustand::Fehlt);
    }

    void zugehoerigeDateienNachWortlaut_data()
    {
        // The stem is matched letter by letter, not as a pattern. "*" finds only the file really
        // named with a star, "?" finds nothing although x-Mathe files exist, and "5.a-Englisch"
        // does not find "5.k00". Only a small k followed by exactly two digits counts, so k100, k1
        // and K05 are left out. The names come in ascending order.
        QTest::addColumn<QString>("buch");
        QTest::addColumn<QStringList>("korrekturbuecher");
        QTest::newRow("Stern") << "*-Mathe.dat" << QStringList{"*-Mathe.k01"};
        QTest::newRow("Punkt im Namen") << "5.a-Englisch.dat" << QStringList{"5.a-Englisch.k00"};
        QTest::newRow("Fragezeichen") << "?-Mathe.dat" << QStringList{};
        QTest::newRow("gewöhnlich") << "x-Mathe.dat" << QStringList{"x-Mathe.k00", "x-Mathe.k17", "x-Mathe.k99"};
    }
    void zugehoerigeDateienNachWortlaut()
    {
        QFETCH(QString, buch);
        QFETCH(QStringList, korrekturbuecher);
        QTemporaryDir ordner;
        // Decoy files surround the real correction books: three digits, one digit, a capital K,
        // and a stem cut at the first dot.
        for (const char *n : {"*-Mathe.k01", "x-Mathe.k00", "x-Mathe.k17", "x-Mathe.k99", "x-Mathe.k100", "x-Mathe.k1",
                              "5.a-Englisch.k00", "5.k00", "x-Mathe.K05"})
            schreiben(ordner.filePath(QString::fromUtf8(n)), "x");
        QCOMPARE(korrekturbuchnamen(ordner.path(), buchstamm(buch)), korrekturbuecher);
        // The portal-mark file is the stem followed by ".ueb".
        QCOMPARE(portalmarkenname(buchstamm(buch)), buchstamm(buch) + QStringLiteral(".ueb"));
    }

    void fragetexte()
    {
        // The texts are checked to the character, with CR LF line breaks. The first book's time is
        // followed directly by ")", the second's by " )".
        QCOMPARE(notenbuchkopierfrage(QStringLiteral("7a-Mathe"), QStringLiteral("01.03.2024 08:15:30"),
                                      QStringLiteral("02.05.2024 09:00:00")),
                 QStringLiteral("Notenbuch 7a-Mathe ( geändert am 01.03.2024 08:15:30)\r\nmit\r\n"
                                "Notenbuch 7a-Mathe ( geändert am 02.05.2024 09:00:00 )\r\nüberschreiben ?"));
        QCOMPARE(korrekturbuchkopierfrage(QStringLiteral("7a-Mathe.k00"), QStringLiteral("A"), QStringLiteral("T (D)"),
                                          QStringLiteral("7a-Mathe.k02"), QStringLiteral("B"), QStringLiteral("U (E)")),
                 QStringLiteral("Korrekturbuch 7a-Mathe.k00 ( geändert am A)\r\nT (D)\r\nmit\r\n"
                                "Korrekturbuch 7a-Mathe.k02 ( geändert am B )\r\nU (E)\r\nüberschreiben ?"));
        QCOMPARE(gleichertitelfrage(Kopierweg::Ordner, QStringLiteral("7a-Mathe.k00"), QStringLiteral("A"),
                                    QStringLiteral("T (D)"), QStringLiteral("7a-Mathe.k03"), QStringLiteral("B"),
                                    QStringLiteral("T (D)"), QString()),
                 QStringLiteral("Im Zielordner gibt es unter einer anderen Nummer schon ein Korrekturbuch mit demselben "
                                "Titel und Datum:\r\nKorrekturbuch 7a-Mathe.k00 ( geändert am A)\r\nT (D)\r\nZu kopieren "
                                "ist:\r\nKorrekturbuch 7a-Mathe.k03 ( geändert am B )\r\nT (D)\r\n\r\nTitel und Datum allein "
                                "zeigen nicht, dass es dieselbe Arbeit ist:\r\nZwei Gruppen können eigene Korrekturbücher "
                                "mit demselben Titel und Datum haben.\r\n\r\nJa: 7a-Mathe.k00 mit 7a-Mathe.k03 "
                                "überschreiben\r\nNein: nicht kopieren, im Zielordner ist keine Nummer mehr frei\r\n"
                                "Abbrechen: das Kopieren beenden"));
        QCOMPARE(loeschfrage(QStringLiteral("7a-Mathe")),
                 QStringLiteral("Notenbuch und Korreturbücher für\r\n7a-Mathe\r\nwirklich löschen?"));
        QCOMPARE(sendefrage(QStringLiteral("7a-Mathe"), QStringLiteral("G"), QStringLiteral("D")),
                 QStringLiteral("Notenbuch 7a-Mathe\r\nNotenbuch auf PDA (geändert am G )\r\nmit\r\n"
                                "Notenbuch auf Desktop (geändert am D )\r\nüberschreiben ?"));
    }

    // Source: A with three correction books and portal marks, B; target: A
    // and two of its correction books, older and different, of the same exams.
    void kopieren_data()
    {
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<QStringList>("offen");
        QTest::addColumn<QStringList>("gefragt"); // the file of each question, in order
        QTest::addColumn<QStringList>("kopiert"); // target files equal to their source afterwards
        QTest::addColumn<int>("hinweise");
        // A full run asks three questions: the book and the two correction books the target
        // already has. k02 and B-Physik are missing there and are copied without a question.
        const QStringList dreifragen{"A-Mathe.dat", "A-Mathe.k00", "A-Mathe.k01"};
        const QStringList alles{"A-Mathe.dat", "A-Mathe.k00", "A-Mathe.k01", "A-Mathe.k02", "B-Physik.dat"};
        QTest::newRow("dreimal Ja") << QList<qint32>{6, 6, 6} << QStringList{} << dreifragen << alles << 0;
        // One answer for all stops further questions and copies everything.
        QTest::newRow("Ja für alle") << QList<qint32>{8} << QStringList{} << QStringList{"A-Mathe.dat"} << alles << 0;
        // Declining the book still leaves its correction books to be asked about.
        QTest::newRow("Nein zum Buch")
            << QList<qint32>{7, 6, 6} << QStringList{} << dreifragen
            << QStringList{"A-Mathe.k00", "A-Mathe.k01", "A-Mathe.k02", "B-Physik.dat"} << 0;
        // A question window closed without a choice leaves the book as Nein would. The correction
        // books are then declined and accepted in turn.
        QTest::newRow("Fenster geschlossen ist Nein")
            << QList<qint32>{0, 7, 6} << QStringList{} << dreifragen
            << QStringList{"A-Mathe.k01", "A-Mathe.k02", "B-Physik.dat"} << 0;
        // Cancelling at the first correction book ends the run. Only the book, accepted before, is
        // copied, and B-Physik is never reached.
        QTest::newRow("Abbrechen beim ersten Korrekturbuch")
            << QList<qint32>{6, 2} << QStringList{} << QStringList{"A-Mathe.dat", "A-Mathe.k00"}
            << QStringList{"A-Mathe.dat"} << 0;
        // An open target book is neither asked about nor overwritten and yields one report; its
        // correction books are still asked about.
        QTest::newRow("offenes Buch wird nicht überschrieben")
            << QList<qint32>{6, 6} << QStringList{"A-Mathe.dat"} << QStringList{"A-Mathe.k00", "A-Mathe.k01"}
            << QStringList{"A-Mathe.k00", "A-Mathe.k01", "A-Mathe.k02", "B-Physik.dat"} << 1;
    }
    void kopieren()
    {
        QFETCH(QList<qint32>, antworten);
        QFETCH(QStringList, offen);
        QFETCH(QStringList, gefragt);
        QFETCH(QStringList, kopiert);
        QFETCH(int, hinweise);
        QTemporaryDir von, nach;
        for (const char *n : {"A-Mathe.dat", "A-Mathe.k00", "A-Mathe.k01", "A-Mathe.k02", "A-Mathe.ueb", "B-Physik.dat"}) {
            const QString name = QString::fromUtf8(n);
            // k00 and k01 carry the same title and exam date as the target's k00 and k01, so they
            // pair as the same exam. Each source file ends with its own name, so a copied target
            // equals its source byte for byte, while an uncopied one does not.
            const bool pruefung = name.endsWith(QLatin1String(".k00")) || name.endsWith(QLatin1String(".k01"));
            schreiben(von.filePath(name), pruefung ? buchinhalt(QStringLiteral("Schulaufgabe"),
                                                                buchinhalt(QStringLiteral("12.03.2024"), name.toLatin1()))
                                                   : buchinhalt(QStringLiteral("neu"), name.toLatin1()));
            zeitsetzen(von.filePath(name), quellzeit);
        }
        for (const char *n : {"A-Mathe.dat", "A-Mathe.k00", "A-Mathe.k01"}) {
            const QString name = QString::fromUtf8(n);
            schreiben(nach.filePath(name), buchinhalt(QStringLiteral("Schulaufgabe"), buchinhalt(QStringLiteral("12.03.2024"))));
            zeitsetzen(nach.filePath(name), zielzeit);
        }
        // Snapshot of the target before the run, looked up by full path below.
        const QMap<QString, QByteArray> vorher = bestand(nach.path());

        Ablauf a;
        a.antworten = antworten;
        a.offen = offen;
        const Laufende ende = buecherkopieren({buch(von.path(), QStringLiteral("A-Mathe.dat")),
                                               buch(von.path(), QStringLiteral("B-Physik.dat"))},
                                              von.path(), nach.path(), a.umgebung());
        // Only a row whose script holds antwort::Abbrechen may end the run cancelled.
        QCOMPARE(ende, antworten.contains(antwort::Abbrechen) ? Laufende::Abgebrochen : Laufende::Fertig);

        QStringList fragen;
        for (const QString &f : std::as_const(a.fragen))
            fragen << f.section(u' ', 1, 1);
        QStringList erwartet;
        for (const QString &g : gefragt)
            erwartet << (g.endsWith(QLatin1String(".dat")) ? g.section(u'.', 0, 0) : g);
        QCOMPARE(fragen, erwartet);
        for (qint32 stil : std::as_const(a.stile))
            QCOMPARE(stil, meldung::JaNeinAbbrechenJaFuerAlle);
        // Only the open-book row reports anything.
        QCOMPARE(a.meldungen.size(), hinweise);

        for (const QString &name : QDir(von.path()).entryList(QDir::Files)) {
            const QString ziel = nach.filePath(name);
            // A target file equals its source exactly when the row lists it as copied; any other
            // file keeps its content from before the run.
            const bool gleich = lesen(ziel) == lesen(von.filePath(name));
            QVERIFY2(gleich == kopiert.contains(name), qPrintable(name));
            if (!gleich)
                QCOMPARE(lesen(ziel), vorher.value(ziel, QByteArray("<fehlt>")));
            else
                QCOMPARE(QFileInfo(ziel).lastModified(), quellzeit); // a copy keeps the book's date
        }
        // The portal-mark file stays behind in every row.
        QVERIFY(!QFileInfo::exists(nach.filePath(QStringLiteral("A-Mathe.ueb"))));
        // The book question names the target's time first and the source's second.
        if (!a.fragen.isEmpty() && a.fragen.first().startsWith(QLatin1String("Notenbuch")))
            QCOMPARE(a.fragen.first(), notenbuchkopierfrage(QStringLiteral("A-Mathe"), QStringLiteral("01.03.2024 08:15:30"),
                                                            QStringLiteral("02.05.2024 09:00:00")));
        // The k00 question shows each book's title with its exam date in brackets, read from the
        // file's first two stored lines, the target first.
        for (const QString &f : std::as_const(a.fragen))
            if (f.startsWith(QLatin1String("Korrekturbuch A-Mathe.k00")))
                QCOMPARE(f, korrekturbuchkopierfrage(QStringLiteral("A-Mathe.k00"), QStringLiteral("01.03.2024 08:15:30"),
                                                     QStringLiteral("Schulaufgabe (12.03.2024)"),
                                                     QStringLiteral("A-Mathe.k00"), QStringLiteral("02.05.2024 09:00:00"),
                                                     QStringLiteral("Schulaufgabe (12.03.2024)")));
    }

    // Correction books are paired by their exam (title and date), not by
    // their number alone. Files: "k00=Titel@Datum/Fassung"; the target's
    // files afterwards; the correction book of each question, "ziel<quelle".
    void andereArbeit_data()
    {
        QTest::addColumn<QStringList>("ziel");
        QTest::addColumn<QStringList>("quelle");
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<QStringList>("gefragt");
        QTest::addColumn<QString>("meldung");
        // The source k00 belongs to another exam than the target's k00. It is therefore copied
        // without a question to the free number k01, and a hint reports the move.
        QTest::newRow("andere Arbeit, Ja für alle")
            << QStringList{"k00=SA1@12.03.2024/alt"} << QStringList{"k00=Ex2@05.05.2024/neu"} << QList<qint32>{8}
            << QStringList{"k00=SA1@12.03.2024/alt", "k01=Ex2@05.05.2024/neu"} << QStringList{}
            << "Hinweis:Diese Korrekturbücher stehen im Zielordner unter einer anderen Nummer:\r\nA-Mathe.k00: Ex2 "
               "(05.05.2024), kopiert als A-Mathe.k01 (A-Mathe.k00 ist dort belegt)";
        // Same title but another date is another exam. k00 and k01 are taken, so it goes to k02;
        // the hint's text is checked only up to its prefix.
        QTest::newRow("anderes Datum, Nein zum Notenbuch")
            << QStringList{"k00=SA1@12.03.2024/alt", "k01=SA1@01.02.2024/alt"}
            << QStringList{"k00=SA1@19.03.2024/neu"} << QList<qint32>{7}
            << QStringList{"k00=SA1@12.03.2024/alt", "k01=SA1@01.02.2024/alt", "k02=SA1@19.03.2024/neu"}
            << QStringList{} << "Hinweis:";
        // Same title and date is the same exam, so the correction book is asked about under its
        // own number, after the book is declined.
        QTest::newRow("gleiche Arbeit, Ja")
            << QStringList{"k00=SA1@12.03.2024/alt"} << QStringList{"k00=SA1@12.03.2024/neu"} << QList<qint32>{7, 6}
            << QStringList{"k00=SA1@12.03.2024/neu"} << QStringList{"k00<k00"} << "";
        // Declining the correction book keeps the target's version.
        QTest::newRow("gleiche Arbeit, Nein")
            << QStringList{"k00=SA1@12.03.2024/alt"} << QStringList{"k00=SA1@12.03.2024/neu"} << QList<qint32>{7, 7}
            << QStringList{"k00=SA1@12.03.2024/alt"} << QStringList{"k00<k00"} << "";
        // Taken once more from a folder whose numbers differ: each is asked
        // about by itself, and the second never lands on the first's copy.
        QTest::newRow("gleiche Titel unter anderen Nummern")
            << QStringList{"k00=SA1@12.03.2024/alt", "k01=Ex2@05.05.2024/alt"}
            << QStringList{"k00=Ex2@05.05.2024/neu", "k01=SA1@12.03.2024/neu"} << QList<qint32>{7, 6, 6}
            << QStringList{"k00=SA1@12.03.2024/neu", "k01=Ex2@05.05.2024/neu"} << QStringList{"k01~k00>k02", "k00~k01>k02"}
            << "Hinweis:Diese Korrekturbücher stehen im Zielordner unter einer anderen Nummer:\r\nA-Mathe.k00: Ex2 "
               "(05.05.2024), kopiert über A-Mathe.k01 (gleicher Titel, gleiches Datum)\r\nA-Mathe.k01: SA1 "
               "(12.03.2024), kopiert über A-Mathe.k00 (gleicher Titel, gleiches Datum)";
        // The target holds all of k00 to k99 for another exam, so the source's k00 has nowhere to
        // go. An error is reported, nothing is copied, and no correction book is asked about.
        QTest::newRow("keine Nummer frei")
            << QStringList{"alle=SA1@12.03.2024/alt"} << QStringList{"k00=Ex2@05.05.2024/neu"} << QList<qint32>{8}
            << QStringList{"alle=SA1@12.03.2024/alt"} << QStringList{}
            << "Fehler:Das Korrekturbuch A-Mathe.k00 der Arbeit \"Ex2 (05.05.2024)\" gehört zu einer anderen "
               "Arbeit als das Korrekturbuch mit derselben Nummer im Zielordner, und dort ist keine Nummer mehr "
               "frei.\r\nEs wurde nicht kopiert.";
    }
    void andereArbeit()
    {
        QFETCH(QStringList, ziel);
        QFETCH(QStringList, quelle);
        QFETCH(QList<qint32>, antworten);
        QFETCH(QStringList, danach);
        QFETCH(QStringList, gefragt);
        QFETCH(QString, meldung);
        // "k00=Titel@Datum/Fassung" as file name and content; "alle" stands for k00 to k99.
        const auto dateien = [](const QStringList &liste) {
            QMap<QString, QByteArray> d;
            for (const QString &e : liste) {
                const QString nr = e.section(u'=', 0, 0);
                const QString wert = e.section(u'=', 1);
                // Title, exam date and version become three stored lines, so files of one exam
                // differ only in their last line.
                const QByteArray inhalt = buchinhalt(wert.section(u'@', 0, 0),
                                                     buchinhalt(wert.section(u'@', 1).section(u'/', 0, 0),
                                                                wert.section(u'/', 1).toLatin1()));
                // Every name k00 to k99 is tried, so "alle" fills all hundred while a single
                // number fills one.
                for (int n = 0; n <= 99; ++n) {
                    // Two digits with a leading zero, as in the program's names.
                    const QString k = QStringLiteral("k%1").arg(n, 2, 10, QLatin1Char('0'));
                    if (nr == k || nr == u"alle")
                        d.insert(QStringLiteral("A-Mathe.") + k, inhalt);
                }
            }
            return d;
        };
        QTemporaryDir von, nach;
        // The books differ too, so the result shows whether the book was copied.
        schreiben(von.filePath(QStringLiteral("A-Mathe.dat")), buchinhalt(QStringLiteral("Mathe"), "neu"));
        schreiben(nach.filePath(QStringLiteral("A-Mathe.dat")), buchinhalt(QStringLiteral("Mathe"), "alt"));
        const QMap<QString, QByteArray> quelldateien = dateien(quelle);
        for (auto it = quelldateien.cbegin(); it != quelldateien.cend(); ++it)
            schreiben(von.filePath(it.key()), it.value());
        const QMap<QString, QByteArray> zieldateien = dateien(ziel);
        for (auto it = zieldateien.cbegin(); it != zieldateien.cend(); ++it)
            schreiben(nach.filePath(it.key()), it.value());

        // Each correction book's question names both books with their exams:
        // "ziel<quelle" the same number's, "ziel~quelle>beide" one under another number.
        QStringList fragen;
        // Times and titles are read before the run, because copying changes the target's files. In
        // "k01~k00>k02" the first three letters name the target, letters 4 to 6 the source, and
        // the part after '>' the free number offered.
        for (const QString &g : std::as_const(gefragt)) {
            const bool aehnlich = g.contains(u'~');
            const QString zielname = QStringLiteral("A-Mathe.") + g.left(3);
            const QString quellname = QStringLiteral("A-Mathe.") + g.mid(4, 3);
            const QString zielzeit = aenderungszeit(nach.filePath(zielname));
            const QString zieltitel = korrekturbuchtitel(nach.filePath(zielname));
            const QString quellzeit = aenderungszeit(von.filePath(quellname));
            const QString quelltitel = korrekturbuchtitel(von.filePath(quellname));
            fragen << (aehnlich ? gleichertitelfrage(Kopierweg::Ordner, zielname, zielzeit, zieltitel, quellname, quellzeit,
                                                     quelltitel, QStringLiteral("A-Mathe.") + g.section(u'>', 1))
                                : korrekturbuchkopierfrage(zielname, zielzeit, zieltitel, quellname, quellzeit, quelltitel));
        }

        Ablauf a;
        a.antworten = antworten;
        QCOMPARE(buecherkopieren({buch(von.path(), QStringLiteral("A-Mathe.dat"))}, von.path(), nach.path(), a.umgebung()),
                 Laufende::Fertig);

        QMap<QString, QByteArray> soll = dateien(danach);
        // The book is the source's unless the first answer, to the book's question, was Nein.
        soll.insert(QStringLiteral("A-Mathe.dat"), lesen((antworten.first() == antwort::Nein ? nach : von)
                                                             .filePath(QStringLiteral("A-Mathe.dat"))));
        // Reads every file of the target afterwards, so extra copies show as well as missing ones.
        QMap<QString, QByteArray> ist;
        for (const QString &n : QDir(nach.path()).entryList(QDir::Files))
            ist.insert(n, lesen(nach.filePath(n)));
        QCOMPARE(ist, soll);
        // The first question is the grade book's.
        QCOMPARE(a.fragen.mid(1), fragen);
        // At most one report may come, and it must begin with the row's text, which is a prefix.
        if (meldung.isEmpty())
            QVERIFY(a.meldungen.isEmpty());
        else
            QVERIFY2(a.meldungen.size() == 1 && a.meldungen.first().startsWith(meldung), qPrintable(a.meldungen.join(u'|')));
    }

    // The data folder named another way (through a link) is still the data
    // folder: the questions come, nothing is copied, nothing fails.
    void kopierenInDenselbenOrdner()
    {
        QTemporaryDir basis;
        const QString daten = basis.filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkpath(daten));
        // Verweis is a symbolic link to Daten, and the run gets it as its target with a trailing
        // slash.
        QVERIFY(QFile::link(daten, basis.filePath(QStringLiteral("Verweis"))));
        schreiben(daten + QStringLiteral("/A-Mathe.dat"), buchinhalt(QStringLiteral("Mathe")));
        schreiben(daten + QStringLiteral("/A-Mathe.k00"), buchinhalt(QStringLiteral("SA")));
        const QMap<QString, QByteArray> vorher = bestand(daten);
        Ablauf a;
        // Ja to the book and to its correction book.
        a.antworten = {6, 6};
        buecherkopieren({buch(daten, QStringLiteral("A-Mathe.dat"))}, daten,
                        basis.filePath(QStringLiteral("Verweis/")), a.umgebung());
        // Both questions are still asked, yet no report comes and the folder's contents stay byte
        // for byte as before.
        QCOMPARE(a.fragen.size(), 2);
        QVERIFY(a.meldungen.isEmpty());
        QCOMPARE(bestand(daten), vorher);
    }

    void kopierfehlerWirdGemeldet()
    {
        QTemporaryDir von, nach;
        schreiben(von.filePath(QStringLiteral("A-Mathe.dat")), buchinhalt(QStringLiteral("Mathe")));
        // Two books; in the target, a directory takes the first one's name.
        schreiben(von.filePath(QStringLiteral("C-Chemie.dat")), buchinhalt(QStringLiteral("Chemie")));
        // A folder where the copy should go cannot be replaced by a file.
        QVERIFY(QDir(nach.path()).mkdir(QStringLiteral("A-Mathe.dat")));
        Ablauf a;
        a.antworten = {6};
        const Laufende ende =
            buecherkopieren({buch(von.path(), QStringLiteral("A-Mathe.dat")), buch(von.path(), QStringLiteral("C-Chemie.dat"))},
                            von.path(), nach.path(), a.umgebung());
        // The failed copy is reported once as an error and does not end the run: the next book is
        // still copied.
        QCOMPARE(ende, Laufende::Fertig);
        QCOMPARE(a.meldungen.size(), 1);
        QVERIFY(a.meldungen.first().startsWith(QLatin1String("Fehler:")));
        QCOMPARE(lesen(nach.filePath(QStringLiteral("C-Chemie.dat"))), lesen(von.filePath(QStringLiteral("C-Chemie.dat"))));
    }

    void loeschen_data()
    {
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<QStringList>("buecher");
        QTest::addColumn<QStringList>("bleiben");
        // "-Mathe" is the tail of "x-Mathe", so deleting one book must leave the other's files
        // alone.
        const QStringList nachbarn{"x-Mathe.dat", "x-Mathe.k00", "x-Mathe.ueb"};
        // Ja removes the book with all its correction books and its portal mark.
        QTest::newRow("Ja") << QList<qint32>{6} << QStringList{"-Mathe.dat"} << nachbarn;
        QTest::newRow("Nein") << QList<qint32>{7} << QStringList{"-Mathe.dat"}
                              << nachbarn + QStringList{"-Mathe.dat", "-Mathe.k00", "-Mathe.k03", "-Mathe.ueb"};
        // One answer for all deletes both books after a single question.
        QTest::newRow("Ja für alle") << QList<qint32>{8} << QStringList{"-Mathe.dat", "x-Mathe.dat"} << QStringList{};
        // Declining the first book and cancelling at the second deletes nothing.
        QTest::newRow("Abbrechen") << QList<qint32>{7, 2} << QStringList{"-Mathe.dat", "x-Mathe.dat"}
                                   << nachbarn + QStringList{"-Mathe.dat", "-Mathe.k00", "-Mathe.k03", "-Mathe.ueb"};
    }
    void loeschen()
    {
        QFETCH(QList<qint32>, antworten);
        QFETCH(QStringList, buecher);
        QFETCH(QStringList, bleiben);
        QTemporaryDir ordner;
        for (const char *n : {"-Mathe.dat", "-Mathe.k00", "-Mathe.k03", "-Mathe.ueb", "x-Mathe.dat", "x-Mathe.k00",
                              "x-Mathe.ueb"})
            schreiben(ordner.filePath(QString::fromUtf8(n)), "x");
        QList<Buchdatei> liste;
        for (const QString &b : buecher)
            liste << buch(ordner.path(), b);
        Ablauf a;
        a.antworten = antworten;
        buecherloeschen(liste, ordner.path(), a.umgebung());
        // Both lists are sorted, so only which files remain counts.
        QStringList da = QDir(ordner.path()).entryList(QDir::Files);
        da.sort();
        QStringList soll = bleiben;
        soll.sort();
        QCOMPARE(da, soll);
        // One question per answer, except that Ja für alle ends the asking.
        QCOMPARE(a.fragen.size(), antworten.contains(antwort::JaFuerAlle) ? 1 : antworten.size());
        QCOMPARE(a.fragen.first(), loeschfrage(buch(ordner.path(), buecher.first()).text));
        // The delete question offers the button set that includes Nein.
        QCOMPARE(a.stile.first(), meldung::JaNeinAbbrechenJaFuerAlleMitNein);
        // Each listed book beeps once, also in the cancelled row, which holds two books.
        QCOMPARE(a.piepser, antworten.contains(antwort::Abbrechen) ? 2 : int(buecher.size()));
        // Deleting reports nothing in any row.
        QVERIFY(a.meldungen.isEmpty());
    }

    void geraetebuchordner_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("ordner");
        // The data path is appended with a backslash between, unless the program folder already
        // ends in one; an empty folder leaves the path relative.
        QTest::newRow("ohne Trenner") << "\\Programme" << "\\Programme\\Kestro\\Daten\\";
        QTest::newRow("mit Trenner") << "\\Program Files\\" << "\\Program Files\\Kestro\\Daten\\";
        QTest::newRow("leer") << "" << "Kestro\\Daten\\";
    }
    void geraetebuchordner()
    {
        QFETCH(QString, programm);
        QFETCH(QString, ordner);
        QCOMPARE(::geraetebuchordner(programm), ordner);
    }

    void senden_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QList<qint32>>("antworten");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("geraet"); // the device file afterwards: "neu", "alt", "leer" or "fehlt"
        // Each case's word sets up the files and the fake device in senden; with no copy on the
        // device, no question comes.
        QTest::newRow("neues Buch") << "neu" << QList<qint32>{} << 0 << "" << "neu";
        QTest::newRow("großes Buch") << "gross" << QList<qint32>{} << 0 << "" << "neu";
        // A zero-byte book arrives as an empty file.
        QTest::newRow("leeres Buch") << "leer" << QList<qint32>{} << 0 << "" << "leer";
        QTest::newRow("vorhanden, Ja") << "vorhanden" << QList<qint32>{6} << 1 << "" << "neu";
        QTest::newRow("vorhanden, Nein") << "vorhanden" << QList<qint32>{7} << 1 << "" << "alt";
        // The book is missing in the data folder, so after Ja the reading fails, an error is
        // reported and the device keeps its copy.
        QTest::newRow("unlesbar") << "unlesbar" << QList<qint32>{6} << 1 << "Fehler:Die Datei" << "alt";
        // The device copy is replaced, never deleted first: a device that
        // refuses deleting takes the book all the same, and one that fails
        // while writing (full, pulled) keeps its old copy.
        QTest::newRow("Gerät löscht nicht") << "loeschen" << QList<qint32>{6} << 1 << "" << "neu";
        // Creating or writing the file fails with no older copy there: an error comes and no file
        // is left.
        QTest::newRow("Erstellen scheitert") << "erstellen" << QList<qint32>{} << 0
                                             << "Fehler:Fehler beim Dateierstellen" << "fehlt";
        QTest::newRow("Schreiben scheitert") << "schreiben" << QList<qint32>{} << 0
                                             << "Fehler:Fehler beim Dateierstellen" << "fehlt";
        // With an older copy there, a failed write leaves that copy untouched.
        QTest::newRow("Schreiben über alte Fassung scheitert")
            << "schreibenvorhanden" << QList<qint32>{6} << 1 << "Fehler:Fehler beim Dateiüberschreiben" << "alt";
        // A full device is no refused folder: the message names the folder and the book.
        QTest::newRow("Gerät voll") << "voll" << QList<qint32>{6} << 1
                                    << "Fehler:Der Speicher des PDA ist voll:\r\nIm Ordner \"\\Programme\\Kestro\\Daten\\\" "
                                       "für die Notenbücher ist kein Platz mehr (Fehler 112).\r\nDiese Notenbücher wurden "
                                       "nicht übertragen:\r\n7a-Mathe\r\n"
                                    << "alt";
    }
    void senden()
    {
        QFETCH(QString, fall);
        QFETCH(QList<qint32>, antworten);
        QFETCH(int, fragen);
        QFETCH(QString, meldung);
        QFETCH(QString, geraet);
        QTemporaryDir daten, pda;
        // The fake device works on this folder. The run names the book folder in device form, with
        // backslashes, and the checks expect the book in the matching folder below it.
        const QString buchordner = pda.filePath(QStringLiteral("Programme/Kestro/Daten"));
        QVERIFY(QDir().mkpath(buchordner));
        const QString name = QStringLiteral("7a-Mathe.dat");
        QByteArray inhalt = buchinhalt(QStringLiteral("Mathe"));
        // Large books, thousands of stored lines, reach far past the one-kilobyte limit the full
        // case sets below.
        if (fall == QLatin1String("gross") || fall == QLatin1String("voll"))
            for (int i = 0; i < 3000; ++i)
                inhalt += zeileverwuerfeln(QStringLiteral("Zeile %1 mit Noten").arg(i), true).toLatin1() + "\r\n";
        if (fall == QLatin1String("leer"))
            inhalt.clear();
        // The unreadable case has no book file at all.
        if (fall != QLatin1String("unlesbar"))
            schreiben(daten.filePath(name), inhalt);
        const QByteArray alt = "alte Fassung auf dem Gerät";
        // The cases with an older copy on the device; its time is the one the question names for
        // the device.
        const bool vorhanden = fall == QLatin1String("vorhanden") || fall == QLatin1String("unlesbar")
                               || fall == QLatin1String("loeschen") || fall == QLatin1String("schreibenvorhanden")
                               || fall == QLatin1String("voll");
        if (vorhanden) {
            schreiben(buchordner + u'/' + name, alt);
            zeitsetzen(buchordner + u'/' + name, zielzeit);
        }

        Handheldfake fake(pda.path());
        fake.loeschenscheitert = fall == QLatin1String("loeschen");
        fake.erstellenscheitert = fall == QLatin1String("erstellen");
        // The fake's switches make deleting, creating or writing on the device fail.
        fake.schreibenscheitert = fall == QLatin1String("schreiben") || fall == QLatin1String("schreibenvorhanden");
        QVERIFY(fake.verbinden());
        Ablauf a;
        a.antworten = antworten;
        int gewartet = 0;
        Laufumgebung u = a.umgebung();
        u.nachrichtenverarbeiten = [&gewartet] { ++gewartet; };
        // A full device: the system refuses writing past the first kilobyte.
        rlimit grenze{};
        // The soft file-size limit is lowered only for the full case. SIGXFSZ is ignored, so
        // crossing the limit makes the write fail instead of ending the test process.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &grenze), 0);
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit voll = grenze;
        voll.rlim_cur = 1024;
        if (fall == QLatin1String("voll"))
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &voll), 0);
        const Laufende ende = buechersenden({buch(daten.path(), name)}, fake, QStringLiteral("\\Programme\\Kestro\\Daten\\"), u);
        // Limit and signal are restored right after the run and before any check. A failing
        // QCOMPARE returns at once and would otherwise leave them in place for the tests that
        // follow.
        setrlimit(RLIMIT_FSIZE, &grenze);
        std::signal(SIGXFSZ, signal);
        // Every case ends Fertig, failures included.
        QCOMPARE(ende, Laufende::Fertig);
        // Disconnects before the checks; fake.offen must then be 0, so no handle opened through
        // the fake may stay open.
        fake.trennen();

        QCOMPARE(a.fragen.size(), fragen);
        if (fragen) {
            // The device's copy, with the older time, is named first.
            QVERIFY2(a.fragen.first().startsWith(QStringLiteral("Notenbuch 7a-Mathe\r\nNotenbuch auf PDA (geändert am "
                                                                "01.03.2024 08:15:30 )\r\nmit\r\n")),
                     qPrintable(a.fragen.first()));
            QCOMPARE(a.stile.first(), meldung::JaNeinAbbrechenJaFuerAlle);
        }
        // At most one report, matched by its prefix.
        QCOMPARE(a.meldungen.size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty())
            QVERIFY2(a.meldungen.first().startsWith(meldung), qPrintable(a.meldungen.first()));
        const QString ziel = buchordner + u'/' + name;
        if (geraet == QLatin1String("neu"))
            QCOMPARE(lesen(ziel), inhalt);
        else if (geraet == QLatin1String("alt"))
            QCOMPARE(lesen(ziel), alt);
        else if (geraet == QLatin1String("leer"))
            QCOMPARE(lesen(ziel), QByteArray());
        else
            QVERIFY(!QFileInfo::exists(ziel));
        // Nothing beside it is left on the device.
        QCOMPARE(QDir(buchordner).entryList(QDir::Files | QDir::Hidden),
                 geraet == QLatin1String("fehlt") ? QStringList{} : QStringList{name});
        QCOMPARE(fake.offen, 0);
    }

    // A book sent keeps its permissions as a copy does: one only its owner may
    // read stays so on the device, also over an older copy there.
    void sendenRechte_data()
    {
        QTest::addColumn<int>("geraet"); // the device copy's permissions; -1 none
        QTest::newRow("neu") << -1;
        QTest::newRow("über ältere Fassung") << 0644;
    }
    void sendenRechte()
    {
        QFETCH(int, geraet);
        const Umask maske(022);
        QTemporaryDir daten, pda;
        const QString buchordner = pda.filePath(QStringLiteral("Kestro/Daten"));
        QVERIFY(QDir().mkpath(buchordner));
        const QString name = QStringLiteral("7a-Mathe.dat");
        schreiben(daten.filePath(name), buchinhalt(QStringLiteral("Mathe")));
        // Only the owner may read or write the book. The expected 600 differs from the 0644 of the
        // older device copy in the second row, so the book's own permissions must carry over, also
        // onto an existing file.
        rechtesetzen(daten.filePath(name), 0600);
        if (geraet >= 0) {
            schreiben(buchordner + u'/' + name, "alt");
            rechtesetzen(buchordner + u'/' + name, geraet);
        }
        Handheldfake fake(pda.path());
        QVERIFY(fake.verbinden());
        Ablauf a;
        a.antworten = {6};
        QCOMPARE(buechersenden({buch(daten.path(), name)}, fake, QStringLiteral("Kestro\\Daten\\"), a.umgebung()),
                 Laufende::Fertig);
        QCOMPARE(lesen(buchordner + u'/' + name), buchinhalt(QStringLiteral("Mathe")));
        // The permission bits are printed in octal.
        QCOMPARE(QString::number(rechtevon(buchordner + u'/' + name), 8), QStringLiteral("600"));
    }

    void sendenAbbrechenUndJaFuerAlle()
    {
        QTemporaryDir daten, pda;
        const QString buchordner = pda.filePath(QStringLiteral("Kestro/Daten"));
        QVERIFY(QDir().mkpath(buchordner));
        QList<Buchdatei> buecher;
        // Three books, each with an older device copy, so each would be asked about.
        for (const char *n : {"a.dat", "b.dat", "c.dat"}) {
            const QString name = QString::fromUtf8(n);
            schreiben(daten.filePath(name), buchinhalt(name));
            schreiben(buchordner + u'/' + name, "alt");
            buecher << buch(daten.path(), name);
        }
        Handheldfake fake(pda.path());
        QVERIFY(fake.verbinden());
        Ablauf a;
        // A single Ja für alle answers for all three, and every device copy becomes its book.
        a.antworten = {8};
        QCOMPARE(buechersenden(buecher, fake, QStringLiteral("Kestro\\Daten\\"), a.umgebung()), Laufende::Fertig);
        QCOMPARE(a.fragen.size(), 1);
        for (const Buchdatei &b : std::as_const(buecher))
            QCOMPARE(lesen(buchordner + u'/' + b.name), lesen(b.pfad));

        for (const Buchdatei &b : std::as_const(buecher))
            schreiben(buchordner + u'/' + b.name, "alt");
        // A fresh script in the same object; umgebung() is called again below, so the new lambdas
        // use it.
        a = Ablauf{};
        // Ja for a, then cancel at b: a arrives, b and c keep their older copies, and the run ends
        // cancelled.
        a.antworten = {6, 2};
        QCOMPARE(buechersenden(buecher, fake, QStringLiteral("Kestro\\Daten\\"), a.umgebung()), Laufende::Abgebrochen);
        QCOMPARE(lesen(buchordner + QStringLiteral("/a.dat")), lesen(buecher[0].pfad));
        QCOMPARE(lesen(buchordner + QStringLiteral("/b.dat")), QByteArray("alt"));
        QCOMPARE(lesen(buchordner + QStringLiteral("/c.dat")), QByteArray("alt"));
    }
};

// Creates only a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TstBuecherordner)
#include "tst_buecherordner.moc"
