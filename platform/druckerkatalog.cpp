#include "platform/druckerkatalog.h"

#include <QFontDatabase>
#include <QPageSize>
#include <QPrinterInfo>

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
        // Sizes without a Windows code cannot be stored in the settings.
        for (const QPageSize &groesse : info.supportedPageSizes())
            if (groesse.windowsId() > 0)
                liste.append({groesse.name(), qint16(groesse.windowsId())});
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

QStringList Druckerkatalog::schriften(const QString &) const { return QFontDatabase::families(); }

Druckerkatalog &druckerkatalog()
{
    static Systemkatalog system;
    return gesetzt() ? *gesetzt() : system;
}

void druckerkatalogsetzen(Druckerkatalog *katalog) { gesetzt() = katalog; }

QString aktuellerdrucker() { return aktueller(); }

void aktuellendruckersetzen(const QString &name) { aktueller() = name; }
