#pragma once
// F1 for the whole program: in an open menu it shows the help topic of the
// highlighted item, anywhere else the topic of the focused control or of the
// nearest window around it that carries a help context number.
class QObject;

// Gives a window or control its help context number (the property
// "HelpContextID") and makes sure F1 answers it.
void hilfekontextsetzen(QObject *ziel, int kontext);
// Installs the program's one F1 handler; later calls do nothing.
void hilfetasteeinrichten();
