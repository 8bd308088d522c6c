#pragma once
// Pupil lists that the school administration software exports, read into
// classes with their pupils, and what a choice of pupils from them gives a
// new grade book: its name, class leaders, course flag and pupil names.
//
// Two formats: the report list (".asc"), a page layout with "Klasse:" lines,
// a class-leader line after each and numbered pupil rows; and the sports-day
// export (".prn"), one pupil a line in comma-separated fields (or, as a
// spreadsheet saves it again, tab-separated).
#include <QList>
#include <QString>
#include <QStringList>

struct Listenklasse {
    QString name;
    QString leiter; // empty in a sports-day export
    QStringList schueler;
};

enum class Listenformat { Berichtsliste, Bjs };

// The lines of a pupil-list file, ended by CR LF, LF or CR: UTF-8, UTF-16 or
// UTF-32 as a spreadsheet saves it (UTF-8 with or without a byte-order mark,
// the others with one), else Windows-1252 as the administration software
// writes it; lists joined into one file each in their own code page, without
// their marks (core/textkodierung.h). False with a German reason in *fehler
// when it cannot be read. unklar, when given, gets the lines of the file
// (from 1) that cannot be read for sure, zusatz the lines of zeilen (from 1)
// that go on the line of the file before them (a list that began within a
// line is put on lines of its own).
bool schuelerlistelesen(const QString &pfad, QStringList &zeilen, QString *fehler = nullptr,
                        QList<qsizetype> *unklar = nullptr, QList<qsizetype> *zusatz = nullptr);
// The lines of the file (from 1) of the lines of zeilen at indizes (from 0),
// zusatz as schuelerlistelesen gave it.
QList<qsizetype> dateizeilen(const QList<qsizetype> &indizes, const QList<qsizetype> &zusatz);

// What the lines of a list show besides its classes, each by its index in
// zeilen (from 0), in order.
struct Listenbefund {
    // A pupil was read from them though they do not fit the format: more
    // fields than a line of it holds (text behind the bar that closes a
    // report row's name; in a sports-day export at least the fields of two
    // of its lines, in one of a single pupil the fields of two up to their
    // class field) or a quote inside a sports-day line's class field. Two
    // lists joined where the first had no final line end make its last line
    // and the next one's first such a line; the bytes cannot show where the
    // one ends.
    QList<qsizetype> unpassend;
    // Report lists: lines passed over (neither class, class leader nor
    // pupil) after which a pupil follows before the next class line. Had one
    // been a class line, those pupils would stand under it.
    QList<qsizetype> uebergangen;
    // Lines passed over (in a sports-day export, lines that give no pupil
    // and are not named as unvollstaendig) that hold a control character no
    // list holds (a damaged byte): they cannot be read for sure, and a pupil
    // or a class may have stood in them. So too a report's line read as a
    // class, class-leader or pupil line that holds one where no name is read
    // from it (zeros from behind a name over the line end run two rows into
    // one).
    QList<qsizetype> beschaedigt;
    // Of uebergangen, those that read almost like a class line and do not
    // name the class current there (a heading "Schüler der Klasse: 5A" under
    // "Klasse: 5A" changes nothing).
    QList<qsizetype> klassenaehnlich;
    // A name read from them (class, class leader, pupil) holds a control
    // character, which no list holds: a damaged byte; or a sports-day line
    // holds a zero (U+0000) beside the names read from it.
    QList<qsizetype> steuerzeichen;
    // They name a pupil without a class or a class without a pupil, so no
    // pupil is read from them: in a sports-day export a line cut short, or
    // the part of one that a list joined within it left over; in a report
    // list a pupil row before its first class line.
    QList<qsizetype> unvollstaendig;
    // Report lists: class lines that name no class; they open a class
    // without a name.
    QList<qsizetype> ohneklassenname;
    // Report lists: lines shaped like a pupil row (a bar, a short number
    // field, a bar, a name, a bar), or read as one by its number, that give
    // no pupil: a bar or the number field gained or lost a character, or the
    // name holds no letter; and lines as wide as a row, ending in its
    // closing bar, where the numbers of the rows around show one missing. A
    // pupil may be missing there.
    QList<qsizetype> zeilenform;
    // Report lists: pupils read whose name looks damaged: it does not begin
    // with a letter ("1Bach Ben").
    QList<qsizetype> namenzweifel;
    // Report lists: pupils read where no bar stands before the name, which
    // may begin elsewhere ("|  2Bach Ben|" gives "ach Ben").
    QList<qsizetype> ohnebalken;
    // Report lists: parts of a row that a line break may have cut: a row
    // without a bar behind the start of its name ("|  3|Ca", "|  1"), and
    // the rest of one up to its closing bar ("ra Zorn   |"). A name may be
    // cut there, or a pupil missing.
    QList<qsizetype> geteilt;
    // Report lists: pupils read from rows whose bars are another sign, the
    // same at positions 1 and 5 (a list copied out of a PDF: "¦  1¦Abel").
    // A row whose sign is damaged gives no pupil.
    QList<qsizetype> andererbalken;
    // Report lists: pupil rows whose number does not go on from the row
    // before them (zeile, davor) though no class line stands between them.
    // The rows of a class count from 1: a class line may be missing there
    // (lost, or a list joined whose first rows come before its class line).
    struct Neubeginn {
        qsizetype zeile;
        qsizetype davor;
    };
    QList<Neubeginn> neubeginn;
};

// The classes in the order the lines open them; a report's class line that
// names no class opens one without a name. A report line is what
// gradebook_setup/berichtszeile.h makes of it: the line after a class line
// names its leader unless it is a row or reads almost like a class line (a
// class without a leader line has none), a date or a number at the edge of a
// page is no pupil, nor a name part without a letter. A pupil before any
// class and a pupil whose name shows nothing (namenleer) are passed over.
// White space and the end-of-file code (Ctrl-Z) around a report line and
// around a class name are no part of it (a report printed to a file begins a
// page with a page break). A line that a spreadsheet wrapped whole in double quotes
// (quotes inside doubled) is read as its content, in both formats. befund,
// when given, gets what else the lines show.
QList<Listenklasse> berichtslisteauswerten(const QStringList &zeilen, Listenbefund *befund = nullptr);
QList<Listenklasse> bjslisteauswerten(const QStringList &zeilen, Listenbefund *befund = nullptr);
QList<Listenklasse> schuelerlisteauswerten(Listenformat format, const QStringList &zeilen,
                                           Listenbefund *befund = nullptr);

// What the warning about a list names, by the lines of the file (from 1).
struct Listenzweifel {
    QList<qsizetype> unklar{};        // cannot be read for sure, with Listenbefund::beschaedigt
    QList<qsizetype> klassenzeilen{}; // of unklar, passed over before pupils: perhaps a class line
    QList<qsizetype> unpassend{};     // as Listenbefund
    QList<qsizetype> steuerzeichen{}; // as Listenbefund, less those of unklar
    QList<qsizetype> unvollstaendig{}; // as Listenbefund
    QList<qsizetype> klassenaehnlich{}; // as Listenbefund, less those of unklar
    QList<qsizetype> ohneklassenname{}; // as Listenbefund
    // The rows of Listenbefund::neubeginn after whose row before no line is
    // named as one that may hold a class line.
    QList<qsizetype> neubeginn{};
    QList<qsizetype> zeilenform{};   // as Listenbefund, less those of unklar
    QList<qsizetype> namenzweifel{}; // as Listenbefund, less those of unklar
    QList<qsizetype> ohnebalken{};   // as Listenbefund, less those of unklar
    QList<qsizetype> geteilt{};      // as Listenbefund, less those of unklar
    QList<qsizetype> andererbalken{}; // as Listenbefund, less those of unklar
    bool operator==(const Listenzweifel &) const = default;
    bool leer() const { return *this == Listenzweifel{}; }
};
// From the lines unklar and zusatz that schuelerlistelesen gave and the
// befund of its lines.
Listenzweifel listenzweifel(const QList<qsizetype> &unklar, const QList<qsizetype> &zusatz,
                            const Listenbefund &befund);
// The warning that the lines of the list pfad that cannot be read for sure
// may show names misspelt (and where one was passed over, pupils under the
// class before it), that other lines passed over may have been class lines,
// that the numbers of the pupils begin anew without a class line, which
// class lines name no class, that the lines which do not fit the list's
// format may hold two pupils run together, that pupils of them may be
// missing, which names hold a control character, which lines give only part
// of a pupil, which look like pupil rows and give none, which names look
// damaged, before which names no bar stands, which lines may be parts of a
// row that a line break cut, and from which rows whose bars are another sign
// pupils were read.
QString unklarezeilenmeldung(const QString &pfad, const Listenzweifel &zweifel);

// A class name whose digits make a number above 11 belongs to the upper
// school, so a book of it is a course. No digits: not a course.
bool kursklasse(const QString &klasse);

struct Gewaehlterschueler {
    QString klasse;
    QString leiter;
    QString name;
};

struct Listenuebergabe {
    QString bezeichnung; // the classes joined by "-"
    QString klassleiter; // the leaders joined by "/"; empty: none known
    bool kurs = false;
    QStringList namen; // in the order chosen, not yet sorted
};

// What the chosen pupils give a new book. Classes and leaders are each
// taken once, in the order of a sorted list that ignores case; with
// klassenvorsetzen every name gets its class name in front.
Listenuebergabe listenuebergabe(const QList<Gewaehlterschueler> &auswahl, bool klassenvorsetzen);
