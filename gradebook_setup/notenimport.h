#pragma once
// Grades from another grade book: pupils are matched by their names alone,
// character for character (the pupil keys differ between books), and each
// grade travels as two characters.
#include <QList>
#include <QString>
#include <QStringList>

struct Importschritt {
    QString name;      // the source pupil
    int zielzeile = 0; // the target pupil's grid row (1 = first pupil); 0: no namesake
    QString note;      // two characters
};

// The grade as it is written into the target: padded with blanks or cut to two characters.
QString importnote(const QString &text);

// One step per source pupil, in their order: the first target pupil whose
// name is exactly the same (same case, same blanks) and the grade for it.
QList<Importschritt> importplan(const QStringList &quellnamen, const QStringList &quellnoten,
                                const QStringList &zielnamen);

// True when any of the grades is more than blanks.
bool spaltebelegt(const QStringList &noten);

// The messages of the import, line breaks CR LF.
QString schuelerzahlwarnung();
QString keineentsprechung(const QString &name);
