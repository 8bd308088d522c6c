#pragma once
// One line of a report list judged by its kind: a class line, the leader
// line after it, a pupil row, a line shaped like a row that gives none, a part
// of a row that a line break cut, a line as wide as a row, a line that reads
// almost like a class line, a heading of the current class, or a page line.
// Every rule about a single line lives here; the list reader acts on the
// kinds. Lines come
// stripped as the list reader strips them; positions count from 1, and a part
// that runs past the end of a line is shorter.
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

enum class Zeilenart {
    // Anything else (the school, rulers, page lines with a date or a number
    // at their edge): passed over.
    Seite,
    // Its first 7 characters are "Klasse:"; feld: the class name (positions
    // 8 to 13, without white space).
    Klasse,
    // The line directly after a class line that opened a class, where it is
    // no row and does not read almost like a class line (a course often has
    // no leader line); feld: the leader (positions 16 to 35).
    Leiter,
    // A pupil row; feld: the name (positions 6 to 35), which holds a letter.
    Schueler,
    // Shaped like a pupil row, or read as one by the number at positions 2 to
    // 4, but no pupil: a bar or the number gained or lost a character, or its
    // name holds no letter. A pupil may be missing there.
    Zeilenform,
    // A part of a row that a line break cut: its rest, text with a letter up
    // to the row's closing bar (a bar may open it where the break fell just
    // before the bar behind the number: then it is as wide as a row's name
    // field), or its front up to the name ("|  2", "|  2|").
    Geteilt,
    // As wide as a row and ending in its closing bar, but no row: a row
    // whose front is damaged where a row is missing there (the list reader
    // tells by the numbers of the rows around it), else a heading of the
    // columns ("|Nr.|Schüler ... |").
    Fastreihe,
    // Reads almost like a class line, alone or behind a short line before it
    // (a line break in it: "Kla", "sse: 6a"), and does not name the current
    // class ("Klasse 6a" with its colon lost, "Klase: 6a", "Klasse Q12" under
    // Q11): had it been one, the pupils after it would stand under it.
    Fastklasse,
    // Reads almost like a class line and names the current class whole
    // ("Schüler der Klasse: 7 C", "Klasse (5a)"): read as one, it would
    // change nothing.
    Ueberschrift,
};

// The most characters of a class line's front that line breaks can leave in
// the short lines before the rest of it: "Klasse:" and one gained.
constexpr qsizetype klassenfront = 8;

// Where a line stands in its list.
struct Berichtslage {
    QStringView klasse;       // the current class
    bool leiterplatz = false; // directly after a class line that opened a class
    // The line before, stripped; where it and those before it are short
    // (klassenfront in all), they joined.
    QStringView vorher;
};

struct Berichtszeile {
    Zeilenart art = Zeilenart::Seite;
    QString feld;
    // Of a pupil row: its number (positions 2 to 4), -1 where they hold
    // other than digits and blanks.
    int nummer = -1;
    // The name does not begin with a letter ("1Bach Ben"); an apostrophe
    // before a letter begins a name ("'t Hooft", "’t Hooft", "´t Hooft").
    bool ohneanfang = false;
    // No bar stands before the name ("|  2Bach Ben|" reads "ach Ben"): it
    // may begin elsewhere.
    bool ohnebalken = false;
    // No bar stands behind the start of the name: a line break may have cut
    // the row, and its name may go on in the next line.
    bool ohneende = false;
    // Text stands behind the bar that closes the name: a line of its own run on.
    bool mehr = false;
    // The bars are another sign, the same at positions 1 and 5 (a list copied
    // out of a PDF or set in another font: "¦", "│", "!", "I", "l", ":").
    bool andererbalken = false;
};
Berichtszeile berichtszeile(const QString &zeile, const Berichtslage &lage = {});
