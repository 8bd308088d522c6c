#pragma once
// Small stateless helpers used everywhere: paths, fields, text checks,
// numbers, files and file times. Paths accept "/" and "\" as separators and
// are produced with "/".
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// Paths and folders.
QString backslashergaenzen(const QString &pfad);
QString pfadteilholen(const QString &pfad, qint32 art);
QString sonderordnerholen(qint32 csidl);
QString windowsordnerholen();
QString systemordnerholen();

// Text.
QString feldholen(const QString &text, int nr, const QString &trenner);
QString ziffernfiltern(const QString &text);
bool zahlpruefen(QStringView text);
// A name that shows nothing: empty, or made only of blanks, other white
// space, control characters and invisible format characters (zero-width
// space, soft hyphen). Such a name cannot stand for a pupil.
bool namenleer(const QString &name);
QString umlauteersetzen(const QString &text);
// What a pupil's name is sorted by: the German letters spelled out as
// umlauteersetzen does, every other Latin letter with a diacritic of
// Windows-1252 folded to its base letter (Ç to C, Ø to O, Š to S), the
// ligatures and Icelandic letters spelled out (Æ Ae, Œ Oe, Þ Th, Ð D), then
// the Windows-1252 codes, so capitals come before small letters.
QByteArray schuelersortierschluessel(const QString &name);
// The order of names by their sort keys, each key made once: the index in
// namen of the first name, of the second, and so on; names with equal keys
// keep their order.
std::vector<qsizetype> schuelerreihenfolge(const QStringList &namen);
int zeichenzaehlen(const QString &text, int code);
// Removes every occurrence of zeichen; *beeps counts the removed characters
// (the caller sounds one beep for each).
QString zeichenentfernen(const QString &text, const QString &zeichen, int *beeps = nullptr);
QString anfuehrungszeichenentfernen(const QString &text);
QString ausrichtungbenennen(double wert);

// Numbers.
int bitgesetzt(int wert, int bit);
template <class T>
T maximumbilden(const T &a, const T &b)
{
    return b > a ? b : a;
}

// Waits without running the event loop.
void warten(qint32 millisekunden);

// Files. dateibyteslesen gives the whole file (empty when missing or empty).
QByteArray dateibyteslesen(const QString &pfad);
QString bytefeldlesen(const QByteArray &daten);
qint64 dateizeitbilden(qint32 hoch, qint32 tief);
// A file time (100 ns ticks since 1601, UTC) as local date and time; an
// invalid QDateTime when it cannot be converted.
QDateTime dateizeitumrechnen(qint64 dateizeit);
