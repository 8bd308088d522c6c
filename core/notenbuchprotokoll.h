#pragma once
// What other windows do with an open grade-book window, as typed calls: its
// grid nf and the presses of its hidden buttons through which grades travel
// (the grade import, the grade transfer of the correction window). A
// grade-book window implements it; the others reach it through the list of
// open windows with dynamic_cast.
#include <QString>

class FlexGrid;

class Notenbuchprotokoll {
public:
    virtual ~Notenbuchprotokoll() = default;

    // The grid nf: row 0 the headings, row r pupil r - 1, grade column g in
    // grid column g + nfspalte::ErsteNote.
    virtual FlexGrid *gitter() = 0;
    // b0_1: each press turns the window's busy flag over; while it is set,
    // the grid's events do nothing.
    virtual void beschaeftigtumschalten() = 0;
    // spa: makes grade column spalte (from 0) current and gives its kind,
    // "0" written or "1" oral.
    virtual QString spaltenart(int spalte) = 0;
    // Command2: grade note for grid row zeile (1 = first pupil) in grade
    // column spalte (from 0), with its portal mark; the window stores it,
    // restyles the cell, recomputes the pupil's averages and marks the book
    // changed. Outside the book nothing changes.
    virtual void noteuebertragen(int zeile, int spalte, const QString &note, bool portalmarke) = 0;
    // Command1: marks the book changed.
    virtual void geaendertmelden() = 0;
    // akb and nkb: the window's commands "Altes Korrekturbuch" (the chooser
    // of its correction books) and "Neues Korrekturbuch".
    virtual void altesKorrekturbuch() = 0;
    virtual void neuesKorrekturbuch() = 0;
    // The book file could not be read completely.
    virtual bool buchbeschaedigt() const = 0;

protected:
    Notenbuchprotokoll() = default;
    Notenbuchprotokoll(const Notenbuchprotokoll &) = default;
    Notenbuchprotokoll &operator=(const Notenbuchprotokoll &) = default;
};
