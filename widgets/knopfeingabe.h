#pragma once
// Return and Enter on a focused push button press that button, as the space
// bar does, in every window of the program. The dialogs give Enter to a
// hidden default button or to a walk through their fields and make their
// buttons non-default, so that Enter in a box never presses "Fertig"; a
// focused button would then ignore Return, or hand it to that walk. The
// windows' own use of Enter keeps every other place.

// Installs the program's one handler; later calls do nothing.
void knopfeingabeeinrichten();
