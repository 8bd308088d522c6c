#pragma once
// The exam-record print dialog: copies of both hand-in lists, the key
// supplement sheet, a result label per ticked pupil and the cover sheet, all
// of the correction book in kbuebergabe (only read). Its Ok runs the print
// job; the dialog stays open for further jobs.
#include "printing/kbdeckblattangaben.h"
#include "printing/kbdruckablauf.h"
#include "printing/schuelerauswahl.h"

#include <QDialog>
#include <QIcon>
#include <QMap>
#include <array>
#include <functional>

class QAction;
class QCalendarWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class KB_Druck : public QDialog {
    Q_OBJECT
public:
    explicit KB_Druck(QWidget *parent = nullptr);
    ~KB_Druck() override;

    // Controls, named as the dialog's controls.
    std::array<QGroupBox *, 3> Frame1{};
    std::array<QToolBar *, 2> Toolbar1{};
    std::array<std::array<QAction *, 5>, 2> Knoepfe{}; // buttons 1 to 5 of each toolbar
    std::array<QLabel *, 2> Label1{};
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label20 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QMap<QString, QIcon> ImageList1;
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QGroupBox *Frame3 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *text1 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    std::array<QLineEdit *, 2> Text3{};
    std::array<QPushButton *, 2> Datum{};
    QCalendarWidget *Kalender = nullptr;
    int KalenderTag = 0; // the date box the calendar writes into

    // The key ("r", "schueler0", ...), the Tag and the red mark of a node.
    static QString knotenschluessel(const QTreeWidgetItem *knoten);
    static QString knotentag(const QTreeWidgetItem *knoten);
    static bool rot(const QTreeWidgetItem *knoten);
    // Every node in collection order: the root, then the pupils.
    QList<QTreeWidgetItem *> knoten() const;
    // The pressed button (1 to 5) of Toolbar1(index); 0 when none is.
    int gedrueckt(int index) const;
    // The choice Ok would print now.
    Kbdruckwahl druckwahl() const;
    // The cover-sheet data as the dialog holds it now.
    Deckblattangaben deckblattangaben() const;
    // A print job is running.
    bool druckt() const { return m_druckt; }
    // Beeps when nothing is chosen; tests count them.
    std::function<void()> piepen;

    void KB_Druck_Form_Load();
    void KB_Druck_Form_Activate();
    void KB_Druck_Check2_Click();
    void KB_Druck_Datum_Click(int index);
    void KB_Druck_Kalender_DateClick(const QDate &datum);
    void KB_Druck_Ok_Click();
    void KB_Druck_Abbruch_Click();
    void KB_Druck_Toolbar1_ButtonClick(int index, int knopf);
    void KB_Druck_TreeView1_NodeCheck(QTreeWidgetItem *knoten);
    void KB_Druck_TreeView1_NodeClick(QTreeWidgetItem *knoten);

    void reject() override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void steuerelementeanlegen();
    void bilderanlegen();
    QList<Auswahlknoten> auswahl() const;
    void auswahlsetzen(const QList<Auswahlknoten> &auswahl);
    void zuruecksetzen();
    // Sizes what the font decides: frame titles, toolbars, wrapped captions,
    // the cover-sheet rows.
    void passendmachen();
    // Makes the child w taller by mehr pixels; what stands below it moves
    // down and the dialog grows.
    void platzschaffen(QWidget *w, int mehr);
    std::array<QLabel *, 5> druckerzeilen() const { return {Label2, Label3, Label4, Label5, Label20}; }

    Etikettenlage m_etikett;
    int m_zusatzhoehe = 0; // how much the cover-sheet frame adds to the height
    bool m_druckt = false;
    bool m_setzt = false;       // the dialog changes ticks itself: no tree handler runs
    bool m_hakenklick = false;  // the mouse click under way changed a tick box
};
