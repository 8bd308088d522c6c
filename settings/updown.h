#pragma once
// The up-down beside a number box: two small arrow buttons that step the
// box's number by one within their range. They never take the focus, so
// the box keeps it while the user clicks them.
#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit *buddy, int min, int max, QWidget *parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // The box's number, held within the range; the range's start when the box holds none.
    int Value() const;
    void setValue(int wert);
    // One step up (+1) or down (-1).
    void schritt(int richtung);

    QToolButton *hoch = nullptr;
    QToolButton *runter = nullptr;

private:
    QLineEdit *m_buddy;
    int m_min;
    int m_max;
};
