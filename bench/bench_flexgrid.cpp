// The grid of a full grade book (45 pupils, 54 grade columns: 46 x 60 cells):
// building it as the grade-book window does, restyling every grade cell by
// position and by moving the current cell, and painting it once.
#include "platform/flexgrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

namespace {

constexpr int zeilen = 46;
// Six fixed columns (number, name and four averages) plus 54 grade columns make 60; row 0 is the
// header, so rows 1 to 45 hold the pupils.
constexpr int spalten = 60;

// Clear comes first so that each benchmark iteration rebuilds from an empty grid instead of
// restyling the previous one.
void aufbauen(FlexGrid &gitter)
{
    gitter.Clear();
    gitter.setRows(zeilen);
    gitter.setCols(spalten);
    gitter.setFixedCols(6);
    gitter.setRow(0);
    for (int c = 0; c < spalten; ++c) {
        gitter.setColWidth(c, c == 1 ? 2200 : 400);
        gitter.setColAlignment(c, c == 1 ? FlexGrid::LinksMitte : FlexGrid::Mitte);
        gitter.setColAlignmentFixed(c, c == 1 ? FlexGrid::LinksMitte : FlexGrid::Mitte);
        // Grade columns are headed "SA 1" to "SA 54": column 6 gives 6 - 5 = 1.
        gitter.setTextMatrix(0, c, c < 6 ? QStringLiteral("Ges") : QStringLiteral("SA %1").arg(c - 5));
    }
    for (int r = 1; r < zeilen; ++r) {
        gitter.setTextMatrix(r, 0, QString::number(r));
        gitter.setTextMatrix(r, 1, QStringLiteral("Müller-Lüdenscheidt, Maximilian"));
        gitter.setRowData(r, 100000 + r);
        for (int c = 6; c < spalten; ++c)
            gitter.setTextMatrix(r, c, QStringLiteral("2-"));
        for (int c = 2; c < 6; ++c)
            gitter.setTextMatrix(r, c, QStringLiteral("2,35"));
    }
}

void BM_Aufbauen(benchmark::State &state)
{
    FlexGrid gitter;
    gitter.resize(1000, 700);
    const bool neuZeichnen = state.range(0) != 0;
    // With Redraw 0 the build runs with redrawing switched off, as the window does it; the flag is
    // switched back on after each build, so the next iteration starts from the same state.
    for (auto _ : state) {
        gitter.setRedraw(neuZeichnen);
        aufbauen(gitter);
        gitter.setRedraw(true);
    }
    // A fixed count per build (46 x 60 = 2760), not a rate.
    state.counters["Zellen"] = zeilen * spalten;
}
BENCHMARK(BM_Aufbauen)->Arg(0)->Arg(1)->ArgName("Redraw")->Unit(benchmark::kMicrosecond);

void BM_UmfaerbenNachPosition(benchmark::State &state)
{
    FlexGrid gitter;
    aufbauen(gitter);
    int runde = 0;
    for (auto _ : state) {
        // Colour and boldness alternate each round, so every setter writes a value that differs
        // from what the cell already holds: odd rounds give yellow and bold, even rounds red and
        // plain.
        const QColor farbe = ++runde % 2 ? QColor(255, 255, 0) : QColor(255, 0, 0);
        // Only the 45 x 54 = 2430 grade cells are restyled; the header row and the fixed columns
        // keep their style.
        for (int r = 1; r < zeilen; ++r)
            for (int c = 6; c < spalten; ++c) {
                gitter.setCellBackColor(r, c, farbe);
                gitter.setCellForeColor(r, c, Qt::black);
                gitter.setCellFontBold(r, c, runde % 2);
                gitter.setCellFontItalic(r, c, false);
                gitter.setCellFontUnderline(r, c, false);
            }
    }
}
BENCHMARK(BM_UmfaerbenNachPosition)->Unit(benchmark::kMicrosecond);

// As the windows restyle: the current cell moves over every grade cell (each
// move raising its events to a connected window) and the CellXxx members
// style it.
void BM_UmfaerbenUeberAktuelleZelle(benchmark::State &state)
{
    FlexGrid gitter;
    aufbauen(gitter);
    int ereignisse = 0;
    // The grid itself is the receiver, so the lambdas run directly on this thread; counting the
    // events keeps their delivery in the measured time.
    QObject::connect(&gitter, &FlexGrid::LeaveCell, &gitter, [&ereignisse] { ++ereignisse; });
    QObject::connect(&gitter, &FlexGrid::RowColChange, &gitter, [&ereignisse] { ++ereignisse; });
    int runde = 0;
    for (auto _ : state) {
        const QColor farbe = ++runde % 2 ? QColor(255, 255, 0) : QColor(255, 0, 0);
        for (int r = 1; r < zeilen; ++r)
            for (int c = 6; c < spalten; ++c) {
                gitter.setRowCol(r, c);
                gitter.setCellBackColor(farbe);
                gitter.setCellForeColor(Qt::black);
                gitter.setCellFontBold(runde % 2);
            }
    }
    benchmark::DoNotOptimize(ereignisse);
}
BENCHMARK(BM_UmfaerbenUeberAktuelleZelle)->Unit(benchmark::kMicrosecond);

void BM_Zeichnen(benchmark::State &state)
{
    FlexGrid gitter;
    gitter.resize(1000, 700);
    aufbauen(gitter);
    // Column 8 is bold in rows 1, 4, …, 43 (15 cells), so painting also has to switch to a bold
    // font.
    for (int r = 1; r < zeilen; r += 3)
        gitter.setCellFontBold(r, 8, true);
    QImage bild(gitter.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        gitter.render(&bild);
}
BENCHMARK(BM_Zeichnen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the benchmark run without a display, unless a platform is
    // already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
