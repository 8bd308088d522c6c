#pragma once
// A handheld for tests: the folder-backed device, with each step able to
// fail on request, so that the exchange's failure paths can be shown.
#include "platform/handheld.h"

#include <QIODevice>

// A device file that takes no bytes and gives none.
class Schreibsperre : public QIODevice {
public:
    explicit Schreibsperre(OpenMode art = QIODevice::WriteOnly) { open(art); }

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
    bool lesenscheitert = false;
    bool startenscheitert = false;
    QStringList zusatznamen; // names the device lists besides its files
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
    qint32 letzterfehler() const override
    {
        if (keinegeraet)
            return keingeraetfehler;
        if (lesenscheitert)
            return lesefehler;
        return loeschenscheitert ? zugriffverweigert : Geraeteordner::letzterfehler();
    }
    void trennen() override
    {
        if (offen > 0)
            --offen;
        Geraeteordner::trennen();
    }
    bool loeschen(const QString &pfad) override { return !loeschenscheitert && Geraeteordner::loeschen(pfad); }
    QStringList dateiensuchen(const QString &muster) override
    {
        return Geraeteordner::dateiensuchen(muster) + zusatznamen;
    }
    std::unique_ptr<QIODevice> oeffnen(const QString &pfad) override
    {
        std::unique_ptr<QIODevice> datei = Geraeteordner::oeffnen(pfad);
        if (datei && lesenscheitert)
            return std::make_unique<Schreibsperre>(QIODevice::ReadOnly);
        return datei;
    }
    bool starten(const QString &programm, const QString &befehlszeile) override
    {
        return !startenscheitert && Geraeteordner::starten(programm, befehlszeile);
    }
    // A failed write leaves the device file as it was.
    bool schreiben(const QString &pfad, const QByteArray &inhalt, int rechte) override
    {
        return !erstellenscheitert && !schreibenscheitert && Geraeteordner::schreiben(pfad, inhalt, rechte);
    }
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
