#pragma once
// KB_Anlegen: the correction-book creation dialog. One page per kind of book
// (points, grades, BE, error counts) with its task grid and key grids. Mode
// and answer travel through the main window's Tag: "NK" a new book for the
// grade book in nbuebergabe (saved and opened in a new correction window),
// "AK" the set-up of the book in kbuebergabe changed and handed back there;
// the answer is "E" done or "C" cancelled.
//
// The class is split by concern: kb_anlegen.cpp builds the pages and loads
// them, kb_anlegen_raster.cpp keeps the task grids, kb_anlegen_schema.cpp
// the key grids, kb_anlegen_fertig.cpp the Enter key and the finish buttons.
#include "core/buchdaten.h"
#include "correction/anlegebuch.h"

#include <QDialog>

#include <array>

class FlexGrid;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class Reiterzeilen;

class KB_Anlegen : public QDialog {
    Q_OBJECT
public:
    explicit KB_Anlegen(QWidget *parent = nullptr);

    // Public procedures the other parts of the dialog and its tests use.
    void ueberschriften(int Index);
    void summepruefen(int Index);
    bool schemapruefen(int Index);
    void kopfzeilenfuellen(int p);

    static constexpr int seiten = 4;

    // The book handed over cannot be changed here (its kind is unknown): the
    // dialog was not made ready and is not to be shown.
    bool abgewiesen() const { return m_abgewiesen; }

    // Controls, with the names their handlers use.
    QTabWidget *SSTab1 = nullptr;
    QTabWidget *SSTab2 = nullptr;
    QTabWidget *SSTab3 = nullptr;
    // The part tabs' captions in two rows, where one row is too narrow for them.
    Reiterzeilen *SSTab2Kopf = nullptr;
    Reiterzeilen *SSTab3Kopf = nullptr;
    std::array<QLineEdit *, seiten> text1{};
    std::array<QLineEdit *, seiten> Text4{};
    std::array<QToolButton *, seiten> Datum{};
    std::array<QLineEdit *, seiten> Text2{};
    std::array<QSpinBox *, seiten> UpDown2{};
    std::array<QCheckBox *, seiten> Check1{};
    std::array<FlexGrid *, seiten> ue{};
    std::array<QLineEdit *, seiten> Text5{};
    std::array<QPushButton *, seiten> Zwertung{};
    std::array<QFrame *, seiten> Frame4{};
    std::array<QLineEdit *, seiten> Text7{};
    std::array<QSpinBox *, seiten> UpDown6{};
    std::array<QLineEdit *, seiten> Text10{};
    std::array<QSpinBox *, seiten> UpDown5{};
    std::array<QPushButton *, seiten> OK1{};
    std::array<QPushButton *, seiten> Abbruch{};
    QPushButton *Ok = nullptr;
    QPushButton *OK2 = nullptr;
    QPushButton *OK3 = nullptr;
    QPushButton *OK4 = nullptr;
    QPushButton *Command3 = nullptr;
    std::array<QComboBox *, schluesselzahl> Combo1{};
    std::array<FlexGrid *, schluesselzahl> nschema{};
    std::array<QLineEdit *, schluesselzahl> Text6{};
    std::array<QLineEdit *, 8> Text3{};
    std::array<QSpinBox *, 8> UpDown3{};
    std::array<QCheckBox *, 8> Check2{};
    std::array<QLabel *, 8> Text3Label{};
    QLabel *Label4 = nullptr;
    QLabel *summe = nullptr;
    QCalendarWidget *Kalender = nullptr;

    quint8 fokuscode = 0;

    // The dialog's book and the grids as it keeps them.
    const Korrekturbuchdaten &buch() const { return kb; }
    const Aufgabenraster &aufgabenraster(int p) const { return raster[size_t(p)]; }
    const Schluesselgitter &schluesselgitter(int i) const { return schema[size_t(i)]; }

    // Handlers (named after the control and its event).
    void KB_Anlegen_Command3_Click();
    void KB_Anlegen_Ok_Click();
    void KB_Anlegen_OK2_Click();
    void KB_Anlegen_OK3_Click();
    void KB_Anlegen_OK4_Click();
    void KB_Anlegen_Abbruch_Click();
    void KB_Anlegen_Datum_Click(int p);
    void KB_Anlegen_Kalender_DateClick();
    void KB_Anlegen_SSTab1_Click();
    void KB_Anlegen_Text2_Change(int k);
    void KB_Anlegen_Text2_LostFocus(int k);
    void KB_Anlegen_Text3_Change(int i);
    void KB_Anlegen_Combo1_Click(int i);
    void KB_Anlegen_Check2_Click(int i);
    void KB_Anlegen_Zwertung_Click(int k);
    void KB_Anlegen_OK1_Click(int k);
    void KB_Anlegen_Text7_Change(int k);
    void KB_Anlegen_Text10_Change(int k);
    void KB_Anlegen_ue_KeyPress(int k, int KeyAscii);
    void KB_Anlegen_ue_EnterCell(int k);
    void KB_Anlegen_ue_Click(int k);
    void KB_Anlegen_ue_GotFocus(int k);
    void KB_Anlegen_Text5_Change(int k);
    void KB_Anlegen_nschema_Click(int i);
    void KB_Anlegen_nschema_GotFocus(int i);
    void KB_Anlegen_nschema_KeyPress(int i, int KeyAscii);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    // kb_anlegen.cpp
    void seitenbauen();
    void schluesselbauen();
    void KB_Anlegen_Form_Load();
    void neuladen();
    void aendernladen();
    void beenden(const QString &antwort);
    void melden(const QString &text, const QString &titel, qint32 stil);
    void tabfolgesetzen();
    void fokusbeobachten(QWidget *feld, int code);
    void boxsetzen(QLineEdit *box, const QString &text);
    void aufgabenzahluebernehmen(int k);
    void teiltabssetzen(int k, int n);
    // kb_anlegen_raster.cpp
    void rasterzeichnen(int k);
    void zeilezeichnen(int k, int c);
    void editoroeffnen(int k);
    void editorschliessen(int k);
    void zellesetzen(int k, int zeile, int spalte);
    int spaltenbreite(Rasterbreite breite) const;
    int rasterbreite(int k, int aufgaben) const;
    int zeilenhoehe() const;
    // kb_anlegen_schema.cpp
    void grenzenberechnen(int Index);
    void schemazeichnen(int i);
    void schemaeditoroeffnen(int i, const QString &text);
    int schluesselseite(int i) const;
    // kb_anlegen_fertig.cpp
    Anlegeseite seitelesen(int k) const;
    void fertig(int k);
    void fehlerzeigen(int k, const Anlegefehler &f);

    QString modus; // the mode read once at load: "NK", "AK" or another text
    Korrekturbuchdaten kb;
    std::array<Aufgabenraster, seiten> raster;
    std::array<Schluesselgitter, schluesselzahl> schema;
    std::array<bool, seiten> angelegt{}; // the page's grid is laid out: count steps count from now on
    bool ladend = false;
    bool m_abgewiesen = false;
    bool pruefunglaeuft = false;
    int einrastentiefe = 0;
    int stille = 0;          // grid events of the dialog's own moves are not handled
    bool summelaeuft = false;
    int getippt = -1; // the page whose typed count is being taken: its box counts as focused
};
