#include "printing/aufzeichnungsziel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Text is measured on a device of 1440 dots per inch, so that one of its
// pixels is one twip and the measures do not depend on the screen.
const QImage &messgeraet()
{
    static const QImage geraet = [] {
        QImage bild(1, 1, QImage::Format_ARGB32);
        const int punkteProMeter = int(1440.0 / 0.0254 + 0.5);
        bild.setDotsPerMeterX(punkteProMeter);
        bild.setDotsPerMeterY(punkteProMeter);
        return bild;
    }();
    return geraet;
}

} // namespace

Aufzeichnungsziel::Aufzeichnungsziel(QSizeF seite, double pixelTwips) : m_seite(seite), m_pixel(pixelTwips) {}

void Aufzeichnungsziel::Cls()
{
    m_befehle.clear();
    Druckziel::Cls();
}

QSizeF Aufzeichnungsziel::textmass(const QString &zeile, const QFont &schrift) const
{
    const QFontMetricsF masse(schrift, &messgeraet());
    return QSizeF(masse.horizontalAdvance(zeile), masse.height());
}

void Aufzeichnungsziel::abspielen(QPainter &maler, QSizeF groesse) const
{
    if (m_seite.isEmpty())
        return;
    const double sx = groesse.width() / m_seite.width();
    const double sy = groesse.height() / m_seite.height();
    for (const Zeichenbefehl &b : m_befehle)
        befehlmalen(maler, b, sx, sy);
}
