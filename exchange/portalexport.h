#pragma once
// The web-portal export without its window: which of the three kinds runs,
// the instructions the window shows, the countdown text, and per pupil what
// is typed, the pauses after it and the portal marks it sets.
#include "core/buchdaten.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// Seconds between Start and the first key; the instructions say the same number.
inline constexpr int exportsekunden = 10;
// The grade column number that stands for the oral averages.
inline constexpr int muendlichspalte = hoechstNotenspalten;

enum class Exportart { Muendlich, Spalte, Schulaufgabe };

// Oral averages for column 50; else an exam when the correction book has a
// title; else the grade column.
Exportart exportartwaehlen(const Notenbuchdaten &nb, const Korrekturbuchdaten &kb);

struct Anleitungszeile {
    QString text;
    bool fett = false;
    QColor farbe = Qt::black;
    bool abstand = false; // a small gap above the line
};

// The instructions for class k, subject f and, for a grade column, its heading.
QList<Anleitungszeile> exportanleitung(Exportart art, const QString &k, const QString &f, const QString &spaltenkopf);

// "noch 10 Sekunden" … "noch 1 Sekunde" at tick n (0 to 9).
QString countdowntext(int n);

// The share of the progress bar before pupil j of anzahl; a single pupil fills it.
double exportfortschritt(int j, int anzahl);

struct Exportschritt {
    enum Art { Fortschritt, Tippen, Warten };
    Art art = Tippen;
    int schueler = 0; // Fortschritt: the pupil from 0
    QString text;     // Fortschritt: the pupil's name; Tippen: the key text
    int ms = 0;       // Warten
};
using Exportplan = QList<Exportschritt>;

// The grade without "+" and "-", trimmed.
QString ohnevorzeichen(const QString &note);

// Oral averages as the grade book's grid shows them (schnitte[j] for pupil
// j); with the browser found one Tab per pupil, else two; two more after
// every tenth pupil. No marks.
Exportplan muendlichexportieren(const Notenbuchdaten &nb, const QStringList &schnitte, bool browser);
// Grade column exportspalte: each grade that is not empty and not yet
// marked is typed without signs and marked in nb.
Exportplan spalteexportieren(Notenbuchdaten &nb);
// The exam results (the book's last column): each pupil not yet marked with
// a result gets it typed without signs and is marked in kb; a pupil without
// result gets only the Tab and stays unmarked.
Exportplan schulaufgabeexportieren(Korrekturbuchdaten &kb);

// Every text of the plan that is typed.
QStringList exporttexte(const Exportplan &plan);
