#pragma once
// What the grade-book and the correction-book window do alike: the frame in
// the main window's work area and its activation, the entry in the list of
// open windows, the menu bar with the window list, the status bar's panels,
// the font, showing the window in its stored state, the save with the
// placement, the autosave ticks, the close question and what follows a close,
// and the gate every step of the window goes through. Each window adds its
// grid, its entry rules, its commands and its texts.
#include "core/dateiersetzen.h"
#include "widgets/buchfensterrahmen.h"
#include "widgets/buchmenue.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class FlexGrid;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QTimer;

// Takes a book window's grid out of use (a panel or a reading runs over it)
// or gives it back. A grid that has its window's keyboard hands it to the
// book's frame meanwhile: disabled, it would hand it on, in the work area to
// another book, whose grid would then take the teacher's next key.
void gitterfreigeben(QWidget *gitter, bool frei);

class Buchfenster : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
    Q_PROPERTY(QObject *Menueleiste READ menueleiste)
public:
    ~Buchfenster() override;

    QString Tag; // the book file's full path
    bool geaendert = false;
    bool beschaeftigt = false; // rebuilding or moving the cursor itself: grid events do nothing
    // Its own code runs a wait loop: the window refuses to close, so that it
    // is not deleted under that code, and its autosave waits.
    bool wartet = false;

    QStatusBar *StatusBar1 = nullptr;
    QLabel *infopicture = nullptr; // hidden; its picture is the portal mark
    QTimer *autosp = nullptr;      // autosave, one tick a minute

    // One beep of the entry; tests count them.
    std::function<void()> piepen;

    // The window's menu bar; the main window shows it while the window is
    // active (and then holds it), the window deletes it.
    QObject *menueleiste() const;
    // The window holds the book file pfad from now on (its Tag); the file is
    // resolved once here, for every later lookup by path.
    void dateihalten(const QString &pfad);
    // The window read that file as ort, with the bytes read: what a save
    // compares the file with, whatever its size and time say.
    void dateigelesen(const Dateiort &ort);
    // Status panel 1 to 10.
    QLabel *Panel(int nummer) const;
    // The MDI frame around the window; closing goes through it.
    QMdiSubWindow *rahmen() const { return m_rahmen; }
    // The book file could not be read completely: the window shows what was
    // read, and the autosave leaves the file alone.
    bool beschaedigt() const { return m_beschaedigt; }
    // The window has closed (it is deleted only later).
    bool geschlossen() const { return m_geschlossen; }

    // Commits what the entry of the current cell still holds back into the
    // record, as on leaving the cell (a grade begun is finished, a lone sign
    // dropped), and marks the book changed when the record then differs. The
    // gate (Schritt) runs it before each step; the entry's own moves run it
    // on leaving a cell. Does nothing while beschaeftigt (the step that set
    // it has committed).
    virtual void zelleabschliessen() {}
    // An edit panel open over the grid is work in flight as a grade begun is:
    // its text goes to the cell it was opened for, as its "Fertig" does, and
    // the panel closes. The gate runs it before each step but the panel's own
    // and an activation, so that no step re-sorts the rows or changes the
    // columns under an open panel.
    virtual void bearbeitungabschliessen() {}
    // What a step settles as it begins besides the cell: the open edit panel,
    // or not (the panel's own buttons; an activation, which changes nothing).
    enum class Bearbeitung { Abschliessen, Offenlassen };
    // Status panels for the grid's current cell.
    virtual void statusaktualisieren() = 0;
    // Text width in twips in the window's font.
    int textbreite(const QString &text) const;
    // The frame active, the keyboard on the grid, or on a panel of the window
    // that is open over it and holds it.
    void fokusnehmen();

    // The gate every step of the window goes through: a menu command, a
    // dialog, a printout, a transfer, an export, a rebuild of the grid, an
    // activation, the close. Made as the step begins, it settles the cell
    // being typed (zelleabschliessen) before the step reads or changes
    // anything, and the autosave waits while it lives. Nothing in the step
    // may hand the keyboard to another book (disabling or hiding the widget
    // that has the focus does: gitterfreigeben keeps it here). When the
    // window's last step ends, the cursor, the highlighted row and the status
    // panels show one cell and the next key starts a fresh entry there; when
    // the program's last step ends, this book is the active one again and its
    // grid has the keyboard, unless the step brought another book forward
    // (buchnachvorn) or closed this one. An edit panel open when the step
    // begins is settled first (bearbeitungabschliessen) unless bearbeitung
    // says otherwise. Steps nest, also those of several windows (a command of
    // one window that runs another's); a step may close its own window.
    class Schritt {
    public:
        explicit Schritt(Buchfenster &fenster, Bearbeitung bearbeitung = Bearbeitung::Abschliessen);
        ~Schritt();
        Schritt(const Schritt &) = delete;
        Schritt &operator=(const Schritt &) = delete;

    private:
        QPointer<Buchfenster> m_fenster;
    };
    // Runs befehl as one step.
    void schritt(const std::function<void()> &befehl, Bearbeitung bearbeitung = Bearbeitung::Abschliessen);
    // Connects a command of the window's menus: each trigger runs befehl as
    // one step. Every command of a book window is connected through it.
    void befehlverbinden(QAction *aktion, std::function<void()> befehl);
    // Whether aktion was connected through befehlverbinden.
    static bool befehlimschritt(const QAction *aktion);
    // A book window that the step opened or chose comes forward, and the step
    // leaves it there. Null or this window: nothing.
    void buchnachvorn(QWidget *buch);
    // The same for the newest listed window, when the step opened it: the
    // book a creation dialog made. Nothing when the step opened none.
    void neuesbuchnachvorn();
    // Connects the items of the "Fenster" menu to the main window: cascade,
    // one under the other, side by side, the minimised ones along the bottom.
    void fenstermenueverbinden(QAction *ueberlappend, QAction *untereinander, QAction *nebeneinander,
                               QAction *symbole);

    // Holds the window's autosave while it lives: made where the window asks
    // its close question, saves, or waits for the teacher in a loop of its
    // own, so that the answer decides what is written and no report of a
    // save opens on top of the box. Pauses nest; the ticks count again once
    // the last one ends, unless the window has closed meanwhile.
    class Autospeicherpause {
    public:
        explicit Autospeicherpause(Buchfenster &fenster);
        ~Autospeicherpause();
        Autospeicherpause(const Autospeicherpause &) = delete;
        Autospeicherpause &operator=(const Autospeicherpause &) = delete;

    private:
        QPointer<Buchfenster> m_fenster;
    };
    // The window moves its grid's cursor or fills its grid on its own account
    // (an activation, a rebuild, a jump to the first entry): the grid's events
    // stay quiet while the guard lives, and afterwards the next key starts a
    // fresh entry wherever the cursor stands. It commits nothing: the step
    // that leads here has run zelleabschliessen while the record was still
    // the one the grid shows.
    class Eigenbewegung {
    public:
        explicit Eigenbewegung(Buchfenster &fenster);
        ~Eigenbewegung();
        Eigenbewegung(const Eigenbewegung &) = delete;
        Eigenbewegung &operator=(const Eigenbewegung &) = delete;

    private:
        QPointer<Buchfenster> m_fenster;
        bool m_vorher;
    };
    // The autosave waits: a pause or a step lives, the window waits in a loop
    // of its own, or a box or dialog is open (this window's or another's; a
    // save's report would open on top of it). A tick meanwhile neither counts
    // nor saves.
    bool autospeichernwartet() const;

protected:
    // name: the window's object name, by which the list of open windows knows it.
    explicit Buchfenster(const QString &name);

    // Last step of a window's construction: the grid (it takes the window's
    // focus), the window list of leiste's file menu, the frame in bereich
    // (the main window's work area) with its activation, and the entry in the
    // list of open windows.
    void einrahmen(QMdiArea *bereich, Buchmenue *leiste, FlexGrid *gitter);

    // The window's own kind of book.
    virtual void aktivieren() = 0;      // the frame became the active child
    // The cursor on the first entry and the status panels for it, as each
    // activation sets them and a book shows them from its opening on.
    virtual void anfangsstellung() = 0;
    virtual void groesseanpassen() = 0; // resized, not minimised
    // The record's placement, as stored and to be stored.
    virtual Buchfensterplatz gespeicherterplatz() const = 0;
    virtual void platzspeichern(const Buchfensterplatz &platz) = 0;
    // The question before a changed book closes, naming the book by beschriftung.
    virtual QString speicherfrage(const QString &beschriftung) const = 0;
    // "Notenbuch" or "Korrekturbuch", and the book's label ("7a (Mathematik)").
    virtual QString buchart() const = 0;
    virtual QString buchbeschriftung() const = 0;
    // The file the book is written to.
    virtual QString speicherziel() const = 0;
    // A file a save writes beside the book's file: its path and what it
    // holds, as a text names it ("Portalmarken").
    struct Beidatei {
        QString pfad;
        QString inhalt;
    };
    // The grade book's portal marks; none for a book kept in one file.
    virtual Beidatei beidatei() const { return {}; }
    // The window read that file as ort (also: none there; with the bytes
    // read); each save notes what it wrote. unvollstaendig: it lies there but
    // could not be read whole, so that a save would lose what was not read.
    void beidateimerken(const Dateiort &ort, bool unvollstaendig = false)
    {
        m_beidatei = ort;
        m_beidateiunvollstaendig = unvollstaendig;
    }
    // Writes the record as it is to ziel, which zielfreigeben has cleared,
    // replacing it only as pruefung allows, and the file beside it only as
    // beipruefung allows. False: not written, or not completely (pruefung
    // tells what was), and fehler says why.
    virtual bool buchschreiben(const QString &ziel, Ersetzpruefung &pruefung, Ersetzpruefung &beipruefung,
                               QString &fehler) = 0;
    // The window now holds a file of another name than before (written into
    // the data folder, or under a changed name).
    virtual void dateigewechselt() {}
    // Whether the book may be written to the file ziel now; the file as it
    // was cleared, with what it held (the write replaces only that), or
    // nothing. Its own file, or a second name of it, holding the bytes the
    // window read or wrote last, whatever its size and time say: yes, for a
    // book read only in part once a person has agreed. A file that another
    // window holds: no; while the exit closes every window, a person is
    // asked first, and the other window closes (with its own questions) only
    // for a "Ja". A file replaced or changed from outside (also one that
    // cannot be read now, unless it is still the very file the window wrote,
    // with that size and time), or another book's file: a person decides,
    // naming the file; without fragen (autosave) it stays as it is, and the
    // teacher is told once. zugestimmt: a person answered "Ja" to a question
    // about the file.
    std::optional<Dateiort> zielfreigeben(const QString &ziel, bool fragen, bool &zugestimmt);
    // One save of the autosave; the record's entries count as they are.
    virtual void autospeichern() { buchsichern(false); }

    // Status bar StatusBar1 without panels; panelanmelden adds the window's
    // panels one after the other as Panel1 to Panel10.
    void statusleisteanlegen();
    void panelanmelden(QLabel *feld, const char *tipp);
    const QList<QLabel *> &panels() const { return m_panels; }
    // The window's font and the grid's: "MS Sans Serif", groesse points (0: as it is).
    void schriftsetzen(FlexGrid *gitter, int groesse);
    // The autosave timer on or off by the settings.
    void autospeicherschalten();
    // The frame placed from the record.
    void fensterplatzieren();
    // Hooks the wheel and shows the frame in the record's state as the active
    // child; a book that waits to be activated gets its cursor and status
    // panels at once.
    void anzeigen();
    // The warning that the book was read only in part; art is "Notenbuch" or "Korrekturbuch".
    void beschaedigtmelden(const QString &art, const QString &fehler);
    // The maker's picture on item 7 of menu position untermenue and the window list.
    void menueauffrischen(int untermenue);
    // Highlights the name (column 1) of the grid's current row when an (and
    // it is a pupil's row from ersteZeile on), and removes the last highlight.
    void namemarkieren(FlexGrid &gitter, int ersteZeile, bool an);
    // The window's own highlight: art 1 on the current row, anything else off.
    virtual void markieren(int art) = 0;
    // The next key typed starts a new entry in the current cell; what was
    // typed before no longer counts as begun. Every move does this.
    virtual void eingabeneubeginnen() = 0;
    // When the settings ask for it, the highlight follows the grid's focus
    // (on when it comes, off when it goes) and the cursor the user moves.
    void markierungnachfokus(bool an);
    void markierungnachauswahl();

    // The placement into the record, the frame back in its state, then the write.
    bool buchsichern(bool fragen);
    // One autosave tick: saves a changed book on every Speicherintervall-th
    // tick, never a book read only in part (its file or the file beside it),
    // and nothing while it waits.
    void autospeichertakt();
    // The close request; true: the close is refused.
    bool schliessenabfragen();

    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    bool m_beschaedigt = false;

private:
    void fensterplatzmerken();
    // buchschreiben, then the window holds the file written.
    bool schreibenundhalten(bool fragen);
    // Asks whether to write over a file (frage), or without fragen tells why
    // the autosave did not (grund); true: to be written.
    bool ueberschreibenfragen(bool fragen, const QString &frage, const QString &grund);
    // Asks frage over this window, brought to the front ("Nein" the default); true for "Ja".
    bool sicherheitsabfrage(const QString &frage);
    // A write that failed (fehler), or that replaced only the book's file
    // (teilweise): a save the teacher asked for reports it, the autosave
    // tells it once.
    void schreibfehlermelden(bool fragen, const QString &fehler, bool teilweise);
    // Whether the save may write the file beside the book's (beidatei) now,
    // judged as the book's file is: holding what the window read or wrote,
    // or nothing there (a folder holds nothing either: the write reports
    // it), yes; but still the one read only in part: a person
    // agrees first, without fragen it stays (the opening told why); one
    // changed or put there from outside since: a person decides, naming it,
    // or without fragen it stays and the teacher is told once. gedeckt: a
    // person agreed to write over the book's file, and so over what belongs
    // to it. pruefung gets the file as it was cleared.
    bool beidateifreigeben(bool fragen, bool gedeckt, Ersetzpruefung &pruefung);
    // The autosave did not save, or only in part (teilweise), for grund:
    // said once, until a write succeeds, with rat, advice that works for
    // that cause (it follows "Ihre Änderungen sind nur in diesem Fenster",
    // after a save in part what is only in the window).
    void autospeicherhinweis(const QString &grund, const QString &rat, bool teilweise = false);
    // The note of a question about writing over a file, for a book read only in part.
    QString teilweisegelesen() const;
    // Another open book window bears the same kind and label: questions and
    // notices about this one then name its file.
    bool namensvetter() const;
    // "Das Notenbuch 7a (Mathematik) " as a sentence about this book begins;
    // with a namesake open, its file on a line of its own after "aus".
    QString satzanfang() const;
    // The window a question is about comes to the front before it is asked.
    void nachvorn();
    // What the gate does when the window's last step ends.
    void schrittbeenden();

    QPointer<Buchmenue> m_menue;
    QMdiSubWindow *m_rahmen = nullptr;
    FlexGrid *m_gitter = nullptr;
    int m_schritte = 0;               // steps of this window alive
    bool m_abgegeben = false;         // the steps brought another book forward
    bool m_geschlossen = false;       // the window has closed
    QPointer<QWidget> m_letztesfenster; // the newest listed window as the steps began
    QMetaObject::Connection m_aktivierung;
    QList<QLabel *> m_panels;
    int m_autospeicherzaehler = 0;
    int m_autospeicherpausen = 0;
    int m_markiertezeile = 0; // row whose name is highlighted, 0 none
    QString m_autospeicherhinweis; // what the autosave last told, until a write succeeds
    Dateiort m_beidatei;            // the file beside the book's as the window read or wrote it
    bool m_beidateiunvollstaendig = false; // that file holds what the window could not read
    bool m_aktiv = false;
};

// A book window over its record, which keeps the window's placement.
template <class Buch> class Buchfensterfuer : public Buchfenster {
public:
    Buch buch; // the book shown; the only copy the window edits

protected:
    using Buchfenster::Buchfenster;

    Buchfensterplatz gespeicherterplatz() const override { return buchfensterplatzaus(buch); }
    void platzspeichern(const Buchfensterplatz &platz) override { buchfensterplatzsetzen(buch, platz); }
};
