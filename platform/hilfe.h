#pragma once
// The program's help: German HTML pages built into the program, shown in one
// help window. Topics are addressed as in the menus ("::/main/willkommenseite.htm")
// or by the help context numbers of dialogs and menu items.
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// The name of the help set the start-up sets (program folder + "kestro.chm").
void hilfedateisetzen(const QString &datei);
QString hilfedatei();

// Shows a topic; anything before "::" (the help file) is ignored. An unknown
// topic shows the start page.
void hilfethemazeigen(const QString &thema);
void hilfeindexzeigen();
// The search page, searching for suchtext when it is not empty.
void hilfesuchezeigen(const QString &suchtext);
void hilfekontextzeigen(int kontextnummer);
// Closes every help window.
void hilfefensterschliessen();

// The topic of a help context number; the start page's topic for an unknown one.
QString hilfekontextthema(int kontextnummer);
// The address of a topic's page; the start page for an unknown topic.
QUrl hilfeadresse(const QString &thema);
// Every page's address.
QList<QUrl> hilfeseiten();
// The open help window and the page it shows (nullptr and an empty address when none is open).
QWidget *hilfefenster();
QUrl hilfeaktuelleseite();
