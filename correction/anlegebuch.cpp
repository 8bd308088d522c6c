/*
 * Builds a new Korrekturbuchdaten from a Notenbuchdaten and a filled Anlegeseite. neuesanlegebuch
 * starts the book from the Notenbuchdaten and the settings; anlegenpruefen checks the page and
 * returns the first problem with where to show it; anlegenfuellen copies the page into the book;
 * neuesbuchvervollstaendigen adds names, keys and window size; neuesbuchspeichern saves and
 * returns the path or a message. The page's art, 0 to 3, selects different branches through
 * checking and filling.
 */
#include "correction/anlegebuch.h"

#include "core/korrekturbuchdatei.h"
#include "core/werteformate.h"

namespace {

std::optional<float> zahl(const QString &text)
{
    // Reads with the strict float rules, so "3,5" is a number but "3.5" and "" are not.
    const Gewandelt<float> z = singleLesen(text);
    if (!z)
        return std::nullopt;
    return z.wert;
}

std::optional<QDateTime> datumwert(const QString &text)
{
    const Gewandelt<QDateTime> d = datumLesen(text);
    // A bare time reads as the zero date; the box wants a day.
    if (!d || d.wert.date() == nulldatum().date())
        return std::nullopt;
    return d.wert;
}

// The key index of part p of a page.
int schluesselindex(int art, int p)
{
    // Example: in an art 2 book part 0 uses key index 2 and part 3 index 5; art 3 parts start at
    // ersterFehlerschluessel; other arts use the art for every part.
    switch (art) {
    case 2:
        return p + 2;
    case 3:
        return p + ersterFehlerschluessel;
    default:
        return art;
    }
}

bool handeingabe(int art, int position)
{
    // True for position manuellerFehlerschritt in an art 3 book, and for position 0 in any other.
    return art == 3 ? position == manuellerFehlerschritt : position == 0;
}

// The first column c from 1 to bis whose maximum (row 2 of the grid) lies
// below a pupil's entry; 0 when none.
int maximumunterwertung(const Aufgabenraster &raster, const Korrekturbuchdaten &kb, int bis)
{
    // Capped at the grid's column count minus 3, so column 0 and the last two columns are never
    // checked.
    bis = qMin(bis, raster.spaltenzahl() - 3);
    for (int c = 1; c <= bis; ++c) {
        const auto maximum = zahl(raster.spalten[c].text[2]);
        for (int p = 0; p < kb.schuelerzahl && p < hoechstSchueler; ++p) {
            const QString &e = kb.zeilen[size_t(p)].eintraege[size_t(c)];
            // Empty entries are skipped, and an entry that is no number never triggers a match.
            if (e.isEmpty())
                continue;
            const auto wert = zahl(e);
            // A maximum that is no number is reported by the later checks.
            if (wert && maximum && *wert > *maximum)
                return c;
        }
    }
    return 0;
}

} // namespace

Korrekturbuchdaten neuesanlegebuch(const Notenbuchdaten &nb, const Einstellungen &e)
{
    Korrekturbuchdaten kb;
    korrekturbuchleeren(kb);
    // Columns are tasks plus 3, kept from 4 to hoechstKorrekturspalten: 5 tasks give 8 columns, 0
    // tasks still 4.
    kb.aufbau.spaltenzahl = quint8(qBound(4, e.KBuchAufgabenzahl + 3, int(hoechstKorrekturspalten)));
    kb.schuelerzahl = quint8(qBound(0, int(nb.schuelerzahl), hoechstSchueler));
    kb.abschnitt = nb.abschnitt;
    kb.fach = nb.fach;
    kb.klassleiter = nb.klassleiter;
    kb.kursart = nb.kursart;
    kb.bezeichnung = nb.bezeichnung;
    kb.punkte = nb.kurs;
    kb.aufbau.teile[0].schluesselnr = 0;
    // All weights start at 1 except column 0, which gets 0.
    kb.aufbau.gewicht.fill(1);
    kb.aufbau.gewicht[0] = 0;
    kb.aufbau.grenzmodus = e.KTrenngrenze;
    kb.aufbau.tendenz = e.KBuchTendenz;
    return kb;
}

Schluesselwahl schluesselzuordnen(int nummer, int index, int listenlaenge,
                                  const std::array<Schluesselvorlage, 16> &vorlagen, const QDateTime &buchdatum)
{
    // Index 1 takes no key and gets a default Schluesselwahl.
    if (index == 1)
        return {};
    // From ersterFehlerschluessel on, the number is clamped to 0..manuellerFehlerschritt and never
    // fails.
    if (index >= ersterFehlerschluessel)
        return {qBound(0, nummer, manuellerFehlerschritt), QString()};
    // Other indices need a number from 0 to listenlaenge - 1; otherwise key 0 with
    // Schluesselfehlt.
    if (nummer < 0 || nummer > listenlaenge - 1)
        return {0, anlegemeldung::Schluesselfehlt};
    // Numbers from 7 read their template at nummer - 1; one changed on or after the book's date is
    // refused, while a template with no valid date passes.
    if (nummer >= 7) {
        const QDate geaendert = vorlagen[size_t(nummer - 1)].datum.date();
        if (geaendert.isValid() && geaendert >= buchdatum.date())
            return {0, anlegemeldung::Schluesselgeaendert};
    }
    return {nummer, QString()};
}

std::optional<int> anlegeanzahl(const Anlegeseite &s)
{
    const Gewandelt<qint16> n = integerLesen(s.anzahl);
    // The count must read as a qint16 from 1 to hoechstanzahl for the art; "0" or text fails.
    if (!n || n.wert < 1 || n.wert > hoechstanzahl(s.art))
        return std::nullopt;
    return n.wert;
}

std::optional<Anlegefehler> anlegenpruefen(const Anlegeseite &s, const Korrekturbuchdaten &kb)
{
    const Aufgabenraster &r = s.raster;
    // Maxima below pupil entries are checked before the title: art 0 up to the book's columns
    // minus 3, art 2 only up to teilzahl.
    if (s.art == 0) {
        if (const int c = maximumunterwertung(r, kb, int(kb.aufbau.spaltenzahl) - 3))
            return Anlegefehler{anlegemeldung::Maximum.arg(c), Anlegeziel::Rasterzelle, c};
    } else if (s.art == 2) {
        if (const int c = maximumunterwertung(r, kb, kb.aufbau.teilzahl))
            return Anlegefehler{anlegemeldung::Maximum.arg(c), Anlegeziel::Teilmaximum, c};
    }
    if (s.titel.isEmpty())
        return Anlegefehler{anlegemeldung::Titel, Anlegeziel::Titel};
    if (s.art == 0) {
        if (s.summeabweichend)
            return Anlegefehler{anlegemeldung::Verteilung, Anlegeziel::Raster};
        // Art 0 needs every column from 1 to spaltenzahl - 3 to have a maximum that reads as a
        // nonzero number; a failure is reported at column 1.
        for (int c = 1; c <= r.spaltenzahl() - 3; ++c) {
            const auto maximum = zahl(r.spalten[c].text[2]);
            if (!maximum || *maximum == 0)
                return Anlegefehler{anlegemeldung::Verteilung, Anlegeziel::Rasterzelle, 1};
        }
    }
    if (!datumwert(s.datum))
        return Anlegefehler{anlegemeldung::Datum, Anlegeziel::Datum};
    const auto n = anlegeanzahl(s);
    // Art 2 and 3 need the count to equal the grid's anzahl.
    if (!n || (s.art >= 2 && *n != r.anzahl()))
        return Anlegefehler{anlegemeldung::Anzahl, Anlegeziel::Anzahl};
    if (s.art != 1) {
        // Art 0 checks one key grid, art 2 and 3 one per part, art 1 none.
        const int teile = s.art == 0 ? 1 : *n;
        for (int p = 0; p < teile; ++p) {
            const Grenzwerte w =
                grenzenlesen(s.gitter[size_t(p)], schluesselindex(s.art, p), handeingabe(s.art, s.position[size_t(p)]));
            if (w.fehlerspalte)
                return Anlegefehler{anlegemeldung::Grenzen, Anlegeziel::Schluessel, w.fehlerspalte, p};
        }
    }
    return std::nullopt;
}

void anlegenfuellen(const Anlegeseite &s, Korrekturbuchdaten &kb)
{
    const Aufgabenraster &r = s.raster;
    Aufgabenaufbau &a = kb.aufbau;
    kb.arbeit = s.titel;
    kb.datum = datumwert(s.datum).value_or(kb.datum);
    kb.musterloesung = s.musterloesung ? 1 : 0;
    a.spaltenzahl = quint8(r.spaltenzahl());
    // The limit count comes from part 0's grid, one less than its columns, and serves every part.
    a.grenzenzahl = quint8(s.gitter[0].spaltenzahl() - 1);
    kb.zeilen[0].eintraege[0] = QString::number(s.art);
    a.teilzahl = quint8(s.art < 2 ? 1 : anlegeanzahl(s).value_or(1));
    for (int p = 0; p < a.teilzahl; ++p) {
        Teilbewertung &t = a.teile[size_t(p)];
        t.schluesselnr = qint16(s.position[size_t(p)]);
        if (s.art == 1) {
            // Art 1 parts get -1 in each limit slot up to grenzenzahl.
            for (int j = 0; j < a.grenzenzahl; ++j)
                t.grenzen[size_t(j)] = -1;
        } else {
            t.grenzen = grenzenlesen(s.gitter[size_t(p)], schluesselindex(s.art, p), false).grenzen;
        }
    }
    for (int c = 0; c < r.spaltenzahl() && c < hoechstKorrekturspalten; ++c) {
        const Rasterspalte &sp = r.spalten[c];
        a.ueberschrift1[size_t(c)] = sp.text[0];
        a.ueberschrift2[size_t(c)] = sp.text[1];
        a.maxpunkte[size_t(c)] = sp.text[2];
        a.gewicht[size_t(c)] = qint16(sp.gewicht);
    }
    // The weight slot of the mean column carries the "Nur ganze BEs" bits of
    // a BE book, of all six parts whatever the part count.
    if (s.art == 2) {
        int bits = 0;
        // Example: parts 0 and 2 marked give bits 1 + 4 = 5.
        for (int p = 0; p < hoechstTeile; ++p)
            bits += s.ganzzahlig[size_t(p)] ? (1 << p) : 0;
        a.gewicht[size_t(a.spaltenzahl - 2)] = qint16(bits);
    } else if (s.art == 3) {
        a.gewicht[size_t(a.spaltenzahl - 2)] = 0;
    }
}

void neuesbuchvervollstaendigen(Korrekturbuchdaten &kb, const Notenbuchdaten &nb, const QSizeF &innen)
{
    for (int p = 0; p < kb.schuelerzahl && p < hoechstSchueler; ++p) {
        kb.zeilen[size_t(p)].name = nb.schueler[size_t(p)].name;
        kb.zeilen[size_t(p)].schluessel = QString::number(nb.schueler[size_t(p)].schluessel);
    }
    kb.fensterlinks = 0;
    kb.fensteroben = 0;
    // The window starts at the origin with 80 percent of the inner size: 800 by 600 for 1000 by
    // 750.
    kb.fensterbreite = float(0.8 * innen.width());
    kb.fensterhoehe = float(0.8 * innen.height());
    kb.fensterzustand = 0;
}

Anlegeergebnis neuesbuchspeichern(const Korrekturbuchdaten &kb, const QString &datenordner)
{
    QString fehler;
    const int n = korrekturbuchspeichern(kb, true, datenordner, &fehler);
    // korrekturbuchKeineNummer means no free number; any other negative result is a failed save,
    // whose text follows on a new line.
    if (n == korrekturbuchKeineNummer)
        return {QString(), anlegemeldung::Voll};
    if (n < 0)
        return {QString(), anlegemeldung::Speichern + QStringLiteral("\r\n") + fehler};
    // The path is built from the data folder, bezeichnung, fach and the number the save returned.
    return {korrekturbuchpfad(datenordner, kb.bezeichnung, kb.fach, n), QString()};
}
