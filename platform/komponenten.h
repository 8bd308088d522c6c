#pragma once
// In-process components. A component module registers itself in the
// registration file (class identity -> module path); objects are created by
// class identity: the module is loaded and asked for an object of the class
// with the wanted interface. A module, once loaded, stays loaded.
//
// Entry points of a component module (C linkage):
//   bool DllRegisterServer(const char *registrierdatei)    registers its classes
//   bool DllUnregisterServer(const char *registrierdatei)  removes them
//   void *DllGetClassObject(const char *klasse, const char *schnittstelle)
//        a new object of the class, as a pointer to that interface; null when
//        the module does not offer the class or the interface
//   bool DllCanUnloadNow()                                 no object is alive
// Paths and identities are UTF-8.
#include <QString>

// The registration file in the program folder, or in the given folder.
QString komponentendatei();
QString komponentendatei(const QString &ordner);

// Entries of the registration file; false when it cannot be written.
bool komponenteEintragen(const QString &datei, const QString &klasse, const QString &progid, const QString &modul);
bool komponenteAustragen(const QString &datei, const QString &klasse);
// The registered module of a class, or "" when the class is not registered.
QString komponentenmodul(const QString &datei, const QString &klasse);

// A new object of the class as a pointer to the interface, or null with a
// German reason in *fehler.
void *objekterzeugen(const QString &datei, const QString &klasse, const QString &schnittstelle, QString *fehler);
