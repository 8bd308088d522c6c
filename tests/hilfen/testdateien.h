#pragma once
// File helpers shared by the tests that read and write book and settings files.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStringEncoder>
#include <QTest>

#include <sys/stat.h>

// A hand-made book file of the fixtures.
inline QString vorlage(const QString &name)
{
    return QStringLiteral(KESTRO_FIXTURES "/buchdateien/") + name;
}

// Lines joined with CR LF, each line ended, as the settings and book files hold them.
inline QByteArray crlfzeilen(const QStringList &zeilen)
{
    QByteArray b;
    for (const QString &z : zeilen)
        b += z.toLatin1() + "\r\n";
    return b;
}

// What this process has read so far, in bytes, from any file: the kernel's
// count of all its reads (-1 where the kernel keeps none).
inline qint64 gelesenebytes()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : io.readAll().split('\n'))
        if (zeile.startsWith("rchar:"))
            return zeile.mid(6).trimmed().toLongLong();
    return -1;
}

inline QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

inline void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

// Every file below ordner with its content: shows what was written.
inline QMap<QString, QByteArray> bestand(const QString &ordner)
{
    QMap<QString, QByteArray> dateien;
    QDirIterator it(ordner, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        dateien.insert(pfad, it.fileInfo().isDir() ? QByteArray("<ordner>") : lesen(pfad));
    }
    return dateien;
}

// text as UTF-16 in the given byte order behind its byte-order mark, as a
// spreadsheet saves "Unicode" text.
inline QByteArray utf16mitbom(const QString &text, bool grossEndian)
{
    QByteArray b;
    for (const QChar z : QString(QChar(0xFEFF)) + text) {
        const char hoch = char(z.unicode() >> 8), tief = char(z.unicode() & 0xFF);
        b += grossEndian ? hoch : tief;
        b += grossEndian ? tief : hoch;
    }
    return b;
}

// The permission bits of the file at pfad (a link is followed); -1 when it cannot be examined.
inline int rechtevon(const QString &pfad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

inline void rechtesetzen(const QString &pfad, int rechte)
{
    QVERIFY(::chmod(QFile::encodeName(pfad).constData(), mode_t(rechte)) == 0);
}

// The process's umask for one test.
class Umask {
public:
    explicit Umask(int maske) : m_alt(::umask(mode_t(maske))) {}
    ~Umask() { ::umask(m_alt); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_alt;
};

// text behind its byte-order mark in a Unicode code page ("UTF-8",
// "UTF-16LE", "UTF-32BE" ...), as a program saves "Unicode" text.
inline QByteArray mitbom(const QString &text, const char *kodierung)
{
    QStringEncoder kodierer(kodierung, QStringConverter::Flag::WriteBom);
    return kodierer.encode(text);
}
