/*
 * Saves, loads, checks and compares correction books stored as one value per written field.
 * zeilenBilden writes the fields in a fixed order and the loader's lambda reads them back in
 * exactly that order, so a field added to one must be added at the same place in the other. Saving
 * checks the counts, the writer's refusals and the size before any path is chosen, picks the first
 * free number for a new book and replaces the file through dateienersetzen. Comparison builds both
 * line sets and compares them.
 */
#include "core/korrekturbuchdatei.h"

#include "core/bewertung.h"
#include "core/buchzeilen.h"
#include "core/dateiersetzen.h"
#include "core/dateiname.h"
#include "core/textdatei.h"

#include <QFileInfo>

namespace {

// Numbers 0 to 99, matching the two-digit extensions ".k00" to ".k99".
constexpr int nummernzahl = 100;
// The most lines a correction-book file can have.
constexpr qsizetype hoechstZeilen = 20 + hoechstTeile * (1 + hoechstGrenzen) + 4 * hoechstKorrekturspalten
                                    + hoechstSchueler * (3 + hoechstKorrekturspalten);

// Only upper limits are checked; the loops of zeilenBilden index the arrays by these counts.
bool anzahlenGueltig(const Korrekturbuchdaten &kb)
{
    const Aufgabenaufbau &a = kb.aufbau;
    return kb.schuelerzahl <= hoechstSchueler && a.spaltenzahl <= hoechstKorrekturspalten
        && a.teilzahl <= hoechstTeile && a.grenzenzahl <= hoechstGrenzen;
}

Buchzeilenschreiber zeilenBilden(const Korrekturbuchdaten &kb)
{
    const Aufgabenaufbau &a = kb.aufbau;
    Buchzeilenschreiber z;
    z.schreiben(kb.arbeit);
    z.schreiben(kb.datum);
    z.schreiben(kb.schuelerzahl);
    z.schreiben(kb.punkte);
    z.schreiben(kb.abschnitt);
    z.schreiben(kb.fach);
    z.schreiben(kb.klassleiter);
    z.schreiben(kb.kursart);
    z.schreiben(kb.bezeichnung);
    z.schreiben(kb.musterloesung);
    z.schreiben(a.spaltenzahl);
    z.schreiben(a.grenzenzahl);
    z.schreiben(a.teilzahl);
    z.schreiben(a.grenzmodus);
    z.schreiben(a.tendenz);
    // Only the first teilzahl parts and grenzenzahl bounds are written, so values beyond the
    // counts are never saved.
    for (int p = 0; p < a.teilzahl; ++p) {
        const Teilbewertung &teil = a.teile[size_t(p)];
        z.schreiben(teil.schluesselnr);
        for (int g = 0; g < a.grenzenzahl; ++g)
            z.schreiben(teil.grenzen[size_t(g)]);
    }
    for (int c = 0; c < a.spaltenzahl; ++c) {
        z.schreiben(a.ueberschrift1[size_t(c)]);
        z.schreiben(a.ueberschrift2[size_t(c)]);
        z.schreiben(a.maxpunkte[size_t(c)]);
        z.schreiben(a.gewicht[size_t(c)]);
    }
    for (int r = 0; r < kb.schuelerzahl; ++r) {
        const Korrekturzeile &zeile = kb.zeilen[size_t(r)];
        z.schreiben(zeile.name);
        z.schreiben(zeile.schluessel);
        for (int c = 0; c < a.spaltenzahl; ++c)
            z.schreiben(zeile.eintraege[size_t(c)]);
    }
    z.schreiben(kb.fensterlinks);
    z.schreiben(kb.fensteroben);
    z.schreiben(kb.fensterbreite);
    z.schreiben(kb.fensterhoehe);
    z.schreiben(kb.fensterzustand);
    // Portal marks follow the window fields in a second pass over the pupils; the loader reads
    // them at the same place.
    for (int r = 0; r < kb.schuelerzahl; ++r)
        z.schreiben(kb.zeilen[size_t(r)].portalmarke);
    return z;
}

} // namespace

QString korrekturbuchpfad(const QString &datenordner, const QString &bezeichnung, const QString &fach, int nummer,
                          QString *fehler)
{
    // Number 7 becomes the extension ".k07".
    return buchdateipfad(datenordner, bezeichnung, fach, QStringLiteral(".k%1").arg(nummer, 2, 10, QChar(u'0')),
                         fehler);
}

int korrekturbuchspeichern(const Korrekturbuchdaten &kb, bool neu, const QString &ort, QString *fehler,
                           Ersetzpruefung *pruefung)
{
    // Checked before zeilenBilden, whose loops rely on these counts.
    if (!anzahlenGueltig(kb)) {
        if (fehler)
            *fehler = QStringLiteral("Das Korrekturbuch \"%1\" hat ungültige Anzahlen und kann so nicht gespeichert werden.")
                          .arg(kb.arbeit);
        return korrekturbuchFehlgeschlagen;
    }
    const Buchzeilenschreiber zeilen = zeilenBilden(kb);
    // A file the loader would refuse is never written: the last one that loads stays.
    const QString grund = zeilen.abgelehnt().isEmpty()
                              ? buchgroessepruefen(zeilen.zeilen(), QStringLiteral("Einträge"))
                              : zeilen.abgelehnt();
    if (!grund.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Das Korrekturbuch \"%1\" kann nicht gespeichert werden. %2").arg(kb.arbeit, grund);
        return korrekturbuchFehlgeschlagen;
    }
    // For a new book ort is the data folder and the file is chosen below; otherwise ort is the
    // file itself.
    QString pfad = ort;
    int nummer = 0;
    if (neu) {
        pfad.clear();
        // With ".k00" and ".k01" present the book gets ".k02" and returns 2; a gap is filled, so a
        // missing ".k00" is taken first.
        for (nummer = 0; nummer < nummernzahl; ++nummer) {
            const QString kandidat = korrekturbuchpfad(ort, kb.bezeichnung, kb.fach, nummer, fehler);
            // A refused name ends the search at once, with fehler already set by
            // korrekturbuchpfad.
            if (kandidat.isEmpty())
                return korrekturbuchFehlgeschlagen;
            if (!QFileInfo::exists(kandidat)) {
                pfad = kandidat;
                break;
            }
        }
        if (pfad.isEmpty()) {
            if (fehler)
                *fehler = QStringLiteral("Für dieses Notenbuch gibt es mehr als 100 Korrekturfenster es ist kein weiteres möglich");
            return korrekturbuchKeineNummer;
        }
    }
    if (!dateienersetzen({{pfad, textzeileninhalt(zeilen.zeilen()), {}, -1, pruefung}}, fehler))
        return korrekturbuchFehlgeschlagen;
    // A new book with number 0 and a replaced book both return 0; neu tells them apart.
    return neu ? nummer : 0;
}

bool korrekturbuchladen(Korrekturbuchdaten &kb, const QString &pfad, QString *fehler, Dateiort *ort)
{
    // Cleared so that a successful load leaves no earlier message behind.
    if (fehler)
        fehler->clear();
    // A save cut off by a crash may have left its temporary file beside the book.
    zwischendateienentfernen(pfad);
    QStringList zeilen;
    // Taken before reading, so ort describes the file as it was then.
    if (ort)
        *ort = dateiortbestimmen(pfad);
    // The line limit refuses an oversized file before any field is parsed.
    if (!textzeilenLesen(pfad, zeilen, fehler, {hoechstZeilen}, ort ? &ort->inhalt : nullptr))
        return false;

    Buchzeilenleser l(zeilen);
    Aufgabenaufbau &a = kb.aufbau;
    // Any failed read returns at once; the message is taken from the reader afterwards. Fields are
    // stored into kb as they are read, so on failure it holds the values up to the damage.
    const auto gelesen = [&]() -> bool {
        // Each count is read against its maximum before the loops below use it as a bound.
        if (!l.lesen(kb.arbeit) || !l.lesen(kb.datum)
            || !l.anzahlLesen(kb.schuelerzahl, hoechstSchueler, QStringLiteral("Schüler")) || !l.lesen(kb.punkte)
            || !l.lesen(kb.abschnitt) || !l.lesen(kb.fach) || !l.lesen(kb.klassleiter) || !l.lesen(kb.kursart)
            || !l.lesen(kb.bezeichnung) || !l.lesen(kb.musterloesung)
            || !l.anzahlLesen(a.spaltenzahl, hoechstKorrekturspalten, QStringLiteral("Spalten"))
            || !l.anzahlLesen(a.grenzenzahl, hoechstGrenzen, QStringLiteral("Notengrenzen"))
            || !l.anzahlLesen(a.teilzahl, hoechstTeile, QStringLiteral("Teile")) || !l.lesen(a.grenzmodus)
            || !l.lesen(a.tendenz))
            return false;
        for (int p = 0; p < a.teilzahl; ++p) {
            Teilbewertung &teil = a.teile[size_t(p)];
            if (!l.lesen(teil.schluesselnr))
                return false;
            for (int g = 0; g < a.grenzenzahl; ++g)
                if (!l.lesen(teil.grenzen[size_t(g)]))
                    return false;
        }
        for (int c = 0; c < a.spaltenzahl; ++c)
            if (!l.lesen(a.ueberschrift1[size_t(c)]) || !l.lesen(a.ueberschrift2[size_t(c)])
                || !l.lesen(a.maxpunkte[size_t(c)]) || !l.lesen(a.gewicht[size_t(c)]))
                return false;
        for (int r = 0; r < kb.schuelerzahl; ++r) {
            Korrekturzeile &zeile = kb.zeilen[size_t(r)];
            if (!l.lesen(zeile.name) || !l.lesen(zeile.schluessel))
                return false;
            for (int c = 0; c < a.spaltenzahl; ++c)
                if (!l.lesen(zeile.eintraege[size_t(c)]))
                    return false;
        }
        if (!l.lesen(kb.fensterlinks) || !l.lesen(kb.fensteroben) || !l.lesen(kb.fensterbreite)
            || !l.lesen(kb.fensterhoehe) || !l.lesen(kb.fensterzustand))
            return false;
        for (int r = 0; r < kb.schuelerzahl; ++r)
            if (!l.lesen(kb.zeilen[size_t(r)].portalmarke))
                return false;
        return true;
    }();
    if (!gelesen && fehler)
        *fehler = l.fehler(pfad);
    return gelesen;
}

bool korrekturbuchaufbaupruefen(const Korrekturbuchdaten &kb, QString *fehler)
{
    const Aufgabenaufbau &a = kb.aufbau;
    // Only the last check depends on the kind of book.
    const int art = korrekturartlesen(kb);
    QString grund;
    // The first failing check supplies the reason. Example: a book of assessment units with 2
    // parts needs 2·2+3 = 7 columns.
    if (kb.schuelerzahl < 1)
        grund = QStringLiteral("Es enthält keine Schüler.");
    else if (a.spaltenzahl < 3)
        grund = QStringLiteral("Es hat nur %1 Spalten.").arg(a.spaltenzahl);
    else if (a.teilzahl < 1)
        grund = QStringLiteral("Es hat keinen Bewertungsteil.");
    else if (a.grenzenzahl != 6 && a.grenzenzahl != 16)
        grund = QStringLiteral("Es hat %1 Notengrenzen statt 6 oder 16.").arg(a.grenzenzahl);
    else if ((art == korrekturart::BE || art == korrekturart::Fehler) && a.spaltenzahl != 2 * a.teilzahl + 3)
        grund = QStringLiteral("Seine %1 Spalten passen nicht zu %2 Teilen.").arg(a.spaltenzahl).arg(a.teilzahl);
    if (grund.isEmpty())
        return true;
    if (fehler)
        *fehler = QStringLiteral("Das Korrekturbuch \"%1\" ist beschädigt. %2").arg(kb.arbeit, grund);
    return false;
}

bool korrekturbuchgleich(const Korrekturbuchdaten &a, const Korrekturbuchdaten &b)
{
    // Counts that could not be saved make the lines unbuildable, so even two identical records
    // compare unequal.
    if (!anzahlenGueltig(a) || !anzahlenGueltig(b))
        return false;
    // Comparing written lines ignores every value beyond the counts and every field that is not
    // saved.
    return zeilenBilden(a).zeilen() == zeilenBilden(b).zeilen();
}
