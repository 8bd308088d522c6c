#pragma once
// What a folder's lock is about: which folder, what a refusal stops, and how
// the teacher is told and asked.
#include <QString>

#include <functional>

enum class Sperrort { Programmverzeichnis, Datenverzeichnis };
// What a refusal stops: this copy's start, or the change of its data folder.
enum class Sperranlass { Start, Wechsel };

// Shows a box as u_msgbox does and gives its answer.
using Sperrmeldung = std::function<qint32(const QString &text, qint32 stil, const QString &titel)>;

struct Sperrziel {
    Sperrort ort;
    QString ordner; // with a trailing "/"
};

// The lock file of ziel: each folder's its own name, so that a data folder
// that is the program folder keeps both.
inline QString sperrpfad(const Sperrziel &ziel)
{
    return ziel.ordner
           + (ziel.ort == Sperrort::Programmverzeichnis ? QStringLiteral("kestro.lock")
                                                        : QStringLiteral("kestro-daten.lock"));
}
