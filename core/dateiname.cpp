#include "core/dateiname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a part of a name is refused; "" when it is fine.
QString einwand(const QString &teil)
{
    if (teil == u"." || teil == u"..")
        return QStringLiteral("\"%1\" ist kein Dateiname").arg(teil);
    for (const QChar z : teil) {
        if (z == u'/' || z == u'\\')
            return QStringLiteral("er enthält \"%1\"").arg(z);
        if (z.category() == QChar::Other_Control)
            return QStringLiteral("er enthält ein Steuerzeichen");
    }
    return QString();
}

bool melden(const QString &name, const QString &grund, QString *fehler)
{
    if (fehler)
        *fehler = QStringLiteral("Der Name \"%1\" kann nicht als Dateiname verwendet werden: %2.").arg(name, grund);
    return false;
}

void knotenuebernehmen(const struct stat &st, Dateiort &ort)
{
    ort.geraet = quint64(st.st_dev);
    ort.knoten = quint64(st.st_ino);
    ort.groesse = qint64(st.st_size);
    ort.geaendert = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
}

// Device, inode, size and time of last change of the file at pfad, links followed.
bool knotenlesen(const QString &pfad, Dateiort &ort)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return false;
    knotenuebernehmen(st, ort);
    return true;
}

// What the plain file open as fd holds, at most grenze bytes; unset when it
// cannot be read whole or holds more.
std::optional<QByteArray> allesLesen(int fd, qint64 groesse, qint64 grenze)
{
    // One byte more than the size shows: a file that grew meanwhile reads on.
    QByteArray inhalt(qsizetype(std::min(groesse, grenze)) + 1, Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == inhalt.size()) {
            if (gelesen > grenze)
                return std::nullopt;
            inhalt.resize(qsizetype(std::min<qint64>(2 * qint64(gelesen), grenze + 1)));
        }
        const ssize_t n = ::read(fd, inhalt.data() + gelesen, size_t(inhalt.size() - gelesen));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        gelesen += n;
    }
    if (gelesen > grenze)
        return std::nullopt;
    inhalt.truncate(gelesen);
    return inhalt;
}

} // namespace

bool dateinameZulaessig(const QString &name, QString *fehler)
{
    if (name.isEmpty())
        return melden(name, QStringLiteral("er ist leer"), fehler);
    const QString grund = einwand(name);
    if (!grund.isEmpty())
        return melden(name, grund, fehler);
    // The file system takes at most 255 bytes per name.
    if (name.toUtf8().size() > 255)
        return melden(name, QStringLiteral("er ist zu lang"), fehler);
    return true;
}

QString dateipfadImOrdner(const QString &ordner, const QString &name, QString *fehler)
{
    if (!dateinameZulaessig(name, fehler))
        return QString();
    const QString basis = QDir::cleanPath(ordner.isEmpty() ? QStringLiteral(".") : ordner);
    const QString pfad = QDir::cleanPath(basis + u'/' + name);
    // Belt and braces: with the checks above this always holds.
    if (QDir::cleanPath(pfad + QStringLiteral("/..")) != basis) {
        melden(name, QStringLiteral("er führt aus dem Ordner hinaus"), fehler);
        return QString();
    }
    return pfad;
}

QString buchdateipfad(const QString &ordner, const QString &bezeichnung, const QString &fach,
                      const QString &endung, QString *fehler)
{
    for (const QString &teil : {bezeichnung, fach}) {
        const QString grund = einwand(teil);
        if (!grund.isEmpty()) {
            melden(teil, grund, fehler);
            return QString();
        }
    }
    return dateipfadImOrdner(ordner, bezeichnung + u'-' + fach + endung, fehler);
}

Dateiort dateiortbestimmen(const QString &pfad)
{
    Dateiort ort;
    if (pfad.isEmpty())
        return ort; // names no file
    const QFileInfo info(pfad);
    ort.pfad = info.canonicalFilePath();
    if (ort.pfad.isEmpty()) {
        // Something that does not exist is the same only as itself.
        ort.pfad = QDir::cleanPath(info.absoluteFilePath());
        return ort;
    }
    ort.vorhanden = knotenlesen(ort.pfad, ort);
    return ort;
}

Dateiort dateiortmitinhalt(const QString &pfad, qint64 grenze)
{
    Dateiort ort = dateiortbestimmen(pfad);
    if (!ort.vorhanden)
        return ort;
    // Never blocking: a pipe or a device in the file's place is no file to read.
    const int fd = ::open(QFile::encodeName(ort.pfad).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return ort;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        knotenuebernehmen(st, ort);
        // A larger one differs from any content within the limit by its size alone.
        if (ort.groesse <= grenze)
            ort.inhalt = allesLesen(fd, ort.groesse, grenze);
    }
    ::close(fd);
    return ort;
}

Dateiort dateiortvon(int fd, const QString &pfad)
{
    Dateiort ort;
    const QFileInfo info(pfad);
    // The canonical path it takes: its folder's, with its own name (a link
    // there is replaced, not followed).
    const QString ordner = QFileInfo(info.path()).canonicalFilePath();
    ort.pfad = ordner.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(ordner).filePath(info.fileName());
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        knotenuebernehmen(st, ort);
        ort.vorhanden = true;
    }
    return ort;
}

bool derselbeort(const Dateiort &a, const Dateiort &b)
{
    return (!a.pfad.isEmpty() && a.pfad == b.pfad)
           || (a.vorhanden && b.vorhanden && a.geraet == b.geraet && a.knoten == b.knoten);
}

bool gleichgeblieben(const Dateiort &vorher, const Dateiort &jetzt)
{
    if (!vorher.vorhanden || !jetzt.vorhanden)
        return false;
    if (vorher.inhalt) {
        if (jetzt.inhalt)
            return *jetzt.inhalt == *vorher.inhalt;
        // Unreadable now: only the program's own write is still known, by
        // the file its descriptor showed, with the size and time it left.
        if (!vorher.selbstgeschrieben || jetzt.geraet != vorher.geraet || jetzt.knoten != vorher.knoten)
            return false;
    }
    return jetzt.groesse == vorher.groesse && jetzt.geaendert == vorher.geaendert;
}

bool nochdort(const Dateiort &ort)
{
    Dateiort jetzt = ort;
    return ortnachlesen(jetzt);
}

bool ortnachlesen(Dateiort &ort)
{
    Dateiort jetzt;
    if (!ort.vorhanden || !knotenlesen(ort.pfad, jetzt) || jetzt.geraet != ort.geraet || jetzt.knoten != ort.knoten)
        return false;
    ort.groesse = jetzt.groesse;
    ort.geaendert = jetzt.geaendert;
    return true;
}

bool gleicherort(const QString &a, const QString &b)
{
    return derselbeort(dateiortbestimmen(a), dateiortbestimmen(b));
}

bool Dateimenge::aufnehmen(const Dateiort &ort)
{
    bool neu = !m_pfade.contains(ort.pfad);
    if (ort.vorhanden && m_knoten.contains({ort.geraet, ort.knoten}))
        neu = false;
    if (!neu)
        return false;
    m_pfade.insert(ort.pfad);
    if (ort.vorhanden)
        m_knoten.insert({ort.geraet, ort.knoten});
    return true;
}
