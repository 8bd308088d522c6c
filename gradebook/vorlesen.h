#pragma once
// Reading grades aloud: which sound files play, in which order, for each of
// the four reading commands, and the loop that plays them one by one. The
// loop gets playing, beeping, the message queue and the stop signal from its
// caller, so it runs without windows and without a sound device.
#include "core/buchdaten.h"

#include <QList>
#include <QString>
#include <functional>

enum class Vorleseart {
    Zeile,        // the current pupil, every column
    Spalte,       // the current column, every pupil
    Zeilenweise,  // every pupil with every column, "nz" between two pupils
    Spaltenweise, // every column with every pupil, "ns" between two columns
};

struct Vorlesedatei {
    enum Art { Note, Trenner, Ende };
    Art art = Note;
    // File name in the program folder; empty for a grade text without a digit
    // (only a damaged book holds one), which sounds the default sound.
    QString datei;

    bool operator==(const Vorlesedatei &) const = default;
};

// The voice prefix of the sound files: "Frau" for 0, "Mann" otherwise.
QString vorlesestimme(quint8 leser);

// The file name of a grade without the prefix: "leer.wav" for two blanks,
// otherwise its digits as a number ("+3", "3-" -> "3.wav"; "07" -> "7.wav");
// "" when the text holds no digit.
QString notenlaut(const QString &note);

// The files of one reading in playing order, the end sound last. schueler
// (0-based pupil, grid row - 1) is used by Zeile, spalte (0-based grade
// column, grid column - 6) by Spalte; outside the book they give an empty
// list: there is nothing to read.
QList<Vorlesedatei> vorlesefolge(const Notenbuchdaten &nb, Vorleseart art, int schueler, int spalte,
                                 quint8 leser);

struct Vorlesedienste {
    // Plays a file to its end; false when nothing could be played (missing
    // file, no sound device).
    std::function<bool(const QString &pfad)> spielen;
    // The default sound, in place of a sound that could not be played.
    std::function<void()> piepen;
    // Lets the message queue run, so that a press on the stop button counts.
    std::function<void()> ereignisse;
    // True once the user has stopped the reading.
    std::function<bool()> abgebrochen;
};

// Plays folge from ordner (a folder path with its trailing separator). The
// stop is looked at after each grade: a stop ends the reading there, without
// separator and end sound. True when the reading ran to its end.
bool vorlesen(const QList<Vorlesedatei> &folge, const QString &ordner, const Vorlesedienste &dienste);
