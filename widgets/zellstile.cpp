/*
 * Colours and styles grid cells from numbered styles, and lays out the column pattern grid G1 of a
 * form. zellefaerben maps a style number either to the grid's plain or fixed back colour, or to a
 * stored style in einstellungen.farben, which zellstilsetzen applies. spaltenmusteraufbauen adds
 * or removes columns with data above 200 (written) and below 200 until the wanted counts are
 * reached. It then places and sizes the grid in the form, titles the two rows, and gives each
 * column its weight caption and kind colour.
 */
#include "widgets/zellstile.h"

#include "core/globals.h"
#include "core/olefarbe.h"
#include "core/twips.h"
#include "platform/flexgrid.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

void zellstilsetzen(FlexGrid &gitter, int row, int col, const Zellstil &stil)
{
    gitter.setCellFontBold(row, col, stil.fett);
    gitter.setCellFontItalic(row, col, stil.kursiv);
    gitter.setCellFontUnderline(row, col, stil.unterstrichen);
    gitter.setCellBackColor(row, col, olefarbe(stil.hintergrund));
    gitter.setCellForeColor(row, col, olefarbe(stil.vordergrund));
}

void zellefaerben(FlexGrid &gitter, int stil, const QString &art)
{
    zellefaerben(gitter, gitter.Row(), gitter.Col(), stil, art);
}

void zellefaerben(FlexGrid &gitter, int row, int col, int stil, const QString &art)
{
    // The sign of stil is ignored, so -3 and 3 pick the same style. Style 1 takes the plain back
    // colour for art "b" and the fixed one otherwise; 2 to 6 take stored styles 9 to 13; any other
    // number changes nothing.
    const int s = std::abs(stil);
    if (s == 1)
        gitter.setCellBackColor(row, col, art == u"b" ? gitter.BackColor() : gitter.BackColorFixed());
    else if (s >= 2 && s <= 6)
        zellstilsetzen(gitter, row, col, einstellungen.farben[size_t(s + 7)]);
}

namespace {

void musterspalteanhaengen(FlexGrid &g1, int coldata)
{
    // The new column is appended at the end with width 1000 (twips) and centred.
    g1.setCols(g1.Cols() + 1);
    const int c = g1.Cols() - 1;
    g1.setColData(c, coldata);
    g1.setColWidth(c, 1000);
    g1.setColAlignment(c, FlexGrid::Mitte);
    g1.setColAlignmentFixed(c, FlexGrid::Mitte);
}

} // namespace

void spaltenmusteraufbauen(QWidget *frm, int schriftlich, int muendlich)
{
    FlexGrid *g1 = frm ? frm->findChild<FlexGrid *>(QStringLiteral("G1")) : nullptr;
    if (!g1)
        return;

    int s = 0;
    int m = 0;
    // Column 0 holds the row titles and is not counted; data of exactly 200 counts as neither
    // kind.
    for (int c = 1; c < g1->Cols(); ++c) {
        if (g1->ColData(c) > 200)
            ++s;
        else if (g1->ColData(c) < 200)
            ++m;
    }
    // Written columns stand first: the last of them is column s.
    while (s > schriftlich) {
        // Column s, the last written one, is moved to the end and then dropped, so the columns
        // after it keep their order.
        g1->setColPosition(s, g1->Cols() - 1);
        g1->setCols(g1->Cols() - 1);
        --s;
    }
    while (s < schriftlich) {
        musterspalteanhaengen(*g1, 201);
        // The new written column is moved from the end to just after the current last written one.
        g1->setColPosition(g1->Cols() - 1, s + 1);
        ++s;
    }
    while (m < muendlich) {
        musterspalteanhaengen(*g1, 101);
        ++m;
    }
    while (m > muendlich) {
        // The other columns stand after the written ones, so dropping the last column removes one
        // of them.
        g1->setCols(g1->Cols() - 1);
        --m;
    }

    const bool vondisk = frm->objectName() == u"NB_Vondisk";
    const int breite = frm->width();
    const int hoehe = frm->height();
    // A grid the dialog made taller for its rows at a larger font keeps that height.
    const int gitterhoehe = std::max(twipsZuPixel(800), g1->height());
    // Example: a form of 600 by 400 not named NB_Vondisk, with a grid height of 100, puts the grid
    // at x 30 and y 396 - 100 = 296, with width 540.
    g1->setGeometry(int(breite * (vondisk ? 0.025 : 0.05)), int(hoehe * (vondisk ? 0.94 : 0.99)) - gitterhoehe,
                    int(breite * 0.9), gitterhoehe);

    g1->setTextMatrix(1, 0, QStringLiteral("Wertung"));
    g1->setTextMatrix(0, 0, QStringLiteral("Spalten"));
    // The row titles whole at a larger font.
    const QFontMetrics titel(g1->font());
    const int titelbreite = std::max(titel.horizontalAdvance(g1->TextMatrix(0, 0)),
                                     titel.horizontalAdvance(g1->TextMatrix(1, 0))) +
                            FlexGrid::TextrandLinks + FlexGrid::TextrandRechts;
    // Column widths are in twips, so the pixel width is converted and rounded up; this step never
    // makes the column narrower.
    g1->setColWidth(0, std::max(g1->ColWidth(0), int(std::ceil(pixelZuTwips(titelbreite)))));
    int sc = 0;
    int mc = 0;
    for (int c = 1; c < g1->Cols(); ++c) {
        const int daten = g1->ColData(c);
        // A column that had a weight's style shows its kind colour plainly again.
        g1->setCellForeColor(1, c, QColor());
        g1->setCellFontBold(1, c, false);
        g1->setCellFontItalic(1, c, false);
        g1->setCellFontUnderline(1, c, false);
        if (daten >= 201 && daten <= 207) {
            ++sc;
            // Existing captions are kept; only empty ones get S1, S2 and so on, in column order.
            if (g1->TextMatrix(0, c).isEmpty())
                g1->setTextMatrix(0, c, QStringLiteral("S%1").arg(sc));
            g1->setCellBackColor(1, c, palettenfarbe(12));
        } else if (daten >= 101 && daten <= 107) {
            ++mc;
            if (g1->TextMatrix(0, c).isEmpty())
                g1->setTextMatrix(0, c, QStringLiteral("M%1").arg(mc));
            g1->setCellBackColor(1, c, palettenfarbe(14));
        } else {
            g1->setCellBackColor(1, c, palettenfarbe(7));
        }
        // Example: data 203 gives weight 3 and the caption "3 fach"; data 101 gives weight 1.
        const int gewicht = daten > 200 ? daten - 200 : daten - 100;
        g1->setTextMatrix(1, c, QStringLiteral("%1 fach").arg(gewicht));
        // Columns of weight 2 or more also get the style of their weight number on top of the kind
        // colour. Example: 203 applies style 3, while 101 and 201 apply none.
        if ((daten >= 102 && daten <= 199) || daten > 201)
            zellefaerben(*g1, 1, c, gewicht, QStringLiteral("b"));
    }
}
