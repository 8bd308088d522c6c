#pragma once
// Fills the services of the application core that the main window's menu
// offers: the web import and the year-end closing.
void kernanmelden();
