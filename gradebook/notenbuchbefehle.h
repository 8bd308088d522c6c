#pragma once
// The commands of a grade-book window: its menus, the grid's context menu,
// the edit panel for headings and comments, the status-bar clicks, the pupil
// list, reading aloud, the clipboard and the import and export commands.
// The window owns one instance, made once its controls exist.
#include "gradebook/notenbuchmenue.h"

#include <QDate>
#include <QObject>
#include <QString>

class Bearbeitungsfeld;
class Notenbuch;

class NotenbuchBefehle : public QObject {
    Q_OBJECT
public:
    // Connects the commands to a window whose controls exist; the window
    // owns them from then on.
    explicit NotenbuchBefehle(Notenbuch *fenster);

    // The window's book states together with the commands whose windows there are.
    Notenbuchmenuezustand zustand;
    void menuezustandsetzen();

public slots:
    // Saving: asks before another book's file is overwritten; false when not written.
    bool NB_Speichern_Click();
    void NB_Neuselbst_Click();
    void NB_NeuDisk_Click();
    void NB_NeuNBAFach_Click();
    void NB_Datei_NBAAA_Click();
    void NB_NBoeffnen_Click();
    void NB_Datei_NB_Click(int index);
    void NB_Klassendaten_Click();

    void NB_SHinzu_Click();
    void NB_SLoeschen_Click();
    void NB_Namenaendern_Click();
    void NB_rechts_Click();
    void NB_unten_Click();

    void NB_Statistik_Click();
    void NB_LLDruck_Click();
    void NB_Korrekturen_Click();
    void NB_NeuesKB_Click();
    void NB_AltesKB_Click();

    void NB_imp_eigene_Click();
    void NB_imp_fremde_Click();
    void NB_mix_anders_m_Click();
    void NB_SNAMexport_m_Click();
    void NB_Infoportalexport_Click();
    void stichtag_m_Click();

    void popeintrag_Click(int index);
    void Ok_Click();
    void Abbruch_Click();
    void Uhr_Click();
    void Datum_Click();
    void Kalender_DateClick(const QDate &datum);
    // nummer counts the status panels from 1.
    void StatusBar1_PanelClick(int nummer);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void verbinden();
    void bearbeitungoeffnen(const QString &modus);
    void bearbeitungschliessen();
    void kommentareinfuegen(const QString &stueck, bool istDatum);
    void neuaufbauen();
    void zurerstennote();
    void notenimport();
    void portalexport(int spalte);

    Notenbuch *m_fenster;
    Notenbuchmenue *m_menue;
    Bearbeitungsfeld *m_feld;
    // The cell the edit panel was opened on: an activation moves the grid's
    // cursor while the panel stays open, and "Fertig" must not follow it.
    int m_feldzeile = 0;
    int m_feldspalte = 0;
};
