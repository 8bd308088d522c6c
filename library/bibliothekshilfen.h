#pragma once
// The library's own settings-file and text routines. They read settings files
// in the program's format (kestro.ini) but follow their own rules: the reader
// has no default, and the deleter removes a key or a whole section.
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

// Reads key schluessel of section bereich (brackets optional). True when
// found; wert then holds the value's text. Otherwise wert stays as it was.
// A file that exists but cannot be read returns false and sets *fehler.
bool iniwertlesen(const QString &datei, const QString &bereich, const QString &schluessel, QVariant &wert,
                  QString *fehler = nullptr);

// Deletes the first line of key eintrag inside section bereich or, without
// eintrag, the section line and every line up to the next section. True when
// the file was rewritten; false, with the file untouched, when the file, the
// section or the key is missing, or (with *fehler set) on a file error.
bool inieintragloeschen(const QString &datei, const QString &bereich, const std::optional<QVariant> &eintrag,
                        QString *fehler = nullptr);

// Field nr (from 1) of text cut at every trenner; "" when there is none. A
// text of blanks alone is a field of its own.
QString feldausschneiden(const QString &text, qint16 nr, const QString &trenner);
