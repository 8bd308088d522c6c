/*
 * Records, before a copy lands, a grade book's ".ueb" portal marks by file identity and the book's
 * bytes. Afterwards it deletes those marks, unless the marks file was swapped meanwhile or the
 * book came back byte for byte.
 */
#include "core/ersetztesbuch.h"

#include "core/dateikopie.h"

#include <QFile>

Ersetztesbuch::Ersetztesbuch(const QString &datpfad) : m_dat(datpfad)
{
    // Without the ".dat" ending, or without marks, m_ueb stays empty, so markenentfernen returns
    // true at once.
    if (!m_dat.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        return;
    // The marks beside a book carry its file's name, as the chooser deletes them.
    const QString ueb = m_dat.chopped(4) + QStringLiteral(".ueb");
    m_marken = systemdateikennung(ueb);
    if (!m_marken.gueltig)
        return;
    m_ueb = ueb;
    // m_ohnebuch only picks the message's wording; with no book, m_gelesen stays false and the
    // byte comparison is skipped.
    m_ohnebuch = !QFile::exists(m_dat);
    if (!m_ohnebuch)
        m_gelesen = buchdateilesen(m_dat, m_inhalt);
}

bool Ersetztesbuch::markenentfernen(QString *fehler) const
{
    // A changed identity means another marks file now stands there, and it belongs to the new
    // book.
    if (m_ueb.isEmpty() || systemdateikennung(m_ueb) != m_marken)
        return true;
    if (m_gelesen) {
        QByteArray jetzt;
        if (buchdateilesen(m_dat, jetzt) && jetzt == m_inhalt)
            return true;
    }
    QFile marken(m_ueb);
    if (marken.remove())
        return true;
    if (fehler)
        // One path a line: the box does not wrap.
        *fehler = (m_ohnebuch ? QStringLiteral("Das Notenbuch \"%1\" wurde angelegt,\r\naber die Portalmarken ohne "
                                               "Notenbuch in \"%2\"\r\n")
                              : QStringLiteral("Das Notenbuch \"%1\" wurde ersetzt,\r\naber die Portalmarken des alten "
                                               "Buchs in \"%2\"\r\n"))
                      .arg(m_dat, m_ueb)
                  + QStringLiteral("können nicht gelöscht werden: %1\r\nSie gehören nicht zum neuen Buch; bitte "
                                   "löschen Sie die Datei selbst.")
                        .arg(marken.errorString());
    return false;
}
