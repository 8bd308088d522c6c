#include "core/ersetztesbuch.h"

#include "core/dateikopie.h"

#include <QFile>

Ersetztesbuch::Ersetztesbuch(const QString &datpfad) : m_dat(datpfad)
{
    if (!m_dat.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive) || !QFile::exists(m_dat))
        return;
    // The marks beside a book carry its file's name, as the chooser deletes them.
    const QString ueb = m_dat.chopped(4) + QStringLiteral(".ueb");
    m_marken = systemdateikennung(ueb);
    if (!m_marken.gueltig)
        return;
    m_ueb = ueb;
    m_gelesen = buchdateilesen(m_dat, m_inhalt);
}

bool Ersetztesbuch::markenentfernen(QString *fehler) const
{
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
        *fehler = QStringLiteral("Das Notenbuch \"%1\" wurde ersetzt, aber die Portalmarken des alten Buchs in \"%2\" "
                                 "können nicht gelöscht werden: %3\r\nSie gehören nicht zum neuen Buch; bitte löschen "
                                 "Sie die Datei selbst.")
                      .arg(m_dat, m_ueb, marken.errorString());
    return false;
}
