/*
 * Tests the INI file routines: inilesen reads one value, inireihelesen reads a numbered list in
 * one pass, inischreiben rewrites the file for one key or a list of keys, and Einstellungsleser
 * reads a file once and writes through it. The rows fix the matching rules: section and key names
 * ignore case, blanks around keys and values are dropped, the first matching section and line
 * count, commented lines never match, and the file is Windows-1252 with CR LF lines. Writing puts
 * a new key directly under its section header, appends a new section after an empty line and
 * removes a key when the value is empty. One temporary directory serves the whole class, and init
 * deletes the file before each slot so every test starts without one.
 */
#include "core/einstellungsleser.h"
#include "core/inidatei.h"
#include "tests/hilfen/testdateien.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

// Fixture shared by all slots, with one temporary directory for the whole run.
class TstInidatei : public QObject {
    Q_OBJECT
    QTemporaryDir ordner;
    // This is the path of the INI file under test, set again by init before each slot.
    QString datei;

    // The helpers write and read the file's raw bytes through the shared test-file helpers.
    void schreibe(const QByteArray &inhalt) { ::schreiben(datei, inhalt); }
    QByteArray inhalt() { return ::lesen(datei); }

private slots:
    void init()
    {
        datei = ordner.filePath(QStringLiteral("kestro.ini"));
        // This removes what the previous slot left, so a slot that writes nothing sees no file.
        QFile::remove(datei);
    }

    void lesen_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<QString>("wert");
        const QByteArray allgemein = crlfzeilen({"[Allgemein]", "startmusik=1", "  Tipp = Wahr  ", "[Farben]", "FBold0 = Falsch"});
        // Section and key match without regard to case, and the blanks around key and value are
        // trimmed, as with "  Tipp = Wahr  ".
        QTest::newRow("klein ohne Blanks") << allgemein << "Allgemein" << "Startmusik" << true << "1";
        // The section may be given with its brackets.
        QTest::newRow("Klammern angegeben") << allgemein << "[allgemein]" << "TIPP" << true << "Wahr";
        // On a miss the output string keeps its previous value "alt".
        QTest::newRow("nur in anderem Abschnitt") << allgemein << "Allgemein" << "FBold0" << false << "alt";
        // A commented line does not match, and neither does a longer key that merely starts with
        // the name.
        QTest::newRow("auskommentiert")
            << crlfzeilen({"[Allgemein]", ";Startmusik = 1", "Startmusik2 = 5"}) << "Allgemein" << "Startmusik" << false
            << "alt";
        // The value ends at the next "=", so "C:\a=b\" yields "C:\a".
        QTest::newRow("Wert mit Gleichheitszeichen")
            << crlfzeilen({"[Verzeichnis]", "Daten = C:\\a=b\\"}) << "Verzeichnis" << "Daten" << true << "C:\\a";
        // A header with a blank after the closing bracket is not taken as that section.
        QTest::newRow("Blank hinter Abschnitt") << crlfzeilen({"[Allgemein] ", "Startmusik = 1"}) << "Allgemein"
                                                << "Startmusik" << false << "alt";
        // A line without "=" counts as the key with an empty value.
        QTest::newRow("Zeile ohne Gleichheitszeichen")
            << crlfzeilen({"[A]", "Schalter"}) << "A" << "Schalter" << true << "";
        QTest::newRow("nur LF") << QByteArray("[A]\nx = 1\n") << "A" << "x" << true << "1";
        // Section and value are decoded from Windows-1252 bytes, and the key still matches in
        // lower case.
        QTest::newRow("Windows-1252") << QByteArray("[F\xe4\x63her]\r\nFach0 = Franz\xf6sisch\r\n") << "Fächer"
                                      << "fach0" << true << "Französisch";
    }
    void lesen()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, bereich);
        QFETCH(QString, schluessel);
        QFETCH(bool, gefunden);
        QFETCH(QString, wert);
        schreibe(datei);
        // Preset so a row can show that a miss leaves the output untouched.
        QString gelesen = QStringLiteral("alt");
        QCOMPARE(inilesen(this->datei, bereich, schluessel, gelesen), gefunden);
        QCOMPARE(gelesen, wert);
    }

    // A numbered list read in one pass gives what inilesen gives key by key:
    // up to the first missing key, an empty value kept, the first line of a
    // key and of a section the one that counts.
    void reihe_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QStringList>("reihe");
        // Buch2 lies in section A, so the list stops after Buch1.
        QTest::newRow("der Reihe nach") << crlfzeilen({"[Notenbücher]", "Buch0 = a.dat", "buch1=b.dat", "[A]", "Buch2 = c"})
                                        << QStringList{"a.dat", "b.dat"};
        // The list stops at the first missing number, even when later numbers exist.
        QTest::newRow("Lücke") << crlfzeilen({"[Notenbücher]", "Buch0 = a", "Buch2 = c"}) << QStringList{"a"};
        // An empty value is an entry of its own, not the end of the list.
        QTest::newRow("leerer Wert") << crlfzeilen({"[Notenbücher]", "Buch0 =", "Buch1 = b"}) << QStringList{"", "b"};
        // The first uncommented line of a key counts, so Buch0 is "a", not "z".
        QTest::newRow("doppelt, auskommentiert")
            << crlfzeilen({"[Notenbücher]", ";Buch0 = x", "Buch1 = b", "Buch0 = a", "Buch0 = z"}) << QStringList{"a", "b"};
        // Only the first section of that name is searched, so the Buch1 under the second header is
        // not read.
        QTest::newRow("zweiter Abschnitt zählt nicht")
            << crlfzeilen({"[Notenbücher]", "Buch0 = a", "[Notenbücher]", "Buch1 = b"}) << QStringList{"a"};
        QTest::newRow("kein Abschnitt") << crlfzeilen({"[A]", "Buch0 = a"}) << QStringList{};
        // An empty array means no file is written at all.
        QTest::newRow("keine Datei") << QByteArray() << QStringList{};
    }
    void reihe()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QStringList, reihe);
        if (!datei.isEmpty())
            schreibe(datei);
        const QString bereich = QStringLiteral("Notenbücher");
        QCOMPARE(inireihelesen(this->datei, bereich, QStringLiteral("Buch")), reihe);
        QStringList einzeln;
        // The loop reads Buch0, Buch1 and onward one call each, using the list's size as the next
        // number, until inilesen misses, to check that both routines agree.
        for (QString wert; inilesen(this->datei, bereich, QStringLiteral("Buch%1").arg(einzeln.size()), wert);)
            einzeln << wert;
        QCOMPARE(einzeln, reihe);
    }

    void standardwert()
    {
        QString w = QStringLiteral("alt");
        QVERIFY(!inilesen(datei, QStringLiteral("A"), QStringLiteral("x"), w, QStringLiteral("std")));
        QCOMPARE(w, QStringLiteral("alt")); // no file: default not applied
        schreibe(crlfzeilen({"[A]", "y = 1"}));
        QVERIFY(!inilesen(datei, QStringLiteral("B"), QStringLiteral("x"), w, QStringLiteral("std")));
        QCOMPARE(w, QStringLiteral("alt")); // no section: default not applied
        // With the file and section present but the key missing, the default is stored into the
        // output, although the call still returns false.
        QVERIFY(!inilesen(datei, QStringLiteral("A"), QStringLiteral("x"), w, QStringLiteral("std")));
        QCOMPARE(w, QStringLiteral("std"));
    }

    void schreiben_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("nachher");
        const QByteArray basis = crlfzeilen({"[Allgemein]", "Tipp = Wahr", "", "[Speichern]", "Autospeichern = Falsch"});
        // A new key goes directly under the header, above the existing keys.
        QTest::newRow("neuer Schluessel direkt nach Abschnitt")
            << basis << "Allgemein" << "Startmusik" << "1"
            << crlfzeilen({"[Allgemein]", "Startmusik = 1", "Tipp = Wahr", "", "[Speichern]", "Autospeichern = Falsch"});
        // A missing section is appended after an empty line, and the brackets given in the section
        // name are not doubled.
        QTest::newRow("neuer Abschnitt am Ende")
            << basis << "[Drucker]" << "Name" << "PDF"
            << crlfzeilen({"[Allgemein]", "Tipp = Wahr", "", "[Speichern]", "Autospeichern = Falsch", "", "[Drucker]",
                       "Name = PDF"});
        // The line keeps the file's spelling of the key and is rewritten in the form "key =
        // value".
        QTest::newRow("Wert ersetzt, Schreibweise der Datei")
            << basis << "speichern" << "AUTOSPEICHERN" << "Wahr"
            << crlfzeilen({"[Allgemein]", "Tipp = Wahr", "", "[Speichern]", "Autospeichern = Wahr"});
        // Indentation before the key is kept.
        QTest::newRow("eingerueckter Schluessel bleibt ganz")
            << crlfzeilen({"[A]", "   Left=10"}) << "A" << "left" << "20" << crlfzeilen({"[A]", "   Left = 20"});
        // An empty value removes the key's line, and the empty line after it stays.
        QTest::newRow("leerer Wert entfernt Zeile")
            << basis << "Allgemein" << "Tipp" << ""
            << crlfzeilen({"[Allgemein]", "", "[Speichern]", "Autospeichern = Falsch"});
        // Removing a key that is not there leaves the file byte for byte as it was.
        QTest::newRow("leerer Wert fehlender Schluessel unveraendert") << basis << "Allgemein" << "Nix" << "" << basis;
        // The commented line is no match, so the new line goes under the header and the comment
        // stays.
        QTest::newRow("auskommentiert wird nicht ersetzt")
            << crlfzeilen({"[A]", ";x = 1"}) << "A" << "x" << "2" << crlfzeilen({"[A]", "x = 2", ";x = 1"});
        // "x=1" is not taken as the key when replacing, so a new line goes above it and both
        // remain.
        QTest::newRow("Gleichheitszeichen zu frueh")
            << crlfzeilen({"[A]", "x=1"}) << "A" << "x" << "2" << crlfzeilen({"[A]", "x = 2", "x=1"});
        // Only the first occurrence is replaced, and the later one stays.
        QTest::newRow("erste Fundstelle zaehlt")
            << crlfzeilen({"[A]", "x = 1", "x = 2"}) << "A" << "x" << "3" << crlfzeilen({"[A]", "x = 3", "x = 2"});
        // The header with a trailing blank is not section A, so a new [A] is appended.
        QTest::newRow("Blank hinter Abschnitt zaehlt nicht")
            << crlfzeilen({"[A] ", "x = 1"}) << "A" << "x" << "2" << crlfzeilen({"[A] ", "x = 1", "", "[A]", "x = 2"});
        // A key in the following section is not used, and the new line goes under [A].
        QTest::newRow("Schluessel eines anderen Abschnitts")
            << crlfzeilen({"[A]", "[B]", "x = 1"}) << "A" << "x" << "2" << crlfzeilen({"[A]", "x = 2", "[B]", "x = 1"});
        // The rewrite turns LF-only lines into CR LF lines.
        QTest::newRow("LF wird CR LF") << QByteArray("[A]\nx = 1\n") << "A" << "x" << "1" << crlfzeilen({"[A]", "x = 1"});
    }
    void schreiben()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QString, bereich);
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QFETCH(QByteArray, nachher);
        schreibe(vorher);
        QVERIFY(inischreiben(datei, bereich, schluessel, wert));
        QCOMPARE(inhalt(), nachher);
    }

    // A file with a section or a key twice: what is written is what the
    // reader reads back, and a removed key is gone for the reader.
    void doppeltes_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert"); // "": removed
        QTest::addColumn<QByteArray>("nachher");
        const QByteArray zweimal = crlfzeilen({"[Allgemein]", "Tipp = Wahr", "[Farben]", "FBold0 = 1", "[allgemein]",
                                               "Tipp = Falsch", "Startmusik = 1"});
        // Only the first section of the name is written, and the reader reads that one, so it gets
        // 7 back.
        QTest::newRow("Abschnitt doppelt, Schluessel in beiden")
            << zweimal << "Tipp" << "7"
            << crlfzeilen({"[Allgemein]", "Tipp = 7", "[Farben]", "FBold0 = 1", "[allgemein]", "Tipp = Falsch",
                           "Startmusik = 1"});
        // The key is found only in the second section, yet it is written into the first, where the
        // reader looks.
        QTest::newRow("Abschnitt doppelt, Schluessel nur im zweiten")
            << zweimal << "Startmusik" << "0"
            << crlfzeilen({"[Allgemein]", "Startmusik = 0", "Tipp = Wahr", "[Farben]", "FBold0 = 1", "[allgemein]",
                           "Tipp = Falsch", "Startmusik = 1"});
        // Removal takes the key from every section of the name, so the reader finds it nowhere.
        QTest::newRow("Abschnitt doppelt, Entfernen in beiden")
            << zweimal << "Tipp" << ""
            << crlfzeilen({"[Allgemein]", "[Farben]", "FBold0 = 1", "[allgemein]", "Startmusik = 1"});
        // Removal takes every uncommented line of the key in any case, and the comment stays.
        QTest::newRow("Schluessel doppelt, Entfernen")
            << crlfzeilen({"[Allgemein]", "Tipp = Wahr", "; Tipp = Kommentar", "TIPP = Falsch", "x = 1"}) << "Tipp" << ""
            << crlfzeilen({"[Allgemein]", "; Tipp = Kommentar", "x = 1"});
        // A header line with a blank in front still ends the section, so the Tipp below it is left
        // alone and a new line goes under [Allgemein].
        QTest::newRow("Abschnittsende mit Blank davor")
            << crlfzeilen({"[Allgemein]", " [Farben]", "Tipp = Wahr"}) << "Tipp" << "Falsch"
            << crlfzeilen({"[Allgemein]", "Tipp = Falsch", " [Farben]", "Tipp = Wahr"});
        // Removal also takes a line without "=" and a line like "X=1".
        QTest::newRow("Entfernen ohne Gleichheitszeichen und mit fruehem")
            << crlfzeilen({"[Allgemein]", "x", "X=1", "y = 1"}) << "x" << "" << crlfzeilen({"[Allgemein]", "y = 1"});
    }
    void doppeltes()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        schreibe(vorher);
        // The list form of inischreiben is used with a single entry.
        QVERIFY(inischreiben(datei, {{QStringLiteral("Allgemein"), schluessel, wert}}));
        QTEST(inhalt(), "nachher");
        QString gelesen = QStringLiteral("alt");
        // Reading back must agree: found with the new value after a write, and not found (output
        // untouched) after a removal.
        QCOMPARE(inilesen(datei, QStringLiteral("Allgemein"), schluessel, gelesen), !wert.isEmpty());
        QCOMPARE(gelesen, wert.isEmpty() ? QStringLiteral("alt") : wert);
    }

    void neueDatei()
    {
        // true is written as "Wahr", and a new file ends with an empty line after the key.
        QVERIFY(inischreiben(datei, QStringLiteral("Allgemein"), QStringLiteral("Tipp"), true));
        QCOMPARE(inhalt(), crlfzeilen({"[Allgemein]", "Tipp = Wahr", ""}));
        QFile::remove(datei);
        // Removing from a missing file still creates a file holding only CR LF.
        QVERIFY(inischreiben(datei, QStringLiteral("[Allgemein]"), QStringLiteral("Tipp"), QString()));
        QCOMPARE(inhalt(), QByteArray("\r\n"));
    }

    void werteformen()
    {
        // Numbers get a decimal comma; the float 0.1f comes out as "0,1", a dated value as
        // dd.MM.yyyy and false as "Falsch".
        QVERIFY(inischreiben(datei, QStringLiteral("A"), QStringLiteral("g"), 1.5));
        QVERIFY(inischreiben(datei, QStringLiteral("A"), QStringLiteral("s"), 0.1f));
        QVERIFY(inischreiben(datei, QStringLiteral("A"), QStringLiteral("i"), qint16(-3)));
        QVERIFY(inischreiben(datei, QStringLiteral("A"), QStringLiteral("d"), QDate(2026, 12, 1)));
        QVERIFY(inischreiben(datei, QStringLiteral("A"), QStringLiteral("b"), false));
        QVERIFY(inischreiben(datei, QStringLiteral("Fächer"), QStringLiteral("Fach0"), QStringLiteral("Französisch")));
        // Each new key is inserted directly under [A], so the keys appear in the reverse order of
        // writing; the second section is stored in Windows-1252 bytes.
        QCOMPARE(inhalt(), crlfzeilen({"[A]", "b = Falsch", "d = 01.12.2026", "i = -3", "s = 0,1", "g = 1,5", ""})
                               + QByteArray("\r\n[F\xe4\x63her]\r\nFach0 = Franz\xf6sisch\r\n"));
    }

    // Several keys at once give the file that one call per key gives.
    void mehrereSchluesselWieEinzeln()
    {
        // The last entry removes the x written first, so the list form must see its own earlier
        // changes.
        const QList<Inieintrag> eintraege = {{QStringLiteral("A"), QStringLiteral("x"), 1},
                                             {QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("neu")},
                                             {QStringLiteral("A"), QStringLiteral("z"), true},
                                             {QStringLiteral("A"), QStringLiteral("x"), QString()}};
        // Both cases are run: a null array meaning no file, and an existing file.
        for (const QByteArray &vorher : {QByteArray(), crlfzeilen({"[B]", "y = alt", "[A]", "x = 0"})}) {
            // isNull rather than isEmpty tells "no file" apart from any file content.
            if (!vorher.isNull())
                schreibe(vorher);
            for (const Inieintrag &e : eintraege)
                QVERIFY(inischreiben(datei, e.bereich, e.schluessel, e.wert));
            const QByteArray einzeln = inhalt();
            // The file is deleted so that the list call starts from the same state as the single
            // calls did.
            QFile::remove(datei);
            if (!vorher.isNull())
                schreibe(vorher);
            QVERIFY(inischreiben(datei, eintraege));
            QCOMPARE(inhalt(), einzeln);
            QFile::remove(datei);
        }
    }

    // Several keys in one rewrite, each set where a search of the lines as
    // the earlier keys left them puts it: a key written twice finds its own
    // new line, a removal takes a line the same rewrite put in, and a line
    // that begins with "[" ends its section for the keys after it.
    void mehrere_data()
    {
        // A null array means no file, while an empty but non-null array writes an empty file.
        QTest::addColumn<QByteArray>("vorher"); // empty: no file
        QTest::addColumn<QStringList>("eintraege"); // section, key, value; again and again
        QTest::addColumn<QByteArray>("nachher");
        const QByteArray basis = crlfzeilen({"[Allgemein]", "Tipp = Wahr", "", "[Position]", "Left = 1"});
        // Each new key goes right under its header, so Buch0 to Buch2 end up reversed, and Top
        // lands above the replaced Left.
        QTest::newRow("Buchliste neu")
            << basis
            << QStringList{"Notenbücher", "Buch0", "a", "Notenbücher", "Buch1", "b", "Notenbücher", "Buch2", "c",
                           "Position", "Left", "2", "Position", "Top", "3"}
            << crlfzeilen({"[Allgemein]", "Tipp = Wahr", "", "[Position]", "Top = 3", "Left = 2", "", "[Notenbücher]",
                           "Buch2 = c", "Buch1 = b", "Buch0 = a"});
        // Empty values remove Buch2 and Buch3, and buch1 keeps its spelling while gaining the " =
        // " form.
        QTest::newRow("Buchliste ersetzt und gekürzt")
            << crlfzeilen({"[Notenbücher]", "Buch0 = a", "buch1=b", "Buch2 = c", "Buch3 = d", "[Position]", "Left = 1"})
            << QStringList{"Notenbücher", "Buch0", "x", "Notenbücher", "Buch1", "y", "Notenbücher", "Buch2", "",
                           "Notenbücher", "Buch3", ""}
            << crlfzeilen({"[Notenbücher]", "Buch0 = x", "buch1 = y", "[Position]", "Left = 1"});
        // "X" in section "allgemein" replaces the x written earlier in the same call, and y is
        // added and then removed again.
        QTest::newRow("neuer Schlüssel zweimal, dann entfernt")
            << basis << QStringList{"Allgemein", "x", "1", "Allgemein", "y", "2", "allgemein", "X", "3", "Allgemein", "y", ""}
            << crlfzeilen({"[Allgemein]", "x = 3", "Tipp = Wahr", "", "[Position]", "Left = 1"});
        // The second x finds the "x = 2" line the first one put in, so "x=1" stays untouched
        // below.
        QTest::newRow("Gleichheitszeichen zu früh, zweimal")
            << crlfzeilen({"[A]", "x=1"}) << QStringList{"A", "x", "2", "A", "x", "3"}
            << crlfzeilen({"[A]", "x = 3", "x=1"});
        // Removing x clears it from both A sections; later writes go only to the first [A], so the
        // y in [a] stays.
        QTest::newRow("Abschnitt doppelt")
            << crlfzeilen({"[A]", "x = 1", "[B]", "[a]", "x = 2", "y = 1"})
            << QStringList{"A", "y", "5", "A", "x", "", "A", "x", "7", "B", "z", "1"}
            << crlfzeilen({"[A]", "x = 7", "y = 5", "[B]", "z = 1", "[a]", "y = 1"});
        // Lines before the first header belong to no section; removing C's only key leaves its
        // header standing after the empty line.
        QTest::newRow("Zeilen vor dem ersten Abschnitt")
            << crlfzeilen({"x = 1", "; Kommentar", "[A]"}) << QStringList{"A", "x", "2", "C", "x", "3", "C", "x", ""}
            << crlfzeilen({"x = 1", "; Kommentar", "[A]", "x = 2", "", "[C]"});
        // The empty key with an empty value removes the empty lines inside A, while the empty line
        // in B stays.
        QTest::newRow("leerer Schlüssel nimmt Leerzeilen")
            << crlfzeilen({"[A]", "x = 1", "", ";", "[B]", ""}) << QStringList{"A", "", "", "B", "k", "1"}
            << crlfzeilen({"[A]", "x = 1", ";", "[B]", "k = 1", ""});
        // The key "[B" written under A makes a line starting with "[", which then ends A and is
        // the header of section "B = x" for the entries after it.
        QTest::newRow("Schlüssel mit Klammer beendet den Abschnitt")
            << crlfzeilen({"[A]", "x = 1"})
            << QStringList{"A", "[B", "x]", "A", "x", "2", "B = x", "k", "1", "D", " [y", "1", "D", "w", "2", "A", "x", "3"}
            << crlfzeilen({"[A]", "x = 3", "[B = x]", "k = 1", "x = 1", "", "[D]", "w = 2", " [y = 1"});
        // An empty file counts as existing, so the appended section starts with an empty line.
        QTest::newRow("leere Datei")
            << QByteArray("") << QStringList{"A", "x", "1", "A", "y", "2"} << crlfzeilen({"", "[A]", "y = 2", "x = 1"});
        // The new file ends with an empty line, and B is appended after another, so removing x
        // leaves two empty lines.
        QTest::newRow("keine Datei")
            << QByteArray() << QStringList{"A", "x", "1", "A", "y", "2", "B", "z", "3", "A", "x", ""}
            << crlfzeilen({"[A]", "y = 2", "", "", "[B]", "z = 3"});
    }
    void mehrere()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QStringList, eintraege);
        if (!vorher.isNull())
            schreibe(vorher);
        QList<Inieintrag> liste;
        // The flat list is grouped by three into section, key and value, and a trailing incomplete
        // group is dropped.
        for (qsizetype i = 0; i + 2 < eintraege.size(); i += 3)
            liste.append({eintraege[i], eintraege[i + 1], eintraege[i + 2]});
        QVERIFY(inischreiben(datei, liste));
        QTEST(inhalt(), "nachher");
    }

    void vieleZeilenOhneGrenze()
    {
        QStringList viele{QStringLiteral("[A]")};
        // 1500 keys check that no line limit cuts the file: the last key can be replaced and the
        // first is still read.
        for (int i = 0; i < 1500; ++i)
            viele << QStringLiteral("k%1 = %1").arg(i);
        schreibe(crlfzeilen(viele));
        QVERIFY(inischreiben(datei, QStringLiteral("A"), QStringLiteral("k1499"), QStringLiteral("x")));
        QString w;
        QVERIFY(inilesen(datei, QStringLiteral("A"), QStringLiteral("k1499"), w));
        QCOMPARE(w, QStringLiteral("x"));
        QVERIFY(inilesen(datei, QStringLiteral("A"), QStringLiteral("k0"), w));
        QCOMPARE(w, QStringLiteral("0"));
    }

    // A reader takes every key from one reading. Its write goes into the file
    // as it is on disk then, and what it wrote is what it reads after. After
    // auffrischen it reads anew a file that another program replaced.
    void leserLiestEinmal()
    {
        // As the program and an editor write it: a new file renamed over the old.
        const auto ersetzen = [this](const QStringList &zeilen) {
            // QSaveFile writes a temporary file and renames it over the old one on commit.
            QSaveFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(crlfzeilen(zeilen));
            QVERIFY(f.commit());
        };
        const auto x = [](const Einstellungsleser &l) { return l.text(QStringLiteral("A"), QStringLiteral("x"), QString()); };
        ersetzen({"[A]", "x = 1"});
        Einstellungsleser leser(datei);
        QCOMPARE(x(leser), QStringLiteral("1"));
        ersetzen({"[A]", "x = 2"});
        // The reader keeps its first reading, so the replaced file is not seen yet.
        QCOMPARE(x(leser), QStringLiteral("1"));
        // auffrischen reads the file anew.
        leser.auffrischen();
        QCOMPARE(x(leser), QStringLiteral("2"));
        ersetzen({"[A]", "x = 3"});
        // The write goes into the file as it is on disk now, so x = 3 from the replacement stays,
        // and the reader then sees both x = 3 and its own y.
        QVERIFY(leser.schreiben({{QStringLiteral("B"), QStringLiteral("y"), 4}}));
        QCOMPARE(inhalt(), crlfzeilen({"[A]", "x = 3", "", "[B]", "y = 4"}));
        QCOMPARE(x(leser), QStringLiteral("3"));
        QCOMPARE(leser.text(QStringLiteral("B"), QStringLiteral("y"), QString()), QStringLiteral("4"));
    }

    void unlesbareDateiIstFehler()
    {
        // A folder where the file should be: both routines report failure.
        QTemporaryDir anderer;
        const QString pfad = anderer.filePath(QStringLiteral("kestro.ini"));
        // A directory in the file's place makes both reading and writing fail.
        QVERIFY(QDir().mkdir(pfad));
        QString fehler, w;
        QVERIFY(!inischreiben(pfad, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"), &fehler));
        QVERIFY(!fehler.isEmpty());
        fehler.clear();
        QVERIFY(!inilesen(pfad, QStringLiteral("A"), QStringLiteral("x"), w, std::nullopt, &fehler));
        QVERIFY(!fehler.isEmpty());
        // The failed write must leave the directory in place.
        QVERIFY(QFileInfo(pfad).isDir());
    }
};

// This is the main function without a GUI that runs every slot of the class.
QTEST_GUILESS_MAIN(TstInidatei)
#include "tst_inidatei.moc"
