#pragma once
// Installing the companion app on the handheld: finding the device's program
// folder, and the two steps that copy a cabinet from the program's folder
// "pdafiles" into that folder on the device and ask the device to open it.
#include <QString>

#include <array>
#include <functional>

class Handheld;

// A kind of handheld: the caption of its choice and its two cabinets.
struct Geraetetyp {
    QString name;
    QString framework; // step 1
    QString programm;  // step 2
};
const std::array<Geraetetyp, 7> &geraetetypen();

// The two steps by the index of their button.
namespace setupschritt {
inline constexpr int Programm = 0;
inline constexpr int Framework = 1;
} // namespace setupschritt

// A cabinet goes to the device from one buffer of this size at most.
inline constexpr qint64 hoechstCabgroesse = 12100001;

// The program folders a device may have, in the order they are tried.
inline const QString programmeordner = QStringLiteral("\\Programme");
inline const QString programfilesordner = QStringLiteral("\\Program Files");

// The device's program folder ("" when neither is there); opens and closes
// its own connection.
QString programmordnersuchen(Handheld &geraet);

// The cabinet of a step for device type typ (0 to 6), and its name on the device.
QString setupquelle(int schritt, int typ);
QString setupziel(int schritt, const QString &programmverzeichnis);

struct Setupumgebung {
    std::function<void(const QString &text)> melden; // an error, title "Fehler"
    std::function<void()> nachrichtenverarbeiten = [] {};
};

// One step: reads the cabinet from cabordner, copies it onto the device and
// asks the device to open it there; opens and closes its own connection.
// True only when the whole cabinet arrived and the device started it; a
// missing, empty or too large cabinet is reported and nothing is sent.
bool setupausfuehren(Handheld &geraet, int schritt, int typ, const QString &programmverzeichnis,
                     const QString &cabordner, const Setupumgebung &u);
