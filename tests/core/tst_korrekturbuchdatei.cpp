/*
 * Tests loading and saving of correction-book files (.kNN). The cases cover loading the fixture
 * and writing it back byte for byte, choosing a free number for a new file, refusing bad names,
 * counts and write targets, reporting damaged files, and the equality check that mirrors what a
 * save writes. Three helpers support them: erwartet builds the record the fixture holds, vorbelegt
 * fills every slot with a marker so that anything a load leaves untouched shows, and unterschied
 * names the first differing field. Each test runs in a fresh temporary folder with a daten
 * subfolder made by init and removed by cleanup.
 */
#include "core/korrekturbuchdatei.h"
#include "core/werteformate.h"
#include "core/zeileverwuerfeln.h"
#include "tests/hilfen/testdateien.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Splitting on LF leaves each element with its trailing CR. Because the file ends with CR LF, the
// split also yields an empty final element.
QList<QByteArray> zeilenDerVorlage()
{
    QList<QByteArray> zeilen = lesen(vorlage(QStringLiteral("7a-Mathematik.k00"))).split('\n');
    zeilen.removeLast(); // after the last CR LF
    return zeilen;
}

// Appends LF after each element; since every element still carries its CR,
// zusammen(zeilenDerVorlage()) rebuilds the fixture's exact bytes, final CR LF included.
QByteArray zusammen(const QList<QByteArray> &zeilen)
{
    QByteArray b;
    for (const QByteArray &z : zeilen)
        b += z + '\n';
    return b;
}

// The fixture with line nr (from 1) replaced by the scrambled value.
QByteArray zeileErsetzt(int nr, const QString &wert)
{
    QList<QByteArray> zeilen = zeilenDerVorlage();
    // Lines sit in the file in scrambled form, so the value is scrambled with zeileverwuerfeln(…,
    // true) before the CR is put back; nr 11, for example, replaces the column-count line.
    zeilen[nr - 1] = zeileverwuerfeln(wert, true).toLatin1() + '\r';
    return zusammen(zeilen);
}

// The book in 7a-Mathematik.k00, written down from its plain lines.
Korrekturbuchdaten erwartet()
{
    // Only the fields the fixture holds are set here; every other slot keeps the
    // Korrekturbuchdaten default, which the load tests compare against.
    Korrekturbuchdaten kb;
    kb.arbeit = QStringLiteral("1. Schulaufgabe");
    kb.datum = kalenderzeit(QDate(2026, 12, 13), QTime(0, 0));
    kb.schuelerzahl = 2;
    kb.punkte = false;
    kb.abschnitt = 0;
    kb.fach = QStringLiteral("Mathematik");
    kb.klassleiter = QStringLiteral("Frau Huber");
    kb.kursart = QStringLiteral("Klasse");
    kb.bezeichnung = QStringLiteral("7a");
    kb.musterloesung = 1;
    Aufgabenaufbau &a = kb.aufbau;
    a.spaltenzahl = 5;
    a.grenzenzahl = 6;
    a.teilzahl = 1;
    a.grenzmodus = 1;
    a.tendenz = 0.5f;
    a.teile[0].schluesselnr = 0;
    // Six bounds, matching grenzenzahl, all -1 in the fixture; bounds past the count keep their
    // defaults.
    for (int g = 0; g < 6; ++g)
        a.teile[0].grenzen[size_t(g)] = -1;
    // Five columns, matching spaltenzahl; decimal maxima use a comma, as the file's text does.
    const QStringList u1 = {"Aufgabe", "Aufgabe", "Summe", "Mittel", "Note"};
    const QStringList u2 = {"1", "2", "", "", ""};
    const QStringList maxpunkte = {"10", "12,5", "22,5", "", ""};
    const QList<qint16> gewicht = {1, 2, 0, 0, -1};
    for (int c = 0; c < 5; ++c) {
        a.ueberschrift1[size_t(c)] = u1[c];
        a.ueberschrift2[size_t(c)] = u2[c];
        a.maxpunkte[size_t(c)] = maxpunkte[c];
        a.gewicht[size_t(c)] = gewicht[c];
    }
    kb.zeilen[0].name = QStringLiteral("Müller, Jörg");
    kb.zeilen[0].schluessel = QStringLiteral("6370");
    const QStringList e0 = {"1", "2", "3-", "2,5", "3"};
    kb.zeilen[1].name = QStringLiteral("Weiß, Zoë");
    kb.zeilen[1].schluessel = QStringLiteral("7455");
    const QStringList e1 = {"", "1", "+2", "", "2"};
    for (int c = 0; c < 5; ++c) {
        kb.zeilen[0].eintraege[size_t(c)] = e0[c];
        kb.zeilen[1].eintraege[size_t(c)] = e1[c];
    }
    kb.fensterlinks = 120;
    kb.fensteroben = 240;
    kb.fensterbreite = 9000;
    kb.fensterhoehe = 5000.5f;
    kb.fensterzustand = 0;
    kb.zeilen[0].portalmarke = true;
    kb.zeilen[1].portalmarke = false;
    return kb;
}

// A record whose every slot holds something, to see what a load leaves.
Korrekturbuchdaten vorbelegt()
{
    // Every field gets "alt" or 9. After a failed or partial load, a slot still holding these
    // markers shows that the load never wrote it.
    Korrekturbuchdaten kb;
    const QString alt = QStringLiteral("alt");
    kb.punkte = true;
    kb.schuelerzahl = 9;
    // The chained assignment gives all seven text fields the same marker.
    kb.bezeichnung = kb.kursart = kb.klassleiter = kb.fach = kb.arbeit = kb.schnitt = kb.anteil = alt;
    kb.abschnitt = kb.musterloesung = kb.fensterzustand = 9;
    kb.datum = kalenderzeit(QDate(2000, 1, 1), QTime(0, 0));
    kb.fensterlinks = kb.fensteroben = kb.fensterbreite = kb.fensterhoehe = 9;
    kb.offen = 9;
    Aufgabenaufbau &a = kb.aufbau;
    a.spaltenzahl = a.grenzenzahl = a.teilzahl = a.grenzmodus = 9;
    a.tendenz = 9;
    a.maxpunkte.fill(alt);
    a.ueberschrift1.fill(alt);
    a.ueberschrift2.fill(alt);
    a.gewicht.fill(9);
    for (Teilbewertung &t : a.teile) {
        t.grenzen.fill(9);
        t.schluesselnr = 9;
    }
    for (Korrekturzeile &z : kb.zeilen) {
        z.name = z.schluessel = alt;
        z.eintraege.fill(alt);
        z.portalmarke = true;
    }
    return kb;
}

// Returns the name of the first field where a and b differ, or an empty string when all match, so
// a QCOMPARE against QString() prints that name on failure. FELD tests with !(==) so only
// operator== is needed. The teile and zeilen loops walk the whole arrays, slots past the counts
// included.
QString unterschied(const Korrekturbuchdaten &a, const Korrekturbuchdaten &b)
{
#define FELD(f)                                                                                                   \
    if (!(a.f == b.f))                                                                                            \
        return QStringLiteral(#f);
    FELD(punkte) FELD(schuelerzahl) FELD(bezeichnung) FELD(abschnitt) FELD(kursart) FELD(klassleiter) FELD(fach)
    FELD(musterloesung) FELD(arbeit) FELD(datum) FELD(fensterlinks) FELD(fensteroben) FELD(fensterbreite)
    FELD(fensterhoehe) FELD(fensterzustand) FELD(schnitt) FELD(anteil) FELD(offen) FELD(aufbau.spaltenzahl)
    FELD(aufbau.maxpunkte) FELD(aufbau.ueberschrift1) FELD(aufbau.ueberschrift2) FELD(aufbau.gewicht)
    FELD(aufbau.grenzenzahl) FELD(aufbau.teilzahl) FELD(aufbau.grenzmodus) FELD(aufbau.tendenz)
#undef FELD
    for (size_t p = 0; p < a.aufbau.teile.size(); ++p)
        if (a.aufbau.teile[p].grenzen != b.aufbau.teile[p].grenzen
            || a.aufbau.teile[p].schluesselnr != b.aufbau.teile[p].schluesselnr)
            return QStringLiteral("teile[%1]").arg(p);
    // All four row fields are compared for every slot, not just the first schuelerzahl rows.
    for (size_t r = 0; r < a.zeilen.size(); ++r) {
        const Korrekturzeile &x = a.zeilen[r], &y = b.zeilen[r];
        if (x.name != y.name || x.schluessel != y.schluessel || x.eintraege != y.eintraege
            || x.portalmarke != y.portalmarke)
            return QStringLiteral("zeilen[%1]").arg(r);
    }
    return QString();
}

} // namespace

// Each test slot gets its own folder: init creates tmp and daten inside it, and cleanup deletes
// tmp, which removes both with everything written.
class TstKorrekturbuchdatei : public QObject {
    Q_OBJECT
    QTemporaryDir *tmp = nullptr;
    // Path of the data folder inside tmp that the saves write to.
    QString daten;

private slots:
    void init()
    {
        // Made fresh for every test so files from one test never reach the next; the QVERIFYs fail
        // the test if the folder cannot be made.
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        daten = tmp->filePath(QStringLiteral("daten"));
        QVERIFY(QDir().mkpath(daten));
    }
    void cleanup() { delete tmp; }

    void vorlageLadenUndGleichSpeichern()
    {
        Korrekturbuchdaten kb;
        kb.schnitt = QStringLiteral("2,5"); // working fields keep their values
        kb.offen = 3;
        // Index 5 lies past spaltenzahl 5, so the load must leave this slot alone as well.
        kb.aufbau.maxpunkte[5] = QStringLiteral("bleibt");
        // Starts non-empty so the check below shows that a successful load clears the message.
        QString fehler = QStringLiteral("alt");
        QVERIFY(korrekturbuchladen(kb, vorlage(QStringLiteral("7a-Mathematik.k00")), &fehler));
        QCOMPARE(fehler, QString());
        Korrekturbuchdaten soll = erwartet();
        soll.schnitt = QStringLiteral("2,5");
        soll.offen = 3;
        soll.aufbau.maxpunkte[5] = QStringLiteral("bleibt");
        QCOMPARE(unterschied(kb, soll), QString());

        // With true and a folder, the save picks the lowest free number; the folder is empty, so 0
        // comes back and the file is named bezeichnung-fach.k00 with the fixture's bytes.
        QCOMPARE(korrekturbuchspeichern(kb, true, daten, &fehler), 0);
        QCOMPARE(lesen(daten + QStringLiteral("/7a-Mathematik.k00")), lesen(vorlage(QStringLiteral("7a-Mathematik.k00"))));
        // An existing book keeps its path, whatever numbers are free.
        const QString pfad = daten + QStringLiteral("/7a-Mathematik.k05");
        // With false the given path is used as it is: k05 is written although k01 is free, and the
        // save returns 0.
        QCOMPARE(korrekturbuchspeichern(kb, false, pfad, &fehler), 0);
        QCOMPARE(lesen(pfad), lesen(vorlage(QStringLiteral("7a-Mathematik.k00"))));
        // Only these two files exist afterwards, so the save leaves no further file beside them.
        QCOMPARE(QDir(daten).entryList(QDir::Files), QStringList({"7a-Mathematik.k00", "7a-Mathematik.k05"}));
    }

    void datum_data()
    {
        QTest::addColumn<QDateTime>("datum");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("ohne Uhrzeit") << kalenderzeit(QDate(2026, 12, 13), QTime(0, 0)) << "13.12.2026";
        QTest::newRow("mit Uhrzeit") << kalenderzeit(QDate(2026, 3, 2), QTime(8, 5, 9)) << "02.03.2026 08:05:09";
        QTest::newRow("Nulldatum") << kalenderzeit(QDate(1899, 12, 30), QTime(0, 0)) << "00:00:00";
        QTest::newRow("Uhrzeit am Nulldatum") << kalenderzeit(QDate(1899, 12, 30), QTime(10, 30)) << "10:30:00";
        // The hour that the change to summer time skips in Berlin (the test runs there).
        QTest::newRow("Sommerzeitlücke") << kalenderzeit(QDate(2024, 3, 31), QTime(2, 30)) << "31.03.2024 02:30:00";
    }
    void datum()
    {
        // The skipped-hour row only tests something when local time really skips that hour; if
        // QDateTime calls it valid, the test stops with the message naming the expected zone.
        QVERIFY2(!QDateTime(QDate(2024, 3, 31), QTime(2, 30)).isValid(), "TZ=Europe/Berlin erwartet");
        QFETCH(QDateTime, datum);
        QFETCH(QString, zeile);
        Korrekturbuchdaten kb = erwartet();
        kb.datum = datum;
        const QString pfad = daten + QStringLiteral("/buch.k00");
        QCOMPARE(korrekturbuchspeichern(kb, false, pfad), 0);
        const QList<QByteArray> zeilen = lesen(pfad).split('\n');
        QCOMPARE(zeileverwuerfeln(QString::fromLatin1(zeilen[1].chopped(1)), false), zeile);
        Korrekturbuchdaten zurueck;
        QVERIFY(korrekturbuchladen(zurueck, pfad));
        // The loaded value must equal the one saved, the time inside the skipped hour included.
        QCOMPARE(zurueck.datum, datum);
    }

    void leeresBuch()
    {
        Korrekturbuchdaten kb;
        // An emptied book with only the name fields set saves as 20 CR LF-terminated lines.
        korrekturbuchleeren(kb);
        kb.bezeichnung = QStringLiteral("5b");
        kb.fach = QStringLiteral("Deutsch");
        QCOMPARE(korrekturbuchspeichern(kb, true, daten), 0);
        const QString pfad = daten + QStringLiteral("/5b-Deutsch.k00");
        QCOMPARE(lesen(pfad).count("\r\n"), 20);
        // Loading into vorbelegt shows what an empty book overwrites. Header fields become empty
        // or zero, while maxpunkte, the headings, teile and zeilen keep their markers because all
        // counts are zero, and schnitt, anteil and offen are never read.
        Korrekturbuchdaten zurueck = vorbelegt();
        QVERIFY(korrekturbuchladen(zurueck, pfad));
        Korrekturbuchdaten soll = vorbelegt();
        soll.arbeit = soll.fach = soll.klassleiter = soll.kursart = soll.bezeichnung = QString();
        soll.fach = QStringLiteral("Deutsch");
        soll.bezeichnung = QStringLiteral("5b");
        // The expected date is whatever korrekturbuchleeren put into kb.
        soll.datum = kb.datum;
        soll.schuelerzahl = soll.abschnitt = soll.musterloesung = soll.fensterzustand = 0;
        soll.punkte = false;
        soll.fensterlinks = soll.fensteroben = soll.fensterbreite = soll.fensterhoehe = 0;
        soll.aufbau.spaltenzahl = soll.aufbau.grenzenzahl = soll.aufbau.teilzahl = soll.aufbau.grenzmodus = 0;
        soll.aufbau.tendenz = 0;
        QCOMPARE(unterschied(zurueck, soll), QString());
    }

    // Each row lists the numbers already on disk and the number the save must choose: the lowest
    // free one from 0 to 99, or -1 when all hundred are taken.
    void nummer_data()
    {
        QTest::addColumn<QList<int>>("vorhanden");
        QTest::addColumn<int>("nummer");
        QTest::newRow("keine") << QList<int>{} << 0;
        QTest::newRow("Luecke wird gefuellt") << QList<int>{0, 2} << 1;
        QTest::newRow("dahinter") << QList<int>{0, 1, 2} << 3;
        // Fills 0 to 98, so 99 is the only free number.
        QList<int> bis98;
        for (int n = 0; n < 99; ++n)
            bis98 << n;
        QTest::newRow("die letzte") << bis98 << 99;
        // Appending 99 makes all of 0 to 99 present.
        QTest::newRow("alle hundert") << (bis98 << 99) << -1;
    }
    void nummer()
    {
        QFETCH(QList<int>, vorhanden);
        QFETCH(int, nummer);
        // The files only have to exist; their content "alt" is never read.
        for (int n : vorhanden)
            schreiben(daten + QStringLiteral("/7a-Mathematik.k%1").arg(n, 2, 10, QChar(u'0')), "alt");
        // Another book's correction books do not count.
        schreiben(daten + QStringLiteral("/7a-Physik.k01"), "alt");
        // Snapshot of everything under tmp. After the save it must differ by exactly one new file.
        auto vorher = bestand(tmp->path());
        QString fehler;
        QCOMPARE(korrekturbuchspeichern(erwartet(), true, daten, &fehler), nummer);
        // When no number is free, nothing is written and the result equals
        // korrekturbuchKeineNummer.
        if (nummer < 0) {
            QCOMPARE(nummer, korrekturbuchKeineNummer);
            QCOMPARE(fehler, QStringLiteral("Für dieses Notenbuch gibt es mehr als 100 Korrekturfenster es ist kein weiteres möglich"));
        } else {
            // korrekturbuchpfad builds the expected name; a result of 1, for example, gives
            // daten/7a-Mathematik.k01. That file must be new and hold the fixture's bytes.
            const QString neu = korrekturbuchpfad(daten, QStringLiteral("7a"), QStringLiteral("Mathematik"), nummer);
            QVERIFY(!vorher.contains(neu));
            vorher.insert(neu, lesen(vorlage(QStringLiteral("7a-Mathematik.k00"))));
        }
        QCOMPARE(bestand(tmp->path()), vorher);
    }

    // A bezeichnung holding a path part is refused with a message, nothing is written, and
    // korrekturbuchpfad returns an empty string for such a name.
    void verweigerterName()
    {
        Korrekturbuchdaten kb = erwartet();
        kb.bezeichnung = QStringLiteral("../x");
        QString fehler;
        QCOMPARE(korrekturbuchspeichern(kb, true, daten, &fehler), korrekturbuchFehlgeschlagen);
        QVERIFY(fehler.contains(QStringLiteral("nicht als Dateiname")));
        QVERIFY(bestand(tmp->path()).size() == 1); // the empty data folder
        QCOMPARE(korrekturbuchpfad(daten, kb.bezeichnung, kb.fach, 0), QString());
    }

    void misslungenesSchreiben()
    {
        QString fehler;
        // A folder under the target's name makes writing that file fail.
        QVERIFY(QDir(daten).mkdir(QStringLiteral("7a-Mathematik.k03")));
        QCOMPARE(korrekturbuchspeichern(erwartet(), false, daten + QStringLiteral("/7a-Mathematik.k03"), &fehler),
                 korrekturbuchFehlgeschlagen);
        QVERIFY(!fehler.isEmpty());
        // Cleared so the second check sees only the second save's message.
        fehler.clear();
        // A data folder that does not exist also makes the save fail.
        QCOMPARE(korrekturbuchspeichern(erwartet(), true, tmp->filePath(QStringLiteral("fehlt")), &fehler),
                 korrekturbuchFehlgeschlagen);
        QVERIFY(!fehler.isEmpty());
    }

    // Each row puts one count one past its limit (45 pupils, for example) and leaves the others at
    // the fixture's values.
    void ungueltigeAnzahlen_data()
    {
        QTest::addColumn<int>("schueler");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("teile");
        QTest::addColumn<int>("grenzen");
        QTest::newRow("46 Schueler") << 46 << 5 << 1 << 6;
        QTest::newRow("54 Spalten") << 2 << 54 << 1 << 6;
        QTest::newRow("7 Teile") << 2 << 5 << 7 << 6;
        QTest::newRow("17 Grenzen") << 2 << 5 << 1 << 17;
    }
    void ungueltigeAnzahlen()
    {
        QFETCH(int, schueler);
        QFETCH(int, spalten);
        QFETCH(int, teile);
        QFETCH(int, grenzen);
        Korrekturbuchdaten kb = erwartet();
        kb.schuelerzahl = quint8(schueler);
        kb.aufbau.spaltenzahl = quint8(spalten);
        kb.aufbau.teilzahl = quint8(teile);
        kb.aufbau.grenzenzahl = quint8(grenzen);
        // Both ways of saving refuse, before any file is created, so the data folder stays empty.
        QCOMPARE(korrekturbuchspeichern(kb, true, daten), korrekturbuchFehlgeschlagen);
        QCOMPARE(korrekturbuchspeichern(kb, false, daten + QStringLiteral("/x.k00")), korrekturbuchFehlgeschlagen);
        QCOMPARE(bestand(daten).size(), 0);
    }

    // Two records are alike exactly when they would be saved alike: the
    // computed averages that are never saved, or a slot past the counts, do
    // not count; an entry, a bound, a portal mark or the title does.
    void gleichWieGespeichert_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("nichts") << "" << true;
        QTest::newRow("Schnitt") << "schnitt" << true;
        QTest::newRow("Eintrag hinter den Spalten") << "eintrag hinter" << true;
        QTest::newRow("Grenze hinter den Grenzen") << "grenze hinter" << true;
        QTest::newRow("Eintrag") << "eintrag" << false;
        QTest::newRow("Grenze") << "grenze" << false;
        QTest::newRow("Portalmarke") << "portalmarke" << false;
        QTest::newRow("Titel") << "titel" << false;
        QTest::newRow("Datum") << "datum" << false;
        // Changing spaltenzahl alone makes the records unequal, even to a count that no save
        // accepts.
        QTest::newRow("54 Spalten") << "spalten" << false;
    }
    void gleichWieGespeichert()
    {
        QFETCH(QString, aenderung);
        QFETCH(bool, gleich);
        const Korrekturbuchdaten alt = erwartet();
        Korrekturbuchdaten neu = alt;
        if (aenderung == u"schnitt") {
            neu.schnitt = QStringLiteral("2,5");
            neu.offen = 1;
        } else if (aenderung == u"eintrag hinter") {
            // Index 6 lies past spaltenzahl 5.
            neu.zeilen[0].eintraege[6] = QStringLiteral("4");
        } else if (aenderung == u"grenze hinter") {
            // Index 7 lies past grenzenzahl 6.
            neu.aufbau.teile[0].grenzen[7] = 3;
        } else if (aenderung == u"eintrag") {
            neu.zeilen[1].eintraege[1] = QStringLiteral("2");
        } else if (aenderung == u"grenze") {
            neu.aufbau.teile[0].grenzen[2] = 5;
        } else if (aenderung == u"portalmarke") {
            neu.zeilen[1].portalmarke = true;
        } else if (aenderung == u"titel") {
            neu.arbeit = QStringLiteral("2. Schulaufgabe");
        } else if (aenderung == u"datum") {
            neu.datum = neu.datum.addDays(1);
        } else if (aenderung == u"spalten") {
            neu.aufbau.spaltenzahl = 54;
        }
        // Checked both ways round, so the comparison must be symmetric.
        QCOMPARE(korrekturbuchgleich(alt, neu), gleich);
        QCOMPARE(korrekturbuchgleich(neu, alt), gleich);
    }

    // Each row gives the bytes of a damaged file and a part of the message the load must give.
    // Some rows come from fixture files, others from splicing one scrambled value into the good
    // fixture.
    void beschaedigt_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("grund");
        QTest::newRow("mitten im Schueler gekuerzt") << lesen(vorlage(QStringLiteral("gekuerzt.k00")))
                                                     << "sie endet nach Zeile 52";
        QTest::newRow("46 Schueler") << lesen(vorlage(QStringLiteral("46schueler.k00")))
                                     << "Zeile 3 nennt 46 Schüler, möglich sind höchstens 45";
        QTest::newRow("kein Hex") << lesen(vorlage(QStringLiteral("keinhex.k00"))) << "Zeile 23 ist nicht lesbar";
        QTest::newRow("54 Spalten") << zeileErsetzt(11, QStringLiteral("54")) << "Zeile 11 nennt 54 Spalten";
        QTest::newRow("17 Grenzen") << zeileErsetzt(12, QStringLiteral("17")) << "Zeile 12 nennt 17 Notengrenzen";
        QTest::newRow("7 Teile") << zeileErsetzt(13, QStringLiteral("7")) << "Zeile 13 nennt 7 Teile";
        QTest::newRow("negative Spaltenzahl") << zeileErsetzt(11, QStringLiteral("-1"))
                                              << "Zeile 11 enthält keinen gültigen Wert";
        // Only the start of the message is fixed for value errors, so the rows check just the line
        // number.
        QTest::newRow("kein Datum") << zeileErsetzt(2, QStringLiteral("32.13.2026")) << "Zeile 2 enthält";
        QTest::newRow("Tendenz keine Zahl") << zeileErsetzt(15, QStringLiteral("x")) << "Zeile 15 enthält";
        // 40000 is out of range for a column weight.
        QTest::newRow("Gewicht zu gross") << zeileErsetzt(26, QStringLiteral("40000")) << "Zeile 26 enthält";
        QTest::newRow("Portalmarke kein Wahrheitswert") << zeileErsetzt(63, QStringLiteral("ja")) << "Zeile 63 enthält";
        QTest::newRow("letzte Portalmarke fehlt") << zusammen(zeilenDerVorlage().mid(0, 62)) << "endet nach Zeile 62";
        QTest::newRow("leer") << QByteArray() << "sie endet nach Zeile 0";
    }
    void beschaedigt()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, grund);
        const QString pfad = daten + QStringLiteral("/7a-Mathematik.k00");
        // The snapshot is taken after writing, so the check at the end shows that the failed load
        // changes and removes nothing.
        schreiben(pfad, inhalt);
        const auto vorher = bestand(tmp->path());
        Korrekturbuchdaten kb = vorbelegt();
        QString fehler;
        QVERIFY(!korrekturbuchladen(kb, pfad, &fehler));
        // The message must begin with the fixed prefix holding the path; QVERIFY2 prints the whole
        // message when it does not.
        QVERIFY2(fehler.startsWith(QStringLiteral("Die Datei \"%1\" ist beschädigt: ").arg(pfad)), qPrintable(fehler));
        QVERIFY2(fehler.contains(grund), qPrintable(fehler));
        QCOMPARE(bestand(tmp->path()), vorher);
    }

    void fehlendeDatei()
    {
        Korrekturbuchdaten kb = vorbelegt();
        QString fehler;
        // A missing file fails with a read message, and the record stays entirely as it was.
        QVERIFY(!korrekturbuchladen(kb, daten + QStringLiteral("/fehlt.k00"), &fehler));
        QVERIFY(fehler.contains(QStringLiteral("kann nicht gelesen werden")));
        QCOMPARE(unterschied(kb, vorbelegt()), QString());
    }

    // What a damaged file leaves: everything before the damaged line.
    void gekuerzteDateiBehaeltFruehereZeilen()
    {
        Korrekturbuchdaten kb = vorbelegt();
        QVERIFY(!korrekturbuchladen(kb, vorlage(QStringLiteral("gekuerzt.k00"))));
        // Line 52, the last, is the second pupil's first entry.
        Korrekturbuchdaten soll = erwartet();
        const Korrekturbuchdaten alt = vorbelegt();
        soll.zeilen[0].portalmarke = soll.zeilen[1].portalmarke = true;
        soll.zeilen[1].eintraege = alt.zeilen[1].eintraege;
        soll.zeilen[1].eintraege[0] = QString();
        for (size_t r = 2; r < soll.zeilen.size(); ++r)
            soll.zeilen[r] = alt.zeilen[r];
        // Columns from 5 on lie past spaltenzahl, so they keep "alt" and 9.
        for (size_t c = 5; c < size_t(hoechstKorrekturspalten); ++c) {
            soll.aufbau.maxpunkte[c] = soll.aufbau.ueberschrift1[c] = soll.aufbau.ueberschrift2[c] = QStringLiteral("alt");
            soll.aufbau.gewicht[c] = 9;
            soll.zeilen[0].eintraege[c] = QStringLiteral("alt");
        }
        // The first six bounds come from the file; the rest keep the marker 9.
        soll.aufbau.teile[0].grenzen = alt.aufbau.teile[0].grenzen;
        for (size_t g = 0; g < 6; ++g)
            soll.aufbau.teile[0].grenzen[g] = -1;
        for (size_t p = 1; p < soll.aufbau.teile.size(); ++p)
            soll.aufbau.teile[p] = alt.aufbau.teile[p];
        soll.fensterlinks = soll.fensteroben = soll.fensterbreite = soll.fensterhoehe = 9;
        soll.fensterzustand = 9;
        soll.schnitt = soll.anteil = QStringLiteral("alt");
        soll.offen = 9;
        QCOMPARE(unterschied(kb, soll), QString());
    }

    void zuVieleSchuelerBrechenVorDerAnzahlAb()
    {
        Korrekturbuchdaten kb = vorbelegt();
        QVERIFY(!korrekturbuchladen(kb, vorlage(QStringLiteral("46schueler.k00"))));
        Korrekturbuchdaten soll = vorbelegt();
        soll.arbeit = QStringLiteral("1. Schulaufgabe");
        soll.datum = kalenderzeit(QDate(2026, 12, 13), QTime(0, 0));
        QCOMPARE(unterschied(kb, soll), QString());
    }
};

// Runs all slots of the class without a GUI application.
QTEST_GUILESS_MAIN(TstKorrekturbuchdatei)
#include "tst_korrekturbuchdatei.moc"
