#include "printing/kbdeckblatt.h"

#include "core/globals.h"
#include "core/werteformate.h"
#include "printing/deckblattdruck.h"
#include "printing/druckziel.h"
#include "printing/fehlendeliste.h"
#include "printing/kbdeckblattangaben.h"
#include "printing/kbergebnisse.h"
#include "printing/textimrechteck.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace {

void text(Druckziel &ziel, const QString &t, float x, float breite, float x2, float y, float hoehe, float y2, int code)
{
    deckblatttext(ziel, t, x, breite, x2, y, hoehe, y2, code);
}

// A heading or a made value centred in its column: it never runs into its
// neighbour's text, since it gets smaller until it fits the column less a
// small gap.
void spaltentext(Druckziel &ziel, const QString &t, float x, float breite, float y, float hoehe)
{
    text(ziel, t, x + textabstand / 2, breite - textabstand, 0, y, hoehe, 0, 3);
}

QString datum() { return datumText(kbuebergabe.datum.date()); }

QString schuelerzahl() { return QString::number(kbuebergabe.schuelerzahl); }

// "Datum:" or "Signum:" before a row of the routing grid, ending at rechts
// and centred on the row from y to y + hoehe. It may reach left to the
// sheet's edge and its box grows with the font, so that the label is neither
// cut nor printed as "..." when the font is wider or taller than the row.
void zeilenkopf(Druckziel &ziel, const QString &t, float links, float rechts, float y, float hoehe)
{
    const float h = std::max(hoehe, ziel.TextHeight(t));
    text(ziel, t, links, rechts - links, 0, y + (hoehe - h) / 2, h, 0, 7);
}

// An arrow 0,2 cm long that points right, its tip at (x, y).
void pfeil(Druckziel &ziel, float x, float y)
{
    ziel.LineSchritt(x, y, -0.2f, 0);
    ziel.LineSchritt(x, y, -0.1f, 0.1f);
    ziel.LineSchritt(x, y, -0.1f, -0.1f);
}

// The A5 sheet at the right edge of the target: on the printer the right
// half of a landscape sheet, on a portrait preview page as wide as half the
// page's height. A landscape preview page (a printer set up in landscape)
// shows it as the printer prints it, instead of pushing it off the page.
void a5drucken(Druckziel &ziel, const Deckblattangaben &angaben)
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    if (deckblattaufdrucker(ziel)) {
        QCoreApplication::processEvents();
        ziel.setOrientation(2);
    }
    const bool quer = ziel.ScaleWidth() > ziel.ScaleHeight();
    const float x0 = quer ? ziel.ScaleWidth() / 2 : ziel.ScaleWidth() - ziel.ScaleHeight() / 2;
    const float h = quer ? ziel.ScaleHeight() : ziel.ScaleWidth();
    ziel.LineSchritt(x0, 1, 0, h - 2);

    const int jahr = kbschuljahresbeginn(angaben.heute);
    deckblattschrift(ziel, 30, true);
    text(ziel, einstellungen.Schule, x0, 0, ziel.ScaleWidth(), 0.5f, 0, 0, 3);
    // "Schuljahr" ends before the first year's box.
    deckblattschrift(ziel, 22, true);
    text(ziel, QStringLiteral("Schuljahr"), x0 + 6.5f, 0, x0 + 10 - textabstand, 1.8f, 0, 0, 0);
    ziel.LineSchritt(x0 + 10, 2.6f, 3.5f, 0);
    ziel.LineSchritt(x0 + 11.6f, 2.5f, 0.2f, -0.5f);
    deckblattschrift(ziel, 20, true);
    spaltentext(ziel, QString::number(jahr), x0 + 10, 1.75f, 1.8f, 0);
    spaltentext(ziel, QString::number(jahr + 1), x0 + 11.75f, 1.75f, 1.8f, 0);

    // The class ends at x0 + 13; its label ends one "M" before it.
    const float w1 = ziel.TextWidth(kb.bezeichnung);
    deckblattschrift(ziel, 12, false);
    const float w = w1 + ziel.TextWidth(QStringLiteral("MKlasse:"));
    deckblattschrift(ziel, 20, true);
    text(ziel, kb.bezeichnung, x0 + 13 - w1, 0, 0, 3.0f, 0, 4.2f, 1);
    deckblattschrift(ziel, 12, false);
    text(ziel, QStringLiteral("Klasse:"), x0 + 13 - w, 0, 0, 3.0f, 0, 4.2f, 1);
    ++ziel.DrawWidth;
    ziel.Line(x0 + 12.5f - w, 3.0f, x0 + 13.5f, 4.2f, {}, Linienart::Rahmen);
    --ziel.DrawWidth;
    text(ziel, QStringLiteral("Schülerzahl:"), x0, 0, x0 + 11.8f, 5.0f, 0, 0, 6);
    ziel.LineSchritt(x0 + 12, 5.5f, 1.5f, 0);
    deckblattschrift(ziel, 20, true);
    text(ziel, schuelerzahl(), x0 + 12, 0, x0 + 13.5f, 4.7f, 0, 0, 3);
    deckblattschrift(ziel, 22, true);
    text(ziel, kb.arbeit, x0, 0, ziel.ScaleWidth(), 6.6f, 0, 0, 3);

    // A label may reach into its rule; its value keeps clear of it.
    deckblattschrift(ziel, 12, false);
    Deckblattbeschriftung beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Gehalten am:"), x0 + 2, 9.0f);
    deckblattschrift(ziel, 13, true);
    deckblattwert(ziel, beschriftung, datum(), x0 + 5.5f, 6, 8.9f, 0, 3);
    ziel.LineSchritt(x0 + 5.5f, 9.4f, 6, 0);
    deckblattschrift(ziel, 12, false);
    beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Arbeitszeit von:"), x0 + 2, 9.6f);
    text(ziel, QStringLiteral("bis:"), x0 + 8, 1, 0, 9.6f, 0, 0, 3);
    deckblattschrift(ziel, 13, true);
    deckblattwert(ziel, beschriftung, angaben.arbeitszeitvon + QStringLiteral(" Uhr"), x0 + 5.5f, 2.5f, 9.5f, 0, 3);
    text(ziel, angaben.arbeitszeitbis + QStringLiteral(" Uhr"), x0 + 9, 2.5f, 0, 9.5f, 0, 0, 3);
    ziel.LineSchritt(x0 + 5.5f, 10, 2.5f, 0);
    ziel.LineSchritt(x0 + 9, 10, 2.5f, 0);
    deckblattschrift(ziel, 12, false);
    beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Zurückgegeben am:"), x0 + 2, 10.2f);
    deckblattschrift(ziel, 13, true);
    deckblattwert(ziel, beschriftung, angaben.rueckgabe, x0 + 5.5f, 6, 10.1f, 0, 3);
    ziel.LineSchritt(x0 + 5.5f, 10.6f, 6, 0);
    deckblattschrift(ziel, 12, false);
    beschriftung = deckblattbeschriftung(ziel, QStringLiteral("Zur Respizienz am:"), x0 + 2, 10.8f);
    deckblattschrift(ziel, 13, true);
    deckblattwert(ziel, beschriftung, angaben.respizienz, x0 + 5.5f, 6, 10.7f, 0, 3);
    ziel.LineSchritt(x0 + 5.5f, 11.2f, 6, 0);
    deckblattschrift(ziel, 12, false);
    text(ziel, QStringLiteral("Fehlende Arbeiten:"), x0 + 2, 0, 0, 12.1f, 0, 0, 0);

    // Up to three lines, each on its rule; always at least two rules.
    deckblattschrift(ziel, 13, true);
    const QStringList zeilen = fehlendezeilen(ziel, angaben.fehlende, 10, 10.5f, 3);
    float y = 13.0f;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            y += 0.8f;
        text(ziel, zeilen[i], x0 + 2, i + 1 < zeilen.size() ? 10 : 10.5f, 0, y, 0, 0, 0);
        ziel.LineSchritt(x0 + 2, y + 0.5f, 10, 0);
    }
    if (zeilen.size() == 1) {
        y += 0.8f;
        ziel.LineSchritt(x0 + 2, y + 0.5f, 10, 0);
    }

    deckblattschrift(ziel, 12, false);
    text(ziel, QStringLiteral("Name des Fachlehrers:"), x0 + 2, 0, 0, 15.5f, 0, 0, 0);
    text(ziel, einstellungen.Name, x0 + 6, 5.5f, 0, 16.0f, 0, 0, 3);
    ziel.LineSchritt(x0 + 6, 15.9f, 5.5f, 0);

    // The routing grid of the offices, closed on the right by the average's box.
    for (const float zeile : {18.0f, 18.5f, 19.5f})
        ziel.LineSchritt(x0 + 2.5f, zeile, 8, 0);
    for (const float spalte : {2.5f, 4.5f, 6.5f, 8.5f})
        ziel.LineSchritt(x0 + spalte, 18, 0, 1.5f);
    ++ziel.DrawWidth;
    ziel.LineSchritt(x0 + 10.5f, 17.5f, 0, 2);
    ziel.LineSchritt(x0 + 12.5f, 17.5f, 0, 2);
    ziel.LineSchritt(x0 + 10.5f, 17.5f, 2, 0);
    ziel.LineSchritt(x0 + 10.5f, 19.5f, 2, 0);
    --ziel.DrawWidth;

    deckblattschrift(ziel, 10, false);
    zeilenkopf(ziel, QStringLiteral("Datum:"), x0, x0 + 2.4f, 18.0f, 0.5f);
    zeilenkopf(ziel, QStringLiteral("Signum:"), x0, x0 + 2.4f, 18.5f, 1.0f);
    spaltentext(ziel, QStringLiteral("Respizienz:"), x0 + 2.5f, 2, 17.5f, 0.5f);
    spaltentext(ziel, QStringLiteral("Sekretariat I:"), x0 + 4.5f, 2, 17.5f, 0.5f);
    spaltentext(ziel, QStringLiteral("Direktorat:"), x0 + 6.5f, 2, 17.5f, 0.5f);
    spaltentext(ziel, QStringLiteral("Sekretariat II:"), x0 + 8.5f, 2, 17.5f, 0.5f);
    spaltentext(ziel, QStringLiteral("Noten-"), x0 + 10.5f, 2, 16.6f, 0.5f);
    spaltentext(ziel, QStringLiteral("durchschnitt:"), x0 + 10.5f, 2, 17.0f, 0.5f);
    deckblattschrift(ziel, 10, true);
    text(ziel, QStringLiteral("R   K"), x0 + 2.5f, 1.9f, 0, 18.5f, 0.5f, 0, 7);
    text(ziel, QStringLiteral("R   S"), x0 + 2.5f, 1.9f, 0, 19.0f, 0.5f, 0, 7);
    text(ziel, QStringLiteral("S   K"), x0 + 6.5f, 1.9f, 0, 18.5f, 0.5f, 0, 7);
    text(ziel, QStringLiteral("S   R"), x0 + 6.5f, 1.9f, 0, 19.0f, 0.5f, 0, 7);
    pfeil(ziel, x0 + 4.1f, 18.75f);
    pfeil(ziel, x0 + 4.15f, 19.25f);
    pfeil(ziel, x0 + 8.1f, 18.75f);
    pfeil(ziel, x0 + 8.15f, 19.25f);

    deckblattschrift(ziel, 20, true);
    text(ziel, kb.schnitt, x0 + 10.5f, 2, 0, 17.5f, 2, 0, 4);
}

// The top of a text whose line sits on the height unten: one "M" above it.
float oberkante(const Druckziel &ziel, float unten) { return unten - ziel.TextHeight(QStringLiteral("M")); }

void aufLinie(Druckziel &ziel, const QString &t, float x, float breite, float unten, int code)
{
    text(ziel, t, x, breite, 0, oberkante(ziel, unten), 0, 0, code);
}

// A label and its value on a rule that begins at x and ends at 17 cm.
void a4zeile(Druckziel &ziel, const QString &beschriftung, const QString &wert, float unten, float x = 7.5f)
{
    deckblattschrift(ziel, 18, false);
    const Deckblattbeschriftung b = deckblattbeschriftung(ziel, beschriftung, 2, oberkante(ziel, unten));
    deckblattschrift(ziel, 20, true);
    deckblattwert(ziel, b, wert, x, 17 - x, oberkante(ziel, unten), 0, 3);
    ziel.Line(x, unten, 17, unten);
}

// The full portrait sheet in large type. Drawn as it stands on any paper:
// it is neither scaled nor clipped to a page that is not A4.
void a4drucken(Druckziel &ziel, const Deckblattangaben &angaben)
{
    const Korrekturbuchdaten &kb = kbuebergabe;
    if (deckblattaufdrucker(ziel)) {
        QCoreApplication::processEvents();
        ziel.setOrientation(1);
    }

    deckblattschrift(ziel, 32, true);
    text(ziel, einstellungen.Schule, 0, 0, ziel.ScaleWidth(), 1.2f, 0, 0, 3);
    const int jahr = kbschuljahresbeginn(angaben.heute);
    deckblattschrift(ziel, 26, true);
    const Deckblattbeschriftung schuljahr =
        deckblattbeschriftung(ziel, QStringLiteral("Schuljahr"), 6, oberkante(ziel, 4));
    deckblattwert(ziel, schuljahr, QString::number(jahr), 11, 3, oberkante(ziel, 4), 0, 3);
    aufLinie(ziel, QString::number(jahr + 1), 15, 3, 4, 3);
    ziel.Line(11, 4, 14, 4);
    ziel.Line(15, 4, 18, 4);
    ziel.Line(14.3f, 4, 14.8f, 3.2f);

    // The class ends at 17, right of its label.
    deckblattschrift(ziel, 20, false);
    const Deckblattbeschriftung klasse = deckblattbeschriftung(ziel, QStringLiteral("Klasse:"), 12.5f, 5.2f, 2, 1);
    deckblattschrift(ziel, 26, true);
    deckblattwert(ziel, klasse, kb.bezeichnung, 12.5f, 4.5f, 5.2f, 2, 7);
    ziel.DrawWidth = qint16(ziel.DrawWidth + 2);
    ziel.Line(12, 5.2f, 18, 7.2f, {}, Linienart::Rahmen);
    ziel.DrawWidth = qint16(ziel.DrawWidth - 2);
    deckblattschrift(ziel, 18, false);
    const Deckblattbeschriftung zahl = deckblattbeschriftung(ziel, QStringLiteral("Schülerzahl:"), 12.5f, 8, 1, 2);
    ziel.Line(16.5f, 9, 18, 9);
    deckblattschrift(ziel, 28, true);
    deckblattwert(ziel, zahl, schuelerzahl(), 16.5f, 1.5f, 7.5f, 1.5f, 5);
    deckblattschrift(ziel, 24, true);
    text(ziel, kb.arbeit, 0, 0, ziel.ScaleWidth(), 10.5f, 0, 0, 3);

    const QString arbeitszeit =
        angaben.arbeitszeitvon.isEmpty() || angaben.arbeitszeitbis.isEmpty()
            ? QStringLiteral(" - ")
            : angaben.arbeitszeitvon + QStringLiteral(" Uhr - ") + angaben.arbeitszeitbis + QStringLiteral(" Uhr");
    a4zeile(ziel, QStringLiteral("Gehalten am:"), datum(), 13);
    a4zeile(ziel, QStringLiteral("Arbeitszeit:"), arbeitszeit, 14);
    a4zeile(ziel, QStringLiteral("Zurückgegeben am:"), angaben.rueckgabe, 15);
    a4zeile(ziel, QStringLiteral("Zur Respizienz am:"), angaben.respizienz, 16);

    deckblattschrift(ziel, 18, false);
    aufLinie(ziel, QStringLiteral("Fehlende Arbeiten:"), 2, 0, 17.5f, 0);
    // One or two rows, both ruled; a cut list ends within its 15 cm.
    deckblattschrift(ziel, 14, true);
    const QStringList zeilen = fehlendezeilen(ziel, angaben.fehlende, 15, 15, 2);
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        aufLinie(ziel, zeilen[i], 2, 0, 18 + float(i), 0);
    ziel.Line(2, 18, 17, 18);
    ziel.Line(2, 19, 17, 19);

    a4zeile(ziel, QStringLiteral("Name des Fachlehrers:"), einstellungen.Name, 21, 8.5f);

    for (const float zeile : {25.0f, 25.5f, 27.0f})
        ziel.Line(2.5f, zeile, 14.5f, zeile);
    for (const float spalte : {2.5f, 6.0f, 9.0f, 12.0f})
        ziel.Line(spalte, 25, spalte, 27);
    ziel.DrawWidth = qint16(ziel.DrawWidth + 4);
    ziel.Line(14.5f, 24, 17.5f, 27, {}, Linienart::Rahmen);
    ziel.DrawWidth = qint16(ziel.DrawWidth - 4);

    deckblattschrift(ziel, 12, true);
    struct Kopf {
        const char *text;
        float x, breite, y, hoehe;
        int code;
    };
    zeilenkopf(ziel, QStringLiteral("Datum:"), 0, 2.4f, 25, 0.5f);
    zeilenkopf(ziel, QStringLiteral("Signum:"), 0, 2.4f, 25.5f, 1.5f);
    static constexpr std::array<Kopf, 12> koepfe{{
        {"Respizienz", 2.5f, 3.5f, 24, 0, 3},
        {"Sekretariat", 6, 3, 24, 0, 3},
        {"I", 6, 3, 24.5f, 0, 3},
        {"Direktorat", 9, 3, 24, 0, 3},
        {"Sekretariat", 12, 2.5f, 24, 0, 3},
        {"II", 12, 2.5f, 24.5f, 0, 3},
        {"Noten-", 14.5f, 3, 22.8f, 0, 3},
        {"durchschnitt:", 14.5f, 3, 23.3f, 0, 3},
        {"R   K", 2.5f, 3.4f, 25.5f, 0.75f, 7},
        {"R   S", 2.5f, 3.4f, 26.25f, 0.75f, 7},
        {"S   K", 6, 2.9f, 25.5f, 0.75f, 7},
        {"S   R", 6, 2.9f, 26.25f, 0.75f, 7},
    }};
    // The column heads whole and apart; the marks fit their boxes.
    for (const Kopf &k : koepfe) {
        if (k.code == 3)
            spaltentext(ziel, QString::fromUtf8(k.text), k.x, k.breite, k.y, k.hoehe);
        else
            text(ziel, QString::fromUtf8(k.text), k.x, k.breite, 0, k.y, k.hoehe, 0, k.code);
    }
    pfeil(ziel, 5.5f, 25.875f);
    pfeil(ziel, 5.55f, 26.625f);
    pfeil(ziel, 8.55f, 25.875f);
    pfeil(ziel, 8.55f, 26.625f);

    deckblattschrift(ziel, 22, true);
    text(ziel, kb.schnitt, 14.5f, 3, 0, 24, 3, 0, 4);
}

} // namespace

void deckblattdrucken(Druckziel &ziel, const Deckblattangaben &angaben)
{
    const int danach = deckblattausrichtung(ziel);
    if (einstellungen.Umschlag != 0)
        a4drucken(ziel, angaben);
    else
        a5drucken(ziel, angaben);
    deckblattabschliessen(ziel, danach);
}
