/*
 * Goes from a menu bar to one of its drop-down menus and one entry in it by position, and sets the
 * picture as that entry's icon.
 */
#include "widgets/menuebild.h"

#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

void menuebildsetzen(QMenuBar *leiste, const QPixmap &bild, int untermenue, int eintrag)
{
    if (!leiste)
        return;
    const QList<QAction *> menues = leiste->actions();
    if (untermenue < 0 || untermenue >= menues.size() || !menues[untermenue]->menu())
        return;
    const QList<QAction *> eintraege = menues[untermenue]->menu()->actions();
    if (eintrag < 0 || eintrag >= eintraege.size())
        return;
    eintraege[eintrag]->setIcon(QIcon(bild));
}
