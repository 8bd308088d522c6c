/*
 * Adds commands, submenus and separators with an object name and a HelpContextID property, which
 * the F1 filter reads.
 */
#include "widgets/menuebau.h"

#include "widgets/hilfetaste.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Installed here so that the numbers set below answer F1.
Menuebau::Menuebau(QMenuBar *leiste) : m_leiste(leiste) { hilfetasteeinrichten(); }

QAction *Menuebau::befehl(QMenu *menue, const QString &name, const QString &text, int hilfe)
{
    QAction *a = menue ? menue->addAction(text) : m_leiste->addAction(text);
    a->setObjectName(name);
    a->setProperty("HelpContextID", hilfe);
    return a;
}

QMenu *Menuebau::untermenue(QMenu *menue, const QString &name, const QString &text, int hilfe)
{
    QMenu *m = menue ? menue->addMenu(text) : m_leiste->addMenu(text);
    m->setObjectName(name);
    // The submenu's entry gets the name and number too, as F1 reads it while that entry is
    // highlighted.
    m->menuAction()->setObjectName(name);
    m->menuAction()->setProperty("HelpContextID", hilfe);
    return m;
}

QAction *Menuebau::trennlinie(QMenu *menue, const QString &name, int hilfe)
{
    QAction *a = menue->addSeparator();
    a->setObjectName(name);
    a->setProperty("HelpContextID", hilfe);
    return a;
}
