#pragma once
// The line scrambler of book files and the stored password: every character
// becomes two hex digits of its code shifted by its position, written from the
// last character to the first.
#include <QString>

// Each character is stored as its Windows-1252 code; one that Windows-1252
// cannot hold becomes "?" (writers refuse such text before, see buchtext.h).
// verwuerfeln true scrambles, false unscrambles. A pair that is not hex makes
// unscrambling fail: the result is "" and *ok false (callers treat the line as
// damage).
QString zeileverwuerfeln(const QString &text, bool verwuerfeln, bool *ok = nullptr);
