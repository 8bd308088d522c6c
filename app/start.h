#pragma once
// The program's start: takes the program folder and the data folder for this
// copy, loads the main window (which runs the whole start-up) and shows it.
class Hauptframe;

// nullptr when another running copy holds the program folder or the data
// folder (or may be starting on one, or the teacher answered a question about
// a lock "Nein"), or when kestro.ini cannot be read: that copy's books and
// settings are left alone, the message has been shown, and the program ends.
Hauptframe *Main();
