#pragma once
// Fills the services of the application core that the main window's menu
// offers: the web import and the year-end closing.
void kernanmelden();

// Fills the services of every subsystem, as the program starts; the program
// and its start-up benchmark both call it, so that they register alike.
void alleanmelden();
