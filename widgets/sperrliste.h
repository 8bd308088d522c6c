#pragma once
// A drop-down list that can be locked: locked, it still takes the focus and
// shows its item, but neither the mouse, the keys nor the wheel change it.
// The program may still choose an item.
#include <QComboBox>

class Sperrliste : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    bool Locked() const { return m_gesperrt; }
    void setLocked(bool gesperrt) { m_gesperrt = gesperrt; }

    // Replaces the items by texte with nothing chosen, without raising a
    // change (an empty list that gets items would choose the first one).
    void fuellen(const QStringList &texte);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showPopup() override;

private:
    bool m_gesperrt = false;
};
