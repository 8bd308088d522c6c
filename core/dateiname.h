#pragma once
// File names built from book data (bezeichnung, fach) or received from
// devices and downloads. Such a name must stay a plain name in its folder:
// no separators, no control characters, never "." or "..".
#include <QString>

// True when name can stand as one file name in a folder; otherwise fehler
// says why (German).
bool dateinameZulaessig(const QString &name, QString *fehler = nullptr);

// ordner joined with name; "" when the name is refused or the result would
// leave the folder.
QString dateipfadImOrdner(const QString &ordner, const QString &name, QString *fehler = nullptr);

// The path of a book's file: ordner/bezeichnung-fach plus endung (".dat",
// ".ueb", ".k07"). "" when bezeichnung or fach cannot be part of a file name.
QString buchdateipfad(const QString &ordner, const QString &bezeichnung, const QString &fach,
                      const QString &endung, QString *fehler = nullptr);

// Two folders (or two files) are the same when their canonical paths are,
// however they are written (through a link, with "./" or "../").
bool gleicherort(const QString &a, const QString &b);
