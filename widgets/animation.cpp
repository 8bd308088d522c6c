/*
 * Draws a looping clip by hand with QPainter. A timer advances a frame counter that wraps after
 * the last frame, and each repaint places a sheet on an arc between a globe and a folder drawn at
 * fixed spots. oeffnen picks the clip and stops playback; abspielen restarts from the first frame
 * only while a clip is open; paintEvent draws nothing while none is.
 */
#include "widgets/animation.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int bilderImClip = 34;
constexpr int bildabstandMs = 67; // 15 frames per second

void globus(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(20, 60, 120), 1.5));
    p.setBrush(QColor(120, 170, 230));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void ordner(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(140, 100, 20), 1.5));
    p.setBrush(QColor(240, 200, 90));
    QPainterPath reiter;
    reiter.moveTo(r.left(), r.top() + 6);
    reiter.lineTo(r.left(), r.top());
    reiter.lineTo(r.left() + r.width() * 0.4, r.top());
    reiter.lineTo(r.left() + r.width() * 0.5, r.top() + 6);
    p.drawPath(reiter);
    p.drawRect(r.adjusted(0, 6, 0, 0));
}

void blatt(QPainter &p, const QPointF &mitte)
{
    const QRectF r(mitte.x() - 8, mitte.y() - 10, 16, 20);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (int i = 1; i <= 3; ++i)
        p.drawLine(QPointF(r.left() + 3, r.top() + 5 * i), QPointF(r.right() - 3, r.top() + 5 * i));
}

} // namespace

Animation::Animation(QWidget *parent) : QWidget(parent)
{
    setFixedSize(260, 48);
    m_takt.setInterval(bildabstandMs);
    connect(&m_takt, &QTimer::timeout, this, [this] {
        // Frame 33 wraps back to 0, so the clip repeats until anhalten stops the timer.
        m_bild = (m_bild + 1) % bilderImClip;
        update();
    });
}

bool Animation::oeffnen(int clip)
{
    anhalten();
    m_bild = 0;
    // Only download is known. Any other number leaves no clip open: oeffnen(5) returns false,
    // while oeffnen(0) returns true.
    m_clip = clip == download ? clip : 0;
    update();
    return m_clip != 0 || clip == 0;
}

void Animation::abspielen()
{
    if (m_clip == 0)
        return;
    m_bild = 0;
    m_takt.start();
    update();
}

void Animation::anhalten() { m_takt.stop(); }

void Animation::paintEvent(QPaintEvent *)
{
    if (m_clip == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    globus(p, QRectF(8, 6, 36, 36));
    ordner(p, QRectF(212, 10, 40, 30));
    // The sheet flies on an arc from the globe into the folder.
    const double t = double(m_bild) / (bilderImClip - 1);
    // t runs from 0 at frame 0 to 1 at frame 33. x moves from the globe's right edge at 44 to 216
    // inside the folder, and y rises from 30 to about 12 mid-clip.
    const double x = 44 + t * (216 - 44);
    const double y = 30 - std::sin(t * M_PI) * 18;
    blatt(p, QPointF(x, y));
}
