#pragma once
// The blank-list designer: the teacher lays out the empty columns of a
// class list on a ruler (markers with the left mouse button, deleted with
// the right one), types one or two rows of headings with their alignment,
// shortens the ruled line, sets the copies and prints the list of the grade
// book in nbuebergabe to the preview or the printer. Nothing of the design
// is kept.
#include "printing/leerlistenentwurf.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolBar;

class LeLiDruck : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit LeLiDruck(QWidget *parent = nullptr);

    QString Tag;

    // Adds a marker at the position text (cm) with its heading boxes.
    void strichhin(const QString &position);
    // Widths and visibility of the heading boxes from the markers.
    void ueberan();

    const Leerlistenentwurf &entwurf() const { return m_entwurf; }

    // Controls, named as the window's controls.
    QList<QLabel *> Image3;   // column markers; element 0 is the hidden fixed one
    QList<QLineEdit *> text1; // first heading row
    QList<QLineEdit *> Text2; // second heading row
    QCheckBox *Check1 = nullptr;
    QSpinBox *UpDown2 = nullptr; // line length in half centimetres
    QSpinBox *UpDown1 = nullptr; // copies
    QLabel *Label10 = nullptr;   // position under the mouse
    QLabel *Label14 = nullptr;   // line end
    QLabel *Label17 = nullptr;   // copies
    QLabel *Label5 = nullptr;    // ruler: column start
    QLabel *Label6 = nullptr;    // ruler: table start
    QLabel *Label9 = nullptr;    // ruler: number/name boundary
    std::array<QLabel *, 5> Label11{}; // scale labels
    QLabel *Label7 = nullptr;  // orientation
    QLabel *Label12 = nullptr; // font
    QLabel *Label18 = nullptr; // paper
    QLabel *Label19 = nullptr; // printer
    QLabel *Label20 = nullptr; // paper size
    QToolBar *Toolbar1 = nullptr;
    std::array<QAction *, 3> Ausrichtung{}; // the toolbar's buttons 1 to 3
    QPushButton *Ok = nullptr;
    QPushButton *Abbruch = nullptr;
    QPushButton *DEL = nullptr;
    QPushButton *STDLIST = nullptr;
    // Says that the paper leaves no room for columns.
    QLabel *hinweis = nullptr;
    // The horizontal lines: between the heading rows, under the heading
    // row, under the sample row; the vertical ones at x 720 and 1900.
    std::array<QFrame *, 3> waagrecht{};
    std::array<QFrame *, 2> senkrecht{};

    void LeLiDruck_Form_Activate();
    void LeLiDruck_Form_MouseMove(float x);
    void LeLiDruck_Form_MouseDown(Qt::MouseButton knopf, float x);
    void LeLiDruck_Image3_MouseDown(int index, Qt::MouseButton knopf);
    void LeLiDruck_UpDown2_Change();
    void LeLiDruck_DEL_Click();
    void LeLiDruck_STDLIST_Click();
    void LeLiDruck_Check1_Click();
    void LeLiDruck_text1_GotFocus(int index);
    void LeLiDruck_Text2_GotFocus(int index);
    void LeLiDruck_Toolbar1_ButtonClick(int knopf);
    void LeLiDruck_Ok_Click();
    void LeLiDruck_Abbruch_Click();

protected:
    bool event(QEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void LeLiDruck_Form_Load();
    void steuerelementeanlegen();
    // Brings markers, heading boxes, lines and the spinner in line with the design.
    void anzeigen();
    QLineEdit *kopfboxanlegen(int zeile, int index);
    void kopfboxzeigen(QLineEdit *box, const Kopfbox &daten, int left, int oben);
    void ausrichtungzeigen(qint16 ausrichtung);

    Leerlistenentwurf m_entwurf;
    bool m_anzeigen = false; // anzeigen() is setting controls: their change handlers stay out
};
