/*
 * Runs one grade-book window: the constructor builds the grid, a ten-panel status bar, the edit
 * panel, the menu bar and six hidden buttons, and connects the grid's events. Notenbuch_Form_Load
 * then reads the book into buch and s_ins_gitter draws it. Keys go through m_eingabe, which
 * decides what a key does; the result is shown in the grid, written into buch by notespeichern,
 * and NBR recomputes that row's averages. Other windows work through the hidden buttons, whose Tag
 * and text carry the arguments. geaendert, beschaeftigt and eingabestelle are the state these
 * paths share.
 */
#include "gradebook/notenbuch.h"

#include "core/dateiname.h"
#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/notenbuchgitter.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "gradebook/bearbeitungsfeld.h"
#include "gradebook/durchschnitte.h"
#include "gradebook/notenbuchmenue.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/ulmexbindung.h"
#include "widgets/statusfeld.h"
#include "widgets/zellstile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// Gives "bezeichnung (fach)", e.g. bezeichnung "5a" with fach "Mathe" gives "5a (Mathe)"; it is
// used for the caption and for buchbeschriftung.
QString beschriftung(const Notenbuchdaten &nb) { return nb.bezeichnung + QStringLiteral(" (") + nb.fach + u')'; }

// A display style of the settings by its number 0 to 13.
const Zellstil &anzeigestil(int nummer) { return einstellungen.farben[size_t(nummer)]; }

} // namespace

// Only builds and connects the controls; nothing is read until Notenbuch_Form_Load.
Notenbuch::Notenbuch(QMdiArea *bereich) : Buchfensterfuer(QStringLiteral("Notenbuch"))
{
    nf = new FlexGrid(this);
    nf->setObjectName(QStringLiteral("nf"));
    nf->setProperty("HelpContextID", 2000);

    statusleisteaufbauen();
    Frame1 = new Bearbeitungsfeld(this);
    Menueleiste = new Notenbuchmenue;
    befehlverbinden(Menueleiste->NB_Speichern, [this] { Notenbuch_NB_Speichern_Click(); });
    // Closes the whole MDI frame, not just this widget.
    befehlverbinden(Menueleiste->NB_Schliessen, [this] { rahmen()->close(); });

    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->hide();
    // "false" is the resting value: noteuebertragen sets the portal flag here just before clicking
    // Command2 and puts "false" back afterwards.
    infopicture->setProperty("Tag", QStringLiteral("false"));
    protokollaufbauen();

    connect(nf, &FlexGrid::KeyPress, this, &Notenbuch::Notenbuch_nf_KeyPress);
    connect(nf, &FlexGrid::LeaveCell, this, &Notenbuch::Notenbuch_nf_LeaveCell);
    connect(nf, &FlexGrid::RowColChange, this, &Notenbuch::Notenbuch_nf_RowColChange);
    connect(nf, &FlexGrid::Click, this, &Notenbuch::Notenbuch_nf_Click);
    connect(nf, &FlexGrid::GotFocus, this, &Notenbuch::Notenbuch_nf_GotFocus);
    connect(nf, &FlexGrid::LostFocus, this, &Notenbuch::Notenbuch_nf_LostFocus);
    connect(nf, &FlexGrid::SelChange, this, &Notenbuch::Notenbuch_nf_SelChange);

    // Runs last, once every control it places exists.
    einrahmen(bereich, Menueleiste, nf);
}

// ---- controls -------------------------------------------------------------

void Notenbuch::statusleisteaufbauen()
{
    // Creates StatusBar1, which the loop below fills.
    statusleisteanlegen();
    struct Feld {
        int breite;
        const char *tipp;
    };
    // Widths are in twips and are converted to pixels below. Panel(n) counts from 1, so entry 7
    // "Zeit" is Panel(8), and entry 9 "Wertung der Spalte" is Panel(10).
    static constexpr Feld felder[10] = {
        {1700, "Art des Notenbuches"}, {2000, "Klassenleiter"}, {800, "Aktueller Schüler"},
        {400, "Aktuelle Spalte"},      {400, "Kommentarinfo"},  {1440, "Eingaberichtung"},
        {650, "Wertung schr/münd"},    {951, "Zeit"},           {1440, "Datum"},
        {1440, "Wertung der Spalte"},
    };
    QList<Statusfeld *> statusfelder;
    for (int i = 0; i < 10; ++i) {
        auto *feld = new Statusfeld(StatusBar1);
        panelanmelden(feld, felder[i].tipp);
        feld->setGrundbreite(twipsZuPixel(felder[i].breite));
        // The picture panels keep their room; texts give way and are cut.
        if (i == 4 || i == 5)
            feld->setMinimumWidth(twipsZuPixel(felder[i].breite));
        // Only the last panel stretches, taking up the spare width.
        StatusBar1->addWidget(feld, i == 9 ? 1 : 0);
        statusfelder << feld;
    }
    statusfelderverteilen(StatusBar1, statusfelder, 9);
    // Time and date panels keep themselves current.
    m_uhr = new QTimer(this);
    const auto uhrzeigen = [this] {
        const QDateTime zeit = jetzt();
        Panel(8)->setText(zeit.toString(QStringLiteral("hh:mm")));
        Panel(9)->setText(zeit.toString(QStringLiteral("dd.MM.yyyy")));
    };
    connect(m_uhr, &QTimer::timeout, this, uhrzeigen);
    // Filled once at once, so the panels are not blank until the first tick.
    uhrzeigen();
    // Ticks every second, so the minute shown never lags by more than a second.
    m_uhr->start(1000);
}

// The handlers are stored as pointers to members, and *k.ziel fills the matching member, so each
// button is both reachable by object name and held in a field.
void Notenbuch::protokollaufbauen()
{
    struct Knopf {
        QPushButton **ziel;
        const char *name;
        const char *text;
        void (Notenbuch::*handler)();
    };
    const Knopf knoepfe[] = {
        {&Command1, "Command1", "", &Notenbuch::Notenbuch_Command1_Click},
        {&Command2, "Command2", "belegen", &Notenbuch::Notenbuch_Command2_Click},
        {&b0_1, "b0_1", "belegen aus und einschalten", &Notenbuch::Notenbuch_b0_1_Click},
        {&spa, "spa", "spaltenart liefern", &Notenbuch::Notenbuch_spa_Click},
        {&akb, "akb", "", &Notenbuch::Notenbuch_akb_Click},
        {&nkb, "nkb", "", &Notenbuch::Notenbuch_nkb_Click},
    };
    for (const Knopf &k : knoepfe) {
        auto *b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QString::fromUtf8(k.name));
        b->setProperty("Tag", QString());
        // Clicking the buttons from code needs no focus, and with NoFocus they never take the
        // keyboard from the grid.
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &QPushButton::clicked, this, k.handler);
        *k.ziel = b;
    }
}

// ---- loading ----------------------------------------------------------------

void Notenbuch::Notenbuch_Form_Load()
{
    Rahmen *haupt = ::rahmen();
    // Starts unchanged before loading, so nothing done while loading counts as an edit.
    geaendert = false;
    autospeicherschalten();
    if (haupt) {
        haupt->werbungschliessen();
        // Takes over the path from the main window's Tag, then clears it there, so the Tag no
        // longer names this book.
        dateihalten(haupt->tag());
        haupt->tag().clear();
    }
    QString fehler;
    Dateiort gelesen, portalmarken;
    bool markenteilweise = false;
    // A false return means the book is damaged. fehler can hold a warning even when the load
    // succeeds.
    m_beschaedigt =
        !notenbuchladen(buch, Tag, einstellungen.Daten, &fehler, &portalmarken, &gelesen, &markenteilweise);
    dateigelesen(gelesen);
    beidateimerken(portalmarken, markenteilweise);
    setWindowTitle(QStringLiteral("Notenbuch: ") + beschriftung(buch));
    fensterplatzieren();
    schriftsetzen(nf, einstellungen.NBuchSchriftgr);

    // The grid is built before the icons and the Picture2 size are set, and before the window is
    // shown.
    s_ins_gitter();

    if (haupt) {
        Frame1->Ok->setIcon(haupt->IL(knopfbild::Ok));
        Frame1->Abbruch->setIcon(haupt->IL(knopfbild::Abbruch));
        Frame1->Uhr->setIcon(haupt->IL(knopfbild::Uhr));
        Frame1->Datum->setIcon(haupt->IL(knopfbild::Kalender));
    }
    // Picture2 takes the size of panel 6, the direction-arrow panel, so richtungspfeil draws at
    // that size.
    Picture2->resize(Panel(6)->minimumWidth(), StatusBar1->sizeHint().height());
    anzeigen();

    if (m_beschaedigt)
        beschaedigtmelden(QStringLiteral("Notenbuch"), fehler);
    else if (!fehler.isEmpty()) {
        // Said here only: the autosave then leaves the book without a word.
        if (markenteilweise)
            fehler += QStringLiteral("\r\nDas Notenbuch wird deshalb nicht automatisch gespeichert.");
        u_msgbox(fehler, meldung::Achtung, QStringLiteral("Warnung"), rahmenfenster());
    }
}

// ---- the grid -----------------------------------------------------------------

void Notenbuch::s_ins_gitter()
{
    const Eigenbewegung bewegung(*this);
    // The caller's redraw state is saved and put back at the end. Redrawing is off while the grid
    // is filled, so it does not repaint after every cell.
    const bool zeichnen = nf->Redraw();
    nf->setRedraw(false);
    nf->Clear();
    // Clamping keeps a bad count in the file from indexing past the record's arrays; a negative
    // count becomes 0.
    const int schueler = std::clamp<int>(buch.schuelerzahl, 0, hoechstSchueler);
    const int spalten = std::clamp<int>(buch.aufbau.spaltenzahl, 0, hoechstNotenspalten);
    nf->setRows(schueler + 1);
    nf->setCols(spalten + nfspalte::ErsteNote);
    nf->setFixedRows(1);
    nf->setFixedCols(nfspalte::ErsteNote);

    // The default name width is 2200 twips. With NBuchSpaltenbreite set it is the widest name plus
    // the width of one "M".
    int namensbreite = 2200;
    if (einstellungen.NBuchSpaltenbreite) {
        int breiteste = 0;
        for (int r = 0; r < schueler; ++r)
            breiteste = std::max(breiteste, textbreite(buch.schueler[size_t(r)].name));
        namensbreite = breiteste + textbreite(QStringLiteral("M"));
    }
    const QString koepfe[6] = {QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Schr"),
                               QStringLiteral("Münd"), QStringLiteral("Ges"), QStringLiteral("No")};
    const int breiten[6] = {textbreite(QStringLiteral("Nr.m")), namensbreite, textbreite(QStringLiteral("1Schr1")),
                            textbreite(QStringLiteral("1Münd1")), textbreite(QStringLiteral("1Ges1")),
                            buch.kurs ? 0 : 500};
    for (int c = 0; c < spalten + nfspalte::ErsteNote; ++c) {
        const int ausrichtung = c == 1 ? FlexGrid::LinksMitte : FlexGrid::Mitte;
        nf->setColAlignment(c, ausrichtung);
        nf->setColAlignmentFixed(c, ausrichtung);
        // The fixed columns take their heading and width from koepfe and breiten by index; grade
        // columns start at ErsteNote.
        if (c < nfspalte::ErsteNote) {
            nf->setTextMatrix(0, c, koepfe[c]);
            nf->setColWidth(c, breiten[c]);
            continue;
        }
        const Notenspalte &spalte = buch.aufbau.spalten[size_t(c - nfspalte::ErsteNote)];
        nf->setTextMatrix(0, c, spalte.ueberschrift);
        // Automatic width pads the heading with a "1" on each side and is at least 350 twips;
        // otherwise each column is 400 twips.
        nf->setColWidth(c, einstellungen.NBuchSpaltenbreite
                               ? std::max(350, textbreite(u'1' + spalte.ueberschrift + u'1'))
                               : 400);
        zellefaerben(*nf, 0, c, spalte.gewicht, QStringLiteral("f"));
    }

    for (int r = 0; r < schueler; ++r) {
        const Schuelerzeile &zeile = buch.schueler[size_t(r)];
        nf->setTextMatrix(r + 1, 0, QString::number(r + 1));
        nf->setTextMatrix(r + 1, 1, zeile.name);
        // The row data keeps the pupil's key, so a row can be matched to its pupil without relying
        // on its name.
        nf->setRowData(r + 1, zeile.schluessel);
        for (int k = 0; k < spalten; ++k) {
            notenzellegestalten(k, r);
            nf->setTextMatrix(r + 1, k + nfspalte::ErsteNote, zeile.zellen[size_t(k)].note);
        }
        // Averages are computed only after all of the row's grade cells are filled.
        NBR(r + 1);
    }

    Panel(1)->setText(buch.kursart);
    Panel(2)->setText(buch.kurs ? QStringLiteral("Kursl: ") + einstellungen.Name
                                : QStringLiteral("Klassl: ") + buch.klassleiter);
    static const QString wertungen[3] = {QStringLiteral("nur mündlich"), QStringLiteral("schr/münd 1 : 1"),
                                         QStringLiteral("schr/münd 2 : 1")};
    // Values of berechnung above 2 have no text, so the panel is cleared.
    if (buch.kurs)
        Panel(7)->setText(QStringLiteral("Kurs-Berechnung"));
    else if (buch.aufbau.berechnung <= 2)
        Panel(7)->setText(wertungen[buch.aufbau.berechnung]);
    else
        Panel(7)->clear();

    Menueleiste->eingaberichtungsetzen(einstellungen.NBuchEingaberichtung);
    menuezustandsetzen();

    // The build ends on the last pupil's row in the last column.
    nf->setRowCol(schueler, nf->Cols() - 1);
    nf->setRedraw(zeichnen);
}

void Notenbuch::notenzellegestalten(int spalte, int zeile)
{
    // The check is against the table limits, not the book's actual counts.
    if (spalte < 0 || spalte >= hoechstNotenspalten || zeile < 0 || zeile >= hoechstSchueler)
        return;
    const int r = zeile + 1;
    const int c = spalte + nfspalte::ErsteNote;
    const quint8 art = buch.aufbau.spalten[size_t(spalte)].art;
    const Notenzelle &zelle = buch.schueler[size_t(zeile)].zellen[size_t(spalte)];
    // The base style follows the column kind: 0 for written, 1 for oral. Cells of any other kind
    // keep whatever style they had.
    if (art == spaltenart::Schriftlich)
        zellstilsetzen(*nf, r, c, anzeigestil(0));
    else if (art == spaltenart::Muendlich)
        zellstilsetzen(*nf, r, c, anzeigestil(1));
    nf->setCellPicture(r, c, zelle.portalmarke ? infopicture->pixmap() : QPixmap());

    // Two spaces mean an empty cell, and that gets no bad-grade style.
    if (zelle.note == u"  ")
        return;
    const QString ziffern = ziffernfiltern(zelle.note);
    if (ziffern.isEmpty())
        return;
    const int wert = ziffern.toInt();
    // In a course book 3 or less counts as bad, and in a class book 5 or 6 does. For example, "5"
    // in an oral column of a class book gets style 5, while "4" keeps the base style.
    const bool schlecht = buch.kurs ? wert <= 3 : (wert == 5 || wert == 6);
    if (!schlecht)
        return;
    if (art == spaltenart::Schriftlich)
        zellstilsetzen(*nf, r, c, anzeigestil(2));
    else if (art == spaltenart::Muendlich)
        zellstilsetzen(*nf, r, c, anzeigestil(5));
}

void Notenbuch::NBR(int zeile)
{
    // The averages are computed from the record, not the grid, so a grade that is still only typed
    // into the grid does not count yet.
    const Zeilenschnitt schnitt = ::NBR(buch, zeile, einstellungen.NBNachkommastellen, einstellungen.NBRunden);
    nf->setTextMatrix(zeile, 2, schnitt.schr);
    nf->setTextMatrix(zeile, 3, schnitt.muend);
    nf->setTextMatrix(zeile, 4, schnitt.ges);
    nf->setTextMatrix(zeile, 5, schnitt.no);
    const int c = schnitt.ergebnisspalte;
    if (schnitt.ergebnisstil >= 0) {
        zellstilsetzen(*nf, zeile, c, anzeigestil(schnitt.ergebnisstil));
        return;
    }
    // With no result style, the result cell is reset to the look of the fixed cells, so an earlier
    // highlight does not linger.
    nf->setCellBackColor(zeile, c, nf->BackColorFixed());
    nf->setCellForeColor(zeile, c, nf->ForeColorFixed());
    nf->setCellFontBold(zeile, c, false);
    nf->setCellFontItalic(zeile, c, false);
    nf->setCellFontUnderline(zeile, c, false);
}

// ---- grade entry -----------------------------------------------------------------

// The menu item with the check mark.
Eingaberichtung Notenbuch::eingaberichtung() const
{
    return Menueleiste->NB_rechts->isChecked() ? Eingaberichtung::Rechts : Eingaberichtung::Unten;
}

Eingabelage Notenbuch::lage(int zeile, int spalte) const
{
    // Combines the cell, the overwrite setting and the checked input direction.
    return eingabelage(buch, zeile, spalte, einstellungen.Ueberschreiben, eingaberichtung());
}

// The caller has made sure (zeile, spalte) is a grade cell of the book.
void Notenbuch::notespeichern(int zeile, int spalte, const QString &note)
{
    // Turns a grid position into record indices: row 1 is pupil 0 and column ErsteNote is grade
    // column 0.
    buch.schueler[size_t(zeile - 1)].zellen[size_t(spalte - nfspalte::ErsteNote)].note = note;
}

void Notenbuch::Notenbuch_nf_KeyPress(int KeyAscii)
{
    const int r = nf->Row();
    const int c = nf->Col();
    const Eingabelage l = lage(r, c);
    // Keys outside grade cells are ignored.
    if (!l.notenzelle())
        return;
    Eingabeergebnis e = m_eingabe.taste(KeyAscii, nf->TextMatrix(r, c), l);
    if (e.aktion == Eingabeaktion::Rueckfrage) {
        // Cancelling leaves both the grid and the record unchanged. Otherwise the same key is run
        // again, this time with the overwrite confirmed.
        if (u_msgbox(ueberschreibenFrage(), ueberschreibenStil, ueberschreibenTitel(), rahmenfenster()) == antwort::Abbrechen)
            return;
        e = m_eingabe.taste(KeyAscii, nf->TextMatrix(r, c), l, true);
    }
    // Copied out so other windows can see how far the current grade has been typed.
    eingabestelle = m_eingabe.eingabestelle();
    for (int i = 0; i < e.piepen; ++i)
        piepen();
    if (e.aktion != Eingabeaktion::Verarbeitet)
        return;

    if (e.aenderung)
        geaendert = true;
    // The grid shows the text first. The record gets it only when e.speichern is set, so a
    // half-typed grade stays in the grid until zelleabschliessen commits it.
    nf->setTextMatrix(r, c, e.text);
    if (e.stil)
        zellstilsetzen(*nf, r, c, anzeigestil(*e.stil));
    {
        // Only the repaint: no key, click or close gets in before the key is done.
        const Beschaeftigt warten(wartet);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (e.speichern)
        notespeichern(r, c, e.text);
    if (!e.neuberechnen)
        return;
    // The row is recomputed before the cursor moves on to the next cell that m_eingabe picked for
    // the input direction.
    NBR(r);
    if (e.zeile != r || e.spalte != c)
        nf->setRowCol(e.zeile, e.spalte);
    if (einstellungen.NBZeilemarkieren == 1)
        markieren(1);
    statusaktualisieren();
    // Scrolls so the new current cell is visible.
    if (!nf->ColIsVisible(nf->Col()))
        nf->setLeftCol(nf->Col());
    if (!nf->RowIsVisible(nf->Row()))
        nf->setTopRow(nf->Row());
}

void Notenbuch::zelleabschliessen()
{
    // While another window has switched beschaeftigt on, cells are not committed.
    if (beschaeftigt)
        return;
    const int r = nf->Row();
    const int c = nf->Col();
    const Eingabelage l = lage(r, c);
    const QString text = nf->TextMatrix(r, c);
    // Gives no value when the cell holds nothing to commit. Otherwise it gives the finished grade,
    // which may differ from the text in the grid.
    const std::optional<QString> note = m_eingabe.zelleVerlassen(text, l);
    eingabestelle = m_eingabe.eingabestelle();
    if (!note)
        return;
    // A grade that an autosave left half typed is a change only now.
    if (buch.schueler[size_t(r - 1)].zellen[size_t(c - nfspalte::ErsteNote)].note != *note)
        geaendert = true;
    notespeichern(r, c, *note);
    // The grid shows what the record holds, also to the windows that read it.
    if (text != *note) {
        nf->setTextMatrix(r, c, *note);
        if (const std::optional<int> stil = notenzellstil(l.kurs, l.art, *note))
            zellstilsetzen(*nf, r, c, anzeigestil(*stil));
    }
    NBR(r);
}

void Notenbuch::Notenbuch_nf_LeaveCell()
{
    // The window's own moves come after the commit of the step that makes them.
    if (beschaeftigt)
        eingabeneubeginnen();
    else
        zelleabschliessen();
}

void Notenbuch::eingabeneubeginnen()
{
    // Drops any grade begun; the next key starts a fresh entry.
    m_eingabe.neubeginnen();
    eingabestelle = 0;
}

void Notenbuch::Notenbuch_nf_RowColChange()
{
    // While another window moves the cursor, the status panels are left alone.
    if (!beschaeftigt)
        statusaktualisieren();
}

void Notenbuch::Notenbuch_nf_Click() { statusaktualisieren(); }

void Notenbuch::Notenbuch_nf_GotFocus()
{
    statusaktualisieren();
    markierungnachfokus(true);
}

void Notenbuch::Notenbuch_nf_LostFocus() { markierungnachfokus(false); }

void Notenbuch::Notenbuch_nf_SelChange() { markierungnachauswahl(); }

// ---- status bar and name highlight ---------------------------------------------------

QPixmap Notenbuch::kommentarsymbol(int nummer)
{
    if (nummer < 3 || nummer > 6)
        return QPixmap();
    QPixmap &bild = m_kommentarsymbole[size_t(nummer - 3)];
    if (!bild.isNull())
        return bild;
    // A sheet; its upper half coloured for a column comment, its lower half
    // for a grade comment.
    bild = QPixmap(14, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(1, 0, 11, 15);
    if (nummer == 4 || nummer == 5)
        p.fillRect(3, 2, 8, 5, QColor(60, 110, 220));
    if (nummer == 3 || nummer == 5)
        p.fillRect(3, 9, 8, 5, QColor(240, 200, 40));
    return bild;
}

QPixmap Notenbuch::richtungspfeil()
{
    return m_pfeil.bild(eingaberichtung() == Eingaberichtung::Rechts, Picture2->size());
}

void Notenbuch::statusaktualisieren()
{
    const int r = nf->Row();
    const int c = nf->Col();
    // Off a grade cell the panels keep what they last showed.
    if (!lage(r, c).notenzelle())
        return;
    const Notenspalte &spalte = buch.aufbau.spalten[size_t(c - nfspalte::ErsteNote)];
    const Notenzelle &zelle = buch.schueler[size_t(r - 1)].zellen[size_t(c - nfspalte::ErsteNote)];
    Panel(3)->setText(buch.schueler[size_t(r - 1)].name);
    Panel(4)->setText(spalte.ueberschrift);
    const bool notenkommentar = !zelle.kommentar.isEmpty();
    const bool spaltenkommentar = !spalte.kommentar.isEmpty();
    Panel(5)->setToolTip(notenkommentar ? zelle.kommentar : QStringLiteral("Kommentarinfo"));
    // A grade comment with a column comment gives 5, a grade comment alone gives 3, a column
    // comment alone gives 4, and none gives 6.
    Panel(5)->setPixmap(kommentarsymbol(notenkommentar ? (spaltenkommentar ? 5 : 3) : (spaltenkommentar ? 4 : 6)));
    const QPixmap pfeil = richtungspfeil();
    Picture2->setPixmap(pfeil);
    Panel(6)->setPixmap(pfeil);
    // A column weight of 2 shows "zählt 2x".
    Panel(10)->setText(QStringLiteral("zählt %1x").arg(spalte.gewicht));
}

// Column 1 holds the names.
void Notenbuch::markieren(int modus) { namemarkieren(*nf, 1, modus == 1); }

// ---- the hidden buttons --------------------------------------------------------------

void Notenbuch::Notenbuch_Command1_Click() { geaendert = true; }

void Notenbuch::Notenbuch_Command2_Click()
{
    // The row comes from the Tag and the grade column from the text, both read as 16-bit numbers;
    // text that cannot be read leaves the Gewandelt false.
    const Gewandelt<qint16> zeile = integerLesen(Command2->property("Tag").toString());
    const Gewandelt<qint16> spalte = integerLesen(Command2->text());
    // A row or column outside the book would write beyond the record.
    if (!zeile || !spalte || !lage(zeile.wert, spalte.wert + nfspalte::ErsteNote).notenzelle())
        return;
    const int r = zeile.wert;
    const int k = spalte.wert;
    Notenzelle &zelle = buch.schueler[size_t(r - 1)].zellen[size_t(k)];
    // The grade is taken from the grid, where noteuebertragen wrote it before the click.
    zelle.note = nf->TextMatrix(r, k + nfspalte::ErsteNote);
    const Gewandelt<bool> marke = wahrheitLesen(infopicture->property("Tag").toString());
    // A flag that cannot be read counts as no portal mark.
    zelle.portalmarke = marke && marke.wert;
    // Takes record indices: the grade column, and the pupil, which is the grid row minus 1.
    notenzellegestalten(k, r - 1);
    {
        // Only the repaint during a long transfer: no click or close gets in
        // while the caller writes its column.
        const Beschaeftigt warten(wartet);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    NBR(r);
    // Every accepted transfer marks the book changed, even when the grade is the same as before.
    geaendert = true;
}

void Notenbuch::Notenbuch_b0_1_Click()
{
    // Another window is about to move the cursor: a grade begun counts first.
    if (!beschaeftigt)
        zelleabschliessen();
    // The commit above runs only when switching on, so a grade begun counts before another window
    // moves the cursor.
    beschaeftigt = !beschaeftigt;
}

void Notenbuch::Notenbuch_spa_Click()
{
    const int k = nf->Col() - nfspalte::ErsteNote;
    if (k < 0 || k >= std::clamp<int>(buch.aufbau.spaltenzahl, 0, hoechstNotenspalten))
        return;
    const quint8 art = buch.aufbau.spalten[size_t(k)].art;
    if (art == spaltenart::Schriftlich)
        spa->setProperty("Tag", QStringLiteral("0"));
    else if (art == spaltenart::Muendlich)
        spa->setProperty("Tag", QStringLiteral("1"));
}

// A command whose dialog this program lacks stays disabled, and so does nothing
// here. The states first follow the files: a correction book may have been
// created since the menu was last shown.
void Notenbuch::Notenbuch_akb_Click()
{
    menuezustandsetzen();
    Menueleiste->NB_AltesKB->trigger();
}

void Notenbuch::Notenbuch_nkb_Click()
{
    menuezustandsetzen();
    Menueleiste->NB_NeuesKB->trigger();
}

// The click runs Notenbuch_Command1_Click, which sets geaendert.
void Notenbuch::geaendertmelden() { Command1->click(); }

// Order matters: the arguments and the portal flag must be in place before the click, because the
// click runs Notenbuch_Command2_Click at once. Then the flag goes back to "false". Here spalte
// counts from 0, and zeile is the grid row.
void Notenbuch::noteuebertragen(int zeile, int spalte, const QString &note, bool portalmarke)
{
    Command2->setText(QString::number(spalte));
    Command2->setProperty("Tag", QString::number(zeile));
    nf->setTextMatrix(zeile, spalte + nfspalte::ErsteNote, note);
    infopicture->setProperty("Tag", wahrheitText(portalmarke));
    Command2->click();
    infopicture->setProperty("Tag", QStringLiteral("false"));
}

void Notenbuch::beschaeftigtumschalten() { b0_1->click(); }

// Moves the grid cursor to that column as a side effect. The answer is "0", "1" or the spa Tag
// left from before.
QString Notenbuch::spaltenart(int spalte)
{
    nf->setCol(spalte + nfspalte::ErsteNote);
    spa->click();
    return spa->property("Tag").toString();
}

void Notenbuch::altesKorrekturbuch() { akb->click(); }

void Notenbuch::neuesKorrekturbuch() { nkb->click(); }

// ---- activation and size --------------------------------------------------------

// The items that follow the book's kind and the printer. Commands whose
// windows are not connected here stay disabled.
void Notenbuch::menuezustandsetzen()
{
    // With its commands connected, the commands know which windows exist.
    if (menuezustandsetzer) {
        menuezustandsetzer();
        return;
    }
    // Without connected commands, only the book's kind, the printer and the correction-book file
    // decide. An empty standarddrucker counts as no printer.
    Notenbuchmenuezustand zustand;
    zustand.kurs = buch.kurs;
    zustand.drucker = !standarddrucker.isEmpty();
    zustand.korrekturbuchvorhanden = Notenbuchmenue::korrekturbuchvorhanden(Tag);
    Menueleiste->zustandsetzen(zustand);
}

void Notenbuch::Notenbuch_Form_Activate()
{
    // The activation takes the cursor to the first grade; as a step of the
    // window it has settled the cell first.
    menueauffrischen(6);
    anfangsstellung();
}

// Holds Eigenbewegung during the move, as s_ins_gitter does.
void Notenbuch::anfangsstellung()
{
    const Eigenbewegung bewegung(*this);
    // A book without pupils or grade columns has no first grade to go to.
    if (nf->Rows() > 1 && nf->Cols() > nfspalte::ErsteNote)
        nf->setRowCol(1, nfspalte::ErsteNote);
    statusaktualisieren();
}

void Notenbuch::Notenbuch_Form_Resize()
{
    const int leiste = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - leiste, width(), leiste);
    // The grid fills the space above the status bar. If the window is not taller than the bar, the
    // grid takes the full height.
    nf->setGeometry(0, 0, width(), leiste < height() ? height() - leiste : height());
    Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2);
}

// ---- saving and closing ----------------------------------------------------------

bool Notenbuch::Notenbuch_NB_Speichern_Click(bool fragen) { return buchsichern(fragen); }

QString Notenbuch::speicherziel() const
{
    // The path comes from the data folder, the book's name and its subject, with ".dat".
    return buchdateipfad(einstellungen.Daten, buch.bezeichnung, buch.fach, QStringLiteral(".dat"));
}

Buchfenster::Beidatei Notenbuch::beidatei() const
{
    // The portal marks go in a side file next to the book, with ".ueb".
    return {buchdateipfad(einstellungen.Daten, buch.bezeichnung, buch.fach, QStringLiteral(".ueb")),
            QStringLiteral("Portalmarken")};
}

bool Notenbuch::buchschreiben(const QString &ziel, Ersetzpruefung &pruefung, Ersetzpruefung &beipruefung,
                              QString &fehler)
{
    const Speicherergebnis ergebnis =
        notenbuchspeichern(buch, true, einstellungen.Daten, &fehler, &pruefung, &beipruefung);
    // If the grades were saved but the portal marks were not, the message names the target file
    // and still returns false, because only Gespeichert counts as success.
    if (ergebnis == Speicherergebnis::OhnePortalmarken)
        fehler = QStringLiteral("Die Noten sind in\r\n%1\r\ngespeichert, die Portalmarken aber nicht:\r\n%2")
                     .arg(QDir::toNativeSeparators(ziel), fehler);
    return ergebnis == Speicherergebnis::Gespeichert;
}

void Notenbuch::dateigewechselt()
{
    setWindowTitle(QStringLiteral("Notenbuch: ") + beschriftung(buch));
    // The window list is rebuilt for the new path held in Tag.
    Menueleiste->fensterlisteaufbauen(Tag);
    menuezustandsetzen();
}

QString Notenbuch::buchart() const { return QStringLiteral("Notenbuch"); }

QString Notenbuch::buchbeschriftung() const { return beschriftung(buch); }

void Notenbuch::Notenbuch_autosp_Timer() { autospeichertakt(); }

void Notenbuch::autospeichern()
{
    // A timer never cuts a grade being typed: the book is saved without the
    // grade begun, which counts once it is complete or its cell is left.
    if (m_eingabe.eingabestelle() != 1)
        zelleabschliessen();
    // fragen is false here, so the save asks nothing.
    buchsichern(false);
}

QString Notenbuch::speicherfrage(const QString &beschriftung) const
{
    // For example, "Notenbuch", "5a (Mathe)" and "jetzt speichern?" on three lines.
    return QStringLiteral("Notenbuch\r\n") + beschriftung + QStringLiteral("\r\njetzt speichern?");
}

bool Notenbuch::Notenbuch_Form_QueryUnload() { return schliessenabfragen(); }
