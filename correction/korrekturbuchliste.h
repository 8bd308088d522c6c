#pragma once
// The correction books of one grade book as the chooser lists them.
#include <QList>
#include <QString>

struct Korrekturbucheintrag {
    QString pfad; // full path of the file
    QString text; // "Titel (Datum)" from its first two lines
};

// The files stamm + ".k00" to ".k99" in ordner, by number. They are found by
// these literal names, so a grade book whose name holds "*", "?" or "["
// finds its own books only; a name that would leave the folder finds none.
// A file too short or not made of stored lines is listed with what could be
// read, or as "(ohne lesbaren Titel)". Entries whose texts are the same
// also show, on a second line, their file's number and time of last change.
// sortieren: ordered by text instead, in German order with case ignored;
// equal texts keep their numbers' order.
QList<Korrekturbucheintrag> korrekturbuecherlisten(const QString &ordner, const QString &stamm, bool sortieren);
