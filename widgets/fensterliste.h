#pragma once
// The window list at the end of a book window's file menu: one checkable
// entry per open grade-book or correction-book window, captioned with its
// title, the own window ticked. The first entry stays (hidden until a book is
// listed); the others are made when more books are listed than entries exist.
// The same list of open books tells which window holds a book file.
#include "core/dateiname.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QWidget;

// Makes eintrag a list entry: a click leaves its tick as it was (the tick
// shows the own window) and calls geklickt.
void fenstereintragverbinden(QAction *eintrag, const std::function<void()> &geklickt);
// Rebuilds eintraege for the windows open now; neu makes one further entry,
// already connected.
void fensterlisteaufbauen(QList<QAction *> &eintraege, const QString &eigenerTag,
                          const std::function<QAction *()> &neu);
// The click on eintrag: the main window's Tag is emptied; the book window the
// entry was made for, to be brought forward, or null when it has closed. Two
// windows may bear one Tag (a file replaced from outside and opened anew):
// the entry does not pick the first of them.
QWidget *fenstereintragwaehlen(const QAction *eintrag);

// A listed window forward: its MDI frame the active one, the focus in it.
void fensternachvorn(QWidget *fenster);

// A book window notes the file its Tag names as the one it holds, resolved
// once: when it opens a file and after each write (a write replaces the file,
// and with it the inode), also under a new name. A window that goes is
// forgotten by itself; one that has closed has left the list of open windows.
void buchdateimerken(QWidget *fenster);
// After a write: the file as the writer saw it (its descriptor), not a later
// look at the path, which another may have filled meanwhile.
void buchdateimerken(QWidget *fenster, const Dateiort &ort);
// The file the window noted; for a window that noted none, its Tag resolved now.
Dateiort buchdatei(const QWidget *fenster);

// The grade-book or correction-book window that holds the file pfad, however
// the path is written (through a link, with "./", under a hard link's second
// name), or nullptr. A book file is open in one window at most: two would
// each save over the other's entries. The asked path is resolved once; the
// windows' files were resolved when they were noted.
QWidget *buchfensterzudatei(const QString &pfad);
// The same for a file already resolved.
QWidget *buchfensterzudatei(const Dateiort &gesucht);
