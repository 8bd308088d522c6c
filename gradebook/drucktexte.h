#pragma once
// Texts the grade-book printouts and the statistics share: the book's title
// and the date line (from core), the long date and the school year.
#include "core/titeltexte.h"

#include <QDate>
#include <QString>

#include <functional>

// A text of the grade-book grid nf as it is displayed: grid row zeile
// (1 = first pupil), grid column spalte (2 to 5 the averages, 6 on the
// grades). The printouts take the averages from here, not from the record.
using Gittertext = std::function<QString(int zeile, int spalte)>;

// The long German date form: "Samstag, 5. Mai 2018".
QString langesdatum(const QDate &datum);
// "Schuljahr: 2025/26": from August on the year that starts now, before
// August the one that started the year before. The second year is the
// two-digit year as a plain number ("2008/9").
QString schuljahrtext(const QDate &datum);

