// Saving and loading a full grade book (45 pupils x 50 columns, every grade,
// comment and portal mark filled): about 4,700 + 2,250 lines.
#include "core/notenbuchdatei.h"
#include "tests/hilfen/vollesnotenbuch.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Times saving the same full book into one temporary folder on every iteration. A save not
// reported as Gespeichert marks the run as failed instead of stopping it.
void BM_NotenbuchSpeichern(benchmark::State &state)
{
    QTemporaryDir ordner;
    const Notenbuchdaten nb = vollesNotenbuch();
    for (auto _ : state)
        if (notenbuchspeichern(nb, true, ordner.path()) != Speicherergebnis::Gespeichert)
            state.SkipWithError("nicht gespeichert");
}
BENCHMARK(BM_NotenbuchSpeichern)->Unit(benchmark::kMillisecond);

void BM_NotenbuchLaden(benchmark::State &state)
{
    QTemporaryDir ordner;
    // Saves the book once before timing, so the timed loop only loads; if this save fails, the
    // loop never runs.
    if (notenbuchspeichern(vollesNotenbuch(), true, ordner.path()) != Speicherergebnis::Gespeichert) {
        state.SkipWithError("nicht gespeichert");
        return;
    }
    const QString pfad = ordner.filePath(QStringLiteral("7a-Mathematik.dat"));
    // Declared outside the loop, so every load after the first fills a book that an earlier load
    // already filled.
    Notenbuchdaten nb;
    for (auto _ : state)
        if (!notenbuchladen(nb, pfad, ordner.path()))
            state.SkipWithError("nicht geladen");
}
BENCHMARK(BM_NotenbuchLaden)->Unit(benchmark::kMillisecond);

} // namespace
