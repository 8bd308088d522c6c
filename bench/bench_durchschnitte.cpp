// Averages of a full grade book (45 pupils x 50 grade columns, every grade
// filled): all rows as the grid build needs them, and one grade typed key by
// key through to the recomputed averages of its row.
#include "gradebook/durchschnitte.h"
#include "gradebook/noteneingabe.h"

#include <benchmark/benchmark.h>

namespace {

Notenbuchdaten vollesNotenbuch(bool kurs)
{
    static const char *const klassennoten[] = {"1 ", "+2", "2-", "3 ", "+4", "4-", "5 ", "6 "};
    static const char *const punkte[] = {"15", "12", "9 ", "7 ", "4 ", "0 ", "11", "3 "};
    Notenbuchdaten nb;
    nb.kurs = kurs;
    nb.abschnitt = 4;
    nb.kursart = QStringLiteral("Kurs");
    nb.schuelerzahl = hoechstSchueler;
    nb.aufbau.spaltenzahl = hoechstNotenspalten;
    nb.aufbau.berechnung = 2;
    for (int k = 0; k < hoechstNotenspalten; ++k)
        nb.aufbau.spalten[size_t(k)] = {quint8(1 + k % 2), quint8(1 + k % 6), QString(), QString()};
    for (int r = 0; r < hoechstSchueler; ++r)
        for (int k = 0; k < hoechstNotenspalten; ++k)
            nb.schueler[size_t(r)].zellen[size_t(k)].note = (kurs ? punkte : klassennoten)[(r + k) % 8];
    return nb;
}

void BM_AlleSchnitte(benchmark::State &state)
{
    const Notenbuchdaten nb = vollesNotenbuch(state.range(0) != 0);
    for (auto _ : state)
        for (int zeile = 1; zeile <= nb.schuelerzahl; ++zeile)
            benchmark::DoNotOptimize(NBR(nb, zeile, 2, 0));
}
BENCHMARK(BM_AlleSchnitte)->Arg(0)->Arg(1)->ArgNames({"kurs"})->Unit(benchmark::kMicrosecond);

// "3", "-" into the last pupil's last grade: two keys, the grade stored in
// the record, the row recomputed.
void BM_NoteTippen(benchmark::State &state)
{
    Notenbuchdaten nb = vollesNotenbuch(false);
    const int zeile = hoechstSchueler;
    const int spalte = 5 + hoechstNotenspalten;
    Noteneingabe eingabe;
    const Eingabelage lage = eingabelage(nb, zeile, spalte, true, Eingaberichtung::Unten);
    for (auto _ : state) {
        QString text = nb.schueler[size_t(zeile - 1)].zellen[size_t(spalte - 6)].note;
        for (int zeichen : {int('3'), int('-')}) {
            const Eingabeergebnis e = eingabe.taste(zeichen, text, lage);
            text = e.text;
            if (e.speichern)
                nb.schueler[size_t(zeile - 1)].zellen[size_t(spalte - 6)].note = e.text;
            if (e.neuberechnen)
                benchmark::DoNotOptimize(NBR(nb, zeile, 2, 0));
        }
    }
}
BENCHMARK(BM_NoteTippen)->Unit(benchmark::kMicrosecond);

} // namespace
