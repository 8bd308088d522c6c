// The grade books on the handheld: listed with their local copies, fetched
// whole into the data folder after the question with both times, deleted on
// the device after the question; failures reported, the run going on.
#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"
#include "exchange/handheldbuecher.h"
#include "tests/hilfen/handheldfake.h"
#include "tests/hilfen/testdateien.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Backslash form of the device folder. It corresponds to the pda folder made in init below the
// root handed to Handheldfake.
const QString geraeteordner = QStringLiteral("\\Programme\\Kestro\\Daten\\");

// A book file whose first line names its subject; rest makes it as long as wanted.
QByteArray buch(const QString &fach, int laenge = 0)
{
    // The loop appends numbered lines until the size reaches laenge, so the book may be a few
    // bytes longer; with laenge 0 it is only the subject line.
    QByteArray b = zeileverwuerfeln(fach, true).toLatin1() + "\r\n";
    for (int i = 0; b.size() < laenge; ++i)
        b += QByteArray::number(i % 97) + "\r\n";
    return b;
}

} // namespace

class TstHandheldbuecher : public QObject {
    Q_OBJECT

    QTemporaryDir wurzel;
    QString pda, daten;
    QList<qint32> skript;
    QStringList fragen, meldungen;
    // Each question is recorded with its style and answered from the script in order. An empty
    // script answers Abbrechen, so an unexpected question stops the run instead of going on.
    Handheldumgebung u{[this](const QString &text, qint32 stil) {
                           fragen << text + QStringLiteral(" [%1]").arg(stil);
                           return skript.isEmpty() ? antwort::Abbrechen : skript.takeFirst();
                       },
                       [this](const QString &text) { meldungen << text; }};

    // An invalid zeit leaves the file with the time it was written at.
    void aufpda(const QString &name, const QByteArray &inhalt, const QDateTime &zeit = {})
    {
        const QString pfad = pda + name;
        schreiben(pfad, inhalt);
        if (zeit.isValid()) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(zeit, QFileDevice::FileModificationTime));
        }
    }
    // The entry is built the same way the real listing builds it; value(0) gives an empty entry if
    // the name is filtered out.
    Geraetebuch eintrag(const QString &name) const
    {
        const QList<Geraetebuch> b = geraetebuecher({name}, daten);
        return b.value(0);
    }

private slots:
    void init()
    {
        // Answers, questions and messages from the previous slot are cleared, because the
        // callbacks above keep adding to them.
        QDir(wurzel.path()).removeRecursively();
        pda = wurzel.filePath(QStringLiteral("pda/Programme/Kestro/Daten/"));
        daten = wurzel.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(pda) && QDir().mkpath(daten));
        skript.clear();
        fragen.clear();
        meldungen.clear();
    }

    void liste_data()
    {
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("erwartet"); // "fach|text|datei" in order
        // Entries are ordered by subject, and within one subject by device order (7a before 6c). A
        // book without a local copy gets the fixed subject text "Nicht auf dem Desktop vorhanden".
        QTest::newRow("nach Fach, sonst Gerätefolge")
            << QStringList{"7a-Mathe.dat", "neu.dat", "5b-Deutsch.dat", "6c-Mathe.dat"}
            << QStringList{"Deutsch|5b-Deutsch|5b-Deutsch.dat", "Mathe|7a-Mathe|7a-Mathe.dat",
                           "Mathe|6c-Mathe|6c-Mathe.dat", "Nicht auf dem Desktop vorhanden|neu|neu.dat"};
        // Any path part before the last one is stripped; names that end up as "..", "." or empty
        // are dropped; the shown text stops at the first dot ("x.y.dat" gives "x").
        QTest::newRow("nur der letzte Namensteil")
            << QStringList{"..\\5b-Deutsch.dat", "../x.y.dat", "a/..", ".", ""}
            << QStringList{"Deutsch|5b-Deutsch|5b-Deutsch.dat", "Nicht auf dem Desktop vorhanden|x|x.y.dat"};
    }
    void liste()
    {
        QFETCH(QStringList, namen);
        QFETCH(QStringList, erwartet);
        schreiben(daten + QStringLiteral("7a-Mathe.dat"), buch(QStringLiteral("Mathe")));
        schreiben(daten + QStringLiteral("6c-Mathe.dat"), buch(QStringLiteral("Mathe")));
        schreiben(daten + QStringLiteral("5b-Deutsch.dat"), buch(QStringLiteral("Deutsch")));
        QStringList gefunden;
        for (const Geraetebuch &b : geraetebuecher(namen, daten)) {
            gefunden << b.fach + u'|' + b.text + u'|' + b.datei;
            // The local path is always the data folder plus the bare file name, whether or not
            // that file exists.
            QCOMPARE(b.lokal, daten + b.datei);
        }
        QCOMPARE(gefunden, erwartet);
    }

    // A book without local copy arrives without a question; a long one and
    // a short one over a longer copy arrive byte for byte, with the device's time.
    void holenGanz_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<int>("lokal"); // length of the local copy; -1 none
        QTest::newRow("neu") << 100 << -1;
        QTest::newRow("über 16 KB") << 40000 << -1;
        // A copy of exactly 16384 bytes replacing a 10-byte file checks the size boundary as well
        // as overwriting.
        QTest::newRow("um 16 KB") << 16384 << 10;
        // The new book is shorter than the old local copy, so the copy must be cut to the new
        // length, not just written over from the start.
        QTest::newRow("kürzer als die Kopie") << 50 << 30000;
    }
    void holenGanz()
    {
        QFETCH(int, laenge);
        QFETCH(int, lokal);
        const QDateTime zeit(QDate(2025, 5, 6), QTime(7, 8, 9));
        const QByteArray inhalt = buch(QStringLiteral("Mathe"), laenge);
        aufpda(QStringLiteral("7a-Mathe.dat"), inhalt, zeit);
        if (lokal >= 0)
            schreiben(daten + QStringLiteral("7a-Mathe.dat"), buch(QStringLiteral("Physik"), lokal));
        // Ja answers the overwrite question; it is asked only when a local copy exists, as the
        // count below shows.
        skript = {antwort::Ja};
        Handheldfake fake(wurzel.filePath(QStringLiteral("pda")));
        QVERIFY(fake.verbinden());
        QCOMPARE(geraetebuecherholen({eintrag(QStringLiteral("7a-Mathe.dat"))}, fake, geraeteordner, u),
                 Handheldlauf::Fertig);
        QCOMPARE(fragen.size(), lokal >= 0 ? 1 : 0);
        QCOMPARE(meldungen, QStringList{});
        QCOMPARE(lesen(daten + QStringLiteral("7a-Mathe.dat")), inhalt);
        // The fetched copy carries the device file's modification time, not the time of fetching.
        QCOMPARE(QFileInfo(daten + QStringLiteral("7a-Mathe.dat")).lastModified(), zeit);
    }

    // A book fetched anew keeps the device file's permissions as a copy does:
    // no wider than the umask allows, never executable; a local book it
    // replaces keeps its own.
    void holenRechte_data()
    {
        QTest::addColumn<int>("geraet");
        QTest::addColumn<int>("lokal"); // the local book's permissions; -1 none
        QTest::addColumn<int>("erwartet");
        QTest::newRow("nur Besitzer") << 0600 << -1 << 0600;
        // With umask 022 the device's 0777 becomes 0755, and with the execute bits removed 0644.
        QTest::newRow("alles erlaubt") << 0777 << -1 << 0644;
        QTest::newRow("ersetzt, eigene bleiben") << 0600 << 0640 << 0640;
    }
    void holenRechte()
    {
        QFETCH(int, geraet);
        QFETCH(int, lokal);
        QFETCH(int, erwartet);
        // The umask is fixed for this slot, so the expected permissions do not depend on the
        // environment.
        const Umask maske(022);
        const QString name = QStringLiteral("7a-Mathe.dat");
        aufpda(name, buch(QStringLiteral("Mathe")));
        rechtesetzen(pda + name, geraet);
        if (lokal >= 0) {
            schreiben(daten + name, "alt");
            rechtesetzen(daten + name, lokal);
        }
        skript = {antwort::Ja};
        Handheldfake fake(wurzel.filePath(QStringLiteral("pda")));
        QVERIFY(fake.verbinden());
        geraetebuecherholen({eintrag(name)}, fake, geraeteordner, u);
        QCOMPARE(lesen(daten + name), buch(QStringLiteral("Mathe")));
        QCOMPARE(QString::number(rechtevon(daten + name), 8), QString::number(erwartet, 8));
    }

    void frageMitZeiten()
    {
        const QDateTime geraet(QDate(2025, 5, 6), QTime(7, 8, 9));
        const QDateTime desktop(QDate(2025, 4, 1), QTime(0, 0));
        aufpda(QStringLiteral("7a-Mathe.dat"), buch(QStringLiteral("Mathe")), geraet);
        schreiben(daten + QStringLiteral("7a-Mathe.dat"), "alt");
        QFile f(daten + QStringLiteral("7a-Mathe.dat"));
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(desktop, QFileDevice::FileModificationTime));
        f.close();
        // Nein keeps the local book, so its "alt" content must survive.
        skript = {antwort::Nein};
        Handheldfake fake(wurzel.filePath(QStringLiteral("pda")));
        QVERIFY(fake.verbinden());
        geraetebuecherholen({eintrag(QStringLiteral("7a-Mathe.dat"))}, fake, geraeteordner, u);
        // The desktop time, at midnight, is shown as a date only, while the device time is shown
        // with hours, minutes and seconds.
        QCOMPARE(fragen, QStringList{"Notenbuch 7a-Mathe\r\nNotenbuch auf Desktop (geändert am 01.04.2025 )\r\nmit\r\n"
                                     "Notenbuch auf PDA (geändert am 06.05.2025 07:08:09 )\r\nüberschreiben ? [-38]"});
        QCOMPARE(lesen(daten + QStringLiteral("7a-Mathe.dat")), QByteArray("alt"));
    }

    // Answers over three books that all have local copies.
    void antworten_data()
    {
        QTest::addColumn<QList<qint32>>("gegeben");
        QTest::addColumn<int>("gefragt");
        QTest::addColumn<QString>("geholt"); // which of a, b, c were replaced
        QTest::addColumn<bool>("abgebrochen");
        // Ja für alle covers all three books after a single question.
        QTest::newRow("Ja für alle") << QList<qint32>{antwort::JaFuerAlle} << 1 << "abc" << false;
        QTest::newRow("Nein, Ja, Nein") << QList<qint32>{antwort::Nein, antwort::Ja, antwort::Nein} << 3 << "b" << false;
        // Abbrechen ends the run with Abgebrochen, so c is never asked about; a, already fetched,
        // stays replaced.
        QTest::newRow("Abbrechen im zweiten") << QList<qint32>{antwort::Ja, antwort::Abbrechen} << 2 << "a" << true;
        // A closed dialog counts as Nein for that book and does not end the run.
        QTest::newRow("geschlossen zählt als Nein")
            << QList<qint32>{antwort::Geschlossen, antwort::Geschlossen, antwort::Ja} << 3 << "c" << false;
    }
    void antworten()
    {
        QFETCH(QList<qint32>, gegeben);
        QFETCH(int, gefragt);
        QFETCH(QString, geholt);
        QFETCH(bool, abgebrochen);
        QList<Geraetebuch> buecher;
        for (const QString &n : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            aufpda(n + QStringLiteral(".dat"), "neu " + n.toLatin1());
            schreiben(daten + n + QStringLiteral(".dat"), "alt");
            buecher << eintrag(n + QStringLiteral(".dat"));
        }
        skript = gegeben;
        Handheldfake fake(wurzel.filePath(QStringLiteral("pda")));
        QVERIFY(fake.verbinden());
        QCOMPARE(geraetebuecherholen(buecher, fake, geraeteordner, u),
                 abgebrochen ? Handheldlauf::Abgebrochen : Handheldlauf::Fertig);
        QCOMPARE(fragen.size(), gefragt);
        for (const QString &n : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            QCOMPARE(lesen(daten + n + QStringLiteral(".dat")), geholt.contains(n) ? "neu " + n.toLatin1() : "alt");
    }

    // A book that cannot be opened or read is reported and skipped.
    void holenFehler_data()
    {
        QTest::addColumn<bool>("lesefehler");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("fehlt auf dem PDA") << false << "Unable to open WinCE file";
        QTest::newRow("Lesefehler") << true << "Fehler beim Dateilesen30";
    }
    void holenFehler()
    {
        QFETCH(bool, lesefehler);
        QFETCH(QString, meldung);
        // Without a read error a.dat is simply missing on the device, so opening fails instead of
        // reading.
        if (lesefehler)
            aufpda(QStringLiteral("a.dat"), "a");
        aufpda(QStringLiteral("b.dat"), "b");
        schreiben(daten + QStringLiteral("a.dat"), "alt");
        Handheldfake fake(wurzel.filePath(QStringLiteral("pda")));
        fake.lesenscheitert = lesefehler;
        QVERIFY(fake.verbinden());
        // The script is empty, so any question would be answered Abbrechen and end the run; b.dat
        // still arriving shows that the failed a.dat was reported and skipped before any question.
        geraetebuecherholen({eintrag(QStringLiteral("a.dat")), eintrag(QStringLiteral("b.dat"))}, fake, geraeteordner,
                            u);
        QCOMPARE(meldungen.value(0), meldung);
        // A failed fetch must leave the existing local copy untouched.
        QCOMPARE(lesen(daten + QStringLiteral("a.dat")), QByteArray("alt"));
        if (!lesefehler)
            QCOMPARE(lesen(daten + QStringLiteral("b.dat")), QByteArray("b"));
    }

    void loeschen_data()
    {
        QTest::addColumn<QList<qint32>>("gegeben");
        // b.dat is listed but not on the device; the question counts show that it gets no question
        // and, with the empty message list, that it raises no error.
        QTest::addColumn<QString>("bleiben"); // which of a, c stay on the device (b has vanished)
        QTest::addColumn<int>("gefragt");
        QTest::newRow("Ja, Nein") << QList<qint32>{antwort::Ja, antwort::Nein} << "c" << 2;
        QTest::newRow("Ja für alle") << QList<qint32>{antwort::JaFuerAlle} << "" << 1;
        // Abbrechen at the first question ends the run, so both books stay.
        QTest::newRow("Abbrechen") << QList<qint32>{antwort::Abbrechen} << "ac" << 1;
    }
    void loeschen()
    {
        QFETCH(QList<qint32>, gegeben);
        QFETCH(QString, bleiben);
        QFETCH(int, gefragt);
        aufpda(QStringLiteral("a.dat"), "a", QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
        aufpda(QStringLiteral("c.dat"), "c");
        skript = gegeben;
        Handheldfake fake(wurzel.filePath(QStringLiteral("pda")));
        QVERIFY(fake.verbinden());
        geraetebuecherloeschen({eintrag(QStringLiteral("a.dat")), eintrag(QStringLiteral("b.dat")),
                                eintrag(QStringLiteral("c.dat"))},
                               fake, geraeteordner, u);
        QCOMPARE(fragen.size(), gefragt);
        // The first question names the book and its device time and is always about a.
        QCOMPARE(fragen.first(), QStringLiteral("Notenbuch a auf PDA\r\n(Stand: 02.01.2025 03:04:05 )\r\n"
                                                "wirklich löschen ? [-294]"));
        for (const QString &n : {QStringLiteral("a"), QStringLiteral("c")})
            QCOMPARE(QFileInfo::exists(pda + n + QStringLiteral(".dat")), bleiben.contains(n));
        QCOMPARE(meldungen, QStringList{});
    }

    void loeschenScheitert()
    {
        aufpda(QStringLiteral("a.dat"), "a");
        aufpda(QStringLiteral("b.dat"), "b");
        skript = {antwort::JaFuerAlle};
        Handheldfake fake(wurzel.filePath(QStringLiteral("pda")));
        fake.loeschenscheitert = true;
        QVERIFY(fake.verbinden());
        geraetebuecherloeschen({eintrag(QStringLiteral("a.dat")), eintrag(QStringLiteral("b.dat"))}, fake,
                               geraeteordner, u);
        // Each failed delete is reported on its own, and the run goes on to b after a fails under
        // Ja für alle.
        QCOMPARE(meldungen, (QStringList{QStringLiteral("Fehler beim Dateilöschen5"),
                                         QStringLiteral("Fehler beim Dateilöschen5")}));
    }
};

QTEST_GUILESS_MAIN(TstHandheldbuecher)
#include "tst_handheldbuecher.moc"
