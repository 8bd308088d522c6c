/*
 * Wires a grade-book window's menu actions, grid context menu, edit panel and status-bar clicks to
 * handlers that change the window's record in m_fenster->buch, rebuild the grid from it and
 * refresh the menu state. Menu commands go through the window's befehlverbinden or schritt gate
 * instead of running straight from the signal. Commands that create, load or import books hand
 * data to service callbacks from dienste() through shared globals such as nbuebergabe, kbuebergabe
 * and the main frame's tag, then bring the resulting window forward. The edit panel remembers the
 * cell it opened on, so Ok_Click writes back there, and Notenbuch::erzeugen makes each window
 * together with its command object before the form loads.
 */
#include "gradebook/notenbuchbefehle.h"

#include "core/dateiname.h"
#include "core/dienste.h"
#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/meldung.h"
#include "core/notenbuchdatei.h"
#include "core/notenbuchgitter.h"
#include "core/rahmen.h"
#include "core/tagcodes.h"
#include "core/uhr.h"
#include "core/waechter.h"
#include "core/werteformate.h"
#include "gradebook/abgabelistedruck.h"
#include "gradebook/bearbeitungsfeld.h"
#include "gradebook/kommentartext.h"
#include "gradebook/nb_popup.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchstatistik.h"
#include "gradebook/notenlistedruck.h"
#include "gradebook/notennormieren.h"
#include "gradebook/notenvorlesen.h"
#include "gradebook/schuelerliste.h"
#include "gradebook/schuelername.h"
#include "platform/flexgrid.h"
#include "platform/formliste.h"
#include "platform/hilfe.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterhilfen.h"
#include "widgets/fensterliste.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

// Registers itself with the window before verbinden runs: the befehle pointer and the
// menuezustandsetzer callback let the window call back into this object. menuezustandsetzen comes
// last, so the menu matches the current book from the start.
NotenbuchBefehle::NotenbuchBefehle(Notenbuch *fenster)
    : QObject(fenster), m_fenster(fenster), m_menue(fenster->Menueleiste)
{
    setObjectName(QStringLiteral("NotenbuchBefehle"));
    fenster->befehle = this;
    fenster->menuezustandsetzer = [this] { menuezustandsetzen(); };
    m_feld = fenster->Frame1;
    // Both text boxes of the edit panel are filtered, so eventFilter can turn Return or Enter in
    // either of them into a click on Def.
    for (QWidget *w : {static_cast<QWidget *>(m_feld->text1), static_cast<QWidget *>(m_feld->Text2)})
        w->installEventFilter(this);
    verbinden();
    menuezustandsetzen();
}

// ---- menu states --------------------------------------------------------------

void NotenbuchBefehle::menuezustandsetzen()
{
    // Most flags mirror whether the matching service callback is set;
    // Notenbuchmenue::zustandsetzen then enables items from combinations of them, for example
    // NB_NeuDisk only when both vondisk and selbstanlegen hold.
    const Dienste &d = dienste();
    zustand.kurs = m_fenster->buch.kurs;
    // The printing commands depend on a default printer name being present.
    zustand.drucker = !standarddrucker.isEmpty();
    // Looks on disk for a correction-book file next to the book path held in the window's Tag, so
    // this flag can change between calls.
    zustand.korrekturbuchvorhanden = Notenbuchmenue::korrekturbuchvorhanden(m_fenster->Tag);
    zustand.selbstanlegen = bool(d.NB_Selbstanlegen);
    zustand.vondisk = d.NB_VonDisk_Info && d.NB_Vondisk;
    zustand.laden = bool(d.NB_Laden);
    zustand.notenimport = bool(d.NB_Import);
    // Importing from other applications and the three list flags are set true here, so only the
    // printer flag limits the print items.
    zustand.fremdanwendung = true;
    zustand.portalexport = bool(d.NB_Export);
    zustand.korrekturbuchanlegen = bool(d.KB_Anlegen);
    zustand.korrekturbuchwahl = bool(d.KB_Laden);
    zustand.leerliste = bool(d.LeLiDruck);
    zustand.notenlisten = zustand.abgabeliste = zustand.statistik = true;
    m_menue->zustandsetzen(zustand);
}

// ---- connections ----------------------------------------------------------------

void NotenbuchBefehle::verbinden()
{
    Notenbuchmenue *m = m_menue;
    // Every command runs through the window's gate.
    const auto an = [this](QAction *a, void (NotenbuchBefehle::*f)()) {
        // The member-function pointer is captured by value and called on this only when the gate
        // runs the command.
        m_fenster->befehlverbinden(a, [this, f] { (this->*f)(); });
    };
    an(m->NB_Neuselbst, &NotenbuchBefehle::NB_Neuselbst_Click);
    an(m->NB_NeuDisk, &NotenbuchBefehle::NB_NeuDisk_Click);
    an(m->NB_NeuNBAFach, &NotenbuchBefehle::NB_NeuNBAFach_Click);
    an(m->NB_Datei_NBAAA, &NotenbuchBefehle::NB_Datei_NBAAA_Click);
    an(m->NB_NBoeffnen, &NotenbuchBefehle::NB_NBoeffnen_Click);
    an(m->NB_imp_eigene, &NotenbuchBefehle::NB_imp_eigene_Click);
    an(m->NB_imp_fremde, &NotenbuchBefehle::NB_imp_fremde_Click);
    an(m->NB_mix_anders_m, &NotenbuchBefehle::NB_mix_anders_m_Click);
    an(m->NB_Infoportalexport, &NotenbuchBefehle::NB_Infoportalexport_Click);
    an(m->stichtag_m, &NotenbuchBefehle::stichtag_m_Click);
    // Window-list entries report an index rather than being single actions, so this signal is
    // wrapped in schritt by hand instead of going through an.
    connect(m, &Notenbuchmenue::NB_Datei_NB_Click, this,
            [this](int index) { m_fenster->schritt([this, index] { NB_Datei_NB_Click(index); }); });

    // Arranging the windows is left to the window itself.
    m_fenster->fenstermenueverbinden(m->NB_Fueberlappend, m->NB_Funter, m->NB_Fneben, m->NB_Fsanordnen);

    an(m->NB_SHinzu, &NotenbuchBefehle::NB_SHinzu_Click);
    an(m->NB_SLoeschen, &NotenbuchBefehle::NB_SLoeschen_Click);
    an(m->NB_Namenaendern, &NotenbuchBefehle::NB_Namenaendern_Click);
    an(m->NB_rechts, &NotenbuchBefehle::NB_rechts_Click);
    an(m->NB_unten, &NotenbuchBefehle::NB_unten_Click);
    an(m->NB_Klassendaten, &NotenbuchBefehle::NB_Klassendaten_Click);

    // The last argument picks the list with (1) or without (0) computed results, matching the
    // texts of NB_NmBDruck and NB_NoBDruck.
    m_fenster->befehlverbinden(m->NB_NmBDruck,
                               [this] { notenlistedrucken(m_fenster, m_fenster->buch, *m_fenster->nf, 1); });
    m_fenster->befehlverbinden(m->NB_NoBDruck,
                               [this] { notenlistedrucken(m_fenster, m_fenster->buch, *m_fenster->nf, 0); });
    m_fenster->befehlverbinden(m->NB_ABLDruck,
                               [this] { abgabelistedrucken(m_fenster, m_fenster->buch, *m_fenster->nf); });
    an(m->NB_LLDruck, &NotenbuchBefehle::NB_LLDruck_Click);
    an(m->NB_Statistik, &NotenbuchBefehle::NB_Statistik_Click);

    // The two lists are parallel: action i reads in mode arten[i], and the loop bound of 4 matches
    // both.
    const QList<QAction *> lesebefehle{m->NB_ZEVLesen, m->NB_SPVLesen, m->NB_ZWVorlesen, m->NB_SWVorlesen};
    const Vorleseart arten[] = {Vorleseart::Zeile, Vorleseart::Spalte, Vorleseart::Zeilenweise,
                                Vorleseart::Spaltenweise};
    for (int i = 0; i < 4; ++i)
        m_fenster->befehlverbinden(lesebefehle[i], [this, lesebefehle, art = arten[i]] {
            FlexGrid *nf = m_fenster->nf;
            // Grid row 1 and column ErsteNote hold the first pupil and the first grade, so the
            // cursor becomes a zero-based pupil and grade index; for example row 3 and column
            // ErsteNote+2 give pupil 2 and grade column 2.
            notenvorlesen(nf, lesebefehle, m_fenster->buch, art, nf->Row() - 1, nf->Col() - nfspalte::ErsteNote,
                          einstellungen.NBuchLeser);
        });
    an(m->NB_SNAMexport_m, &NotenbuchBefehle::NB_SNAMexport_m_Click);

    // Recomputed each time the Korrekturen menu opens, because the check reads the disk and a
    // correction-book file may have appeared since the last state update.
    connect(m->NB_Korrekturen, &QMenu::aboutToShow, this, &NotenbuchBefehle::NB_Korrekturen_Click);
    an(m->NB_NeuesKB, &NotenbuchBefehle::NB_NeuesKB_Click);
    an(m->NB_AltesKB, &NotenbuchBefehle::NB_AltesKB_Click);

    m_fenster->befehlverbinden(
        m->NB_Inhalt, [] { hilfethemazeigen(hilfedatei() + QStringLiteral("::/main/willkommenseite.htm")); });
    m_fenster->befehlverbinden(m->NB_Index, [] { hilfeindexzeigen(); });
    m_fenster->befehlverbinden(m->NB_suchen, [] { hilfesuchezeigen(QString()); });
    m_fenster->befehlverbinden(m->NB_Info, [] { show_infoform(rahmenfenster()); });
    m_fenster->befehlverbinden(m->NB_Hilfe_Hersteller, [] {
        if (!herstellerseiteoeffnen())
            u_msgbox(keinbrowsermeldung(), meldung::Achtung, QStringLiteral("Hinweis"), rahmenfenster());
    });

    // The context menu's items are commands of their own.
    for (int i = 0; i < int(m->NB_popup->popeintrag.size()); ++i)
        if (!m->NB_popup->popeintrag[size_t(i)]->isSeparator())
            m_fenster->befehlverbinden(m->NB_popup->popeintrag[size_t(i)], [this, i] { popeintrag_Click(i); });
    // Only a right click on an enabled grid opens the context menu; its default action is entry 8,
    // which popeintrag_Click maps to saving.
    connect(m_fenster->nf, &FlexGrid::MouseDown, this,
            [this](Qt::MouseButton knopf, Qt::KeyboardModifiers, const QPoint &pos) {
                if (knopf != Qt::RightButton || !m_fenster->nf->isEnabled())
                    return;
                m_menue->NB_popup->setDefaultAction(m_menue->NB_popup->popeintrag[8]);
                m_menue->NB_popup->popup(m_fenster->nf->mapToGlobal(pos));
            });

    // Closing the edit panel gives the grid the keyboard back: a step, which
    // leaves the panel to the button that closes it.
    const auto imschritt = [this](void (NotenbuchBefehle::*f)()) {
        return [this, f] { m_fenster->schritt([this, f] { (this->*f)(); }, Buchfenster::Bearbeitung::Offenlassen); };
    };
    // Def, the panel's default button, accepts like Ok; Uhr, Datum and the calendar only insert
    // text into the panel and stay outside the step.
    connect(m_feld->Ok, &QPushButton::clicked, this, imschritt(&NotenbuchBefehle::Ok_Click));
    connect(m_feld->Abbruch, &QPushButton::clicked, this, imschritt(&NotenbuchBefehle::Abbruch_Click));
    connect(m_feld->Uhr, &QPushButton::clicked, this, &NotenbuchBefehle::Uhr_Click);
    connect(m_feld->Datum, &QPushButton::clicked, this, &NotenbuchBefehle::Datum_Click);
    connect(m_feld->Def, &QPushButton::clicked, this, imschritt(&NotenbuchBefehle::Ok_Click));
    connect(m_feld, &Bearbeitungsfeld::Kalender_DateClick, this, &NotenbuchBefehle::Kalender_DateClick);

    // Presses on status panels 2 and 6, and on Picture2, which acts like panel 6, are caught in
    // eventFilter.
    for (int n : {2, 6})
        m_fenster->Panel(n)->installEventFilter(this);
    m_fenster->Picture2->installEventFilter(this);
    // A reading of this window ends before the window goes.
    m_fenster->installEventFilter(this);
}

// Returns false except for an accepted Enter key, so the filtered widgets still get their own
// events.
bool NotenbuchBefehle::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == m_fenster) {
        // Reading aloud is stopped when this window gets Close; the close itself still goes ahead
        // because the event is not consumed.
        if (event->type() == QEvent::Close && vorleselaeuft())
            vorlesenbeenden();
        return false;
    }
    // A press is mapped to StatusBar1_PanelClick and then still passed on to the label.
    if (event->type() == QEvent::MouseButtonPress) {
        if (objekt == m_fenster->Panel(2))
            StatusBar1_PanelClick(2);
        else if (objekt == m_fenster->Panel(6) || objekt == m_fenster->Picture2)
            StatusBar1_PanelClick(6);
        return false;
    }
    // Enter accepts the open panel, from either text box.
    if (event->type() == QEvent::KeyPress && (objekt == m_feld->text1 || objekt == m_feld->Text2) && m_feld->Def->isEnabled()) {
        const int taste = static_cast<QKeyEvent *>(event)->key();
        // Both Return and the keypad Enter count; the event is consumed, so the plain-text box
        // does not also insert a line break. Def is enabled only while the panel is open, so Enter
        // keeps its normal meaning otherwise.
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            m_feld->Def->click();
            return true;
        }
    }
    return false;
}

// ---- helpers ----------------------------------------------------------------------

void NotenbuchBefehle::zurerstennote()
{
    // The Eigenbewegung guard is held while the cursor and scroll position change and ends with
    // the function.
    FlexGrid *nf = m_fenster->nf;
    const Buchfenster::Eigenbewegung bewegung(*m_fenster);
    // Skipped when the grid has no pupil row or no grade column, so an empty book leaves the
    // cursor where it is.
    if (nf->Rows() > 1 && nf->Cols() > nfspalte::ErsteNote) {
        nf->setRowCol(1, nfspalte::ErsteNote);
        nf->setTopRow(1);
        nf->setLeftCol(nfspalte::ErsteNote);
    }
}

// The grid built anew from the record, the cursor on the first grade. The
// grid keeps the keyboard meanwhile: hidden or disabled, it would hand it to
// another book.
void NotenbuchBefehle::neuaufbauen()
{
    // The wait cursor lasts for the whole rebuild.
    Sanduhr sanduhr;
    m_fenster->s_ins_gitter();
    zurerstennote();
    // The menu is refreshed because the rebuilt record may differ in kurs, which several items
    // depend on.
    menuezustandsetzen();
}

// ---- saving and the book files -------------------------------------------------------

bool NotenbuchBefehle::NB_Speichern_Click() { return m_fenster->Notenbuch_NB_Speichern_Click(); }

// The new books come forward; a dialog cancelled leaves this one in front.
void NotenbuchBefehle::NB_Neuselbst_Click()
{
    Rahmen *haupt = rahmen();
    // Returns quietly when no main frame exists or the create service is not set.
    if (!haupt || !dienste().NB_Selbstanlegen)
        return;
    // An empty record is handed over for a book started from scratch, while NB_NeuNBAFach and
    // NB_Datei_NBAAA hand over a copy of this book.
    nbuebergabe = Notenbuchdaten{};
    // The tag tells the shared create service which kind of book to make.
    haupt->tag() = tagcode::NeuesBuch;
    dienste().NB_Selbstanlegen();
    m_fenster->neuesbuchnachvorn();
}

void NotenbuchBefehle::NB_NeuDisk_Click()
{
    // Brings the new book forward only when loading from the data carrier reports success.
    if (notenbuchvondatentraeger())
        m_fenster->neuesbuchnachvorn();
}

void NotenbuchBefehle::NB_NeuNBAFach_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().NB_Selbstanlegen)
        return;
    // The new book starts from a copy of this one; the tag asks for another subject.
    nbuebergabe = m_fenster->buch;
    haupt->tag() = tagcode::AnderesFach;
    dienste().NB_Selbstanlegen();
    m_fenster->neuesbuchnachvorn();
}

void NotenbuchBefehle::NB_Datei_NBAAA_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().NB_Selbstanlegen)
        return;
    // The copy of this book is the base for the next training section.
    nbuebergabe = m_fenster->buch;
    haupt->tag() = tagcode::NaechsterAbschnitt;
    dienste().NB_Selbstanlegen();
    m_fenster->neuesbuchnachvorn();
}

void NotenbuchBefehle::NB_NBoeffnen_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().NB_Laden)
        return;
    haupt->tag() = tagcode::Oeffnen;
    dienste().NB_Laden();
    // buchfensterindex is read after the loader returns; a positive value names the window to
    // bring forward, and zero or less leaves this one in front.
    if (buchfensterindex > 0)
        m_fenster->buchnachvorn(formliste::an(buchfensterindex));
}

void NotenbuchBefehle::NB_Datei_NB_Click(int index)
{
    // The menu entry's index picks the action from NB_Datei_NB; value() gives a null pointer for
    // an index outside the list.
    m_fenster->buchnachvorn(fenstereintragwaehlen(m_menue->NB_Datei_NB.value(index)));
}

void NotenbuchBefehle::NB_Klassendaten_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().NB_Selbstanlegen)
        return;
    // The service edits the copy in nbuebergabe; a tag of Abgebrochen after the call marks a
    // cancel and leaves the record untouched.
    nbuebergabe = m_fenster->buch;
    haupt->tag() = tagcode::BuchAendern;
    dienste().NB_Selbstanlegen();
    if (haupt->tag() == tagcode::Abgebrochen)
        return;
    // Finished without a change, the book stays as it was saved.
    if (!notenbuchgleich(nbuebergabe, m_fenster->buch))
        m_fenster->geaendert = true;
    // The edited copy replaces the record even when it is equal, and the grid is rebuilt from it.
    m_fenster->buch = nbuebergabe;
    neuaufbauen();
}

// ---- pupils ---------------------------------------------------------------------------

void NotenbuchBefehle::NB_SHinzu_Click()
{
    Notenbuchdaten &nb = m_fenster->buch;
    // The record has room for a fixed number of pupils only.
    if (!schuelerplatzfrei(nb)) {
        u_msgbox(schuelerlistevoll(), meldung::Stopp, QStringLiteral("Hinweis"), rahmenfenster());
        return;
    }
    // Changed once the pupil is in: a cancelled dialog leaves the book as it was.
    const std::optional<QString> name = Schuelername::abfragen(tagcode::NeuerName);
    if (!name)
        return;
    // schuelerhinzufuegen reports why it refused through fehler, which is shown as it is.
    QString fehler;
    if (!schuelerhinzufuegen(nb, *name, &fehler)) {
        u_msgbox(fehler, meldung::Stopp, QStringLiteral("Hinweis"), rahmenfenster());
        return;
    }
    m_fenster->geaendert = true;
    neuaufbauen();
}

void NotenbuchBefehle::NB_SLoeschen_Click()
{
    Notenbuchdaten &nb = m_fenster->buch;
    // Grid row 1 is the first pupil, so zeile is zero-based; a cursor on the heading row gives -1.
    const int zeile = m_fenster->nf->Row() - 1;
    // The count is checked before the cursor, so a book with one pupil always gets this warning,
    // wherever the cursor is.
    if (nb.schuelerzahl <= 1) {
        u_msgbox(QStringLiteral("Letzter Schüler kann nicht gelöscht werden!\r\nGanze Klasse löschen!"), meldung::Stopp,
                 QStringLiteral("Hinweis"), rahmenfenster());
        return;
    }
    if (zeile < 0 || zeile >= nb.schuelerzahl)
        return;
    QApplication::beep();
    const qint32 wahl =
        u_msgbox(QStringLiteral("Schüler\r\n") + nb.schueler[size_t(zeile)].name + QStringLiteral("\r\nwirklich löschen?"),
                 meldung::JaNeinMitNein, QStringLiteral("Sicherheitsabfrage"), rahmenfenster());
    // Anything but Ja, including closing the box, cancels the deletion.
    if (wahl != antwort::Ja)
        return;
    // The record is marked changed before the pupil goes, then the grid is rebuilt without the
    // row.
    m_fenster->geaendert = true;
    schuelerloeschen(nb, zeile);
    neuaufbauen();
}

void NotenbuchBefehle::NB_Namenaendern_Click()
{
    Notenbuchdaten &nb = m_fenster->buch;
    const int zeile = m_fenster->nf->Row() - 1;
    if (zeile < 0 || zeile >= nb.schuelerzahl)
        return;
    // Changed by a new name only: a cancelled dialog or the same name leaves the book as it was.
    const QString alt = nb.schueler[size_t(zeile)].name;
    // The dialog receives the current name after the Umbenennen tag code.
    const std::optional<QString> name = Schuelername::abfragen(tagcode::Umbenennen + alt);
    if (!name)
        return;
    // A false result from schuelerumbenennen is reported as an empty name.
    if (!schuelerumbenennen(nb, zeile, *name)) {
        u_msgbox(QStringLiteral("Der Name darf nicht leer sein."), meldung::Stopp, QStringLiteral("Hinweis"), rahmenfenster());
        return;
    }
    if (*name != alt)
        m_fenster->geaendert = true;
    neuaufbauen();
}

// ---- entry direction and status bar ---------------------------------------------------

void NotenbuchBefehle::NB_rechts_Click()
{
    // 1 checks Nach rechts; the grid's Click signal is then emitted as if the grid had been
    // clicked.
    m_menue->eingaberichtungsetzen(1);
    emit m_fenster->nf->Click();
}

void NotenbuchBefehle::NB_unten_Click()
{
    m_menue->eingaberichtungsetzen(0);
    emit m_fenster->nf->Click();
}

void NotenbuchBefehle::StatusBar1_PanelClick(int nummer)
{
    if (nummer == 6) {
        // Panel 6 toggles the entry direction by triggering the other action, which then runs
        // through its own handler and the window's gate.
        if (m_menue->NB_unten->isChecked())
            m_menue->NB_rechts->trigger();
        else
            m_menue->NB_unten->trigger();
        return;
    }
    // Panel 2 reacts only for a course book: kursfeldweiter computes the panel's next text from
    // its current text, the section, the course number and the user name.
    if (nummer == 2 && m_fenster->buch.kurs) {
        QLabel *feld = m_fenster->Panel(2);
        feld->setText(kursfeldweiter(feld->text(), m_fenster->buch.abschnitt, m_fenster->buch.kursnummer,
                                     einstellungen.Name));
    }
}

// ---- lists, statistics, correction books ----------------------------------------------

void NotenbuchBefehle::NB_Statistik_Click()
{
    // The copy in nbuebergabe is set before the modal dialog runs; exec blocks until it closes.
    nbuebergabe = m_fenster->buch;
    Notenbuchstatistik statistik(rahmenfenster());
    statistik.exec();
}

void NotenbuchBefehle::NB_LLDruck_Click()
{
    // Does nothing when the blank-list service is not set.
    if (!dienste().LeLiDruck)
        return;
    nbuebergabe = m_fenster->buch;
    dienste().LeLiDruck();
}

void NotenbuchBefehle::NB_Korrekturen_Click()
{
    // Only the correction-book flag is refreshed; the rest of zustand keeps its last values.
    zustand.korrekturbuchvorhanden = Notenbuchmenue::korrekturbuchvorhanden(m_fenster->Tag);
    m_menue->zustandsetzen(zustand);
}

void NotenbuchBefehle::NB_NeuesKB_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().KB_Anlegen)
        return;
    // Both handover records are set: an empty correction book and a copy of this grade book.
    kbuebergabe = Korrekturbuchdaten{};
    nbuebergabe = m_fenster->buch;
    haupt->tag() = tagcode::NeuesBuch;
    dienste().KB_Anlegen();
    m_fenster->neuesbuchnachvorn();
}

void NotenbuchBefehle::NB_AltesKB_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().KB_Laden)
        return;
    // The tag carries bezeichnung and fach joined by a hyphen, for example 7a and Mathe give
    // 7a-Mathe.
    haupt->tag() = m_fenster->buch.bezeichnung + u'-' + m_fenster->buch.fach;
    dienste().KB_Laden();
    if (buchfensterindex > 0)
        m_fenster->buchnachvorn(formliste::an(buchfensterindex));
}

// ---- import, clipboard, portal ---------------------------------------------------------

void NotenbuchBefehle::notenimport()
{
    Rahmen *haupt = rahmen();
    // The source may be this book itself: then a column is copied within it.
    if (buchfensterindex >= 1) {
        // Runs only when the loader left buchfensterindex at 1 or more; the tag then carries this
        // window's form-list index as decimal text.
        haupt->tag() = QString::number(formliste::index(m_fenster));
        dienste().NB_Import();
    }
}

void NotenbuchBefehle::NB_imp_eigene_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().NB_Laden || !dienste().NB_Import)
        return;
    // Loading in Importieren mode picks the source book; notenimport then checks whether a window
    // was chosen.
    haupt->tag() = tagcode::Importieren;
    dienste().NB_Laden();
    notenimport();
}

void NotenbuchBefehle::NB_imp_fremde_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().NB_Laden || !dienste().NB_Import)
        return;
    // The folder dialog starts at the backslash root, and ordnerwaehlen writes the chosen folder
    // back into ordner.
    QString ordner = QStringLiteral("\\");
    ordnerwaehlen(m_fenster, QStringLiteral("Bitte wählen Sie die Importquelle"), 0, ordner);
    // A cancelled or blank choice stops here: a string of blanks counts as empty.
    if (blanksEntfernen(ordner).isEmpty())
        return;
    haupt->tag() = tagcode::AusFremdemOrdner + ordner;
    dienste().NB_Laden();
    notenimport();
}

void NotenbuchBefehle::NB_mix_anders_m_Click()
{
    Rahmen *haupt = rahmen();
    if (!haupt || !dienste().NB_mix_fremd)
        return;
    // The dialog, the question and the rows all wait: meanwhile the window stays.
    const Beschaeftigt warten(m_fenster->wartet);
    // The tag is cleared before the call, so a service that returns nothing leaves it empty, and
    // after it, so the text does not reach the next command.
    haupt->tag().clear();
    dienste().NB_mix_fremd();
    // The service returns the pasted data in the tag, one grade per line.
    const QString quelle = haupt->tag();
    haupt->tag().clear();
    if (quelle.isEmpty())
        return;
    FlexGrid *nf = m_fenster->nf;
    const int c = nf->Col();
    // Only a grade column under the cursor is filled.
    if (c < nfspalte::ErsteNote || c >= nf->Cols())
        return;
    // The scan stops at the first non-blank cell, so one question covers the whole column; an
    // empty cell holds two blanks.
    for (int i = 1; i < nf->Rows(); ++i)
        if (nf->TextMatrix(i, c) != u"  ") {
            if (u_msgbox(QStringLiteral("Gewählte Spalte im Notenbuch ist nicht leer\nNoten trotzdem überschreiben?"),
                         meldung::JaNein, QStringLiteral("Sicherheitsabfrage"), haupt->fenster()) == antwort::Nein)
                return;
            break;
        }
    // No intermediate state shows while the column fills.
    m_fenster->setUpdatesEnabled(false);
    for (int i = 1; i < nf->Rows(); ++i) {
        // Grid row i takes field i of the source split at line feeds; an empty field leaves that
        // row's grade alone.
        QString feld = feldholen(quelle, i, QStringLiteral("\n"));
        if (feld.isEmpty())
            continue;
        // A trailing carriage return from CRLF text is dropped before the grade is normalised.
        if (feld.endsWith(u'\r'))
            feld.chop(1);
        // Through the grade protocol, without a portal mark; one blank or nothing deletes the grade.
        m_fenster->noteuebertragen(i, c - nfspalte::ErsteNote, Zweizeichentext(notennormieren(feld, m_fenster->buch.kurs)), false);
    }
    // Updates come back on after the last row, so the filled column shows at once.
    m_fenster->setUpdatesEnabled(true);
}

void NotenbuchBefehle::NB_SNAMexport_m_Click()
{
    const Notenbuchdaten &nb = m_fenster->buch;
    QString text;
    // Names go one per line with CRLF, stopping at hoechstSchueler even if schuelerzahl is larger.
    for (int r = 0; r < nb.schuelerzahl && r < hoechstSchueler; ++r)
        text += nb.schueler[size_t(r)].name + QStringLiteral("\r\n");
    QClipboard *ablage = QGuiApplication::clipboard();
    ablage->clear();
    ablage->setText(text);
    // The paste helper runs only when its service is set.
    if (dienste().showeinfuegen)
        dienste().showeinfuegen();
}

void NotenbuchBefehle::portalexport(int spalte)
{
    if (!dienste().NB_Export)
        return;
    // The chosen column is stored in the record before the export, so the service sees which
    // column goes out.
    m_fenster->buch.exportspalte = quint8(spalte);
    // An empty correction book: a grade column or the oral averages go out.
    Korrekturbuchdaten keines;
    korrekturbuchleeren(keines);
    // The service returns the rows it exported; each such cell is restyled, and the book is marked
    // changed only when at least one row went out.
    const QList<int> neu = dienste().NB_Export(m_fenster, m_fenster->buch, keines);
    for (const int r : neu)
        m_fenster->notenzellegestalten(spalte, r);
    if (!neu.isEmpty())
        m_fenster->geaendert = true;
}

void NotenbuchBefehle::NB_Infoportalexport_Click()
{
    const int c = m_fenster->nf->Col() - nfspalte::ErsteNote;
    // A cursor left of the grade columns gives a negative index and exports nothing.
    if (c >= 0)
        portalexport(c);
}

// Passes hoechstNotenspalten instead of a grade column index.
void NotenbuchBefehle::stichtag_m_Click() { portalexport(hoechstNotenspalten); }

// ---- the edit panel and the context menu ------------------------------------------------

void NotenbuchBefehle::popeintrag_Click(int index)
{
    FlexGrid *nf = m_fenster->nf;
    Notenbuchdaten &nb = m_fenster->buch;
    // k and r are the zero-based grade column and pupil under the cursor; zelle holds only when
    // that is an existing grade cell.
    const int k = nf->Col() - nfspalte::ErsteNote;
    const int r = nf->Row() - 1;
    const bool zelle = k >= 0 && k < nb.aufbau.spaltenzahl && r >= 0 && r < nb.schuelerzahl;
    // Entries 0, 1 and 3 open the panel for the heading, the column comment and the cell comment;
    // indices without a case do nothing.
    switch (index) {
    case 0: bearbeitungoeffnen(QStringLiteral("0")); break;
    case 1: bearbeitungoeffnen(QStringLiteral("1")); break;
    case 3: bearbeitungoeffnen(QStringLiteral("3")); break;
    case 5:
        if (!zelle)
            return;
        // Toggles the portal mark of the single cell and restyles it.
        nb.schueler[size_t(r)].zellen[size_t(k)].portalmarke = !nb.schueler[size_t(r)].zellen[size_t(k)].portalmarke;
        m_fenster->notenzellegestalten(k, r);
        m_fenster->geaendert = true;
        break;
    case 6:
        if (k < 0 || k >= nb.aufbau.spaltenzahl)
            return;
        // Walks rows that exist both in the grid and in the record; only cells holding a grade
        // flip their mark.
        for (int i = 1; i < nf->Rows() && i <= nb.schuelerzahl; ++i) {
            Notenzelle &z = nb.schueler[size_t(i - 1)].zellen[size_t(k)];
            if (blanksEntfernen(z.note).isEmpty())
                continue;
            z.portalmarke = !z.portalmarke;
            m_fenster->notenzellegestalten(k, i - 1);
            // A column without grades keeps every mark: nothing changed.
            m_fenster->geaendert = true;
        }
        break;
    // Entry 8, the context menu's default, saves the book.
    case 8: NB_Speichern_Click(); break;
    default: break;
    }
}

void NotenbuchBefehle::bearbeitungoeffnen(const QString &modus)
{
    FlexGrid *nf = m_fenster->nf;
    const Notenbuchdaten &nb = m_fenster->buch;
    const int k = nf->Col() - nfspalte::ErsteNote;
    const int r = nf->Row() - 1;
    // Mode 3 edits a single cell and so also needs a pupil row; modes 0 and 1 only need a grade
    // column.
    if (k < 0 || k >= nb.aufbau.spaltenzahl || (modus == u"3" && (r < 0 || r >= nb.schuelerzahl)))
        return;
    const Notenspalte &spalte = nb.aufbau.spalten[size_t(k)];
    m_feldzeile = nf->Row();
    m_feldspalte = nf->Col();
    m_feld->Def->setEnabled(true);
    // The mode is kept as the panel's Tag property, which Ok_Click reads back.
    m_fenster->Frame1->setProperty("Tag", modus);
    gitterfreigeben(nf, false);
    m_feld->Label1->setText(bearbeitungstitel(modus, k, spalte.ueberschrift,
                                      r >= 0 && r < nb.schuelerzahl ? nb.schueler[size_t(r)].name : QString()));
    QWidget *feld;
    if (modus == u"0") {
        m_feld->text1->setText(spalte.ueberschrift);
        // Selects the heading, up to 100 characters, so typing replaces it.
        m_feld->text1->setSelection(0, 100);
        m_feld->text1->show();
        feld = m_feld->text1;
    } else {
        // Mode 1 edits the column comment, mode 3 the cell comment; the stored text passes through
        // kommentarzumeditor here, and Ok_Click converts it back with kommentarzumspeichern.
        const QString gespeichert = modus == u"1" ? spalte.kommentar : nb.schueler[size_t(r)].zellen[size_t(k)].kommentar;
        m_feld->Text2->setPlainText(kommentarzumeditor(gespeichert));
        m_feld->Text2->moveCursor(QTextCursor::End);
        m_feld->Text2->show();
        feld = m_feld->Text2;
    }
    // Times and dates go into comments only.
    m_feld->Uhr->setVisible(feld == m_feld->Text2);
    m_feld->Datum->setVisible(feld == m_feld->Text2);
    m_fenster->Frame1->show();
    m_fenster->Frame1->raise();
    // Focus goes to whichever box was shown, so typing starts at once.
    feld->setFocus();
}

void NotenbuchBefehle::bearbeitungschliessen()
{
    // The grid takes the keyboard before the panel's controls go: hidden
    // with it, they would hand it to another book.
    gitterfreigeben(m_fenster->nf, true);
    m_fenster->nf->setFocus();
    m_feld->text1->hide();
    m_feld->Text2->hide();
    if (m_feld->kalenderoffen())
        m_feld->Kalender()->hide();
    m_fenster->Frame1->hide();
    // Disabling Def stops the Enter handling in eventFilter until the panel opens again.
    m_feld->Def->setEnabled(false);
}

void NotenbuchBefehle::Ok_Click()
{
    FlexGrid *nf = m_fenster->nf;
    Notenbuchdaten &nb = m_fenster->buch;
    const QString modus = m_fenster->Frame1->property("Tag").toString();
    // Uses the stored cell rather than the current cursor.
    const int k = m_feldspalte - nfspalte::ErsteNote;
    const int r = m_feldzeile - 1;
    // Only a text that differs from the stored one changes the book.
    const auto uebernehmen = [this](QString &gespeichert, const QString &neu) {
        if (gespeichert == neu)
            return;
        gespeichert = neu;
        m_fenster->geaendert = true;
    };
    if (k >= 0 && k < nb.aufbau.spaltenzahl) {
        Notenspalte &spalte = nb.aufbau.spalten[size_t(k)];
        if (modus == u"0") {
            // The heading also goes into grid row 0; with NBuchSpaltenbreite the width fits the
            // text padded by a '1' on each side, at least 350, otherwise a fixed 400.
            uebernehmen(spalte.ueberschrift, m_feld->text1->text());
            nf->setTextMatrix(0, m_feldspalte, spalte.ueberschrift);
            nf->setColWidth(m_feldspalte, einstellungen.NBuchSpaltenbreite
                                           ? std::max(350, m_fenster->textbreite(u'1' + spalte.ueberschrift + u'1'))
                                           : 400);
        } else if (modus == u"1") {
            uebernehmen(spalte.kommentar, kommentarzumspeichern(m_feld->Text2->toPlainText()));
        } else if (modus == u"3" && r >= 0 && r < nb.schuelerzahl) {
            uebernehmen(nb.schueler[size_t(r)].zellen[size_t(k)].kommentar,
                        kommentarzumspeichern(m_feld->Text2->toPlainText()));
        }
    }
    // The panel closes in every mode, even when nothing was taken over.
    bearbeitungschliessen();
}

void NotenbuchBefehle::Abbruch_Click() { bearbeitungschliessen(); }

void NotenbuchBefehle::kommentareinfuegen(const QString &stueck, bool istDatum)
{
    // Inserts at the selection start; the free function returns the new text and cursor position,
    // which is clamped here to the text length.
    const Einfuegung e =
        ::kommentareinfuegen(m_feld->Text2->toPlainText(), m_feld->Text2->textCursor().selectionStart(), stueck, istDatum);
    m_feld->Text2->setPlainText(e.text);
    QTextCursor c = m_feld->Text2->textCursor();
    c.setPosition(std::min<int>(e.cursor, int(e.text.size())));
    m_feld->Text2->setTextCursor(c);
    m_feld->Text2->setFocus();
}

// Inserts the current time as text at the cursor.
void NotenbuchBefehle::Uhr_Click() { kommentareinfuegen(uhrzeittext(jetzt().time()), false); }

void NotenbuchBefehle::Datum_Click()
{
    // The calendar opens at the date button's place, offset by the panel's position in the window,
    // with today preselected.
    const QPoint ort = m_fenster->Frame1->pos() + m_feld->Datum->pos();
    m_feld->Kalender()->adjustSize();
    m_feld->Kalender()->move(ort);
    m_feld->Kalender()->setSelectedDate(heute());
    m_feld->Kalender()->show();
    m_feld->Kalender()->raise();
}

void NotenbuchBefehle::Kalender_DateClick(const QDate &datum)
{
    // The picked date goes into the comment and the calendar closes, with focus back on the text.
    kommentareinfuegen(datumtext(datum), true);
    m_feld->Kalender()->hide();
    m_feld->Text2->setFocus();
}

void Notenbuch::bearbeitungabschliessen()
{
    // An open panel is accepted as with Ok, so its text is taken over before the caller goes on.
    if (befehle && !Frame1->isHidden())
        befehle->Ok_Click();
}

Notenbuch *Notenbuch::erzeugen()
{
    Rahmen *haupt = ::rahmen();
    if (!haupt)
        return nullptr;
    // If a window for the file named in the main tag is already open, that window is returned
    // instead of a second one.
    if (QWidget *offen = buchfensterzudatei(haupt->tag()))
        return qobject_cast<Notenbuch *>(offen);
    auto *fenster = new Notenbuch(haupt->arbeitsbereich());
    // The command object is parented to the window and made before the form load, so its
    // connections are in place then.
    new NotenbuchBefehle(fenster);
    fenster->Notenbuch_Form_Load();
    return fenster;
}
