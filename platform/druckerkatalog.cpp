#include "platform/druckerkatalog.h"

#include <QFontDatabase>
#include <QPageSize>
#include <QPrinterInfo>
#include <algorithm>

namespace {

// Windows paper codes for the common page sizes.
qint16 papiercode(QPageSize::PageSizeId id)
{
    switch (id) {
    case QPageSize::Letter: return 1;
    case QPageSize::Legal: return 5;
    case QPageSize::A3: return 8;
    case QPageSize::A4: return 9;
    case QPageSize::A5: return 11;
    case QPageSize::B5: return 13;
    default: return 9;
    }
}

class Systemkatalog : public Druckerkatalog {
public:
    QStringList druckernamen() const override { return QPrinterInfo::availablePrinterNames(); }
    QString standarddrucker() const override { return QPrinterInfo::defaultPrinterName(); }
    Druckerwerte werte(const QString &name) const override
    {
        Druckerwerte w;
        w.font = QStringLiteral("Arial");
        w.size = 10;
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        w.papier = papiercode(info.isNull() ? QPageSize::A4 : info.defaultPageSize().id());
        return w;
    }
    QList<Druckerpapier> papiere(const QString &name) const override
    {
        QList<Druckerpapier> liste;
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return liste;
        for (const QPageSize &groesse : info.supportedPageSizes()) {
            const int code = groesse.windowsId();
            liste.append({groesse.name(), qint16(papiercodegueltig(code) ? code : 0), groesse});
        }
        return liste;
    }
};

Druckerkatalog *&gesetzt()
{
    static Druckerkatalog *katalog = nullptr;
    return katalog;
}

QString &aktueller()
{
    static QString name;
    return name;
}

} // namespace

bool papiercodegueltig(int code) { return code > 0 && QPageSize::id(code) != QPageSize::Custom; }

bool papierangeboten(const QList<Druckerpapier> &angebot, const QPageSize &seite)
{
    if (angebot.isEmpty())
        return true;
    const int code = seite.windowsId();
    return std::any_of(angebot.begin(), angebot.end(), [&](const Druckerpapier &p) {
        return papiercodegueltig(code) ? p.code == code : p.seite.isValid() && p.seite.isEquivalentTo(seite);
    });
}

QStringList Druckerkatalog::schriften(const QString &) const { return QFontDatabase::families(); }

Druckerkatalog &druckerkatalog()
{
    static Systemkatalog system;
    return gesetzt() ? *gesetzt() : system;
}

void druckerkatalogsetzen(Druckerkatalog *katalog) { gesetzt() = katalog; }

QString aktuellerdrucker() { return aktueller(); }

void aktuellendruckersetzen(const QString &name) { aktueller() = name; }
