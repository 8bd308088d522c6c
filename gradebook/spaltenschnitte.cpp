/*
 * Computes the mean of each grade column from the cells, then builds the weighted means, the
 * side-by-side list of columns and the bar chart from those mean texts. spaltenschnitte has to run
 * first, because its list is the input of schnittberechnen, schnittliste and the chart, which read
 * the numbers back from the formatted text. Pupil and column counts are clamped to the book's
 * array limits before any indexing. The chart is drawn in twips on a Druckziel; only the axis
 * title is a pixel image scaled into place.
 */
#include "gradebook/spaltenschnitte.h"

#include "core/hilfsroutinen.h"
#include "core/twips.h"
#include "core/werteformate.h"
#include "printing/diagramme.h"
#include "printing/druckziel.h"
#include "printing/textimrechteck.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace {

// The axis title's size in screen pixels.
constexpr int titelbreite = 17;
// The image is painted rotated, so its width is the height of the text.
constexpr int titelhoehe = 65;

const QString ohne = QStringLiteral("-");

// The clamp keeps a damaged count from indexing past the column array.
int spaltenzahl(const Notenbuchdaten &nb) { return std::clamp<int>(nb.aufbau.spaltenzahl, 0, hoechstNotenspalten); }

} // namespace

QStringList spaltenschnitte(const Notenbuchdaten &nb)
{
    QStringList schnitte;
    const int schueler = std::clamp<int>(nb.schuelerzahl, 0, hoechstSchueler);
    for (int i = 0; i < spaltenzahl(nb); ++i) {
        float summe = 0;
        int anzahl = 0;
        for (int r = 0; r < schueler; ++r) {
            const QString &note = nb.schueler[r].zellen[i].note;
            // Example: grades "2", "3-" and "  " skip the blank cell and give a sum of 5 over 2
            // grades, so the mean 2.5 is shown with two decimals.
            if (note == QStringLiteral("  "))
                continue;
            const QString ziffern = ziffernfiltern(note);
            if (ziffern.isEmpty())
                continue;
            summe += ziffern.toFloat();
            ++anzahl;
        }
        schnitte << (anzahl > 0 ? formatieren(summe / float(anzahl), QStringLiteral("##0.00")) : ohne);
    }
    return schnitte;
}

QString schnittberechnen(const Notenbuchdaten &nb, const QStringList &schnitte, const QString &art)
{
    // "s" selects art 2 and "m" selects art 1; "g" keeps the 0 that turns the art filter off.
    int gesucht = 0; // 0: every column
    if (art == QStringLiteral("s"))
        gesucht = 2;
    else if (art == QStringLiteral("m"))
        gesucht = 1;
    else if (art != QStringLiteral("g"))
        return QString();
    double summe = 0;
    double gewichte = 0;
    // Only columns that have both a layout entry and a mean text take part.
    for (int i = 0; i < std::min<int>(spaltenzahl(nb), int(schnitte.size())); ++i) {
        const Notenspalte &s = nb.aufbau.spalten[i];
        if (gesucht != 0 && s.art != gesucht)
            continue;
        const Gewandelt<double> schnitt = doubleLesen(schnitte.at(i));
        if (!schnitt)
            continue;
        // Example: a mean of 2,00 with weight 2 and a mean of 3,50 with weight 1 give (4 + 3.5) /
        // 3 = 2.50.
        summe += schnitt.wert * s.gewicht;
        gewichte += s.gewicht;
    }
    return gewichte > 0 ? formatieren(summe / gewichte, QStringLiteral("#0.00")) : ohne;
}

std::vector<Schnittlistenzeile> schnittliste(const Notenbuchdaten &nb, const QStringList &schnitte)
{
    std::vector<Schnittlistenzeile> liste;
    size_t schriftlich = 0, muendlich = 0;
    for (int i = 0; i < spaltenzahl(nb); ++i) {
        const Notenspalte &s = nb.aufbau.spalten[i];
        const QString schnitt = schnitte.value(i, ohne);
        // zeile is a reference to one of the two counters, so each half fills rows from the top on
        // its own. Example: the columns written, written, oral give the rows [w1 | o1] and [w2 |
        // empty].
        size_t &zeile = s.art == spaltenart::Muendlich ? muendlich : schriftlich;
        if (zeile == liste.size())
            liste.emplace_back();
        if (s.art == spaltenart::Muendlich) {
            liste[zeile].muendSpalte = s.ueberschrift;
            liste[zeile].muendSchnitt = schnitt;
        } else {
            liste[zeile].schrSpalte = s.ueberschrift;
            liste[zeile].schrSchnitt = schnitt;
        }
        ++zeile;
    }
    return liste;
}

std::optional<Schnittbalken> schnittbalken(bool kurs, const QString &schnitt, int j, int n)
{
    const Gewandelt<double> m = doubleLesen(schnitt);
    if (!m)
        return std::nullopt;
    // Example: n = 3 gives slots of 1950 twips, a bar 975 wide and 487.5 deep, and bar 1 at x =
    // 600 + 0.5 × 1950 = 1575.
    const float slot = 7800.0f / float(n + 1);
    Schnittbalken b;
    b.breite = slot * 0.5f;
    b.tiefe = b.breite * 0.5f;
    b.x = schnittdiagramm::achse + (float(j) - 0.5f) * slot;
    double wert, skala;
    // A course bar rises with its points out of 15; a class bar is inverted (6 − grade) out of 5.
    // Either threshold gives 1560 twips, so the top of the bar lands at 3600 − 1560 = 2040, which
    // is schwelle.
    if (kurs) {
        wert = m.wert;
        skala = 15;
        b.farbe = m.wert > 7.5 ? 2 : 4;
    } else {
        wert = 6 - m.wert;
        skala = 5;
        b.farbe = m.wert < 3.5 ? 2 : 4;
    }
    b.hoehe = float(wert * schnittdiagramm::nutzhoehe / skala);
    return b;
}

QImage achsentitelbild(qreal pixelverhaeltnis)
{
    // As many pixels as the screen shows for each: sharp beside the chart's own text.
    QImage bild(qCeil(titelbreite * pixelverhaeltnis), qCeil(titelhoehe * pixelverhaeltnis), QImage::Format_ARGB32);
    // The ratio lets the painter work in the logical 17 × 65 coordinates.
    bild.setDevicePixelRatio(pixelverhaeltnis);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    QFont schrift = maler.font();
    schrift.setPixelSize(13);
    schrift.setBold(true);
    maler.setFont(schrift);
    maler.setPen(Qt::black);
    // Moving to the bottom edge and turning by −90° makes the text run upwards; in the turned
    // system its rectangle is 65 wide and 17 high.
    maler.translate(0, titelhoehe);
    maler.rotate(-90);
    maler.drawText(QRectF(0, 0, titelhoehe, titelbreite), Qt::AlignCenter, QStringLiteral("Schnitte"));
    return bild;
}

void schnittdiagrammzeichnen(Druckziel &bild, bool kurs, const QStringList &koepfe, const QStringList &schnitte,
                             qreal pixelverhaeltnis)
{
    using namespace schnittdiagramm;
    const int n = int(std::min(koepfe.size(), schnitte.size()));

    // Scale labels at the foot and the top of the value axis.
    textimrechteckausgeben(bild, kurs ? QStringLiteral("0") : QStringLiteral("6"), 200, 0, 0, 3480, 0, 0, 0);
    textimrechteckausgeben(bild, kurs ? QStringLiteral("15") : QStringLiteral("1"), 200, 0, 0, 360, 0, 0, 0);

    // j starts at 1 because schnittbalken places bar j at (j − 0.5) slots from the axis.
    for (int j = 1; j <= n; ++j) {
        const std::optional<Schnittbalken> b = schnittbalken(kurs, schnitte.at(j - 1), j, n);
        if (!b)
            continue;
        balkenzeichnen(bild, b->x, grundlinie, b->hoehe, b->breite, b->tiefe, 30, b->farbe, schnitte.at(j - 1), true);
        const float y = grundlinie + bild.TextHeight(QStringLiteral("M")) / 2;
        // The heading sits half a line below the base line and spans 1.75 bar widths, starting a
        // quarter of a bar width to the left.
        textimrechteckausgeben(bild, koepfe.at(j - 1), b->x - b->breite * 0.25f, b->breite * 1.75f, 0, y, 0, 0, 3);
    }

    bild.setFontSize(11);
    bild.setFontBold(true);
    textimrechteckausgeben(bild, QStringLiteral("Spalten"), 480, 0, 8400,
                           grundlinie + 1.2f * bild.TextHeight(QStringLiteral("M")), 0, 0, 3);
    bild.setFontBold(false);

    const float pixel = float(twipsProPixel());
    // The image is drawn at its logical pixel size turned into twips, so it keeps its screen size
    // at any pixel ratio.
    bild.PaintPicture(achsentitelbild(pixelverhaeltnis), 80, 1535, titelbreite * pixel, titelhoehe * pixel);

    bild.DrawWidth = 3;
    bild.Line(480, 480, achse, 480);
    bild.Line(480, grundlinie, 8400, grundlinie);
    bild.Line(achse, 240, achse, 3720);
    achsenpfeilzeichnen(bild, 8400, grundlinie, QStringLiteral("r"));
    achsenpfeilzeichnen(bild, achse, 240, QStringLiteral("o"));

    // The width and style are set back after the threshold line, so later drawing on bild is not
    // dashed.
    bild.DrawWidth = 1;
    bild.DrawStyle = 3;
    bild.Line(480, schwelle, 8400, schwelle);
    bild.DrawStyle = 0;
}
