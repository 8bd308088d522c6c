/*
 * Pure lookups that turn the grade-book dialog's list indices into presets; each result depends
 * only on its arguments, with no shared state. Index values outside the known lists give
 * std::nullopt or the default branch.
 */
#include "gradebook_setup/notenbuchvorgaben.h"

std::optional<Spaltenzahlen> wertungsvorgabe(int berechnung)
{
    // The counts are {written, oral}: mode 0 has only 6 oral columns, mode 1 adds 2 written ones,
    // and mode 2 adds 5.
    switch (berechnung) {
    case berechnungsart::NurMuendlich: return Spaltenzahlen{0, 6};
    case berechnungsart::EinsZuEins: return Spaltenzahlen{2, 6};
    case berechnungsart::ZweiZuEins: return Spaltenzahlen{5, 6};
    default: return std::nullopt;
    }
}

QString jahrganganzeigen(int abschnitt, const QDate &heute)
{
    const int y = heute.year() % 100;
    int erstes = y;
    switch (abschnitt) {
    // Terms 0 and 4 begin in the current year, and the other terms are shifted back. For example,
    // in 2018 term 6 gives erstes = 17 and "17 / 19".
    case 1: case 2: case 5: case 6: erstes = y - 1; break;
    case 3: case 7: erstes = y - 2; break;
    default: break;
    }
    // A course begun in 1999 or ending in 2101 still reads as two digits.
    const auto zweistellig = [](int jahr) { return QStringLiteral("%1").arg((jahr % 100 + 100) % 100, 2, 10, QChar(u'0')); };
    return zweistellig(erstes) + QStringLiteral(" / ") + zweistellig(erstes + 2);
}

QStringList kursarten(int abschnitt)
{
    if (abschnitt >= abschnittcode::Q11_1)
        return {QStringLiteral("Kurs"), QStringLiteral("Kurs mit pr. Leist."), QStringLiteral("W-Seminar")};
    return {QStringLiteral("Grundkurs"), QStringLiteral("GK mit Kurzarbeit"), QStringLiteral("Leistungskurs")};
}

int kursberechnung(int abschnitt)
{
    return abschnitt >= abschnittcode::Q11_1 ? berechnungsart::EinsZuEins : berechnungsart::ZweiZuEins;
}

std::optional<Kursvorgabe> kursvorgabe(int abschnitt, int kursart)
{
    // The value 0 is shared by every preset that clears a count.
    const QString n = QStringLiteral("0");
    if (abschnitt < abschnittcode::Q11_1) {
        switch (kursart) {
        case 0: return Kursvorgabe{1, 1, n, QStringLiteral("1"), false, n, QStringLiteral("2"), {}};
        case 1: return Kursvorgabe{2, 2, n, QStringLiteral("2"), false, n, QStringLiteral("3"), {}};
        case 2: {
            Kursvorgabe v{2, 2, n, QStringLiteral("2"), false, n, QStringLiteral("3"), {}};
            // Only the Leistungskurs of K13/2 gets fixed headings for its written columns.
            if (abschnitt == abschnittcode::K13_2)
                v.kopfzeilen = {QStringLiteral("F-Mü"), QStringLiteral("F-Sch")};
            return v;
        }
        default: return std::nullopt;
        }
    }
    switch (kursart) {
    case 0: return Kursvorgabe{1, 1, n, QStringLiteral("1"), false, n, QStringLiteral("2"), {}};
    case 1:
    // For types 1 and 2 in the new scheme the written count goes from "1" to "0" with a range of
    // 0..0, and the range is set between the two writes.
    case 2: return Kursvorgabe{0, 0, QStringLiteral("1"), n, true, n, QStringLiteral("3"), {}};
    default: return std::nullopt;
    }
}

Folgeabschnitt folgeabschnitt(int abschnitt)
{
    Folgeabschnitt f;
    // In the old scheme (terms 0 to 2) the next term is selected, and that term, every earlier one
    // and all new-scheme terms are disabled. For example, term 1 selects 2 and disables 0, 1, 4,
    // 5, 6 and 7.
    if (abschnitt >= abschnittcode::K12_1 && abschnitt < abschnittcode::K13_2) {
        f.auswahl = abschnitt + 1;
        for (int i = 0; i < f.auswahl; ++i)
            f.gesperrt << i;
        for (int i = abschnittcode::Q11_1; i < abschnittcode::Anzahl; ++i)
            f.gesperrt << i;
    } else if (abschnitt >= abschnittcode::Q11_1 && abschnitt < abschnittcode::Q12_2) {
        // In the new scheme (terms 4 to 6) every term up to the current one is disabled, which
        // covers all old-scheme terms. For example, term 5 selects 6 and disables 0 to 5.
        f.auswahl = abschnitt + 1;
        for (int i = 0; i <= abschnitt; ++i)
            f.gesperrt << i;
    } else {
        // After K13/2 and Q12/2 there is no further term.
        f.okGesperrt = true;
    }
    return f;
}
