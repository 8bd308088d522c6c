#pragma once
// The grade books of one folder as the chooser lists them, grouped by
// subject, and the files that belong to each book: its correction books
// (the book's file name without ".dat", then ".k" and two digits) and its
// portal marks (".ueb"). They are found by these literal names, so that a
// book whose name holds "*", "?" or a full stop finds its own files only.
#include "core/meldung.h"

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
// the same grade book. Its title and date (its first two lines) resemble an
// exam but do not prove one: two groups may have books of one title and date.
// A book under its own number with the same title and date is its earlier
// state; one under another number is only alike and is replaced only after
// a question of its own. A correction book never replaces one of another
// exam, one without a readable title, or one that the same run copied.
struct Korrekturbuchziel {
    QString name;           // its place unless it replaces aehnlich; "" when no number is free
    bool gleich = false;    // name holds a book of the same title and date under its own number
    bool umbenannt = false; // its own number is taken: name is the first free one
    QString aehnlich;       // a book of the same title and date under another number, there before the run
};
// The place for the correction book quellpfad named name in ordner; kopiert
// names the files in ordner that the running copy wrote.
Korrekturbuchziel korrekturbuchziel(const QString &quellpfad, const QString &name, const QString &ordner,
                                    const QStringList &kopiert = {});

// The time of last change as the questions show it.
QString aenderungszeit(const QString &pfad);
// A correction book's title from its first two lines: "Titel (Datum)".
QString korrekturbuchtitel(const QString &pfad);

// The questions of the chooser's actions, line breaks CR LF.
QString notenbuchkopierfrage(const QString &text, const QString &zielzeit, const QString &quellzeit);
// Both correction books with their change times and titles: the one there, then the one that would replace it.
QString korrekturbuchkopierfrage(const QString &zielname, const QString &zielzeit, const QString &zieltitel,
                                 const QString &quellname, const QString &quellzeit, const QString &quelltitel);
// The question before a correction book takes the place of one with the same
// title and date under another number (gleichertitelstil: Ja, Nein,
// Abbrechen, Nein the default). It is asked also after "Ja für alle": Ja
// replaces the one there, Nein keeps both (the new one as beidename; "" when
// no number is free, then Nein copies nothing), Abbrechen stops.
enum class Kopierweg { Ordner, Webimport };
inline constexpr qint32 gleichertitelstil = meldungsstil(Knoepfe::JaNeinAbbrechen, Symbol::Frage, Vorgabe::Zweiter);
QString gleichertitelfrage(Kopierweg weg, const QString &zielname, const QString &zielzeit, const QString &zieltitel,
                           const QString &quellname, const QString &quellzeit, const QString &quelltitel,
                           const QString &beidename);
QString loeschfrage(const QString &text);
QString sendefrage(const QString &text, const QString &geraetezeit, const QString &desktopzeit);
