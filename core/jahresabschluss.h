#pragma once
// The widget-free half of the year-end closing: the name of the school
// year's backup folder, the book files of the data folder in the order they
// are moved, and the move of one file.
#include <QDate>
#include <QString>
#include <QStringList>

// "SJ25_26" in 2026: the previous and the current year's last two digits.
QString schuljahrordnername(const QDate &heute);
// The backup folder in ort (with one separator between them).
QString sicherungsordner(const QString &ort, const QDate &heute);

// The plain files of ordner that match muster ("*.dat", "*.k??", "*.ueb"),
// hidden ones included, letter case ignored, sorted by name as a file list
// shows them. A symbolic link to a file is listed (dateiverschieben skips it).
QStringList dateiliste(const QString &ordner, const QString &muster);

enum class Verschiebung {
    Verschoben,
    NichtKopiert,   // the file stays where it was; the backup as it was, unless its copy failed the final check
    NichtGeloescht, // the copy is complete, the original could not be removed
    Verknuepfung    // the file or its place in the backup is a symbolic link: nothing copied, nothing deleted
};

// Why name cannot be moved without following a symbolic link (the file in
// quellordner or the name in zielordner is one); "" when no link is in the way.
QString verknuepfungImWeg(const QString &quellordner, const QString &name, const QString &zielordner);

enum class Ordneranlage {
    Angelegt,
    Vorhanden,    // a folder of that name was there already
    Verknuepfung, // the name is a symbolic link: nothing is written there
    Fehlgeschlagen
};

// Creates the backup folder ordner (one level).
Ordneranlage sicherungsordnerAnlegen(const QString &ordner);

// True when a and b lead to one and the same file or folder (device and
// inode), by whatever path: a second mount of the same place, a link on the
// way, another letter case on a stick that ignores it. False when either
// cannot be examined.
bool dieselbeDatei(const QString &a, const QString &b);

// Moves the file name from quellordner into zielordner, replacing a file of
// that name there: the original is deleted only when, right before, its
// backup is found to be another file (dieselbeDatei) holding the same bytes.
// A symbolic link on either side is neither followed nor removed. *fehler
// says why when it did not move.
Verschiebung dateiverschieben(const QString &quellordner, const QString &name, const QString &zielordner,
                              QString *fehler = nullptr);
