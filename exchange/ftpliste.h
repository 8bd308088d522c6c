#pragma once
// Directory listings of an FTP server in the Unix "ls -l" form.
#include <QDate>
#include <QList>
#include <QString>

struct Ftplistenzeile {
    QString rechte; // first word, the permission text
    QString groesse;
    QString datum;  // month, day and time or year as the server wrote them
    QString name;   // the rest; may contain blanks
};
using Ftpliste = QList<Ftplistenzeile>;

// The rows of a listing text; a leading "total" line is skipped, and so is
// a last line without its line end (it may be cut short).
Ftpliste ftplistezerlegen(const QString &text);

// The row whose name is exactly name, or nullptr.
const Ftplistenzeile *ftpzeilesuchen(const Ftpliste &liste, const QString &name);

// A listing date ("Dec 13 18:51", "Dec  3 18:51", "Aug 28  2019") as
// "13.12.2026 18:51:00" or "28.08.2019". A date without a year lies in the
// year before heute when its month is later than heute's.
QString ftpdatumumwandeln(const QString &text, const QDate &heute);
