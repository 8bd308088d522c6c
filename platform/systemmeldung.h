#pragma once
// The system's own message box, for the few windows that use it instead of
// the library's (the update window). Styles and answers are the codes of
// core/meldung.h. Like the library's box it has a test mode with scripted
// answers, in which no window is shown.
#include "platform/ulmexbindung.h"

#include <QList>
#include <QString>

class QWidget;

// Shows the box modally and returns the button pressed (antwort::Ok, Ja,
// Nein, …). ueber: the window the box is centred over; null centres it on
// the screen.
qint32 systemmeldung(const QString &text, qint32 stil, const QString &titel, QWidget *ueber = nullptr);

namespace systemmeldungtest {
// From now on every box is recorded and answered with the next of antworten;
// a box past the end of the script ends the test program as failed.
void starten(const QList<qint32> &antworten);
void beenden();
// The boxes since starten, in order; stil holds the style code, and the
// record notes whether the box was centred over a window.
struct Eintrag {
    Meldung meldung;
    bool platziert = false;
};
QList<Eintrag> protokoll();
} // namespace systemmeldungtest
