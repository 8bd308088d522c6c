/*
 * Measures, pages and draws the grade list. notenlistezeichnen measures every column once on the
 * first target with notenlistevermessen, then splits pupils and grade columns into pages with
 * notenlisteplanen, which uses schuelerbereichende for the rows and spaltenbereichende for the
 * columns, and then draws each planned page with seitezeichnen. The fixed columns Nr., Name and
 * the result columns repeat on every page, while the grade columns are divided between pages.
 * Result texts come from the grid through nf; headings, names and grades come from the record.
 */
#include "gradebook/notenliste.h"

#include "core/globals.h"
#include "core/uhr.h"
#include "printing/druckziel.h"
#include "printing/textimrechteck.h"

#include <algorithm>

namespace {

// Texts are centred (3) or left-aligned (0) at the top of their box; every
// box is as high as the rest of the page.
constexpr int zentriert = 3;
constexpr int links = 0;

// The widest of anfang and the texts text(0) to text(anzahl - 1). anfang is the column heading
// with its trailing blanks, so a column is never narrower than its heading, and with anzahl 0 it
// has the heading's width alone.
float breitester(const Druckziel &ziel, const QString &anfang, int anzahl,
                 const std::function<QString(int)> &text)
{
    float w = ziel.TextWidth(anfang);
    for (int i = 0; i < anzahl; ++i)
        w = std::max(w, ziel.TextWidth(text(i)));
    return w;
}

void text(Druckziel &ziel, const QString &t, float x, float breite, float y, int ausrichtung)
{
    textimrechteckausgeben(ziel, t, x, breite, 0, y, 0, 0, ausrichtung);
}

// A vertical line of the table, thick or normal.
void senkrecht(Druckziel &ziel, float x, float y, float laenge, bool dick, qint16 normal)
{
    // A thick line is three times the normal width. The width goes back to normal afterwards
    // either way, so the next line starts from normal.
    if (dick)
        ziel.DrawWidth = qint16(3 * normal);
    ziel.LineSchritt(x, y, 0, laenge);
    ziel.DrawWidth = normal;
}

void seitezeichnen(Druckziel &ziel, const Notenbuchdaten &nb, const Gittertext &nf, bool mitberechnung,
                   const Notenlistenmasse &m, const Notenlistenseite &seite, int nummer, qint16 normal)
{
    const float L = einstellungen.drucker.Links;
    const float O = einstellungen.drucker.Oben;
    const float zh = m.zeilenhoehe;
    const float breite = ziel.ScaleWidth();

    // Header.
    const QString titel = buchtitel(nb.bezeichnung);
    // The title is 1.4 times the current size and bold; dividing by 1.4 afterwards returns to the
    // size the rest of the page uses.
    ziel.setFontSize(ziel.FontSize() * 1.4f);
    ziel.setFontBold(true);
    text(ziel,
         (mitberechnung ? QStringLiteral("Notenliste für ") : QStringLiteral("Notenliste ohne Durchschnittsnoten für "))
             + titel,
         L, 0, O, links);
    ziel.setFontSize(ziel.FontSize() / 1.4f);
    ziel.setFontBold(false);

    // A course book names the user from the settings as course leader and adds the training
    // section; a class book names the class leader stored in the book.
    const QString leiter = nb.kurs ? QStringLiteral("Kursleiter: ") + einstellungen.Name
                                         + QStringLiteral("   Ausb.-Abschnitt: ") + abschnittbenennen(nb.abschnitt)
                                   : QStringLiteral("Klassleiter: ") + nb.klassleiter;
    text(ziel, leiter, L, 0, O + 1.4f * zh, links);
    const QString stand = QStringLiteral("Stand: ") + standdatum(heute());
    // Date and page number are right-aligned 0.5 from the page's right side, on the lines of the
    // leader and the subject, 1.4 and 2.4 row heights below the top margin.
    text(ziel, stand, breite - 0.5f - ziel.TextWidth(stand), 0, O + 1.4f * zh, links);
    text(ziel, QStringLiteral("Fach: ") + nb.fach, L, 0, O + 2.4f * zh, links);
    const QString seitentext = QStringLiteral("Seite: %1").arg(nummer);
    text(ziel, seitentext, breite - 0.5f - ziel.TextWidth(seitentext), 0, O + 2.4f * zh, links);

    // Heading row and pupil rows.
    const float oben = O + m.kopfhoehe;
    const int zeilen = seite.letzterSchueler - seite.ersterSchueler + 1;
    const float hoehe = float(zeilen + 1) * zh;
    const float xName = L + m.nr;
    const float xErgebnis = xName + m.name;

    text(ziel, QStringLiteral("Nr."), L, m.nr, oben, zentriert);
    text(ziel, QStringLiteral("Name:"), xName, m.name, oben, zentriert);
    static const std::array<QString, 4> ergebnisse = {QStringLiteral("Schr."), QStringLiteral("Münd."),
                                                      QStringLiteral("Ges."), QStringLiteral("No")};
    // A result column of width 0 (all of them without averages, No in a course book) gets no
    // heading, and adding 0 leaves x where it was.
    if (mitberechnung) {
        float x = xErgebnis;
        for (int k = 0; k < 4; ++k) {
            if (m.ergebnis[k] > 0)
                text(ziel, ergebnisse[k], x, m.ergebnis[k], oben, zentriert);
            x += m.ergebnis[k];
        }
    }
    const float xNoten = xErgebnis + (mitberechnung ? m.ergebnis[0] + m.ergebnis[1] + m.ergebnis[2] + m.ergebnis[3] : 0);
    {
        float x = xNoten;
        for (int j = seite.ersteSpalte; j <= seite.letzteSpalte; ++j) {
            text(ziel, nb.aufbau.spalten[j].ueberschrift, x, m.spalten[j], oben, zentriert);
            x += m.spalten[j];
        }
    }

    for (int r = seite.ersterSchueler; r <= seite.letzterSchueler; ++r) {
        // Row 0 of the table is the heading, so pupil r sits r - ersterSchueler + 1 rows below
        // oben.
        const float y = oben + float(r - seite.ersterSchueler + 1) * zh;
        // Numbers count from 1 by the pupil's index, so a pupil keeps the same number on every
        // column page.
        text(ziel, QString::number(r + 1), L, m.nr, y, zentriert);
        text(ziel, nb.schueler[r].name, xName + 0.05f * m.name, m.name, y, links);
        if (mitberechnung) {
            float x = xErgebnis;
            for (int k = 0; k < 4; ++k) {
                if (m.ergebnis[k] > 0) {
                    ziel.setFontBold(k == 3);
                    // Grid row r + 1 holds pupil r, and grid columns 2 to 5 hold Schr., Münd.,
                    // Ges. and No; only No is printed bold.
                    text(ziel, nf(r + 1, 2 + k), x, m.ergebnis[k], y, zentriert);
                    ziel.setFontBold(false);
                }
                x += m.ergebnis[k];
            }
        }
        float x = xNoten;
        for (int j = seite.ersteSpalte; j <= seite.letzteSpalte; ++j) {
            text(ziel, nb.schueler[r].zellen[j].note, x, m.spalten[j], y, zentriert);
            x += m.spalten[j];
        }
    }

    // Lines: none along the table's top or left edge.
    senkrecht(ziel, xName, oben, hoehe, false, normal);
    if (mitberechnung) {
        float x = xErgebnis;
        for (int k = 0; k < 4; ++k) {
            if (m.ergebnis[k] > 0)
                senkrecht(ziel, x, oben, hoehe, k == 3, normal);
            x += m.ergebnis[k];
        }
    }
    {
        float x = xNoten;
        for (int j = seite.ersteSpalte; j <= seite.letzteSpalte; ++j) {
            // A thick line opens the first grade column of each page and marks every change of
            // column kind, e.g. from oral to written. The test on ersteSpalte comes first, so for
            // column 0 spalten[-1] is never read.
            const bool dick = j == seite.ersteSpalte || nb.aufbau.spalten[j].art != nb.aufbau.spalten[j - 1].art;
            senkrecht(ziel, x, oben, hoehe, dick, normal);
            x += m.spalten[j];
        }
    }
    // The table ends at the right edge the plan computed, which may reach past the margin when the
    // last column started just inside it.
    senkrecht(ziel, seite.rechterRand, oben, hoehe, true, normal);
    // Horizontal lines run under the heading row and under every pupil row, from the left margin
    // to the table's right edge. n starts at 1, so no line runs along the top.
    for (int n = 1; n <= zeilen + 1; ++n)
        ziel.LineSchritt(L, oben + float(n) * zh, seite.rechterRand - L, 0);
}

} // namespace

Notenlistenmasse notenlistevermessen(const Druckziel &ziel, const Notenbuchdaten &nb, const Gittertext &nf,
                                     bool mitberechnung)
{
    Notenlistenmasse m;
    const float M = ziel.TextHeight(QStringLiteral("M"));
    // Row and header height scale with the font: with an "M" 0.4 high, a row is 0.44 and the
    // header 1.56.
    m.zeilenhoehe = 1.1f * M;
    m.kopfhoehe = 3.9f * M;
    // Only as many pupils as the record can hold are measured, and a negative count measures none.
    const int n = std::clamp<int>(nb.schuelerzahl, 0, hoechstSchueler);
    m.nr = breitester(ziel, QStringLiteral("Nr. "), n, [](int i) { return QString::number(i + 1); });
    m.name = breitester(ziel, QStringLiteral("Name"), n, [&](int i) { return nb.schueler[i].name; });
    static const std::array<QString, 4> koepfe = {QStringLiteral("Schr.  "), QStringLiteral("Münd. "),
                                                  QStringLiteral("Ges.  "), QStringLiteral("No  ")};
    for (int k = 0; k < 4; ++k)
        m.ergebnis[k] = breitester(ziel, koepfe[k], n, [&](int i) { return nf(i + 1, 2 + k); });
    // The text columns get 20% room; grade columns don't, because their heading already carries
    // three blanks.
    m.nr *= 1.2f;
    m.name *= 1.2f;
    for (float &w : m.ergebnis)
        w *= 1.2f;
    // Zeroed widths drop these columns from fest() and from the drawing; a course book never has a
    // No column.
    if (!mitberechnung)
        m.ergebnis.fill(0);
    if (nb.kurs)
        m.ergebnis[3] = 0;
    const int spalten = std::clamp<int>(nb.aufbau.spaltenzahl, 0, hoechstNotenspalten);
    // Grade column widths depend only on their headings, not on the grades below them.
    for (int j = 0; j < spalten; ++j)
        m.spalten.push_back(ziel.TextWidth(nb.aufbau.spalten[j].ueberschrift + QStringLiteral("   ")));
    return m;
}

int schuelerbereichende(int erster, int schuelerzahl, float zeilenhoehe, float kopfhoehe, float oben,
                        float skalenhoehe)
{
    // Adds pupils one by one while the rows from erster to the next pupil, plus the header and the
    // top margin taken twice, fit the page height. Example: zh 0.5, kopfhoehe 2, oben 1 and height
    // 10 give k × 0.5 + 4 ≤ 10, so up to 12 rows: erster 0 ends at 11.
    int r = erster - 1;
    while (r + 1 <= schuelerzahl - 1
           && float(r + 1 - erster + 1) * zeilenhoehe + 2 * oben + kopfhoehe <= skalenhoehe)
        ++r;
    return r;
}

Spaltenbereich spaltenbereichende(int erste, const std::vector<float> &breiten, float anfang, float grenze)
{
    // letzte starts at the last column, so running out of columns returns all of them; an erste at
    // or past the end gives size - 1, which is below erste.
    Spaltenbereich b{int(breiten.size()) - 1, anfang};
    for (int j = erste; j < int(breiten.size()); ++j) {
        // The test comes before the width is added, so a column is placed whenever it starts left
        // of grenze. Widths 4, 4, 4, 4 from anfang 5 with grenze 19 give edges 9, 13 and 17; then
        // 17 < 19 places the fourth, and the edge is 21.
        if (b.rechterRand >= grenze) {
            b.letzte = j - 1;
            return b;
        }
        b.rechterRand += breiten[j];
    }
    return b;
}

std::optional<std::vector<Notenlistenseite>> notenlisteplanen(const Notenlistenmasse &masse, int schuelerzahl,
                                                              float links, float oben, float skalenbreite,
                                                              float skalenhoehe)
{
    std::vector<Notenlistenseite> seiten;
    const int spalten = int(masse.spalten.size());
    int erster = 0;
    for (;;) {
        const int letzter =
            schuelerbereichende(erster, schuelerzahl, masse.zeilenhoehe, masse.kopfhoehe, oben, skalenhoehe);
        // Without a single row the pages would never reach the next pupil.
        if (erster < schuelerzahl && letzter < erster)
            return std::nullopt;
        int erste = 0;
        for (;;) {
            const Spaltenbereich b =
                spaltenbereichende(erste, masse.spalten, links + masse.fest(), skalenbreite - links);
            if (b.letzte < erste)
                return std::nullopt;
            seiten.push_back({erster, letzter, erste, b.letzte, b.rechterRand});
            if (b.letzte >= spalten - 1)
                break;
            erste = b.letzte + 1;
        }
        // A book without pupils gives letzter -1 and leaves after one pass, with one page per
        // column range and the pupil range 0 to -1.
        if (letzter >= schuelerzahl - 1)
            break;
        erster = letzter + 1;
    }
    return seiten;
}

bool notenlistezeichnen(Druckziel &ziel, const std::function<Druckziel &()> &neueSeite, const Notenbuchdaten &nb,
                        const Gittertext &nf, bool mitberechnung)
{
    // The line width in force at the start is the normal width that every page draws with and
    // restores.
    const qint16 normal = ziel.DrawWidth;
    const Notenlistenmasse m = notenlistevermessen(ziel, nb, nf, mitberechnung);
    // The pupil count is clamped as in the measuring, so the plan and the drawing see the same
    // rows.
    const auto seiten = notenlisteplanen(m, std::clamp<int>(nb.schuelerzahl, 0, hoechstSchueler),
                                         einstellungen.drucker.Links, einstellungen.drucker.Oben, ziel.ScaleWidth(),
                                         ziel.ScaleHeight());
    if (!seiten)
        return false;
    Druckziel *z = &ziel;
    for (size_t i = 0; i < seiten->size(); ++i) {
        // The first page draws on ziel; each further page asks neueSeite for its target.
        if (i > 0)
            z = &neueSeite();
        seitezeichnen(*z, nb, nf, mitberechnung, m, (*seiten)[i], int(i) + 1, normal);
    }
    // Only the last target gets its font size back.
    z->setFontSize(einstellungen.drucker.Size);
    return true;
}

QString notenlistefehlertext()
{
    return QStringLiteral("Notenliste kann nicht gedruckt werden!\r\nBitte kleinere Schrift oder Querformat wählen !!!");
}
