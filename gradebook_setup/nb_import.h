#pragma once
// The grade import from another grade book: one column of the source book
// (chosen by the chooser, its window's position in buchfensterindex) goes
// into one grade column of the target book (the caller, its position in the
// main window's Tag). The user clicks a source column, then a target column,
// confirms, and the grades travel pupil by pupil, matched by name, through
// the target window's grade-transfer protocol. The source window closes
// with the dialog unless it is the target.
#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>

class FlexGrid;
class Notenbuchprotokoll;
class QFrame;
class QLabel;
class QPushButton;

class NB_Import : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit NB_Import(QWidget *parent = nullptr);
    ~NB_Import() override;

    // Loads the dialog for the windows in buchfensterindex and the main
    // window's Tag and shows it modally, unless it refused them at loading.
    static void zeigen();

    QString Tag;
    std::array<FlexGrid *, 2> G1{};        // 0 the source's columns, 1 the target's
    std::array<QLabel *, 2> Label1{};      // what each grid shows
    std::array<QLabel *, 2> Label2{};      // the books' captions
    std::array<QLabel *, 2> Label3{};      // the hint what to click
    std::array<QLabel *, 2> Picture1{};    // the arrows left and right of the hint
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QFrame *Picture2 = nullptr;            // the warning over the dialog
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *OK1 = nullptr;

    int quellfenster = -1; // positions in the list of open windows at loading
    int zielfenster = -1;
    int quellspalte = -1;  // column of G1(0)
    int zielspalte = -1;   // column of G1(1) = the target's grade column
    bool abgelehnt = false; // the windows could not be used: the dialog is not shown

    // The windows, held for the whole dialog; they may be one window.
    QPointer<QWidget> quelle;
    QPointer<QWidget> ziel;

    // A connector from the chosen source column to the chosen target column is drawn.
    bool verbinderGezeichnet() const { return m_verbinder; }

public slots:
    void NB_Import_G1_Click(int index);
    void NB_Import_Ok_Click();
    void NB_Import_OK1_Click();
    void NB_Import_Abbruch_Click();

protected:
    void done(int ergebnis) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void NB_Import_Form_Load();
    void NB_Import_Form_Unload();
    bool gitterfuellen(int index);
    void pfeilesetzen(bool nachunten);
    void zielwahlzuruecknehmen();
    Notenbuchprotokoll *buch(int index) const;

    bool m_verbinder = false;
    bool m_entladen = false;
};
