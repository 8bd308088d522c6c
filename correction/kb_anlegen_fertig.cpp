// KB_Anlegen: the Enter key by focus code and the finish buttons of the four pages.
#include "correction/kb_anlegen.h"

#include "core/dienste.h"
#include "core/globals.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/waechter.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>

// Moves the cursor the way the Enter key would, led by the focus code the focused control last
// set: 10 and up for a task grid's cell editor and 15 to 18 for the grid itself, 30s, 40s and 70s
// for the date, count and grid of page c minus the base, 60s for the part boxes, 100s and 200s for
// a key grid's editor and the grid itself.
void KB_Anlegen::KB_Anlegen_Command3_Click()
{
    const int c = fokuscode;
    if (c >= 10 && c <= 18) {
        const int k = c < 15 ? c - 10 : c - 15;
        FlexGrid &g = *ue[size_t(k)];
        const bool editor = c < 15;
        // On the grid, a filled cell is opened for editing first, its text copied into the editor
        // box, rather than leaving it.
        if (!editor && !g.Text().isEmpty()) {
            Text5[size_t(k)]->setText(g.Text());
            editoroeffnen(k);
            return;
        }
        if (const auto weiter = naechsteaufgabenzelle(raster[size_t(k)], {g.Row(), g.Col()})) {
            g.setRowCol(weiter->zeile, weiter->spalte);
            g.setFocus();
        } else {
            // Leaving the last task cell of the points page from the editor checks its total
            // before focus moves on.
            if (editor && k == 0)
                summepruefen(0);
            Check1[size_t(k)]->setFocus();
        }
        if (editor)
            KB_Anlegen_ue_EnterCell(k);
    } else if (c >= 30 && c <= 33) {
        Text4[size_t(c - 30)]->setFocus();
    } else if (c >= 40 && c <= 43) {
        Text2[size_t(c - 40)]->setFocus();
    } else if (c >= 60 && c <= 67) {
        // Code 60 goes to the points page's grid, 61 to 67 to the third page's grid.
        ue[size_t(c == 60 ? 0 : 2)]->setFocus();
    } else if (c >= 70 && c <= 73) {
        ue[size_t(c - 70)]->setFocus();
    } else if (c >= 100 && c <= 113) {
        const int i = c - 100;
        // The editor's Tag holds the key column being edited, so Enter moves one column right of
        // it.
        const int t = Text6[size_t(i)]->property("Tag").toInt();
        FlexGrid &g = *nschema[size_t(i)];
        if (t < g.Cols() - 1) {
            g.setCol(t + 1);
            g.setFocus();
        } else if (i < 8) {
            // Only the first eight keys have a whole-number check box, so later keys stay put at
            // their last column.
            Check2[size_t(i)]->setFocus();
        }
    } else if (c >= 200 && c <= 213) {
        const int i = c - 200;
        FlexGrid &g = *nschema[size_t(i)];
        if (g.Col() < g.Cols() - 1)
            g.setCol(g.Col() + 1);
        else if (i < 8)
            Check2[size_t(i)]->setFocus();
    }
}

void KB_Anlegen::KB_Anlegen_Ok_Click() { fertig(0); }
void KB_Anlegen::KB_Anlegen_OK2_Click() { fertig(1); }
void KB_Anlegen::KB_Anlegen_OK3_Click() { fertig(2); }
void KB_Anlegen::KB_Anlegen_OK4_Click() { fertig(3); }

// Pages 0 and 1 read one key, whose index is the page; page 2 reads its parts from key 2, page 3
// from ersterFehlerschluessel, so k=2, p=1 reads key 3.
Anlegeseite KB_Anlegen::seitelesen(int k) const
{
    Anlegeseite s;
    s.art = k;
    s.titel = text1[size_t(k)]->text();
    s.datum = Text4[size_t(k)]->text();
    s.musterloesung = Check1[size_t(k)]->isChecked();
    s.anzahl = Text2[size_t(k)]->text();
    s.raster = raster[size_t(k)];
    s.summeabweichend = k == 0 && !summe->isHidden();
    const int teile = k < 2 ? 1 : hoechstTeile;
    for (int p = 0; p < teile; ++p) {
        const int i = k < 2 ? k : k == 2 ? p + 2 : p + ersterFehlerschluessel;
        s.position[size_t(p)] = Combo1[size_t(i)]->currentIndex();
        s.gitter[size_t(p)] = schema[size_t(i)];
        s.ganzzahlig[size_t(p)] = i < 8 && Check2[size_t(i)]->isChecked();
    }
    return s;
}

void KB_Anlegen::fertig(int k)
{
    // Held in an optional so the hourglass can be dropped before any message box.
    std::optional<Sanduhr> sanduhr(std::in_place);
    const Anlegeseite s = seitelesen(k);
    if (const auto f = anlegenpruefen(s, kb)) {
        sanduhr.reset();
        fehlerzeigen(k, *f);
        return;
    }
    // Filled into a copy, so kb stays unchanged when saving the new book fails.
    Korrekturbuchdaten neu = kb;
    anlegenfuellen(s, neu);
    if (modus == tagcode::NeuesBuch) {
        QSize innen;
        if (Rahmen *r = rahmen())
            innen = r->arbeitsbereich() ? r->arbeitsbereich()->size() : r->fenster()->size();
        neuesbuchvervollstaendigen(neu, nbuebergabe, QSizeF(pixelZuTwips(innen.width()), pixelZuTwips(innen.height())));
        const Anlegeergebnis e = neuesbuchspeichern(neu, einstellungen.Daten);
        if (!e.meldung.isEmpty()) {
            sanduhr.reset();
            melden(e.meldung, QStringLiteral("Fehlermeldung"), meldung::Stopp);
            text1[0]->setFocus();
            return;
        }
        kb = neu;
        rahmentagsetzen(e.pfad);
        if (dienste().korrekturbuchErzeugen)
            dienste().korrekturbuchErzeugen();
    } else {
        // Any mode but "NK" hands the changed book back through kbuebergabe.
        kb = neu;
        kbuebergabe = kb;
    }
    sanduhr.reset();
    beenden(tagcode::Erledigt);
}

void KB_Anlegen::fehlerzeigen(int k, const Anlegefehler &f)
{
    melden(f.meldung, QStringLiteral("Fehlermeldung"), meldung::Stopp);
    switch (f.ziel) {
    case Anlegeziel::Titel:
        text1[size_t(k)]->setFocus();
        break;
    case Anlegeziel::Datum:
        Text4[size_t(k)]->setFocus();
        break;
    case Anlegeziel::Anzahl:
        Text2[size_t(k)]->setFocus();
        break;
    case Anlegeziel::Raster:
        ue[size_t(k)]->setFocus();
        break;
    case Anlegeziel::Rasterzelle:
        // Row 2 holds the task cells; f.spalte names the bad column.
        ue[size_t(k)]->setRowCol(2, f.spalte);
        ue[size_t(k)]->setFocus();
        break;
    case Anlegeziel::Teilmaximum:
        // f.spalte carries the part here: part 1 selects tab 0 and the box Text3[2].
        SSTab2->setCurrentIndex(f.spalte - 1);
        Text3[size_t(f.spalte + 1)]->setFocus();
        break;
    case Anlegeziel::Schluessel: {
        const int i = k < 2 ? k : k == 2 ? f.teil + 2 : f.teil + ersterFehlerschluessel;
        if (k >= 2)
            (k == 2 ? SSTab2 : SSTab3)->setCurrentIndex(f.teil);
        if (!nschema[size_t(i)]->isHidden()) {
            // The column is kept within 1 to Cols minus 2: with 6 columns, spalte 9 becomes 4.
            nschema[size_t(i)]->setRowCol(2, qBound(1, f.spalte, nschema[size_t(i)]->Cols() - 2));
            nschema[size_t(i)]->setFocus();
        }
        break;
    }
    }
}
