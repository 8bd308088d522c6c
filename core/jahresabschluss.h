#pragma once
// The widget-free half of the year-end closing: the name of the school
// year's backup folder, the book files of the data folder in the order they
// are moved, and the move of one file.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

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

// Creates the backup folder ordner (one level). *grund says why it failed.
Ordneranlage sicherungsordnerAnlegen(const QString &ordner, QString *grund = nullptr);

// What tells the file at a path from another one, and from itself after a
// change: device and inode, size, time of last change and of the last change
// of its entry. A file replaced at its path (a new file renamed onto it) or
// written meanwhile shows another identity.
struct Dateikennung {
    bool gueltig = false; // false when the path cannot be examined
    quint64 geraet = 0;
    quint64 knoten = 0;
    qint64 groesse = 0;
    qint64 geaendertNs = 0;
    qint64 statusNs = 0;
    bool operator==(const Dateikennung &) const = default;
};

// The identity of what stands at pfad itself, as the file system gives it (a
// symbolic link is not followed).
Dateikennung systemdateikennung(const QString &pfad);
// The identity the closing goes by: the file system's, unless a test has put
// another source in place (one that shows a second view of a folder with a
// device of its own); an empty function gives the file system's back.
Dateikennung dateikennung(const QString &pfad);
void dateikennungsquellesetzen(std::function<Dateikennung(const QString &)> quelle);

// True when a and b lead to one and the same file or folder by device and
// inode: a link on the way, a bind mount, another letter case on a stick that
// ignores it. A second view with a device of its own (a FUSE or network
// mount) is not seen here. False when either cannot be examined.
bool dieselbeDatei(const QString &a, const QString &b);

// True when the folder ordner is the folder daten, by whatever path or view: a
// file of a unique name made in ordner is looked for in daten and removed at
// once. Where none can be made in ordner, dieselbeDatei decides.
bool derselbeOrdner(const QString &ordner, const QString &daten);

// Moves the file name from quellordner into zielordner, replacing a file of
// that name there. The original is deleted only when the file at its path is
// still the very file it was before the copy (dateikennung) and the backup,
// read back, holds the same bytes: a copy that replaced the book itself through
// a second view of its folder leaves it where it is. A symbolic link on either
// side is neither followed nor removed. Each of the two files is read once.
// *fehler says why when it did not move.
Verschiebung dateiverschieben(const QString &quellordner, const QString &name, const QString &zielordner,
                              QString *fehler = nullptr);
