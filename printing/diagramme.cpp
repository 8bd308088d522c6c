/*
 * Draws chart parts through a print target's line and text calls: arrows and bars built from
 * parallel strokes, axis arrow heads, and a ruled grid table. pfeilzeichnen and balkenzeichnen
 * restore the colour and font they change; achsenpfeilzeichnen sets DrawWidth to 3, and back to 1
 * for its two directions.
 */
#include "printing/diagramme.h"

#include "core/twips.h"
#include "core/werteformate.h"
#include "printing/druckziel.h"
#include "printing/textimrechteck.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace {

// Whole number, halves to the even neighbour.
int gerundet(double wert) { return int(std::nearbyint(wert)); }

// Without a QGuiApplication, Dark is mid grey and any other role white.
QColor systemfarbe(QPalette::ColorRole rolle)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Active, rolle);
    return rolle == QPalette::Dark ? QColor(128, 128, 128) : QColor(255, 255, 255);
}

} // namespace

void pfeilzeichnen(Druckziel &ziel, float x, float y, float laenge, float breite, float winkel, const QColor &farbe,
                   float rand)
{
    const QColor vorher = ziel.ForeColor;
    // Shadow and highlight are drawn first, offset down-right and up-left; a negative rand swaps
    // the offsets.
    if (rand != 0) {
        pfeilzeichnen(ziel, x + 1.2f * rand, y + 1.2f * rand, laenge, breite, winkel, systemfarbe(QPalette::Dark), 0);
        pfeilzeichnen(ziel, x - rand, y - rand, laenge, breite, winkel, systemfarbe(QPalette::Light), 0);
    }
    ziel.ForeColor = farbe;
    const double a = double(winkel) * 3.14159265358979 / 180.0;
    const double dx = std::cos(a), dy = -std::sin(a); // direction of the arrow
    const double nx = std::sin(a), ny = std::cos(a);  // its normal
    auto strich = [&](double px, double py, double laenge) {
        ziel.LineSchritt(float(px), float(py), float(laenge * dx), float(laenge * dy));
    };
    // Shaft strokes lie one unit apart on either side of the axis, each i shorter; breite 5 gives
    // 2.5, rounded to the even 2, so offsets run from -2 to 2.
    for (int i = 0; i <= gerundet(breite / 2.0); ++i) {
        strich(x + i * nx, y + i * ny, laenge - i);
        strich(x - i * nx, y - i * ny, laenge - i);
    }
    const double hx = x + (laenge - 1.5 * breite) * dx;
    const double hy = y + (laenge - 1.5 * breite) * dy;
    // Head strokes start 1.5 x breite before the tip at offset breite/2 and shorten as they go
    // out; breite 4 gives offsets 2 to 6 and lengths 4 down to 0.
    for (int j = 0; j <= gerundet(breite); ++j) {
        const double o = breite / 2.0 + j;
        strich(hx + o * nx, hy + o * ny, 1.5 * breite - o);
        strich(hx - o * nx, hy - o * ny, 1.5 * breite - o);
    }
    ziel.ForeColor = vorher;
}

void balkenzeichnen(Druckziel &ziel, float x, float y, float hoehe, float breite, float tiefe, float winkel,
                    qint32 farbe, const QVariant &text, bool textoben)
{
    const QColor vorher = ziel.ForeColor;
    const bool fett = ziel.FontBold();
    const float groesse = ziel.FontSize();
    ziel.setFontBold(true);
    ziel.setFontSize(8);

    const QString beschriftung = blanksEntfernen(druckText(text));
    // A negative index stays inside the palette.
    farbe = ((farbe % 8) + 8) % 8;
    // Colours 0 and 1 are outlined in colour 15, all others in 0; a label in the foot uses that
    // colour too.
    const QColor rand = palettenfarbe(farbe < 2 ? 15 : 0);
    const double a = double(winkel) * 3.1415926535 / 180.0;
    const double s = std::sin(a), c = std::cos(a), t = std::tan(a);
    const double px = twipsProPixel(logischeDpi());
    const double py = px;

    ziel.Line(x, y, x + breite, y - hoehe, palettenfarbe(farbe + 8), Linienart::Gefuellt);
    // The top is shaded with horizontal lines one pixel apart, each shifted by py / tan(winkel) to
    // follow the receding edge.
    const int oben = gerundet(tiefe * s / py);
    for (int i = 1; i <= oben; ++i)
        ziel.LineSchritt(float(x + i * py / t), float(y - hoehe - i * py), breite, 0, palettenfarbe(farbe));
    // The side gets vertical lines one pixel apart, alternating farbe and colour 0, each raised by
    // py x tan(winkel).
    const int seite = gerundet(tiefe * c / px);
    for (int i = 1; i <= seite; ++i)
        ziel.LineSchritt(float(x + breite + i * px), float(y - i * py * t), 0, -(hoehe + 4),
                         i % 2 ? palettenfarbe(farbe) : palettenfarbe(0));

    ziel.Line(x, y, x + breite, y - hoehe, rand, Linienart::Rahmen);
    // After the fills come the outlines: the lower right receding edge, the back vertical edge,
    // the top left receding edge, the top back edge, and back to the front's top right corner.
    ziel.Line(x + breite, y, float(x + breite + tiefe * c), float(y - tiefe * s), rand);
    ziel.LineBisSchritt(0, -hoehe, rand);
    ziel.Line(x, y - hoehe, float(x + tiefe * c), float(y - hoehe - tiefe * s), rand);
    ziel.LineBisSchritt(breite, 0, rand);
    ziel.LineBis(x + breite, y - hoehe, rand);

    const float w = ziel.TextWidth(beschriftung);
    const float h = ziel.TextHeight(beschriftung);
    // Above the bar, the label is centred over the receding top; in the foot, it is centred in the
    // front's bottom row.
    if (textoben) {
        ziel.CurrentX = float(x + tiefe * c + (breite - w) / 2);
        ziel.CurrentY = float(y - hoehe - tiefe * s - h);
    } else {
        ziel.ForeColor = rand;
        ziel.CurrentX = x + (breite - w) / 2;
        ziel.CurrentY = y - h;
    }
    ziel.Print(beschriftung);

    ziel.setFontBold(fett);
    ziel.setFontSize(groesse);
    ziel.ForeColor = vorher;
}

void achsenpfeilzeichnen(Druckziel &ziel, float x, float y, const QString &richtung)
{
    ziel.DrawWidth = 3;
    const float pixel = float(twipsProPixel(logischeDpi()));
    if (richtung == QStringLiteral("r")) {
        ziel.Line(x, y, x + 100, y);
        ziel.DrawWidth = 1;
        ziel.Line(x + 200, y, x, y - 100);
        ziel.Line(x + 200, y, x, y + 100);
        ziel.Line(x, y - 100, x + 70, y);
        ziel.Line(x, y + 100, x + 70, y);
        // The head is filled with lines from points one screen pixel apart, from just short of the
        // tip back to the notch at 70, to both rear corners.
        float p = x + 200 - pixel;
        do {
            ziel.Line(p, y, x, y - 100);
            ziel.Line(p, y, x, y + 100);
            p -= pixel;
        } while (p >= x + 70);
    } else if (richtung == QStringLiteral("o")) {
        ziel.Line(x, y, x, y - 100);
        ziel.DrawWidth = 1;
        ziel.Line(x, y - 200, x - 100, y);
        ziel.Line(x, y - 200, x + 100, y);
        ziel.Line(x - 100, y, x, y - 70);
        ziel.Line(x + 100, y, x, y - 70);
        // Pointing up, the tip has the smaller y, so p counts up towards the notch.
        float p = y - 200 + pixel;
        do {
            ziel.Line(x, p, x - 100, y);
            ziel.Line(x, p, x + 100, y);
            p += pixel;
        } while (p <= y - 70);
    }
}

void gittertabellezeichnen(Druckziel &ziel, const Tabellengitter &gitter, float x, float y)
{
    const float h = ziel.TextHeight(QStringLiteral("M")) * 1.5f;
    const int zeilen = gitter.Rows();
    ziel.LineSchritt(x, y, 0, float(zeilen) * h);
    // The scale spreads the grid over the target's width less x on each side; a zero-width grid
    // gives 0, so no cell text prints.
    const double massstab = gitter.Width() > 0 ? (ziel.ScaleWidth() - 2 * x) / gitter.Width() : 0.0;
    float p = x;
    for (int r = 0; r < zeilen; ++r) {
        p = x;
        for (int k = 0; k < gitter.Cols(); ++k) {
            const float w = float(gitter.ColWidth(k) * massstab);
            // A hidden column has no box: width 0 would mean "to the right edge".
            if (w > 0)
                textimrechteckausgeben(ziel, gitter.TextMatrix(r, k), p, w, 0, y + float(r) * h, h, 0,
                                       gitter.ColAlignmentFixed(k));
            p += w;
            if (r == 0)
                ziel.LineSchritt(p, y, 0, float(zeilen) * h);
        }
        ziel.LineSchritt(x, y + float(r) * h, p - x, 0);
    }
    ziel.LineSchritt(x, y + float(zeilen) * h, p - x, 0);
}
