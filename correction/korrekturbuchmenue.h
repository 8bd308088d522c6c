#pragma once
// The menu bar of a correction-book window, which takes the main window's
// place while the window is active, and the grid's popup menu. Every item is
// a public member named after its control; the object name is the control's
// name. The window connects the items to its commands and enables those
// whose dialogs the program has.
#include "widgets/buchmenue.h"

#include <QList>
#include <QString>

class QAction;
class QMenu;

class Korrekturbuchmenue : public Buchmenue {
    Q_OBJECT
public:
    explicit Korrekturbuchmenue(QWidget *parent = nullptr);

    // The check mark on "Nach rechts" for richtung 1, on "Nach unten" otherwise.
    void eingaberichtungsetzen(int richtung);
    void fensterlisteaufbauen(const QString &eigenerTag) override;
    QMenu *dateimenue() const override { return KB_datei; }

    QMenu *KB_datei = nullptr;
    QMenu *kbneues_notenbuch = nullptr;
    QAction *KB_NB_selbst = nullptr;
    QAction *KB_NB_vdat = nullptr;
    QAction *KB_NB_af = nullptr;
    QAction *KB_NB_aab = nullptr;
    QAction *KB_nboeffnen = nullptr;
    QAction *KB_datei_steichern = nullptr;
    QAction *KB_datei_schl = nullptr;
    QAction *KB_Infoportalexport = nullptr;
    QList<QAction *> KB_Datei_NB; // item 0 stays; the others come and go

    QMenu *kbfenster = nullptr;
    QAction *KB_f_ue = nullptr;
    QAction *KB_fenster_n = nullptr;
    QAction *KB_fenster_un = nullptr;
    QAction *KB_fenster_sa = nullptr;

    QMenu *kboptionen = nullptr;
    QMenu *KB_Schueler = nullptr;
    QAction *KB_S_Hinzu = nullptr;
    QAction *KB_loeschen = nullptr;
    QAction *KB_namen_aendern = nullptr;
    QMenu *KB_Eingabe = nullptr;
    QAction *KB_rechts = nullptr;
    QAction *KB_unten = nullptr;
    QAction *KB_Sonder = nullptr;
    QAction *KB_aendern = nullptr;

    QMenu *kb_listen_aus = nullptr;
    QAction *kblisten = nullptr;
    QAction *KB_uebertrag = nullptr;

    QMenu *kb_korrekturen = nullptr;
    QAction *kb_neukb = nullptr;
    QAction *kb_alteskb = nullptr;
    QAction *kbstatistik = nullptr;
    QAction *kb_calc = nullptr;

    QMenu *kbhilfe = nullptr;
    QAction *KB_hilfe_inhalt = nullptr;
    QAction *KB_hilfe_index = nullptr;
    QAction *KB_hilfe_suchen = nullptr;
    QAction *KB_hilfe_info = nullptr;
    QAction *KB_hilfe_Hersteller = nullptr;

    // The grid's popup menu (never on the bar).
    QMenu *KB_popup = nullptr;
    QAction *KB_pop_uebertrag = nullptr;
    QAction *KB_pop_strich = nullptr;
    QAction *KB_popup_infoum = nullptr;
    QAction *KB_popup_infoalleum = nullptr;
    QAction *KB_pop_steichern = nullptr;

signals:
    // An item of the window list was clicked (its index in KB_Datei_NB).
    void KB_Datei_NB_Click(int index);

private:
    void fenstereintragverbinden(QAction *eintrag);
};
