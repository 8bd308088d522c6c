// Scrambling and unscrambling every line of a full grade book
// (45 pupils x 50 columns: about 4,700 lines).
#include "core/zeileverwuerfeln.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// Per pupil: a name line, a key line, then 50 grade and comment pairs; after all pupils, three
// lines per column. That gives 45 × (2 + 100) + 50 × 3 = 4,740 lines.
QStringList vollesNotenbuch()
{
    QStringList zeilen;
    for (int s = 0; s < 45; ++s) {
        zeilen << QStringLiteral("Müller-Lüdenscheidt, Maximilian %1").arg(s) << QStringLiteral("123456");
        for (int k = 0; k < 50; ++k)
            zeilen << QStringLiteral("2-") << QStringLiteral("Nachtermin wegen Krankheit");
    }
    for (int k = 0; k < 50; ++k)
        zeilen << QStringLiteral("2") << QStringLiteral("1") << QStringLiteral("Schulaufgabe %1").arg(k);
    return zeilen;
}

void BM_Verwuerfeln(benchmark::State &state)
{
    const QStringList zeilen = vollesNotenbuch();
    // One iteration scrambles every line once, so the time covers all 4,740 lines and the counter
    // records that count.
    for (auto _ : state)
        for (const QString &z : zeilen)
            benchmark::DoNotOptimize(zeileverwuerfeln(z, true));
    state.counters["Zeilen"] = double(zeilen.size());
}
BENCHMARK(BM_Verwuerfeln)->Unit(benchmark::kMicrosecond);

void BM_Entwuerfeln(benchmark::State &state)
{
    QStringList verwuerfelt;
    // Lines are scrambled outside the timed loop, so only unscrambling (false) is measured.
    for (const QString &z : vollesNotenbuch())
        verwuerfelt << zeileverwuerfeln(z, true);
    for (auto _ : state)
        for (const QString &z : verwuerfelt)
            benchmark::DoNotOptimize(zeileverwuerfeln(z, false));
}
BENCHMARK(BM_Entwuerfeln)->Unit(benchmark::kMicrosecond);

} // namespace
