#pragma once
// Makes the exchange dialogs known to the main window through the service table.
void austauschanmelden();
