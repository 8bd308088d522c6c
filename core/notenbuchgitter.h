#pragma once
// The grid nf of a grade-book window as the other windows read and write it:
// row 0 holds the headings and row r the pupil r - 1; the first six columns
// are fixed, grade column g is grid column g + nfspalte::ErsteNote.
namespace nfspalte {
inline constexpr int Nr = 0;
inline constexpr int Name = 1;
inline constexpr int Schriftlich = 2; // written average
inline constexpr int Muendlich = 3;   // oral average
inline constexpr int Gesamt = 4;      // overall average
inline constexpr int Note = 5;        // the overall grade
inline constexpr int ErsteNote = 6;
} // namespace nfspalte
