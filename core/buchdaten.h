#pragma once
// The in-memory records of a grade book and of a correction book, copied by
// value between a book window and its dialogs, and the small routines around
// them (emptying, pupil key, term names, task count).
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

// Limits of both kinds of book.
constexpr int hoechstSchueler = 45;
constexpr int hoechstNotenspalten = 50;
constexpr int hoechstKorrekturspalten = 53;
constexpr int hoechstTeile = 6;
constexpr int hoechstGrenzen = 16;

// A text of exactly two characters, as a grade is: a longer text keeps its
// first two characters, a shorter one is filled with blanks on the right.
// Two blanks mean "no grade".
class Zweizeichentext : public QString {
public:
    Zweizeichentext() : QString(QStringLiteral("  ")) {}
    Zweizeichentext(const QString &text) : QString(angepasst(text)) {}
    Zweizeichentext(const char *text) : QString(angepasst(QString::fromUtf8(text))) {}
    Zweizeichentext &operator=(const QString &text)
    {
        QString::operator=(angepasst(text));
        return *this;
    }
    Zweizeichentext &operator=(const char *text) { return *this = QString::fromUtf8(text); }

private:
    static QString angepasst(const QString &text)
    {
        return text.size() == 2 ? text : text.left(2).leftJustified(2, u' ');
    }
};

// The kind of a grade column.
namespace spaltenart {
inline constexpr quint8 Muendlich = 1;
inline constexpr quint8 Schriftlich = 2;
} // namespace spaltenart

struct Notenspalte {
    quint8 art = 0;     // spaltenart::Muendlich or spaltenart::Schriftlich
    quint8 gewicht = 0; // 1 to 6
    QString ueberschrift;
    QString kommentar;
};

struct Spaltenaufbau {
    qint16 spaltenzahl = 0;
    quint8 berechnung = 0; // 0 oral only, 1 written:oral 1:1, 2 written:oral 2:1
    std::array<Notenspalte, hoechstNotenspalten> spalten{};
};

struct Notenzelle {
    Zweizeichentext note;
    QString kommentar;
    bool portalmarke = false; // already sent to the web portal
};

struct Schuelerzeile {
    qint32 schluessel = 0; // links the pupil to its correction-book rows
    QString name;
    std::array<Notenzelle, hoechstNotenspalten> zellen{};
};

struct Notenbuchdaten {
    bool kurs = false; // upper-school course: points 0 to 15
    quint8 abschnitt = 0;
    QString kursnummer;
    QString kursart;
    QString jahrgang;
    QString fach;
    QString bezeichnung;
    QString klassleiter;
    qint16 schuelerzahl = 0;
    float fensteroben = 0;
    float fensterlinks = 0;
    float fensterbreite = 0;
    float fensterhoehe = 0;
    quint8 fensterzustand = 0;
    quint8 exportspalte = 0; // working field of the portal export, never saved
    Spaltenaufbau aufbau;
    std::array<Schuelerzeile, hoechstSchueler> schueler{};
};

struct Teilbewertung {
    std::array<float, hoechstGrenzen> grenzen{};
    qint16 schluesselnr = 0; // 0 typed by hand; in an error-count book the error step
};

struct Aufgabenaufbau {
    quint8 spaltenzahl = 0;
    std::array<QString, hoechstKorrekturspalten> maxpunkte{};
    std::array<QString, hoechstKorrekturspalten> ueberschrift1{};
    std::array<QString, hoechstKorrekturspalten> ueberschrift2{};
    std::array<qint16, hoechstKorrekturspalten> gewicht{};
    quint8 grenzenzahl = 0;
    quint8 teilzahl = 0;
    std::array<Teilbewertung, hoechstTeile> teile{};
    quint8 grenzmodus = 0;
    float tendenz = 0;
};

struct Korrekturzeile {
    QString name;
    QString schluessel; // the grade-book row's key as decimal text
    std::array<QString, hoechstKorrekturspalten> eintraege{};
    bool portalmarke = false;
};

// The zero date of the book files (a date of 0 in the old program).
QDateTime nulldatum();

struct Korrekturbuchdaten {
    bool punkte = false;
    quint8 schuelerzahl = 0;
    QString bezeichnung;
    quint8 abschnitt = 0;
    QString kursart;
    QString klassleiter;
    QString fach;
    quint8 musterloesung = 0;
    QString arbeit;
    QDateTime datum = nulldatum();
    float fensterlinks = 0;
    float fensteroben = 0;
    float fensterbreite = 0;
    float fensterhoehe = 0;
    quint8 fensterzustand = 0;
    // Computed by the correction-book window, never saved.
    QString schnitt;
    QString anteil;
    qint16 offen = 0;
    Aufgabenaufbau aufbau;
    // Row 0's first entry holds the kind ("0" points, "1" grades, "2" BE, "3" errors).
    std::array<Korrekturzeile, hoechstSchueler> zeilen{};
};

void notenbuchleeren(Notenbuchdaten &nb);
void korrekturbuchleeren(Korrekturbuchdaten &kb);

// A random number from 0 up to but excluding 1. An empty source stands for
// the program's generator; tests pass their own.
using Zufallsquelle = std::function<double()>;

// A new pupil key for row zeile of nb, unique among the rows before it, as
// decimal text. "" when none can be made (every factor drawn collides, or the
// key does not fit a Long); fehler then says why.
QString schuelerschluesselbilden(const Notenbuchdaten &nb, int zeile, QString *fehler = nullptr,
                                 const Zufallsquelle &zufall = {});

// Term codes 0 to 7 as shown ("Q11/1") and as part of a file name ("Q11-1");
// "---" for any other code.
QString abschnittbenennen(int abschnitt);
QString abschnittdateibenennen(int abschnitt);

// Tasks of a correction book from its column count and its kind.
int aufgabeermitteln(int spaltenzahl, int art);
