#pragma once
// The little key language in which the program types into other windows:
// plain characters, "{name}" for keys without a character ("{tab}",
// "{enter}", "{f10}", …) and "+", "^", "%" for a tap of Shift, Ctrl and Alt
// alone. A text becomes a list of abstract key presses and releases; which
// key types a character, and with which modifiers, the keyboard layout says.
// Keys are named by their X keysyms.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// Keysyms of the keys the language names itself.
namespace taste {
inline constexpr quint32 Shift = 0xffe1;   // Shift_L
inline constexpr quint32 Strg = 0xffe3;    // Control_L
inline constexpr quint32 Alt = 0xffe9;     // Alt_L
inline constexpr quint32 AltGr = 0xfe03;   // ISO_Level3_Shift
inline constexpr quint32 Tab = 0xff09;
} // namespace taste

// Modifiers that a character needs held, as bits.
namespace umschaltung {
inline constexpr quint8 Shift = 1;
inline constexpr quint8 Strg = 2;
inline constexpr quint8 Alt = 4;
inline constexpr quint8 AltGr = 8;
} // namespace umschaltung

// The key that types a character and the modifiers held for it.
struct Griff {
    quint32 taste = 0;
    quint8 umschaltung = 0;
};

// The keyboard layout as far as typing needs it.
class Tastenbelegung {
public:
    virtual ~Tastenbelegung() = default;
    // The key and modifiers that type the character; none when the layout
    // has no key for it.
    virtual std::optional<Griff> zeichen(char32_t zeichen) const = 0;
    // Whether the layout has the key at all.
    virtual bool vorhanden(quint32 taste) const = 0;
};

struct Tastenereignis {
    quint32 taste = 0;
    bool gedrueckt = false;
    bool operator==(const Tastenereignis &) const = default;
};

struct Tastenfolge {
    QList<Tastenereignis> ereignisse;
    // Empty when the whole text can be typed; else why not (then no events).
    QString fehler;
};

// The presses and releases that type text. Per step the held modifiers go
// down in the order Shift, Ctrl, Alt, AltGr, then the key goes down and up,
// then the modifiers come up in the same order. After a key name the next
// character is taken for the closing brace, whatever it is. An unknown name,
// a key the layout lacks or a character it cannot type makes the whole text
// fail with a German message naming it.
Tastenfolge tastenfolgeplanen(const QString &text, const Tastenbelegung &belegung);
