// Saving and loading a full grade book (45 pupils x 50 columns, every grade,
// comment and portal mark filled): about 4,700 + 2,250 lines.
#include "core/notenbuchdatei.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

Notenbuchdaten vollesNotenbuch()
{
    Notenbuchdaten nb;
    nb.fach = QStringLiteral("Mathematik");
    nb.bezeichnung = QStringLiteral("7a");
    nb.klassleiter = QStringLiteral("Frau Huber");
    nb.kursart = QStringLiteral("Klasse");
    nb.fensterbreite = 9000.25f;
    nb.schuelerzahl = hoechstSchueler;
    nb.aufbau.spaltenzahl = hoechstNotenspalten;
    for (int k = 0; k < hoechstNotenspalten; ++k)
        nb.aufbau.spalten[size_t(k)] = {quint8(1 + k % 2), quint8(1 + k % 6), QStringLiteral("Schulaufgabe %1").arg(k),
                                       QStringLiteral("Bruchrechnung und Dreisatz")};
    for (int r = 0; r < hoechstSchueler; ++r) {
        Schuelerzeile &z = nb.schueler[size_t(r)];
        z.name = QStringLiteral("Müller-Lüdenscheidt, Maximilian %1").arg(r);
        z.schluessel = 123456 + r;
        for (Notenzelle &zelle : z.zellen)
            zelle = {QStringLiteral("2-"), QStringLiteral("Nachtermin wegen Krankheit"), true};
    }
    return nb;
}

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
    if (notenbuchspeichern(vollesNotenbuch(), true, ordner.path()) != Speicherergebnis::Gespeichert) {
        state.SkipWithError("nicht gespeichert");
        return;
    }
    const QString pfad = ordner.filePath(QStringLiteral("7a-Mathematik.dat"));
    Notenbuchdaten nb;
    for (auto _ : state)
        if (!notenbuchladen(nb, pfad, ordner.path()))
            state.SkipWithError("nicht geladen");
}
BENCHMARK(BM_NotenbuchLaden)->Unit(benchmark::kMillisecond);

} // namespace
