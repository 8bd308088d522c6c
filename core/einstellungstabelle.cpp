/*
 * Describes every kestro.ini key once, in a table built on first use: section, key name, value
 * type, default, allowed range, and where the value lands, either an Einstellungen member pointer
 * or a group. Numbered keys carry a %1 pattern together with a first index and a count.
 * einstellungladen uses an entry's member pointer type to pick the matching typed reader of
 * Einstellungsleser and stores the result; rows without a member pointer load nothing there. The
 * file also lists the subjects offered on a first start.
 */
#include "core/einstellungstabelle.h"

#include "core/einstellungsleser.h"
#include "core/werteformate.h"

#include <limits>

namespace {

using E = Einstellungen;
using G = Einstellungsgruppe;
using T = Werttyp;

// Builds one row. kleinst and groesst bound the value, and erster and anzahl give the index range
// a %1 pattern runs over, e.g. 0 and 256 for Fach%1. Without feld the row has no member; without
// gruppe it belongs to no group.
Einstellungsschluessel schluessel(const char *bereich, const char *name, T typ, QVariant standard, double kleinst,
                                  double groesst, Einstellungsfeld feld = {}, G gruppe = G::Keine, int erster = 0,
                                  int anzahl = 1)
{
    Einstellungsschluessel k;
    // fromUtf8 keeps the umlaut of the "Fächer" section, given UTF-8 source literals.
    k.bereich = QString::fromUtf8(bereich);
    k.schluessel = QString::fromUtf8(name);
    k.typ = typ;
    k.standard = std::move(standard);
    k.kleinst = kleinst;
    k.groesst = groesst;
    k.feld = feld;
    k.gruppe = gruppe;
    k.erster = erster;
    k.anzahl = anzahl;
    return k;
}

// Upper bounds of the storage types: 255 for a byte, 32767 for a qint16.
constexpr double bytegrenze = 255;
constexpr double integergrenze = std::numeric_limits<qint16>::max();

QList<Einstellungsschluessel> tabelleaufbauen()
{
    // kein is an invalid QVariant, meaning no default at all; leer is a default that is an empty
    // string.
    const QVariant kein;
    const QVariant leer = QString();
    // Examples of the bounds: KBuchAufgabenzahl defaults to 6 within 1 to 50, KBuchEingaberichtung
    // to 2 within 1 to 2, and KBuchTendenz to 1.0 within -1 to 1e6. The byte switches use 0 to 1,
    // while KBuchverteilung allows any byte. Wertung%1 takes 0 to 2, the three weightings of
    // Facheintrag. KTrenngrenze is typed Gleitzahl but points at a byte member, which
    // einstellungladen treats specially.
    return {
        // The main window's placement in twips and its state.
        schluessel("Position", "Left", T::Gleitzahl, kein, -1e9, 1e9, {}, G::Position),
        schluessel("Position", "Top", T::Gleitzahl, kein, -1e9, 1e9, {}, G::Position),
        schluessel("Position", "Width", T::Gleitzahl, kein, 0, 1e9, {}, G::Position),
        schluessel("Position", "Height", T::Gleitzahl, kein, 0, 1e9, {}, G::Position),
        schluessel("Position", "Windowstate", T::Integer, 0, 0, 2, {}, G::Position),
        // The handheld's program folder; empty: no handheld.
        schluessel("PDA", "Programmverzeichnis", T::Text, leer, 0, 0, &E::Programmverzeichnis),
        // The folder on this computer that holds the handheld's files; empty: no handheld connected.
        schluessel("PDA", "Geraeteordner", T::Text, leer, 0, 0, &E::Geraeteordner),

        schluessel("Allgemein", "NBuchAutoload", T::Byte, 0, 0, 1, &E::NBuchAutoload),
        schluessel("Allgemein", "Startmusik", T::Byte, 0, 0, 1, &E::Startmusik),
        schluessel("Allgemein", "Druckvorschau", T::Byte, 0, 0, 1, &E::Druckvorschau),
        schluessel("Allgemein", "KBuchverteilung", T::Byte, 0, 0, bytegrenze, &E::KBuchverteilung),
        schluessel("Allgemein", "KBuchSpaltenbreite", T::Byte, 0, 0, 1, &E::KBuchSpaltenbreite),
        schluessel("Allgemein", "KBuchEingaberichtung", T::Byte, 2, 1, 2, &E::KBuchEingaberichtung),
        schluessel("Allgemein", "KBuchStandardpunkte", T::Integer, 30, 1, integergrenze, &E::KBuchStandardpunkte),
        schluessel("Allgemein", "KBuchStandardBE", T::Integer, 30, 1, integergrenze, &E::KBuchStandardBE),
        schluessel("Allgemein", "KBuchAufgabenzahl", T::Integer, 6, 1, 50, &E::KBuchAufgabenzahl),
        schluessel("Allgemein", "NBuchSpaltenbreite", T::Byte, 0, 0, 1, &E::NBuchSpaltenbreite),
        schluessel("Allgemein", "NBuchEingaberichtung", T::Byte, 1, 1, 2, &E::NBuchEingaberichtung),
        schluessel("Allgemein", "NBuchLeser", T::Byte, 0, 0, 1, &E::NBuchLeser),
        schluessel("Allgemein", "NBuchSchriftgr", T::Integer, 8, 1, integergrenze, &E::NBuchSchriftgr),
        schluessel("Allgemein", "KBuchSchriftgr", T::Integer, 8, 1, integergrenze, &E::KBuchSchriftgr),
        schluessel("Allgemein", "KBuchSchlechteNotenRechts", T::Byte, 0, 0, 1, &E::KBuchSchlechteNotenRechts),
        // -1: no tendency marks.
        schluessel("Allgemein", "KBuchTendenz", T::Single, 1.0f, -1, 1e6, &E::KBuchTendenz),
        // Stored as a number with decimals, kept as a byte (rounded, halves to even).
        schluessel("Allgemein", "KTrenngrenze", T::Gleitzahl, 0.0, 0, 1, &E::KTrenngrenze),
        schluessel("Allgemein", "NBZeilemarkieren", T::Byte, 0, 0, 1, &E::NBZeilemarkieren),
        schluessel("Allgemein", "NBNachkommastellen", T::Byte, 2, 0, 3, &E::NBNachkommastellen),
        schluessel("Allgemein", "NBRunden", T::Byte, 0, 0, 1, &E::NBRunden),
        schluessel("Allgemein", "KBSortierung", T::Byte, 0, 0, 1, &E::KBSortierung),
        schluessel("Allgemein", "KBEingabespezial", T::Byte, 0, 0, 1, &E::KBEingabespezial),
        schluessel("Allgemein", "KBRealerNotenschnitt", T::Byte, 0, 0, 1, &E::KBRealerNotenschnitt),
        // The calculator of the correction window: a program and its arguments.
        schluessel("Allgemein", "Rechner", T::Text, QStringLiteral("gnome-calculator"), 0, 0, &E::Rechner),

        // The 14 display styles.
        schluessel("Farben", "FVWert%1", T::Long, kein, 0, 0, {}, G::Farben, 0, 14),
        schluessel("Farben", "FBWert%1", T::Long, kein, 0, 0, {}, G::Farben, 0, 14),
        schluessel("Farben", "FBold%1", T::Wahrheit, false, 0, 1, {}, G::Farben, 0, 14),
        schluessel("Farben", "FItalic%1", T::Wahrheit, false, 0, 1, {}, G::Farben, 0, 14),
        schluessel("Farben", "FUnderline%1", T::Wahrheit, false, 0, 1, {}, G::Farben, 0, 14),

        schluessel("Speichern", "Autospeichern", T::Wahrheit, false, 0, 1, &E::Autospeichern),
        schluessel("Speichern", "Speicherintervall", T::Integer, 5, 1, integergrenze, &E::Speicherintervall),
        schluessel("Allgemein", "Ueberschreiben", T::Wahrheit, true, 0, 1, &E::Ueberschreiben),
        schluessel("Allgemein", "Updatepruefen", T::Wahrheit, false, 0, 1, &E::Updatepruefen),
        // The browser whose window title holds this text moves on one field per Tab in the
        // web portal; other browsers get two Tabs per pupil.
        schluessel("Allgemein", "Browsertitel", T::Text, QStringLiteral("Opera"), 0, 0, &E::Browsertitel),

        // The user's own grading keys 6 to 15; the list ends at the first empty name.
        schluessel("Schluessel", "Name%1", T::Text, leer, 0, 0, {}, G::Schluessel, 6, 10),
        schluessel("Schluessel", "Datum%1", T::Datum, kein, 0, 0, {}, G::Schluessel, 6, 10),
        schluessel("Schluessel", "S%1SGrenze", T::Single, 0.0f, 0, 1, {}, G::Schluessel, 6, 10),
        schluessel("Schluessel", "S%1KGrenze", T::Single, 0.0f, 0, 1, {}, G::Schluessel, 6, 10),

        // The subject list; it ends at the first subject without a weighting.
        schluessel("Fächer", "Fach%1", T::Text, leer, 0, 0, {}, G::Faecher, 0, 256),
        schluessel("Fächer", "Wertung%1", T::Integer, 0, 0, 2, {}, G::Faecher, 0, 256),

        // The printer; the defaults are the printer's own.
        schluessel("Drucker", "Name", T::Text, kein, 0, 0, {}, G::Drucker),
        schluessel("Drucker", "Font", T::Text, kein, 0, 0, {}, G::Drucker),
        schluessel("Drucker", "Size", T::Single, kein, 1, 1638, {}, G::Drucker),
        schluessel("Drucker", "Orientation", T::Byte, kein, 1, 2, {}, G::Drucker),
        schluessel("Drucker", "Linienbreite", T::Integer, kein, 0, 4, {}, G::Drucker),
        schluessel("Drucker", "Oben", T::Single, 0.7f, 0, 100, {}, G::Drucker),
        schluessel("Drucker", "Links", T::Single, 1.0f, 0, 100, {}, G::Drucker),
        schluessel("Drucker", "Papier", T::Integer, kein, 0, integergrenze, {}, G::Drucker),
        schluessel("Drucker", "Umschlag", T::Byte, 0, 0, 1, &E::Umschlag),

        // The data folder; default the folder "Daten" beside the program.
        schluessel("Verzeichnis", "Daten", T::Text, kein, 0, 0, {}, G::Verzeichnis),

        // The password, stored protected; the factory password counts as none.
        schluessel("User", "Passwort", T::Text, kein, 0, 0, {}, G::Passwort),
        schluessel("User", "Standardpasswort", T::Text, QStringLiteral("480917"), 0, 0, {}, G::Passwort),
        schluessel("User", "Name", T::Text, leer, 0, 0, &E::Name),
        schluessel("User", "Schule", T::Text, leer, 0, 0, &E::Schule),

        // The companion app's package id: its files folder on the Android device.
        schluessel("Android", "Paket", T::Text, QStringLiteral("de.kestro.android"), 0, 0, &E::Paket),

        // The update server, and the maker's public key (hex of its DER form)
        // that a downloaded setup's signature must verify against; none set:
        // no setup is ever started.
        schluessel("Update", "Server", T::Text, QStringLiteral("https://www.kestro.de/update/"), 0, 0, &E::Server),
        schluessel("Update", "Schluessel", T::Text, leer, 0, 0, &E::Schluessel),
    };
}

// Stores wert only when feld holds a member pointer of exactly type T; with any other alternative,
// an empty feld included, e stays unchanged. T is deduced from wert, so the caller must pass the
// member's exact type.
template <class T>
void setzen(Einstellungen &e, const Einstellungsfeld &feld, T wert)
{
    if (const auto *zeiger = std::get_if<T Einstellungen::*>(&feld))
        e.**zeiger = wert;
}

} // namespace

// Built once, on the first call, by a static local, which C++ initialises once even across
// threads. The list is never changed afterwards, so pointers returned by einstellungsschluessel
// stay valid.
const QList<Einstellungsschluessel> &einstellungstabelle()
{
    static const QList<Einstellungsschluessel> tabelle = tabelleaufbauen();
    return tabelle;
}

// The default subjects; 1 weights written to oral 1:1 and 2 weights them 2:1, as Facheintrag's
// wertung describes.
const QList<Facheintrag> &erststartfaecher()
{
    constexpr qint16 einszueins = 1;
    constexpr qint16 zweizueins = 2;
    // The names become part of book file names: no "." (so no "ev."/"kath.").
    static const QList<Facheintrag> faecher = {
        {QStringLiteral("Biologie"), einszueins},
        {QStringLiteral("Chemie"), einszueins},
        {QStringLiteral("Deutsch"), zweizueins},
        {QStringLiteral("Englisch"), zweizueins},
        {QStringLiteral("Ethik"), einszueins},
        {QStringLiteral("Evangelische Religionslehre"), einszueins},
        {QStringLiteral("Französisch"), zweizueins},
        {QStringLiteral("Geographie"), einszueins},
        {QStringLiteral("Geschichte"), einszueins},
        {QStringLiteral("Griechisch"), zweizueins},
        {QStringLiteral("Informatik"), einszueins},
        {QStringLiteral("Italienisch"), zweizueins},
        {QStringLiteral("Katholische Religionslehre"), einszueins},
        {QStringLiteral("Kunst"), einszueins},
        {QStringLiteral("Latein"), zweizueins},
        {QStringLiteral("Mathematik"), zweizueins},
        {QStringLiteral("Musik"), einszueins},
        {QStringLiteral("Natur und Technik"), einszueins},
        {QStringLiteral("Physik"), einszueins},
        {QStringLiteral("Politik und Gesellschaft"), einszueins},
        {QStringLiteral("Spanisch"), zweizueins},
        {QStringLiteral("Sport"), einszueins},
        {QStringLiteral("Wirtschaft und Recht"), einszueins},
    };
    return faecher;
}

// Linear search by exact, case-sensitive section and key; nullptr when absent. Numbered keys match
// only by their stored pattern, e.g. "Fach%1", not "Fach3".
const Einstellungsschluessel *einstellungsschluessel(const QString &bereich, const QString &schluessel)
{
    for (const Einstellungsschluessel &k : einstellungstabelle())
        if (k.bereich == bereich && k.schluessel == schluessel)
            return &k;
    return nullptr;
}

// Dispatches on the member pointer's type, not on typ: QString reads text, bool reads wahrheit,
// float reads single, qint16 reads integer and quint8 reads byte. The default is the row's
// QVariant converted to that type. Rows without a member fall through every branch and load
// nothing.
void einstellungladen(const Einstellungsleser &l, const Einstellungsschluessel &k, Einstellungen &e)
{
    const QString &b = k.bereich, &s = k.schluessel;
    if (std::holds_alternative<QString Einstellungen::*>(k.feld)) {
        // l.text gives the default only for a missing key, so a present empty value stores "".
        setzen(e, k.feld, l.text(b, s, k.standard.toString()));
    } else if (std::holds_alternative<bool Einstellungen::*>(k.feld)) {
        setzen(e, k.feld, l.wahrheit(b, s, k.standard.toBool()));
    } else if (std::holds_alternative<float Einstellungen::*>(k.feld)) {
        setzen(e, k.feld, l.single(b, s, k.standard.toFloat()));
    } else if (std::holds_alternative<qint16 Einstellungen::*>(k.feld)) {
        setzen(e, k.feld, l.integer(b, s, qint16(k.standard.toInt())));
    } else if (std::holds_alternative<quint8 Einstellungen::*>(k.feld)) {
        // A byte member stored with decimals is read as a double and rounded by cint, and it is
        // kept only within 0 to 255: 3.2 becomes 3, while 300 or -1 throws error 6.
        if (k.typ == Werttyp::Gleitzahl) {
            const Gewandelt<qint16> gerundet = cint(l.gleitzahl(b, s, k.standard.toDouble()));
            if (!gerundet || gerundet.wert < 0 || gerundet.wert > 255)
                throw Startfehler{6, QStringLiteral("Überlauf (Einstellung [%1] %2)").arg(b, s)};
            setzen(e, k.feld, quint8(gerundet.wert));
        } else {
            // kleinst and groesst are not consulted here; only byteLesen's own conversion limits
            // apply.
            setzen(e, k.feld, l.byte(b, s, quint8(k.standard.toUInt())));
        }
    }
}
