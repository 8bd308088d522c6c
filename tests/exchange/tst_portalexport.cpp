#include "exchange/portalexport.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// "#j" before pupil j, the typed texts, "wN" for a pause of N ms.
QString darstellen(const Exportplan &plan)
{
    QStringList teile;
    for (const Exportschritt &s : plan) {
        switch (s.art) {
        case Exportschritt::Fortschritt: teile << QStringLiteral("#%1").arg(s.schueler); break;
        case Exportschritt::Tippen: teile << s.text; break;
        case Exportschritt::Warten: teile << QStringLiteral("w%1").arg(s.ms); break;
        }
    }
    return teile.join(u' ');
}

// A grade book whose column 2 holds the grades; "*" after a grade marks it as sent.
Notenbuchdaten spaltenbuch(const QStringList &noten)
{
    Notenbuchdaten nb;
    notenbuchleeren(nb);
    nb.schuelerzahl = qint16(noten.size());
    nb.exportspalte = 2;
    for (int j = 0; j < noten.size(); ++j) {
        Notenzelle &z = nb.schueler[size_t(j)].zellen[2];
        z.portalmarke = noten[j].endsWith(u'*');
        z.note = QString(noten[j]).remove(u'*');
    }
    return nb;
}

QString marken(const Notenbuchdaten &nb)
{
    QString m;
    for (int j = 0; j < nb.schuelerzahl; ++j)
        m += nb.schueler[size_t(j)].zellen[2].portalmarke ? u'x' : u'.';
    return m;
}

} // namespace

class TstPortalexport : public QObject {
    Q_OBJECT

private slots:
    void spalte_data()
    {
        QTest::addColumn<QStringList>("noten");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("marken");
        QTest::newRow("Vorzeichen fallen weg") << QStringList{"+3", "3-", "12"}
                                               << "#0 3 {tab} w200 #1 3 {tab} w200 #2 12 {tab} w200" << "xxx";
        QTest::newRow("leer und schon gesendet") << QStringList{"  ", "2*", "-1"}
                                                 << "#0 {tab} w200 #1 {tab} w200 #2 1 {tab} w200" << ".xx";
        QTest::newRow("keine Schüler") << QStringList{} << "" << "";
    }
    void spalte()
    {
        QFETCH(QStringList, noten);
        QFETCH(QString, plan);
        QFETCH(QString, marken);
        Notenbuchdaten nb = spaltenbuch(noten);
        QCOMPARE(darstellen(spalteexportieren(nb)), plan);
        QCOMPARE(::marken(nb), marken);
        // A second run finds every sent grade marked and types only the Tabs.
        QVERIFY(!exporttexte(spalteexportieren(nb)).join(QString()).contains(QRegularExpression("[0-9]")));
    }

    void schulaufgabe()
    {
        Korrekturbuchdaten kb;
        korrekturbuchleeren(kb);
        kb.arbeit = QStringLiteral("1. Schulaufgabe");
        kb.aufbau.spaltenzahl = 4;
        kb.schuelerzahl = 4;
        const QStringList ergebnisse{"2-", "", "+1", "5"};
        for (int j = 0; j < 4; ++j)
            kb.zeilen[size_t(j)].eintraege[3] = ergebnisse[j];
        kb.zeilen[3].portalmarke = true;
        // A pupil without result gets only the Tab and stays unmarked.
        QCOMPARE(darstellen(schulaufgabeexportieren(kb)),
                 QStringLiteral("#0 2 {tab} w250 #1 {tab} w250 #2 1 {tab} w250 #3 {tab} w250"));
        QCOMPARE(kb.zeilen[0].portalmarke, true);
        QCOMPARE(kb.zeilen[1].portalmarke, false);
        QCOMPARE(kb.zeilen[2].portalmarke, true);
        QCOMPARE(darstellen(schulaufgabeexportieren(kb)),
                 QStringLiteral("#0 {tab} w250 #1 {tab} w250 #2 {tab} w250 #3 {tab} w250"));
    }

    void muendlich()
    {
        Notenbuchdaten nb;
        notenbuchleeren(nb);
        nb.schuelerzahl = 2;
        // Typed as the grid shows them; a pupil without average gets only the Tabs.
        QCOMPARE(darstellen(muendlichexportieren(nb, {"2,50", ""}, false)),
                 QStringLiteral("#0 2,50 {tab} w200 {tab} w200 w200 #1 {tab} w200 {tab} w200 w200"));
        QCOMPARE(darstellen(muendlichexportieren(nb, {"2,50"}, true)),
                 QStringLiteral("#0 2,50 {tab} w200 w200 #1 {tab} w200 w200"));
        QCOMPARE(nb.schueler[0].zellen[0].portalmarke, false);
    }

    // Two more Tabs after every tenth pupil; with the browser found one per pupil, else two.
    void muendlichTabs_data()
    {
        QTest::addColumn<bool>("browser");
        QTest::addColumn<int>("tabs");
        QTest::newRow("anderer Browser") << false << 20 * 2 + 2 * 2;
        QTest::newRow("Browser gefunden") << true << 20 + 2 * 2;
    }
    void muendlichTabs()
    {
        QFETCH(bool, browser);
        QFETCH(int, tabs);
        Notenbuchdaten nb;
        notenbuchleeren(nb);
        nb.schuelerzahl = 20;
        const Exportplan plan = muendlichexportieren(nb, {}, browser);
        QCOMPARE(exporttexte(plan).count(QStringLiteral("{tab}")), tabs);
        const QString ende = browser ? "#9 {tab} w200 {tab} w200 {tab} w200 #10"
                                     : "#9 {tab} w200 {tab} w200 {tab} w200 {tab} w200 #10";
        QVERIFY2(darstellen(plan).contains(ende), qPrintable(darstellen(plan)));
    }

    void art_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("arbeit");
        QTest::addColumn<int>("art");
        QTest::newRow("Mündlich") << 50 << "" << int(Exportart::Muendlich);
        QTest::newRow("Spalte") << 0 << "" << int(Exportart::Spalte);
        QTest::newRow("Schulaufgabe") << 0 << "2. SA" << int(Exportart::Schulaufgabe);
    }
    void art()
    {
        QFETCH(int, spalte);
        QFETCH(QString, arbeit);
        QFETCH(int, art);
        Notenbuchdaten nb;
        nb.exportspalte = quint8(spalte);
        Korrekturbuchdaten kb;
        kb.arbeit = arbeit;
        QCOMPARE(int(exportartwaehlen(nb, kb)), art);
    }

    void countdown()
    {
        QCOMPARE(countdowntext(0), QStringLiteral("noch 10 Sekunden"));
        QCOMPARE(countdowntext(8), QStringLiteral("noch 2 Sekunden"));
        QCOMPARE(countdowntext(9), QStringLiteral("noch 1 Sekunde"));
    }

    void fortschritt_data()
    {
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<double>("anteil");
        QTest::newRow("ein Schüler") << 0 << 1 << 1.0;
        QTest::newRow("erster") << 0 << 3 << 0.0;
        QTest::newRow("mittlerer") << 1 << 3 << 0.5;
        QTest::newRow("letzter") << 2 << 3 << 1.0;
    }
    void fortschritt()
    {
        QFETCH(int, j);
        QFETCH(int, anzahl);
        QFETCH(double, anteil);
        QCOMPARE(exportfortschritt(j, anzahl), anteil);
    }

    // The lines that differ between the kinds; the seconds agree with the countdown.
    void anleitung_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("Mündlich") << int(Exportart::Muendlich) << "5. Öffnen Sie im Infoportal den Link Mündlich" << true;
        QTest::newRow("Spalte nennt Kopf") << int(Exportart::Spalte) << "(aktuell steht sie in der Spalte SA 1)" << true;
        QTest::newRow("Schulaufgabe ohne Kopf") << int(Exportart::Schulaufgabe)
                                               << "(aktuell steht sie in der Spalte SA 1)" << false;
        QTest::newRow("Schulaufgabe Hinweis") << int(Exportart::Schulaufgabe) << "Nur für Schulaufgaben:" << true;
        QTest::newRow("Spalte ohne Hinweis") << int(Exportart::Spalte) << "Nur für Schulaufgaben:" << false;
        QTest::newRow("Klasse") << int(Exportart::Spalte) << "3. Wählen Sie im Infoportal die Klasse 7a (Deutsch)."
                                << true;
        QTest::newRow("Sekunden") << int(Exportart::Muendlich)
                                  << "7. In den folgenden 10 Sekunden müssen Sie nun im Infoportal auf das" << true;
    }
    void anleitung()
    {
        QFETCH(int, art);
        QFETCH(QString, zeile);
        QFETCH(bool, vorhanden);
        QStringList texte;
        for (const Anleitungszeile &z : exportanleitung(Exportart(art), "7a", "Deutsch", "SA 1"))
            texte << z.text;
        QCOMPARE(texte.contains(zeile), vorhanden);
    }
};

QTEST_GUILESS_MAIN(TstPortalexport)
#include "tst_portalexport.moc"
