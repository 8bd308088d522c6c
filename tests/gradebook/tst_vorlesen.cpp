/*
 * Tests reading grades aloud: notenlaut maps one grade cell to a sound file name, vorlesefolge
 * turns a book, a reading kind, a pupil, a column and a reader into a list of files, and vorlesen
 * plays that list through the services it is given. Lauf builds those services on the recording
 * sound layer, so each test sees the played file names, counts default sounds and can ask for a
 * stop after a chosen file. init starts the recorder with 1 before each test; ohneGeraet restarts
 * it with 0, the case it names as having no device.
 */
#include "core/programmordner.h"
#include "gradebook/vorlesen.h"
#include "platform/klang.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Registers Notenbuchdaten as a metatype so that folge_data can use it as a data column.
Q_DECLARE_METATYPE(Notenbuchdaten)

namespace {

// A book whose pupil r holds the grades noten[r], one per column.
Notenbuchdaten buch(const QList<QStringList> &noten)
{
    // The column count comes from the first pupil's list, and an empty list gives 0 columns.
    // Pupils are named "Schüler 1" onward.
    Notenbuchdaten nb;
    nb.schuelerzahl = qint16(noten.size());
    nb.aufbau.spaltenzahl = qint16(noten.isEmpty() ? 0 : noten.first().size());
    for (int r = 0; r < noten.size(); ++r) {
        nb.schueler[size_t(r)].name = QStringLiteral("Schüler %1").arg(r + 1);
        for (int k = 0; k < noten[r].size(); ++k)
            nb.schueler[size_t(r)].zellen[size_t(k)].note = noten[r][k];
    }
    return nb;
}

// Column 0: "2 ", empty, "+4"; column 1: "3-", "1 ", "6 ".
Notenbuchdaten dreiMalZwei()
{
    return buch({{"2 ", "3-"}, {"  ", "1 "}, {"+4", "6 "}});
}

// Strips the folders so that the expected lists hold file names only, whatever folder the files
// were played from.
QStringList dateinamen(const QStringList &pfade)
{
    QStringList namen;
    for (const QString &p : pfade)
        namen.append(QFileInfo(p).fileName());
    return namen;
}

// Plays through the recording sound layer; the user stops during the play
// with the number stoppbei (1-based; 0: never).
struct Lauf {
    // The number of the played file after which stopp is set; 0 never matches, because gespielt is
    // at least 1 once it is checked.
    int stoppbei = 0;
    // Counts the files played so far.
    int gespielt = 0;
    // Counts calls of the default-sound service.
    int piepser = 0;
    bool stopp = false;

    bool operator()(const QList<Vorlesedatei> &folge, const QString &ordner)
    {
        // The services in order: play a file, sound the default sound, an empty callable, and ask
        // whether to stop. The stop is set only after the chosen file has played, so it is seen
        // after that file, never during it.
        const Vorlesedienste d{
            [this](const QString &pfad) {
                const bool ok = wavspielen(pfad);
                if (++gespielt == stoppbei)
                    stopp = true;
                return ok;
            },
            [this] { ++piepser; },
            [] {},
            [this] { return stopp; },
        };
        // Returns what vorlesen returns: true when the list ran to its end (folge, ohneGeraet) and
        // false after a stop (abbruch).
        return vorlesen(folge, ordner, d);
    }
};

// The program folder with a trailing slash; the sound files lie there.
const QString programm = QStringLiteral(KESTRO_BIN_DIR "/");

} // namespace

class TstVorlesen : public QObject {
    Q_OBJECT

private slots:
    void init() { klangtest::starten(1); }
    void cleanup() { klangtest::beenden(); }

    void notenlaut_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("datei");
        // Tendency signs and a leading zero are dropped ("+3" → 3.wav, "07" → 7.wav, "00" →
        // 0.wav), a blank cell gives leer.wav, and a cell without a digit gives an empty name.
        QTest::newRow("leer") << "  " << "leer.wav";
        QTest::newRow("Note mit Blank") << "3 " << "3.wav";
        QTest::newRow("Tendenz plus") << "+3" << "3.wav";
        QTest::newRow("Tendenz minus") << "3-" << "3.wav";
        QTest::newRow("Punkte mit Null") << "07" << "7.wav";
        QTest::newRow("Punkte einstellig") << "7 " << "7.wav";
        QTest::newRow("null Punkte") << "00" << "0.wav";
        QTest::newRow("fünfzehn") << "15" << "15.wav";
        QTest::newRow("ohne Ziffer") << "+ " << "";
        QTest::newRow("Buchstaben") << "ab" << "";
    }
    void notenlaut()
    {
        QFETCH(QString, note);
        QFETCH(QString, datei);
        QCOMPARE(::notenlaut(note), datei);
    }

    void folge_data()
    {
        QTest::addColumn<Notenbuchdaten>("nb");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("schueler");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("leser");
        QTest::addColumn<QStringList>("erwartet");
        const Notenbuchdaten b = dreiMalZwei();
        // Reader 0 uses the prefix "Frau"; 1 and 7 both use "Mann". Column 0 of dreiMalZwei, "2 ",
        // "  ", "+4", reads as 2, leer, 4 and then the end sound f. Column-wise reading puts "ns"
        // between columns and row-wise puts "nz" between rows, never after the last. A book with
        // no grades plays only f, and a column or pupil out of range plays nothing.
        QTest::newRow("Spalte, Frau") << b << int(Vorleseart::Spalte) << 0 << 0 << 0
                                      << QStringList{"Frau2.wav", "Frauleer.wav", "Frau4.wav", "Frauf.wav"};
        QTest::newRow("Spalte, Mann") << b << int(Vorleseart::Spalte) << 0 << 0 << 1
                                      << QStringList{"Mann2.wav", "Mannleer.wav", "Mann4.wav", "Mannf.wav"};
        QTest::newRow("jeder andere Leser ist Mann") << b << int(Vorleseart::Spalte) << 2 << 1 << 7
                                                     << QStringList{"Mann3.wav", "Mann1.wav", "Mann6.wav", "Mannf.wav"};
        QTest::newRow("Zeile") << b << int(Vorleseart::Zeile) << 2 << 0 << 0
                               << QStringList{"Frau4.wav", "Frau6.wav", "Frauf.wav"};
        QTest::newRow("spaltenweise 2 x 2")
            << buch({{"1 ", "2 "}, {"3 ", "4 "}}) << int(Vorleseart::Spaltenweise) << 0 << 0 << 0
            << QStringList{"Frau1.wav", "Frau3.wav", "Frauns.wav", "Frau2.wav", "Frau4.wav", "Frauf.wav"};
        QTest::newRow("zeilenweise 2 x 2")
            << buch({{"1 ", "2 "}, {"3 ", "4 "}}) << int(Vorleseart::Zeilenweise) << 0 << 0 << 0
            << QStringList{"Frau1.wav", "Frau2.wav", "Fraunz.wav", "Frau3.wav", "Frau4.wav", "Frauf.wav"};
        QTest::newRow("zeilenweise, Kurs")
            << buch({{"07", "15"}, {"0 ", "  "}, {"12", "7 "}}) << int(Vorleseart::Zeilenweise) << 0 << 0 << 1
            << QStringList{"Mann7.wav",  "Mann15.wav",   "Mannnz.wav", "Mann0.wav", "Mannleer.wav",
                           "Mannnz.wav", "Mann12.wav", "Mann7.wav",  "Mannf.wav"};
        QTest::newRow("ohne Spalten: nur das Ende") << buch({{}, {}}) << int(Vorleseart::Zeilenweise) << 0 << 0
                                                    << 0 << QStringList{"Frauf.wav"};
        QTest::newRow("ohne Schüler: nur das Ende") << buch({}) << int(Vorleseart::Spaltenweise) << 0 << 0 << 0
                                                    << QStringList{"Frauf.wav"};
        QTest::newRow("Spalte ausserhalb") << b << int(Vorleseart::Spalte) << 0 << 2 << 0 << QStringList{};
        QTest::newRow("Zeile ausserhalb") << b << int(Vorleseart::Zeile) << -1 << 0 << 0 << QStringList{};
    }
    // The files that play, in order, through the recording sound layer.
    void folge()
    {
        QFETCH(Notenbuchdaten, nb);
        QFETCH(int, art);
        QFETCH(int, schueler);
        QFETCH(int, spalte);
        QFETCH(int, leser);
        QFETCH(QStringList, erwartet);
        Lauf lauf;
        QVERIFY(lauf(vorlesefolge(nb, Vorleseart(art), schueler, spalte, quint8(leser)), programm));
        QCOMPARE(dateinamen(klangtest::gespielt()), erwartet);
        // Every file exists here, so the default sound never plays.
        QCOMPARE(lauf.piepser, 0);
    }

    void abbruch_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("stoppbei");
        QTest::addColumn<QStringList>("erwartet");
        // Spaltenweise on the 2×2 book plays 1, 3, ns, 2, 4, f. A stop after file 3, the
        // separator, takes effect after the next grade, 2. A stop after the last grade, file 5 in
        // row-wise order, drops the end sound.
        QTest::newRow("während der zweiten Note")
            << int(Vorleseart::Spaltenweise) << 2 << QStringList{"Frau1.wav", "Frau3.wav"};
        QTest::newRow("während der ersten Note")
            << int(Vorleseart::Zeilenweise) << 1 << QStringList{"Frau1.wav"};
        QTest::newRow("während des Trenners: nach der nächsten Note")
            << int(Vorleseart::Spaltenweise) << 3 << QStringList{"Frau1.wav", "Frau3.wav", "Frauns.wav", "Frau2.wav"};
        QTest::newRow("während der letzten Note: kein Ende")
            << int(Vorleseart::Zeilenweise) << 5
            << QStringList{"Frau1.wav", "Frau2.wav", "Fraunz.wav", "Frau3.wav", "Frau4.wav"};
    }
    // A stop counts after the grade that is playing: nothing more follows,
    // neither separator nor end sound.
    void abbruch()
    {
        QFETCH(int, art);
        QFETCH(int, stoppbei);
        QFETCH(QStringList, erwartet);
        Lauf lauf;
        lauf.stoppbei = stoppbei;
        QVERIFY(!lauf(vorlesefolge(buch({{"1 ", "2 "}, {"3 ", "4 "}}), Vorleseart(art), 0, 0, 0), programm));
        QCOMPARE(dateinamen(klangtest::gespielt()), erwartet);
    }

    // Without a sound device every sound is the default sound and the reading
    // runs straight through to its end.
    void ohneGeraet()
    {
        // Restarted with 0, nothing gets recorded and each of the 8 entries plays the default
        // sound: 3 grades, ns, 3 grades, f.
        klangtest::starten(0);
        Lauf lauf;
        const QList<Vorlesedatei> f = vorlesefolge(dreiMalZwei(), Vorleseart::Spaltenweise, 0, 0, 0);
        QVERIFY(lauf(f, programm));
        QVERIFY(klangtest::gespielt().isEmpty());
        QCOMPARE(lauf.piepser, f.size());
        QCOMPARE(lauf.piepser, 8);
    }

    // A missing file and a grade without a digit sound the default sound; the
    // reading goes on.
    void fehlendeDatei()
    {
        // Only Frau2.wav and Frauf.wav are copied. Frau3.wav is missing and "+ " has no file name,
        // so those two play the default sound, and the grades 2, 2 and the end sound still play.
        QTemporaryDir ordner;
        for (const char *name : {"Frau2.wav", "Frauf.wav"})
            QVERIFY(QFile::copy(programm + QLatin1String(name), ordner.filePath(QLatin1String(name))));
        Lauf lauf;
        QVERIFY(lauf(vorlesefolge(buch({{"2 "}, {"3 "}, {"+ "}, {"2 "}}), Vorleseart::Spalte, 0, 0, 0),
                     ordner.path() + u'/'));
        QCOMPARE(dateinamen(klangtest::gespielt()), (QStringList{"Frau2.wav", "Frau2.wav", "Frauf.wav"}));
        QCOMPARE(lauf.piepser, 2);
    }

    // Every sound a book can ask for lies beside the program, in both voices.
    void dateienBeimProgramm()
    {
        // Every name a book can ask for: leer, the two separators, the end sound and grades 0 to
        // 15. Each must exist in both voices with a length from wavdauer between 100 and 2000.
        QStringList laute{"leer", "ns", "nz", "f"};
        for (int n = 0; n <= 15; ++n)
            laute.append(QString::number(n));
        for (const QString &stimme : {vorlesestimme(0), vorlesestimme(1)}) {
            for (const QString &laut : laute) {
                const QString pfad = programm + stimme + laut + QStringLiteral(".wav");
                const qint64 dauer = wavdauer(pfad);
                QVERIFY2(dauer > 100 && dauer < 2000, qPrintable(pfad));
            }
        }
    }
};

// Runs the tests without a GUI application; this test creates no widgets.
QTEST_GUILESS_MAIN(TstVorlesen)
#include "tst_vorlesen.moc"
