// Pupils sorted by name: a full correction book re-sorted after a pupil's
// rename (one row out of place, as the rename leaves it), and 1,000 names
// pasted into the new-book dialog from the clipboard. Under callgrind
// (bench/sortierbefehle.sh) only the measured steps count.
#include "core/globals.h"
#include "core/meldung.h"
#include "core/tagcodes.h"
#include "correction/korrekturzeilen.h"
#include "gradebook_setup/nb_selbstanlegen.h"
#include "platform/ulmexbindung.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testrahmen.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace {

// Surnames of a Bavarian class, accented ones among them.
const std::array<const char *, 45> nachnamen = {
    "Bauer",   "Çelik",     "Nowak",     "Núñez",    "Ørsted",   "Zimmermann", "Huber",   "Öztürk",   "Maier",
    "Müller",  "Schmid",    "Weiß",      "Šimek",    "Lê",       "Günther",    "Fischer", "Wagner",   "Becker",
    "Hoffmann", "Schäfer",  "Koch",      "Richter",  "Klein",    "Wolf",       "Schröder", "Neumann", "Schwarz",
    "Braun",   "Hofmann",   "Zimmer",    "Krüger",   "Hartmann", "Lange",      "Schmitt", "Werner",   "Krause",
    "Meier",   "Lehmann",   "Schulz",    "Köhler",   "Herrmann", "König",      "Walter",  "Mayer",    "Peters"};
const std::array<const char *, 23> vornamen = {"Anna",   "Ben",   "Can",   "Dörte", "Emil",  "Fatma", "Gül",   "Hanna",
                                               "Ida",    "Jonas", "Kübra", "Lena",  "Mia",   "Noah",  "Olga",  "Paul",
                                               "Quirin", "René",  "Sophie", "Timo", "Úrsula", "Vera", "Zoë"};

QString name(size_t i)
{
    return QString::fromUtf8(nachnamen[i % nachnamen.size()]) + QStringLiteral(", ") +
           QString::fromUtf8(vornamen[(i * 7) % vornamen.size()]);
}

// A correction book of 45 pupils, its rows in name order. A rename moves one
// pupil to the end and back: each sort finds one row out of place.
void BM_KorrekturbuchUmsortieren(benchmark::State &state)
{
    Korrekturbuchdaten kb = korrekturbuchbauen(0, 10, hoechstSchueler);
    for (size_t z = 0; z < size_t(hoechstSchueler); ++z)
        kb.zeilen[z].name = name(z);
    korrekturzeilensortieren(kb);
    const size_t mitte = size_t(hoechstSchueler) / 2, letzte = size_t(hoechstSchueler) - 1;
    const QString alt = kb.zeilen[mitte].name;
    for (auto _ : state) {
        kb.zeilen[mitte].name = QStringLiteral("Zwerger, Zenzi");
        CALLGRIND_START_INSTRUMENTATION;
        korrekturzeilensortieren(kb);
        CALLGRIND_STOP_INSTRUMENTATION;
        kb.zeilen[letzte].name = alt;
        CALLGRIND_START_INSTRUMENTATION;
        korrekturzeilensortieren(kb);
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    if (kb.zeilen[mitte].name != alt)
        state.SkipWithError("Der umbenannte Schüler steht nicht wieder an seinem Platz");
    state.counters["Sortierungen"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariant);
}
BENCHMARK(BM_KorrekturbuchUmsortieren)->Iterations(20)->Unit(benchmark::kMicrosecond);

// 1,000 names, unsorted, pasted into a new book's pupil list as the teacher
// does it: the paste button and its hint answered "Ok".
void BM_NamenEinfuegen(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    QStringList namen;
    for (int i = 0; i < anzahl; ++i)
        namen << name(size_t(i * 13 + i / 45)) + QStringLiteral(" %1").arg(i % 7);
    QGuiApplication::clipboard()->setText(namen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    Testrahmen haupt;
    haupt.Tag = tagcode::NeuesBuch;
    NB_Selbstanlegen dialog(&haupt);
    // One paste before: what is made once per run is made.
    meldungstest::starten({antwort::Ok});
    dialog.Command1->click();
    for (auto _ : state) {
        meldungstest::starten({antwort::Ok});
        CALLGRIND_START_INSTRUMENTATION;
        dialog.Command1->click();
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    meldungstest::beenden();
    if (dialog.List1->count() != anzahl)
        state.SkipWithError("Nicht alle Namen eingefügt");
}
BENCHMARK(BM_NamenEinfuegen)->Arg(1000)->ArgName("Namen")->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
