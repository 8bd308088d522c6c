/*
 * Turns a grade book and a reading command into an ordered list of voice sound files, then plays
 * that list through services supplied by the caller. Building and playing are kept apart:
 * vorlesefolge never touches sound, and vorlesen never reads the book. Each list that vorlesefolge
 * returns without an early exit ends with the end sound.
 */
#include "gradebook/vorlesen.h"

#include "core/hilfsroutinen.h"

QString vorlesestimme(quint8 leser) { return leser == 0 ? QStringLiteral("Frau") : QStringLiteral("Mann"); }

QString notenlaut(const QString &note)
{
    if (note == QLatin1String("  "))
        return QStringLiteral("leer.wav");
    const QString ziffern = ziffernfiltern(note);
    if (ziffern.isEmpty())
        return QString();
    // A grade has two characters; a longer text is cut so that its number fits.
    return QString::number(ziffern.left(9).toInt()) + QStringLiteral(".wav");
}

QList<Vorlesedatei> vorlesefolge(const Notenbuchdaten &nb, Vorleseart art, int schueler, int spalte,
                                 quint8 leser)
{
    const QString stimme = vorlesestimme(leser);
    // Both counts are clamped, so a damaged book cannot index past its arrays.
    const int schuelerzahl = qBound(0, int(nb.schuelerzahl), hoechstSchueler);
    const int spaltenzahl = qBound(0, int(nb.aufbau.spaltenzahl), hoechstNotenspalten);
    QList<Vorlesedatei> folge;
    // A grade without a digit still takes its place with an empty file name, and vorlesen beeps
    // for it.
    const auto note = [&](int s, int k) {
        const QString laut = notenlaut(nb.schueler[size_t(s)].zellen[size_t(k)].note);
        folge.append({Vorlesedatei::Note, laut.isEmpty() ? QString() : stimme + laut});
    };
    const auto trenner = [&](const char *name) {
        folge.append({Vorlesedatei::Trenner, stimme + QLatin1String(name) + QStringLiteral(".wav")});
    };

    switch (art) {
    case Vorleseart::Zeile:
        if (schueler < 0 || schueler >= schuelerzahl)
            return {};
        for (int k = 0; k < spaltenzahl; ++k)
            note(schueler, k);
        break;
    case Vorleseart::Spalte:
        if (spalte < 0 || spalte >= spaltenzahl)
            return {};
        for (int s = 0; s < schuelerzahl; ++s)
            note(s, spalte);
        break;
    // Example: 2 pupils with 3 columns give 6 grades, one "nz" and the end sound, 8 entries in
    // all.
    case Vorleseart::Zeilenweise:
        for (int s = 0; s < schuelerzahl; ++s) {
            for (int k = 0; k < spaltenzahl; ++k)
                note(s, k);
            // Between two pupils, after the last column: none without columns.
            if (s < schuelerzahl - 1 && spaltenzahl > 0)
                trenner("nz");
        }
        break;
    case Vorleseart::Spaltenweise:
        for (int k = 0; k < spaltenzahl; ++k) {
            for (int s = 0; s < schuelerzahl; ++s)
                note(s, k);
            if (k < spaltenzahl - 1 && schuelerzahl > 0)
                trenner("ns");
        }
        break;
    }
    // Each command that gets this far ends with the end sound, even when there are no pupils or no
    // columns.
    folge.append({Vorlesedatei::Ende, stimme + QStringLiteral("f.wav")});
    return folge;
}

bool vorlesen(const QList<Vorlesedatei> &folge, const QString &ordner, const Vorlesedienste &dienste)
{
    for (const Vorlesedatei &d : folge) {
        // A stop noticed before the end sound skips that sound and reports the reading as
        // unfinished.
        if (d.art == Vorlesedatei::Ende && dienste.abgebrochen())
            return false;
        // A missing name and a failed playback both sound the beep in place of the file.
        if (d.datei.isEmpty() || !dienste.spielen(ordner + d.datei))
            dienste.piepen();
        if (d.art == Vorlesedatei::Ende)
            return true;
        // The message queue runs after each file but the end sound, so a press on the stop button
        // is seen by the next check.
        dienste.ereignisse();
        if (d.art == Vorlesedatei::Note && dienste.abgebrochen())
            return false;
    }
    // This is reached only for a list without an end entry, such as an empty one, and gives true
    // unless the reading was stopped.
    return !dienste.abgebrochen();
}
