#pragma once
// Filters that refuse characters as they are typed into a text box. They are
// pure: text and cursor in, text, cursor and the number of beeps out.
#include <QString>

struct Gefiltert {
    QString text;
    int cursor = 0;
    int beeps = 0;
};

// Refuses the character just typed (left of the cursor) unless it is a digit
// or the only comma.
Gefiltert kommazahlfiltern(const QString &text, int cursor);
// Removes . , / \ : * ? < > " everywhere, one beep per removed character.
Gefiltert dateinamefiltern(const QString &text, int cursor);
// As dateinamefiltern, also ( and ).
Gefiltert dateinameklammerfiltern(const QString &text, int cursor);
