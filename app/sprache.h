#pragma once
// The program speaks German whatever the system's language: Qt's own texts
// (standard dialogs, context menus of text fields) come from Qt's German
// translations.

// Installs Qt's German translations into the running application; false
// when they are not there (the dialogs then stay in Qt's English).
bool deutscheuebersetzungladen();

// Makes Qt's own dates and times German (the date column of the file
// dialogs): sets LC_TIME to German unless it already is or LC_ALL rules every
// category. Call it before the application object exists, which reads the
// environment once.
void deutschezeitformate();
