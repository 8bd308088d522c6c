#pragma once
// The menu bar of a grade-book window, which takes the main window's place
// while the window is active. Every item is a public member named after its
// control (the object name is the control's name as written, umlauts
// included); each carries its help context number in the property
// "HelpContextID". The window connects the items to its commands.
#include "widgets/buchmenue.h"

#include <QList>
#include <QString>

class NB_popup;
class QAction;
class QMenu;

// What the enabled items depend on.
struct Notenbuchmenuezustand {
    bool kurs = false;                   // a course book, not a class book
    bool drucker = false;                // there is a default printer
    bool korrekturbuchvorhanden = false; // the book has a correction-book file (korrekturbuchvorhanden())

    // The windows behind the commands. A command whose window this program
    // does not have yet stays disabled.
    bool selbstanlegen = false;    // creation and editing dialog of grade books
    bool vondisk = false;          // pupil-list dialogs (with the creation dialog)
    bool laden = false;            // grade-book chooser
    bool notenimport = false;      // grade import between books (with the chooser)
    bool fremdanwendung = false;   // grades from another application
    bool portalexport = false;     // export to the web portal
    bool korrekturbuchanlegen = false; // correction-book creation dialog
    bool korrekturbuchwahl = false;    // correction-book chooser
    bool leerliste = false;        // blank-list designer
    bool notenlisten = false;      // grade-list printing
    bool abgabeliste = false;      // hand-in list printing
    bool statistik = false;        // grade-book statistics
};

class Notenbuchmenue : public Buchmenue {
    Q_OBJECT
public:
    explicit Notenbuchmenue(QWidget *parent = nullptr);

    // Sets the enabled and visible states that follow the book, the printer
    // and the windows there are.
    void zustandsetzen(const Notenbuchmenuezustand &zustand);
    // The check mark on "Nach rechts" for richtung 1, on "Nach unten" otherwise.
    void eingaberichtungsetzen(int richtung);
    void fensterlisteaufbauen(const QString &eigenerTag) override;
    QMenu *dateimenue() const override { return NB_datei; }

    // True when a file lies beside the grade-book file whose name is the
    // book's with its extension cut to ".k" and anything after it.
    static bool korrekturbuchvorhanden(const QString &notenbuchpfad);

    QMenu *NB_datei = nullptr;
    QMenu *NB_Neu = nullptr;
    QAction *NB_Neuselbst = nullptr;
    QAction *NB_Datei_Neu_Strich0 = nullptr;
    QAction *NB_NeuDisk = nullptr;
    QAction *NB_Datei_Neu_Strich1 = nullptr;
    QAction *NB_NeuNBAFach = nullptr;
    QAction *NB_Datei_Neu_Strich2 = nullptr;
    QAction *NB_Datei_NBAAA = nullptr;
    QAction *NB_datei_strich0 = nullptr;
    QAction *NB_NBoeffnen = nullptr; // NB_NBöffnen
    QAction *NB_Datei_Strich1 = nullptr;
    QAction *NB_Speichern = nullptr;
    QAction *NB_Datei_Strich2 = nullptr;
    QAction *NB_Schliessen = nullptr; // NB_Schließen
    QAction *NB_Datei_Strich3 = nullptr;
    QMenu *NB_imp = nullptr;
    QAction *NB_imp_eigene = nullptr;
    QAction *NB_Datei_Strich4 = nullptr;
    QAction *NB_imp_fremde = nullptr;
    QAction *NB_Datei_Strich6 = nullptr;
    QAction *NB_mix_anders_m = nullptr;
    QAction *NB_Datei_Strich7 = nullptr;
    QMenu *infoportal_m = nullptr;
    QAction *NB_Infoportalexport = nullptr;
    QAction *stichtag_m = nullptr;
    QAction *NB_Datei_Strich5 = nullptr;
    // The window list; item 0 is always there (hidden until the first rebuild).
    // Each item's property "Tag" is its window's Tag.
    QList<QAction *> NB_Datei_NB;

    QMenu *NB_Fenster = nullptr;
    QAction *NB_Fueberlappend = nullptr; // NB_Füberlappend
    QAction *NB_Fenstr_Strich1 = nullptr;
    QAction *NB_Fneben = nullptr;
    QAction *NB_Funter = nullptr;
    QAction *NB_Fenster_Strich2 = nullptr;
    QAction *NB_Fsanordnen = nullptr;

    QMenu *NB_Optionen = nullptr;
    QMenu *NB_Schueler = nullptr; // NB_Schüler
    QAction *NB_SHinzu = nullptr;
    QAction *NB_SLoeschen = nullptr; // NB_SLöschen
    QAction *NB_Optionen_Schueler_Strich1 = nullptr; // NB_Optionen_Schüler_Strich1
    QAction *NB_Namenaendern = nullptr; // NB_Namenändern
    QMenu *NB_Eingaberichtung = nullptr;
    QAction *NB_rechts = nullptr;
    QAction *NB_unten = nullptr;
    QAction *NB_Optionen_Strich0 = nullptr;
    QAction *NB_Klassendaten = nullptr;

    QMenu *NB_Ausgabe = nullptr;
    QAction *NB_ABLDruck = nullptr;
    QAction *NB_Listenausgeben_Strich0 = nullptr;
    QAction *NB_NoBDruck = nullptr;
    QAction *NB_NmBDruck = nullptr;
    QAction *NB_Listenausgeben_Strich1 = nullptr;
    QAction *NB_LLDruck = nullptr;
    QAction *NB_Listenausgeben_Strich2 = nullptr;
    QAction *NB_ZEVLesen = nullptr;
    QAction *NB_SPVLesen = nullptr;
    QAction *NB_Listenausgeben_Strich3 = nullptr;
    QAction *NB_ZWVorlesen = nullptr;
    QAction *NB_SWVorlesen = nullptr;
    QAction *NB_Listenausgeben_Strich4 = nullptr;
    QAction *NB_SNAMexport_m = nullptr;

    QMenu *NB_Korrekturen = nullptr;
    QAction *NB_NeuesKB = nullptr;
    QAction *NB_AltesKB = nullptr;

    QAction *NB_Statistik = nullptr;

    QMenu *NB_Hilfe = nullptr;
    QAction *NB_Inhalt = nullptr;
    QAction *NB_Index = nullptr;
    QAction *NB_Hilfe_Strich0 = nullptr;
    QAction *NB_suchen = nullptr;
    QAction *NB_Hilfe_Strich1 = nullptr;
    QAction *NB_Info = nullptr;
    QAction *NB_Hilfe_Strich2 = nullptr;
    QAction *NB_Hilfe_Hersteller = nullptr;

    // The grid's context menu, an invisible menu of the bar.
    class NB_popup *NB_popup = nullptr;

signals:
    // An item of the window list was chosen.
    void NB_Datei_NB_Click(int index);

private:
    void fenstereintragverbinden(QAction *eintrag);
};
