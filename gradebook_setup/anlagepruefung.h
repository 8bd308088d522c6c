#pragma once
// The checks the grade-book dialog makes before it creates or changes a
// book, in their order: the first that fails is reported, with the control
// that then takes the focus.
#include <QString>
#include <QStringList>

#include <optional>

// What the dialog holds when Ok is pressed.
struct Anlageeingaben {
    QString bezeichnung;       // the book's name as typed
    QStringList schueler;      // the pupil list
    QString klassleiter;
    bool fachgewaehlt = false;
    bool faecherleer = false;  // the subject list offers nothing to choose
    int spalten = 0;           // written plus oral columns
    bool kurs = false;
    QString kursnummer;
    QString jahrgang;
    bool abschnittgewaehlt = false;
    bool neueschueler = false; // the pupils are new and get their keys now
};

struct Pruefergebnis {
    QString meldung;
    QString fokus; // object name of the control that takes the focus
    int zeile = -1; // the pupil row meant, where one is
};

std::optional<Pruefergebnis> anlagepruefen(const Anlageeingaben &e);

// Where subjects are added: the dialog cannot make a book while the subject
// list of the settings is empty. Lines end with CR LF, as in a message box.
QString keinefaecherhinweis();
