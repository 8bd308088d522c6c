#pragma once
// The grade bounds of the creation dialog's key grids without the widget:
// the bounds a grading key gives for a maximum (single precision, one
// decimal, optionally whole), the error steps, hand-typed bounds completed
// from the edited book, the test of one typed bound against its neighbours,
// and the weighted sum of the task maxima.
#include "core/buchdaten.h"
#include "core/einstellungen.h"
#include "correction/anlegeraster.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Key indexes: 0 points page, 1 grades page, 2 to 7 BE parts, 8 to 13 error parts.
inline constexpr int ersterFehlerschluessel = 8;
inline constexpr int schluesselzahl = 14;
// The hand entry of an error part's step list.
inline constexpr int manuellerFehlerschritt = 14;

// The fixed list of error steps and their step in tenths of an error.
QStringList fehlerschritte();
int fehlerschrittzehntel(int position);

// The texts of a key grid: zeilen[r][c], column 0 the row labels.
struct Schluesselgitter {
    std::array<QStringList, 3> zeilen;
    int spaltenzahl() const { return int(zeilen[0].size()); }
    QString obergrenze(int spalte) const { return zeilen[2].value(spalte); }
};

struct Grenzangaben {
    int index = 0;           // key index 0 to 13
    bool punkte = false;     // 16 point values instead of 6 grades
    quint8 grenzmodus = 0;   // 1: "[ab" / "unter["
    QString maximum;         // the maximum box as typed (key indexes below 8)
    int position = 0;        // the key list's position
    bool ganzzahlig = false; // whole-number bounds
    QStringList bisher;      // row 2 as it stands (hand entry keeps it), may be empty
    Teilbewertung gespeichert; // the edited book's part: fills empty hand-typed bounds
};

// The key grid for a; templates are the grading keys of the settings.
Schluesselgitter grenzenberechnen(const Grenzangaben &a, const std::array<Schluesselvorlage, 16> &vorlagen);

// A bound text typed over column spalte passes when it is a number strictly
// between its neighbours in row 2 (rising on key indexes below 8, falling on
// the error parts; the left neighbour counts from column 2 on).
bool grenzepasst(const Schluesselgitter &g, int index, int spalte, const QString &text);

// Row 2 of columns 1 to n as numbers for the book (grenzen 0 to n - 1), or
// the first column that is no number, or with streng (bounds typed by hand)
// the first that breaks the order (rising below key index 8, falling from it).
struct Grenzwerte {
    std::array<float, hoechstGrenzen> grenzen{};
    int fehlerspalte = 0; // 0: all bounds fine
};
Grenzwerte grenzenlesen(const Schluesselgitter &g, int index, bool streng);

// The weighted sum of the task maxima of a points grid; fehlerspalte names the
// first maximum that is no number (an empty one counts nothing).
struct Maximasumme {
    float summe = 0;
    int fehlerspalte = 0;
};
Maximasumme maximasumme(const Aufgabenraster &raster);
