#pragma once
// The settings dialog: every setting of the program on six pages (the fifth
// with three inner pages), loaded from einstellungen when the dialog is
// made, stored into einstellungen and kestro.ini by "Fertig", dropped by
// "Abbruch". Enter never closes it: it moves on through the boxes and drives
// the editor of the own grading keys.
#include "core/einstellungen.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class Animation;
class FlexGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class Schriftprobe;
class UpDown;

// The pages of the outer and of the inner tab strip.
namespace optionenseite {
inline constexpr int Benutzer = 0;
inline constexpr int Daten = 1;
inline constexpr int Sicherheit = 2;
inline constexpr int Druck = 3;
inline constexpr int Allgemein = 4;
inline constexpr int Pda = 5;
inline constexpr int Notenbuch = 0;
inline constexpr int Korrekturbuch = 1;
inline constexpr int Allgemeines = 2;
} // namespace optionenseite

// The inputs that Enter acts for (fokuszustand).
namespace optionenfokus {
inline constexpr int Schule = 1;
inline constexpr int Lehrkraft = 2;
inline constexpr int Passwort = 5;
inline constexpr int Wiederholung = 6;
inline constexpr int Schriftgroesse = 10;
inline constexpr int Fach = 12;
inline constexpr int Editor = 100; // + grid
inline constexpr int Gitter = 200; // + grid
inline constexpr int Schluesselliste = 400;
} // namespace optionenfokus

class Optionen : public QDialog {
    Q_OBJECT
public:
    explicit Optionen(QWidget *parent = nullptr);
    ~Optionen() override;

    // The window.
    QTabWidget *SSTab1 = nullptr;
    QTabWidget *SSTab2 = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QPushButton *Command3 = nullptr; // hidden; the Enter key
    QProgressBar *pgb = nullptr;

    // User page.
    QLabel *Label1 = nullptr;
    QLineEdit *text1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text2 = nullptr;

    // Data-folder page.
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *Speicherort = nullptr;

    // Password page.
    QLabel *Label6 = nullptr;
    QLineEdit *Text5 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Text6 = nullptr;

    // Printer page.
    QComboBox *Combo1 = nullptr;
    QListWidget *List1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QComboBox *Combo5 = nullptr;
    QComboBox *Combo6 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QToolButton *senkrecht = nullptr;
    QToolButton *waagrecht = nullptr;
    QGroupBox *Frame10 = nullptr;
    std::array<QRadioButton *, 2> Option5{};
    QGroupBox *Frame6 = nullptr;
    QLineEdit *Text11 = nullptr;
    QLineEdit *Text12 = nullptr;
    QPushButton *Command1 = nullptr;
    Schriftprobe *Picture1 = nullptr;

    // Grade-book page.
    QCheckBox *Check5 = nullptr;
    QToolButton *NBR = nullptr;
    std::array<QComboBox *, 2> Combo4{};
    QGroupBox *Frame7 = nullptr;
    QComboBox *Combo7 = nullptr;
    std::array<QRadioButton *, 2> Option4{};
    QGroupBox *Frame2 = nullptr;
    std::array<QToolButton *, 2> Option2{};
    QCheckBox *Check9 = nullptr; // never shown: the chosen voice
    QCheckBox *Check16 = nullptr;

    // Correction-book page.
    QLineEdit *Text7 = nullptr;
    UpDown *UpDown1 = nullptr;
    QLineEdit *Text8 = nullptr;
    UpDown *UpDown2 = nullptr;
    QLineEdit *Text10 = nullptr;
    UpDown *UpDown3 = nullptr;
    QLineEdit *Text9 = nullptr;
    QToolButton *KBR = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *Check4 = nullptr;
    QCheckBox *Check10 = nullptr;
    QCheckBox *Check11 = nullptr;
    QCheckBox *Check12 = nullptr;
    QCheckBox *Check14 = nullptr;
    QPushButton *nsch = nullptr;

    // The own-key editor on the correction-book page.
    QGroupBox *Frame8 = nullptr;
    QLabel *Label47 = nullptr;
    QComboBox *Combo9 = nullptr;
    QLabel *Label46 = nullptr;
    std::array<FlexGrid *, 2> ns{};
    std::array<QLineEdit *, 2> Text4{};
    QLabel *Label45 = nullptr;
    QLabel *Label48 = nullptr;
    QPushButton *OK2 = nullptr;
    QPushButton *Abbruch1 = nullptr;
    QPushButton *raus = nullptr;
    QPushButton *neu = nullptr;

    // General-settings page.
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check7 = nullptr;
    QCheckBox *Check6 = nullptr;
    QCheckBox *Check8 = nullptr;
    QCheckBox *Check15 = nullptr;
    QGroupBox *Frame9 = nullptr;
    QCheckBox *Check13 = nullptr;
    UpDown *UpDown4 = nullptr;
    QLineEdit *Text13 = nullptr;
    QComboBox *Combo3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    std::array<QRadioButton *, 3> Option1{};
    QPushButton *Hinzu = nullptr;

    // The display styles.
    std::array<QLineEdit *, 14> fvorschau{};
    std::array<QToolButton *, 14> bfarbe{};
    std::array<QToolButton *, 14> ffarbe{};
    std::array<QToolButton *, 14> bold{};
    std::array<QToolButton *, 14> italic{};
    std::array<QToolButton *, 14> underline{};

    // Handheld page.
    QWidget *pdaseite = nullptr;
    QLabel *Label36 = nullptr;
    QLabel *Label38 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLabel *Label37 = nullptr;
    QPushButton *OK1 = nullptr;
    QGroupBox *Frame5 = nullptr;
    std::array<QRadioButton *, 7> Option3{};
    std::array<QLabel *, 2> Label39{};
    std::array<QToolButton *, 2> PDA_Setup{};
    Animation *Animation1 = nullptr;
    QPushButton *dummy = nullptr;

    // The own keys being edited: entries 6 to 15 of the key templates.
    std::array<Schluesselvorlage, 10> eigeneschluessel;
    // The printer current when the dialog opened ("" without a default printer).
    QString startdrucker;
    // The input that Enter acts for.
    int fokuszustand = 0;

    // What the user does in system dialogs and hears; tests put their own in.
    std::function<void()> piepen;
    // The colour dialog started on farbe: true with the chosen colour in farbe.
    std::function<bool(QWidget *owner, QColor &farbe)> farbdialog;
    // The folder chooser: the chosen folder, "" when cancelled.
    std::function<QString(QWidget *owner, const QString &titel, const QString &start)> ordnerdialog;

    // Draws the font sample from the chosen font, size and line width.
    void macheschriftprobe();
    // Fills grid gitter (0 grades, 1 points) with own key nummer, or empties it (99).
    void nschema_fuellen(int gitter, bool punkte, int nummer);

public slots:
    void Ok_Click();
    void Abbruch_Click();
    void Command3_Click();
    void SSTab1_Click(int vorher);
    void SSTab2_Click(int vorher);

    void Combo1_Click();
    void List1_Click();
    void Combo2_Click();
    void Combo2_LostFocus();
    void Combo5_Click();
    void Command1_Click();

    void NBR_Click();
    void KBR_Click();
    void Text7_LostFocus();
    void Text8_LostFocus();

    void bfarbe_Click(int index);
    void ffarbe_Click(int index);
    void bold_Click(int index);
    void italic_Click(int index);
    void underline_Click(int index);
    void Option2_Click(int index);

    void Combo3_Change();
    void Hinzu_Click();
    void Speicherort_Click();

    void OK1_Click();
    void Option3_Click(int index);
    // Index 1 installs the framework, 0 the program.
    void PDA_Setup_Click(int index);

    void nsch_Click();
    void Combo9_Click();
    void neu_Click();
    void OK2_Click();
    void raus_Click();
    void Abbruch1_Click();
    void ns_Click(int gitter);
    void ns_KeyPress(int gitter, int zeichen);
    void ns_RowColChange(int gitter);

    // Escape does not close the dialog: "Fertig" and "Abbruch" are its only ways out.
    void reject() override;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    // The dialog has no close box; one that the window manager draws anyway
    // cancels as "Abbruch" does.
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void seitenbauen();
    QWidget *benutzerseite();
    QWidget *datenseite();
    QWidget *sicherheitsseite();
    QWidget *druckseite();
    QWidget *notenbuchseite();
    QWidget *korrekturbuchseite();
    QWidget *schluesseleditor();
    QWidget *allgemeinseite();
    QWidget *handheldseite();
    QWidget *stilzeile(int i, const QString &beschriftung);
    void Form_Load();
    void druckerseitefuellen();
    void papierlistefuellen();
    void hilfekontextaktualisieren();

    // Storing.
    bool eingabenpruefen();
    void fehlerzeigen(const QString &text, int seite, int innereseite, QWidget *fokus);
    Einstellungen seitenuebernehmen(bool mitDrucker) const;
    void fortschrittsansicht(bool an);

    // Key editor.
    QStringList gitterzeile(int gitter) const;
    void grenzesetzen(int gitter, int spalte, const QString &text);
    // Enter in a grid: the editor opens on the current cell.
    void editoroeffnen(int gitter);
    // Places the editor with its text over the grid's current cell and focuses it.
    void editorzeigen(int gitter);
    // Commits the open cell editor; fokuszurueck: the focus goes back to its grid.
    void editoruebernehmen(int gitter, bool fokuszurueck);
    void schluesselzeigen(int k);
    void gitterzeigen(bool sichtbar);
    void Text4_LostFocus(int gitter);
    void ns_GotFocus(int gitter);
    void richtungsbild(QToolButton *knopf);

    QButtonGroup *m_option5 = nullptr;
    QButtonGroup *m_option4 = nullptr;
    QButtonGroup *m_option2 = nullptr;
    QButtonGroup *m_option1 = nullptr;
    QButtonGroup *m_orientierung = nullptr;
    QButtonGroup *m_option3 = nullptr;
    bool m_passwortgeaendert = false;
    QString m_standardpasswort; // as the settings file held it when the dialog loaded
    bool m_laedt = true;
    bool m_uebernimmt = false; // a cell editor's commit is under way
    QString m_groessevorher;   // Combo2's text when it got the focus
    int m_hoehe = 0;
};
