#pragma once
// Loads every setting of kestro.ini into einstellungen, applies the main
// window's placement and shows the password prompt when a password is set.
// A value that does not convert throws Startfehler. Returns false when the
// printer failed (printing is then disabled); the other steps still ran.
#include <QString>

#include <functional>

class Einstellungsleser;
class QWidget;

// What the loading does to the main window.
struct Startfenster {
    QWidget *fenster = nullptr;
    // The placement in twips (outer size) and the window state 0 to 2.
    std::function<void(double links, double oben, double breite, double hoehe, int zustand)> platzieren;
    std::function<void()> befehlefreigeben;
    // Shows the window in its state, before the password prompt.
    std::function<void()> zeigen;
    // The user gave up at the password prompt: the program ends.
    std::function<void()> beenden;
};

// Every key comes from l's reading of kestro.ini; the keys written back go
// through l.
bool einstellungenladen(const Startfenster &frame, Einstellungsleser &l);

// The data folder the loader will take, with a trailing "/"; kestro.ini is
// not written.
QString datenordner(const Einstellungsleser &l);
