/*
 * Draws the cover sheet of an exam on the A5 right half of a landscape area. It holds the school
 * and year, the class and pupil count, the exam title, the dates and working time, the missing
 * pupils, the teacher, the grade distribution with its average, and the offices' sign-off table.
 * Horizontal positions are in cm from L, the left edge of that half, or from R, the page's right
 * edge; vertical positions are absolute. deckblattausrichtung runs first and its result goes to
 * deckblattabschliessen at the end, so those two calls bracket all the drawing. The font is set
 * before each text it measures or draws.
 */
#include "printing/kbexdeckblatt.h"

#include "core/globals.h"
#include "core/werteformate.h"
#include "printing/deckblattdruck.h"
#include "printing/druckziel.h"
#include "printing/fehlendeliste.h"
#include "printing/kbdeckblattangaben.h"
#include "printing/kbdeckblattwerte.h"
#include "printing/kbergebnisse.h"

#include <QCoreApplication>
#include <algorithm>

void exdeckblattdrucken(Druckziel &ziel, const Deckblattangaben &angaben)
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    const int danach = deckblattausrichtung(ziel);
    float L = 0;
    float H = 0;
    if (deckblattaufdrucker(ziel)) {
        QCoreApplication::processEvents();
        // On the printer the page is turned to landscape and L is its middle, so the sheet fills
        // the right half.
        ziel.setOrientation(2);
        L = ziel.ScaleWidth() / 2;
        H = ziel.ScaleHeight();
    } else {
        // The preview page is not turned: the A5 area is the right half of
        // the page laid across, its height the page's short side, whichever
        // way the page stands.
        const float lang = std::max(ziel.ScaleWidth(), ziel.ScaleHeight());
        // Example: a portrait preview of 21 × 29.7 gives L = 21 − 14.85 = 6.15 and H = 21; a
        // landscape preview gives L = 14.85.
        L = ziel.ScaleWidth() - lang / 2;
        H = std::min(ziel.ScaleWidth(), ziel.ScaleHeight());
    }
    const float R = ziel.ScaleWidth();
    auto text = [&](const QString &t, float x, float breite, float x2, float y, float hoehe, float y2, int code) {
        deckblatttext(ziel, t, x, breite, x2, y, hoehe, y2, code);
    };
    auto linie = [&](float x, float y, float dx, float dy) { ziel.LineSchritt(x, y, dx, dy); };

    // A vertical rule runs along the half's left edge, stopping 1 cm short of the top and the
    // bottom.
    linie(L, 1, 0, H - 2);

    const int Y = kbschuljahresbeginn(angaben.heute);
    deckblattschrift(ziel, 22, true);
    // A school year begun in 2025 prints as "2025/2026".
    text(einstellungen.Schule + u' ' + QString::number(Y) + u'/' + QString::number(Y + 1), L, 0, R, 2.0f, 0, 0, 3);

    // The class and the pupil count in boxes that grow with their text, 2 cm
    // from the right edge, each label one "M" before its box.
    deckblattschrift(ziel, 16, true);
    const float w1 = ziel.TextWidth(QStringLiteral("MM") + kb.bezeichnung);
    // The class box is drawn one unit thicker, and the width goes back before the label is drawn.
    ziel.DrawWidth = qint16(ziel.DrawWidth + 1);
    text(kb.bezeichnung, R - 2 - w1, w1, 0, 3.0f, 0, 4.2f, -4);
    ziel.DrawWidth = qint16(ziel.DrawWidth - 1);
    deckblattschrift(ziel, 12, false);
    const float w2 = w1 + ziel.TextWidth(QStringLiteral("MKlasse:"));
    text(QStringLiteral("Klasse:"), R - 2 - w2, 0, R, 3.0f, 0, 4.2f, 1);

    deckblattschrift(ziel, 16, true);
    const QString zahl = QString::number(kb.schuelerzahl);
    const float w3 = ziel.TextWidth(QStringLiteral("MM") + zahl);
    text(zahl, R - 2 - w3, w3, 0, 4.8f, 0, 0, 3);
    // The pupil count gets an underline instead of a box.
    linie(R - 2 - w3, 5.4f, w3, 0);
    deckblattschrift(ziel, 12, false);
    const float w4 = w3 + ziel.TextWidth(QStringLiteral("MSchülerzahl:"));
    text(QStringLiteral("Schülerzahl:"), R - 2 - w4, 0, R, 5.0f, 0, 0, 0);

    deckblattschrift(ziel, 16, true);
    text(kb.arbeit, L, 0, R, 6.5f, 0, 0, 3);

    // A label may reach into its rule; its value keeps clear of it.
    deckblattschrift(ziel, 12, false);
    Deckblattbeschriftung beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Gehalten am:"), L + 2.0f, 7.5f);
    deckblattschrift(ziel, 13, true);
    deckblattwert(ziel, beschriftung, datumText(kb.datum.date()), L + 5.5f, 6.5f, 7.4f, 0, 3);
    linie(L + 5.5f, 7.9f, 6.5f, 0);

    deckblattschrift(ziel, 12, false);
    beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Arbeitszeit von:"), L + 2.0f, 8.2f);
    // "bis:" is drawn in the label font, before the switch to the value font.
    text(QStringLiteral("bis:"), L + 8.25f, 1.0f, 0, 8.2f, 0, 0, 3);
    deckblattschrift(ziel, 13, true);
    // " Uhr" is added even when the time field is empty.
    deckblattwert(ziel, beschriftung, angaben.arbeitszeitvon + QStringLiteral(" Uhr"), L + 5.5f, 2.75f, 8.1f, 0, 3);
    text(angaben.arbeitszeitbis + QStringLiteral(" Uhr"), L + 9.25f, 2.75f, 0, 8.1f, 0, 0, 3);
    linie(L + 5.5f, 8.6f, 2.75f, 0);
    linie(L + 9.25f, 8.6f, 2.75f, 0);

    deckblattschrift(ziel, 12, false);
    beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Zurückgegeben am:"), L + 2.0f, 8.9f);
    deckblattschrift(ziel, 13, true);
    deckblattwert(ziel, beschriftung, angaben.rueckgabe, L + 5.5f, 6.5f, 8.8f, 0, 3);
    linie(L + 5.5f, 9.3f, 6.5f, 0);

    deckblattschrift(ziel, 12, false);
    beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Zur Respizienz am:"), L + 2.0f, 9.6f);
    deckblattschrift(ziel, 13, true);
    deckblattwert(ziel, beschriftung, angaben.respizienz, L + 5.5f, 6.5f, 9.5f, 0, 3);
    linie(L + 5.5f, 10.0f, 6.5f, 0);

    deckblattschrift(ziel, 12, false);
    text(QStringLiteral("Fehlende Schüler:"), L + 2.0f, 0, R, 10.3f, 0, 0, 0);

    // Three lines of missing pupils under their rules; the last one ends
    // with " . . ." when names are left out.
    deckblattschrift(ziel, 13, true);
    const QStringList zeilen = fehlendezeilen(ziel, angaben.fehlende, 10, 10.5f, 3);
    // Each text sits 0.1 cm above y and its rule 0.4 cm below, and each line takes 0.7 cm.
    float y = 11.0f;
    for (qsizetype i = 0; i + 1 < zeilen.size(); ++i) {
        text(zeilen.at(i), L + 2.0f, 10, 0, y - 0.1f, 0, 0, 0);
        linie(L + 2.0f, y + 0.4f, 10, 0);
        y += 0.7f;
    }
    text(zeilen.last(), L + 2.0f, 10.5f, 0, y - 0.1f, 0, 0, 0);
    linie(L + 2.0f, y + 0.4f, 10, 0);
    // Empty rules fill the block down to a fixed depth: with one line of names the rules lie at
    // 11.4, 12.2 and 12.9.
    while (y < 12.0f) {
        y += 0.7f;
        linie(L + 2.0f, y + 0.5f, 10, 0);
    }

    deckblattschrift(ziel, 12, false);
    beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Name des Fachlehrers:"), L + 2.0f, 13.7f);
    deckblattwert(ziel, beschriftung, einstellungen.Name, L + 6.0f, 5.0f, 14.0f, 0, 3);
    linie(L + 6.0f, 14.0f, 6, 0);

    // Grade distribution and average.
    linie(L + 2.5f, 15, 9.75f, 0);
    linie(L + 2.5f, 15.5f, 7.8f, 0);
    linie(L + 2.5f, 16.5f, 9.75f, 0);
    const std::array<int, 6> anzahl = notenanzahlen();
    for (int g = 1; g <= 6; ++g) {
        // Six 1.3 cm columns span L + 2.5 to L + 10.3. That is where the shorter middle rule ends
        // and where the 1.95 cm average box begins.
        const float xg = L + 2.5f + 1.3f * float(g - 1);
        deckblattschrift(ziel, 9, true);
        text(QStringLiteral("Note ") + QString::number(g), xg, 1.3f, 0, 15.0f, 0.5f, 0, 4);
        linie(xg, 15, 0, 1.5f);
        deckblattschrift(ziel, 13, true);
        text(QString::number(anzahl[size_t(g - 1)]), xg, 1.3f, 0, 15.5f, 1.0f, 0, 4);
    }
    ziel.DrawWidth = qint16(ziel.DrawWidth + 1);
    ziel.Line(L + 10.3f, 15, L + 12.25f, 16.5f, {}, Linienart::Rahmen);
    // This is the average of the results as they stand, so a points book shows a points average
    // here.
    text(ergebnisschnittberechnen(0), L + 10.3f, 1.95f, 0, 15.0f, 1.5f, 0, 4);
    ziel.DrawWidth = qint16(ziel.DrawWidth - 1);
    deckblattschrift(ziel, 9, false);
    text(QStringLiteral("Noten-"), L + 10.3f, 1.95f, 0, 14.3f, 0, 0, 3);
    text(QStringLiteral("Noten-"), L + 1.0f, 1.4f, 0, 15.5f, 0.5f, 0, 8);
    text(QStringLiteral("verteilung"), L + 1.0f, 1.4f, 0, 16.0f, 0.5f, 0, 6);
    text(QStringLiteral("durchschnitt"), L + 10.3f, 1.95f, 0, 14.6f, 0, 0, 3);

    // Dates and initials of the offices.
    linie(L + 2.5f, 17, 9.75f, 0);
    linie(L + 2.5f, 17.5f, 9.75f, 0);
    linie(L + 2.5f, 18.5f, 9.75f, 0);
    // Four verticals make three 3.25 cm office columns. The three shorter verticals split each
    // column's lower row 2.275 cm from its left, into date and initials.
    for (int k = 0; k <= 3; ++k)
        linie(L + 2.5f + 3.25f * float(k), 17, 0, 1.5f);
    for (int k = 0; k <= 2; ++k)
        linie(L + 4.775f + 3.25f * float(k), 17.5f, 0, 1);
    deckblattschrift(ziel, 9, true);
    text(QStringLiteral("Respizienz"), L + 2.5f, 3.25f, 0, 17.0f, 0.5f, 0, 4);
    text(QStringLiteral("Sekretariat I/II"), L + 5.75f, 3.25f, 0, 17.0f, 0.5f, 0, 4);
    text(QStringLiteral("Direktorat"), L + 9.0f, 3.25f, 0, 17.0f, 0.5f, 0, 4);
    deckblattschrift(ziel, 9, false);
    text(QStringLiteral("Datum +"), L + 1.0f, 1.4f, 0, 17.5f, 0.5f, 0, 8);
    text(QStringLiteral("Signum"), L + 1.0f, 1.4f, 0, 18.0f, 0.5f, 0, 7);

    // This call gets the value deckblattausrichtung returned before anything was drawn.
    deckblattabschliessen(ziel, danach);
}
