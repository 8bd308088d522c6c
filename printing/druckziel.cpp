/*
 * Turns canvas-style drawing calls into Zeichenbefehl records in twips and passes each one to the
 * backend's malen; befehlmalen later turns one record into QPainter calls at a given
 * pixels-per-twip scale. Every position goes through twips(), which subtracts the scale origin
 * (m_links, m_oben) and multiplies by einheitX or einheitY, the twips per unit of the current
 * ScaleMode. The scale state (m_modus, the user extent and the origin) is shared by all measuring
 * and drawing methods. Switching to the user scale first stores the current extent, so the unit
 * does not jump. Print and the Line family move CurrentX and CurrentY after drawing.
 */
#include "printing/druckziel.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

// 1440 twips per inch divided by 2.54 cm per inch gives about 566.93 twips per centimetre.
constexpr double twipsProZentimeter = 1440.0 / 2.54;

QStringList zeilen(const QString &text)
{
    // A CR LF pair becomes one break, while a lone CR stays inside its line; split always returns
    // at least one element, so empty text gives one empty line.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(u'\n');
}

// Codes 1 to 5 pick a pattern; every other value, including 0, draws solid.
Qt::PenStyle linienstil(qint16 drawStyle)
{
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

} // namespace

void befehlmalen(QPainter &maler, const Zeichenbefehl &befehl, double sx, double sy)
{
    // Twips to device pixels: the record's points are multiplied by the pixels per twip on each
    // axis.
    const QPointF a(befehl.a.x() * sx, befehl.a.y() * sy);
    const QPointF b(befehl.b.x() * sx, befehl.b.y() * sy);
    switch (befehl.art) {
    case Zeichenbefehl::Linie:
    case Zeichenbefehl::Rahmen: {
        // Style 5 draws neither the line nor the outline, so nothing reaches the painter.
        if (befehl.stil == Qt::NoPen)
            return;
        // The width in twips is scaled by sx; a stiftbreite of 0 gives Qt's cosmetic one-pixel
        // pen. Flat caps and mitre joins keep the strokes from running past the given points.
        QPen stift(befehl.farbe, befehl.stiftbreite * sx, befehl.stil, Qt::FlatCap, Qt::MiterJoin);
        maler.setPen(stift);
        maler.setBrush(Qt::NoBrush);
        if (befehl.art == Zeichenbefehl::Linie)
            maler.drawLine(a, b);
        else
            maler.drawRect(QRectF(a, b).normalized());
        return;
    }
    case Zeichenbefehl::Flaeche:
        // fillRect uses no pen, so a filled box has no outline; normalized() accepts the corners
        // in either order.
        maler.fillRect(QRectF(a, b).normalized(), befehl.farbe);
        return;
    case Zeichenbefehl::Text: {
        // Point sizes count at the device's resolution; scale them so that the
        // text keeps its size in twips whatever the zoom.
        QFont schrift = befehl.schrift;
        // Without a paint device the size is worked out at 96 dpi.
        const double dpi = maler.device() ? maler.device()->logicalDpiY() : 96.0;
        // Example: 10 pt is 200 twips; at sy = 0.01 that is 2 pixels, and 10 × 1440 × 0.01 / 96 =
        // 1.5 pt, which is 2 pixels at 96 dpi.
        schrift.setPointSizeF(befehl.schrift.pointSizeF() * 1440.0 * sy / dpi);
        maler.setFont(schrift);
        maler.setPen(befehl.farbe);
        const QFontMetricsF masse(schrift, maler.device());
        // drawText places the baseline, so the ascent is added to put the text's top edge at a.
        maler.drawText(QPointF(a.x(), a.y() + masse.ascent()), befehl.text);
        return;
    }
    case Zeichenbefehl::Bild:
        maler.drawImage(QRectF(a, b).normalized(), befehl.bild);
        return;
    }
}

Druckziel::~Druckziel() = default;

double Druckziel::einheitX() const
{
    // Twips (mode 1) falls to the default of 1. User mode divides the drawable width in twips by
    // the user extent, and an extent of 0 falls back to 1.
    switch (m_modus) {
    case 0: return m_breite != 0 ? flaeche().width() / m_breite : 1.0;
    // 20 twips to a point, 1440 to an inch, and a millimetre is a tenth of a centimetre.
    case 2: return 20.0;
    case 3: return twipsProPixel();
    case 5: return 1440.0;
    case 6: return twipsProZentimeter / 10.0;
    case 7: return twipsProZentimeter;
    default: return 1.0;
    }
}

double Druckziel::einheitY() const
{
    // Only the user scale has a separate vertical unit; every fixed unit is the same on both axes.
    if (m_modus == 0)
        return m_hoehe != 0 ? flaeche().height() / m_hoehe : 1.0;
    return einheitX();
}

void Druckziel::setScaleMode(int modus)
{
    // Mode 4 and any other unlisted value are ignored, and the state stays unchanged.
    switch (modus) {
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: break;
    default: return;
    }
    // m_modus still holds the old mode here, so the stored extent is the current one in the old
    // unit. Example: centimetres with a 16 cm drawable width store 16, and the unit stays one
    // centimetre.
    if (modus == massstab::Benutzer) {
        m_breite = ScaleWidth();
        m_hoehe = ScaleHeight();
    }
    m_modus = modus;
    // Every accepted mode, user mode included, puts the origin back to the top left corner.
    m_links = 0;
    m_oben = 0;
}

float Druckziel::ScaleWidth() const { return m_modus == 0 ? m_breite : float(flaeche().width() / einheitX()); }

float Druckziel::ScaleHeight() const { return m_modus == 0 ? m_hoehe : float(flaeche().height() / einheitY()); }

void Druckziel::setScaleWidth(float breite)
{
    // When leaving a fixed unit, the other axis keeps its current extent, so only this axis
    // changes its unit.
    if (m_modus != 0) {
        m_hoehe = ScaleHeight();
        m_modus = 0;
    }
    m_breite = breite;
}

void Druckziel::setScaleHeight(float hoehe)
{
    if (m_modus != 0) {
        m_breite = ScaleWidth();
        m_modus = 0;
    }
    m_hoehe = hoehe;
}

void Druckziel::setScaleLeft(float links)
{
    // Setting the current width switches to user mode without changing the unit, so the new origin
    // counts in the same units as before.
    setScaleWidth(ScaleWidth());
    m_links = links;
}

void Druckziel::setScaleTop(float oben)
{
    setScaleHeight(ScaleHeight());
    m_oben = oben;
}

void Druckziel::setFontName(const QString &name)
{
    // An empty name keeps the current family.
    if (!name.isEmpty())
        m_schrift.setFamily(name);
}

void Druckziel::setFontSize(float groesse)
{
    // A zero or negative size keeps the current size.
    if (groesse > 0)
        m_schrift.setPointSizeF(groesse);
}

QPointF Druckziel::twips(float x, float y) const
{
    // Example: a centimetre scale with origin 0 maps x = 2 to 2 × 566.93 ≈ 1133.9 twips.
    return QPointF((double(x) - m_links) * einheitX(), (double(y) - m_oben) * einheitY());
}

float Druckziel::TextWidth(const QString &text) const
{
    double breite = 0;
    // The widest line is measured in twips by the backend and then converted to the current unit.
    for (const QString &z : zeilen(text))
        breite = std::max(breite, textmass(z, m_schrift).width());
    return float(breite / einheitX());
}

float Druckziel::TextHeight(const QString &text) const
{
    const QStringList z = zeilen(text);
    // The line height of the first line is multiplied by the number of lines, so "a\r\nb" counts
    // two line heights.
    return float(textmass(z.value(0), m_schrift).height() * z.size() / einheitY());
}

void Druckziel::Print(const QString &text)
{
    Zeichenbefehl b;
    b.art = Zeichenbefehl::Text;
    b.a = twips(CurrentX, CurrentY);
    b.farbe = ForeColor;
    b.text = text;
    b.schrift = m_schrift;
    // The width is measured before drawing. Empty text is measured but not drawn, and CurrentX
    // still moves by its width.
    const float breite = TextWidth(text);
    if (!text.isEmpty())
        malen(b);
    // CurrentY stays, so the next Print continues on the same line.
    CurrentX += breite;
}

Zeichenbefehl Druckziel::stift(Zeichenbefehl::Art art, const QColor &farbe) const
{
    Zeichenbefehl b;
    b.art = art;
    b.farbe = farbe;
    // A DrawWidth below 1 counts as 1 device pixel, converted to twips through twipsProPixel.
    b.stiftbreite = std::max<qint16>(DrawWidth, 1) * twipsProPixel();
    // Dashes exist only for the thinnest line, as on the old canvas.
    b.stil = DrawWidth <= 1 ? linienstil(DrawStyle) : Qt::SolidLine;
    return b;
}

void Druckziel::Line(float x1, float y1, float x2, float y2, std::optional<QColor> farbe, Linienart art)
{
    const QColor f = farbe.value_or(ForeColor);
    // Gefuellt becomes a Flaeche record, which fills the box without an outline.
    Zeichenbefehl b = stift(art == Linienart::Linie ? Zeichenbefehl::Linie
                            : art == Linienart::Rahmen ? Zeichenbefehl::Rahmen
                                                       : Zeichenbefehl::Flaeche,
                            f);
    b.a = twips(x1, y1);
    b.b = twips(x2, y2);
    malen(b);
    // The current position ends at the second point, so LineBis and LineBisSchritt continue from
    // there.
    CurrentX = x2;
    CurrentY = y2;
}

void Druckziel::LineSchritt(float x1, float y1, float dx, float dy, std::optional<QColor> farbe, Linienart art)
{
    Line(x1, y1, x1 + dx, y1 + dy, farbe, art);
}

void Druckziel::LineBis(float x2, float y2, std::optional<QColor> farbe, Linienart art)
{
    Line(CurrentX, CurrentY, x2, y2, farbe, art);
}

void Druckziel::LineBisSchritt(float dx, float dy, std::optional<QColor> farbe, Linienart art)
{
    // Both ends are relative to the current position: the start is the current position, and the
    // end is that position plus the step.
    Line(CurrentX, CurrentY, CurrentX + dx, CurrentY + dy, farbe, art);
}

void Druckziel::PaintPicture(const QImage &bild, float x, float y, float breite, float hoehe)
{
    Zeichenbefehl b;
    b.art = Zeichenbefehl::Bild;
    b.a = twips(x, y);
    b.b = twips(x + breite, y + hoehe);
    b.bild = bild;
    // PaintPicture leaves the current position where it was.
    malen(b);
}

void Druckziel::Cls()
{
    // This version only resets the position; targets that keep their drawings override it to clear
    // them.
    CurrentX = 0;
    CurrentY = 0;
}

// Square paper counts as portrait.
int Druckziel::Orientation() const { return Width() > Height() ? 2 : 1; }
