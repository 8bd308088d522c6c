#pragma once
// The grade-book window: one MDI child of the main window per open grade
// book, showing its pupils by grade columns in the grid nf. The window keeps
// its book's file path in its Tag; other windows find it by name and Tag or
// by its caption "Notenbuch: <bezeichnung> (<fach>)".
#include "core/buchdaten.h"
#include "core/notenbuchprotokoll.h"
#include "gradebook/noteneingabe.h"
#include "printing/richtungspfeil.h"
#include "widgets/buchfenster.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class Bearbeitungsfeld;
class FlexGrid;
class Notenbuchmenue;
class QLabel;
class QMdiArea;
class QPushButton;
class QTimer;

class Notenbuch : public Buchfensterfuer<Notenbuchdaten>, public Notenbuchprotokoll {
    Q_OBJECT
public:
    // The window in its own MDI frame in bereich (the main window's work
    // area), not loaded yet.
    explicit Notenbuch(QMdiArea *bereich);

    // Creates the window for the book whose path the main window's Tag
    // holds, with its commands, loads and shows it. A book already open
    // gets no second window: its window is the answer.
    static Notenbuch *erzeugen();

    quint8 eingabestelle = 0;

    // Controls; object names are the control names (the status bar, the
    // portal mark and the autosave timer are every book window's).
    FlexGrid *nf = nullptr;
    QLabel *Picture2 = nullptr;    // drawing surface of status panel 6
    Bearbeitungsfeld *Frame1 = nullptr; // edit panel, hidden until used

    // Hidden buttons through which other windows change the book (the grade
    // transfer of the correction window, the grade import); they reach them
    // by object name. Pressing is click(); their Tag is the property "Tag".
    QPushButton *Command1 = nullptr; // marks the book changed
    QPushButton *Command2 = nullptr; // takes one grade: Tag = grid row, text = grade column from 0
    QPushButton *b0_1 = nullptr;     // switches beschaeftigt
    QPushButton *spa = nullptr;      // Tag = kind of the current column: "0" written, "1" oral
    QPushButton *akb = nullptr;      // runs "Altes Korrekturbuch"
    QPushButton *nkb = nullptr;      // runs "Neues Korrekturbuch"

    // The window's menu bar, typed.
    QPointer<Notenbuchmenue> Menueleiste;
    // The commands of the menus, the context menu, the edit panel and the
    // status bar, when they are connected (erzeugen does it), and how they
    // set the menu states that depend on the windows there are.
    class NotenbuchBefehle *befehle = nullptr;
    std::function<void()> menuezustandsetzer;

    void Notenbuch_Form_Load();
    // Rebuilds the grid from the record, with the status panels and the menu
    // states that depend on the book.
    void s_ins_gitter();
    // Styles the grade cell of pupil zeile in grade column spalte (both from 0).
    void notenzellegestalten(int spalte, int zeile);
    // Recomputes the averages of grid row zeile (1 = first pupil) from the
    // record into columns 2 to 5 and styles the result cell.
    void NBR(int zeile);
    void Notenbuch_Form_Activate();
    void Notenbuch_Form_Resize();
    // True: the close is refused.
    bool Notenbuch_Form_QueryUnload();
    // Saves the book into the data folder; false (reported) when it could not
    // be written. Replacing another book's file is asked first, or, without
    // fragen (autosave), left undone.
    bool Notenbuch_NB_Speichern_Click(bool fragen = true);
    // One autosave tick (the timer's, or a test's): saves a changed book on
    // every Speicherintervall-th tick, never a book read only in part.
    void Notenbuch_autosp_Timer();

    // Commits the cell being edited into the record as on leaving it (a
    // grade begun is finished, a lone sign dropped) and recomputes its row;
    // the next key starts a new grade. The gate runs it before every step
    // (saving, closing, an activation, every command). Does nothing while
    // beschaeftigt or off a grade cell.
    void zelleabschliessen() override;
    // The open edit panel (heading or comment) as its "Fertig" takes it.
    void bearbeitungabschliessen() override;
    // Status panels 3, 4, 5, 6 and 10 for the current cell.
    void statusaktualisieren() override;
    // modus 1 highlights the name of the current row, anything else removes it.
    void markieren(int modus) override;
    // Comment symbol nummer of panel 5: 3 the grade has a comment, 4 the
    // column, 5 both, 6 neither.
    QPixmap kommentarsymbol(int nummer);

    // Events of the grid nf.
    void Notenbuch_nf_KeyPress(int KeyAscii);
    void Notenbuch_nf_LeaveCell();
    void Notenbuch_nf_RowColChange();
    void Notenbuch_nf_Click();
    void Notenbuch_nf_GotFocus();
    void Notenbuch_nf_LostFocus();
    void Notenbuch_nf_SelChange();

    // The hidden buttons' handlers.
    void Notenbuch_Command1_Click();
    void Notenbuch_Command2_Click();
    void Notenbuch_b0_1_Click();
    void Notenbuch_spa_Click();
    void Notenbuch_akb_Click();
    void Notenbuch_nkb_Click();

    // The grade-transfer protocol for the other windows, pressing the hidden
    // buttons the way they always were pressed.
    FlexGrid *gitter() override { return nf; }
    void geaendertmelden() override;
    void noteuebertragen(int zeile, int spalte, const QString &note, bool portalmarke) override;
    void beschaeftigtumschalten() override;
    QString spaltenart(int spalte) override;
    void altesKorrekturbuch() override;
    void neuesKorrekturbuch() override;
    bool buchbeschaedigt() const override { return m_beschaedigt; }

protected:
    void aktivieren() override { Notenbuch_Form_Activate(); }
    void anfangsstellung() override;
    void eingabeneubeginnen() override;
    void groesseanpassen() override { Notenbuch_Form_Resize(); }
    QString speicherfrage(const QString &beschriftung) const override;
    QString buchart() const override;
    QString buchbeschriftung() const override;
    // The book's name in the data folder, wherever it was read.
    QString speicherziel() const override;
    Beidatei beidatei() const override;
    bool buchschreiben(const QString &ziel, Ersetzpruefung &pruefung, Ersetzpruefung &beipruefung,
                       QString &fehler) override;
    // The caption and the menus follow the file's name.
    void dateigewechselt() override;
    void autospeichern() override;

private:
    void statusleisteaufbauen();
    void menuezustandsetzen();
    void protokollaufbauen();
    Eingaberichtung eingaberichtung() const;
    Eingabelage lage(int zeile, int spalte) const;
    void notespeichern(int zeile, int spalte, const QString &note);
    QPixmap richtungspfeil();

    QTimer *m_uhr = nullptr;
    Noteneingabe m_eingabe;
    std::array<QPixmap, 4> m_kommentarsymbole;
    Richtungspfeil m_pfeil;
};
