/*
 * Turns single key presses in the grade grid into new cell text and into the actions that follow.
 * eingabelage takes a snapshot of the book for one cell: counts clamped to the array limits,
 * column type, portal mark and the stored grade. Noteneingabe::taste maps one key onto that
 * snapshot and returns an Eingabeergebnis, which holds the text, style, beeps, whether to save and
 * recalculate, and the next cell, or else a lock or overwrite-question result. m_eingabestelle
 * carries the typing position from key to key, and zelleVerlassen resets it. Class books take
 * grades 1 to 6 with a + or - tendency; course books take points up to 15.
 */
#include "gradebook/noteneingabe.h"

#include "core/hilfsroutinen.h"
#include "core/notenbuchgitter.h"
#include "core/werteformate.h"

#include <algorithm>

namespace {


constexpr int tasteEnter = 13;
constexpr int tasteLeer = 32;
constexpr int tasteRueck = 8;

// Two blanks, the text of a cell without a grade.
const QString leer = QStringLiteral("  ");

// The number a text starts with (blanks before it and a sign allowed), 0
// when it starts with none.
int fuehrendezahl(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    int vorzeichen = 1;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        vorzeichen = text[i++] == u'-' ? -1 : 1;
    int wert = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        wert = std::min(10 * wert + (text[i].unicode() - u'0'), 100000);
    return vorzeichen * wert;
}

} // namespace

QString ueberschreibenFrage()
{
    return QStringLiteral("Note überschreiben?");
}

QString ueberschreibenTitel()
{
    return QStringLiteral("Rückfrage");
}

bool Eingabelage::notenzelle() const
{
    // False when the book has no pupils or no grade columns; rows count from 1 and grade columns
    // start at ErsteNote.
    return schuelerzahl > 0 && spaltenzahl > 0 && zeile >= 1 && zeile <= schuelerzahl
           && spalte >= nfspalte::ErsteNote && spalte < nfspalte::ErsteNote + spaltenzahl;
}

Eingabelage eingabelage(const Notenbuchdaten &nb, int zeile, int spalte, bool ueberschreiben,
                        Eingaberichtung richtung)
{
    Eingabelage lage;
    lage.kurs = nb.kurs;
    lage.zeile = zeile;
    lage.spalte = spalte;
    // Clamped so the cell data read below stays within the stored arrays.
    lage.schuelerzahl = std::clamp<int>(nb.schuelerzahl, 0, hoechstSchueler);
    lage.spaltenzahl = std::clamp<int>(nb.aufbau.spaltenzahl, 0, hoechstNotenspalten);
    lage.ueberschreiben = ueberschreiben;
    lage.richtung = richtung;
    if (lage.notenzelle()) {
        const size_t k = size_t(spalte - nfspalte::ErsteNote);
        lage.art = nb.aufbau.spalten[k].art;
        lage.portalmarke = nb.schueler[size_t(zeile - 1)].zellen[k].portalmarke;
        lage.note = nb.schueler[size_t(zeile - 1)].zellen[k].note;
    }
    return lage;
}

Eingabeergebnis Noteneingabe::taste(int zeichen, const QString &zelltext, const Eingabelage &lage,
                                    bool ueberschreibenBestaetigt)
{
    Eingabeergebnis e;
    e.text = zelltext;
    e.zeile = lage.zeile;
    e.spalte = lage.spalte;
    // Cells outside the grade area come back unchanged, with no action set.
    if (!lage.notenzelle())
        return e;
    if (lage.portalmarke) {
        e.aktion = Eingabeaktion::Gesperrt;
        e.piepen = 1;
        return e;
    }
    // Asked once per grade: not before its second character. A cell without
    // any grade has nothing to lose.
    if (!ueberschreibenBestaetigt && !lage.ueberschreiben && m_eingabestelle != 1
        && !blanksEntfernen(zelltext).isEmpty()) {
        e.aktion = Eingabeaktion::Rueckfrage;
        return e;
    }
    e.aktion = Eingabeaktion::Verarbeitet;

    // The first key in a cell is position 1, the second 2, a third starts a
    // new grade at 1 again.
    int stelle = (m_eingabestelle == 0 ? 2 : m_eingabestelle) % 2 + 1;
    QString text = zelltext;
    // A rejected key beeps and steps the position back, so it does not count as typed.
    const auto abweisen = [&] {
        ++e.piepen;
        --stelle;
    };
    // Key codes outside the 16-bit range become a null character and fall through to the other
    // branches.
    const QChar z = zeichen > 0 && zeichen < 0x10000 ? QChar(char16_t(zeichen)) : QChar();

    if (z >= u'0' && z <= u'9') {
        // Class books reject 0 and 7 to 9.
        if (!lage.kurs && (z == u'0' || z > u'6')) {
            abweisen();
        } else {
            // A finished two-character grade is cleared, so the new key starts a new grade.
            if (text.size() >= 2)
                text.clear();
            // Course points are appended; a class grade after a lone "+" becomes for example "+2".
            if (lage.kurs || text.isEmpty() || text == u"+")
                text += z;
            else if (text == u"-")
                text.prepend(z); // the tendency typed first still goes last: "3-"
            else if (stelle == 1)
                text = z;
            else
                abweisen();
        }
    } else if (z == u'+' && !lage.kurs) {
        // "+" goes before an existing grade ("3" becomes "+3"), and "-" goes after it ("3" becomes
        // "3-").
        text = stelle == 1 ? QStringLiteral("+") : u'+' + text;
    } else if (z == u'-' && !lage.kurs) {
        text = stelle == 1 ? QStringLiteral("-") : text + u'-';
    } else if (zeichen == tasteEnter) {
        // A lone tendency without a digit is dropped before the grade is completed.
        if (!lage.kurs && (text == u"+" || text == u"-"))
            text = leer;
        text = text.leftJustified(2, u' ');
        stelle = 2;
    } else if (zeichen == tasteLeer) {
        text = leer;
        stelle = 2;
    } else if (zeichen == tasteRueck) {
        text = leer;
        stelle = 0;
        e.speichern = true; // the grade goes at once; the averages follow on leaving
    } else {
        // Any other key is rejected.
        abweisen();
    }

    // Points above 15: the second digit does not count, the next one
    // completes a new number ("16" goes back to "1").
    const QString getrimmt = blanksEntfernen(text);
    // Example: "1" then "6" gives "16", which falls back to "1" with a beep.
    if (lage.kurs && stelle == 2 && !getrimmt.isEmpty() && fuehrendezahl(getrimmt) > 15) {
        text = text.left(1);
        --stelle;
        ++e.piepen;
    }
    // Any text still above 15 is cleared with a beep, and typing restarts at position 1.
    if (fuehrendezahl(text) > 15) {
        ++e.piepen;
        stelle = 0;
        text.clear();
    }

    // Position 2 means the grade is complete: it is normalised, saved, the means are recalculated
    // and the cursor moves on.
    if (stelle == 2) {
        text = notentextabschliessen(text);
        e.speichern = true;
        e.neuberechnen = true;
        const auto [zeile, spalte] =
            naechstezelle(lage.zeile, lage.spalte, lage.schuelerzahl, lage.spaltenzahl, lage.richtung);
        e.zeile = zeile;
        e.spalte = spalte;
    }
    e.text = text;
    e.stil = notenzellstil(lage.kurs, lage.art, text);
    // A change also counts when the text looks the same but differs from the stored grade that is
    // now saved.
    e.aenderung = text != zelltext || (e.speichern && text != lage.note);
    m_eingabestelle = quint8(stelle);
    return e;
}

std::optional<QString> Noteneingabe::zelleVerlassen(const QString &zelltext, const Eingabelage &lage)
{
    // Reset so typing in the next cell starts at position 1.
    m_eingabestelle = 0;
    if (!lage.notenzelle())
        return std::nullopt;
    return notentextabschliessen(zelltext);
}

QString notentextabschliessen(const QString &zelltext)
{
    // A text without digits, such as a lone "+", becomes an empty cell.
    if (ziffernfiltern(zelltext).isEmpty())
        return leer;
    return Zweizeichentext(zelltext);
}

std::optional<int> notenzellstil(bool kurs, quint8 art, const QString &text)
{
    // Written columns use styles 0 and 2, all others 1 and 5; the higher style marks a weak
    // result.
    const bool schriftlich = art == spaltenart::Schriftlich;
    const int artstil = schriftlich ? 0 : 1;
    const int schwachstil = schriftlich ? 2 : 5;
    const QString getrimmt = blanksEntfernen(text);
    if (getrimmt.isEmpty())
        return artstil;
    if (kurs) {
        const int punkte = fuehrendezahl(getrimmt);
        // Points from 0 to 3 count as weak.
        return punkte >= 0 && punkte <= 3 ? schwachstil : artstil;
    }
    const QString ziffern = ziffernfiltern(text);
    // A class text without any digit gets no style.
    if (ziffern.isEmpty())
        return std::nullopt;
    return ziffern == u"5" || ziffern == u"6" ? schwachstil : artstil;
}

std::pair<int, int> naechstezelle(int zeile, int spalte, int schuelerzahl, int spaltenzahl,
                                  Eingaberichtung richtung)
{
    const int letzteSpalte = nfspalte::ErsteNote + spaltenzahl - 1;
    // Unten moves down, then to row 1 of the next column; for example with 25 pupils, row 25 goes
    // to row 1 of the next column.
    if (richtung == Eingaberichtung::Unten) {
        if (zeile < schuelerzahl)
            return {zeile + 1, spalte};
        if (spalte < letzteSpalte)
            return {1, spalte + 1};
    } else {
        if (spalte < letzteSpalte)
            return {zeile, spalte + 1};
        // Moving right from the last column goes to the first grade column of the next row.
        if (zeile < schuelerzahl)
            return {zeile + 1, nfspalte::ErsteNote};
    }
    // At the last cell the position stays where it is.
    return {zeile, spalte};
}
