#pragma once
// Makes the settings dialog known to the main window through the service table.
void einstellungenanmelden();
