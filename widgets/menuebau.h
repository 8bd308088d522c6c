#pragma once
// Builds a menu bar item by item: every command, submenu and separator gets
// its control name as object name and its help context number, which F1
// shows while the menu is open.
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

class Menuebau {
public:
    explicit Menuebau(QMenuBar *leiste);

    // A command in menue, or on the bar itself when menue is null.
    QAction *befehl(QMenu *menue, const QString &name, const QString &text, int hilfe);
    QMenu *untermenue(QMenu *menue, const QString &name, const QString &text, int hilfe);
    QAction *trennlinie(QMenu *menue, const QString &name, int hilfe);

private:
    QMenuBar *m_leiste;
};
