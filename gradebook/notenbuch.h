#pragma once
// The grade-book window: one MDI child of the main window per open grade
// book, showing its pupils by grade columns in the grid nf. The window keeps
// its book's file path in its Tag; other windows find it by name and Tag or
// by its caption "Notenbuch: <bezeichnung> (<fach>)".
#include "core/buchdaten.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class FlexGrid;
class Notenbuchmenue;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QStatusBar;
class QTimer;

class Notenbuch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
    Q_PROPERTY(QObject *Menueleiste READ menueleiste)
public:
    // The window in its own MDI frame in bereich (the main window's work
    // area), not loaded yet.
    explicit Notenbuch(QMdiArea *bereich);
    ~Notenbuch() override;

    // Creates the window for the book whose path the main window's Tag
    // holds, loads and shows it.
    static Notenbuch *erzeugen();

    QString Tag;           // the book file's full path
    Notenbuchdaten buch;   // the book shown; the only copy the window edits
    bool geaendert = false;
    bool beschaeftigt = false; // rebuilding or moving the cursor itself: grid events do nothing
    quint8 eingabestelle = 0;

    // Controls; object names are the control names.
    FlexGrid *nf = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *Picture2 = nullptr;    // drawing surface of status panel 6
    QLabel *infopicture = nullptr; // hidden; its picture is the portal mark
    QFrame *Frame1 = nullptr;      // edit panel, hidden until used
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QPushButton *Uhr = nullptr;
    QPushButton *Datum = nullptr;
    QTimer *autosp = nullptr; // autosave, one tick a minute

    // The window's menu bar; the main window shows it while the window is
    // active (and then holds it), the window deletes it.
    QPointer<Notenbuchmenue> Menueleiste;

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
    // Saves the book into the data folder; false (reported) when it could not be written.
    bool Notenbuch_NB_Speichern_Click();
    void Notenbuch_autosp_Timer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void statusleisteaufbauen();
    void bearbeitungsfeldaufbauen();
    void menuezustandsetzen();
    void fensterplatzieren();
    void fensterplatzmerken();
    bool buchschreiben();
    int textbreite(const QString &text) const;

    QMdiSubWindow *m_rahmen = nullptr;
    QMetaObject::Connection m_aktivierung;
    QList<QLabel *> m_panels;
    QTimer *m_uhr = nullptr;
    int m_autospeicherzaehler = 0;
    bool m_beschaedigt = false;
    bool m_aktiv = false;
};
