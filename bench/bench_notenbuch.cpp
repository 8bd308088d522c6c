// Building the grid of a full grade book (45 pupils, 50 grade columns) from
// its record, as the grade-book window does when it opens a book or after a
// change of its structure; and typing one grade into such a book through to
// the updated averages of its row.
#include "core/globals.h"
#include "gradebook/notenbuch.h"
#include "platform/flexgrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>

namespace {

Notenbuchdaten vollesBuch()
{
    Notenbuchdaten nb;
    nb.bezeichnung = QStringLiteral("10c");
    nb.fach = QStringLiteral("Deutsch");
    nb.kursart = QStringLiteral("Klasse");
    nb.schuelerzahl = hoechstSchueler;
    nb.aufbau.spaltenzahl = hoechstNotenspalten;
    nb.aufbau.berechnung = 2;
    static const char *noten[] = {"1 ", "2-", "+3", "4 ", "5 ", "6 ", "  ", "3-"};
    for (int k = 0; k < hoechstNotenspalten; ++k) {
        Notenspalte &s = nb.aufbau.spalten[size_t(k)];
        s.art = k % 3 == 0 ? 2 : 1;
        s.gewicht = quint8(k % 6 + 1);
        s.ueberschrift = QStringLiteral("Ex %1").arg(k + 1);
    }
    for (int r = 0; r < hoechstSchueler; ++r) {
        Schuelerzeile &z = nb.schueler[size_t(r)];
        z.name = QStringLiteral("Müller-Lüdenscheidt, Maximilian %1").arg(r + 1);
        z.schluessel = 100000 + r;
        for (int k = 0; k < hoechstNotenspalten; ++k) {
            z.zellen[size_t(k)].note = QString::fromLatin1(noten[(r + k) % 8]);
            z.zellen[size_t(k)].portalmarke = (r + k) % 11 == 0;
        }
    }
    return nb;
}

void BM_GitterAufbauen(benchmark::State &state)
{
    einstellungen.NBuchSpaltenbreite = quint8(state.range(0));
    QMdiArea bereich;
    bereich.resize(1200, 800);
    auto *fenster = new Notenbuch(&bereich);
    fenster->buch = vollesBuch();
    fenster->resize(1100, 700);
    for (auto _ : state)
        fenster->s_ins_gitter();
    state.counters["Zellen"] = (hoechstSchueler + 1) * (hoechstNotenspalten + 6);
}
BENCHMARK(BM_GitterAufbauen)->Arg(0)->Arg(1)->ArgName("Spaltenbreite")->Unit(benchmark::kMillisecond);

// Two keys complete a grade ("4", "-"): stored, the row recomputed, the
// cursor moved on with the status panels refreshed.
void BM_NoteEintippen(benchmark::State &state)
{
    einstellungen.NBuchSpaltenbreite = 0;
    einstellungen.Ueberschreiben = true;
    einstellungen.NBZeilemarkieren = 1;
    einstellungen.NBNachkommastellen = 2;
    QMdiArea bereich;
    bereich.resize(1200, 800);
    auto *fenster = new Notenbuch(&bereich);
    fenster->buch = vollesBuch();
    fenster->resize(1100, 700);
    fenster->s_ins_gitter();
    fenster->piepen = [] {};
    int zeile = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fenster->beschaeftigt = true;
        fenster->nf->setRowCol(zeile, 7);
        fenster->beschaeftigt = false;
        zeile = zeile % hoechstSchueler + 1;
        state.ResumeTiming();
        fenster->Notenbuch_nf_KeyPress('4');
        fenster->Notenbuch_nf_KeyPress('-');
    }
}
BENCHMARK(BM_NoteEintippen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
