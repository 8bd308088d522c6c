#pragma once
// The library's message box window: a text, an optional icon and one row of
// buttons. u_msgbox of ulmex_class fills, places and shows it; the window
// answers through its Tag.
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

class f_msgbox : public QDialog {
    Q_OBJECT
public:
    explicit f_msgbox(QWidget *parent = nullptr);

    QString Tag; // the answer as decimal text, empty until a button is pressed
    QLabel *Label1 = nullptr;
    std::array<QLabel *, 4> Image1{}; // stop, question, exclamation, information
    QList<QPushButton *> Command1;    // element 0 exists; the others are added at run time

    // Adds the next element of Command1 with the size of element 0.
    QPushButton *knopfHinzufuegen();
    // Gives every button the size its widest caption needs at the box's
    // font, and at least the designed size: the row stays even and no
    // caption is cut at a larger font.
    void knoepfeanpassen();

    // The sound of the stop icon; tests replace it.
    static inline void (*signalton)() = nullptr;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Command1_Click(int Index);
};
