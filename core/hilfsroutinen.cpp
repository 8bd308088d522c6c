/*
 * Implements small stateless helpers for text, paths, numbers and files. Paths are split at their
 * last separator after backslashes become slashes, with a leading letter and colon kept apart as
 * the drive. Pupil names sort by a byte key built per character from a 256-entry table, filled
 * once on first use. schuelerreihenfolge makes each key once and stable-sorts indices by it. File
 * times join two 32-bit halves and convert 100 ns ticks to local time.
 */
#include "core/hilfsroutinen.h"

#include "core/cp1252.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <array>

namespace {

bool istTrenner(QChar z) { return z == u'/' || z == u'\\'; }

} // namespace

// An empty path or a lone backslash gives ""; a path ending in a separator or drive colon stays,
// so "C:" stays "C:" and "docs" becomes "docs/".
QString backslashergaenzen(const QString &pfad)
{
    if (pfad == u"\\")
        return QString();
    if (pfad.isEmpty())
        return QString();
    const QChar letztes = pfad.back();
    if (istTrenner(letztes) || letztes == u':')
        return pfad;
    return pfad + u'/';
}

QString pfadteilholen(const QString &pfad, qint32 art)
{
    QString laufwerk, rest;
    // Only a leading "X:" is a drive; a colon elsewhere is part of a Linux name.
    const bool hatLaufwerk = pfad.size() >= 2 && pfad[1] == u':' && pfad[0].isLetter();
    if (hatLaufwerk) {
        laufwerk = pfad.left(1);
        rest = pfad.mid(2);
    } else {
        rest = pfad;
    }
    rest.replace(u'\\', u'/');
    if (!rest.startsWith(u'/'))
        rest.prepend(u'/');
    // rest always starts with "/", so schnitt is never -1; "C:\a\b.txt" gives ordner "/a/" and
    // name "b.txt".
    const qsizetype schnitt = rest.lastIndexOf(u'/');
    const QString ordner = rest.left(schnitt + 1);
    const QString name = rest.mid(schnitt + 1);
    const QString laufwerksteil = hatLaufwerk ? laufwerk + u':' : QString();

    // For "C:\a\b.txt": 0 "C:/a", 1 "C:/a/", 2 "b.txt", 3 "b", 4 "txt", 5 "C:/a/b", 6 "C", 7 "C:",
    // 8 "C:/"; "x" gives 0 "" and 1 "/".
    switch (art) {
    case 0: return laufwerksteil + ordner.left(ordner.size() - 1);
    case 1: return laufwerksteil + ordner;
    case 2: return name;
    case 3: return feldholen(name, 1, QStringLiteral("."));
    case 4: return feldholen(name, 2, QStringLiteral("."));
    case 5: return laufwerksteil + ordner + feldholen(name, 1, QStringLiteral("."));
    case 6: return laufwerk;
    case 7: return hatLaufwerk ? laufwerk + u':' : QString();
    case 8: return hatLaufwerk ? laufwerk + QStringLiteral(":/") : QString();
    // Drops the first bracketed part: "Mathe[2].dat" becomes "Mathe.dat".
    case 9: {
        const qsizetype auf = name.indexOf(u'[');
        if (auf < 0)
            return name;
        const qsizetype zu = name.indexOf(u']', auf);
        // Without a closing bracket the name stays as it is.
        if (zu < 0)
            return name;
        return name.left(auf) + name.mid(zu + 1);
    }
    default: return QString();
    }
}

// Maps the three codes to the desktop, documents and home folders; any other code gives "".
QString sonderordnerholen(qint32 csidl)
{
    // The few shell folders the program asks for, mapped to their Linux places.
    switch (csidl) {
    case 0x00: return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case 0x05: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case 0x28: return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    default: return QString(); // no network neighbourhood and the like here
    }
}

QString windowsordnerholen() { return QStringLiteral("/usr"); }

QString systemordnerholen() { return QStringLiteral("/usr/bin"); }

// Fields count from 1 and empty ones count too: "a..b" with "." gives field 2 "" and field 3 "b".
// A blank text, nr below 1, an empty separator or nr past the last field give "".
QString feldholen(const QString &text, int nr, const QString &trenner)
{
    if (nr < 1 || text.trimmed().isEmpty() || trenner.isEmpty())
        return QString();
    const QStringList felder = text.split(trenner);
    return nr <= felder.size() ? felder[nr - 1] : QString();
}

QString ziffernfiltern(const QString &text)
{
    QString ergebnis;
    for (QChar z : text)
        if (z >= u'0' && z <= u'9')
            ergebnis += z;
    return ergebnis;
}

// Blanks are skipped; true needs at least one digit, comma or point and nothing else, so "1,5" and
// "." pass while "" and "  " fail.
bool zahlpruefen(QStringView text)
{
    // Without a copy: every part of a list line is looked at with it.
    bool zeichen = false;
    for (QChar z : text) {
        if (z == u' ')
            continue;
        if (!((z >= u'0' && z <= u'9') || z == u',' || z == u'.'))
            return false;
        zeichen = true;
    }
    return zeichen;
}

bool namenleer(const QString &name)
{
    // Format characters (zero-width space, soft hyphen, byte-order mark, direction marks) show nothing either.
    return std::all_of(name.begin(), name.end(), [](QChar z) {
        return z.isSpace() || z.category() == QChar::Other_Control || z.category() == QChar::Other_Format;
    });
}

QString umlauteersetzen(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size() + 8);
    for (QChar z : text) {
        switch (z.unicode()) {
        case u'ä': ergebnis += QLatin1String("ae"); break;
        case u'ö': ergebnis += QLatin1String("oe"); break;
        case u'ü': ergebnis += QLatin1String("ue"); break;
        case u'Ä': ergebnis += QLatin1String("Ae"); break;
        case u'Ö': ergebnis += QLatin1String("Oe"); break;
        case u'Ü': ergebnis += QLatin1String("Ue"); break;
        case u'ß': ergebnis += QLatin1String("ss"); break;
        case u'é': case u'è': ergebnis += u'e'; break;
        case u'á': case u'à': ergebnis += u'a'; break;
        case u'ó': case u'ò': ergebnis += u'o'; break;
        case u'ú': case u'ù': ergebnis += u'u'; break;
        case u'í': case u'ì': ergebnis += u'i'; break;
        case u'É': case u'È': ergebnis += u'E'; break;
        case u'Á': case u'À': ergebnis += u'A'; break;
        case u'Ó': case u'Ò': ergebnis += u'O'; break;
        case u'Ú': case u'Ù': ergebnis += u'U'; break;
        case u'Í': case u'Ì': ergebnis += u'I'; break;
        // Apostrophes and accent marks are dropped outright, so "O'Neill" becomes "ONeill".
        case u'\'': case u'`': case u'\u00B4': break;
        default: ergebnis += z;
        }
    }
    return ergebnis;
}

namespace {

// What one character adds to a sort key: at most two bytes.
struct Schluesselteil {
    std::array<char, 2> bytes{};
    quint8 laenge = 0;
};

// The sort key's part of each Windows-1252 code, made once: a key is then one
// lookup per character.
const std::array<Schluesselteil, 256> &schluesseltabelle()
{
    // Each code's character goes through umlauteersetzen, then each resulting character is folded
    // or spelled out, then re-encoded as Windows-1252 bytes.
    static const std::array<Schluesselteil, 256> tabelle = [] {
        // umlauteersetzen spells out ä ö ü ß and folds the accented vowels;
        // these are the other letters with a diacritic, each with its base letter.
        const QString mitzeichen = QStringLiteral("ÂÃÅÇÊËÎÏÑÔÕØÛÝŠŽŸâãåçêëîïñôõøûýÿšžƒ");
        const QString grundbuchstabe = QStringLiteral("AAACEEIINOOOUYSZYaaaceeiinooouyyszf");
        std::array<Schluesselteil, 256> t;
        for (int code = 0; code < 256; ++code) {
            QString teil;
            for (QChar z : umlauteersetzen(QString(cp1252Zeichen(quint8(code))))) {
                // mitzeichen and grundbuchstabe pair by position, so both must keep the same
                // length and order: Ç at index 3 maps to C.
                if (const qsizetype i = mitzeichen.indexOf(z); i >= 0) {
                    teil += grundbuchstabe[i];
                    continue;
                }
                switch (z.unicode()) {
                case u'Æ': teil += QLatin1String("Ae"); break;
                case u'æ': teil += QLatin1String("ae"); break;
                case u'Œ': teil += QLatin1String("Oe"); break;
                case u'œ': teil += QLatin1String("oe"); break;
                case u'Þ': teil += QLatin1String("Th"); break;
                case u'þ': teil += QLatin1String("th"); break;
                case u'Ð': teil += u'D'; break;
                case u'ð': teil += u'd'; break;
                default: teil += z;
                }
            }
            const QByteArray bytes = cp1252Kodieren(teil);
            Schluesselteil &s = t[size_t(code)];
            s.laenge = quint8(std::min<qsizetype>(bytes.size(), qsizetype(s.bytes.size())));
            std::copy_n(bytes.cbegin(), s.laenge, s.bytes.begin());
        }
        return t;
    }();
    return tabelle;
}

} // namespace

QByteArray schuelersortierschluessel(const QString &name)
{
    const std::array<Schluesselteil, 256> &tabelle = schluesseltabelle();
    // No table entry adds more than two bytes, so this buffer always suffices and is cut to what
    // was written; "Özil" gives "Oezil".
    QByteArray schluessel(name.size() * 2, Qt::Uninitialized);
    char *ziel = schluessel.data();
    for (QChar z : name) {
        const int code = cp1252Code(z);
        if (code < 0) { // a character the code page lacks: as a file would store it
            *ziel++ = '?';
            continue;
        }
        const Schluesselteil &teil = tabelle[size_t(code)];
        ziel = std::copy_n(teil.bytes.cbegin(), teil.laenge, ziel);
    }
    schluessel.truncate(ziel - schluessel.constData());
    return schluessel;
}

std::vector<qsizetype> schuelerreihenfolge(const QStringList &namen)
{
    std::vector<std::pair<QByteArray, qsizetype>> schluessel;
    schluessel.reserve(size_t(namen.size()));
    // Pairing each key with its index lets the sort yield positions: keys "b", "a", "a" give the
    // order 1, 2, 0.
    for (qsizetype i = 0; i < namen.size(); ++i)
        schluessel.emplace_back(schuelersortierschluessel(namen[i]), i);
    // QByteArray compares its bytes unsigned, as the code page's codes.
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<qsizetype> reihe;
    reihe.reserve(schluessel.size());
    for (const auto &s : schluessel)
        reihe.push_back(s.second);
    return reihe;
}

// Counts the character with the given Windows-1252 code; codes outside 0 to 255 count 0.
int zeichenzaehlen(const QString &text, int code)
{
    if (code < 0 || code > 255)
        return 0;
    return int(text.count(cp1252Zeichen(quint8(code))));
}

// Only zeichen's first character is removed and counted; an empty zeichen leaves the text and adds
// 0 to *beeps.
QString zeichenentfernen(const QString &text, const QString &zeichen, int *beeps)
{
    QString ergebnis = text;
    int entfernt = 0;
    if (!zeichen.isEmpty()) {
        entfernt = int(ergebnis.count(zeichen[0]));
        ergebnis.remove(zeichen[0]);
    }
    if (beeps)
        *beeps += entfernt;
    return ergebnis;
}

// Strips at most one quote at each end; a lone quote is removed as the first and leaves "".
QString anfuehrungszeichenentfernen(const QString &text)
{
    QString ergebnis = text;
    if (ergebnis.startsWith(u'"'))
        ergebnis.remove(0, 1);
    if (ergebnis.endsWith(u'"'))
        ergebnis.chop(1);
    return ergebnis;
}

// 1 names portrait, 2 landscape; any other value, fractions included, gives "unbekannt".
QString ausrichtungbenennen(double wert)
{
    if (wert == 1)
        return QStringLiteral("Hochformat");
    if (wert == 2)
        return QStringLiteral("Querformat");
    return QStringLiteral("unbekannt");
}

// Negative values and bits outside 0 to 14 give 0; bitgesetzt(6, 1) is 1 and bitgesetzt(6, 0) is
// 0.
int bitgesetzt(int wert, int bit)
{
    if (wert < 0 || bit < 0 || bit > 14)
        return 0;
    return (wert >> bit) & 1;
}

void warten(qint32 millisekunden)
{
    if (millisekunden > 0)
        QThread::msleep(ulong(millisekunden));
}

QByteArray dateibyteslesen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QByteArray();
    return datei.readAll();
}

// Reads up to the first NUL, or the whole array if there is none, taking each byte as the
// character of the same code: bytes "Ab\0x" give "Ab".
QString bytefeldlesen(const QByteArray &daten)
{
    qsizetype ende = daten.indexOf('\0');
    if (ende < 0)
        ende = daten.size();
    QString ergebnis(ende, Qt::Uninitialized);
    for (qsizetype i = 0; i < ende; ++i)
        ergebnis[i] = QChar(char16_t(quint8(daten[i])));
    return ergebnis;
}

// hoch keeps its sign as the upper half; tief is taken unsigned, so (1, -1) gives 4294967296 +
// 4294967295 = 8589934591.
qint64 dateizeitbilden(qint32 hoch, qint32 tief)
{
    return qint64(hoch) * 4294967296LL + qint64(quint32(tief));
}

QDateTime dateizeitumrechnen(qint64 dateizeit)
{
    // 11644473600 s lie between 1601-01-01 and 1970-01-01.
    constexpr qint64 ticksProMs = 10000;
    constexpr qint64 abstandMs = 11644473600000LL;
    // Negative ticks give an invalid value; 116444736000000000 ticks become 0 ms, the Unix epoch.
    if (dateizeit < 0)
        return QDateTime();
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(dateizeit / ticksProMs - abstandMs, Qt::UTC);
    return utc.toLocalTime();
}
