// The statistics dialog's printout: one page per tab with a common heading
// and the tab's table or chart.
#include "correction/kb_statistikform.h"

#include "core/bewertung.h"
#include "core/buchdaten.h"
#include "core/einstellungen.h"
#include "core/globals.h"
#include "core/titeltexte.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "correction/kbstatistikbilder.h"
#include "correction/zeichenflaeche.h"
#include "platform/flexgrid.h"
#include "printing/druckauftrag.h"
#include "printing/druckziel.h"
#include "printing/flexgittertabelle.h"
#include "printing/textimrechteck.h"

namespace {

// Twips per centimetre: 1440 twips per inch divided by 2.54 cm per inch, about 567.
constexpr float twipsJeCm = 1440.0f / 2.54f;

// A chart with its captions, its top left corner at (2, 5), across the page less 2 cm on each side.
void diagrammdrucken(Druckziel &z, const QImage &bild, float hoehe, const std::vector<Achsentitel> &titel)
{
    // f turns the chart's drawing units into page units, so that its width kbdiagramm::breite
    // fills the page less 4. The height and each caption offset are scaled by the same f to keep
    // the proportions.
    const float f = (z.ScaleWidth() - 4) / kbdiagramm::breite;
    z.PaintPicture(bild, 2, 5, z.ScaleWidth() - 4, f * hoehe);
    // Centimetres per screen pixel, so each caption image prints at its screen size; at 15 twips
    // per pixel that is about 0.026 cm.
    const float pixelcm = float(twipsProPixel()) / twipsJeCm;
    for (const Achsentitel &t : titel) {
        const QImage b = achsentitelbild(t);
        // Each caption lands at its chart offset scaled by f, measured from the chart's corner (2,
        // 5).
        z.PaintPicture(b, 2 + f * t.links, 5 + f * t.oben, float(b.width()) * pixelcm, float(b.height()) * pixelcm);
    }
}

} // namespace

void KB_statistikform::KB_statistikform_Drucken_Click(int index)
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    druckauftragausfuehren(this, [&](Druckauftrag &auftrag) {
        Druckziel &z = *auftrag.ziel;
        // zh is the heading's line step, 1.3 times the height of "M"; the three text lines sit at
        // zh + 1, 2 * zh + 1 and 3 * zh + 1.
        const float zh = z.TextHeight(QStringLiteral("M")) * 1.3f;
        const float rand = 1.5f;
        const float band = z.ScaleWidth() - 2 * rand;
        // The title prints 1.4 times larger and bold, and dividing by 1.4 afterwards restores the
        // size for the lines below.
        z.setFontSize(z.FontSize() * 1.4f);
        z.setFontBold(true);
        textimrechteckausgeben(z, QStringLiteral("Statistik"), rand, band, 0, 1.0f, 0, 0, 3);
        z.setFontSize(z.FontSize() / 1.4f);
        z.setFontBold(false);
        textimrechteckausgeben(z, kb.arbeit, rand, band, 0, zh + 1, 0, 0, 3);
        textimrechteckausgeben(z, datumText(kb.datum.date()), rand, band, 0, 2 * zh + 1, 0, 0, 3);
        textimrechteckausgeben(z, kb.kursart + QStringLiteral(" ") + kb.bezeichnung, rand, band, 0, 3 * zh + 1, 0, 0, 3);
        // All texts of the info line share this height at 4.5 line steps, and the last argument
        // keeps them apart.
        const float zeile = 4.5f * zh + 1;
        if (kb.punkte) {
            textimrechteckausgeben(z, QStringLiteral("Kursleiter: ") + einstellungen.Name, rand, band, 0, zeile, 0, 0, 0);
            textimrechteckausgeben(z, QStringLiteral("Ausb.-Abschnitt: ") + abschnittbenennen(kb.abschnitt), rand, band,
                                   0, zeile, 0, 0, 3);
        } else {
            textimrechteckausgeben(z, QStringLiteral("Klassleiter: ") + kb.klassleiter, rand, band, 0, zeile, 0, 0, 0);
        }
        textimrechteckausgeben(z, QStringLiteral("Stand: ") + standdatum(heute()), rand, band, 0, zeile, 0, 0, 6);

        // Error-correction books get their own axis titles.
        const bool fehler = korrekturartlesen(kb) == korrekturart::Fehler;
        // index is the tab whose print button was pressed, and it picks what follows the common
        // heading.
        switch (index) {
        case 0:
            gittertabellezeichnen(z, *Grid2, 2, 5);
            break;
        case 1:
            // Visible band tables are stacked 4 apart, so table 2 starts at 13; a hidden table
            // leaves its slot empty.
            for (int b = 0; b < int(Grid1.size()); ++b)
                if (!Grid1[size_t(b)]->isHidden())
                    gittertabellezeichnen(z, *Grid1[size_t(b)], 2, 5 + 4 * float(b));
            break;
        case 2:
            gittertabellezeichnen(z, *Grid3, 2, 5);
            break;
        case 3:
            diagrammdrucken(z, Picture1->bild(4), kbdiagramm::hoehe1, achsentitel(1, fehler));
            break;
        case 4:
            diagrammdrucken(z, Picture3->bild(4), kbdiagramm::hoehe2, achsentitel(2, fehler));
            break;
        case 5:
            // The bounds go into the chart itself for the picture; the screen gets its markers back.
            grenzenzeichnen(Picture7);
            diagrammdrucken(z, Picture5->bild(4), kbdiagramm::hoehe3, achsentitel(3, fehler));
            // This only runs after diagrammdrucken has taken the image, and it rebuilds the chart
            // without the painted bounds before the markers return.
            bild3aufbauen();
            grenzenzeichnen(Picture5);
            break;
        default:
            break;
        }
        // This resets the font to the configured printer size after the heading's changes.
        z.setFontSize(einstellungen.drucker.Size);
        return true;
    });
}
