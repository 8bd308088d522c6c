#pragma once
// What the windows of every subsystem need of the main window: its Tag
// channel, its button pictures and icons, the work area that book windows
// live in, the intro window, and arranging and bringing windows forward.
// The main window implements it; tests give windows a small fake frame.
#include <QIcon>
#include <QPixmap>
#include <QString>

class QMdiArea;
class QMenuBar;
class QWidget;

// The button pictures of IL by number.
namespace knopfbild {
inline constexpr int Ok = 1;
inline constexpr int Abbruch = 2;
inline constexpr int Drucken = 3;
inline constexpr int Gewichte = 4;
inline constexpr int Kalender = 5;
// Heading alignment: left, centred, right.
inline constexpr int Linksbuendig = 6;
inline constexpr int Zentriert = 7;
inline constexpr int Rechtsbuendig = 8;
inline constexpr int SpalteEinfuegen = 11;
inline constexpr int SpalteEntfernen = 12;
inline constexpr int Loeschen = 9;
inline constexpr int Standardliste = 10;
inline constexpr int Uhr = 13;
inline constexpr int Hintergrundfarbe = 14;
inline constexpr int Schriftfarbe = 15;
inline constexpr int Fett = 16;
inline constexpr int Kursiv = 17;
inline constexpr int Unterstrichen = 18;
inline constexpr int Hinzufuegen = 19;
inline constexpr int Schluessel = 20;
inline constexpr int Neu = 21;
inline constexpr int Hilfe = 22;
} // namespace knopfbild

// Keys of the icons of IC that the settings dialog shows.
namespace symbolbild {
inline constexpr char Rechts[] = "RECHTS"; // entry moves right
inline constexpr char Unten[] = "UNTEN";   // entry moves down
inline constexpr char Speicherort[] = "SPEICHERORT";
inline constexpr char Pda[] = "PDA";
inline constexpr char PdaGrau[] = "PDAGREY";
} // namespace symbolbild

class Rahmen {
public:
    virtual ~Rahmen() = default;

    // The main window itself: owner of dialogs and message boxes.
    virtual QWidget *fenster() = 0;
    // The message slot between windows (the main window's Tag): modes,
    // arguments and answers.
    virtual QString &tag() = 0;

    // Button pictures by number (1 Ok, 2 cancel, 3 print, …) and icons by key.
    virtual QIcon IL(int nummer) const = 0;
    virtual QIcon IC(const QString &schluessel) const = 0;
    // The maker's small picture that book windows put on their menu bar.
    virtual QPixmap herstellerbild() const = 0;

    // The work area that book windows are added to.
    virtual QMdiArea *arbeitsbereich() = 0;
    // Shows the book window's menu bar instead of the frame's (nullptr: the frame's own).
    virtual void menueleisteanzeigen(QMenuBar *leiste) = 0;
    // Arranges the book windows: 0 cascade, 1 one under the other, 2 side by
    // side, 3 the minimised ones along the bottom.
    virtual void fensteranordnen(int art) = 0;
    // The focus to the main window, then to the newest listed window when it is visible.
    virtual void neuestesfensternachvorn() = 0;

    // The exit is closing the windows one after the other.
    virtual bool buecherschliessen() const { return false; }

    // The intro window shown while no book is open.
    virtual void werbungzeigen() = 0;
    virtual void werbungschliessen() = 0;
    virtual QWidget *werbungfenster() const = 0;

    // Makes the handheld menu available (once the app is on the device).
    virtual void handheldmenuefreigeben() {}
    // The handheld menu is available exactly when the handheld's program folder is known.
    virtual void handheldmenueaktualisieren() {}
};

// The frame of this process; null until one is set (a window without a
// frame then works alone, as in tests of a single dialog).
Rahmen *rahmen();
void rahmensetzen(Rahmen *rahmen);

// The Tag of the frame, or an empty text when there is none.
QString rahmentag();
// Writes the frame's Tag when there is a frame.
void rahmentagsetzen(const QString &wert);
// The frame's window as owner of a dialog, or null.
QWidget *rahmenfenster();
