#pragma once
// The printers of the system (CUPS through Qt), behind an interface so that
// tests run with a fake catalogue and never need a real printer.
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

// What a printer offers by default: the values the settings take when
// kestro.ini has none.
struct Druckerwerte {
    QString font;
    float size = 0;
    quint8 orientation = 1; // 1 portrait, 2 landscape
    qint16 linienbreite = 1;
    qint16 papier = 0;      // paper code (9 = A4)
};

// One paper a printer offers: its own name, its Windows paper code (0 for a
// size that has none) and the size itself (invalid where only the code is
// known).
struct Druckerpapier {
    QString name;
    qint16 code = 0;
    QPageSize seite{};
};

// A Windows paper code that stands for a size of its own: what the settings
// can store and a printer can be given by its code alone.
bool papiercodegueltig(int code);

// The printer's list offers that paper: one with a code by its code, one
// without by its size. An empty list offers every paper.
bool papierangeboten(const QList<Druckerpapier> &angebot, const QPageSize &seite);

class Druckerkatalog {
public:
    virtual ~Druckerkatalog() = default;
    virtual QStringList druckernamen() const = 0;
    // "" when the system has no default printer.
    virtual QString standarddrucker() const = 0;
    virtual Druckerwerte werte(const QString &name) const = 0;
    // The papers the printer offers, in its order, also those without a
    // Windows code; none when it reports none (or is unknown), and then every
    // paper counts as accepted.
    virtual QList<Druckerpapier> papiere(const QString &) const { return {}; }
    // The fonts the printer offers, in its order (the system's fonts: the
    // printers here print what the program renders).
    virtual QStringList schriften(const QString &name) const;
    // The size the printer takes for a wanted size of a font (scalable fonts: the wanted one).
    virtual float schriftgroesse(const QString &, const QString &, float wunsch) const { return wunsch; }
};

// The catalogue in use: the system's unless a test set another.
Druckerkatalog &druckerkatalog();
void druckerkatalogsetzen(Druckerkatalog *katalog); // nullptr: the system's again

// The program's current printer (device name), as the print jobs use it.
QString aktuellerdrucker();
void aktuellendruckersetzen(const QString &name);
