// Enter in the settings dialog and the editor of the own grading keys: moving
// on through the boxes, bounded boxes, entry directions, typing, filling in,
// storing, refusing and deleting keys.
#include "core/inidatei.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "platform/flexgrid.h"
#include "settings/schriftprobe.h"
#include "widgets/updown.h"
#include "tests/settings/optionenumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

QString fokusname()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Row 2 of a key grid, columns 1 to the last.
QString zeile2(const FlexGrid *g)
{
    QStringList texte;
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

private slots:
    void init()
    {
        u.einrichten();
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
        while (seitenwidget && d->SSTab1->indexOf(seitenwidget) < 0)
            seitenwidget = seitenwidget->parentWidget();
        d->SSTab1->setCurrentWidget(seitenwidget);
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
        enter(d->Check5);
        QCOMPARE(fokusname(), QStringLiteral("Text2"));
    }

    void textwirdMarkiert()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->Text2->setFocus();
        QTest::qWait(10);
        QCOMPARE(d->Text2->selectedText(), QStringLiteral("Frau Kestrel"));
    }

    void begrenzteFelder_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        // An emptied box refills with its own default: 6 tasks, 30 points.
        QTest::newRow("Aufgaben leer") << "Text7" << "" << "6";
        QTest::newRow("Aufgaben 150") << "Text7" << "150" << "50";
        QTest::newRow("Aufgaben 0") << "Text7" << "0" << "1";
        QTest::newRow("Aufgaben -5") << "Text7" << "-5" << "1";
        QTest::newRow("Punkte leer") << "Text8" << "" << "30";
        QTest::newRow("Punkte 41") << "Text8" << "41" << "40";
        QTest::newRow("Punkte 0") << "Text8" << "0" << "1";
        QTest::newRow("Punkte Text") << "Text8" << "viele" << "30";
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
        d->UpDown1->schritt(1);
        QCOMPARE(d->Text7->text(), QStringLiteral("50"));
        d->Text13->setText(QStringLiteral("60"));
        d->UpDown4->schritt(1);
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
        QVERIFY(!d->Ok->isEnabled());
        neuerSchluessel(*d, QStringLiteral("Neu"));
        QCOMPARE(d->OK2->text(), QStringLiteral("Eintragen"));
        QVERIFY(!d->raus->isEnabled());
        QVERIFY(!d->neu->isEnabled());
        QCOMPARE(fokusname(), QStringLiteral("ns"));
        QCOMPARE(d->ns[0]->Row(), 2);
        QCOMPARE(d->ns[0]->Col(), 1);

        tippen(QStringLiteral("20"));
        QVERIFY(d->Text4[0]->isVisible());
        enter(d->Text4[0]);
        QCOMPARE(d->ns[0]->TextMatrix(2, 1), QStringLiteral("20"));
        QCOMPARE(d->ns[0]->TextMatrix(1, 2), QStringLiteral("20"));
        QCOMPARE(d->ns[0]->Col(), 2);
        QCOMPARE(zeile2(d->ns[1]).section(u';', 0, 0), QStringLiteral("20"));
        grenzentippen({QStringLiteral("40")});
        QCOMPARE(zeile2(d->ns[1]).section(u';', 0, 3), QStringLiteral("20;26,7;33,3;40"));
        grenzentippen({QStringLiteral("55"), QStringLiteral("70"), QStringLiteral("85")});
        QCOMPARE(zeile2(d->ns[0]), QStringLiteral("20;40;55;70;85;100"));
        QCOMPARE(zeile2(d->ns[1]), QStringLiteral("20;26,7;33,3;40;45;50;55;60;65;70;75;80;85;90;95;100"));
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
        const Schluesselvorlage &s = d->eigeneschluessel[2];
        QCOMPARE(s.name, QStringLiteral("Neu"));
        QCOMPARE(s.notenanteile[2], 0.55f);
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
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("57"));
        // Choosing a key again drops the edits.
        d->Combo9->setCurrentIndex(1);
        d->Combo9->setCurrentIndex(0);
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
        QTest::newRow("fallend") << "Streng" << 3 << "35" << "Schlüssel ist inkonsistent! Bitte ändern!" << "ns" << 2;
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
        d->Combo9->setEditText(name);
        if (spalte > 0) {
            d->ns[0]->setTextMatrix(2, spalte, text);
        }
        meldungstest::starten({1});
        d->OK2->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(meldungstest::protokoll().first().text, meldung);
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
        d->Combo9->setCurrentIndex(1);
        d->Combo9->setEditText(QStringLiteral("Sanft"));
        d->OK2->click();
        QCOMPARE(d->Combo9->itemText(1), QStringLiteral("Sanft"));
        QCOMPARE(d->eigeneschluessel[1].name, QStringLiteral("Sanft"));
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
        QCOMPARE(d->Combo9->currentText(), QStringLiteral("Streng"));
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
        QCOMPARE(d->OK2->text(), QStringLiteral("Ändern"));
    }

    // Deleting closes the gap; deleting the last key leaves "Hinzufügen", disabled.
    void loeschen()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->nsch->click();
        meldungstest::starten({7});
        d->raus->click();
        QCOMPARE(meldungstest::protokoll().first().text, QStringLiteral("Schlüssel Streng wirklich löschen ?"));
        QCOMPARE(meldungstest::protokoll().first().stil, -292);
        QCOMPARE(meldungstest::protokoll().first().titel, QStringLiteral("Sicherheitsabfrage"));
        QCOMPARE(d->Combo9->count(), 2);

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
        QVERIFY(!d->OK2->isEnabled());
        QVERIFY(!d->raus->isEnabled());

        d->Ok->click();
        QVERIFY(einstellungen.schluesselvorlagen[6].name.isEmpty());
        QString w = QStringLiteral("alt");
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
        d->raus->setEnabled(true);
        meldungstest::starten({1});
        d->raus->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        QCOMPARE(d->eigeneschluessel[0].name, QStringLiteral("Streng"));
    }

    void zeilenbeschriftung()
    {
        einstellungen.KTrenngrenze = 0;
        auto d = u.zeigen();
        QVERIFY(d);
        QCOMPARE(d->ns[0]->TextMatrix(1, 0), QStringLiteral("]über"));
        QCOMPARE(d->ns[0]->TextMatrix(2, 0), QStringLiteral("bis]"));
        QCOMPARE(zeile2(d->ns[0]), QStringLiteral("20;40;55;70;85;100"));
        QCOMPARE(zeile1(d->ns[0]), QStringLiteral("0;20;40;55;70;85"));
        QCOMPARE(d->Label48->text(), QStringLiteral("01.02.2025 10:30:00"));
    }
};

QTEST_MAIN(TstOptionentasten)
#include "tst_optionentasten.moc"
