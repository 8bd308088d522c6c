#pragma once
// Grades taken from another application's text (one per line) turned into
// the two-character grade texts of a grade book.
#include <QString>

// The grade text for one pasted line (trimmed here), by the book's kind:
// "" or one blank delete the grade, two blanks mark a text that is no grade.
QString notennormieren(const QString &text, bool kurs);
