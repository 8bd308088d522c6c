/*
 * Works out how far a correction book has come. letzteeingabespalte finds the last input column
 * for the book's kind, and zeilekomplettpruefen checks a pupil's inputs up to it.
 * korrekturstandberechnen counts only complete rows and tallies their results by an index on the
 * book's scale. From that tally it derives the finished count, the sum, the average and the share
 * of poor results. Counts read from the record are clamped to the fixed array bounds before they
 * are used as limits.
 */
#include "core/korrekturstand.h"

#include "core/bewertung.h"
#include "core/hilfsroutinen.h"
#include "core/werteformate.h"

#include <algorithm>
#include <array>

int letzteeingabespalte(const Korrekturbuchdaten &kb)
{
    const int sp = std::clamp<int>(kb.aufbau.spaltenzahl, 0, hoechstKorrekturspalten);
    switch (korrekturartlesen(kb)) {
    case korrekturart::Punkte:
    case korrekturart::Noten:
        // For points and grades, sp = 8 gives column 6; sp of 2 or less gives 1.
        return std::max(sp - 2, 1);
    case korrekturart::BE:
    case korrekturart::Fehler:
        // For BE and errors, teilzahl 3 with sp = 8 gives column 4, and teilzahl 9 is capped at sp
        // - 2 = 6.
        return std::clamp<int>(kb.aufbau.teilzahl + 1, 1, std::max(sp - 2, 1));
    default:
        return 1;
    }
}

bool zeilekomplettpruefen(const Korrekturbuchdaten &kb, int z)
{
    if (z < 0 || z >= hoechstSchueler)
        return false;
    const auto &e = kb.zeilen[size_t(z)].eintraege;
    // Grid column c is entry c - 1, and column 1 is not checked. When the last input column is 1
    // the loop is empty and the row counts as complete.
    for (int c = 2; c <= letzteeingabespalte(kb); ++c)
        if (e[size_t(c - 1)].isEmpty())
            return false;
    return true;
}

Korrekturstand korrekturstandberechnen(const Korrekturbuchdaten &kb)
{
    std::array<int, hoechstGrenzen> haeufigkeit{};
    const int schueler = std::clamp<int>(kb.schuelerzahl, 0, hoechstSchueler);
    // The result is the last entry, index spaltenzahl - 1.
    const int ergebnis = std::clamp<int>(kb.aufbau.spaltenzahl - 1, 0, hoechstKorrekturspalten - 1);
    for (int i = 0; i < schueler; ++i) {
        if (!zeilekomplettpruefen(kb, i))
            continue;
        // Tendency signs drop out: "2-" and "+2" both count as 2.
        const QString s = ziffernfiltern(kb.zeilen[size_t(i)].eintraege[size_t(ergebnis)]);
        if (s.isEmpty() || s.size() > 2)
            continue;
        const int wert = s.toInt();
        // Points use their value as the index. Grades are reversed, so grade 6 is index 0 and
        // grade 1 is index 5: low indices are the worst results on both scales.
        const int index = kb.punkte ? wert : 6 - wert;
        if (kb.punkte ? wert > 15 : (wert < 1 || wert > 6))
            continue;
        ++haeufigkeit[size_t(index)];
    }
    Korrekturstand st;
    const int grenzen = std::clamp<int>(kb.aufbau.grenzenzahl, 0, hoechstGrenzen);
    // Only indices below grenzen count as finished; results above them stay in offen.
    for (int j = 0; j < grenzen; ++j) {
        st.fertig += haeufigkeit[size_t(j)];
        // The index is turned back into its value. For grades 2 and 3 (indices 4 and 3), summe is
        // 5 and schnitt is "2.50".
        st.summe += haeufigkeit[size_t(j)] * (kb.punkte ? j : 6 - j);
    }
    st.offen = schueler - st.fertig;
    if (st.fertig == 0) {
        st.schnitt = st.anteil = QStringLiteral("---");
        return st;
    }
    // Indices below 4 are points 0 to 3; indices below 2 are grades 6 and 5.
    const int schlechteste = kb.punkte ? 4 : 2;
    for (int j = 0; j < std::min(schlechteste, grenzen); ++j)
        st.schlecht += haeufigkeit[size_t(j)];
    st.schnitt = formatieren(double(st.summe) / st.fertig, QStringLiteral("0.00"));
    // With 1 poor result out of 8 finished, the share is 12.5, shown as "12.5 %".
    st.anteil = formatieren(double(st.schlecht) / st.fertig * 100, QStringLiteral("0.0")) + QStringLiteral(" %");
    return st;
}
