#pragma once
// Every key of kestro.ini in one table: section, key, type, default, the
// values the settings dialog allows, its help topic and the field of the
// settings record. The loader reads the file in the table's order; keys
// that belong to a group (the placement, the colours, the grading keys, the
// subjects, the printer, the data folder, the password) are read by that
// group's routine, the first time the loader meets one of them.
#include "core/einstellungen.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <variant>

class Einstellungsleser;

enum class Werttyp { Text, Byte, Integer, Long, Single, Gleitzahl, Wahrheit, Datum };

// The group routine that reads a key; Keine for a key read on its own.
enum class Einstellungsgruppe { Keine, Position, Farben, Schluessel, Faecher, Drucker, Verzeichnis, Passwort };

using Einstellungsfeld = std::variant<std::monostate, QString Einstellungen::*, quint8 Einstellungen::*,
                                      qint16 Einstellungen::*, float Einstellungen::*, bool Einstellungen::*>;

struct Einstellungsschluessel {
    QString bereich;
    QString schluessel; // an indexed key holds "%1" ("FVWert%1") and stands for anzahl keys from erster
    Werttyp typ = Werttyp::Text;
    QVariant standard;  // invalid: the default is found at run time (screen size, printer)
    double kleinst = 0; // the values the settings dialog accepts
    double groesst = 0;
    int hilfe = 0;      // the settings dialog's help context number for the key's control
    Einstellungsfeld feld;
    Einstellungsgruppe gruppe = Einstellungsgruppe::Keine;
    int erster = 0;
    int anzahl = 1;
};

const QList<Einstellungsschluessel> &einstellungstabelle();
// The table's entry of a key (an indexed key by its pattern), or null.
const Einstellungsschluessel *einstellungsschluessel(const QString &bereich, const QString &schluessel);

// The subjects a new installation starts with, before kestro.ini exists: those
// of a Bavarian Gymnasium, each with the calculation mode the school gives it
// (2 to 1 for the subjects with Schulaufgaben, 1 to 1 for the others).
const QList<Facheintrag> &erststartfaecher();

// Reads one key that is not part of a group into its field of e; a missing
// key takes the default, a value that does not convert throws Startfehler.
void einstellungladen(const Einstellungsleser &leser, const Einstellungsschluessel &k, Einstellungen &e);
