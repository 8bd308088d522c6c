#pragma once
// The program's start: loads the main window (which runs the whole start-up)
// and shows it.
class Hauptframe;

Hauptframe *Main();
