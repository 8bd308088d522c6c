#pragma once
// A correction book on disk: one file per exam, named like its grade book with
// the extension ".k00" to ".k99", so one grade book has at most 100.
#include "core/buchdaten.h"
#include "core/dateiersetzen.h"

#include <QString>

// Results of korrekturbuchspeichern besides the book's number.
constexpr int korrekturbuchKeineNummer = -1;      // all hundred numbers taken, nothing written
constexpr int korrekturbuchFehlgeschlagen = -2;   // name refused or write failed, nothing written

// The file of correction book nummer (0 to 99) of the grade book
// bezeichnung-fach; "" when the name is refused (fehler says why).
QString korrekturbuchpfad(const QString &datenordner, const QString &bezeichnung, const QString &fach, int nummer,
                          QString *fehler = nullptr);

// neu true: writes kb as a new book into the data folder ort under the first
// free number and returns that number. neu false: replaces the book's file ort
// (its full path) and returns 0. On failure the old file stays as it was.
// pruefung (optional) is the file's (dateienersetzen).
int korrekturbuchspeichern(const Korrekturbuchdaten &kb, bool neu, const QString &ort, QString *fehler = nullptr,
                           Ersetzpruefung *pruefung = nullptr);

// True when a and b would be saved alike, to the same file contents. The
// computed averages that are never saved do not count; a record whose counts
// could not be saved never counts as alike.
bool korrekturbuchgleich(const Korrekturbuchdaten &a, const Korrekturbuchdaten &b);

// Reads the file pfad into kb; kb is not emptied first. False: the file is
// missing or damaged; kb holds the lines read before the damage and fehler
// says what is wrong. ort (optional) gets the file as it was before it was
// read, with the bytes read where it could be read whole.
bool korrekturbuchladen(Korrekturbuchdaten &kb, const QString &pfad, QString *fehler = nullptr,
                        Dateiort *ort = nullptr);

// The counts of kb fit a correction grid: at least one pupil, the name column
// and two computed columns, at least one part, 6 or 16 bounds, and for
// assessment-unit and error books two columns per part plus three. False: the
// book is damaged and fehler says how.
bool korrekturbuchaufbaupruefen(const Korrekturbuchdaten &kb, QString *fehler = nullptr);
