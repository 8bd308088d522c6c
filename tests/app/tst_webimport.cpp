// The web import: the accepted names, the copy into the data folder, the
// overwrite question with both dates, the dialog and its cancel, and the
// menu items the core's services enable.
#include "app/anmelden.h"
#include "app/hauptframe.h"
#include "app/webimport.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/meldung.h"
#include "platform/formliste.h"
#include "widgets/fensterliste.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testdateien.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A file with the date it was last changed.
void schreiben(const QString &pfad, const QByteArray &inhalt, const QDateTime &stand)
{
    // Opening with Truncate lets a test overwrite a file it wrote earlier without leaving old
    // bytes at the end.
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.flush();
    // An invalid stand keeps the time the file system gave the write. Flushing first matters:
    // bytes still buffered and written at close could change the time again.
    if (stand.isValid())
        QVERIFY(f.setFileTime(stand, QFileDevice::FileModificationTime));
}

// A book's bytes as downloaded: scrambled lines, CR LF, high bytes.
const QByteArray buch("3F41\r\n\x80\x81\xfe\xff\r\n414243\r\n");

} // namespace

// Each test gets a fresh data folder and a fresh download folder, fills them with books, runs the
// import and compares every message shown and every byte of the data folder.
class TstWebimport : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> daten;
    // The folder the imported files come from, as a browser would leave them. It is recreated by
    // init alongside daten.
    std::unique_ptr<QTemporaryDir> download;

    QString quelle(const QString &name) const { return download->filePath(name); }
    QString ziel(const QString &name) const { return daten->filePath(name); }
    // Lists hidden files too, so a leftover temporary or backup file beside the book would make
    // the file-list comparisons fail.
    QStringList imDatenordner() const { return QDir(daten->path()).entryList(QDir::Files | QDir::Hidden); }

    // A correction book of the exam "k00=Titel@Datum" with schueler pupils, last changed at stand.
    static void pruefunglegen(const QString &angabe, const QString &pfad, int schueler, const QDateTime &stand)
    {
        // Only the part after the first '=' names the exam. The number before it is ignored here,
        // since callers build the file name from it themselves.
        Korrekturbuchdaten kb = korrekturbuchbauen(0, 2, schueler);
        kb.arbeit = angabe.section(u'=', 1).section(u'@', 0, 0);
        // The text after '@' is parsed as dd.MM.yyyy at midnight. For the example above, datum is
        // 12.03.2024 00:00.
        kb.datum = QDateTime(QDate::fromString(angabe.section(u'@', 1), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
        // The save must return 0, and only then does the test go on.
        QCOMPARE(korrekturbuchspeichern(kb, false, pfad), 0);
        QFile f(pfad);
        // The time is set after the save, because the save stamps the file with the current time.
        // ReadWrite without Truncate keeps the saved bytes.
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(stand, QFileDevice::FileModificationTime));
    }
    static QStringList protokolltexte()
    {
        // Each message becomes "text|stil|titel", the form in which korrekturbuch_data writes its
        // expected boxes. An example is the question that ends in "|-36|Sicherheitsabfrage".
        QStringList liste;
        for (const Meldung &m : meldungstest::protokoll())
            liste << QStringLiteral("%1|%2|%3").arg(m.text).arg(m.stil).arg(m.titel);
        return liste;
    }

    // Runs aktion on the open-file dialog once it is open.
    void mitDialog(const std::function<void(QFileDialog *)> &aktion)
    {
        // The import opens a modal dialog and waits in its own event loop, so the test cannot act
        // after the call. A timer, which that loop still runs, reaches the dialog from inside.
        // Parenting it to this frees it with the test object.
        auto *t = new QTimer(this);
        t->setInterval(10);
        connect(t, &QTimer::timeout, this, [t, aktion] {
            // Polling every 10 ms covers the time until the dialog is created and shown. Ticks
            // before that do nothing.
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // The timer is removed before aktion runs, so aktion runs once even if the dialog
            // stays open for a while.
            t->deleteLater();
            aktion(dialog);
        });
        t->start();
    }

private slots:
    void init()
    {
        daten = std::make_unique<QTemporaryDir>();
        download = std::make_unique<QTemporaryDir>();
        // The trailing slash is part of the data folder setting as the code under test receives
        // it.
        einstellungen.Daten = daten->path() + u'/';
        // The list given to starten holds the answers for the message boxes, in the order they
        // appear. An empty list means the test expects no box.
        meldungstest::starten({});
    }
    // Stops the message capture after each test, so the next init starts an empty protocol.
    void cleanup() { meldungstest::beenden(); }

    void namen_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("name");
        // Only a bracket directly before the extension is dropped: "7a-Mathe[1].dat" becomes
        // "7a-Mathe.dat".
        QTest::newRow("Klammer vor der Endung") << "/home/l/Downloads/7a-Mathe[1].dat" << "7a-Mathe.dat";
        QTest::newRow("ohne Klammer") << "/home/l/Downloads/7a-Mathe.dat" << "7a-Mathe.dat";
        // A correction book keeps its extension, which is "k" followed by exactly two digits. The
        // rows with one digit, three digits and letters are rejected.
        QTest::newRow("Korrekturbuch") << "/home/l/Downloads/7a-Mathe[2].k03" << "7a-Mathe.k03";
        // The extension is matched regardless of case, and the name keeps its capitals.
        QTest::newRow("große Endung") << "/tmp/8B-DEUTSCH.DAT" << "8B-DEUTSCH.DAT";
        // Only the file name is looked at. A bracket in a folder of the path stays out of the
        // result.
        QTest::newRow("Klammer im Ordner bleibt") << "/tmp/[alt]/7a-Mathe.dat" << "7a-Mathe.dat";
        QTest::newRow("Bild") << "/tmp/bild[1].png" << "";
        QTest::newRow("eine Ziffer") << "/tmp/7a-Mathe.k1" << "";
        QTest::newRow("drei Ziffern") << "/tmp/7a-Mathe.k123" << "";
        QTest::newRow("Buchstaben statt Ziffern") << "/tmp/7a-Mathe.kab" << "";
        // Dropping "[1]" would leave an empty stem, so the name is rejected.
        QTest::newRow("nur Klammer und Endung") << "/tmp/[1].dat" << "";
        QTest::newRow("Endung nicht am Ende") << "/tmp/7a-Mathe.dat.sh" << "";
        QTest::newRow("leer") << "/tmp/" << "";
        QTest::newRow("Punkt") << "/tmp/." << "";
        QTest::newRow("zwei Punkte") << "/tmp/.." << "";
        // Dropping "[x]" would leave "..", which is rejected just like the plain "." and ".."
        // rows.
        QTest::newRow("Klammer macht Punkte") << "/tmp/.[x]." << "";
    }
    void namen()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, name);
        QString fehler;
        QCOMPARE(webimportname(quelle, &fehler), name);
        // An error text is set exactly when no name is returned, and it stays empty on success.
        QCOMPARE(fehler.isEmpty(), !name.isEmpty());
    }

    // Copied byte for byte without a question; the file is not opened.
    void importOhneZiel_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("name");
        QTest::newRow("Notenbuch") << "7a-Mathe[1].dat" << "7a-Mathe.dat";
        QTest::newRow("Korrekturbuch") << "7a-Mathe[1].k01" << "7a-Mathe.k01";
        QTest::newRow("ohne Klammer") << "7a-Mathe.dat" << "7a-Mathe.dat";
    }
    void importOhneZiel()
    {
        QFETCH(QString, datei);
        QFETCH(QString, name);
        schreiben(quelle(datei), buch);
        // The number of open windows is counted before the import, so a window opened by the
        // import would show up as a difference.
        const int fenster = formliste::anzahl();
        // A null parent is accepted, and each call in these tests passes one.
        webimportdatei(nullptr, quelle(datei));
        QVERIFY(meldungstest::protokoll().isEmpty());
        QCOMPARE(imDatenordner(), QStringList{name});
        // The copy must match byte for byte, CR LF and high bytes included.
        QCOMPARE(lesen(ziel(name)), buch);
        // The source is still there afterwards, so the import copies and does not move.
        QCOMPARE(lesen(quelle(datei)), buch);
        QCOMPARE(formliste::anzahl(), fenster);
    }

    // The question names the book and both dates; only Ja replaces.
    void zielVorhanden_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QByteArray>("danach");
        // The first column is the answer given to the question. "geschlossen" passes 0, the answer
        // of a box closed without a button.
        QTest::newRow("Ja") << 6 << buch;
        QTest::newRow("Nein") << 7 << QByteArray("altes Buch");
        QTest::newRow("geschlossen") << 0 << QByteArray("altes Buch");
    }
    void zielVorhanden()
    {
        QFETCH(int, antwort);
        QFETCH(QByteArray, danach);
        // The existing book is older than the download, so each date in the question can be told
        // apart.
        schreiben(ziel(QStringLiteral("7a-Mathe.dat")), "altes Buch", QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
        // The download is dated a week later and is written under the bracketed name a browser
        // gives a second copy.
        schreiben(quelle(QStringLiteral("7a-Mathe[1].dat")), buch, QDateTime(QDate(2025, 2, 10), QTime(8, 30)));
        meldungstest::starten({antwort});
        webimportdatei(nullptr, quelle(QStringLiteral("7a-Mathe[1].dat")));
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 1);
        // The text is matched exactly, including the spacing that differs between the two lines
        // around ")". The existing book's date comes first, then the download's.
        QCOMPARE(m[0].text, QStringLiteral("Buch 7a-Mathe ( geändert am 03.02.2025 14:05:09)\r\nmit\r\n"
                                           "Buch 7a-Mathe ( geändert am 10.02.2025 08:30:00 )\r\nüberschreiben ?"));
        QCOMPARE(m[0].stil, -36);
        QCOMPARE(m[0].titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(lesen(ziel(QStringLiteral("7a-Mathe.dat"))), danach);
        // Whatever the answer, the data folder holds only the one book, with no backup or
        // temporary file left behind.
        QCOMPARE(imDatenordner(), QStringList{"7a-Mathe.dat"});
    }

    // A correction book of another exam (title or date) is kept under its
    // number, the import goes under the next free one and a note says so. One
    // of the same exam under its number follows the answer to a question that
    // names each book by its own file, with its exam. One of the same title
    // and date under another number is only alike: its own question names
    // both and can keep both. Files: "k00=Titel@Datum"; boxes by their start.
    void korrekturbuch_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("import");
        QTest::addColumn<int>("antwort");
        // "k00" means the import ended up in 7a-Mathematik.k00. An empty value means no file of
        // the data folder changed.
        QTest::addColumn<QString>("ersetzt"); // the number the import went to; "" none
        QTest::addColumn<QStringList>("meldungen");
        // The question for the same exam under the same number. Each book appears under its own
        // file name, followed by its exam.
        const QString frage = QStringLiteral("Buch 7a-Mathematik.k00 ( geändert am 03.02.2025 14:05:09)\r\n"
                                             "1. Schulaufgabe (12.03.2024)\r\nmit\r\nBuch 7a-Mathematik[1].k00 ( geändert "
                                             "am 10.02.2025 08:30:00 )\r\n1. Schulaufgabe (12.03.2024)\r\nüberschreiben ?"
                                             "|-36|Sicherheitsabfrage");
        const QString sa = QStringLiteral("1. Schulaufgabe@12.03.2024");
        const QString ex = QStringLiteral("2. Stegreifaufgabe@05.05.2024");
        // The three-way question for a book of the same title and date under another number. Ja
        // replaces the existing book, Nein keeps both, and Abbrechen imports nothing.
        const QString aehnlich = QStringLiteral(
            "Im Datenverzeichnis gibt es unter einer anderen Nummer schon ein Korrekturbuch mit demselben Titel und "
            "Datum:\r\nKorrekturbuch 7a-Mathematik.k00 ( geändert am 03.02.2025 14:05:09)\r\n1. Schulaufgabe "
            "(12.03.2024)\r\nZu importieren ist:\r\nKorrekturbuch 7a-Mathematik[1].k03 ( geändert am 10.02.2025 "
            "08:30:00 )\r\n1. Schulaufgabe (12.03.2024)\r\n\r\nTitel und Datum allein zeigen nicht, dass es dieselbe "
            "Arbeit ist:\r\nZwei Gruppen können eigene Korrekturbücher mit demselben Titel und Datum haben.\r\n\r\nJa: "
            "7a-Mathematik.k00 mit 7a-Mathematik[1].k03 überschreiben\r\nNein: beide behalten, 7a-Mathematik[1].k03 als "
            "7a-Mathematik.k03 speichern\r\nAbbrechen: nichts importieren|-291|Sicherheitsabfrage");
        const QString umbenannt = QStringLiteral("Im Datenverzeichnis gibt es unter \"7a-Mathematik.k00\" schon das "
                                                 "Korrekturbuch der Arbeit \"2. Stegreifaufgabe (05.05.2024)\".\r\nDas "
                                                 "importierte Korrekturbuch der Arbeit \"1. Schulaufgabe (12.03.2024)\" "
                                                 "wurde deshalb als \"7a-Mathematik.k02\" gespeichert.|-64|Hinweis");
        // k00 holds another exam, so the import goes to the next free number, k01. The answer 0
        // only closes the note.
        QTest::newRow("andere Arbeit") << QStringList{"k00=" + sa} << "k00=" + ex << 0 << "k01"
                                       << QStringList{"Im Datenverzeichnis gibt es unter \"7a-Mathematik.k00\" schon das "
                                                      "Korrekturbuch der Arbeit \"1. Schulaufgabe (12.03.2024)\".\r\nDas "
                                                      "importierte Korrekturbuch der Arbeit \"2. Stegreifaufgabe "
                                                      "(05.05.2024)\" wurde deshalb als \"7a-Mathematik.k01\" "
                                                      "gespeichert.|-64|Hinweis"};
        // Only a prefix of the note is checked, since korrekturbuch compares with startsWith.
        QTest::newRow("anderes Datum") << QStringList{"k00=" + sa} << "k00=1. Schulaufgabe@19.03.2024" << 0 << "k01"
                                       << QStringList{"Im Datenverzeichnis"};
        QTest::newRow("gleiche Arbeit, Ja") << QStringList{"k00=" + sa} << "k00=" + sa << 6 << "k00" << QStringList{frage};
        QTest::newRow("gleiche Arbeit, Nein") << QStringList{"k00=" + sa} << "k00=" + sa << 7 << "" << QStringList{frage};
        // The import is numbered k03, which is free, yet k00 holds the same title and date. So the
        // three-way question comes, not a plain copy.
        QTest::newRow("gleicher Titel unter freier Nummer, Ja ersetzt")
            << QStringList{"k00=" + sa} << "k03=" + sa << 6 << "k00" << QStringList{aehnlich};
        QTest::newRow("gleicher Titel unter freier Nummer, Nein behält beide")
            << QStringList{"k00=" + sa} << "k03=" + sa << 7 << "k03" << QStringList{aehnlich};
        QTest::newRow("gleicher Titel unter freier Nummer, Abbrechen")
            << QStringList{"k00=" + sa} << "k03=" + sa << 2 << "" << QStringList{aehnlich};
        QTest::newRow("gleicher Titel unter freier Nummer, geschlossen")
            << QStringList{"k00=" + sa} << "k03=" + sa << 0 << "" << QStringList{aehnlich};
        // k00 holds another exam and k01 the same title. Ja replaces k01, the alike book, and not
        // k00, the number in the import's name.
        QTest::newRow("gleicher Titel unter anderer Nummer, Ja ersetzt")
            << QStringList{"k00=" + ex, "k01=" + sa} << "k00=" + sa << 6 << "k01"
            << QStringList{"Im Datenverzeichnis gibt es unter einer anderen Nummer"};
        // With Nein, k00 and k01 are both taken, so the import goes to k02. A second box, the note
        // built as umbenannt, then names k00's exam.
        QTest::newRow("gleicher Titel unter anderer Nummer, Nein behält beide")
            << QStringList{"k00=" + ex, "k01=" + sa} << "k00=" + sa << 7 << "k02"
            << QStringList{"Im Datenverzeichnis gibt es unter einer anderen Nummer", umbenannt};
    }
    void korrekturbuch()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, import);
        QFETCH(int, antwort);
        QFETCH(QString, ersetzt);
        QFETCH(QStringList, meldungen);
        // Each existing book goes to 7a-Mathematik plus the number before '=', with 3 pupils and
        // the older date.
        for (const QString &v : vorhanden)
            pruefunglegen(v, ziel(QStringLiteral("7a-Mathematik.") + v.section(u'=', 0, 0)), 3,
                          QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
        const QString datei = quelle(QStringLiteral("7a-Mathematik[1].") + import.section(u'=', 0, 0));
        // The import has 2 pupils, so its bytes differ from any existing book of the same exam.
        // Equal bytes would take the path tested in gleicherInhalt.
        pruefunglegen(import, datei, 2, QDateTime(QDate(2025, 2, 10), QTime(8, 30)));
        // A snapshot of the data folder as file path to bytes. It is the baseline for proving that
        // nothing else was touched.
        const auto vorher = bestand(daten->path());

        // The trailing 1 answers a possible second box, such as the note after Nein.
        meldungstest::starten({antwort, 1});
        webimportdatei(nullptr, datei);
        const QStringList gezeigt = protokolltexte();
        QCOMPARE(gezeigt.size(), meldungen.size());
        // The counts match first, then each shown box must start with its expected prefix. The
        // message text is printed when it fails.
        for (qsizetype i = 0; i < gezeigt.size(); ++i)
            QVERIFY2(gezeigt[i].startsWith(meldungen[i]), qPrintable(gezeigt[i]));

        // Nothing else changes: no book of another exam is replaced.
        auto soll = vorher;
        if (!ersetzt.isEmpty())
            soll.insert(ziel(QStringLiteral("7a-Mathematik.") + ersetzt), lesen(datei));
        QCOMPARE(bestand(daten->path()), soll);
    }

    // Three groups' books of one exam imported one by one into a data folder
    // whose first two numbers hold other exams: the first takes the next free
    // number; the second is only alike to it and is kept beside it; the third
    // meets the first under its own number, and the question names each by
    // its own file.
    void dreiKorrekturbuecherEinerArbeit()
    {
        const QDateTime stand(QDate(2025, 2, 3), QTime(14, 5, 9));
        // k00 and k01 hold other exams, so the first import of "1. Schulaufgabe" cannot go under
        // either.
        pruefunglegen(QStringLiteral("k00=1. Stegreifaufgabe@20.04.2024"), ziel(QStringLiteral("7a-Mathematik.k00")), 3, stand);
        pruefunglegen(QStringLiteral("k01=2. Stegreifaufgabe@05.05.2024"), ziel(QStringLiteral("7a-Mathematik.k01")), 4, stand);
        const auto vorher = bestand(daten->path());
        QStringList dateien;
        for (int n = 0; n < 3; ++n) {
            // The files are named 7a-Mathematik[1].k00, [2].k01 and [3].k02, one per group, each
            // under a different number.
            dateien << quelle(QStringLiteral("7a-Mathematik[%1].k0%2").arg(n + 1).arg(n));
            // 5, 6 and 7 pupils give each group's book its own bytes. The prefix "k0" is ignored
            // by pruefunglegen.
            pruefunglegen(QStringLiteral("k0=1. Schulaufgabe@12.03.2024"), dateien.last(), 5 + n,
                          QDateTime(QDate(2025, 2, 10), QTime(8, 30)));
        }
        // The answers are used in order. Ok closes the k02 note of the first import. Nein answers
        // the alike question of the second. Ok closes the second import's note, since k01 holds
        // another exam and it goes to k03. Nein refuses the overwrite asked by the third.
        meldungstest::starten({antwort::Ok, antwort::Nein, antwort::Ok, antwort::Nein});
        for (const QString &d : std::as_const(dateien))
            webimportdatei(nullptr, d);
        const QStringList gezeigt = protokolltexte();
        QCOMPARE(gezeigt.size(), 4);
        QVERIFY2(gezeigt[0].contains(QStringLiteral("wurde deshalb als \"7a-Mathematik.k02\" gespeichert.")), qPrintable(gezeigt[0]));
        // The second import is only alike to the first, now at k02. Ja would overwrite k02, while
        // Nein keeps both and saves under k03.
        QVERIFY2(gezeigt[1].contains(QStringLiteral("Ja: 7a-Mathematik.k02 mit 7a-Mathematik[2].k01 überschreiben\r\n"
                                                    "Nein: beide behalten, 7a-Mathematik[2].k01 als 7a-Mathematik.k03")),
                 qPrintable(gezeigt[1]));
        QVERIFY2(gezeigt[2].contains(QStringLiteral("wurde deshalb als \"7a-Mathematik.k03\" gespeichert.")), qPrintable(gezeigt[2]));
        // The third import's name carries k02, where the first group's book lies. So the plain
        // overwrite question comes, naming each by its own file.
        QVERIFY2(gezeigt[3].startsWith(QStringLiteral("Buch 7a-Mathematik.k02 ( geändert am ")) &&
                     gezeigt[3].contains(QStringLiteral("mit\r\nBuch 7a-Mathematik[3].k02 ( geändert am ")),
                 qPrintable(gezeigt[3]));
        auto soll = vorher;
        // k02 holds the first group's book and k03 the second's. The third, refused with Nein,
        // writes nothing.
        soll.insert(ziel(QStringLiteral("7a-Mathematik.k02")), lesen(dateien[0]));
        soll.insert(ziel(QStringLiteral("7a-Mathematik.k03")), lesen(dateien[1]));
        QCOMPARE(bestand(daten->path()), soll);
    }

    // A file with the very bytes of a correction book of the data folder is
    // that book, under whatever number, whatever its title: a note names it,
    // nothing is asked and nothing written. Books there: "k00=Titel@Datum"
    // (pupils), "k00=?" a file without a readable title; the import carries
    // the bytes of the one named by gleich.
    void gleicherInhalt_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("import"); // the number in its name
        QTest::addColumn<QString>("gleich");
        QTest::addColumn<QString>("titel");
        const QString sa = QStringLiteral("=1. Schulaufgabe@12.03.2024");
        const QString titel = QStringLiteral("1. Schulaufgabe (12.03.2024)");
        // "gleich" names the existing file whose bytes the import is given. "titel" is how the
        // note names that book's exam.
        QTest::newRow("unter anderer Nummer") << QStringList{"k00" + sa} << "k03" << "k00" << titel;
        QTest::newRow("unter eigener Nummer") << QStringList{"k00" + sa} << "k00" << "k00" << titel;
        // The second group's book, kept beside the first's, imported once more.
        QTest::newRow("das zweite von zweien gleichen Titels")
            << QStringList{"k00" + sa, "k01" + sa} << "k00" << "k01" << titel;
        // A file there without a readable title is still matched by its bytes alone, and the note
        // uses "(ohne lesbaren Titel)".
        QTest::newRow("ohne lesbaren Titel") << QStringList{"k00=?"} << "k03" << "k00" << "(ohne lesbaren Titel)";
    }
    void gleicherInhalt()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, import);
        QFETCH(QString, gleich);
        QFETCH(QString, titel);
        // Raised per book, so two books of the same title still differ in their bytes.
        int schueler = 2;
        for (const QString &v : vorhanden) {
            const QString pfad = ziel(QStringLiteral("7a-Mathematik.") + v.section(u'=', 0, 0));
            // A book marked "?" is written as a few bytes that are not a correction book.
            if (v.endsWith(u'?'))
                schreiben(pfad, "zz\r\n", QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
            else
                pruefunglegen(v, pfad, schueler++, QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
        }
        const QString datei = quelle(QStringLiteral("7a-Mathematik[1].") + import);
        // The import is an exact copy of the book named by gleich, placed under the bracketed name
        // with the number from the row.
        QVERIFY(QFile::copy(ziel(QStringLiteral("7a-Mathematik.") + gleich), datei));
        const auto vorher = bestand(daten->path());
        // A single Ok closes the note. A question would find no answer left and show up as a
        // second entry in the protocol.
        meldungstest::starten({antwort::Ok});
        webimportdatei(nullptr, datei);
        QCOMPARE(protokolltexte(),
                 QStringList{QStringLiteral("Das Korrekturbuch \"7a-Mathematik[1].%1\" der Arbeit \"%2\" ist im "
                                            "Datenverzeichnis schon vorhanden: \"7a-Mathematik.%3\" hat denselben "
                                            "Inhalt.\r\nEs wurde nicht noch einmal gespeichert.|-64|Hinweis")
                                 .arg(import, titel, gleich)});
        // The data folder is byte for byte as before, including the matching book's file time.
        QCOMPARE(bestand(daten->path()), vorher);
    }

    // Failures are reported and leave the data folder as it was.
    void fehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung");
        // The "kein Buch" row gives a file whose name webimportname rejects.
        QTest::newRow("kein Buch") << "bild" << "Die Datei \"bild[1].png\" kann nicht importiert werden.";
        // Only the start is checked, because the rest of the message holds the missing path.
        QTest::newRow("Datenverzeichnis fehlt") << "daten" << "Das Datenverzeichnis";
        QTest::newRow("Quelle verschwunden") << "quelle" << "Der Webimport ist fehlgeschlagen.";
        // Its window's next save would undo the import.
        QTest::newRow("Buch in einem Fenster offen")
            << "offen"
            << "Der Webimport ist fehlgeschlagen.\r\nDas Buch \"7a-Mathe\" ist gerade geöffnet und wird nicht "
               "überschrieben.\r\nBitte schließen Sie es und importieren Sie es dann noch einmal.";
    }
    void fehler()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        // An existing book that each case must leave untouched.
        schreiben(ziel(QStringLiteral("7a-Mathe.dat")), "altes Buch");
        QString datei = quelle(QStringLiteral("7a-Mathe[1].dat"));
        if (fall == u"bild") {
            // This name fails the name check before anything is copied.
            datei = quelle(QStringLiteral("bild[1].png"));
            schreiben(datei, "PNG");
        } else if (fall == u"daten") {
            // The data folder setting is changed to a subfolder that does not exist.
            einstellungen.Daten = daten->filePath(QStringLiteral("fehlt/"));
            // The source is written only in these branches and in "offen". In the "quelle" case
            // the file to import never exists.
            schreiben(datei, buch);
        }
        QWidget fenster;
        if (fall == u"offen") {
            schreiben(datei, buch);
            // The window's Tag names the book's file with "./" in the path, so it only matches the
            // import target once the paths are compared after resolving the dot.
            fenster.setProperty("Tag", daten->filePath(QStringLiteral("./7a-Mathe.dat")));
            // Registers the window as an open grade book and records its file, so the import can
            // see that the target is in use.
            formliste::anmelden(&fenster, QStringLiteral("Notenbuch"));
            buchdateimerken(&fenster);
        }
        // 6 answers an overwrite question with Ja, in case one comes before the error. 1 closes
        // the error box.
        meldungstest::starten({6, 1});
        webimportdatei(nullptr, datei);
        const QList<Meldung> m = meldungstest::protokoll();
        QVERIFY(!m.isEmpty());
        QVERIFY2(m.last().text.startsWith(meldung), qPrintable(m.last().text));
        // Every error box is expected with style -16 and title "Fehler".
        QCOMPARE(m.last().stil, -16);
        QCOMPARE(m.last().titel, QStringLiteral("Fehler"));
        // The old book and the single file in the data folder prove that no failure wrote
        // anything.
        QCOMPARE(lesen(ziel(QStringLiteral("7a-Mathe.dat"))), QByteArray("altes Buch"));
        QCOMPARE(imDatenordner(), QStringList{"7a-Mathe.dat"});
    }

    // A link in the data folder under the book's name is never written
    // through, whether it leads to a file outside or nowhere; no question comes.
    void verknuepfungImDatenordner_data()
    {
        QTest::addColumn<bool>("insLeere");
        QTest::newRow("auf Datei draußen") << false;
        QTest::newRow("ins Leere") << true;
    }
    void verknuepfungImDatenordner()
    {
        QFETCH(bool, insLeere);
        QTemporaryDir draussen;
        const QString fremd = draussen.filePath(QStringLiteral("fremd.dat"));
        // Only the outside case creates the link's target. The other leaves a link that points
        // nowhere.
        if (!insLeere)
            schreiben(fremd, "fremd");
        // The link takes the name the import would write to.
        QVERIFY(QFile::link(fremd, ziel(QStringLiteral("7a-Mathe.dat"))));
        schreiben(quelle(QStringLiteral("7a-Mathe[1].dat")), buch);
        // A snapshot of the outside folder, so a write through the link would show up there.
        const auto vorher = bestand(draussen.path());
        // One answer for the error box. A question before it would make the size check fail.
        meldungstest::starten({1});
        webimportdatei(nullptr, quelle(QStringLiteral("7a-Mathe[1].dat")));
        const QList<Meldung> m = meldungstest::protokoll();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].text, QStringLiteral("Der Webimport ist fehlgeschlagen.\r\n\"%1\" ist eine Verknüpfung auf eine "
                                           "andere Stelle.\r\nKestro folgt ihr nicht und lässt sie, wie sie ist.")
                                .arg(ziel(QStringLiteral("7a-Mathe.dat"))));
        QCOMPARE(m[0].stil, -16);
        QCOMPARE(bestand(draussen.path()), vorher);
        // The link stays a link with the same target, so it was not replaced by a regular file
        // either.
        QCOMPARE(QFileInfo(ziel(QStringLiteral("7a-Mathe.dat"))).symLinkTarget(), fremd);
    }

    void dialogAbbrechenSagtNichts()
    {
        schreiben(quelle(QStringLiteral("7a-Mathe[1].dat")), buch);
        QStringList filter;
        // The filters are captured while the dialog is still open, then the dialog is cancelled.
        mitDialog([&](QFileDialog *dialog) {
            filter = dialog->nameFilters();
            dialog->reject();
        });
        webimport(nullptr);
        QCOMPARE(filter, QStringList{"Bücher (*.dat *.k?\?)"});
        QVERIFY(meldungstest::protokoll().isEmpty());
        // Cancelling shows no message and copies nothing.
        QVERIFY(imDatenordner().isEmpty());
    }

    void dialogWaehltDatei()
    {
        schreiben(quelle(QStringLiteral("7a-Mathe[1].dat")), buch);
        mitDialog([&](QFileDialog *dialog) {
            // The dialog is pointed at the download folder, since the file is selected there by
            // its bare name.
            dialog->setDirectory(download->path());
            dialog->selectFile(QStringLiteral("7a-Mathe[1].dat"));
            // Accepting goes through the meta-object, calling the dialog's accept slot by name.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        webimport(nullptr);
        QVERIFY(meldungstest::protokoll().isEmpty());
        // A file chosen in the dialog takes the same path as webimportdatei: it is copied under
        // its cleaned name with no box.
        QCOMPARE(lesen(ziel(QStringLiteral("7a-Mathe.dat"))), buch);
    }

    void menueeintraegeFreigegeben()
    {
        // Services are reset first, so the first check sees none registered and both items are
        // disabled.
        dienste() = Dienste{};
        Hauptframe frame;
        frame.befehlefreigeben();
        QVERIFY(!frame.webimp_m->isEnabled());
        QVERIFY(!frame.jahresabschluss_hauptframe->isEnabled());
        // Once the core registers its services, the next befehlefreigeben enables both items.
        kernanmelden();
        frame.befehlefreigeben();
        QVERIFY(frame.webimp_m->isEnabled());
        QVERIFY(frame.jahresabschluss_hauptframe->isEnabled());
        // The services are global. Resetting them keeps later tests from starting with the
        // registration made here.
        dienste() = Dienste{};
    }
};

// Provides main, creates the application object the dialogs and windows need, and runs every
// private slot as a test, with its _data rows.
QTEST_MAIN(TstWebimport)
#include "tst_webimport.moc"
