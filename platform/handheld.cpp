/*
 * Maps device paths onto files below a local folder and implements the handheld on that folder.
 * verbinden fixes the root folder in m_wurzel. Every file operation resolves its path through
 * ortsdatei, which yields "" while no connection is open or the path is refused, so the operation
 * fails with dateifehlt. m_fehler keeps the last error; it is reset only by a successful
 * verbinden. handheld() hands out an installed replacement, or else one static folder-backed
 * instance whose connection state lasts between calls.
 */
#include "platform/handheld.h"

#include "core/dateiersetzen.h"
#include "core/dateikopie.h"
#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>

namespace {

// File times count 100 ns ticks from 1601-01-01 UTC; Unix time starts 11644473600 s later.
constexpr qint64 tickszwischen1601und1970 = 116444736000000000LL;

// The replacement set by handheldsetzen; a function-local static, so it exists before its first
// use.
Handheld *&eingesetzt()
{
    static Handheld *geraet = nullptr;
    return geraet;
}

} // namespace

Geraeteordner::Geraeteordner(QString ordner) : m_vorgabe(std::move(ordner)) {}

bool Geraeteordner::verbinden()
{
    // An empty m_vorgabe reads the setting at each connect, so a changed setting counts from the
    // next run.
    const QString ordner = m_vorgabe.isEmpty() ? einstellungen.Geraeteordner : m_vorgabe;
    const QFileInfo info(ordner);
    if (ordner.trimmed().isEmpty() || !info.isDir()) {
        // Clearing the root closes any earlier connection, so a failed connect leaves none open.
        m_wurzel.clear();
        m_fehler = keingeraetfehler;
        return false;
    }
    // Stored absolute, so later changes of the working directory do not move the device.
    m_wurzel = info.absoluteFilePath();
    m_fehler = 0;
    return true;
}

void Geraeteordner::trennen() { m_wurzel.clear(); }

QString Geraeteordner::ortsdatei(const QString &pfad) const
{
    if (m_wurzel.isEmpty())
        return QString();
    // Both separators split: "\Programme\Daten\a.dat" gives "", "Programme", "Daten", "a.dat",
    // which is joined as "Programme/Daten/a.dat" below the root.
    static const QRegularExpression trenner(QStringLiteral("[\\\\/]"));
    QStringList teile = pfad.split(trenner);
    // A leading separator names the device's root.
    if (!teile.isEmpty() && teile.first().isEmpty())
        teile.removeFirst();
    if (teile.isEmpty())
        return QString();
    // A doubled or trailing separator leaves an empty part, which is refused like "." and "..".
    for (const QString &teil : std::as_const(teile))
        if (teil.isEmpty() || teil == QLatin1String(".") || teil == QLatin1String(".."))
            return QString();
    return QDir(m_wurzel).filePath(teile.join(u'/'));
}

bool Geraeteordner::vorhanden(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    return !datei.isEmpty() && QFileInfo(datei).isFile();
}

bool Geraeteordner::ordnervorhanden(const QString &pfad)
{
    const QString ordner = ortsdatei(pfad);
    return !ordner.isEmpty() && QFileInfo(ordner).isDir();
}

bool Geraeteordner::ordnerbeschreibbar(const QString &pfad)
{
    if (!ordnervorhanden(pfad))
        return false;
    // Its permission bits would not tell: root passes them, while a read-only
    // mount or a locked folder refuses all the same. The probe goes with it.
    QTemporaryFile probe(QDir(ortsdatei(pfad)).filePath(QStringLiteral(".kestro-probe-XXXXXX")));
    return probe.open();
}

QStringList Geraeteordner::dateiensuchen(const QString &muster)
{
    if (m_wurzel.isEmpty())
        return {};
    // For "\Daten\*.dat" trenner is 6, so the folder is "\Daten" and the name is "*.dat". Without
    // any separator trenner is -1: the folder part is empty (the root) and the whole pattern is
    // the name.
    const qsizetype trenner = std::max(muster.lastIndexOf(u'\\'), muster.lastIndexOf(u'/'));
    const QString ordnerteil = muster.left(std::max<qsizetype>(trenner, 0));
    const QString name = muster.mid(trenner + 1);
    const QString ordner = ordnerteil.isEmpty() ? m_wurzel : ortsdatei(ordnerteil);
    if (ordner.isEmpty() || name.isEmpty() || !QFileInfo(ordner).isDir())
        return {};
    // Names on the device ignore letter case.
    return QDir(ordner).entryList({name}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

std::optional<qint64> Geraeteordner::schreibzeit(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    const QFileInfo info(datei);
    if (datei.isEmpty() || !info.isFile())
        return std::nullopt;
    const QDateTime zeit = info.lastModified();
    if (!zeit.isValid())
        return std::nullopt;
    // One millisecond is 10000 ticks of 100 ns. Unix time 0 ms gives exactly the offset, and 1 ms
    // gives the offset plus 10000.
    return zeit.toMSecsSinceEpoch() * 10000 + tickszwischen1601und1970;
}

bool Geraeteordner::loeschen(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    // A folder path also counts as a missing file.
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        m_fehler = dateifehlt;
        return false;
    }
    // Any failure to remove is reported as a refusal.
    if (!QFile::remove(datei)) {
        m_fehler = zugriffverweigert;
        return false;
    }
    return true;
}

std::unique_ptr<QIODevice> Geraeteordner::erstellen(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    if (datei.isEmpty()) {
        m_fehler = dateifehlt;
        return nullptr;
    }
    // The caller owns the returned device; destroying the QFile closes it.
    auto f = std::make_unique<QFile>(datei);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_fehler = zugriffverweigert;
        return nullptr;
    }
    return f;
}

bool Geraeteordner::schreiben(const QString &pfad, const QByteArray &inhalt, int rechte)
{
    const QString datei = ortsdatei(pfad);
    if (datei.isEmpty()) {
        m_fehler = dateifehlt;
        return false;
    }
    if (!dateienersetzen({{datei, inhalt, QDateTime(), rechte}})) {
        // A full device is not a refused one: the caller ends the run only for the latter.
        m_fehler = errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? geraetvoll : zugriffverweigert;
        return false;
    }
    return true;
}

int Geraeteordner::rechte(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    // A refused path answers -1, the same as unknown permissions.
    return datei.isEmpty() ? -1 : kopierechte(datei);
}

std::unique_ptr<QIODevice> Geraeteordner::oeffnen(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        m_fehler = dateifehlt;
        return nullptr;
    }
    auto f = std::make_unique<QFile>(datei);
    if (!f->open(QIODevice::ReadOnly)) {
        m_fehler = zugriffverweigert;
        return nullptr;
    }
    return f;
}

bool Geraeteordner::starten(const QString &programm, const QString &befehlszeile)
{
    if (m_wurzel.isEmpty()) {
        m_fehler = keingeraetfehler;
        return false;
    }
    // The log lies at the top of the root, and Append makes each start add one line ending in CR
    // LF.
    QFile protokoll(QDir(m_wurzel).filePath(startprotokoll));
    if (!protokoll.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_fehler = zugriffverweigert;
        return false;
    }
    const QByteArray zeile = (programm + u' ' + befehlszeile + QStringLiteral("\r\n")).toUtf8();
    // A short write or a failed flush counts as a refusal, like a file that cannot be opened.
    if (protokoll.write(zeile) != zeile.size() || !protokoll.flush()) {
        m_fehler = zugriffverweigert;
        return false;
    }
    return true;
}

QString geraetebuchordner(const QString &programmverzeichnis)
{
    QString ordner = programmverzeichnis;
    // "\Programme" becomes "\Programme\" before the fixed tail is appended; an empty directory
    // stays empty, so only the tail is returned.
    if (!ordner.isEmpty() && !ordner.endsWith(u'\\') && !ordner.endsWith(u'/'))
        ordner += u'\\';
    return ordner + QStringLiteral("Kestro\\Daten\\");
}

Handheld &handheld()
{
    static Geraeteordner ordner;
    // The replacement wins while it is set; null falls back to the static folder-backed instance.
    return eingesetzt() ? *eingesetzt() : ordner;
}

// The pointer is stored as given and is dereferenced by handheld() until it is replaced, so the
// caller keeps ownership and must reset it before the object goes.
void handheldsetzen(Handheld *geraet) { eingesetzt() = geraet; }
