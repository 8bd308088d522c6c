#pragma once
// The program's own reader and writer of kestro.ini. Each call opens the
// file, does its work and closes it; nothing is cached. A caller that reads
// many keys reads the file once into an Inilesung.
#include <QHash>
#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// A settings file holds a few hundred short lines; a larger one is damaged.
inline constexpr qint64 hoechstIniGroesse = 1024 * 1024;

// One reading of a settings file: its keys as inilesen finds them, each
// looked up without a scan.
class Inilesung {
public:
    // The lines of the file; none when there is no file, which reads the same.
    explicit Inilesung(const QStringList &zeilen = {});
    // As inilesen.
    bool lesen(const QString &bereich, const QString &schluessel, QString &wert,
               const std::optional<QString> &standard = std::nullopt) const;
    // As inireihelesen.
    QStringList reihe(const QString &bereich, const QString &praefix) const;

private:
    // By section line in capitals, the first of each name: by key part, the
    // value of its first line there.
    QHash<QString, QHash<QString, QString>> m_abschnitte;
};

// The lines of the settings file datei; none when there is none. False, with
// *fehler set, when it exists but cannot be read.
bool inilesen(const QString &datei, QStringList &zeilen, QString *fehler = nullptr);

// Reads key schluessel of section bereich (brackets optional). True when the
// key was found; wert then holds its text. Otherwise wert takes standard when
// one was given and the section exists, and stays as it was otherwise.
// A file that exists but cannot be read returns false and sets *fehler.
bool inilesen(const QString &datei, const QString &bereich, const QString &schluessel, QString &wert,
              const std::optional<QString> &standard = std::nullopt, QString *fehler = nullptr);

// The values of the keys praefix0, praefix1, … of section bereich (a list
// such as the books to reopen), up to the first key that is missing, as
// inilesen reads each, from one reading of the file.
QStringList inireihelesen(const QString &datei, const QString &bereich, const QString &praefix,
                          QString *fehler = nullptr);

// Sets the key to the text of wert (numbers, truth values and dates in the
// German forms), or removes it when that text is empty. False, with *fehler
// set, when the file could not be read or written; the old file then stays.
bool inischreiben(const QString &datei, const QString &bereich, const QString &schluessel, const QVariant &wert,
                  QString *fehler = nullptr);

struct Inieintrag {
    QString bereich;
    QString schluessel;
    QVariant wert;
};
// The same for several keys, in their order, as one replacement of the file:
// the result is that of one call per key, but a failure leaves the whole old file.
// ergebnis, when given, gets the lines the file holds after a write.
bool inischreiben(const QString &datei, const QList<Inieintrag> &eintraege, QString *fehler = nullptr,
                  QStringList *ergebnis = nullptr);
// The same with the keys made from the file's lines as this write reads them
// (none when there is no file): the keys and the write take one reading.
bool inischreiben(const QString &datei, const std::function<QList<Inieintrag>(const QStringList &zeilen)> &eintraegeaus,
                  QString *fehler = nullptr, QStringList *ergebnis = nullptr);

// The section line of bereich: brackets added where missing.
QString iniabschnittszeile(QString bereich);
// The first line of zeilen from line ab on that opens section bereich (in
// any case; comment lines do not count), or -1.
qsizetype iniabschnittsuchen(const QStringList &zeilen, const QString &bereich, qsizetype ab = 0);
// The first line after line nach, up to the end of its section, that holds
// key schluessel (in any case; comment lines do not count), or -1. With nach
// the first section line of a name, reader and writer both take this line.
qsizetype inischluesselsuchen(const QStringList &zeilen, qsizetype nach, const QString &schluessel);
// The key part of a line: the text before its first "=" (the whole line
// without one), trimmed and in capitals.
QString inischluesselteil(const QString &zeile);
// A line that is a comment (";" after leading blanks).
bool inikommentar(const QString &zeile);

// The text a settings value is stored as.
QString iniwertText(const QVariant &wert);
