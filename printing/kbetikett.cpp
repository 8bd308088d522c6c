/*
 * Draws one pupil's label as framed four-row boxes: the number and name column, then each task
 * column with its two headings, its maximum and the pupil's entry. Column widths are measured
 * first and then cut into blocks that fit between the margins. The label is then placed below the
 * previous one through lage and drawn block by block, each block five text heights tall.
 */
#include "printing/kbetikett.h"

#include "core/globals.h"
#include "printing/druckziel.h"
#include "printing/seitenfolge.h"
#include "printing/textimrechteck.h"

#include <QList>
#include <algorithm>

namespace {

void text(Druckziel &ziel, const QString &t, float x, float breite, float y, float hoehe, int code)
{
    textimrechteckausgeben(ziel, t, x, breite, 0, y, hoehe, 0, code);
}

} // namespace

void etikettdrucken(Seitenfolge &seiten, int schueler, bool erstes, Etikettenlage &lage)
{
    if (schueler < 0 || schueler >= hoechstSchueler)
        return;
    const Aufgabenaufbau &a = kbuebergabe.aufbau;
    const Korrekturzeile &zeile = kbuebergabe.zeilen[size_t(schueler)];
    const float L = einstellungen.drucker.Links;
    // Column 0 holds the name; columns 1 to letzte are the task columns, capped at
    // hoechstKorrekturspalten.
    const int letzte = std::min<int>(a.spaltenzahl, hoechstKorrekturspalten) - 1;
    Druckziel *ziel = seiten.ziel;

    if (erstes)
        lage.y = 0;
    const float h = 1.2f * ziel->TextHeight(QStringLiteral("M"));
    const float m = ziel->TextWidth(QStringLiteral("m"));
    const float wnr = ziel->TextWidth(QStringLiteral("Nr.m"));
    // A column is as wide as the widest of its three heading texts and the text below them, plus
    // one "m" of padding.
    auto breite = [&](int c, const QString &unten) {
        return std::max({ziel->TextWidth(a.ueberschrift1[size_t(c)]), ziel->TextWidth(a.ueberschrift2[size_t(c)]),
                         ziel->TextWidth(a.maxpunkte[size_t(c)]), ziel->TextWidth(unten)}) +
               m;
    };
    const float w0 = breite(0, zeile.name);
    QList<float> w(letzte + 1, 0);
    for (int c = 1; c <= letzte; ++c)
        w[c] = breite(c, zeile.eintraege[size_t(c)]);

    // The first column of each block. Blocks go on as long as columns are
    // left: a label with very many columns gets a fifth block and more. The
    // first block has the name even without a task column; a later block
    // keeps at least one column, however wide.
    QList<int> anfang{1};
    float W = wnr + w0;
    for (int c = 1; c <= letzte; ++c) {
        W += w[c];
        // A block overflows when it would leave less than 1.5 margins of room. If the first task
        // column already overflows, 1 is appended a second time, which leaves block 0 with only
        // Nr. and the name.
        if (W + 1.5f * L > ziel->ScaleWidth() && (anfang.size() == 1 || c > anfang.last())) {
            anfang.append(c);
            W = w[c];
        }
    }
    const int bloecke = int(anfang.size());
    // Each block takes four text rows plus half a row above and half a row below, so two blocks
    // take 10 h.
    const float H = 5 * float(bloecke) * h;

    // A label taller than the page starts on the page it is given.
    if (lage.y + H > ziel->ScaleHeight() - 0.5f && lage.y > 0) {
        lage.y = 0;
        seiten.neueSeite();
        ziel = seiten.ziel;
    }
    // lage.y of 0 means the first label or a fresh page: it starts at the top margin.
    if (lage.y == 0)
        lage.y = einstellungen.drucker.Oben;
    const float y = lage.y;

    ziel->DrawStyle = 1;
    ziel->LineSchritt(L, y + H, ziel->ScaleWidth() - 2 * L, 0);
    ziel->DrawStyle = 0;

    for (int b = 0; b < bloecke; ++b) {
        const int von = anfang[b];
        const int bis = b + 1 < bloecke ? anfang[b + 1] - 1 : letzte;
        const float t = y + 5 * float(b) * h + 0.5f * h;
        float Wb = b == 0 ? wnr + w0 : 0;
        for (int c = von; c <= bis; ++c)
            Wb += w[c];

        // The four steps trace the block's outer frame clockwise from its top-left corner. The
        // three rules for r = 1 to 3 then split it into a heading row, a second heading row, a
        // maximum row and an entry row.
        ziel->LineSchritt(L, t, Wb, 0);
        ziel->LineBisSchritt(0, 4 * h);
        ziel->LineBisSchritt(-Wb, 0);
        ziel->LineBisSchritt(0, -4 * h);
        if (b == 0) {
            text(*ziel, QString::number(schueler + 1), L, wnr, t + 3 * h, h, 4);
            text(*ziel, zeile.name, L + 0.1f + wnr, 0, t + 3 * h, h, 1);
        }
        for (int r = 1; r <= 3; ++r)
            ziel->LineSchritt(L, t + float(r) * h, Wb, 0);
        float x = L;
        if (b == 0) {
            ziel->LineSchritt(L + wnr, t, 0, 4 * h);
            text(*ziel, QStringLiteral("Nr."), L, wnr, t + 2 * h, h, 4);
            text(*ziel, a.ueberschrift1[0], L + 0.1f + wnr, w0, t, h, 1);
            text(*ziel, a.ueberschrift2[0], L + 0.1f + wnr, w0, t + h, h, 1);
            text(*ziel, a.maxpunkte[0], L + 0.1f + wnr, w0, t + 2 * h, h, 1);
            ziel->LineSchritt(L + wnr + w0, t, 0, 4 * h);
            x = L + wnr + w0;
        }
        for (int c = von; c <= bis; ++c) {
            text(*ziel, a.ueberschrift1[size_t(c)], x, w[c], t, h, 4);
            text(*ziel, a.ueberschrift2[size_t(c)], x, w[c], t + h, h, 4);
            text(*ziel, a.maxpunkte[size_t(c)], x, w[c], t + 2 * h, h, 4);
            text(*ziel, zeile.eintraege[size_t(c)], x, w[c], t + 3 * h, h, 4);
            x += w[c];
            ziel->LineSchritt(x, t, 0, 4 * h);
        }
    }
    // The next label starts right at this label's cut line.
    lage.y = y + H;
}
