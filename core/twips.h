#pragma once
// Window positions and sizes are kept in twips: 1440 per inch at the
// logical DPI, so 15 twips per pixel at 96 dpi.
#include <QRect>
#include <QtGlobal>

// The logical DPI of the primary screen (96 without a screen).
double logischeDpi();
double twipsProPixel(double dpi = logischeDpi());
int twipsZuPixel(double twips, double dpi = logischeDpi());
double pixelZuTwips(int pixel, double dpi = logischeDpi());

// A rectangle given in twips, in pixels at the logical DPI.
QRect twipsRechteck(double links, double oben, double breite, double hoehe);
