#pragma once
// A grade book on disk: the grade-book file (.dat) with the whole record but
// the portal marks, and the portal-mark file (.ueb) beside it. Both are named
// bezeichnung-fach in the data folder and exchanged unchanged with the
// companion apps.
#include "core/buchdaten.h"
#include "core/dateiersetzen.h"

#include <QByteArray>
#include <QString>

enum class Speicherergebnis {
    Gespeichert,    // both files written
    Vorhanden,      // not to overwrite, and the book's file exists: nothing written
    Fehlgeschlagen, // nothing written; fehler says why
    // The grade-book file replaced, the portal-mark file not (the system
    // refused its replacement right after): fehler says why.
    OhnePortalmarken,
};

// Writes both files of nb into datenordner. Either both files are replaced
// or, on failure, both stay as they were, but for the rare OhnePortalmarken.
// pruefung and uebpruefung (optional) are the grade-book file's and the
// portal-mark file's (dateienersetzen).
Speicherergebnis notenbuchspeichern(const Notenbuchdaten &nb, bool ueberschreiben, const QString &datenordner,
                                    QString *fehler = nullptr, Ersetzpruefung *pruefung = nullptr,
                                    Ersetzpruefung *uebpruefung = nullptr);

// Reads the grade-book file pfad into nb, then the portal marks from the
// .ueb file in datenordner named by the bezeichnung and fach just read.
// nb is not emptied first: what the files do not hold keeps its value.
// False: the grade-book file is missing or damaged; nb holds the lines read
// before the damage and fehler says what is wrong. True: the book is
// complete; a damaged or refused portal-mark file leaves the remaining marks
// as they were and is reported in fehler, a missing one is not reported.
// uebort (optional) gets the portal-mark file as it was before it was read
// (also: none there); it stays untouched where none was looked for. datort
// (optional) gets the grade-book file so. Each gets the bytes read where its
// file could be read whole, also where its lines are damaged.
// uebunvollstaendig (optional): the portal-mark file lies there but its
// marks could not all be read (refused, damaged, cut short), so that a save
// would write over the ones not read; false where none lies there, and where
// what lies there holds no marks (an empty file, which is not reported
// either, or a folder).
bool notenbuchladen(Notenbuchdaten &nb, const QString &pfad, const QString &datenordner, QString *fehler = nullptr,
                    Dateiort *uebort = nullptr, Dateiort *datort = nullptr, bool *uebunvollstaendig = nullptr);

// True when a and b would be saved alike: the same grade-book file and the
// same portal marks. Working fields that are never saved do not count; a
// record whose counts could not be saved never counts as alike.
bool notenbuchgleich(const Notenbuchdaten &a, const Notenbuchdaten &b);

// True when inhalt, the bytes of a grade-book file that came from elsewhere
// (a device, another computer), holds a whole grade book: every line the book
// needs, the last one ended by its line end. Otherwise *fehler says what is
// wrong, naming the file as name.
bool notenbuchvollstaendig(const QByteArray &inhalt, const QString &name, QString *fehler = nullptr);
