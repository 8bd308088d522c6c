// The grade-book window's menu bar, its states, its window list and the
// grid's context menu.
#include "gradebook/nb_popup.h"
#include "gradebook/notenbuchmenue.h"

#include "platform/formliste.h"
#include "platform/hilfe.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Flattens the action tree depth-first: each action is followed by the actions of its submenu,
// recursing into nested submenus, so items from every level end up in one list in menu order.
QList<QAction *> alleAktionen(const QList<QAction *> &aktionen)
{
    QList<QAction *> alle;
    for (QAction *a : aktionen) {
        alle << a;
        if (a->menu())
            alle << alleAktionen(a->menu()->actions());
    }
    return alle;
}

// The object names of the items that are not separators and fail pruefen.
QStringList namenOhne(const Notenbuchmenue &m, const std::function<bool(QAction *)> &pruefen)
{
    QStringList namen;
    // Walks every item at any depth through alleAktionen, so a submenu's entries are tested as
    // well as the entry that opens it; the result keeps menu order.
    for (QAction *a : alleAktionen(m.actions()))
        if (!a->isSeparator() && !pruefen(a))
            namen << a->objectName();
    return namen;
}

// Reports every window the menu's commands depend on as present; kurs, drucker and
// korrekturbuchvorhanden are not touched here, so each caller sets them itself.
Notenbuchmenuezustand alleFenster()
{
    Notenbuchmenuezustand z;
    z.selbstanlegen = z.vondisk = z.laden = z.notenimport = z.fremdanwendung = z.portalexport = true;
    z.korrekturbuchanlegen = z.korrekturbuchwahl = z.leerliste = z.notenlisten = z.abgabeliste = z.statistik = true;
    return z;
}

// Stands in for an open book window in the list of open windows.
std::unique_ptr<QWidget> buchfenster(const QString &name, const QString &titel, const QString &tag)
{
    // The window is registered with formliste under name; fensterliste shows that a rebuild takes
    // its title as item text and copies its Tag to the item. Destroying the returned pointer
    // deletes the window, and it then drops out of the list at the next rebuild.
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(titel);
    w->setProperty("Tag", tag);
    formliste::anmelden(w.get(), name);
    return w;
}

} // namespace

// Each slot builds its own Notenbuchmenue, so no menu state carries over between test functions.
class TstNotenbuchmenue : public QObject {
    Q_OBJECT
private slots:
    // Dumps the whole tree as one line per item and compares it with the complete expected tree,
    // so any added, moved, renamed or re-numbered item fails here.
    void menuebaum()
    {
        Notenbuchmenue m;
        QStringList gefunden;
        std::function<void(const QList<QAction *> &, const QString &)> sammeln = [&](const QList<QAction *> &aktionen,
                                                                                     const QString &einzug) {
            for (QAction *a : aktionen) {
                // Each line is the indent (one dot per nesting level), the text or "-" for a
                // separator, the object name and the HelpContextID; for example "..Nach
                // unten|NB_unten|2108|markiert" is a checked second-level item.
                QString zeile = QStringLiteral("%1%2|%3|%4")
                                    .arg(einzug, a->isSeparator() ? QStringLiteral("-") : a->text(), a->objectName(),
                                         a->property("HelpContextID").toString());
                if (!a->isVisible())
                    zeile += QStringLiteral("|unsichtbar");
                if (a->isChecked())
                    zeile += QStringLiteral("|markiert");
                gefunden << zeile;
                // Recurses with one more dot, so the depth of each item shows in its prefix.
                if (a->menu())
                    sammeln(a->menu()->actions(), einzug + u'.');
            }
        };
        // Starts at the top-level actions with no indent.
        sammeln(m.actions(), QString());
        // Submenu entries may carry a help ID of their own that differs from their parent's (2002
        // under 2001, 2107 under 2106). Every context-menu entry shares the object name
        // popeintrag. In a fresh menu only the NB_Datei_NB placeholder "form", the popup root,
        // NB_ABLDruck and its separator are hidden, and "Nach unten" is the checked direction.
        const QStringList erwartet = {
            "Datei|NB_datei|2001",
            ".Neues Notenbuch|NB_Neu|2001",
            "..Notenbuch selbst anlegen|NB_Neuselbst|2002",
            "..-|NB_Datei_Neu_Strich0|2002",
            "..Notenbuch von Datenträger|NB_NeuDisk|2002",
            "..-|NB_Datei_Neu_Strich1|2002",
            "..Notenbuch mit anderem Fach|NB_NeuNBAFach|2002",
            "..-|NB_Datei_Neu_Strich2|2002",
            "..Neuer Ausbildungsabschnitt|NB_Datei_NBAAA|2002",
            ".-|NB_datei_strich0|2001",
            ".Notenbuch öffnen|NB_NBöffnen|2001",
            ".-|NB_Datei_Strich1|2001",
            ".Notenbuch speichern|NB_Speichern|2001",
            ".-|NB_Datei_Strich2|2001",
            ".Notenbuch schließen|NB_Schließen|2001",
            ".-|NB_Datei_Strich3|2001",
            ".Notenbuch mischen|NB_imp|2001",
            "..Aus eigenen Notenbüchern|NB_imp_eigene|2008",
            "..-|NB_Datei_Strich4|2008",
            "..Aus fremden Notenbüchern|NB_imp_fremde|2008",
            "..-|NB_Datei_Strich6|2008",
            "..Aus anderen Anwendungen|NB_mix_anders_m|2008",
            ".-|NB_Datei_Strich7|0",
            ".Export zum &Infoportal|infoportal_m|0",
            "..Notenexport zum &Infoportal|NB_Infoportalexport|2001",
            "..Stichtagsschnitt zum Infoportal|stichtag_m|0",
            ".-|NB_Datei_Strich5|2001",
            ".form|NB_Datei_NB|2001|unsichtbar",
            "Fenster|NB_Fenster|2100",
            ".Fenster überlappend|NB_Füberlappend|2100",
            ".-|NB_Fenstr_Strich1|2100",
            ".Fenster nebeneinander|NB_Fneben|2100",
            ".Fenster untereinander|NB_Funter|2100",
            ".-|NB_Fenster_Strich2|2100",
            ".Symbole anordnen|NB_Fsanordnen|2100",
            "Optionen|NB_Optionen|2106",
            ".Schüler|NB_Schüler|2106",
            "..Schüler hinzufügen|NB_SHinzu|2107",
            "..Schüler löschen|NB_SLöschen|2107",
            "..-|NB_Optionen_Schüler_Strich1|2107",
            "..Aktuellen Namen ändern|NB_Namenändern|2107",
            ".Eingaberichtung|NB_Eingaberichtung|2106",
            "..Nach rechts|NB_rechts|2108",
            "..Nach unten|NB_unten|2108|markiert",
            ".-|NB_Optionen_Strich0|2106",
            ".Notenbuch ändern (Vorsicht!)|NB_Klassendaten|2106",
            "Listen ausgeben|NB_Ausgabe|2110",
            ".Abgabeliste drucken|NB_ABLDruck|2110|unsichtbar",
            ".-|NB_Listenausgeben_Strich0|2110|unsichtbar",
            ".Notenbild ohne Berechnung drucken|NB_NoBDruck|2110",
            ".Notenbild mit Berechnung drucken|NB_NmBDruck|2110",
            ".-|NB_Listenausgeben_Strich1|2110",
            ".Leerliste drucken|NB_LLDruck|2110",
            ".-|NB_Listenausgeben_Strich2|2110",
            ".Aktuelle Zeile vorlesen|NB_ZEVLesen|2110",
            ".Aktuelle Spalte vorlesen|NB_SPVLesen|2110",
            ".-|NB_Listenausgeben_Strich3|2110",
            ".Alle Noten zeilenweise vorlesen|NB_ZWVorlesen|2110",
            ".Alle Noten spaltenweise vorlesen|NB_SWVorlesen|2110",
            ".-|NB_Listenausgeben_Strich4|0",
            ".Schülernamen in anderes Programm|NB_SNAMexport_m|2112",
            "Korrekturen|NB_Korrekturen|2115",
            ".Neues Korrekturbuch|NB_NeuesKB|2115",
            ".Altes Korrekturbuch|NB_AltesKB|2115",
            "Statistik|NB_Statistik|2120",
            "Hilfe|NB_Hilfe|2130",
            ".Inhalt|NB_Inhalt|2130",
            ".Index|NB_Index|2130",
            ".-|NB_Hilfe_Strich0|2130",
            ".Suchen|NB_suchen|2130",
            ".-|NB_Hilfe_Strich1|2130",
            ".Info|NB_Info|2130",
            ".-|NB_Hilfe_Strich2|2130",
            ".Kestro Software|NB_Hilfe_Hersteller|2130",
            "popup|NB_popup|2000|unsichtbar",
            ".Spaltenüberschrift|popeintrag|2000",
            ".Spaltenkommentar|popeintrag|2000",
            ".-|popeintrag|2000",
            ".Notenkommentar|popeintrag|2000",
            ".-|popeintrag|2000",
            ".Infoportalmarkierung umschalten|popeintrag|2000",
            ".Infoportalmarkierung für ganze Spalte|popeintrag|2000",
            ".-|popeintrag|2000",
            ".Notenbuch speichern|popeintrag|2000",
        };
        // QCOMPARE on the whole list reports the first differing line.
        QCOMPARE(gefunden, erwartet);
        // The members are the items of the tree.
        QCOMPARE(m.NB_NBoeffnen->objectName(), QStringLiteral("NB_NBöffnen"));
        QCOMPARE(m.NB_Listenausgeben_Strich0->objectName(), QStringLiteral("NB_Listenausgeben_Strich0"));
        // Statistik is a plain top-level command with no submenu.
        QCOMPARE(m.NB_Statistik->menu(), nullptr);
        // The popup's default action is entry 8, "Notenbuch speichern", the last entry of the
        // context menu.
        QCOMPARE(m.NB_popup->defaultAction(), m.NB_popup->popeintrag[8]);
    }

    // Each row gives the book kind (kurs), whether a printer exists, whether a correction-book
    // file exists (kdatei) and whether all windows exist. It also lists the visible items expected
    // to be disabled, and the non-separator items expected to be hidden, in menu order.
    void zustand_data()
    {
        QTest::addColumn<bool>("kurs");
        QTest::addColumn<bool>("drucker");
        QTest::addColumn<bool>("kdatei");
        QTest::addColumn<bool>("fenster");
        QTest::addColumn<QStringList>("gesperrt");
        QTest::addColumn<QStringList>("unsichtbar");
        // A class book hides both the form placeholder and the hand-in list print; a course book
        // hides only the placeholder.
        const QStringList formUndKurs = {"NB_Datei_NB", "NB_ABLDruck"};
        // A class book without a correction-book file disables the new training section and the
        // old correction book.
        QTest::newRow("Klassenbuch") << false << true << false << true
                                     << QStringList{"NB_Datei_NBAAA", "NB_AltesKB"} << formUndKurs;
        // A course book disables the other-subject book instead of the new training section.
        QTest::newRow("Kursbuch") << true << true << false << true << QStringList{"NB_NeuNBAFach", "NB_AltesKB"}
                                  << QStringList{"NB_Datei_NB"};
        // Without a printer all print commands are disabled; in a class book NB_ABLDruck is
        // hidden, so the class row below does not list it among the disabled items.
        QTest::newRow("Kursbuch ohne Drucker")
            << true << false << false << true
            << QStringList{"NB_NeuNBAFach", "NB_ABLDruck", "NB_NoBDruck", "NB_NmBDruck", "NB_LLDruck", "NB_AltesKB"}
            << QStringList{"NB_Datei_NB"};
        QTest::newRow("Klassenbuch ohne Drucker")
            << false << false << false << true
            << QStringList{"NB_Datei_NBAAA", "NB_NoBDruck", "NB_NmBDruck", "NB_LLDruck", "NB_AltesKB"}
            << formUndKurs;
        // Once a correction-book file exists, NB_AltesKB is enabled, leaving only the class-book
        // restriction.
        QTest::newRow("mit Korrekturbuch") << false << true << true << true << QStringList{"NB_Datei_NBAAA"}
                                           << formUndKurs;
        // Commands whose windows the program lacks stay disabled whatever the book.
        QTest::newRow("Fenster fehlen")
            << true << true << true << false
            << QStringList{"NB_Neuselbst",    "NB_NeuDisk",          "NB_NeuNBAFach", "NB_Datei_NBAAA",
                           "NB_NBöffnen",     "NB_imp_eigene",       "NB_imp_fremde", "NB_mix_anders_m",
                           "NB_Infoportalexport", "stichtag_m",      "NB_Klassendaten", "NB_ABLDruck",
                           "NB_NoBDruck",     "NB_NmBDruck",         "NB_LLDruck",    "NB_NeuesKB",
                           "NB_AltesKB",      "NB_Statistik"}
            << QStringList{"NB_Datei_NB"};
    }
    // Reading aloud, saving, the pupils, the windows and help never depend on the state.
    void zustand()
    {
        QFETCH(bool, kurs);
        QFETCH(bool, drucker);
        QFETCH(bool, kdatei);
        QFETCH(bool, fenster);
        QFETCH(QStringList, gesperrt);
        QFETCH(QStringList, unsichtbar);
        Notenbuchmenue m;
        // The states of the other kind of book go first: nothing of them may stay.
        Notenbuchmenuezustand z = alleFenster();
        // Inverting every flag puts the menu into the opposite state first, so the second call
        // must undo each effect of the first and cannot pass merely by leaving defaults in place.
        z.kurs = !kurs;
        z.drucker = !drucker;
        z.korrekturbuchvorhanden = !kdatei;
        m.zustandsetzen(z);
        // A default-constructed state reports no windows at all.
        z = fenster ? alleFenster() : Notenbuchmenuezustand{};
        z.kurs = kurs;
        z.drucker = drucker;
        z.korrekturbuchvorhanden = kdatei;
        m.zustandsetzen(z);
        // A hidden item counts as disabled; only the visible ones tell.
        QStringList ist = namenOhne(m, [](QAction *a) { return a->isEnabled() || !a->isVisible(); });
        // Sorted on both sides because namenOhne yields menu order while the rows list names in
        // their own order.
        std::sort(ist.begin(), ist.end());
        std::sort(gesperrt.begin(), gesperrt.end());
        QCOMPARE(ist, gesperrt);
        // Hidden items are compared in menu order, unsorted, so the rows list them in that order.
        QStringList verborgen = namenOhne(m, [](QAction *a) { return a->isVisible(); });
        // The popup root is hidden in every state, so it is removed rather than listed in every
        // row.
        verborgen.removeAll(QStringLiteral("NB_popup"));
        QCOMPARE(verborgen, unsichtbar);
        // Separators are left out by namenOhne, so the one before the grade-picture prints is
        // checked on its own: it is visible just for course books, like NB_ABLDruck.
        QCOMPARE(m.NB_Listenausgeben_Strich0->isVisible(), kurs);
    }

    // Nothing is enabled before the window says which windows there are.
    void anfangszustand()
    {
        // No state has been set yet.
        Notenbuchmenue m;
        QVERIFY(!m.NB_Datei_NBAAA->isEnabled());
        QVERIFY(!m.NB_AltesKB->isEnabled());
        QVERIFY(!m.NB_Statistik->isEnabled());
        // Saving and reading aloud need no window, so they are enabled from the start.
        QVERIFY(m.NB_Speichern->isEnabled());
        QVERIFY(m.NB_ZEVLesen->isEnabled());
    }

    // Each row gives a book file name, the files and folders to create beside it, and whether a
    // correction book should be found. The rows show that a match is a file with exactly the
    // book's base name and an extension starting with "k", such as ".k", ".k00" or ".k99", and
    // that the book file itself need not exist.
    void korrekturbuchvorhanden_data()
    {
        QTest::addColumn<QString>("buch");
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<QStringList>("ordner");
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("keines") << "7a-Mathe.dat" << QStringList{"7a-Mathe.dat", "7a-Mathe.ueb"} << QStringList{}
                                << false;
        QTest::newRow("k00") << "7a-Mathe.dat" << QStringList{"7a-Mathe.dat", "7a-Mathe.k00"} << QStringList{}
                             << true;
        QTest::newRow("k99 ohne Notenbuchdatei") << "7a-Mathe.dat" << QStringList{"7a-Mathe.k99"} << QStringList{}
                                                 << true;
        QTest::newRow("nur .k") << "7a-Mathe.dat" << QStringList{"7a-Mathe.k"} << QStringList{} << true;
        // A base name that only starts with, or is a prefix of, the book's name does not match.
        QTest::newRow("anderes Buch") << "7a-Mathe.dat" << QStringList{"7a-Mathe2.k00", "7a-Math.k00"}
                                      << QStringList{} << false;
        // A folder with a matching name is not a correction book.
        QTest::newRow("Ordner zaehlt nicht") << "7a-Mathe.dat" << QStringList{} << QStringList{"7a-Mathe.k01"}
                                             << false;
        // Brackets, "*" and "?" in the book's name are taken literally, so names they would match
        // as a pattern are not found.
        QTest::newRow("Platzhalter woertlich") << "7[a]-Ma*the?.dat" << QStringList{"7a-Mathex.k00", "7a-Ma.k00"}
                                               << QStringList{} << false;
        QTest::newRow("Platzhalter im Namen") << "7[a]-Ma*the?.dat" << QStringList{"7[a]-Ma*the?.k03"}
                                              << QStringList{} << true;
    }
    void korrekturbuchvorhanden()
    {
        QFETCH(QString, buch);
        QFETCH(QStringList, dateien);
        QFETCH(QStringList, ordner);
        QFETCH(bool, vorhanden);
        // Each data row gets a fresh, empty directory that is removed when the row ends.
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        for (const QString &name : dateien) {
            // Opening for writing creates an empty file, which is closed when f leaves scope.
            QFile f(tmp.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (const QString &name : ordner)
            QVERIFY(QDir(tmp.path()).mkdir(name));
        // The full path of the book is passed; the book file need not exist.
        QCOMPARE(Notenbuchmenue::korrekturbuchvorhanden(tmp.filePath(buch)), vorhanden);
    }

    void korrekturbuchOhnePfad()
    {
        // An empty path and a bare name without extension both report no correction book.
        QVERIFY(!Notenbuchmenue::korrekturbuchvorhanden(QString()));
        QVERIFY(!Notenbuchmenue::korrekturbuchvorhanden(QStringLiteral("dat")));
    }

    void eingaberichtung()
    {
        // 1 selects "Nach rechts" and 0 "Nach unten"; the two items behave as an exclusive pair.
        Notenbuchmenue m;
        m.eingaberichtungsetzen(1);
        QVERIFY(m.NB_rechts->isChecked());
        QVERIFY(!m.NB_unten->isChecked());
        // Triggering one item unchecks the other.
        m.NB_unten->trigger();
        QVERIFY(!m.NB_rechts->isChecked());
        QVERIFY(m.NB_unten->isChecked());
        // Triggering the item that is already checked leaves it checked, so the pair never ends up
        // with no direction.
        m.NB_unten->trigger();
        QVERIFY(m.NB_unten->isChecked());
        // Setting 0 while "Nach unten" is already checked changes nothing.
        m.eingaberichtungsetzen(0);
        QVERIFY(!m.NB_rechts->isChecked());
        QVERIFY(m.NB_unten->isChecked());
    }

    // Book windows in load order; other windows stay out; the own window is checked.
    void fensterliste()
    {
        Notenbuchmenue m;
        auto a = buchfenster(QStringLiteral("Notenbuch"), QStringLiteral("Notenbuch: 7a (Mathe)"),
                             QStringLiteral("/d/7a-Mathe.dat"));
        // A window registered under another name stays out of the list.
        auto dialog = buchfenster(QStringLiteral("NB_Laden"), QStringLiteral("Laden"), QString());
        auto k = buchfenster(QStringLiteral("Korrekturbuch"), QStringLiteral("Korrekturbuch: SA 1"),
                             QStringLiteral("/d/7a-Mathe.k00"));
        auto b = buchfenster(QStringLiteral("Notenbuch"), QStringLiteral("Notenbuch: Q&A (Eng)"),
                             QStringLiteral("/d/Q&A-Eng.dat"));
        // Before any rebuild the list holds only the hidden placeholder; the rebuild reuses it as
        // the first entry rather than creating a new one.
        QAction *form = m.NB_Datei_NB[0];
        // The argument is the Tag of the window whose item gets the check mark.
        m.fensterlisteaufbauen(QStringLiteral("/d/Q&A-Eng.dat"));
        // Two grade books and one correction book, in registration order; the dialog is left out.
        QCOMPARE(m.NB_Datei_NB.size(), 3);
        QCOMPARE(m.NB_Datei_NB[0], form);
        QStringList zeilen;
        for (QAction *e : m.NB_Datei_NB)
            zeilen << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(e->text(), e->property("Tag").toString(), e->isChecked() ? "x" : "",
                               e->isVisible() ? "" : "unsichtbar", e->objectName());
        // The "&" in a title is doubled in the item text so the menu shows it literally rather
        // than as a shortcut mark, while Tag keeps it single; every item shares the object name
        // NB_Datei_NB and is visible, and only the item whose Tag matches is checked.
        QCOMPARE(zeilen, (QStringList{"Notenbuch: 7a (Mathe)|/d/7a-Mathe.dat|||NB_Datei_NB",
                                      "Korrekturbuch: SA 1|/d/7a-Mathe.k00|||NB_Datei_NB",
                                      "Notenbuch: Q&&A (Eng)|/d/Q&A-Eng.dat|x||NB_Datei_NB"}));
        // The window items are the last three entries of the Datei menu.
        QCOMPARE(m.NB_datei->actions().mid(m.NB_datei->actions().size() - 3), m.NB_Datei_NB);

        // Choosing an item reports its index and leaves the marks alone.
        QSignalSpy gewaehlt(&m, &Notenbuchmenue::NB_Datei_NB_Click);
        // Triggered out of order, so the reported indices show which item was chosen.
        m.NB_Datei_NB[2]->trigger();
        m.NB_Datei_NB[1]->trigger();
        QCOMPARE(gewaehlt.size(), 2);
        QCOMPARE(gewaehlt[0][0].toInt(), 2);
        QCOMPARE(gewaehlt[1][0].toInt(), 1);
        // Choosing an item does not move the check mark.
        QVERIFY(m.NB_Datei_NB[2]->isChecked());
        QVERIFY(!m.NB_Datei_NB[1]->isChecked());

        // A closed window leaves the list at the next rebuild.
        k.reset();
        b.reset();
        m.fensterlisteaufbauen(QStringLiteral("/d/7a-Mathe.dat"));
        // Only the first book remains; the surplus items are removed from the menu.
        QCOMPARE(m.NB_Datei_NB.size(), 1);
        QCOMPARE(m.NB_Datei_NB[0]->text(), QStringLiteral("Notenbuch: 7a (Mathe)"));
        QVERIFY(m.NB_Datei_NB[0]->isChecked());
        // The placeholder that was reused is now the last entry of the Datei menu, so it stays in
        // the menu while the other items go.
        QCOMPARE(m.NB_datei->actions().last(), form);
        m.NB_Datei_NB[0]->trigger();
        QCOMPARE(gewaehlt.size(), 3);
        // The single remaining item reports index 0.
        QCOMPARE(gewaehlt[2][0].toInt(), 0);
    }

    // Separators and indices outside the menu report nothing.
    void kontextmenue()
    {
        NB_popup p;
        QSignalSpy gewaehlt(&p, &NB_popup::popeintrag_Click);
        // Triggers all nine entries, separators included.
        for (QAction *a : p.popeintrag)
            a->trigger();
        QList<int> indizes;
        for (const QList<QVariant> &aufruf : gewaehlt)
            indizes << aufruf[0].toInt();
        // Indices 2, 4 and 7 are missing because those entries are separators, as the next line
        // checks.
        QCOMPARE(indizes, (QList<int>{0, 1, 3, 5, 6, 8}));
        QVERIFY(p.popeintrag[2]->isSeparator() && p.popeintrag[4]->isSeparator() && p.popeintrag[7]->isSeparator());
    }

    // F1 on a highlighted item opens its help topic.
    void hilfetaste()
    {
        Notenbuchmenue m;
        // The menu and the submenu must be shown so the key press reaches a window.
        m.show();
        m.NB_Schueler->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(m.NB_Schueler));
        m.NB_Schueler->setActiveAction(m.NB_SHinzu);
        // "Schüler hinzufügen" is highlighted; the tree gives it help ID 2107.
        QTest::keyClick(m.NB_Schueler, Qt::Key_F1);
        // The open help page must be the address of the topic for 2107.
        QCOMPARE(hilfeaktuelleseite(), hilfeadresse(hilfekontextthema(2107)));
        // Closes the help window so none is left open after the test.
        hilfefensterschliessen();
    }
};

QTEST_MAIN(TstNotenbuchmenue)
#include "tst_notenbuchmenue.moc"
