#pragma once
// Loads every setting of kestro.ini into einstellungen, applies the main
// window's placement and shows the password prompt when a password is set.
// A value that does not convert throws Startfehler. Returns false when the
// printer failed (printing is then disabled); the other steps still ran.
#include <QString>

class Hauptframe;

bool einstellungenladen(Hauptframe &frame);

// The factory password: a setting ([User] "Standardpasswort"), "480917" unless set.
QString standardpasswort();
