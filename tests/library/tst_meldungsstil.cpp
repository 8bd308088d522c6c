#include "library/meldungsstil.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class TstMeldungsstil : public QObject {
    Q_OBJECT
private slots:
    void stilLesen_data()
    {
        QTest::addColumn<qint32>("schalter");
        QTest::addColumn<bool>("ueberFenster");
        QTest::addColumn<int>("knopfsatz");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("vorgabe");
        // The codes the program passes, and the edges the box has to survive.
        QTest::newRow("-16 Fehler") << -16 << true << 0 << 1 << 0;
        QTest::newRow("-35 Speicherfrage") << -35 << true << 3 << 2 << 0;
        QTest::newRow("-277 Laufwerk") << -277 << true << 5 << 1 << 1;
        QTest::newRow("-292 Loeschfrage") << -292 << true << 4 << 2 << 1;
        QTest::newRow("-307 Ueberschreiben") << -307 << true << 3 << 3 << 1;
        QTest::newRow("-65601 fuenfte Stelle") << -65601 << true << 1 << 4 << 0;
        QTest::newRow("-65 wie -65601") << -65 << true << 1 << 4 << 0;
        QTest::newRow("0 Bildschirm") << 0 << false << 0 << 0 << 0;
        QTest::newRow("36 positiv") << 36 << false << 4 << 2 << 0;
        QTest::newRow("Vorgabe 4 bei 6") << -0x326 << true << 6 << 2 << 3;
        QTest::newRow("Vorgabe ohne Knopf") << -0x214 << true << 4 << 1 << 0;
        QTest::newRow("Knopfziffer 7") << -0x17 << true << 0 << 1 << 0;
        QTest::newRow("Symbolziffer 5") << -0x53 << true << 3 << 0 << 0;
        QTest::newRow("kleinster Wert") << qint32(0x80000000) << true << 0 << 0 << 0;
    }
    void stilLesen()
    {
        QFETCH(qint32, schalter);
        const Meldungsstil stil = meldungsstilLesen(schalter);
        QTEST(stil.ueberFenster, "ueberFenster");
        QTEST(stil.knopfsatz, "knopfsatz");
        QTEST(stil.symbol, "symbol");
        QTEST(stil.vorgabe, "vorgabe");
    }

    void antwortNachBeschriftung()
    {
        QCOMPARE(meldungsantwort(QStringLiteral("Ja für alle")), 8);
        QCOMPARE(meldungsantwort(QStringLiteral("Abbruch")), 3);
        QCOMPARE(meldungsantwort(QStringLiteral("ok")), 0); // compared exactly
        QCOMPARE(meldungsantwort(QString()), 0);
    }

    void masse_data()
    {
        QTest::addColumn<double>("Lw");
        QTest::addColumn<double>("Lh");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("I");
        QTest::addColumn<double>("T");
        QTest::addColumn<double>("breite");
        QTest::addColumn<double>("textLinks");
        QTest::addColumn<double>("ersterKnopf");
        // A long text sets the width; the text starts 300 right of the icon room.
        QTest::newRow("Text breit, Symbol") << 6000.0 << 195.0 << 1 << 780.0 << 0.0 << 7380.0 << 1080.0 << 3082.5;
        QTest::newRow("Text breit, ohne") << 6000.0 << 195.0 << 2 << 0.0 << 0.0 << 6600.0 << 300.0 << 2035.0;
        // Four buttons widen a short text's box to (1215 + 100) x 4 + 500.
        QTest::newRow("vier Knoepfe") << 1000.0 << 195.0 << 4 << 780.0 << 0.0 << 5760.0 << 2770.0 << 300.0;
        // A long title widens the box to its own width; text and buttons stay centred.
        QTest::newRow("langer Titel") << 1000.0 << 195.0 << 1 << 780.0 << 4000.0 << 4000.0 << 1890.0 << 1392.5;
        QTest::newRow("Titel kürzer") << 6000.0 << 195.0 << 2 << 0.0 << 3000.0 << 6600.0 << 300.0 << 2035.0;
    }
    void masse()
    {
        QFETCH(double, Lw);
        QFETCH(double, Lh);
        QFETCH(int, n);
        QFETCH(double, I);
        QFETCH(double, T);
        const Meldungsmasse m = meldungsmasseBerechnen(Lw, Lh, 1215, 375, n, I, T);
        QTEST(m.innenBreite, "breite");
        QCOMPARE(m.innenHoehe, Lh + 750 + 375);
        QTEST(m.textLinks, "textLinks");
        QCOMPARE(m.textOben, 300.0);
        QCOMPARE(m.knopfOben, Lh + 600);
        QCOMPARE(m.knopfLinks.size(), n);
        QTEST(m.knopfLinks.front(), "ersterKnopf");
        // One centred row, 100 between neighbours, as far from both edges.
        for (int k = 1; k < n; ++k)
            QCOMPARE(m.knopfLinks[k] - m.knopfLinks[k - 1], 1315.0);
        QCOMPARE(m.knopfLinks.front(), m.innenBreite - (m.knopfLinks.back() + 1215));
        QCOMPARE(m.innenHoehe - (m.knopfOben + 375), 150.0);
    }

    void umbrechen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("raum");
        QTest::addColumn<bool>("ungleich"); // characters of different widths, else every one 10 wide
        QTest::addColumn<QString>("erwartet");
        // Ten characters of 10 wide fit a room of 100.
        QTest::newRow("passt genau") << "eins zwei!" << 100 << false << "eins zwei!";
        QTest::newRow("an Leerzeichen") << "eins zwei drei vier fünf" << 100 << false << "eins zwei\ndrei vier\nfünf";
        QTest::newRow("Pfad ohne Leerzeichen")
            << "/home/lehrer/daten/7a.nbk" << 100 << false << "/home/lehr\ner/daten/7\na.nbk";
        // The path starts a line of its own; what follows its last piece joins it where it fits.
        QTest::newRow("Pfad im Satz") << "Datei /home/lehrer/daten/7a.nbk ok" << 100 << false
                                      << "Datei\n/home/lehr\ner/daten/7\na.nbk ok";
        QTest::newRow("mehrere Zeilen") << "kurz\neins zwei drei\n\n  ende  " << 100 << false
                                        << "kurz\neins zwei\ndrei\n\n  ende  ";
        QTest::newRow("Leerzeichen am Umbruch") << "eins zwei    drei vier    " << 100 << false << "eins zwei\ndrei vier";
        QTest::newRow("Einrückung bleibt") << "  eins zwei drei" << 100 << false << "  eins\nzwei drei";
        // A letter and its combining mark are one character.
        QTest::newRow("zusammengesetztes Zeichen") << "123456789a\u0308b" << 100 << false << "123456789\na\u0308b";
        QTest::newRow("Raum unter einem Zeichen") << "ab cd" << 5 << false << "a\nb\nc\nd";
        QTest::newRow("kein Raum") << "ab\n\nc" << -10 << false << "a\nb\n\nc";
        const QString pfad = QStringLiteral("/home/lehrerin/Dokumente/Schule/Schuljahr_24_25/Klassenlisten/"
                                            "Klasse_7a_Mathematik/Schuelerliste_endgueltig.txt");
        QTest::newRow("langer Pfad") << pfad << 200 << false
                                     << "/home/lehrerin/Dokum\nente/Schule/Schuljah\nr_24_25/Klassenliste\n"
                                        "n/Klasse_7a_Mathemat\nik/Schuelerliste_end\ngueltig.txt";
        // Each piece as long as fits, however many characters that makes.
        QTest::newRow("langer Pfad, ungleich breit")
            << "Die Datei \"" + pfad + "\" fehlt." << 200 << true
            << "Die Datei\n\"/home/lehrerin/Dokum\nente/Schule/Schuljahr_\n24_25/Klassenlisten/Kla\n"
               "sse_7a_Mathematik/Sc\nhuelerliste_endgueltig.\ntxt\" fehlt.";
        QTest::newRow("lange Wörter, ungleich breit")
            << "Donaudampfschifffahrtsgesellschaftskapitän will Rechtsschutzversicherungsgesellschaften mit "
               "Wimmelbildern"
            << 150 << true
            << "Donaudampfschif\nffahrtsgesellsch\naftskapitän will\nRechtsschutzver\nsicherungsgesell\n"
               "schaften mit\nWimmelbildern";
    }
    // Every character 10 wide, combining marks included; where ungleich,
    // "i", "l", "/" and "." 5 and "m" and "W" 15.
    void umbrechen()
    {
        QFETCH(QString, text);
        QFETCH(int, raum);
        QFETCH(bool, ungleich);
        QTEST(zeilenumbrechen(text, raum,
                              [ungleich](QStringView s) {
                                  int breite = 0;
                                  for (const QChar z : s)
                                      breite += !ungleich                          ? 10
                                                : QStringView(u"il/.").contains(z) ? 5
                                                : QStringView(u"mW").contains(z)   ? 15
                                                                                   : 10;
                                  return breite;
                              }),
              "erwartet");
    }

    // Where a letter takes another form at a piece's end (Arabic: a letter cut
    // off from the next one takes its end form), a piece may be wider than a
    // longer one. A line still ends before the first character that does not
    // fit, as where each is tried in turn. Measured as the message box
    // measures its text, in DejaVu Sans of 12 pixels.
    void umbrechenGeformt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("raum");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("arabische Wörter") << "الرياضيات الفيزياء" << 40 << "الرياض\nيات\nالفيزياء";
        QTest::newRow("arabischer Pfad im Satz") << "Die Datei \"/home/معلمة/الرياضيات/الصف_السابع.dat\" fehlt." << 192
                                                 << "Die Datei\n\"/home/معلمة/الرياضيات/الصف_ال\nسابع.dat\" fehlt.";
    }
    void umbrechenGeformt()
    {
        QFETCH(QString, text);
        QFETCH(int, raum);
        QFont schrift(QStringLiteral("DejaVu Sans"));
        schrift.setPixelSize(12);
        if (QFontInfo(schrift).family() != u"DejaVu Sans")
            QSKIP("Ohne die Schrift DejaVu Sans (fonts-dejavu-core).");
        const QFontMetrics fm(schrift);
        QTEST(zeilenumbrechen(text, raum,
                              [&fm](QStringView stueck) {
                                  return fm.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs,
                                                         stueck.toString())
                                      .width();
                              }),
              "erwartet");
    }
};

// Fonts need the GUI application.
QTEST_MAIN(TstMeldungsstil)
#include "tst_meldungsstil.moc"
