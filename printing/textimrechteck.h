#pragma once
// The one routine through which print jobs put text on a page: a text in a
// rectangle of a print target, in one of nine placements, optionally wrapped
// onto several lines and optionally with the rectangle's outline.
#include <QVariant>
#include <optional>

class Druckziel;

// Lengths in the target's unit. breite/hoehe 0 reach to x2/y2, or to the
// target's right/bottom edge when those are 0 too; negative counts as 0.
// ausrichtung: |code| = 3 x column (left, centre, right) + row (top, middle,
// bottom); above 8 every line prints at the current position; a negative
// code also draws the outline.
// umbruch (nullptr = none: only the first line, which a box too narrow for it
// sets smaller a point at a time, down to 6 points, until it fits; only a
// line too wide even then is cut at its end; the font size is as before
// afterwards): 1/-1 break
// at the character that no longer fits, 2/-2 at the last blank before it,
// any other value prints every line unchanged; negative lays the lines out
// upwards. On return it holds the number of lines printed.
// trimmen (none: both ends): 0 keep, 1 right end, 2 left end, other: print
// nothing.
void textimrechteckausgeben(Druckziel &ziel, const QVariant &text, float x, float breite, float x2, float y,
                            float hoehe, float y2, int ausrichtung, int *umbruch = nullptr,
                            std::optional<int> trimmen = std::nullopt);

// Sets the target's font a point at a time smaller, down to 6 points, while
// the line is wider than breite; returns the line's width at the size it
// ends with. The rule by which the routine fits a single line to its box.
float passendsetzen(Druckziel &ziel, const QString &zeile, float breite);

// Texts side by side on a page measured in centimetres read as one word when
// closer than this.
inline constexpr float textabstand = 0.1f;

// A value as the text the routine prints (numbers in German form).
QString druckText(const QVariant &wert);
