#pragma once
// One line of a report list, judged alone: the parts of a class line,
// whether a line is a pupil row and where such a row looks damaged, whether
// it is part of a row that a line break cut, and whether a heading names a
// class. Lines come stripped as the list reader strips them; positions
// count from 1, and a part that runs past the end of a line is shorter.
//
// A pupil row: a bar, the number right-aligned in three characters, a bar,
// the name in a field of 32 characters, a bar ("|  1|Schüler A ... |").
#include <QString>
#include <QStringView>

// White space and the end-of-file code (Ctrl-Z) of older programs are no
// text: a report printed to a file begins a page with a page break (form
// feed) or a tab, an older program ends its file with the code.
inline bool keintext(QChar z) { return z.isSpace() || z == QChar(0x1A); }

// The control characters: U+0000 to U+001F and U+007F to U+009F. Without a
// branch, so that a loop can look at several at once.
inline unsigned steuerzeichen(char16_t c) { return unsigned(c < 0x20) | unsigned(char16_t(c - 0x7F) < 0x21); }

// text without white space and Ctrl-Z around it.
QStringView randAbschneiden(QStringView text);
// Positions von to von + laenge - 1 of a line, stripped of blanks.
QString berichtsteil(const QString &zeile, int von, int laenge);
// The class name of a class line: positions 8 to 13, without white space.
QString klassenname(const QString &zeile);

// Whether text holds a letter, judged by code point (a letter beyond 16 bits
// is a pair of UTF-16 units, neither of which is a letter alone).
bool mitbuchstabe(QStringView text);

struct Berichtsreihe {
    // The line is a row: positions 2 to 4 hold a number of at most three
    // digits that is no part of a date, the line does not begin with a
    // letter, and of the bars around the number one at least stands in its
    // place (the other may be damaged). A page line with a number at its
    // edge ("17. Dezember 2026", "(17.12.2026) Klassenliste", "S. 1 von 3",
    // "|123456|Schule|") is none.
    bool zeile = false;
    QString name; // positions 6 to 35 of a row
    // The name holds a letter: the row is a pupil.
    bool schueler = false;
    // A pupil's name does not begin with a letter ("1Bach Ben"); an
    // apostrophe before a letter begins a name ("'t Hooft Jan").
    bool ohneanfang = false;
    // No bar stands before a pupil's name ("|  2Bach Ben|" reads "ach
    // Ben"): the name may begin elsewhere.
    bool ohnebalken = false;
    // No bar stands behind the start of a pupil's name: a line break may
    // have cut the row, and its name may go on in the next line.
    bool ohneende = false;
    // Where the first bar behind the name's start stands (-1: none).
    qsizetype schlussbalken = -1;
};
Berichtsreihe berichtsreihe(const QString &zeile);

// Whether a line that is no pupil has a row's shape all the same: a short
// number field between bars (the first perhaps lost), then a name and a bar.
// One character of the front part may be another, gained or lost. A heading
// ("|Nr.|Schüler|") and a ruler of bars hold neither number nor name there.
bool zeilenform(QStringView zeile);

// Whether a line is the rest of a row that a line break cut: text with a
// letter up to the row's closing bar, and no other bar but perhaps one that
// opens it (the bar behind the number, where the break fell just before it).
bool zeilenrest(QStringView zeile);

// Whether a line reads almost like a class line: case aside, and without
// white space, control characters and what could not be read, it begins with
// the word "Klasse" (its colon lost or another in its place) or holds the end
// of "Klasse:" (a damaged byte took its first letters). "Klassenleitung" does
// neither.
bool fastklassenzeile(QStringView zeile);

// Whether a heading names the class klasse, and only it: behind each of its
// words "Klasse" (any case; a "/Kurs", colons, blanks and dashes after it)
// stands that class as a word of its own ("Klasse 5A:", "Klasse/Kurs: 5A
// Klassenleitung: Herr Bach", "Schüler der Klasse: 7 C"). Read as a class
// line, it would change nothing. A date or a former class further on is no
// class it names ("Klasse 13  Stand: 12.03.2026" names 13, not 12).
bool nenntklasse(QStringView zeile, const QString &klasse);
