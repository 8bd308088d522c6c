#pragma once
// The widget-free side of the settings dialog: the keys it stores and their
// order, the checks of typed numbers against the settings table, and the
// arithmetic of the own grading keys (percent texts, the points grid filled
// in from the grade bounds, the checks before a key is stored).
#include "core/einstellungen.h"
#include "core/inidatei.h"
#include "core/werteformate.h"

#include <QList>
#include <QString>
#include <QStringList>

// ---- storing -------------------------------------------------------------------

struct Optionsschluessel {
    Inieintrag eintrag;
    bool fortschritt = true; // the progress bar moves on before this key
};

// Every key the dialog writes, in its order, with its value from e; the
// printer's keys but "Umschlag" only when mitDrucker.
QList<Optionsschluessel> optionsschluessel(const Einstellungen &e, bool mitDrucker);
// The progress bar's end for a subject count.
int fortschrittsende(int faecherzahl);

// ---- typed numbers -------------------------------------------------------------

// A typed value of the setting [bereich] schluessel: a number of the key's
// type within the limits of the settings table. Empty text when it is one,
// else the German reason to show.
QString zahlpruefen(const QString &text, const QString &bereich, const QString &schluessel);

// A whole number from a box that bounds itself when it is left: empty gives
// leer, a number above oben gives oben, below 1 gives 1; text that is not a
// number gives leer as well.
QString zahlbegrenzen(const QString &text, int leer, int oben);

// ---- own grading keys ----------------------------------------------------------

// The column count of the grade grid and of the points grid.
inline constexpr int notenspalten = 7;
inline constexpr int punktespalten = 17;
inline constexpr int eigeneschluesselzahl = 10;

// A number formatted with "#0.#" or "##0.#" leaves a "," behind whole numbers: cut it.
QString kommaentfernen(const QString &text);
// A share as the grids show it: percent with at most one decimal.
QString prozenttext(float anteil);
// A bound the points grid is filled in with.
QString grenztext(float wert);
// The share stored for a cell's percent text: divided by 100, four decimals.
Gewandelt<float> anteilaustext(const QString &text);

// Fills in the points grid's upper bounds (row 2, index = column) from the
// bound just typed into column t of the grade grid, only where the points
// cell at the grade's top is still empty. Texts that are not numbers fill in
// nothing.
void punktevorbelegen(QStringList &punkte, int t, const QString &text);

// The checks before a key is stored, in their order; Keiner when it may be stored.
enum class Schluesselfehler { Keiner, NameLeer, NameUngueltig, NameDoppelt, Unvollstaendig, KeineZahl, Inkonsistent };
struct Schluesselpruefung {
    Schluesselfehler fehler = Schluesselfehler::Keiner;
    int gitter = 0; // the grid and column to mend
    int spalte = 0;
};
// name: the typed name; namen: the own keys' names; eigener: the list index
// of the key being changed (-1 for a new key); noten, punkte: row 2 of the
// two grids by column.
Schluesselpruefung schluesselpruefen(const QString &name, const QStringList &namen, int eigener,
                                     const QStringList &noten, const QStringList &punkte);
QString schluesselfehlertext(Schluesselfehler fehler);
