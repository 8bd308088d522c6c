#pragma once
// Typing into the correction grid, one key at a time and without an edit
// box: the text a key makes of the current cell by the book's kind, whether
// the entry is complete, what is refused, and where the cursor goes next.
// Grid positions: pupil z stands in row z + 3, column c shows entry c - 1;
// columns 0 and 1 hold the numbers and names.
#include "core/buchdaten.h"

#include <QString>

#include <optional>

enum class Korrekturrichtung { Rechts, Unten };

// The messages of a refused entry.
QString zuvielePunkteText();
QString ungueltigeEingabeText();

struct Korrekturtaste {
    QString text;          // the cell's text afterwards (the old one when refused)
    bool fertig = false;   // the entry is complete: the cursor moves on
    QString ablehnung;     // not empty: refused with this message, nothing stored
    bool neueingabe = false; // the next digit starts a new text
    // The key changed the cell's text: the book counts as changed. A refused
    // key, or one that leaves the text as it was (Enter, Escape), does not.
    bool aenderung = false;
};

// Key taste (its character code; 8 Backspace, 13 Enter, 32 Space) typed into
// a cell of kind art (korrekturart) showing zelltext, in a column whose
// maximum is maximum. punkte: a points course (grades books take 0 to 15).
Korrekturtaste korrekturtaste(int art, bool punkte, const QString &maximum, const QString &zelltext,
                              bool neueingabe, int taste);

struct Gitterort {
    int zeile = 0;
    int spalte = 0;
    bool operator==(const Gitterort &) const = default;
};

// The cell after a complete entry in (zeile, spalte). Down: the next pupil;
// after the last one the first pupil of the next column when that is an input
// column. Right: the next column when it is an input column, else the first
// column of the next pupil. Where neither exists the cursor stays.
Gitterort weiterruecken(const Korrekturbuchdaten &kb, Gitterort ort, Korrekturrichtung richtung);

// The special mode's next empty input cell: right, the first empty input of
// the row; down, the first empty cell of the column. None: stay.
std::optional<Gitterort> leerezellesuchen(const Korrekturbuchdaten &kb, Gitterort ort, Korrekturrichtung richtung);

// The column the cursor may rest in when it enters column spalte: never
// right of the last task or part-grade column, and left past computed
// columns to the nearest input column (not left of column 2).
int eingabespalte(const Korrekturbuchdaten &kb, int spalte);
