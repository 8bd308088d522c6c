#pragma once
// The dialog in which a grade book is set up by hand or its header data and
// columns are changed. Its mode is the main window's Tag when it loads:
// "NK" a new book, "ND" a new book from a pupil-list file, "NA" the book in
// nbuebergabe edited, "NF" a new book for the same class in another subject,
// "NS" a new book for the next term of the same course. The answer is left
// in the Tag: "C" cancelled; "NA" with the edited record in nbuebergabe;
// otherwise the new book is saved and open in a new grade-book window.
//
// The pupil-list import fills the loaded dialog in mode "ND" before it is
// shown: laden() loads it (while the Tag reads "ND"); the import then sets
// text1, Text3, Text7 and Check1 and puts its names into List1, either one
// by one at their sorted places with schuelereinfuegen() or sorted as a whole
// with schuelerlisteersetzen(); zeigen() shows the loaded dialog and unloads
// it when it closes.
#include "core/buchdaten.h"

#include <QDialog>
#include <QString>

#include <array>

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class Sperrliste;
class UpDown;

class NB_Selbstanlegen : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    // Loads the dialog: reads the mode from the main window's Tag and fills
    // itself for it.
    explicit NB_Selbstanlegen(QWidget *parent = nullptr);
    ~NB_Selbstanlegen() override;

    // The one loaded dialog, as the form engine keeps it: null while none is
    // loaded; laden() loads it when needed.
    static NB_Selbstanlegen *geladen();
    static NB_Selbstanlegen *laden();
    // Shows the loaded dialog (loading it first) modally over the main
    // window and unloads it when it has closed.
    static void zeigen();

    // Fills the dialog for a mode; the load runs it with the Tag.
    void belegen(const QString &modus);

    // The pupil list: name inserted at its sorted place; the whole list
    // replaced by namen in sorted order. Both update Label1.
    void schuelereinfuegen(const QString &name);
    void schuelerlisteersetzen(const QStringList &namen);
    QStringList schuelerliste() const;

    QString modus() const { return m_modus; }

    QString Tag;

    // Controls; object names are the control names.
    QLabel *Label2 = nullptr;
    QLineEdit *text1 = nullptr; // the book's name
    QLabel *Label3 = nullptr;
    QLineEdit *Text3 = nullptr; // class leader
    QLabel *Label4 = nullptr;
    Sperrliste *Combo1 = nullptr; // subject
    QLabel *Fachhinweis = nullptr; // where subjects are added, while the list has none
    QCheckBox *Check1 = nullptr;  // a course
    QGroupBox *Frame1 = nullptr;  // course fields
    QLabel *Label17 = nullptr;
    Sperrliste *Combo3 = nullptr; // course type
    QGroupBox *Frame2 = nullptr;  // terms
    std::array<QRadioButton *, 8> Option1{};
    QLabel *Label6 = nullptr;
    QLineEdit *Text5 = nullptr; // course number
    QLabel *Label7 = nullptr;
    QLineEdit *Text6 = nullptr; // year group
    QLabel *Label8 = nullptr;
    QLineEdit *Text7 = nullptr; // course leader, shown only
    QLabel *Label1 = nullptr;   // "Schüler: ( n )"
    QLineEdit *Text2 = nullptr; // the name being typed
    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr; // fill from the clipboard
    FlexGrid *G1 = nullptr;          // the column template
    QFrame *Frame3 = nullptr;
    QLabel *Label9 = nullptr;
    QFrame *Frame5 = nullptr;
    QLabel *Label12 = nullptr;
    Sperrliste *Combo2 = nullptr; // calculation mode
    QLabel *Label11 = nullptr;
    QLineEdit *Text8 = nullptr; // written count
    UpDown *UpDown2 = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *Text9 = nullptr; // oral count
    UpDown *UpDown3 = nullptr;
    QLabel *Label18 = nullptr;
    QPushButton *spplus = nullptr;
    QPushButton *spminus = nullptr;
    QPushButton *Zwertung = nullptr;
    QFrame *Frame6 = nullptr;
    QFrame *Frame4 = nullptr; // the weighting panel
    QLabel *Label5 = nullptr;
    QLineEdit *Text4 = nullptr; // template column being weighted
    UpDown *UpDown1 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLineEdit *Text10 = nullptr; // its weight
    UpDown *UpDown4 = nullptr;
    QLabel *Label16 = nullptr;
    QPushButton *OK1 = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QPushButton *Command3 = nullptr; // hidden; takes the Enter key

    // The Enter key's focus code and the counts the record has.
    quint8 fokuscode = 0;
    QString schriftlichalt;
    QString muendlichalt;

public slots:
    void Form_Activate();
    void Ok_Click();
    void Abbruch_Click();
    void Check1_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Option1_Click(int index);
    void Combo3_Click();
    void Text8_Change();
    void Text9_Change();
    void G1_Click();
    void spplus_Click();
    void spminus_Click();
    void Zwertung_Click();
    void Text4_Change();
    void Text10_Change();
    void OK1_Click();
    void Command3_Click();
    void List1_DblClick();
    void Command1_Click();
    void text1_Change();
    // The close box: in "NA" it answers "C", so the book is not taken back.
    void reject() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void aufbauen();
    void verbinden();
    void folgeabschnittvorgaben();
    void musteraufbauen();
    void musterspaltewaehlen(int k);
    void spaltenknoepfezeigen(bool zeigen);
    void mustereinemuendliche();
    int zahl(const QLineEdit *feld) const;
    void zaehlersetzen(QLineEdit *feld, const QString &text);
    void schuelerzahlzeigen();
    void fachhinweiszeigen();
    int gewaehlterabschnitt() const;
    void abschnitteabwaehlen();
    void fokussetzen(QWidget *ziel);
    bool kannfokus(const QWidget *ziel) const;
    void fehlermelden(const QString &text);
    bool wirdgefuellt() const { return m_fuellen; }
    bool neuesbuch() const;

    Notenbuchdaten buch; // the working record
    QString m_modus;
    bool m_fuellen = false;
    bool m_wertungstill = false; // the counts set the mode: Combo2 writes no counts
    bool m_fertiglaeuft = false; // "Fertig" is at work: a second press does nothing
    QString m_text4gueltig;
    QString m_text10gueltig;
};
