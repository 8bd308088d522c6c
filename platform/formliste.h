#pragma once
// The list of open windows in the order they were loaded, as the old form
// engine kept it. Windows are found by name and Tag; an index into this list
// is what buchfensterindex holds.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace formliste {

// Adds a window at the end; it leaves the list by itself when destroyed.
// name is the window's class name as the program uses it ("Notenbuch", ...).
void anmelden(QWidget *fenster, const QString &name);
void abmelden(QWidget *fenster);

QList<QWidget *> fenster();
// The windows whose name is one of namen, in load order.
QList<QWidget *> fenster(const QStringList &namen);
int anzahl();
// The newest listed window, or nullptr; the list is not copied.
QWidget *letztes();
// The first window in load order for which passt holds, or nullptr; the list is not copied.
QWidget *erstes(const std::function<bool(const QWidget *)> &passt);
QWidget *an(int index);           // nullptr outside the list
int index(const QWidget *fenster); // -1 when not listed
QString name(const QWidget *fenster);

// The window's Tag: its "Tag" property (every listed window class declares one).
QString tag(const QWidget *fenster);
// The first window of that name whose Tag equals tag, or nullptr.
QWidget *finden(const QString &name, const QString &tag);

} // namespace formliste
