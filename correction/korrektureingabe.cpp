/*
 * Turns one key press into the new text of a grid cell and decides where the cursor goes next.
 * korrekturtaste copies the cell into a Korrekturtaste and hands it to punkteregeln for points, BE
 * and error books, or to notenregeln for grade books. On any refusal it restores the old text,
 * clears fertig and sets neueingabe. weiterruecken, leerezellesuchen and eingabespalte work on
 * grid positions, where pupil rows start at row 3 and entries at column 1.
 */
#include "correction/korrektureingabe.h"

#include "core/bewertung.h"
#include "core/korrekturstand.h"
#include "core/werteformate.h"

#include <algorithm>
#include <cmath>

QString zuvielePunkteText() { return QStringLiteral("Zu viele Punkte für die Teilaufgabe"); }
QString ungueltigeEingabeText() { return QStringLiteral("Ungültige Eingabe"); }

namespace {

// The whole part of a typed number; a text that is no number counts as 0.
float ganzteil(const QString &text) { return std::floor(eintragzahl(text).value_or(0)); }

// A typed grade as a number: digits with at most one sign in front or behind
// ("+3", "3-"); none for any other text.
std::optional<int> notenwert(const QString &text)
{
    QString s = text;
    if (s.startsWith(u'+') || s.startsWith(u'-'))
        s.remove(0, 1);
    else if (s.endsWith(u'+') || s.endsWith(u'-'))
        s.chop(1);
    if (s.isEmpty() || s.size() > 4)
        return std::nullopt;
    for (QChar z : s)
        if (z < u'0' || z > u'9')
            return std::nullopt;
    return s.toInt();
}

// Applies taste to a points cell. A digit completes the entry once the text is as long as the
// maximum's text. '+', '-' and '*' put .5, .25 or .75 on the whole part: "7,5" then '-' gives 7 +
// 0.25 as zahlText writes it. With fehler, digits never complete the entry, a fraction key
// completes it at once, and the check against the maximum is skipped.
void punkteregeln(Korrekturtaste &e, bool fehler, const QString &maximum, int taste)
{
    QString &t = e.text;
    const qsizetype laenge = maximum.size();
    if (taste >= '0' && taste <= '9') {
        // A digit after the comma extends the number even in a fresh cell.
        if (t.endsWith(u','))
            e.neueingabe = false;
        if (e.neueingabe) {
            e.neueingabe = false;
            t.clear();
        }
        t += QChar(taste);
        // With maximum "20" the entry is complete after the second digit.
        e.fertig = !fehler && t.size() >= laenge;
    } else if (taste == ',' || taste == '.') {
        if (t.isEmpty())
            t = QStringLiteral("0");
        else if (t.contains(u',') || t.contains(u'.'))
            t = zahlText(ganzteil(t));
        t += u',';
    } else if (taste == '+' || taste == '-' || taste == '*') {
        const float bruch = taste == '+' ? 0.5f : taste == '-' ? 0.25f : 0.75f;
        t = zahlText(t.isEmpty() ? bruch : ganzteil(t) + bruch);
        e.fertig = fehler || t.size() >= laenge;
    } else if (taste == 8) {
        t.clear();
    } else if (taste == 32) {
        t.clear();
        e.fertig = true;
    } else if (taste == 13) {
        e.fertig = true;
    }
    if (fehler || t.isEmpty())
        return;
    const std::optional<float> wert = eintragzahl(t);
    const std::optional<float> hoechst = eintragzahl(maximum);
    if (wert && hoechst && *wert > *hoechst)
        e.ablehnung = zuvielePunkteText();
}

// Grade courses take only the digits 1 to 6 and the signs; points courses take any digit and no
// signs. A sign typed into an empty cell is kept. A digit after a lone '-' goes in front of it, so
// '-' then '3' gives "3-", while '+' then '3' gives "+3". Two characters complete the entry.
void notenregeln(Korrekturtaste &e, bool punkte, int taste)
{
    QString &t = e.text;
    const auto starten = [&e] {
        if (e.neueingabe) {
            e.neueingabe = false;
            e.text.clear();
        }
    };
    const bool ziffer = taste >= '0' && taste <= '9';
    if (ziffer && (punkte || (taste >= '1' && taste <= '6'))) {
        starten();
        if (!punkte && t == u"-")
            t = QChar(taste) + QStringLiteral("-");
        else
            t += QChar(taste);
        e.fertig = t.size() >= 2;
    } else if (!punkte && (taste == '+' || taste == '-')) {
        if (t.isEmpty()) {
            t = QChar(taste);
            e.neueingabe = false;
        } else {
            t = taste == '+' ? u'+' + t : t + u'-';
        }
        e.fertig = t.size() >= 2;
    } else if (taste == 8) {
        t.clear();
    } else if (taste == 32) {
        t.clear();
        e.fertig = true;
    } else if (taste == 13) {
        e.fertig = true;
    }
    // Checked only once a digit is present, so a lone sign passes; "66" in a grade course or "16"
    // in a points course is refused.
    if (!std::any_of(t.cbegin(), t.cend(), [](QChar z) { return z >= u'0' && z <= u'9'; }))
        return;
    const std::optional<int> wert = notenwert(t);
    if (!wert || *wert > (punkte ? 15 : 6))
        e.ablehnung = ungueltigeEingabeText();
}

// Grid row of the last pupil: with 25 pupils, row 27.
int letzteZeile(const Korrekturbuchdaten &kb) { return std::clamp<int>(kb.schuelerzahl, 0, hoechstSchueler) + 2; }

// Task-block column c (grid column c + 1) takes input.
bool eingabespalteIst(const Korrekturbuchdaten &kb, int c)
{
    // Columns past the stored count or the limit, and those with weight 0 or less, take no input.
    const int spalten = std::min<int>(kb.aufbau.spaltenzahl, hoechstKorrekturspalten);
    return c >= 1 && c < spalten && kb.aufbau.gewicht[size_t(c)] > 0;
}

} // namespace

Korrekturtaste korrekturtaste(int art, bool punkte, const QString &maximum, const QString &zelltext,
                              bool neueingabe, int taste)
{
    Korrekturtaste e;
    e.text = zelltext;
    e.neueingabe = neueingabe;
    switch (art) {
    case korrekturart::Punkte:
    case korrekturart::BE:
        punkteregeln(e, false, maximum, taste);
        break;
    case korrekturart::Fehler:
        punkteregeln(e, true, maximum, taste);
        break;
    case korrekturart::Noten:
        notenregeln(e, punkte, taste);
        break;
    default:
        break;
    }
    if (!e.ablehnung.isEmpty()) {
        e.text = zelltext;
        e.fertig = false;
        e.neueingabe = true;
    }
    e.aenderung = e.text != zelltext;
    return e;
}

// letzte and weiter are judged at the current cell. Down goes to the next row, or past the last
// row to row 3 of the next column. Right goes to the next column, or to column 2 of the next row.
Gitterort weiterruecken(const Korrekturbuchdaten &kb, Gitterort ort, Korrekturrichtung richtung)
{
    const bool letzte = ort.zeile >= letzteZeile(kb);
    const bool weiter = eingabespalteIst(kb, ort.spalte);
    if (richtung == Korrekturrichtung::Unten) {
        if (!letzte)
            return {ort.zeile + 1, ort.spalte};
        if (weiter)
            return {3, ort.spalte + 1};
        return ort;
    }
    if (weiter)
        return {ort.zeile, ort.spalte + 1};
    if (!letzte)
        return {ort.zeile + 1, 2};
    return ort;
}

std::optional<Gitterort> leerezellesuchen(const Korrekturbuchdaten &kb, Gitterort ort, Korrekturrichtung richtung)
{
    const auto leer = [&kb](int zeile, int spalte) {
        // Maps grid positions to stored entries: row 3, column 2 is zeilen[0].eintraege[1].
        return kb.zeilen[size_t(zeile - 3)].eintraege[size_t(spalte - 1)].isEmpty();
    };
    if (richtung == Korrekturrichtung::Rechts) {
        // The rightward search needs a pupil row; the downward search scans rows 3 to letzteZeile.
        if (ort.zeile < 3 || ort.zeile > letzteZeile(kb))
            return std::nullopt;
        for (int c = 2; c <= letzteeingabespalte(kb); ++c)
            if (leer(ort.zeile, c))
                return Gitterort{ort.zeile, c};
        return std::nullopt;
    }
    if (ort.spalte < 2 || ort.spalte > hoechstKorrekturspalten)
        return std::nullopt;
    for (int r = 3; r <= letzteZeile(kb); ++r)
        if (leer(r, ort.spalte))
            return Gitterort{r, ort.spalte};
    return std::nullopt;
}

int eingabespalte(const Korrekturbuchdaten &kb, int spalte)
{
    // With spaltenzahl 10, spalten is 11, so the cursor is held at column 8 or further left. It
    // then steps left while the entry behind column c (gewicht[c - 1]) has weight 0 or less, and
    // stops at 2.
    const int spalten = std::clamp<int>(kb.aufbau.spaltenzahl, 0, hoechstKorrekturspalten) + 1;
    int c = std::min(spalte, spalten - 3);
    while (c > 2 && kb.aufbau.gewicht[size_t(c - 1)] <= 0)
        --c;
    return std::max(c, 2);
}
