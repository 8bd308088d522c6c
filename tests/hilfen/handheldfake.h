#pragma once
// A handheld for tests: the folder-backed device, with each step able to
// fail on request, so that the exchange's failure paths can be shown.
#include "platform/handheld.h"

#include <QIODevice>

// A device file that takes no bytes.
class Schreibsperre : public QIODevice {
public:
    Schreibsperre() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

class Handheldfake : public Geraeteordner {
public:
    explicit Handheldfake(const QString &ordner) : Geraeteordner(ordner) {}

    bool keinegeraet = false;
    bool loeschenscheitert = false;
    bool erstellenscheitert = false;
    bool schreibenscheitert = false;
    int verbindungen = 0; // connections opened
    int offen = 0;        // connections not closed again

    bool verbinden() override
    {
        if (keinegeraet)
            return false;
        ++verbindungen;
        ++offen;
        return Geraeteordner::verbinden();
    }
    qint32 letzterfehler() const override { return keinegeraet ? keingeraetfehler : Geraeteordner::letzterfehler(); }
    void trennen() override
    {
        if (offen > 0)
            --offen;
        Geraeteordner::trennen();
    }
    bool loeschen(const QString &pfad) override { return !loeschenscheitert && Geraeteordner::loeschen(pfad); }
    std::unique_ptr<QIODevice> erstellen(const QString &pfad) override
    {
        if (erstellenscheitert)
            return nullptr;
        std::unique_ptr<QIODevice> datei = Geraeteordner::erstellen(pfad);
        if (datei && schreibenscheitert)
            return std::make_unique<Schreibsperre>();
        return datei;
    }
};
