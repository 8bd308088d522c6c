#pragma once
// The pupil list of a new grade book: names kept in the book's order while
// they are typed, pasted or imported, and the names taken from a clipboard
// text.
#include <QString>
#include <QStringList>

// Where name belongs in liste, by schuelersortierschluessel
// (core/hilfsroutinen.h), the order the grade-book window keeps: before the
// first entry with a greater key, so that an entry with an equal key stays
// before it; the end when there is none.
int einfuegestelle(const QStringList &liste, const QString &name);

// Sorts liste by the same keys; entries with equal keys keep their order.
void schuelerlistesortieren(QStringList &liste);

// The names of a clipboard text, one a line, in their order. Lines end with
// CR LF, LF or CR; empty lines are dropped, the names are not trimmed.
QStringList zwischenablagenamen(const QString &text);
