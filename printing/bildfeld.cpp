/*
 * Shows a recorded drawing in a frame: platzieren sizes the widget and starts an empty twip
 * recording of its inner area, and each repaint fills that area and replays the recording scaled
 * to it.
 */
#include "printing/bildfeld.h"

#include "core/twips.h"
#include "printing/aufzeichnungsziel.h"
#include "printing/druckziel.h"

#include <QPainter>

// The page stays empty until platzieren, so repaints show only the background.
Bildfeld::Bildfeld(QWidget *parent) : QFrame(parent), m_ziel(std::make_unique<Aufzeichnungsziel>(QSizeF()))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Bildfeld::~Bildfeld() = default;

void Bildfeld::platzieren(const QRect &ort)
{
    setGeometry(ort);
    const QSize innen = contentsRect().size();
    m_ziel = std::make_unique<Aufzeichnungsziel>(QSizeF(pixelZuTwips(innen.width()), pixelZuTwips(innen.height())),
                                                 twipsProPixel());
    m_ziel->setScaleMode(massstab::Twips);
    m_ziel->setFontName(font().family());
    m_ziel->setFontSize(float(font().pointSizeF()));
}

void Bildfeld::Cls() { m_ziel->Cls(); }

void Bildfeld::paintEvent(QPaintEvent *event)
{
    {
        // The painter ends with this block, before QFrame paints the frame with its own painter.
        QPainter maler(this);
        const QRect innen = contentsRect();
        maler.fillRect(innen, palette().color(QPalette::Window));
        maler.translate(innen.topLeft());
        maler.setClipRect(QRect(QPoint(), innen.size()));
        m_ziel->abspielen(maler, QSizeF(innen.size()));
    }
    QFrame::paintEvent(event);
}
