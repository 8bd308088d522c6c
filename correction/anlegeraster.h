#pragma once
// The task grid of the correction-book creation dialog without its widget:
// per kind the column plan (headings, maxima, placeholders, weights, widths),
// which cells take typing, where the cursor lands, and the count steps that
// insert or remove task columns and parts together with every pupil's entries.
#include "core/buchdaten.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The width a column of the task grid gets; the dialog measures the texts in its font.
enum class Rasterbreite : quint8 {
    Aufgabe,      // 400 twips
    Beschriftung, // "Maximale PunktezahlM"
    Summe,        // "SummeM"
    Ergebnis,     // "PunkteM"
    Teilnote,     // "Teilnote 2m "
    Schmal,       // 1 twip: the mean column of a single task or part
};

struct Rasterspalte {
    std::array<QString, 3> text;
    std::array<bool, 3> fest{}; // not for typing: drawn in the fixed-cell colour
    qint32 gewicht = 0;         // the column's data value
    Rasterbreite breite = Rasterbreite::Aufgabe;
};

struct Aufgabenraster {
    int art = 0; // korrekturart 0 to 3
    QList<Rasterspalte> spalten;

    int spaltenzahl() const { return int(spalten.size()); }
    // Tasks (kinds 0 and 1) or parts (kinds 2 and 3) the grid has.
    int anzahl() const;
    // The last row Enter walks through: the maxima on the points page, the
    // second heading on the grades page; a part grid takes typing in its
    // first row only, so the walk leaves it there instead of circling back.
    int letzteeingabezeile() const { return art == 0 ? 2 : art == 1 ? 1 : 0; }
    bool eingebbar(int zeile, int spalte) const;
};

// Highest task or part count per kind.
int hoechstanzahl(int art);

// Lays out the grid of kind art with n tasks or parts: the weights of columns
// 0 to count - 3 come from gewicht, the result heading follows punkte, and a
// BE grid takes its part maxima from teilmaxima (parts 1 to n; missing ones
// stay empty).
Aufgabenraster rasteranlegen(int art, int n, const std::array<qint16, hoechstKorrekturspalten> &gewicht, bool punkte,
                             const QStringList &teilmaxima = {});

// The cell the cursor settles on when it enters (zeile, spalte): the nearest
// cell for typing to the left in the same row, else the same column one row
// higher; (0, 0) when none is found.
struct Rasterzelle {
    int zeile = 0;
    int spalte = 0;
    bool operator==(const Rasterzelle &) const = default;
};
Rasterzelle zelleeinrasten(const Aufgabenraster &raster, int zeile, int spalte);

// Where Enter leaves a task-grid cell: the next task column, else column 1 of
// the next row for typing; none past the last one (the focus then leaves the grid).
std::optional<Rasterzelle> naechsteaufgabenzelle(const Aufgabenraster &raster, Rasterzelle von);

// Kinds 0 and 1: a new empty task column at position pos (1 to count - 2);
// every pupil's entries from pos on move one place right.
void aufgabeeinfuegen(Aufgabenraster &raster, Korrekturbuchdaten &kb, int pos);
// Kinds 0 and 1: the task column may go (no heading, no maximum other than
// "---", no pupil entry).
bool aufgabeleer(const Aufgabenraster &raster, const Korrekturbuchdaten &kb, int spalte);
void aufgabeentfernen(Aufgabenraster &raster, Korrekturbuchdaten &kb, int spalte);

// Kinds 2 and 3: part n + 1 added at the end, its value column showing
// maximum (kind 2); every pupil's entries move with the columns.
void teilanhaengen(Aufgabenraster &raster, Korrekturbuchdaten &kb, const QString &maximum);
// Kinds 2 and 3: the last part may go (no pupil entry in its value column).
bool letzterteilleer(const Aufgabenraster &raster, const Korrekturbuchdaten &kb);
void letztenteilentfernen(Aufgabenraster &raster, Korrekturbuchdaten &kb);

// The weighting panel: column spalte (a task or part, or a part's grade
// column, which stands for its part) gets weight w; a part's grade column
// follows with -w. Columns outside the tasks or parts are left alone.
// Returns the task or part column changed, or 0.
int gewichtsetzen(Aufgabenraster &raster, int spalte, int w);
