#pragma once
// Registry values as the library's registry routines see them. Linux has no
// registry: the values live in one INI-format store file, keyed by the
// registry path. The path never becomes a file name.
//
// A path is a root key (HKEY_CURRENT_USER or HKCU, HKEY_LOCAL_MACHINE or HKLM,
// HKEY_CLASSES_ROOT or HKCR, HKEY_USERS, HKEY_CURRENT_CONFIG), the key names
// and the value name, separated by backslashes; a path ending in a backslash
// names a key (its default value). Names are compared without regard to case.
#include <QString>
#include <QVariant>
#include <optional>

// The store file: "Kestro/registry.ini" in the user's configuration folder.
QString regspeicherdatei();

// The value as text, or standard as text (or "") when it cannot be read:
// no such value, a binary value, a bad path.
QString regwertlesen(const QString &pfad, const std::optional<QVariant> &standard);
// Writes wert with the type typ: REG_SZ and REG_EXPAND_SZ take its text,
// REG_DWORD and REG_BINARY a whole number. False for a bad path, an unknown
// type, a value that does not fit the type, or a store that cannot be written.
bool regwertschreiben(const QString &pfad, const QVariant &wert, const QString &typ);
// Deletes a value, or a key (path ending in a backslash) with its values.
// A key that still has subkeys is not deleted. False when nothing was deleted.
bool regwertloeschen(const QString &pfad);
