#pragma once
// The correction-book window: one MDI child of the main window per open
// correction book, with one row per pupil and one column per task or part,
// the computed sum or mean and the result. The window keeps its book's file
// path in its Tag; other windows find it by the name "Korrekturbuch" and Tag.
#include "core/buchdaten.h"
#include "correction/korrektureingabe.h"
#include "printing/richtungspfeil.h"
#include "widgets/buchfenster.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class FlexGrid;
class Korrekturbuchmenue;
class Notenbuchprotokoll;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QPushButton;
class QRadioButton;

class Korrekturbuch : public Buchfensterfuer<Korrekturbuchdaten> {
    Q_OBJECT
public:
    // The window in its own MDI frame in bereich (the main window's work
    // area), not loaded yet.
    explicit Korrekturbuch(QMdiArea *bereich);

    // Creates, loads and shows the window for the book whose path the main
    // window's Tag holds; null when the book was refused (reported). A book
    // already open gets no second window: its window is the answer.
    static Korrekturbuch *erzeugen();

    bool neueingabe = false;   // the next digit typed starts a new text

    // Controls; object names are the control names (the status bar, the
    // portal mark and the autosave timer are every book window's).
    FlexGrid *kf = nullptr;
    QLabel *Picture1 = nullptr;    // drawing surface of the progress in panel 9
    QLabel *Picture2 = nullptr;    // drawing surface of the direction arrow in panel 6
    QLineEdit *text1 = nullptr;    // the column weight, laid over panel 5
    QListWidget *schluessel = nullptr; // hidden: the pupil keys in row order
    QFrame *Frame1 = nullptr;      // column chooser of the grade transfer, hidden
    QList<QRadioButton *> Option1; // its options; element 0 always exists
    QPushButton *Abbruch = nullptr; // hidden by its click: the transfer was cancelled

    // The window's menu bar, typed.
    QPointer<Korrekturbuchmenue> Menueleiste;

    // False: the book is damaged beyond showing (reported); the window is
    // not shown and the caller deletes it.
    bool Korrekturbuch_Form_Load();
    // Rebuilds the whole grid from the record and recomputes every row; the
    // book does not count as changed.
    void s_ins_gitter();
    // Styles the result cell of pupil zeile (from 0) by that pupil's entry spalte.
    void faerben(int spalte, int zeile);
    // Recomputes the grid's current row into the record and the grid.
    void summeberechnen();
    void Korrekturbuch_Form_Activate();
    void Korrekturbuch_Form_Resize();

    // Entry.
    void Korrekturbuch_kf_KeyPress(int KeyAscii);
    void Korrekturbuch_kf_EnterCell();
    void Korrekturbuch_kf_LeaveCell();
    // The commit of the cell being left: a sign typed without its grade
    // ("+" or "-" alone) is dropped from the cell and the record, and the book
    // counts as changed. Every other key is in the record already. Does
    // nothing while beschaeftigt.
    void zelleabschliessen() override;
    void Korrekturbuch_kf_GotFocus();
    void Korrekturbuch_kf_LostFocus();
    void Korrekturbuch_kf_SelChange();
    void Korrekturbuch_kf_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &pos);
    void Korrekturbuch_StatusBar1_PanelClick(int panel);
    void Korrekturbuch_KB_rechts_Click();
    void Korrekturbuch_KB_unten_Click();
    // art 1 highlights the name of the current row, anything else removes it.
    void markieren(int art) override;
    // The special mode's move to the next empty input cell.
    void fff();
    Korrekturrichtung eingaberichtung() const;

    // Status bar.
    void kbstatusaktualisieren();
    void statusaktualisieren() override { kbstatusaktualisieren(); }
    void statistikanzeigen();
    // Grid row zeile has every input cell filled.
    bool zeilekomplettpruefen(int zeile) const;
    void Korrekturbuch_kbstatistik_Click();
    // "Korrekturbuch ändern": the creation dialog on this book; its answer replaces the book.
    void Korrekturbuch_KB_aendern_Click();

    // Saving and closing. The save reports a failure and returns false; the
    // book then stays changed.
    bool Korrekturbuch_KB_datei_steichern_Click();
    void Korrekturbuch_autosp_Timer();
    void Korrekturbuch_KB_datei_schl_Click();
    // True: the close is refused.
    bool Korrekturbuch_Form_QueryUnload();

    // Menu commands.
    void Korrekturbuch_KB_NB_selbst_Click();
    void Korrekturbuch_KB_NB_vdat_Click();
    void Korrekturbuch_KB_nboeffnen_Click();
    void Korrekturbuch_KB_Infoportalexport_Click();
    void Korrekturbuch_KB_namen_aendern_Click();
    void Korrekturbuch_kblisten_Click();
    void Korrekturbuch_kb_neukb_Click();
    void Korrekturbuch_kb_alteskb_Click();
    void Korrekturbuch_kb_calc_Click();
    void Korrekturbuch_KB_popup_infoum_Click();
    void Korrekturbuch_KB_popup_infoalleum_Click();
    // Grades into a column of the grade book, chosen on the panel Frame1.
    void Korrekturbuch_KB_uebertrag_Click();
    void Korrekturbuch_Abbruch_Click();
    // The current column filled with the grades of another correction book.
    void Korrekturbuch_KB_pop_uebertrag_Click();
    // Enables the commands whose dialogs exist, and the transfers unless one runs.
    void menuezustandsetzen();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void aktivieren() override { Korrekturbuch_Form_Activate(); }
    void anfangsstellung() override;
    void eingabeneubeginnen() override;
    void groesseanpassen() override { Korrekturbuch_Form_Resize(); }
    QString speicherfrage(const QString &beschriftung) const override;
    QString buchart() const override;
    QString buchbeschriftung() const override;
    // Its own file.
    QString speicherziel() const override { return Tag; }
    bool buchschreiben(const QString &ziel, Ersetzpruefung &pruefung, Ersetzpruefung &beipruefung,
                       QString &fehler) override;

private:
    void statusleisteaufbauen();
    void statusfelderplatzieren();
    // The column weight text1 over panel 5.
    void gewichtplatzieren();
    void befehleverbinden();
    int spaltenbreite(int c, int vorgabe, QHash<QString, int> &gemessen) const;
    void zeilenzellensetzen(int zeile);
    void richtungsetzen(Korrekturrichtung richtung);
    QPixmap richtungspfeil();
    void befehlsmenueverbinden();
    void titelsetzen();
    // The open grade-book window of this book; with laden, asks to open it
    // when there is none. Null when there is none (and nothing was opened).
    QWidget *notenbuchfenster(bool laden);
    void spaltenwahlaufbauen(Notenbuchprotokoll &nb);
    void spaltenwahlabbauen();
    // The chosen option, -1 after Abbruch or when the grade book went away.
    int spaltenwahlabwarten(const QPointer<QWidget> &notenbuch);

    QList<int> m_panelbreiten; // in pixels
    Richtungspfeil m_pfeil;
};
