#pragma once
// What the companion app sends to the receiver: one text per connection,
// either a grade-book file as stored on disk or the index of the books sent.
#include <QByteArray>
#include <QString>

// True when the text is an index: lines of a name, "|" and a date text,
// separated by CR LF. A book's lines are scrambled into hex digits and never
// hold "|", so no part of a book, however short, passes for the index.
bool empfangistindex(const QByteArray &text);

// Where a received book goes: importordner/bezeichnung-fach.dat, with the
// subject from line 1 and the name from line 9 unscrambled. "" with a German
// reason in *fehler when the lines cannot be read or cannot form a file name
// inside the folder.
QString empfangsziel(const QString &importordner, const QByteArray &text, QString *fehler = nullptr);

// The date text that the index gives for a book file (name with or without
// ".dat"); "---" when the index does not list it.
QString filedatumgeben(const QString &index, const QString &dateiname);
