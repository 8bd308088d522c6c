#pragma once
// The grade-book window: one MDI child of the main window per open grade
// book, showing its pupils by grade columns in the grid nf. The window keeps
// its book's file path in its Tag; other windows find it by name and Tag or
// by its caption "Notenbuch: <bezeichnung> (<fach>)".
#include "core/buchdaten.h"
#include "core/notenbuchprotokoll.h"
#include "gradebook/noteneingabe.h"
#include "printing/richtungspfeil.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class Bearbeitungsfeld;
class FlexGrid;
class Notenbuchmenue;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QStatusBar;
class QTimer;

class Notenbuch : public QWidget, public Notenbuchprotokoll {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
    Q_PROPERTY(QObject *Menueleiste READ menueleiste)
public:
    // The window in its own MDI frame in bereich (the main window's work
    // area), not loaded yet.
    explicit Notenbuch(QMdiArea *bereich);
    ~Notenbuch() override;

    // Creates the window for the book whose path the main window's Tag
    // holds, with its commands, loads and shows it.
    static Notenbuch *erzeugen();

    QString Tag;           // the book file's full path
    Notenbuchdaten buch;   // the book shown; the only copy the window edits
    bool geaendert = false;
    bool beschaeftigt = false; // rebuilding or moving the cursor itself: grid events do nothing
    // Its own code runs a wait loop: the window refuses to close, so that it
    // is not deleted under that code.
    bool wartet = false;
    quint8 eingabestelle = 0;

    // Controls; object names are the control names.
    FlexGrid *nf = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *Picture2 = nullptr;    // drawing surface of status panel 6
    QLabel *infopicture = nullptr; // hidden; its picture is the portal mark
    Bearbeitungsfeld *Frame1 = nullptr; // edit panel, hidden until used
    QTimer *autosp = nullptr; // autosave, one tick a minute

    // Hidden buttons through which other windows change the book (the grade
    // transfer of the correction window, the grade import); they reach them
    // by object name. Pressing is click(); their Tag is the property "Tag".
    QPushButton *Command1 = nullptr; // marks the book changed
    QPushButton *Command2 = nullptr; // takes one grade: Tag = grid row, text = grade column from 0
    QPushButton *b0_1 = nullptr;     // switches beschaeftigt
    QPushButton *spa = nullptr;      // Tag = kind of the current column: "0" written, "1" oral
    QPushButton *akb = nullptr;      // runs "Altes Korrekturbuch"
    QPushButton *nkb = nullptr;      // runs "Neues Korrekturbuch"

    // One beep of the grade entry; tests count them.
    std::function<void()> piepen;

    // The window's menu bar; the main window shows it while the window is
    // active (and then holds it), the window deletes it.
    QPointer<Notenbuchmenue> Menueleiste;
    // The commands of the menus, the context menu, the edit panel and the
    // status bar, when they are connected (erzeugen does it), and how they
    // set the menu states that depend on the windows there are.
    class NotenbuchBefehle *befehle = nullptr;
    std::function<void()> menuezustandsetzer;

    QObject *menueleiste() const;
    // Status panel 1 to 10.
    QLabel *Panel(int nummer) const;
    // The MDI frame around the window; closing goes through it.
    QMdiSubWindow *rahmen() const { return m_rahmen; }
    // The book file could not be read completely: the window shows what was
    // read, and the autosave leaves the file alone.
    bool beschaedigt() const { return m_beschaedigt; }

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
    // run before saving, closing and any command that reads the record.
    // Does nothing while beschaeftigt or off a grade cell.
    void zelleabschliessen();
    // Status panels 3, 4, 5, 6 and 10 for the current cell.
    void statusaktualisieren();
    // modus 1 highlights the name of the current row, anything else removes it.
    void markieren(int modus);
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
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void statusleisteaufbauen();
    void menuezustandsetzen();
    void fensterplatzieren();
    void fensterplatzmerken();
    // Writes the book with its placement; the cell being edited stays as it is.
    bool buchsichern(bool fragen);
    bool buchschreiben(bool fragen);
    int textbreite(const QString &text) const;
    void protokollaufbauen();
    Eingaberichtung eingaberichtung() const;
    Eingabelage lage(int zeile, int spalte) const;
    void notespeichern(int zeile, int spalte, const QString &note);
    QPixmap richtungspfeil();

    QMdiSubWindow *m_rahmen = nullptr;
    QMetaObject::Connection m_aktivierung;
    QList<QLabel *> m_panels;
    QTimer *m_uhr = nullptr;
    int m_autospeicherzaehler = 0;
    bool m_beschaedigt = false;
    bool m_aktiv = false;
    Noteneingabe m_eingabe;
    int m_markiertezeile = 0; // row whose name is highlighted, 0 none
    std::array<QPixmap, 4> m_kommentarsymbole;
    Richtungspfeil m_pfeil;
};
