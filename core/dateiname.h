#pragma once
// File names built from book data (bezeichnung, fach) or received from
// devices and downloads. Such a name must stay a plain name in its folder:
// no separators, no control characters, never "." or "..".
#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

// True when name can stand as one file name in a folder; otherwise fehler
// says why (German).
bool dateinameZulaessig(const QString &name, QString *fehler = nullptr);

// ordner joined with name; "" when the name is refused or the result would
// leave the folder.
QString dateipfadImOrdner(const QString &ordner, const QString &name, QString *fehler = nullptr);

// The path of a book's file: ordner/bezeichnung-fach plus endung (".dat",
// ".ueb", ".k07"). "" when bezeichnung or fach cannot be part of a file name.
QString buchdateipfad(const QString &ordner, const QString &bezeichnung, const QString &fach,
                      const QString &endung, QString *fehler = nullptr);

// Where a file lies, resolved once: its canonical path (links, "./" and
// "../" resolved; for something that does not exist, the cleaned absolute
// path) and, while it exists, its device and inode, which a second name of
// the same file (a hard link, a bind mount) shares, and its size and time
// of last change as they were then. An empty path names none.
struct Dateiort {
    QString pfad;
    bool vorhanden = false;
    quint64 geraet = 0;
    quint64 knoten = 0;
    qint64 groesse = 0;
    qint64 geaendert = 0; // nanoseconds since the epoch
    // What the file held then, where it was read or written whole (a book's
    // file); unset where nobody looked inside, or it could not be read.
    std::optional<QByteArray> inhalt;
    // This program wrote the file (inhalt) and took its device and inode from
    // its own descriptor: known even where it can no longer be read.
    bool selbstgeschrieben = false;
};
Dateiort dateiortbestimmen(const QString &pfad);
// The same, and where a plain file of at most grenze bytes lies there, what
// it holds: read through one descriptor, whose device, inode, size and time
// are taken, so that the bytes and the rest belong to one file. A file that
// cannot be read, or is larger (told by its size, without reading it):
// vorhanden, its content unset.
Dateiort dateiortmitinhalt(const QString &pfad, qint64 grenze);
// The file open as fd, noted for the path it is about to take (it is written
// under another name and renamed there): device, inode, size and time of last
// change as the descriptor shows them, not a later look at a path that
// someone else may fill meanwhile. Not vorhanden when fd tells nothing.
Dateiort dateiortvon(int fd, const QString &pfad);
// The same file: the same canonical path, or the same device and inode.
bool derselbeort(const Dateiort &a, const Dateiort &b);
// jetzt, resolved from the path of vorher, is the file as vorher saw it.
// Where vorher knows what the file held, that alone tells: the same bytes,
// whatever the size and time say (a share's client may serve them from its
// cache, a stick keeps times in 2-second steps, a copy may keep the time),
// and a jetzt whose content is unknown is not the same, unless vorher is
// this program's own write: that file, unreadable now (its mode changed
// since), is still its own while it is the same device and inode with the
// size and time the write left. Otherwise the same size and time of last
// change. The inode does not tell: a file removed and made anew may get the
// old one's number, and a network file system may number its files anew.
// Nothing there now is not the file.
bool gleichgeblieben(const Dateiort &vorher, const Dateiort &jetzt);
// The file noted in ort still lies at its path: nothing has replaced it
// since, and its inode has not been freed for another file.
bool nochdort(const Dateiort &ort);
// The file noted in ort looked at again under its path: where the path still
// leads to that very file (its device and inode), ort takes its size and time
// of last change as they are now (a share sets the time when the file is
// closed); its content stays as noted. False, ort unchanged: another file
// lies there, or none.
bool ortnachlesen(Dateiort &ort);

// Two folders (or two files) are the same however they are written: through
// a link, with "./" or "../", or under a second name of the same file.
bool gleicherort(const QString &a, const QString &b);

// Files each counted once, however they are named.
class Dateimenge {
public:
    // False when the set holds that file already.
    bool aufnehmen(const Dateiort &ort);

private:
    QSet<QString> m_pfade;
    QSet<std::pair<quint64, quint64>> m_knoten;
};
