#pragma once
// What a finish button of the creation dialog does without the widgets: the
// checks of a page in their order, filling the book from the page, the
// pupils and the window of a new book, and saving it under the first free
// number.
#include "core/buchdaten.h"
#include "correction/anlegegrenzen.h"
#include "correction/anlegeraster.h"
#include "core/einstellungen.h"

#include <QSizeF>
#include <QString>

#include <array>
#include <optional>

// The dialog's book for a new correction book of the grade book nb: class
// data from nb, KBuchAufgabenzahl tasks, weight 1 for every task, grading
// mode and tendency from the settings.
Korrekturbuchdaten neuesanlegebuch(const Notenbuchdaten &nb, const Einstellungen &e);

// The key list position for stored key number nummer on key index index
// (listenlaenge entries in its list) of a book dated buchdatum: 0 (hand entry)
// with a warning when the key is gone from the list or an own key was changed
// on or after that day.
struct Schluesselwahl {
    int position = 0;
    QString warnung;
};
Schluesselwahl schluesselzuordnen(int nummer, int index, int listenlaenge,
                                  const std::array<Schluesselvorlage, 16> &vorlagen, const QDateTime &buchdatum);

// One page of the dialog as the finish button reads it.
struct Anlegeseite {
    int art = 0;
    QString titel;        // "Bezeichnung der Arbeit"
    QString datum;        // the date box as typed
    bool musterloesung = false;
    QString anzahl;       // the count box: tasks (kinds 0, 1) or parts (kinds 2, 3)
    Aufgabenraster raster;
    bool summeabweichend = false; // the points page's warning label is shown
    // Per part (one for kinds 0 and 1): key list position, key grid, whole-number box.
    std::array<int, hoechstTeile> position{};
    std::array<Schluesselgitter, hoechstTeile> gitter{};
    std::array<bool, hoechstTeile> ganzzahlig{};
};

// Where the dialog puts the focus after a refused finish.
enum class Anlegeziel {
    Titel,        // the page's title box
    Datum,        // the page's date box
    Anzahl,       // the page's count box
    Raster,       // the task grid, cursor where it was
    Rasterzelle,  // the task grid, cursor on row 2 of column spalte
    Teilmaximum,  // the maximum box of part spalte (BE page: its part tab)
    Schluessel,   // the key grid of part teil
};

struct Anlegefehler {
    QString meldung;
    Anlegeziel ziel = Anlegeziel::Titel;
    int spalte = 0;
    int teil = 0;
};

// The part count of a page: the count box as a whole number within its range.
std::optional<int> anlegeanzahl(const Anlegeseite &s);

// The checks of the page's finish button, in order; none when it may finish.
// kb is the dialog's book (the pupils' entries of an edited book).
std::optional<Anlegefehler> anlegenpruefen(const Anlegeseite &s, const Korrekturbuchdaten &kb);

// Fills kb from a checked page.
void anlegenfuellen(const Anlegeseite &s, Korrekturbuchdaten &kb);

// A new book: the grade book's pupils, window at the top left with 0.8 of the
// main window's inner size.
void neuesbuchvervollstaendigen(Korrekturbuchdaten &kb, const Notenbuchdaten &nb, const QSizeF &innen);

// Saves a new book into the data folder under the first free number; the
// new file's path, or the message the dialog shows.
struct Anlegeergebnis {
    QString pfad;
    QString meldung;
};
Anlegeergebnis neuesbuchspeichern(const Korrekturbuchdaten &kb, const QString &datenordner);

// The messages of the finish buttons.
namespace anlegemeldung {
inline const QString Maximum = QStringLiteral("Maximale Punktzahl in Spalte %1 ist kleiner als eine vergebene Wertung");
inline const QString Titel = QStringLiteral("Bezeichnung des Korrekturbuchs angeben");
inline const QString Verteilung = QStringLiteral("Punkteverteilung für die Teilaufgaben nicht sinnvoll");
inline const QString Grenzen = QStringLiteral("Punkte-/Fehlerverteilung nicht sinnvoll!");
inline const QString Voll =
    QStringLiteral("Für dieses Notenbuch gibt es mehr als 100 Korrekturfenster es ist kein weiteres möglich");
inline const QString Datum = QStringLiteral("Das Datum der Arbeit ist kein gültiges Datum (TT.MM.JJJJ).");
inline const QString Anzahl = QStringLiteral("Die Zahl der Aufgaben ist keine gültige ganze Zahl.");
inline const QString Schluesselfehlt =
    QStringLiteral("Achtung Schlüssel nicht mehr in der aktuellen Auflistung vorhanden!\r\nManuelle Verteilung wird eingestellt!");
inline const QString Schluesselgeaendert = QStringLiteral(
    "Achtung Schlüssel wurde nach Erstellung des Korrekturbuchs verändert!\r\nManuelle Verteilung wird eingestellt!");
inline const QString Speichern = QStringLiteral("Das Korrekturbuch konnte nicht gespeichert werden:");
} // namespace anlegemeldung
