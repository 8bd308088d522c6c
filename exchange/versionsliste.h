#pragma once
// The update server's version list and what the program reads from it: one
// line per product, "name*major.minor.revision*setup file*size text". Also
// the addresses on the server, which the setting [Update] Server leads to.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The name the list gives this program.
inline constexpr char produktname[] = "Kestro";
// The list's file at the server's top level, and the folder of the setups.
inline constexpr char versionslistenname[] = "vlistneu.dat";
inline constexpr char setupordner[] = "software/";
// The detached signature of a setup lies beside it under this ending.
inline constexpr char signaturendung[] = ".sig";

// major × 1,000,000 + minor × 1,000 + revision; nothing when the text is not
// three whole numbers or the number leaves 32 bits.
std::optional<qint32> versionsnummer(const QString &version);
// The running program's number, from its version "major.minor.revision".
qint32 eigeneversionsnummer();

// True when the version in field 2 of the line is not greater than the
// program's own (up to date); also for a line without a version number.
bool versionpruefen(const QString &zeile);

// The lines of the list whose first field is exactly produkt and whose
// version is a number, in list order. The list is the text as downloaded.
QStringList produktzeilen(const QByteArray &liste, const QString &produkt);

// The progress after bloecke blocks of 2048 bytes: "20,48 kByte geladen", or
// with the size text "20,48 kByte von 5 MB geladen".
QString fortschrittstext(int bloecke, const QString &groesse);

// The server's address from the setting, ending in "/": https, or http on
// this computer (a local mirror). Empty, with the reason, when it is neither.
QUrl updateserver(const QString &einstellung, QString *fehler = nullptr);
QUrl versionslistenadresse(const QUrl &server);
// The address of a setup named in the list; the name must be one plain file
// name, never a path. Empty, with the reason, when it is not.
QUrl setupadresse(const QUrl &server, const QString &setupname, QString *fehler = nullptr);
