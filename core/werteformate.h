#pragma once
// The fixed German value forms of book files and kestro.ini (decimal comma,
// "Wahr"/"Falsch", dd.MM.yyyy dates) and the number conversions of the old
// program: whole numbers round halves to even, format patterns round halves
// away from zero. Nothing here looks at the system locale.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

enum class Wandelfehler { Keiner, Typ, Ueberlauf };

// The error number and German text the program shows for a failed conversion
// (13 "Typen unverträglich", 6 "Überlauf").
int wandelfehlerNummer(Wandelfehler fehler);
QString wandelfehlerText(Wandelfehler fehler);

template <class T>
struct Gewandelt {
    T wert{};
    Wandelfehler fehler = Wandelfehler::Keiner;
    explicit operator bool() const { return fehler == Wandelfehler::Keiner; }
};

// Values as text.
QString zahlText(qint64 wert);
QString zahlText(double wert);  // up to 15 significant digits
QString zahlText(float wert);   // up to 7 significant digits
QString wahrheitText(bool wert);
QString datumText(const QDateTime &wert); // time only when not midnight; the zero date gives the bare time
QString datumText(const QDate &wert);

// Strict conversions from text: blanks around the value are allowed,
// anything else that is not part of the number is a type error.
Gewandelt<double> doubleLesen(const QString &text);
Gewandelt<float> singleLesen(const QString &text);
Gewandelt<qint16> integerLesen(const QString &text); // halves to even
Gewandelt<qint32> longLesen(const QString &text);    // halves to even
Gewandelt<quint8> byteLesen(const QString &text);    // halves to even
Gewandelt<bool> wahrheitLesen(const QString &text);  // Wahr/Falsch, True/False, numbers
// Dates and times are plain calendar values, whatever the time zone: the
// result is a date-time of the UTC calendar, so a time that local clocks skip
// (31.03.2024 02:30:00 in Berlin) is kept as written.
Gewandelt<QDateTime> datumLesen(const QString &text);
// A plain calendar date-time, as datumLesen gives it.
QDateTime kalenderzeit(const QDate &datum, const QTime &zeit = QTime(0, 0));

// Whole-number conversion of a number (halves to even) with range check.
Gewandelt<qint16> cint(double wert);
Gewandelt<qint32> clng(double wert);

// Format patterns: "0" digit, "#" optional digit, "." decimal comma,
// "," between digits groups thousands with ".", "%" multiplies by 100;
// other characters are kept. Halves round away from zero; a pattern with
// "." always shows the comma, also behind a whole number ("2,").
QString formatieren(double wert, const QString &muster);
QString formatieren(float wert, const QString &muster);

// Blanks (only " ") removed at both ends, as the old program's Trim did.
QString blanksEntfernen(const QString &text);
// The same without a copy: the part of text between its blanks.
QStringView blanksAbschneiden(QStringView text);
// Upper case character by character (keeps "ß" one character).
QString grossschreiben(QStringView text);
