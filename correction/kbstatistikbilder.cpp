/*
 * Paints the three statistics charts onto a Druckziel in twips, reading tables laid out the way
 * notenverteilung, aufgabentabellen and haeufigkeitstabelle build them: counts in row 1 under the
 * values in row 0, task means in row 3, and value/count column pairs. Each chart draws its frame
 * and scale labels first, then one bar or pair of bars per column through balkenzeichnen, scaled
 * against haeufigkeitsbild::skala. The frequency chart places every quarter point with wertx, the
 * mapping the dialog also uses for its markers. The bounds of part 0 appear either as numbers on a
 * separate strip or as lines with numbers inside the chart. Axis captions are rendered apart, as
 * transparent images.
 */
#include "correction/kbstatistikbilder.h"

#include "core/bewertung.h"
#include "core/werteformate.h"
#include "printing/diagramme.h"
#include "printing/druckziel.h"
#include "printing/textimrechteck.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

using namespace haeufigkeitsbild;

constexpr float rechts = 8760;   // end of the x axis
constexpr float skalenoben = 480; // the tick at the top of the scale
constexpr float yachsenoben = 240;
// The span that the bars and ticks share, the same 8160 that viertelbreite divides.
constexpr float nutzbreite = 8160;

enum class Rahmenart { Balken, Haeufigkeit };

// Balken gives a full-width baseline from x 480 and an axis down to 3960. Haeufigkeit runs
// baseline and axis only up to their crossing and draws the top tick thin. Both leave the pen at
// width 1.
void rahmenzeichnen(Druckziel &bild, Rahmenart art)
{
    bild.DrawWidth = 3;
    if (art == Rahmenart::Balken) {
        bild.Line(480, grundlinie, rechts, grundlinie);
        bild.Line(achse, yachsenoben, achse, 3960);
        bild.Line(480, skalenoben, achse, skalenoben);
    } else {
        bild.Line(achse, grundlinie, rechts, grundlinie);
        bild.Line(achse, yachsenoben, achse, grundlinie);
        bild.DrawWidth = 1;
        bild.Line(480, skalenoben, achse, skalenoben);
    }
    achsenpfeilzeichnen(bild, rechts, grundlinie, QStringLiteral("r"));
    achsenpfeilzeichnen(bild, achse, yachsenoben, QStringLiteral("o"));
    bild.DrawWidth = 1;
}

// A scale label in the box left of the value axis; ausrichtung as the text routine takes it.
void skalentext(Druckziel &bild, const QString &text, float y, int ausrichtung)
{
    textimrechteckausgeben(bild, text, 135, 0, 400, y, 200, 0, ausrichtung);
}

// Text that cannot be read as a number counts as 0.
float zahl(const QString &text) { return eintragzahl(text).value_or(0.0f); }

} // namespace

std::vector<Achsentitel> achsentitel(int diagramm, bool fehler)
{
    switch (diagramm) {
    case 1:
        return {{QStringLiteral("Schüler"), true, 120, 2100}, {QStringLiteral("Note"), false, 4320, 4860}};
    case 2:
        return {{fehler ? QStringLiteral("Fehler") : QStringLiteral("Punkte"), true, 120, 2220},
                {QStringLiteral("Teilaufgaben"), false, 4200, 4860}};
    case 3:
        return {{QStringLiteral("Schüler"), true, 120, 1920}, {QStringLiteral("Punkte"), false, 4200, 4680}};
    default:
        return {};
    }
}

QImage achsentitelbild(const Achsentitel &titel, qreal pixelverhaeltnis)
{
    QFont schrift;
    schrift.setPixelSize(13);
    schrift.setBold(true);
    const QFontMetrics masse(schrift);
    // Logical size is the text advance plus 6 by the font height plus 2, swapped for vertical
    // text. An 80×15 text gives 86×17, or 17×86 vertical, which is 26×129 device pixels at ratio
    // 1.5.
    const int laenge = masse.horizontalAdvance(titel.text) + 6;
    const int dicke = masse.height() + 2;
    const QSize groesse = titel.senkrecht ? QSize(dicke, laenge) : QSize(laenge, dicke);
    // As many pixels as the screen shows for each: sharp beside the chart's own text.
    QImage bild(qCeil(groesse.width() * pixelverhaeltnis), qCeil(groesse.height() * pixelverhaeltnis),
                QImage::Format_ARGB32);
    bild.setDevicePixelRatio(pixelverhaeltnis);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setFont(schrift);
    maler.setPen(Qt::black);
    if (titel.senkrecht) {
        // Moving down by the length and turning -90 degrees makes the text run bottom to top while
        // the drawing rectangle keeps its horizontal size.
        maler.translate(0, laenge);
        maler.rotate(-90);
    }
    maler.drawText(QRectF(0, 0, laenge, dicke), Qt::AlignCenter, titel.text);
    return bild;
}

void bild1zeichnen(Druckziel &bild, const Korrekturbuchdaten &kb, const Texttabelle &noten)
{
    rahmenzeichnen(bild, Rahmenart::Balken);
    skalentext(bild, QString::number(kb.schuelerzahl), 380, 7);
    skalentext(bild, QStringLiteral("0"), 3740, 7);
    // Column 0 of the table holds the row label, so only columns from 1 carry bars.
    const int spalten = noten.isEmpty() ? 0 : int(noten[0].size());
    // Without columns or pupils there is nothing to scale a bar by.
    if (spalten < 2 || kb.schuelerzahl == 0)
        return;
    // Each grade column gets a slot of width w; 7 columns give w = 8160 / 6 = 1360.
    const float w = nutzbreite / float(spalten - 1);
    const float m = bild.TextHeight(QStringLiteral("M"));
    for (int col = 1; col < spalten; ++col) {
        const QString &anzahl = noten[1][col];
        if (anzahl == QStringLiteral("---"))
            continue;
        // Columns up to 29 % of the count get colour 4. With 7 columns that is columns 1 and 2
        // (2/7 ≈ 0.286); column 3 (0.43) already gets colour 2.
        const int farbe = double(col) / spalten <= 0.29 ? 4 : 2;
        // The height is the bar's share of all pupils times skala, so a bar holding every pupil
        // reaches the top label, schuelerzahl.
        const float hoehe = zahl(anzahl) * skala / float(kb.schuelerzahl);
        // The bar is half a slot wide and starts 0.3 slots into its slot: column 1 starts at achse
        // + 408 when w is 1360.
        const float x = (float(col) - 0.7f) * w + achse;
        balkenzeichnen(bild, x, grundlinie, hoehe, w * 0.5f, w * 0.25f, 30, farbe, anzahl, true);
        const QString wert = noten[0][col];
        bild.CurrentX = x + (w * 0.5f - bild.TextWidth(wert)) / 2;
        bild.CurrentY = grundlinie + m / 2;
        bild.Print(wert);
    }
}

void bild2zeichnen(Druckziel &bild, const Korrekturbuchdaten &kb, const std::vector<Texttabelle> &aufgaben)
{
    const Aufgabenaufbau &a = kb.aufbau;
    const int n = aufgabenzahl(kb);
    // n tasks share n+1 slots: 9 tasks give w = 816 and bars 285.6 wide.
    const float w = nutzbreite / float(n + 1);
    float t = 0;
    for (int j = 1; j <= n; ++j)
        t = std::max(t, zahl(a.maxpunkte[size_t(j)]));
    rahmenzeichnen(bild, Rahmenart::Balken);
    skalentext(bild, QStringLiteral("0"), 3740, 7);
    skalentext(bild, zahlText(t), 380, 7);
    const float m = bild.TextHeight(QStringLiteral("M"));
    for (int j = 1; j <= n; ++j) {
        const int b = j - 1;
        // With w 816, task 1 starts at achse + 408, and its mean bar follows one bar width to the
        // right.
        const float x = (float(b) + 0.5f) * w + achse;
        const float breite = w * 0.35f;
        const float tiefe = breite * 0.5f;
        // Without any maximum (an error book without errors) no bar has a height.
        if (t > 0) {
            balkenzeichnen(bild, x, grundlinie, zahl(a.maxpunkte[size_t(j)]) * skala / t, breite, tiefe, 30, 3,
                           a.maxpunkte[size_t(j)], true);
            // Means come from row 3 of the block table that holds task b, at column b %
            // aufgabenJeBlock + 1; a missing block gives no mean bar.
            const size_t block = size_t(b / aufgabenJeBlock);
            const QString mittel = block < aufgaben.size() ? aufgaben[block][3].value(b % aufgabenJeBlock + 1) : QString();
            if (!mittel.isEmpty() && mittel != QStringLiteral("---"))
                balkenzeichnen(bild, x + breite, grundlinie, zahl(mittel) * skala / t, breite, tiefe, 30, 5, mittel,
                               true);
        }
        QString name = a.ueberschrift1[size_t(j)];
        // An empty first heading takes the nearest earlier one, and a second heading of "-" adds
        // nothing.
        for (int k = j - 1; name.isEmpty() && k >= 1; --k)
            name = a.ueberschrift1[size_t(k)];
        if (a.ueberschrift2[size_t(j)] != QStringLiteral("-"))
            name += a.ueberschrift2[size_t(j)];
        textimrechteckausgeben(bild, name, x, 2 * breite, 0, grundlinie + m / 2, 0, 0, 3);
    }
}

void bild3zeichnen(Druckziel &bild, const Korrekturbuchdaten &kb, const Texttabelle &haeufigkeiten)
{
    bild.Cls();
    bild.setScaleTop(kbdiagramm::skalaoben);
    const float q = viertelbreite(hoechstgrenze(kb));
    int m = 0;
    // mid(1) skips the header row; the odd columns hold the counts.
    for (const QStringList &zeile : haeufigkeiten.mid(1))
        for (int c = 1; c < zeile.size(); c += 2)
            m = std::max(m, zeile[c].toInt());
    rahmenzeichnen(bild, Rahmenart::Haeufigkeit);
    // The top label is m+1 and the bars scale against it, so the tallest bar reaches m/(m+1) of
    // skala, for example 3/4 when m is 3.
    skalentext(bild, QString::number(m + 1), 360, 6);
    skalentext(bild, QStringLiteral("0"), 3720, 6);

    const int sp = kb.aufbau.spaltenzahl;
    // The sum column's maximum, in the entry just before the result.
    const QString summenmax = sp >= 3 && sp <= hoechstKorrekturspalten ? kb.aufbau.maxpunkte[size_t(sp - 2)] : QString();
    // A damaged maximum must not draw ticks without end; it is capped before
    // it becomes a whole number, which could not hold a value up to 3E+38.
    const double hoechst = std::nearbyint(double(zahl(summenmax)));
    // A negative or NaN maximum fails both tests and draws no tick; 1000 or more draws 1001 ticks.
    const int striche = hoechst >= 1000 ? 1000 : hoechst >= 0 ? int(hoechst) : -1;
    for (int k = 0; k <= striche; ++k) {
        // Tick k sits at wertx(k, q), the x of whole point k; with q = 127.5, tick 5 is at achse +
        // 2677.5. Every fifth tick is longer and numbered.
        const float x = achse + q + 4 * float(k) * q;
        if (k % 5 == 0) {
            bild.Line(x, grundlinie, x, grundlinie + 150);
            textimrechteckausgeben(bild, QString::number(k), x - 300, 600, 0, 4000, 0, 0, 3);
        } else {
            bild.Line(x, grundlinie, x, grundlinie + 100);
        }
    }

    // Cells are walked pair by pair and row by row, the order in which haeufigkeitstabelle fills
    // its quarter values, so cell i holds value i/4. Skipped cells still advance i.
    int i = 0;
    for (int c = 1; c < 12; c += 2)
        for (int r = 1; r < haeufigkeiten.size(); ++r, ++i) {
            const QString anzahl = haeufigkeiten[r].value(c);
            if (anzahl.isEmpty() || anzahl == QStringLiteral("0"))
                continue;
            // achse + q(i+1) equals wertx(i/4, q).
            const float x = achse + q * float(i + 1);
            // In mode 1 a band runs upward from its value, so the bar stands right of x; in any
            // other mode it ends at x.
            const float links = kb.aufbau.grenzmodus == 1 ? x : x - 1.5f * q;
            // Whole points get colour 1 and quarters colour 6.
            balkenzeichnen(bild, links, grundlinie, zahl(anzahl) * skala / float(m + 1), 1.5f * q, 0.75f * q, 30,
                           i % 4 == 0 ? 1 : 6, anzahl, true);
        }
}

namespace {

// Band numbers between the bounds at height y; with striche a line at every bound too.
void grenzenzeichnen(Druckziel &ziel, const Korrekturbuchdaten &kb, float versatz, float y, bool striche)
{
    const float q = viertelbreite(hoechstgrenze(kb));
    // The first band starts at value 0.
    const float x0 = wertx(0, q);
    if (striche)
        ziel.LineSchritt(x0, grundlinie, 0, -skala);
    float vorher = x0;
    const int n = std::clamp<int>(kb.aufbau.grenzenzahl, 0, hoechstGrenzen);
    for (int k = 0; k < n; ++k) {
        const float xk = wertx(kb.aufbau.teile[0].grenzen[size_t(k)], q);
        // An empty band still centres its number on its place.
        textimrechteckausgeben(ziel, bandnummer(kb, k), vorher - versatz, std::max(xk - vorher, 1.0f), 0, y, 0, 0, 3);
        if (striche)
            ziel.LineSchritt(xk, grundlinie, 0, -skala);
        vorher = xk;
    }
}

} // namespace

void grenzenstreifenzeichnen(Druckziel &streifen, const Korrekturbuchdaten &kb)
{
    streifen.Cls();
    // On the strip the numbers stand at its top edge, with no lines.
    grenzenzeichnen(streifen, kb, wertx(0, viertelbreite(hoechstgrenze(kb))), 0, false);
}

void grenzenindiagrammzeichnen(Druckziel &bild, const Korrekturbuchdaten &kb)
{
    // The pen colour is saved and restored, but the width returns to 1 rather than to its earlier
    // value.
    const QColor vorher = bild.ForeColor;
    bild.DrawWidth = 3;
    bild.ForeColor = kbdiagramm::grenzfarbe;
    grenzenzeichnen(bild, kb, 0, yachsenoben, true);
    bild.DrawWidth = 1;
    bild.ForeColor = vorher;
}
