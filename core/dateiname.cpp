#include "core/dateiname.h"

#include <QDir>
#include <QFileInfo>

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

bool gleicherort(const QString &a, const QString &b)
{
    const QString ka = QFileInfo(a).canonicalFilePath();
    const QString kb = QFileInfo(b).canonicalFilePath();
    if (!ka.isEmpty() && !kb.isEmpty())
        return ka == kb;
    // Something that does not exist is the same only as itself.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
