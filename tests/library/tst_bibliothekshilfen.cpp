/*
 * Tests the library helpers that read one value from an INI-style file, delete a key or a whole
 * section from one, and cut a numbered field out of delimited text. Each data function builds its
 * file bytes with crlfzeilen. The matching test function writes them to test.ini in a temporary
 * folder, calls the helper, and compares its result. For deletion it also compares the file's
 * bytes afterwards, so line order, comments and line endings are all checked.
 */
#include "library/bibliothekshilfen.h"
#include "tests/hilfen/testdateien.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstBibliothekshilfen : public QObject {
    Q_OBJECT
    QTemporaryDir ordner;
    // Path of test.ini inside ordner, set anew by init before every case.
    QString datei;

    void schreibe(const QByteArray &inhalt) { ::schreiben(datei, inhalt); }
    QByteArray inhalt() { return ::lesen(datei); }

private slots:
    void init()
    {
        datei = ordner.filePath(QStringLiteral("test.ini"));
        // ordner lives across all cases, so a file left by an earlier row would be read where a
        // row expects none, as in "Datei fehlt".
        QFile::remove(datei);
    }

    void wertlesen_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<QVariant>("wert");
        // Going by the expected values, the value ends at a second "=" and its surrounding blanks
        // are dropped: "Pfad = C:\a=b " yields "C:\a". Section names may be given with or without
        // brackets.
        const QByteArray ini = crlfzeilen({"[Allgemein]", "startmusik=1", "Pfad = C:\\a=b ", "[Farben]", "FBold0 = Falsch"});
        QTest::newRow("Gross- und Kleinschreibung") << ini << "allgemein" << "STARTMUSIK" << true << QVariant("1");
        QTest::newRow("zweites Gleichheitszeichen") << ini << "[Allgemein]" << "Pfad" << true << QVariant("C:\\a");
        QTest::newRow("nur in anderem Abschnitt") << ini << "Allgemein" << "FBold0" << false << QVariant(42);
        QTest::newRow("Abschnitt fehlt") << ini << "Drucker" << "Name" << false << QVariant(42);
        // A line starting with a blank is not taken as a section header, so the key below it is
        // not found.
        QTest::newRow("Blank vor Abschnitt")
            << crlfzeilen({" [Allgemein]", "Startmusik = 1"}) << "Allgemein" << "Startmusik" << false << QVariant(42);
        QTest::newRow("Datei fehlt") << QByteArray() << "Allgemein" << "Startmusik" << false << QVariant(42);
    }
    void wertlesen()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, bereich);
        QFETCH(QString, schluessel);
        // An empty row writes nothing, leaving the file that init removed absent.
        if (!datei.isEmpty())
            schreibe(datei);
        QVariant wert = 42; // a missing key leaves the caller's value
        // this->datei is needed because QFETCH has just declared a local datei that hides the
        // member.
        QTEST(iniwertlesen(this->datei, bereich, schluessel, wert), "gefunden");
        QTEST(wert, "wert");
    }

    void eintragloeschen_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QVariant>("eintrag"); // invalid: not passed
        QTest::addColumn<bool>("geloescht");
        QTest::addColumn<QByteArray>("nachher");
        const QByteArray drei = crlfzeilen({"[Eins]", "; zu Eins", "a = 1", "b = 2", "[Zwei]", "; zu Zwei", "A = 3", "",
                                      "[Drei]", "c = 4"});
        // Only the key's line goes. The section's comment and the blank line before [Drei] remain.
        QTest::newRow("Schluessel, andere Schreibung")
            << drei << "zwei" << QVariant("a") << true
            << crlfzeilen({"[Eins]", "; zu Eins", "a = 1", "b = 2", "[Zwei]", "; zu Zwei", "", "[Drei]", "c = 4"});
        QTest::newRow("Schluessel nur in anderem Abschnitt")
            << drei << "Drei" << QVariant("b") << false << drei;
        // Without a key the section is removed from its header up to the next header, with its
        // comment and trailing blank line.
        QTest::newRow("Abschnitt in der Mitte mit Kommentar")
            << drei << "[Zwei]" << QVariant() << true
            << crlfzeilen({"[Eins]", "; zu Eins", "a = 1", "b = 2", "[Drei]", "c = 4"});
        QTest::newRow("letzter Abschnitt bis zum Ende")
            << drei << "Drei" << QVariant() << true
            << crlfzeilen({"[Eins]", "; zu Eins", "a = 1", "b = 2", "[Zwei]", "; zu Zwei", "A = 3", ""});
        QTest::newRow("Abschnitt fehlt") << drei << "Vier" << QVariant() << false << drei;
        QTest::newRow("Blank vor dem Abschnitt")
            << crlfzeilen({" [Eins]", "a = 1"}) << "Eins" << QVariant("a") << false << crlfzeilen({" [Eins]", "a = 1"});
        // Only the first uncommented match is deleted: ";a = 1" and the later "a = 3" stay.
        QTest::newRow("auskommentierter Schluessel bleibt")
            << crlfzeilen({"[Eins]", ";a = 1", "a = 2", "a = 3"}) << "Eins" << QVariant("A") << true
            << crlfzeilen({"[Eins]", ";a = 1", "a = 3"});
        // The last line gains its CR LF; LF alone becomes CR LF; Windows-1252 stays.
        QTest::newRow("Zeilenenden") << QByteArray("[F\xe4\x63her]\nFach0 = Franz\xf6sisch\nx = 1") << "Fächer"
                                     << QVariant("x") << true
                                     << QByteArray("[F\xe4\x63her]\r\nFach0 = Franz\xf6sisch\r\n");
    }
    void eintragloeschen()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QString, bereich);
        QFETCH(QVariant, eintrag);
        schreibe(vorher);
        // An invalid QVariant in the row becomes nullopt, which asks the helper to remove the
        // whole section.
        const std::optional<QVariant> e = eintrag.isValid() ? std::optional<QVariant>(eintrag) : std::nullopt;
        QTEST(inieintragloeschen(datei, bereich, e), "geloescht");
        QTEST(inhalt(), "nachher");
    }
    void eintragloeschenOhneDatei()
    {
        // With no file the helper reports false and must not create one.
        QVERIFY(!inieintragloeschen(datei, QStringLiteral("Eins"), std::nullopt));
        QVERIFY(!QFile::exists(datei));
    }

    void feld_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<QString>("feld");
        // Fields count from 1. A number past the end, zero, a negative number or an empty
        // separator each give an empty string. Text without the separator is field 1 whole, and
        // blanks are kept.
        QTest::newRow("Mitte von drei") << "a;b;c" << 2 << ";" << "b";
        QTest::newRow("hinter drei") << "a;b;c" << 4 << ";" << "";
        QTest::newRow("zwei, Feld 3") << "a;b" << 3 << ";" << "";
        QTest::newRow("zwei, Feld 0") << "a;b" << 0 << ";" << "";
        QTest::newRow("zwei, Feld 2") << "a;b" << 2 << ";" << "b";
        QTest::newRow("ohne Trenner") << "abc" << 1 << ";" << "abc";
        QTest::newRow("leeres Feld") << "a;;c" << 2 << ";" << "";
        QTest::newRow("nur Blanks") << "   " << 1 << ";" << "   ";
        QTest::newRow("langer Trenner") << "a::b::c" << 3 << "::" << "c";
        QTest::newRow("Trenner am Ende") << "a;" << 2 << ";" << "";
        QTest::newRow("negativ") << "a;b" << -1 << ";" << "";
        QTest::newRow("leerer Trenner") << "a;b" << 1 << "" << "";
    }
    void feld()
    {
        QFETCH(QString, text);
        QFETCH(int, nr);
        QFETCH(QString, trenner);
        // The cast matches the helper's qint16 field number.
        QTEST(feldausschneiden(text, qint16(nr), trenner), "feld");
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstBibliothekshilfen)
#include "tst_bibliothekshilfen.moc"
