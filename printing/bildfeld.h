#pragma once
// A picture box: a window area that keeps what was drawn on it (through the
// print-target routines, in twips) and shows it on every repaint. Cls clears
// it; repaint() shows the drawing at once, also while no events are handled.
#include <QFrame>

#include <memory>

class Aufzeichnungsziel;

class Bildfeld : public QFrame {
    Q_OBJECT
public:
    explicit Bildfeld(QWidget *parent = nullptr);
    ~Bildfeld() override;

    // Places the box (pixels) and starts a fresh drawing of the size inside
    // its frame, in twips, with the window's font.
    void platzieren(const QRect &ort);
    Aufzeichnungsziel &ziel() { return *m_ziel; }
    void Cls();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Aufzeichnungsziel> m_ziel;
};
