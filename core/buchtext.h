#pragma once
// What a book file can hold. Book files store text in Windows-1252, so a
// character outside it ("ł", "Ő", an emoji) cannot be stored; every input
// that ends in a book file refuses such a character and names it, instead of
// letting it turn into another character on the next load.
#include <QString>

// The first character of text that a book file cannot hold, "" when it can
// hold every one. A character beyond U+FFFF comes back whole.
QString nichtspeicherbaresZeichen(const QString &text);

// The German message naming zeichen, for example for "ł":
// Das Zeichen "ł" (U+0142) kann in Notenbüchern und Korrekturbüchern nicht
// gespeichert werden.\r\nBitte ersetzen Sie es durch ein anderes Zeichen.
QString zeichenmeldung(const QString &zeichen);

// True when a book file can hold text; otherwise *meldung is zeichenmeldung
// of its first refused character.
bool buchtextZulaessig(const QString &text, QString *meldung = nullptr);

// True when a grade book of this name and subject can be stored and found
// again under the same file name after it is reloaded; otherwise *meldung
// says why. Check it where a book is created or renamed.
bool buchnameZulaessig(const QString &bezeichnung, const QString &fach, QString *meldung = nullptr);
