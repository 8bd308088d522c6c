// KB_Anlegen: the task grids, their cell editor, the count steps and the
// weighting panel.
#include "correction/kb_anlegen.h"

#include "core/meldung.h"
#include "core/twips.h"
#include "core/werteformate.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "widgets/zellstile.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// Reads the box's text as a 16-bit whole number and falls back to ersatz when integerLesen cannot
// read it, so an empty or unreadable task-count box lays out one task.
int zahlausbox(const QLineEdit *box, int ersatz)
{
    const Gewandelt<qint16> n = integerLesen(box->text());
    return n ? n.wert : ersatz;
}

} // namespace

// Gives a column kind's width in twips, measured in the dialog's current font so that the grids
// grow with a larger font.
int KB_Anlegen::spaltenbreite(Rasterbreite breite) const
{
    // Converts a text's pixel advance to twips and cuts it to a whole number.
    auto textbreite = [this](const QString &text) {
        return int(pixelZuTwips(fontMetrics().horizontalAdvance(text)));
    };
    switch (breite) {
    case Rasterbreite::Aufgabe:
        // A maximum such as "12,5" whole between the cell's margins.
        return std::max(400, textbreite(QStringLiteral("00,0")) +
                                 int(pixelZuTwips(FlexGrid::TextrandLinks + FlexGrid::TextrandRechts)));
    case Rasterbreite::Beschriftung:
        // The measured captions carry one extra letter, which gives room beyond the caption text
        // itself.
        return textbreite(QStringLiteral("Maximale PunktezahlM"));
    case Rasterbreite::Summe:
        return textbreite(QStringLiteral("SummeM"));
    case Rasterbreite::Ergebnis:
        return textbreite(QStringLiteral("PunkteM"));
    case Rasterbreite::Teilnote:
        return textbreite(QStringLiteral("Teilnote 2m "));
    case Rasterbreite::Schmal:
        return 1;
    }
    // Reached only for a value outside the listed kinds.
    return 400;
}

// Returns the pixel width grid k would need for the given number of tasks. It lays out a grid that
// is thrown away, with entry 0 of the weights at 0 and the rest at 1, and adds up its rounded
// column widths plus the frame on both sides.
int KB_Anlegen::rasterbreite(int k, int aufgaben) const
{
    std::array<qint16, hoechstKorrekturspalten> gewicht;
    gewicht.fill(1);
    gewicht[0] = 0;
    const Aufgabenraster r = rasteranlegen(k, aufgaben, gewicht, true);
    int breite = 2 * ue[size_t(k)]->frameWidth();
    for (const Rasterspalte &s : r.spalten)
        breite += twipsZuPixel(spaltenbreite(s.breite));
    return breite;
}

int KB_Anlegen::zeilenhoehe() const
{
    // 250 twips, or a text line and the cell's bottom line at a larger font.
    return std::max(250, int(std::ceil(pixelZuTwips(fontMetrics().height() + 1))));
}

// Builds grid k from scratch: the six part maxima in Text3[2] to Text3[7], the task count from
// Text2 (1 if unreadable), and the book's weights and points mode. angelegt is set before drawing
// so the grid's handlers work once it is enabled again. The grid stays disabled while it is drawn
// and the cursor is put on row 0, column 1.
void KB_Anlegen::ueberschriften(int Index)
{
    const int k = Index;
    QStringList teilmaxima;
    for (int i = 2; i < 8; ++i)
        teilmaxima << Text3[size_t(i)]->text();
    const int n = zahlausbox(Text2[size_t(k)], 1);
    raster[size_t(k)] = rasteranlegen(k, n, kb.aufbau.gewicht, kb.punkte, teilmaxima);
    angelegt[size_t(k)] = true;
    ue[size_t(k)]->setEnabled(false);
    rasterzeichnen(k);
    zellesetzen(k, 0, 1);
    ue[size_t(k)]->setEnabled(true);
}

// Redraws every column of grid k from its model. stille is raised for the whole call so that the
// cursor moves caused by Clear and setCols do not reach the EnterCell and Click handlers.
void KB_Anlegen::rasterzeichnen(int k)
{
    FlexGrid &g = *ue[size_t(k)];
    const Aufgabenraster &r = raster[size_t(k)];
    ++stille;
    const int zeile = g.Row();
    const int spalte = g.Col();
    // Repaints are held back until every cell is set.
    g.setRedraw(false);
    g.Clear();
    g.setCols(r.spaltenzahl());
    for (int z = 0; z < 3; ++z)
        g.setRowHeight(z, zeilenhoehe());
    for (int c = 0; c < r.spaltenzahl(); ++c)
        zeilezeichnen(k, c);
    g.setColAlignment(0, FlexGrid::LinksMitte);
    g.setColAlignmentFixed(0, FlexGrid::Mitte);
    // Puts the old cursor back, clamped to rows 0 to 2 and the new columns. For example, a cursor
    // in column 9 of a grid that now has 6 columns lands in column 5.
    g.setRowCol(qBound(0, zeile, 2), qBound(0, spalte, r.spaltenzahl() - 1));
    g.setRedraw(true);
    --stille;
}

// Writes one column of grid k: its weight as column data, its width and its three texts.
void KB_Anlegen::zeilezeichnen(int k, int c)
{
    FlexGrid &g = *ue[size_t(k)];
    const Rasterspalte &s = raster[size_t(k)].spalten[c];
    // Task columns run from 1 to spaltenzahl()-3. Column 0 and the last two columns are not tasks;
    // summepruefen writes the sum into column spaltenzahl()-2. With 8 columns, for example,
    // columns 1 to 5 are tasks.
    const bool aufgabe = c >= 1 && c <= raster[size_t(k)].spaltenzahl() - 3;
    g.setColData(c, s.gewicht);
    g.setColWidth(c, spaltenbreite(s.breite));
    if (c > 0)
        g.setColAlignment(c, FlexGrid::Mitte);
    for (int z = 0; z < 3; ++z) {
        g.setTextMatrix(z, c, s.text[size_t(z)]);
        if (aufgabe)
            zellefaerben(g, z, c, s.gewicht, QStringLiteral("b"));
        // Set after zellefaerben, so a fixed cell's background replaces the weight colour.
        if (!aufgabe || s.fest[size_t(z)])
            g.setCellBackColor(z, c, g.BackColorFixed());
    }
}

// Moves the cursor with stille raised, so EnterCell and Click do not snap it to another cell.
void KB_Anlegen::zellesetzen(int k, int zeile, int spalte)
{
    ++stille;
    ue[size_t(k)]->setRowCol(zeile, spalte);
    --stille;
}

// summelaeuft stops a second pass from starting while this one runs, for example while melden
// shows its message. A grid that is not laid out yet is skipped.
void KB_Anlegen::summepruefen(int Index)
{
    if (summelaeuft || !angelegt[size_t(Index)])
        return;
    summelaeuft = true;
    const Aufgabenraster &r = raster[size_t(Index)];
    const Maximasumme m = maximasumme(r);
    if (m.fehlerspalte) {
        melden(QStringLiteral("Fehler in der Punkteeingabe"), QStringLiteral("Fehlermeldung"), meldung::Stopp);
        ue[size_t(Index)]->setFocus();
    } else {
        // The sum of the maxima goes into row 2 of the column before the last, both in the model
        // and in the grid.
        const QString text = zahlText(m.summe);
        raster[size_t(Index)].spalten[r.spaltenzahl() - 2].text[2] = text;
        ue[size_t(Index)]->setTextMatrix(2, r.spaltenzahl() - 2, text);
        const Gewandelt<float> maximum = singleLesen(Text3[size_t(Index)]->text());
        // Only grid 0 has the summe indicator. It shows when the maximum box is unreadable or
        // differs from the sum; the two values are compared exactly, as floats.
        if (Index == 0)
            summe->setVisible(!maximum || maximum.wert != m.summe);
    }
    summelaeuft = false;
}

// Handles a change of grid k's count box. Grids 0 and 1 insert or delete a task where the cursor
// is; the other grids append or drop their last part. A count outside 1 to hoechstanzahl(k), or a
// step that is refused, puts the current count back into the box.
void KB_Anlegen::KB_Anlegen_Text2_Change(int k)
{
    QLineEdit *box = Text2[size_t(k)];
    if (box->isHidden() || !angelegt[size_t(k)] || ladend)
        return;
    Aufgabenraster &r = raster[size_t(k)];
    FlexGrid &g = *ue[size_t(k)];
    const int alt = r.anzahl();
    const Gewandelt<qint16> neu = integerLesen(box->text());
    // An unreadable count or one out of range changes nothing but the box.
    if (!neu || neu.wert < 1 || neu.wert > hoechstanzahl(k)) {
        boxsetzen(box, QString::number(alt));
        return;
    }
    const int N = neu.wert;
    editorschliessen(k);
    if (k < 2) {
        // While aufgabenzahluebernehmen steps a typed count, the box counts as focused even though
        // it may have lost the focus.
        QWidget *fokus = getippt == k ? box : QApplication::focusWidget();
        const bool imraster = fokus == &g;
        if (!imraster && fokus != box) {
            melden(QStringLiteral("Bitte durch Klick in die Spaltenüberschriften\r\ndie Einfüge- oder Löschposition markieren!"),
                   QStringLiteral("Hinweis"), meldung::Achtung);
            boxsetzen(box, QString::number(alt));
            return;
        }
        if (N == alt)
            return;
        if (N > alt) {
            // The new task goes in at the cursor column, clamped to 1 to alt+1; a change made from
            // the box appends it. For example, with alt=4 and the cursor in column 6, pos is 5, so
            // the task is appended.
            const int pos = imraster ? qBound(1, g.Col(), alt + 1) : alt + 1;
            aufgabeeinfuegen(r, kb, pos);
            rasterzeichnen(k);
            zellesetzen(k, g.Row(), pos);
        } else {
            // The cursor is moved to the column first, so that it marks the column the refusal
            // message refers to.
            const int c = imraster ? qBound(1, g.Col(), alt) : alt;
            zellesetzen(k, g.Row(), c);
            if (!aufgabeleer(r, kb, c)) {
                melden(QStringLiteral("Nur leere Spalten können gelöscht werden\r\n(Auch die Überschriften müssen leer sein)"),
                       QStringLiteral("Hinweis"), meldung::Achtung);
                boxsetzen(box, QString::number(alt));
                return;
            }
            aufgabeentfernen(r, kb, c);
            rasterzeichnen(k);
            // The cursor is clamped to the remaining tasks, so deleting the last task leaves it on
            // the new last one.
            zellesetzen(k, g.Row(), qBound(1, g.Col(), r.anzahl()));
        }
    } else {
        if (N == alt)
            return;
        if (N > alt) {
            // Grid 2's new column takes its maximum from box alt+2, the same pairing of box i with
            // column i-1 that KB_Anlegen_Text3_Change uses. With alt=2, for example, new column 3
            // is filled from Text3[4].
            teilanhaengen(r, kb, k == 2 ? Text3[size_t(alt + 2)]->text() : QString());
        } else {
            if (!letzterteilleer(r, kb)) {
                melden(QStringLiteral("Nur leere Spalten können gelöscht werden"), QStringLiteral("Fehlermeldung"),
                       meldung::Stopp);
                boxsetzen(box, QString::number(alt));
                return;
            }
            letztenteilentfernen(r, kb);
        }
        rasterzeichnen(k);
        zellesetzen(k, g.Row(), qBound(1, g.Col(), r.spaltenzahl() - 3));
        teiltabssetzen(k, r.anzahl());
    }
    // Blocks the spinner's signal so that setting its value does not start another count change.
    const QSignalBlocker sperre(UpDown2[size_t(k)]);
    UpDown2[size_t(k)]->setValue(r.anzahl());
}

void KB_Anlegen::aufgabenzahluebernehmen(int k)
{
    // The typed count, taken as the spinner would reach it: step by step,
    // each through the step's checks and messages, until it is reached or a
    // step is refused. A count beyond the spinner's limits is refused as a
    // whole: the box shows the count again.
    QLineEdit *box = Text2[size_t(k)];
    // Only a count the user has edited is taken over; the flag is cleared first, so the setText
    // calls below do not count as edits.
    if (!box->isModified())
        return;
    box->setModified(false);
    const Aufgabenraster &r = raster[size_t(k)];
    const int von = r.anzahl();
    bool zahl = false;
    const int ziel = box->text().toInt(&zahl);
    // The box shows the current count before stepping, so each step below writes a text that
    // differs from the box's.
    boxsetzen(box, QString::number(von));
    if (!zahl || ziel < UpDown2[size_t(k)]->minimum() || ziel > UpDown2[size_t(k)]->maximum())
        return;
    getippt = k;
    for (int n = von; n != ziel; n += ziel > n ? 1 : -1) {
        box->setText(QString::number(ziel > n ? n + 1 : n - 1));
        // If the count has not moved after a step, that step was refused. For example, typing 5
        // over 3 when the step to 4 is refused stops at 3.
        if (r.anzahl() == n)
            break;
    }
    getippt = -1;
}

// Opens the weighting panel of grid k. The column spinner's range is 1 to the task count, and at
// least 1 when there are no tasks.
void KB_Anlegen::KB_Anlegen_Zwertung_Click(int k)
{
    UpDown6[size_t(k)]->setRange(1, qMax(1, raster[size_t(k)].anzahl()));
    {
        const QSignalBlocker sperre(UpDown6[size_t(k)]);
        UpDown6[size_t(k)]->setValue(1);
    }
    // Text7 is cleared before it is set, so its change handler runs even when it already held "1";
    // that handler moves the cursor to column 1 and loads that column's weight.
    Text7[size_t(k)]->clear();
    Text7[size_t(k)]->setText(QStringLiteral("1"));
    // No higher than the controls above it allow at a larger font.
    Frame4[size_t(k)]->move(Frame4[size_t(k)]->x(),
                            std::max(Frame4[size_t(k)]->y(), twipsRechteck(120, 850, 0, 0).top()));
    Frame4[size_t(k)]->show();
    Frame4[size_t(k)]->raise();
    Text7[size_t(k)]->setFocus();
}

void KB_Anlegen::KB_Anlegen_OK1_Click(int k)
{
    Frame4[size_t(k)]->hide();
    // Grid 0's sum is checked again once the panel closes.
    if (k == 0)
        summepruefen(0);
}

void KB_Anlegen::KB_Anlegen_Text7_Change(int k)
{
    const QString text = Text7[size_t(k)]->text();
    const Gewandelt<qint16> c = integerLesen(text);
    // Column numbers run from 1 to spaltenzahl()-1, so the columns after the tasks can be chosen
    // here too.
    if (text.isEmpty() || !c || c.wert < 1 || c.wert >= raster[size_t(k)].spaltenzahl())
        return;
    zellesetzen(k, ue[size_t(k)]->Row(), c.wert);
    // Cleared first so Text10's handler also runs for a weight equal to the one shown. Weights are
    // shown without their sign.
    Text10[size_t(k)]->clear();
    Text10[size_t(k)]->setText(QString::number(std::abs(raster[size_t(k)].spalten[c.wert].gewicht)));
}

void KB_Anlegen::KB_Anlegen_Text10_Change(int k)
{
    const Gewandelt<qint16> w = integerLesen(Text10[size_t(k)]->text());
    // Only weights from 1 to 6 are taken; anything else leaves the column unchanged.
    if (!w || w.wert < 1 || w.wert > 6)
        return;
    {
        const QSignalBlocker sperre(UpDown5[size_t(k)]);
        UpDown5[size_t(k)]->setValue(w.wert);
    }
    // The grid is redrawn only when gewichtsetzen reports that the current column changed.
    if (gewichtsetzen(raster[size_t(k)], ue[size_t(k)]->Col(), w.wert))
        rasterzeichnen(k);
}

void KB_Anlegen::KB_Anlegen_ue_KeyPress(int k, int KeyAscii)
{
    FlexGrid &g = *ue[size_t(k)];
    // Keys start the cell editor only in cells that eingebbar allows.
    if (!raster[size_t(k)].eingebbar(g.Row(), g.Col()))
        return;
    QLineEdit *e = Text5[size_t(k)];
    // Backspace empties the editor. Setting "1" first makes sure the text changes even when it was
    // already empty, so KB_Anlegen_Text5_Change also empties the cell.
    if (KeyAscii == 8) {
        e->setText(QStringLiteral("1"));
        e->setText(QString());
    } else if (KeyAscii >= 32) {
        const QString zeichen = QString(QChar(char16_t(KeyAscii)));
        // A printable key is added to the end of the cell's current text.
        const QString alt = g.Text();
        e->setText(alt);
        e->setText(alt + zeichen);
    } else {
        return;
    }
    editoroeffnen(k);
}

// Places the cell editor over the cursor cell in the coordinates of the grid's parent. The cell
// shrinks by one grid line on the right and bottom, and the text cursor goes to the end of the
// text, at most position 100.
void KB_Anlegen::editoroeffnen(int k)
{
    FlexGrid &g = *ue[size_t(k)];
    QLineEdit *e = Text5[size_t(k)];
    const QRect zelle = twipsRechteck(g.CellLeft(), g.CellTop(), g.CellWidth() - pixelZuTwips(g.GridLineWidth()),
                                      g.CellHeight() - pixelZuTwips(g.GridLineWidth()));
    e->setGeometry(zelle.translated(g.geometry().topLeft()));
    e->show();
    e->raise();
    e->setCursorPosition(qMin(100, int(e->text().size())));
    e->setFocus();
}

// Only hides the editor; its text stays.
void KB_Anlegen::editorschliessen(int k) { Text5[size_t(k)]->hide(); }

// Copies the editor's text into the cursor cell of the model and the grid, but only in a laid-out
// grid and an enterable cell. Grid 0 then checks its sum.
void KB_Anlegen::KB_Anlegen_Text5_Change(int k)
{
    FlexGrid &g = *ue[size_t(k)];
    if (!angelegt[size_t(k)] || !raster[size_t(k)].eingebbar(g.Row(), g.Col()))
        return;
    const QString text = Text5[size_t(k)]->text();
    raster[size_t(k)].spalten[g.Col()].text[size_t(g.Row())] = text;
    g.setText(text);
    if (k == 0)
        summepruefen(0);
}

void KB_Anlegen::KB_Anlegen_ue_EnterCell(int k)
{
    // The cursor settles here: the moves below raise the grid's events again,
    // which then find the cell already right.
    if (stille || einrastentiefe || !angelegt[size_t(k)])
        return;
    FlexGrid &g = *ue[size_t(k)];
    // zelleeinrasten gives the cell the cursor should stand on; the grid is moved only when that
    // cell differs.
    const Rasterzelle z = zelleeinrasten(raster[size_t(k)], g.Row(), g.Col());
    if (z.zeile != g.Row() || z.spalte != g.Col()) {
        ++einrastentiefe;
        g.setRowCol(z.zeile, z.spalte);
        --einrastentiefe;
    }
}

void KB_Anlegen::KB_Anlegen_ue_Click(int k)
{
    if (stille || einrastentiefe || !angelegt[size_t(k)])
        return;
    FlexGrid &g = *ue[size_t(k)];
    // A click on the label column moves the cursor to the first task.
    if (g.Col() < 1) {
        ++einrastentiefe;
        g.setCol(1);
        --einrastentiefe;
    }
    // While the weighting panel is open, a clicked column is put into Text7, which loads its
    // weight through KB_Anlegen_Text7_Change.
    if (!Frame4[size_t(k)]->isHidden())
        Text7[size_t(k)]->setText(QString::number(g.Col()));
}

// On focus, the cursor is kept inside the task columns. With 7 columns, for example, letzte is 4.
void KB_Anlegen::KB_Anlegen_ue_GotFocus(int k)
{
    FlexGrid &g = *ue[size_t(k)];
    if (!g.isEnabled() || !angelegt[size_t(k)])
        return;
    const int letzte = raster[size_t(k)].spaltenzahl() - 3;
    if (g.Col() < 1)
        zellesetzen(k, g.Row(), 1);
    else if (g.Col() > letzte)
        zellesetzen(k, g.Row(), letzte);
    // Grid 0 checks its sum when it gets the focus in row 2.
    if (g.Row() == 2 && k == 0)
        summepruefen(0);
}
