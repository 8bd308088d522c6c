#pragma once
// Makes the dialogs of grade-book creation, choice and import known to the
// other windows through the service table.
void notenbuchaufbauanmelden();
