#pragma once
// Text boxes whose text ends in a book file (names, subjects, headings,
// comments): a character the file cannot hold (core/buchtext.h) is taken out
// as soon as it is typed or pasted, and a message names it, so that nobody
// finds a changed text after the next load.
#include <QString>

class QLineEdit;
class QWidget;

// From now on feld takes such characters out of what the user types, pastes
// or drops, and names the first one in a message over its window.
void buchtextfeld(QLineEdit *feld);

// eingabe without the characters a book file cannot hold. When it held one,
// the message naming the first is shown over fenster (for boxes that check
// their input before they insert it).
QString buchtexteingabe(QWidget *fenster, const QString &eingabe);

// The message naming zeichen, an input error over fenster.
void buchtextablehnen(QWidget *fenster, const QString &zeichen);
