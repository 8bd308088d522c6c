#pragma once
// Makes the grade-book windows known to the main window and the start-up.

void notenbuchanmelden();
