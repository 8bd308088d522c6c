/*
 * Implements the correction-book window: the constructor builds the grid kf, the status bar and
 * hidden helper controls, and `erzeugen` reuses an open window for the same path or creates and
 * loads a new one. `Korrekturbuch_Form_Load` reads the file named by Tag into the record `buch`,
 * refuses books whose counts fail the structure check, and fills the grid with `s_ins_gitter`. A
 * key press in an input cell runs through `korrekturtaste`, and the result is written to both the
 * grid and `buch`. `summeberechnen` then recomputes the row's computed cells, and `faerben`
 * restyles its result cell. `kbstatusaktualisieren` refreshes the panels and the statistics after
 * each step. The change and statistics dialogs take the book through `kbuebergabe`, and their
 * answer is adopted only when the main window's tag reads `Erledigt` afterwards.
 */
#include "correction/korrekturbuch.h"

#include "core/bewertung.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "core/korrekturstand.h"
#include "core/meldung.h"
#include "core/olefarbe.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/twips.h"
#include "core/werteformate.h"
#include "correction/korrekturbuchmenue.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/hilfe.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterhilfen.h"
#include "widgets/fensterliste.h"
#include "widgets/zellstile.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <algorithm>

namespace {

// A display style of the settings by its number 0 to 13.
const Zellstil &anzeigestil(int nummer) { return einstellungen.farben[size_t(nummer)]; }

// The suffix panel 2 shows after the work's name; a correction kind outside the four listed gets
// no suffix.
QString artzusatz(int art)
{
    switch (art) {
    case korrekturart::Punkte: return QStringLiteral(" / Punktek.");
    case korrekturart::Noten: return QStringLiteral(" / Notenk.");
    case korrekturart::BE: return QStringLiteral(" / Bewertungseinhk.");
    case korrekturart::Fehler: return QStringLiteral(" / Fehlerk.");
    default: return QString();
    }
}

} // namespace

// Every helper control starts hidden. The status bar is built before the pictures because their
// sizes are later taken from its panel widths. The menu bar must exist before the commands are
// connected, since they use its actions.
Korrekturbuch::Korrekturbuch(QMdiArea *bereich) : Buchfensterfuer(QStringLiteral("Korrekturbuch"))
{
    kf = new FlexGrid(this);
    kf->setObjectName(QStringLiteral("kf"));
    statusleisteaufbauen();

    // Off-screen drawing surfaces: their pixmaps are copied into panels 9 and 6 rather than shown
    // themselves.
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->hide();
    // Display only: read-only and without focus, so it never takes the cursor away from the grid.
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setReadOnly(true);
    text1->setFocusPolicy(Qt::NoFocus);
    text1->setAlignment(Qt::AlignCenter);
    text1->setFrame(false);
    text1->hide();
    schluessel = new QListWidget(this);
    schluessel->setObjectName(QStringLiteral("schluessel"));
    schluessel->hide();
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setAutoFillBackground(true);
    // The chooser panel takes the palette's highlight colour as its background.
    QPalette feldfarben = Frame1->palette();
    feldfarben.setColor(QPalette::Window, feldfarben.color(QPalette::Highlight));
    Frame1->setPalette(feldfarben);
    // The first option is created here so that `Option1[0]` exists from the start.
    Option1.append(new QRadioButton(Frame1));
    Option1[0]->setObjectName(QStringLiteral("Option1"));
    Option1[0]->setGeometry(twipsRechteck(0, 240, 1695, 375));
    Abbruch = new QPushButton(QStringLiteral("Abbruch"), Frame1);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setAutoDefault(false);
    Frame1->hide();

    // The grid's events are handled by the `Korrekturbuch_kf_*` methods below.
    connect(kf, &FlexGrid::KeyPress, this, &Korrekturbuch::Korrekturbuch_kf_KeyPress);
    connect(kf, &FlexGrid::EnterCell, this, &Korrekturbuch::Korrekturbuch_kf_EnterCell);
    connect(kf, &FlexGrid::LeaveCell, this, &Korrekturbuch::Korrekturbuch_kf_LeaveCell);
    connect(kf, &FlexGrid::GotFocus, this, &Korrekturbuch::Korrekturbuch_kf_GotFocus);
    connect(kf, &FlexGrid::LostFocus, this, &Korrekturbuch::Korrekturbuch_kf_LostFocus);
    connect(kf, &FlexGrid::SelChange, this, &Korrekturbuch::Korrekturbuch_kf_SelChange);
    connect(kf, &FlexGrid::MouseDown, this, &Korrekturbuch::Korrekturbuch_kf_MouseDown);

    // The actions of this menu bar are what `befehleverbinden` and `befehlsmenueverbinden` attach
    // the commands to, and `einrahmen` then frames the window together with it.
    Menueleiste = new Korrekturbuchmenue;
    befehleverbinden();
    befehlsmenueverbinden();
    einrahmen(bereich, Menueleiste, kf);
}

// Without a main window there is nothing to open. The path comes from the main window's tag, and a
// load that fails deletes the fresh window's frame and answers null.
Korrekturbuch *Korrekturbuch::erzeugen()
{
    Rahmen *haupt = ::rahmen();
    if (!haupt)
        return nullptr;
    if (QWidget *offen = buchfensterzudatei(haupt->tag()))
        return qobject_cast<Korrekturbuch *>(offen);
    auto *fenster = new Korrekturbuch(haupt->arbeitsbereich());
    if (!fenster->Korrekturbuch_Form_Load()) {
        delete fenster->rahmen();
        return nullptr;
    }
    return fenster;
}

// ---- controls -------------------------------------------------------------

void Korrekturbuch::statusleisteaufbauen()
{
    // Ten panels; their widths are given in twips and stored as pixels. Index i of
    // `m_panelbreiten` belongs to `Panel(i + 1)`, so index 8 is panel 9 and index 5 is panel 6.
    statusleisteanlegen();
    struct Feld {
        int breite;
        const char *tipp;
    };
    static constexpr Feld felder[10] = {
        {1200, "Klasse oder Kurs"},
        {2600, "Name der Arbeit und Art der Korrektur"},
        {2200, "Aktueller Schüler"},
        {600, "Maximalpunkte"},
        {600, "Zusatzwertung für aktuelle Spalte"},
        {500, "Eingaberichtung"},
        {1300, "Schnitt"},
        {1300, "Prozentsatz der Noten unter 4"},
        {1500, "Anzahl der noch zu korrigierenden Arbeiten"},
        {1500, "Einstellung von Notengrenzzuschlag und Tendenzgr."},
    };
    for (int i = 0; i < 10; ++i) {
        auto *feld = new QLabel(StatusBar1);
        panelanmelden(feld, felder[i].tipp);
        // Clicks on a panel reach `eventFilter`, which turns them into
        // `Korrekturbuch_StatusBar1_PanelClick`.
        feld->installEventFilter(this);
        m_panelbreiten.append(twipsZuPixel(felder[i].breite));
    }
    // The bar is six pixels taller than a panel label needs.
    StatusBar1->setFixedHeight(Panel(1)->sizeHint().height() + 6);
}

// The panels keep their widths from left to right, the last one takes the
// rest; what does not fit is cut off at the bar's right edge instead of being
// drawn over its neighbour.
void Korrekturbuch::statusfelderplatzieren()
{
    // Example: on a 900 px bar whose first nine panels end at x = 700, the last panel gets max(its
    // own width, 200).
    const int hoehe = StatusBar1->height();
    int x = 0;
    const QList<QLabel *> &felder = panels();
    for (qsizetype i = 0; i < felder.size(); ++i) {
        int breite = m_panelbreiten[i];
        if (i == felder.size() - 1)
            breite = std::max(breite, StatusBar1->width() - x);
        felder[i]->setGeometry(x, 0, breite, hoehe);
        x += breite;
    }
}

void Korrekturbuch::befehleverbinden()
{
    // The lambda turns a member-function pointer into a call on this window; the bool the save
    // returns is dropped there. The toolbar save and the popup save both run the same method.
    Korrekturbuchmenue *m = Menueleiste;
    // Every command runs through the window's gate.
    const auto an = [this](QAction *a, auto f) { befehlverbinden(a, [this, f] { (this->*f)(); }); };
    an(m->KB_datei_steichern, &Korrekturbuch::Korrekturbuch_KB_datei_steichern_Click);
    an(m->KB_pop_steichern, &Korrekturbuch::Korrekturbuch_KB_datei_steichern_Click);
    an(m->KB_datei_schl, &Korrekturbuch::Korrekturbuch_KB_datei_schl_Click);
    an(m->KB_rechts, &Korrekturbuch::Korrekturbuch_KB_rechts_Click);
    an(m->KB_unten, &Korrekturbuch::Korrekturbuch_KB_unten_Click);
    an(m->kbstatistik, &Korrekturbuch::Korrekturbuch_kbstatistik_Click);
    an(m->KB_aendern, &Korrekturbuch::Korrekturbuch_KB_aendern_Click);
    // "Spezial" is its check mark, which the entry reads.
    befehlverbinden(m->KB_Sonder, [] {});
    fenstermenueverbinden(m->KB_f_ue, m->KB_fenster_un, m->KB_fenster_n, m->KB_fenster_sa);
    // The chosen index picks a window entry; `value` yields a default entry for an index outside
    // the list.
    connect(m, &Korrekturbuchmenue::KB_Datei_NB_Click, this, [this](int index) {
        schritt([this, index] { buchnachvorn(fenstereintragwaehlen(Menueleiste->KB_Datei_NB.value(index))); });
    });
    befehlverbinden(m->KB_hilfe_inhalt,
                    [] { hilfethemazeigen(hilfedatei() + QStringLiteral("::/main/willkommenseite.htm")); });
    befehlverbinden(m->KB_hilfe_index, [] { hilfeindexzeigen(); });
    befehlverbinden(m->KB_hilfe_suchen, [] { hilfesuchezeigen(QString()); });
    befehlverbinden(m->KB_hilfe_info, [] { show_infoform(rahmenfenster()); });
    befehlverbinden(m->KB_hilfe_Hersteller, [] { herstellerseiteoeffnen(); });
}

bool Korrekturbuch::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonPress) {
        // `indexOf` answers -1 for objects that are not panels, which makes `nummer` 0 and skips
        // them; real panels become 1 to 10.
        const int nummer = int(panels().indexOf(qobject_cast<QLabel *>(objekt))) + 1;
        if (nummer > 0)
            Korrekturbuch_StatusBar1_PanelClick(nummer);
    }
    // The click is only observed: the event still goes on to the label.
    return QWidget::eventFilter(objekt, ereignis);
}

// ---- opening --------------------------------------------------------------------

bool Korrekturbuch::Korrekturbuch_Form_Load()
{
    // The tag is taken over as the book's path before the load. A failed load only marks the book
    // damaged; the structure check alone decides whether the window opens.
    Rahmen *haupt = ::rahmen();
    autospeicherschalten();
    dateihalten(haupt ? haupt->tag() : QString());
    QString fehler;
    Dateiort gelesen;
    m_beschaedigt = !korrekturbuchladen(buch, Tag, &fehler, &gelesen);
    dateigelesen(gelesen);
    // The freshly read record counts as saved, whatever the later recomputation writes into it.
    geaendert = false;
    // A book whose counts do not fit a grid is not shown at all.
    QString aufbaufehler;
    if (!korrekturbuchaufbaupruefen(buch, &aufbaufehler)) {
        // For a damaged book the load's own error explains the refusal better than the structure
        // error.
        u_msgbox((m_beschaedigt ? fehler : aufbaufehler) + QStringLiteral("\r\nEs kann nicht geöffnet werden."),
                 meldung::Stopp, QStringLiteral("Fehler"), rahmenfenster());
        return false;
    }
    if (haupt)
        haupt->werbungschliessen();

    titelsetzen();
    fensterplatzieren();
    schriftsetzen(kf, einstellungen.KBuchSchriftgr);

    s_ins_gitter();

    Panel(1)->setText(buch.kursart);
    Panel(2)->setText(buch.arbeit + artzusatz(korrekturartlesen(buch)));
    // Panel 10 shows the bound mode: mode 1 as "[ab-bis[" and every other mode as "]ab-bis]",
    // followed by the tendency value.
    const QString grenzen = buch.aufbau.grenzmodus == 1 ? QStringLiteral("[ab-bis[") : QStringLiteral("]ab-bis]");
    Panel(10)->setText(grenzen + QStringLiteral(" / TG ") + zahlText(buch.aufbau.tendenz));
    const int hoehe = StatusBar1->height();
    Picture1->resize(m_panelbreiten[8], hoehe);
    Picture2->resize(m_panelbreiten[5], hoehe);
    if (haupt)
        Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
    menuezustandsetzen();
    anzeigen();

    // A damaged but showable book is reported only after the window is set up.
    if (m_beschaedigt)
        beschaedigtmelden(QStringLiteral("Korrekturbuch"), fehler);
    return true;
}

// ---- the grid ---------------------------------------------------------------------

int Korrekturbuch::spaltenbreite(int c, int vorgabe, QHash<QString, int> &gemessen) const
{
    // With automatic widths off, the default in twips is used unchanged. Otherwise the result is
    // the widest text of column c over every row, headings included, plus the width of "MM" as
    // margin, in twips.
    if (!einstellungen.KBuchSpaltenbreite)
        return vorgabe;
    const QFontMetrics masse(font());
    // The same few texts recur down a column and across the grid: each is measured once.
    const auto breite = [&](const QString &text) {
        auto it = gemessen.constFind(text);
        if (it == gemessen.constEnd())
            it = gemessen.insert(text, masse.horizontalAdvance(text));
        return *it;
    };
    int breiteste = 0;
    for (int r = 0; r < kf->Rows(); ++r)
        breiteste = std::max(breiteste, breite(kf->TextMatrix(r, c)));
    return qRound(pixelZuTwips(breiteste + breite(QStringLiteral("MM"))));
}

// Grid row r holds pupil r - 3 below three heading rows (heading 1, heading 2, maximum). Grid
// column c holds record entry c - 1, and column 0 holds the running number. Both counts are
// clamped to the record's capacity.
void Korrekturbuch::s_ins_gitter()
{
    const Eigenbewegung bewegung(*this);
    const bool zeichnen = kf->Redraw();
    kf->setRedraw(false);
    kf->Clear();
    const Aufgabenaufbau &a = buch.aufbau;
    const int schueler = std::clamp<int>(buch.schuelerzahl, 0, hoechstSchueler);
    // Example: 10 record columns give 11 grid columns, the extra one being the number column.
    const int spalten = std::clamp<int>(a.spaltenzahl, 0, hoechstKorrekturspalten) + 1;
    kf->setRows(schueler + 3);
    kf->setCols(spalten);
    kf->setFixedCols(2);
    kf->setFixedRows(3);
    kf->setRow(0);

    QHash<QString, int> gemessen;
    // The hidden key list is refilled in row order so its index matches pupil z.
    schluessel->clear();
    for (int z = 0; z < schueler; ++z)
        schluessel->addItem(buch.zeilen[size_t(z)].schluessel);

    for (int c = 0; c < spalten; ++c) {
        if (c == 0) {
            kf->setTextMatrix(0, 0, QStringLiteral("Nr."));
            for (int z = 0; z < schueler; ++z)
                kf->setTextMatrix(z + 3, 0, QString::number(z + 1));
            kf->setColWidth(0, textbreite(QStringLiteral("Nr.m")));
            kf->setColAlignment(0, FlexGrid::Mitte);
            kf->setColAlignmentFixed(0, FlexGrid::Mitte);
            continue;
        }
        const size_t k = size_t(c - 1);
        kf->setTextMatrix(0, c, a.ueberschrift1[k]);
        kf->setTextMatrix(1, c, a.ueberschrift2[k]);
        kf->setTextMatrix(2, c, a.maxpunkte[k]);
        if (c == 1) {
            for (int z = 0; z < schueler; ++z)
                kf->setTextMatrix(z + 3, 1, buch.zeilen[size_t(z)].name);
            kf->setColAlignment(1, FlexGrid::LinksMitte);
            kf->setColAlignmentFixed(1, FlexGrid::LinksMitte);
            kf->setColWidth(1, spaltenbreite(1, 2200, gemessen));
            continue;
        }
        // The three heading cells of a task column are coloured by that column's weight.
        for (int r = 0; r < 3; ++r)
            zellefaerben(*kf, r, c, a.gewicht[k], QStringLiteral("f"));
        for (int z = 0; z < schueler; ++z) {
            kf->setTextMatrix(z + 3, c, buch.zeilen[size_t(z)].eintraege[k]);
            if (c == spalten - 1)
                continue; // styled by the recomputation below
            // Input columns with weight 0 or more get the entry style; columns with a negative
            // weight look like the fixed cells.
            if (a.gewicht[k] >= 0)
                zellstilsetzen(*kf, z + 3, c, anzeigestil(6));
            else
                kf->setCellBackColor(z + 3, c, kf->BackColorFixed());
        }
        kf->setColAlignment(c, FlexGrid::Mitte);
        kf->setColAlignmentFixed(c, FlexGrid::Mitte);
        kf->setColWidth(c, spaltenbreite(c, 400, gemessen));
    }

    Menueleiste->eingaberichtungsetzen(einstellungen.KBuchEingaberichtung);
    Menueleiste->KB_Sonder->setChecked(einstellungen.KBEingabespezial != 0);

    // Every rebuild recomputes sums, means and grades from the entries.
    for (int r = 3; r < kf->Rows(); ++r) {
        kf->setRow(r);
        summeberechnen();
    }
    // For an unknown correction kind `summeberechnen` returns early, so the result cells would
    // stay unstyled without this loop.
    if (korrekturartlesen(buch) == korrekturart::Unbekannt)
        for (int z = 0; z < schueler; ++z)
            faerben(spalten - 2, z);
    if (kf->Rows() > 3 && kf->Cols() > 2)
        kf->setRowCol(3, 2);

    const int art = korrekturartlesen(buch);
    // The second-to-last grid column is narrowed to one pixel, which keeps it out of sight.
    if (art > 0 && aufgabeermitteln(a.spaltenzahl, art) == 1)
        kf->setColWidth(spalten - 2, 1);
    // The redraw state the grid had on entry is restored.
    kf->setRedraw(zeichnen);
}

void Korrekturbuch::faerben(int spalte, int zeile)
{
    // c is the result column. Out-of-range pupils or entries and grids without a data column are
    // ignored.
    const int c = kf->Cols() - 1;
    if (zeile < 0 || zeile >= std::min<int>(buch.schuelerzahl, hoechstSchueler) || spalte < 0
        || spalte >= hoechstKorrekturspalten || c < 2)
        return;
    const Korrekturzeile &z = buch.zeilen[size_t(zeile)];
    // The style number comes from the book's point setting and the chosen entry; a pupil with a
    // portal mark also shows the info picture, and every other pupil has the picture cleared.
    zellstilsetzen(*kf, zeile + 3, c, anzeigestil(ergebnisstil(buch.punkte, z.eintraege[size_t(spalte)])));
    kf->setCellPicture(zeile + 3, c, z.portalmarke ? infopicture->pixmap() : QPixmap());
}

void Korrekturbuch::zeilenzellensetzen(int zeile)
{
    // Only the computed columns after the last input column are copied from the record, so the
    // input cells are left as typed. zeile is a grid row.
    const auto &e = buch.zeilen[size_t(zeile - 3)].eintraege;
    for (int c = letzteeingabespalte(buch) + 1; c < kf->Cols(); ++c)
        kf->setTextMatrix(zeile, c, e[size_t(c - 1)]);
}

// Recomputes the current pupil in the record, copies its computed cells into the grid, and styles
// the result by the last entry.
void Korrekturbuch::summeberechnen()
{
    const int r = kf->Row();
    const int z = r - 3;
    if (z < 0 || z >= std::min<int>(buch.schuelerzahl, hoechstSchueler)
        || korrekturartlesen(buch) == korrekturart::Unbekannt)
        return;
    ::summeberechnen(buch, z);
    zeilenzellensetzen(r);
    faerben(kf->Cols() - 2, z);
}

// ---- entry ---------------------------------------------------------------------------

Korrekturrichtung Korrekturbuch::eingaberichtung() const
{
    // Only the "right" check decides; anything else counts as downward.
    return Menueleiste->KB_rechts->isChecked() ? Korrekturrichtung::Rechts : Korrekturrichtung::Unten;
}

void Korrekturbuch::Korrekturbuch_kf_KeyPress(int KeyAscii)
{
    const int r = kf->Row();
    const int c = kf->Col();
    const int z = r - 3;
    // Keys count only in pupil rows and in input columns from 2 up to the last input column.
    if (z < 0 || z >= std::min<int>(buch.schuelerzahl, hoechstSchueler) || c < 2 || c > letzteeingabespalte(buch))
        return;
    // Rows with a portal mark refuse every key with a beep.
    if (buch.zeilen[size_t(z)].portalmarke) {
        piepen();
        return;
    }
    // `korrekturtaste` decides the new cell text from the correction kind, the point setting, the
    // column's maximum, the current text, whether a new text begins, and the key.
    const Korrekturtaste e = korrekturtaste(korrekturartlesen(buch), buch.punkte, buch.aufbau.maxpunkte[size_t(c - 1)],
                                            kf->TextMatrix(r, c), neueingabe, KeyAscii);
    if (e.aenderung)
        geaendert = true;
    // A refused key leaves cell and record untouched, and the next key starts a new text.
    if (!e.ablehnung.isEmpty()) {
        u_msgbox(e.ablehnung, meldung::Stopp, QStringLiteral(" "), rahmenfenster());
        kf->setFocus();
        neueingabe = true;
        return;
    }
    neueingabe = e.neueingabe;
    // The grid and the record are kept equal before the row is recomputed.
    kf->setTextMatrix(r, c, e.text);
    buch.zeilen[size_t(z)].eintraege[size_t(c - 1)] = e.text;
    summeberechnen();

    // A finished entry moves the cursor one step in the entry direction. Only after a real move
    // does special mode jump on to the next empty input cell.
    if (e.fertig) {
        neueingabe = true;
        const Gitterort nach = weiterruecken(buch, {r, c}, eingaberichtung());
        if (nach != Gitterort{r, c}) {
            kf->setRowCol(nach.zeile, nach.spalte);
            if (Menueleiste->KB_Sonder->isChecked())
                fff();
        }
    }
    // The new cell is scrolled into view when it is hidden.
    if (!kf->ColIsVisible(kf->Col()))
        kf->setLeftCol(kf->Col());
    if (!kf->RowIsVisible(kf->Row()))
        kf->setTopRow(kf->Row());
    if (einstellungen.NBZeilemarkieren == 1)
        markieren(1);
    kbstatusaktualisieren();
}

void Korrekturbuch::fff()
{
    // When no empty cell is found the cursor stays where it is.
    if (const std::optional<Gitterort> ziel = leerezellesuchen(buch, {kf->Row(), kf->Col()}, eingaberichtung()))
        kf->setRowCol(ziel->zeile, ziel->spalte);
}

void Korrekturbuch::Korrekturbuch_kf_EnterCell()
{
    // Cursor moves the window makes itself are not treated as user entries.
    if (beschaeftigt)
        return;
    // The cursor is moved to the column `eingabespalte` names when it differs from the one
    // entered; the first key in the cell then replaces its text.
    const int c = eingabespalte(buch, kf->Col());
    if (c != kf->Col())
        kf->setCol(c);
    neueingabe = true;
    kbstatusaktualisieren();
}

void Korrekturbuch::Korrekturbuch_kf_LeaveCell()
{
    // The window's own moves come after the commit of the step that makes them.
    if (beschaeftigt)
        eingabeneubeginnen();
    else
        zelleabschliessen();
}

void Korrekturbuch::eingabeneubeginnen() { neueingabe = true; }

void Korrekturbuch::zelleabschliessen()
{
    if (beschaeftigt)
        return;
    const int r = kf->Row();
    const int c = kf->Col();
    const int z = r - 3;
    if (z < 0 || z >= std::min<int>(buch.schuelerzahl, hoechstSchueler) || c < 2 || c >= kf->Cols())
        return;
    const QString text = kf->TextMatrix(r, c);
    // A sign typed without a grade is no entry.
    if (text != u"-" && text != u"+")
        return;
    kf->setTextMatrix(r, c, QString());
    buch.zeilen[size_t(z)].eintraege[size_t(c - 1)].clear();
    summeberechnen();
    // The sign may have reached the file with an autosave: now the file is behind.
    geaendert = true;
}

void Korrekturbuch::Korrekturbuch_kf_GotFocus() { markierungnachfokus(true); }

void Korrekturbuch::Korrekturbuch_kf_LostFocus() { markierungnachfokus(false); }

void Korrekturbuch::Korrekturbuch_kf_SelChange() { markierungnachauswahl(); }

void Korrekturbuch::markieren(int art) { namemarkieren(*kf, 3, art == 1); }

void Korrekturbuch::Korrekturbuch_kf_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, const QPoint &pos)
{
    if (Button != Qt::RightButton)
        return;
    const QFontMetrics masse(font());
    const int k = masse.height();
    // The popup opens one line height left of the click and half the width of "Korrekturbuch"
    // above it. In grade books it opens a further 1.8 lines higher, since the two extra popup
    // items are shown there.
    int oben = pos.y() - masse.horizontalAdvance(QStringLiteral("Korrekturbuch")) / 2;
    if (korrekturartlesen(buch) == korrekturart::Noten)
        oben -= qRound(1.8 * k);
    // Save is marked as the popup's default entry.
    Menueleiste->KB_popup->setDefaultAction(Menueleiste->KB_pop_steichern);
    Menueleiste->KB_popup->popup(kf->mapToGlobal(QPoint(pos.x() - k, oben)));
}

void Korrekturbuch::richtungsetzen(Korrekturrichtung richtung)
{
    // Both checks are set so that exactly one direction is checked.
    Menueleiste->KB_rechts->setChecked(richtung == Korrekturrichtung::Rechts);
    Menueleiste->KB_unten->setChecked(richtung == Korrekturrichtung::Unten);
    kbstatusaktualisieren();
}

void Korrekturbuch::Korrekturbuch_KB_rechts_Click() { richtungsetzen(Korrekturrichtung::Rechts); }

void Korrekturbuch::Korrekturbuch_KB_unten_Click() { richtungsetzen(Korrekturrichtung::Unten); }

void Korrekturbuch::Korrekturbuch_StatusBar1_PanelClick(int panel)
{
    // Only panel 6, the direction arrow, reacts; a click triggers the other direction's action.
    if (panel != 6)
        return;
    // The direction command, through the gate as from the menu.
    (Menueleiste->KB_unten->isChecked() ? Menueleiste->KB_rechts : Menueleiste->KB_unten)->trigger();
}

// ---- status bar -----------------------------------------------------------------------

QPixmap Korrekturbuch::richtungspfeil()
{
    // The arrow is drawn for right or down at the size of its drawing surface.
    return m_pfeil.bild(eingaberichtung() == Korrekturrichtung::Rechts, Picture2->size());
}

void Korrekturbuch::kbstatusaktualisieren()
{
    const int r = kf->Row();
    const int c = kf->Col();
    // Only pupil rows and input columns update the panels.
    if (c < 2 || r < 3 || r - 3 >= std::min<int>(buch.schuelerzahl, hoechstSchueler) || c > hoechstKorrekturspalten)
        return;
    Panel(3)->setText(buch.zeilen[size_t(r - 3)].name);
    Panel(4)->setText(buch.aufbau.maxpunkte[size_t(c - 1)]);
    Panel(6)->setText(QString());
    const QPixmap pfeil = richtungspfeil();
    Picture2->setPixmap(pfeil);
    Panel(6)->setPixmap(pfeil);

    const int g = buch.aufbau.gewicht[size_t(c - 1)];
    // Weights 0 and 1 show nothing. From 2 up, "g x" appears over panel 5, and weights 2 to 6 use
    // display styles 9 to 13 (g + 7): weight 3 uses style 10.
    if (g >= 2) {
        gewichtplatzieren();
        text1->setText(QString::number(g) + QStringLiteral(" x"));
        // Weights past the display styles (6) show plain.
        QFont schrift = text1->font();
        QPalette farben = palette();
        if (g <= 6) {
            const Zellstil &stil = anzeigestil(g + 7);
            schrift.setBold(stil.fett);
            schrift.setItalic(stil.kursiv);
            schrift.setUnderline(stil.unterstrichen);
            farben.setColor(QPalette::Base, olefarbe(stil.hintergrund));
            farben.setColor(QPalette::Text, olefarbe(stil.vordergrund));
        } else {
            schrift.setBold(false);
            schrift.setItalic(false);
            schrift.setUnderline(false);
        }
        text1->setFont(schrift);
        text1->setPalette(farben);
        text1->show();
        text1->raise();
    } else {
        text1->hide();
    }
    statistikanzeigen();
}

void Korrekturbuch::Korrekturbuch_KB_aendern_Click()
{
    Rahmen *haupt = ::rahmen();
    // The change needs a main window and the creation service. The tag is set before the call to
    // mark the call as a change, and only `Erledigt` afterwards means it was confirmed.
    if (!haupt || !dienste().KB_Anlegen)
        return;
    kbuebergabe = buch;
    haupt->tag() = tagcode::KorrekturbuchAendern;
    dienste().KB_Anlegen();
    if (haupt->tag() != tagcode::Erledigt)
        return;
    // Tasks, weights and bounds may have changed: every pupil is graded again.
    Korrekturbuchdaten neu = kbuebergabe;
    // Sums and results are recomputed in the copy before it is compared, so an unchanged book with
    // current results compares equal.
    for (int z = 0; z < std::min<int>(neu.schuelerzahl, hoechstSchueler); ++z)
        ::summeberechnen(neu, z);
    // Finished without a change, the book stays as it was saved.
    if (!korrekturbuchgleich(neu, buch))
        geaendert = true;
    buch = neu;
    titelsetzen();
    s_ins_gitter();
    Panel(2)->setText(buch.arbeit + artzusatz(korrekturartlesen(buch)));
    statistikanzeigen();
}

void Korrekturbuch::statistikanzeigen()
{
    // The computed figures are stored in the record as well as shown.
    const Korrekturstand st = korrekturstandberechnen(buch);
    buch.schnitt = st.schnitt;
    buch.anteil = st.anteil;
    buch.offen = qint16(st.offen);
    Panel(7)->setText(QStringLiteral("Schnitt: ") + st.schnitt);
    Panel(8)->setText(QStringLiteral("S. N: ") + st.anteil);

    const QSize groesse = Picture1->size();
    QPixmap bild(groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    const int schueler = std::clamp<int>(buch.schuelerzahl, 0, hoechstSchueler);
    // Example: with 30 pupils, 12 finished and a 150 px picture, the bar fills 60 px and the text
    // reads "noch 18". With no pupils no bar is drawn.
    if (schueler > 0)
        p.fillRect(QRect(0, 0, st.fertig * groesse.width() / schueler, groesse.height()), QColor(192, 192, 255));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    const int links = twipsZuPixel(50);
    p.drawText(QRect(links, 0, groesse.width() - links, std::max(groesse.height() - twipsZuPixel(50), 1)),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("noch ") + QString::number(schueler - st.fertig));
    p.end();
    Picture1->setPixmap(bild);
    // The same pixmap goes into Picture1 and panel 9.
    Panel(9)->setPixmap(bild);
}

// Grid row to pupil index: row 3 is pupil 0.
bool Korrekturbuch::zeilekomplettpruefen(int zeile) const { return ::zeilekomplettpruefen(buch, zeile - 3); }

void Korrekturbuch::Korrekturbuch_kbstatistik_Click()
{
    Rahmen *haupt = ::rahmen();
    // Unlike the change command, the tag is not set before the statistics service is called. A
    // confirmed statistics dialog always counts as a change, and its record replaces the book.
    if (!haupt || !dienste().KB_statistikform)
        return;
    kbuebergabe = buch;
    dienste().KB_statistikform();
    if (haupt->tag() != tagcode::Erledigt)
        return;
    geaendert = true;
    buch = kbuebergabe;
    s_ins_gitter();
}

// ---- activation and size ------------------------------------------------------------

void Korrekturbuch::Korrekturbuch_Form_Activate()
{
    // The activation takes the cursor to the first entry; as a step of the
    // window it has dropped a sign typed without its grade first.
    menueauffrischen(5);
    anfangsstellung();
    // The transfer and dash popup items exist only for books corrected by grades.
    const bool noten = korrekturartlesen(buch) == korrekturart::Noten;
    Menueleiste->KB_pop_uebertrag->setVisible(noten);
    Menueleiste->KB_pop_strich->setVisible(noten);
}

// The cursor is put on the first pupil's first input cell when the grid has one, and the panels
// follow it.
void Korrekturbuch::anfangsstellung()
{
    const Eigenbewegung bewegung(*this);
    if (kf->Rows() > 3 && kf->Cols() > 2)
        kf->setRowCol(3, 2);
    kbstatusaktualisieren();
}

void Korrekturbuch::Korrekturbuch_Form_Resize()
{
    const int leiste = StatusBar1->height();
    // The status bar sits along the bottom at full width, and the grid fills the rest; when the
    // bar is as tall as the window or taller, the grid takes the whole height.
    StatusBar1->setGeometry(0, height() - leiste, width(), leiste);
    statusfelderplatzieren();
    kf->setGeometry(0, 0, width(), leiste < height() ? height() - leiste : height());
    // A book shown for the first time has its panels laid out only now.
    gewichtplatzieren();
}

void Korrekturbuch::gewichtplatzieren()
{
    // Panel geometry is relative to the bar, so the bar's position is added. The box is inset 30
    // twips at top and bottom and stays at least one pixel tall.
    const QRect feld = Panel(5)->geometry();
    text1->setGeometry(StatusBar1->x() + feld.x(), StatusBar1->y() + twipsZuPixel(30), feld.width(),
                       std::max(StatusBar1->height() - twipsZuPixel(60), 1));
}

// ---- saving and closing ----------------------------------------------------------------

bool Korrekturbuch::Korrekturbuch_KB_datei_steichern_Click() { return buchsichern(true); }

bool Korrekturbuch::buchschreiben(const QString &ziel, Ersetzpruefung &pruefung, Ersetzpruefung & /*beipruefung*/,
                                  QString &fehler)
{
    // A negative result from `korrekturbuchspeichern` is a failure, with `fehler` holding its
    // text.
    return korrekturbuchspeichern(buch, false, ziel, &fehler, &pruefung) >= 0;
}

QString Korrekturbuch::buchart() const { return QStringLiteral("Korrekturbuch"); }

// For example "Bezeichnung (Fach)": the book's name followed by its subject in brackets.
QString Korrekturbuch::buchbeschriftung() const { return buch.bezeichnung + QStringLiteral(" (") + buch.fach + u')'; }

void Korrekturbuch::Korrekturbuch_autosp_Timer() { autospeichertakt(); }

void Korrekturbuch::Korrekturbuch_KB_datei_schl_Click() { rahmen()->close(); }

// The save question has three lines: the book type, the caption, and the question.
QString Korrekturbuch::speicherfrage(const QString &beschriftung) const
{
    return QStringLiteral("Korrekturbuch\r\n") + beschriftung + QStringLiteral("\r\njetzt speichern ?");
}

bool Korrekturbuch::Korrekturbuch_Form_QueryUnload() { return schliessenabfragen(); }
