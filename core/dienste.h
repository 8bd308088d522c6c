#pragma once
// Windows and routines of the later subsystems that the main window and the
// start-up call. Each subsystem fills its entries when the program starts;
// a command whose entry is empty stays disabled.
#include <QString>
#include <functional>

class QWidget;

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

    // Online services, given the main window.
    std::function<void(QWidget *)> neueversionsuchen;
    std::function<void(QWidget *)> updatestarten;
};

Dienste &dienste();
