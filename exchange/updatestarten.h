#pragma once
// The menu command "&Update": shows the update window and, when it has
// downloaded a setup, starts that setup only when its signature verifies
// against the pinned key and the program has closed normally.
#include <functional>

class QWidget;

void updatestarten(QWidget *hauptfenster);

// Ends the program after the setup was started (tests watch it instead).
extern std::function<void()> updateprogrammende;
