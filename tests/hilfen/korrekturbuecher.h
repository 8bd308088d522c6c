#pragma once
// Correction books for the tests and benchmarks, laid out as the creation
// dialog lays them out: the name column, the input columns (tasks, or parts
// followed by their grade columns), the sum or mean and the result.
#include "core/buchdaten.h"

#include <QString>

#include <initializer_list>

// aufgaben tasks (kinds 0 and 1) or parts (kinds 2 and 3) for schueler pupils;
// grades 1 to 6, or points 0 to 15 when punkte is set. Each task of a points
// book is worth 10, each part 30; the bounds follow the kind, with the bound
// convention 1 and the tendency margin 1.
inline Korrekturbuchdaten korrekturbuchbauen(int art, int aufgaben, int schueler, bool punkte = false)
{
    Korrekturbuchdaten kb;
    kb.arbeit = QStringLiteral("1. Schulaufgabe");
    kb.bezeichnung = punkte ? QStringLiteral("Q11m1") : QStringLiteral("7a");
    kb.fach = QStringLiteral("Mathematik");
    kb.kursart = punkte ? QStringLiteral("Grundkurs") : QStringLiteral("Klasse");
    kb.klassleiter = QStringLiteral("Frau Huber");
    kb.punkte = punkte;
    kb.schuelerzahl = quint8(schueler);
    Aufgabenaufbau &a = kb.aufbau;
    const bool teile = art >= 2;
    a.spaltenzahl = quint8(teile ? 2 * aufgaben + 3 : aufgaben + 3);
    a.teilzahl = quint8(teile ? aufgaben : 1);
    a.grenzenzahl = punkte ? 16 : 6;
    a.grenzmodus = 1;
    a.tendenz = 1;
    const float hoechst = teile ? 30 : 10 * aufgaben;
    for (int p = 0; p < a.teilzahl; ++p)
        for (int j = 0; j < a.grenzenzahl; ++j) {
            const float anteil = float(j + 1) / float(a.grenzenzahl);
            // Errors: the worst grade from 2 x (n - 1) errors down to none for the best.
            a.teile[size_t(p)].grenzen[size_t(j)] =
                art == 3 ? float(2 * (a.grenzenzahl - 1 - j)) : float(qRound(hoechst * anteil));
        }
    const int sp = a.spaltenzahl;
    a.ueberschrift1[0] = QStringLiteral("Name");
    for (int k = 1; k < sp; ++k) {
        const bool eingabe = teile ? k <= aufgaben : k <= sp - 3;
        a.gewicht[size_t(k)] = eingabe ? 1 : -1;
        if (eingabe) {
            a.ueberschrift1[size_t(k)] = teile ? QStringLiteral("Teil") : QStringLiteral("Aufg.");
            a.ueberschrift2[size_t(k)] = QString::number(k);
            const QString punktzahl = QString::number(teile ? 30 : 10);
            a.maxpunkte[size_t(k)] = art == 1 ? QString() : art == 3 ? QStringLiteral("-") : punktzahl;
        } else if (k < sp - 2) {
            a.ueberschrift1[size_t(k)] = QStringLiteral("Note");
            a.ueberschrift2[size_t(k)] = QString::number(k - aufgaben);
        }
    }
    a.gewicht[size_t(sp - 2)] = teile ? 0 : -1;
    a.ueberschrift1[size_t(sp - 2)] = art == 0 ? QStringLiteral("Summe") : QStringLiteral("Schnitt");
    a.maxpunkte[size_t(sp - 2)] = art == 0 ? QString::number(10 * aufgaben) : QString();
    a.ueberschrift1[size_t(sp - 1)] = punkte ? QStringLiteral("Punkte") : QStringLiteral("Note");
    for (int r = 0; r < schueler; ++r) {
        Korrekturzeile &z = kb.zeilen[size_t(r)];
        z.name = QStringLiteral("Schüler %1, Vorname").arg(r + 1, 2, 10, QLatin1Char('0'));
        z.schluessel = QString::number(5000 + r);
    }
    kb.zeilen[0].eintraege[0] = QString::number(art);
    return kb;
}

// Writes texts into pupil z's entries from entry 1 on.
inline void eintraegesetzen(Korrekturbuchdaten &kb, int z, std::initializer_list<const char *> texte)
{
    int k = 1;
    for (const char *t : texte)
        kb.zeilen[size_t(z)].eintraege[size_t(k++)] = QString::fromUtf8(t);
}
