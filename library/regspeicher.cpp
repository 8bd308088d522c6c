/*
 * Maps registry paths onto groups and entries of one INI store. Each key becomes a slash-joined
 * group of its lower-cased, escaped names under a root name, and each value becomes an entry "="
 * plus its name, holding "TYPE:text". Reading splits that type off and expands %NAME% only for
 * REG_EXPAND_SZ. Writing also sets a marker entry in the group, and deleting removes one entry or
 * a whole group. Every call opens the store anew through regspeicher(), and the writing calls sync
 * it and report its status.
 */
#include "library/regspeicher.h"

#include "core/inidatei.h"
#include "core/werteformate.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The entry that marks a key as existing; value entries begin with "=".
const QString schluesselmarke = QStringLiteral("schluessel");

// gueltig is false for every path regpfadZerlegen rejects; gruppe and eintrag then stay empty, and
// every caller returns before touching the store.
struct Regpfad {
    bool gueltig = false;
    QString gruppe;   // the key, as the store's group ("hkey_current_user/software/...")
    QString eintrag;  // the value's entry in that group: "=" and the value name
};

// Accepts each root in either spelling and in any case. The empty result for an unknown root is
// what regpfadZerlegen checks for.
QString wurzelname(const QString &teil)
{
    const QString w = teil.toUpper();
    if (w == u"HKCU" || w == u"HKEY_CURRENT_USER")
        return QStringLiteral("hkey_current_user");
    if (w == u"HKLM" || w == u"HKEY_LOCAL_MACHINE")
        return QStringLiteral("hkey_local_machine");
    if (w == u"HKCR" || w == u"HKEY_CLASSES_ROOT")
        return QStringLiteral("hkey_classes_root");
    if (w == u"HKEY_USERS")
        return QStringLiteral("hkey_users");
    if (w == u"HKEY_CURRENT_CONFIG")
        return QStringLiteral("hkey_current_config");
    return QString();
}

// A name as one part of a store key: no case, and no "/" that the store
// would take for a separator.
QString namensteil(const QString &name)
{
    QString t = name.toLower();
    // % is escaped before /, so a literal "%2F" in a name becomes "%252F" and cannot collide with
    // an escaped slash.
    t.replace(u'%', QStringLiteral("%25"));
    t.replace(u'/', QStringLiteral("%2F"));
    return t;
}

Regpfad regpfadZerlegen(const QString &pfad)
{
    Regpfad p;
    // Example: "HKCU\Software\App\Farbe" gives group "hkey_current_user/software/app" and entry
    // "=farbe"; "HKCU\Software\App\" ends in an empty value name, so its entry is just "=".
    QStringList teile = pfad.split(u'\\');
    // Fewer than two parts means there is no backslash, so no value name can be split off.
    if (teile.size() < 2)
        return p;
    const QString wurzel = wurzelname(teile.takeFirst());
    if (wurzel.isEmpty())
        return p;
    const QString wertname = teile.takeLast(); // "" for a key's default value
    if (teile.isEmpty() && wertname.isEmpty())
        return p; // a root key alone
    QStringList gruppe{wurzel};
    for (const QString &schluessel : teile) {
        // An empty key name comes from a doubled backslash and makes the whole path invalid.
        if (schluessel.isEmpty())
            return p;
        gruppe << namensteil(schluessel);
    }
    p.gueltig = true;
    p.gruppe = gruppe.join(u'/');
    p.eintrag = u'=' + namensteil(wertname);
    return p;
}

// A fresh QSettings for each call, so each function sees what earlier calls synced to the file.
QSettings regspeicher() { return QSettings(regspeicherdatei(), QSettings::IniFormat); }

// A whole number for REG_DWORD and REG_BINARY, converted as the system
// converts a value to a Long.
std::optional<qint32> ganzzahl(const QVariant &wert)
{
    // A Boolean maps to -1 or 0, a string goes through longLesen, and any other type convertible
    // to double goes through clng. A conversion that reports failure gives no value, and
    // regwertschreiben then returns false.
    switch (wert.typeId()) {
    case QMetaType::Bool: return wert.toBool() ? -1 : 0;
    case QMetaType::QString: {
        const Gewandelt<qint32> g = longLesen(wert.toString());
        return g ? std::optional<qint32>(g.wert) : std::nullopt;
    }
    default:
        if (!wert.canConvert<double>())
            return std::nullopt;
        const Gewandelt<qint32> g = clng(wert.toDouble());
        return g ? std::optional<qint32>(g.wert) : std::nullopt;
    }
}

QString umgebungEinsetzen(const QString &text)
{
    // Each %NAME% whose NAME is set in the environment is replaced by its value; an unset one
    // stays as written, percent signs included. "%%" is never matched, because at least one
    // character must lie between the signs.
    static const QRegularExpression variable(QStringLiteral("%([^%]+)%"));
    const QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    QString ergebnis;
    qsizetype bis = 0;
    for (auto it = variable.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the previous match and this one unchanged.
        ergebnis += text.mid(bis, m.capturedStart() - bis);
        ergebnis += umgebung.contains(m.captured(1)) ? umgebung.value(m.captured(1)) : m.captured();
        bis = m.capturedEnd();
    }
    return ergebnis + text.mid(bis);
}

} // namespace

QString regspeicherdatei()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Kestro/registry.ini");
}

QString regwertlesen(const QString &pfad, const std::optional<QVariant> &standard)
{
    // The default is turned into text up front, so every failure path returns the same string.
    const QString ersatz = standard ? iniwertText(*standard) : QString();
    const Regpfad p = regpfadZerlegen(pfad);
    if (!p.gueltig)
        return ersatz;
    const QSettings speicher = regspeicher();
    const QString gespeichert = speicher.value(p.gruppe + u'/' + p.eintrag).toString();
    // An entry without a colon, including an absent one (which reads as an empty string), falls
    // back to the default.
    const qsizetype trenner = gespeichert.indexOf(u':');
    if (trenner < 0)
        return ersatz;
    const QString typ = gespeichert.left(trenner);
    const QString text = gespeichert.mid(trenner + 1);
    // REG_DWORD is stored as decimal text, so it is returned as it is.
    if (typ == u"REG_SZ" || typ == u"REG_DWORD")
        return text;
    if (typ == u"REG_EXPAND_SZ")
        return umgebungEinsetzen(text);
    return ersatz; // a binary value has no text
}

bool regwertschreiben(const QString &pfad, const QVariant &wert, const QString &typ)
{
    const Regpfad p = regpfadZerlegen(pfad);
    if (!p.gueltig)
        return false;
    QString text;
    if (typ == u"REG_SZ" || typ == u"REG_EXPAND_SZ") {
        text = iniwertText(wert);
    } else if (typ == u"REG_DWORD" || typ == u"REG_BINARY") {
        const std::optional<qint32> zahl = ganzzahl(wert);
        if (!zahl)
            return false;
        text = QString::number(*zahl);
    } else {
        return false;
    }
    QSettings speicher = regspeicher();
    // The key outlives its values, as in the registry.
    speicher.setValue(p.gruppe + u'/' + schluesselmarke, true);
    speicher.setValue(p.gruppe + u'/' + p.eintrag, QString(typ + u':' + text));
    speicher.sync();
    // sync writes the file; a failed write shows in status, and status gives the result.
    return speicher.status() == QSettings::NoError;
}

bool regwertloeschen(const QString &pfad)
{
    const Regpfad p = regpfadZerlegen(pfad);
    if (!p.gueltig)
        return false;
    QSettings speicher = regspeicher();
    // Only the trailing backslash tells a key from a value; both cases share the same parsed
    // group.
    const bool schluessel = pfad.endsWith(u'\\');
    if (schluessel) {
        speicher.beginGroup(p.gruppe);
        // childKeys includes the marker entry, so a key written by regwertschreiben counts as
        // present even when none of its values remain.
        const bool vorhanden = !speicher.childKeys().isEmpty();
        const bool unterschluessel = !speicher.childGroups().isEmpty();
        speicher.endGroup();
        // Child groups are subkeys; refusing here keeps nested keys from being removed together
        // with their parent group.
        if (!vorhanden || unterschluessel)
            return false;
        speicher.remove(p.gruppe);
    } else {
        // A value that is not stored gives false, and the file is left untouched.
        if (!speicher.contains(p.gruppe + u'/' + p.eintrag))
            return false;
        speicher.remove(p.gruppe + u'/' + p.eintrag);
    }
    speicher.sync();
    return speicher.status() == QSettings::NoError;
}
