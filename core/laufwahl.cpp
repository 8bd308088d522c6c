/*
 * Turns one message-box answer into a run's choice, and builds the note for a book whose file an
 * open window holds.
 */
#include "core/laufwahl.h"

#include "core/meldung.h"

Laufwahl laufwahl(const std::function<qint32(const QString &text, qint32 stil)> &fragen, bool &alle,
                  const QString &text, qint32 stil)
{
    // Once alle is set, fragen is not called again for the rest of the run.
    if (alle)
        return Laufwahl::Ja;
    const qint32 a = fragen(text, stil);
    if (a == antwort::Abbrechen)
        return Laufwahl::Abbrechen;
    if (a == antwort::JaFuerAlle)
        alle = true;
    // JaFuerAlle counts as Ja; Nein, Geschlossen and any other answer give Nein.
    return alle || a == antwort::Ja ? Laufwahl::Ja : Laufwahl::Nein;
}

QString offenmeldung(const QString &art, const QString &name, const QString &danach)
{
    return art + QStringLiteral(" \"") + name
           + QStringLiteral("\" ist gerade geöffnet und wird nicht überschrieben.\r\nBitte schließen Sie es und ") + danach
           + u'.';
}
