/*
 * Draws the probetext word in a chosen font, centred in a white box and framed by a black
 * rectangle. zeichnen stores font, size and line width, and vermessen turns them and the box's
 * inner rectangle into the text's corner and the frame. paintEvent only draws what vermessen
 * stored, so each resize measures again.
 */
#include "settings/schriftprobe.h"

#include <QFontMetricsF>
#include <QPainter>

Schriftprobe::Schriftprobe(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setFocusPolicy(Qt::ClickFocus);
    m_schrift = font();
}

void Schriftprobe::zeichnen(const QString &schrift, float groesse, int linienbreite)
{
    if (!schrift.isEmpty())
        m_schrift.setFamily(schrift);
    if (groesse > 0)
        m_schrift.setPointSizeF(groesse);
    m_linienbreite = linienbreite;
    vermessen();
    update();
}

void Schriftprobe::vermessen()
{
    const QFontMetricsF mass(m_schrift, this);
    const QString t = probetext();
    const QRectF innen = contentsRect();
    const double x = innen.left() + (innen.width() - mass.horizontalAdvance(t)) / 2;
    const double y = innen.top() + (innen.height() - mass.height()) / 2;
    const double s = mass.horizontalAdvance(QStringLiteral("S"));
    m_textort = QPointF(x, y);
    // The frame begins one "S" width left of the text, is as wide as the text with an "S" on each
    // side, and starts half a line height above it: with a line height of 20 and y at 40, it spans
    // 30 to 70.
    m_rahmen = QRectF(x - s, y - mass.height() / 2, mass.horizontalAdvance(u'S' + t + u'S'), 2 * mass.height());
}

void Schriftprobe::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    vermessen();
}

void Schriftprobe::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter maler(this);
    maler.setFont(m_schrift);
    maler.setPen(palette().color(QPalette::WindowText));
    maler.drawText(QRectF(m_textort, QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop, probetext());
    QPen stift(Qt::black);
    stift.setWidth(m_linienbreite);
    stift.setJoinStyle(Qt::MiterJoin);
    maler.setPen(stift);
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(m_rahmen);
}
