#pragma once
// Windows and routines of the later subsystems that the main window and the
// start-up call. Each subsystem fills its entries when the program starts;
// a command whose entry is empty stays disabled.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
struct Korrekturbuchdaten;
struct Notenbuchdaten;

struct Dienste {
    // Book windows: created while the main window's Tag holds the file path.
    std::function<QWidget *()> notenbuchErzeugen;
    std::function<QWidget *()> korrekturbuchErzeugen;

    // Modal dialogs; mode and answer travel through the main window's Tag.
    std::function<void()> NB_Laden;
    std::function<void()> NB_Selbstanlegen;
    std::function<void()> NB_VonDisk_Info;
    std::function<void()> NB_Vondisk;
    std::function<void()> NB_von_PDA;
    std::function<void()> NB_von_Android;
    std::function<void()> Optionen;
    std::function<void()> Jahresab;
    std::function<void()> webimport;

    // Dialogs the grade-book window opens; mode and answer as above.
    std::function<void()> NB_Import;  // grade import between two open grade books
    // Typing into the web portal (the export window): the grade column
    // exportspalte of nb (50: the oral averages, read from the grid of
    // buchfenster, the book window the export was started from) or, where kb
    // has a title, the exam of kb. Whatever reached the portal comes back
    // marked in nb or kb, however the window was left; the answer is the
    // pupils (from 0) whose mark is new.
    std::function<QList<int>(QWidget *buchfenster, Notenbuchdaten &nb, Korrekturbuchdaten &kb)> NB_Export;
    std::function<void()> KB_Anlegen; // correction-book creation
    std::function<void()> KB_Laden;   // correction-book chooser
    // Dialog the correction-book window opens: the statistics of the book in
    // kbuebergabe (answer "E": the book changed and comes back there).
    std::function<void()> KB_statistikform;
    // Dialog the correction-book window opens: printing the exam record of
    // the book in kbuebergabe; the book is not taken back.
    std::function<void()> KB_Druck;
    // The pupil-name dialog: mode "A" & the current name renames, anything
    // else asks for a new pupil; the name as typed, nothing when cancelled.
    std::function<std::optional<QString>(const QString &modus)> Schuelername;
    std::function<void()> LeLiDruck;  // blank-list designer
    // The clipboard hints: grades from another application (answer: the
    // clipboard text in the Tag) and the pupils' names put on the clipboard.
    std::function<void()> NB_mix_fremd;
    std::function<void()> showeinfuegen;

    // Online services, given the main window.
    std::function<void(QWidget *)> neueversionsuchen;
    std::function<void(QWidget *)> updatestarten;
};

Dienste &dienste();

// A new grade book from a pupil list on a data carrier: the notice, then the
// pupil-list dialog and, when it handed a list over, the creation dialog; the
// answers travel through the main window's Tag. False when the notice was
// cancelled or one of the dialogs is missing (then nothing was shown).
bool notenbuchvondatentraeger();
