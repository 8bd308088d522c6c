#pragma once
// Makes the printing dialogs known to the windows that open them.

void druckanmelden();
