#pragma once
// The settings record: one field per key of kestro.ini, named like the key.
#include <QDateTime>
#include <QString>
#include <array>

struct Facheintrag {
    QString fach;
    qint16 wertung = 0; // 0 oral grades only, 1 written:oral 1:1, 2 written:oral 2:1
};

struct Faecherliste {
    std::array<Facheintrag, 256> faecher;
    qint16 anzahl = 0;
};

struct Zellstil {
    qint32 vordergrund = 0;
    qint32 hintergrund = 0;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
};

struct Schluesselvorlage {
    QString name;
    std::array<float, 15> punktanteile{}; // share needed for j + 1 points
    std::array<float, 5> notenanteile{};  // share needed for grade 5 - j
    QDateTime datum;
};

struct Druckereinstellung {
    QString Name;
    QString Font;
    float Size = 0;
    quint8 Orientation = 0; // 1 portrait, 2 landscape
    qint16 Linienbreite = 0;
    float Links = 0;
    float Oben = 0;
    qint16 Papier = 0;
};

struct Einstellungen {
    QString Name;
    QString Schule;
    QString Daten; // data folder with a trailing "/"
    QString Passwort;
    quint8 NBuchSpaltenbreite = 0;
    quint8 NBuchEingaberichtung = 0;
    quint8 Druckvorschau = 0;
    quint8 Startmusik = 0;
    Faecherliste faecher;
    quint8 KBuchSpaltenbreite = 0;
    quint8 KBuchEingaberichtung = 0;
    quint8 KBuchverteilung = 0;
    qint16 KBuchStandardpunkte = 0;
    qint16 KBuchStandardBE = 0;
    qint16 KBuchAufgabenzahl = 0;
    float KBuchTendenz = 0;
    quint8 NBuchAutoload = 0;
    quint8 NBuchLeser = 0;
    std::array<Zellstil, 14> farben;
    qint16 NBuchSchriftgr = 0;
    qint16 KBuchSchriftgr = 0;
    quint8 KTrenngrenze = 0;
    QString Programmverzeichnis;
    quint8 NBZeilemarkieren = 0;
    quint8 KBuchSchlechteNotenRechts = 0;
    quint8 KBSortierung = 0;
    quint8 KBEingabespezial = 0;
    quint8 NBNachkommastellen = 0;
    quint8 NBRunden = 0;
    std::array<Schluesselvorlage, 16> schluesselvorlagen;
    Druckereinstellung drucker;
    bool Autospeichern = false;
    qint16 Speicherintervall = 0;
    quint8 KBRealerNotenschnitt = 0;
    bool Updatepruefen = false;
    bool Ueberschreiben = false;
    quint8 Umschlag = 0;
    QString Paket; // [Android]: package id of the companion app on the device
    QString Server;     // [Update]: address of the update server (https)
    QString Schluessel; // [Update]: the maker's public key that every setup's signature must verify against
    QString Geraeteordner; // [PDA]: the folder that stands for the handheld's files; empty: no handheld
    QString Rechner; // [Allgemein]: the calculator's command line, started without a shell
    QString Browsertitel;  // [Allgemein]: part of the browser window's title that the portal export looks for
};

// System colours as the settings file stores them: top bit set, index in the low byte.
constexpr qint32 systemfarbeFenstertext = qint32(0x80000008u);
constexpr qint32 systemfarbeFenster = qint32(0x80000005u);
constexpr qint32 systemfarbeSchaltflaeche = qint32(0x8000000Fu);

// The built-in grading keys 0 to 5, from the program's string table.
void eingebauteschluesselladen(Einstellungen &e);
