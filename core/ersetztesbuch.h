#pragma once
// A grade book replaced by a copy of another (from a stick, a handheld, a
// download): its portal marks, the ".ueb" beside its ".dat", record what was
// sent of the book they were set on. They go with that book, so the book that
// takes its place starts without marks instead of under foreign ones. Marks
// whose book is gone (deleted outside the program) belong to no book: a copy
// that makes a book there removes them the same way.
#include "core/jahresabschluss.h"

#include <QByteArray>
#include <QString>

class Ersetztesbuch {
public:
    // Notes, before the copy, the grade book at datpfad and its portal marks
    // as they are now. Nothing to note where the marks are missing.
    explicit Ersetztesbuch(const QString &datpfad);

    // Once the copy has replaced the book, or made one where none stood:
    // removes the portal marks noted, unless the file at their path is no
    // longer that one (put there meanwhile, it belongs to the new book) or the
    // book holds the very bytes it held before (copied onto itself, say
    // through a second view of its folder: the marks still fit it). A link
    // there is removed as the link, never followed. False with a German
    // reason in *fehler.
    bool markenentfernen(QString *fehler = nullptr) const;

private:
    QString m_dat;
    QString m_ueb;
    Dateikennung m_marken;
    QByteArray m_inhalt;
    bool m_gelesen = false;
    bool m_ohnebuch = false; // no book stood at datpfad
};
