// Breaking a message box's line that is too wide for the screen: a sentence
// naming a path of 250 and of 1,000 characters without blanks, measured as
// the box's label measures its text, for a box with a symbol on a screen
// 1,280 pixels wide.
#include "library/meldungsstil.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

namespace {

// The room such a box leaves its text (pixels).
constexpr int raum = 1171;

QString pfad(int laenge)
{
    QString p = QStringLiteral("/home/lehrerin");
    for (int i = 1; p.size() < laenge; ++i)
        p += QStringLiteral("/Schuljahr_%1_Klassenlisten").arg(i);
    return p.left(laenge);
}

void BM_Pfadumbrechen(benchmark::State &state)
{
    const QString text = QStringLiteral("Die Datei \"") + pfad(int(state.range(0)))
                         + QStringLiteral("\" kann nicht gelesen werden: Zugriff verweigert.");
    const QLabel label;
    const QFontMetrics fm = label.fontMetrics();
    const auto breite = [&fm](QStringView stueck) {
        return fm.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, stueck.toString()).width();
    };
    // The font's glyphs are loaded before the clock runs.
    benchmark::DoNotOptimize(zeilenumbrechen(text, raum, breite));
    for (auto _ : state)
        benchmark::DoNotOptimize(zeilenumbrechen(text, raum, breite));
}
BENCHMARK(BM_Pfadumbrechen)->Arg(250)->Arg(1000)->ArgName("Zeichen")->Unit(benchmark::kMicrosecond);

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
