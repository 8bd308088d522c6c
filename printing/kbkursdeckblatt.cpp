/*
 * Draws the course cover sheet from the global kbuebergabe and the hand-in details in angaben,
 * block by block down the page in centimetres: school and phase, the course fields on the right,
 * the exam title, the centred block of dates and missing works, the course leader, then the office
 * table with the two averages. The value read by deckblattausrichtung at the start is kept and
 * handed to deckblattabschliessen at the end, so those two calls belong together. Each block sets
 * its own font before drawing, so the blocks do not rely on a font left by the block before.
 */
#include "printing/kbkursdeckblatt.h"

#include "core/buchdaten.h"
#include "core/globals.h"
#include "core/werteformate.h"
#include "printing/deckblattdruck.h"
#include "printing/druckziel.h"
#include "printing/fehlendeliste.h"
#include "printing/kbdeckblattangaben.h"
#include "printing/kbdeckblattwerte.h"
#include "printing/kbergebnisse.h"

void kursdeckblattdrucken(Druckziel &ziel, const Deckblattangaben &angaben)
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    const int danach = deckblattausrichtung(ziel);
    if (deckblattaufdrucker(ziel))
        ziel.setOrientation(1);
    const float R = ziel.ScaleWidth();
    // Example: on a 19 cm wide page B = (19 - 9.5) / 2 = 4.75, and the block's 10 cm rules run
    // from 4.75 to 14.75.
    const float B = (R - 9.5f) / 2; // the centred block of dates and missing works
    auto text = [&](const QString &t, float x, float breite, float x2, float y, float hoehe, int code) {
        deckblatttext(ziel, t, x, breite, x2, y, hoehe, 0, code);
    };
    auto linie = [&](float x, float y, float dx, float dy) { ziel.LineSchritt(x, y, dx, dy); };

    deckblattschrift(ziel, 32, true);
    text(einstellungen.Schule, 0, 0, R, 2.0f, 0, 3);
    linie(0.5f, 3.2f, R - 1, 0);
    const QString phase = qualifikationsphase(kb.abschnitt);
    // Without a phase text nothing is drawn at 3.8, and the fields below still begin at 4.5.
    if (!phase.isEmpty()) {
        deckblattschrift(ziel, 14, true);
        text(QStringLiteral("Qualifikationsphase ") + phase, 0, 0, R, 3.8f, 0, 3);
    }

    // Labels end 7 cm before the right edge; their values stand centred on a
    // 2,5 cm line that begins 6 cm before it.
    auto feld = [&](const QString &beschriftung, const QString &wert, float y) {
        // Each field sets the font twice, 12 pt plain for the label and 18 pt bold for the value,
        // so after any field the target is left in 18 pt bold.
        deckblattschrift(ziel, 12, false);
        text(beschriftung, 0, 0, R - 7, y, 0.8f, 8);
        deckblattschrift(ziel, 18, true);
        text(wert, R - 6, 2.5f, 0, y, 0.8f, 5);
        linie(R - 6, y + 0.8f, 2.5f, 0);
    };
    feld(QStringLiteral("Jahrgang:"), jahrgangtext(kb.abschnitt, kb.datum.date()), 4.5f);
    feld(QStringLiteral("Ausbildungsabschnitt:  "), abschnittbenennen(kb.abschnitt), 5.5f);
    feld(QStringLiteral("Kurs:"), kursbezeichnung(kb.bezeichnung), 6.5f);
    deckblattschrift(ziel, 10, false);
    // The caption fills the gap between the Kurs rule at 7.3 (6.5 + 0.8) and the next field at
    // 7.7.
    text(QStringLiteral("(Fach/Nr.)"), R - 6, 2.5f, 0, 7.3f, 0, 3);
    feld(QStringLiteral("Schülerzahl des Kurses:"), QString::number(kb.schuelerzahl), 7.7f);

    deckblattschrift(ziel, 22, true);
    text(kb.arbeit, 0, 0, R, 9.5f, 0, 3);

    // A label may reach into its rule; its value keeps clear of it.
    auto datumfeld = [&](const QString &beschriftung, const QString &wert, float y) {
        deckblattschrift(ziel, 12, false);
        // The label is placed while the 12 pt font is set, and the returned placement is passed to
        // deckblattwert so the value in the larger font keeps clear of it.
        const Deckblattbeschriftung b = deckblattbeschriftung(ziel, beschriftung, B, y);
        deckblattschrift(ziel, 16, true);
        deckblattwert(ziel, b, wert, B + 3.5f, 6.0f, y - 0.1f, 0, 3);
        linie(B + 3.5f, y + 0.5f, 6, 0);
    };
    datumfeld(QStringLiteral("Gehalten am:"), datumText(kb.datum.date()), 11.0f);
    deckblattschrift(ziel, 12, false);
    const Deckblattbeschriftung beschriftung =
        deckblattbeschriftung(ziel, QStringLiteral("Arbeitszeit von:"), B, 12.0f);
    // Only the "von" value is checked against the label; "bis:" fills B + 6 to B + 7, between the
    // "von" box ending at B + 6 and the "bis" box beginning at B + 7.
    text(QStringLiteral("bis:"), B + 6.0f, 1.0f, 0, 12.0f, 0, 3);
    deckblattschrift(ziel, 16, true);
    deckblattwert(ziel, beschriftung, angaben.arbeitszeitvon + QStringLiteral(" Uhr"), B + 3.5f, 2.5f, 11.9f, 0, 3);
    text(angaben.arbeitszeitbis + QStringLiteral(" Uhr"), B + 7.0f, 2.5f, 0, 11.9f, 0, 3);
    linie(B + 3.5f, 12.5f, 2.5f, 0);
    linie(B + 7.0f, 12.5f, 2.5f, 0);
    datumfeld(QStringLiteral("Zurückgegeben am:"), angaben.rueckgabe, 13.0f);
    datumfeld(QStringLiteral("Zur Respizienz am:"), angaben.respizienz, 14.0f);

    deckblattschrift(ziel, 12, false);
    text(QStringLiteral("Fehlende Arbeiten:"), B, 0, R, 15.5f, 0, 0);

    // Five lines of missing works on their rules; the last one ends with
    // " . . ." when names are left out.
    deckblattschrift(ziel, 13, true);
    // zeilen must hold at least one line, because the last one is always drawn through last().
    const QStringList zeilen = fehlendezeilen(ziel, angaben.fehlende, 9.5f, 10.5f, 5);
    float y = 16.5f;
    for (qsizetype i = 0; i + 1 < zeilen.size(); ++i) {
        text(zeilen.at(i), B, 10, 0, y, 0, 0);
        linie(B, y + 0.5f, 10, 0);
        y += 1.0f;
    }
    text(zeilen.last(), B, 10.5f, 0, y, 0, 0);
    linie(B, y + 0.5f, 10, 0);
    // Up to five lines, the rules always end at y = 21. Example: five lines stand at 16.5 to 20.5
    // and this loop adds nothing; one line stands at 16.5 and the loop adds rules at 18, 19, 20
    // and 21.
    while (y < 20.0f) {
        y += 1.0f;
        linie(B, y + 0.5f, 10, 0);
    }

    deckblattschrift(ziel, 12, false);
    float x = B + 3.0f;
    text(QStringLiteral("Kursleiter: "), x, 0, 0, 22.5f, 0, 0);
    // The name begins where the label ends, measured in the current 12 pt font.
    x += ziel.TextWidth(QStringLiteral("Kursleiter: "));
    text(einstellungen.Name, x, 5.5f, 0, 23.0f, 0, 3);
    linie(x, 22.9f, 5.5f, 0);

    // Dates and initials of the offices, and the two averages.
    linie(2.5f, 25.5f, 10, 0);
    // The rules at 25.5, 26 and 27 with verticals every 2 cm from 2.5 to 10.5 give four office
    // columns, a 0.5 cm Datum row and a 1 cm Signum row.
    linie(2.5f, 26, 10, 0);
    linie(2.5f, 27, 10, 0);
    for (float xs : {2.5f, 4.5f, 6.5f, 8.5f, 10.5f})
        linie(xs, 25.5f, 0, 1.5f);
    // The averages box is drawn one unit thicker; the width is lowered again afterwards because
    // ziel keeps it for everything drawn later.
    ziel.DrawWidth = qint16(ziel.DrawWidth + 1);
    for (float xs : {12.5f, 14.5f, 16.5f})
        linie(xs, 25, 0, 2);
    linie(12.5f, 25, 4, 0);
    linie(12.5f, 27, 4, 0);
    ziel.DrawWidth = qint16(ziel.DrawWidth - 1);
    deckblattschrift(ziel, 11, false);
    text(QStringLiteral("Datum"), 1.0f, 1.4f, 0, 25.5f, 0.5f, 7);
    text(QStringLiteral("Signum"), 1.0f, 1.4f, 0, 26.0f, 1.0f, 7);
    text(QStringLiteral("Respizienz"), 2.5f, 2.0f, 0, 25.0f, 0.5f, 3);
    text(QStringLiteral("Sekr. I"), 4.5f, 2.0f, 0, 25.0f, 0.5f, 3);
    text(QStringLiteral("Dir."), 6.5f, 2.0f, 0, 25.0f, 0.5f, 3);
    text(QStringLiteral("Sekr. II"), 8.5f, 2.0f, 0, 25.0f, 0.5f, 3);
    text(QStringLiteral("Punkte-"), 12.5f, 2.0f, 0, 24.0f, 0.5f, 3);
    text(QStringLiteral("Noten-"), 14.5f, 2.0f, 0, 24.0f, 0.5f, 3);
    text(QStringLiteral("Durchschnitt:"), 12.5f, 4.0f, 0, 24.5f, 0.5f, 3);
    deckblattschrift(ziel, 20, true);
    // Argument 0 gives the points average and 1 the grades average, as in the key tables.
    text(ergebnisschnittberechnen(0), 12.5f, 2, 0, 25.0f, 2, 4);
    text(ergebnisschnittberechnen(1), 14.5f, 2, 0, 25.0f, 2, 4);

    linie(0.5f, 28, R - 1, 0);

    deckblattabschliessen(ziel, danach);
}
