#pragma once
// Errors that end the start-up: the program shows "Fehler " with the number
// and the text, then ends. A printer error is milder: printing is disabled
// and the start-up goes on.
#include <QString>

struct Startfehler {
    int nummer = 0;
    QString text;
};

// The text of the box that ends the start, wherever the start stopped.
inline QString startfehlertext(const Startfehler &f)
{
    return QStringLiteral("Fehler %1\n%2").arg(f.nummer).arg(f.text);
}

struct Druckerfehler {
    QString text;
};
