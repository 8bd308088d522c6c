#pragma once
// Starting another program (the calculator) from a command line held in a
// setting: the line is split into the program and its arguments the way a
// shell would quote them, but no shell ever runs it.
#include <QString>

// Starts the program detached. False when the line names no program or the
// program cannot be started; fehler then says so in German.
bool programmstarten(const QString &befehl, QString *fehler = nullptr);
