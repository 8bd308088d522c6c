#pragma once
// The main window: the MDI frame with the program's menus, the background
// window while no book is open, and the Tag through which windows pass
// modes and answers.
#include "core/rahmen.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QStringList>
#include <functional>

class Einstellungsleser;
struct Inieintrag;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QStackedWidget;
class QLabel;

class Hauptframe : public QMainWindow, public Rahmen {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit Hauptframe(QWidget *parent = nullptr);
    ~Hauptframe() override;

    // The message slot between windows.
    QString Tag;

    QMdiArea *bereich = nullptr;
    QLabel *Picture2 = nullptr; // the maker's small picture

    // Menus and commands; object names are the control names.
    QMenu *Datei_Hauptframe = nullptr;
    QMenu *neueklasse_Datei_Hauptframe = nullptr;
    QAction *manuell_neueklasse_Datei_Hauptframe = nullptr;
    QAction *Vondisk_neueklasse_Datei_Hauptframe = nullptr;
    QAction *Klasseoeffnen_Datei_Hauptframe = nullptr;
    QMenu *Imp_Exp_Datei_Hauptframe = nullptr;
    QAction *Imp_Datei_Hauptframe = nullptr;
    QAction *Exp_Datei_Hauptframe = nullptr;
    QAction *webimp_m = nullptr;
    QAction *Klasseloeschen_Datei_Hauptframe = nullptr;
    QAction *Beenden_Datei_Hauptframe = nullptr;
    QAction *Optionen_Hauptframe = nullptr;
    QAction *jahresabschluss_hauptframe = nullptr;
    QMenu *HF_PDA = nullptr;
    QAction *HF_NB_zum_PDA = nullptr;
    QAction *HF_NB_von_PDA = nullptr;
    QAction *HF_NB_von_PDA_loe = nullptr;
    QMenu *HF_Android = nullptr;
    QAction *HF_Android_send = nullptr;
    QAction *HF_Android_get = nullptr;
    QAction *HF_Android_del = nullptr;
    QAction *HF_update = nullptr;
    QMenu *Hilfe_Hauptframe = nullptr;
    QAction *inhalt_Hilfe_Hauptframe = nullptr;
    QAction *index_Hilfe_Hauptframe = nullptr;
    QAction *suchen_Hilfe_Hauptframe = nullptr;
    QAction *Info_Hilfe_Hauptframe = nullptr;
    QAction *ulmex = nullptr;

    // The frame's services to the other windows.
    QWidget *fenster() override { return this; }
    QString &tag() override { return Tag; }
    QIcon IL(int nummer) const override;
    QIcon IC(const QString &schluessel) const override;
    QPixmap herstellerbild() const override;
    QMdiArea *arbeitsbereich() override { return bereich; }

    // The window state read from the settings (0 normal, 1 minimised, 2 maximised).
    int fensterzustand = 0;

    // The start-up. Ends the program through programmende on a fatal error.
    void Hauptframe_MDIForm_Load();
    // The same with every key taken from leser's reading of kestro.ini.
    void Hauptframe_MDIForm_Load(Einstellungsleser &leser);
    // The exit; true when the close is refused.
    bool Hauptframe_MDIForm_QueryUnload();
    void Hauptframe_MDIForm_Activate();

    // Shows the window in its saved state.
    void zustandanzeigen();
    // Applies a placement in twips (outer size), kept on a screen.
    void platzierungsetzen(double links, double oben, double breite, double hoehe);
    void neuestesfensternachvorn() override;
    void menueleisteanzeigen(QMenuBar *leiste) override;
    void fensteranordnen(int art) override;
    // Enables the commands whose windows are there; the handheld menu needs its folder.
    void befehlefreigeben();

    bool buecherschliessen() const override { return m_buecherschliessen; }
    void werbungzeigen() override;
    void werbungschliessen() override;
    QWidget *werbungfenster() const override;
    void handheldmenuefreigeben() override;
    void handheldmenueaktualisieren() override;

    // How the program ends at once (tests replace it).
    static std::function<void(int)> programmende;

public slots:
    void Hauptframe_manuell_neueklasse_Datei_Hauptframe_Click();
    void Hauptframe_Vondisk_neueklasse_Datei_Hauptframe_Click();
    void Hauptframe_Klasseoeffnen_Datei_Hauptframe_Click();
    void Hauptframe_Imp_Datei_Hauptframe_Click();
    void Hauptframe_Exp_Datei_Hauptframe_Click();
    void Hauptframe_webimp_m_Click();
    void Hauptframe_Klasseloeschen_Datei_Hauptframe_Click();
    void Hauptframe_Beenden_Datei_Hauptframe_Click();
    void Hauptframe_Optionen_Hauptframe_Click();
    void Hauptframe_jahresabschluss_hauptframe_Click();
    void Hauptframe_HF_NB_zum_PDA_Click();
    void Hauptframe_HF_NB_von_PDA_Click();
    void Hauptframe_HF_NB_von_PDA_loe_Click();
    void Hauptframe_HF_Android_send_Click();
    void Hauptframe_HF_Android_get_Click();
    void Hauptframe_HF_Android_del_Click();
    void Hauptframe_HF_update_Click();
    void Hauptframe_inhalt_Hilfe_Hauptframe_Click();
    void Hauptframe_index_Hilfe_Hauptframe_Click();
    void Hauptframe_suchen_Hilfe_Hauptframe_Click();
    void Hauptframe_Info_Hilfe_Hauptframe_Click();
    void Hauptframe_ulmex_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void menuesaufbauen();
    void ueberlappendanordnen(const QList<QMdiSubWindow *> &fenster, const QRect &flaeche);
    bool handheldfrage();
    void androidbefehl(const QString &modus);
    void ordnerbefehl(const QString &titel, int art, const QString &modus);
    void druckerwarnung();
    void buecherwiederoeffnen(const QStringList &buecher);
    // Adds the placement keys to the settings written at exit.
    void platzierungspeichern(QList<Inieintrag> &ini);

    QMenuBar *m_leiste = nullptr;
    QStackedWidget *m_leisten = nullptr;
    QWidget *m_werbung = nullptr;
    class Aussenplatz *m_platz = nullptr;
    bool m_starterfolglos = false; // the start ended at the password prompt
    bool m_startlaeuft = false;      // the start-up runs: a close waits for its end
    bool m_buecherschliessen = false; // the exit closes the windows: the main window goes next
    bool m_schliessenverlangt = false; // a close came during the start-up
    QStringList m_nichtwiedergeoeffnet; // books of the reopen list that a close left unopened
    mutable QHash<int, QIcon> m_listenbilder; // IL's pictures, built on first use
};

// The one main window of the process.
Hauptframe *hauptfenster();
