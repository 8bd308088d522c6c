// A full correction book (45 pupils, 50 tasks: 53 task-block columns):
// regrading every pupil from the entries, as opening the book and every
// change of bounds do, and rebuilding the correction grid from the record.
#include "core/bewertung.h"
#include "core/globals.h"
#include "correction/korrekturbuch.h"
#include "tests/hilfen/korrekturbuecher.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>

namespace {

Korrekturbuchdaten vollesKorrekturbuch(int art)
{
    Korrekturbuchdaten kb = korrekturbuchbauen(art, art >= 2 ? hoechstTeile : hoechstKorrekturspalten - 3,
                                               hoechstSchueler);
    static const char *punkte[] = {"10", "7,5", "3", "0,25", "9", "6,75", "", "8"};
    static const char *noten[] = {"1", "2-", "+3", "4", "5", "6", "", "3-"};
    const int eingaben = art >= 2 ? hoechstTeile : hoechstKorrekturspalten - 3;
    for (int z = 0; z < hoechstSchueler; ++z)
        for (int k = 1; k <= eingaben; ++k)
            kb.zeilen[size_t(z)].eintraege[size_t(k)] =
                QString::fromLatin1(art == 1 ? noten[(z + k) % 8] : punkte[(z + k) % 8]);
    return kb;
}

void BM_Neubewerten(benchmark::State &state)
{
    Korrekturbuchdaten kb = vollesKorrekturbuch(int(state.range(0)));
    for (auto _ : state)
        for (int z = 0; z < hoechstSchueler; ++z)
            summeberechnen(kb, z);
    benchmark::DoNotOptimize(kb.zeilen[0].eintraege[52]);
}
BENCHMARK(BM_Neubewerten)->Arg(0)->Arg(1)->Arg(2)->ArgName("Art")->Unit(benchmark::kMicrosecond);

void BM_GitterAufbauen(benchmark::State &state)
{
    einstellungen.KBuchSpaltenbreite = quint8(state.range(0));
    QMdiArea bereich;
    bereich.resize(1200, 800);
    auto *fenster = new Korrekturbuch(&bereich);
    fenster->buch = vollesKorrekturbuch(0);
    fenster->resize(1100, 700);
    for (auto _ : state)
        fenster->s_ins_gitter();
    state.counters["Zellen"] = (hoechstSchueler + 3) * (hoechstKorrekturspalten + 1);
}
BENCHMARK(BM_GitterAufbauen)->Arg(0)->Arg(1)->ArgName("Spaltenbreite")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
