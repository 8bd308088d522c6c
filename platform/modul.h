#pragma once
// Parts that need large libraries (sound output, network) are modules beside
// the executable, loaded on first use: a start without them does not pay for
// linking those libraries and everything they pull in.
#include <QFunctionPointer>
#include <QString>

// The entry point einstieg of the module name: the file libname.so in the
// executable's own folder and nowhere else, so that no library from another
// folder runs inside the program. The module stays loaded. nullptr when the
// module or its entry point is missing; *fehler then says why (German).
QFunctionPointer modulfunktion(const QString &name, const char *einstieg, QString *fehler = nullptr);
