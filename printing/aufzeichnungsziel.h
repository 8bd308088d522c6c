#pragma once
// A print target that keeps what is drawn on it as a list of drawing
// operations: a page of the print preview, a picture shown in a window, and
// the target the tests inspect. The operations replay at any size.
#include "printing/druckziel.h"

#include <QList>

class Aufzeichnungsziel : public Druckziel {
public:
    // Outer size in twips; a device pixel of the given size in twips (a
    // screen pixel by default). The drawable area is the whole page.
    explicit Aufzeichnungsziel(QSizeF seite = QSizeF(11906, 16838), double pixelTwips = 15.0);

    float Width() const override { return float(m_seite.width()); }
    float Height() const override { return float(m_seite.height()); }
    double pixelTwips() const { return m_pixel; }
    void Cls() override;

    const QList<Zeichenbefehl> &befehle() const { return m_befehle; }
    // Replays the page on a painter, scaled so that the page's outer size
    // fills groesse (in the painter's pixels).
    void abspielen(QPainter &maler, QSizeF groesse) const;

protected:
    QSizeF flaeche() const override { return m_seite; }
    double twipsProPixel() const override { return m_pixel; }
    QSizeF textmass(const QString &zeile, const QFont &schrift) const override;
    void malen(const Zeichenbefehl &befehl) override { m_befehle.append(befehl); }

private:
    QSizeF m_seite;
    double m_pixel;
    QList<Zeichenbefehl> m_befehle;
};
