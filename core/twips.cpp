/*
 * Converts twips to pixels and back through one factor, 1440 divided by the DPI; the DPI defaults
 * to the primary screen's logical DPI, or 96 without a GUI application or screen.
 */
#include "core/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

double logischeDpi()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *s = QGuiApplication::primaryScreen())
            return s->logicalDotsPerInchX();
    return 96.0;
}

double twipsProPixel(double dpi) { return 1440.0 / dpi; }

// Rounds halves away from zero: 112.5 twips at 96 dpi are 7.5 pixels and give 8.
int twipsZuPixel(double twips, double dpi) { return int(std::lround(twips / twipsProPixel(dpi))); }

double pixelZuTwips(int pixel, double dpi) { return pixel * twipsProPixel(dpi); }

QRect twipsRechteck(double links, double oben, double breite, double hoehe)
{
    return QRect(twipsZuPixel(links), twipsZuPixel(oben), twipsZuPixel(breite), twipsZuPixel(hoehe));
}
