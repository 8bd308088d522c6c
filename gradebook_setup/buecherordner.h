#pragma once
// The grade books of one folder as the chooser lists them, grouped by
// subject, and the files that belong to each book: its correction books
// (the book's file name without ".dat", then ".k" and two digits) and its
// portal marks (".ueb"). They are found by these literal names, so that a
// book whose name holds "*", "?" or a full stop finds its own files only.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct Buchdatei {
    QString pfad; // the grade-book file, full path
    QString name; // its file name with the ending
    QString text; // what the tree shows: the file name up to its first full stop
    QString fach; // its first line, restored; unlesbaresfach() when there is none
};

struct Fachgruppe {
    QString fach;
    QList<Buchdatei> buecher; // sorted by their texts
};

enum class Ordnerzustand { Buecher, Leer, Fehlt };

// The subject under which files without a readable first line are listed,
// so that they can still be deleted or copied.
QString unlesbaresfach();

// The grade-book files (".dat") of ordner, grouped by subject. Subjects are
// sorted in German order with case ignored; subjects that differ only in
// case are separate, adjacent groups. *zustand tells an empty folder from a
// missing one.
QList<Fachgruppe> buecherlisten(const QString &ordner, Ordnerzustand *zustand = nullptr);

// The file name without its ".dat" ending.
QString buchstamm(const QString &dateiname);
// The names of the book's correction books that exist in ordner, by number.
QStringList korrekturbuchnamen(const QString &ordner, const QString &stamm);
QString portalmarkenname(const QString &stamm);

// Where a correction book goes in a folder that may hold correction books of
// the same grade book. Two correction books are of the same exam when their
// titles and dates (their first two lines) are the same; one without them is
// of no known exam. A correction book never replaces one of another exam.
struct Korrekturbuchziel {
    QString name;           // its file name in the folder; "" when no number is free
    bool gleich = false;    // a correction book of the same exam is there under name
    bool umbenannt = false; // another exam holds its number: name is the first free one
};
// The place for the correction book quellpfad named name: its own name when
// that is free or holds the same exam; else a correction book of the same
// exam under another number; else the first free number.
Korrekturbuchziel korrekturbuchziel(const QString &quellpfad, const QString &name, const QString &ordner);

// The time of last change as the questions show it.
QString aenderungszeit(const QString &pfad);
// A correction book's title from its first two lines: "Titel (Datum)".
QString korrekturbuchtitel(const QString &pfad);

// The questions of the chooser's actions, line breaks CR LF.
QString notenbuchkopierfrage(const QString &text, const QString &zielzeit, const QString &quellzeit);
// Both correction books with their change times and titles: the one there, then the one that would replace it.
QString korrekturbuchkopierfrage(const QString &zielname, const QString &zielzeit, const QString &zieltitel,
                                 const QString &quellname, const QString &quellzeit, const QString &quelltitel);
QString loeschfrage(const QString &text);
QString sendefrage(const QString &text, const QString &geraetezeit, const QString &desktopzeit);
