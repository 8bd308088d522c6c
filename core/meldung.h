#pragma once
// The codes of the program's message box: the style a caller passes and the
// answer it gets back. A style is read as hexadecimal digits of its absolute
// value from the right: the button set, the icon and the default button; a
// negative style centres the box over its owner, a non-negative one on the
// screen.
#include <QtGlobal>

enum class Knoepfe : qint32 {
    Ok = 0,
    OkAbbrechen = 1,
    AbbruchWiederholenIgnorieren = 2,
    JaNeinAbbrechen = 3,
    JaNein = 4,
    WiederholenAbbrechen = 5,
    JaNeinAbbrechenJaFuerAlle = 6,
};

enum class Symbol : qint32 { Keins = 0, Stopp = 1, Frage = 2, Ausrufezeichen = 3, Information = 4 };

// Which button of the set is pressed by Enter.
enum class Vorgabe : qint32 { Erster = 0, Zweiter = 1, Dritter = 2 };

enum class Lage { UeberBesitzer, Bildschirmmitte };

constexpr qint32 meldungsstil(Knoepfe knoepfe, Symbol symbol = Symbol::Keins, Vorgabe vorgabe = Vorgabe::Erster,
                              Lage lage = Lage::UeberBesitzer)
{
    const qint32 code = qint32(knoepfe) + 0x10 * qint32(symbol) + 0x100 * qint32(vorgabe);
    return lage == Lage::UeberBesitzer ? -code : code;
}

// The styles the program uses, centred over their owner.
namespace meldung {
inline constexpr qint32 Stopp = meldungsstil(Knoepfe::Ok, Symbol::Stopp);
inline constexpr qint32 Achtung = meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen);
inline constexpr qint32 Info = meldungsstil(Knoepfe::Ok, Symbol::Information);
inline constexpr qint32 OkAbbrechenStopp = meldungsstil(Knoepfe::OkAbbrechen, Symbol::Stopp);
inline constexpr qint32 OkAbbrechenInfo = meldungsstil(Knoepfe::OkAbbrechen, Symbol::Information);
inline constexpr qint32 OkAbbrechenAchtungAbbrechen =
    meldungsstil(Knoepfe::OkAbbrechen, Symbol::Ausrufezeichen, Vorgabe::Zweiter);
inline constexpr qint32 JaNein = meldungsstil(Knoepfe::JaNein, Symbol::Frage);
inline constexpr qint32 JaNeinMitNein = meldungsstil(Knoepfe::JaNein, Symbol::Frage, Vorgabe::Zweiter);
inline constexpr qint32 JaNeinAbbrechen = meldungsstil(Knoepfe::JaNeinAbbrechen, Symbol::Frage);
inline constexpr qint32 JaNeinAbbrechenAchtungNein =
    meldungsstil(Knoepfe::JaNeinAbbrechen, Symbol::Ausrufezeichen, Vorgabe::Zweiter);
inline constexpr qint32 JaNeinAbbrechenJaFuerAlle = meldungsstil(Knoepfe::JaNeinAbbrechenJaFuerAlle, Symbol::Frage);
inline constexpr qint32 JaNeinAbbrechenJaFuerAlleMitNein =
    meldungsstil(Knoepfe::JaNeinAbbrechenJaFuerAlle, Symbol::Frage, Vorgabe::Zweiter);
inline constexpr qint32 WiederholenAbbrechenStopp =
    meldungsstil(Knoepfe::WiederholenAbbrechen, Symbol::Stopp, Vorgabe::Zweiter);
} // namespace meldung

// What u_msgbox answers: the button pressed, or Geschlossen when the box was
// closed without one.
namespace antwort {
inline constexpr qint32 Geschlossen = 0;
inline constexpr qint32 Ok = 1;
inline constexpr qint32 Abbrechen = 2;
inline constexpr qint32 Abbruch = 3;
inline constexpr qint32 Wiederholen = 4;
inline constexpr qint32 Ignorieren = 5;
inline constexpr qint32 Ja = 6;
inline constexpr qint32 Nein = 7;
inline constexpr qint32 JaFuerAlle = 8;
} // namespace antwort

static_assert(meldung::Stopp == -16 && meldung::Achtung == -48 && meldung::JaNein == -36);
static_assert(meldung::JaNeinMitNein == -292 && meldung::JaNeinAbbrechen == -35);
static_assert(meldung::JaNeinAbbrechenJaFuerAlle == -38 && meldung::JaNeinAbbrechenJaFuerAlleMitNein == -294);
static_assert(meldung::WiederholenAbbrechenStopp == -277 && meldung::OkAbbrechenAchtungAbbrechen == -305);
static_assert(meldung::JaNeinAbbrechenAchtungNein == -307 && meldung::OkAbbrechenStopp == -17);
