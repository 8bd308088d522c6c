#pragma once
// The grade transfer from a correction book into a grade column of its grade
// book, without windows: which column is free, what goes into which grid
// row, and where the column chooser puts its options.
#include "core/buchdaten.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

// A result as a grade cell takes it: exactly two characters, a shorter one
// padded with blanks, a longer one cut; no result clears the cell.
QString uebertragsnote(const QString &ergebnis);

// A grade column is free when every pupil cell holds exactly two blanks.
bool notenspaltefrei(const QStringList &zellen);

struct Notenschreiben {
    int zeile = 0; // grid row of the grade book (1 = first pupil)
    QString note;  // two characters
    bool portalmarke = false;
};

// What the transfer writes: for each pupil of the book in order, one write
// into every grade-book row whose key (zeilenschluessel[r - 1] for grid row
// r) equals the pupil's key. Pupils without a row are left out.
QList<Notenschreiben> uebertragsliste(const Korrekturbuchdaten &kb, const QList<qint32> &zeilenschluessel);

// Placement of the column chooser in twips: six options to a column, filled
// top to bottom, then the next column to the right.
struct Spaltenwahl {
    int breite = 0;       // of the panel
    int abbruchlinks = 0; // of the cancel button
    QList<QPoint> optionen; // top left of option k
};
Spaltenwahl spaltenwahlplanen(int spalten, int optionsbreite, int optionshoehe, int optionsoben, int abbruchbreite);
