/*
 * Draws the key tables for the book in kbuebergabe: a frame with one column per bound, the bounds
 * of the chosen part, how many pupils' counted entries fall on each points value or grade, and the
 * averages. The helpers turn teil into two indexes: gezaehlteSpalte picks the entry column counted
 * for every pupil, and teilDerGrenzen picks the part whose bounds are shown. grenze may run only
 * when that part index is not -1. textkasten estimates where a text lands, so a label that would
 * touch its neighbour can move to the heading's line through ueberdertabelle.
 */
#include "printing/kbschluessel.h"

#include "core/globals.h"
#include "core/werteformate.h"
#include "printing/druckziel.h"
#include "printing/kbergebnisse.h"
#include "printing/textimrechteck.h"

#include <algorithm>
#include <array>

namespace {

void text(Druckziel &ziel, const QString &t, float x, float breite, float y, float hoehe, int code)
{
    textimrechteckausgeben(ziel, t, x, breite, 0, y, hoehe, 0, code);
}

// Texts closer than this side by side look run together.
constexpr float seitenabstand = 0.1f;

// Where a one-line text placed in a box lands, widened by the gap it must keep
// to its neighbours on the same line.
QRectF textkasten(const Druckziel &ziel, const QString &t, float x, float breite, float y, float hoehe, int code)
{
    // A text wider than the box is counted only as wide as the box.
    const float tb = std::min(ziel.TextWidth(t), breite);
    const float th = ziel.TextHeight(t);
    // The code gives column and row, each 0 start, 1 centre, 2 end. Example: code 7 gives spalte 2
    // and zeile 1, right-aligned and vertically centred. With x 0, breite 2.4 and a 1 cm wide
    // text, links = 0 + 1.4 * 2 / 2 = 1.4.
    const int spalte = code / 3;
    const int zeile = code % 3;
    const float links = x + (breite - tb) * float(spalte) / 2;
    const float oben = y + (hoehe - th) * float(zeile) / 2;
    // Widening by seitenabstand, half on each side, makes two texts less than 0.1 cm apart count
    // as intersecting.
    return QRectF(links - seitenabstand / 2, oben, tb + seitenabstand, th);
}

// A text on the line above a table whose frame begins at y, left-aligned at x.
void ueberdertabelle(Druckziel &ziel, const QString &t, float x, float breite, float y)
{
    const float th = ziel.TextHeight(t);
    // The box is as tall as the text and ends at y, so the text sits directly on the frame's top
    // line.
    text(ziel, t, x, breite, y - th, th, 0);
}

// The entry each pupil counts with for teil; -1: nothing is counted.
int gezaehlteSpalte(int teil)
{
    const Aufgabenaufbau &a = kbuebergabe.aufbau;
    // Example: with teilzahl 3, teil 2 and teil 8 both count column 4, and teil 3 counts column 5,
    // the columns after the part columns. Any other teil gives -1, which gezaehlterEintrag turns
    // into an empty entry.
    if (teil >= -1 && teil <= 1)
        return a.spaltenzahl - 1;
    if (teil >= 2 && teil <= 7)
        return a.teilzahl + (teil - 2) + 1;
    if (teil >= 8 && teil <= 13)
        return a.teilzahl + (teil - 8) + 1;
    return -1;
}

QString gezaehlterEintrag(int schueler, int spalte)
{
    // An empty result makes the callers skip the pupil. The pupil index is not checked here; the
    // callers stay below schuelerzahl().
    if (spalte < 0 || spalte >= hoechstKorrekturspalten)
        return QString();
    return kbuebergabe.zeilen[size_t(schueler)].eintraege[size_t(spalte)].trimmed();
}

int schuelerzahl() { return std::min<int>(kbuebergabe.schuelerzahl, hoechstSchueler); }

// The part whose bounds a table shows; -1 for none.
int teilDerGrenzen(int teil)
{
    // teil 1 and -1 show no bounds. Parts 2 to 7 and 8 to 13 both map to parts 0 to 5.
    if (teil == 0)
        return 0;
    if (teil >= 2 && teil <= 7)
        return teil - 2;
    if (teil >= 8 && teil <= 13)
        return teil - 8;
    return -1;
}

QString grenze(int teil, int i)
{
    // Callers reach this only for a teil whose teilDerGrenzen is not -1 (grenzenGezeigt,
    // mitGrenzen).
    return zahlText(kbuebergabe.aufbau.teile[size_t(teilDerGrenzen(teil))].grenzen[size_t(i)]);
}

} // namespace

float punkteschluesseldrucken(float y, Druckziel &ziel, int teil)
{
    const Aufgabenaufbau &a = kbuebergabe.aufbau;
    const int spalten = std::min<int>(a.grenzenzahl, hoechstGrenzen);
    const bool gedreht = einstellungen.KBuchSchlechteNotenRechts != 0;
    // The 18.5 cm table is centred. h = 3.3 / 7 ≈ 0.47, so seven rows take 3.3 cm: points, two
    // bound rows, pupils, grades and two average rows.
    const float x0 = (ziel.ScaleWidth() - 18.5f) / 2;
    const float h = 3.3f / 7;
    // Mirroring uses grenzenzahl, not the capped spalten. Example: with 16 bounds, column 0 moves
    // to x0 + 17.5, the last centimetre of the table.
    auto cx = [&](int i) { return x0 + 2.5f + float(gedreht ? a.grenzenzahl - 1 - i : i); };

    const float schrift = ziel.FontSize();
    // The 8 pt font holds for the whole table; the caller's size is set back before returning.
    ziel.setFontSize(8);
    text(ziel, QStringLiteral("Bewertungsschlüssel - Punkte - Schülerzahl"), x0, 18.5f,
         y - ziel.TextHeight(QStringLiteral("M")), 0, 3);

    // The frame holds rows 0 to 4. No rule is drawn after row 1, so the two bound rows share a
    // cell, split only by the short stroke drawn per column below.
    ziel.LineSchritt(x0, y, 18.5f, 0);
    ziel.LineBisSchritt(0, 5 * h);
    ziel.LineBisSchritt(-18.5f, 0);
    ziel.LineBisSchritt(0, -5 * h);
    for (int r : {1, 3, 4})
        ziel.LineSchritt(x0, y + float(r) * h, 18.5f, 0);

    // The averages box hangs below the frame from 6.5 to 16.5, with cells at 6.5, 9.5 and 13.5.
    // The rule at y + 6h lies only under the 9.5 to 13.5 cell, between "in Punkten" and "in
    // Noten".
    ziel.LineSchritt(x0 + 9.5f, y + 6 * h, 4, 0);
    ziel.LineSchritt(x0 + 6.5f, y + 7 * h, 10, 0);
    ziel.LineBisSchritt(0, -2 * h);
    for (float dx : {6.5f, 9.5f, 13.5f})
        ziel.LineSchritt(x0 + dx, y + 5 * h, 0, 2 * h);

    for (int i = 0; i < spalten; ++i)
        ziel.LineSchritt(x0 + 2.5f + float(i), y, 0, 4 * h);
    ziel.LineSchritt(x0 + 2.5f, y + 4 * h, 0, h);

    // The grade row is laid out for the 16 points values.
    const float reihe4 = y + 4 * h;
    // Grade 6 takes the single column of 0 points. Grades 5 to 1 take three columns each.
    text(ziel, QStringLiteral("6"), cx(0), 1, reihe4, h, 4);
    for (int n = 0; n <= 4; ++n) {
        const int note = 5 - n;
        // Example: unmirrored, n = 0 (grade 5) gives gx = x0 + 3.5, over points 1 to 3. Mirrored
        // it gives x0 + 2.5 + 12 = x0 + 14.5, where cx puts points 3 to 1. The divider goes on the
        // group's left edge, or on its right edge when mirrored.
        const float gx = gedreht ? x0 + 2.5f + 3.0f * float(4 - n) : x0 + 3.5f + 3.0f * float(n);
        ziel.LineSchritt(gedreht ? gx + 3 : gx, reihe4, 0, h);
        text(ziel, QString::number(note), gx, 3, reihe4, h, 4);
        text(ziel, gedreht ? QStringLiteral("-") : QStringLiteral("+"), gx + 2, 1, reihe4, h, 4);
        text(ziel, gedreht ? QStringLiteral("+") : QStringLiteral("-"), gx, 1, reihe4, h, 4);
    }

    text(ziel, QStringLiteral("Notenpunkte"), x0, 2.5f, y, h, 4);
    // This is the same set of teil for which teilDerGrenzen is not -1.
    const bool grenzenGezeigt = teil == 0 || (teil >= 2 && teil <= 13);
    if (grenzenGezeigt) {
        const QString art = teil == 0  ? QStringLiteral("Rohpunkte")
                            : teil <= 7 ? QStringLiteral("Bewertungseinh.")
                                        : QStringLiteral("Fehler");
        const bool ab = a.grenzmodus == 1;
        const QString oben = ab ? QStringLiteral("[ab") : QStringLiteral("]mehr als");
        const QString unten = ab ? QStringLiteral("weniger als[") : QStringLiteral("bis]");
        const float arty = y + h + (ab ? -0.1f : 0.1f);
        // With grenzmodus 1 the rows read "[ab" and "weniger als["; any other value gives "]mehr
        // als" and "bis]".
        text(ziel, oben, x0, 2.4f, y + h, h, 7);
        // A kind word that would run into a bound word moves onto the
        // heading's line, above the first column.
        const QRectF artkasten = textkasten(ziel, art, x0 + 0.2f, 2.5f, arty, 2 * h, 1);
        if (artkasten.intersects(textkasten(ziel, oben, x0, 2.4f, y + h, h, 7))
            || artkasten.intersects(textkasten(ziel, unten, x0, 2.4f, y + 2 * h, h, 7)))
            ueberdertabelle(ziel, art, x0 + 0.2f, 2.5f, y);
        else
            text(ziel, art, x0 + 0.2f, 2.5f, arty, 2 * h, 1);
        text(ziel, unten, x0, 2.4f, y + 2 * h, h, 7);
    } else if (teil == 1) {
        // Grade correction has no bounds: no kind word, and "---" in both bound rows.
        text(ziel, QStringLiteral("-----"), x0 + 0.2f, 2.5f, y + h - 0.1f, 2 * h, 1);
    }
    text(ziel, QStringLiteral("Schüler"), x0, 2.5f, y + 3 * h, h, 4);
    text(ziel, QStringLiteral("Note"), x0, 2.5f, y + 4 * h, h, 4);
    text(ziel, QStringLiteral("Durchschnitt"), x0 + 6.5f, 3, y + 5 * h, 2 * h, 4);
    text(ziel, QStringLiteral("in Punkten"), x0 + 9.6f, 4, y + 5 * h, h, 1);
    text(ziel, QStringLiteral("in Noten"), x0 + 9.6f, 4, y + 6 * h, h, 1);

    const int spalte = gezaehlteSpalte(teil);
    std::array<int, hoechstGrenzen> anzahl{};
    for (int i = 0; i < spalten; ++i) {
        text(ziel, QString::number(i), cx(i), 1, y, h, 4);
        // All pupils are scanned again for each column. A pupil counts in column i only when the
        // entry reads as a number and cint of it succeeds and equals i. A number matching no
        // column counts nowhere.
        for (int p = 0; p < schuelerzahl(); ++p) {
            const QString eintrag = gezaehlterEintrag(p, spalte);
            if (eintrag.isEmpty())
                continue;
            // An entry that is no number counts for no column.
            const Gewandelt<double> zahl = doubleLesen(eintrag);
            if (!zahl)
                continue;
            const Gewandelt<qint16> ganz = cint(zahl.wert);
            if (ganz && ganz.wert == i)
                ++anzahl[size_t(i)];
        }
        text(ziel, QString::number(anzahl[size_t(i)]), cx(i), 1, y + 3 * h, h, 4);
        if (grenzenGezeigt) {
            // Example: column 3 shows grenzen[2] as its lower bound and grenzen[3] as its upper
            // bound. Column 0 opens at "0", or at "oo" for error parts (teil 8 to 13).
            const QString unten = i > 0 ? grenze(teil, i - 1) : teil >= 8 ? QStringLiteral("oo") : QStringLiteral("0");
            text(ziel, unten, cx(i), 1, y + h, h, 4);
            text(ziel, grenze(teil, i), cx(i), 1, y + 2 * h, h, 4);
        } else {
            text(ziel, QStringLiteral("---"), cx(i), 1, y + h, h, 4);
            text(ziel, QStringLiteral("---"), cx(i), 1, y + 2 * h, h, 4);
        }
        // A 0.4 cm stroke in the middle of each 1 cm column separates the lower and upper bound.
        ziel.LineSchritt(x0 + 2.8f + float(i), y + 2 * h, 0.4f, 0);
    }

    text(ziel, ergebnisschnittberechnen(0), x0 + 11.5f, 1.8f, y + 5 * h, h, 7);
    QString anteil = ergebnisschnittberechnen(1);
    text(ziel, anteil, x0 + 11.5f, 1.8f, y + 6 * h, h, 7);
    // The share is computed only when the grade average is not "---"; otherwise the line reads "0
    // bis 3: ---".
    if (anteil != QStringLiteral("---")) {
        int alle = 0;
        for (int i = 0; i < spalten; ++i)
            alle += anzahl[size_t(i)];
        // Points 0 to 3 are columns 0 to 3. Entries past spalten stay 0 in anzahl. Example: 2 of
        // 25 counted pupils give the ratio 0.08, formatted with "#0.0 %".
        const int schlecht = anzahl[0] + anzahl[1] + anzahl[2] + anzahl[3];
        // No counted entry (a part without grades): no share to give.
        anteil = alle > 0 ? formatieren(double(schlecht) / alle, QStringLiteral("#0.0 %")) : QStringLiteral("---");
    }
    text(ziel, QStringLiteral("0 bis 3: ") + anteil, x0 + 13.5f, 3, y + 5 * h, 2 * h, 4);

    ziel.setFontSize(schrift);
    // The height is the 3.3 cm table plus a 0.5 cm gap.
    return 3.8f;
}

float notenschluesseldrucken(float y, Druckziel &ziel, int teil)
{
    const Aufgabenaufbau &a = kbuebergabe.aufbau;
    const int spalten = std::min<int>(a.grenzenzahl, hoechstGrenzen);
    const bool gedreht = einstellungen.KBuchSchlechteNotenRechts != 0;
    // The table is three quarters of the page wide and starts at one sixteenth; eight units of w
    // give two for the label column and one for each of six grades. Example: on a 16 cm page
    // breite is 12, x0 is 1 and w is 1.5. With six bounds xa = 1 + 8 × 1.5 = 13, the frame's right
    // edge.
    const float breite = 3 * ziel.ScaleWidth() / 4;
    const float x0 = ziel.ScaleWidth() / 16;
    const float w = breite / 8;
    const float h = 2.0f / 3;
    const float xa = x0 + float(a.grenzenzahl + 2) * w;
    auto cx = [&](int j) { return x0 + 2 * w + float(gedreht ? a.grenzenzahl - 1 - j : j) * w; };

    text(ziel, QStringLiteral("Bewertungsschlüssel - Noten - Schülerzahl"), x0, breite,
         y - ziel.TextHeight(QStringLiteral("M")), 0, 3);

    // The top and right edge span only breite. Rows 1 and 2 and the bottom reach 1.5w further, and
    // the step up 2h closes the averages column from row 1 down, leaving its "Durchschnitt"
    // heading in row 0 open.
    ziel.LineSchritt(x0, y, breite, 0);
    ziel.LineBisSchritt(0, 2.0f);
    for (float dy : {h, 2 * h, 2.0f})
        ziel.LineSchritt(x0, y + dy, breite + 1.5f * w, 0);
    ziel.LineBisSchritt(0, -2 * h);
    ziel.LineSchritt(x0, y, 0, 2.0f);

    // With spaltenzahl 0 the heading at index 0 is used instead of index -1.
    const int spalte = a.spaltenzahl >= 1 ? a.spaltenzahl - 1 : 0;
    text(ziel, a.ueberschrift1[size_t(spalte)], x0, 2 * w, y + h, h, 4);
    text(ziel, QStringLiteral("Notenverteilung"), x0, 2 * w, y + 2 * h, h, 4);
    text(ziel, QStringLiteral("Durchschnitt"), xa, 1.5f * w, y, h, 4);

    const int gezaehlt = gezaehlteSpalte(teil);
    const bool fehler = teil >= 8 && teil <= 13;
    const bool mitGrenzen = teilDerGrenzen(teil) >= 0;
    std::array<int, hoechstGrenzen> anzahl{};
    for (int j = 0; j < spalten; ++j) {
        // Column j holds grade 6 - j, so j = 0 is grade 6; cx mirrors the position.
        const int note = 6 - j;
        text(ziel, QString::number(note), cx(j), w, y + h, h, 4);
        for (int p = 0; p < schuelerzahl(); ++p) {
            const QString eintrag = gezaehlterEintrag(p, gezaehlt);
            if (eintrag.isEmpty())
                continue;
            const std::optional<double> wert = ziffernwert(eintrag);
            if (wert && *wert == note)
                ++anzahl[size_t(j)];
        }
        text(ziel, QString::number(anzahl[size_t(j)]), cx(j), w, y + 2 * h, h, 4);
        QString bereich = QStringLiteral("---");
        if (mitGrenzen) {
            const QString offen = fehler ? QStringLiteral("oo") : QStringLiteral("0");
            const QString unten = j == 0 ? offen : grenze(teil, j - 1);
            const QString oben = grenze(teil, j);
            // Example: bounds 5 and 10 at j = 1 read "5 - 10", or "10 - 5" when mirrored. At j = 0
            // the lower end is "0", or "oo" for error parts.
            bereich = gedreht ? oben + QStringLiteral(" - ") + unten : unten + QStringLiteral(" - ") + oben;
        }
        text(ziel, bereich, cx(j), w, y, h, 4);
        // A line on each column's left edge closes all grade cells. The column at position 0 also
        // draws the label column's right edge.
        ziel.LineSchritt(cx(j), y, 0, 2.0f);
    }

    if (mitGrenzen) {
        const QString name = teil == 0  ? QStringLiteral("P-Schlüssel")
                             : fehler   ? QStringLiteral("F-Schlüssel")
                                        : QStringLiteral("BE-Schlüssel");
        text(ziel, name, x0 + 0.15f, 2 * w, y, h, 1);
        // The name is measured in the table font, before the legend's 8 pt is set.
        const QRectF namenkasten = textkasten(ziel, name, x0 + 0.15f, 2 * w, y, h, 1);
        const float schrift = ziel.FontSize();
        ziel.setFontSize(8);
        QString legende;
        if (a.grenzmodus == 1)
            legende = gedreht ? QStringLiteral("]unter-ab]") : QStringLiteral("[ab-unter[");
        else
            legende = gedreht ? QStringLiteral("[bis-über[") : QStringLiteral("]über-bis]");
        // In a larger font the key name leaves no room for the legend beside
        // it: the legend moves onto the heading's line, above the key name.
        if (namenkasten.intersects(textkasten(ziel, legende, x0, 2 * w - 0.1f, y, h, 7)))
            ueberdertabelle(ziel, legende, x0 + 0.15f, 2 * w - 0.15f, y);
        else
            text(ziel, legende, x0, 2 * w - 0.1f, y, h, 7);
        ziel.setFontSize(schrift);
    } else {
        text(ziel, QStringLiteral("---"), x0, 2 * w, y, h, 4);
    }

    QString schnitt = kbuebergabe.schnitt;
    // Unit parts take their average from the counted grades. Example: two pupils with grade 2 and
    // one with grade 3 give (2·2 + 3) / 3 = 2.33. Error parts use ergebnisschnittberechnen(0). The
    // "5/6:" share is kbuebergabe.anteil for every teil.
    if (teil >= 2 && teil <= 7) {
        int alle = 0;
        int summe = 0;
        for (int j = 0; j < std::min(spalten, 6); ++j) {
            alle += anzahl[size_t(j)];
            summe += (6 - j) * anzahl[size_t(j)];
        }
        schnitt = alle > 0 ? formatieren(double(summe) / alle, QStringLiteral("0.00")) : QStringLiteral("---");
    } else if (fehler) {
        schnitt = ergebnisschnittberechnen(0);
    }
    text(ziel, schnitt, xa, 1.5f * w, y + h, h, 4);
    text(ziel, QStringLiteral("5/6: ") + kbuebergabe.anteil, xa, 1.5f * w, y + 2 * h, h, 4);
    // The height is the 2 cm frame plus a 0.5 cm gap.
    return 2.5f;
}

float kbschluesseldrucken(float y, Druckziel &ziel)
{
    // The kind comes from the first row's first entry. teil -1 counts the last column and shows no
    // bounds. Any other kind draws nothing and returns 0, so the caller does not move on.
    const QString art = kbuebergabe.zeilen[0].eintraege[0].trimmed();
    int teil = 0;
    if (art == QStringLiteral("0"))
        teil = 0;
    else if (art == QStringLiteral("1"))
        teil = 1;
    else if (art == QStringLiteral("2") || art == QStringLiteral("3"))
        teil = -1;
    else
        return 0;
    return kbuebergabe.punkte ? punkteschluesseldrucken(y, ziel, teil) : notenschluesseldrucken(y, ziel, teil);
}
