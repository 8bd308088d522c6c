/*
 * Draws the supplement into the target of a Seitenfolge and reads seiten.ziel again after every
 * neueSeite, because later drawing must go to the new page's target. The step p is 1.2 line
 * heights, shrunk when the pupil count times p plus 12 cm would not fit the page. Header, part
 * blocks and signature are placed by a running y in centimetres. Each part's key table comes from
 * kbschluessel, with teil 2 to 7 for unit books and 8 to 13 otherwise, and returns the height by
 * which y moves on.
 */
#include "printing/kbzusatzblatt.h"

#include "core/globals.h"
#include "core/uhr.h"
#include "core/werteformate.h"
#include "printing/druckziel.h"
#include "printing/kbergebnisse.h"
#include "printing/kbschluessel.h"
#include "printing/seitenfolge.h"
#include "printing/textimrechteck.h"

#include <algorithm>

namespace {

void text(Druckziel &ziel, const QString &t, float x, float breite, float y, float hoehe, int code)
{
    textimrechteckausgeben(ziel, t, x, breite, 0, y, hoehe, 0, code);
}

void rechtsbuendig(Druckziel &ziel, const QString &t, float y)
{
    // The text ends 1 cm before the right edge.
    text(ziel, t, ziel.ScaleWidth() - 1 - ziel.TextWidth(t), 0, y, 0, 0);
}

// Where a continued page begins.
constexpr float seitenanfang = 1;

} // namespace

void zusatzblattdrucken(Seitenfolge &seiten)
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    Druckziel *ziel = seiten.ziel;
    const qint16 w = ziel->DrawWidth;
    const int schueler = std::min<int>(kb.schuelerzahl, hoechstSchueler);

    float p = ziel->TextHeight(QStringLiteral("M")) * 1.2f;
    // Example: 40 pupils with p 0.5 on a 28 cm page need 40 · 0.5 + 12 = 32 > 28, so p becomes (28
    // - 12) / 40 = 0.4. The ScaleHeight > 12 test keeps p positive.
    if (schueler > 0 && float(schueler) * p + 12 > ziel->ScaleHeight() && ziel->ScaleHeight() > 12)
        p = (ziel->ScaleHeight() - 12) / float(schueler);

    const float schrift = ziel->FontSize();
    ziel->setFontSize(schrift * 1.1f);
    ziel->setFontBold(true);
    text(*ziel, einstellungen.Schule, 1, 0, 1, 0, 0);
    ziel->setFontSize(schrift);
    ziel->setFontBold(false);
    rechtsbuendig(*ziel, kbschuljahrtext(heute()), 1);
    text(*ziel, kb.kursart + QStringLiteral(": ") + kb.bezeichnung, 1, 0, 1.7f, 0, 0);
    rechtsbuendig(*ziel,
                  kb.punkte ? QStringLiteral("Kursleiter: ") + einstellungen.Name
                            : QStringLiteral("Klassenleiter: ") + kb.klassleiter,
                  p + 1.7f);
    rechtsbuendig(*ziel, kbstandtext(heute()), 1.7f);
    if (kb.punkte)
        text(*ziel, QStringLiteral("Ausbildungsabschnitt: ") + abschnittbenennen(kb.abschnitt), 1, 0, p + 1.7f, 0, 0);
    const float breite = ziel->ScaleWidth() - 2;
    ziel->setFontSize(schrift * 1.2f);
    ziel->setFontBold(true);
    text(*ziel, kb.arbeit, 1, breite, 2.4f, 0, 3);
    // In a larger font the title's line reaches past 3 cm: the date follows below it.
    const float titelende = 2.4f + ziel->TextHeight(QStringLiteral("M"));
    ziel->setFontSize(schrift);
    ziel->setFontBold(false);
    text(*ziel, datumText(kb.datum.date()), 1, breite, std::max(3.0f, titelende), 0, 3);

    // Kind "2" means a unit book; any other kind is drawn with error-part keys.
    const bool einheiten = kb.zeilen[0].eintraege[0].trimmed() == QStringLiteral("2");
    const float tabelle = kb.punkte ? 3.8f : 2.5f;
    float y = 4;
    for (int n = 1; n <= std::min<int>(kb.aufbau.teilzahl, hoechstTeile); ++n) {
        // A part that would run past the page end goes on on the next page.
        if (y + p + 0.6f + tabelle + p > ziel->ScaleHeight() && y > seitenanfang) {
            seiten.neueSeite();
            ziel = seiten.ziel;
            y = seitenanfang;
        }
        ziel->setFontBold(true);
        text(*ziel, QStringLiteral("Schlüssel für Teilaufgabe ") + QString::number(n), 1, ziel->ScaleWidth() - 2, y, 0,
             0);
        ziel->setFontBold(false);
        y += p;
        // Thick rules use three times the saved width, then restore it.
        ziel->DrawWidth = qint16(3 * w);
        ziel->Line(1, y, ziel->ScaleWidth() - 1, y);
        ziel->DrawWidth = w;
        y += 0.6f;
        // Example: part 1 becomes teil 2 in a unit book and teil 8 otherwise.
        const int teil = n - 1 + (einheiten ? 2 : 8);
        y += kb.punkte ? punkteschluesseldrucken(y, *ziel, teil) : notenschluesseldrucken(y, *ziel, teil);
        ziel->DrawWidth = qint16(3 * w);
        ziel->Line(1, y, ziel->ScaleWidth() - 1, y);
        ziel->DrawWidth = w;
        y += p;
    }

    y += 2;
    // The signature needs 0.4 cm plus one line below y. On a new page it starts 2 cm below
    // seitenanfang.
    if (y + 0.4f + ziel->TextHeight(QStringLiteral("M")) > ziel->ScaleHeight()) {
        seiten.neueSeite();
        ziel = seiten.ziel;
        y = seitenanfang + 2;
    }
    // The 7.5 cm signature line starts 12 cm before the right edge.
    const float x = ziel->ScaleWidth() - 12;
    ziel->DrawWidth = qint16(2 * w);
    ziel->LineSchritt(x, y, 7.5f, 0);
    ziel->DrawWidth = w;
    // A line of a larger font is taller than the 0,5 cm box (the text would
    // shrink to "...") or than the 0,4 cm step to the name: both grow to it.
    const float zeile = ziel->TextHeight(QStringLiteral("M"));
    const float kasten = std::max(0.5f, zeile);
    text(*ziel, QStringLiteral("Unterschrift des Fachlehrers"), x, 7.5f, y, kasten, 4);
    y += std::max(0.4f, zeile);
    text(*ziel, QStringLiteral("( ") + einstellungen.Name + QStringLiteral(" )"), x, 7.5f, y, kasten, 4);

    // The font returns to the printer setting, not to the size found at the start.
    ziel->setFontSize(einstellungen.drucker.Size);
}
