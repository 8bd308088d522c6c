#pragma once
// A spinner beside a text box (its buddy): the arrows, or the Up and Down
// keys while it has the focus, read the number in the buddy, step it by one
// within Min to Max and write it back, which runs the buddy's change
// handlers. Value follows each step; the program may also set it.
// A press on an arrow ends when a modal window opens over the spinner (a box
// from the step's handler): the release then goes to that window, and an
// arrow left pressed would repeat the step behind the box for ever.
#include <QWidget>

class QAbstractSpinBox;
class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QLineEdit *buddy, QWidget *parent = nullptr);

    int Value() const { return m_value; }
    void setValue(int value);
    int Min() const { return m_min; }
    void setMin(int min);
    int Max() const { return m_max; }
    void setMax(int max);
    QLineEdit *buddy() const { return m_buddy; }

    // One step up (+1) or down (-1), as a click on an arrow makes it.
    void schritt(int richtung);

    QToolButton *hoch = nullptr;
    QToolButton *runter = nullptr;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_buddy;
    int m_value = 0;
    int m_min = 0;
    int m_max = 10;
};

// The same for Qt's spin boxes: their press ends when a modal window opens
// over them, so that a step which opens a box is taken once.
void druckbeisperrebeenden(QAbstractSpinBox *pfeile);
