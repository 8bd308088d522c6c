#pragma once
// Grades from another grade book: pupils are matched by their names alone,
// character for character (the pupil keys differ between books), and each
// grade travels as two characters. Pupils of the same name are matched in
// their order when both books hold the same number of them; otherwise none of
// them gets a grade, so that no grade lands on another pupil.
#include <QList>
#include <QString>
#include <QStringList>

struct Importschritt {
    QString name;      // the source pupil
    int zielzeile = 0; // the target pupil's grid row (1 = first pupil); 0: none gets the grade
    QString note;      // two characters
    QString meldung;   // the warning this step gives; empty when none
};

// The grade as it is written into the target: padded with blanks or cut to two characters.
QString importnote(const QString &text);

// One step per source pupil, in their order: the target pupil whose name is
// exactly the same (same case, same blanks) and the grade for it. The k-th
// source pupil of a name goes to the k-th target pupil of that name when both
// lists hold as many of them; otherwise those pupils are left out, and the
// first of them carries one warning for all.
QList<Importschritt> importplan(const QStringList &quellnamen, const QStringList &quellnoten,
                                const QStringList &zielnamen);

// True when any of the grades is more than blanks.
bool spaltebelegt(const QStringList &noten);

// The messages of the import, line breaks CR LF.
QString schuelerzahlwarnung();
QString keineentsprechung(const QString &name);
QString namensvetternwarnung(const QString &name, int quelle, int ziel);
