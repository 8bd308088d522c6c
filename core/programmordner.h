#pragma once
// The program folder: the folder of the executable, where kestro.ini and the
// default data folder live. Tests point it at a temporary folder.
#include <QString>

// With a trailing "/".
QString programmordner();
void programmordnerSetzen(const QString &ordner); // "" restores the default
// The full path of kestro.ini.
QString einstellungsdatei();
