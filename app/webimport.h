#pragma once
// The web import: copies one grade-book or correction-book file chosen
// anywhere (for example fetched from the web) into the data folder, without
// the bracketed part a download adds to its name ("7a-Mathe[1].dat").
#include <QString>

class QWidget;

// The name the chosen file gets in the data folder; "" with the reason in
// *fehler when that name is not the name of a grade-book file (".dat") or
// a correction-book file (".k" and two digits).
QString webimportname(const QString &quelle, QString *fehler = nullptr);

// Copies quelle into the data folder, asking before it replaces a book
// there; a grade book replaced takes its portal marks with it. A correction
// book with the very bytes of one there is that book: a note says so and
// nothing is written. A correction book of another exam than the one under
// its number goes under the next free number; one of the same title and date
// under another number is replaced only after a question that can keep both.
// Every failure is reported; the data folder keeps its old file.
void webimportdatei(QWidget *hauptfenster, const QString &quelle);

// The command: the open-file dialog, then webimportdatei. Cancelling the
// dialog ends it without a word.
void webimport(QWidget *hauptfenster);
