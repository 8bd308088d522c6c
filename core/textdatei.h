#pragma once
// Line files in Windows-1252 with CR LF line ends (book files, kestro.ini).
// Reading also accepts LF alone. Text files of other programs are read in
// the code page their bytes show. Writing replaces the target only when the
// new file is complete, so a failed write leaves the old file as it was.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

// No book file comes near this size; a larger file is damaged, whatever it holds.
inline constexpr qint64 hoechstBuchdateigroesse = 16 * 1024 * 1024;

struct Lesegrenzen {
    qsizetype zeilen = -1;                   // lines read at most; -1: all
    qint64 bytes = hoechstBuchdateigroesse;  // a larger file is refused unread
};

// Opens the plain file at pfad as datei for reading, never waiting on a pipe
// or a device in its place. False with the reason in *grund (German, as the
// other file messages give it), and *fehlt, when given, true where nothing
// lies at pfad.
bool lesendoeffnen(QFile &datei, const QString &pfad, QString *grund, bool *fehlt = nullptr);
// False when the file cannot be read or is larger than grenzen allow;
// fehler then says why (German). Reading stops after grenzen.zeilen lines,
// so what follows them is never read, unless inhalt is given: it gets every
// byte of the file as read, to its end, where true is returned (else unset).
bool textzeilenLesen(const QString &pfad, QStringList &zeilen, QString *fehler = nullptr, Lesegrenzen grenzen = {},
                     std::optional<QByteArray> *inhalt = nullptr);
// The lines of a text file that another program wrote (a pupil list), in the
// code page its bytes show (core/textkodierung.h), ended by CR LF, LF or CR
// alone; unklar, when given, gets the lines (from 1) that cannot be read for
// sure, zusatz the lines of zeilen (from 1) that go on the line of the file
// before them (fremdtextDekodieren). Errors as textzeilenLesen.
bool fremdzeilenLesen(const QString &pfad, QStringList &zeilen, QString *fehler = nullptr,
                      QList<qsizetype> *unklar = nullptr, QList<qsizetype> *zusatz = nullptr,
                      qint64 bytes = hoechstBuchdateigroesse);
// The bytes of the file holding zeilen, each with CR LF after it.
QByteArray textzeileninhalt(const QStringList &zeilen);
// The size of that file in bytes.
qint64 textzeilengroesse(const QStringList &zeilen);
// "" when a book file of zeilen can be loaded again; otherwise why it must
// not be written (German): it would be larger than any loader takes. The
// message asks to shorten the long texts named by lang ("Bemerkungen").
QString buchgroessepruefen(const QStringList &zeilen, const QString &lang);
// Each line is written with CR LF after it.
bool textzeilenSchreiben(const QString &pfad, const QStringList &zeilen, QString *fehler = nullptr);
