#pragma once
// A printer catalogue for tests: the printers, the default one, the values
// and papers each reports, all set by the test.
#include "platform/druckerkatalog.h"

#include <QMap>
#include <QStringList>

class Testkatalog : public Druckerkatalog {
public:
    QStringList namen{QStringLiteral("Laser")};
    QString standard; // empty: the first printer; a default the list lacks makes setting it up fail
    Druckerwerte vorgabe;
    QMap<QString, QList<Druckerpapier>> papierliste;

    QStringList druckernamen() const override { return namen; }
    QString standarddrucker() const override { return standard.isEmpty() ? namen.value(0) : standard; }
    Druckerwerte werte(const QString &) const override { return vorgabe; }
    QList<Druckerpapier> papiere(const QString &name) const override { return papierliste.value(name); }
};
