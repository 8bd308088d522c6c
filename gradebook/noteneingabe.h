#pragma once
// Typing grades straight into the grade grid, one key at a time and without
// an edit box. Noteneingabe holds the window's entry position and turns each
// key and the current cell's text into an outcome that the window applies to
// its grid and record; it touches neither.
#include "core/buchdaten.h"
#include "core/meldung.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

enum class Eingaberichtung { Rechts, Unten };

// The overwrite question: text, message-box style (Ok and Abbrechen, stop
// icon) and title. The answer Abbrechen (2) drops the key.
QString ueberschreibenFrage();
QString ueberschreibenTitel();
constexpr int ueberschreibenStil = meldung::OkAbbrechenStopp;

// Where a key lands: the current grid cell and what the entry rules need
// to know about it and the book.
struct Eingabelage {
    bool kurs = false;       // course book: points 0 to 15
    int zeile = 0;           // grid row, 1 = first pupil
    int spalte = 0;          // grid column, 6 = first grade column
    int schuelerzahl = 0;
    int spaltenzahl = 0;
    quint8 art = 0;          // kind of the current grade column: 1 oral, 2 written
    bool portalmarke = false;   // the cell carries the portal mark: typing is locked
    QString note;               // the grade the record holds for the cell
    bool ueberschreiben = false; // setting Ueberschreiben: overwrite without asking
    Eingaberichtung richtung = Eingaberichtung::Unten;

    // A grade cell of a book with pupils and grade columns.
    bool notenzelle() const;
};

// The position of grid cell (zeile, spalte) of nb, with the book's kind,
// counts, the column's kind and the cell's portal mark and grade taken from
// the record.
Eingabelage eingabelage(const Notenbuchdaten &nb, int zeile, int spalte, bool ueberschreiben,
                        Eingaberichtung richtung);

enum class Eingabeaktion {
    Nichts,     // not a grade cell, or a book without pupils or grade columns
    Gesperrt,   // the cell carries the portal mark: beep, nothing else
    Rueckfrage, // ask the overwrite question; unless it is answered Abbrechen,
                // feed the same key and text again with the confirmation
    Verarbeitet // apply the fields of the outcome
};

struct Eingabeergebnis {
    Eingabeaktion aktion = Eingabeaktion::Nichts;
    int piepen = 0;             // beeps to sound
    QString text;               // the cell's new text
    std::optional<int> stil;    // display style of farben for the cell; none: keep it
    bool speichern = false;     // store `text` as the grade of the cell
    bool neuberechnen = false;  // then recompute the row's averages (NBR)
    // The key changed the cell's text or its stored grade: the book counts
    // as changed. A refused key, or Enter, Space or Backspace on an empty
    // cell, changes nothing.
    bool aenderung = false;
    int zeile = 0;              // the current cell afterwards; it moves only after
    int spalte = 0;             // a completed grade (then also mark the row and
                                // refresh the status bar, and scroll it into view)
};

class Noteneingabe {
public:
    // One key (its character code: digits, "+", "-", Enter 13, Space 32,
    // Backspace 8; anything else is refused) typed into the cell described by
    // lage whose grid text is zelltext.
    Eingabeergebnis taste(int zeichen, const QString &zelltext, const Eingabelage &lage,
                          bool ueberschreibenBestaetigt = false);

    // The grade cell being left shows zelltext: the text to store as its
    // grade before the row is recomputed, or none when lage is no grade cell.
    // Either way the next cell starts afresh.
    std::optional<QString> zelleVerlassen(const QString &zelltext, const Eingabelage &lage);

    // The next key starts a new grade, as in a cell just entered.
    void neubeginnen() { m_eingabestelle = 0; }

    // 0 nothing typed since the cell was entered, 1 the first character of a
    // grade typed, 2 a grade completed.
    quint8 eingabestelle() const { return m_eingabestelle; }

private:
    quint8 m_eingabestelle = 0;
};

// A cell's text as a stored grade: a text without a digit ("+", "-", "+-")
// is no grade and becomes "  ", a short one is filled with blanks ("4" -> "4 ").
QString notentextabschliessen(const QString &zelltext);

// Display style of farben for a grade cell showing text: "  " the kind style
// (written 0, oral 1); course points 0 to 3 and class grades 5 and 6 the
// poor-grade style (written 2, oral 5); other grades the kind style. A class
// text without a digit ("+" alone) gives none: its style stays as it is.
std::optional<int> notenzellstil(bool kurs, quint8 art, const QString &text);

// The cell after a completed grade in grid cell (zeile, spalte) of a grid
// with schuelerzahl pupils and spaltenzahl grade columns. Down: the next
// pupil, after the last pupil the first pupil of the next column. Right: the
// next column, after the last column the first grade of the next pupil. In
// the very last cell the cursor stays.
std::pair<int, int> naechstezelle(int zeile, int spalte, int schuelerzahl, int spaltenzahl,
                                  Eingaberichtung richtung);
