// The settings dialog's arithmetic without windows: the order of the keys it
// stores, typed numbers against the settings table, and the own grading keys.
#include "settings/optionenwerte.h"

#include <QTest>

namespace {

// Splits a row written with '|' between cells into its cells, so an empty field stays an empty
// cell: "|||" gives four empty cells, and "a||b" gives three cells.
QStringList zeile(const QString &texte) { return texte.split(u'|'); }

} // namespace

class TstOptionenwerte : public QObject {
    Q_OBJECT

private slots:
    void schluesselfolge()
    {
        Einstellungen e;
        e.faecher.anzahl = 3;
        const QList<Optionsschluessel> ohne = optionsschluessel(e, false);
        const QList<Optionsschluessel> mit = optionsschluessel(e, true);
        // Passing true adds eight keys to the list that is built for false.
        QCOMPARE(mit.size() - ohne.size(), 8);
        int fortschritt = 0;
        for (const Optionsschluessel &k : mit)
            fortschritt += k.fortschritt ? 1 : 0;
        // The bar's end leaves room for every step.
        QVERIFY(fortschritt <= fortschrittsende(3));
        // For three subjects the bar ends at 139, and the count of progress-marked keys above must
        // not exceed that.
        QCOMPARE(fortschrittsende(3), 139);
        QCOMPARE(mit.first().eintrag.schluessel, QStringLiteral("FVWert0"));
        // Pins one key in the middle of the order as well as the two ends, so that an insertion or
        // removal anywhere before index 70 is caught.
        QCOMPARE(mit[70].eintrag.schluessel, QStringLiteral("Programmverzeichnis"));
        QCOMPARE(mit.last().eintrag.schluessel, QStringLiteral("S15KGrenze14"));
        // Records the section of each run of neighbouring keys. A section that comes back after
        // another one, such as [Allgemein], is listed again, so the expected string also fixes how
        // the sections interleave.
        QStringList abschnitte;
        for (const Optionsschluessel &k : mit)
            if (abschnitte.isEmpty() || abschnitte.last() != k.eintrag.bereich)
                abschnitte << k.eintrag.bereich;
        QCOMPARE(abschnitte.join(u' '), QStringLiteral("[Farben] [PDA] [Allgemein] [Speichern] [Allgemein] [Speichern] "
                                                       "[Allgemein] [Fächer] [Allgemein] [Drucker] [User] "
                                                       "[Verzeichnis] [User] [Schluessel]"));
    }

    void anteileUndNamen()
    {
        Einstellungen e;
        // Only template 6 is changed. Its untouched neighbour Name7 and its untouched share 0 are
        // expected as empty text, while the share 0.25 is written with a decimal comma.
        e.schluesselvorlagen[6].name = QStringLiteral("Eigen");
        e.schluesselvorlagen[6].punktanteile[1] = 0.25f;
        QMap<QString, QString> werte;
        for (const Optionsschluessel &k : optionsschluessel(e, false))
            werte.insert(k.eintrag.schluessel, iniwertText(k.eintrag.wert));
        QCOMPARE(werte.value(QStringLiteral("Name6")), QStringLiteral("Eigen"));
        QCOMPARE(werte.value(QStringLiteral("Name7")), QString());
        QCOMPARE(werte.value(QStringLiteral("S6KGrenze0")), QString());
        QCOMPARE(werte.value(QStringLiteral("S6KGrenze1")), QStringLiteral("0,25"));
        QCOMPARE(werte.value(QStringLiteral("Datum9")), QStringLiteral("00:00:00"));
    }

    // Each row pairs a key with typed text; "gut" says whether the check accepts it.
    // KBuchAufgabenzahl takes 1 to 50 and tolerates surrounding blanks but no fraction. 32768 is
    // rejected for KBuchStandardpunkte. KBuchTendenz takes negatives and decimal commas but not
    // empty text.
    void zahlen_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gut");
        QTest::newRow("Aufgaben 50") << "KBuchAufgabenzahl" << "50" << true;
        QTest::newRow("Aufgaben 51") << "KBuchAufgabenzahl" << "51" << false;
        QTest::newRow("Aufgaben 0") << "KBuchAufgabenzahl" << "0" << false;
        QTest::newRow("Aufgaben Text") << "KBuchAufgabenzahl" << "acht" << false;
        QTest::newRow("Aufgaben Bruch") << "KBuchAufgabenzahl" << "7,5" << false;
        QTest::newRow("Aufgaben Blanks") << "KBuchAufgabenzahl" << " 7 " << true;
        QTest::newRow("Punkte ueber Integer") << "KBuchStandardpunkte" << "32768" << false;
        QTest::newRow("Tendenz -1") << "KBuchTendenz" << "-1" << true;
        QTest::newRow("Tendenz Komma") << "KBuchTendenz" << "0,5" << true;
        QTest::newRow("Tendenz leer") << "KBuchTendenz" << "" << false;
    }
    void zahlen()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, text);
        QFETCH(bool, gut);
        // The check passes when it returns an empty string.
        QCOMPARE(zahlpruefen(text, QStringLiteral("Allgemein"), schluessel).isEmpty(), gut);
    }

    // With an upper bound of 50: empty or non-numeric text gives the row's default, 150 is cut to
    // 50, and 0 or -5 are raised to 1.
    void begrenzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leer");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("leer") << "" << 6 << "6";
        QTest::newRow("zu viele") << "150" << 6 << "50";
        QTest::newRow("null") << "0" << 6 << "1";
        QTest::newRow("negativ") << "-5" << 30 << "1";
        QTest::newRow("keine Zahl") << "x" << 30 << "30";
        QTest::newRow("passt") << "12" << 30 << "12";
    }
    void begrenzen()
    {
        QFETCH(QString, text);
        QFETCH(int, leer);
        QFETCH(QString, ergebnis);
        QCOMPARE(zahlbegrenzen(text, leer, 50), ergebnis);
    }

    // Shares become percent text with at most one decimal and a decimal comma, and a whole result
    // has no decimal: 0.3333 gives 33.33, shown as "33,3".
    void prozent_data()
    {
        QTest::addColumn<float>("anteil");
        QTest::addColumn<QString>("text");
        QTest::newRow("ganz") << 0.8f << "80";
        QTest::newRow("halb") << 0.875f << "87,5";
        QTest::newRow("gerundet") << 0.3333f << "33,3";
        QTest::newRow("null") << 0.0f << "0";
    }
    void prozent()
    {
        QFETCH(float, anteil);
        QFETCH(QString, text);
        QCOMPARE(prozenttext(anteil), text);
    }

    // Reads percent text back as a share: "33,33333" comes back as 0.3333, and text that is no
    // number gives a result that tests false.
    void anteil()
    {
        QCOMPARE(anteilaustext(QStringLiteral("87,5")).wert, 0.875f);
        QCOMPARE(anteilaustext(QStringLiteral("33,33333")).wert, 0.3333f);
        QCOMPARE(anteilaustext(QStringLiteral("100")).wert, 1.0f);
        QVERIFY(!anteilaustext(QStringLiteral("viel")));
    }

    // Grade bounds typed in order fill the points grid in thirds.
    void punktevorbelegung()
    {
        // Seventeen empty cells, with cell 16 fixed at the top value 100, since mid(1) is expected
        // to join sixteen values.
        QStringList punkte = zeile("|||||||||||||||||").mid(0, punktespalten);
        punkte[16] = QStringLiteral("100");
        const QStringList grenzen{QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("55"), QStringLiteral("70"),
                                  QStringLiteral("85")};
        // Grade t puts its bound into cell 3t-2 and fills the two cells between it and the next
        // filled bound in equal thirds. For example, 20 in cell 1 and 40 in cell 4 give 26,7 and
        // 33,3, and 85 in cell 13 and 100 in cell 16 give 90 and 95.
        for (int t = 1; t <= 5; ++t)
            punktevorbelegen(punkte, t, grenzen[t - 1]);
        QCOMPARE(punkte.mid(1).join(u';'), QStringLiteral("20;26,7;33,3;40;45;50;55;60;65;70;75;80;85;90;95;100"));
        // A points cell that holds text stays; text that is no number fills in nothing.
        punktevorbelegen(punkte, 2, QStringLiteral("30"));
        QCOMPARE(punkte[4], QStringLiteral("40"));
        QStringList leer = zeile("|||||||||||||||||").mid(0, punktespalten);
        punktevorbelegen(leer, 2, QStringLiteral("vierzig"));
        QCOMPARE(leer.join(QString()), QString());
        // Without the bound before it, the grade's own cell is filled alone.
        punktevorbelegen(leer, 2, QStringLiteral("40"));
        QCOMPARE(leer.mid(1, 4).join(u';'), QStringLiteral(";;;40"));
    }

    // The grade row holds a label and six cells, and the points row holds a label and sixteen
    // cells. "gitter" names the grid of the first fault (0 for grades, 1 for points), and "spalte"
    // names its cell counted from the label at 0.
    void schluesselpruefung_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("eigener");
        QTest::addColumn<QString>("noten");
        QTest::addColumn<QString>("punkte");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<int>("gitter");
        QTest::addColumn<int>("spalte");
        const QString noten = QStringLiteral("bis]|20|40|55|70|85|100");
        const QString punkte = QStringLiteral("bis]|20|26,7|33,3|40|45|50|55|60|65|70|75|80|85|90|95|100");
        using F = Schluesselfehler;
        QTest::newRow("gut") << "Neu" << -1 << noten << punkte << int(F::Keiner) << 0 << 0;
        QTest::newRow("ohne Name") << "" << -1 << noten << punkte << int(F::NameLeer) << 0 << 0;
        QTest::newRow("nur Blank") << " " << -1 << noten << punkte << int(F::NameUngueltig) << 0 << 0;
        QTest::newRow("Gleichheitszeichen") << "Mein=Schluessel" << -1 << noten << punkte << int(F::NameUngueltig) << 0 << 0;
        QTest::newRow("Blank am Ende") << "Mein " << -1 << noten << punkte << int(F::NameUngueltig) << 0 << 0;
        QTest::newRow("doppelt") << "Mild" << -1 << noten << punkte << int(F::NameDoppelt) << 0 << 0;
        QTest::newRow("eigener Name") << "Mild" << 1 << noten << punkte << int(F::Keiner) << 0 << 0;
        QTest::newRow("andere Schreibung") << "mild" << -1 << noten << punkte << int(F::Keiner) << 0 << 0;
        // The blanked 45 sits in points cell 5.
        QTest::newRow("Luecke Punkte") << "Neu" << -1 << noten << QString(punkte).replace("|45|", "| |") << int(F::Unvollstaendig)
                                       << 1 << 5;
        QTest::newRow("Text") << "Neu" << -1 << QString(noten).replace("|55|", "|x|") << punkte << int(F::KeineZahl) << 0 << 3;
        QTest::newRow("negativ") << "Neu" << -1 << QString(noten).replace("|20|", "|-5|") << punkte << int(F::KeineZahl) << 0 << 1;
        QTest::newRow("gleich") << "Neu" << -1 << QString(noten).replace("|55|", "|40|") << punkte << int(F::Keiner) << 0 << 0;
        // Replacing 55 in cell 3 with 35 makes the row fall after 40, and the fault is reported at
        // cell 2, the cell before the drop. The same holds for 101 after 85, which is reported at
        // cell 5.
        QTest::newRow("fallend") << "Neu" << -1 << QString(noten).replace("|55|", "|35|") << punkte << int(F::Inkonsistent)
                                 << 0 << 2;
        QTest::newRow("ueber 100") << "Neu" << -1 << QString(noten).replace("|85|", "|101|") << punkte
                                   << int(F::Inkonsistent) << 0 << 5;
    }
    void schluesselpruefung()
    {
        QFETCH(QString, name);
        QFETCH(int, eigener);
        QFETCH(QString, noten);
        QFETCH(QString, punkte);
        QFETCH(int, fehler);
        QFETCH(int, gitter);
        QFETCH(int, spalte);
        // "Mild" is index 1 in the list of names, so a template editing itself at index 1 may keep
        // its name. A name that differs only in case counts as new.
        const Schluesselpruefung p =
            schluesselpruefen(name, {QStringLiteral("Streng"), QStringLiteral("Mild")}, eigener, zeile(noten), zeile(punkte));
        QCOMPARE(int(p.fehler), fehler);
        QCOMPARE(p.gitter, gitter);
        QCOMPARE(p.spalte, spalte);
    }
};

// The test runs with a core application and opens no window.
QTEST_GUILESS_MAIN(TstOptionenwerte)
#include "tst_optionenwerte.moc"
