#pragma once
// The ready values the grade-book dialog writes when a subject, a calculation
// mode, a term or a course type is chosen: column counts per calculation
// mode, the year group of a term, the course types of a term's group, the
// presets of each course type and the term that follows a course's term.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The calculation modes, as the items of the dialog's list.
namespace berechnungsart {
inline constexpr int NurMuendlich = 0;
inline constexpr int EinsZuEins = 1;
inline constexpr int ZweiZuEins = 2;
} // namespace berechnungsart

// The terms: 0 to 3 the old scheme (K12/1 ... K13/2), 4 to 7 the new one.
namespace abschnittcode {
inline constexpr int K12_1 = 0;
inline constexpr int K13_1 = 2;
inline constexpr int K13_2 = 3;
inline constexpr int Q11_1 = 4;
inline constexpr int Q11_2 = 5;
inline constexpr int Q12_2 = 7;
inline constexpr int Anzahl = 8;
} // namespace abschnittcode

struct Spaltenzahlen {
    int schriftlich = 0;
    int muendlich = 0;
    bool operator==(const Spaltenzahlen &) const = default;
};

// The counts a class gets for a calculation mode; nothing for another index.
std::optional<Spaltenzahlen> wertungsvorgabe(int berechnung);

// The year group of a course that is in term abschnitt on the day heute,
// e.g. "17 / 19" in 2018 for Q12/1. Years are two digits and wrap at 100.
QString jahrganganzeigen(int abschnitt, const QDate &heute);

// The course types of the group of term abschnitt, in list order.
QStringList kursarten(int abschnitt);

// The calculation mode that a course's term fixes: 2 to 1 in the old scheme,
// 1 to 1 in the new one.
int kursberechnung(int abschnitt);

// What choosing a course type writes: the written count's spinner range, the
// two writes of each count (the first one makes the count handler run on
// the second even when the value stays), whether the range is set between
// the two written writes, and the fixed headings of the written columns.
struct Kursvorgabe {
    int von = 0;
    int bis = 0;
    QString schriftlichErst;
    QString schriftlichDann;
    bool bereichZwischen = false;
    QString muendlichErst;
    QString muendlichDann;
    QStringList kopfzeilen; // headings of template columns 1, 2, ... ("F-Mü", "F-Sch")
};

// The presets of course type index kursart in term abschnitt; nothing for an
// index outside the group's list.
std::optional<Kursvorgabe> kursvorgabe(int abschnitt, int kursart);

// The next term of a course in term abschnitt: the option to select and the
// options to disable; okGesperrt when there is no next term.
struct Folgeabschnitt {
    int auswahl = -1;
    QList<int> gesperrt;
    bool okGesperrt = false;
};
Folgeabschnitt folgeabschnitt(int abschnitt);
