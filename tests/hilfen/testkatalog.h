#pragma once
// A printer catalogue for tests: the printers, the default one, the values
// and papers each reports, all set by the test.
#include "platform/druckerkatalog.h"

#include <QMap>
#include <cmath>
#include <QStringList>

class Testkatalog : public Druckerkatalog {
public:
    QStringList namen{QStringLiteral("Laser")};
    QString standard; // empty: the first printer; a default the list lacks makes setting it up fail
    Druckerwerte vorgabe;
    QMap<QString, QList<Druckerpapier>> papierliste;
    QMap<QString, QStringList> schriftliste;
    // The sizes a printer's fonts come in; none: every size.
    QMap<QString, QList<float>> groessen;

    QStringList druckernamen() const override { return namen; }
    QString standarddrucker() const override { return standard.isEmpty() ? namen.value(0) : standard; }
    Druckerwerte werte(const QString &) const override { return vorgabe; }
    QList<Druckerpapier> papiere(const QString &name) const override { return papierliste.value(name); }
    QStringList schriften(const QString &name) const override { return schriftliste.value(name); }
    // The nearest size the printer has, the smaller one of two as near.
    float schriftgroesse(const QString &name, const QString &, float wunsch) const override
    {
        const QList<float> liste = groessen.value(name);
        if (liste.isEmpty())
            return wunsch;
        float beste = liste.first();
        for (float g : liste)
            if (std::abs(g - wunsch) < std::abs(beste - wunsch))
                beste = g;
        return beste;
    }
};
