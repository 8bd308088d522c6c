#pragma once
// The chooser's runs over the marked books: copying them with their
// correction books to or from another folder, deleting them with their
// correction books and portal marks, sending them to the handheld. Each run
// asks before it replaces or removes a file; "Ja für alle" answers every
// later question of the same run, Abbrechen stops it, any other answer skips
// that one file. A file the system refuses is reported and the run goes on.
#include "gradebook_setup/buecherordner.h"

#include <QList>
#include <QString>

#include <functional>

class Handheld;

// What a run needs of its window: the program's message box (answers as
// u_msgbox gives them) for questions, failures and notes, a check whether an
// open window holds a file, the beep and a moment for waiting messages.
struct Laufumgebung {
    std::function<qint32(const QString &text, qint32 stil)> fragen;
    std::function<void(const QString &text, const QString &titel)> melden;
    std::function<void(const QString &text)> hinweisen = [](const QString &) {};
    std::function<bool(const QString &pfad)> geoeffnet = [](const QString &) { return false; };
    std::function<void()> piepen = [] {};
    std::function<void()> nachrichtenverarbeiten = [] {};
};

enum class Laufende { Fertig, Abgebrochen };

// Copies each book's file and its correction books from quelle to ziel. When
// both name the same folder the questions are asked but nothing is copied. A
// book replaced in ziel takes its portal marks with it (Ersetztesbuch); marks
// there whose book is gone go when the copy makes one in its place. A
// file in ziel that an open window holds is not replaced (its next save would
// undo the copy); a message names it. A correction book never replaces one of
// another exam or one this run copied: it goes under the next free number. One
// of the same title and date under another number is replaced only after a
// question of its own, also after "Ja für alle", which can keep both. A note at
// the end of the run names each correction book not under its own number.
Laufende buecherkopieren(const QList<Buchdatei> &buecher, const QString &quelle, const QString &ziel,
                         const Laufumgebung &u);

// Deletes each book's file, its correction books and its portal marks from
// ordner, after one question per book (Nein the default).
Laufende buecherloeschen(const QList<Buchdatei> &buecher, const QString &ordner, const Laufumgebung &u);

// Sends each book's file whole to the handheld, into geraeteordner. A book
// on the device is replaced only after the question; the desktop file is read
// before the device copy is removed, so a book that cannot be read leaves the
// device as it was. A device without that folder, or one whose folder refuses
// files, gets no book, and one message names the folder. A full device: one
// message at the end names the folder and the books that did not fit. A book
// file the device refuses while its folder takes files is named, and the run
// goes on. The connection must be open.
Laufende buechersenden(const QList<Buchdatei> &buecher, Handheld &geraet, const QString &geraeteordner,
                       const Laufumgebung &u);
