/*
 * Builds, without any widgets, what the settings dialog writes and checks. optionsschluessel turns
 * one Einstellungen into an ordered list of ini entries, each flagged by whether it moves the
 * progress bar. fortschrittsende gives the bar's end for a number of subjects. zahlpruefen checks
 * a typed number against the range table behind einstellungsschluessel. The remaining functions
 * convert grading key boundaries between percent text and stored fractions, prefill point
 * boundaries from a grade boundary, and validate a whole key before it is taken.
 */
#include "settings/optionenwerte.h"

#include "core/einstellungstabelle.h"

#include <cmath>

namespace {

// Appends to the caller's list through a reference. Every entry counts for progress unless false
// is passed.
class Schluesselliste {
public:
    explicit Schluesselliste(QList<Optionsschluessel> &liste) : m_liste(liste) {}
    void operator()(const QString &bereich, const QString &schluessel, const QVariant &wert, bool fortschritt = true)
    {
        m_liste.append({{bereich, schluessel, wert}, fortschritt});
    }

private:
    QList<Optionsschluessel> &m_liste;
};

// A share of a grading key: exactly 0 removes its line.
QVariant anteilwert(float anteil) { return anteil == 0.0f ? QVariant(QString()) : QVariant(anteil); }

// Byte, Integer and Long settings must be whole numbers in zahlpruefen.
bool ganzzahltyp(Werttyp typ) { return typ == Werttyp::Byte || typ == Werttyp::Integer || typ == Werttyp::Long; }

} // namespace

// The entries come out in a fixed order, and Ok_Click writes them to the file in that order.
QList<Optionsschluessel> optionsschluessel(const Einstellungen &e, bool mitDrucker)
{
    QList<Optionsschluessel> liste;
    Schluesselliste k(liste);

    const QString farben = QStringLiteral("[Farben]");
    // 14 styles with five entries each give 70 entries.
    for (int i = 0; i < 14; ++i) {
        const Zellstil &s = e.farben[size_t(i)];
        k(farben, QStringLiteral("FVWert%1").arg(i), s.vordergrund);
        k(farben, QStringLiteral("FBWert%1").arg(i), s.hintergrund);
        k(farben, QStringLiteral("FBold%1").arg(i), s.fett);
        k(farben, QStringLiteral("FItalic%1").arg(i), s.kursiv);
        k(farben, QStringLiteral("FUnderline%1").arg(i), s.unterstrichen);
    }
    k(QStringLiteral("[PDA]"), QStringLiteral("Programmverzeichnis"), e.Programmverzeichnis);

    const QString allgemein = QStringLiteral("[Allgemein]");
    const QString speichern = QStringLiteral("[Speichern]");
    k(allgemein, QStringLiteral("KTrenngrenze"), e.KTrenngrenze);
    k(allgemein, QStringLiteral("KBuchTendenz"), e.KBuchTendenz);
    k(allgemein, QStringLiteral("NBuchSchriftgr"), e.NBuchSchriftgr);
    k(allgemein, QStringLiteral("KBuchSchriftgr"), e.KBuchSchriftgr);
    k(allgemein, QStringLiteral("KBuchverteilung"), e.KBuchverteilung);
    k(allgemein, QStringLiteral("KBuchSpaltenbreite"), e.KBuchSpaltenbreite);
    k(allgemein, QStringLiteral("KBuchEingaberichtung"), e.KBuchEingaberichtung);
    k(allgemein, QStringLiteral("KBuchSchlechteNotenRechts"), e.KBuchSchlechteNotenRechts);
    k(allgemein, QStringLiteral("KBuchStandardpunkte"), e.KBuchStandardpunkte);
    k(allgemein, QStringLiteral("KBuchStandardBE"), e.KBuchStandardBE);
    k(allgemein, QStringLiteral("KBuchAufgabenzahl"), e.KBuchAufgabenzahl);
    k(allgemein, QStringLiteral("NBuchSpaltenbreite"), e.NBuchSpaltenbreite);
    k(allgemein, QStringLiteral("NBuchEingaberichtung"), e.NBuchEingaberichtung);
    k(allgemein, QStringLiteral("NBuchLeser"), e.NBuchLeser);
    k(allgemein, QStringLiteral("NBuchAutoload"), e.NBuchAutoload);
    k(allgemein, QStringLiteral("NBZeilemarkieren"), e.NBZeilemarkieren);
    k(allgemein, QStringLiteral("NBNachkommastellen"), e.NBNachkommastellen);
    k(allgemein, QStringLiteral("NBRunden"), e.NBRunden);
    k(allgemein, QStringLiteral("KBSortierung"), e.KBSortierung);
    k(allgemein, QStringLiteral("KBEingabespezial"), e.KBEingabespezial);
    k(speichern, QStringLiteral("Autospeichern"), e.Autospeichern);
    k(allgemein, QStringLiteral("Ueberschreiben"), e.Ueberschreiben);
    k(speichern, QStringLiteral("Speicherintervall"), e.Speicherintervall);
    k(allgemein, QStringLiteral("KBRealerNotenschnitt"), e.KBRealerNotenschnitt);

    const QString faecher = QStringLiteral("[Fächer]");
    // Bounded both by anzahl and by the array's size, so a larger count cannot read past the
    // array.
    for (int i = 0; i < e.faecher.anzahl && i < int(e.faecher.faecher.size()); ++i) {
        k(faecher, QStringLiteral("Fach%1").arg(i), e.faecher.faecher[size_t(i)].fach);
        k(faecher, QStringLiteral("Wertung%1").arg(i), e.faecher.faecher[size_t(i)].wertung);
    }

    k(allgemein, QStringLiteral("Druckvorschau"), e.Druckvorschau);
    k(allgemein, QStringLiteral("Startmusik"), e.Startmusik);
    k(allgemein, QStringLiteral("Updatepruefen"), e.Updatepruefen);

    const QString drucker = QStringLiteral("[Drucker]");
    // Without printer data the printer entries are left out, but Umschlag is written either way.
    if (mitDrucker) {
        const Druckereinstellung &d = e.drucker;
        k(drucker, QStringLiteral("Name"), d.Name);
        k(drucker, QStringLiteral("Font"), d.Font);
        k(drucker, QStringLiteral("Size"), d.Size);
        k(drucker, QStringLiteral("Orientation"), d.Orientation);
        k(drucker, QStringLiteral("Linienbreite"), d.Linienbreite);
        k(drucker, QStringLiteral("Links"), d.Links);
        k(drucker, QStringLiteral("Oben"), d.Oben);
        k(drucker, QStringLiteral("Papier"), d.Papier);
    }
    k(drucker, QStringLiteral("Umschlag"), e.Umschlag);

    const QString user = QStringLiteral("[User]");
    k(user, QStringLiteral("Passwort"), e.Passwort);
    k(QStringLiteral("[Verzeichnis]"), QStringLiteral("Daten"), e.Daten);
    k(user, QStringLiteral("Name"), e.Name);
    k(user, QStringLiteral("Schule"), e.Schule);

    const QString schluessel = QStringLiteral("[Schluessel]");
    // Own keys use numbers 6 to 15. Each key has a name and a date that count for progress, plus
    // 20 boundary lines that do not.
    for (int i = 6; i <= 15; ++i) {
        const Schluesselvorlage &v = e.schluesselvorlagen[size_t(i)];
        k(schluessel, QStringLiteral("Name%1").arg(i), v.name);
        k(schluessel, QStringLiteral("Datum%1").arg(i), v.datum);
        for (int j = 0; j < 5; ++j)
            k(schluessel, QStringLiteral("S%1SGrenze%2").arg(i).arg(j), anteilwert(v.notenanteile[size_t(j)]), false);
        for (int j = 0; j < 15; ++j)
            k(schluessel, QStringLiteral("S%1KGrenze%2").arg(i).arg(j), anteilwert(v.punktanteile[size_t(j)]), false);
    }
    return liste;
}

// Two steps per subject on top of a fixed 133; Ok_Click uses it as the progress bar's maximum.
int fortschrittsende(int faecherzahl) { return 2 * faecherzahl + 133; }

QString zahlpruefen(const QString &text, const QString &bereich, const QString &schluessel)
{
    const Einstellungsschluessel *k = einstellungsschluessel(bereich, schluessel);
    // A key without a table entry has no range, and it passes with an empty result.
    if (!k)
        return {};
    const bool ganz = ganzzahltyp(k->typ);
    const QString bitte = QStringLiteral("Bitte %1 von %2 bis %3 eingeben.")
                              .arg(ganz ? QStringLiteral("eine ganze Zahl") : QStringLiteral("eine Zahl"),
                                   zahlText(k->kleinst), zahlText(k->groesst));
    const Gewandelt<double> zahl = doubleLesen(text);
    // Text of only blanks counts as no number. An empty result means valid; otherwise the reason
    // is followed by the range hint.
    if (!zahl || blanksEntfernen(text).isEmpty())
        return QStringLiteral("\"%1\" ist keine Zahl.\r\n").arg(text) + bitte;
    // For a whole-number key, "2.5" is reported as out of range, just like a value past either
    // bound.
    if ((ganz && zahl.wert != std::trunc(zahl.wert)) || zahl.wert < k->kleinst || zahl.wert > k->groesst)
        return QStringLiteral("%1 liegt nicht im erlaubten Bereich.\r\n").arg(blanksEntfernen(text)) + bitte;
    return {};
}

// Empty or unreadable text gives leer, above oben gives oben, and below 1 gives "1"; any other
// text is returned unchanged. With leer 6 and oben 50: "" gives "6", "70" gives "50", "0" gives
// "1".
QString zahlbegrenzen(const QString &text, int leer, int oben)
{
    const Gewandelt<double> zahl = doubleLesen(text);
    if (blanksEntfernen(text).isEmpty() || !zahl)
        return zahlText(qint64(leer));
    if (zahl.wert > oben)
        return zahlText(qint64(oben));
    if (zahl.wert < 1)
        return QStringLiteral("1");
    return text;
}

// Drops one trailing comma, so a formatted "45," reads "45".
QString kommaentfernen(const QString &text) { return text.endsWith(u',') ? text.chopped(1) : text; }

// A fraction as percent with at most one decimal: 0.455 gives "45,5" and 0.45 gives "45".
QString prozenttext(float anteil) { return kommaentfernen(formatieren(float(anteil * 100.0f), QStringLiteral("##0.#"))); }

QString grenztext(float wert) { return kommaentfernen(formatieren(wert, QStringLiteral("#0.#"))); }

Gewandelt<float> anteilaustext(const QString &text)
{
    Gewandelt<float> g = singleLesen(text);
    if (!g)
        return g;
    // Percent text becomes a fraction rounded to four places by formatting it and reading it back:
    // "45" gives 0.45, "33,333" gives 0.3333. Unreadable text returns the failed read as it is.
    return singleLesen(kommaentfernen(formatieren(float(g.wert / 100.0f), QStringLiteral("0.####"))));
}

void punktevorbelegen(QStringList &punkte, int t, const QString &text)
{
    // Grade boundary t maps to points column 3t-2: t 1 gives column 1, t 5 gives column 13.
    // Nothing is written unless that cell is empty, the list is complete and three columns fit
    // after it.
    const int c = 3 * t - 2;
    if (c < 1 || c + 3 > punktespalten || punkte.size() < punktespalten || !punkte[c].isEmpty())
        return;
    const Gewandelt<float> v = singleLesen(text);
    if (!v || blanksEntfernen(text).isEmpty())
        return;
    punkte[c] = text;
    // Column 1 has no earlier boundary to interpolate from. Otherwise the two columns in between
    // are filled linearly: an earlier 40 and a new 55 give d 5, so 50 and 45.
    if (c > 2) {
        const Gewandelt<float> vorher = singleLesen(punkte[c - 3]);
        if (vorher && !blanksEntfernen(punkte[c - 3]).isEmpty()) {
            const float d = (v.wert - vorher.wert) / 3.0f;
            punkte[c - 1] = grenztext(v.wert - d);
            punkte[c - 2] = grenztext(v.wert - 2.0f * d);
        }
    }
    // The top grade boundary also fills columns 14 and 15 towards 100: a value of 85 gives d 5, so
    // 90 and 95.
    if (c == 13) {
        const float d = (100.0f - v.wert) / 3.0f;
        punkte[14] = grenztext(v.wert + d);
        punkte[15] = grenztext(v.wert + 2.0f * d);
    }
}

Schluesselpruefung schluesselpruefen(const QString &name, const QStringList &namen, int eigener,
                                     const QStringList &noten, const QStringList &punkte)
{
    using F = Schluesselfehler;
    // Checks run in order, and the first failure returns its error. The name comes first, then
    // empty cells, then non-numbers or negative values, then order. Grid errors carry the grid and
    // column, starting from 1. eigener is -1 for a new key, so no name is excused from the
    // duplicate check.
    if (name.isEmpty())
        return {F::NameLeer};
    // The settings file trims values and cuts them at "=": such a name would
    // come back changed, and a blank one would end the list of own keys.
    if (blanksEntfernen(name).isEmpty() || blanksEntfernen(name) != name || name.contains(u'='))
        return {F::NameUngueltig};
    for (int i = 0; i < namen.size(); ++i)
        if (i != eigener && namen[i] == name)
            return {F::NameDoppelt};

    const std::array<const QStringList *, 2> gitter{&noten, &punkte};
    for (int g = 0; g < 2; ++g)
        for (int c = 1; c < gitter[size_t(g)]->size(); ++c)
            if (blanksEntfernen(gitter[size_t(g)]->at(c)).isEmpty())
                return {F::Unvollstaendig, g, c};
    for (int g = 0; g < 2; ++g)
        for (int c = 1; c < gitter[size_t(g)]->size(); ++c) {
            // Above 100 is caught below: the last column holds 100.
            const Gewandelt<double> z = doubleLesen(gitter[size_t(g)]->at(c));
            if (!z || z.wert < 0)
                return {F::KeineZahl, g, c};
        }
    for (int g = 0; g < 2; ++g) {
        const QStringList &z = *gitter[size_t(g)];
        // Neighbouring boundaries must not decrease, though equal values pass. A 40 followed by 35
        // reports Inkonsistent at the column of the 40.
        for (int c = 1; c + 1 < z.size(); ++c)
            if (doubleLesen(z[c + 1]).wert < doubleLesen(z[c]).wert)
                return {F::Inkonsistent, g, c};
    }
    return {};
}

QString schluesselfehlertext(Schluesselfehler fehler)
{
    // Keiner gives an empty text, as does any value without a case.
    switch (fehler) {
    case Schluesselfehler::NameLeer: return QStringLiteral("Schlüsselname muss angegeben werden! Bitte ändern!");
    case Schluesselfehler::NameUngueltig:
        return QStringLiteral("Der Schlüsselname darf weder \"=\" enthalten noch mit einem Leerzeichen beginnen oder "
                              "enden! Bitte ändern!");
    case Schluesselfehler::NameDoppelt: return QStringLiteral("Schlüsselname bereits vorhanden! Bitte ändern!");
    case Schluesselfehler::Unvollstaendig:
        return QStringLiteral("Schlüssel muss vollständig ausgefüllt werden! Bitte ändern!");
    case Schluesselfehler::KeineZahl:
        return QStringLiteral("Jede Grenze muss eine Zahl von 0 bis 100 sein! Bitte ändern!");
    case Schluesselfehler::Inkonsistent: return QStringLiteral("Schlüssel ist inkonsistent! Bitte ändern!");
    case Schluesselfehler::Keiner: break;
    }
    return {};
}
