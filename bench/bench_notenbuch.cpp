// Building the grid of a full grade book (45 pupils, 50 grade columns) from
// its record, as the grade-book window does when it opens a book or after a
// change of its structure; typing into such a book, shown, through to the
// repainted grid; and saving it from its window.
#include "core/globals.h"
#include "core/notenbuchdatei.h"
#include "core/notenbuchgitter.h"
#include "gradebook/notenbuch.h"
#include "gradebook/notenbuchmenue.h"
#include "platform/flexgrid.h"
#include "tests/hilfen/testrahmen.h"
#include "tests/hilfen/vollesnotenbuch.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPaintEvent>
#include <QTemporaryDir>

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

// A key typed into a shown book window, timed until the grid has repainted:
// the key event goes to the grid, events are processed until the grid's
// viewport has painted. Stelle 1 times the first key of a grade ("4": the
// cell shows it), Stelle 2 the key that completes it ("-": stored, the row's
// averages recomputed, the cursor moved on). Every target cell is free of
// portal marks, so no key is refused. Counters: paints and painted pixels
// per timed key.
class Malzaehler : public QObject {
public:
    int malereien = 0;
    qint64 pixel = 0;

protected:
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Paint) {
            ++malereien;
            for (const QRect &r : static_cast<QPaintEvent *>(ereignis)->region())
                pixel += qint64(r.width()) * r.height();
        }
        return false;
    }
};

void tippen(FlexGrid *gitter, Malzaehler &zaehler, char zeichen)
{
    const int vorher = zaehler.malereien;
    QKeyEvent druck(QEvent::KeyPress, zeichen == '-' ? Qt::Key_Minus : Qt::Key_4, Qt::NoModifier,
                    QString(QLatin1Char(zeichen)));
    QCoreApplication::sendEvent(gitter, &druck);
    QKeyEvent los(QEvent::KeyRelease, druck.key(), Qt::NoModifier, druck.text());
    QCoreApplication::sendEvent(gitter, &los);
    do
        QCoreApplication::processEvents();
    while (zaehler.malereien == vorher);
}

void BM_Tastendruck(benchmark::State &state)
{
    const int gemessen = int(state.range(0));
    einstellungen.NBuchSpaltenbreite = 0;
    einstellungen.Ueberschreiben = true;
    einstellungen.NBZeilemarkieren = 1;
    einstellungen.NBNachkommastellen = 2;
    QMdiArea bereich;
    bereich.resize(1200, 900);
    auto *fenster = new Notenbuch(&bereich);
    fenster->buch = vollesBuch();
    fenster->s_ins_gitter();
    fenster->piepen = [] {};
    bereich.show();
    fenster->parentWidget()->showMaximized();
    fenster->nf->setFocus();
    Malzaehler zaehler;
    fenster->nf->viewport()->installEventFilter(&zaehler);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    int zeile = 1;
    int malereien = 0;
    qint64 pixel = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A grade column in view whose cell in this row carries no portal mark.
        int k = 1;
        while (fenster->buch.schueler[size_t(zeile - 1)].zellen[size_t(k)].portalmarke)
            ++k;
        fenster->beschaeftigt = true;
        fenster->nf->setRowCol(zeile, k + nfspalte::ErsteNote);
        fenster->beschaeftigt = false;
        zeile = zeile % hoechstSchueler + 1;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (gemessen == 2)
            tippen(fenster->nf, zaehler, '4');
        const int vorherMalereien = zaehler.malereien;
        const qint64 vorherPixel = zaehler.pixel;
        state.ResumeTiming();
        tippen(fenster->nf, zaehler, gemessen == 1 ? '4' : '-');
        state.PauseTiming();
        malereien += zaehler.malereien - vorherMalereien;
        pixel += zaehler.pixel - vorherPixel;
        if (gemessen == 1)
            tippen(fenster->nf, zaehler, '-');
        state.ResumeTiming();
    }
    state.counters["Malereien"] = benchmark::Counter(malereien, benchmark::Counter::kAvgIterations);
    state.counters["Pixel"] = benchmark::Counter(double(pixel), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Tastendruck)->Arg(1)->Arg(2)->ArgName("Stelle")->Unit(benchmark::kMicrosecond);

// A full grade book (every grade, comment and portal mark filled) opened from
// the data folder and saved by "Notenbuch speichern": the looks at both files,
// the writing of both and the window noting what it wrote. Under callgrind
// (bench/speicherbefehle.sh) only the saves count.
void BM_Speichern(benchmark::State &state)
{
    Testrahmen haupt;
    QTemporaryDir ordner;
    einstellungen.Daten = ordner.path() + u'/';
    einstellungen.Autospeichern = false;
    if (notenbuchspeichern(vollesNotenbuch(), true, einstellungen.Daten) != Speicherergebnis::Gespeichert) {
        state.SkipWithError("nicht gespeichert");
        return;
    }
    haupt.Tag = ordner.filePath(QStringLiteral("7a-Mathematik.dat"));
    Notenbuch *fenster = Notenbuch::erzeugen();
    if (!fenster) {
        state.SkipWithError("nicht geöffnet");
        return;
    }
    for (auto _ : state) {
        fenster->geaendert = true;
        CALLGRIND_START_INSTRUMENTATION;
        fenster->Menueleiste->NB_Speichern->trigger();
        CALLGRIND_STOP_INSTRUMENTATION;
        if (fenster->geaendert)
            state.SkipWithError("nicht gespeichert");
    }
}
BENCHMARK(BM_Speichern)->Iterations(10)->Unit(benchmark::kMillisecond);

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
