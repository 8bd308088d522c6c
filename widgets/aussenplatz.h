#pragma once
// The outer placement of a top-level window (its rectangle with the window
// manager's frame), as the settings keep it. The frame's size is known only
// after the window manager has framed the shown window, so a placement set
// before that is corrected once the frame is reported, and the frame last
// seen in the normal state is remembered for saving a maximised window.
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

class Aussenplatz : public QObject {
public:
    // Watches fenster (a top-level window); it is the object's parent.
    explicit Aussenplatz(QWidget *fenster);

    // Places the window so that its outer rectangle is aussen.
    void setzen(const QRect &aussen);
    // The outer rectangle of the window in its normal state.
    QRect aussen() const;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void rahmenmerken();
    void anwenden();

    QWidget *m_fenster;
    QRect m_ziel;
    QMargins m_rahmen;     // the frame of the normal state, once reported
    bool m_wartet = false; // a placement waits for the frame
};
