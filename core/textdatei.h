#pragma once
// Line files in Windows-1252 with CR LF line ends (book files, kestro.ini).
// Reading also accepts LF alone. Writing replaces the target only when the
// new file is complete, so a failed write leaves the old file as it was.
#include <QString>
#include <QStringList>

// False when the file cannot be read; fehler then says why (German).
bool textzeilenLesen(const QString &pfad, QStringList &zeilen, QString *fehler = nullptr);
// Each line is written with CR LF after it.
bool textzeilenSchreiben(const QString &pfad, const QStringList &zeilen, QString *fehler = nullptr);
