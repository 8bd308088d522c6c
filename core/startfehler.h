#pragma once
// Errors that end the start-up: the program shows "Fehler " with the number
// and the text, then ends. A printer error is milder: printing is disabled
// and the start-up goes on.
#include <QString>

struct Startfehler {
    int nummer = 0;
    QString text;
};

struct Druckerfehler {
    QString text;
};
