/*
 * Parses /proc text into processor names and memory figures and formats byte counts for display.
 * procLesen supplies the text, and the parsers work on any string given to them. Both parsers
 * split lines at the first colon through zeileTeilen and skip lines without one. Memory values are
 * converted from kB to bytes, multiplied by 1024, before speichergroesseformatieren picks GB, MB
 * or KB.
 */
#include "library/systeminfo.h"

#include "core/werteformate.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

namespace {

QString procLesen(const QString &pfad)
{
    QFile datei(pfad);
    // Files in /proc report size 0, so they are read to their end.
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // A file that cannot be opened yields an empty string, which the parsers turn into "?" or
    // empty memory values.
    return QString::fromUtf8(datei.readAll());
}

// "schluessel : wert" lines; the key may be followed by tabs.
bool zeileTeilen(const QString &zeile, QString &schluessel, QString &wert)
{
    // Only the first colon splits, so a value may itself contain colons. Trimming removes the tabs
    // that follow keys such as "model name".
    const qsizetype doppelpunkt = zeile.indexOf(u':');
    if (doppelpunkt < 0)
        return false;
    schluessel = zeile.left(doppelpunkt).trimmed();
    wert = zeile.mid(doppelpunkt + 1).trimmed();
    return true;
}

// A meminfo value ("8000000 kB") in bytes.
std::optional<double> kilobytes(const QString &wert)
{
    // Only the first blank-separated field is read, and it is taken as kB. Example: "8000000 kB"
    // gives 8192000000 bytes.
    const QStringList teile = wert.split(u' ', Qt::SkipEmptyParts);
    if (teile.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double zahl = teile.front().toDouble(&ok);
    // A non-numeric or negative figure leaves the value empty.
    if (!ok || zahl < 0)
        return std::nullopt;
    return zahl * 1024.0;
}

} // namespace

QString speichergroesseformatieren(double bytes)
{
    const QString muster = QStringLiteral("###,##0.0#");
    // Example: 8000000000 bytes divided by 1024³ is about 7.45, so GB is chosen; 500000 bytes is
    // about 0.48 MB, below 1, so the KB branch formats 488.28125.
    if (bytes / (1024.0 * 1024.0 * 1024.0) >= 1)
        return formatieren(bytes / (1024.0 * 1024.0 * 1024.0), muster) + QStringLiteral(" GB");
    if (bytes / (1024.0 * 1024.0) >= 1)
        return formatieren(bytes / (1024.0 * 1024.0), muster) + QStringLiteral(" MB");
    // Anything below one MB uses KB, even below one KB: 512 bytes are formatted as 0.5.
    return formatieren(bytes / 1024.0, muster) + QStringLiteral(" KB");
}

QString prozessornamenAusCpuinfo(const QString &cpuinfo)
{
    // One entry per logical processor, separated by empty lines; the
    // processors of one package share their "physical id".
    QStringList pakete;
    QStringList namen;
    QString paket;
    QString name;
    // Closes one processor entry. Its name is kept only for a physical id not seen before, so the
    // logical processors of one package give one name. Entries without a physical id all share the
    // empty id, so only the first of them counts.
    const auto abschliessen = [&] {
        if (!name.isEmpty() && !pakete.contains(paket)) {
            pakete.append(paket);
            namen.append(name);
        }
        paket.clear();
        name.clear();
    };
    const QStringList zeilen = cpuinfo.split(u'\n');
    for (const QString &zeile : zeilen) {
        // A blank line ends an entry; the call after the loop closes the last one when the text
        // does not end with a blank line.
        if (zeile.trimmed().isEmpty()) {
            abschliessen();
            continue;
        }
        QString schluessel, wert;
        if (!zeileTeilen(zeile, schluessel, wert))
            continue;
        if (schluessel == u"model name")
            name = wert;
        else if (schluessel == u"physical id")
            paket = wert;
    }
    abschliessen();
    if (namen.isEmpty())
        return QStringLiteral("?");
    QString text = namen.join(QStringLiteral("\r\n"));
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    text.replace(blanks, QStringLiteral(" "));
    return text;
}

QString prozessornamenholen() { return prozessornamenAusCpuinfo(procLesen(QStringLiteral("/proc/cpuinfo"))); }

Speicherwerte speicherAusMeminfo(const QString &meminfo)
{
    Speicherwerte w;
    std::optional<double> unbenutzt;
    const QStringList zeilen = meminfo.split(u'\n');
    for (const QString &zeile : zeilen) {
        QString schluessel, wert;
        if (!zeileTeilen(zeile, schluessel, wert))
            continue;
        // When a key appears more than once, the last line wins.
        if (schluessel == u"MemTotal")
            w.gesamt = kilobytes(wert);
        else if (schluessel == u"MemAvailable")
            w.frei = kilobytes(wert);
        else if (schluessel == u"MemFree")
            unbenutzt = kilobytes(wert);
    }
    // Kernels before 3.14 do not give MemAvailable.
    if (!w.frei)
        w.frei = unbenutzt;
    return w;
}

void speichertexte(const Speicherwerte &werte, QString &sTotal, QString &sFree)
{
    // A missing value returns without assigning, so the output strings keep whatever the caller
    // put in them.
    if (!werte.gesamt)
        return;
    sTotal = speichergroesseformatieren(*werte.gesamt);
    if (!werte.frei)
        return;
    sFree = speichergroesseformatieren(*werte.frei);
}

Speicherwerte speicherholen() { return speicherAusMeminfo(procLesen(QStringLiteral("/proc/meminfo"))); }

QString betriebssystembenennen()
{
    // QSysInfo gives "unknown" when it cannot identify the system; the fixed text replaces the
    // pretty name then.
    if (QSysInfo::productType() == u"unknown")
        return QStringLiteral("Unbekannte Version");
    return QSysInfo::prettyProductName();
}

// WordSize is the pointer size of this build in bits, so the result is 32 or 64.
int programmbits() { return QSysInfo::WordSize; }
