#include "platform/tastensprache.h"

#include <array>

namespace {

struct Tastenname {
    const char *name;
    quint32 taste;
};

// Compared in this order: a longer name before the shorter one it begins
// with (BACKSPACE before BS, F10 before F1).
constexpr std::array<Tastenname, 42> tastennamen{{
    {"BACKSPACE", 0xff08}, {"BS", 0xff08},     {"BKSP", 0xff08},     {"BREAK", 0xff13},      {"CAPSLOCK", 0xffe5},
    {"DELETE", 0xffff},    {"DEL", 0xffff},    {"DOWN", 0xff54},     {"UP", 0xff52},         {"LEFT", 0xff51},
    {"RIGHT", 0xff53},     {"END", 0xff57},    {"ENTER", 0xff0d},    {"HOME", 0xff50},       {"ESC", 0xff1b},
    {"HELP", 0xff6a},      {"INSERT", 0xff63}, {"INS", 0xff63},      {"NUMLOCK", 0xff7f},    {"PGUP", 0xff55},
    {"PGDN", 0xff56},      {"SCROLLLOCK", 0xff14}, {"TAB", taste::Tab},  {"F10", 0xffc7},        {"F11", 0xffc8},
    {"F12", 0xffc9},       {"F13", 0xffca},    {"F14", 0xffcb},      {"F15", 0xffcc},        {"F16", 0xffcd},
    {"F1", 0xffbe},        {"F2", 0xffbf},     {"F3", 0xffc0},       {"F4", 0xffc1},         {"F5", 0xffc2},
    {"F6", 0xffc3},        {"F7", 0xffc4},     {"F8", 0xffc5},       {"F9", 0xffc6},         {"WIN", 0xffeb},
    {"APPS", 0xff67},      {"PRINT", 0xff61},
}};

// The name of the table that the text at position pos spells (upper-cased), or null.
const Tastenname *namefinden(const QList<uint> &text, qsizetype pos)
{
    const auto passt = [&](const Tastenname &t) {
        qsizetype i = 0;
        for (; t.name[i]; ++i) {
            if (pos + i >= text.size())
                return false;
            char32_t c = text[pos + i];
            if (c >= U'a' && c <= U'z')
                c -= U'a' - U'A';
            if (c != char32_t(t.name[i]))
                return false;
        }
        return true;
    };
    for (const Tastenname &t : tastennamen)
        if (passt(t))
            return &t;
    return nullptr;
}

QString ausschnitt(const QList<uint> &text, qsizetype von, qsizetype laenge)
{
    const qsizetype bis = std::min(text.size(), von + laenge);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(text.constData()) + von, bis - von);
}

} // namespace

Tastenfolge tastenfolgeplanen(const QString &text, const Tastenbelegung &belegung)
{
    static constexpr std::array<std::pair<quint8, quint32>, 4> halter{
        {{umschaltung::Shift, taste::Shift}, {umschaltung::Strg, taste::Strg},
         {umschaltung::Alt, taste::Alt}, {umschaltung::AltGr, taste::AltGr}}};

    Tastenfolge folge;
    const auto scheitern = [&folge](const QString &meldung) {
        folge.ereignisse.clear();
        folge.fehler = meldung;
        return folge;
    };
    const QList<uint> zeichen = text.toUcs4();
    for (qsizetype pos = 0; pos < zeichen.size(); ++pos) {
        const char32_t c = zeichen[pos];
        Griff griff;
        QString benannt; // how a message names the key
        if (c == U'+' || c == U'^' || c == U'%') {
            griff.taste = c == U'+' ? taste::Shift : c == U'^' ? taste::Strg : taste::Alt;
            benannt = c == U'+' ? QStringLiteral("Umschalt") : c == U'^' ? QStringLiteral("Strg")
                                                                          : QStringLiteral("Alt");
        } else if (c == U'{') {
            const Tastenname *name = namefinden(zeichen, pos + 1);
            if (!name) {
                qsizetype ende = zeichen.indexOf(uint(U'}'), pos + 1);
                ende = ende < 0 ? zeichen.size() : ende + 1;
                return scheitern(QStringLiteral("Die Tastenbezeichnung \"%1\" ist unbekannt.")
                                     .arg(ausschnitt(zeichen, pos, std::min<qsizetype>(ende - pos, 20))));
            }
            griff.taste = name->taste;
            benannt = QStringLiteral("{%1}").arg(QLatin1StringView(name->name));
            // Past the name and the one character that should close it.
            pos += qsizetype(qstrlen(name->name)) + 1;
        } else {
            const std::optional<Griff> g = belegung.zeichen(c);
            if (!g)
                return scheitern(QStringLiteral("Das Zeichen \"%1\" kann mit der Tastaturbelegung nicht "
                                                "eingegeben werden.")
                                     .arg(QString::fromUcs4(&c, 1)));
            griff = *g;
        }
        if (!benannt.isEmpty() && !belegung.vorhanden(griff.taste))
            return scheitern(QStringLiteral("Die Taste \"%1\" gibt es auf dieser Tastatur nicht.").arg(benannt));
        for (const auto &[bit, t] : halter)
            if (griff.umschaltung & bit) {
                if (!belegung.vorhanden(t))
                    return scheitern(QStringLiteral("Die Umschalttaste für \"%1\" gibt es auf dieser Tastatur nicht.")
                                         .arg(QString::fromUcs4(&c, 1)));
                folge.ereignisse.append({t, true});
            }
        folge.ereignisse.append({griff.taste, true});
        folge.ereignisse.append({griff.taste, false});
        for (const auto &[bit, t] : halter)
            if (griff.umschaltung & bit)
                folge.ereignisse.append({t, false});
    }
    return folge;
}
