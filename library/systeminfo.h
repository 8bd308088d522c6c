#pragma once
// What the info dialog tells about the computer: processors, memory and
// operating system, read from /proc and QSysInfo. The parsers take the file
// text, so that any machine's files can be checked.
#include <QString>
#include <optional>

// A number of bytes as "7,45 GB", "476,84 MB" or "1,0 KB": the largest unit
// that gives at least 1, one or two decimals, thousands grouped.
QString speichergroesseformatieren(double bytes);

// The processor names of /proc/cpuinfo, one line (CR LF between them) for
// each processor package, every run of blanks reduced to one; "?" when no
// processor is named.
QString prozessornamenAusCpuinfo(const QString &cpuinfo);
QString prozessornamenholen();

// Total and free physical memory in bytes from /proc/meminfo; a value the
// text does not give stays empty. Free is what is available to programs.
struct Speicherwerte {
    std::optional<double> gesamt;
    std::optional<double> frei;
};
Speicherwerte speicherAusMeminfo(const QString &meminfo);
// The two texts of the dialog: a missing value ends the filling, so a missing
// total leaves both empty.
void speichertexte(const Speicherwerte &werte, QString &sTotal, QString &sFree);
Speicherwerte speicherholen();

// The name of the running operating system; "Unbekannte Version" when the
// system does not say.
QString betriebssystembenennen();

// Whether this build is a 32-bit or 64-bit program.
int programmbits();
