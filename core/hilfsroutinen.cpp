#include "core/hilfsroutinen.h"

#include "core/cp1252.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {

bool istTrenner(QChar z) { return z == u'/' || z == u'\\'; }

} // namespace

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
    const qsizetype schnitt = rest.lastIndexOf(u'/');
    const QString ordner = rest.left(schnitt + 1);
    const QString name = rest.mid(schnitt + 1);
    const QString laufwerksteil = hatLaufwerk ? laufwerk + u':' : QString();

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

bool zahlpruefen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    for (QChar z : text)
        if (!((z >= u'0' && z <= u'9') || z == u' ' || z == u',' || z == u'.'))
            return false;
    return true;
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
        case u'\'': case u'`': case u'\u00B4': break;
        default: ergebnis += z;
        }
    }
    return ergebnis;
}

QByteArray schuelersortierschluessel(const QString &name)
{
    // umlauteersetzen has spelled out ä ö ü ß and folded the accented vowels;
    // these are the other letters with a diacritic, each with its base letter.
    static const QString mitzeichen = QStringLiteral("ÂÃÅÇÊËÎÏÑÔÕØÛÝŠŽŸâãåçêëîïñôõøûýÿšžƒ");
    static const QString grundbuchstabe = QStringLiteral("AAACEEIINOOOUYSZYaaaceeiinooouyyszf");
    QString gefaltet;
    const QString text = umlauteersetzen(name);
    gefaltet.reserve(text.size() + 4);
    for (QChar z : text) {
        const qsizetype i = mitzeichen.indexOf(z);
        if (i >= 0) {
            gefaltet += grundbuchstabe[i];
            continue;
        }
        switch (z.unicode()) {
        case u'Æ': gefaltet += QLatin1String("Ae"); break;
        case u'æ': gefaltet += QLatin1String("ae"); break;
        case u'Œ': gefaltet += QLatin1String("Oe"); break;
        case u'œ': gefaltet += QLatin1String("oe"); break;
        case u'Þ': gefaltet += QLatin1String("Th"); break;
        case u'þ': gefaltet += QLatin1String("th"); break;
        case u'Ð': gefaltet += u'D'; break;
        case u'ð': gefaltet += u'd'; break;
        default: gefaltet += z;
        }
    }
    return cp1252Kodieren(gefaltet);
}

int zeichenzaehlen(const QString &text, int code)
{
    if (code < 0 || code > 255)
        return 0;
    return int(text.count(cp1252Zeichen(quint8(code))));
}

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

QString anfuehrungszeichenentfernen(const QString &text)
{
    QString ergebnis = text;
    if (ergebnis.startsWith(u'"'))
        ergebnis.remove(0, 1);
    if (ergebnis.endsWith(u'"'))
        ergebnis.chop(1);
    return ergebnis;
}

QString ausrichtungbenennen(double wert)
{
    if (wert == 1)
        return QStringLiteral("Hochformat");
    if (wert == 2)
        return QStringLiteral("Querformat");
    return QStringLiteral("unbekannt");
}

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

qint64 dateizeitbilden(qint32 hoch, qint32 tief)
{
    return qint64(hoch) * 4294967296LL + qint64(quint32(tief));
}

QDateTime dateizeitumrechnen(qint64 dateizeit)
{
    // 11644473600 s lie between 1601-01-01 and 1970-01-01.
    constexpr qint64 ticksProMs = 10000;
    constexpr qint64 abstandMs = 11644473600000LL;
    if (dateizeit < 0)
        return QDateTime();
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(dateizeit / ticksProMs - abstandMs, Qt::UTC);
    return utc.toLocalTime();
}
