#pragma once
// Makes the correction-book windows known to the main window, the start-up
// and the grade-book windows.

void korrekturbuchanmelden();
