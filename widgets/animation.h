#pragma once
// The animation control: plays one of the program's own clips in a loop.
// Clip 20 (260 × 48 pixels, 34 frames at 15 frames per second) shows a
// sheet travelling from the globe into a folder, for transfers that run.
#include <QTimer>
#include <QWidget>

class Animation : public QWidget {
public:
    explicit Animation(QWidget *parent = nullptr);

    static constexpr int download = 20;

    // Opens a clip of the program; false (and nothing open) for an unknown one.
    // 0 closes the open clip.
    bool oeffnen(int clip);
    // Plays the open clip from its first frame, repeating without end.
    void abspielen();
    void anhalten();
    bool laeuft() const { return m_takt.isActive(); }

    QSize sizeHint() const override { return {260, 48}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_takt;
    int m_clip = 0;
    int m_bild = 0;
};
