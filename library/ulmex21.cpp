// The entry points of the component module: registration in the program's
// registration file and creation of ulmex_class objects.
#include "library/ulmex_class.h"
#include "platform/komponenten.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

// The path this module was loaded from.
QString modulpfad()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&modulpfad), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

bool gleicheKennung(const char *a, const char *b)
{
    return a && QString::fromUtf8(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" {

Q_DECL_EXPORT bool DllRegisterServer(const char *registrierdatei)
{
    const QString datei = QString::fromUtf8(registrierdatei);
    QString modul = modulpfad();
    if (modul.isEmpty())
        return false;
    // Beside the registration file the entry is relative, so that the
    // program folder can move as a whole.
    const QDir ordner = QFileInfo(datei).absoluteDir();
    if (QFileInfo(modul).absoluteDir() == ordner)
        modul = ordner.relativeFilePath(modul);
    return komponenteEintragen(datei, QLatin1String(ulmex21::klassenkennung), QLatin1String(ulmex21::progid), modul);
}

Q_DECL_EXPORT bool DllUnregisterServer(const char *registrierdatei)
{
    return komponenteAustragen(QString::fromUtf8(registrierdatei), QLatin1String(ulmex21::klassenkennung));
}

Q_DECL_EXPORT void *DllGetClassObject(const char *klasse, const char *schnittstelle)
{
    if (!gleicheKennung(klasse, ulmex21::klassenkennung) || !gleicheKennung(schnittstelle, ulmex21::schnittstellenkennung))
        return nullptr;
    return static_cast<_ulmex_class *>(new ulmex_class);
}

Q_DECL_EXPORT bool DllCanUnloadNow() { return ulmex_class::instanzen() == 0; }

} // extern "C"
