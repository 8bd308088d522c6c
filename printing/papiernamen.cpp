/*
 * Turns paper codes into German display names and finds a printer's list entry for a code: two
 * lookups by code, one function that brings a name to the fixed list form, and one search over
 * such a list.
 */
#include "printing/papiernamen.h"

#include <algorithm>
#include <cmath>

namespace {

// Entry i belongs to code i + 1, so the table covers codes 1 to 41.
const char *const namen[41] = {
    "US Letter, 8 1/2 x 11 Zoll",
    "US Letter Small, 8 1/2 x 11 Zoll",
    "US Tabloid, 11 x 17 Zoll",
    "US Ledger, 17 x 11 Zoll",
    "US Legal, 8 1/2 x 14 Zoll.",
    "US Statement, 5 1/2 x 8 1/2 Zoll",
    "Executive, 7 1/2 x 10 ½ Zoll",
    "DIN A3, 297 x 420 mm",
    "DIN A4, 210 x 297 mm",
    "DIN A4 Small, 210 x 297 mm",
    "DIN A5, 148 x 210 mm",
    "DIN B4, 250 x 354 mm",
    "DIN B5, 182 x 257 mm",
    "Folio, 8 1/2 x 13 Zoll",
    "Quarto, 215 x 275 mm",
    "10 x 14 Zoll",
    "11 x 17 Zoll",
    "US Note, 8 1/2 x 11 Zoll",
    "Umschlag 9, 3 7/8 x 8 7/8 Zoll",
    "Umschlag 10, 4 1/8 x 9 1/2 Zoll",
    "Umschlag 11, 4 1/2 x 10 3/8 Zoll",
    "Umschlag 12, 4 1/2 x 11 Zoll",
    "Umschlag 14, 5 x 11 1/2 Zoll",
    "Blatt in C-Größe",
    "Blatt in D-Größe",
    "Blatt in E-Größe",
    "Umschlag DL, 110 x 220 mm",
    "Umschlag C5, 162 x 229 mm",
    "Umschlag C3, 324 x 458 mm",
    "Umschlag C4, 229 x 324 mm",
    "Umschlag C6, 114 x 162 mm",
    "Umschlag C65, 114 x 229 mm",
    "Umschlag B4, 250 x 353 mm",
    "Umschlag B5, 176 x 250 mm",
    "Umschlag B6, 176 x 125 mm",
    "Umschlag, 110 x 230 mm",
    "Umschlag Monarch, 3 7/8 x 7 1/2 Zoll",
    "Umschlag, 3 5/8 x 6 1/2 Zoll",
    "U.S. Standard Fanfold, 14 7/8 x 11 Zoll",
    "Deutsch Standard-Durchschlag, 8 1/2 x 12 Zoll",
    "Deutsch Legal-Durchschlag, 8 1/2 x 13 Zoll",
};

} // namespace

QString aktpapiername(int code)
{
    if (code >= 1 && code <= 41)
        return QString::fromUtf8(namen[code - 1]);
    if (code == 124 || code == 144)
        return QStringLiteral("CDR-Fach");
    return QStringLiteral("Benutzerdefiniert");
}

QString papiernameholen(double code)
{
    // Codes 9, 41 and 256 get their own wording before the table. The comparisons are on the
    // double, so 9.0 matches and 9.5 does not.
    if (code == 9)
        return QStringLiteral("DINA4, 210 x 297 mm");
    if (code == 41)
        return QStringLiteral("Deutsch Legal-Durchschlag, 8 1/2 x 13 Zoll.");
    if (code == 256)
        return QStringLiteral("Benutzerdefiniert");
    // A fraction such as 3.5 fails the floor test and ends as unbekannt instead of being cut to 3.
    if (code >= 1 && code <= 41 && code == std::floor(code))
        return aktpapiername(int(code));
    return QStringLiteral("unbekannt");
}

QString papierlistenname(const QString &name)
{
    QString n = name;
    // Everything from the first NUL on is dropped, so "A4\0xyz" becomes "A4".
    const qsizetype nul = n.indexOf(QChar(0));
    if (nul >= 0)
        n.truncate(nul);
    // Cut, then padded: "A4" gets 22 blanks, and a 30-character name loses its last 6.
    return n.left(24).leftJustified(24, u' ');
}

int papiereintrag(const Papierliste &liste, qint16 code)
{
    int gefunden = -1;
    qsizetype laenge = 0;
    // anzahl may be negative or exceed the array, so the clamp keeps the loop within the 256
    // entries.
    const int anzahl = std::clamp<int>(liste.anzahl, 0, int(liste.papiere.size()));
    for (int i = 0; i < anzahl; ++i) {
        const Papiereintrag &p = liste.papiere[size_t(i)];
        const qsizetype l = p.name.trimmed().size();
        // Strict less-than: of two equally short names with the code, the earlier one stays.
        if (p.code == code && (gefunden < 0 || l < laenge)) {
            gefunden = i;
            laenge = l;
        }
    }
    return gefunden;
}
