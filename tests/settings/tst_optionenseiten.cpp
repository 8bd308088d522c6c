// The settings dialog's printer page with a test catalogue, the display
// styles with a scripted colour dialog, the subject list and the data folder.
#include "core/inidatei.h"
#include "core/olefarbe.h"
#include "printing/druckerziel.h"
#include "settings/schriftprobe.h"
#include "tests/hilfen/layoutpruefung.h"
#include "tests/settings/optionenumgebung.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

class TstOptionenseiten : public QObject {
    Q_OBJECT
    Optionenumgebung u;

    // Opens the dialog on tab 3, the printer page. The result may be empty, so callers check it
    // with QVERIFY before use.
    std::unique_ptr<Optionen> druckseite()
    {
        auto d = u.zeigen();
        if (d)
            d->SSTab1->setCurrentIndex(3);
        return d;
    }

private slots:
    void init() { u.einrichten(); }
    void cleanup() { u.aufraeumen(); }

    // Another printer's fonts, size and papers; the saved font and paper chosen
    // again; orientation and line width stay those of the printer in use.
    void druckerWaehlen()
    {
        auto d = druckseite();
        QVERIFY(d);
        // Row 0 is chosen first so that the next check shows the printer change choosing the saved
        // font again, not keeping the current row.
        d->List1->setCurrentRow(0);
        d->Combo1->setCurrentIndex(1);
        QCOMPARE(d->List1->count(), 3);
        // The saved font is found again at row 2 in the other printer's list of 3.
        QCOMPARE(d->List1->currentRow(), 2);
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("12"));
        QCOMPARE(d->Combo6->count(), 2);
        // The saved paper code 9 is chosen again among the second printer's 2 papers.
        QCOMPARE(d->Combo6->currentData().toInt(), 9);
        QVERIFY(d->waagrecht->isChecked());
        QCOMPARE(d->Combo5->currentText(), QStringLiteral("2"));
        QCOMPARE(aktuellerdrucker(), QStringLiteral("Laser"));

        // With no paper list for "Laser", switching back leaves the paper box empty instead of
        // keeping the other printer's papers.
        u.katalog.papierliste.remove(QStringLiteral("Laser"));
        d->Combo1->setCurrentIndex(0);
        QCOMPARE(d->List1->currentItem()->text(), QStringLiteral("Courier New"));
        // "Courier New" is at row 1 in this printer's list, so the row follows the font name and
        // not the row index used before.
        QCOMPARE(d->List1->currentRow(), 1);
        QCOMPARE(d->Combo6->count(), 0);
    }

    // A driver lists A4 as "A4" and as variants of it with the same code: the
    // saved code 9 shows the plain size, whatever the order of the list, when
    // the dialog opens and when the printer is chosen again.
    void papierOhneVariante_data()
    {
        QTest::addColumn<QStringList>("namen");
        // The three rows put the plain "A4" after, before and between variants that carry the same
        // code.
        QTest::newRow("Variante zuletzt") << QStringList{"Letter", "A4", "A4 (Borderless)", "A5"};
        QTest::newRow("Variante zuerst") << QStringList{"A4 (Borderless)", "Letter", "A4", "A5"};
        QTest::newRow("zwei Varianten") << QStringList{"A4 (Duplex)", "A4", "A4 (Borderless)"};
    }
    void papierOhneVariante()
    {
        QFETCH(QStringList, namen);
        QList<Druckerpapier> papiere;
        for (const QString &n : std::as_const(namen))
            papiere.append({n, qint16(n.startsWith(u'A') ? (n.startsWith(QStringLiteral("A5")) ? 11 : 9) : 1)});
        u.katalog.papierliste.insert(QStringLiteral("Laser"), papiere);
        // The fixture's stored paper is 9, the code every A4 row shares.
        QCOMPARE(einstellungen.drucker.Papier, qint16(9));
        auto d = druckseite();
        QVERIFY(d);
        // All names are listed, variants included; only the one chosen must be the plain size.
        QCOMPARE(d->Combo6->count(), namen.size());
        QCOMPARE(d->Combo6->currentText().trimmed(), QStringLiteral("A4"));
        // Switching away and back runs the paper choice a second time, this time on a printer
        // change and not on opening.
        d->Combo1->setCurrentIndex(1);
        d->Combo1->setCurrentIndex(0);
        QCOMPARE(d->Combo6->currentText().trimmed(), QStringLiteral("A4"));
        d->Ok->click();
        // Saving writes back the same code, so choosing by name does not change what is stored.
        QCOMPARE(einstellungen.drucker.Papier, qint16(9));
    }

    void druckerFehltSchrift()
    {
        // The second printer offers only Arial, so after switching no entry matches the saved
        // font.
        u.katalog.schriftliste.insert(QStringLiteral("Tinte"), {QStringLiteral("Arial")});
        auto d = druckseite();
        QVERIFY(d);
        d->Combo1->setCurrentIndex(1);
        QCOMPARE(d->List1->currentRow(), -1);
    }

    // A stored font the printer lacks: the page chooses none, and "Fertig"
    // without a visit to the page keeps the stored one.
    void gespeicherteSchriftFehlt()
    {
        // Writes a font that no printer in the catalogue lists and loads the settings again, so
        // the printer object starts with it.
        QVERIFY(inischreiben(u.datei(), QStringLiteral("Drucker"), QStringLiteral("Font"), QStringLiteral("Garamond")));
        u.laden();
        QCOMPARE(Printer().FontName(), QStringLiteral("Garamond"));
        auto d = u.zeigen();
        QVERIFY(d);
        QCOMPARE(d->List1->count(), 3);
        QCOMPARE(d->List1->currentRow(), -1);
        QVERIFY(!d->List1->currentItem());
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The page chose nothing and was never visited, so accepting the dialog must keep the
        // stored name in memory and in the file.
        QCOMPARE(einstellungen.drucker.Font, QStringLiteral("Garamond"));
        QString w;
        QVERIFY(inilesen(u.datei(), QStringLiteral("Drucker"), QStringLiteral("Font"), w));
        QCOMPARE(w, QStringLiteral("Garamond"));
    }

    void groesseGerundet_data()
    {
        QTest::addColumn<float>("groesse");
        QTest::addColumn<QString>("text");
        // Halves are rounded to the even neighbour: 10.5 shows "10" and 11.5 shows "12".
        QTest::newRow("10,5") << 10.5f << "10";
        QTest::newRow("11,5") << 11.5f << "12";
    }
    void groesseGerundet()
    {
        QFETCH(float, groesse);
        QFETCH(QString, text);
        Printer().setFontSize(groesse);
        auto d = druckseite();
        QVERIFY(d);
        QCOMPARE(d->Combo2->currentText(), text);
    }

    // Leaving the size box gives the size the printer takes; text that is no
    // size brings back the one shown before.
    void groesseVerlassen()
    {
        auto d = druckseite();
        QVERIFY(d);
        d->Combo1->setCurrentIndex(1);
        d->Combo2->setFocus();
        // 13 is not offered by this printer; leaving the box gives back 12, the size the printer
        // takes.
        d->Combo2->setEditText(QStringLiteral("13"));
        d->List1->setFocus();
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("12"));
        d->Combo2->setFocus();
        // Text that is not a number also gives back "12", the size shown before, and the sample
        // keeps 12 points.
        d->Combo2->setEditText(QStringLiteral("zwölf"));
        d->List1->setFocus();
        QCOMPARE(d->Combo2->currentText(), QStringLiteral("12"));
        QCOMPARE(d->Picture1->schrift().pointSizeF(), 12.0);
    }

    // The sample frames the text with one "S" beside it and half an "S" above and below.
    void schriftprobe()
    {
        auto d = druckseite();
        QVERIFY(d);
        // Index 3 of the line-width box gives width 4; druckerseiteSpeichern shows index 0 storing
        // 1.
        d->Combo5->setCurrentIndex(3);
        d->Combo5_Click();
        const Schriftprobe *p = d->Picture1;
        QCOMPARE(p->linienbreite(), 4);
        QCOMPARE(p->schrift().family(), QFont(QStringLiteral("Courier New")).family());
        const QFontMetricsF m(p->schrift(), p);
        const QRectF r = p->rahmen();
        // The frame is one "S" wider than the sample text on each side.
        QCOMPARE(r.width(), m.horizontalAdvance(QStringLiteral("SSchriftprobeS")));
        // Height is twice the line height: the text line plus half a line above and half below.
        QCOMPARE(r.height(), 2 * m.height());
        QCOMPARE(r.left(), p->textort().x() - m.horizontalAdvance(QStringLiteral("S")));
        QCOMPARE(r.top(), p->textort().y() - m.height() / 2);
        // The text's horizontal centre must lie within 0.01 pixel of the widget's content centre.
        QVERIFY(qAbs(p->textort().x() + m.horizontalAdvance(Schriftprobe::probetext()) / 2 - QRectF(p->contentsRect()).center().x()) < 0.01);
    }

    void druckerseiteSpeichern()
    {
        auto d = druckseite();
        QVERIFY(d);
        d->Combo1->setCurrentIndex(1);
        // senkrecht stores orientation 1, and Option5[1] stores envelope mode 1.
        d->senkrecht->setChecked(true);
        d->Combo5->setCurrentIndex(0);
        d->Option5[1]->setChecked(true);
        d->Ok->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const Druckereinstellung &dr = einstellungen.drucker;
        QCOMPARE(dr.Name, QStringLiteral("Tinte"));
        QCOMPARE(dr.Font, QStringLiteral("Courier New"));
        QCOMPARE(dr.Size, 12.0f);
        QCOMPARE(dr.Orientation, 1);
        QCOMPARE(dr.Linienbreite, 1);
        // The paper code stays 9 because the second printer offers the stored paper too.
        QCOMPARE(dr.Papier, 9);
        QCOMPARE(einstellungen.Umschlag, 1);
        // Accepting the dialog also makes the chosen printer the current one, besides writing it
        // to the ini file.
        QCOMPARE(aktuellerdrucker(), QStringLiteral("Tinte"));
        QString w;
        QVERIFY(inilesen(u.datei(), QStringLiteral("Drucker"), QStringLiteral("Name"), w));
        QCOMPARE(w, QStringLiteral("Tinte"));
    }

    void stilSchalter()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        // Reads the state first, since the stored style may already be bold; two clicks must
        // return to it.
        const bool vorher = d->fvorschau[3]->font().bold();
        d->bold[3]->click();
        QCOMPARE(d->fvorschau[3]->font().bold(), !vorher);
        d->bold[3]->click();
        QCOMPARE(d->fvorschau[3]->font().bold(), vorher);
        d->italic[2]->click();
        d->underline[2]->click();
        QVERIFY(d->fvorschau[2]->font().underline());
        // Italic and underline do not change the bold state, which still matches the stored value
        // of style 2.
        QCOMPARE(d->fvorschau[2]->font().bold(), einstellungen.farben[2].fett);
    }

    // The colour dialog starts on the box's colour; cancelling it keeps the colour.
    void farbdialog()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        QColor start;
        // Replaces the colour dialog: it records the colour it was started with, picks red and
        // returns false, which counts as cancelled.
        d->farbdialog = [&](QWidget *, QColor &farbe) {
            start = farbe;
            farbe = Qt::red;
            return false;
        };
        const QColor vorher = d->fvorschau[0]->palette().color(QPalette::Base);
        d->bfarbe[0]->click();
        QCOMPARE(start, vorher);
        // A cancelled dialog changes nothing, even though the callback wrote red into the colour.
        QCOMPARE(d->fvorschau[0]->palette().color(QPalette::Base), vorher);
        d->farbdialog = [](QWidget *, QColor &farbe) {
            farbe = QColor(0x12, 0x34, 0x56);
            return true;
        };
        d->ffarbe[5]->click();
        // The foreground of style 5 shows as the preview's text colour.
        QCOMPARE(d->fvorschau[5]->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
        d->Ok->click();
        // The colour is stored with red in the lowest byte: 0x12, 0x34, 0x56 gives 0x563412, which
        // is 5649426 in the file.
        QCOMPARE(einstellungen.farben[5].vordergrund, 0x563412);
        // Style 0's background keeps its stored value after the cancelled dialog.
        QCOMPARE(einstellungen.farben[0].hintergrund, 16777215);
        QString w;
        QVERIFY(inilesen(u.datei(), QStringLiteral("Farben"), QStringLiteral("FVWert5"), w));
        QCOMPARE(w, QStringLiteral("5649426"));
    }

    void vorleser()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->Option2[0]->click();
        // Option2[0] clears Check9, and accepting stores NBuchLeser 0.
        QVERIFY(!d->Check9->isChecked());
        d->Ok->click();
        QCOMPARE(einstellungen.NBuchLeser, 0);
    }

    // Characters that a file name cannot hold leave the subject name as typed, with a beep each.
    void fachfilter()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        int piepser = 0;
        // Counts beeps in place of the real sound.
        d->piepen = [&piepser] { ++piepser; };
        d->SSTab1->setCurrentIndex(4);
        d->SSTab2->setCurrentIndex(2);
        d->Combo3->setFocus();
        QTest::keyClicks(d->Combo3, QStringLiteral("Deutsch/Ethik."));
        // "/" and "." are dropped as they are typed, one beep each: 2 beeps, and "DeutschEthik" is
        // left.
        QCOMPARE(d->Combo3->currentText(), QStringLiteral("DeutschEthik"));
        QCOMPARE(piepser, 2);
        QVERIFY(d->Hinzu->isEnabled());
        QVERIFY(d->Option1[2]->isEnabled());
        d->Combo3->clearEditText();
        QVERIFY(!d->Hinzu->isEnabled());
        QVERIFY(!d->Option1[1]->isEnabled());
        // A single space is enough text to enable "Hinzu".
        QTest::keyClick(d->Combo3, Qt::Key_Space);
        QVERIFY(d->Hinzu->isEnabled());
    }

    void fachHinzufuegen()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(4);
        d->SSTab2->setCurrentIndex(2);
        for (const QString &fach : {QStringLiteral("Latein"), QStringLiteral("Sport")}) {
            d->Combo3->setFocus();
            QTest::keyClicks(d->Combo3, fach);
            // Option1[2] sets the new subject's grading to 2, stored as the item's data.
            d->Option1[2]->click();
            d->Hinzu->click();
            QCOMPARE(d->Combo3->currentText(), QString());
            QVERIFY(!d->Hinzu->isEnabled());
            // After each addition the box is empty, "Hinzu" is disabled and the focus is back in
            // the box for the next subject.
            QCOMPARE(QApplication::focusWidget(), d->Combo3);
        }
        // The fixture has three subjects, so the two new ones are entries 3 and 4.
        QCOMPARE(d->Combo3->count(), 5);
        QCOMPARE(d->Combo3->itemText(3), QStringLiteral("Latein"));
        QCOMPARE(d->Combo3->itemData(3).toInt(), 2);
        QCOMPARE(d->Combo3->itemText(4), QStringLiteral("Sport"));
        d->Ok->click();
        QCOMPARE(einstellungen.faecher.anzahl, 5);
        QString w;
        // Entry 3, Latein, is written with grading 2.
        QVERIFY(inilesen(u.datei(), QStringLiteral("Fächer"), QStringLiteral("Wertung3"), w));
        QCOMPARE(w, QStringLiteral("2"));
    }

    void fachlisteVoll()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        // Fills the list up to 256 entries.
        while (d->Combo3->count() < 256)
            d->Combo3->addItem(QStringLiteral("F%1").arg(d->Combo3->count()), 0);
        d->Combo3->setEditText(QStringLiteral("Zuviel"));
        meldungstest::starten({1});
        d->Hinzu->click();
        QCOMPARE(meldungstest::protokoll().size(), 1);
        // One message box, and the 257th subject is not added; the 256 are all stored on "Fertig".
        QCOMPARE(d->Combo3->count(), 256);
        d->Ok->click();
        QCOMPARE(einstellungen.faecher.anzahl, 256);
    }

    // The chooser starts on the stored folder; cancelling it shows the stored folder again.
    void datenordner()
    {
        auto d = u.zeigen();
        QVERIFY(d);
        QStringList starts;
        QString titel;
        QString antwort = u.ordner->path();
        // Replaces the folder chooser: records the start folder and title and returns whatever
        // antwort holds at that click.
        d->ordnerdialog = [&](QWidget *, const QString &t, const QString &start) {
            starts << start;
            titel = t;
            return antwort;
        };
        d->Speicherort->click();
        QCOMPARE(d->Label5->text(), u.ordner->path());
        // A blank answer counts as cancelled, and the label shows the stored folder again.
        antwort = QStringLiteral("  ");
        d->Speicherort->click();
        QCOMPARE(d->Label5->text(), u.daten());
        // Both clicks start in the stored folder, even after the first one showed another folder.
        QCOMPARE(starts, QStringList({u.daten(), u.daten()}));
        QCOMPARE(titel, QStringLiteral("Bitte wählen Sie das Datenverzeichnis"));
        antwort = u.ordner->path();
        d->Speicherort->click();
        d->Ok->click();
        // The chosen folder is stored with a trailing "/".
        QCOMPARE(einstellungen.Daten, u.ordner->path() + u'/');
    }

    void schriftpasst_data()
    {
        // Rows for the point sizes 0 and 13, fetched as punkte below.
        schriftzeilen({0, 13});
    }
    // The correction-book page: the names of the display styles whole
    // beside their samples, every other caption too.
    void schriftpasst()
    {
        QFETCH(int, punkte);
        const Anwendungsschrift schrift(punkte);
        auto d = u.zeigen();
        QVERIFY(d);
        d->SSTab1->setCurrentIndex(optionenseite::Allgemein);
        d->SSTab2->setCurrentIndex(optionenseite::Korrekturbuch);
        // Events are processed so the page is laid out before the picture is saved and the layout
        // is checked.
        QApplication::processEvents();
        bildablegen(d.get(), QStringLiteral("optionen_korrekturbuch"));
        QStringList fehler = layoutfehler(d.get());
        // Its whole size within the work area, centred over the main window.
        const QRect frei = d->screen()->availableGeometry();
        if (d->width() > frei.width() || d->height() > frei.height())
            fehler << QStringLiteral("%1 x %2 größer als die Arbeitsfläche").arg(d->width()).arg(d->height());
        const QPoint abstand = d->frameGeometry().center() - u.haupt->frameGeometry().center();
        // Allows 4 pixels in x and y added together between the two centres.
        if (abstand.manhattanLength() > 4)
            fehler << QStringLiteral("nicht über dem Hauptfenster zentriert: %1, %2").arg(abstand.x()).arg(abstand.y());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
        d->Abbruch->click();
    }
};

QTEST_MAIN(TstOptionenseiten)
#include "tst_optionenseiten.moc"
