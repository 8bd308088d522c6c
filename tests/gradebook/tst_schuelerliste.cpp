// Adding, deleting, renaming and sorting the pupils of a grade book.
#include "gradebook/schuelerliste.h"

#include <QTest>

namespace {

// Number of grade columns each test book fills; cells beyond it keep their default values.
constexpr int spalten = 3;

// A book whose pupils all differ in key, grades, comments and portal marks,
// so that a row that loses or swaps any of them shows.
Notenbuchdaten buch(const QStringList &namen)
{
    Notenbuchdaten nb;
    nb.aufbau.spaltenzahl = spalten;
    nb.schuelerzahl = qint16(namen.size());
    for (int i = 0; i < namen.size(); ++i) {
        Schuelerzeile &z = nb.schueler[size_t(i)];
        z.name = namen[i];
        z.schluessel = 1000 + i;
        for (int k = 0; k < spalten; ++k) {
            // Grade, comment and mark shift with both row and column, so no two rows match. For
            // example, pupil 1 in column 2 gets grade "4" from (1 + 2) % 6 + 1, comment "1/2", and
            // no portal mark because 3 is odd. Keys run 1000, 1001, and so on.
            z.zellen[size_t(k)].note = QString::number((i + k) % 6 + 1);
            z.zellen[size_t(k)].kommentar = QStringLiteral("%1/%2").arg(i).arg(k);
            z.zellen[size_t(k)].portalmarke = (i + k) % 2 == 0;
        }
    }
    return nb;
}

// Walks the whole cell array, not just the first spalten cells, so stray data in unused columns
// also makes two rows unequal.
bool gleich(const Schuelerzeile &a, const Schuelerzeile &b)
{
    if (a.name != b.name || a.schluessel != b.schluessel)
        return false;
    for (size_t k = 0; k < a.zellen.size(); ++k) {
        const Notenzelle &x = a.zellen[k], &y = b.zellen[k];
        if (x.note != y.note || x.kommentar != y.kommentar || x.portalmarke != y.portalmarke)
            return false;
    }
    return true;
}

// Only the first schuelerzahl rows count; rows after them are left out even if they hold data.
QStringList namen(const Notenbuchdaten &nb)
{
    QStringList liste;
    for (int i = 0; i < nb.schuelerzahl; ++i)
        liste << nb.schueler[size_t(i)].name;
    return liste;
}

// Every pupil of nachher is found whole in vorher by its key.
bool zeilenvollstaendig(const Notenbuchdaten &nachher, const Notenbuchdaten &vorher)
{
    for (int i = 0; i < nachher.schuelerzahl; ++i) {
        bool gefunden = false;
        for (int j = 0; j < vorher.schuelerzahl && !gefunden; ++j)
            gefunden = gleich(nachher.schueler[size_t(i)], vorher.schueler[size_t(j)]);
        if (!gefunden)
            return false;
    }
    return true;
}

// A row is empty only if every field, including every cell, equals a value-initialised
// Schuelerzeile.
bool leer(const Schuelerzeile &z)
{
    return gleich(z, Schuelerzeile{});
}

} // namespace

class TstSchuelerliste : public QObject {
    Q_OBJECT
private slots:
    void sortieren_data()
    {
        QTest::addColumn<QStringList>("eingang");
        QTest::addColumn<QStringList>("sortiert");
        // Umlauts sort as their two-letter forms. "Ärger" is compared as "Aerger" and comes before
        // "Albrecht" because e < l; "Özdemir" likewise goes before "Otto".
        QTest::newRow("Umlaute als ae oe") << QStringList{"Albrecht", "Otto", "Özdemir", "Ärger"}
                                           << QStringList{"Ärger", "Albrecht", "Özdemir", "Otto"};
        // Capitals come before small letters whatever the letter, so "Zobel" precedes "adam".
        QTest::newRow("gross vor klein") << QStringList{"adam", "Zobel"} << QStringList{"Zobel", "adam"};
        QTest::newRow("Akzent gefaltet") << QStringList{"Ernst", "Émile"} << QStringList{"Émile", "Ernst"};
        QTest::newRow("Apostroph entfaellt") << QStringList{"Oberle", "O'Neill"} << QStringList{"O'Neill", "Oberle"};
        QTest::newRow("sz als ss") << QStringList{"Weit", "Weiß", "Weir"} << QStringList{"Weir", "Weiß", "Weit"};
        QTest::newRow("kuerzerer zuerst") << QStringList{"Abele", "Abel"} << QStringList{"Abel", "Abele"};
        // Ç is compared as C, so "Çelik" comes before "Cerny" because l < r. The small "zahn"
        // still follows every capitalised name.
        QTest::newRow("Cedille beim C, klein nach allen großen")
            << QStringList{"Çelik", "zahn", "Zobel", "Cerny", "Adler"}
            << QStringList{"Adler", "Çelik", "Cerny", "Zobel", "zahn"};
        QTest::newRow("Zeichen beim Grundbuchstaben")
            << QStringList{"Ørsted", "Šimek", "Núñez", "Nowak", "Ångström", "Berg"}
            << QStringList{"Ångström", "Berg", "Nowak", "Núñez", "Ørsted", "Šimek"};
        // ’ is 0x92 in Windows-1252 but U+2019 in UTF-16: by the code page it
        // comes before · (0xB7), by UTF-16 after it.
        QTest::newRow("Codes von Windows-1252") << QStringList{"Pal·la", "Pal’la"} << QStringList{"Pal’la", "Pal·la"};
        // A leading blank sorts first and names are not trimmed for sorting.
        QTest::newRow("Blank vorn zuerst") << QStringList{"Max", " Max "} << QStringList{" Max ", "Max"};
        // Ł has no Windows-1252 code and is compared as '?', which comes before 'A' in ASCII.
        QTest::newRow("ohne Code als Fragezeichen") << QStringList{"Adam", "Łukasz"} << QStringList{"Łukasz", "Adam"};
        // "Müller" and "Mueller" compare equal, and the sort keeps equal names in their input
        // order.
        QTest::newRow("gleiche Form behaelt Folge") << QStringList{"Müller", "Mueller", "Maier"}
                                                    << QStringList{"Maier", "Müller", "Mueller"};
        QTest::newRow("gleiche Form umgekehrt") << QStringList{"Mueller", "Müller"} << QStringList{"Mueller", "Müller"};
        QTest::newRow("ein Schueler") << QStringList{"Zobel"} << QStringList{"Zobel"};
        QTest::newRow("rueckwaerts") << QStringList{"E", "D", "C", "B", "A"} << QStringList{"A", "B", "C", "D", "E"};
    }
    // Each pupil's key, grades, comments and marks move with the name.
    void sortieren()
    {
        QFETCH(QStringList, eingang);
        QFETCH(QStringList, sortiert);
        const Notenbuchdaten vorher = buch(eingang);
        Notenbuchdaten nb = vorher;
        schuelersortieren(nb);
        QCOMPARE(namen(nb), sortiert);
        QVERIFY(zeilenvollstaendig(nb, vorher));
        QCOMPARE(nb.schuelerzahl, vorher.schuelerzahl);
    }

    void hinzufuegen()
    {
        Notenbuchdaten nb = buch({"Adler", "Zobel"});
        // The row after the pupils holds leftovers, as a loaded file may leave them.
        nb.schueler[2] = buch({"Alt", "Rest", "Rest"}).schueler[2];
        const Notenbuchdaten vorher = nb;
        QString fehler;
        // The first factor drawn is 55: the key of row 2 is (2 + 1 + 55) times
        // the code sum of "Meier" (77 + 101 + 105 + 101 + 114).
        QVERIFY(schuelerhinzufuegen(nb, QStringLiteral("Meier"), &fehler, [] { return 0.0; }));
        QCOMPARE(namen(nb), (QStringList{"Adler", "Meier", "Zobel"}));
        const Schuelerzeile &meier = nb.schueler[1];
        // 58 * 498 gives 28884. The 2 is the row the new pupil takes before sorting.
        QCOMPARE(meier.schluessel, (2 + 1 + 55) * 498);
        Schuelerzeile erwartet;
        erwartet.name = QStringLiteral("Meier");
        erwartet.schluessel = meier.schluessel;
        QVERIFY(gleich(meier, erwartet));
        QVERIFY(gleich(nb.schueler[0], vorher.schueler[0]));
        // Zobel moves from row 1 to row 2 with all its data, because Meier sorts before it.
        QVERIFY(gleich(nb.schueler[2], vorher.schueler[1]));
    }

    void hinzufuegenAbgelehnt_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fehler");
        // 45 pupils fill the book: schuelerplatzfrei is false only there, and the refusal text is
        // the one schuelerlistevoll returns.
        QTest::newRow("46. Schueler") << 45 << "Neu" << schuelerlistevoll();
        QTest::newRow("leerer Name") << 3 << "" << "Name darf nicht leer sein!";
        QTest::newRow("nur Blanks") << 3 << "   " << "Name darf nicht leer sein!";
        // Names made only of control characters count as empty, just like blanks.
        QTest::newRow("nur Steuerzeichen") << 3 << "\x01\x1b\x7f" << "Name darf nicht leer sein!";
    }
    void hinzufuegenAbgelehnt()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, name);
        QFETCH(QString, fehler);
        QStringList alle;
        for (int i = 0; i < anzahl; ++i)
            alle << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        const Notenbuchdaten vorher = buch(alle);
        Notenbuchdaten nb = vorher;
        QCOMPARE(schuelerplatzfrei(nb), anzahl < 45);
        QString grund;
        QVERIFY(!schuelerhinzufuegen(nb, name, &grund));
        QCOMPARE(grund, fehler);
        QCOMPARE(nb.schuelerzahl, vorher.schuelerzahl);
        QVERIFY(zeilenvollstaendig(nb, vorher));
        // A refused add must leave the row after the pupils as it was: empty, as buch leaves it.
        if (anzahl < 45)
            QVERIFY(leer(nb.schueler[size_t(anzahl)]));
    }

    void nameUngekuerzt()
    {
        Notenbuchdaten nb = buch({"Adler"});
        // The name is stored with its blanks. The leading blank sorts " Max " before "Adler".
        QVERIFY(schuelerhinzufuegen(nb, QStringLiteral(" Max ")));
        QCOMPARE(namen(nb), (QStringList{" Max ", "Adler"}));
        // Renaming sorts again; "Zed  " keeps its trailing blanks and stays last.
        QVERIFY(schuelerumbenennen(nb, 1, QStringLiteral("Zed  ")));
        QCOMPARE(namen(nb), (QStringList{" Max ", "Zed  "}));
    }

    void loeschen_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QStringList>("bleiben");
        QTest::newRow("vorderster") << 0 << QStringList{"Meier", "Zobel"};
        QTest::newRow("mittlerer") << 1 << QStringList{"Adler", "Zobel"};
        QTest::newRow("hinterster") << 2 << QStringList{"Adler", "Meier"};
    }
    // Exactly the pupil goes; the others keep everything; no trace of the
    // pupil comes back with the next pupil added.
    void loeschen()
    {
        QFETCH(int, zeile);
        QFETCH(QStringList, bleiben);
        const Notenbuchdaten vorher = buch({"Adler", "Meier", "Zobel"});
        Notenbuchdaten nb = vorher;
        QVERIFY(schuelerloeschen(nb, zeile));
        QCOMPARE(namen(nb), bleiben);
        QVERIFY(zeilenvollstaendig(nb, vorher));
        // After a deletion the freed last slot is reset, whichever row was removed.
        QVERIFY(leer(nb.schueler[2]));

        QVERIFY(schuelerhinzufuegen(nb, QStringLiteral("Neu")));
        QCOMPARE(nb.schuelerzahl, qint16(3));
        const int neu = int(namen(nb).indexOf(QStringLiteral("Neu")));
        // The new pupil's first cell has the empty grade of two blanks, and no grade, comment or
        // mark from the deleted pupil.
        QCOMPARE(nb.schueler[size_t(neu)].zellen[0].note, QStringLiteral("  "));
        QVERIFY(nb.schueler[size_t(neu)].zellen[0].kommentar.isEmpty());
        QVERIFY(!nb.schueler[size_t(neu)].zellen[0].portalmarke);
    }

    void loeschenAbgelehnt_data()
    {
        QTest::addColumn<QStringList>("schueler");
        QTest::addColumn<int>("zeile");
        // The only pupil cannot be deleted, so a book keeps at least one row.
        QTest::newRow("letzter Schueler") << QStringList{"Adler"} << 0;
        // Row 2 equals the pupil count and is refused like any row past the end.
        QTest::newRow("Zeile danach") << QStringList{"Adler", "Zobel"} << 2;
        QTest::newRow("negative Zeile") << QStringList{"Adler", "Zobel"} << -1;
    }
    void loeschenAbgelehnt()
    {
        QFETCH(QStringList, schueler);
        QFETCH(int, zeile);
        const Notenbuchdaten vorher = buch(schueler);
        Notenbuchdaten nb = vorher;
        QVERIFY(!schuelerloeschen(nb, zeile));
        QCOMPARE(namen(nb), schueler);
        QVERIFY(zeilenvollstaendig(nb, vorher));
    }

    // The key stays, so the correction books still find the pupil's rows.
    void umbenennen()
    {
        const Notenbuchdaten vorher = buch({"Adler", "Meier", "Müller"});
        Notenbuchdaten nb = vorher;
        // Müller from row 2 becomes "Abel" and sorts to row 0, taking its key and cells with it.
        QVERIFY(schuelerumbenennen(nb, 2, QStringLiteral("Abel")));
        QCOMPARE(namen(nb), (QStringList{"Abel", "Adler", "Meier"}));
        Schuelerzeile erwartet = vorher.schueler[2];
        erwartet.name = QStringLiteral("Abel");
        QVERIFY(gleich(nb.schueler[0], erwartet));

        // A blank name and row 3 of three pupils are both refused and leave the list unchanged.
        QVERIFY(!schuelerumbenennen(nb, 0, QStringLiteral("  ")));
        QVERIFY(!schuelerumbenennen(nb, 3, QStringLiteral("Zorn")));
        QCOMPARE(namen(nb), (QStringList{"Abel", "Adler", "Meier"}));
    }

    // A deleted pupil added again gets a key drawn anew for its new row.
    void neuerSchluesselNachLoeschen()
    {
        Notenbuchdaten nb = buch({"Adler", "Zobel"});
        const qint32 alt = nb.schueler[0].schluessel;
        QVERIFY(schuelerloeschen(nb, 0));
        QVERIFY(schuelerhinzufuegen(nb, QStringLiteral("Adler"), nullptr, [] { return 0.0; }));
        QCOMPARE(namen(nb), (QStringList{"Adler", "Zobel"}));
        // "Adler" is added at row 1 after Zobel, giving (1 + 1 + 55) * 488 = 27816. The old key
        // was 1000.
        QCOMPARE(nb.schueler[0].schluessel, (1 + 1 + 55) * (65 + 100 + 108 + 101 + 114));
        QVERIFY(nb.schueler[0].schluessel != alt);
    }
};

// Only data functions are tested, so no widgets and no GUI event loop are needed.
QTEST_GUILESS_MAIN(TstSchuelerliste)
#include "tst_schuelerliste.moc"
