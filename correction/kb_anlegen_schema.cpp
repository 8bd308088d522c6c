// KB_Anlegen: the key grids, the key lists, the whole-number boxes, the
// maximum boxes and the hand entry of bounds.
#include "correction/kb_anlegen.h"

#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/twips.h"
#include "core/werteformate.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

// Maps a key index to the task grid it belongs to: 0 and 1 map to themselves, every other index
// below ersterFehlerschluessel maps to grid 2, and the rest map to grid 3.
int KB_Anlegen::schluesselseite(int i) const
{
    if (i < 2)
        return i;
    return i < ersterFehlerschluessel ? 2 : 3;
}

// Builds key i's bounds again from the book, the selected key position (0 when none is selected)
// and the current row 2, then redraws the key grid.
void KB_Anlegen::grenzenberechnen(int Index)
{
    const int i = Index;
    // A bound being typed is not overwritten.
    if (!Text6[size_t(i)]->isHidden())
        return;
    Grenzangaben a;
    a.index = i;
    a.punkte = kb.punkte;
    a.grenzmodus = kb.aufbau.grenzmodus;
    a.position = qMax(0, Combo1[size_t(i)]->currentIndex());
    // Only the first eight keys have a maximum box and a whole-number check box.
    if (i < 8) {
        a.maximum = Text3[size_t(i)]->text();
        a.ganzzahlig = Check2[size_t(i)]->isChecked();
    }
    a.bisher = schema[size_t(i)].zeilen[2];
    // The part index: error keys count from ersterFehlerschluessel, keys from 2 on count from 2,
    // and keys 0 and 1 use part 0. Key 3, for example, uses part 1.
    const int teil = i >= ersterFehlerschluessel ? i - ersterFehlerschluessel : i >= 2 ? i - 2 : 0;
    a.gespeichert = kbuebergabe.aufbau.teile[size_t(teil)];
    schema[size_t(i)] = ::grenzenberechnen(a, einstellungen.schluesselvorlagen);
    schemazeichnen(i);
}

// Writes key grid i from its model. Columns are reset only when their count changed, so an
// unchanged grid keeps its cursor.
void KB_Anlegen::schemazeichnen(int i)
{
    FlexGrid &g = *nschema[size_t(i)];
    const Schluesselgitter &s = schema[size_t(i)];
    const int spalten = s.spaltenzahl();
    ++stille;
    g.setRedraw(false);
    if (g.Cols() != spalten) {
        g.setCols(spalten);
        g.setFixedRows(1);
    }
    for (int z = 0; z < 3; ++z)
        for (int c = 0; c < spalten; ++c)
            g.setTextMatrix(z, c, s.zeilen[size_t(z)][c]);
    const int beschriftung = int(pixelZuTwips(fontMetrics().horizontalAdvance(QStringLiteral("Punktee"))));
    for (int z = 0; z < 3; ++z)
        g.setRowHeight(z, zeilenhoehe());
    // Each column is rounded to whole pixels on screen: a pixel per column is
    // kept back so that the columns never need a scroll bar.
    const double rest = (pixelZuTwips(g.contentsRect().width()) - beschriftung) / double(qMax(1, spalten - 1)) -
                        pixelZuTwips(1);
    g.setColWidth(0, beschriftung);
    g.setColAlignment(0, FlexGrid::LinksMitte);
    for (int c = 1; c < spalten; ++c) {
        g.setColWidth(c, int(std::nearbyint(rest)));
        g.setColAlignment(c, FlexGrid::Mitte);
        g.setColAlignmentFixed(c, FlexGrid::Mitte);
    }
    g.setRedraw(true);
    --stille;
}

// Ignored while the list is hidden or has no selection.
void KB_Anlegen::KB_Anlegen_Combo1_Click(int i)
{
    QComboBox *c = Combo1[size_t(i)];
    if (c->isHidden() || c->currentIndex() < 0)
        return;
    const int position = c->currentIndex();
    const int t = schluesselseite(i);
    // Column 0 of the task grid carries the key position as its weight and column data.
    if (angelegt[size_t(t)]) {
        raster[size_t(t)].spalten[0].gewicht = position;
        ue[size_t(t)]->setColData(0, position);
    }
    grenzenberechnen(i);
    // Ready for typing the bounds; not before the dialog is on screen.
    if (position == 0 && nschema[size_t(i)]->isVisible()) {
        nschema[size_t(i)]->setRowCol(2, 1);
        nschema[size_t(i)]->setFocus();
    }
}

void KB_Anlegen::KB_Anlegen_Check2_Click(int i) { grenzenberechnen(i); }

void KB_Anlegen::KB_Anlegen_Text3_Change(int i)
{
    QLineEdit *box = Text3[size_t(i)];
    if (box->isHidden())
        return;
    const QString text = box->text();
    // The message appears only when zahlpruefen accepts the text and singleLesen cannot read it;
    // in both failing cases the box goes back to "1".
    if (!zahlpruefen(text) || !singleLesen(text)) {
        if (zahlpruefen(text))
            melden(QStringLiteral("Die maximale Punktzahl muss eine Zahl sein."), QStringLiteral("Fehlermeldung"),
                   meldung::Stopp);
        box->setText(QStringLiteral("1"));
    }
    // A changed maximum moves the key off position 0 to position 1 before the bounds are worked
    // out.
    if (Combo1[size_t(i)]->currentIndex() == 0)
        Combo1[size_t(i)]->setCurrentIndex(1);
    grenzenberechnen(i);
    if (i == 0)
        summepruefen(0);
    // The part's value column of the BE grid shows its maximum; a part the
    // grid does not have yet takes it from the box when it is laid out.
    if (i >= 2 && angelegt[2] && i - 1 <= raster[2].anzahl()) {
        raster[2].spalten[i - 1].text[2] = box->text();
        ue[2]->setTextMatrix(2, i - 1, box->text());
    }
    // The spinner follows only a whole-number maximum, with its signal blocked.
    if (const Gewandelt<qint16> n = integerLesen(box->text())) {
        const QSignalBlocker sperre(UpDown3[size_t(i)]);
        UpDown3[size_t(i)]->setValue(n.wert);
    }
}

void KB_Anlegen::KB_Anlegen_nschema_Click(int i)
{
    FlexGrid &g = *nschema[size_t(i)];
    // Clicks are pulled to row 2 and to the columns 1 to Cols()-2.
    const int c = qBound(1, g.Col(), g.Cols() - 2);
    if (c != g.Col() || g.Row() != 2) {
        ++stille;
        g.setRowCol(2, c);
        --stille;
    }
}

void KB_Anlegen::KB_Anlegen_nschema_GotFocus(int i)
{
    FlexGrid &g = *nschema[size_t(i)];
    Schluesselgitter &s = schema[size_t(i)];
    const int c = g.Col();
    // Copies the bound in row 2 into row 1 of the next column, as schemapruefen does when a bound
    // is accepted.
    if (c >= 1 && c < g.Cols() - 2) {
        s.zeilen[1][c + 1] = s.zeilen[2][c];
        g.setTextMatrix(1, c + 1, s.zeilen[2][c]);
    }
}

void KB_Anlegen::KB_Anlegen_nschema_KeyPress(int i, int KeyAscii)
{
    FlexGrid &g = *nschema[size_t(i)];
    if (g.Row() < 2 || g.Col() < 1 || g.Col() >= g.Cols() - 1 || (KeyAscii < 32 && KeyAscii != 8))
        return;
    // Backspace opens an empty editor; a printable key starts it with that character.
    schemaeditoroeffnen(i, KeyAscii == 8 ? QString() : QString(QChar(char16_t(KeyAscii))));
}

// Opens the bound editor over the cursor cell. Every value column is as wide as column 1, so
// column 1's width and row 1's height set its size. The Tag property keeps the column for
// schemapruefen.
void KB_Anlegen::schemaeditoroeffnen(int i, const QString &text)
{
    FlexGrid &g = *nschema[size_t(i)];
    QLineEdit *e = Text6[size_t(i)];
    const int spalte = g.Col();
    e->setText(text);
    const int linie = int(pixelZuTwips(g.GridLineWidth()));
    const QRect zelle = twipsRechteck(g.CellLeft(), g.CellTop(), g.ColWidth(1) - 2 * linie, g.RowHeight(1) - 2 * linie);
    e->setGeometry(zelle.translated(g.geometry().topLeft()));
    e->setProperty("Tag", spalte);
    e->show();
    e->raise();
    e->setCursorPosition(int(text.size()));
    // The editor is shown before the key list changes. grenzenberechnen returns while the editor
    // is visible, so this change does not overwrite the grid.
    Combo1[size_t(i)]->setCurrentIndex(i < ersterFehlerschluessel ? 0 : manuellerFehlerschritt);
    e->setFocus();
}

// Takes the typed bound when grenzepasst accepts it, writing it to row 2 and to row 1 of the next
// column. Returns false when the editor is hidden, a check is already running, or the bound is
// empty or refused.
bool KB_Anlegen::schemapruefen(int Index)
{
    const int i = Index;
    QLineEdit *e = Text6[size_t(i)];
    if (pruefunglaeuft || e->isHidden())
        return false;
    pruefunglaeuft = true;
    const QString text = e->text();
    const int t = e->property("Tag").toInt();
    bool gut = false;
    if (text.isEmpty()) {
        QApplication::beep();
    } else if (!grenzepasst(schema[size_t(i)], i, t, text)) {
        melden(anlegemeldung::Grenzen, QStringLiteral("Fehlermeldung"), meldung::Stopp);
        e->selectAll();
    } else {
        Schluesselgitter &s = schema[size_t(i)];
        s.zeilen[2][t] = text;
        s.zeilen[1][t + 1] = text;
        nschema[size_t(i)]->setTextMatrix(2, t, text);
        nschema[size_t(i)]->setTextMatrix(1, t + 1, text);
        e->hide();
        gut = true;
    }
    if (!gut) {
        // The editor keeps the focus; set it back once the move that took it is over.
        QTimer::singleShot(0, e, [e] {
            e->setFocus();
            e->selectAll();
        });
    }
    pruefunglaeuft = false;
    return gut;
}
