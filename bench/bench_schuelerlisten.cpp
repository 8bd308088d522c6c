// Reading pupil lists as the import does: a sports-day export of 2,000
// lines split into its fields, and a report list of about 2,000 lines that a
// spreadsheet saved as UTF-16, decoded and then read for its classes.
#include "core/textkodierung.h"
#include "gradebook_setup/schuelerlisten.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

constexpr int zeilenzahl = 2000;
constexpr int proKlasse = 32;

QString klassenname(int k) { return QStringLiteral("%1%2").arg(5 + k % 8).arg(QChar(u'a' + k / 8)); }

QStringList sportfestzeilen()
{
    QStringList zeilen;
    for (int i = 0; i < zeilenzahl; ++i)
        zeilen << QStringLiteral("%1,\"Müller-Lüdenscheid%2\",\"Anna-Lena\",\"W\",\"01.02.2008\",\"2008\",\"\",\"%3\"")
                      .arg(i + 1)
                      .arg(i)
                      .arg(klassenname(i / proKlasse));
    return zeilen;
}

// Page headers as the report generator repeats them, every class on one page.
QStringList berichtszeilen()
{
    QStringList zeilen;
    for (int k = 0; zeilen.size() < zeilenzahl; ++k) {
        zeilen << QStringLiteral("Gymnasium Hintertupfing") << QStringLiteral("Klasse: ") + klassenname(k)
               << QStringLiteral("Klassenleitung:    Frau Weiß") << QString(38, u'=')
               << QStringLiteral("|Nr.|Schüler                         |") << QString(38, u'=');
        for (int p = 1; p <= proKlasse; ++p)
            zeilen << QStringLiteral("|%1|%2|").arg(p, 3).arg(QStringLiteral("Öztürk Jörg %1").arg(p), -32);
        zeilen << QStringLiteral("                                        Seite %1").arg(k + 1);
    }
    return zeilen;
}

QByteArray utf16le(const QString &text)
{
    QByteArray b("\xFF\xFE", 2);
    for (const QChar z : text)
        b += char(z.unicode() & 0xFF) + QByteArray(1, char(z.unicode() >> 8));
    return b;
}

void BM_SportfestAuswerten(benchmark::State &state)
{
    const QStringList zeilen = sportfestzeilen();
    for (auto _ : state) {
        Listenbefund befund;
        benchmark::DoNotOptimize(bjslisteauswerten(zeilen, &befund));
    }
    state.counters["Zeilen"] = double(zeilen.size());
}
BENCHMARK(BM_SportfestAuswerten)->Unit(benchmark::kMillisecond);

void BM_BerichtslisteUtf16Dekodieren(benchmark::State &state)
{
    const QByteArray bytes = utf16le(berichtszeilen().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    for (auto _ : state) {
        QList<qsizetype> unklar;
        QList<qsizetype> zusatz;
        benchmark::DoNotOptimize(fremdtextDekodieren(bytes, &unklar, &zusatz));
    }
    state.counters["Bytes"] = double(bytes.size());
}
BENCHMARK(BM_BerichtslisteUtf16Dekodieren)->Unit(benchmark::kMillisecond);

// A UTF-16 report list with a Windows-1252 one joined behind it whose every
// line holds a zero byte (a damaged copy): the cost grows with the length.
void BM_NullbytesDekodieren(benchmark::State &state)
{
    QStringList zeilen = berichtszeilen().first(int(state.range(0)));
    QByteArray achtbit;
    for (const QString &z : std::as_const(zeilen))
        achtbit += z.toLatin1().insert(z.size() / 2, '\0') + "\r\n";
    const QByteArray bytes = utf16le(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")) + achtbit;
    for (auto _ : state) {
        QList<qsizetype> unklar;
        QList<qsizetype> zusatz;
        benchmark::DoNotOptimize(fremdtextDekodieren(bytes, &unklar, &zusatz));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NullbytesDekodieren)->RangeMultiplier(4)->Range(125, 2000)->Complexity(benchmark::oN);

void BM_BerichtslisteAuswerten(benchmark::State &state)
{
    const QStringList zeilen = berichtszeilen();
    for (auto _ : state) {
        Listenbefund befund;
        benchmark::DoNotOptimize(berichtslisteauswerten(zeilen, &befund));
    }
    state.counters["Zeilen"] = double(zeilen.size());
}
BENCHMARK(BM_BerichtslisteAuswerten)->Unit(benchmark::kMillisecond);

} // namespace
