#pragma once
// Copying a book file so that the target is either the old file or a
// complete, checked copy, never something in between.
#include <QByteArray>
#include <QDateTime>
#include <QString>

// Copies quelle onto ziel (replacing ziel only when the copy is complete),
// reads the copy back to compare it with the original, and gives it the
// original's time of last change and, as a copy, its permissions
// (kopierechte). Each of the two files is read once. False with a
// German reason in *fehler when the source cannot be read or is larger than
// any book, the target cannot be written, is a symbolic link (never written
// through, left as it is) or the copy differs.
bool dateikopieren(const QString &quelle, const QString &ziel, QString *fehler = nullptr);

// Writes inhalt as the copy ziel in the same checked way: complete or not at
// all, never through a symbolic link, read back and compared, with the time
// of last change geaendert (invalid: now) and the permission bits rechte
// (-1: those of the file it replaces, or a new file's usual ones).
bool kopieschreiben(const QString &ziel, const QByteArray &inhalt, const QDateTime &geaendert,
                    QString *fehler = nullptr, int rechte = -1);

// The permission bits of the file at pfad, for a copy of it (Neuedatei::rechte
// says how far a copy gets them: a book only its owner may read stays so);
// under an access list, its group's are what the group itself may (gewaehrterechte).
// -1 when the file cannot be examined.
int kopierechte(const QString &pfad);

// The permission bits for a book taken over from a companion app at ziel: a
// book it replaces keeps its own (-1), a new one is a copy of the received
// file with the bits quellrechte (kopierechte).
int uebernahmerechte(const QString &ziel, int quellrechte);

// Reads a whole book file (a plain file no larger than any book) into
// inhalt. False with a German reason in *fehler.
bool buchdateilesen(const QString &pfad, QByteArray &inhalt, QString *fehler = nullptr);

// The reason a book file at pfad is not copied or replaced because it is a
// symbolic link.
QString verknuepfungsmeldung(const QString &pfad);
