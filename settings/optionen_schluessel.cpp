// The editor of the own grading keys in the settings dialog. It works on the
// dialog's copy eigeneschluessel; "Fertig" of the dialog stores it.
#include "settings/optionen.h"

#include "core/globals.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "platform/flexgrid.h"
#include "platform/ulmexbindung.h"
#include "settings/optionenwerte.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The label of OK2 in change mode; OK2_Click compares OK2's text with it to tell a change from a
// new key.
const QString aendern = QStringLiteral("Ändern");

} // namespace

// Column 0 is the row label, so index c of the returned list is column c of the grid's row 2.
QStringList Optionen::gitterzeile(int gitter) const
{
    QStringList zeile;
    for (int c = 0; c < ns[size_t(gitter)]->Cols(); ++c)
        zeile << ns[size_t(gitter)]->TextMatrix(2, c);
    return zeile;
}

// Row 2 holds each column's upper boundary and row 1 its lower one. The value for spalte is
// mirrored as the lower boundary of the next column, so adjacent ranges meet. The last column has
// no successor to mirror into.
void Optionen::grenzesetzen(int gitter, int spalte, const QString &text)
{
    FlexGrid *g = ns[size_t(gitter)];
    g->setTextMatrix(2, spalte, text);
    if (spalte + 1 < g->Cols())
        g->setTextMatrix(1, spalte + 1, text);
}

// Any nummer outside 0..eigeneschluesselzahl-1 leaves the boundaries blank; neu_Click passes 99
// for that. Only the points grid (gitter 1) writes the key's date into Label48.
void Optionen::nschema_fuellen(int gitter, bool punkte, int nummer)
{
    FlexGrid *g = ns[size_t(gitter)];
    const bool leer = nummer < 0 || nummer >= eigeneschluesselzahl;
    Label48->setText(gitter == 1 && !leer ? datumText(eigeneschluessel[size_t(nummer)].datum) : QString());

    const int spalten = punkte ? punktespalten : notenspalten;
    g->setCols(spalten);
    g->setTextMatrix(0, 0, punkte ? QStringLiteral("Punkte") : QStringLiteral("Note"));
    for (int c = 1; c < spalten; ++c)
        g->setTextMatrix(0, c, punkte ? QString::number(c - 1) : QString::number(7 - c));
    // The first column gets the width of "Punktee" in the dialog font, in twips. The rest of the
    // inner width, less the frame and the grid lines, is split evenly over the other columns and
    // rounded.
    const int erste = int(pixelZuTwips(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Punktee"))));
    g->setColWidth(0, erste);
    const int breite = int(std::lround((pixelZuTwips(g->width() - 2 * g->frameWidth() - spalten * g->GridLineWidth()) - erste)
                                       / (spalten - 1)));
    for (int c = 1; c < spalten; ++c) {
        g->setColWidth(c, breite);
        g->setColAlignment(c, FlexGrid::Mitte);
        g->setColAlignmentFixed(c, FlexGrid::Mitte);
    }
    g->setColAlignment(0, FlexGrid::LinksMitte);
    g->setColAlignmentFixed(0, FlexGrid::LinksMitte);

    // With KTrenngrenze 1, the lower bound is inclusive ("[ab") and the upper bound exclusive
    // ("unter["). Otherwise the lower bound is exclusive and the upper bound inclusive.
    const bool ab = einstellungen.KTrenngrenze == 1;
    g->setTextMatrix(1, 0, ab ? QStringLiteral("[ab") : QStringLiteral("]über"));
    g->setTextMatrix(2, 0, ab ? QStringLiteral("unter[") : QStringLiteral("bis]"));
    g->setTextMatrix(1, 1, QStringLiteral("0"));
    g->setTextMatrix(2, spalten - 1, QStringLiteral("100"));
    // Only the inner columns hold editable boundaries. Column c shows share c-1 as percent, so a
    // share of 0.45 shows as "45".
    for (int c = 1; c < spalten - 1; ++c) {
        QString text;
        if (!leer) {
            const Schluesselvorlage &s = eigeneschluessel[size_t(nummer)];
            text = prozenttext(punkte ? s.punktanteile[size_t(c - 1)] : s.notenanteile[size_t(c - 1)]);
        }
        grenzesetzen(gitter, c, text);
    }
    const int rand = int(pixelZuTwips(g->GridLineWidth()));
    // The overlay editor is sized to the inside of the first data cell, one grid line in from each
    // side. Every data column has the same width.
    Text4[size_t(gitter)]->resize(twipsZuPixel(g->ColWidth(1) - 2 * rand), twipsZuPixel(g->RowHeight(1) - 2 * rand));
}

void Optionen::gitterzeigen(bool sichtbar)
{
    for (FlexGrid *g : ns)
        g->setVisible(sichtbar);
}

// Switches OK2 into change mode. Its Tag carries k so that OK2_Click knows which slot to
// overwrite. Open editors are hidden, so stale text is not shown over the new key.
void Optionen::schluesselzeigen(int k)
{
    nschema_fuellen(0, false, k);
    nschema_fuellen(1, true, k);
    OK2->setText(aendern);
    OK2->setProperty("Tag", QString::number(k));
    OK2->setEnabled(true);
    raus->setEnabled(true);
    for (QLineEdit *t : Text4)
        t->hide();
    gitterzeigen(true);
}

void Optionen::Combo9_Click()
{
    if (Combo9->currentIndex() >= 0)
        schluesselzeigen(Combo9->currentIndex());
}

// Opens the key editor frame and disables the dialog's Ok while it is open; Abbruch1_Click
// reverses both. The focus goes to the list if it is enabled, otherwise to neu.
void Optionen::nsch_Click()
{
    Frame8->show();
    Ok->setEnabled(false);
    if (Combo9->count() > 0) {
        Combo9->setCurrentIndex(0);
        Combo9_Click();
    }
    (Combo9->isEnabled() ? static_cast<QWidget *>(Combo9) : neu)->setFocus();
    hilfekontextaktualisieren();
}

void Optionen::neu_Click()
{
    // The list may hold no more keys than eigeneschluessel has slots.
    if (Combo9->count() >= eigeneschluesselzahl) {
        u_msgbox(QStringLiteral("Die maximale Anzahl von eigenen Schlüsseln (10) ist erreicht"), meldung::Stopp,
                 QStringLiteral("Fehlermeldung"), rahmenfenster());
        return;
    }
    // Clearing the choice lets the typed name become the new key. The empty Tag and the text
    // "Eintragen" mark add mode, and raus is off because there is nothing to delete yet.
    Combo9->setCurrentIndex(-1);
    Combo9->setEditText(QString());
    OK2->setText(QStringLiteral("Eintragen"));
    OK2->setProperty("Tag", QString());
    OK2->setEnabled(true);
    raus->setEnabled(false);
    nschema_fuellen(0, false, 99);
    nschema_fuellen(1, true, 99);
    gitterzeigen(true);
    ns[0]->setRowCol(2, 1);
    neu->setEnabled(false);
    Combo9->setEnabled(true);
    Combo9->setFocus();
}

void Optionen::OK2_Click()
{
    QStringList namen;
    for (int i = 0; i < Combo9->count(); ++i)
        namen << Combo9->itemText(i);
    // In change mode, the key's own index is passed so that keeping its name does not count as a
    // duplicate.
    const bool aenderung = OK2->text() == aendern;
    const int eigener = aenderung ? OK2->property("Tag").toInt() : -1;
    const QString name = Combo9->currentText();
    const Schluesselpruefung p = schluesselpruefen(name, namen, eigener, gitterzeile(0), gitterzeile(1));
    if (p.fehler != Schluesselfehler::Keiner) {
        u_msgbox(schluesselfehlertext(p.fehler), meldung::Stopp, QStringLiteral("Fehlermeldung"), rahmenfenster());
        if (p.fehler == Schluesselfehler::NameLeer || p.fehler == Schluesselfehler::NameUngueltig
            || p.fehler == Schluesselfehler::NameDoppelt) {
            Combo9->setFocus();
        } else {
            // p.gitter and p.spalte locate the offending cell, so the user lands on it.
            ns[size_t(p.gitter)]->setRowCol(2, p.spalte);
            ns[size_t(p.gitter)]->setFocus();
        }
        return;
    }

    int k = eigener;
    // A new key takes the first slot with an empty name. The loop stops at the last slot, so if
    // every earlier slot is named, the last one is used.
    if (!aenderung) {
        k = 0;
        while (k < eigeneschluesselzahl - 1 && !eigeneschluessel[size_t(k)].name.isEmpty())
            ++k;
    }
    // The grids are read before the list changes: the first name added to an
    // empty list becomes its choice, and a choice refills the grids.
    Schluesselvorlage &s = eigeneschluessel[size_t(k)];
    s.name = name;
    s.datum = jetzt();
    // Five shares come from the grade grid's columns 1..5 and fifteen from the points grid's
    // columns 1..15. anteilaustext turns percent into a fraction, so "45" is stored as 0.45.
    for (int j = 1; j <= 5; ++j)
        s.notenanteile[size_t(j - 1)] = anteilaustext(ns[0]->TextMatrix(2, j)).wert;
    for (int j = 1; j <= 15; ++j)
        s.punktanteile[size_t(j - 1)] = anteilaustext(ns[1]->TextMatrix(2, j)).wert;
    if (aenderung)
        Combo9->setItemText(k, name);
    else
        Combo9->addItem(name);
    // Closes the editor and reselects the first key, which refills the grids from the stored data.
    Abbruch1_Click();
}

void Optionen::raus_Click()
{
    const int k = Combo9->currentIndex();
    if (k < 0 || k >= Combo9->count()) {
        u_msgbox(QStringLiteral("Bitte zuerst einen Schlüssel aus der Liste wählen."), meldung::Info,
                 QStringLiteral("Hinweis"), rahmenfenster());
        Combo9->setFocus();
        return;
    }
    if (u_msgbox(QStringLiteral("Schlüssel ") + Combo9->itemText(k) + QStringLiteral(" wirklich löschen ?"),
                 meldung::JaNeinMitNein, QStringLiteral("Sicherheitsabfrage"), rahmenfenster())
        != antwort::Ja)
        return;
    // Later slots move one down and the last slot is cleared. This keeps the names packed from
    // slot 0, so a combo index equals a slot index.
    for (int i = k; i < eigeneschluesselzahl - 1; ++i)
        eigeneschluessel[size_t(i)] = eigeneschluessel[size_t(i + 1)];
    Schluesselvorlage &letzter = eigeneschluessel[size_t(eigeneschluesselzahl - 1)];
    letzter.name.clear();
    letzter.notenanteile.fill(0);
    letzter.punktanteile.fill(0);
    Combo9->removeItem(k);
    // With no key left, the grids disappear and OK2 reads "Hinzufügen"; Abbruch1_Click then
    // disables it.
    if (Combo9->count() > 0) {
        Combo9->setCurrentIndex(0);
        Combo9_Click();
    } else {
        OK2->setText(QStringLiteral("Hinzufügen"));
        gitterzeigen(false);
        raus->setEnabled(false);
    }
    Label48->clear();
    Abbruch1_Click();
}

// OK2 stays enabled only while at least one key exists. The dialog's Ok comes back with the frame
// closed.
void Optionen::Abbruch1_Click()
{
    for (QLineEdit *t : Text4)
        t->hide();
    Combo9->setEditText(QString());
    Combo9->setEnabled(true);
    if (Combo9->count() > 0) {
        Combo9->setCurrentIndex(0);
        Combo9_Click();
    }
    OK2->setEnabled(Combo9->count() > 0);
    neu->setEnabled(true);
    Frame8->hide();
    Ok->setEnabled(true);
    hilfekontextaktualisieren();
}

// ---- cells ---------------------------------------------------------------------

void Optionen::ns_Click(int gitter)
{
    FlexGrid *g = ns[size_t(gitter)];
    // Clicks snap to row 2 and to columns 1..Cols-2, the editable upper boundaries. This skips the
    // label column and the fixed 100 at the end.
    const int col = std::clamp(g->Col(), 1, g->Cols() - 2);
    g->setRowCol(2, col);
}

void Optionen::ns_GotFocus(int gitter)
{
    // Repeats the mirroring of grenzesetzen for the current column. It is skipped for the last two
    // columns.
    fokuszustand = optionenfokus::Gitter + gitter;
    FlexGrid *g = ns[size_t(gitter)];
    if (g->Col() < g->Cols() - 2)
        g->setTextMatrix(1, g->Col() + 1, g->TextMatrix(2, g->Col()));
}

void Optionen::ns_KeyPress(int gitter, int zeichen)
{
    FlexGrid *g = ns[size_t(gitter)];
    // Typing opens the editor only in row 2 of a column before the last, and only for printable
    // characters or backspace (8). Backspace opens it empty; any other character replaces the cell
    // text with that character.
    if (g->Row() < 2 || g->Col() >= g->Cols() - 1 || (zeichen < 32 && zeichen != 8))
        return;
    g->setRow(2);
    QLineEdit *t = Text4[size_t(gitter)];
    t->setText(zeichen == 8 ? QString() : QString(QChar(zeichen)));
    editorzeigen(gitter);
}

void Optionen::editoroeffnen(int gitter)
{
    FlexGrid *g = ns[size_t(gitter)];
    // Enter on the last column opens nothing. In the grade grid it passes the focus on to the
    // points grid.
    if (g->Col() >= g->Cols() - 1) {
        // The fixed last column: from the grade grid on to the points grid.
        if (gitter == 0)
            ns[1]->setFocus();
        return;
    }
    Text4[size_t(gitter)]->setText(g->Text());
    editorzeigen(gitter);
}

void Optionen::editorzeigen(int gitter)
{
    FlexGrid *g = ns[size_t(gitter)];
    QLineEdit *t = Text4[size_t(gitter)];
    // The line width is added in pixels, so the editor sits just inside the cell's grid line.
    const int rand = g->GridLineWidth();
    t->move(twipsZuPixel(g->CellLeft()) + rand, twipsZuPixel(g->CellTop()) + rand);
    t->show();
    t->raise();
    t->setCursorPosition(int(t->text().size()));
    // Tag remembers the edited column, because the grid's current column can change before the
    // text is committed.
    t->setProperty("Tag", QString::number(g->Col()));
    t->setFocus();
}

void Optionen::ns_RowColChange(int gitter)
{
    QLineEdit *t = Text4[size_t(gitter)];
    // m_uebernimmt is set while editoruebernehmen runs, so its own setCol does not commit a second
    // time here.
    if (!t->isVisible() || m_uebernimmt)
        return;
    // Moving on in the grid keeps what was typed.
    grenzesetzen(gitter, t->property("Tag").toInt(), t->text());
    t->hide();
}

void Optionen::Text4_LostFocus(int gitter)
{
    if (Text4[size_t(gitter)]->isVisible() && !m_uebernimmt)
        editoruebernehmen(gitter, false);
}

void Optionen::editoruebernehmen(int gitter, bool fokuszurueck)
{
    if (m_uebernimmt)
        return;
    // Beschaeftigt holds m_uebernimmt for the rest of the call, which blocks re-entry from the
    // focus and column-change handlers.
    Beschaeftigt guard(m_uebernimmt);
    FlexGrid *g = ns[size_t(gitter)];
    QLineEdit *editor = Text4[size_t(gitter)];
    const int t = editor->property("Tag").toInt();
    // A Tag on the fixed last column has nothing to commit, so Enter moves on to OK2.
    if (t >= g->Cols() - 1) {
        OK2->setFocus();
        return;
    }
    const QString text = editor->text();
    grenzesetzen(gitter, t, text);
    g->setCol(t + 1);
    editor->hide();
    // A grade boundary prefills the matching, still empty point boundaries through
    // punktevorbelegen. Only inner columns that actually changed are written back.
    if (gitter == 0) {
        QStringList punkte = gitterzeile(1);
        const QStringList vorher = punkte;
        punktevorbelegen(punkte, t, text);
        for (int c = 1; c < punkte.size() - 1; ++c)
            if (punkte[c] != vorher[c])
                grenzesetzen(1, c, punkte[c]);
    }
    // Focus returns to the grid on Enter, or when the focus went nowhere or still rests on the now
    // hidden editor.
    if (fokuszurueck || !QApplication::focusWidget() || QApplication::focusWidget() == editor)
        g->setFocus();
}
