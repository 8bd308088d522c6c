#pragma once
// The web-portal export without its window: which of the three kinds runs,
// the instructions the window shows, the countdown text, per pupil what is
// typed, the pauses after it and the portal marks it sets, and the run of
// it that stops when the focus leaves the window typed into.
#include "core/buchdaten.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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
    // Markieren: the pupil's grade is out; its portal mark is set once the
    // key that ends its field is out too, with no key of another before it.
    enum Art { Fortschritt, Tippen, Warten, Markieren };
    Art art = Tippen;
    int schueler = 0; // Fortschritt, Markieren: the pupil from 0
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
// marked is typed without signs and then marked.
Exportplan spalteexportieren(const Notenbuchdaten &nb);
// The exam results (the book's last column): each pupil not yet marked with
// a result gets it typed without signs and is then marked; a pupil without
// result gets only the Tab and stays unmarked.
Exportplan schulaufgabeexportieren(const Korrekturbuchdaten &kb);

// Every text of the plan that is typed.
QStringList exporttexte(const Exportplan &plan);

// Why a run stopped before the end of its plan.
enum class Anhaltegrund { Keiner, Fokus, Mausklick, Taste, Mausrad };

// What became of a text typed: sent when both are empty and false.
struct Tippausgang {
    QString fehler;               // it could not be typed: why
    bool zurueckgehalten = false; // held back for a press that came meanwhile (stoerung() tells which)
};

// What a run of a plan needs from outside.
struct Exportumgebung {
    // Whether the focus lay in a window of another program when the
    // countdown ended; in one of this program's windows, or in none, the
    // keys would reach no portal.
    bool fremdesziel = false;
    // Keiner while the typing may go on: the window it began in still has
    // the keyboard focus, and the user has pressed no key or mouse button and
    // turned no wheel since (a click may move the focus to another field of
    // that window, a turn of the wheel may change the value in the field).
    // Else what happened; a press comes first, as it is what moves the focus.
    std::function<Anhaltegrund()> stoerung;
    // Whether the press that stoerung() reports came before the keys of the
    // last text typed: it went where they were to go, before them, or they
    // were held back for it. False for a change of the focus.
    std::function<bool()> vordemletzten;
    // Types a text.
    std::function<Tippausgang(const QString &)> tippen;
    std::function<void(int)> warten;
    // Before pupil j (from 0) of anzahl, with the pupil's name.
    std::function<void(int j, int anzahl, const QString &name)> fortschritt;
};

struct Exportausgang {
    QString fehler;      // a text could not be typed: why
    bool keinziel = false; // no window of another program had the focus: nothing was typed
    int angehalten = -1; // stopped at this pupil (from 0), for grund
    Anhaltegrund grund = Anhaltegrund::Keiner;
    QString name;        // that pupil's name
};

// Runs the plan step by step. Without a window of another program to type
// into it types nothing and marks nothing. Before every text it asks whether
// the typing may go on and stops at once when it may not, or when the text
// was held back, so that no key lands in a window or a field the teacher did
// not choose; a key of another stops it at the pupil whose field the key
// went into, also after the last text. The
// portal marks of the plan are set in nb (grade column) or kb (exam) as the
// run reaches them: only grades that were typed carry one, and only once
// the key that ends the field went out with no key of another before it
// (that key went into the field: its grade counts as not sent, and the run
// stops at that pupil).
Exportausgang exportausfuehren(const Exportplan &plan, Notenbuchdaten &nb, Korrekturbuchdaten &kb,
                               const Exportumgebung &u);

// The portal marks the export set in nbnachher or kbnachher (what it was
// handed, marked as the run went) taken into the book it was started from,
// nb or kb, whatever else the export did: a mark is only ever added. The
// pupils (from 0) whose mark is new; none, and the book is as it was.
QList<int> portalmarkenuebernehmen(Notenbuchdaten &nb, Korrekturbuchdaten &kb, const Notenbuchdaten &nbnachher,
                                   const Korrekturbuchdaten &kbnachher);

// The message of a run stopped for grund at pupil j (from 0) called name.
QString anhaltemeldung(Anhaltegrund grund, int j, const QString &name);
// The message of a run that found no window of another program to type into.
QString keinzielmeldung();
