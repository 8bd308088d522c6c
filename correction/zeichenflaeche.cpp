#include "correction/zeichenflaeche.h"

#include "core/twips.h"
#include "printing/aufzeichnungsziel.h"

#include <QGuiApplication>
#include <QPainter>

Zeichenflaeche::Zeichenflaeche(QSizeF groesse, QWidget *parent)
    : QWidget(parent), m_ziel(std::make_unique<Aufzeichnungsziel>(groesse, twipsProPixel()))
{
    m_ziel->setScaleMode(massstab::Twips);
    m_ziel->setFontName(QGuiApplication::font().family());
    m_ziel->setFontSize(8);
    setFixedSize(twipsZuPixel(groesse.width()), twipsZuPixel(groesse.height()));
}

Zeichenflaeche::~Zeichenflaeche() = default;

QImage Zeichenflaeche::bild(int skalierung) const
{
    QImage b(width() * skalierung, height() * skalierung, QImage::Format_RGB32);
    b.fill(BackColor);
    // Drawn as on the screen, only larger: the bars' faces are hatched line
    // by line, and smoothed edges would let the background show between the
    // lines.
    QPainter maler(&b);
    m_ziel->abspielen(maler, QSizeF(b.size()));
    return b;
}

void Zeichenflaeche::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.fillRect(rect(), BackColor);
    m_ziel->abspielen(maler, QSizeF(size()));
}
