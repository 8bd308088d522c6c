/*
 * Tests building and running the portal export: spalteexportieren, schulaufgabeexportieren and
 * muendlichexportieren turn grade data into an Exportplan of steps (progress, typed text, pause,
 * mark), and exportausfuehren plays such a plan through an Exportumgebung. Here its callbacks are
 * lambdas that record the typed texts and report a focus loss, a key or a click at a chosen
 * moment. darstellen flattens a plan to a short string, planbauen and ausfuehren set up data and
 * runs, and marks are read back from column 2 of the grade book or from the correction book's
 * rows. Smaller helpers for choosing the kind, the countdown text, progress and the instructions
 * are checked too.
 */
#include "exchange/portalexport.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// "#j" before pupil j, the typed texts, "wN" for a pause of N ms, "mj" for
// the mark of pupil j.
QString darstellen(const Exportplan &plan)
{
    // Each step becomes one token by its kind; one pupil with grade 3 in a column export reads "#0
    // 3 m0 {tab} w200".
    QStringList teile;
    for (const Exportschritt &s : plan) {
        switch (s.art) {
        case Exportschritt::Fortschritt: teile << QStringLiteral("#%1").arg(s.schueler); break;
        case Exportschritt::Tippen: teile << s.text; break;
        case Exportschritt::Warten: teile << QStringLiteral("w%1").arg(s.ms); break;
        case Exportschritt::Markieren: teile << QStringLiteral("m%1").arg(s.schueler); break;
        }
    }
    return teile.join(u' ');
}

// A run in which the focus leaves the window once verlust texts went out
// (-1: never), begun in a window of another program or (fremd false) not;
// what was typed, joined by blanks, and how many pupils it showed.
struct Lauf {
    Exportausgang ausgang;
    QString getippt;
    int fortschritte = 0;
};
Lauf ausfuehren(const Exportplan &plan, Notenbuchdaten &nb, Korrekturbuchdaten &kb, int verlust = -1,
                bool fremd = true)
{
    Lauf lauf;
    QStringList texte;
    Exportumgebung u;
    u.fremdesziel = fremd;
    // stoerung is asked by the run; it returns Fokus once verlust texts have been typed, so with
    // verlust 6 a column export of five grades stops after three grade/Tab pairs.
    u.stoerung = [&] { return verlust < 0 || texte.size() < verlust ? Anhaltegrund::Keiner : Anhaltegrund::Fokus; };
    // No interruption came before the latest text here; the fremdetaste rows set that case with
    // davor or zurück.
    u.vordemletzten = [] { return false; };
    u.tippen = [&](const QString &text) {
        texte << text;
        // Every text counts as typed: a default Tippausgang, unlike the {QString(), true} that
        // fremdetaste returns for a held-back text.
        return Tippausgang{};
    };
    u.warten = [](int) {};
    // Counts progress calls so keinziel can check that no pupil was shown.
    u.fortschritt = [&lauf](int, int, const QString &) { ++lauf.fortschritte; };
    lauf.ausgang = exportausfuehren(plan, nb, kb, u);
    // Texts joined by blanks match the getippt columns, for example "3 {tab} 3 {tab}".
    lauf.getippt = texte.join(u' ');
    return lauf;
}

// A grade book whose column 2 holds the grades; "*" after a grade marks it as sent.
Notenbuchdaten spaltenbuch(const QStringList &noten)
{
    Notenbuchdaten nb;
    // Reset first, so all fields not set below start from the reset state.
    notenbuchleeren(nb);
    nb.schuelerzahl = qint16(noten.size());
    nb.exportspalte = 2;
    for (int j = 0; j < noten.size(); ++j) {
        Notenzelle &z = nb.schueler[size_t(j)].zellen[2];
        // The '*' only sets the mark and is stripped: "2*" stores grade 2 as already sent, while "
        // " stays blank.
        z.portalmarke = noten[j].endsWith(u'*');
        z.note = QString(noten[j]).remove(u'*');
    }
    return nb;
}

QString schuelername(int j) { return QStringLiteral("Schüler %1").arg(j + 1); }

// The plan of an export of art over noten (a grade column, oral averages or
// an exam), with nb and kb as the export window gets them.
Exportplan planbauen(Exportart art, const QStringList &noten, Notenbuchdaten &nb, Korrekturbuchdaten &kb)
{
    // Every kind starts from the column book, so the marks checked later in column 2 begin from
    // the '*' entries in noten.
    nb = spaltenbuch(noten);
    for (int j = 0; j < noten.size(); ++j)
        nb.schueler[size_t(j)].name = schuelername(j);
    korrekturbuchleeren(kb);
    switch (art) {
    case Exportart::Spalte: return spalteexportieren(nb);
    case Exportart::Muendlich:
        // The oral export takes its averages from noten, not from column 2; browser false gives
        // two Tabs per pupil.
        nb.exportspalte = muendlichspalte;
        return muendlichexportieren(nb, noten, false);
    case Exportart::Schulaufgabe:
        // Reset again so the column grades set above play no part; the exam plan is built from kb
        // alone.
        notenbuchleeren(nb);
        kb.arbeit = QStringLiteral("1. Schulaufgabe");
        // Four columns, with the result in eintraege[3], the last of them.
        kb.aufbau.spaltenzahl = 4;
        kb.schuelerzahl = qint16(noten.size());
        for (int j = 0; j < noten.size(); ++j) {
            kb.zeilen[size_t(j)].name = schuelername(j);
            kb.zeilen[size_t(j)].eintraege[3] = noten[j];
        }
        return schulaufgabeexportieren(kb);
    }
    return {};
}

QString marken(const Notenbuchdaten &nb)
{
    QString m;
    // One character per pupil: 'x' when column 2 is marked, '.' otherwise.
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
        // Signs are dropped, so +3 and 3- both type 3 and 12 stays 12; each pupil gets #j, grade,
        // mark, Tab and a 200 ms pause.
        QTest::newRow("Vorzeichen fallen weg")
            << QStringList{"+3", "3-", "12"} << "#0 3 m0 {tab} w200 #1 3 m1 {tab} w200 #2 12 m2 {tab} w200" << "xxx";
        // A blank grade and an already sent one get only the Tab and the pause; -1 types 1 and is
        // marked, giving .xx.
        QTest::newRow("leer und schon gesendet") << QStringList{"  ", "2*", "-1"}
                                                 << "#0 {tab} w200 #1 {tab} w200 #2 1 m2 {tab} w200" << ".xx";
        // No pupils give an empty plan and empty marks.
        QTest::newRow("keine Schüler") << QStringList{} << "" << "";
    }
    void spalte()
    {
        QFETCH(QStringList, noten);
        QFETCH(QString, plan);
        QFETCH(QString, marken);
        Notenbuchdaten nb = spaltenbuch(noten);
        const Exportplan p = spalteexportieren(nb);
        QCOMPARE(darstellen(p), plan);
        Korrekturbuchdaten kb;
        korrekturbuchleeren(kb);
        ausfuehren(p, nb, kb);
        // Qualified because the fetched local marken hides the helper function.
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
        // 2- types 2, an empty result and the already marked 5 get only the Tab, and +1 types 1;
        // the pauses are 250 ms here against 200 for a column.
        const QStringList ergebnisse{"2-", "", "+1", "5"};
        for (int j = 0; j < 4; ++j)
            kb.zeilen[size_t(j)].eintraege[3] = ergebnisse[j];
        // Row 3 counts as already sent, so its 5 is not typed.
        kb.zeilen[3].portalmarke = true;
        // A pupil without result gets only the Tab and stays unmarked.
        const Exportplan plan = schulaufgabeexportieren(kb);
        QCOMPARE(darstellen(plan), QStringLiteral("#0 2 m0 {tab} w250 #1 {tab} w250 #2 1 m2 {tab} w250 #3 {tab} w250"));
        Notenbuchdaten nb;
        notenbuchleeren(nb);
        // nb is only passed along; the marks land in the rows of kb.
        ausfuehren(plan, nb, kb);
        QCOMPARE(kb.zeilen[0].portalmarke, true);
        QCOMPARE(kb.zeilen[1].portalmarke, false);
        QCOMPARE(kb.zeilen[2].portalmarke, true);
        // After the run rows 0, 2 and 3 are marked and row 1 has no result, so a new plan types
        // only Tabs.
        QCOMPARE(darstellen(schulaufgabeexportieren(kb)),
                 QStringLiteral("#0 {tab} w250 #1 {tab} w250 #2 {tab} w250 #3 {tab} w250"));
    }

    void muendlich()
    {
        Notenbuchdaten nb;
        notenbuchleeren(nb);
        // Two pupils; the averages come from the list argument, not from the book.
        nb.schuelerzahl = 2;
        // Typed as the grid shows them; a pupil without average gets only the Tabs.
        QCOMPARE(darstellen(muendlichexportieren(nb, {"2,50", ""}, false)),
                 QStringLiteral("#0 2,50 {tab} w200 {tab} w200 w200 #1 {tab} w200 {tab} w200 w200"));
        // With the browser found each pupil gets one Tab and two pauses instead of two Tabs and
        // three pauses; the second pupil, missing from the list, gets only the Tabs.
        QCOMPARE(darstellen(muendlichexportieren(nb, {"2,50"}, true)),
                 QStringLiteral("#0 2,50 {tab} w200 w200 #1 {tab} w200 w200"));
        // Building a plan marks nothing.
        QCOMPARE(nb.schueler[0].zellen[0].portalmarke, false);
    }

    // Two more Tabs after every tenth pupil; with the browser found one per pupil, else two.
    void muendlichTabs_data()
    {
        QTest::addColumn<bool>("browser");
        QTest::addColumn<int>("tabs");
        // 20 pupils: 20 × 2 Tabs plus 2 extra after pupils 9 and 19 make 44; with the browser 20 +
        // 4 = 24.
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
        // An empty average list, so the plan types only Tabs and the count is of Tabs alone.
        const Exportplan plan = muendlichexportieren(nb, {}, browser);
        QCOMPARE(exporttexte(plan).count(QStringLiteral("{tab}")), tabs);
        // After #9, the tenth pupil, the one or two regular Tabs are followed by the two extra
        // ones before #10.
        const QString ende = browser ? "#9 {tab} w200 {tab} w200 {tab} w200 #10"
                                     : "#9 {tab} w200 {tab} w200 {tab} w200 {tab} w200 #10";
        QVERIFY2(darstellen(plan).contains(ende), qPrintable(darstellen(plan)));
    }

    // The focus leaves the window after verlust texts: nothing more is typed,
    // and only the grades that went out carry their mark.
    void fokusweg_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QStringList>("noten"); // "*": marked before
        QTest::addColumn<int>("verlust");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("marken");
        QTest::addColumn<int>("angehalten");
        const int spalte = int(Exportart::Spalte);
        // Trailing blanks and signs are stripped when typed, as the getippt columns show.
        const QStringList fuenf{"+3", "3-", "1 ", "5 ", "2 "};
        QTest::newRow("Spalte ohne Wechsel") << spalte << fuenf << -1 << "3 {tab} 3 {tab} 1 {tab} 5 {tab} 2 {tab}"
                                             << "xxxxx" << -1;
        // Six texts are three grade/Tab pairs: pupils 0 to 2 are marked and the stop is at pupil
        // 3.
        QTest::newRow("Spalte, weg nach dem dritten Schüler")
            << spalte << fuenf << 6 << "3 {tab} 3 {tab} 1 {tab}" << "xxx.." << 3;
        // The texts are 2, Tab, Tab, Tab: the blank and the already sent grade each cost one text,
        // so the stop is at pupil 3 and only pupils 0 and 2 (marked before) carry x.
        QTest::newRow("Spalte, leere und gesendete Noten zählen mit")
            << spalte << QStringList{"2 ", "  ", "4*", "1 ", "3 "} << 4 << "2 {tab} {tab} {tab}" << "x.x.." << 3;
        // With the focus gone before the first text, nothing is typed and the stop is at pupil 0.
        QTest::newRow("Spalte, schon zu Beginn weg") << spalte << QStringList{"2 ", "3 "} << 0 << "" << ".." << 0;
        // The grade went out before the focus left: it is in the portal.
        QTest::newRow("Spalte, weg zwischen Note und Tab")
            << spalte << QStringList{"2 ", "3 "} << 1 << "2" << "x." << 0;
        // 2, Tab, Tab reach pupil 2; the 5 of pupil 3 is not marked, since planbauen sets no row
        // marks.
        QTest::newRow("Schulaufgabe, weg nach dem zweiten Schüler")
            << int(Exportart::Schulaufgabe) << QStringList{"2-", "", "+1", "5"} << 3 << "2 {tab} {tab}" << "x..."
            << 2;
        // The stop is at pupil 0 after its average and one Tab; the marks string reads only column
        // 2 and kb.
        QTest::newRow("Mündlich, weg in der Pause nach dem ersten Tab")
            << int(Exportart::Muendlich) << QStringList{"2,50", "1,00"} << 2 << "2,50 {tab}" << ".." << 0;
    }
    void fokusweg()
    {
        QFETCH(int, art);
        QFETCH(QStringList, noten);
        QFETCH(int, verlust);
        QFETCH(QString, getippt);
        QFETCH(QString, marken);
        QFETCH(int, angehalten);
        Notenbuchdaten nb;
        Korrekturbuchdaten kb;
        const Exportplan plan = planbauen(Exportart(art), noten, nb, kb);
        const Lauf lauf = ausfuehren(plan, nb, kb, verlust);
        QCOMPARE(lauf.getippt, getippt);
        QString gesetzt;
        for (int j = 0; j < noten.size(); ++j)
            gesetzt += nb.schueler[size_t(j)].zellen[2].portalmarke || kb.zeilen[size_t(j)].portalmarke ? u'x' : u'.';
        QCOMPARE(gesetzt, marken);
        QCOMPARE(lauf.ausgang.angehalten, angehalten);
        // A run without loss reports Keiner, no pupil and no name.
        QCOMPARE(lauf.ausgang.grund, angehalten < 0 ? Anhaltegrund::Keiner : Anhaltegrund::Fokus);
        QCOMPARE(lauf.ausgang.name, angehalten < 0 ? QString() : schuelername(angehalten));
        QVERIFY(lauf.ausgang.fehler.isEmpty());
    }

    // The teacher or another program presses a key, or clicks, as text k
    // goes out: right after it ("danach"), just before it so that it went
    // in behind the press ("davor"), or so that it is held back. A grade is
    // marked only when no key came before the Tab that ends its field; the
    // run stops at the pupil whose field took the key, or at the next one.
    // A pupil without a grade gets only the Tab: a key before it went into
    // that pupil's field, also the last one's.
    void fremdetaste_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("grund");
        QTest::addColumn<int>("text"); // k, from 0
        QTest::addColumn<QString>("wann");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("marken");
        QTest::addColumn<int>("angehalten");
        QTest::addColumn<QStringList>("noten");
        const int spalte = int(Exportart::Spalte);
        const int taste = int(Anhaltegrund::Taste);
        const int klick = int(Anhaltegrund::Mausklick);
        // drei has a grade for each pupil; mitte leaves pupil 1 blank and zuletzt leaves pupil 2
        // blank, so those fields get only a Tab.
        const QStringList drei{"+3", "3-", "1 "};
        const QStringList mitte{"+3", "  ", "1 "};
        const QStringList zuletzt{"+3", "3-", "  "};
        // The texts for drei are 3, Tab, 3, Tab, 1, Tab (k from 0 to 5); a key right after the
        // first grade lands in pupil 0's field before its Tab, so nothing is marked and the stop
        // is at 0.
        QTest::newRow("Taste nach der Note") << spalte << taste << 0 << "danach" << "3" << "..." << 0 << drei;
        QTest::newRow("Note zurückgehalten") << spalte << taste << 0 << "zurück" << "" << "..." << 0 << drei;
        QTest::newRow("Tab zurückgehalten") << spalte << taste << 1 << "zurück" << "3" << "..." << 0 << drei;
        QTest::newRow("Taste vor dem Tab") << spalte << taste << 1 << "davor" << "3 {tab}" << "..." << 0 << drei;
        // With k=1 and danach, pupil 0's Tab went out before the key, so pupil 0 is marked and the
        // stop moves to pupil 1.
        QTest::newRow("Taste nach dem Tab") << spalte << taste << 1 << "danach" << "3 {tab}" << "x.." << 1 << drei;
        QTest::newRow("Taste vor dem letzten Tab")
            << spalte << taste << 5 << "davor" << "3 {tab} 3 {tab} 1 {tab}" << "xx." << 2 << drei;
        // After the very last Tab nothing is left to type: every pupil is marked and angehalten is
        // -1.
        QTest::newRow("Taste nach dem letzten Tab")
            << spalte << taste << 5 << "danach" << "3 {tab} 3 {tab} 1 {tab}" << "xxx" << -1 << drei;
        // These are the same texts as in the column export; a key before the second pupil's Tab
        // stops at pupil 1, with only pupil 0 marked.
        QTest::newRow("Schulaufgabe, Taste vor dem Tab")
            << int(Exportart::Schulaufgabe) << taste << 3 << "davor" << "3 {tab} 3 {tab}" << "x.." << 1 << drei;
        // For mitte the texts are 3, Tab, Tab, 1, Tab; holding back k=2, the only Tab of pupil 1,
        // stops the run at pupil 1.
        QTest::newRow("Tab ohne Note zurückgehalten")
            << spalte << taste << 2 << "zurück" << "3 {tab}" << "x.." << 1 << mitte;
        QTest::newRow("letzter Tab ohne Note zurückgehalten")
            << spalte << taste << 4 << "zurück" << "3 {tab} 3 {tab}" << "xx." << 2 << zuletzt;
        QTest::newRow("Taste vor dem Tab ohne Note")
            << spalte << taste << 2 << "davor" << "3 {tab} {tab}" << "x.." << 1 << mitte;
        QTest::newRow("Taste vor dem letzten Tab ohne Note")
            << spalte << taste << 4 << "davor" << "3 {tab} 3 {tab} {tab}" << "xx." << 2 << zuletzt;
        // A click leaves a grade typed before it in its field.
        QTest::newRow("Klick nach der Note") << spalte << klick << 2 << "danach" << "3 {tab} 3" << "xx." << 1 << drei;
        // The click came before pupil 1's Tab, yet that grade stays marked and the stop is at
        // pupil 2.
        QTest::newRow("Klick vor dem Tab") << spalte << klick << 3 << "davor" << "3 {tab} 3 {tab}" << "xx." << 2
                                           << drei;
        // With the grade held back at k=2, pupil 1's field stays empty and only pupil 0 is marked.
        QTest::newRow("Klick, Note zurückgehalten")
            << spalte << klick << 2 << "zurück" << "3 {tab}" << "x.." << 1 << drei;
        // With the Tab held back at k=1, pupil 0's grade is already typed, so it is marked and the
        // stop is at 0.
        QTest::newRow("Klick, Tab zurückgehalten") << spalte << klick << 1 << "zurück" << "3" << "x.." << 0 << drei;
    }
    void fremdetaste()
    {
        QFETCH(int, art);
        QFETCH(int, grund);
        QFETCH(int, text);
        QFETCH(QString, wann);
        QFETCH(QString, marken);
        QFETCH(int, angehalten);
        QFETCH(QStringList, noten);
        Notenbuchdaten nb;
        Korrekturbuchdaten kb;
        const Exportplan plan = planbauen(Exportart(art), noten, nb, kb);
        QStringList texte;
        int gesendet = 0;
        bool gedrueckt = false;
        bool vor = false;
        Exportumgebung u;
        u.fremdesziel = true;
        u.stoerung = [&] { return gedrueckt ? Anhaltegrund(grund) : Anhaltegrund::Keiner; };
        u.vordemletzten = [&] { return vor; };
        u.tippen = [&](const QString &t) {
            // gesendet counts every call, the held-back one too, so text k is the k-th call
            // counting from 0.
            if (gesendet++ == text) {
                gedrueckt = true;
                // Through vordemletzten, vor tells exportausfuehren that the press came before
                // text k rather than after it.
                vor = wann != QStringLiteral("danach");
                if (wann == QStringLiteral("zurück"))
                    return Tippausgang{QString(), true};
            }
            // Only texts that were not held back reach texte.
            texte << t;
            return Tippausgang{};
        };
        u.warten = [](int) {};
        u.fortschritt = [](int, int, const QString &) {};
        const Exportausgang ausgang = exportausfuehren(plan, nb, kb, u);
        // QTEST compares with the row's getippt column, which is never fetched into a variable.
        QTEST(texte.join(u' '), "getippt");
        QString gesetzt;
        // All rows have three pupils.
        for (int j = 0; j < 3; ++j)
            gesetzt += nb.schueler[size_t(j)].zellen[2].portalmarke || kb.zeilen[size_t(j)].portalmarke ? u'x' : u'.';
        QCOMPARE(gesetzt, marken);
        QCOMPARE(ausgang.angehalten, angehalten);
        QCOMPARE(ausgang.name, angehalten < 0 ? QString() : schuelername(angehalten));
        // The reason is reported only when the run stopped.
        QCOMPARE(int(ausgang.grund), angehalten < 0 ? int(Anhaltegrund::Keiner) : grund);
    }

    // Begun with the focus in this program's window or in none: not a key,
    // not a mark, not a pupil shown; a plan that types nothing still runs.
    void keinziel_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QStringList>("noten");
        QTest::addColumn<bool>("keinziel");
        // With fremd false even the Tab-only plan of a column with every grade sent types nothing.
        QTest::newRow("Spalte") << int(Exportart::Spalte) << QStringList{"+3", "  ", "4 "} << true;
        QTest::newRow("Spalte, alles schon gesendet") << int(Exportart::Spalte) << QStringList{"3*", "4*"} << true;
        QTest::newRow("Schulaufgabe") << int(Exportart::Schulaufgabe) << QStringList{"2-", "", "5"} << true;
        QTest::newRow("Mündlich") << int(Exportart::Muendlich) << QStringList{"2,50", "1,00"} << true;
        // With no pupils keinziel stays false, the only row where it does.
        QTest::newRow("keine Schüler") << int(Exportart::Spalte) << QStringList{} << false;
    }
    void keinziel()
    {
        QFETCH(int, art);
        QFETCH(QStringList, noten);
        QFETCH(bool, keinziel);
        Notenbuchdaten nb;
        Korrekturbuchdaten kb;
        const Exportplan plan = planbauen(Exportart(art), noten, nb, kb);
        // Copied to prove that the run changes no column-2 mark, the ones set from '*' included.
        const Notenbuchdaten nbvorher = nb;
        // -1 means no focus loss; false means the run starts outside another program's window.
        const Lauf lauf = ausfuehren(plan, nb, kb, -1, false);
        QCOMPARE(lauf.ausgang.keinziel, keinziel);
        QCOMPARE(lauf.getippt, QString());
        QCOMPARE(lauf.fortschritte, 0);
        QCOMPARE(lauf.ausgang.angehalten, -1);
        QVERIFY(lauf.ausgang.fehler.isEmpty());
        for (int j = 0; j < noten.size(); ++j) {
            QCOMPARE(nb.schueler[size_t(j)].zellen[2].portalmarke, nbvorher.schueler[size_t(j)].zellen[2].portalmarke);
            QCOMPARE(kb.zeilen[size_t(j)].portalmarke, false);
        }
    }

    void art_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("arbeit");
        QTest::addColumn<int>("art");
        // Column 50 with no exam name picks the oral export, column 0 the column export, and
        // column 0 with an exam name the exam export.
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
        // The seconds left are ten minus the count: 8 gives 2, and 9 gives the singular form.
        QCOMPARE(countdowntext(0), QStringLiteral("noch 10 Sekunden"));
        QCOMPARE(countdowntext(8), QStringLiteral("noch 2 Sekunden"));
        QCOMPARE(countdowntext(9), QStringLiteral("noch 1 Sekunde"));
    }

    void fortschritt_data()
    {
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<double>("anteil");
        // The rows fit j / (anzahl - 1), with 1.0 for a single pupil instead of a division by
        // zero: 1 of 3 gives 0.5.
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
        // The class and subject passed to exportanleitung appear in the lines; the column head SA
        // 1 appears only in the column export.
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
        // Lines are compared by their whole text, so any change of wording fails the row.
        for (const Anleitungszeile &z : exportanleitung(Exportart(art), "7a", "Deutsch", "SA 1"))
            texte << z.text;
        QCOMPARE(texte.contains(zeile), vorhanden);
    }
};

QTEST_GUILESS_MAIN(TstPortalexport)
#include "tst_portalexport.moc"
