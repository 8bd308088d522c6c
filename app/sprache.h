#pragma once
// The program speaks German whatever the system's language: Qt's own texts
// (standard dialogs, context menus of text fields) come from Qt's German
// translations.

// Installs Qt's German translations into the running application; false
// when they are not there (the dialogs then stay in Qt's English).
bool deutscheuebersetzungladen();
