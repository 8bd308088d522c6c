#pragma once
// The texts around a grade book's headings and comments: how a comment looks
// in the editor and in the book, the limit for typing, the inserted time and
// date, the edit panel's title and the status-bar text that a click cycles.
#include <QDate>
#include <QString>
#include <QTime>

// Comments may be typed up to this many characters, a line break counting
// two as it does in the book. Inserted times and dates may go beyond it.
constexpr int kommentarhoechstlaenge = 255;

// A book stores line breaks as CR LF; the editors work with "\n".
QString kommentarzumeditor(const QString &gespeichert);
QString kommentarzumspeichern(const QString &editortext);
// The length of an editor text as the book stores it.
int kommentarlaenge(const QString &editortext);

// The part of eingabe (typed or pasted) that may replace the characters from
// anfang to ende of editortext without the comment passing the limit. Empty
// when nothing fits; a line break or a character pair is never split.
QString kommentareingabebegrenzen(const QString &editortext, int anfang, int ende, const QString &eingabe);

// The pieces the panel's clock and calendar insert: "07:05 Uhr ", "03.11.2024 ".
QString uhrzeittext(const QTime &zeit);
QString datumtext(const QDate &datum);

struct Einfuegung {
    QString text;
    int cursor = 0;
};

// Puts stueck into editortext at the cursor position (a selection's start;
// a selection is not replaced). At the end of a non-empty text the piece
// starts a new line, except a date after a text ending in "Uhr ", so that a
// date follows an inserted time on its line.
Einfuegung kommentareinfuegen(const QString &editortext, int position, const QString &stueck, bool istDatum);

// The edit panel's title by its mode ("0" heading, "1" column comment, "3"
// grade comment); spalte counts grade columns from 0.
QString bearbeitungstitel(const QString &modus, int spalte, const QString &ueberschrift, const QString &schuelername);

// The next text of status panel 2 in a course book after a click: course
// leader, term, course number and round again. Any other text stays.
QString kursfeldweiter(const QString &jetzt, int abschnitt, const QString &kursnummer, const QString &lehrername);
