#pragma once
// Values the exam-record printouts share: the result average of the book in
// kbuebergabe, the grade text of a points result, the number an entry counts
// for, and the school-year and date lines.
#include <QDate>
#include <QString>

#include <optional>

// art 0: the average of the results as they stand; art 1: the average of a
// points book as a grade (by the grades themselves when KBRealerNotenschnitt
// is 1). "0.00" with a decimal comma, "---" when no pupil has a result.
QString ergebnisschnittberechnen(int art);

// The grade with tendency of a points result "0" to "15" (trimmed); any other
// text gives "---".
QString punktenotebenennen(const QString &punkte);

// The number formed by the digits of an entry ("+2", "2-" give 2); none for an
// entry without digits, which counts as no result.
std::optional<double> ziffernwert(const QString &eintrag);

// The result of pupil row zeile of kbuebergabe: its last entry, trimmed.
QString kbergebnis(int zeile);
// The work of pupil row zeile counts as missing: its result is empty or has
// no digit ("-", "x"). Every printout of the exam record counts by this.
bool kbarbeitfehlt(int zeile);

// The year in which the school year of datum began: from August on the
// current year, before it the year before.
int kbschuljahresbeginn(const QDate &datum);
// "Schuljahr 2025 / 26".
QString kbschuljahrtext(const QDate &datum);
// "Stand: 05. Mai 2018".
QString kbstandtext(const QDate &datum);
