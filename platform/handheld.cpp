#include "platform/handheld.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// File times count 100 ns ticks from 1601-01-01 UTC; Unix time starts 11644473600 s later.
constexpr qint64 tickszwischen1601und1970 = 116444736000000000LL;

Handheld *&eingesetzt()
{
    static Handheld *geraet = nullptr;
    return geraet;
}

} // namespace

Geraeteordner::Geraeteordner(QString ordner) : m_vorgabe(std::move(ordner)) {}

bool Geraeteordner::verbinden()
{
    const QString ordner = m_vorgabe.isEmpty() ? einstellungen.Geraeteordner : m_vorgabe;
    const QFileInfo info(ordner);
    if (ordner.trimmed().isEmpty() || !info.isDir()) {
        m_wurzel.clear();
        m_fehler = keingeraetfehler;
        return false;
    }
    m_wurzel = info.absoluteFilePath();
    m_fehler = 0;
    return true;
}

void Geraeteordner::trennen() { m_wurzel.clear(); }

QString Geraeteordner::ortsdatei(const QString &pfad) const
{
    if (m_wurzel.isEmpty())
        return QString();
    static const QRegularExpression trenner(QStringLiteral("[\\\\/]"));
    QStringList teile = pfad.split(trenner);
    // A leading separator names the device's root.
    if (!teile.isEmpty() && teile.first().isEmpty())
        teile.removeFirst();
    if (teile.isEmpty())
        return QString();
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

std::optional<qint64> Geraeteordner::schreibzeit(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    const QFileInfo info(datei);
    if (datei.isEmpty() || !info.isFile())
        return std::nullopt;
    const QDateTime zeit = info.lastModified();
    if (!zeit.isValid())
        return std::nullopt;
    return zeit.toMSecsSinceEpoch() * 10000 + tickszwischen1601und1970;
}

bool Geraeteordner::loeschen(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    return !datei.isEmpty() && QFileInfo(datei).isFile() && QFile::remove(datei);
}

std::unique_ptr<QIODevice> Geraeteordner::erstellen(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    if (datei.isEmpty())
        return nullptr;
    auto f = std::make_unique<QFile>(datei);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    return f;
}

std::unique_ptr<QIODevice> Geraeteordner::oeffnen(const QString &pfad)
{
    const QString datei = ortsdatei(pfad);
    if (datei.isEmpty())
        return nullptr;
    auto f = std::make_unique<QFile>(datei);
    if (!f->open(QIODevice::ReadOnly))
        return nullptr;
    return f;
}

Handheld &handheld()
{
    static Geraeteordner ordner;
    return eingesetzt() ? *eingesetzt() : ordner;
}

void handheldsetzen(Handheld *geraet) { eingesetzt() = geraet; }
