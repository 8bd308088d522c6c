#pragma once
// German names of the printers' paper codes (the Windows paper-size numbers
// that kestro.ini stores), and the paper list of one printer.
#include <QString>
#include <array>

struct Papiereintrag {
    QString name; // always 24 characters: cut or filled with blanks
    qint16 code = 0;
};

struct Papierliste {
    std::array<Papiereintrag, 256> papiere;
    qint16 anzahl = 0;
};

// The name of the current printer's paper by its code: 124 and 144 give
// "CDR-Fach", any code not in the table "Benutzerdefiniert".
QString aktpapiername(int code);
// The name of any paper code: codes 1 to 41 and 256; any other value,
// fractions included, gives "unbekannt".
QString papiernameholen(double code);
// A paper name as the list holds it: cut at its first NUL, then to exactly
// 24 characters.
QString papierlistenname(const QString &name);
// The entry of the list that stands for a paper code: of several papers with
// that code (a driver lists "A4" and "A4 (Borderless)" alike as A4) the plain
// size, the one with the shortest name, whatever their order; -1 when no
// paper has the code.
int papiereintrag(const Papierliste &liste, qint16 code);
