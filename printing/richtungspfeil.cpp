/*
 * Draws the arrow into a recording target sized in twips, plays it onto a transparent pixmap of
 * the wanted pixel size, and keeps that pixmap.
 */
#include "printing/richtungspfeil.h"

#include "core/twips.h"
#include "printing/aufzeichnungsziel.h"
#include "printing/diagramme.h"

#include <QPainter>

QPixmap Richtungspfeil::bild(bool rechts, QSize groesse)
{
    // The kept pixmap is reused only while both direction and size match the last drawing.
    if (!m_bild.isNull() && m_rechts == rechts && m_bild.size() == groesse)
        return m_bild;
    Aufzeichnungsziel ziel(QSizeF(pixelZuTwips(groesse.width()), pixelZuTwips(groesse.height())));
    if (rechts)
        pfeilzeichnen(ziel, 100, 120, 200, 50, 0, Qt::black);
    else
        pfeilzeichnen(ziel, 180, 50, 160, 50, 270, Qt::black);
    m_bild = QPixmap(groesse);
    m_bild.fill(Qt::transparent);
    QPainter p(&m_bild);
    ziel.abspielen(p, QSizeF(groesse));
    p.end();
    m_rechts = rechts;
    return m_bild;
}
