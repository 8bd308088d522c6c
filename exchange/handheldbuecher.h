#pragma once
// The grade books in the handheld's book folder: listing them with their
// local copies in the data folder, fetching the chosen ones into the data
// folder and deleting the chosen ones on the device. Each run asks before it
// replaces or deletes a book; "Ja für alle" answers every later question of
// the run, Abbrechen stops it, Nein skips that book. A book the device or
// the system refuses is reported and the run goes on.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Handheld;

struct Geraetebuch {
    QString datei; // its file name, on the device and in the data folder
    QString lokal; // the path of its copy in the data folder
    QString fach;  // the subject of the local copy, or that there is none
    QString text;  // the name shown: the file name before its first "."
};

// The subject shown for a device book without a local copy.
QString ohnelokalekopie();

// The books among the names the device listed, sorted by subject (equal
// subjects keep the device's order). Only the last part of a listed name
// counts; a name that cannot stand as a file in the data folder is left out.
QList<Geraetebuch> geraetebuecher(const QStringList &namen, const QString &datenordner);

// What a run needs of its window: the program's message box (answers as
// u_msgbox gives them), a check whether an open window holds a file and a
// moment for waiting messages.
struct Handheldumgebung {
    std::function<qint32(const QString &text, qint32 stil)> fragen;
    std::function<void(const QString &text)> melden; // an error, title "Fehler"
    std::function<bool(const QString &pfad)> geoeffnet = [](const QString &) { return false; };
    std::function<void()> nachrichtenverarbeiten = [] {};
};

enum class Handheldlauf { Fertig, Abgebrochen };

// Reads each book from geraeteordner on the device and writes it as its
// local copy, checked; an existing copy only after the question, which
// shows both times of last change; a copy replaced takes its portal marks
// with it (Ersetztesbuch), and marks whose book is gone go as well. A copy
// an open window holds is not replaced (its next save would undo the
// fetch); a message names it. The connection must be open.
Handheldlauf geraetebuecherholen(const QList<Geraetebuch> &buecher, Handheld &geraet, const QString &geraeteordner,
                                 const Handheldumgebung &u);

// Deletes each book from geraeteordner on the device after the question
// (Nein the default); a book that is no longer there is skipped without one.
// The connection must be open.
Handheldlauf geraetebuecherloeschen(const QList<Geraetebuch> &buecher, Handheld &geraet, const QString &geraeteordner,
                                    const Handheldumgebung &u);
