#include "core/notenbuchdatei.h"

#include "core/buchzeilen.h"
#include "core/cp1252.h"
#include "core/dateiersetzen.h"
#include "core/dateiname.h"
#include "core/textdatei.h"
#include "core/waechter.h"

#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace {


// The most lines the two files of a grade book can have.
constexpr qsizetype hoechstDatZeilen = 16 + 4 * hoechstNotenspalten + hoechstSchueler * (2 + 2 * hoechstNotenspalten);
constexpr qsizetype hoechstUebZeilen = hoechstSchueler * hoechstNotenspalten;

bool anzahlenGueltig(const Notenbuchdaten &nb)
{
    return nb.schuelerzahl >= 0 && nb.schuelerzahl <= hoechstSchueler && nb.aufbau.spaltenzahl >= 0
        && nb.aufbau.spaltenzahl <= hoechstNotenspalten;
}

// The lines of a grade-book file into nb; false at the first line that is
// missing or damaged (dat then says which).
bool notenbuchzeilenlesen(Notenbuchdaten &nb, Buchzeilenleser &dat)
{
    if (!dat.lesen(nb.fach) || !dat.lesen(nb.klassleiter)
        || !dat.anzahlLesen(nb.schuelerzahl, hoechstSchueler, QStringLiteral("Schüler"))
        || !dat.lesen(nb.fensteroben) || !dat.lesen(nb.fensterlinks) || !dat.lesen(nb.fensterbreite)
        || !dat.lesen(nb.fensterhoehe) || !dat.lesen(nb.fensterzustand) || !dat.lesen(nb.bezeichnung)
        || !dat.anzahlLesen(nb.aufbau.spaltenzahl, hoechstNotenspalten, QStringLiteral("Notenspalten"))
        || !dat.lesen(nb.aufbau.berechnung) || !dat.lesen(nb.abschnitt) || !dat.lesen(nb.kurs)
        || !dat.lesen(nb.jahrgang) || !dat.lesen(nb.kursnummer) || !dat.lesen(nb.kursart))
        return false;
    const int spalten = nb.aufbau.spaltenzahl;
    for (int k = 0; k < spalten; ++k) {
        Notenspalte &s = nb.aufbau.spalten[size_t(k)];
        if (!dat.lesen(s.art) || !dat.lesen(s.ueberschrift) || !dat.lesen(s.kommentar) || !dat.lesen(s.gewicht))
            return false;
    }
    for (int r = 0; r < nb.schuelerzahl; ++r) {
        Schuelerzeile &z = nb.schueler[size_t(r)];
        if (!dat.lesen(z.name) || !dat.lesen(z.schluessel))
            return false;
        for (int k = 0; k < spalten; ++k) {
            Notenzelle &zelle = z.zellen[size_t(k)];
            QString note;
            if (!dat.lesen(note))
                return false;
            zelle.note = note;
            if (!dat.lesen(zelle.kommentar))
                return false;
        }
    }
    return true;
}

// The lines of both files of nb, scrambled as they are written; the counts
// must be valid.
std::pair<Buchzeilenschreiber, Buchzeilenschreiber> notenbuchzeilenbilden(const Notenbuchdaten &nb)
{
    const int spalten = nb.aufbau.spaltenzahl;
    Buchzeilenschreiber dat;
    dat.schreiben(nb.fach);
    dat.schreiben(nb.klassleiter);
    dat.schreiben(nb.schuelerzahl);
    dat.schreiben(nb.fensteroben);
    dat.schreiben(nb.fensterlinks);
    dat.schreiben(nb.fensterbreite);
    dat.schreiben(nb.fensterhoehe);
    dat.schreiben(nb.fensterzustand);
    dat.schreiben(nb.bezeichnung);
    dat.schreiben(nb.aufbau.spaltenzahl);
    dat.schreiben(nb.aufbau.berechnung);
    dat.schreiben(nb.abschnitt);
    dat.schreiben(nb.kurs);
    dat.schreiben(nb.jahrgang);
    dat.schreiben(nb.kursnummer);
    dat.schreiben(nb.kursart);
    for (int k = 0; k < spalten; ++k) {
        const Notenspalte &s = nb.aufbau.spalten[size_t(k)];
        dat.schreiben(s.art);
        dat.schreiben(s.ueberschrift);
        dat.schreiben(s.kommentar);
        dat.schreiben(s.gewicht);
    }
    Buchzeilenschreiber ueb;
    for (int r = 0; r < nb.schuelerzahl; ++r) {
        const Schuelerzeile &z = nb.schueler[size_t(r)];
        dat.schreiben(z.name);
        dat.schreiben(z.schluessel);
        for (int k = 0; k < spalten; ++k) {
            const Notenzelle &zelle = z.zellen[size_t(k)];
            dat.schreiben(zelle.note);
            dat.schreiben(zelle.kommentar);
            ueb.schreiben(zelle.portalmarke);
        }
    }
    return {dat, ueb};
}

} // namespace

Speicherergebnis notenbuchspeichern(const Notenbuchdaten &nb, bool ueberschreiben, const QString &datenordner,
                                    QString *fehler, Ersetzpruefung *pruefung, Ersetzpruefung *uebpruefung)
{
    const QString datPfad = buchdateipfad(datenordner, nb.bezeichnung, nb.fach, QStringLiteral(".dat"), fehler);
    if (datPfad.isEmpty())
        return Speicherergebnis::Fehlgeschlagen;
    const QString uebPfad = buchdateipfad(datenordner, nb.bezeichnung, nb.fach, QStringLiteral(".ueb"), fehler);
    if (!ueberschreiben && QFileInfo::exists(datPfad))
        return Speicherergebnis::Vorhanden;
    if (!anzahlenGueltig(nb)) {
        if (fehler)
            *fehler = QStringLiteral("Das Notenbuch \"%1\" hat %2 Schüler und %3 Notenspalten und kann so nicht gespeichert werden.")
                          .arg(nb.bezeichnung + u'-' + nb.fach)
                          .arg(nb.schuelerzahl)
                          .arg(nb.aufbau.spaltenzahl);
        return Speicherergebnis::Fehlgeschlagen;
    }

    const auto [dat, ueb] = notenbuchzeilenbilden(nb);
    // A file the loader would refuse is never written: the last one that loads stays.
    const QString grund =
        dat.abgelehnt().isEmpty() ? buchgroessepruefen(dat.zeilen(), QStringLiteral("Bemerkungen")) : dat.abgelehnt();
    if (!grund.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Das Notenbuch \"%1\" kann nicht gespeichert werden. %2")
                          .arg(nb.bezeichnung + u'-' + nb.fach, grund);
        return Speicherergebnis::Fehlgeschlagen;
    }
    // Both files are complete on disk before either replaces its old one.
    Ersetzpruefung eigene;
    Ersetzpruefung &datpruefung = pruefung ? *pruefung : eigene;
    if (!dateienersetzen({{datPfad, textzeileninhalt(dat.zeilen()), {}, -1, &datpruefung},
                          {uebPfad, textzeileninhalt(ueb.zeilen()), {}, -1, uebpruefung}},
                         fehler))
        return datpruefung.geschrieben.vorhanden ? Speicherergebnis::OhnePortalmarken
                                                 : Speicherergebnis::Fehlgeschlagen;
    return Speicherergebnis::Gespeichert;
}

bool notenbuchladen(Notenbuchdaten &nb, const QString &pfad, const QString &datenordner, QString *fehler,
                    Dateiort *uebort, Dateiort *datort, bool *uebunvollstaendig)
{
    if (fehler)
        fehler->clear();
    if (uebunvollstaendig)
        *uebunvollstaendig = false;
    const Sanduhr sanduhr;
    // A save cut off by a crash may have left its temporary files beside the book.
    zwischendateienentfernen(pfad);
    QStringList zeilen;
    if (datort)
        *datort = dateiortbestimmen(pfad);
    if (!textzeilenLesen(pfad, zeilen, fehler, {hoechstDatZeilen}, datort ? &datort->inhalt : nullptr))
        return false;

    Buchzeilenleser dat(zeilen);
    const bool gelesen = notenbuchzeilenlesen(nb, dat);
    if (!gelesen) {
        if (fehler)
            *fehler = dat.fehler(pfad);
        return false;
    }

    // The portal marks belong to the name inside the book, not to pfad.
    QString grund;
    const QString uebPfad = buchdateipfad(datenordner, nb.bezeichnung, nb.fach, QStringLiteral(".ueb"), &grund);
    if (uebPfad.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Die Portalmarken wurden nicht gelesen. %1").arg(grund);
        return true;
    }
    zwischendateienentfernen(uebPfad);
    // Noted before it is read; the bytes read, which the window shows, are what
    // a later save compares the file with.
    const Dateiort ort = dateiortbestimmen(uebPfad);
    if (uebort)
        *uebort = ort;
    if (!ort.vorhanden)
        return true; // a book without portal marks opens normally
    // Marks there but not all read: a save would write over the rest.
    const auto unvollstaendig = [uebunvollstaendig] {
        if (uebunvollstaendig)
            *uebunvollstaendig = true;
        return true;
    };
    QStringList uebZeilen;
    if (!textzeilenLesen(uebPfad, uebZeilen, fehler, {hoechstUebZeilen}, uebort ? &uebort->inhalt : nullptr)) {
        // A folder holds no marks to lose; a save there fails and says so.
        if (QFileInfo(uebPfad).isDir())
            return true;
        return unvollstaendig();
    }
    if (uebZeilen.isEmpty())
        return true; // an empty file holds no marks either
    Buchzeilenleser ueb(uebZeilen);
    for (int r = 0; r < nb.schuelerzahl; ++r) {
        for (int k = 0; k < nb.aufbau.spaltenzahl; ++k) {
            if (!ueb.lesen(nb.schueler[size_t(r)].zellen[size_t(k)].portalmarke)) {
                if (fehler)
                    *fehler = ueb.fehler(uebPfad);
                return unvollstaendig();
            }
        }
    }
    return true;
}

bool notenbuchvollstaendig(const QByteArray &inhalt, const QString &name, QString *fehler)
{
    // Every line of a book file ends with its line end: without one at the
    // end the last line may have been cut off in the middle.
    if (!inhalt.endsWith('\n')) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \"%1\" ist unvollständig: ihre letzte Zeile bricht ab.").arg(name);
        return false;
    }
    QStringList zeilen;
    qsizetype anfang = 0;
    while (anfang < inhalt.size() && zeilen.size() < hoechstDatZeilen) {
        const qsizetype ende = inhalt.indexOf('\n', anfang);
        qsizetype laenge = ende - anfang;
        if (laenge > 0 && inhalt[ende - 1] == '\r')
            --laenge;
        zeilen.append(cp1252Dekodieren(QByteArrayView(inhalt).sliced(anfang, laenge)));
        anfang = ende + 1;
    }
    Notenbuchdaten nb;
    Buchzeilenleser dat(zeilen);
    if (!notenbuchzeilenlesen(nb, dat)) {
        if (fehler)
            *fehler = dat.fehler(name);
        return false;
    }
    return true;
}

bool notenbuchgleich(const Notenbuchdaten &a, const Notenbuchdaten &b)
{
    if (!anzahlenGueltig(a) || !anzahlenGueltig(b))
        return false;
    const auto [datA, uebA] = notenbuchzeilenbilden(a);
    const auto [datB, uebB] = notenbuchzeilenbilden(b);
    return datA.zeilen() == datB.zeilen() && uebA.zeilen() == uebB.zeilen();
}
