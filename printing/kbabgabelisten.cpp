/*
 * Draws the two hand-in lists of the exam record from the book in kbuebergabe, laid out in
 * centimetres from the printer settings' margins. The overall list puts every pupil on one page,
 * shrinking the rows and their font when the class is large. The per-task list breaks the task
 * columns across as many pages as their widths need, repeating the name column and heading on each
 * page. Both end by setting the target's font size back to the printer settings' size, whatever it
 * was on entry.
 */
#include "printing/kbabgabelisten.h"

#include "core/globals.h"
#include "core/uhr.h"
#include "printing/druckziel.h"
#include "printing/kbergebnisse.h"
#include "printing/kbschluessel.h"
#include "printing/seitenfolge.h"
#include "printing/textimrechteck.h"

#include <QVariant>
#include <algorithm>
#include <functional>

namespace {

// Passes zero for both second extents, so only the first x, width, y and height of the rectangle
// are used.
void text(Druckziel &ziel, const QString &t, float x, float breite, float y, float hoehe, int code)
{
    textimrechteckausgeben(ziel, t, x, breite, 0, y, hoehe, 0, code);
}

// A text that ends 1 cm (abstand) before the right edge.
void rechtsbuendig(Druckziel &ziel, const QString &t, float y, float abstand)
{
    // The x is the usable width minus abstand minus the text's own width at the current font, so
    // the text's end lands at the same place whatever its length.
    text(ziel, t, ziel.ScaleWidth() - abstand - ziel.TextWidth(t), 0, y, 0, 0);
}

// Draws at the font size groesse; afterwards the target's size is as before.
void inGroesse(Druckziel &ziel, float groesse, const std::function<void()> &zeichnen)
{
    // Saved so that whatever zeichnen draws, the caller's size is in force again afterwards.
    const float vorher = ziel.FontSize();
    ziel.setFontSize(groesse);
    zeichnen();
    ziel.setFontSize(vorher);
}

// A label and, right after it, a framed box with inhalt, written at the size
// kastengroesse.
void mitKasten(Druckziel &ziel, const QString &beschriftung, float x, float y, float breite, float hoehe,
               const QString &inhalt, float kastengroesse)
{
    text(ziel, beschriftung, x, 0, y, 0, 0);
    // The box starts where the label ends, measured at the current font before inGroesse switches
    // to kastengroesse.
    const float kx = x + ziel.TextWidth(beschriftung);
    inGroesse(ziel, kastengroesse, [&] { text(ziel, inhalt, kx, breite, y, hoehe, -4); });
}

// The font size at which one line fits a row of height h: the current one,
// or, where the rows had to shrink below the font's line to get a large
// class onto the page, one smaller by half points, so that no cell prints
// as "...".
float zeilengroesse(Druckziel &ziel, float h)
{
    const float vorher = ziel.FontSize();
    float groesse = vorher;
    // Steps down by half a point until an "M" fits h, never below 1. Example: size 10 and a row
    // that first fits at 9 tries 10, 9.5, 9 and returns 9. The target's size is restored either
    // way; callers apply the result with inGroesse.
    while (groesse > 1 && ziel.TextHeight(QStringLiteral("M")) > h) {
        groesse -= 0.5f;
        ziel.setFontSize(groesse);
    }
    ziel.setFontSize(vorher);
    return groesse;
}

// Every pupil loop below runs over this count, which is capped at hoechstSchueler.
int schuelerzahl() { return std::min<int>(kbuebergabe.schuelerzahl, hoechstSchueler); }

QString datumtext() { return druckText(QVariant(kbuebergabe.datum)); }

// Afterwards bold is switched off rather than set back to its earlier state.
void fettGroesser(Druckziel &ziel, float faktor, const std::function<void()> &zeichnen)
{
    const float groesse = ziel.FontSize();
    ziel.setFontSize(groesse * faktor);
    ziel.setFontBold(true);
    zeichnen();
    ziel.setFontSize(groesse);
    ziel.setFontBold(false);
}

} // namespace

void gesamtnotenlistedrucken(Druckziel &ziel)
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    const float L = einstellungen.drucker.Links;
    const float O = einstellungen.drucker.Oben;
    const int n = schuelerzahl();
    // Saved to restore the pen width after the thicker rules.
    const qint16 d = ziel.DrawWidth;

    float h = 1.2f * ziel.TextHeight(QStringLiteral("M"));
    // All pupils on the one page; 12 cm stay for heading and footer. A list
    // without pupils keeps the normal row height.
    if (n > 0 && float(n) * h + O + 12 > ziel.ScaleHeight() && ziel.ScaleHeight() - 12 - O > 0)
        h = (ziel.ScaleHeight() - 12 - O) / float(n);

    fettGroesser(ziel, 1.1f, [&] { text(ziel, einstellungen.Schule, L, 0, O + 0.3f, 0, 0); });
    rechtsbuendig(ziel, kbschuljahrtext(heute()), O + 0.3f, 1);
    text(ziel, kb.kursart + QStringLiteral(": ") + kb.bezeichnung, L, 0, O + 1.0f, 0, 0);
    rechtsbuendig(ziel, kbstandtext(heute()), O + 1.0f, 1);
    if (kb.punkte)
        text(ziel, QStringLiteral("Ausbildungsabschnitt: ") + abschnittbenennen(kb.abschnitt), L, 0, O + 1.0f + h, 0,
             0);
    rechtsbuendig(ziel,
                  kb.punkte ? QStringLiteral("Kursleiter: ") + einstellungen.Name
                            : QStringLiteral("Klassenleiter: ") + kb.klassleiter,
                  O + 1.0f + h, 1);
    // The width between the left margin and the same margin on the right; the work's name and date
    // are placed in it.
    const float band = ziel.ScaleWidth() - 2 * L;
    fettGroesser(ziel, 1.2f, [&] { text(ziel, kb.arbeit, L, band, O + 1.7f, 0, 3); });
    text(ziel, datumtext(), L, band, O + 2.3f, 0, 3);

    // Everything in a box of the row height uses the row's font size.
    const float zg = zeilengroesse(ziel, h);
    // The first pupil row; the "Punkte" and "Note" headings sit one row above it.
    const float y0 = O + 3.3f;
    int fehlend = 0;
    inGroesse(ziel, zg, [&] {
        if (kb.punkte) {
            text(ziel, QStringLiteral("Punkte"), L + 6, 1.5f, y0 - h, h, 5);
            text(ziel, QStringLiteral("Note"), L + 7.5f, 1.5f, y0 - h, h, 5);
        }
        for (int i = 0; i < n; ++i) {
            const float yi = y0 + float(i) * h;
            text(ziel, QString::number(i + 1), L + 0.2f, 0.7f, yi, h, 4);
            text(ziel, kb.zeilen[size_t(i)].name, L + 1.0f, 0, yi, h, 1);
            QString ergebnis = kbergebnis(i);
            // A missing work prints "---" instead of its result and is counted for the total box
            // below.
            if (kbarbeitfehlt(i)) {
                ergebnis = QStringLiteral("---");
                ++fehlend;
            }
            text(ziel, ergebnis, L + 6, 1.5f, yi, h, 4);
            if (kb.punkte)
                text(ziel, punktenotebenennen(ergebnis), L + 7.5f, 1.5f, yi, h, 4);
        }
    });
    // One rule under each pupil's row across the result columns, drawn in style 2, after which the
    // style goes back to 0.
    ziel.DrawStyle = 2;
    for (int i = 1; i <= n; ++i)
        ziel.LineSchritt(L + 6, y0 + float(i) * h, 12, 0);
    ziel.DrawStyle = 0;
    // Nine short ticks, 1.5 apart from L + 6, each spanning the middle 60 % of its row.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k <= 8; ++k)
            ziel.LineSchritt(L + 6 + 1.5f * float(k), y0 + float(i) * h + 0.2f * h, 0, 0.6f * h);

    // A rule three times the saved pen width under the table; the width is set back at once.
    ziel.DrawWidth = qint16(3 * d);
    ziel.LineSchritt(L, y0 + float(n) * h + 0.3f, 18, 0);
    ziel.DrawWidth = d;
    float y = y0 + float(n) * h + 0.9f;

    // The key table starts here and its returned height moves the following rows down.
    y += kbschluesseldrucken(y, ziel);

    mitKasten(ziel, QStringLiteral("Gesamtschülerzahl:  "), L + 0.5f, y, 1.2f, h, QString::number(n), zg);
    mitKasten(ziel, QStringLiteral("Zahl der fehlenden Arbeiten:  "), L + 10, y, 1.2f, h, QString::number(fehlend),
              zg);

    y += 0.8f;
    const float xa = L + 0.5f;
    text(ziel, QStringLiteral("Angaben "), xa, 0, y, 0, 0);
    // "und Lösungsvorschläge" is struck through unless musterloesung is 1.
    ziel.setFontStrikethru(kb.musterloesung != 1);
    text(ziel, QStringLiteral("und Lösungsvorschläge"), xa + ziel.TextWidth(QStringLiteral("Angaben ")), 0, y, 0, 0);
    ziel.setFontStrikethru(false);
    // Each piece starts at the width of all the text before it, trailing space included, so the
    // three pieces read as one line.
    text(ziel, QStringLiteral("liegen bei:"), xa + ziel.TextWidth(QStringLiteral("Angaben und Lösungsvorschläge ")), 0,
         y, 0, 0);
    const float xk = xa + ziel.TextWidth(QStringLiteral("Angaben und Lösungsvorschläge liegen bei:  "));
    inGroesse(ziel, zg, [&] { text(ziel, QStringLiteral("X"), xk, 0.6f, y, h, -4); });
    // This confirmation is printed only for lists without points whose work name contains neither
    // "Ste" nor "Ex".
    if (!kb.punkte && !kb.arbeit.contains(QStringLiteral("Ste")) && !kb.arbeit.contains(QStringLiteral("Ex")))
        mitKasten(ziel, QStringLiteral("Ergebnisse in die Notenlisten eingetragen:  "), L + 10, y, 0.6f, h,
                  QStringLiteral("X"), zg);

    y += 0.8f;
    mitKasten(ziel, QStringLiteral("Die einzelnen Bewertungseinheiten wurden den Schülern mitgeteilt:  "), xa, y, 0.6f,
              h, QStringLiteral("X"), zg);

    y += 2.0f;
    ziel.DrawWidth = qint16(2 * d);
    ziel.LineSchritt(L + 10, y, 7.5f, 0);
    ziel.DrawWidth = d;
    text(ziel, QStringLiteral("Unterschrift des Fachlehrers"), L + 10, 7.5f, y, 0, 3);
    y += 0.4f;
    text(ziel, QStringLiteral("( ") + einstellungen.Name + QStringLiteral(" )"), L + 10, 7.5f, y, 0, 3);

    // The sizes set above were all restored, but the list leaves the printer settings' size in any
    // case.
    ziel.setFontSize(einstellungen.drucker.Size);
}

void einzelergebnislistedrucken(Seitenfolge &seiten)
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    const Aufgabenaufbau &a = kb.aufbau;
    const float L = einstellungen.drucker.Links;
    const float O = einstellungen.drucker.Oben;
    const int n = schuelerzahl();
    // Index of the last task column printed; column 0 is the name column and appears on every
    // page.
    const int letzte = std::min<int>(a.spaltenzahl, hoechstKorrekturspalten) - 1;

    Druckziel *ziel = seiten.ziel;
    const float H = 1.1f * ziel->TextHeight(QStringLiteral("M"));
    const float T = O + 2.3f;
    const float m = ziel->TextWidth(QStringLiteral("m"));

    // The name column is as wide as the widest of its three headings and of every pupil's name,
    // plus one "m".
    float w0 = std::max({ziel->TextWidth(a.ueberschrift1[0]), ziel->TextWidth(a.ueberschrift2[0]),
                         ziel->TextWidth(a.maxpunkte[0])});
    for (int p = 0; p < n; ++p)
        w0 = std::max(w0, ziel->TextWidth(kb.zeilen[size_t(p)].name));
    w0 += m;

    // A task column's width: the widest of its first heading padded by an "n" on each side, its
    // second heading, its maximum points and every pupil's entry, plus one "m".
    auto spaltenbreite = [&](int c) {
        float w = std::max({ziel->TextWidth(QStringLiteral("n") + a.ueberschrift1[size_t(c)] + QStringLiteral("n")),
                            ziel->TextWidth(a.ueberschrift2[size_t(c)]), ziel->TextWidth(a.maxpunkte[size_t(c)])});
        for (int p = 0; p < n; ++p)
            w = std::max(w, ziel->TextWidth(kb.zeilen[size_t(p)].eintraege[size_t(c)]));
        return w + m;
    };

    const QString lehrkraft = kb.punkte ? QStringLiteral("Kursleiter: ") + einstellungen.Name
                                        : QStringLiteral("Lehrkraft: ") + einstellungen.Name;
    // Three heading rows above the n pupil rows; each vertical rule spans them all.
    const float tabellenhoehe = float(n + 3) * H;
    int seite = 1;
    // First task column on the current page; each next page starts after the last column the page
    // before held.
    int s = 1;
    for (;;) {
        float W = w0;
        int e = letzte;
        // Columns are added until the running width plus 1.5 margins passes the page. Example: if
        // column 4 overflows after s = 2, the page holds 2 to 3 and W drops column 4's width
        // again.
        for (int c = s; c <= letzte; ++c) {
            const float wc = spaltenbreite(c);
            W += wc;
            if (W + 1.5f * L > ziel->ScaleWidth()) {
                // A column wider than the page on its own gets a page of its own.
                if (c > s)
                    W -= wc;
                e = c > s ? c - 1 : c;
                break;
            }
        }

        const float bandx = L + 0.5f;
        const float band = ziel->ScaleWidth() - L - 1 - bandx;
        fettGroesser(*ziel, 1.4f, [&] { text(*ziel, kb.arbeit, bandx, band, O, 0, 3); });
        text(*ziel, QStringLiteral("vom ") + datumtext(), bandx, band, O + 1.5f * H, 0, 3);
        text(*ziel, kb.kursart + QStringLiteral(" ") + kb.bezeichnung, bandx, band, O + 2.5f * H, 0, 3);
        text(*ziel, lehrkraft, bandx, 0, O + 0.3f + H, 0, 0);
        if (kb.punkte)
            text(*ziel, QStringLiteral("Ausbildungsabschnitt: ") + abschnittbenennen(kb.abschnitt), bandx, 0,
                 O + 0.3f + 2 * H, 0, 0);
        rechtsbuendig(*ziel, kbstandtext(heute()), O + 0.3f + H, 0.5f);
        rechtsbuendig(*ziel, QStringLiteral("Seite: ") + QString::number(seite), O + 0.3f + 2 * H, 0.5f);

        // The number column's heading stands in the third heading row, level with the maximum
        // points.
        text(*ziel, QStringLiteral("Nr."), L + 0.4f, 0.9f, T + 2 * H, H, 3);
        for (int p = 0; p < n; ++p)
            text(*ziel, QString::number(p + 1), L + 0.65f, 0, T + float(p + 3) * H, H, 0);
        ziel->LineSchritt(L + 1.3f, T, 0, tabellenhoehe);

        float x = L + 1.5f;
        text(*ziel, a.ueberschrift1[0], x, w0, T, H, 0);
        text(*ziel, a.ueberschrift2[0], x, w0, T + H, H, 0);
        text(*ziel, a.maxpunkte[0], x, w0, T + 2 * H, H, 0);
        for (int p = 0; p < n; ++p)
            text(*ziel, kb.zeilen[size_t(p)].name, x, w0, T + float(p + 3) * H, H, 0);
        x += w0;
        ziel->LineSchritt(x, T, 0, tabellenhoehe);
        for (int c = s; c <= e; ++c) {
            const float wc = spaltenbreite(c);
            text(*ziel, a.ueberschrift1[size_t(c)], x, wc, T, H, 3);
            text(*ziel, a.ueberschrift2[size_t(c)], x, wc, T + H, H, 3);
            text(*ziel, a.maxpunkte[size_t(c)], x, wc, T + 2 * H, H, 3);
            for (int p = 0; p < n; ++p)
                text(*ziel, kb.zeilen[size_t(p)].eintraege[size_t(c)], x, wc, T + float(p + 3) * H, H, 3);
            x += wc;
            ziel->LineSchritt(x, T, 0, tabellenhoehe);
        }
        // Row rules run from the number column across the name column and only the task columns on
        // this page, since W holds just their widths.
        for (int j = 1; j <= n + 3; ++j)
            ziel->Line(L + 0.4f, T + float(j) * H, L + 1.5f + W, T + float(j) * H);

        // The key table is repeated on each page, two rows below the last pupil, when
        // KBuchverteilung is non-zero.
        if (einstellungen.KBuchverteilung != 0)
            kbschluesseldrucken(T + float(n + 5) * H, *ziel);

        // Reached once the last task column is on a page, so the loop always ends: each pass
        // places at least one column.
        if (e >= letzte) {
            ziel->setFontSize(einstellungen.drucker.Size);
            return;
        }
        ++seite;
        s = e + 1;
        // The target is read again after starting the page, and all further drawing goes to what
        // seiten.ziel holds now.
        seiten.neueSeite();
        ziel = seiten.ziel;
    }
}
