// A full correction book (45 pupils, 50 tasks: 53 task-block columns):
// regrading every pupil from the entries, as opening the book and every
// change of bounds do, rebuilding the correction grid from the record,
// printing its exam record through the preview, and saving it from its window.
#include "core/bewertung.h"
#include "core/globals.h"
#include "core/korrekturbuchdatei.h"
#include "correction/korrekturbuch.h"
#include "correction/korrekturbuchmenue.h"
#include "platform/druckerdialog.h"
#include "printing/druckerziel.h"
#include "printing/druckvorschau.h"
#include "printing/kb_druck.h"
#include "tests/hilfen/korrekturbuecher.h"
#include "tests/hilfen/testrahmen.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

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

// The printer dialog confirmed as it was primed.
class Bestaetigen : public Druckerdialog {
public:
    bool zeigen(QWidget *, Druckdialogwerte &) override { return true; }
};

// The exam record of a full book as a teacher prints it: one list of the
// individual results, one of the overall results, a label for every pupil
// and the cover sheet, shown in the preview and then, after "Drucken",
// printed into a PDF file. Schrift 0 is the printer font Arial 10, 1 DejaVu
// Sans 11. Under callgrind (bench/druckbefehle.sh) only the timed jobs
// count; one untimed job before them fills the font caches.
void BM_VorschauUndDruck(benchmark::State &state)
{
    const bool dejavu = state.range(0) == 1;
    Testrahmen haupt;
    QTemporaryDir ordner;
    kbuebergabe = vollesKorrekturbuch(0);
    einstellungen.Druckvorschau = 1;
    einstellungen.drucker.Font = dejavu ? QStringLiteral("DejaVu Sans") : QStringLiteral("Arial");
    einstellungen.drucker.Size = dejavu ? 11 : 10;
    Druckerziel &p = Printer();
    p.setFontName(einstellungen.drucker.Font);
    p.setFontSize(einstellungen.drucker.Size);
    p.setAusgabedatei(ordner.filePath(QStringLiteral("korrekturbuch.pdf")));
    Bestaetigen dialog;
    druckerdialogsetzen(&dialog);
    KB_Druck k;
    k.Check2->setChecked(true);
    int seiten = 0;
    const auto drucken = [&] {
        k.Knoepfe[0][1]->trigger();
        k.Knoepfe[1][1]->trigger();
        k.knoten().first()->setCheckState(0, Qt::Checked);
        QTimer::singleShot(0, &k, [&seiten] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *v = qobject_cast<Druckvorschau *>(w); v && v->isVisible()) {
                    seiten = v->Seite.Count();
                    v->Drucken->click();
                }
        });
        k.Ok->click();
    };
    drucken();
    for (auto _ : state) {
        CALLGRIND_START_INSTRUMENTATION;
        drucken();
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    state.counters["Seiten"] = seiten;
    druckerdialogsetzen(nullptr);
    p.setAusgabedatei(QString());
}
BENCHMARK(BM_VorschauUndDruck)->Arg(0)->Arg(1)->ArgName("Schrift")->Iterations(3)->Unit(benchmark::kMillisecond);

// A full correction book opened from its file and saved by "Korrekturbuch
// speichern": the looks at the file, its writing and the window noting what
// it wrote. Under callgrind (bench/speicherbefehle.sh) only the saves count.
void BM_Speichern(benchmark::State &state)
{
    Testrahmen haupt;
    QTemporaryDir ordner;
    einstellungen.Autospeichern = false;
    haupt.Tag = ordner.filePath(QStringLiteral("7a-Mathematik.k00"));
    if (korrekturbuchspeichern(vollesKorrekturbuch(0), false, haupt.Tag) != 0) {
        state.SkipWithError("nicht gespeichert");
        return;
    }
    Korrekturbuch *fenster = Korrekturbuch::erzeugen();
    if (!fenster) {
        state.SkipWithError("nicht geöffnet");
        return;
    }
    for (auto _ : state) {
        fenster->geaendert = true;
        CALLGRIND_START_INSTRUMENTATION;
        fenster->Menueleiste->KB_datei_steichern->trigger();
        CALLGRIND_STOP_INSTRUMENTATION;
        if (fenster->geaendert)
            state.SkipWithError("nicht gespeichert");
    }
}
BENCHMARK(BM_Speichern)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
