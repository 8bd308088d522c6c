#pragma once
// One question of a run over several books (copying, deleting, sending,
// fetching): Abbrechen stops the run, "Ja für alle" answers this and every
// later question of the run, which are then not shown; any other answer
// than Ja skips that one book.
#include <QString>

#include <functional>

enum class Laufwahl { Ja, Nein, Abbrechen };

// fragen shows the question (answers as u_msgbox gives them); alle is the
// run's "Ja für alle", set once it was answered.
Laufwahl laufwahl(const std::function<qint32(const QString &text, qint32 stil)> &fragen, bool &alle,
                  const QString &text, qint32 stil);

// The note on a book whose file an open window holds: the file is not
// replaced, since the window's next save would undo it. art is "Das
// Notenbuch" or "Das Korrekturbuch"; danach says what to do once the book is
// closed ("kopieren Sie es dann noch einmal").
QString offenmeldung(const QString &art, const QString &name, const QString &danach);
