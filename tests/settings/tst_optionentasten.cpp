// Enter in the settings dialog and the editor of the own grading keys: moving
// on through the boxes, bounded boxes, entry directions, typing, filling in,
// storing, refusing and deleting keys.
#include "core/bewertung.h"
#include "core/inidatei.h"
#include "core/meldung.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "correction/anlegegrenzen.h"
#include "platform/flexgrid.h"
#include "settings/optionenwerte.h"
#include "settings/schriftprobe.h"
#include "widgets/updown.h"
#include "tests/settings/optionenumgebung.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

QString fokusname()
{
    // Empty when no widget has the focus, so a comparison then fails instead of crashing.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Row 2 of a key grid, columns 1 to the last.
QString zeile2(const FlexGrid *g)
{
    QStringList texte;
    // Column 0 holds the row captions "]über" and "bis]", so the walk starts at 1.
    for (int c = 1; c < g->Cols(); ++c)
        texte << g->TextMatrix(2, c);
    return texte.join(u';');
}

// Row 1 of a key grid, columns 1 to the last.
QString zeile1(const FlexGrid *g)
{
    QStringList texte;
    for (int c = 1; c < g->Cols(); ++c)
        texte << g->TextMatrix(1, c);
    return texte.join(u';');
}

void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

// Shares as the grids show them, joined.
template <size_t N>
QString anteiltexte(const std::array<float, N> &anteile)
{
    QStringList texte;
    for (float a : anteile)
        texte << prozenttext(a);
    return texte.join(u';');
}

// What a correction book of 30 points gives a score of wert with the key in
// entry eintrag of the settings: a grade, or upper-school points.
QString benoten(int eintrag, bool punkte, float wert)
{
    // Builds the bounds of a correction book with 30 as maximum from the own key in settings entry
    // eintrag; position is counted from 1, hence the +1.
    Grenzangaben a;
    a.punkte = punkte;
    a.grenzmodus = 1;
    a.maximum = QStringLiteral("30");
    a.position = eintrag + 1;
    const Schluesselgitter g = grenzenberechnen(a, einstellungen.schluesselvorlagen);
    const Grenzwerte w = grenzenlesen(g, a.index, false);
    const Bewertungsregel regel{false, punkte, 1, -1};
    // Upper-school points use hoechstGrenzen bounds and grades 6.
    return notefinden(w.grenzen.data(), punkte ? hoechstGrenzen : 6, wert, regel);
}

// Keys typed where the focus is, as a user types them.
void tippen(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

class TstOptionentasten : public QObject {
    Q_OBJECT
    Optionenumgebung u;

    // Types the grade bounds of a new key, each with Enter, starting in column 1.
    static void grenzentippen(const QStringList &grenzen)
    {
        for (const QString &g : grenzen) {
            tippen(g);
            // Enter commits the bound and moves the cursor one column to the right, ready for the
            // next one.
            enter(QApplication::focusWidget());
        }
    }

    // "Neu", a name and Enter: the cursor stands in the grade grid.
    static void neuerSchluessel(Optionen &d, const QString &name)
    {
        d.neu->click();
        QTest::keyClicks(d.Combo9, name);
        enter(d.Combo9);
    }

    // The dialog on the correction-book page with the key editor open.
    std::unique_ptr<Optionen> mitSchluesseleditor()
    {
        auto d = u.zeigen();
        if (d) {
            d->SSTab1->setCurrentIndex(4);
            d->SSTab2->setCurrentIndex(1);
            // nsch opens the key editor frame with the first own key chosen.
            d->nsch->click();
        }
        return d;
    }

    // A new start: the own keys are read anew from the settings file.
    void neuladen()
    {
        // Own keys live in entries 6 to 15. They are cleared first because the reader stops at the
        // first key without a name, so old entries in memory would otherwise survive the reload.
        for (int i = 6; i <= 15; ++i)
            einstellungen.schluesselvorlagen[size_t(i)] = Schluesselvorlage{};
        u.laden();
    }

private slots:
    void init()
    {
        u.einrichten();
        // A fixed clock, so the date stored with a new or changed key can be compared.
        uhrsetzen([] { return kalenderzeit(QDate(2026, 3, 1), QTime(8, 15)); });
    }
    void cleanup() { u.aufraeumen(); }

    void enterWandert_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<int>("seite");
        QTest::newRow("Schule zum Namen") << "text1" << "Text2" << 0;
        QTest::newRow("Name bleibt") << "Text2" << "Text2" << 0;
        QTest::newRow("Passwort zur Wiederholung") << "Text5" << "Text6" << 2;
        // The page that held the focus is hidden: the focus goes to the printer page.
        QTest::newRow("Wiederholung zeigt Druckseite") << "Text6" << "Combo1" << 3;
        QTest::newRow("Schriftgroesse zur Probe") << "Combo2" << "Picture1" << 3;
        QTest::newRow("Fach bleibt") << "Combo3" << "Combo3" << 4;
    }
    void enterWandert()
    {
        QFETCH(QString, start);
        QFETCH(QString, fokus);
        QFETCH(int, seite);
        auto d = u.zeigen();
        QVERIFY(d);
        auto *w = d->findChild<QWidget *>(start);
        QWidget *seitenwidget = w;
        // Walks up the parents to the page of SSTab1 that holds the start widget, so that page is
        // shown before the focus is set.
        while (seitenwidget && d->SSTab1->indexOf(seitenwidget) < 0)
            seitenwidget = seitenwidget->parentWidget();
        d->SSTab1->setCurrentWidget(seitenwidget);
        // Combo3 also lies on the third page of the inner tab widget.
        if (start == u"Combo3")
            d->SSTab2->setCurrentIndex(2);
        w->setFocus();
        QVERIFY(w->hasFocus());
        enter(QApplication::focusWidget());
        QVERIFY(d->isVisible());
        QCOMPARE(fokusname(), fokus);
        QCOMPARE(d->SSTab1->currentIndex(), seite);
    }

    // Enter acts for the box that last set the state, whatever has the focus now.
    void enterNachKlickAufKontrollkaestchen()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        QVERIFY(d->text1->hasFocus());
        d->SSTab1->setCurrentIndex(4);
        d->Check5->setFocus();
        // The check box is on another page than the focus at opening; Enter still moves to Text2.
        enter(d->Check5);
        QCOMPARE(fokusname(), QStringLiteral("Text2"));
    }

    void textwirdMarkiert()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->Text2->setFocus();
        // The selection is checked after a short wait, so a select-all that runs after the focus
        // change is included.
        QTest::qWait(10);
        QCOMPARE(d->Text2->selectedText(), QStringLiteral("Frau Kestrel"));
    }

    void begrenzteFelder_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        // An emptied box that is left reads 30 tasks or 6 points.
        QTest::newRow("Aufgaben leer") << "Text7" << "" << "30";
        // The task box takes 1 to 50, and anything above becomes 50. The points box takes 1 to 40,
        // and text that is no number becomes 6.
        QTest::newRow("Aufgaben 150") << "Text7" << "150" << "50";
        QTest::newRow("Aufgaben 0") << "Text7" << "0" << "1";
        QTest::newRow("Aufgaben -5") << "Text7" << "-5" << "1";
        QTest::newRow("Punkte leer") << "Text8" << "" << "6";
        QTest::newRow("Punkte 41") << "Text8" << "41" << "40";
        QTest::newRow("Punkte 0") << "Text8" << "0" << "1";
        QTest::newRow("Punkte Text") << "Text8" << "viele" << "6";
    }
    // The default task and points boxes bound themselves when they are left.
    void begrenzteFelder()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(4);
        d->SSTab2->setCurrentIndex(1);
        auto *t = d->findChild<QLineEdit *>(feld);
        t->setFocus();
        t->setText(text);
        // Moving the focus away is what makes the box check its value.
        d->Text9->setFocus();
        QCOMPARE(t->text(), ergebnis);
    }

    // The task box's spinner stops at 50, as the box does.
    void aufgabenDrehknopf()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->Text7->setText(QStringLiteral("49"));
        d->UpDown1->schritt(1);
        // The second step past 50 is held at 50.
        d->UpDown1->schritt(1);
        QCOMPARE(d->Text7->text(), QStringLiteral("50"));
        d->Text13->setText(QStringLiteral("60"));
        d->UpDown4->schritt(1);
        // The spinner does not change a value that is already above its box's range.
        QCOMPARE(d->Text13->text(), QStringLiteral("60"));
    }

    void eingaberichtung()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        QCOMPARE(d->NBR->property("Tag").toString(), QStringLiteral("1"));
        d->NBR->click();
        QCOMPARE(d->NBR->property("Tag").toString(), QStringLiteral("2"));
        d->NBR->click();
        // Each click switches Tag between 1 and 2, so two clicks return to the start.
        QCOMPARE(d->NBR->property("Tag").toString(), QStringLiteral("1"));
        d->KBR->click();
        d->Ok->click();
        QCOMPARE(einstellungen.KBuchEingaberichtung, 1);
        QCOMPARE(einstellungen.NBuchEingaberichtung, 1);
    }

    void randfelder()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(3);
        d->Text11->clear();
        QTest::keyClicks(d->Text11, QStringLiteral("1,5,a7"));
        // The second comma and the letter are refused as typed.
        QCOMPARE(d->Text11->text(), QStringLiteral("1,57"));
        d->Command1->click();
        QCOMPARE(d->Text11->text(), QStringLiteral("1,0"));
        QCOMPARE(d->Text12->text(), QStringLiteral("0,7"));
    }

    // Grade bounds typed with Enter fill in the points grid in thirds.
    void neuerSchluesselMitEnter()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(4);
        d->SSTab2->setCurrentIndex(1);
        d->nsch->click();
        // "Fertig" stays disabled while the key editor is open.
        QVERIFY(!d->Ok->isEnabled());
        neuerSchluessel(*d, QStringLiteral("Neu"));
        QCOMPARE(d->OK2->text(), QStringLiteral("Eintragen"));
        QVERIFY(!d->raus->isEnabled());
        QVERIFY(!d->neu->isEnabled());
        QCOMPARE(fokusname(), QStringLiteral("ns"));
        // The cursor starts at row 2, column 1: the first upper bound.
        QCOMPARE(d->ns[0]->Row(), 2);
        QCOMPARE(d->ns[0]->Col(), 1);

        tippen(QStringLiteral("20"));
        QVERIFY(d->Text4[0]->isVisible());
        enter(d->Text4[0]);
        QCOMPARE(d->ns[0]->TextMatrix(2, 1), QStringLiteral("20"));
        // A committed bound is also copied into row 1 of the next column as that grade's lower
        // bound, and the cursor moves there.
        QCOMPARE(d->ns[0]->TextMatrix(1, 2), QStringLiteral("20"));
        QCOMPARE(d->ns[0]->Col(), 2);
        // The points grid takes the first grade bound as its first bound.
        QCOMPARE(zeile2(d->ns[1]).section(u';', 0, 0), QStringLiteral("20"));
        grenzentippen({QStringLiteral("40")});
        // Between the grade bounds 20 and 40 the points grid is filled in thirds: 26,7 and 33,3.
        QCOMPARE(zeile2(d->ns[1]).section(u';', 0, 3), QStringLiteral("20;26,7;33,3;40"));
        grenzentippen({QStringLiteral("55"), QStringLiteral("70"), QStringLiteral("85")});
        QCOMPARE(zeile2(d->ns[0]), QStringLiteral("20;40;55;70;85;100"));
        // Each gap of 15 is filled with steps of 5, for example 40, 45, 50, 55.
        QCOMPARE(zeile2(d->ns[1]), QStringLiteral("20;26,7;33,3;40;45;50;55;60;65;70;75;80;85;90;95;100"));
        // Row 1 is row 2 shifted by one column, starting at 0.
        QCOMPARE(zeile1(d->ns[1]), QStringLiteral("0;20;26,7;33,3;40;45;50;55;60;65;70;75;80;85;90;95"));
        // Enter in the last, fixed column moves on to the points grid, where it does nothing.
        QCOMPARE(d->ns[0]->Col(), 6);
        enter(d->ns[0]);
        QCOMPARE(QApplication::focusWidget(), d->ns[1]);
        d->ns[1]->setCol(16);
        enter(d->ns[1]);
        QCOMPARE(QApplication::focusWidget(), d->ns[1]);

        d->OK2->click();
        QVERIFY(d->Frame8->isHidden());
        QVERIFY(d->Ok->isEnabled());
        QCOMPARE(d->Combo9->count(), 3);
        QCOMPARE(d->Combo9->itemText(2), QStringLiteral("Neu"));
        // The third own key, index 2, is settings entry 8 once stored.
        const Schluesselvorlage &s = d->eigeneschluessel[2];
        QCOMPARE(s.name, QStringLiteral("Neu"));
        QCOMPARE(s.notenanteile[2], 0.55f);
        // The share is taken from the grid's text 26,7, not from the unrounded third.
        QCOMPARE(s.punktanteile[1], 0.267f);
        QCOMPARE(s.datum, kalenderzeit(QDate(2026, 3, 1), QTime(8, 15)));
        // Stored only by "Fertig".
        QVERIFY(einstellungen.schluesselvorlagen[8].name.isEmpty());
        d->Ok->click();
        QCOMPARE(einstellungen.schluesselvorlagen[8].name, QStringLiteral("Neu"));
    }

    void zellenKlickUndTasten()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(4);
        d->SSTab2->setCurrentIndex(1);
        d->nsch->click();
        FlexGrid *g = d->ns[0];
        g->setRowCol(1, 6);
        // Clicking a lower bound in row 1 moves the cursor to the upper bound it copies: row 1,
        // column 6 goes to row 2, column 5.
        d->ns_Click(0);
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 5);
        // In row 1 typing opens no editor.
        g->setFocus();
        g->setRowCol(1, 3);
        QTest::keyClicks(g, QStringLiteral("7"));
        QVERIFY(d->Text4[0]->isHidden());
        // A new cell keeps what was typed.
        g->setRowCol(2, 3);
        tippen(QStringLiteral("57"));
        QVERIFY(d->Text4[0]->isVisible());
        g->setCol(4);
        QVERIFY(d->Text4[0]->isHidden());
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("57"));
        // Leaving the cell commits 57 and also copies it as the lower bound of column 4.
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("57"));
        // Choosing a key again drops the edits.
        d->Combo9->setCurrentIndex(1);
        d->Combo9->setCurrentIndex(0);
        // Choosing the key again shows its stored bound 55, so unsaved edits are lost.
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("55"));
    }

    void speicherpruefungen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("spalte");  // grade-grid column changed
        QTest::addColumn<QString>("text"); // its new text
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<int>("cursor");
        QTest::newRow("ohne Name") << "" << 0 << "" << "Schlüsselname muss angegeben werden! Bitte ändern!" << "Combo9" << 0;
        QTest::newRow("doppelt") << "Mild" << 0 << "" << "Schlüsselname bereits vorhanden! Bitte ändern!" << "Combo9" << 0;
        QTest::newRow("Gleichheitszeichen") << "Mein=Schluessel" << 0 << ""
                                            << "Der Schlüsselname darf weder \"=\" enthalten noch mit einem Leerzeichen "
                                               "beginnen oder enden! Bitte ändern!"
                                            << "Combo9" << 0;
        QTest::newRow("Luecke") << "Streng" << 4 << "" << "Schlüssel muss vollständig ausgefüllt werden! Bitte ändern!"
                                << "ns" << 4;
        QTest::newRow("Text") << "Streng" << 2 << "vierzig" << "Jede Grenze muss eine Zahl von 0 bis 100 sein! Bitte ändern!"
                              << "ns" << 2;
        // 35 in column 3 falls below the 40 in column 2; the cursor is put on column 2.
        QTest::newRow("fallend") << "Streng" << 3 << "35" << "Schlüssel ist inkonsistent! Bitte ändern!" << "ns" << 2;
        // 101 above 100 puts the cursor on that cell, column 5.
        QTest::newRow("ueber 100") << "Streng" << 5 << "101" << "Schlüssel ist inkonsistent! Bitte ändern!" << "ns" << 5;
    }
    // Each refusal: its message, the focus and cursor where to mend, nothing stored.
    void speicherpruefungen()
    {
        QFETCH(QString, name);
        QFETCH(int, spalte);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        QFETCH(QString, fokus);
        QFETCH(int, cursor);
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(4);
        d->SSTab2->setCurrentIndex(1);
        d->nsch->click();
        const Schluesselvorlage vorher = d->eigeneschluessel[0];
        // Replaces the first key's name; "Mild" is the second key's name, hence the duplicate row.
        d->Combo9->setEditText(name);
        if (spalte > 0) {
            d->ns[0]->setTextMatrix(2, spalte, text);
        }
        meldungstest::starten({1});
        d->OK2->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text, meldung);
        // Every refusal uses the same message style and title, and the editor stays open.
        QCOMPARE(meldungstest::protokoll().first().stil, -16);
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral("Fehlermeldung"));
        QCOMPARE(fokusname(), fokus);
        if (cursor > 0) {
            QCOMPARE(d->ns[0]->Row(), 2);
            QCOMPARE(d->ns[0]->Col(), cursor);
        }
        QVERIFY(!d->Frame8->isHidden());
        QCOMPARE(d->eigeneschluessel[0].name, vorher.name);
        QCOMPARE(d->eigeneschluessel[0].notenanteile, vorher.notenanteile);
    }

    // A new name over a chosen key renames it in place.
    void umbenennen()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->nsch->click();
        // Entry 1 is "Mild"; saving under a new name changes that entry and adds none.
        d->Combo9->setCurrentIndex(1);
        d->Combo9->setEditText(QStringLiteral("Sanft"));
        d->OK2->click();
        QCOMPARE(d->Combo9->itemText(1), QStringLiteral("Sanft"));
        QCOMPARE(d->eigeneschluessel[1].name, QStringLiteral("Sanft"));
        // Renaming also stamps the fixed clock time and keeps the point shares.
        QCOMPARE(d->eigeneschluessel[1].datum, kalenderzeit(QDate(2026, 3, 1), QTime(8, 15)));
        QCOMPARE(d->eigeneschluessel[1].punktanteile[0], 0.0f);
        QCOMPARE(d->Combo9->count(), 2);
    }

    // "Neu" then "Abbruch" adds nothing; with ten keys "Neu" refuses.
    void neuAbbruchUndGrenze()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->nsch->click();
        d->neu->click();
        d->Abbruch1->click();
        QCOMPARE(d->Combo9->count(), 2);
        // After cancelling, the first key is shown again.
        QCOMPARE(d->Combo9->currentText(), QStringLiteral("Streng"));
        // Adds keys K2 to K9, making 10 own keys.
        for (int i = 2; i < 10; ++i) {
            d->nsch->click();
            neuerSchluessel(*d, QStringLiteral("K%1").arg(i));
            grenzentippen({QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("55"), QStringLiteral("70"),
                               QStringLiteral("85")});
            d->OK2->click();
            QVERIFY2(d->Frame8->isHidden(), qPrintable(QString::number(i)));
        }
        QCOMPARE(d->Combo9->count(), 10);
        QCOMPARE(d->eigeneschluessel[9].name, QStringLiteral("K9"));
        d->nsch->click();
        meldungstest::starten({1});
        d->neu->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text,
                 QStringLiteral("Die maximale Anzahl von eigenen Schlüsseln (10) ist erreicht"));
        QCOMPARE(d->Combo9->count(), 10);
        // Refused, so the editor stays in change mode for the shown key.
        QCOMPARE(d->OK2->text(), QStringLiteral("Ändern"));
    }

    // Deleting closes the gap; deleting the last key leaves "Hinzufügen", disabled.
    void loeschen()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->nsch->click();
        // With this answer the count stays 2 and nothing is deleted.
        meldungstest::starten({7});
        d->raus->click();
        QCOMPARE(meldungstest::protokoll().first().text, QStringLiteral("Schlüssel Streng wirklich löschen ?"));
        QCOMPARE(meldungstest::protokoll().first().stil, -292);
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(d->Combo9->count(), 2);

        // With answer 6 the key goes and the rest move up: "Mild" is now entry 0.
        meldungstest::starten({6});
        d->raus->click();
        QCOMPARE(d->Combo9->count(), 1);
        QCOMPARE(d->eigeneschluessel[0].name, QStringLiteral("Mild"));
        QVERIFY(d->eigeneschluessel[1].name.isEmpty());
        QVERIFY(d->Frame8->isHidden());

        d->nsch->click();
        meldungstest::starten({6});
        d->raus->click();
        QCOMPARE(d->Combo9->count(), 0);
        QCOMPARE(d->OK2->text(), QStringLiteral("Hinzufügen"));
        // With no keys left only adding is offered, and it stays disabled until "Neu".
        QVERIFY(!d->OK2->isEnabled());
        QVERIFY(!d->raus->isEnabled());

        d->Ok->click();
        QVERIFY(einstellungen.schluesselvorlagen[6].name.isEmpty());
        QString w = QStringLiteral("alt");
        // No entry is written for the emptied place: neither its name nor its first bound.
        QVERIFY(!inilesen(u.datei(), QStringLiteral("Schluessel"), QStringLiteral("Name6"), w));
        QVERIFY(!inilesen(u.datei(), QStringLiteral("Schluessel"), QStringLiteral("S6SGrenze0"), w));
    }

    // "Löschen" with no key chosen (the name box emptied) is refused.
    void loeschenOhneWahl()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->nsch->click();
        d->Combo9->setCurrentIndex(-1);
        // Enabled by hand so the click reaches the handler with no key chosen.
        d->raus->setEnabled(true);
        meldungstest::starten({1});
        d->raus->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(d->eigeneschluessel[0].name, QStringLiteral("Streng"));
    }

    void eigenerSchluesselGespeichert_data()
    {
        QTest::addColumn<QString>("anfang"); // the own keys when the editor opens
        QTest::addColumn<int>("eintrag");    // the key's entry in the settings
        QTest::addColumn<QString>("noten");
        QTest::addColumn<QString>("punkte");
        QTest::addColumn<QString>("note");       // 2 of 30 points graded with the key
        QTest::addColumn<QString>("kurspunkte"); // the same in upper-school points
        const QString neuenoten = QStringLiteral("20;40;55;70;85");
        const QString neuepunkte = QStringLiteral("20;26,7;33,3;40;45;50;55;60;65;70;75;80;85;90;95");
        // 2 of 30 points is about 6,7 %. That is below the first bound 20, giving grade 6 and 0
        // points. With the bound changed to 5 the same score gives grade 5.
        QTest::newRow("erster in leerer Liste") << "keine" << 6 << neuenoten << neuepunkte << "6" << "0";
        QTest::newRow("erster nach Loeschen aller") << "geloescht" << 6 << neuenoten << neuepunkte << "6" << "0";
        QTest::newRow("zweiter") << "einer" << 7 << neuenoten << neuepunkte << "6" << "0";
        QTest::newRow("Aendern") << "aendern" << 6 << "5;40;55;70;85"
                                 << "20;25;30;35;40;45;50;55;60;65;70;75;80;85;90" << "5" << "0";
    }
    // The bounds typed are the bounds stored: the editor shows them again,
    // a new start reads them back, and a correction book grades with them.
    void eigenerSchluesselGespeichert()
    {
        QFETCH(QString, anfang);
        QFETCH(int, eintrag);
        QFETCH(QString, noten);
        QFETCH(QString, punkte);
        QFETCH(QString, note);
        QFETCH(QString, kurspunkte);
        // The reader stops at the first key without a name.
        if (anfang == u"keine" || anfang == u"einer") {
            // An empty Name6 makes the reload find no own keys, and an empty Name7 leaves one.
            QVERIFY(inischreiben(u.datei(), QStringLiteral("Schluessel"),
                                 anfang == u"keine" ? QStringLiteral("Name6") : QStringLiteral("Name7"), QString()));
            neuladen();
        }
        auto d = mitSchluesseleditor();
        QVERIFY(d);
        if (anfang == u"geloescht") {
            // Two yes answers, one for each deletion.
            meldungstest::starten({antwort::Ja, antwort::Ja});
            d->raus->click();
            d->nsch->click();
            d->raus->click();
            QCOMPARE(d->Combo9->count(), 0);
            d->nsch->click();
        }
        const QString name = anfang == u"aendern" ? QStringLiteral("Streng") : QStringLiteral("Mein Schluessel");
        if (anfang == u"aendern") {
            d->ns[0]->setFocus();
            d->ns[0]->setRowCol(2, 1);
            // Changing the first grade bound of an existing key to 5 keeps its stored points grid,
            // which is why that row expects 20;25;30 and not thirds.
            grenzentippen({QStringLiteral("5")});
        } else {
            neuerSchluessel(*d, name);
            grenzentippen({QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("55"), QStringLiteral("70"),
                           QStringLiteral("85")});
        }
        d->OK2->click();
        QVERIFY(d->Frame8->isHidden());

        d->nsch->click();
        // The combo list is in settings order starting at entry 6.
        d->Combo9->setCurrentIndex(eintrag - 6);
        QCOMPARE(d->Combo9->currentText(), name);
        QCOMPARE(zeile2(d->ns[0]), noten + QStringLiteral(";100"));
        QCOMPARE(zeile2(d->ns[1]), punkte + QStringLiteral(";100"));
        d->Abbruch1->click();
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));

        // Reading the file back checks what was written, not the dialog's copy.
        neuladen();
        const Schluesselvorlage &s = einstellungen.schluesselvorlagen[size_t(eintrag)];
        QCOMPARE(s.name, name);
        QCOMPARE(anteiltexte(s.notenanteile), noten);
        QCOMPARE(anteiltexte(s.punktanteile), punkte);
        QCOMPARE(benoten(eintrag, false, 2), note);
        QCOMPARE(benoten(eintrag, true, 2), kurspunkte);
    }

    void neuerNameBleibt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("meldung"); // empty: stored as a new key
        QTest::newRow("Anfang eines Namens") << "Str" << "";
        // The check for an existing name is case-sensitive, so "streng" is accepted as a new key.
        QTest::newRow("nur andere Schreibung") << "streng" << "";
        QTest::newRow("gleicher Name") << "Streng" << "Schlüsselname bereits vorhanden! Bitte ändern!";
    }
    // A name typed for a new key stays as typed: nothing completes it, and
    // neither Enter nor leaving the box switches to a key named alike.
    void neuerNameBleibt()
    {
        QFETCH(QString, name);
        QFETCH(QString, meldung);
        auto d = mitSchluesseleditor();
        QVERIFY(d);
        d->neu->click();
        // Typed into whatever has the focus after "Neu", so a completer on the name box would show
        // up here.
        QTest::keyClicks(QApplication::focusWidget(), name);
        QCOMPARE(d->Combo9->currentText(), name);
        QVERIFY(!d->Combo9->lineEdit()->hasSelectedText());
        enter(QApplication::focusWidget());
        QCOMPARE(fokusname(), QStringLiteral("ns"));
        QCOMPARE(d->OK2->text(), QStringLiteral("Eintragen"));
        QCOMPARE(d->Combo9->currentText(), name);
        // A new key starts with empty grade bounds and only the fixed 100.
        QCOMPARE(zeile2(d->ns[0]), QStringLiteral(";;;;;100"));
        grenzentippen({QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("65"),
                       QStringLiteral("80")});
        meldungstest::starten({antwort::Ok});
        d->OK2->click();
        if (meldung.isEmpty()) {
            QCOMPARE(meldungstest::protokoll().size(), 0);
            QCOMPARE(d->Combo9->count(), 3);
            QCOMPARE(d->eigeneschluessel[2].name, name);
            QCOMPARE(anteiltexte(d->eigeneschluessel[2].notenanteile), QStringLiteral("10;30;50;65;80"));
        } else {
            QCOMPARE(meldungstest::protokoll().size(), 1);
            QCOMPARE(meldungstest::protokoll().first().text, meldung);
            QCOMPARE(d->OK2->text(), QStringLiteral("Eintragen"));
            QCOMPARE(d->Combo9->count(), 2);
        }
        // The key with a name alike is left untouched in both cases.
        QCOMPARE(d->eigeneschluessel[0].name, QStringLiteral("Streng"));
        QCOMPARE(anteiltexte(d->eigeneschluessel[0].notenanteile), QStringLiteral("20;40;55;70;85"));
    }

    // Choosing the key already shown from the list's popup drops the edits
    // and the name typed over it, as choosing another key does.
    void gezeigtenSchluesselNeuWaehlen()
    {
        auto d = mitSchluesseleditor();
        QVERIFY(d);
        // Selects the shown name so typing replaces it.
        d->Combo9->lineEdit()->selectAll();
        QTest::keyClicks(d->Combo9, QStringLiteral("Sanft"));
        d->ns[0]->setFocus();
        d->ns[0]->setRowCol(2, 3);
        grenzentippen({QStringLiteral("57")});
        QCOMPARE(d->ns[0]->TextMatrix(2, 3), QStringLiteral("57"));
        QCOMPARE(d->Combo9->currentText(), QStringLiteral("Sanft"));

        d->Combo9->showPopup();
        QTRY_VERIFY(d->Combo9->view()->isVisible());
        // The popup opens on row 0, the key already shown; Enter chooses it again.
        QCOMPARE(d->Combo9->view()->currentIndex().row(), 0);
        QTest::keyClick(d->Combo9->view(), Qt::Key_Return);
        QVERIFY(!d->Combo9->view()->isVisible());
        QCOMPARE(d->Combo9->currentText(), QStringLiteral("Streng"));
        QCOMPARE(zeile2(d->ns[0]), QStringLiteral("20;40;55;70;85;100"));
        QCOMPARE(d->OK2->text(), QStringLiteral("Ändern"));
        // Tag 0 with "Ändern": the editor is back on key 0 in change mode.
        QCOMPARE(d->OK2->property("Tag").toString(), QStringLiteral("0"));
    }

    // Bounds with a decimal, filled in between grade bounds, fit their cells.
    void grenzenPassenInZellen()
    {
        auto d = mitSchluesseleditor();
        QVERIFY(d);
        neuerSchluessel(*d, QStringLiteral("Eng"));
        grenzentippen({QStringLiteral("25"), QStringLiteral("35"), QStringLiteral("45"), QStringLiteral("68,8"),
                       QStringLiteral("90")});
        QCOMPARE(zeile2(d->ns[1]),
                 QStringLiteral("25;28,3;31,7;35;38,3;41,7;45;52,9;60,9;68,8;75,9;82,9;90;93,3;96,7;100"));
        for (FlexGrid *g : d->ns) {
            const QFontMetrics m(g->font());
            for (int c = 1; c < g->Cols(); ++c) {
                // A cell keeps two pixels left of its text and three right.
                const int innen = twipsZuPixel(g->ColWidth(c)) - 5;
                QVERIFY2(m.horizontalAdvance(g->TextMatrix(2, c)) <= innen, qPrintable(g->TextMatrix(2, c)));
            }
        }
    }

    void zeilenbeschriftung()
    {
        // Threshold 0 gives row 1 the caption "]über" and row 2 the caption "bis]".
        einstellungen.KTrenngrenze = 0;
        auto d = u.zeigen();
        QVERIFY(d);
        QCOMPARE(d->ns[0]->TextMatrix(1, 0), QStringLiteral("]über"));
        QCOMPARE(d->ns[0]->TextMatrix(2, 0), QStringLiteral("bis]"));
        QCOMPARE(zeile2(d->ns[0]), QStringLiteral("20;40;55;70;85;100"));
        QCOMPARE(zeile1(d->ns[0]), QStringLiteral("0;20;40;55;70;85"));
        // The date of the first stored key, shown without the fixed test clock.
        QCOMPARE(d->Label48->text(), QStringLiteral("01.02.2025 10:30:00"));
    }
};

QTEST_MAIN(TstOptionentasten)
#include "tst_optionentasten.moc"
