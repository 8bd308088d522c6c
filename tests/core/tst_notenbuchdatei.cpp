/*
 * Tests grade-book files, which pair a .dat holding the book with a .ueb beside it holding the
 * portal marks. The cases cover fixture load and byte-equal save, a full-size round trip, empty
 * books, refusing to overwrite, failed writes leaving old files, Windows-1252 text, refused
 * characters, names and counts, and the equality check. They also cover damaged .dat files and the
 * ways a .ueb can be missing, short, unreadable or not a file. The helpers mirror the
 * correction-book tests: erwartet holds the fixture's record, vorbelegt fills every slot with
 * markers, and unterschied names the first difference.
 */
#include "core/buchtext.h"
#include "core/notenbuchdatei.h"
#include "core/zeileverwuerfeln.h"
#include "tests/hilfen/namensraum.h"
#include "tests/hilfen/testdateien.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The fixture's lines with line nr (from 1) replaced by the scrambled value.
QByteArray zeileErsetzt(const QString &datei, int nr, const QString &wert)
{
    // Split on LF, each element keeps its CR, and join puts the LFs back, so an untouched list
    // rebuilds the file's bytes exactly.
    QList<QByteArray> zeilen = lesen(vorlage(datei)).split('\n');
    zeilen[nr - 1] = zeileverwuerfeln(wert, true).toLatin1() + '\r';
    return zeilen.join('\n');
}

// The book in 7a-Mathematik.dat/.ueb, written down from its plain lines.
Notenbuchdaten erwartet()
{
    // Three pupils and two columns; every other slot keeps the Notenbuchdaten default.
    Notenbuchdaten nb;
    nb.fach = QStringLiteral("Mathematik");
    nb.klassleiter = QStringLiteral("Frau Huber");
    nb.schuelerzahl = 3;
    nb.fensteroben = 1234.5f;
    nb.fensterlinks = 360;
    nb.fensterbreite = 9000.25f;
    nb.fensterhoehe = 6000;
    nb.fensterzustand = 2;
    nb.bezeichnung = QStringLiteral("7a");
    nb.aufbau.spaltenzahl = 2;
    nb.aufbau.berechnung = 1;
    nb.abschnitt = 0;
    nb.kurs = false;
    nb.jahrgang = QStringLiteral("7");
    nb.kursart = QStringLiteral("Klasse");
    nb.aufbau.spalten[0] = {2, 2, QStringLiteral("Schulaufgabe 1"), QStringLiteral("Bruchrechnung")};
    nb.aufbau.spalten[1] = {1, 1, QStringLiteral("Ex 1"), QString()};
    nb.schueler[0].name = QStringLiteral("Müller, Jörg");
    nb.schueler[0].schluessel = 6370;
    // Grades are two-character texts: a one-character grade carries a trailing blank, and an empty
    // grade is two blanks.
    nb.schueler[0].zellen[0] = {QStringLiteral("2 "), QString(), false};
    nb.schueler[0].zellen[1] = {QStringLiteral("3-"), QStringLiteral("nachgeschrieben"), true};
    nb.schueler[1].name = QStringLiteral("Weiß, Zoë");
    nb.schueler[1].schluessel = 7455;
    nb.schueler[1].zellen[0] = {QStringLiteral("  "), QStringLiteral("krank"), false};
    nb.schueler[1].zellen[1] = {QStringLiteral("+1"), QString(), false};
    nb.schueler[2].name = QStringLiteral("O'Brien, Seán");
    nb.schueler[2].schluessel = 8844;
    nb.schueler[2].zellen[0] = {QStringLiteral("6 "), QString(), true};
    nb.schueler[2].zellen[1] = {QStringLiteral("  "), QString(), false};
    return nb;
}

// A record whose every slot holds something, to see what a load leaves.
Notenbuchdaten vorbelegt()
{
    // Markers in every slot, so anything still holding them after a load was not written by it.
    Notenbuchdaten nb;
    const QString alt = QStringLiteral("alt");
    nb.kurs = true;
    nb.abschnitt = 7;
    nb.kursnummer = nb.kursart = nb.jahrgang = nb.fach = nb.bezeichnung = nb.klassleiter = alt;
    nb.schuelerzahl = 5;
    nb.fensteroben = nb.fensterlinks = nb.fensterbreite = nb.fensterhoehe = 1;
    nb.fensterzustand = 1;
    nb.exportspalte = 7;
    nb.aufbau.spaltenzahl = 5;
    nb.aufbau.berechnung = 2;
    for (Notenspalte &s : nb.aufbau.spalten)
        s = {9, 9, alt, alt};
    for (Schuelerzeile &z : nb.schueler) {
        z.name = alt;
        z.schluessel = 1;
        for (Notenzelle &zelle : z.zellen)
            zelle = {QStringLiteral("9 "), alt, true};
    }
    return nb;
}

// The first field in which a and b differ, "" when they are equal.
QString unterschied(const Notenbuchdaten &a, const Notenbuchdaten &b)
{
#define FELD(f)                                                                                                   \
    if (!(a.f == b.f))                                                                                            \
        return QStringLiteral(#f);
    FELD(kurs) FELD(abschnitt) FELD(kursnummer) FELD(kursart) FELD(jahrgang) FELD(fach) FELD(bezeichnung)
    FELD(klassleiter) FELD(schuelerzahl) FELD(fensteroben) FELD(fensterlinks) FELD(fensterbreite)
    FELD(fensterhoehe) FELD(fensterzustand) FELD(exportspalte) FELD(aufbau.spaltenzahl) FELD(aufbau.berechnung)
#undef FELD
    for (size_t k = 0; k < a.aufbau.spalten.size(); ++k) {
        // All column slots are compared, also those past spaltenzahl.
        const Notenspalte &x = a.aufbau.spalten[k], &y = b.aufbau.spalten[k];
        if (x.art != y.art || x.gewicht != y.gewicht || x.ueberschrift != y.ueberschrift || x.kommentar != y.kommentar)
            return QStringLiteral("spalten[%1]").arg(k);
    }
    // All pupil slots are compared, also those past schuelerzahl.
    for (size_t r = 0; r < a.schueler.size(); ++r) {
        const Schuelerzeile &x = a.schueler[r], &y = b.schueler[r];
        if (x.name != y.name || x.schluessel != y.schluessel)
            return QStringLiteral("schueler[%1]").arg(r);
        for (size_t k = 0; k < x.zellen.size(); ++k) {
            const Notenzelle &p = x.zellen[k], &q = y.zellen[k];
            // For a cell the message carries both sides' grade, comment and mark, so a failing
            // QCOMPARE shows the values and not just the position.
            if (p.note != q.note || p.kommentar != q.kommentar || p.portalmarke != q.portalmarke)
                return QStringLiteral("schueler[%1].zellen[%2]: \"%3\"/\"%4\"/%5 statt \"%6\"/\"%7\"/%8")
                    .arg(r)
                    .arg(k)
                    .arg(p.note, p.kommentar)
                    .arg(p.portalmarke)
                    .arg(q.note, q.kommentar)
                    .arg(q.portalmarke);
        }
    }
    return QString();
}

} // namespace

// Each test slot gets its own temporary folder, created by init and deleted by cleanup.
class TstNotenbuchdatei : public QObject {
    Q_OBJECT
    QTemporaryDir *tmp = nullptr;
    QString daten; // the data folder of each test, inside tmp

private slots:
    void init()
    {
        // Made fresh for each test so no files carry over between tests.
        tmp = new QTemporaryDir;
        QVERIFY(tmp->isValid());
        daten = tmp->filePath(QStringLiteral("daten"));
        QVERIFY(QDir().mkpath(daten));
    }
    void cleanup() { delete tmp; }

    void vorlageLadenUndGleichSpeichern()
    {
        Notenbuchdaten nb;
        nb.exportspalte = 7;                               // never in the file
        nb.aufbau.spalten[2].ueberschrift = QStringLiteral("bleibt"); // beyond spaltenzahl
        nb.schueler[3].name = QStringLiteral("bleibt");   // beyond schuelerzahl
        // Starts non-empty so the check shows that a successful load clears it.
        QString fehler = QStringLiteral("alt");
        // The second argument is the folder in which the .ueb is looked up; here it is the fixture
        // folder, where 7a-Mathematik.ueb lies.
        QVERIFY(notenbuchladen(nb, vorlage(QStringLiteral("7a-Mathematik.dat")), vorlage(QString()), &fehler));
        QCOMPARE(fehler, QString());
        Notenbuchdaten soll = erwartet();
        soll.exportspalte = 7;
        soll.aufbau.spalten[2].ueberschrift = QStringLiteral("bleibt");
        soll.schueler[3].name = QStringLiteral("bleibt");
        QCOMPARE(unterschied(nb, soll), QString());

        // Saving with true into daten writes both files under bezeichnung-fach, and each must
        // equal its fixture byte for byte.
        QCOMPARE(notenbuchspeichern(nb, true, daten, &fehler), Speicherergebnis::Gespeichert);
        QCOMPARE(lesen(daten + QStringLiteral("/7a-Mathematik.dat")), lesen(vorlage(QStringLiteral("7a-Mathematik.dat"))));
        QCOMPARE(lesen(daten + QStringLiteral("/7a-Mathematik.ueb")), lesen(vorlage(QStringLiteral("7a-Mathematik.ueb"))));
    }

    // Fills every slot up to the maximum pupil and column counts, with unusual texts and numbers,
    // and checks that the load gives back the same record.
    void vollesBuchRundreise()
    {
        Notenbuchdaten nb;
        nb.kurs = true;
        nb.abschnitt = 6;
        nb.fach = QStringLiteral("Deutsch");
        nb.bezeichnung = QStringLiteral("Q12 d1");
        // Texts may hold anything, line breaks included.
        nb.klassleiter = QStringLiteral("Zeile 1\r\nZeile 2\tTab");
        nb.kursnummer = QStringLiteral("Wahr");
        // Leading and trailing blanks must survive the round trip.
        nb.jahrgang = QStringLiteral("  12  ");
        // Negative, fractional and large window values test how floats are written and read.
        nb.fensteroben = -0.5f;
        nb.fensterbreite = 0.1f;
        nb.fensterhoehe = 12345.67f;
        nb.schuelerzahl = hoechstSchueler;
        nb.aufbau.spaltenzahl = hoechstNotenspalten;
        nb.aufbau.berechnung = 2;
        // The cycle mixes two-character, one-character and empty grades, so padding is exercised
        // for both kinds.
        static const char *const noten[] = {"15", "0", "+3", "3-", "", "6"};
        for (int k = 0; k < hoechstNotenspalten; ++k)
            nb.aufbau.spalten[size_t(k)] = {quint8(1 + k % 2), quint8(1 + k % 6), QStringLiteral("S%1").arg(k),
                                           QStringLiteral("K%1").arg(k)};
        for (int r = 0; r < hoechstSchueler; ++r) {
            Schuelerzeile &z = nb.schueler[size_t(r)];
            z.name = QStringLiteral("Schüler %1").arg(r);
            // Keys alternate between small negatives and values near two billion, e.g. r 0 gives
            // 2000000000 and r 1 gives -1.
            z.schluessel = r % 2 ? -r : 2'000'000'000 + r;
            for (int k = 0; k < hoechstNotenspalten; ++k)
                z.zellen[size_t(k)] = {QString::fromLatin1(noten[(r + k) % 6]), QStringLiteral("%1/%2").arg(r).arg(k),
                                       (r * k) % 3 == 0};
        }
        // The file name joins bezeichnung and fach with a hyphen and keeps the blank: "Q12
        // d1-Deutsch.dat".
        QCOMPARE(notenbuchspeichern(nb, true, daten), Speicherergebnis::Gespeichert);
        QCOMPARE(nb.schueler[0].zellen[1].note, QStringLiteral("0 ")); // one-character grades get a blank

        Notenbuchdaten zurueck;
        QString fehler;
        // The loaded record is compared with nb after the save has padded its grades, so padded
        // grades are what must come back.
        QVERIFY(notenbuchladen(zurueck, daten + QStringLiteral("/Q12 d1-Deutsch.dat"), daten, &fehler));
        QCOMPARE(fehler, QString());
        QCOMPARE(unterschied(zurueck, nb), QString());
    }

    void leeresBuch()
    {
        Notenbuchdaten nb;
        nb.bezeichnung = QStringLiteral("5b");
        nb.fach = QStringLiteral("Deutsch");
        // A default book with only the name fields set saves as 16 lines, and with zero pupils the
        // .ueb is written empty.
        QCOMPARE(notenbuchspeichern(nb, false, daten), Speicherergebnis::Gespeichert);
        QCOMPARE(lesen(daten + QStringLiteral("/5b-Deutsch.dat")).count("\r\n"), 16);
        QCOMPARE(lesen(daten + QStringLiteral("/5b-Deutsch.ueb")), QByteArray());
    }

    void vorhandenesBuchNichtUeberschreiben()
    {
        Notenbuchdaten nb = erwartet();
        // The first save creates the book; the second, with false, must find it, return Vorhanden
        // and leave both files untouched despite the changed grade and mark.
        QCOMPARE(notenbuchspeichern(nb, true, daten), Speicherergebnis::Gespeichert);
        const auto vorher = bestand(tmp->path());
        nb.schueler[0].zellen[0].note = QStringLiteral("1");
        nb.schueler[0].zellen[0].portalmarke = true;
        QCOMPARE(notenbuchspeichern(nb, false, daten), Speicherergebnis::Vorhanden);
        QCOMPARE(bestand(tmp->path()), vorher);
    }

    void misslungenesSchreibenLaesstAlteDateien()
    {
        Notenbuchdaten nb = erwartet();
        QCOMPARE(notenbuchspeichern(nb, true, daten), Speicherergebnis::Gespeichert);
        // The portal-mark file cannot be replaced: a folder has taken its name.
        QVERIFY(QFile::remove(daten + QStringLiteral("/7a-Mathematik.ueb")));
        QVERIFY(QDir(daten).mkdir(QStringLiteral("7a-Mathematik.ueb")));
        // Snapshot taken after putting a folder in the .ueb's place; the failed save must leave
        // the .dat unchanged too, not only the .ueb.
        const auto vorher = bestand(tmp->path());
        nb.schueler[0].zellen[0].note = QStringLiteral("1");
        QString fehler;
        QCOMPARE(notenbuchspeichern(nb, true, daten, &fehler), Speicherergebnis::Fehlgeschlagen);
        // The message names the file that could not be written.
        QVERIFY(fehler.contains(QStringLiteral("7a-Mathematik.ueb")));
        QCOMPARE(bestand(tmp->path()), vorher);

        // A data folder that does not exist also makes the save fail with a message.
        QCOMPARE(notenbuchspeichern(nb, true, tmp->filePath(QStringLiteral("fehlt")), &fehler),
                 Speicherergebnis::Fehlgeschlagen);
        QVERIFY(!fehler.isEmpty());
    }

    // Texts with the typographic characters of Windows-1252 come back
    // unchanged from every text field, and the book keeps its file name, so
    // its portal marks are found again.
    void typografischeZeichen_data()
    {
        // Every text field gets the same typographic characters; the note row gets just two, since
        // grades are two-character texts.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        const QString zeichen = QStringLiteral("„Zitat“ – ’ € Š");
        for (const char *feld : {"fach", "bezeichnung", "klassleiter", "jahrgang", "kursnummer", "kursart",
                                 "ueberschrift", "spaltenkommentar", "name", "zellkommentar"})
            QTest::newRow(feld) << QString::fromLatin1(feld) << zeichen;
        QTest::newRow("note") << "note" << QStringLiteral("€Š");
    }
    void typografischeZeichen()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        Notenbuchdaten nb = erwartet();
        // Picks the field the row names; "note" is the one name not listed, so it gets nullptr and
        // the else branch sets the grade.
        QString *ziel = feld == u"fach"              ? &nb.fach
                        : feld == u"bezeichnung"     ? &nb.bezeichnung
                        : feld == u"klassleiter"     ? &nb.klassleiter
                        : feld == u"jahrgang"        ? &nb.jahrgang
                        : feld == u"kursnummer"      ? &nb.kursnummer
                        : feld == u"kursart"         ? &nb.kursart
                        : feld == u"ueberschrift"    ? &nb.aufbau.spalten[1].ueberschrift
                        : feld == u"spaltenkommentar" ? &nb.aufbau.spalten[1].kommentar
                        : feld == u"name"            ? &nb.schueler[2].name
                        : feld == u"zellkommentar"   ? &nb.schueler[2].zellen[0].kommentar
                                                     : nullptr;
        if (ziel)
            *ziel = text;
        else
            nb.schueler[2].zellen[1].note = text;
        QString fehler;
        QCOMPARE(notenbuchspeichern(nb, true, daten, &fehler), Speicherergebnis::Gespeichert);
        // The listing must show just the .dat and .ueb under this name, so the characters in
        // bezeichnung or fach reach the file name unchanged.
        const QString name = nb.bezeichnung + u'-' + nb.fach;
        QCOMPARE(QDir(daten).entryList(QDir::Files), (QStringList{name + QStringLiteral(".dat"), name + QStringLiteral(".ueb")}));
        Notenbuchdaten zurueck;
        // Loading from that name and daten finds the .ueb again, so the portal marks come back
        // along with the text.
        QVERIFY(notenbuchladen(zurueck, daten + u'/' + name + QStringLiteral(".dat"), daten, &fehler));
        QCOMPARE(fehler, QString());
        QCOMPARE(unterschied(zurueck, nb), QString());
    }

    // A character Windows-1252 lacks is refused with a message naming it;
    // nothing is written.
    void fremdeZeichenWerdenAbgelehnt_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::newRow("bezeichnung") << "bezeichnung";
        QTest::newRow("name") << "name";
        QTest::newRow("zellkommentar") << "zellkommentar";
    }
    void fremdeZeichenWerdenAbgelehnt()
    {
        QFETCH(QString, feld);
        Notenbuchdaten nb = erwartet();
        // A first save creates the files so that the refused save can be shown to leave them as
        // they were.
        QCOMPARE(notenbuchspeichern(nb, true, daten), Speicherergebnis::Gespeichert);
        const auto vorher = bestand(tmp->path());
        const QString lukasz = QStringLiteral("Łukasz");
        if (feld == u"bezeichnung")
            nb.bezeichnung = lukasz;
        else if (feld == u"name")
            nb.schueler[1].name = lukasz;
        else
            nb.schueler[1].zellen[1].kommentar = lukasz;
        QString fehler;
        QCOMPARE(notenbuchspeichern(nb, true, daten, &fehler), Speicherergebnis::Fehlgeschlagen);
        // The message quotes the whole text and includes zeichenmeldung for the offending
        // character.
        QVERIFY2(fehler.contains(QStringLiteral("\"Łukasz\"")) && fehler.contains(zeichenmeldung(QStringLiteral("Ł"))),
                 qPrintable(fehler));
        QCOMPARE(bestand(tmp->path()), vorher);
    }

    // Rows cover a parent path, a bare "..", a parent path in fach, a backslash path and a control
    // character.
    void verweigerteNamen_data()
    {
        QTest::addColumn<QString>("bezeichnung");
        QTest::addColumn<QString>("fach");
        QTest::newRow("hinauf") << "../x" << "Mathematik";
        QTest::newRow("zwei Punkte") << ".." << "Mathematik";
        QTest::newRow("Fach hinauf") << "7a" << "../../x";
        QTest::newRow("Rueckstrich") << "..\\x" << "M";
        QTest::newRow("Steuerzeichen") << "7a\n" << "M";
    }
    void verweigerteNamen()
    {
        QFETCH(QString, bezeichnung);
        QFETCH(QString, fach);
        Notenbuchdaten nb = erwartet();
        nb.bezeichnung = bezeichnung;
        nb.fach = fach;
        const auto vorher = bestand(tmp->path());
        QString fehler;
        // Refused before anything is written, so the snapshot stays equal.
        QCOMPARE(notenbuchspeichern(nb, true, daten, &fehler), Speicherergebnis::Fehlgeschlagen);
        QVERIFY(fehler.contains(QStringLiteral("nicht als Dateiname")));
        QCOMPARE(bestand(tmp->path()), vorher);
    }

    void ungueltigeAnzahlenWerdenNichtGespeichert_data()
    {
        QTest::addColumn<int>("schueler");
        QTest::addColumn<int>("spalten");
        // 46 is one past the 45 pupils allowed, -1 is below zero, and 51 columns exceed the column
        // limit.
        QTest::newRow("46 Schueler") << 46 << 2;
        QTest::newRow("-1 Schueler") << -1 << 2;
        QTest::newRow("51 Spalten") << 3 << 51;
    }
    void ungueltigeAnzahlenWerdenNichtGespeichert()
    {
        QFETCH(int, schueler);
        QFETCH(int, spalten);
        Notenbuchdaten nb = erwartet();
        nb.schuelerzahl = qint16(schueler);
        nb.aufbau.spaltenzahl = qint16(spalten);
        QCOMPARE(notenbuchspeichern(nb, true, daten), Speicherergebnis::Fehlgeschlagen);
        // Nothing may be written, not even one of the two files.
        QVERIFY(bestand(daten).isEmpty());
    }

    // Two records are alike exactly when they would be saved alike: a
    // working field that is never saved, or a slot past the counts, does not
    // count; a grade, a portal mark, a name or the placement does.
    void gleichWieGespeichert_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<bool>("gleich");
        QTest::newRow("nichts") << "" << true;
        QTest::newRow("Exportspalte") << "exportspalte" << true;
        QTest::newRow("Note hinter den Spalten") << "note hinter" << true;
        QTest::newRow("Schüler hinter den Schülern") << "schueler hinter" << true;
        QTest::newRow("Note") << "note" << false;
        QTest::newRow("Portalmarke") << "portalmarke" << false;
        QTest::newRow("Kommentar") << "kommentar" << false;
        QTest::newRow("Klassleiter") << "klassleiter" << false;
        QTest::newRow("Fensterbreite") << "fensterbreite" << false;
        QTest::newRow("51 Spalten") << "spalten" << false;
    }
    void gleichWieGespeichert()
    {
        QFETCH(QString, aenderung);
        QFETCH(bool, gleich);
        const Notenbuchdaten alt = erwartet();
        Notenbuchdaten neu = alt;
        if (aenderung == u"exportspalte")
            neu.exportspalte = 1;
        else if (aenderung == u"note hinter")
            neu.schueler[0].zellen[2].note = "4 ";
        else if (aenderung == u"schueler hinter")
            neu.schueler[3].name = QStringLiteral("Zorn, Zita");
        else if (aenderung == u"note")
            neu.schueler[1].zellen[0].note = "3 ";
        else if (aenderung == u"portalmarke")
            neu.schueler[1].zellen[1].portalmarke = true;
        else if (aenderung == u"kommentar")
            neu.aufbau.spalten[1].kommentar = QStringLiteral("Brüche");
        else if (aenderung == u"klassleiter")
            neu.klassleiter = QStringLiteral("Herr Maier");
        else if (aenderung == u"fensterbreite")
            neu.fensterbreite += 15;
        else if (aenderung == u"spalten")
            neu.aufbau.spaltenzahl = 51;
        // Checked both ways round, so the comparison must be symmetric.
        QCOMPARE(notenbuchgleich(alt, neu), gleich);
        QCOMPARE(notenbuchgleich(neu, alt), gleich);
    }

    // Each row gives a damaged .dat and part of the message the load must give, from damaged
    // fixtures or from one scrambled value spliced into the good book.
    void beschaedigt_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("grund");
        const QString buch = QStringLiteral("7a-Mathematik.dat");
        QTest::newRow("mitten im Schueler gekuerzt") << lesen(vorlage(QStringLiteral("gekuerzt.dat")))
                                                     << "sie endet nach Zeile 33";
        QTest::newRow("46 Schueler") << lesen(vorlage(QStringLiteral("46schueler.dat")))
                                     << "Zeile 3 nennt 46 Schüler, möglich sind höchstens 45";
        QTest::newRow("kein Hex") << lesen(vorlage(QStringLiteral("keinhex.dat"))) << "Zeile 18 ist nicht lesbar";
        QTest::newRow("-1 Schueler") << zeileErsetzt(buch, 3, QStringLiteral("-1")) << "Zeile 3 nennt -1 Schüler";
        QTest::newRow("51 Spalten") << zeileErsetzt(buch, 10, QStringLiteral("51"))
                                    << "Zeile 10 nennt 51 Notenspalten";
        // 40000 is not read as a count at all, so the message differs from the range message for
        // 51.
        QTest::newRow("Spaltenzahl ueber Integer") << zeileErsetzt(buch, 10, QStringLiteral("40000"))
                                                   << "Zeile 10 enthält keinen gültigen Wert";
        QTest::newRow("Fensterzustand 256") << zeileErsetzt(buch, 8, QStringLiteral("256")) << "Zeile 8 enthält";
        QTest::newRow("kurs kein Wahrheitswert") << zeileErsetzt(buch, 13, QStringLiteral("vielleicht"))
                                                 << "Zeile 13 enthält";
        QTest::newRow("Schluessel keine Zahl") << zeileErsetzt(buch, 26, QStringLiteral("abc")) << "Zeile 26 enthält";
        QTest::newRow("leer") << QByteArray() << "sie endet nach Zeile 0";
    }
    void beschaedigt()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, grund);
        const QString pfad = daten + QStringLiteral("/7a-Mathematik.dat");
        schreiben(pfad, inhalt);
        // The good .ueb is copied beside the .dat so the failure comes from the .dat alone, and it
        // is part of the snapshot that must stay unchanged.
        QVERIFY(QFile::copy(vorlage(QStringLiteral("7a-Mathematik.ueb")), daten + QStringLiteral("/7a-Mathematik.ueb")));
        const auto vorher = bestand(tmp->path());
        Notenbuchdaten nb = vorbelegt();
        QString fehler;
        QVERIFY(!notenbuchladen(nb, pfad, daten, &fehler));
        QVERIFY2(fehler.startsWith(QStringLiteral("Die Datei \"%1\" ist beschädigt: ").arg(pfad)), qPrintable(fehler));
        QVERIFY2(fehler.contains(grund), qPrintable(fehler));
        QCOMPARE(bestand(tmp->path()), vorher);
    }

    void fehlendeDatei()
    {
        Notenbuchdaten nb = vorbelegt();
        QString fehler;
        // A missing .dat fails with a read message, and the record stays entirely as it was.
        QVERIFY(!notenbuchladen(nb, daten + QStringLiteral("/fehlt.dat"), daten, &fehler));
        QVERIFY(fehler.contains(QStringLiteral("kann nicht gelesen werden")));
        QCOMPARE(unterschied(nb, vorbelegt()), QString());
    }

    // What a damaged file leaves: everything before the damaged line.
    void gekuerzteDateiBehaeltFruehereSchueler()
    {
        Notenbuchdaten nb = vorbelegt();
        QVERIFY(!notenbuchladen(nb, vorlage(QStringLiteral("gekuerzt.dat")), vorlage(QString())));
        // Lines 1 to 33 are read: the header, both columns, the first pupil,
        // and the second pupil's name, key and first grade.
        const Notenbuchdaten alt = vorbelegt();
        Notenbuchdaten soll = erwartet();
        // exportspalte is never in the file, so it keeps its marker.
        soll.exportspalte = alt.exportspalte;
        // Columns from 2 on and the first pupil's cells from 2 on lie past the counts, so they
        // keep their markers.
        for (size_t k = 2; k < size_t(hoechstNotenspalten); ++k) {
            soll.aufbau.spalten[k] = alt.aufbau.spalten[k];
            soll.schueler[0].zellen[k] = alt.schueler[0].zellen[k];
        }
        for (size_t r = 2; r < size_t(hoechstSchueler); ++r)
            soll.schueler[r] = alt.schueler[r];
        const Zweizeichentext ersteNote = soll.schueler[1].zellen[0].note;
        soll.schueler[1].zellen = alt.schueler[1].zellen;
        soll.schueler[1].zellen[0].note = ersteNote;
        // The portal marks are not read.
        soll.schueler[0].zellen[0].portalmarke = soll.schueler[0].zellen[1].portalmarke = true;
        QCOMPARE(unterschied(nb, soll), QString());
    }

    void zuVieleSchuelerBrechenVorDerAnzahlAb()
    {
        Notenbuchdaten nb = vorbelegt();
        QVERIFY(!notenbuchladen(nb, vorlage(QStringLiteral("46schueler.dat")), vorlage(QString())));
        Notenbuchdaten soll = vorbelegt();
        soll.fach = QStringLiteral("Mathematik");
        soll.klassleiter = QStringLiteral("Frau Huber");
        QCOMPARE(unterschied(nb, soll), QString());
    }

    void keinHexBrichtInDerZeileAb()
    {
        Notenbuchdaten nb = vorbelegt();
        QVERIFY(!notenbuchladen(nb, vorlage(QStringLiteral("keinhex.dat")), vorlage(QString())));
        QCOMPARE(nb.aufbau.spaltenzahl, 2);
        QCOMPARE(nb.aufbau.spalten[0].art, 2);
        QCOMPARE(nb.aufbau.spalten[0].ueberschrift, QStringLiteral("alt"));
        QCOMPARE(nb.schuelerzahl, 3);
        QCOMPARE(nb.schueler[0].name, QStringLiteral("alt"));
    }

    void ohnePortalmarkendateiBleibenDieMarken()
    {
        // Only the .dat is in daten, so no .ueb exists for it.
        QVERIFY(QFile::copy(vorlage(QStringLiteral("7a-Mathematik.dat")), daten + QStringLiteral("/7a-Mathematik.dat")));
        Notenbuchdaten nb = vorbelegt();
        QString fehler;
        // The load succeeds without a message; the grades are read, while the marks keep
        // vorbelegt's true.
        QVERIFY(notenbuchladen(nb, daten + QStringLiteral("/7a-Mathematik.dat"), daten, &fehler));
        QCOMPARE(fehler, QString());
        QVERIFY(nb.schueler[0].zellen[0].portalmarke && nb.schueler[2].zellen[1].portalmarke);
        QCOMPARE(nb.schueler[0].zellen[1].note, QStringLiteral("3-"));
    }

    void beschaedigtePortalmarkendatei_data()
    {
        // Each row gives a damaged .ueb, how many marks were read from it before the damage, and
        // the message part.
        QTest::addColumn<QByteArray>("ueb");
        QTest::addColumn<int>("gelesen"); // marks taken from the file
        QTest::addColumn<QString>("grund");
        const QByteArray ueb = lesen(vorlage(QStringLiteral("7a-Mathematik.ueb")));
        QList<QByteArray> zeilen = ueb.split('\n');
        QTest::newRow("gekuerzt") << zeilen.mid(0, 3).join('\n') + '\n' << 3 << "endet nach Zeile 3";
        zeilen[4] = "XY\r";
        QTest::newRow("kein Hex") << zeilen.join('\n') << 4 << "Zeile 5 ist nicht lesbar";
        zeilen[4] = zeileverwuerfeln(QStringLiteral("ja"), true).toLatin1() + '\r';
        QTest::newRow("kein Wahrheitswert") << zeilen.join('\n') << 4 << "Zeile 5 enthält keinen";
    }
    void beschaedigtePortalmarkendatei()
    {
        QFETCH(QByteArray, ueb);
        QFETCH(int, gelesen);
        QFETCH(QString, grund);
        QVERIFY(QFile::copy(vorlage(QStringLiteral("7a-Mathematik.dat")), daten + QStringLiteral("/7a-Mathematik.dat")));
        schreiben(daten + QStringLiteral("/7a-Mathematik.ueb"), ueb);
        Notenbuchdaten nb = vorbelegt();
        QString fehler;
        // A damaged .ueb still lets the load succeed; only the message reports it, naming the
        // .ueb.
        QVERIFY(notenbuchladen(nb, daten + QStringLiteral("/7a-Mathematik.dat"), daten, &fehler));
        QVERIFY2(fehler.contains(QStringLiteral("7a-Mathematik.ueb\" ist beschädigt")) && fehler.contains(grund),
                 qPrintable(fehler));
        const Notenbuchdaten soll = erwartet();
        // The six marks run pupil by pupil, two columns each: i 3 is pupil 1, column 1. Marks
        // before the damage come from the file, and the rest keep vorbelegt's true.
        for (int i = 0; i < 6; ++i) {
            const int r = i / 2, k = i % 2;
            const bool marke = nb.schueler[size_t(r)].zellen[size_t(k)].portalmarke;
            QCOMPARE(marke, i < gelesen ? soll.schueler[size_t(r)].zellen[size_t(k)].portalmarke : true);
        }
    }

    // Whether the load tells that the portal-mark file holds marks it did
    // not read, which a save would write over: not where there is none (a
    // book without marks), it was read whole, or what lies there holds no
    // marks (an empty file, a folder); where it is cut short or refused (mode
    // 000). fehler: what the load reports, %1 the file; empty: nothing.
    void portalmarkenNichtGanzGelesen_data()
    {
        // Each row sets what lies at the .ueb's place, whether the load must report marks left
        // unread, and the message expected, if any.
        QTest::addColumn<QString>("ueb");
        QTest::addColumn<bool>("gemeldet");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("fehlt") << "fehlt" << false << "";
        QTest::newRow("ganz") << "ganz" << false << "";
        QTest::newRow("leer") << "leer" << false << "";
        QTest::newRow("Ordner") << "Ordner" << false
                                << "Die Datei \"%1\" kann nicht gelesen werden: Es ist ein Ordner.";
        QTest::newRow("gekuerzt") << "gekuerzt" << true << "Die Datei \"%1\" ist beschädigt: sie endet nach Zeile 1.";
        QTest::newRow("unlesbar") << "unlesbar" << true
                                  << "Die Datei \"%1\" kann nicht gelesen werden: Zugriff verweigert.";
    }
    void portalmarkenNichtGanzGelesen()
    {
        QFETCH(QString, ueb);
        QFETCH(bool, gemeldet);
        QFETCH(QString, fehler);
        if (ueb == u"unlesbar")
            OHNE_VORRECHTE({});
        const QString dat = daten + QStringLiteral("/7a-Mathematik.dat");
        const QString marken = daten + QStringLiteral("/7a-Mathematik.ueb");
        QVERIFY(QFile::copy(vorlage(QStringLiteral("7a-Mathematik.dat")), dat));
        const QByteArray ganz = lesen(vorlage(QStringLiteral("7a-Mathematik.ueb")));
        if (ueb == u"Ordner")
            QVERIFY(QDir().mkdir(marken));
        else if (ueb != u"fehlt")
            schreiben(marken, ueb == u"gekuerzt" ? ganz.left(ganz.indexOf('\n') + 1)
                              : ueb == u"leer"   ? QByteArray()
                                                 : ganz);
        if (ueb == u"unlesbar")
            QCOMPARE(::chmod(QFile::encodeName(marken).constData(), 0), 0);
        Notenbuchdaten nb;
        QString gemeldetertext;
        // Starts as the opposite of the expected value, so the check proves the load set it.
        bool unvollstaendig = !gemeldet;
        // The last argument receives whether marks were left unread; the two nullptr arguments
        // before it are left unused.
        QVERIFY(notenbuchladen(nb, dat, daten, &gemeldetertext, nullptr, nullptr, &unvollstaendig));
        QCOMPARE(unvollstaendig, gemeldet);
        // An empty expected text means no message at all; otherwise %1 becomes the .ueb's path.
        QCOMPARE(gemeldetertext, fehler.isEmpty() ? fehler : fehler.arg(marken));
    }

    void portalmarkenGehoerenZumNamenImBuch()
    {
        // The .dat is saved under another name, while the .ueb keeps the name the book's own
        // fields give.
        QVERIFY(QFile::copy(vorlage(QStringLiteral("7a-Mathematik.dat")), daten + QStringLiteral("/anders.dat")));
        QVERIFY(QFile::copy(vorlage(QStringLiteral("7a-Mathematik.ueb")), daten + QStringLiteral("/7a-Mathematik.ueb")));
        Notenbuchdaten nb;
        QVERIFY(notenbuchladen(nb, daten + QStringLiteral("/anders.dat"), daten));
        // All marks are found, so the .ueb is located by the bezeichnung and fach read from the
        // book, not by the .dat's file name.
        QCOMPARE(unterschied(nb, erwartet()), QString());
    }

    void verweigerterNameLiestKeinePortalmarken()
    {
        // A received book whose name points out of the data folder.
        schreiben(daten + QStringLiteral("/x.dat"), zeileErsetzt(QStringLiteral("7a-Mathematik.dat"), 9, QStringLiteral("../x")));
        // Six scrambled "Wahr" lines, one per cell, placed in tmp, where "../x-Mathematik.ueb"
        // seen from daten would point.
        QByteArray alleWahr;
        for (int i = 0; i < 6; ++i)
            alleWahr += zeileverwuerfeln(QStringLiteral("Wahr"), true).toLatin1() + "\r\n";
        schreiben(tmp->filePath(QStringLiteral("x-Mathematik.ueb")), alleWahr);
        Notenbuchdaten nb;
        QString fehler;
        // The load succeeds and keeps the name, but reports that the portal marks were not read,
        // and the first mark stays false.
        QVERIFY(notenbuchladen(nb, daten + QStringLiteral("/x.dat"), daten, &fehler));
        QCOMPARE(nb.bezeichnung, QStringLiteral("../x"));
        QVERIFY2(fehler.contains(QStringLiteral("Portalmarken wurden nicht gelesen")), qPrintable(fehler));
        QVERIFY(!nb.schueler[0].zellen[0].portalmarke);
        // Nor is it saved under that name.
        const auto vorher = bestand(tmp->path());
        // Saving under that name is refused, and nothing under tmp changes.
        QCOMPARE(notenbuchspeichern(nb, true, daten), Speicherergebnis::Fehlgeschlagen);
        QCOMPARE(bestand(tmp->path()), vorher);
    }
};

// Runs all slots of the class without a GUI application.
QTEST_GUILESS_MAIN(TstNotenbuchdatei)
#include "tst_notenbuchdatei.moc"
