/*
 * Plain helpers for the grade transfer: padding a result to a two-character grade cell, testing a
 * column for blanks, pairing pupils with grade-book rows by key, and placing the column chooser's
 * options.
 */
#include "correction/notenuebertrag.h"

#include <algorithm>

// Pads, then cuts: "3" becomes "3 ", "12+" becomes "12", and an empty result becomes two blanks.
QString uebertragsnote(const QString &ergebnis) { return (ergebnis + QStringLiteral("  ")).left(2); }

bool notenspaltefrei(const QStringList &zellen)
{
    return std::all_of(zellen.begin(), zellen.end(), [](const QString &z) { return z == QLatin1String("  "); });
}

QList<Notenschreiben> uebertragsliste(const Korrekturbuchdaten &kb, const QList<qint32> &zeilenschluessel)
{
    QList<Notenschreiben> liste;
    const int n = std::clamp<int>(kb.schuelerzahl, 0, hoechstSchueler);
    // The result is the last task-block entry: with spaltenzahl 8 it is entry 7.
    const int ergebnis = std::clamp<int>(kb.aufbau.spaltenzahl, 1, hoechstKorrekturspalten) - 1;
    for (int i = 0; i < n; ++i) {
        const Korrekturzeile &z = kb.zeilen[size_t(i)];
        bool ok = false;
        // Pupils whose key is not a number are skipped.
        const qint64 schluessel = z.schluessel.trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        for (int r = 0; r < zeilenschluessel.size(); ++r)
            if (zeilenschluessel[r] == schluessel)
                liste.append({r + 1, uebertragsnote(z.eintraege[size_t(ergebnis)]), z.portalmarke});
    }
    return liste;
}

Spaltenwahl spaltenwahlplanen(int spalten, int optionsbreite, int optionshoehe, int optionsoben, int abbruchbreite)
{
    Spaltenwahl plan;
    // One option column per full group of six, plus one and a half widths: 13 columns of width
    // 1000 give 2·1000 + 1500 = 3500. The cancel button is centred in that width.
    plan.breite = (std::max(spalten, 0) / 6) * optionsbreite + optionsbreite * 3 / 2;
    plan.abbruchlinks = (plan.breite - abbruchbreite) / 2;
    const int links = optionsbreite / 4;
    for (int c = 0; c < spalten; ++c)
        plan.optionen.append(QPoint(c / 6 * optionsbreite + links, c % 6 * optionshoehe + optionsoben));
    return plan;
}
