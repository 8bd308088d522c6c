#pragma once
// The line scrambler of book files and the stored password: every character
// becomes two hex digits of its code shifted by its position, written from the
// last character to the first.
#include <QString>

// verwuerfeln true scrambles, false unscrambles. A pair that is not hex makes
// unscrambling fail: the result is "" and *ok false (callers treat the line as
// damage).
QString zeileverwuerfeln(const QString &text, bool verwuerfeln, bool *ok = nullptr);
